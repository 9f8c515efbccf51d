/*
 * Checks ClsTijd, a time of day packed into one 32-bit word, where 0 means that there is no time.
 * The tests build words with T and compare them with what reading text, measuring elapsed time and
 * the clock produce. Writing text and comparing start from such words as well. Because of the
 * special 0, a typed midnight is stored as 1, one hundredth of a second past it.
 */
#include "dates/ClsTijd.h"

#include <QTime>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Seconds and hundredths default to 0, so T(12, 30) is half past twelve exactly.
constexpr uint32_t T(int u, int m, int s = 0, int h = 0)
{
    return ClsTijd::Pak(u, m, s, h);
}

// The hundredths start at bit 0, the seconds at bit 10, the minutes at bit 16 and the hours at bit
// 22. For 9:05:03:07 that is 0x2400000 + 0x50000 + 0xC00 + 7 = 0x02450C07.
TEST(ClsTijd, BitLayoutOfTheStoredWord)
{
    EXPECT_EQ(T(9, 5, 3, 7), 0x02450C07u);
    EXPECT_EQ(T(24, 0), 24u << 22);
    const ClsTijd t(0x02450C07u);
    EXPECT_EQ(t.uren(), 9);
    EXPECT_EQ(t.minuten(), 5);
    EXPECT_EQ(t.seconden(), 3);
    EXPECT_EQ(t.honderdsten(), 7);
}

struct Invoer
{
    const char16_t* tekst;
    uint32_t verwacht;
};

void PrintTo(const Invoer& i, std::ostream* os)
{
    *os << '"' << QString::fromUtf16(i.tekst).toStdString() << '"';
}

class ClsTijdLeesTekst : public testing::TestWithParam<Invoer>
{
};

TEST_P(ClsTijdLeesTekst, ReadsATypedTime)
{
    // Starts from a valid time, so that text that cannot be read has to reset the word to 0
    // instead of leaving it alone.
    ClsTijd t(T(7, 7, 7, 7));
    t.LeesTekst(QString::fromUtf16(GetParam().tekst));
    EXPECT_EQ(t.waarde(), GetParam().verwacht);
}

// A missing part counts as 0, on either side of the separator. Hour 24 is allowed only with all
// other parts 0, and it stays 24 instead of turning into midnight at the start of the day.
INSTANTIATE_TEST_SUITE_P(
    Geldig, ClsTijdLeesTekst,
    testing::Values(Invoer{u"12:30", T(12, 30)}, Invoer{u"12.30", T(12, 30)},
                    Invoer{u"12h30", T(12, 30)}, Invoer{u"12:30:15:50", T(12, 30, 15, 50)},
                    Invoer{u"12:30:15", T(12, 30, 15)}, Invoer{u"12:", T(12, 0)},
                    Invoer{u":30", T(0, 30)}, Invoer{u"9", T(9, 0)}, Invoer{u"007:05", T(7, 5)},
                    Invoer{u"23:59:59:99", T(23, 59, 59, 99)},
                    // A given midnight stays apart from "no time".
                    Invoer{u"0:00", 1u}, Invoer{u"0", 1u}, Invoer{u"24:00", T(24, 0)},
                    Invoer{u"24", T(24, 0)}, Invoer{u"24:00:00:00", T(24, 0)}));

// A part with more digits than a number holds is no time, and never an exception.
INSTANTIATE_TEST_SUITE_P(
    Ongeldig, ClsTijdLeesTekst,
    testing::Values(Invoer{u"24:30", 0u}, Invoer{u"24:30:00", 0u}, Invoer{u"24:00:05", 0u},
                    Invoer{u"25:00", 0u}, Invoer{u"12:60", 0u}, Invoer{u"12:30:60", 0u},
                    Invoer{u"12:30:15:100", 0u}, Invoer{u"1:2:3:4:5", 0u}, Invoer{u"::", 0u},
                    Invoer{u"", 0u}, Invoer{u"12 : 30", 0u}, Invoer{u"1230", 0u},
                    Invoer{u"12:3a", 0u}, Invoer{u"12:30.15", 0u},
                    Invoer{u"99999999999:00", 0u}, Invoer{u"12:99999999999", 0u},
                    Invoer{u"99999999999999999999999", 0u},
                    Invoer{u"2147483647:2147483647:2147483647:2147483647", 0u}));

