#pragma once
// What the header of a GEDCOM text says about the file, read by plain search over the whole
// text before any line is parsed: the GEDCOM version, and the character set, checked
// against the encoding in which the file was actually read.

#include <QString>
#include <QStringView>
#include <cstdint>

namespace NsGedcomKop {

// The version codes; Onbekend when none was recognised.
enum Versie : int32_t { Onbekend = -1, Gedcom55 = 0, Gedcom551 = 1, Gedcom70 = 2 };

// The value after the first "2 VERS " that follows the first "1 GEDC": "5.5", "5.5.1" or
// "7.0" exactly; Onbekend otherwise.
int32_t CheckVersion(QStringView tekst);

// The character set the header names after the first "1 CHAR " ("UTF-8" when there is
// none), as written. Raises ClsGedcomFout when the program does not support it or when it
// contradicts the encoding (a TekstCodering) the file was read in. A text of plain ASCII,
// read as 8-bit, is accepted whatever 8-bit set the header names.
QString CheckCharacterSet(QStringView tekst, int32_t encoding);

// Whether a set name is none the program reads by itself and names no wide encoding (UTF-32,
// UCS-2): an 8-bit set, which a file of plain ASCII reads the same in.
bool IsAchtbitsnaam(QStringView naam);

// The name under which an encoding code is shown in the log; "UNKNOWN" for other codes.
QString EncodingName(int32_t encoding);

}
