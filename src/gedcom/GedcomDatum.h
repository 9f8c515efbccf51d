#pragma once
// The text of a date in an exported GEDCOM file: the same for every GEDCOM version, and
// without a time of day. The packed word is read as it is stored, without normalising.

#include "dates/ClsDatum.h"

#include <QString>

// The GEDCOM text of one date: qualifier (BEF, ABT, AFT), day, month word, year and
// " BC". With standardOnly it fails for a date that standard GEDCOM cannot express; without
// it, it always succeeds and gives the extended text of the program's own _DATE line.
bool GedcomDateText(ClsDatum datum, bool standardOnly, QString& tekst);

// A standard approximation of a date that GedcomDateText refused: the undetermined or
// absent parts are left out. Fails only for an undetermined or invalid year.
bool GedcomDateFallbackText(ClsDatum datum, QString& tekst);

// The month word of a month field (0-15): "JAN" to "DEC"; "0" for 0, "UNKNOWN" for 13
// and 15, and for 14 (no month) "EMPTY" when the date has a day, else nothing.
QString GedcomMonthWord(int maand, bool hasDay);
