// The light reads of the summaries: the display name and the parents of each relative a
// summary names, kept while everything they are made from stays as it is.

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <numeric>
#include <optional>

namespace {

// What a kept display name or parent list depends on besides the person's id: the tables
// they are read from (the privacy check's included), today (the age) and the privacy
// filter's settings and mode.
struct Stempel {
    uint64_t tabellen = 0;
    uint32_t vandaag = 0;
    int32_t privacymodus = -1;   // -1: the filter is off
    bool niets = false;
    bool naam = false;
    bool naamGeboorte = false;
    bool tekst = false;
    int32_t naOverlijden = 0;
    int32_t naRelatie = 0;
    int32_t naGeboorte = 0;
    QString tekstTePubliceren;

    friend bool operator==(const Stempel&, const Stempel&) = default;
};

Stempel huidigStempel(const ClsDatabase& db)
{
    Stempel s;
    // A sum of counts that only grow changes whenever one of them does.
    for (const ClsBestandbasis* tabel :
         {static_cast<const ClsBestandbasis*>(&db.personen), static_cast<const ClsBestandbasis*>(&db.koppelingen),
          static_cast<const ClsBestandbasis*>(&db.relaties), static_cast<const ClsBestandbasis*>(&db.relatieIndex),
          static_cast<const ClsBestandbasis*>(&db.feiten), static_cast<const ClsBestandbasis*>(&db.feitenkoppelingen),
          static_cast<const ClsBestandbasis*>(&db.achternamen), static_cast<const ClsBestandbasis*>(&db.tussenvoegsels),
          static_cast<const ClsBestandbasis*>(&db.voornamen)})
        s.tabellen += tabel->wijzigingsstand();
    ClsDatum vandaag;
    vandaag.Vandaag();
    s.vandaag = vandaag.waarde();
    const auto& privacy = Nsinstellingen::PreferencesPrivacy;
    s.tekstTePubliceren = privacy.TextToPublish;
    if (Nskestrum::IndexSavingSuspended.load() || !privacy.Active)
        return s;
    s.privacymodus = PrivacyModusPerThread::HuidigeModus();
    s.niets = privacy.PublishNothing;
    s.naam = privacy.PublishName;
    s.naamGeboorte = privacy.PublishNameBirth;
    s.tekst = privacy.PublishText;
    s.naOverlijden = privacy.YearsAfterDeath;
    s.naRelatie = privacy.YearsAfterRelation;
    s.naGeboorte = privacy.YearsAfterBirth;
    return s;
}

constexpr size_t MeesteOuders = 4;

} // namespace

// One slot per person id: its values are kept when their generation is the cache's. A new
// stamp starts a new generation, which leaves every slot behind at once.
struct ClsDatabase::Samenvattingscache {
    struct Plaats {
        uint32_t generatie = 0;       // of the row values and afwezig
        uint32_t naamgeneratie = 0;   // of the name and the parents
        ClsDatum eersteDatum;
        ClsTijd tijdstipGeboorte{0u};
        uint8_t geslacht = 0;
        bool afwezig = false;         // leesPersoon gives no person
        uint8_t aantalOuders = 0;
        std::array<Ouderkoppeling, MeesteOuders> ouders{};
        QString weergavenaam;

        void zetRij(const ClsPersoonRecord& persoon, uint32_t gen)
        {
            generatie = gen;
            afwezig = persoon.Id == 0;
            eersteDatum = persoon.eersteDatum();
            tijdstipGeboorte = persoon.TijdstipGeboorte;
            geslacht = persoon.Geslacht;
        }
    };
    std::mutex mutex;
    Stempel stempel;
    uint32_t generatie = 0;
    std::vector<Plaats> plaatsen;

    // Under the mutex: the generation of that stamp, a new one when it differs.
    uint32_t generatieVan(const Stempel& s)
    {
        if (generatie == 0 || !(stempel == s)) {
            stempel = s;
            ++generatie;
        }
        return generatie;
    }
    // Under the mutex: the slot of the id when there is one.
    const Plaats* zoek(uint32_t id) const { return id < plaatsen.size() ? &plaatsen[id] : nullptr; }
    // Under the mutex: the slot of an id below GrootsteSamenvattingscache, made when needed
    // (the slots grow by doubling up to the highest id asked).
    Plaats& plaats(uint32_t id)
    {
        if (id >= plaatsen.size())
            plaatsen.resize(std::min<size_t>(GrootsteSamenvattingscache, std::max<size_t>(id + 1, plaatsen.size() * 2)));
        return plaatsen[id];
    }
};

std::shared_ptr<ClsDatabase::Samenvattingscache> ClsDatabase::maakSamenvattingscache()
{
    return std::make_shared<Samenvattingscache>();
}

