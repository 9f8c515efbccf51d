#include "util/Tekstrangen.h"
#include "util/NsParallel.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace {

// A key holds twelve code units, four to a word with the first in the high bits: one read
// of a text per level of the sort, where a text's data lies anywhere in memory.
using Sleutel = Tekstbegin;
// With the text's place and length: the level's keys read the text itself, not first its
// header among the texts.
struct Item {
    Sleutel sleutel;
    const char16_t* tekst;
    uint32_t lengte;
    uint32_t index;
};

constexpr qsizetype Stuk = 12;       // code units per key
constexpr std::ptrdiff_t Klein = 16; // a group this small is sorted by comparing
constexpr size_t Groot = size_t(1) << 16; // a list this long is ranked on several cores
constexpr std::ptrdiff_t Vooruit = 8;     // texts asked of memory ahead of their reading

// The code units from vanaf on; past the end 0.
Sleutel sleutelVan(const Item& item, qsizetype vanaf)
{
    const char16_t* d = item.tekst;
    const qsizetype n = item.lengte;
    Sleutel sleutel{};
    for (qsizetype i = vanaf; i < vanaf + Stuk; ++i) {
        uint64_t& woord = sleutel[size_t((i - vanaf) / 4)];
        woord = (woord << 16) | (i < n ? uint64_t(d[i]) : 0);
    }
    return sleutel;
}

QStringView tekstVan(const Item& item) { return QStringView(item.tekst, qsizetype(item.lengte)); }

Item itemVan(const QString& tekst, uint32_t index)
{
    return {{}, reinterpret_cast<const char16_t*>(tekst.constData()), uint32_t(tekst.size()), index};
}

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

// Of the items of one first-level group, already sorted by their first keys, where a text
// differs from the one before it (the first of the range counts as different; anders is
// indexed as the items).
void groepenEnBuren(Item* begin, Item* eind, const Item* eerste, uint8_t* anders)
{
    for (Item* groep = begin; groep != eind;) {
        Item* volgende = groep + 1;
        while (volgende != eind && volgende->sleutel == groep->sleutel)
            ++volgende;
        anders[size_t(groep - eerste)] = 1;
        if (volgende - groep > 1) {
            sorteer(scheidAf(groep, volgende, 0), volgende, Stuk);
            // The group's texts were just read by its sort: compared while they are at hand.
            for (Item* i = groep + 1; i != volgende; ++i)
                anders[size_t(i - eerste)] = tekstVan(*i) != tekstVan(i[-1]);
        }
        groep = volgende;
    }
}

} // namespace

Tekstbegin TekstbeginVan(QStringView tekst)
{
    return sleutelVan({{}, tekst.utf16(), uint32_t(tekst.size()), 0}, 0);
}

std::vector<uint32_t> Tekstrangen(const std::vector<QString>& teksten)
{
    return Tekstrangen(teksten, {});
}

