#pragma once
// GEDCOM files in ANSEL (ANSI/NISO Z39.47) arrive decoded as Windows-1252, so that every
// ANSEL byte from 0xA0 up stands in the text as the code unit of the same value. This turns
// them into the characters they stand for: a combining diacritic written before its base
// letter becomes the precomposed letter where Windows-1252 has one, and is dropped (the
// letter kept) where it has none.

#include <QString>

namespace NsAnsel {

// Rewrites the text in place; it can only get shorter. Code units below 0xA0 and those
// ANSEL leaves unused are kept; "@@" is left for the line parser.
void ConvertAnselToAnsi(QString& tekst);

}
