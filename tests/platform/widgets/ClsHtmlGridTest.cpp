/*
 * Exercises a grid widget whose cells hold simple HTML, partly by reading its state back and
 * partly by grabbing its viewport as an image and counting pixels. The fixture hands each test a
 * fresh grid with known column widths, row heights and two solid pictures; free helpers find
 * links, send clicks and measure ink inside a cell's rectangle. The grid's own methods take the
 * column first and the row second, while the Qt calls used beside them (index, item, columnSpan,
 * setCurrentCell) take the row first, so the same cell appears with its numbers swapped. The last
 * test builds its own grid and saves a picture of it.
 */
#include "platform/widgets/ClsHtmlGrid.h"

#include "Schermafdruk.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <array>

namespace {

// One solid colour lets a test recognise the picture on screen by exact colour; unscaled it covers
// 16 x 16 = 256 pixels.
QPixmap effen(const QColor& kleur)
{
    QPixmap afbeelding(16, 16);
    afbeelding.fill(kleur);
    return afbeelding;
}

// The rectangle comes in widget coordinates and the image in device pixels, so the two agree at a
// device pixel ratio of 1. Both bounds are inclusive because QRect::right() and bottom() name the
// last pixel inside, not the one after it.
int pixelsBij(const QImage& beeld, const QRect& vak, const std::function<bool(QColor)>& past)
{
    int aantal = 0;
    for (int y = vak.top(); y <= vak.bottom(); ++y) {
        for (int x = vak.left(); x <= vak.right(); ++x) {
            if (past(beeld.pixelColor(x, y)))
                ++aantal;
        }
    }
    return aantal;
}

// The first point on the cell's middle line where the grid finds a link.
std::optional<QPoint> linkpunt(const ClsHtmlGrid& grid, int kolom, int rij)
{
    const QRect vak = grid.visualRect(grid.model()->index(rij, kolom));
    for (int x = vak.left(); x <= vak.right(); ++x) {
        const QPoint punt(x, vak.center().y());
        if (!grid.linkOp(punt).isEmpty())
            return punt;
    }
    // Also the outcome for a hidden cell: its rectangle is empty, with right below left, so the
    // loop never runs.
    return std::nullopt;
}

// The member order matters: the signal handler fills it by position with {doel, kolom, rij}.
struct Link {
    QString doel;
    int kolom;
    int rij;
};

// Sends a press and a release at the same spot, in doel's own coordinates. sendEvent delivers at
// once, so directly connected handlers have run when this returns and a test can check their
// results without an event loop.
void klik(QWidget* doel, const QPoint& punt)
{
    const QPointF plaats(punt);
    const QPointF scherm(doel->mapToGlobal(punt));
    QMouseEvent druk(QEvent::MouseButtonPress, plaats, scherm, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(doel, &druk);
    QMouseEvent los(QEvent::MouseButtonRelease, plaats, scherm, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(doel, &los);
}

class ClsHtmlGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setColumnCount(3);
        grid.setRowCount(4);
        // The three columns of 140 add up to the width of 420; the four rows of 24 take 96 of the
        // height.
        grid.resize(420, 160);
        grid.zetStandaardRijhoogte(24);
        for (int kolom = 0; kolom < 3; ++kolom)
            grid.zetKolombreedte(kolom, 140);
        // The place in the list is the number in the cell's markup: idx:0 is blue, idx:1 green.
        // Blue cannot be mistaken for the red letters when pixels are counted.
        grid.zetAfbeeldingen({effen(Qt::blue), effen(Qt::green)});
        grid.zetAchtergrondkleur(Qt::white);
    }
    ClsHtmlGrid grid;
};

// The link's target (42) differs from its text (3), so a test can tell which of the two it got
// back.
const QString Persoonscel = QStringLiteral(
    R"(<IMG src="idx:0"><FONT color="#FF0000"><b>Jan</b> Jansen</FONT> <a href="42">3</a>)");

} // namespace

TEST_F(ClsHtmlGridTest, ACellWithColourBoldPictureAndLinkIsPaintedSo)
{
    grid.zetCel(0, 1, Persoonscel);
    // The caller owns the document that maakDocument returns, so the unique_ptr deletes it.
    std::unique_ptr<QTextDocument> document(grid.maakDocument(Persoonscel, grid.font()));

    bool vetJan = false, roodJansen = false, afbeelding = false, link = false;
    // Qt splits a block into fragments where the character format changes, so the bold "Jan" and
    // the plain " Jansen" arrive apart. The second keeps its leading space, hence contains instead
    // of an exact comparison.
    for (QTextBlock::iterator it = document->begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment stuk = it.fragment();
        const QTextCharFormat opmaak = stuk.charFormat();
        if (stuk.text() == u"Jan")
            vetJan = opmaak.fontWeight() == QFont::Bold && opmaak.foreground().color() == QColor(255, 0, 0);
        if (stuk.text().contains(u"Jansen"))
            roodJansen = opmaak.foreground().color() == QColor(255, 0, 0) && opmaak.fontWeight() != QFont::Bold;
        if (opmaak.isImageFormat())
            afbeelding = opmaak.toImageFormat().name() == u"idx:0";
        if (opmaak.isAnchor())
            link = opmaak.anchorHref() == u"42" && stuk.text() == u"3";
    }
    EXPECT_TRUE(vetJan);
    EXPECT_TRUE(roodJansen);
    EXPECT_TRUE(afbeelding);
    EXPECT_TRUE(link);

    // And on screen: the picture of the image list and red letters lie inside the cell.
    const QImage beeld = grid.viewport()->grab().toImage();
    const QRect vak = grid.visualRect(grid.model()->index(1, 0));
    // Asks for 240 of the 256 blue pixels, which leaves room for one lost row or column of the
    // picture.
    EXPECT_GE(pixelsBij(beeld, vak, [](QColor c) { return c == QColor(Qt::blue); }), 16 * 16 - 16);
    // The limits count only strongly red pixels: a letter edge blended half with white, about
    // (255, 127, 127), falls outside them.
    EXPECT_GT(pixelsBij(beeld, vak, [](QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }), 10);
}

TEST_F(ClsHtmlGridTest, AClickOnALinkReportsItsTarget)
{
    grid.zetCel(1, 2, Persoonscel);
    grid.show();
    QList<Link> geklikt;
    QObject::connect(&grid, &ClsHtmlGrid::linkGeklikt,
                     [&geklikt](const QString& doel, int kolom, int rij) { geklikt.append({doel, kolom, rij}); });
    const auto punt = linkpunt(grid, 1, 2);
    // Stops the test here, since the next line dereferences the point.
    ASSERT_TRUE(punt.has_value());
    klik(grid.viewport(), *punt);
    ASSERT_EQ(geklikt.count(), 1);
    EXPECT_EQ(geklikt[0].doel, u"42");
    EXPECT_EQ(geklikt[0].kolom, 1);
    EXPECT_EQ(geklikt[0].rij, 2);

    // A click beside the link reports nothing.
    const QRect vak = grid.visualRect(grid.model()->index(2, 1));
    // The link comes last in the cell's text, so a point three pixels from the left edge lies
    // before it.
    klik(grid.viewport(), QPoint(vak.left() + 3, vak.center().y()));
    EXPECT_EQ(geklikt.count(), 1);
}

TEST_F(ClsHtmlGridTest, CountsHeightsMergedCellsAndHiddenColumns)
{
    grid.zetGetal(2, 3, 1234);
    EXPECT_EQ(grid.getal(2, 3), 1234);
    EXPECT_EQ(grid.getal(1, 3), 0);
    EXPECT_TRUE(grid.cel(2, 3).isEmpty());   // the number does not become the text

    grid.zetRijhoogte(2, 45);
    EXPECT_EQ(grid.rijhoogte(2), 45);
    EXPECT_EQ(grid.rijhoogte(1), 24);

    grid.voegSamen(0, 0, 2, 1);
    // The merge started at column 0, row 0 and is two columns wide and one row high.
    EXPECT_EQ(grid.columnSpan(0, 0), 2);
    grid.splits(0, 0);
    EXPECT_EQ(grid.columnSpan(0, 0), 1);

    // Width 0 hides the column, and a later positive width must bring it back.
    grid.zetKolombreedte(1, 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.kolombreedte(1), 0);
    grid.zetKolombreedte(1, 60);
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.kolombreedte(1), 60);

