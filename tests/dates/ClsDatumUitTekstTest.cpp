/*
 * Checks how typed text becomes a ClsDatum. The tables run through one fixture that reads each
 * text twice, with and without other word orders allowed, and expects the same date unless the row
 * says otherwise. Separate tests cover the steps beneath it: splitting text into words, and
 * turning one word into a year or a day. The last test checks that LeesGetypt reads the same date
 * as UitTekst and also tells how much of the text that date holds.
 */
#include "dates/ClsDatum.h"

#include "dates/DatumTesthulp.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

using namespace datumtest;
using namespace Qt::StringLiterals;

namespace {

struct Lezing
{
    const char16_t* tekst;
    ClsDatum verwacht;
    // Where reading without other orders gives something else.
    std::optional<ClsDatum> zonderAndereVolgorde = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Lezing.
// Failure messages then show the text itself instead of the bytes of the struct.
void PrintTo(const Lezing& l, std::ostream* os)
{
    *os << '"' << QString::fromUtf16(l.tekst).toStdString() << '"';
}

ClsDatum lees(const QString& tekst, bool andereVolgorde)
{
    // Start from a date that every reading must overwrite.
    ClsDatum d = D(1, 1, 1, NA, VC);
    d.UitTekst(tekst, andereVolgorde);
    return d;
}

class ClsDatumUitTekst : public testing::TestWithParam<Lezing>
{
};

TEST_P(ClsDatumUitTekst, ReadsTheDate)
{
    const Lezing& l = GetParam();
    const QString tekst = QString::fromUtf16(l.tekst);
    EXPECT_EQ(lees(tekst, true), l.verwacht);
    // An engaged optional that holds the empty date differs from nullopt: the first says the text
    // is unreadable without other orders, the second that both readings agree.
    EXPECT_EQ(lees(tekst, false), l.zonderAndereVolgorde.value_or(l.verwacht));
}

const ClsDatum leeg;

// Year-first text needs the other orders. Without them "1700-03-12" is read as day, month, year:
// 1700 is no day and leaves the day absent, and 12 becomes the year. A day of 32 means unknown,
// while 40 means absent, and an unreadable month becomes unknown instead of spoiling the date.
// Runs of separators count as one, and a no-break space separates too.
INSTANTIATE_TEST_SUITE_P(
    DagMaandJaar, ClsDatumUitTekst,
    testing::Values(Lezing{u"12 maart 1700", D(12, 3, 1700)}, Lezing{u"12.03.1700", D(12, 3, 1700)},
                    Lezing{u"12/3/1700", D(12, 3, 1700)}, Lezing{u"maart 12 1700", D(12, 3, 1700)},
                    Lezing{u"12031700", D(12, 3, 1700)}, Lezing{u"12 Maart 1700", D(12, 3, 1700)},
                    Lezing{u"12 march 1700", D(12, 3, 1700)},
                    Lezing{u"12 MAR 1700", D(12, 3, 1700)},
                    Lezing{u"Oct 3, 1700", D(3, 10, 1700)},
                    Lezing{u"12\u00A0mei\u00A01900", D(12, 5, 1900)},
                    Lezing{u"  12 - mei -- 1900  ", D(12, 5, 1900)},
                    Lezing{u"1700-03-12", D(12, 3, 1700), D(GD, 3, 12)},
                    Lezing{u"1700 3 12", D(12, 3, 1700), D(GD, 3, 12)},
                    Lezing{u"? ? 1700", D(OD, OM, 1700)}, Lezing{u"12 mei ?", D(12, 5, OJ)},
                    Lezing{u"0 0 1700", D(0, 0, 1700)}, Lezing{u"00 00 1700", D(0, 0, 1700)},
                    Lezing{u"32 mei 1700", D(OD, 5, 1700)}, Lezing{u"40 mei 1700", D(GD, 5, 1700)},
                    Lezing{u"12 xyz 1700", D(12, OM, 1700)}));

// A day that its month lacks is dropped, while month and year are kept. The leap rule follows the
// calendar of the year: 29 February exists in 1500, which is Julian, but not in 1700, which is
// Gregorian.
INSTANTIATE_TEST_SUITE_P(
    DagBuitenDeMaand, ClsDatumUitTekst,
    testing::Values(Lezing{u"31 februari 1700", D(GD, 2, 1700)},
                    Lezing{u"29 februari 1700", D(GD, 2, 1700)},
                    Lezing{u"30-02-1700", D(GD, 2, 1700)}, Lezing{u"feb 30 1700", D(GD, 2, 1700)},
                    Lezing{u"29 februari 2000", D(29, 2, 2000)},
                    Lezing{u"29 februari 1500", D(29, 2, 1500)},
                    Lezing{u"31 april 1700", D(GD, 4, 1700)},
                    // Leap years before Christ are 1, 5, 9 ... before Christ.
                    Lezing{u"29 februari 45 v.c.", D(29, 2, 45, EX, VC)},
                    Lezing{u"29 februari 44 v.c.", D(GD, 2, 44, EX, VC)},
                    // Every day of October 1582 is kept: some regions still counted Julian.
                    Lezing{u"10 oktober 1582", D(10, 10, 1582)},
                    Lezing{u"25 oktober 1582", D(25, 10, 1582)},
                    Lezing{u"32 oktober 1582", D(OD, 10, 1582)}));

// One word is a year, two are month and year. In "1700 5" the last word is still the year, so 1700
// becomes an unknown month and the year is 5. Only a month name after the year, as in "1700
// maart", turns the order round, and only if other orders are allowed.
INSTANTIATE_TEST_SUITE_P(
    MaandJaarOfJaar, ClsDatumUitTekst,
    testing::Values(Lezing{u"1700", J(1700)}, Lezing{u"0", J(0)}, Lezing{u"maart 1700", D(GD, 3, 1700)},
                    Lezing{u"3 1700", D(GD, 3, 1700)},
                    Lezing{u"1700 maart", D(GD, 3, 1700), leeg},
                    Lezing{u"1700 5", D(GD, OM, 5)}, Lezing{u"xyz 1700", D(GD, OM, 1700)},
                    Lezing{u"13 1700", D(GD, OM, 1700)}, Lezing{u"? 1700", D(GD, OM, 1700)},
                    Lezing{u"empty 1700", J(1700)}));

// A qualifier needs no space before the number and ignores case. The word "from" is accepted but
// leaves the date exact.
INSTANTIATE_TEST_SUITE_P(
    Kwalificaties, ClsDatumUitTekst,
    testing::Values(Lezing{u"ABT 1700", J(1700, CA)}, Lezing{u"ca. 1700", J(1700, CA)},
                    Lezing{u"cal 1700", J(1700, CA)}, Lezing{u"abt1700", J(1700, CA)},
                    Lezing{u"\u00B11700", J(1700, CA)}, Lezing{u"~1700", J(1700, CA)},
                    Lezing{u"omstreeks mei 1700", D(GD, 5, 1700, CA)},
                    Lezing{u"Voor 1700", J(1700, VOOR)}, Lezing{u"<1700", J(1700, VOOR)},
                    Lezing{u"BEF 1 JAN 1700", D(1, 1, 1700, VOOR)},
                    Lezing{u"na 31 december 1700", D(31, 12, 1700, NA)},
                    Lezing{u"aft 1700", J(1700, NA)}, Lezing{u">1700", J(1700, NA)},
                    Lezing{u"from 1700", J(1700)},
                    // The key "bef", then the word "ore" as an unknown month.
                    Lezing{u"before 1700", D(GD, OM, 1700, VOOR)}));

// The era may stand before or after the date. A minus at the very start means before Christ, while
// later ones only separate, so "-12-3-44" is 12 March 44 before Christ.
INSTANTIATE_TEST_SUITE_P(
    VoorChristus, ClsDatumUitTekst,
    testing::Values(Lezing{u"100 v.c.", J(100, EX, VC)}, Lezing{u"100 BC", J(100, EX, VC)},
                    Lezing{u"-100", J(100, EX, VC)}, Lezing{u"- 100", J(100, EX, VC)},
                    Lezing{u"b.c. 100", J(100, EX, VC)}, Lezing{u"bce 100", J(100, EX, VC)},
                    Lezing{u"100 bc.", J(100, EX, VC)}, Lezing{u"100 B.C.E.", J(100, EX, VC)},
                    Lezing{u"100 vc", J(100, EX, VC)},
                    Lezing{u"-12-3-44", D(12, 3, 44, EX, VC)},
                    Lezing{u"12 mrt 1700 v.c.", D(12, 3, 1700, EX, VC)},
                    Lezing{u"ca 44 v.c.", J(44, CA, VC)}));

// Text without a usable year gives the empty date and does not leave the old value standing. That
// includes a qualifier or era alone, more than three date words, and years too large for the field
// or even for an int.
INSTANTIATE_TEST_SUITE_P(
    Onleesbaar, ClsDatumUitTekst,
    testing::Values(Lezing{u"", leeg}, Lezing{u"   \t ", leeg}, Lezing{u"?", leeg},
                    Lezing{u"maart", leeg}, Lezing{u"ca", leeg}, Lezing{u"ca . ", leeg},
                    Lezing{u"v.c.", leeg}, Lezing{u"1 2 3 4", leeg},
                    Lezing{u"from 12 jan 1700 to 1800", leeg}, Lezing{u"mei 16382", leeg},
                    Lezing{u"99999999999", leeg}, Lezing{u"mei 99999999999", leeg}, Lezing{u"...", leeg}));

// The limits lie close together: 16381 still reads as the unknown year, 16382 as no year at all.
// 2147483648 is one more than an int holds and must give no year instead of wrapping round.
TEST(ClsDatumLezen, YearAndDayWords)
{
    EXPECT_EQ(ClsDatum::LeesJaar(u"?"_s), OJ);
    EXPECT_EQ(ClsDatum::LeesJaar(u"0"_s), 0);
    EXPECT_EQ(ClsDatum::LeesJaar(u"0012"_s), 12);
    EXPECT_EQ(ClsDatum::LeesJaar(u"16381"_s), OJ);
    EXPECT_EQ(ClsDatum::LeesJaar(u"16382"_s), ClsDatum::GeenJaar);
    EXPECT_EQ(ClsDatum::LeesJaar(u"12a"_s), ClsDatum::GeenJaar);
    EXPECT_EQ(ClsDatum::LeesJaar(u"2147483648"_s), ClsDatum::GeenJaar);
    EXPECT_EQ(ClsDatum::LeesDag(u"?"_s), OD);
    EXPECT_EQ(ClsDatum::LeesDag(u"32"_s), OD);
    EXPECT_EQ(ClsDatum::LeesDag(u"33"_s), GD);
    EXPECT_EQ(ClsDatum::LeesDag(u"0"_s), 0);
    EXPECT_EQ(ClsDatum::LeesDag(u""_s), GD);
}

// The words come out in lower case with the qualifier first and the era next, wherever they stood
// in the text, so "v.c." at the end becomes "bc" in second place. A qualifier alone makes the call
// return false, although its word is still in the list.
TEST(ClsDatumLezen, SplitsDatumtekstPutsQualifierAndEraFirst)
{
    QStringList woorden;
    ASSERT_TRUE(ClsDatum::SplitsDatumtekst(u"  Ca. 12 Mrt 44 v.c. "_s, woorden));
    EXPECT_EQ(woorden, (QStringList{u"ca"_s, u"bc"_s, u"12"_s, u"mrt"_s, u"44"_s}));

    // Emptied before each further call, so that the comparison rests on the words of that call
    // alone.
    woorden.clear();
    ASSERT_TRUE(ClsDatum::SplitsDatumtekst(u"before 1700"_s, woorden));
    EXPECT_EQ(woorden, (QStringList{u"bef"_s, u"ore"_s, u"1700"_s}));

    woorden.clear();
    EXPECT_FALSE(ClsDatum::SplitsDatumtekst(u"abt"_s, woorden));
    EXPECT_EQ(woorden, QStringList{u"abt"_s});
}

} // namespace

namespace {

// Blank text gives Leeg and text without a date gives Geen; Geheel and Deels separate a complete
// reading from one that lost something. A typed question mark counts as held, because an unknown
// day is a value the date can store.
TEST(ClsDatumLeesGetypt, TellsWhetherTheDateHoldsEveryPartOfTheTypedText)
{
    struct Geval {
        const char16_t* tekst;
        Datumlezing lezing;
    };
    const Geval gevallen[] = {
        {u"", Datumlezing::Leeg},
        {u"   ", Datumlezing::Leeg},
        {u"12-05-1700", Datumlezing::Geheel},
        {u"12 mei 1700", Datumlezing::Geheel},
        {u"ca 1700", Datumlezing::Geheel},
        {u"na 3 jun 1700", Datumlezing::Geheel},
        {u"12051700", Datumlezing::Geheel},
        {u"? 5 1700", Datumlezing::Geheel},
        {u"1700", Datumlezing::Geheel},
        {u"-50", Datumlezing::Geheel},
        // A part the date does not hold: read, but not as typed.
        {u"1700/01", Datumlezing::Deels},
        {u"12 meij 1700", Datumlezing::Deels},
        {u"abc", Datumlezing::Geen},
        {u"32-13-99999", Datumlezing::Deels},   // read as the year 32
    };
    for (const Geval& geval : gevallen) {
        ClsDatum datum;
        const Datumlezing lezing = datum.LeesGetypt(QString::fromUtf16(geval.tekst), true);
        EXPECT_EQ(int(lezing), int(geval.lezing)) << QString::fromUtf16(geval.tekst).toStdString() << " -> "
                                                   << datum.AlsTekst().toStdString();
        // The date is what UitTekst reads.
        ClsDatum gelezen;
        gelezen.UitTekst(QString::fromUtf16(geval.tekst), true);
        // Compares the stored words, so that day, month, year, qualifier and era must all match.
        EXPECT_EQ(datum.waarde(), gelezen.waarde()) << QString::fromUtf16(geval.tekst).toStdString();
    }
}

} // namespace
