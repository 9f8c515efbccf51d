#pragma once
// The system's 8-bit "ANSI code page": Windows-1252, converted by a table of our own
// because Qt has no codec for it without ICU.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace NsWindows1252 {

// Every byte has a character: the five bytes Windows leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same number, as Windows maps them.
QString naarUtf16(QByteArrayView bytes);

// Characters the code page cannot hold become '?' (one per character, also for a
// surrogate pair) and set *verlies; *verlies is false when nothing was lost.
QByteArray vanUtf16(QStringView tekst, bool* verlies = nullptr);

// True when every character of the text has a byte in the code page.
bool kanAlles(QStringView tekst);

}
