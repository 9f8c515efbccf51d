#include "selection/NsGroepsledenvolgorde.h"

#include "database/ClsDatabase.h"
#include "platform/NsGeheugen.h"
#include "util/NsParallel.h"
#include "util/Nsstringtool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>

namespace NsGroepsledenvolgorde {

namespace {

constexpr size_t Velden = 3;

struct Sleutel {
    uint64_t naam = 0;                    // the packed mark and ranks, or 0 for all
    std::array<uint32_t, Velden> tekst;   // text ids first, then their ranks
    ClsDatum geboorte;
    ClsTijd tijd{0u};                     // never the clock: a key without a record sorts by id
    ClsDatum overlijden;
    uint64_t data = 0;                    // the packed ranks of the three dates and times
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
            0,
            p.Id,
            positie,
            false};
}

// The largest value of each field over the keys, the parts of a large vector side by side.
template <class Veld>
std::array<uint32_t, Velden> hoogsteVan(const std::vector<Sleutel>& sleutels, Veld&& veld)
{
    std::vector<std::array<uint32_t, Velden>> delen(NsParallel::Werkers());
    std::atomic<size_t> volgende{0};
    NsParallel::VoorDelen(sleutels.size(), [&](size_t van, size_t tot) {
        std::array<uint32_t, Velden> hoogste{};
        for (size_t i = van; i < tot; ++i)
            for (size_t v = 0; v < Velden; ++v)
                hoogste[v] = std::max(hoogste[v], veld(sleutels[i], v));
        delen[volgende++] = hoogste;
    });
    std::array<uint32_t, Velden> hoogste{};
    for (const auto& deel : delen)
        for (size_t v = 0; v < Velden; ++v)
            hoogste[v] = std::max(hoogste[v], deel[v]);
    return hoogste;
}

// Replaces the text ids of the keys by the ranks of their texts. The ids of a text table are
// dense, so the used ones are marked and their ranks looked up in an array indexed by id;
// only ids far beyond the number of keys are sorted instead.
void rangschik(const ClsStamboomContext& context, std::vector<Sleutel>& sleutels)
{
    const Teksttabel tabellen[Velden] = {Teksttabel::Achternaam, Teksttabel::Tussenvoegsel, Teksttabel::Voornaam};
    const std::array<uint32_t, Velden> hoogsten =
        hoogsteVan(sleutels, [](const Sleutel& s, size_t veld) { return s.tekst[veld]; });
    for (size_t veld = 0; veld < Velden; ++veld) {
        const uint32_t hoogste = hoogsten[veld];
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
            NsParallel::VoorDelen(sleutels.size(), [&](size_t van, size_t tot) {
                for (size_t i = van; i < tot; ++i)
                    sleutels[i].tekst[veld] = rangVanId[sleutels[i].tekst[veld]];
            });
        } else {
            NsParallel::VoorDelen(sleutels.size(), [&](size_t van, size_t tot) {
                for (size_t i = van; i < tot; ++i) {
                    const auto plek = std::lower_bound(ids.begin(), ids.end(), sleutels[i].tekst[veld]);
                    sleutels[i].tekst[veld] = rang[size_t(plek - ids.begin())];
                }
            });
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
// comparisons of the sort are one integer compare; false when they do not fit.
bool pakNamen(std::vector<Sleutel>& sleutels)
{
    const std::array<uint32_t, Velden> hoogste =
        hoogsteVan(sleutels, [](const Sleutel& s, size_t veld) { return s.tekst[veld]; });
    std::array<int, Velden> bits{};
    int totaal = 1;
    for (size_t veld = 0; veld < Velden; ++veld)
        totaal += bits[veld] = bitsVoor(hoogste[veld]);
    if (totaal > 64)
        return false;
    NsParallel::VoorDelen(sleutels.size(), [&](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i) {
            Sleutel& s = sleutels[i];
            uint64_t naam = s.zonderRecord ? 1 : 0;
            for (size_t veld = 0; veld < Velden; ++veld)
                if (bits[veld] != 0)
                    naam = (naam << bits[veld]) | s.tekst[veld];
            s.naam = naam;
        }
    });
    return true;
}

// The ranks of 32-bit words (dates, times) under their own comparison: each distinct word
// is entered once into an open-addressed table, the distinct words are sorted by the
// comparison once (words it calls equal share a rank), and a key's word then finds its rank
// in the table. Trees hold far fewer distinct dates than persons, so the table stays small.
class Rangtabel {
public:
    void neemOp(uint32_t woord)
    {
        if (2 * (m_aantal + 1) > m_vakken.size())
            groei();
        uint64_t& vak = m_vakken[zoekVak(woord)];
        if (vak == 0) {
            vak = Bezet | woord;
            ++m_aantal;
        }
    }
    template <class Kleiner>
    void rangschik(Kleiner&& kleiner)
    {
        std::vector<uint32_t> woorden;
        woorden.reserve(m_aantal);
        for (const uint64_t vak : m_vakken)
            if (vak != 0)
                woorden.push_back(uint32_t(vak));
        std::sort(woorden.begin(), woorden.end(), kleiner);
        uint32_t rang = 0;
        for (size_t i = 0; i < woorden.size(); ++i) {
            if (i > 0 && kleiner(woorden[i - 1], woorden[i]))
                ++rang;
            m_vakken[zoekVak(woorden[i])] = (uint64_t(rang + 1) << 32) | woorden[i];
        }
        m_hoogste = rang;
    }
    uint32_t rang(uint32_t woord) const { return uint32_t(m_vakken[zoekVak(woord)] >> 32) - 1; }
    uint32_t hoogste() const { return m_hoogste; }

private:
    static constexpr uint64_t Bezet = uint64_t(1) << 32;

    size_t zoekVak(uint32_t woord) const
    {
        const size_t masker = m_vakken.size() - 1;
        size_t i = size_t((uint64_t(woord) * 0x9E3779B97F4A7C15ull) >> 32) & masker;
        while (m_vakken[i] != 0 && uint32_t(m_vakken[i]) != woord)
            i = (i + 1) & masker;
        return i;
    }
    void groei()
    {
        std::vector<uint64_t> oud = std::move(m_vakken);
        m_vakken.assign(std::max<size_t>(4096, 2 * oud.size()), 0);
        for (const uint64_t vak : oud)
            if (vak != 0)
                m_vakken[zoekVak(uint32_t(vak))] = vak;
    }

    std::vector<uint64_t> m_vakken;
    size_t m_aantal = 0;
    uint32_t m_hoogste = 0;
};

// Packs the ranks of the birth date, birth time and death date into one word, so that
// persons of one name compare by integers too; false when they do not fit.
bool pakData(std::vector<Sleutel>& sleutels)
{
    Rangtabel data;
    Rangtabel tijden;
    for (const Sleutel& s : sleutels) {
        data.neemOp(s.geboorte.waarde());
        data.neemOp(s.overlijden.waarde());
        tijden.neemOp(s.tijd.waarde());
    }
    const auto datum = [](uint32_t woord) {
        ClsDatum d;
        d.zetWaarde(woord);
        return d;
    };
    data.rangschik([&](uint32_t a, uint32_t b) { return ClsDatum::Vergelijk(datum(a), datum(b)) < 0; });
    tijden.rangschik([](uint32_t a, uint32_t b) { return ClsTijd::Vergelijk(ClsTijd(a), ClsTijd(b)) < 0; });
    const int bitsDatum = bitsVoor(data.hoogste());
    const int bitsTijd = bitsVoor(tijden.hoogste());
    if (2 * bitsDatum + bitsTijd > 64)
        return false;
    NsParallel::VoorDelen(sleutels.size(), [&](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i) {
            Sleutel& s = sleutels[i];
            s.data = (((uint64_t(data.rang(s.geboorte.waarde())) << bitsTijd) | tijden.rang(s.tijd.waarde())) << bitsDatum)
                | data.rang(s.overlijden.waarde());
        }
    });
    return true;
}

// The positions of the keys in member order.
std::vector<uint32_t> volgorde(std::vector<Sleutel>& sleutels)
{
    std::vector<uint32_t> posities;
    posities.reserve(sleutels.size());
    if (pakNamen(sleutels) && pakData(sleutels)) {
        // Small items of integers only: the sort moves 24 bytes and compares without calls.
        struct Kort {
            uint64_t naam, data;
            uint32_t id, positie;
        };
        std::vector<Kort> korte(sleutels.size());
        NsParallel::VoorDelen(sleutels.size(), [&](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i)
                korte[i] = {sleutels[i].naam, sleutels[i].data, sleutels[i].id, sleutels[i].positie};
        });
        // A total order (no two keys have one position), so the result is std::sort's.
        NsParallel::Sorteer(korte, [](const Kort& a, const Kort& b) {
            if (a.naam != b.naam)
                return a.naam < b.naam;
            if (a.data != b.data)
                return a.data < b.data;
            if (a.id != b.id)
                return a.id < b.id;
            return a.positie < b.positie;
        });
        posities.resize(korte.size());
        NsParallel::VoorDelen(korte.size(), [&](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i)
                posities[i] = korte[i].positie;
        });
        return posities;
    }
    std::sort(sleutels.begin(), sleutels.end(), [](const Sleutel& a, const Sleutel& b) { return voor(a, b); });
    for (const Sleutel& s : sleutels)
        posities.push_back(s.positie);
    return posities;
}

