#include "util/Tekstrangen.h"
#include "util/NsParallel.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A key holds twelve code units, four to a word with the first in the high bits: one read
// of a text per level of the sort, where a text's data lies anywhere in memory.
using Sleutel = std::array<uint64_t, 3>;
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

} // namespace

std::vector<uint32_t> Tekstrangen(const std::vector<QString>& teksten)
{
    std::vector<Item> items(teksten.size());
    if (teksten.size() < Groot) {
        for (size_t i = 0; i < teksten.size(); ++i)
            items[i] = itemVan(teksten[i], uint32_t(i));
        sorteer(items.data(), items.data() + items.size(), 0);
    } else {
        // The first level spread over the cores: the keys, their sort (the index breaks
        // ties, so any split of the work gives one order) and the groups of equal keys,
        // which are independent of each other.
        NsParallel::VoorDelen(teksten.size(), [&](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i) {
                if (i + Vooruit < tot)
                    __builtin_prefetch(teksten[i + Vooruit].constData());
                items[i] = itemVan(teksten[i], uint32_t(i));
                items[i].sleutel = sleutelVan(items[i], 0);
            }
        });
        NsParallel::Sorteer(items, [](const Item& a, const Item& b) {
            return a.sleutel != b.sleutel ? a.sleutel < b.sleutel : a.index < b.index;
        });
        std::vector<std::pair<size_t, size_t>> groepen;
        for (size_t begin = 0; begin < items.size();) {
            size_t eind = begin + 1;
            while (eind < items.size() && items[eind].sleutel == items[begin].sleutel)
                ++eind;
            if (eind - begin > 1)
                groepen.emplace_back(begin, eind);
            begin = eind;
        }
        // Handed out a few at a time as helpers finish: a few hundred groups of very
        // different sizes (the names that begin alike) would leave fixed shares uneven.
        const size_t stuk = std::max<size_t>(1, groepen.size() / (NsParallel::Werkers() * 16));
        NsParallel::VoorStukkenOpHelpers(groepen.size(), stuk, [&](size_t van, size_t tot) {
            for (size_t g = van; g < tot; ++g) {
                Item* begin = items.data() + groepen[g].first;
                Item* eind = items.data() + groepen[g].second;
                sorteer(scheidAf(begin, eind, 0), eind, Stuk);
            }
        });
    }
    // Where a text differs from the one before it in the order, side by side on a long list:
    // each comparison reads two texts that lie anywhere in memory.
    std::vector<uint8_t> anders(items.size(), 0);
    const auto vergelijkBuren = [&](size_t van, size_t tot) {
        for (size_t i = std::max<size_t>(van, 1); i < tot; ++i) {
            if (i + Vooruit < tot)
                __builtin_prefetch(items[i + Vooruit].tekst);
            anders[i] = tekstVan(items[i]) != tekstVan(items[i - 1]);
        }
    };
    if (items.size() < Groot)
        vergelijkBuren(0, items.size());
    else
        NsParallel::VoorDelen(items.size(), vergelijkBuren);
    std::vector<uint32_t> rang(teksten.size());
    uint32_t huidig = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        huidig += anders[i];
        rang[items[i].index] = huidig;
    }
    return rang;
}
