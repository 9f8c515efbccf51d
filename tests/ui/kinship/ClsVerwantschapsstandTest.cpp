/*
 * Checks how a computed kinship between two persons is written out: the summary, the drop-down
 * items, the cells of the left and right grid, and the HTML overviews. The fixture's bereken puts
 * the two persons in a state object and runs the calculation. The tests then switch Totaalweergave
 * and OverzichtSoort on that object and read its cells or build pages from it, without computing
 * again. Expected cells come from the small helpers at the top and are compared as literal
 * strings. The last two tests need no family and call the overview functions directly.
 */
#include "ui/kinship/ClsVerwantschapsstand.h"

#include "ui/kinship/NsVerwantschapsoverzichten.h"
#include "util/Nsstringtool.h"

#include "Verwantschapsfamilie.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

namespace O = NsVerwantschapsoverzichten;

// A kwartier cell as the grids frame it.
QString kw(int beeld, uint64_t nummer, bool vet = false, bool schuin = false)
{
    QString t;
    if (vet)
        t += u"<b>"_s;
    if (schuin)
        t += u"<i>"_s;
    t += u"<FONT><IMG src=\"idx:"_s + QString::number(beeld) + u"\">"_s + QString::number(nummer) + u"</FONT>"_s;
    if (vet)
        t += u"</b>"_s;
    if (schuin)
        t += u"</i>"_s;
    return t;
}
// Italic marks the proband or the relative, bold the common ancestor. Someone who is both, such as
// a father compared with his own son, gets both marks.
QString ik(uint64_t n) { return kw(13, n, false, true); }
QString bk(int beeld, uint64_t n) { return kw(beeld, n, true, false); }
QString bik(uint64_t n) { return kw(13, n, true, true); }

// Collects a grid column from row 1 on, leaving out the header. The row count passed in includes
// that header, so the list is one shorter.
QStringList kolom(const std::function<QString(int)>& cel, int rijen)
{
    QStringList uit;
    for (int r = 1; r < rijen; ++r)
        uit.append(cel(r));
    return uit;
}

int tel(const QString& tekst, const QString& deel)
{
    return int(tekst.count(deel));
}

// One family case with all the texts expected for it. The persons are pointers to members, because
// the Ids belong to the family object of the running test; each is read from it with f.*.
struct Geval {
    const char* naam;
    uint32_t Verwantschapsfamilie::*proband;
    uint32_t Verwantschapsfamilie::*verwant;
    // Depth of the search, with the person's own generation counted: 2 reaches the parents and 3
    // the grandparents. First cousins therefore need 3.
    uint32_t generaties;
    QString samenvattingPunt;
    QString samenvattingKomma;
    QStringList codes;                              // left grid, column 0 of the total view
    QStringList aandelen;                           // left grid, column 1 (point)
    std::vector<uint32_t Verwantschapsfamilie::*> voorouders;   // of the drop-down items
    // In the total view this grid runs from the proband up to the ancestor and then down to the
    // relative. The ancestor appears twice, once with the number for each side: for first cousins
    // 1, 2, 4 and then 4, 2, 1.
    QStringList rechtsTotaal;                       // right grid, column 0, line 0
    // In the detail view each grid starts at the ancestor and goes down to one of the two persons.
    // A father has twice the number of his child and a mother twice plus one, so the numbers halve
    // on the way: 4, 2, 1.
    QStringList linksDetail;
    QStringList rechtsDetail;
    QString graad;
    // The share of this one line, followed by the total in brackets when there are more lines.
    QString detailwaarde;                           // consanguinity of the detail overview of line 0
    // Whether the total overview has a secondary section. Of these cases only the double cousins
    // have one, being related through two couples.
    bool secundair;
};

class VerwantschapsstandTest : public ::testing::Test {
protected:
    Verwantschapsfamilie f;

