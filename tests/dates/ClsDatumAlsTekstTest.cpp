/*
 * Checks how a date is written as text in the numeric, word and compact forms, with and without
 * weekday and feast names, and with a translation in place. Rows of date, form and expected text
 * feed two tests, one for the returned text and one for text appended to a string or a builder.
 * Separate tests read the numeric form back, switch the translate flag and check the short text
 * with its escaped signs.
 */
#include "dates/ClsDatum.h"

#include "platform/Dienstvervanging.h"
#include "dates/DatumTesthulp.h"
#include "platform/NsLocale.h"
#include "util/Tekstbouwer.h"
#include "util/Vertaal.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace datumtest;
using namespace Qt::StringLiterals;

namespace {

// The expected texts write the user's date separator as '|'.
QString metScheiding(const char16_t* tekst)
{
    // The separator depends on the user's locale, so a fixed one in the tables would fail on some
    // systems. Texts without '|' pass through unchanged.
    return QString::fromUtf16(tekst).replace(u"|"_s, NsLocale::datumScheidingsteken());
}

// One row: the date, the form, whether names are wanted and the text expected. The form is a plain
// int so that a value such as 7 can be tried too; the numeric table expects the numeric text for
// it.
struct Schrijving
{
    ClsDatum datum;
    int vorm;
    bool metNamen;
    const char16_t* verwacht;
};

// gtest calls this to show a row when a test fails; it would otherwise print the raw bytes of the
// struct. It stands in the same namespace as Schrijving, where the lookup by argument type finds
// it.
void PrintTo(const Schrijving& s, std::ostream* os)
{
    PrintTo(s.datum, os);
    *os << " vorm " << s.vorm << (s.metNamen ? " met namen" : "");
}

// Holds no state; it only ties the rows of the four tables below to the two tests, so each row
// added is checked both as returned and as appended text.
class ClsDatumAlsTekst : public testing::TestWithParam<Schrijving>
{
};

TEST_P(ClsDatumAlsTekst, WritesTheDate)
{
    const Schrijving& s = GetParam();
    EXPECT_EQ(s.datum.AlsTekst(s.vorm, s.metNamen, true), metScheiding(s.verwacht));
}

// Appended after other text, a date writes what AlsTekst gives, and a feast's name takes
// the place of the date's own qualifier only.
TEST_P(ClsDatumAlsTekst, VoegTekstToeAppendsTheSameTextAfterWhatStandsBefore)
{
    const Schrijving& s = GetParam();
    QString tekst = u"x, "_s;
    s.datum.VoegTekstToe(tekst, s.vorm, s.metNamen, true);
    EXPECT_EQ(tekst, u"x, "_s + metScheiding(s.verwacht));
    // The same into a Tekstbouwer that holds text already: a feast's name cuts back to
    // where the date began, not to the start of the room.
    Tekstbouwer bouwer;
    bouwer.voeg(u"x, ");
    s.datum.VoegTekstToe(bouwer, s.vorm, s.metNamen, true);
    EXPECT_EQ(bouwer.alsQString(), u"x, "_s + metScheiding(s.verwacht));
}

// Writes as an empty text in the numeric, word and compact forms, without question marks or a
// preposition.
const ClsDatum leeg;

// Day and month take two digits and the year is not padded. The qualifier sign comes first and the
// minus for before Christ follows it, as in ">-05|03|100". Year 0 is written as the year 1 before
// Christ: D(12, 3, 0) gives "-12|03|1". Asking for names adds them in this form too, but only
// where the day is known: "?|03|1900" stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Numeriek, ClsDatumAlsTekst,
    testing::Values(Schrijving{D(25, 12, 1900), Numeriek, false, u"25|12|1900"},
                    Schrijving{D(5, 3, 1900), Numeriek, false, u"05|03|1900"},
                    Schrijving{D(GD, 3, 1900), Numeriek, false, u"?|03|1900"},
                    Schrijving{D(OD, 3, 1900), Numeriek, false, u"?|03|1900"},
                    Schrijving{J(1900), Numeriek, false, u"1900"},
                    Schrijving{J(1900, VOOR), Numeriek, false, u"<1900"},
                    Schrijving{D(5, 3, 1900, CA), Numeriek, false, u"\u00B105|03|1900"},
                    Schrijving{J(100, EX, VC), Numeriek, false, u"-100"},
                    Schrijving{D(5, 3, 100, NA, VC), Numeriek, false, u">-05|03|100"},
                    Schrijving{D(5, 3, OJ), Numeriek, false, u"05|03|?"},
                    Schrijving{D(5, OM, 1900), Numeriek, false, u"05|?|1900"},
                    Schrijving{D(GD, OM, 1900, VOOR), Numeriek, false, u"<1900"},
                    Schrijving{D(GD, 3, 1900), Numeriek, true, u"?|03|1900"},
                    Schrijving{D(12, 3, 0), Numeriek, false, u"-12|03|1"},
                    Schrijving{D(5, 3, 1900), 7, false, u"05|03|1900"},
                    Schrijving{leeg, Numeriek, false, u""},
                    Schrijving{ClsDatum(0x0C000000u, true), Numeriek, false, u""},
                    Schrijving{ClsDatum(0x1u, true), Numeriek, false, u""},
                    Schrijving{D(25, 12, 1900), Numeriek, true, u"Eerste Kerstdag dinsdag 25|12|1900"}));

