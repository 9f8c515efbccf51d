/*
 * Checks ClsDatum from its packed 32-bit word up to calendar arithmetic. Most groups are
 * table-driven: a row struct feeds a parameterised fixture whose TEST_P body runs once per row.
 * Other checks go beyond tables: the order is compared with a ranking over a large grid of dates,
 * weekdays, weeks and day steps with QDate, and Vandaag with the clock. The tables for stepping
 * and for MaakExact rest on one calendar: Julian up to 4 October 1582, Gregorian from 15 October,
 * and 1 before Christ followed directly by year 1.
 */
#include "dates/ClsDatum.h"

#include "dates/DatumTesthulp.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

using namespace datumtest;

namespace {

// The expected words spell out the fields: bit 0 is the era, the year starts at bit 1, the month
// at bit 16, the day at bit 20 and the qualifier at bit 26. For 12 March 1700, 1700 << 1 is 0xD48,
// 3 << 16 is 0x30000 and 12 << 20 is 0xC00000, together 0x00C30D48.
TEST(ClsDatum, BitLayoutOfTheStoredWord)
{
    EXPECT_EQ(D(12, 3, 1700).waarde(), 0x00C30D48u);
    // Absent parts have codes of their own instead of zeros: month 14 and day 33 together give the
    // 0x021E0000 in this word.
    EXPECT_EQ(J(1700).waarde(), 0x021E0D48u);
    EXPECT_EQ(J(1700, CA).waarde(), 0x0A1E0D48u);
    EXPECT_EQ(J(100, EX, VC).waarde(), 0x021E00C9u);
    // Even with a high year, the last qualifier and the era bit set, the top four bits stay clear.
    EXPECT_EQ(D(31, 12, 16380, NA, VC).waarde() >> 28, 0u);

    const ClsDatum d(0x00C30D48u);
    EXPECT_EQ(d.dag(), 12);
    EXPECT_EQ(d.maand(), 3);
    EXPECT_EQ(d.jaar(), 1700);
    EXPECT_EQ(d.kwalificatie(), EX);
    EXPECT_FALSE(d.voorChristus());

    // In a record the word lies as four little-endian bytes.
    const uint32_t w = d.waarde();
    unsigned char bytes[4];
    std::memcpy(bytes, &d, 4);
    EXPECT_EQ(bytes[0], w & 0xFF);
    EXPECT_EQ(bytes[3], w >> 24);
}

// Six bits remain for the day and four for the month, so 64 + 7 becomes 7 and 16 + 2 becomes 2:
// values are cut, not refused. The start date has a qualifier and an era, and the result must
// equal an exact date after Christ, so neither may linger.
TEST(ClsDatum, ZetDagMaandJaarKeepsTheLowBitsOnly)
{
    ClsDatum d = D(5, 5, 5, NA, VC);
    d.ZetDagMaandJaar(64 + 7, 16 + 2, 0x8000 + 1999);
    EXPECT_EQ(d, D(7, 2, 1999));
}

// The calendar has no year 0, so the one-argument constructor replaces it in a stored word, while
// passing true takes the word unchanged. The zero word also has year 0, but it must stay the empty
// date.
TEST(ClsDatum, CheckingConstructorTurnsYearZeroIntoOneBeforeChrist)
{
    const uint32_t jaarNul = D(12, 3, 0).waarde();
    EXPECT_EQ(ClsDatum(jaarNul), D(12, 3, 1, EX, VC));
    EXPECT_EQ(ClsDatum(jaarNul, true).waarde(), jaarNul);
    EXPECT_TRUE(ClsDatum(0u).isLeeg());
    EXPECT_EQ(ClsDatum(D(12, 3, 1700).waarde()), D(12, 3, 1700));
}

// One comparison, with verwacht as the sign of a against b. The naam becomes part of the test
// name, so it must be unique and hold only letters, digits or underscores.
struct Volgorde
{
    const char* naam;
    ClsDatum a;
    ClsDatum b;
    int verwacht;
};

class ClsDatumVergelijk : public testing::TestWithParam<Volgorde>
{
};

// A row states one direction and the body derives the other. The two yes/no functions must agree
// with the three-way result, so on a tie both give false.
TEST_P(ClsDatumVergelijk, GivesTheTotalOrderBothWays)
{
    const Volgorde& v = GetParam();
    EXPECT_EQ(ClsDatum::Vergelijk(v.a, v.b), v.verwacht);
    EXPECT_EQ(ClsDatum::Vergelijk(v.b, v.a), -v.verwacht);
    EXPECT_EQ(ClsDatum::Kleiner(v.a, v.b), v.verwacht < 0);
    EXPECT_EQ(DatumVergelijkGroter(v.a, v.b), v.verwacht > 0);
}

// The rank runs from the empty date through unknown years and years before Christ to years after
// it. Then year, month and day decide in turn, and a qualifier counts only between dates equal up
// to there: "after 1699" still sorts below "before 1700". Absent parts come before unknown ones,
// and unknown ones before 0 and the known values. "About" ranks as exact, and "before March" ties
// with March. Before Christ the larger year comes first, and so does the larger month.
INSTANTIATE_TEST_SUITE_P(
    Tabel, ClsDatumVergelijk,
    testing::Values(
        Volgorde{"leegGelijk", ClsDatum(), ClsDatum(), 0},
        Volgorde{"leegVoorOpenJaar", ClsDatum(), D(1, 1, OJ), -1},
        Volgorde{"leegVoorAlles", ClsDatum(), D(1, 1, 1, VOOR, VC), -1},
        Volgorde{"openJaarVoorJaar", D(GD, GM, OJ), J(1, EX, VC), -1},
        Volgorde{"openJarenGelijk", D(1, 3, OJ), D(GD, 5, ClsDatum::GeenJaar, NA), 0},
        Volgorde{"voorVoorExact", J(1700, VOOR), J(1700), -1},
        Volgorde{"exactVoorNa", J(1700), J(1700, NA), -1},
        Volgorde{"omstreeksGelijkAanExact", J(1700, CA), J(1700), 0},
        Volgorde{"voorMaartGelijkAanMaart", D(GD, 3, 1700, VOOR), D(GD, 3, 1700), 0},
        Volgorde{"voorDagVoorDag", D(12, 3, 1700, VOOR), D(12, 3, 1700), -1},
        Volgorde{"jaarGaatVoorKwalificatie", J(1699, NA), J(1700, VOOR), -1},
        Volgorde{"vijfVcVoorVierVc", J(5, EX, VC), J(4, EX, VC), -1},
        Volgorde{"vcMaartVoorFebruari", D(GD, 3, 5, EX, VC), D(GD, 2, 5, EX, VC), -1},
        Volgorde{"vcVoorNc", J(1, EX, VC), J(1), -1},
        Volgorde{"geenMaandVoorOnbekend", J(1700), D(GD, OM, 1700), -1},
        Volgorde{"onbekendeMaandVoorNul", D(GD, OM, 1700), D(GD, 0, 1700), -1},
        Volgorde{"maandNulVoorJanuari", D(GD, 0, 1700), D(GD, 1, 1700), -1},
        Volgorde{"geenDagVoorOnbekend", D(GD, 3, 1700), D(OD, 3, 1700), -1},
        Volgorde{"onbekendeDagVoorDag", D(OD, 3, 1700), D(0, 3, 1700), -1},
        Volgorde{"dagen", D(12, 3, 1700), D(13, 3, 1700), -1},
        Volgorde{"openDagenNegerenKwalificatie", D(OD, 3, 1700, NA), D(OD, 3, 1700, VOOR), 0},
        // An open part sorts before the known ones of its year or month, whatever the qualifiers.
        Volgorde{"naJaarVoorMaandVanDatJaar", J(1900, NA), D(3, 4, 1900), -1},
        Volgorde{"exactJaarVoorVoorMaand", J(1900), D(GD, 3, 1900, VOOR), -1},
        Volgorde{"naMaandVoorDagVanDieMaand", D(GD, 3, 1900, NA), D(1, 3, 1900), -1},
        Volgorde{"geenMaandVoorOnbekendeOokBijVoor", J(1900), D(GD, OM, 1900, VOOR), -1},
        Volgorde{"naJaarVoorOnbekendeMaand", J(1900, NA), D(GD, OM, 1900), -1},
        Volgorde{"maandBuitenBereikEerst", D(GD, 15, 1900), D(GD, 1, 1900), -1},
        Volgorde{"dagBuitenBereikEerst", D(40, 3, 1900), D(0, 3, 1900), -1},
        Volgorde{"jaarBuitenBereikEerst", J(16383), J(1), -1},
        Volgorde{"vcJaarBuitenBereikLaatst", J(1, EX, VC), J(16383, EX, VC), -1}),
    [](const testing::TestParamInfo<Volgorde>& info) { return std::string(info.param.naam); });

// Three dates in ascending order: each pair must say so, the outer pair too.
struct Drietal
{
    const char* naam;
    ClsDatum a;
    ClsDatum b;
    ClsDatum c;
};

class ClsDatumVergelijkDrietal : public testing::TestWithParam<Drietal>
{
};

// A rule made for pairs can hold between neighbours and still fail on the outer pair, for instance
// where a qualifier meets an open part. The result of a sort would then depend on the order of its
// input.
TEST_P(ClsDatumVergelijkDrietal, IsTransitive)
{
    const Drietal& t = GetParam();
    EXPECT_EQ(ClsDatum::Vergelijk(t.a, t.b), -1);
    EXPECT_EQ(ClsDatum::Vergelijk(t.b, t.c), -1);
    EXPECT_EQ(ClsDatum::Vergelijk(t.a, t.c), -1);
}

// In the first row "after 1900" stays below an unknown month of 1900, and that below 3 April 1900:
// the open part decides, although the qualifier points to a later time.
INSTANTIATE_TEST_SUITE_P(
    Tabel, ClsDatumVergelijkDrietal,
    testing::Values(
        Drietal{"naJaarOnbekendeMaandDag", J(1900, NA), D(GD, OM, 1900), D(3, 4, 1900)},
        Drietal{"naJaarNaMaandLatereMaand", J(1900, NA), D(GD, 3, 1900, NA), D(GD, 5, 1900)},
        Drietal{"jaarMaandVoorLatereMaand", J(1900), D(GD, 2, 1900), D(GD, 3, 1900, VOOR)},
        Drietal{"voorMaandOnbekendeDagDag", D(GD, 3, 1900, VOOR), D(OD, 3, 1900, NA), D(5, 3, 1900, VOOR)},
        Drietal{"voorExactNaOpEenDag", D(5, 3, 1900, VOOR), D(5, 3, 1900, CA), D(5, 3, 1900, NA)},
        Drietal{"openJaarVcNc", D(GD, GM, OJ, NA), J(4, NA, VC), J(1, VOOR)},
        Drietal{"vcOpenDelenEerst", J(5, NA, VC), D(GD, 12, 5, VOOR, VC), D(GD, 2, 5, EX, VC)}),
    [](const testing::TestParamInfo<Drietal>& info) { return std::string(info.param.naam); });

// Every kind of part with every qualifier: the order must be the order of one ranking, so
// that every sort and binary search by dates has one result. A comparison that agrees for
// every pair with the count of values below each value is such an order.
TEST(ClsDatum, VergelijkIsOneTotalOrderOverEveryKindOfDate)
{
    // The grid has the empty date plus, for each of 4 qualifiers, 2 dates with an open year and 5
    // x 6 x 6 combinations: 1 + 4 x 182 = 729 dates. Month 15 and day 40 are among them because
    // the bit fields can hold such values.
    std::vector<ClsDatum> datums{ClsDatum()};
    const DatumKwalificatie kwalificaties[] = {EX, VOOR, CA, NA};
    for (const DatumKwalificatie k : kwalificaties) {
        datums.push_back(D(GD, GM, OJ, k));
        datums.push_back(D(4, 3, ClsDatum::GeenJaar, k));
        for (const auto& [jaar, vc] : {std::pair{1900, false}, {1901, false}, {16383, false}, {5, true}, {4, true}}) {
            for (const int maand : {GM, OM, 0, 3, 4, 15}) {
                for (const int dag : {GD, OD, 0, 3, 31, 40})
                    datums.push_back(D(dag, maand, jaar, k, vc));
            }
        }
    }
    // Holds for each date how many dates sort strictly below it; dates that tie end with the same
    // count.
    std::vector<int> lager(datums.size(), 0);
    for (size_t i = 0; i < datums.size(); ++i) {
        for (size_t j = 0; j < datums.size(); ++j) {
            const int r = ClsDatum::Vergelijk(datums[i], datums[j]);
            // With i equal to j this also forces a date to compare as 0 with itself. ASSERT ends
            // the test at the first bad pair, where EXPECT could report from over half a million.
            ASSERT_EQ(r, -ClsDatum::Vergelijk(datums[j], datums[i]));
            lager[i] += r > 0 ? 1 : 0;
        }
    }
    for (size_t i = 0; i < datums.size(); ++i) {
        for (size_t j = 0; j < datums.size(); ++j) {
            // The counts give the ranking that Vergelijk must reproduce. A cycle a < b < c < a
            // among three dates would give all three the same count and so rang 0, while Vergelijk
            // answers -1, and the check below fails.
            const int rang = lager[i] < lager[j] ? -1 : (lager[i] > lager[j] ? 1 : 0);
            ASSERT_EQ(ClsDatum::Vergelijk(datums[i], datums[j]), rang)
                << testing::PrintToString(datums[i]) << " / " << testing::PrintToString(datums[j]);
            // Equal keys exactly for dates that compare equal.
            ASSERT_EQ(ClsDatum::Volgordesleutel(datums[i]) == ClsDatum::Volgordesleutel(datums[j]), rang == 0);
            // The short key in the same order.
            const uint32_t a = ClsDatum::KorteVolgordesleutel(datums[i]);
            const uint32_t b = ClsDatum::KorteVolgordesleutel(datums[j]);
            // The keys are compared, not subtracted, because an unsigned difference never becomes
            // negative.
            ASSERT_EQ(a < b ? -1 : (a > b ? 1 : 0), rang);
        }
    }
}

struct Weekdag
{
    ClsDatum datum;
    // Runs from 1 for Sunday to 7 for Saturday; 0 marks a date without a usable day, -1 a year
    // before Christ.
    int dag;
};

class ClsDatumDagVanDeWeek : public testing::TestWithParam<Weekdag>
{
};

TEST_P(ClsDatumDagVanDeWeek, NumbersSundayAsOne)
{
    EXPECT_EQ(GetParam().datum.DagVanDeWeek(), GetParam().dag);
}

// The calendar change: Thursday 4 October 1582 is followed by Friday 15 October.
INSTANTIATE_TEST_SUITE_P(Tabel, ClsDatumDagVanDeWeek,
                         testing::Values(Weekdag{D(15, 10, 1582), 6}, Weekdag{D(4, 10, 1582), 5},
                                         Weekdag{D(1, 1, 2000), 7}, Weekdag{D(25, 12, 1900), 3},
                                         Weekdag{D(1, 1, 1), 7}, Weekdag{J(1700), 0},
                                         Weekdag{D(0, 3, 1700), 0}, Weekdag{D(5, 3, 44, EX, VC), -1}));

// Zeller's formula itself counts January and February as months 13 and 14 of the year before.
// Callers must still pass ordinary month numbers, because month 13 gives -1.
TEST(ClsDatum, BerekenDagVanDeWeekRefusesYearsBelowOne)
{
    EXPECT_EQ(ClsDatum::BerekenDagVanDeWeek(0, 1, 1), -1);
    EXPECT_EQ(ClsDatum::DagVanDeWeekZeller(2000, 13, 1, false), -1);
}

// An ISO week belongs to the year that holds its Thursday. So Friday 1 January 2021 still falls in
// week 53 of 2020, and Tuesday 31 December 2024 already in week 1 of 2025. A date without a day
// gives 0, one before Christ -1.
TEST(ClsDatum, WeeknummerFollowsIsoWeeks)
{
    EXPECT_EQ(D(1, 1, 2021).Weeknummer(), 53);
    EXPECT_EQ(D(4, 1, 2021).Weeknummer(), 1);
    EXPECT_EQ(D(31, 12, 2024).Weeknummer(), 1);
    EXPECT_EQ(D(29, 12, 2008).Weeknummer(), 1);
    EXPECT_EQ(D(28, 12, 2020).Weeknummer(), 53);
    EXPECT_EQ(D(GD, 3, 2021).Weeknummer(), 0);
    EXPECT_EQ(D(1, 3, 44, EX, VC).Weeknummer(), -1);
    // This Sunday ends a week whose Thursday lies before Christ. Only a real week number is
    // required here, not the 0 or -1 of a refused date.
    EXPECT_GE(D(2, 1, 1).Weeknummer(), 1);
}

TEST(ClsDatum, WeekRunsOnAcrossTheCalendarChange)
{
    // Thursday 4 and Friday 15 October 1582 lie in one week; Monday 18 starts the next.
    const int week = D(4, 10, 1582).Weeknummer();
    // Plain subtraction of the day numbers gives 11 days between the 4th and the 15th, yet they
    // are consecutive days and must share a week.
    EXPECT_EQ(D(15, 10, 1582).Weeknummer(), week);
    EXPECT_EQ(D(17, 10, 1582).Weeknummer(), week);
    EXPECT_EQ(D(18, 10, 1582).Weeknummer(), week + 1);
}

// QDate knows the Gregorian calendar; two centuries of days must agree with it.
TEST(ClsDatum, AgreesWithQDateOnWeekdaysWeeksAndNextDays)
{
    for (QDate q(1900, 1, 1); q < QDate(2101, 1, 1); q = q.addDays(1)) {
        const ClsDatum d = D(q.day(), q.month(), q.year());
        // QDate counts from Monday as 1 to Sunday as 7; % 7 + 1 turns Monday into 2 and Sunday
        // into 1, the numbering used here.
        ASSERT_EQ(d.DagVanDeWeek(), q.dayOfWeek() % 7 + 1) << q.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(d.Weeknummer(), q.weekNumber()) << q.toString(Qt::ISODate).toStdString();
        const QDate m = q.addDays(1);
        ASSERT_EQ(d.TelDagenOp(1), D(m.day(), m.month(), m.year()))
            << q.toString(Qt::ISODate).toStdString();
    }
}

// One step: van moved by dagen, which may be negative, must give verwacht.
struct Dagstap
{
    const char* naam;
    ClsDatum van;
    int dagen;
    ClsDatum verwacht;
};

class ClsDatumTelDagenOp : public testing::TestWithParam<Dagstap>
{
};

TEST_P(ClsDatumTelDagenOp, MovesByDays)
{
    EXPECT_EQ(GetParam().van.TelDagenOp(GetParam().dagen), GetParam().verwacht);
}

// The long steps count leap days: 2000 to 2100 has 25 of them, so 100 x 365 + 25 = 36525, and the
// 40 years before year 1 have 10, so 14610. October 1582 has 21 days, so 1 October plus 21 is 1
// November and plus 25 is 5 November. The result is exact whatever the qualifier was, even for a
// step of 0.
INSTANTIATE_TEST_SUITE_P(
    Tabel, ClsDatumTelDagenOp,
    testing::Values(
        Dagstap{"jaarwissel", D(31, 12, 2000), 1, D(1, 1, 2001)},
        Dagstap{"geenSchrikkeljaar1900", D(28, 2, 1900), 1, D(1, 3, 1900)},
        Dagstap{"schrikkeljaar2000", D(28, 2, 2000), 1, D(29, 2, 2000)},
        Dagstap{"naarVoorChristus", D(1, 1, 1), -1, D(31, 12, 1, EX, VC)},
        Dagstap{"uitVoorChristus", D(31, 12, 1, EX, VC), 1, D(1, 1, 1)},
        Dagstap{"binnenVoorChristus", D(1, 3, 44, EX, VC), 1, D(2, 3, 44, EX, VC)},
        Dagstap{"schrikkeljaarVijfVc", D(28, 2, 5, EX, VC), 1, D(29, 2, 5, EX, VC)},
        Dagstap{"resultaatIsExact", D(1, 3, 1700, CA), 1, D(2, 3, 1700)},
        Dagstap{"julijaans1500", D(28, 2, 1500), 1, D(29, 2, 1500)},
        Dagstap{"overDeKalenderwissel", D(4, 10, 1582), 1, D(15, 10, 1582)},
        Dagstap{"terugOverDeWissel", D(15, 10, 1582), -1, D(4, 10, 1582)},
        Dagstap{"tweeentwintigOktober1582", D(21, 10, 1582), 1, D(22, 10, 1582)},
        Dagstap{"eindOktober1582", D(31, 10, 1582), 1, D(1, 11, 1582)},
        Dagstap{"oktober1582Bereikbaar", D(1, 10, 1582), 25, D(5, 11, 1582)},
        Dagstap{"terugInNovember1582", D(1, 11, 1582), -1, D(31, 10, 1582)},
        Dagstap{"eeuw", D(1, 1, 2000), 36525, D(1, 1, 2100)},
        Dagstap{"eeuwTerug", D(1, 1, 2100), -36525, D(1, 1, 2000)},
        Dagstap{"vierhonderdJaar", D(1, 1, 2000), 146097, D(1, 1, 2400)},
        Dagstap{"veertigJaarVc", D(1, 1, 1), -14610, D(1, 1, 40, EX, VC)},
        Dagstap{"nulDagen", D(7, 7, 1777, NA), 0, D(7, 7, 1777)},
        // A year 0 stands for 1 before Christ.
        Dagstap{"jaarNul", D(31, 12, 0), 1, D(1, 1, 1)}),
    [](const testing::TestParamInfo<Dagstap>& info) { return std::string(info.param.naam); });

// A million days is about 2738 years, which keeps both round trips within the years a date can
// hold, so they must return exactly to the start.
TEST(ClsDatum, TelDagenOpSurvivesTheExtremeCounts)
{
    const ClsDatum d = D(1, 1, 2000);
    EXPECT_EQ(d.TelDagenOp(1000000).TelDagenOp(-1000000), d);
    const ClsDatum vc = D(1, 1, 1000, EX, VC);
    EXPECT_EQ(vc.TelDagenOp(-1000000).TelDagenOp(1000000), vc);
    // Such a step leads millions of years past the year field, so only a non-empty result is
    // required. The minimum is a case of its own: its negation does not fit in an int.
    EXPECT_FALSE(d.TelDagenOp(std::numeric_limits<int>::min()).isLeeg());
    EXPECT_FALSE(d.TelDagenOp(std::numeric_limits<int>::max()).isLeeg());
}

struct Exactmaking
{
    const char* naam;
    ClsDatum van;
    ClsDatum verwacht;
};

class ClsDatumMaakExact : public testing::TestWithParam<Exactmaking>
{
};

// MaakExact changes the date in place, and the parameter is const, so the body works on a copy.
TEST_P(ClsDatumMaakExact, GivesTheNearestExactDate)
{
    ClsDatum d = GetParam().van;
    d.MaakExact();
    EXPECT_EQ(d, GetParam().verwacht);
}

// "Before" goes one step back and "after" one step forward, in the smallest unit the date has: a
// day, a month or a year. "Before January 1700" thus becomes December 1699, without a day. "About"
// and an unknown year offer no such step and stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Tabel, ClsDatumMaakExact,
    testing::Values(
        Exactmaking{"voorEersteDag", D(1, 3, 1700, VOOR), D(28, 2, 1700)},
        Exactmaking{"voorDag", D(12, 3, 1700, VOOR), D(11, 3, 1700)},
        Exactmaking{"voorMaand", D(GD, 3, 1700, VOOR), D(GD, 2, 1700)},
        Exactmaking{"voorJanuari", D(GD, 1, 1700, VOOR), D(GD, 12, 1699)},
        Exactmaking{"voorJaar", J(1700, VOOR), J(1699)},
        Exactmaking{"naLaatsteDag", D(31, 12, 1700, NA), D(1, 1, 1701)},
        Exactmaking{"naDecember", D(GD, 12, 1700, NA), D(GD, 1, 1701)},
        Exactmaking{"naJaar", J(1700, NA), J(1701)},
        Exactmaking{"omstreeksBlijft", J(1700, CA), J(1700, CA)},
        Exactmaking{"openJaarBlijft", D(1, 1, OJ, VOOR), D(1, 1, OJ, VOOR)},
        // Before Christ the years count down towards the era.
        Exactmaking{"voorVc", J(100, VOOR, VC), J(101, EX, VC)},
        Exactmaking{"naVc", J(100, NA, VC), J(99, EX, VC)},
        Exactmaking{"naEenVc", J(1, NA, VC), J(1)},
        Exactmaking{"voorEen", J(1, VOOR), J(1, EX, VC)},
        Exactmaking{"naDecemberVc", D(31, 12, 100, NA, VC), D(1, 1, 99, EX, VC)},
        Exactmaking{"schrikkeldagVc", D(1, 3, 45, VOOR, VC), D(29, 2, 45, EX, VC)},
        // The ten days of October 1582 that never were.
        Exactmaking{"voorVijftienOktober1582", D(15, 10, 1582, VOOR), D(4, 10, 1582)},
        Exactmaking{"naVierOktober1582", D(4, 10, 1582, NA), D(15, 10, 1582)},
        Exactmaking{"voorNovember1582", D(1, 11, 1582, VOOR), D(31, 10, 1582)},
        Exactmaking{"naOktober1582", D(31, 10, 1582, NA), D(1, 11, 1582)}),
    [](const testing::TestParamInfo<Exactmaking>& info) { return std::string(info.param.naam); });

