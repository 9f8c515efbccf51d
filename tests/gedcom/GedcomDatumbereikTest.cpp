/*
 * Feeds date texts to ParseDateRange and compares the start and end it fills in with expected
 * dates. The first test works from a table of ranges, open ranges, single dates and unreadable
 * text. The second joins qualifiers, days, months and years into every combination and takes what
 * UitTekst makes of the same text as the right answer, so the two readers must agree even on
 * malformed dates.
 */
#include "gedcom/GedcomDatumbereik.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

ClsDatum Datum(const QString& tekst)
{
    ClsDatum d;
    d.UitTekst(tekst, false);
    return d;
}

TEST(GedcomDatumbereik, Ranges)
{
    const ClsDatum leeg;
    const ClsDatum j1900 = ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, 1900);
    const ClsDatum j1910 = ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, 1910);
    // Rows that call Datum expect the general reader's result for the whole text, keyword
    // included. So "FROM 1900" must start at what that reader makes of "FROM 1900", while "FROM
    // 1900 TO" must start at the bare year 1900.
    const struct {
        QString waarde;
        ClsDatum van;
        ClsDatum tot;
    } gevallen[] = {
        {u"FROM 1 JAN 1900 TO 5 MAY 1910"_s, ClsDatum::Maak(1, 1, 1900), ClsDatum::Maak(5, 5, 1910)},
        {u"BET 1900 AND 1910"_s, j1900, j1910},
        {u"from 1900 to 1910"_s, j1900, j1910},
        {u"Bet 1900 and 1910"_s, j1900, j1910},
        {u"TO 1910"_s, leeg, Datum(u"TO 1910"_s)},
        {u"FROM 1900"_s, Datum(u"FROM 1900"_s), leeg},
        {u"ABT 1900"_s, Datum(u"ABT 1900"_s), Datum(u"ABT 1900"_s)},
        {u"12 MAY 1890"_s, ClsDatum::Maak(12, 5, 1890), ClsDatum::Maak(12, 5, 1890)},
        {u""_s, leeg, leeg},
        {u"FROM 1900 TO"_s, j1900, leeg},
        // The keywords are whole words: months that hold TO or AND are dates of their own.
        {u"12 OCTOBER 1900"_s, ClsDatum::Maak(12, 10, 1900), ClsDatum::Maak(12, 10, 1900)},
        {u"12 oktober 1900"_s, ClsDatum::Maak(12, 10, 1900), ClsDatum::Maak(12, 10, 1900)},
        {u"FROM 3 OCTOBER 1900 TO 1 OCTOBER 1901"_s, ClsDatum::Maak(3, 10, 1900), ClsDatum::Maak(1, 10, 1901)},
        {u"BETWEEN 1900 AND 1910"_s, Datum(u"BETWEEN 1900 AND 1910"_s), Datum(u"BETWEEN 1900 AND 1910"_s)},
        {u"TOMORROW"_s, Datum(u"TOMORROW"_s), Datum(u"TOMORROW"_s)},
        {u"not a date"_s, leeg, leeg},
    };
    for (const auto& g : gevallen) {
        // Both ends start from the value 1 instead of empty, so an end that ParseDateRange leaves
        // unwritten cannot pass for an empty one.
        ClsDatum van(1u);
        ClsDatum tot(1u);
        ParseDateRange(g.waarde, van, tot);
        EXPECT_EQ(van, g.van) << g.waarde.toStdString() << " van " << van.waarde();
        EXPECT_EQ(tot, g.tot) << g.waarde.toStdString() << " tot " << tot.waarde();
    }
}


// Single dates of every common shape, and their near misses, give exactly what the general
// date reader gives the same text.
TEST(GedcomDatumbereik, SingleDatesAsTheDateReaderReadsThem)
{
    // Each non-empty part brings its own trailing space and an empty one drops out: "ABT " + "05 "
    // + "MAY " + "1900" gives "ABT 05 MAY 1900".
    const QString kwalificaties[] = {u""_s, u"ABT "_s, u"abt "_s, u"Bef "_s, u"AFT "_s, u"EST "_s, u"CAL "_s,
                                     u"ABT  "_s, u"ABT5 "_s, u"ABOUT "_s, u"CA "_s, u"AFTER "_s};
    const QString dagen[] = {u""_s, u"0 "_s, u"1 "_s, u"05 "_s, u"9 "_s, u"28 "_s, u"29 "_s, u"30 "_s,
                             u"31 "_s, u"32 "_s, u"99 "_s, u"005 "_s, u"? "_s, u"5  "_s, u"5x "_s};
    const QString maanden[] = {u""_s, u"JAN "_s, u"FEB "_s, u"MAR "_s, u"APR "_s, u"MAY "_s, u"JUN "_s,
                               u"JUL "_s, u"AUG "_s, u"SEP "_s, u"OCT "_s, u"NOV "_s, u"DEC "_s, u"jan "_s,
                               u"Mei "_s, u"JANUARY "_s, u"XYZ "_s, u"10 "_s};
    // With day 29 and FEB, 1900 and 2000 fall on either side of the leap year rule; "19OO" is
    // spelt with letters O.
    const QString jaren[] = {u"0"_s, u"1"_s, u"0800"_s, u"1582"_s, u"1600"_s, u"1700"_s, u"1900"_s, u"2000"_s,
                             u"9999"_s, u"10000"_s, u"16380"_s, u"1900 BC"_s, u"-1900"_s, u"19OO"_s, u"?"_s, u""_s};
    for (const QString& k : kwalificaties)
        for (const QString& d : dagen)
            for (const QString& m : maanden)
                for (const QString& j : jaren) {
                    const QString tekst = k + d + m + j;
                    ClsDatum van(1u);
                    ClsDatum tot(1u);
                    ParseDateRange(tekst, van, tot);
                    // Only the reference text is trimmed: with an empty year, "5 MAY " reaches
                    // ParseDateRange with its space, which must not change the result.
                    const ClsDatum verwacht = Datum(tekst.trimmed());
                    // ASSERT stops at the first mismatch, as 12 * 15 * 18 * 16 = 51840 texts could
                    // otherwise flood the output.
                    ASSERT_EQ(van, verwacht) << tekst.toStdString() << " " << van.waarde() << " "
                                             << verwacht.waarde();
                    ASSERT_EQ(tot, verwacht) << tekst.toStdString();
                }
}
}
