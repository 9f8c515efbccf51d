/*
 * Converts Windows-1252 in both directions from the one table Hoog. naarUtf16 indexes it by byte,
 * while byteVan searches it for a character. vanUtf16 and kanAlles both rely on byteVan, so
 * kanAlles is true exactly when vanUtf16 reports no loss.
 */
#include "platform/NsWindows1252.h"

#include <array>
#include <cstdint>

namespace {

// Bytes 0x80 to 0x9F; all other bytes are the Latin-1 character of the same number.
constexpr std::array<char16_t, 32> Hoog = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character, or -1 when the code page has none.
int byteVan(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // U+20AC is found at index 0 and gives 0x80; U+0081 gives 0x81, but U+0080 is not in the table
    // and gives -1.
    for (std::size_t i = 0; i < Hoog.size(); ++i) {
        if (Hoog[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

}

namespace NsWindows1252 {

QString naarUtf16(QByteArrayView bytes)
{
    QString tekst(bytes.size(), Qt::Uninitialized);
    char16_t* uit = reinterpret_cast<char16_t*>(tekst.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        // Byte 0x85 takes Hoog[5], U+2026; 0xE9 stays U+00E9.
        uit[i] = (b >= 0x80 && b < 0xA0) ? Hoog[b - 0x80] : char16_t(b);
    }
    return tekst;
}

QByteArray vanUtf16(QStringView tekst, bool* verlies)
{
    bool verloren = false;
    QByteArray bytes;
    bytes.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const char16_t c = tekst[i].unicode();
        const int b = byteVan(c);
        if (b >= 0) {
            bytes.append(static_cast<char>(b));
            continue;
        }
        verloren = true;
        bytes.append('?');
        // The low half is skipped, so a pair costs one '?'; a lone surrogate also gives one.
        if (QChar::isHighSurrogate(c) && i + 1 < tekst.size() && tekst[i + 1].isLowSurrogate())
            ++i;
    }
    if (verlies)
        *verlies = verloren;
    return bytes;
}

bool kanAlles(QStringView tekst)
{
    for (QChar c : tekst) {
        if (byteVan(c.unicode()) < 0)
            return false;
    }
    return true;
}

}
