#pragma once
// Small text functions shared by the GEDCOM import, the command line, the template
// engine, the clock-time texts, dates, names and paths.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <cstdint>

// The text without the characters up to and including the space (control characters
// too) at either end; other white space, such as U+00A0, stays.
QString bijgesneden(const QString& tekst);

// Only the ASCII letters and digits of the text, in order.
QString KeepLettersAndDigits(const QString& text);

// One word of the command line: one argument as the shell gave it, neither split nor joined
// again. The key is the part before its first "=", the value all after it, quotes and blanks
// included, so a path or another key's value never holds a key.
struct Opdrachtregelwoord {
    QString sleutel;
    QString waarde;
    bool metWaarde = false;   // the word holds that "=" (a switch such as "--x" does not)
    // Its bytes are a text in the system's file-name encoding; a word that is not holds
    // U+FFFD where it could not be read, and no file has that name.
    bool leesbaar = true;
    // The word as given (as far as it could be read).
    QString tekst() const { return metWaarde ? sleutel + u'=' + waarde : sleutel; }
};
// The words of the program's arguments, from their bytes (argv), each read with the
// system's file-name encoding (QFile::decodeName) and checked by writing it back.
QList<Opdrachtregelwoord> OpdrachtregelWoorden(const QList<QByteArray>& argumenten);

// A path as a message names it: whole up to 200 characters; a longer one keeps its first 80
// and last 100 characters with "…" between, so that a message that names it twice stays
// readable and still names the file.
QString PadVoorMelding(const QString& pad);

// One character folded to a plain small letter (accents dropped), for identifiers
// such as file names.
char16_t FoldAccent(char16_t c);

// The number in decimal with fill in front until it is width long; never cut. A
// negative number, minus sign included, is padded to width - 1 with the fill in front.
QString PadNumber(int32_t value, QChar fill, int width);

// The number in decimal appended to tekst, without a text of its own (for texts made for
// every row of a list).
void voegGetalToe(QString& tekst, uint32_t getal);

// The text in the system's 8-bit code page; missing characters become '?'.
QByteArray NarrowCopy(const QString& text);