TEST(ClsDatum, JaarMetTekenAndKwalificatieTeken)
{
    // An "after" year gives 0, the same answer as an unknown year, while a "before" year keeps its
    // number. A caller cannot tell the first two apart by this value.
    EXPECT_EQ(J(1700, NA).JaarMetTeken(), 0);
    EXPECT_EQ(J(1700, VOOR).JaarMetTeken(), 1700);
    EXPECT_EQ(J(44, EX, VC).JaarMetTeken(), -44);
    EXPECT_EQ(D(1, 1, OJ).JaarMetTeken(), 0);

    EXPECT_EQ(J(1700).KwalificatieTeken(), QString());
    EXPECT_EQ(J(1700, VOOR).KwalificatieTeken(), u"<");
    EXPECT_EQ(J(1700, CA).KwalificatieTeken(), u"\u00B1");
    EXPECT_EQ(J(1700, NA).KwalificatieTeken(), u">");
}

TEST(ClsDatum, VandaagIsTodaysExactLocalDate)
{
    const QDate voor = QDate::currentDate();
    // Starts with another qualifier and era, so that a Vandaag that set only day, month and year
    // would be noticed.
    ClsDatum d = J(1, NA, VC);
    d.Vandaag();
    const QDate na = QDate::currentDate();
    // Midnight may pass between the two clock readings, so the date from either one is accepted.
    const bool vandaag = d == D(voor.day(), voor.month(), voor.year())
        || d == D(na.day(), na.month(), na.year());
    EXPECT_TRUE(vandaag);
}

} // namespace
