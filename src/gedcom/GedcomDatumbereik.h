#pragma once
// The two dates of a GEDCOM date value: the start and the end of a period (FROM ... TO ...)
// or a range (BET ... AND ...), or the same date twice for a single date.

#include "dates/ClsDatum.h"

#include <QStringView>

// FROM, TO, BET and AND count as whole words only, in any letter case. TO alone gives an
// empty start and the date parser's reading of the whole value as end; FROM alone the
// reverse; a value without them gives its date twice. A text the date parser cannot read
// gives the empty date; an empty value gives two empty dates.
void ParseDateRange(QStringView tekst, ClsDatum& van, ClsDatum& tot);