    // Cells out of range are ignored rather than made.
    grid.zetCel(7, 9, u"x"_qs);
    EXPECT_TRUE(grid.cel(7, 9).isEmpty());
}

TEST_F(ClsHtmlGridTest, RowsWithAHeightOfTheirOwnKeepItWhenTheDefaultHeightIsSetAgain)
{
    grid.setRowCount(6);
    grid.zetVasteRijen(1);
    grid.zetVasteRijhoogte(30);
    grid.zetRijhoogte(2, 72);
    grid.zetRijhoogte(4, 48);
    grid.setRowHidden(5, true);

    // A style walk sets the same default again: nothing moves.
    grid.zetStandaardRijhoogte(24);
    EXPECT_EQ(grid.rijhoogte(0), 30);
    EXPECT_EQ(grid.rijhoogte(1), 24);
    EXPECT_EQ(grid.rijhoogte(2), 72);
    EXPECT_EQ(grid.rijhoogte(3), 24);
    EXPECT_EQ(grid.rijhoogte(4), 48);
    EXPECT_TRUE(grid.isRowHidden(5));

    // A larger font: the rows of their own grow with the default, in proportion.
    grid.zetStandaardRijhoogte(36);
    EXPECT_EQ(grid.rijhoogte(0), 30);
    EXPECT_EQ(grid.rijhoogte(1), 36);
    // The default goes from 24 to 36, a factor 1.5, so 72 becomes 108 and 48 becomes 72. The fixed
    // row keeps its 30, and the hidden row must not reappear through being resized.
    EXPECT_EQ(grid.rijhoogte(2), 108);
    EXPECT_EQ(grid.rijhoogte(4), 72);
    EXPECT_TRUE(grid.isRowHidden(5));
}

