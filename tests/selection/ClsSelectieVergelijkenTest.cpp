/*
 * Pins down what the three static comparisons of ClsSelectie return for text, dates and numbers.
 * Each test walks a table of inputs with the expected answer, and all three draw their operator
 * codes from Op. EXPECT_EQ does not abort a test, so a wrong row is reported with its inputs and
 * the rows after it still run. The date table leans on the text rules: its search operators look
 * in the written form of the date.
 */
#include "selection/ClsSelectie.h"

#include "util/Vertaal.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

namespace Op {
// The run from -1997 to -1979 skips -1987, and the text and date tables use that gap as an unknown
// operator that must give false. Giving -1987 a meaning would therefore change those rows. New
// codes must also fit in 16 bits, because the date test narrows them to int16_t.
constexpr int32_t Gelijk = -1997, Ongelijk = -1996, Groter = -1995, GroterGelijk = -1994, Kleiner = -1993,
                  KleinerGelijk = -1992, Bevat = -1991, BevatGeenOud = -1990, Leeg = -1989, NietLeeg = -1988,
                  BeginMet = -1986, BeginNietMet = -1985, EindigtOp = -1984, EindigtNietOp = -1983, BevatOud = -1982,
                  BevatGeen = -1981, BevatAlle = -1980, BevatReeks = -1979, Geen = -2000;
}

// Rows are filled by position, so the field order is part of every row. The two flags are both
// bool, and swapping them would still compile.
struct Tekstgeval {
    QString tekst;
    QString waarde;
    int32_t op;
    // When true, case counts: "Abc" equals "abc" with false but not with true. BevatReeks ignores
    // it, so "JAN" is found in "Marjan" either way.
    bool hlg;
    // When true, Bevat and BevatGeen accept only whole words: "Pietersen" matches "jan piet"
    // through "piet" with false, but not with true.
    bool hw;
    bool uitkomst;
};

} // namespace

