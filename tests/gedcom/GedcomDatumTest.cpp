/*
 * Checks how dates and date ranges become GEDCOM lines. Cases are built from packed words, parsed
 * text or separate parts, then run through a writer, and the collected lines are compared with
 * those expected. Each case runs twice, with and without the program's own _DATE line, which holds
 * what a standard DATE line can't express. The last tests call the month and date text functions
 * directly and compare the output of three versions.
 */
#include "gedcom/GedcomDatum.h"

#include "GedcomSchrijverTesthulp.h"
#include "dates/DatumTesthulp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace datumtest;
using namespace gedcomtest;

namespace {

using Regels = std::vector<std::string>;

// A date given as a packed word, as a Dutch or English text for the date reader, or built
// from its parts.
struct Datumgeval {
    const char* naam;
    ClsDatum datum;
    // The complete output in order, so an empty list means that nothing at all may be written.
    Regels metEigenTags;
    // Regels{} is not the same as leaving this out: it expects no lines without own tags, while
    // nullopt expects the lines of metEigenTags again.
    std::optional<Regels> zonderEigenTags = std::nullopt;   // when they differ
};

// GoogleTest finds this overload through the namespace of Datumgeval, so it must stay beside the
// type. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const Datumgeval& g, std::ostream* os)
{
    *os << g.naam;
}

// No parse result is passed on here, so a text that is misread shows up only as different lines in
// the case that uses it.
ClsDatum Tekst(const char16_t* tekst)
{
    ClsDatum d;
    d.UitTekst(QString::fromUtf16(tekst), false);
    return d;
}

// Writes at level 2, which is why the expected lines of the date cases begin with 2.
Regels SchrijfDatum(ClsDatum datum, bool eigenTags)
{
    return Geschreven(Instellingen(ClsGedcomSchrijver::Gedcom551, NsGedcomCodering::Utf8, eigenTags),
                      [&](ClsGedcomSchrijver& s) { s.WriteDate(2, datum); });
}

class GedcomDatumregel : public testing::TestWithParam<Datumgeval> {};

TEST_P(GedcomDatumregel, WritesTheDateLines)
{
    const Datumgeval& g = GetParam();
    EXPECT_EQ(SchrijfDatum(g.datum, true), g.metEigenTags);
    // For "onbekend jaar" the optional holds an empty list, so value_or yields no lines; for
    // "augustus" it holds nothing and the DATE line is expected again.
    EXPECT_EQ(SchrijfDatum(g.datum, false), g.zonderEigenTags.value_or(g.metEigenTags));
}

// These dates fit a standard DATE line completely, so own tags make no difference. In the packed
// words the low half is twice the year, plus one before Christ: 0x0ED8 is 3800 for 1900, and
// 0x0059 is 89 for 44 BC.
INSTANTIATE_TEST_SUITE_P(
    Standaard, GedcomDatumregel,
    testing::Values(
        Datumgeval{"leeg", ClsDatum(), {}},
        Datumgeval{"gepakt 5 maart 1900", ClsDatum(0x00530ED8u), {"2 DATE 5 MAR 1900"}},
        Datumgeval{"gepakt omstreeks 1900", ClsDatum(0x0A1E0ED8u), {"2 DATE ABT 1900"}},
        Datumgeval{"gepakt voor maart 1900", ClsDatum(0x06130ED8u), {"2 DATE BEF MAR 1900"}},
        Datumgeval{"gepakt na 44 v.C.", ClsDatum(0x0E1E0059u), {"2 DATE AFT 44 BC"}},
        Datumgeval{"12 maart 1700", Tekst(u"12 maart 1700"), {"2 DATE 12 MAR 1700"}},
        Datumgeval{"12 march 1700", Tekst(u"12 march 1700"), {"2 DATE 12 MAR 1700"}},
        Datumgeval{"Oct 3, 1700", Tekst(u"Oct 3, 1700"), {"2 DATE 3 OCT 1700"}},
        Datumgeval{"omstreeks mei 1700", Tekst(u"omstreeks mei 1700"), {"2 DATE ABT MAY 1700"}},
        Datumgeval{"Voor 1 januari 1700", Tekst(u"Voor 1 januari 1700"), {"2 DATE BEF 1 JAN 1700"}},
        Datumgeval{"aft 31 december 1700", Tekst(u"aft 31 december 1700"), {"2 DATE AFT 31 DEC 1700"}},
        Datumgeval{"na 31 dec 1700", Tekst(u"na 31 dec 1700"), {"2 DATE AFT 31 DEC 1700"}},
        Datumgeval{"ca 44 v.c.", Tekst(u"ca 44 v.c."), {"2 DATE ABT 44 BC"}},
        Datumgeval{"12 mrt 1700 v.c.", Tekst(u"12 mrt 1700 v.c."), {"2 DATE 12 MAR 1700 BC"}},
        Datumgeval{"100 BC", Tekst(u"100 BC"), {"2 DATE 100 BC"}},
        Datumgeval{"alle maanden", D(1, 6, 1900), {"2 DATE 1 JUN 1900"}},
        Datumgeval{"augustus", Tekst(u"9 augustus 1900"), {"2 DATE 9 AUG 1900"}},
        Datumgeval{"oktober", Tekst(u"10 oktober 1582"), {"2 DATE 10 OCT 1582"}}));

// A _DATE line appears when the DATE line would lose a known part: day 5 of an unknown month
// leaves only 1900, so the 5 survives in "5 UNKNOWN 1900". Without a usable year there is no DATE
// line either, and with own tags off nothing is written. The prefix must differ from that of the
// other instantiation of this suite.
INSTANTIATE_TEST_SUITE_P(
    Onvolledig, GedcomDatumregel,
    testing::Values(
        // Undetermined parts that standard GEDCOM can leave out need no _DATE line.
        Datumgeval{"onbekende dag", D(OD, 3, 1900), {"2 DATE MAR 1900"}},
        Datumgeval{"onbekende dag en maand", D(OD, OM, 1900), {"2 DATE 1900"}},
        Datumgeval{"? ? 1700 gelezen", Tekst(u"? ? 1700"), {"2 DATE 1700"}},
        Datumgeval{"dag 0", D(0, 3, 1900), {"2 DATE MAR 1900"}},
        Datumgeval{"maand en jaar", Tekst(u"maart 1700"), {"2 DATE MAR 1700"}},
        // The rest gets an approximation and the full date on the program's own line.
        Datumgeval{"dag van onbekende maand", D(5, OM, 1900), {"2 DATE 1900", "2 _DATE 5 UNKNOWN 1900"},
                   Regels{"2 DATE 1900"}},
        Datumgeval{"12 xyz 1700 gelezen", Tekst(u"12 xyz 1700"), {"2 DATE 1700", "2 _DATE 12 UNKNOWN 1700"},
                   Regels{"2 DATE 1700"}},
        Datumgeval{"maand 0", D(GD, 0, 1900), {"2 DATE 1900", "2 _DATE 0 1900"}, Regels{"2 DATE 1900"}},
        Datumgeval{"dag 0 van maand 0", D(0, 0, 1900, CA), {"2 DATE ABT 1900", "2 _DATE ABT 0 0 1900"},
                   Regels{"2 DATE ABT 1900"}},
        Datumgeval{"onbekend jaar", D(5, 3, OJ), {"2 _DATE 5 MAR 16381"}, Regels{}},
        Datumgeval{"12 mei ? gelezen", Tekst(u"12 mei ?"), {"2 _DATE 12 MAY 16381"}, Regels{}},
        Datumgeval{"ongeldig jaar", D(GD, GM, ClsDatum::GeenJaar), {"2 _DATE 16382"}, Regels{}},
        Datumgeval{"laatste jaar", J(ClsDatum::LaatsteJaar, VOOR), {"2 DATE BEF 16380", "2 _DATE BEF 16380"},
                   Regels{"2 DATE BEF 16380"}},
        // A day without a month is no standard date: "5 1900" would not be read back.
        Datumgeval{"dag zonder maand", D(5, GM, 1900, NA), {"2 DATE AFT 1900", "2 _DATE AFT 5 EMPTY 1900"},
                   Regels{"2 DATE AFT 1900"}},
        Datumgeval{"dag bij maand 15", D(5, 15, 1900), {"2 DATE 1900", "2 _DATE 5 UNKNOWN 1900"},
                   Regels{"2 DATE 1900"}},
        Datumgeval{"beschadigde dag", D(40, 3, 1900), {"2 DATE MAR 1900"}}));

struct Periodegeval {
    const char* naam;
    ClsDatum van;
    ClsDatum tot;
    Regels metEigenTags;
    // As in Datumgeval, nullopt means the same lines and Regels{} means none.
    std::optional<Regels> zonderEigenTags = std::nullopt;
};

void PrintTo(const Periodegeval& g, std::ostream* os)
{
    *os << g.naam;
}

// Uses GEDCOM 7, unlike the single dates above, so years before Christ are expected as BCE here.
Regels SchrijfPeriode(const Periodegeval& g, bool eigenTags)
{
    return Geschreven(Instellingen(ClsGedcomSchrijver::Gedcom70, NsGedcomCodering::Utf8, eigenTags),
                      [&](ClsGedcomSchrijver& s) { s.WriteDateRange(2, g.van, g.tot); });
}

class GedcomPeriode : public testing::TestWithParam<Periodegeval> {};

TEST_P(GedcomPeriode, WritesTheRangeLines)
{
    const Periodegeval& g = GetParam();
    EXPECT_EQ(SchrijfPeriode(g, true), g.metEigenTags);
    EXPECT_EQ(SchrijfPeriode(g, false), g.zonderEigenTags.value_or(g.metEigenTags));
}

const ClsDatum leeg;
// Has an approximation: the day and month are dropped and 1900 remains.
const ClsDatum onbepaaldeMaand = D(5, OM, 1900);
// Has no approximation, because nothing usable is left without the year. Together with
// onbepaaldeMaand it covers both outcomes at either end of a range.
const ClsDatum onbekendJaar = D(5, 3, OJ);

// Equal ends collapse into a single date without FROM and TO. With two different ends, one that
// can't be approximated removes the whole DATE line: 5 MAR 16381 to 1910 leaves only a _DATE line,
// although 1910 by itself could be written.
INSTANTIATE_TEST_SUITE_P(
    Periodes, GedcomPeriode,
    testing::Values(
        Periodegeval{"geen", leeg, leeg, {}},
        Periodegeval{"jaren", J(1900), J(1910), {"2 DATE FROM 1900 TO 1910"}},
        Periodegeval{"gelijke einden", J(1900), J(1900), {"2 DATE 1900"}},
        Periodegeval{"alleen van", J(1900), leeg, {"2 DATE FROM 1900"}},
        Periodegeval{"alleen tot", leeg, J(1910), {"2 DATE TO 1910"}},
        Periodegeval{"Nederlands en Engels", Tekst(u"omstreeks 3 mei 1900"), Tekst(u"bef june 1910"),
                     {"2 DATE FROM ABT 3 MAY 1900 TO BEF JUN 1910"}},
        // GEDCOM 7 names the epoch BCE.
        Periodegeval{"voor Christus", J(44, EX, VC), J(12, EX, VC), {"2 DATE FROM 44 BCE TO 12 BCE"}},
        // Both ends set: the full dates only when an approximation fails.
        Periodegeval{"benaderd begin", onbepaaldeMaand, J(1910), {"2 DATE FROM 1900 TO 1910"}},
        Periodegeval{"benaderd gelijk", onbepaaldeMaand, onbepaaldeMaand, {"2 DATE 1900"}},
        Periodegeval{"onbekend jaar aan een kant", onbekendJaar, J(1910),
                     {"2 _DATE FROM 5 MAR 16381 TO 1910"}, Regels{}},
        Periodegeval{"onbekend jaar gelijk", onbekendJaar, onbekendJaar, {"2 _DATE 5 MAR 16381"}, Regels{}},
        // One end: the full date follows every approximation.
        Periodegeval{"benaderd van", onbepaaldeMaand, leeg,
                     {"2 DATE FROM 1900", "2 _DATE FROM 5 UNKNOWN 1900"}, Regels{"2 DATE FROM 1900"}},
        Periodegeval{"benaderd tot", leeg, onbepaaldeMaand,
                     {"2 DATE TO 1900", "2 _DATE TO 5 UNKNOWN 1900"}, Regels{"2 DATE TO 1900"}},
        Periodegeval{"onbekend jaar van", onbekendJaar, leeg, {"2 _DATE FROM 5 MAR 16381"}, Regels{}},
        Periodegeval{"onbekend jaar tot", leeg, onbekendJaar, {"2 _DATE TO 5 MAR 16381"}, Regels{}}));

// The flag changes the result only for month 14, among the values tried here.
TEST(GedcomMaandwoord, NamesEveryMonthValue)
{
    const char* const woorden[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(GedcomMonthWord(m, true).toStdString(), woorden[m - 1]);
        EXPECT_EQ(GedcomMonthWord(m, false).toStdString(), woorden[m - 1]);
    }
    EXPECT_EQ(GedcomMonthWord(0, false).toStdString(), "0");
    EXPECT_EQ(GedcomMonthWord(13, false).toStdString(), "UNKNOWN");
    EXPECT_EQ(GedcomMonthWord(15, true).toStdString(), "UNKNOWN");
    // The word EMPTY keeps the month's place in a full date, as in "AFT 5 EMPTY 1900"; without the
    // flag the month yields no text.
    EXPECT_EQ(GedcomMonthWord(14, true).toStdString(), "EMPTY");
    EXPECT_TRUE(GedcomMonthWord(14, false).isEmpty());
}

TEST(GedcomDatumtekst, ReadsThePackedWordWithoutNormalising)
{
    // Year 0 stays 0: the reader's conversion to 1 before Christ is not applied.
    QString tekst;
    ASSERT_TRUE(GedcomDateText(ClsDatum(0x00530000u, true), true, tekst));
    EXPECT_EQ(tekst.toStdString(), "5 MAR 0");
    // An unknown month makes the strict text fail, and the fallback below then drops the day and
    // month but keeps AFT and BC.
    EXPECT_FALSE(GedcomDateText(D(5, OM, 1900), true, tekst));
    ASSERT_TRUE(GedcomDateFallbackText(D(5, OM, 1900, NA, VC), tekst));
    EXPECT_EQ(tekst.toStdString(), "AFT 1900 BC");
    // The fallback needs a year, so it reports failure here, which matches the cases above that
    // get no DATE line.
    EXPECT_FALSE(GedcomDateFallbackText(J(ClsDatum::OnbekendJaar), tekst));
}

TEST(GedcomDatumVersies, AreWrittenTheSame)
{
    for (const int versie : {0, 1, 2}) {
        // Both calls go to one writer, so the lines must come out in call order, each at the level
        // passed in.
        const Regels regels = Geschreven(Instellingen(versie), [](ClsGedcomSchrijver& s) {
            s.WriteDate(1, D(5, OM, 1900, CA));
            s.WriteDateRange(3, J(1900), J(1910, NA));
        });
        // The qualifier stays with its own end of the range: AFT stands after TO, not before FROM.
        EXPECT_EQ(regels, (Regels{"1 DATE ABT 1900", "1 _DATE ABT 5 UNKNOWN 1900", "3 DATE FROM 1900 TO AFT 1910"}))
            << versie;
    }
}

} // namespace
