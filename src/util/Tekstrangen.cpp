#include "util/Tekstrangen.h"
#include "util/NsParallel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// A key holds twelve code units, four to a word with the first in the high bits: one read
// of a text per level of the sort, where a text's data lies anywhere in memory.
using Sleutel = std::array<uint64_t, 3>;
// With the text's place and length: the level's keys read the text itself, not first its
// header among the texts.
struct Item {
    Sleutel sleutel;
    uint64_t vingerafdruk;
    const char16_t* tekst;
    uint32_t lengte;
    uint32_t index;
};

constexpr qsizetype Stuk = 12;       // code units per key
constexpr std::ptrdiff_t Klein = 16; // a group this small is sorted by comparing
constexpr size_t Groot = size_t(1) << 16; // a list this long is ranked on several cores
constexpr std::ptrdiff_t Vooruit = 8;     // texts asked of memory ahead of their reading

// The code units from vanaf on; past the end 0.
Sleutel sleutelVan(const char16_t* d, qsizetype n, qsizetype vanaf)
{
    Sleutel sleutel{};
    for (qsizetype i = vanaf; i < vanaf + Stuk; ++i) {
        uint64_t& woord = sleutel[size_t((i - vanaf) / 4)];
        woord = (woord << 16) | (i < n ? uint64_t(d[i]) : 0);
    }
    return sleutel;
}

Sleutel sleutelVan(const Item& item, qsizetype vanaf) { return sleutelVan(item.tekst, item.lengte, vanaf); }

// Equal texts give equal fingerprints; different texts almost never do (and are told apart
// when they do).
uint64_t vingerafdrukVan(const char16_t* d, qsizetype n)
{
    constexpr uint64_t Maal = 0x9E3779B97F4A7C15ull;
    uint64_t h = uint64_t(n) * Maal;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t woord;
        std::memcpy(&woord, d + i, sizeof woord);
        h = (h ^ woord) * Maal;
        h ^= h >> 29;
    }
    uint64_t rest = 0;
    if (i < n)
        std::memcpy(&rest, d + i, size_t(n - i) * sizeof(char16_t));
    h = (h ^ rest) * Maal;
    return h ^ (h >> 32);
}

QStringView tekstVan(const Item& item) { return QStringView(item.tekst, qsizetype(item.lengte)); }

// Of a group whose texts agree up to diepte + Stuk (with 0 past an end), the texts that
// end there come first, shorter before longer; gives where the longer texts begin.
Item* scheidAf(Item* begin, Item* eind, qsizetype diepte)
{
    Item* rest = std::partition(begin, eind, [&](const Item& i) { return i.lengte <= diepte + Stuk; });
    std::sort(begin, rest, [&](const Item& a, const Item& b) { return a.lengte < b.lengte; });
    return rest;
}

// Sorts a group whose texts agree in their first diepte code units and are all longer.
void sorteer(Item* begin, Item* eind, qsizetype diepte)
{
    while (eind - begin > 1) {
        if (eind - begin <= Klein) {
            std::sort(begin, eind, [&](const Item& a, const Item& b) {
                return tekstVan(a).sliced(diepte).compare(tekstVan(b).sliced(diepte), Qt::CaseSensitive) < 0;
            });
            return;
        }
        bool gelijk = true;
        for (Item* i = begin; i != eind; ++i) {
            // The texts lie anywhere in memory: the ones a little further on are asked for first.
            if (eind - i > Vooruit)
                __builtin_prefetch(i[Vooruit].tekst + diepte);
            i->sleutel = sleutelVan(*i, diepte);
            gelijk = gelijk && i->sleutel == begin->sleutel;
        }
        if (!gelijk) {
            std::sort(begin, eind, [](const Item& a, const Item& b) { return a.sleutel < b.sleutel; });
            for (Item* groep = begin; groep != eind;) {
                Item* volgende = groep + 1;
                while (volgende != eind && volgende->sleutel == groep->sleutel)
                    ++volgende;
                if (volgende - groep > 1)
                    sorteer(scheidAf(groep, volgende, diepte), volgende, diepte + Stuk);
                groep = volgende;
            }
            return;
        }
        // A shared stretch (a common prefix) costs one pass, no sort.
        begin = scheidAf(begin, eind, diepte);
        diepte += Stuk;
    }
}