// The preposition follows the precision: "op" for a full date, "in" when the day is lacking.
// "voor", "omstreeks" and "na" take its place, and "VC" comes last. Unlike the numeric form, this
// one tells GD from OD: "in maart 1900" against "in ? maart 1900".
INSTANTIATE_TEST_SUITE_P(
    Woorden, ClsDatumAlsTekst,
    testing::Values(Schrijving{D(25, 12, 1900), Woorden, false, u"op 25 december 1900"},
                    Schrijving{D(GD, 3, 1900), Woorden, false, u"in maart 1900"},
                    Schrijving{J(1900), Woorden, false, u"in 1900"},
                    Schrijving{J(1900, VOOR), Woorden, false, u"voor 1900"},
                    Schrijving{D(5, 3, 1900, CA), Woorden, false, u"omstreeks 5 maart 1900"},
                    Schrijving{D(GD, 3, 1900, NA), Woorden, false, u"na maart 1900"},
                    Schrijving{J(100, EX, VC), Woorden, false, u"in 100 VC"},
                    Schrijving{D(5, 3, 100, EX, VC), Woorden, false, u"op 5 maart 100 VC"},
                    Schrijving{D(OD, 3, 1900), Woorden, false, u"in ? maart 1900"},
                    Schrijving{D(GD, OM, 1900), Woorden, false, u"in ? 1900"},
                    Schrijving{D(GD, 3, OJ), Woorden, false, u"in maart ?"},
                    Schrijving{leeg, Woorden, true, u""}));

// A feast name replaces "op", and the weekday follows unless the feast name already holds it, as
// "paasmaandag" does. The moving feasts of 2000 hang on Easter, 23 April: two days earlier is
// Goede vrijdag, 39 days later Hemelvaart, 49 and 50 days later Pentecost. The rows for the year
// 300, for 500 before Christ and for "omstreeks" get no weekday.
INSTANTIATE_TEST_SUITE_P(
    WoordenMetNamen, ClsDatumAlsTekst,
    testing::Values(
        Schrijving{D(25, 12, 1900), Woorden, true, u"Eerste Kerstdag dinsdag 25 december 1900"},
        Schrijving{D(26, 12, 1900), Woorden, true, u"Tweede Kerstdag woensdag 26 december 1900"},
        Schrijving{D(1, 1, 2000), Woorden, true, u"nieuwjaarsdag zaterdag 1 januari 2000"},
        Schrijving{D(23, 4, 2000), Woorden, true, u"paaszondag 23 april 2000"},
        Schrijving{D(24, 4, 2000), Woorden, true, u"paasmaandag 24 april 2000"},
        Schrijving{D(21, 4, 2000), Woorden, true, u"Goede vrijdag 21 april 2000"},
        Schrijving{D(1, 6, 2000), Woorden, true, u"Hemelvaart donderdag 1 juni 2000"},
        Schrijving{D(11, 6, 2000), Woorden, true, u"pinksterzondag 11 juni 2000"},
        Schrijving{D(12, 6, 2000), Woorden, true, u"pinkstermaandag 12 juni 2000"},
        Schrijving{D(31, 12, 1999), Woorden, true, u"op vrijdag 31 december 1999"},
        Schrijving{D(5, 3, 1900), Woorden, true, u"op maandag 5 maart 1900"},
        Schrijving{D(5, 3, 300), Woorden, true, u"op 5 maart 300"},
        Schrijving{D(5, 3, 500, EX, VC), Woorden, true, u"op 5 maart 500 VC"},
        Schrijving{D(5, 3, 1900, CA), Woorden, true, u"omstreeks 5 maart 1900"},
        Schrijving{D(GD, 3, 1900), Woorden, true, u"in maart 1900"}));

