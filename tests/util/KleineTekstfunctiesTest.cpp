#include "util/KleineTekstfuncties.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ValueAfterKey, AKeyIsTheWholePartOfAWordBeforeItsFirstEqualsSignNeverPartOfAPathOrAnotherValue)
{
    // A tree whose folders hold every key name.
    const QString boom = QStringLiteral("/home/an/persoonlijk/rapporten/stamboom=oud/persoon=7.kstf");
    struct Geval {
        QString regel, sleutel, verwacht;
    };
    const std::array<Geval, 17> gevallen{{
        {"stamboom=\"C:\\a b\\x.kstf\" persoon=12", "persoon", "12"},
        {"stamboom=\"C:\\a b\\x.kstf\" persoon=12", "stamboom", "C:\\a b\\x.kstf"},
        {"stamboom=\"C:\\a b\\x.kstf\" persoon=12", "rapport", ""},
        {"stamboom=" + boom + " persoon=1 rapport=Kwartierstaat", "stamboom", boom},
        {"stamboom=" + boom + " persoon=1 rapport=Kwartierstaat", "persoon", "1"},
        {"stamboom=" + boom + " persoon=1 rapport=Kwartierstaat", "rapport", "Kwartierstaat"},
        {"stamboom=\"" + boom + "\" rapport=\"/r/rapporten/Mijn rapport.ksj\"", "rapport", "/r/rapporten/Mijn rapport.ksj"},
        // Keys that begin with a key name are keys of their own.
        {"rapport2=x rapport=Kwartierstaat", "rapport", "Kwartierstaat"},
        {"rapport2= stamboom=/a.kstf", "rapport", ""},
        {"xpersoon=3 persoon=4", "persoon", "4"},
        // Given twice: the first word (the command line's own check refuses two values).
        {"persoon=4 persoon=5", "persoon", "4"},
        {"persoon=", "persoon", ""},
        {"persoon", "persoon", ""},
        {"persoon 12", "persoon", ""},
        // Tabs part words as blanks do; a quote not closed runs to the end.
        {"stamboom=/a.kstf\tpersoon=3", "persoon", "3"},
        {"stamboom=\"C:\\open eind persoon=3", "stamboom", "C:\\open eind persoon=3"},
        {"stamboom=/a/\"b c\"/d.kstf persoon=3", "stamboom", "/a/b c/d.kstf"},
    }};
    for (const auto& g : gevallen)
        EXPECT_EQ(ValueAfterKey(g.regel, g.sleutel), g.verwacht)
            << g.regel.toStdString() << " / " << g.sleutel.toStdString();
    EXPECT_EQ(ValueAfterKey(QStringLiteral("=x"), QString()), QString());

    // The words themselves: a switch has no value, a key given twice is there twice.
    const QList<Opdrachtregelwoord> woorden =
        OpdrachtregelWoorden(QStringLiteral("  --ontwikkelaar persoon=1 \"stamboom=/a b.kstf\" persoon=2 rapport="));
    ASSERT_EQ(woorden.size(), 5);
    EXPECT_EQ(woorden[0].sleutel, QStringLiteral("--ontwikkelaar"));
    EXPECT_FALSE(woorden[0].metWaarde);
    EXPECT_EQ(woorden[2].sleutel, QStringLiteral("stamboom"));
    EXPECT_EQ(woorden[2].waarde, QStringLiteral("/a b.kstf"));
    EXPECT_EQ(woorden[3].waarde, QStringLiteral("2"));
    EXPECT_EQ(woorden[4].sleutel, QStringLiteral("rapport"));
    EXPECT_TRUE(woorden[4].metWaarde);
    EXPECT_TRUE(woorden[4].waarde.isEmpty());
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
