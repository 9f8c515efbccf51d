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

} // namespace
