#include "ui/base/ClsFormulierbouwer.h"

#include "Schermafdruk.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void toon(QWidget& venster)
{
    venster.show();
    QApplication::processEvents();
}

// Rows above and below span the two inner columns; the columns split the width between them
// and their controls stay children of the page itself (a Shift-click walk over the page's
// children reaches them).
TEST(ClsFormulierbouwer, KolommenLieBetweenRowsThatSpanThemAndKeepTheirControlsOnThePage)
{
    QWidget pagina;
    QLabel* titel = NsFormulier::label(&pagina, u"Te controleren"_s);
    QCheckBox* links = NsFormulier::vinkvak(&pagina, "links", u"Personen zonder relatie"_s);
    QCheckBox* rechts = NsFormulier::vinkvak(&pagina, "rechts", u"Leeftijd"_s);
    QCheckBox* onder = NsFormulier::vinkvak(&pagina, "onder", u"Controleer ook van controle uitgesloten personen"_s);
    {
        ClsFormulierbouwer b(&pagina);
        b.voeg(titel, 0);
        ClsFormulierbouwer& k = b.kolommen(1);
        k.voeg(links, 0);
        k.nieuweKolom();
        k.voeg(rechts, 0);
        b.voeg(onder, 0);
    }
    pagina.resize(500, 300);
    toon(pagina);

    EXPECT_LT(titel->geometry().bottom(), links->y());
    EXPECT_EQ(links->y(), rechts->y());
    EXPECT_EQ(links->x(), titel->x());
    EXPECT_GT(rechts->x(), pagina.width() / 2 - 20);
    EXPECT_LT(rechts->x(), pagina.width() / 2 + 20);
    // The columns take the free height, so the row below sits at the bottom.
    EXPECT_GT(onder->y(), pagina.height() - onder->height() - 20);
    for (QWidget* w : {static_cast<QWidget*>(titel), static_cast<QWidget*>(links), static_cast<QWidget*>(rechts),
                       static_cast<QWidget*>(onder)})
        EXPECT_EQ(w->parentWidget(), &pagina);
    EXPECT_TRUE(BewaarSchermafdruk(pagina, u"formulierbouwer-kolommen"_s));
}

// A frame of a tool bar, a list and a status bar lies edge to edge; two lists side by side
// share the width equally and a list below with rek 3 takes three times their height.
TEST(ClsFormulierbouwer, ZonderMargesRuimRijAndRuimWithRekShareTheRoomAsAsked)
{
    QWidget venster;
    auto* knop = NsFormulier::knop(&venster, "knop", u"≡"_s);
    auto* links = new QListWidget(&venster);
    auto* rechts = new QListWidget(&venster);
    auto* onder = new QListWidget(&venster);
    auto* balk = new QStatusBar(&venster);
    {
        ClsFormulierbouwer b(&venster, ClsFormulierbouwer::zonderMarges());
        b.rij({knop}, 0);
        b.ruimRij({links, rechts}, 1);
        b.ruim(onder, 0, 3);
        b.breedRij({balk}, 0);
    }
    venster.resize(400, 500);
    toon(venster);

    EXPECT_EQ(knop->pos(), QPoint(0, 0));
    EXPECT_EQ(links->x(), 0);
    EXPECT_EQ(rechts->geometry().right(), venster.width() - 1);
    EXPECT_LE(std::abs(links->width() - rechts->width()), 1);
    EXPECT_EQ(onder->width(), venster.width());
    EXPECT_NEAR(double(onder->height()) / links->height(), 3.0, 0.1);
    EXPECT_EQ(balk->width(), venster.width());
    EXPECT_EQ(balk->geometry().bottom(), venster.height() - 1);
    EXPECT_EQ(onder->y(), links->geometry().bottom() + 1);
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"formulierbouwer-ruimrij"_s));
}

