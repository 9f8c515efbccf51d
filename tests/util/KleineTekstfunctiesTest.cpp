#include "util/KleineTekstfuncties.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ValueAfterKey, CommandLineForms)
{
    const QString regel = QStringLiteral("stamboom=\"C:\\a b\\x.kstf\" persoon=12");
    struct Geval {
        QString tekst, sleutel, verwacht;
    };
    const std::array<Geval, 10> gevallen{{
        {regel, "persoon", "12"},
        {regel, "stamboom", "C:\\a b\\x.kstf"},
        {regel, "rapport", ""},
        {"persoon=12", "persoon", "12"},
        {"persoon=", "persoon", ""},
        {"persoon", "persoon", ""},
        {"persoon 12", "persoon", ""},
        {"xpersoon=3 persoon=4", "persoon", "3"}, // the first occurrence, even inside a word
        {"stamboom=\"C:\\open eind", "stamboom", "C:\\open eind"},
        {"a=b\"c d", "a", "b"},
    }};
    for (const auto& g : gevallen)
        EXPECT_EQ(ValueAfterKey(g.tekst, g.sleutel), g.verwacht)
            << g.tekst.toStdString() << " / " << g.sleutel.toStdString();
    EXPECT_EQ(ValueAfterKey(QStringLiteral("=x"), QString()), QString());
}

TEST(bijgesneden, TrimsEveryCharacterUpToTheSpaceAtBothEndsOnly)
{
    EXPECT_EQ(bijgesneden(QStringLiteral(" \t\r\n\x01van der\x1f ")), QStringLiteral("van der"));
    EXPECT_EQ(bijgesneden(QStringLiteral("\u00A0Jan\u00A0")), QStringLiteral("\u00A0Jan\u00A0"));
    EXPECT_EQ(bijgesneden(QStringLiteral("a  b")), QStringLiteral("a  b"));
    EXPECT_EQ(bijgesneden(QStringLiteral(" \x02 ")), QString());
}

TEST(KeepLettersAndDigits, OnlyAsciiLettersAndDigits)
{
    EXPECT_EQ(KeepLettersAndDigits(QStringLiteral("UTF-8")), QStringLiteral("UTF8"));
    EXPECT_EQ(KeepLettersAndDigits(QStringLiteral("ANSEL")), QStringLiteral("ANSEL"));
    EXPECT_EQ(KeepLettersAndDigits(QStringLiteral("IBM PC_850 \u00E9\u0661")),
              QStringLiteral("IBMPC850"));
    EXPECT_EQ(KeepLettersAndDigits(QString()), QString());
}

TEST(FoldAccent, Table)
{
    const std::array<std::pair<char16_t, char16_t>, 18> gevallen{{
        {u'\u00C9', u'e'}, {u'Z', u'z'}, {u'1', u'1'}, {u'\u00BF', u'?'},
        {u'\u00D7', u'\u00D7'}, {u'\u00F7', u'\u00F7'}, // multiplication and division signs
        {u'\u00C6', u'a'}, {u'\u00A9', u'c'}, {u'\u20AC', u'e'}, {u'\u00A3', u'l'},
        {u'\u00B0', u'o'}, {u'\u0152', u'o'}, {u'\u00DE', u'p'}, {u'\u00AE', u'r'},
        {u'\u00DF', u's'}, {u'\u0178', u'y'}, {u'\u00F0', u'd'},
        {u'\u0100', u'\u0100'}, // only A to Z are lowered outside the table
    }};
    for (const auto& [teken, verwacht] : gevallen)
        EXPECT_EQ(FoldAccent(teken), verwacht) << int(teken);
}

TEST(PadNumber, FillsInFrontAndNeverCuts)
{
    struct Geval {
        int32_t waarde;
        int breedte;
        const char* verwacht;
    };
    const std::array<Geval, 7> gevallen{{
        {7, 2, "07"},
        {0, 2, "00"},
        {123, 2, "123"},
        {5, 0, "5"},
        {-5, 2, "-5"},
        {-5, 4, "0-5"}, // the sign takes one place of the width, the fill stands before it
        {-123, 3, "-123"},
    }};
    for (const auto& g : gevallen)
        EXPECT_EQ(PadNumber(g.waarde, u'0', g.breedte), QString::fromLatin1(g.verwacht))
            << g.waarde << " " << g.breedte;
    EXPECT_EQ(PadNumber(3, u' ', 3), QStringLiteral("  3"));
}

TEST(NarrowCopy, WindowsCodePage)
{
    EXPECT_EQ(NarrowCopy(QStringLiteral("\u20AC\u00E9a\u0100")), QByteArray("\x80\xE9" "a?"));
    EXPECT_TRUE(NarrowCopy(QString()).isEmpty());
}

} // namespace