// A text as its part gets it: what finds its copies.
struct Kort {
    uint64_t vingerafdruk;
    const char16_t* tekst;
    uint32_t lengte;
    uint32_t index;
};

// Every memory line of the text.
void vraagTekst(const Kort& t)
{
    constexpr uintptr_t Lijn = 64;
    const uintptr_t eind = reinterpret_cast<uintptr_t>(t.tekst + t.lengte);
    for (uintptr_t a = reinterpret_cast<uintptr_t>(t.tekst) & ~(Lijn - 1); a < eind; a += Lijn)
        __builtin_prefetch(reinterpret_cast<const void*>(a));
}

// Scratch room of one thread, kept from part to part.
struct Kladblok {
    std::vector<uint32_t> tabel;
    std::vector<Item> koppen;
    std::vector<uint32_t> bron;
    std::vector<uint32_t> rangVanKop;
};

// Ranks the texts of one part among themselves: lokaal[j] gets the rank from 0 of the text
// deel[j]. Copies of a text are found by their fingerprints (and checked) in a table of
// open places; only one of them, its head, goes through the sort by text. Gives the count
// of distinct texts.
uint32_t rangInDeel(const Kort* deel, size_t aantal, const Tekstbegin* beginnen, uint32_t* lokaal, Kladblok& blok)
{
    constexpr uint32_t Leeg = ~uint32_t(0);
    const size_t maat = std::bit_ceil(std::max<size_t>(2 * aantal, 2));
    std::vector<uint32_t>& tabel = blok.tabel;
    std::vector<Item>& koppen = blok.koppen;
    tabel.assign(maat, Leeg);
    koppen.clear();
    blok.bron.clear();
    for (size_t j = 0; j < aantal; ++j) {
        // The texts lie anywhere in memory: the ones a little further on are asked for first.
        if (j + Vooruit < aantal)
            vraagTekst(deel[j + Vooruit]);
        const Kort& t = deel[j];
        const QStringView tekst(t.tekst, qsizetype(t.lengte));
        for (size_t plek = t.vingerafdruk & (maat - 1);; plek = (plek + 1) & (maat - 1)) {
            const uint32_t k = tabel[plek];
            if (k == Leeg) {
                tabel[plek] = lokaal[j] = uint32_t(koppen.size());
                koppen.push_back({{}, t.vingerafdruk, t.tekst, t.lengte, lokaal[j]});
                blok.bron.push_back(t.index);
                break;
            }
            // Copies of one QString share their data: no read of it needed.
            if (koppen[k].vingerafdruk == t.vingerafdruk
                && ((koppen[k].tekst == t.tekst && koppen[k].lengte == t.lengte) || tekstVan(koppen[k]) == tekst)) {
                lokaal[j] = k;
                break;
            }
        }
    }
    for (size_t k = 0; k < koppen.size(); ++k) {
        if (k + Vooruit < koppen.size())
            __builtin_prefetch(&beginnen[blok.bron[k + Vooruit]]);
        koppen[k].sleutel = beginnen[blok.bron[k]].sleutel;
    }
    // The heads in the order of their first keys, each group of equal keys sorted by text.
    // No two heads are equal (a copy finds its head before an empty place), so the rank of
    // a head is its place.
    std::sort(koppen.begin(), koppen.end(), [](const Item& a, const Item& b) { return a.sleutel < b.sleutel; });
    for (auto groep = koppen.begin(); groep != koppen.end();) {
        auto volgende = groep + 1;
        while (volgende != koppen.end() && volgende->sleutel == groep->sleutel)
            ++volgende;
        if (volgende - groep > 1)
            sorteer(scheidAf(&*groep, &*volgende, 0), &*volgende, Stuk);
        groep = volgende;
    }
    std::vector<uint32_t>& rangVanKop = blok.rangVanKop;
    rangVanKop.resize(koppen.size());
    for (size_t k = 0; k < koppen.size(); ++k)
        rangVanKop[koppen[k].index] = uint32_t(k);
    for (size_t j = 0; j < aantal; ++j)
        lokaal[j] = rangVanKop[lokaal[j]];
    return uint32_t(koppen.size());
}

} // namespace

