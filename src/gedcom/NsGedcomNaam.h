#pragma once
// The value of a NAME line: the given names before the surname's slashes, the surname
// between them and the suffix after them. The import reads a value with it, and an export
// writes only a value it reads back as the parts it was made of.

#include <QString>
#include <QStringView>

namespace NsGedcomNaam {

struct Delen {
    QString voornamen;
    QString achternaam;
    QString achtervoegsel;
    bool heeftSlash = false;   // without a slash the whole value is given, unsplit, in achternaam
};

// The parts of a value whose "~" are already blanks, each trimmed. Of more than two
// slashes the pair that opens at the start or after a blank and closes at the end or before
// a blank delimits the surname, so that a slash within a word is part of it ("Tcl/TK /8.1/",
// "a/b /c/d/ e/f"); without such a pair the first two slashes are the pair. A lone slash
// ends the given names and begins the surname.
Delen Splits(QStringView naam);

// The value of the parts; empty when no value reads back as these parts (a part that
// begins or ends on a slash beside a blank), so that the caller writes them otherwise.
QString Waarde(const QString& voornamen, const QString& achternaam, const QString& achtervoegsel);

} // namespace NsGedcomNaam