TEST(ClsSelectieCompareText, EveryOperatorWithBothFlags)
{
    // An empty value gives a different answer per operator: BeginMet is true, Bevat false and
    // BevatGeen true, while BevatAlle is true for "x" but false for an empty text. In BevatAlle
    // the value is cut at spaces, so the double space in "jan  piet" leaves an empty piece that
    // fails the row, whereas one trailing space does no harm.
    const Tekstgeval gevallen[] = {
        // Order by the locale: case by the flag, digit runs as numbers, empty first.
        {u"Abc"_s, u"abc"_s, Op::Gelijk, false, false, true},
        {u"Abc"_s, u"abc"_s, Op::Gelijk, true, false, false},
        {u"Abc"_s, u"abc"_s, Op::Ongelijk, true, false, true},
        {u"2"_s, u"10"_s, Op::Kleiner, false, false, true},
        {u"Item 10"_s, u"Item 9"_s, Op::Groter, false, false, true},
        {u""_s, u"a"_s, Op::Kleiner, false, false, true},
        {u""_s, u""_s, Op::KleinerGelijk, false, false, true},
        {u"b"_s, u"b"_s, Op::GroterGelijk, false, true, true},
        {u"é"_s, u"e"_s, Op::Gelijk, false, false, false},   // accents count
        // Start and end fold only A-Z.
        {u"Van Dijk"_s, u"van"_s, Op::BeginMet, false, false, true},
        {u"Van Dijk"_s, u"van"_s, Op::BeginMet, true, false, false},
        {u"Émile"_s, u"é"_s, Op::BeginMet, false, false, false},
        {u"x"_s, u""_s, Op::BeginMet, false, false, true},
        {u""_s, u""_s, Op::BeginMet, false, false, true},
        {u"x"_s, u""_s, Op::BeginNietMet, false, false, false},
        {u"ab"_s, u"abc"_s, Op::BeginMet, false, false, false},
        {u"Jansen"_s, u"SEN"_s, Op::EindigtOp, false, false, true},
        {u"Jansen"_s, u"sen"_s, Op::EindigtNietOp, false, false, false},
        {u"Jansen"_s, u"sem"_s, Op::EindigtNietOp, false, false, true},
        // Contains: any word of the value, accents fold too.
        {u"Émile"_s, u"é"_s, Op::Bevat, false, false, true},
        {u"Pietersen"_s, u"jan piet"_s, Op::Bevat, false, false, true},
        {u"Pietersen"_s, u"jan piet"_s, Op::Bevat, false, true, false},
        {u"de jan"_s, u"jan piet"_s, Op::Bevat, false, true, true},
        {u"janssen"_s, u"jan piet"_s, Op::Bevat, false, true, false},
        {u"Jan-Piet"_s, u"piet"_s, Op::Bevat, false, true, true},
        {u"jan2"_s, u"jan"_s, Op::Bevat, false, true, false},   // a digit joins the word
        {u"de jan"_s, u" jan"_s, Op::Bevat, false, false, true},   // searched with its space
        {u"de jan"_s, u" jan"_s, Op::Bevat, false, true, false},
        {u"x jan"_s, u"JAN"_s, Op::Bevat, true, false, false},
        {u""_s, u"a"_s, Op::Bevat, false, false, false},
        {u"a"_s, u""_s, Op::Bevat, false, false, false},
        {u"x jan"_s, u"jan"_s, Op::BevatOud, false, false, true},
        {u""_s, u"a"_s, Op::BevatGeen, false, false, true},
        {u"a"_s, u""_s, Op::BevatGeen, false, false, true},
        {u"Jansen"_s, u"jan"_s, Op::BevatGeen, false, false, false},
        {u"Jansen"_s, u"jan"_s, Op::BevatGeen, false, true, true},
        {u"Jansen"_s, u"jan"_s, Op::BevatGeenOud, false, false, false},
        // Every word, and an empty piece never occurs.
        {u"jan piet klaas"_s, u"klaas jan"_s, Op::BevatAlle, false, false, true},
        {u"jan piet"_s, u"klaas jan"_s, Op::BevatAlle, false, false, false},
        {u"jan piet"_s, u"jan  piet"_s, Op::BevatAlle, false, false, false},
        {u"jan piet"_s, u"jan piet "_s, Op::BevatAlle, false, false, true},
        {u"x"_s, u""_s, Op::BevatAlle, false, false, true},
        {u""_s, u""_s, Op::BevatAlle, false, false, false},
        // A run of characters, whatever the flags.
        {u"Marjan"_s, u"JAN"_s, Op::BevatReeks, true, true, true},
        {u""_s, u"a"_s, Op::BevatReeks, false, false, false},
        {u"a"_s, u""_s, Op::BevatReeks, false, false, false},
        // Emptiness.
        {u""_s, u"x"_s, Op::Leeg, false, false, true},
        {u"a"_s, u""_s, Op::Leeg, false, false, false},
        {u"a"_s, u""_s, Op::NietLeeg, false, false, true},
        // No operator, or an unknown one.
        {u"a"_s, u"a"_s, Op::Geen, false, false, false},
        {u"a"_s, u"a"_s, -1987, false, false, false},
        {u"a"_s, u"a"_s, 12345, false, false, false},
    };
    // The two flags are printed without a space between them, hlg first.
    for (const Tekstgeval& g : gevallen)
        EXPECT_EQ(ClsSelectie::CompareText(g.tekst, g.waarde, g.op, g.hlg, g.hw), g.uitkomst)
            << g.tekst.toStdString() << " | " << g.waarde.toStdString() << " | " << g.op << " " << g.hlg << g.hw;
}

