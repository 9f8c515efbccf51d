#pragma once
// A date written by a pattern of letters: D, DD and DDD (day, two-digit day, day name),
// M, MM, MMM and MMMM (month, two digits, abbreviation, name), YY and YYYY; every other
// character is copied, and a word that begins with a single Y too.

#include <QString>
#include <cstdint>

// An empty pattern gives the date's standard text with the month and day names as asked.
QString DatumTekst(uint32_t datum, const QString& patroon, bool maandnamen, bool dagnamen);
