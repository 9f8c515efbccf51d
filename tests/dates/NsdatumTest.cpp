/*
 * Exercises the date arithmetic of Nsdatum, largely as tables of input and expected output. The
 * calendar is Julian up to 4 October 1582 and Gregorian from 15 October, and month lengths, day
 * positions and intervals have to agree on that gap. Easter is checked against fixed rows and then
 * against separate formulas, and the movable feasts are offsets from it. Intervals are compared in
 * both argument orders and through the member call.
 */
#include "dates/Nsdatum.h"

#include "platform/Dienstvervanging.h"
#include "dates/DatumTesthulp.h"
#include "util/Vertaal.h"

#include <gtest/gtest.h>

#include <utility>

using namespace datumtest;
using namespace Qt::StringLiterals;

namespace {

TEST(NsdatumKalender, DaysInMonth)
{
    struct Geval
    {
        int maand;
        int jaar;
        bool vc;
        int dagen;
    };
    // A year before Christ is given by the flag or by a negative number. That count has no year
    // zero, so 1 BC and 5 BC are leap years and 4 BC is not. October 1582 has 31 - 10 = 21 days,
    // but with the flag set it keeps 31.
    for (const Geval g : {Geval{2, 1900, false, 28}, Geval{2, 2000, false, 29}, Geval{2, 1500, false, 29},
                          Geval{2, 1, true, 29}, Geval{2, 4, true, 28}, Geval{2, -5, false, 29},
                          Geval{10, 1582, false, 21}, Geval{10, 1582, true, 31},
                          Geval{10, 1583, false, 31}, Geval{4, 1900, false, 30},
                          Geval{12, 1900, false, 31}, Geval{13, 1900, false, 0},
                          Geval{14, 1900, false, 0}, Geval{0, 1900, false, 0},
                          Geval{15, 1900, false, 0}, Geval{-1, 1900, false, 0}}) {
        EXPECT_EQ(Nsdatum::DaysInMonth(g.maand, g.jaar, g.vc), g.dagen)
            << g.maand << " " << g.jaar << (g.vc ? " vc" : "");
    }
}

TEST(NsdatumKalender, IsLeapYear)
{
    // Before the change every fourth year is leap, so 1500 counts, while 1700 and 1900 do not.
    // Negative years shift by one: -45 + 1 = -44, divisible by 4.
    for (const auto& [jaar, schrikkel] :
         {std::pair{1700, false}, {1600, true}, {1500, true}, {1582, false}, {1584, true},
          {1900, false}, {2000, true}, {2024, true}, {2023, false}, {-1, true}, {-5, true},
          {-4, false}, {-45, true}, {0, true}}) {
        EXPECT_EQ(Nsdatum::IsLeapYear(jaar), schrikkel) << jaar;
    }
}

TEST(NsdatumKalender, DayPositionSkipsTheMissingDaysOfOctober1582)
{
    EXPECT_EQ(Nsdatum::DayPosition(4, 10, 1582), 4);
    // The 10th did not exist, so it falls back to the last position before the gap. From the 15th
    // on, ten is subtracted: 31 - 10 = 21.
    EXPECT_EQ(Nsdatum::DayPosition(10, 10, 1582), 4);
    EXPECT_EQ(Nsdatum::DayPosition(15, 10, 1582), 5);
    EXPECT_EQ(Nsdatum::DayPosition(31, 10, 1582), 21);
    EXPECT_EQ(Nsdatum::DayPosition(15, 10, 1583), 15);
    EXPECT_EQ(Nsdatum::DayAtPosition(5, 10, 1582), 15);
    EXPECT_EQ(Nsdatum::DayAtPosition(21, 10, 1582), 31);
    EXPECT_EQ(Nsdatum::DayAtPosition(4, 10, 1582), 4);
    EXPECT_EQ(Nsdatum::DayAtPosition(5, 9, 1582), 5);
}

struct Pasen
{
    int jaar;
    int maand;
    int dag;
};

class NsdatumEasterDate : public testing::TestWithParam<Pasen>
{
};

TEST_P(NsdatumEasterDate, GivesEasterSunday)
{
    // A year outside the method's range leaves both outputs untouched, and starting from -1 makes
    // that visible.
    int maand = -1;
    int dag = -1;
    Nsdatum::EasterDate(GetParam().jaar, maand, dag);
    EXPECT_EQ(maand, GetParam().maand);
    EXPECT_EQ(dag, GetParam().dag);
}

// 1582 is still reckoned Julian; 325 and 4100 lie outside the method.
INSTANTIATE_TEST_SUITE_P(Tabel, NsdatumEasterDate,
                         testing::Values(Pasen{2000, 4, 23}, Pasen{2024, 3, 31}, Pasen{2285, 3, 22},
                                         Pasen{1943, 4, 25}, Pasen{2038, 4, 25}, Pasen{1583, 4, 10},
                                         Pasen{1582, 4, 15}, Pasen{326, 4, 3}, Pasen{4099, 4, 19},
                                         Pasen{325, -1, -1}, Pasen{4100, -1, -1}));

// Checked against the other well-known methods (Meeus), over the whole range.
TEST(NsdatumEaster, AgreesWithMeeusOverTheWholeRange)
{
    for (int y = 1583; y <= 4099; ++y) {
        const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
        const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
        const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
        const int m = (a + 11 * h + 22 * l) / 451;
        int maand = 0, dag = 0;
        Nsdatum::EasterDate(y, maand, dag);
        // For 2000, h = 29, l = 3 and m = 0, so the sum is 146: month 146 / 31 = 4, day 146 % 31 +
        // 1 = 23. ASSERT stops at the first wrong year instead of reporting thousands.
        ASSERT_EQ(maand, (h + l - 7 * m + 114) / 31) << y;
        ASSERT_EQ(dag, (h + l - 7 * m + 114) % 31 + 1) << y;
    }
    for (int y = 326; y <= 1582; ++y) {
        const int d = (19 * (y % 19) + 15) % 30;
        // Adding 34 keeps the dividend positive, since d can reach 29 and % keeps a negative sign
        // in C++. For 1582, d = 20 and e = 4, which gives 15 April.
        const int e = (2 * (y % 4) + 4 * (y % 7) - d + 34) % 7;
        int maand = 0, dag = 0;
        Nsdatum::EasterDate(y, maand, dag);
        ASSERT_EQ(maand, (d + e + 114) / 31) << y;
        ASSERT_EQ(dag, (d + e + 114) % 31 + 1) << y;
    }
}

TEST(NsdatumEaster, ByMethodLeavesUnknownMethodsAlone)
{
    int maand = -1, dag = -1;
    Nsdatum::EasterDateByMethod(2000, maand, dag, 2);
    EXPECT_EQ(maand, -1);
    // Method 1 forces the Julian reckoning on a year for which EasterDate gives 23 April.
    Nsdatum::EasterDateByMethod(2000, maand, dag, 1);
    // The Julian Easter of 2000 was 17 April (Julian calendar).
    EXPECT_EQ(maand, 4);
    EXPECT_EQ(dag, 17);
}

struct Feest
{
    ClsDatum datum;
    int code;
};

class NsdatumFeastDay : public testing::TestWithParam<Feest>
{
};

TEST_P(NsdatumFeastDay, GivesTheFeastCode)
{
    EXPECT_EQ(Nsdatum::FeastDay(GetParam().datum), GetParam().code);
}

// With Easter 2000 on 23 April, codes 7, 5, 6, 8, 9 and 10 sit at -2, 0, +1, +39, +49 and +50
// days. The fixed days are bounded too: Christmas 1582 and New Year 4100 give 0. A qualifier such
// as VOOR does not change the code.
INSTANTIATE_TEST_SUITE_P(
    Tabel, NsdatumFeastDay,
    testing::Values(Feest{D(21, 4, 2000), 7}, Feest{D(23, 4, 2000), 5}, Feest{D(24, 4, 2000), 6},
                    Feest{D(1, 6, 2000), 8}, Feest{D(11, 6, 2000), 9}, Feest{D(12, 6, 2000), 10},
                    Feest{D(25, 12, 2000), 3}, Feest{D(26, 12, 2000), 4}, Feest{D(31, 12, 2000), 1},
                    Feest{D(1, 1, 2000), 2}, Feest{D(22, 4, 2000), 0}, Feest{D(25, 12, 1582), 0},
                    Feest{D(1, 1, 1583), 2}, Feest{D(25, 12, 1900, VOOR), 3},
                    Feest{D(25, 12, 2000, EX, VC), 0}, Feest{D(1, 1, 4100), 0},
                    Feest{D(31, 3, 2024), 5}, Feest{D(9, 5, 2024), 8}, Feest{ClsDatum(), 0}));

TEST(NsdatumNamen, DayAndMonthNames)
{
    EXPECT_EQ(Nsdatum::DayName(1), u"zondag");
    EXPECT_EQ(Nsdatum::DayName(7), u"zaterdag");
    EXPECT_EQ(Nsdatum::DayName(0), QString());
    EXPECT_EQ(Nsdatum::DayName(8), QString());
    EXPECT_EQ(Nsdatum::MonthName(1), u"januari");
    EXPECT_EQ(Nsdatum::MonthName(12), u"december");
    EXPECT_EQ(Nsdatum::MonthName(13), u"?");
    EXPECT_EQ(Nsdatum::MonthName(0), u"0");
    EXPECT_EQ(Nsdatum::MonthName(14), u"0");
}

QString naarEngels(const QString& tekst)
{
    if (tekst == u"maart")
        return u"March"_s;
    if (tekst == u"?")
        return u"unknown"_s;
    if (tekst == u"maandag")
        return u"Monday"_s;
    // MonthName(0) has to stay "0" despite this entry, which shows that the fallback text bypasses
    // translation.
    if (tekst == u"0")
        return u"zero"_s;
    return {};
}

TEST(NsdatumNamen, NamesPassThroughVertaal)
{
    const Dienstvervanging vertaling(&ClsDiensten::vertaling, &naarEngels);
    EXPECT_EQ(Nsdatum::MonthName(3), u"March");
    EXPECT_EQ(Nsdatum::MonthName(13), u"unknown");
    EXPECT_EQ(Nsdatum::MonthName(0), u"0");
    EXPECT_EQ(Nsdatum::DayName(2), u"Monday");
    EXPECT_EQ(Nsdatum::DayName(2, false), u"maandag");
}

TEST(NsdatumMonthNumber, LooksTheWordUpExactly)
{
    // A word that is not a key gives 13, just as "?" and "unknown" do, so the result alone cannot
    // tell them apart; empty text gives 14.
    for (const auto& [woord, maand] :
         {std::pair{u"maart", 3}, {u"mrt", 3}, {u"maa", 3}, {u"may", 5}, {u"mei", 5},
          {u"oktober", 10}, {u"okt", 10}, {u"oct", 10}, {u"juni", 6}, {u"augustus", 8},
          {u"00", 0}, {u"0", 0}, {u"09", 9}, {u"12", 12}, {u"?", 13}, {u"unknown", 13},
          {u"empty", 14}, {u"", 14},
          // Not keys: the lookup neither trims nor lower-cases.
          {u"13", 13}, {u"010", 13}, {u"sept", 13}, {u"febr", 13}, {u"Maart", 13},
          {u"oct.", 13}, {u" mei", 13}}) {
        EXPECT_EQ(Nsdatum::MonthNumber(QString::fromUtf16(woord)), maand)
            << QString::fromUtf16(woord).toStdString();
    }
}

TEST(NsdatumOrderDates, PutsTheEarlierFirst)
{
    ClsDatum a = D(1, 1, 1950);
    ClsDatum b = D(1, 1, 1900);
    Nsdatum::OrderDates(a, b);
    EXPECT_EQ(a, D(1, 1, 1900));
    EXPECT_EQ(b, D(1, 1, 1950));
    Nsdatum::OrderDates(a, b);
    EXPECT_EQ(a, D(1, 1, 1900));
}

// Takes years first whereas Maak takes days first: duur(50, 2, 14) calls Maak(14, 2, 50).
ClsDatum duur(int jaren, int maanden, int dagen, DatumKwalificatie k = EX)
{
    return ClsDatum(ClsDatum::Maak(dagen, maanden, jaren, k).waarde(), true);
}

struct Tussenpoos
{
    // Also becomes the test name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* naam;
    ClsDatum a;
    ClsDatum b;
    ClsDatum verwacht;
};

class NsdatumDateInterval : public testing::TestWithParam<Tussenpoos>
{
};

TEST_P(NsdatumDateInterval, CountsYearsMonthsAndDaysInEitherOrder)
{
    const Tussenpoos& t = GetParam();
    EXPECT_EQ(Nsdatum::DateInterval(t.a, t.b), t.verwacht);
    EXPECT_EQ(Nsdatum::DateInterval(t.b, t.a), t.verwacht);
    // Interval overwrites the date it is called on, hence the copy.
    ClsDatum d = t.a;
    d.Interval(t.b);
    EXPECT_EQ(d, t.verwacht);
}

// Expected when both dates are VOOR or both are NA: no number of years can then be given.
ClsDatum onbekendeDuur()
{
    ClsDatum d;
    d.zetJaar(OJ);
    return d;
}

// Borrowed days come from the earlier date's month: 31 January to 1 March is 1 - 31 + 31 = 1 day
// and 1 month. October 1582 lends only 21, so 3 October to 2 November is 2 - 3 + 21 = 20 days.
// From 10 BC to AD 10 is 19 years, there being no year zero between them. With an unknown year the
// months still wrap, 1 - 3 - 1 + 12 = 9, but nothing is taken from the year.
INSTANTIATE_TEST_SUITE_P(
    Tabel, NsdatumDateInterval,
    testing::Values(
        Tussenpoos{"halveEeuw", D(1, 1, 1900), D(15, 3, 1950), duur(50, 2, 14)},
        Tussenpoos{"maandLenen", D(31, 1, 1900), D(1, 3, 1900), duur(0, 1, 1)},
        Tussenpoos{"jaarLenen", D(20, 12, 1900), D(10, 1, 1901), duur(0, 0, 21)},
        Tussenpoos{"voorChristus", D(5, 3, 100, EX, VC), D(1, 1, 50, EX, VC), duur(49, 9, 27)},
        Tussenpoos{"overDeJaartelling", J(10, EX, VC), J(10), duur(19, GM, GD)},
        Tussenpoos{"jaarNul", J(0), J(1), duur(1, GM, GD)},
        Tussenpoos{"beideVoor", J(1900, VOOR), J(1950, VOOR), onbekendeDuur()},
        Tussenpoos{"beideNa", J(1900, NA), J(1950, NA), onbekendeDuur()},
        Tussenpoos{"voorTotExact", J(1900, VOOR), J(1950), duur(50, GM, GD, NA)},
        Tussenpoos{"totOmstreeks", J(1900), J(1950, CA), duur(50, GM, GD, CA)},
        Tussenpoos{"onbekendJaarLeentNiet", D(5, 3, OJ), D(1, 1, 1900),
                   duur(ClsDatum::GeenJaar, 9, 27)},
        // Month 0 has no length to borrow; the days never go negative.
        Tussenpoos{"maandNul", D(5, 0, 1700), D(3, 1, 1700), duur(0, 0, 3)},
        Tussenpoos{"geenDag", D(GD, 3, 1900), D(5, 6, 1950), duur(50, 3, GD)},
        // Only real days count across the calendar change of October 1582.
        Tussenpoos{"inOktober1582", D(1, 10, 1582), D(20, 10, 1582), duur(0, 0, 9)},
        Tussenpoos{"uitOktober1582", D(20, 10, 1582), D(5, 11, 1582), duur(0, 0, 16)},
        Tussenpoos{"overDeWissel", D(3, 10, 1582), D(2, 11, 1582), duur(0, 0, 20)},
        // Within one year before Christ the dates sort backwards; the count must not.
        Tussenpoos{"binnenEenJaarVc", D(5, 3, 100, EX, VC), D(3, 3, 100, EX, VC), duur(0, 0, 2)}),
    [](const testing::TestParamInfo<Tussenpoos>& info) { return std::string(info.param.naam); });

} // namespace
