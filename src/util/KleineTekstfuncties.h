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

// One word of a command line. Words are parted by blanks; double quotes hold blanks inside
// a word and are themselves left out, and a quote that is not closed runs to the end. The
// key is the whole part of the word before its first "=" (a word quoted whole, such as
// "stamboom=/a b.kstf", too), the value all after it, so a path or another key's value
// never holds a key.
struct Opdrachtregelwoord {
    QString sleutel;
    QString waarde;
    bool metWaarde = false;   // the word holds that "=" (a switch such as "--x" does not)
};
QList<Opdrachtregelwoord> OpdrachtregelWoorden(const QString& text);

// The value of the first word key=value or key="value" of the command line; empty when no
// word has that key.
QString ValueAfterKey(const QString& text, const QString& key);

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
