/*
 * Checks a moment made of a date and a time: its layout in memory, its default value, moving it by
 * hours or days, comparing it and writing it as text. Most of the weight lies in a table of time
 * shifts, which covers carries over day, month and year and the moments that cannot be moved and
 * must stay unchanged.
 */
#include "dates/ClsDatumEnTijd.h"

#include "dates/DatumTesthulp.h"
#include "platform/NsLocale.h"

#include <gtest/gtest.h>

#include <cstring>

// Declared outside the unnamed namespace because gtest finds it through the namespace of
// ClsDatumEnTijd, the global one.
void PrintTo(const ClsDatumEnTijd& m, std::ostream* os)
{
    PrintTo(m.datum(), os);
    *os << " " << m.tijd().Tekst(3).toStdString();
}

using namespace datumtest;
using namespace Qt::StringLiterals;

namespace {

// Builds a moment from a date and the parts of a time. It also serves for impossible values such
// as 24:30, which the table below needs.
ClsDatumEnTijd M(ClsDatum d, int u, int m, int s = 0, int h = 0)
{
    return {d, ClsTijd(ClsTijd::Pak(u, m, s, h))};
}

// Pins the order and the packing of both words; swapping the members or changing either packing
// breaks this test. The bytes are copied out with memcpy, since reading the object through a
// uint32_t pointer is not allowed by the language.
TEST(ClsDatumEnTijd, StoredAsDateWordThenTimeWord)
{
    const ClsDatumEnTijd m = M(D(12, 3, 1700), 9, 5, 3, 7);
    uint32_t woorden[2];
    std::memcpy(woorden, &m, sizeof woorden);
    EXPECT_EQ(woorden[0], 0x00C30D48u);
    EXPECT_EQ(woorden[1], 0x02450C07u);
}

TEST(ClsDatumEnTijd, DefaultIsTheEmptyDateWithTheCurrentTime)
{
    const ClsDatumEnTijd m;
    EXPECT_TRUE(m.datum().isLeeg());
    const ClsTijd nu(ClsTijd::NuWaarde());
    // The moment was made before nu, so its time is not later, unless midnight passed in between;
    // the hour of nu is then 0.
    EXPECT_TRUE(ClsTijd::Vergelijk(m.tijd(), nu) <= 0 || nu.uren() == 0);
}

// One shift: the start, the four amounts, the moment expected and the return value expected. In
// rows where verschoven is false, verwacht repeats van, so a refused shift must leave the moment
// untouched.
struct Verschuiving
{
    const char* naam;
    ClsDatumEnTijd van;
    int16_t uren, minuten, seconden, honderdsten;
    ClsDatumEnTijd verwacht;
    bool verschoven;
};

class ClsDatumEnTijdTelTijdOp : public testing::TestWithParam<Verschuiving>
{
};

TEST_P(ClsDatumEnTijdTelTijdOp, MovesTheMomentWithCarry)
{
    const Verschuiving& v = GetParam();
    ClsDatumEnTijd m = v.van;
    EXPECT_EQ(m.TelTijdOp(v.uren, v.minuten, v.seconden, v.honderdsten), v.verschoven);
    EXPECT_EQ(m, v.verwacht);
}

// Carries run through all parts: 50 + 60 hundredths make 1 second and 10 hundredths. 32767 hours,
// the most an int16_t holds, are 1365 days and 7 hours, so noon on 1 January 2000 becomes 19:00 on
// 27 September 2003. 24:00 is accepted as a start and 24:30 is not. A start in 1899 is refused
// even though an hour later falls in 1900.
INSTANTIATE_TEST_SUITE_P(
    Tabel, ClsDatumEnTijdTelTijdOp,
    testing::Values(
        Verschuiving{"uurOverJaarwissel", M(D(31, 12, 2020), 23, 30), 1, 0, 0, 0,
                     M(D(1, 1, 2021), 0, 30), true},
        Verschuiving{"halfUurTerug", M(D(31, 12, 2020), 23, 30), 0, -30, 0, 0,
                     M(D(31, 12, 2020), 23, 0), true},
        Verschuiving{"honderdsten", M(D(1, 6, 2020), 10, 0, 0, 50), 0, 0, 0, 60,
                     M(D(1, 6, 2020), 10, 0, 1, 10), true},
        Verschuiving{"terugOverSchrikkeldag", M(D(1, 3, 2000), 0, 10), -1, 0, 0, 0,
                     M(D(29, 2, 2000), 23, 10), true},
        Verschuiving{"veleUren", M(D(1, 1, 2000), 12, 0), 32767, 0, 0, 0,
                     M(D(27, 9, 2003), 19, 0), true},
        Verschuiving{"kwalificatieBlijft", M(D(31, 12, 2020, CA), 23, 30), 1, 0, 0, 0,
                     M(D(1, 1, 2021, CA), 0, 30), true},
        Verschuiving{"vierentwintigUur", M(D(5, 5, 2020), 24, 0), 0, 30, 0, 0,
                     M(D(6, 5, 2020), 0, 30), true},
        // Exactly midnight is a time, not "no time".
        Verschuiving{"middernacht", M(D(31, 12, 2020), 23, 30), 0, 30, 0, 0,
                     {D(1, 1, 2021), ClsTijd(1u)}, true},
        Verschuiving{"voor1900", M(D(31, 12, 1899), 23, 30), 1, 0, 0, 0,
                     M(D(31, 12, 1899), 23, 30), false},
        // No instant exists for these: the moment stays as it is.
        Verschuiving{"geenDag", M(D(GD, 12, 2020), 23, 30), 1, 0, 0, 0,
                     M(D(GD, 12, 2020), 23, 30), false},
        Verschuiving{"onmogelijkeDag", M(D(31, 2, 2020), 23, 30), 1, 0, 0, 0,
                     M(D(31, 2, 2020), 23, 30), false},
        Verschuiving{"onmogelijkeTijd", M(D(1, 2, 2020), 24, 30), 1, 0, 0, 0,
                     M(D(1, 2, 2020), 24, 30), false},
        Verschuiving{"voorChristus", M(D(1, 2, 2020, EX, VC), 10, 0), 1, 0, 0, 0,
                     M(D(1, 2, 2020, EX, VC), 10, 0), false}),
    [](const testing::TestParamInfo<Verschuiving>& info) { return std::string(info.param.naam); });

// The time counts only when the dates are equal. An empty date comes before a real one, even one
// before Christ, however late its time is.
TEST(ClsDatumEnTijd, VergelijkByDateThenTime)
{
    EXPECT_EQ(ClsDatumEnTijd::Vergelijk(M(D(1, 1, 2000), 8, 0), M(D(1, 1, 2000), 9, 0)), -1);
    EXPECT_EQ(ClsDatumEnTijd::Vergelijk(M(D(2, 1, 2000), 8, 0), M(D(1, 1, 2000), 9, 0)), 1);
    EXPECT_EQ(ClsDatumEnTijd::Vergelijk(M(D(1, 1, 2000), 9, 0), M(D(1, 1, 2000), 9, 0)), 0);
    EXPECT_EQ(ClsDatumEnTijd::Vergelijk(M(ClsDatum(), 23, 59), M(D(1, 1, 1, EX, VC), 0, 1)), -1);
}

TEST(ClsDatumEnTijd, TelDagenOpKeepsTheTime)
{
    ClsDatumEnTijd m = M(D(1, 3, 2000), 8, 0);
    m.TelDagenOp(-1);
    EXPECT_EQ(m, M(D(29, 2, 2000), 8, 0));
}

TEST(ClsDatumEnTijd, AlsTekstIsDateBlankTime)
{
    const QString sep = NsLocale::datumScheidingsteken();
    EXPECT_EQ(M(D(25, 12, 1900), 9, 5, 3, 7).AlsTekst(),
              u"25"_s + sep + u"12"_s + sep + u"1900 09:05:03:07"_s);
    // The blank is written even when date and time are both empty.
    EXPECT_EQ(ClsDatumEnTijd(ClsDatum(), ClsTijd(0u)).AlsTekst(), u" ");
}

TEST(ClsDatumEnTijd, NuIsTodayAndNow)
{
    const ClsDatumEnTijd nu = ClsDatumEnTijd::Nu();
    ClsDatum vandaag;
    vandaag.Vandaag();
    // Midnight may pass between the two readings.
    EXPECT_LE(ClsDatum::Vergelijk(nu.datum(), vandaag), 0);
    EXPECT_GE(ClsDatum::Vergelijk(nu.datum().TelDagenOp(1), vandaag), 0);
    // Time word 0 stands for no time, so the current time must not be 0 even at midnight.
    EXPECT_NE(nu.tijd().waarde(), 0u);
}

} // namespace
