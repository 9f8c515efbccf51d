/*
 * Checks small text functions: splitting command-line arguments into key and value, shortening a
 * path for a message, trimming, filtering, folding accents, padding numbers and narrowing to a
 * Windows code page. Each test stands alone and most run a table of cases.
 */
#include "util/KleineTekstfuncties.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

TEST(OpdrachtregelWoorden, EachArgumentIsOneWordWhoseKeyEndsAtItsFirstEqualsSignWithQuotesAndBlanksKept)
{
    struct Geval {
        QByteArray argument;
        QString sleutel, waarde;
        // metWaarde separates "rapport=", which has an empty value, from a word without an equals
        // sign. leesbaar is false when the bytes are not valid UTF-8.
        bool metWaarde, leesbaar;
    };
    // Only the first equals sign splits, so "==x" has an empty key and the value "=x". The array
    // size has to follow the number of rows: too few rows leave default cases at the end, which
    // fail on leesbaar.
    const std::array<Geval, 13> gevallen{{
        {"stamboom=/home/an/Jan\"s boom/t.kstf", "stamboom", "/home/an/Jan\"s boom/t.kstf", true, true},
        // A stray quote swallows nothing: the next word is a word of its own.
        {"persoon=\"1", "persoon", "\"1", true, true},
        {"stamboom=\"/a b/x.kstf\"", "stamboom", "\"/a b/x.kstf\"", true, true},
        {"stamboom= /a b/x.kstf ", "stamboom", " /a b/x.kstf ", true, true},
        {"stamboom=/persoonlijk/persoon=7/rapport=x.kstf", "stamboom", "/persoonlijk/persoon=7/rapport=x.kstf", true, true},
        {"rapport=", "rapport", "", true, true},
        {"=", "", "", true, true},
        {"==x", "", "=x", true, true},
        {"--ontwikkelaar", "--ontwikkelaar", "", false, true},
        {"/a b/c.kstf", "/a b/c.kstf", "", false, true},
        {"", "", "", false, true},
        {"stamboom=/tmp/\xc3\xa9t\xc3\xa9/t.kstf", "stamboom", "/tmp/\u00e9t\u00e9/t.kstf", true, true},
        // Latin-1 bytes: not read, and said so, rather than a name that is not there.
        {"stamboom=/tmp/latin\xe9/t.kstf", "stamboom", "/tmp/latin\ufffd/t.kstf", true, false},
    }};
    QList<QByteArray> argumenten;
    for (const Geval& g : gevallen)
        argumenten.append(g.argument);
    // All arguments go through one call, so a quote that ran on into the next word would shift or
    // change the results after it.
    const QList<Opdrachtregelwoord> woorden = OpdrachtregelWoorden(argumenten);
    ASSERT_EQ(woorden.size(), qsizetype(gevallen.size()));
    for (size_t i = 0; i < gevallen.size(); ++i) {
        const Geval& g = gevallen[i];
        const Opdrachtregelwoord& woord = woorden[qsizetype(i)];
        SCOPED_TRACE(g.argument.toStdString());
        EXPECT_EQ(woord.sleutel, g.sleutel);
        EXPECT_EQ(woord.waarde, g.waarde);
        EXPECT_EQ(woord.metWaarde, g.metWaarde);
        EXPECT_EQ(woord.leesbaar, g.leesbaar);
        if (g.leesbaar) {
            // The whole argument must come back, equals sign included, so the splitting loses
            // nothing.
            EXPECT_EQ(woord.tekst(), QString::fromUtf8(g.argument));
        }
    }
}

TEST(PadVoorMelding, AVeryLongPathKeepsItsBeginningAndItsFileName)
{
    EXPECT_EQ(PadVoorMelding(u"/a/b.kstf"_s), u"/a/b.kstf"_s);
    // 1 + 4000 + 12 = 4013 characters, far over the limit of 200 checked below; the ellipsis marks
    // the part left out.
    const QString lang = u"/"_s + u"map/"_s.repeated(1000) + u"familie.kstf"_s;
    const QString kort = PadVoorMelding(lang);
    EXPECT_LT(kort.size(), 200);
    EXPECT_TRUE(kort.startsWith(u"/map/map/"_s)) << kort.toStdString();
    EXPECT_TRUE(kort.endsWith(u"/map/familie.kstf"_s)) << kort.toStdString();
    EXPECT_TRUE(kort.contains(u'\u2026'));
}

TEST(bijgesneden, TrimsEveryCharacterUpToTheSpaceAtBothEndsOnly)
{
    EXPECT_EQ(bijgesneden(QStringLiteral(" \t\r\n\x01van der\x1f ")), QStringLiteral("van der"));
    // A no-break space lies above U+0020 and stays, whereas QString::trimmed would remove it.
    EXPECT_EQ(bijgesneden(QStringLiteral("\u00A0Jan\u00A0")), QStringLiteral("\u00A0Jan\u00A0"));
    EXPECT_EQ(bijgesneden(QStringLiteral("a  b")), QStringLiteral("a  b"));
    EXPECT_EQ(bijgesneden(QStringLiteral(" \x02 ")), QString());
}

TEST(KeepLettersAndDigits, OnlyAsciiLettersAndDigits)
{
    EXPECT_EQ(KeepLettersAndDigits(QStringLiteral("UTF-8")), QStringLiteral("UTF8"));
    EXPECT_EQ(KeepLettersAndDigits(QStringLiteral("ANSEL")), QStringLiteral("ANSEL"));
    // The é and the Arabic digit U+0661 are a letter and a digit in Unicode, yet they are dropped
    // because only ASCII counts.
    EXPECT_EQ(KeepLettersAndDigits(QStringLiteral("IBM PC_850 \u00E9\u0661")),
              QStringLiteral("IBMPC850"));
    EXPECT_EQ(KeepLettersAndDigits(QString()), QString());
}

TEST(FoldAccent, Table)
{
    // Folding also lowers case, so É gives a plain small e. Ligatures keep one letter, Æ becoming
    // a, so the length of a text does not change.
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
    // The width is a minimum, so 123 at width 2 stays whole. A negative number is filled to one
    // character less than the width: -5 at width 4 gives three characters.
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
    // U+0100 has no place in the code page and becomes a question mark. The expected literal is
    // split because the "a" would otherwise be read as part of the \xE9 escape.
    EXPECT_EQ(NarrowCopy(QStringLiteral("\u20AC\u00E9a\u0100")), QByteArray("\x80\xE9" "a?"));
    EXPECT_TRUE(NarrowCopy(QString()).isEmpty());
}

} // namespace