std::vector<uint32_t> Tekstrangen(const std::vector<QString>& teksten, const std::vector<Tekstbegin>& beginnen)
{
    const size_t n = teksten.size();
    // Every item and mark is written before it is read: the room is not cleared first (on a
    // long list that is a pass over fresh memory of its own).
    const auto items = std::make_unique_for_overwrite<Item[]>(n);
    const auto anders = std::make_unique_for_overwrite<uint8_t[]>(n);
    if (n < Groot) {
        for (size_t i = 0; i < n; ++i)
            items[i] = itemVan(teksten[i], uint32_t(i));
        sorteer(items.get(), items.get() + n, 0);
        for (size_t i = 1; i < n; ++i)
            anders[i] = tekstVan(items[i]) != tekstVan(items[i - 1]);
    } else {
        // The first keys, then the items spread over buckets of key ranges (split at keys
        // drawn from the list, so that equal keys share a bucket), then each bucket sorted
        // on its own, its groups of equal keys and its neighbours with it: the buckets are
        // independent of each other and each is small enough to stay at hand while it is
        // worked on. Which of equal texts comes first does not change a rank.
        auto los = std::make_unique_for_overwrite<Item[]>(n);
        NsParallel::VoorDelen(n, [&](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i) {
                los[i] = itemVan(teksten[i], uint32_t(i));
                if (!beginnen.empty()) {
                    los[i].sleutel = beginnen[i];
                    continue;
                }
                if (i + Vooruit < tot)
                    __builtin_prefetch(teksten[i + Vooruit].constData());
                los[i].sleutel = sleutelVan(los[i], 0);
            }
        });
        const size_t bakken = NsParallel::Werkers() * 32;
        std::vector<Sleutel> grenzen;
        grenzen.reserve(bakken * 4);
        for (size_t k = 0; k < bakken * 4; ++k)
            grenzen.push_back(los[(2 * k + 1) * n / (bakken * 8)].sleutel);
        std::sort(grenzen.begin(), grenzen.end());
        grenzen.erase(std::unique(grenzen.begin(), grenzen.end()), grenzen.end());
        std::vector<Sleutel> splitsing;
        for (size_t b = 1; b < bakken; ++b) {
            const Sleutel& s = grenzen[b * grenzen.size() / bakken];
            if (splitsing.empty() || splitsing.back() < s)
                splitsing.push_back(s);
        }
        // Bucket b holds the keys k with splitsing[b - 1] <= k < splitsing[b].
        const size_t aantalBakken = splitsing.size() + 1;
        const size_t delen = std::max<size_t>(1, std::min(NsParallel::Werkers(), n / (size_t(1) << 14)));
        auto bak = std::make_unique_for_overwrite<uint32_t[]>(n);
        std::vector<size_t> tellingen(delen * aantalBakken, 0);
        NsParallel::VoorDelen(delen, [&](size_t van, size_t tot) {
            for (size_t d = van; d < tot; ++d) {
                size_t* telling = tellingen.data() + d * aantalBakken;
                for (size_t i = n * d / delen; i < n * (d + 1) / delen; ++i) {
                    bak[i] = uint32_t(std::upper_bound(splitsing.begin(), splitsing.end(), los[i].sleutel) - splitsing.begin());
                    ++telling[bak[i]];
                }
            }
        }, 1);
        // Where each part's items of each bucket go: buckets in order, in a bucket the parts in order.
        std::vector<size_t> bakBegin(aantalBakken + 1, 0);
        size_t plaats = 0;
        for (size_t b = 0; b < aantalBakken; ++b) {
            bakBegin[b] = plaats;
            for (size_t d = 0; d < delen; ++d) {
                const size_t aantal = tellingen[d * aantalBakken + b];
                tellingen[d * aantalBakken + b] = plaats;
                plaats += aantal;
            }
        }
        bakBegin[aantalBakken] = n;
        NsParallel::VoorDelen(delen, [&](size_t van, size_t tot) {
            for (size_t d = van; d < tot; ++d) {
                size_t* volgende = tellingen.data() + d * aantalBakken;
                for (size_t i = n * d / delen; i < n * (d + 1) / delen; ++i)
                    items[volgende[bak[i]]++] = los[i];
            }
        }, 1);
        // Given back before the sorts: a long list's items in both places would be its peak.
        los.reset();
        bak.reset();
        NsParallel::VoorStukkenOpHelpers(aantalBakken, 1, [&](size_t van, size_t tot) {
            for (size_t b = van; b < tot; ++b) {
                Item* begin = items.get() + bakBegin[b];
                Item* eind = items.get() + bakBegin[b + 1];
                std::sort(begin, eind, [](const Item& x, const Item& y) { return x.sleutel < y.sleutel; });
                groepenEnBuren(begin, eind, items.get(), anders.get());
            }
        });
    }
    if (n > 0)
        anders[0] = 0;
    // The rank of each text: the differences before it in the order, counted per part and
    // then given out side by side on a long list.
    std::vector<uint32_t> rang(n);
    const size_t delen = n < Groot ? 1 : NsParallel::Werkers();
    std::vector<uint32_t> beginrang(delen + 1, 0);
    NsParallel::VoorDelen(delen, [&](size_t van, size_t tot) {
        for (size_t d = van; d < tot; ++d)
            for (size_t i = n * d / delen; i < n * (d + 1) / delen; ++i)
                beginrang[d + 1] += anders[i];
    }, 1);
    for (size_t d = 1; d <= delen; ++d)
        beginrang[d] += beginrang[d - 1];
    NsParallel::VoorDelen(delen, [&](size_t van, size_t tot) {
        for (size_t d = van; d < tot; ++d) {
            uint32_t huidig = beginrang[d];
            for (size_t i = n * d / delen; i < n * (d + 1) / delen; ++i) {
                huidig += anders[i];
                rang[items[i].index] = huidig;
            }
        }
    }, 1);
    return rang;
}