// The keys of the ids' records, read where they stand; an id without a record gets a key
// of its id alone.
std::vector<Sleutel> sleutelsVan(const ClsDatabase& database, const std::vector<uint32_t>& ids)
{
    std::vector<Sleutel> sleutels(ids.size());
    for (uint32_t i = 0; i < ids.size(); ++i) {
        sleutels[i].id = ids[i];
        sleutels[i].positie = i;
        sleutels[i].zonderRecord = true;
    }
    database.personen.bezoekRecords(ids, [&sleutels](size_t i, const ClsPersoonRecord& p) {
        sleutels[i] = sleutelVan(p, uint32_t(i));
    });
    return sleutels;
}

} // namespace

void Sorteer(const ClsStamboomContext& context, std::vector<ClsPersoonRecord>& personen)
{
    std::vector<Sleutel> sleutels;
    sleutels.reserve(personen.size());
    for (uint32_t i = 0; i < personen.size(); ++i)
        sleutels.push_back(sleutelVan(personen[i], i));
    rangschik(context, sleutels);
    const std::vector<uint32_t> posities = volgorde(sleutels);
    std::vector<ClsPersoonRecord> gesorteerd;
    gesorteerd.reserve(personen.size());
    for (const uint32_t positie : posities)
        gesorteerd.push_back(std::move(personen[positie]));
    personen = std::move(gesorteerd);
}

void SorteerIds(const ClsDatabase& database, std::vector<uint32_t>& ids)
{
    std::vector<Sleutel> sleutels = sleutelsVan(database, ids);
    rangschik(database, sleutels);
    const std::vector<uint32_t> posities = volgorde(sleutels);
    std::vector<uint32_t> gesorteerd(ids.size());
    NsParallel::VoorDelen(ids.size(), [&](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i)
            gesorteerd[i] = ids[posities[i]];
    });
    ids = std::move(gesorteerd);
}

std::vector<ClsPersoonRecord> GesorteerdeRecords(const ClsDatabase& database, std::vector<uint32_t> ids)
{
    SorteerIds(database, ids);
    std::vector<ClsPersoonRecord> personen;
    personen.reserve(ids.size());
    // Hundreds of megabytes for a large group: the pages at once, not a fault per page.
    NsGeheugen::MaakAanwezig(personen.data(), ids.size() * sizeof(ClsPersoonRecord));
    database.personen.bezoekRecords(ids, [&personen](size_t, const ClsPersoonRecord& p) { personen.push_back(p); });
    return personen;
}

} // namespace NsGroepsledenvolgorde