void ClsDatabase::samenvattingsverwant(const ClsPersoonRecord& persoon, Samenvattingsverwant& verwant)
{
    samenvattingsverwant(persoon.Id, &persoon, verwant);
}

void ClsDatabase::samenvattingsverwant(uint32_t id, Samenvattingsverwant& verwant)
{
    samenvattingsverwant(id, nullptr, verwant);
}

void ClsDatabase::samenvattingsverwant(uint32_t id, const ClsPersoonRecord* gegeven, Samenvattingsverwant& verwant)
{
    std::optional<ClsPersoonRecord> gelezen;
    const auto maak = [&]() -> const ClsPersoonRecord& {
        const ClsPersoonRecord& persoon = gegeven ? *gegeven : gelezen.emplace(leesPersoon(id));
        verwant.weergavenaam = persoonWeergavenaam(persoon, false, false);
        verwant.ouders = ouderkoppelingen(persoon.Id);
        return persoon;
    };
    if (id == 0 || id >= GrootsteSamenvattingscache) {
        maak();
        return;
    }
    Samenvattingscache& cache = *m_samenvattingscache;
    const Stempel voor = huidigStempel(*this);
    uint32_t generatie = 0;
    {
        const std::lock_guard slot(cache.mutex);
        generatie = cache.generatieVan(voor);
        if (const Samenvattingscache::Plaats* plaats = cache.zoek(id); plaats && plaats->naamgeneratie == generatie) {
            verwant.weergavenaam = plaats->weergavenaam;
            verwant.ouders.assign(plaats->ouders.begin(), plaats->ouders.begin() + plaats->aantalOuders);
            return;
        }
    }
    const ClsPersoonRecord& persoon = maak();
    // Kept only when nothing changed while it was made (a partner link corrected on
    // reading, another thread's write).
    if (verwant.ouders.size() > MeesteOuders || persoon.Id != id || !(huidigStempel(*this) == voor))
        return;
    const std::lock_guard slot(cache.mutex);
    if (cache.generatie != generatie)
        return;
    Samenvattingscache::Plaats& plaats = cache.plaats(id);
    plaats.zetRij(persoon, generatie);
    plaats.naamgeneratie = generatie;
    plaats.aantalOuders = uint8_t(verwant.ouders.size());
    std::copy(verwant.ouders.begin(), verwant.ouders.end(), plaats.ouders.begin());
    plaats.weergavenaam = verwant.weergavenaam;
}

void ClsDatabase::vulSamenvattingsrijen(Samenvattingsrijen& rijen)
{
    if (rijen.empty())
        return;
    Samenvattingscache& cache = *m_samenvattingscache;
    const Stempel voor = huidigStempel(*this);
    std::vector<uint8_t> afwezig(rijen.size(), 0);
    std::vector<uint32_t> gemist;   // positions of rows whose values were not kept
    uint32_t generatie = 0;
    {
        const std::lock_guard slot(cache.mutex);
        generatie = cache.generatieVan(voor);
        for (size_t i = 0; i < rijen.size(); ++i) {
            Samenvattingsrij& rij = rijen[i];
            const uint32_t id = rij.id();
            const Samenvattingscache::Plaats* plaats = id < GrootsteSamenvattingscache ? cache.zoek(id) : nullptr;
            if (id == 0 || !plaats || plaats->generatie != generatie) {
                gemist.push_back(uint32_t(i));
                continue;
            }
            afwezig[i] = plaats->afwezig;
            rij.eersteDatum = plaats->eersteDatum;
            rij.tijdstipGeboorte = plaats->tijdstipGeboorte;
            rij.geslacht = plaats->geslacht;
        }
    }
    if (!gemist.empty()) {
        std::vector<ClsPersoonRecord> personen;
        personen.reserve(gemist.size());
        for (const uint32_t i : gemist) {
            Samenvattingsrij& rij = rijen[i];
            const ClsPersoonRecord& persoon = personen.emplace_back(leesPersoon(rij.id()));
            afwezig[i] = persoon.Id == 0;
            rij.eersteDatum = persoon.eersteDatum();
            rij.tijdstipGeboorte = persoon.TijdstipGeboorte;
            rij.geslacht = persoon.Geslacht;
        }
        if (huidigStempel(*this) == voor) {
            const std::lock_guard slot(cache.mutex);
            if (cache.generatie == generatie)
                for (size_t j = 0; j < gemist.size(); ++j)
                    if (const uint32_t id = rijen[gemist[j]].id(); id != 0 && id < GrootsteSamenvattingscache)
                        cache.plaats(id).zetRij(personen[j], generatie);
        }
    }
    size_t uit = 0;
    for (size_t i = 0; i < rijen.size(); ++i)
        if (!afwezig[i])
            rijen[uit++] = rijen[i];
    rijen.resize(uit);
}

