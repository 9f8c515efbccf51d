#pragma once
// The anniversaries of the open tree: for every person the first birth-side date and the
// first death-side date that carry a day, a month and a year, in calendar order (month,
// day, year, event type, person). Read straight from the person list, without the
// privacy filter; the born-after and died-after preferences leave persons out.

#include "dates/ClsDatum.h"
#include "reports/KalenderItem.h"

#include <vector>

class ClsStamboomlezer;

namespace NsKalender {

std::vector<KalenderItem> CollectEntries(const ClsStamboomlezer& database, ClsDatum vandaag);
// The calendar order on the raw fields: the year as its 15 bits, the before-Christ bit
// not looked at, so marker values sort after every real one.
bool Voor(const KalenderItem& a, const KalenderItem& b);
// The index of the first entry whose day of the year is not before today's; the size
// when there is none.
std::size_t EersteVanaf(const std::vector<KalenderItem>& items, ClsDatum vandaag);

} // namespace NsKalender
