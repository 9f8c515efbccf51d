#pragma once
// The bytes of an exported GEDCOM file in each character set of the export setting
// CharacterSet. The 8-bit sets start from the Windows-1252 bytes of the text; ASCII and
// ANSEL then rewrite the bytes from 0x80 upwards through a table of their own. ASCII
// leaves the bytes its table does not list as they are; so does ANSEL, except where ANSEL
// itself uses the byte for another character: there it writes "?".

#include <QByteArray>
#include <QStringView>

namespace NsGedcomCodering {

// The codes of CharacterSet; any other code is written as ASCII.
enum Karakterset : int {
    Ascii = 0,
    Ansel = 1,
    Ansi = 2,
    Utf8MetBom = 3,
    Utf8 = 4,
    Utf16BE = 5,
    Utf16LE = 6,
};

// The bytes of the text. UTF-16 output writes U+FEFF as U+2060, so that no byte-order
// mark stands inside the file.
QByteArray Codeer(QStringView tekst, int karakterset);

// The byte-order mark that opens a file in the character set; empty for the sets
// without one.
QByteArray Bom(int karakterset);

}