namespace {

// Which thirds of a cell's height hold dark (text) pixels.
std::array<bool, 3> inktPerDerde(const ClsHtmlGrid& grid, int kolom, int rij)
{
    const QImage beeld = const_cast<ClsHtmlGrid&>(grid).viewport()->grab().toImage();
    // Leaves out the right and bottom edges, where a table view draws its grid lines, so that a
    // line does not count as ink.
    const QRect vak = grid.visualRect(grid.model()->index(rij, kolom)).adjusted(0, 0, -2, -2);
    std::array<bool, 3> inkt{};
    for (int derde = 0; derde < 3; ++derde) {
        // Whole-number division can leave a pixel row unmeasured: a height of 50 gives parts of 16
        // starting at 0, 16 and 33, which skips rows 32 and 49.
        const QRect deel(vak.left(), vak.top() + derde * vak.height() / 3, vak.width(), vak.height() / 3);
        inkt[size_t(derde)] = pixelsBij(beeld, deel, [](QColor c) { return c.lightness() < 100; }) > 0;
    }
    return inkt;
}

} // namespace

TEST_F(ClsHtmlGridTest, AWrappingGridBreaksALongTextAtWordsWithinItsColumnAndCountsItsLines)
{
    const QString lang = u"Sint-Michielsgestel aan de Dommel <b>bij</b> &amp; om 's-Hertogenbosch"_qs;
    const QString link = u"Een heel lange regel vooraan <a href=\"7\">verwijzing</a>"_qs;
    grid.zetCel(0, 1, lang);
    grid.zetCel(1, 2, link);
    grid.zetCel(2, 1, u"Kort"_qs);
    // Room for three lines plus a margin: a line spacing of 15 gives 53. A single centred line
    // then inks only the middle third, while wrapped text reaches all three.
    const int drie = 3 * QFontMetrics(grid.font()).lineSpacing() + 8;
    grid.zetRijhoogte(1, drie);
    grid.zetRijhoogte(2, drie);
    grid.resize(grid.width(), 2 * drie + 60);
    grid.show();

    // Not wrapping (the default): the text stays on one line in the middle of the cell.
    EXPECT_FALSE(grid.terugloop());
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(inktPerDerde(grid, 0, 1), (std::array<bool, 3>{false, true, false}));

    grid.zetTerugloop(true);
    EXPECT_EQ(inktPerDerde(grid, 0, 1), (std::array<bool, 3>{true, true, true}));
    // The link on a later line is found where it is drawn.
    const QRect linkvak = grid.visualRect(grid.model()->index(2, 1));
    std::optional<QPoint> punt;
    for (int y = linkvak.top(); y <= linkvak.bottom() && !punt; ++y)
        for (int x = linkvak.left(); x <= linkvak.right() && !punt; x += 2)
            if (!grid.linkOp(QPoint(x, y)).isEmpty())
                punt = QPoint(x, y);
    ASSERT_TRUE(punt.has_value());
    // With a line spacing of 15 the link must start more than 19 pixels below the cell's top, so
    // it cannot be on the first line.
    EXPECT_GT(punt->y(), linkvak.top() + QFontMetrics(grid.font()).lineSpacing() + 4);
    EXPECT_EQ(grid.linkOp(*punt), u"7");

    // The lines a text takes: more in a narrow column, one in a wide one, one per line
    // break at least, and a word longer than the column is broken inside.
    const int smal = grid.regels(lang, 140);
    EXPECT_GE(smal, 3);
    EXPECT_GT(smal, grid.regels(lang, 280));
    EXPECT_EQ(grid.regels(lang, 2000), 1);
    EXPECT_EQ(grid.regels(u"een<br />twee<br />drie"_qs, 2000), 3);
    EXPECT_EQ(grid.regels(u"Kort"_qs, 140), 1);
    EXPECT_EQ(grid.regels(QString(), 140), 1);
    EXPECT_GE(grid.regels(QString(60, u'x'), 140), 3);
}

