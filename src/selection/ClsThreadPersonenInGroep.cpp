#include "selection/ClsThreadPersonenInGroep.h"

#include "database/ClsDatabase.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"

#include <algorithm>
#include <array>

namespace {

// The order of ClsPersonenInGroepVergelijk with every name text collated once instead of at
// every comparison: the texts of each name field are ranked together (texts the comparison
// calls equal share a rank), and each member's key (those ranks, then the comparator's dates
// and id) is taken once, so the sort compares small keys rather than reading the records.
// The position last makes it stable, as the comparator alone would sort them.
void sorteerAlsGroepsleden(const ClsStamboomContext& context, std::vector<ClsPersoonRecord>& personen)
{
    constexpr size_t Velden = 3;
    const Teksttabel tabellen[Velden] = {Teksttabel::Achternaam, Teksttabel::Tussenvoegsel, Teksttabel::Voornaam};
    const auto tekstId = [](const ClsPersoonRecord& p, size_t veld) {
        if (veld == 0)
            return uint32_t(p.AchternaamId);
        if (veld == 1)
            return uint32_t(p.TussenvoegselId);
        return uint32_t(p.VoornaamId != 0 ? p.VoornaamId : p.RoepnaamId);
    };
    struct Sleutel {
        std::array<uint32_t, Velden> rang;
        ClsDatum geboorte;
        ClsTijd tijd;
        ClsDatum overlijden;
        uint32_t id;
        uint32_t positie;
    };
    // Built one by one: a default time is the time of now, costly to make.
    std::vector<Sleutel> sleutels;
    sleutels.reserve(personen.size());
    for (uint32_t i = 0; i < personen.size(); ++i) {
        const ClsPersoonRecord& p = personen[i];
        sleutels.push_back({{}, p.DatumGeboorte.isLeeg() ? p.DatumDoop : p.DatumGeboorte, p.TijdstipGeboorte,
                            p.d_datumOverlijden.isLeeg() ? p.DatumLijkbezorging : p.d_datumOverlijden, p.Id, i});
    }
    for (size_t veld = 0; veld < Velden; ++veld) {
        std::vector<uint32_t> ids;
        ids.reserve(personen.size());
        for (const ClsPersoonRecord& p : personen)
            ids.push_back(tekstId(p, veld));
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        std::vector<QString> teksten;
        teksten.reserve(ids.size());
        for (const uint32_t id : ids)
            teksten.push_back(context.geefTekst(tabellen[veld], id, true));
        const std::vector<uint32_t> rang = Nsstringtool::RankStrings(teksten, Nsstringtool::IgnoreCase);
        for (size_t i = 0; i < personen.size(); ++i) {
            const auto plek = std::lower_bound(ids.begin(), ids.end(), tekstId(personen[i], veld));
            sleutels[i].rang[veld] = rang[size_t(plek - ids.begin())];
        }
    }
    std::sort(sleutels.begin(), sleutels.end(), [](const Sleutel& a, const Sleutel& b) {
        for (size_t veld = 0; veld < Velden; ++veld)
            if (a.rang[veld] != b.rang[veld])
                return a.rang[veld] < b.rang[veld];
        if (const int r = ClsDatum::Vergelijk(a.geboorte, b.geboorte))
            return r < 0;
        if (const int r = ClsTijd::Vergelijk(a.tijd, b.tijd))
            return r < 0;
        if (const int r = ClsDatum::Vergelijk(a.overlijden, b.overlijden))
            return r < 0;
        if (a.id != b.id)
            return a.id < b.id;
        return a.positie < b.positie;
    });
    std::vector<ClsPersoonRecord> gesorteerd;
    gesorteerd.reserve(personen.size());
    for (const Sleutel& k : sleutels)
        gesorteerd.push_back(std::move(personen[k.positie]));
    personen = std::move(gesorteerd);
}

} // namespace

ClsThreadPersonenInGroep::ClsThreadPersonenInGroep(uint32_t groepId) : m_groepId(groepId)
{
    m_privacymodus.emplace(threadId(), PrivacyModusPerThread::HuidigeModus());
    zetNaam(QStringLiteral("PersonenInGroep"));
}

ClsThreadPersonenInGroep::~ClsThreadPersonenInGroep()
{
    // voerUit uses the members; they must outlive the thread.
    beeindig();
}

void ClsThreadPersonenInGroep::voerUit()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || !db->isGeopend || m_groepId == 0)
        return;
    const auto stop = [this] { return isStopGevraagd(); };
    const std::vector<ClsGroepJoinRecord> leden = db->groepkoppelingen.recordsMetSleutel(m_groepId, Joinsoort::Groep, stop);
    std::vector<ClsPersoonRecord> personen;
    personen.reserve(leden.size());
    for (const ClsGroepJoinRecord& lid : leden) {
        if (isStopGevraagd())
            return;
        if (lid.Soort2 != Joinsoort::Persoon)
            continue;
        ClsPersoonRecord persoon = db->kopieerPersoon(lid.Id2);
        if (persoon.Id == 0)
            continue;
        db->privacyToegestaan(persoon, true);
        personen.push_back(persoon);
    }
    sorteerAlsGroepsleden(*db, personen);
    if (!isStopGevraagd())
        m_personen = std::move(personen);
}