// The ordering operators compare the dates themselves. An empty date fails them, even
// KleinerGelijk, whereas an empty text sorts before everything. BevatOud, which works on text,
// gives false here although 1850 is in the date.
TEST(ClsSelectieCompareDate, OrdersDatesAndSearchesTheirText)
{
    const ClsDatum datum = ClsDatum::Maak(5, 3, 1850);
    // Same day as datum, so only the qualifier can make the two differ: the rows expect them to be
    // unequal, with this one ordered first.
    const ClsDatum voor = ClsDatum::Maak(5, 3, 1850, DatumKwalificatie::Voor);
    // Builds the condition for one row. The default empty text suits the ordering rows, which need
    // only the date.
    const auto regel = [](int32_t op, ClsDatum waarde, const QString& tekst = QString()) {
        ClsConditie c;
        // Two setters whose names differ only in the case of the first letter: this one takes the
        // operator and the date as its raw number, the next one the text.
        c.ZetWaarde(-982, 35, int16_t(op), waarde.waarde(), true, true, 0);
        c.zetWaarde(tekst);
        return c;
    };
    // A year without day or month still takes part in the ordering: 5 March 1850 comes before it.
    const ClsDatum jaar1900 = ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, 1900);
    // In "1850 05" both pieces must occur. The month is 3 and the year holds no "05", so the
    // second piece relies on the day being written with a leading zero.
    const struct {
        ClsDatum datum;
        ClsConditie regel;
        bool uitkomst;
    } gevallen[] = {
        {datum, regel(Op::Gelijk, datum), true},
        {datum, regel(Op::Kleiner, jaar1900), true},
        {datum, regel(Op::Groter, jaar1900), false},
        {datum, regel(Op::Ongelijk, voor), true},
        {voor, regel(Op::KleinerGelijk, datum), true},
        {ClsDatum(), regel(Op::Groter, jaar1900), false},
        {ClsDatum(), regel(Op::KleinerGelijk, jaar1900), false},
        {ClsDatum(), regel(Op::Leeg, ClsDatum()), true},
        {datum, regel(Op::Leeg, ClsDatum()), false},
        {datum, regel(Op::NietLeeg, ClsDatum()), true},
        // The text of the date: qualifier words, the year at the end.
        {datum, regel(Op::EindigtOp, ClsDatum(), u"1850"_s), true},
        {datum, regel(Op::Bevat, ClsDatum(), u"1850"_s), true},
        {voor, regel(Op::BeginMet, ClsDatum(), u"VOOR"_s), true},   // case-insensitive
        {voor, regel(Op::Bevat, ClsDatum(), u"<"_s), false},
        {datum, regel(Op::BevatGeen, ClsDatum(), u"1851"_s), true},
        {datum, regel(Op::BevatAlle, ClsDatum(), u"1850 05"_s), true},
        {datum, regel(Op::BevatReeks, ClsDatum(), u"850"_s), true},
        {ClsDatum(), regel(Op::BevatGeen, ClsDatum(), u"1850"_s), true},
        {datum, regel(Op::BevatOud, ClsDatum(), u"1850"_s), false},
        {datum, regel(Op::BevatGeenOud, ClsDatum(), u"1850"_s), false},
        {datum, regel(-1987, ClsDatum(), u"1850"_s), false},
        {datum, regel(Op::Geen, datum), false},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ClsSelectie::CompareDate(g.datum, g.regel), g.uitkomst)
            << g.datum.AlsTekst().toStdString() << " op " << g.regel.Operator() << " "
            << g.regel.Waarde().toStdString();
}

// Zero is an ordinary number, not an empty one, so Leeg gives false for it. Bevat gives false even
// for two equal numbers.
TEST(ClsSelectieCompareNumber, ComparesSignedAndOnlyByTheSixOrderings)
{
    // The row with INT32_MIN and INT32_MAX rules out comparing by subtraction: in 32 bits the
    // difference would wrap to 1 and make the smallest number look greater. The row with -1 and 2
    // would likewise fail if the numbers were compared as unsigned.
    const struct {
        int32_t getal, waarde, op;
        bool uitkomst;
    } gevallen[] = {
        {3, 3, Op::Gelijk, true},          {3, 2, Op::Ongelijk, true},      {3, 2, Op::Groter, true},
        {2, 2, Op::GroterGelijk, true},    {-1, 2, Op::Kleiner, true},      {2, 2, Op::KleinerGelijk, true},
        {INT32_MIN, INT32_MAX, Op::Kleiner, true}, {2, 2, Op::Bevat, false}, {0, 0, Op::Leeg, false},
        {0, 0, Op::Geen, false},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ClsSelectie::CompareNumber(g.getal, g.waarde, g.op), g.uitkomst) << g.getal << " " << g.op;
}
