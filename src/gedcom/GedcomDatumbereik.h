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

// Nearly every date of a GEDCOM file has the form "[ABT|BEF|AFT|EST|CAL] [[D] MON] YYYY",
// and a large file has millions of them: that form is read here, without the allocations
// of the general date reader, to the same date that reader and ParseDateRange give it (it
// is never empty). Days stop at 28, so that no day needs checking against its month. False,
// leaving the date as it was, for every other text.
bool ParseSimpleDate(QStringView tekst, ClsDatum& datum);
