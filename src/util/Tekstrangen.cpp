#include "util/Tekstrangen.h"
#include "util/NsParallel.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A key holds twelve code units, four to a word with the first in the high bits: one read
// of a text per level of the sort, where a text's data lies anywhere in memory.
using Sleutel = std::array<uint64_t, 3>;
struct Item {
    Sleutel sleutel;
    uint32_t index;
};

constexpr qsizetype Stuk = 12;       // code units per key
constexpr std::ptrdiff_t Klein = 16; // a group this small is sorted by comparing
constexpr size_t Groot = size_t(1) << 16; // a list this long is ranked on several cores

// The code units from vanaf on; past the end 0.
Sleutel sleutelVan(const QString& tekst, qsizetype vanaf)
{
    const QChar* d = tekst.constData();
    const qsizetype n = tekst.size();
    Sleutel sleutel{};
    for (qsizetype i = vanaf; i < vanaf + Stuk; ++i) {
        uint64_t& woord = sleutel[size_t((i - vanaf) / 4)];
        woord = (woord << 16) | (i < n ? uint64_t(d[i].unicode()) : 0);
    }
    return sleutel;
}

// Of a group whose texts agree up to diepte + Stuk (with 0 past an end), the texts that
// end there come first, shorter before longer; gives where the longer texts begin.
Item* scheidAf(Item* begin, Item* eind, const std::vector<QString>& t, qsizetype diepte)
{
    Item* rest = std::partition(begin, eind, [&](const Item& i) { return t[i.index].size() <= diepte + Stuk; });
    std::sort(begin, rest, [&](const Item& a, const Item& b) { return t[a.index].size() < t[b.index].size(); });
    return rest;
}

// Sorts a group whose texts agree in their first diepte code units and are all longer.
void sorteer(Item* begin, Item* eind, const std::vector<QString>& t, qsizetype diepte)
{
    while (eind - begin > 1) {
        if (eind - begin <= Klein) {
            std::sort(begin, eind, [&](const Item& a, const Item& b) {
                return QStringView(t[a.index]).sliced(diepte).compare(QStringView(t[b.index]).sliced(diepte),
                                                                      Qt::CaseSensitive)
                    < 0;
            });
            return;
        }
        bool gelijk = true;
        for (Item* i = begin; i != eind; ++i) {
            i->sleutel = sleutelVan(t[i->index], diepte);
            gelijk = gelijk && i->sleutel == begin->sleutel;
        }
        if (!gelijk) {
            std::sort(begin, eind, [](const Item& a, const Item& b) { return a.sleutel < b.sleutel; });
            for (Item* groep = begin; groep != eind;) {
                Item* volgende = groep + 1;
                while (volgende != eind && volgende->sleutel == groep->sleutel)
                    ++volgende;
                if (volgende - groep > 1)
                    sorteer(scheidAf(groep, volgende, t, diepte), volgende, t, diepte + Stuk);
                groep = volgende;
            }
            return;
        }
        // A shared stretch (a common prefix) costs one pass, no sort.
        begin = scheidAf(begin, eind, t, diepte);
        diepte += Stuk;
    }
}

} // namespace

std::vector<uint32_t> Tekstrangen(const std::vector<QString>& teksten)
{
    std::vector<Item> items(teksten.size());
    if (teksten.size() < Groot) {
        for (size_t i = 0; i < teksten.size(); ++i)
            items[i] = {{}, uint32_t(i)};
        sorteer(items.data(), items.data() + items.size(), teksten, 0);
    } else {
        // The first level spread over the cores: the keys, their sort (the index breaks
        // ties, so any split of the work gives one order) and the groups of equal keys,
        // which are independent of each other.
        NsParallel::VoorDelen(teksten.size(), [&](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i)
                items[i] = {sleutelVan(teksten[i], 0), uint32_t(i)};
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
        NsParallel::VoorDelen(groepen.size(), [&](size_t van, size_t tot) {
            for (size_t g = van; g < tot; ++g) {
                Item* begin = items.data() + groepen[g].first;
                Item* eind = items.data() + groepen[g].second;
                sorteer(scheidAf(begin, eind, teksten, 0), eind, teksten, Stuk);
            }
        }, 64);
    }
    std::vector<uint32_t> rang(teksten.size());
    uint32_t huidig = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && teksten[items[i].index] != teksten[items[i - 1].index])
            ++huidig;
        rang[items[i].index] = huidig;
    }
    return rang;
}