Tekstbegin TekstbeginVan(QStringView tekst)
{
    return {sleutelVan(tekst.utf16(), tekst.size(), 0), vingerafdrukVan(tekst.utf16(), tekst.size())};
}

std::vector<uint32_t> Tekstrangen(const std::vector<QString>& teksten)
{
    return Tekstrangen(teksten, {});
}

std::vector<uint32_t> Tekstrangen(const std::vector<QString>& teksten, const std::vector<Tekstbegin>& beginnen)
{
    const size_t n = teksten.size();
    // The beginnings as given, or made here.
    std::vector<Tekstbegin> eigen;
    if (beginnen.empty() && n > 0) {
        eigen.resize(n);
        NsParallel::VoorDelen(n, [&](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i) {
                if (i + Vooruit < tot)
                    __builtin_prefetch(teksten[i + Vooruit].constData());
                eigen[i] = TekstbeginVan(teksten[i]);
            }
        });
    }
    const Tekstbegin* begin = beginnen.empty() ? eigen.data() : beginnen.data();
    // Every index and rank is written before it is read: the room is not cleared first (on a
    // long list that is a pass over fresh memory of its own).
    const auto volgorde = std::make_unique_for_overwrite<Kort[]>(n);
    const auto lokaal = std::make_unique_for_overwrite<uint32_t[]>(n);
    const auto kortVan = [&](size_t i) {
        return Kort{begin[i].vingerafdruk, reinterpret_cast<const char16_t*>(teksten[i].constData()),
                    uint32_t(teksten[i].size()), uint32_t(i)};
    };
    // Part b holds the texts volgorde[deelBegin[b]] to volgorde[deelBegin[b + 1] - 1].
    std::vector<size_t> deelBegin;
    if (n < Groot) {
        for (size_t i = 0; i < n; ++i)
            volgorde[i] = kortVan(i);
        deelBegin = {0, n};
    } else {
        // The texts spread over parts of first key ranges (split at keys drawn from the
        // list, so that equal keys share a part): the parts are independent of each other
        // and each is small enough to stay at hand while it is worked on.
        const size_t bakken = NsParallel::Werkers() * 32;
        std::vector<Sleutel> grenzen;
        grenzen.reserve(bakken * 4);
        for (size_t k = 0; k < bakken * 4; ++k)
            grenzen.push_back(begin[(2 * k + 1) * n / (bakken * 8)].sleutel);
        std::sort(grenzen.begin(), grenzen.end());
        grenzen.erase(std::unique(grenzen.begin(), grenzen.end()), grenzen.end());
        std::vector<Sleutel> splitsing;
        for (size_t b = 1; b < bakken; ++b) {
            const Sleutel& s = grenzen[b * grenzen.size() / bakken];
            if (splitsing.empty() || splitsing.back() < s)
                splitsing.push_back(s);
        }
        // Part b holds the keys k with splitsing[b - 1] <= k < splitsing[b]. Found by halving
        // without a branch: the outcome of each step cannot be foreseen, and a wrong guess
        // costs more than the step.
        const size_t aantalBakken = splitsing.size() + 1;
        const size_t zoekmaat = std::bit_ceil(aantalBakken);
        std::vector<Sleutel> zoek = splitsing;
        zoek.resize(zoekmaat - 1, Sleutel{~uint64_t(0), ~uint64_t(0), ~uint64_t(0)});
        const auto bakVan = [&](const Sleutel& k) {
            size_t plek = 0;
            for (size_t stap = zoekmaat / 2; stap > 0; stap /= 2) {
                const Sleutel& s = zoek[plek + stap - 1];
                const bool nietGroter = (s[0] < k[0]) | ((s[0] == k[0]) & ((s[1] < k[1]) | ((s[1] == k[1]) & (s[2] <= k[2]))));
                plek += nietGroter ? stap : 0;
            }
            return uint32_t(std::min(plek, splitsing.size()));
        };
        // Counted and spread a slice at a time, the slices handed out in turn: on a busy
        // machine a helper may wait for a core.
        constexpr size_t Schijf = size_t(1) << 14;
        const size_t schijven = (n + Schijf - 1) / Schijf;
        // Each text's part, for a while in the room of the ranks.
        uint32_t* bak = lokaal.get();
        std::vector<size_t> tellingen(schijven * aantalBakken, 0);
        NsParallel::VoorStukkenOpHelpers(schijven, 1, [&](size_t van, size_t tot) {
            for (size_t d = van; d < tot; ++d) {
                size_t* telling = tellingen.data() + d * aantalBakken;
                for (size_t i = d * Schijf; i < std::min(n, (d + 1) * Schijf); ++i) {
                    bak[i] = bakVan(begin[i].sleutel);
                    ++telling[bak[i]];
                }
            }
        });
        // Where each slice's texts of each part go: parts in order, in a part the slices in order.
        deelBegin.assign(aantalBakken + 1, 0);
        size_t plaats = 0;
        for (size_t b = 0; b < aantalBakken; ++b) {
            deelBegin[b] = plaats;
            for (size_t d = 0; d < schijven; ++d) {
                const size_t aantal = tellingen[d * aantalBakken + b];
                tellingen[d * aantalBakken + b] = plaats;
                plaats += aantal;
            }
        }
        deelBegin[aantalBakken] = n;
        NsParallel::VoorStukkenOpHelpers(schijven, 1, [&](size_t van, size_t tot) {
            for (size_t d = van; d < tot; ++d) {
                size_t* volgende = tellingen.data() + d * aantalBakken;
                for (size_t i = d * Schijf; i < std::min(n, (d + 1) * Schijf); ++i)
                    volgorde[volgende[bak[i]]++] = kortVan(i);
            }
        });
    }
    // Each part ranked on its own, side by side on a long list; then the ranks of the parts
    // laid end to end.
    const size_t aantalDelen = deelBegin.size() - 1;
    std::vector<uint32_t> beginrang(aantalDelen + 1, 0);
    const auto rangDeel = [&](size_t b, Kladblok& blok) {
        beginrang[b + 1] = rangInDeel(volgorde.get() + deelBegin[b], deelBegin[b + 1] - deelBegin[b], begin,
                                      lokaal.get() + deelBegin[b], blok);
    };
    if (aantalDelen < 2) {
        Kladblok blok;
        rangDeel(0, blok);
    } else {
        // The parts handed out in turn, each helper with its own scratch room.
        NsParallel::VoorStukkenOpHelpers<Kladblok>(aantalDelen, 1, [&](size_t van, size_t tot, Kladblok& blok) {
            for (size_t b = van; b < tot; ++b)
                rangDeel(b, blok);
        });
    }
    for (size_t b = 1; b <= aantalDelen; ++b)
        beginrang[b] += beginrang[b - 1];
    std::vector<uint32_t> rang(n);
    const auto geefRangen = [&](size_t van, size_t tot) {
        for (size_t b = van; b < tot; ++b)
            for (size_t j = deelBegin[b]; j < deelBegin[b + 1]; ++j)
                rang[volgorde[j].index] = beginrang[b] + lokaal[j];
    };
    if (aantalDelen < 2)
        geefRangen(0, aantalDelen);
    else
        NsParallel::VoorStukkenOpHelpers(aantalDelen, 4, geefRangen);
    return rang;
}
