#include "gedcom/NsAnsel.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// ANSEL bytes as the Windows-1252 decoding leaves them: each byte the code unit of the
// same value.
QString Bytes(const char* bytes)
{
    QString tekst;
    for (const char* b = bytes; *b; ++b)
        tekst.append(QChar(char16_t(static_cast<unsigned char>(*b))));
    return tekst;
}

TEST(NsAnsel, Conversion)
{
    const struct {
        const char* ansel;
        QString verwacht;
    } gevallen[] = {
        // Joined pairs.
        {"\xE2" "e", u"é"_s}, {"\xE8" "u", u"ü"_s}, {"\xF0" "c", u"ç"_s}, {"\xE1" "A", u"À"_s},
        {"\xE3" "o", u"ô"_s}, {"\xE4" "N", u"Ñ"_s}, {"\xEA" "a", u"å"_s}, {"\xE8" "Y", u"Ÿ"_s},
        {"Ren\xE2" "e Fran\xF0" "cois", u"René François"_s},
        // Diacritics without a Windows-1252 letter are dropped, the letter kept.
        {"\xE9" "c", u"c"_s}, {"\xE5" "a", u"a"_s}, {"\xEE" "o", u"o"_s}, {"\xF6" "x", u"x"_s},
        {"\xE0" "A", u"A"_s}, {"\xF2" "d", u"d"_s}, {"\xFB" "n", u"n"_s},
        // A pair that is not listed keeps what follows the diacritic.
        {"\xE2" "c", u"c"_s}, {"\xE2" " x", u" x"_s}, {"\xE8\r\n", u"\r\n"_s}, {"\xE2\xE8" "u", u"ü"_s},
        // A diacritic at the very end is dropped.
        {"ab\xE2", u"ab"_s}, {"\xE9", u""_s},
        // Spacing characters.
        {"\xA2\xA3\xC8", u"ØÐ€"_s}, {"\xA5\xB5\xA6\xB6\xC7\xB9\xC3\xC0", u"ÆæŒœß£©°"_s},
        {"\xA1\xB1\xB3\xB8", u"Łłđı"_s},
        // Unused codes and everything below 0xA0 stay; at signs are the parser's.
        {"\xA0\xAF\xBB\xC9\xFF\x80", u"\u00A0\u00AF\u00BB\u00C9\u00FF\u0080"_s},
        {"a@@b @@@@", u"a@@b @@@@"_s},
        {"", u""_s},
    };
    for (const auto& g : gevallen) {
        QString tekst = Bytes(g.ansel);
        NsAnsel::ConvertAnselToAnsi(tekst);
        EXPECT_EQ(tekst, g.verwacht) << g.ansel;
    }

    QString ascii = u"0 HEAD\r\n1 CHAR ANSEL\r\n"_s;
    const QString voor = ascii;
    NsAnsel::ConvertAnselToAnsi(ascii);
    EXPECT_EQ(ascii, voor);
}

}