// The argument picks the form: 0 to 3 add minutes, seconds and hundredths in turn, and 4 gives
// hours and minutes without a separator. Other values give an empty string, as does the zero word
// in every form.
TEST(ClsTijd, TekstWritesEachForm)
{
    const ClsTijd t(T(9, 5, 3, 7));
    EXPECT_EQ(t.Tekst(0), u"09");
    EXPECT_EQ(t.Tekst(1), u"09:05");
    EXPECT_EQ(t.Tekst(2), u"09:05:03");
    EXPECT_EQ(t.Tekst(3), u"09:05:03:07");
    EXPECT_EQ(t.Tekst(4), u"0905");
    EXPECT_EQ(t.Tekst(5), QString());
    EXPECT_EQ(t.Tekst(-1), QString());
    EXPECT_EQ(ClsTijd(1u).Tekst(1), u"00:00");
    EXPECT_EQ(ClsTijd(T(23, 59, 59, 99)).Tekst(3), u"23:59:59:99");
    for (int delen = 0; delen <= 5; ++delen)
        EXPECT_EQ(ClsTijd(0u).Tekst(delen), QString()) << delen;
}

// The larger unit decides first: 10:00 is later than 9:59:59:99, although its other fields are all
// smaller.
TEST(ClsTijd, VergelijkOrdersByField)
{
    EXPECT_EQ(ClsTijd::Vergelijk(ClsTijd(T(10, 0)), ClsTijd(T(9, 59, 59, 99))), 1);
    EXPECT_EQ(ClsTijd::Vergelijk(ClsTijd(T(9, 59, 59, 99)), ClsTijd(T(10, 0))), -1);
    EXPECT_EQ(ClsTijd::Vergelijk(ClsTijd(T(10, 0, 0, 1)), ClsTijd(T(10, 0, 0, 1))), 0);
    EXPECT_EQ(ClsTijd::Vergelijk(ClsTijd(T(10, 1)), ClsTijd(T(10, 0, 59))), 1);
}

// An end earlier than the start is taken as the next day: 22:30 to 1:15 is 2:45. Equal times give
// 0, not a full day. From 10:15:30:50 to 11:10:20:25 each field has to borrow from the next larger
// one, which leaves 0:54:49:75.
TEST(ClsTijd, VerstrekenCountsForwardAcrossMidnight)
{
    struct Geval
    {
        uint32_t van;
        uint32_t nu;
        uint32_t verwacht;
    };
    for (const Geval g : {Geval{T(23, 59, 59, 99), T(0, 0), T(0, 0, 0, 1)},
                          Geval{T(10, 15, 30, 50), T(11, 10, 20, 25), T(0, 54, 49, 75)},
                          Geval{T(8, 0), T(8, 0), 0u},
                          Geval{T(22, 30), T(1, 15), T(2, 45)},
                          Geval{T(23, 59, 59, 99), T(23, 59, 59, 98), T(23, 59, 59, 99)}}) {
        EXPECT_EQ(ClsTijd(g.van).VerstrekenTot(ClsTijd(g.nu)).waarde(), g.verwacht)
            << ClsTijd(g.van).Tekst(3).toStdString() << " -> " << ClsTijd(g.nu).Tekst(3).toStdString();
    }
}

TEST(ClsTijd, NuWaardeIsTheLocalTime)
{
    const QTime voor = QTime::currentTime();
    const ClsTijd nu(ClsTijd::NuWaarde());
    const QTime na = QTime::currentTime();
    // The hours are the highest field and need five bits from bit 22, so nothing may be set from
    // bit 27 up.
    EXPECT_EQ(nu.waarde() >> 27, 0u);
    // QTime takes milliseconds, hence the hundredths times 10.
    const QTime gelezen(nu.uren(), nu.minuten(), nu.seconden(), nu.honderdsten() * 10);
    // Around midnight the clock may wrap between the readings.
    if (voor <= na) {
        // The stored time is cut to hundredths and can lie just below the first reading: .057
        // becomes .050. Ten milliseconds of slack cover that.
        EXPECT_GE(gelezen, voor.addMSecs(-10));
        EXPECT_LE(gelezen, na);
    }
}

} // namespace
