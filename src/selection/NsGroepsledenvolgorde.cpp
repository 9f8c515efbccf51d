#include "selection/NsGroepsledenvolgorde.h"

#include "database/ClsDatabase.h"
#include "util/Nsstringtool.h"

#include <algorithm>
#include <array>

namespace NsGroepsledenvolgorde {

namespace {

constexpr size_t Velden = 3;

struct Sleutel {
    std::array<uint32_t, Velden> tekst;   // text ids first, then their ranks
    ClsDatum geboorte;
    ClsTijd tijd;
    ClsDatum overlijden;
    uint32_t id = 0;
    uint32_t positie = 0;
    bool zonderRecord = false;
};

Sleutel sleutelVan(const ClsPersoonRecord& p, uint32_t positie)
{
    return {{uint32_t(p.AchternaamId), uint32_t(p.TussenvoegselId),
             uint32_t(p.VoornaamId != 0 ? p.VoornaamId : p.RoepnaamId)},
            p.DatumGeboorte.isLeeg() ? p.DatumDoop : p.DatumGeboorte,
            p.TijdstipGeboorte,
            p.d_datumOverlijden.isLeeg() ? p.DatumLijkbezorging : p.d_datumOverlijden,
            p.Id,
            positie,
            false};
}

// Replaces the text ids of the keys by the ranks of their texts.
void rangschik(const ClsStamboomContext& context, std::vector<Sleutel>& sleutels)
{
    const Teksttabel tabellen[Velden] = {Teksttabel::Achternaam, Teksttabel::Tussenvoegsel, Teksttabel::Voornaam};
    for (size_t veld = 0; veld < Velden; ++veld) {
        std::vector<uint32_t> ids;
        ids.reserve(sleutels.size());
        for (const Sleutel& s : sleutels)
            ids.push_back(s.tekst[veld]);
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        std::vector<QString> teksten;
        teksten.reserve(ids.size());
        for (const uint32_t id : ids)
            teksten.push_back(context.geefTekst(tabellen[veld], id, true));
        const std::vector<uint32_t> rang = Nsstringtool::RankStrings(teksten, Nsstringtool::IgnoreCase);
        for (Sleutel& s : sleutels) {
            const auto plek = std::lower_bound(ids.begin(), ids.end(), s.tekst[veld]);
            s.tekst[veld] = rang[size_t(plek - ids.begin())];
        }
    }
}

bool voor(const Sleutel& a, const Sleutel& b)
{
    if (a.zonderRecord != b.zonderRecord)
        return b.zonderRecord;
    for (size_t veld = 0; veld < Velden; ++veld)
        if (a.tekst[veld] != b.tekst[veld])
            return a.tekst[veld] < b.tekst[veld];
    if (const int r = ClsDatum::Vergelijk(a.geboorte, b.geboorte))
        return r < 0;
    if (const int r = ClsTijd::Vergelijk(a.tijd, b.tijd))
        return r < 0;
    if (const int r = ClsDatum::Vergelijk(a.overlijden, b.overlijden))
        return r < 0;
    if (a.id != b.id)
        return a.id < b.id;
    return a.positie < b.positie;
}

} // namespace

void Sorteer(const ClsStamboomContext& context, std::vector<ClsPersoonRecord>& personen)
{
    std::vector<Sleutel> sleutels;
    sleutels.reserve(personen.size());
    for (uint32_t i = 0; i < personen.size(); ++i)
        sleutels.push_back(sleutelVan(personen[i], i));
    rangschik(context, sleutels);
    std::sort(sleutels.begin(), sleutels.end(), voor);
    std::vector<ClsPersoonRecord> gesorteerd;
    gesorteerd.reserve(personen.size());
    for (const Sleutel& k : sleutels)
        gesorteerd.push_back(std::move(personen[k.positie]));
    personen = std::move(gesorteerd);
}

void SorteerIds(const ClsDatabase& database, std::vector<uint32_t>& ids)
{
    std::vector<Sleutel> sleutels;
    sleutels.reserve(ids.size());
    for (uint32_t i = 0; i < ids.size(); ++i) {
        bool gevonden = false;
        database.personen.bezoekRecord(ids[i], [&](const ClsPersoonRecord& p) {
            sleutels.push_back(sleutelVan(p, i));
            gevonden = true;
        });
        if (!gevonden) {
            Sleutel s;
            s.id = ids[i];
            s.positie = i;
            s.zonderRecord = true;
            sleutels.push_back(s);
        }
    }
    rangschik(database, sleutels);
    std::sort(sleutels.begin(), sleutels.end(), voor);
    for (size_t i = 0; i < sleutels.size(); ++i)
        ids[i] = sleutels[i].id;
}

} // namespace NsGroepsledenvolgorde