// A status board: boxes of one row are as high as the row's highest; pairs of a caption and a
// value line up in columns with the room at the right; a caption's row of check boxes sits
// in the caption grid with the fields above it.
TEST(ClsFormulierbouwer, TabelAndVeldrijLineUpTheirCells)
{
    QWidget pagina;
    auto* laag = NsFormulier::label(&pagina, u"Status"_s);
    auto* hoog = NsFormulier::label(&pagina, u"Time window (sec):\nMax requests per window:\nMax requests left:"_s);
    auto* onder = NsFormulier::label(&pagina, u"0"_s);
    for (QLabel* l : {laag, hoog, onder})
        l->setFrameShape(QFrame::Box);
    auto* kort = NsFormulier::label(&pagina, u"Tijd:"_s);
    auto* waarde = NsFormulier::label(&pagina, u"00:00:00"_s);
    auto* langer = NsFormulier::label(&pagina, u"Aantal verzoeken:"_s);
    auto* getal = NsFormulier::label(&pagina, u"0"_s);
    auto* veld = NsFormulier::invoerveld(&pagina, "veld");
    auto* c = NsFormulier::vinkvak(&pagina, "c", u"C:/"_s);
    auto* d = NsFormulier::vinkvak(&pagina, "d", u"D:/"_s);
    QLabel* bijschriftVeld = nullptr;
    QLabel* bijschriftSchijven = nullptr;
    {
        ClsFormulierbouwer b(&pagina);
        b.tabel(2, {laag, hoog, onder});
        b.tabel(2, {kort, waarde, langer, getal}, false);
        bijschriftVeld = b.veld(u"Naam"_s, veld);
        bijschriftSchijven = b.veldrij(u"Vaste schijf"_s, {c, d});
    }
    pagina.resize(500, 320);
    toon(pagina);

    EXPECT_EQ(laag->height(), hoog->height());
    EXPECT_EQ(laag->y(), hoog->y());
    EXPECT_EQ(onder->x(), laag->x());
    EXPECT_GT(onder->y(), hoog->geometry().bottom());
    EXPECT_GT(hoog->geometry().right(), pagina.width() - 20);
    // Pairs: the values start in one column, just past the longer caption.
    EXPECT_EQ(waarde->x(), getal->x());
    EXPECT_GT(waarde->x(), langer->geometry().right());
    EXPECT_LT(getal->geometry().right(), pagina.width() / 2);
    // The check boxes start where the field does, the first one the caption's buddy.
    EXPECT_EQ(c->x(), veld->x());
    EXPECT_LT(c->geometry().right(), d->x());
    EXPECT_EQ(c->y(), d->y());
    EXPECT_EQ(bijschriftSchijven->buddy(), c);
    EXPECT_EQ(bijschriftVeld->x(), bijschriftSchijven->x());
    EXPECT_TRUE(BewaarSchermafdruk(pagina, u"formulierbouwer-tabel"_s));
}

// A grid: captions line up in the first column, a short field keeps its width, the column
// that stretches takes the width left, a cell spanning three columns ends where the
// stretching column ends, and the height asked for an empty row is room between the rows.
// A cell's controls stand side by side with their shares, or one below the other; a row
// with a share of the height takes the height that is free.
TEST(ClsFormulierbouwer, RasterLinesUpItsColumnsAndSpansCells)
{
    QWidget pagina;
    QLabel* datum = NsFormulier::label(&pagina, u"Datum"_s);
    QLineEdit* kort = NsFormulier::invoerveld(&pagina, "kort", 0, 80);
    QLabel* plaats = NsFormulier::label(&pagina, u"Plaats"_s);
    QLineEdit* lang = NsFormulier::invoerveld(&pagina, "lang");
    QLabel* bron = NsFormulier::label(&pagina, u"Bronvermelding"_s);
    QLineEdit* breed = NsFormulier::invoerveld(&pagina, "breed");
    QCheckBox* vink = NsFormulier::vinkvak(&pagina, "vink", u"Kinderloos"_s);
    QToolButton* knop = NsFormulier::knop(&pagina, "knop", u"…"_s);
    QLabel* boven = NsFormulier::label(&pagina, u"Boven"_s);
    QLabel* onder = NsFormulier::label(&pagina, u"Onder"_s);
    auto* lijst = new QListWidget(&pagina);
    using Cel = ClsFormulierbouwer::Cel;
    {
        ClsFormulierbouwer b(&pagina, ClsFormulierbouwer::Marges{3, 3, 3, 3, 0});
        b.raster({{0, 0, {datum}},
                  {0, 1, {kort}},
                  {0, 2, {plaats}},
                  {0, 3, {lang}},
                  {1, 0, {bron}},
                  {1, 1, {breed}, 3},
                  {3, 1, {{vink}, {knop}, {nullptr, 1}}, 3, {}, 0, false, 5},
                  Cel{4, 0, {boven, onder}, 1, Qt::AlignTop, 0, true},
                  {4, 1, {lijst}, 3}},
                 {.kolomrek = {0, 0, 0, 1},
                  .rijrek = {0, 0, 0, 0, 1},
                  .rijhoogte = {0, 0, 20},
                  .kolomafstand = 6,
                  .regelafstand = 3});
    }
    pagina.resize(500, 300);
    toon(pagina);

    EXPECT_EQ(datum->x(), bron->x());
    EXPECT_EQ(kort->x(), breed->x());
    EXPECT_EQ(kort->width(), 80);
    EXPECT_GT(kort->x(), bron->geometry().right());
    EXPECT_EQ(lang->geometry().right(), breed->geometry().right());
    EXPECT_EQ(lang->geometry().right(), pagina.width() - 4);
    EXPECT_GE(vink->y() - breed->geometry().bottom(), 20);
    // The controls of a cell stand side by side from its first column, room at their right.
    EXPECT_EQ(vink->x(), kort->x());
    EXPECT_EQ(knop->x() - vink->geometry().right() - 1, 5);
    EXPECT_LT(knop->geometry().right(), pagina.width() / 2);
    // One below the other at the top of their cell, and the last row down to the bottom.
    EXPECT_EQ(boven->x(), onder->x());
    EXPECT_EQ(onder->y(), boven->geometry().bottom() + 1);
    EXPECT_EQ(boven->y(), lijst->y());
    EXPECT_EQ(lijst->geometry().bottom(), pagina.height() - 4);
    EXPECT_TRUE(BewaarSchermafdruk(pagina, u"formulierbouwer-raster"_s));
}