    // Computes the kinship of two persons and returns the state. The outcome is checked with
    // EXPECT, since ASSERT cannot be used in a method that returns a value; after a failure the
    // state is still returned.
    ClsVerwantschapsstand bereken(uint32_t proband, uint32_t verwant, uint32_t generaties)
    {
        ClsVerwantschapsstand s;
        s.ProbandId = proband;
        s.VerwantId = verwant;
        EXPECT_EQ(s.Bereken(generaties, 60000, ClsWandelgrens::StandaardMaximum), ClsVerwantschapsstand::Uitkomst::Berekend);
        return s;
    }
};

using F = Verwantschapsfamilie;

} // namespace

TEST_F(VerwantschapsstandTest, TheSummaryTheDropDownTheGridCellsAndTheOverviewsFollowEachFamilyCase)
{
    // Each step of the degree halves a line's share, and the summary adds up the lines. First
    // cousins meet at 4 on both sides, degree 2 + 2 = 4, so a line is 0.5 to the fourth or 6.25%,
    // and two lines make 12.5%. The codes join the ancestor's two numbers; a single number means
    // that the relative is the ancestor.
    const std::vector<Geval> gevallen = {
        {"same person", &F::P, &F::P, 3, u"Verwantschap consanguïniteit: 100%"_s, u"Verwantschap consanguïniteit: 100%"_s,
         {u"<FONT><IMG src=\"idx:0\">1</FONT>"_s}, {u"<FONT>100</FONT>"_s}, {&F::P}, {bik(1), bik(1)}, {bik(1)}, {bik(1)},
         u"0"_s, u"100%"_s, false},
        {"full siblings", &F::P, &F::Z, 2, u"Verwantschap (2 lijnen) consanguïniteit: 50%"_s,
         u"Verwantschap (2 lijnen) consanguïniteit: 50%"_s,
         {u"<FONT><IMG src=\"idx:2\">2.02</FONT>"_s, u"<FONT><IMG src=\"idx:0\">     3.03</FONT>"_s},
         {u"<FONT>25</FONT>"_s, u"<FONT>25</FONT>"_s}, {&F::vaderB, &F::moederB}, {ik(1), bk(0, 2), bk(2, 2), ik(1)},
         {bk(0, 2), ik(1)}, {bk(2, 2), ik(1)}, u"2 (1 + 1)"_s, u"25% (totaal 50%)"_s, false},
        {"half siblings", &F::P, &F::H, 2, u"Verwantschap consanguïniteit: 25%"_s, u"Verwantschap consanguïniteit: 25%"_s,
         {u"<FONT><IMG src=\"idx:0\">3.03</FONT>"_s}, {u"<FONT>25</FONT>"_s}, {&F::moederB},
         {ik(1), bk(0, 3), bk(0, 3), ik(1)}, {bk(0, 3), ik(1)}, {bk(0, 3), ik(1)}, u"2 (1 + 1)"_s, u"25%"_s, false},
        {"first cousins", &F::P, &F::neefA, 3, u"Verwantschap (2 lijnen) consanguïniteit: 12.5%"_s,
         u"Verwantschap (2 lijnen) consanguïniteit: 12,5%"_s,
         {u"<FONT><IMG src=\"idx:1\">4.04</FONT>"_s, u"<FONT><IMG src=\"idx:1\">     5.05</FONT>"_s},
         {u"<FONT>6.25</FONT>"_s, u"<FONT>6.25</FONT>"_s}, {&F::gv, &F::gm},
         {ik(1), kw(0, 2), bk(0, 4), bk(1, 4), kw(1, 2), ik(1)}, {bk(0, 4), kw(0, 2), ik(1)},
         {bk(1, 4), kw(1, 2), ik(1)}, u"4 (2 + 2)"_s, u"6.25% (totaal 12.5%)"_s, false},
        {"double cousins", &F::d1, &F::d2, 3, u"Verwantschap (4 lijnen) consanguïniteit: 25%"_s,
         u"Verwantschap (4 lijnen) consanguïniteit: 25%"_s,
         {u"<FONT><IMG src=\"idx:0\">4.04</FONT>"_s, u"<FONT><IMG src=\"idx:0\">     5.05</FONT>"_s,
          u"<FONT><IMG src=\"idx:0\">6.06</FONT>"_s, u"<FONT><IMG src=\"idx:0\">     7.07</FONT>"_s},
         {u"<FONT>6.25</FONT>"_s, u"<FONT>6.25</FONT>"_s, u"<FONT>6.25</FONT>"_s, u"<FONT>6.25</FONT>"_s},
         {&F::x1, &F::y1, &F::x2, &F::y2}, {ik(1), kw(0, 2), bk(0, 4), bk(0, 4), kw(0, 2), ik(1)},
         {bk(0, 4), kw(0, 2), ik(1)}, {bk(0, 4), kw(0, 2), ik(1)}, u"4 (2 + 2)"_s, u"6.25% (totaal 25%)"_s, true},
        {"father and son", &F::P, &F::vaderB, 2, u"Verwantschap consanguïniteit: 50%"_s,
         u"Verwantschap consanguïniteit: 50%"_s, {u"<FONT><IMG src=\"idx:0\">2</FONT>"_s}, {u"<FONT>50</FONT>"_s},
         {&F::vaderB}, {ik(1), bk(0, 2), bik(1)}, {bk(0, 2), ik(1)}, {bik(1)}, u"1"_s, u"50%"_s, false},
        {"direct ancestor", &F::P, &F::gv, 3, u"Verwantschap consanguïniteit: 25%"_s, u"Verwantschap consanguïniteit: 25%"_s,
         {u"<FONT><IMG src=\"idx:0\">4</FONT>"_s}, {u"<FONT>25</FONT>"_s}, {&F::gv},
         {ik(1), kw(0, 2), bk(0, 4), bik(1)}, {bk(0, 4), kw(0, 2), ik(1)}, {bik(1)}, u"2"_s, u"25%"_s, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ClsVerwantschapsstand s = bereken(f.*g.proband, f.*g.verwant, g.generaties);
        ASSERT_TRUE(s.HeeftLijnen());
        EXPECT_EQ(s.Samenvatting(u'.'), g.samenvattingPunt);
        EXPECT_EQ(s.Samenvatting(u','), g.samenvattingKomma);
        QStringList items;
        // A drop-down item is the code of the line, a space and the ancestor's name, in the order
        // of the lines.
        for (size_t i = 0; i < g.voorouders.size(); ++i)
            items.append(s.Resultaat->LijnTekst(uint32_t(i), false) + u' ' + f.naam(f.*g.voorouders[i]));
        EXPECT_EQ(s.Keuzelijst(), items);

        EXPECT_EQ(s.RijenLinks(), g.codes.size() + 1);
        EXPECT_EQ(kolom([&](int r) { return s.CelLinks(0, r, u'.'); }, s.RijenLinks()), g.codes);
        EXPECT_EQ(kolom([&](int r) { return s.CelLinks(1, r, u'.'); }, s.RijenLinks()), g.aandelen);
        EXPECT_EQ(s.CelLinks(2, 1, u'.'), u"<FONT>"_s + ClsVerwantschapsstand::Naamcel(f.*g.voorouders[0]) + u"</FONT>"_s);
        EXPECT_EQ(s.RijenRechts(), g.rechtsTotaal.size() + 1);
        EXPECT_EQ(kolom([&](int r) { return s.CelRechts(0, r); }, s.RijenRechts()), g.rechtsTotaal);
        const bool een = s.nP() == 1;   // the proband is the common ancestor: bold too
        EXPECT_EQ(s.CelRechts(1, 1), (een ? u"<b><i><FONT>"_s : u"<i><FONT>"_s) + ClsVerwantschapsstand::Naamcel(f.*g.proband)
                                         + (een ? u"</FONT></b></i>"_s : u"</FONT></i>"_s));
        EXPECT_EQ(s.PersoonRechts(1), f.*g.proband);
        EXPECT_EQ(s.PersoonRechts(s.RijenRechts() - 1), f.*g.verwant);
        EXPECT_EQ(s.PersoonLinks(1), f.*g.voorouders[0]);
        EXPECT_EQ(s.DubbelklikLinks(1), 0u) << "a double click on the lines goes nowhere";

        // The same result in the detail view: the left grid now holds the persons of one line
        // instead of the list of lines. That is why its third column is empty and a double click
        // on row 1 leads to the ancestor.
        s.Totaalweergave = false;
        EXPECT_EQ(kolom([&](int r) { return s.CelLinks(0, r, u'.'); }, s.RijenLinks()), g.linksDetail);
        EXPECT_EQ(kolom([&](int r) { return s.CelRechts(0, r); }, s.RijenRechts()), g.rechtsDetail);
        EXPECT_EQ(s.CelLinks(2, 1, u'.'), QString());
        EXPECT_EQ(s.DubbelklikLinks(1), f.*g.voorouders[0]);
        EXPECT_EQ(s.PersoonRechts(s.RijenRechts() - 1), f.*g.verwant);
        s.Totaalweergave = true;

        QString totaal;
        // OverzichtSoort is set to match the page that is built next: 1 for the total, 0 for the
        // detail and 2 for both together.
        s.OverzichtSoort = 1;
        O::MaakTotaaloverzicht(totaal, s, u'.');
        EXPECT_TRUE(totaal.contains(u"<h2>Verwantschap (totaaloverzicht)</h2>"_s));
        EXPECT_TRUE(totaal.contains(u"<tr><td valign=\"top\">Graad:</td><td valign=\"top\">"_s + g.graad + u"</td></tr>"_s));
        EXPECT_TRUE(totaal.contains(u"<tr><td valign=\"top\"><i>Primair:</i></td><td></td></tr>"_s));
        EXPECT_EQ(totaal.contains(u"Secundair:"_s), g.secundair);
        // The first line must have exactly one row. Its code gets a question mark when the line's
        // certainty value is not zero, and the name is expected in escaped form because the page
        // is HTML.
        EXPECT_EQ(tel(totaal, u"<tr><td valign=\"top\">"_s + (s.Resultaat->LijnZekerheid(0) != 0 ? u"?&nbsp;"_s : QString())
                                  + s.Resultaat->LijnTekst(0, false) + u"</td><td valign=\"top\">"_s
                                  + Nsstringtool::TextToHtml(f.naam(f.*g.voorouders[0])) + u"</td></tr>"_s),
                  1);
        // Takes what follows the colon: "Verwantschap (2 lijnen) consanguïniteit: 50%" gives
        // "50%".
        const QString waarde = g.samenvattingPunt.section(u": "_s, 1);
        EXPECT_TRUE(totaal.contains(u"<tr><td valign=\"top\">Consanguïniteit:</td><td valign=\"top\">"_s + waarde
                                    + u"</td></tr>"_s));

        QString detail;
        s.OverzichtSoort = 0;
        O::MaakDetailoverzicht(detail, s, 0, u'.');
        EXPECT_TRUE(detail.contains(u"<td valign=\"top\">"_s + g.detailwaarde + u"</td><td></td><td></td></tr>"_s));
        EXPECT_TRUE(detail.contains(u"<td valign=\"top\">KinCode:</td><td valign=\"top\">"_s + s.Resultaat->LijnTekst(0, false)));
        // Both sides share the rows of one table, so the longer side sets their number.
        EXPECT_EQ(tel(detail, u"<tr><td align=\"right\""_s), int(std::max(s.nP(), s.nV())));

        QString beide;
        s.OverzichtSoort = 2;
        O::MaakTotaalEnDetailoverzicht(beide, s, u'.');
        // A partner line gets no detail table of its own on the combined page, so it is left out
        // of the expected count.
        uint32_t zonderVlag = 0;
        for (uint32_t i = 0; i < s.AantalLijnen(); ++i)
            zonderVlag += s.Resultaat->LijnIsPartnerlijn(i) ? 0 : 1;
        EXPECT_EQ(uint32_t(tel(beide, u"<table cellspacing=\"1\">"_s)), zonderVlag);
        EXPECT_TRUE(beide.contains(u"<b>"_s + s.Resultaat->LijnTekst(0, false) + u"</b>"_s));
        EXPECT_TRUE(beide.contains(u"totaal- en detailoverzicht"_s));
        for (const QString* pagina : {&totaal, &detail, &beide})
            EXPECT_TRUE(pagina->endsWith(u"</small></td></tr></table>"_s));
    }
}

TEST_F(VerwantschapsstandTest, ALineWithUncertainLinksAndPartnerLinesShowsItsMarksInTheOverviews)
{
    ClsVerwantschapsstand s = bereken(f.P, f.Z, 2);
    s.OverzichtSoort = 1;
    QString totaal;
    O::MaakTotaaloverzicht(totaal, s, u'.');
    EXPECT_TRUE(totaal.contains(u"<tr><td valign=\"top\">?&nbsp;2.02</td>"_s));
    // The five spaces that indent a partner line in the grid are non-breaking here, since HTML
    // would collapse ordinary ones.
    EXPECT_TRUE(totaal.contains(u"<tr><td valign=\"top\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;3.03</td>"_s));
    QString detail;
    O::MaakDetailoverzicht(detail, s, 0, u'.');
    // Z's link to her father is uncertain: the relative's column marks his number.
    EXPECT_TRUE(detail.contains(u"<td align=\"right\" valign=\"top\">&nbsp;&nbsp;<b>?&nbsp;2</b>&nbsp;</td>"_s));
    EXPECT_TRUE(detail.contains(u"<td align=\"right\" valign=\"top\">&nbsp;<b>2</b>&nbsp;</td>"_s));
    EXPECT_TRUE(detail.contains(u"<tr><td valign=\"top\">Verwante:</td>"_s));
    // Only the relative is swapped, without a new calculation, because just the head of the page
    // is written below. Its label follows the sex of the relative: Verwante for a woman, Verwant
    // for a man.
    s.VerwantId = f.H;
    QString man;
    O::SchrijfOverzichtKop(man, s, true, 0, u'.');
    EXPECT_TRUE(man.contains(u"<tr><td valign=\"top\">Verwant:</td>"_s));
}

TEST_F(VerwantschapsstandTest, KwartierNumbersFrom2To31AndBeyondAreWrittenInFull)
{
    // Goes 33 generations up the father line, so the ancestor's number is 2 to the power 33, or
    // 8589934592, which does not fit in 32 bits. The depth of 40 leaves room for the 34 persons on
    // the way.
    ClsVerwantschapsstand s = bereken(f.vaderlijn[0], f.vaderlijn[33], 40);
    ASSERT_EQ(s.AantalLijnen(), 1u);
    EXPECT_EQ(s.Resultaat->LijnTekst(0, false), u"8589934592"_s);
    s.Totaalweergave = false;
    // 34 persons and the header.
    EXPECT_EQ(s.RijenLinks(), 35);
    EXPECT_EQ(s.CelLinks(0, 1, u'.'), bk(0, 8589934592ull));
    EXPECT_EQ(s.CelLinks(0, 2, u'.'), kw(0, 4294967296ull));
    // 2 to the power 31 is the first power of two that a signed 32-bit number cannot hold.
    EXPECT_EQ(s.CelLinks(0, 3, u'.'), kw(0, 2147483648ull));
    EXPECT_EQ(s.CelLinks(0, 34, u'.'), ik(1));
    QString detail;
    O::MaakDetailoverzicht(detail, s, 0, u'.');
    EXPECT_TRUE(detail.contains(u"&nbsp;<b>2147483648</b>"_s));
    EXPECT_TRUE(detail.contains(u"<td valign=\"top\">Graad:</td><td valign=\"top\">33</td>"_s));
}

TEST_F(VerwantschapsstandTest, PersonsWithoutACommonAncestorGiveNoSummaryNoItemsAndEmptyGrids)
{
    // Two generations stop at the parents, while these cousins share grandparents, so the
    // calculation finishes without finding a line.
    ClsVerwantschapsstand s = bereken(f.P, f.neefA, 2);
    EXPECT_FALSE(s.HeeftLijnen());
    EXPECT_EQ(s.Samenvatting(u'.'), QString());
    EXPECT_TRUE(s.Keuzelijst().isEmpty());
    // The header and one blank row, as an empty grid keeps a row. Its cells must give empty text
    // and its person 0.
    EXPECT_EQ(s.RijenLinks(), 2);
    EXPECT_EQ(s.RijenRechts(), 2);
    EXPECT_EQ(s.CelLinks(0, 1, u'.'), QString());
    EXPECT_EQ(s.CelRechts(1, 1), QString());
    EXPECT_EQ(s.CelLinks(1, 0, u'.'), u"Consanguïniteit %"_s) << "the header always shows";
    EXPECT_EQ(s.PersoonLinks(1), 0u);
}

TEST_F(VerwantschapsstandTest, ALineWhoseAncestorDoesNotReadKeepsItsDropDownItemAndRow)
{
    ClsVerwantschapsstand s = bereken(f.P, f.Z, 2);
    // The ancestor is deleted after the calculation, so the lines are already there while the
    // person behind the second one can no longer be read.
    ASSERT_TRUE(f.db().verwijderPersoon(f.db().leesPersoon(f.moederB)));
    ASSERT_EQ(s.AantalLijnen(), 2u);
    // Without a name the item is the bare code, with no space behind it.
    EXPECT_EQ(s.Keuzelijst(), (QStringList{u"2.02 "_s + f.naam(f.vaderB), u"3.03"_s}));
    s.OverzichtSoort = 1;
    QString totaal;
    O::MaakTotaaloverzicht(totaal, s, u'.');
    EXPECT_TRUE(totaal.contains(u"3.03</td><td valign=\"top\"></td></tr>"_s));
}

TEST_F(VerwantschapsstandTest, APersonNamedWithMarkupIsEscapedInBothGridsAndEveryOverview)
{
    f.noem(f.vaderB, "<script>alert(1)</script> & \"Jan\"", "");
    const QString rauw = u"<script>"_s;
    // The same name with its angle brackets, ampersand and quotes written as entities, as a cell
    // or page has to show it.
    const QString veilig = u"&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Jan&quot;"_s;
    ClsVerwantschapsstand s = bereken(f.P, f.Z, 2);
    EXPECT_TRUE(s.CelLinks(2, 1, u'.').contains(veilig));
    EXPECT_TRUE(s.CelRechts(1, 2).contains(veilig));
    // In the detail view the names move to column 1 of the left grid and the ancestor to row 1 of
    // the right one, so both are checked again.
    s.Totaalweergave = false;
    EXPECT_TRUE(s.CelLinks(1, 1, u'.').contains(veilig));
    EXPECT_TRUE(s.CelRechts(1, 1).contains(veilig));
    s.Totaalweergave = true;
    for (int i = 1; i < s.RijenLinks(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_FALSE(s.CelLinks(k, i, u'.').contains(rauw));
    QString totaal, detail, beide;
    s.OverzichtSoort = 1;
    O::MaakTotaaloverzicht(totaal, s, u'.');
    s.OverzichtSoort = 0;
    O::MaakDetailoverzicht(detail, s, 0, u'.');
    s.OverzichtSoort = 2;
    O::MaakTotaalEnDetailoverzicht(beide, s, u'.');
    for (const QString* pagina : {&totaal, &detail, &beide}) {
        EXPECT_TRUE(pagina->contains(veilig));
        // The raw form is ruled out separately, since a page could hold the escaped name in one
        // place and the raw one in another.
        EXPECT_FALSE(pagina->contains(rauw));
    }
    // The drop-down shows plain text: the name as it is.
    EXPECT_TRUE(s.Keuzelijst().front().contains(u"<script>alert(1)</script> & \"Jan\""_s));
}

TEST(Verwantschapsoverzichten, PercentagesAndDegreesAreWrittenAsEveryKinshipViewWritesThem)
{
    // Percentages are rounded to four decimals and lose their trailing zeros: 1/3 gives 33.3333
    // and 1/8 gives 12.5. One in 1048576 is 0.000095%, which rounds up to 0.0001; one in 67108864
    // rounds to 0.
    const struct {
        double fractie;
        QChar teken;
        const char* tekst;
    } percentages[] = {
        {1.0, u'.', "100"},       {0.5, u'.', "50"},           {0.125, u'.', "12.5"},
        {0.125, u',', "12,5"},    {0.0625, u',', "6,25"},      {1.0 / 3.0, u'.', "33.3333"},
        {1.0 / 1048576.0, u'.', "0.0001"}, {1.0 / 67108864.0, u'.', "0"}, {0.75, u'.', "75"},
    };
    for (const auto& p : percentages)
        EXPECT_EQ(O::Percentage(p.fractie, p.teken), QString::fromUtf8(p.tekst)) << p.fractie;
    // The steps on each side follow from the highest bit of the number: 4 is two steps, 6 also two
    // and 1 none. The brackets appear when both sides have steps, and a number of 0 gives no
    // degree.
    EXPECT_EQ(O::Graad(4, 4), u"4 (2 + 2)"_s);
    EXPECT_EQ(O::Graad(4, 1), u"2"_s);
    EXPECT_EQ(O::Graad(1, 6), u"2"_s);
    EXPECT_EQ(O::Graad(1, 1), u"0"_s);
    EXPECT_EQ(O::Graad(0, 5), QString());
    // The highest bit of a 64-bit number: 63 steps on one side and one on the other.
    EXPECT_EQ(O::Graad(uint64_t(1) << 63, 3), u"64 (63 + 1)"_s);
}

TEST(Verwantschapsoverzichten, TheNamesOverviewListsThirtyOneAncestorsAnd176CodesOf73WithPartnerRows)
{
    QString pagina;
    O::MaakBenamingenoverzicht(pagina);
    const QString tussen = u"<tr><td>&nbsp;</td><td>&nbsp;</td></tr>"_s;
    // Splitting at the separator rows gives one block more than there are separators. The second
    // block is read below, so the number of blocks is asserted first.
    const QStringList blokken = pagina.split(tussen);
    ASSERT_GE(blokken.size(), 3);
    EXPECT_EQ(tel(blokken[1], u"<tr>"_s), 31);
    EXPECT_TRUE(blokken[1].startsWith(u"<tr><td align=\"left\">1&nbsp;&nbsp;&nbsp;</td><td>"_s));
    EXPECT_EQ(tel(pagina, u" (M/V)&nbsp;</td>"_s), 176 + 73);
    // Matches a code that follows directly on two non-breaking spaces, as the second code of a
    // pair such as 2.08 and 3.09 does.
    const QRegularExpression partner(u"&nbsp;&nbsp;\\d+\\.\\d+ \\(M/V\\)"_s);
    EXPECT_EQ(int(pagina.count(partner)), 73);
    EXPECT_EQ(tel(pagina, tussen), 1 + 1 + 176);
    for (const char* code : {"1.02 (M/V)", "1.05 (M)", "1.31 (V)", "4.12 (M/V)", "2.08&nbsp;&nbsp;3.09 (M/V)",
                             "2.10&nbsp;&nbsp;3.11 (V)", "15.15 (M/V)", "31.07 (M/V)"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(code))) << code;
    // Codes that must not be listed. In 2.03 and 5.04 the ancestor would be a man on one side and
    // a woman on the other, since even numbers are fathers and odd ones mothers. A direct line
    // such as 1.02 has no partner code behind it.
    for (const char* code : {"2.03 (", "5.04 (", "16.08 (", "2.16 (", "1.02&nbsp;"})
        EXPECT_FALSE(pagina.contains(QString::fromUtf8(code))) << code;
    EXPECT_TRUE(pagina.startsWith(u"<table><tr><td bgcolor=\"#F0F0F0\">KinCode</td><td bgcolor=\"#F0F0F0\">Beschrijving</td></tr>"_s));
    EXPECT_TRUE(pagina.endsWith(u"</table>"_s));
}