TEST_F(ClsHtmlGridTest, TextOnRequestOnlyWhereNoTextIsSet)
{
    int vragen = 0;
    grid.zetCeltekstfunctie([&vragen](int kolom, int rij) {
        ++vragen;
        return QStringLiteral("%1,%2").arg(kolom).arg(rij);
    });
    grid.zetCel(0, 0, u"vast"_qs);
    EXPECT_EQ(grid.weergavetekst(0, 0), u"vast");
    EXPECT_EQ(grid.weergavetekst(2, 3), u"2,3");
    // Only cell (2, 3) asked the callback; the cell with a set text did not.
    EXPECT_EQ(vragen, 1);
    // A number alone in a cell still leaves its text to the callback.
    grid.zetGetal(1, 1, 5);
    EXPECT_EQ(grid.weergavetekst(1, 1), u"1,1");
}

TEST_F(ClsHtmlGridTest, TheSelectionEventCanBeDisconnected)
{
    QList<std::pair<int, int>> gekozen;
    QObject::connect(&grid, &ClsHtmlGrid::celGekozen,
                     [&gekozen](int kolom, int rij) { gekozen.append({kolom, rij}); });
    grid.setCurrentCell(1, 2);
    ASSERT_EQ(gekozen.count(), 1);
    // setCurrentCell(1, 2) means row 1, column 2, and the signal reports column 2, row 1.
    EXPECT_EQ(gekozen[0], std::make_pair(2, 1));

    grid.zetSelectieGebeurtenisActief(false);
    grid.setCurrentCell(3, 0);
    EXPECT_EQ(gekozen.count(), 1);
    grid.zetSelectieGebeurtenisActief(true);
    grid.setCurrentCell(2, 0);
    // Two and not three: the choice made while the event was off is not reported afterwards.
    EXPECT_EQ(gekozen.count(), 2);
}

