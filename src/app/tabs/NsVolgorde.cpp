/*
 * Works out new order values for moving one row of a list, leaving the input untouched and storing
 * nothing. Each move first checks the index through geldig; otherwise the result matches the input
 * index for index, so values change but rows stay in place. One-step moves derive both new values
 * from the current row's value alone, which gives a clean swap only when neighbouring values are
 * consecutive.
 */
#include "app/tabs/NsVolgorde.h"

namespace NsVolgorde {

using std::size_t;

namespace {

// False for -1 and for any index into an empty list; the guards test it first, so the indexing
// after it stays in range.
bool geldig(const Waarden& waarden, int huidig)
{
    return huidig >= 0 && size_t(huidig) < waarden.size();
}

} // namespace

Waarden PartnerBovenaan(const Waarden& waarden, int huidig)
{
    if (!geldig(waarden, huidig) || huidig == 0)
        return {};
    // Numbers afresh from 1, so gaps or duplicates in the old values vanish: {1,2,3} with index 2
    // gives {2,3,1}.
    Waarden uit(waarden.size());
    uit[size_t(huidig)] = 1;
    int32_t volgende = 2;
    for (size_t i = 0; i < waarden.size(); ++i)
        if (int(i) != huidig)
            uit[i] = volgende++;
    return uit;
}

Waarden PartnerNaarboven(const Waarden& waarden, int huidig)
{
    if (!geldig(waarden, huidig) || huidig == 0)
        return {};
    Waarden uit = waarden;
    // The neighbour's old value is not read: {1,2,3} with index 2 gives {1,3,2}.
    uit[size_t(huidig) - 1] = waarden[size_t(huidig)];
    uit[size_t(huidig)] = waarden[size_t(huidig)] - 1;
    return uit;
}

Waarden PartnerNaaronderen(const Waarden& waarden, int huidig)
{
    if (!geldig(waarden, huidig) || size_t(huidig) + 1 == waarden.size())
        return {};
    Waarden uit = waarden;
    uit[size_t(huidig) + 1] = waarden[size_t(huidig)];
    uit[size_t(huidig)] = waarden[size_t(huidig)] + 1;
    return uit;
}

Waarden PartnerOnderaan(const Waarden& waarden, int huidig)
{
    if (!geldig(waarden, huidig) || size_t(huidig) + 1 == waarden.size())
        return {};
    Waarden uit = waarden;
    int32_t v = waarden[size_t(huidig)];
    // Later rows take over the values from v upward and the moved row gets the one left: {1,2,3,4}
    // with index 1 gives {1,4,2,3}.
    for (size_t i = size_t(huidig) + 1; i < waarden.size(); ++i)
        uit[i] = v++;
    uit[size_t(huidig)] = v;
    return uit;
}

Waarden MateriaalVooraan(const Waarden& waarden, int huidig)
{
    if (!geldig(waarden, huidig) || waarden[size_t(huidig)] == 0)
        return {};
    Waarden uit(waarden.size());
    int32_t volgende = 1;
    for (size_t i = 0; i < waarden.size(); ++i)
        uit[i] = int(i) == huidig ? 0 : volgende++;
    return uit;
}

Waarden MateriaalNaarvoren(const Waarden& waarden, int huidig)
{
    // Equal values can put a row with value 0 elsewhere than first; it then stays.
    if (!geldig(waarden, huidig) || huidig == 0 || waarden[size_t(huidig)] == 0)
        return {};
    Waarden uit = waarden;
    const int32_t v = waarden[size_t(huidig)];
    uit[size_t(huidig) - 1] = v;
    uit[size_t(huidig)] = v - 1;
    return uit;
}

Waarden MateriaalNaarachteren(const Waarden& waarden, int huidig)
{
    const int32_t n = int32_t(waarden.size());
    // The index test keeps the write to the next row in bounds; the value test stops at n - 1.
    if (!geldig(waarden, huidig) || huidig + 1 == n || waarden[size_t(huidig)] + 1 == n)
        return {};
    Waarden uit = waarden;
    const int32_t v = waarden[size_t(huidig)];
    uit[size_t(huidig) + 1] = v;
    uit[size_t(huidig)] = v + 1;
    return uit;
}

Waarden MateriaalAchteraan(const Waarden& waarden, int huidig)
{
    const int32_t n = int32_t(waarden.size());
    if (!geldig(waarden, huidig) || waarden[size_t(huidig)] + 1 == n)
        return {};
    const int32_t v = waarden[size_t(huidig)];
    Waarden uit = waarden;
    for (size_t i = 0; i < waarden.size(); ++i) {
        // Goes by value, not index: {0,1,2,3} with index 1 gives {0,3,1,2}. Another row with the
        // same value as v keeps it.
        if (int(i) == huidig)
            uit[i] = n - 1;
        else if (waarden[i] > v)
            uit[i] = waarden[i] - 1;
    }
    return uit;
}

int32_t MateriaalInvoegpositie(int aantal, int huidig)
{
    // With rows but index -1 this gives 0 too.
    return aantal > 0 ? huidig + 1 : 0;
}

} // namespace NsVolgorde
