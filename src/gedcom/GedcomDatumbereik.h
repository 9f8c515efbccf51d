#pragma once
// The two dates of a GEDCOM date value: the start and the end of a period (FROM ... TO ...)
// or a range (BET ... AND ...), or the same date twice for a single date.

#include "dates/ClsDatum.h"

#include <QStringView>

#include <cstdint>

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

// What a GEDCOM date value is, beyond the two dates it gives.
namespace GedcomDatumvorm {
enum : uint8_t {
    Enkel = 0,        // one date
    Bereik = 1,       // BET ... AND ..., FROM ... TO ..., or "date - date"
    Tot = 2,          // TO ... alone
    Vanaf = 3,        // FROM ... alone
    Vorm = 3,         // the bits of the form above
    NietExact = 4,    // the dates do not hold the text whole: another calendar, a dual
                      // year, alternatives (OR), a phrase, or a text that cannot be read
    Tussen = 8,       // a range of uncertainty (BET ... AND ..., "date - date"), not a period
};
}

// ParseDateRange for the whole of GEDCOM's date syntax: a calendar ("@#DJULIAN@",
// "JULIAN") is taken off, a dual year ("1700/1", "FEB 636/37") gives its first year,
// "A OR B" gives A about (unless A has a qualifier of its own) and "A - B" is a range.
// A calendar whose days no Gregorian date can stand for (French Republican, Hebrew, and
// the unknown ones) gives two empty dates, never a Gregorian year: its months are known
// also without an escape. Gives the GedcomDatumvorm bits.
uint8_t ParseGedcomDate(QStringView tekst, ClsDatum& van, ClsDatum& tot);

// Whether a date value begins with EST or CAL: the tree holds such a date as "about", so
// the value is not read whole.
bool IsGedcomSchatting(QStringView tekst);

// The one date that a structure holding a single date keeps of the two dates and form:
// a range or FROM becomes "after" its start (before its end when the start is empty),
// TO "before" its end.
ClsDatum SingleDateOf(ClsDatum van, ClsDatum tot, uint8_t vorm);