// A grid that keeps its own width leaves the room at its right, indented as asked.
TEST(ClsFormulierbouwer, RasterWithoutVullenKeepsItsWidthAndIndents)
{
    QWidget pagina;
    QLabel* bijschrift = NsFormulier::label(&pagina, u"Breedte"_s);
    QLineEdit* veld = NsFormulier::invoerveld(&pagina, "veld");
    {
        ClsFormulierbouwer b(&pagina, ClsFormulierbouwer::zonderMarges());
        b.raster({{0, 0, {bijschrift}}, {0, 1, {veld}}}, {.kolomafstand = 8, .vullen = false, .inspringing = 14});
    }
    pagina.resize(600, 100);
    toon(pagina);

    EXPECT_EQ(bijschrift->x(), 14);
    EXPECT_EQ(veld->x() - bijschrift->geometry().right() - 1, 8);
    EXPECT_EQ(veld->width(), veld->sizeHint().width());
}

// A bar taller than its row: with free room below its column the row sits at the top; a
// column ended without that room gives the row the bar's whole height, so its control is
// centred and one aligned to the top stays there. A holder shows the part given to it
// over its whole inside.
TEST(ClsFormulierbouwer, GeenRuimteOnderGivesTheRowsTheWholeHeightAndAHolderIsFilled)
{
    for (const bool zonderRuimte : {false, true}) {
        SCOPED_TRACE(zonderRuimte);
        QWidget venster;
        auto* balk = new QWidget(&venster);
        balk->setFixedHeight(60);
        auto* knop = NsFormulier::knop(balk, "knop", u"M"_s);
        auto* vink = NsFormulier::vinkvak(balk, "vink", u"Gescheiden"_s);
        auto* houder = new QWidget(&venster);
        ClsFormulierbouwer::houder(houder, 2);
        {
            ClsFormulierbouwer p(balk, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 0, 9});
            p.delenRij({{knop}, {vink, 0, Qt::AlignTop}, {nullptr, 1}});
            if (zonderRuimte)
                p.geenRuimteOnder();
        }
        {
            ClsFormulierbouwer b(&venster, ClsFormulierbouwer::zonderMarges());
            b.band(balk);
            b.band(houder, 1);
        }
        auto* lijst = new QListWidget;
        ClsFormulierbouwer::inHouder(houder, lijst);
        venster.resize(300, 400);
        toon(venster);

        EXPECT_EQ(lijst->parentWidget(), houder);
        EXPECT_EQ(lijst->geometry(), houder->rect().adjusted(2, 2, -2, -2));
        EXPECT_EQ(vink->x() - knop->geometry().right() - 1, 9);
        EXPECT_EQ(vink->y(), 0);
        if (zonderRuimte)
            EXPECT_EQ(knop->y(), (60 - knop->height()) / 2);
        else
            EXPECT_LT(knop->geometry().bottom(), 30);
    }
}

// A control hidden or shown after the window measured its form counts at once in the page's
// least size, also where it sits in a column inside columns: a dialog that fits itself to its
// form right after hiding a bar must not keep room for it.
TEST(ClsFormulierbouwer, AHiddenControlLeavesThePagesMinimumAtOnceInEveryColumn)
{
    for (const bool binnen : {false, true}) {
        SCOPED_TRACE(binnen);
        QWidget pagina;
        auto* balk = new QWidget(&pagina);
        balk->setFixedHeight(25);
        auto* lijst = new QListWidget(&pagina);
        lijst->setMinimumHeight(40);
        {
            ClsFormulierbouwer b(&pagina, ClsFormulierbouwer::zonderMarges());
            ClsFormulierbouwer& k = binnen ? b.kolommen(1, ClsFormulierbouwer::zonderMarges()) : b;
            k.band(balk);
            k.band(lijst, 1);
        }
        toon(pagina);
        const int metBalk = pagina.minimumSizeHint().height();

        balk->hide();
        EXPECT_EQ(pagina.minimumSizeHint().height(), metBalk - 25);
        balk->show();
        EXPECT_EQ(pagina.minimumSizeHint().height(), metBalk);
    }
}

} // namespace
