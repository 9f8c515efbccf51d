#include "selection/NsGroepsledenvolgorde.h"

#include "database/ClsDatabase.h"
#include "util/Nsstringtool.h"

#include <algorithm>
#include <array>
#include <bit>

namespace NsGroepsledenvolgorde {

namespace {

constexpr size_t Velden = 3;

struct Sleutel {
    uint64_t naam = 0;                    // the packed mark and ranks, or 0 for all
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
    return {0,
            {uint32_t(p.AchternaamId), uint32_t(p.TussenvoegselId),
             uint32_t(p.VoornaamId != 0 ? p.VoornaamId : p.RoepnaamId)},
            p.DatumGeboorte.isLeeg() ? p.DatumDoop : p.DatumGeboorte,
            p.TijdstipGeboorte,
            p.d_datumOverlijden.isLeeg() ? p.DatumLijkbezorging : p.d_datumOverlijden,
            p.Id,
            positie,
            false};
}

// Replaces the text ids of the keys by the ranks of their texts. The ids of a text table are
// dense, so the used ones are marked and their ranks looked up in an array indexed by id;
// only ids far beyond the number of keys are sorted instead.
void rangschik(const ClsStamboomContext& context, std::vector<Sleutel>& sleutels)
{
    const Teksttabel tabellen[Velden] = {Teksttabel::Achternaam, Teksttabel::Tussenvoegsel, Teksttabel::Voornaam};
    for (size_t veld = 0; veld < Velden; ++veld) {
        uint32_t hoogste = 0;
        for (const Sleutel& s : sleutels)
            hoogste = std::max(hoogste, s.tekst[veld]);
        const bool dicht = uint64_t(hoogste) <= 4 * uint64_t(sleutels.size()) + 65536;
        std::vector<uint32_t> ids;
        std::vector<uint32_t> rangVanId;
        if (dicht) {
            rangVanId.assign(size_t(hoogste) + 1, 0);
            for (const Sleutel& s : sleutels)
                rangVanId[s.tekst[veld]] = 1;
            for (uint32_t id = 0; id <= hoogste; ++id)
                if (rangVanId[id] != 0)
                    ids.push_back(id);
        } else {
            ids.reserve(sleutels.size());
            for (const Sleutel& s : sleutels)
                ids.push_back(s.tekst[veld]);
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        }
        std::vector<QString> teksten;
        teksten.reserve(ids.size());
        for (const uint32_t id : ids)
            teksten.push_back(context.geefTekst(tabellen[veld], id, true));
        const std::vector<uint32_t> rang = Nsstringtool::RankStrings(teksten, Nsstringtool::IgnoreCase);
        if (dicht) {
            for (size_t i = 0; i < ids.size(); ++i)
                rangVanId[ids[i]] = rang[i];
            for (Sleutel& s : sleutels)
                s.tekst[veld] = rangVanId[s.tekst[veld]];
        } else {
            for (Sleutel& s : sleutels) {
                const auto plek = std::lower_bound(ids.begin(), ids.end(), s.tekst[veld]);
                s.tekst[veld] = rang[size_t(plek - ids.begin())];
            }
        }
    }
}

bool voor(const Sleutel& a, const Sleutel& b)
{
    if (a.naam != b.naam)
        return a.naam < b.naam;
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

int bitsVoor(uint32_t hoogste)
{
    return hoogste == 0 ? 0 : std::bit_width(hoogste);
}

// Packs the record mark and the ranked names into one word where they fit, so that most
// comparisons of the sort are one integer compare and only persons of one name compare
// their dates.
void pakNamen(std::vector<Sleutel>& sleutels)
{
    std::array<uint32_t, Velden> hoogste{};
    for (const Sleutel& s : sleutels)
        for (size_t veld = 0; veld < Velden; ++veld)
            hoogste[veld] = std::max(hoogste[veld], s.tekst[veld]);
    std::array<int, Velden> bits{};
    int totaal = 1;
    for (size_t veld = 0; veld < Velden; ++veld)
        totaal += bits[veld] = bitsVoor(hoogste[veld]);
    if (totaal > 64)
        return;
    for (Sleutel& s : sleutels) {
        uint64_t naam = s.zonderRecord ? 1 : 0;
        for (size_t veld = 0; veld < Velden; ++veld)
            if (bits[veld] != 0)
                naam = (naam << bits[veld]) | s.tekst[veld];
        s.naam = naam;
    }
}

void sorteer(std::vector<Sleutel>& sleutels)
{
    pakNamen(sleutels);
    std::sort(sleutels.begin(), sleutels.end(), voor);
}

} // namespace

void Sorteer(const ClsStamboomContext& context, std::vector<ClsPersoonRecord>& personen)
{
    std::vector<Sleutel> sleutels;
    sleutels.reserve(personen.size());
    for (uint32_t i = 0; i < personen.size(); ++i)
        sleutels.push_back(sleutelVan(personen[i], i));
    rangschik(context, sleutels);
    sorteer(sleutels);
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
    sorteer(sleutels);
    for (size_t i = 0; i < sleutels.size(); ++i)
        ids[i] = sleutels[i].id;
}

} // namespace NsGroepsledenvolgorde