namespace {

using Rijen = ClsDatabase::Samenvattingsrijen;
using Rij = ClsDatabase::Samenvattingsrij;

// Sorts positions and moves each row once, as the link queries' orders do, so that rows
// comparing equal end where those orders leave them.
template <class Kleiner>
void sorteer(Rijen& rijen, const Kleiner& kleiner)
{
    if (rijen.size() < 2)
        return;
    std::vector<uint32_t> volgorde(rijen.size());
    std::iota(volgorde.begin(), volgorde.end(), 0u);
    std::sort(volgorde.begin(), volgorde.end(), [&](uint32_t i, uint32_t j) { return kleiner(rijen[i], rijen[j]); });
    Rijen gesorteerd;
    gesorteerd.reserve(rijen.size());
    for (const uint32_t i : volgorde)
        gesorteerd.push_back(rijen[i]);
    rijen.swap(gesorteerd);
}

// The children's order of the link queries: first date, birth time, id.
bool gezinKleiner(const Rij& a, const Rij& b)
{
    if (const int r = ClsDatum::Vergelijk(a.eersteDatum, b.eersteDatum))
        return r < 0;
    if (const int r = ClsTijd::Vergelijk(a.tijdstipGeboorte, b.tijdstipGeboorte))
        return r < 0;
    return a.id() < b.id();
}

// The user's order: the link's Volgorde, unsigned.
bool gebruikerKleiner(const Rij& a, const Rij& b)
{
    return uint32_t(a.koppeling.Volgorde) < uint32_t(b.koppeling.Volgorde);
}

// The parents' order: by kind, then unknown sex before men before women.
bool ouderKleiner(const Rij& a, const Rij& b)
{
    if (a.koppeling.Koppelingsoort != b.koppeling.Koppelingsoort)
        return a.koppeling.Koppelingsoort < b.koppeling.Koppelingsoort;
    return b.geslacht < a.geslacht;
}

} // namespace

ClsDatabase::Samenvattingskoppelingen ClsDatabase::samenvattingskoppelingen(const ClsPersoonRecord& persoon)
{
    using P = ClsPersoonRecord;
    const std::vector<ClsKoppelingRecord> blok = koppelingenVan(persoon.Id);
    Samenvattingskoppelingen uit;
    uit.partners = koppelingenUitBlok(blok, NsKoppelingrollen::Partner, persoon.vlag(P::HandmatigeSorteringPartner));
    for (const ClsKoppelingRecord& k : blok) {
        if (k.KoppelingRol == NsKoppelingrollen::Kind)
            uit.kinderen.emplace_back(k);
        else if (k.KoppelingRol == NsKoppelingrollen::Ouder)
            uit.ouders.emplace_back(k);
    }
    vulSamenvattingsrijen(uit.kinderen);
    vulSamenvattingsrijen(uit.ouders);
    if (persoon.vlag(P::HandmatigeSorteringKinderen))
        sorteer(uit.kinderen, gebruikerKleiner);
    else
        sorteer(uit.kinderen, gezinKleiner);
    // The person's parents in link order, before their list is sorted.
    uit.oudersVanPersoon.reserve(uit.ouders.size());
    for (const Samenvattingsrij& o : uit.ouders)
        uit.oudersVanPersoon.push_back({o.koppeling.Koppelingsoort, o.id(), o.geslacht});
    sorteer(uit.ouders, ouderKleiner);
    if (uit.ouders.empty())
        return uit;

    // The family: each parent's children in link order (a child linked twice, to one parent
    // or to both, keeps its first link), each child once, in the children's order (which
    // ends in the id).
    std::vector<std::pair<uint32_t, ClsKoppelingRecord>> kinderen;   // (gathering order, link)
    for (const Samenvattingsrij& ouder : uit.ouders)
        koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(ouder.id()), [&kinderen](const ClsKoppelingRecord& k) {
            if (k.KoppelingRol == NsKoppelingrollen::Kind)
                kinderen.emplace_back(uint32_t(kinderen.size()), k);
        });
    std::sort(kinderen.begin(), kinderen.end(), [](const auto& a, const auto& b) {
        return a.second.Persoon2Id != b.second.Persoon2Id ? a.second.Persoon2Id < b.second.Persoon2Id : a.first < b.first;
    });
    uit.gezin.reserve(kinderen.size());
    for (size_t i = 0; i < kinderen.size(); ++i)
        if (i == 0 || kinderen[i - 1].second.Persoon2Id != kinderen[i].second.Persoon2Id)
            uit.gezin.emplace_back(kinderen[i].second);
    vulSamenvattingsrijen(uit.gezin);
    std::sort(uit.gezin.begin(), uit.gezin.end(), gezinKleiner);
    return uit;
}
