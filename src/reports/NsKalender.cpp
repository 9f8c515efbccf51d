/*
 * Turns the person list into a sorted list of anniversaries and finds the place in it where today
 * falls. CollectEntries makes at most two entries per person, one for the birth side and one for
 * the death side, and sorts them with Voor. EersteVanaf relies on that order, so it takes the list
 * as CollectEntries returns it.
 */
#include "reports/NsKalender.h"

#include "database/ClsStamboomlezer.h"
#include "settings/Nsinstellingen.h"

#include <algorithm>
#include <tuple>

namespace NsKalender {

namespace {

bool volledig(ClsDatum d)
{
    return !d.isLeeg() && d.jaar() != 0 && d.maand() != 0 && d.dag() != 0;
}

// A filled date of death gives 2; without one the form of disposal picks the type, so form 1 gives
// 3.
uint32_t doodsoort(const ClsPersoonRecord& p)
{
    if (!p.d_datumOverlijden.isLeeg())
        return 2;
    switch (p.Lijkbezorgingvorm) {
    case 0: return 4;
    case 1: return 3;
    case 2: return 5;
    case 3: return 6;
    case 5: return 8;
    default: return 7;   // 4, and a form the record should not hold: unknown disposal
    }
}

} // namespace

bool Voor(const KalenderItem& a, const KalenderItem& b)
{
    const ClsDatum x(a.Datum, true);
    const ClsDatum y(b.Datum, true);
    return std::tuple(x.maand(), x.dag(), x.jaar(), a.Soort, a.PersoonId)
         < std::tuple(y.maand(), y.dag(), y.jaar(), b.Soort, b.PersoonId);
}

std::vector<KalenderItem> CollectEntries(const ClsStamboomlezer& database, ClsDatum vandaag)
{
    const ClsDatum geborenNa(uint32_t(Nsinstellingen::PreferencesScreenCalendar.BornAfter), true);
    const ClsDatum overledenNa(uint32_t(Nsinstellingen::PreferencesScreenCalendar.DiedAfter), true);
    std::vector<KalenderItem> items;
    items.reserve(database.personenlijst().aantal());
    const auto isVandaag = [&](ClsDatum d) { return d.maand() == vandaag.maand() && d.dag() == vandaag.dag(); };
    database.personenlijst().voorElk([&](const ClsPersoonRecord& p) {
        const ClsDatum b = p.eersteDatum();
        const ClsDatum d = p.tweedeDatum();
        // One date before its preference drops the person with both entries; a date equal to the
        // preference stays.
        if (ClsDatum::Vergelijk(b, geborenNa) < 0 || ClsDatum::Vergelijk(d, overledenNa) < 0)
            return;
        if (volledig(b))
            items.push_back({b.waarde(), int32_t(p.Id), p.DatumGeboorte.isLeeg() ? 1u : 0u, isVandaag(b)});
        if (volledig(d))
            items.push_back({d.waarde(), int32_t(p.Id), doodsoort(p), isVandaag(d)});
    });
    std::sort(items.begin(), items.end(), Voor);
    return items;
}

std::size_t EersteVanaf(const std::vector<KalenderItem>& items, ClsDatum vandaag)
{
    // The list is sorted, so the first hit is the nearest: with entries on 5 March and 9 July and
    // today 1 May, the result is 1.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ClsDatum d(items[i].Datum, true);
        if (std::pair(d.maand(), d.dag()) >= std::pair(vandaag.maand(), vandaag.dag()))
            return i;
    }
    return items.size();
}

} // namespace NsKalender