TEST_F(ClsHtmlGridTest, AFixedRowCannotBeChosen)
{
    grid.zetVasteRijen(1);
    grid.zetCel(0, 0, u"Kop"_qs);
    grid.zetCel(0, 1, u"Rij"_qs);
    // Both cells were given text first, because item() returns a null pointer for a cell that has
    // no item.
    EXPECT_FALSE(grid.item(0, 0)->flags().testFlag(Qt::ItemIsSelectable));
    EXPECT_TRUE(grid.item(1, 0)->flags().testFlag(Qt::ItemIsSelectable));
}

TEST_F(ClsHtmlGridTest, UpdatesNestAndPaintOnlyAtTheEnd)
{
    grid.show();
    grid.beginUpdate();
    grid.beginUpdate();
    grid.eindUpdate();
    // Two begins and one end leave one update open, so painting stays off until the second end.
    EXPECT_FALSE(grid.updatesEnabled());
    grid.eindUpdate();
    EXPECT_TRUE(grid.updatesEnabled());
    grid.eindUpdate();   // one too many is harmless
    EXPECT_TRUE(grid.updatesEnabled());
}

// A filled grid as a person sees it; written under the build folder for a look.
TEST(ClsHtmlGridBeeld, AFilledGridIsSavedAsAPicture)
{
    ClsHtmlGrid grid;
    grid.setColumnCount(3);
    grid.setRowCount(6);
    grid.zetVasteRijen(1);
    grid.zetStandaardRijhoogte(22);
    grid.zetKolombreedte(0, 230);
    grid.zetKolombreedte(1, 120);
    grid.zetKolombreedte(2, 150);
    // The columns add up to 500 of the 504 wide. With row 4 raised to 40, the rows take 5 x 22 +
    // 40 = 150 of the 162 high.
    grid.resize(504, 6 * 22 + 30);
    QPixmap man(16, 16);
    man.fill(QColor(70, 110, 220));
    QPixmap vrouw(16, 16);
    vrouw.fill(QColor(220, 80, 140));
    grid.zetAfbeeldingen({man, vrouw});
    grid.zetSelectieKleur(QColor(232, 232, 232));
    grid.zetRasterkleur(QColor(220, 217, 211));
    grid.zetAchtergrondkleur(QColor(255, 251, 240));
    const QStringList kop{u"<b>Naam</b>"_qs, u"<b>Geboren</b>"_qs, u"<b>Overzicht</b>"_qs};
    for (int kolom = 0; kolom < 3; ++kolom)
        grid.zetCel(kolom, 0, kop[kolom]);
    grid.zetCel(0, 1, uR"(<IMG src="idx:0"> <FONT color="#FF0000"><b>Jan</b> Jansen</FONT>)"_qs);
    grid.zetCel(0, 2, uR"(<IMG src="idx:1"> <FONT color="#3C0077"><i>Marie</i> de Vries</FONT>)"_qs);
    grid.zetCel(0, 3, uR"(<IMG src="idx:0"> Piet &amp; Co&nbsp;&nbsp;<BLINK>!</BLINK>)"_qs);
    // Here the line break is a real carriage return and line feed, not a tag, and the row is made
    // taller for the second line.
    grid.zetCel(0, 4, u"Twee\r\nregels"_qs);
    grid.zetRijhoogte(4, 40);
    grid.zetCel(1, 1, u"12-03-1901"_qs);
    grid.zetCel(1, 2, u"&lt; 1850"_qs);
    grid.zetCel(2, 1, uR"(&nbsp;<FONT size="10" bgcolor="#00CF00" color="#000000">&nbsp;<a href="42">3</a>&nbsp;</FONT>)"_qs);
    grid.zetCel(2, 2, uR"(&nbsp;<FONT size="10" bgcolor="#CCCCCC" color="#999999">&nbsp;0&nbsp;</FONT>)"_qs);
    grid.zetCel(1, 5, u"samengevoegd over twee kolommen"_qs);
    grid.voegSamen(1, 5, 2, 1);
    grid.setCurrentCell(3, 0);
    grid.show();

    // Checks only what the saving call returns; how the grid looks is left to whoever opens the
    // picture.
    EXPECT_TRUE(BewaarSchermafdruk(grid, u"grid"_qs));
}
