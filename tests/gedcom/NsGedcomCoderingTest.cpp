#include "gedcom/NsGedcomCodering.h"

#include "GedcomSchrijverTesthulp.h"

#include <gtest/gtest.h>

using namespace NsGedcomCodering;
using gedcomtest::Zichtbaar;

namespace {

struct Codering {
    const char16_t* tekst;
    int karakterset;
    QByteArray bytes;
};

void PrintTo(const Codering& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.tekst).toStdString() << " in set " << c.karakterset;
}

class GedcomCodering : public testing::TestWithParam<Codering> {};

TEST_P(GedcomCodering, WritesTheBytesOfTheCharacterSet)
{
    const Codering& c = GetParam();
    EXPECT_EQ(Zichtbaar(Codeer(QString::fromUtf16(c.tekst), c.karakterset)), Zichtbaar(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Ascii, GedcomCodering,
    testing::Values(Codering{u"Æ ø Þ þ ß", Ascii, "AE 0 P p sz"}, Codering{u"Œœ Ÿ ý ÿ", Ascii, "OEoe Y y y"},
                    Codering{u"ÀÉÎÕÜ àéîõü Ç ç Ñ ñ Ð ð", Ascii, "AEIOU aeiou C c N n D d"},
                    Codering{u"€ £ © ® ° ¡ ±¿", Ascii, "e L c r o i   "},
                    // Unlisted bytes of the code page pass unchanged.
                    Codering{u"§ × —", Ascii, "\xA7 \xD7 \x97"},
                    // What the code page cannot hold is one "?" per character, a pair included.
                    Codering{u"ł \U0001F600", Ascii, "? ?"},
                    // Any other code is ASCII.
                    Codering{u"Æ", 9, "AE"}));

INSTANTIATE_TEST_SUITE_P(
    Ansel, GedcomCodering,
    testing::Values(Codering{u"é", Ansel, "\xE2" "e"}, Codering{u"ß Œ €", Ansel, "\xC7 \xA6 \xC8"},
                    Codering{u"àÁâÃäå Ç", Ansel, "\xE1" "a\xE2" "A\xE3" "a\xE4" "A\xE8" "a\xEA" "a \xF0" "C"},
                    Codering{u"Ÿÿ Ýý Ññ", Ansel, "\xE8Y\xE8y \xE2Y\xE2y \xE4N\xE4n"},
                    Codering{u"ØøÐðÞþÆæœ", Ansel, "\xA2\xB2\xA3\xBA\xA4\xB4\xA5\xB5\xB6"},
                    Codering{u"®±£°©¿¡", Ansel, "\xAA\xAB\xB9\xC0\xC3\xC5\xC6"},
                    // An unlisted byte that ANSEL reads as another character, or as a
                    // diacritic of the next letter, becomes "?"; the others pass unchanged.
                    Codering{u"¢²µº«§÷x ł", Ansel, "???????x ?"},
                    Codering{u"× » ¯ — \u00A0", Ansel, "\xD7 \xBB \xAF \x97 \xA0"}));

INSTANTIATE_TEST_SUITE_P(
    AnsiEnUnicode, GedcomCodering,
    testing::Values(Codering{u"é€ł", Ansi, "\xE9\x80?"},
                    Codering{u"é\U0001F600", Utf8, "\xC3\xA9\xF0\x9F\x98\x80"},
                    Codering{u"é", Utf8MetBom, "\xC3\xA9"},
                    // A byte-order mark inside the text stays in UTF-8 and becomes U+2060 in UTF-16.
                    Codering{u"a\uFEFF", Utf8, "a\xEF\xBB\xBF"},
                    Codering{u"a\uFEFF", Utf16BE, QByteArray("\0a\x20\x60", 4)},
                    Codering{u"a\uFEFF", Utf16LE, QByteArray("a\0\x60\x20", 4)},
                    Codering{u"\U0001F600\r\n", Utf16BE, QByteArray("\xD8\x3D\xDE\x00\0\r\0\n", 8)},
                    Codering{u"\U0001F600\r\n", Utf16LE, QByteArray("\x3D\xD8\x00\xDE\r\0\n\0", 8)}));

TEST(GedcomCoderingBom, OnlyUtf8WithMarkAndUtf16HaveOne)
{
    EXPECT_EQ(Bom(Utf8MetBom), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(Bom(Utf16BE), QByteArray("\xFE\xFF"));
    EXPECT_EQ(Bom(Utf16LE), QByteArray("\xFF\xFE"));
    for (const int set : {int(Ascii), int(Ansel), int(Ansi), int(Utf8), 7})
        EXPECT_TRUE(Bom(set).isEmpty()) << set;
}

} // namespace