// Year, month and day run together without separators. The year is not padded, so the year 900
// gives seven digits, "9000305", and these texts do not sort as dates: it would come after
// "19001225".
INSTANTIATE_TEST_SUITE_P(
    Compact, ClsDatumAlsTekst,
    testing::Values(Schrijving{D(25, 12, 1900), Compact, false, u"19001225"},
                    Schrijving{D(5, 3, 900), Compact, false, u"9000305"},
                    Schrijving{D(25, 12, 100, EX, VC), Compact, false, u"-1001225"},
                    Schrijving{D(GD, 3, 1900), Compact, false, u"190003?"},
                    Schrijving{J(1900, VOOR), Compact, false, u"<1900"},
                    Schrijving{leeg, Compact, false, u""}));

// What the numeric form writes reads back as the same date.
TEST(ClsDatumAlsTekstTerug, NumeriekReadsBack)
{
    // D(GD, 3, 1900) cannot join this list: it writes the same "?|03|1900" as D(OD, 3, 1900), and
    // that one text reads back as the latter.
    for (const ClsDatum d : {D(25, 12, 1900), D(OD, 3, 1900), J(1900), J(1900, VOOR),
                             D(5, 3, 1900, CA), D(31, 12, 1700, NA), D(5, 3, 100, EX, VC),
                             D(5, 3, OJ)}) {
        const QString tekst = d.AlsTekst(Numeriek, false, true);
        ClsDatum terug;
        terug.UitTekst(tekst, true);
        EXPECT_EQ(terug, d) << tekst.toStdString();
    }
}

// Stands in for the translation with a few fixed words; a word that is not in the table comes back
// as an empty string.
QString testVertaling(const QString& tekst)
{
    static const QHash<QString, QString> woorden{
        {u"op"_s, u"on"_s},           {u"maart"_s, u"March"_s},
        {u"december"_s, u"December"_s}, {u"maandag"_s, u"Monday"_s},
        {u"dinsdag"_s, u"Tuesday"_s},   {u"VC"_s, u"BC"_s},
        {u"Eerste Kerstdag"_s, u"Christmas Day"_s}};
    return woorden.value(tekst);
}

class ClsDatumVertaald : public testing::Test
{
protected:
    // gtest makes a new fixture for each test, so the replacement is set up before each test body
    // runs.
    const Dienstvervanging<Vertaalfunctie> m_vertaling{&ClsDiensten::vertaling, &testVertaling};
};

// The last argument is the translate flag. Without it the preposition, weekday, feast name and
// "VC" stay Dutch, yet the month still reads "March", so a text can mix both languages.
TEST_F(ClsDatumVertaald, TranslateFlagGovernsTheWordsButNotTheMonthNames)
{
    const ClsDatum maandag = D(5, 3, 1900);
    EXPECT_EQ(maandag.AlsTekst(Woorden, true, true), u"on Monday 5 March 1900");
    EXPECT_EQ(maandag.AlsTekst(Woorden, true, false), u"op maandag 5 March 1900");

    const ClsDatum kerst = D(25, 12, 1900);
    EXPECT_EQ(kerst.AlsTekst(Woorden, true, true), u"Christmas Day Tuesday 25 December 1900");
    EXPECT_EQ(kerst.AlsTekst(Woorden, true, false), u"Eerste Kerstdag dinsdag 25 December 1900");

    EXPECT_EQ(D(5, 3, 100, EX, VC).AlsTekst(Woorden, false, true), u"on 5 March 100 BC");
    EXPECT_EQ(D(5, 3, 100, EX, VC).AlsTekst(Woorden, false, false), u"op 5 March 100 VC");
}

// The signs '<' and '>' come out as HTML entities, while the plus-minus sign is written as itself.
TEST(ClsDatumAlsKorteTekst, EscapesTheQualifierSigns)
{
    EXPECT_EQ(J(1900, VOOR).AlsKorteTekst(), u"&lt;1900");
    EXPECT_EQ(D(5, 3, 100, NA, VC).AlsKorteTekst(), metScheiding(u"&gt;-05|03|100"));
    EXPECT_EQ(J(1900, CA).AlsKorteTekst(), u"\u00B11900");
}

// The argument is a character and not a number: '0' must give "0", not its code 48.
TEST(ClsDatumAlsTekstTeken, TekenAlsTekstIsTheOneCharacter)
{
    EXPECT_EQ(ClsDatum::TekenAlsTekst('-'), u"-");
    EXPECT_EQ(ClsDatum::TekenAlsTekst('0'), u"0");
}

} // namespace
