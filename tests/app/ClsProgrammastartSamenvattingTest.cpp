// The summaries the person lists show, as the program start installs them: the main
// window's pop-up, and with Shift a summary window of its own; driven offscreen on a tree
// imported from the test data (Robert 1, his wife Mary 2, their son Joe 3).

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/person/TFrmSamenvatting.h"

#include <QApplication>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

std::vector<TFrmSamenvatting*> zichtbaar(TFrmPersoon& venster, bool alsVenster)
{
    std::vector<TFrmSamenvatting*> uit;
    for (TFrmSamenvatting* s : venster.findChildren<TFrmSamenvatting*>())
        if (s->isVenster == alsVenster && s->isVisible())
            uit.push_back(s);
    return uit;
}

TEST(ClsProgrammastartSamenvatting, TheListsShowThePopUpOrWithShiftAWindowOfItsOwnAndHideThePopUp)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    {
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
        ASSERT_TRUE(programma.toon());
        TFrmPersoon& venster = programma.venster();
        const ClsPersonenlijstAanroepen& aanroepen = PersonenlijstAanroepen();
        ASSERT_TRUE(aanroepen.toonSamenvatting);
        ASSERT_TRUE(aanroepen.verbergSamenvatting);

        // Ctrl over a list row: the one pop-up, with the summary of that person.
        aanroepen.toonSamenvatting(1, 40, 40, false);
        QApplication::processEvents();
        std::vector<TFrmSamenvatting*> popups = zichtbaar(venster, false);
        ASSERT_EQ(popups.size(), 1u);
        TFrmSamenvatting& popup = *popups.front();
        ASSERT_GT(popup.regels.size(), 2u);
        EXPECT_EQ(popup.regels[1].personId, 1);
        EXPECT_TRUE(BewaarSchermafdruk(popup, u"ClsProgrammastart-samenvatting-popup"_s));
        aanroepen.toonSamenvatting(3, 60, 60, false);
        QApplication::processEvents();
        EXPECT_EQ(zichtbaar(venster, false), popups);   // reused, now for Joe
        EXPECT_EQ(popup.regels[1].personId, 3);

        // Ctrl released: hidden.
        aanroepen.verbergSamenvatting();
        EXPECT_TRUE(zichtbaar(venster, false).empty());

        // Shift as well: a summary window of its own, in the window list; the pop-up stays hidden.
        aanroepen.toonSamenvatting(2, 80, 80, false);
        aanroepen.toonSamenvatting(2, 80, 80, true);
        QApplication::processEvents();
        EXPECT_TRUE(zichtbaar(venster, false).empty());
        const std::vector<TFrmSamenvatting*> eigen = zichtbaar(venster, true);
        ASSERT_EQ(eigen.size(), 1u);
        EXPECT_EQ(eigen.front()->regels[1].personId, 2);
        EXPECT_TRUE(BewaarSchermafdruk(*eigen.front(), u"ClsProgrammastart-samenvatting-venster"_s));
    }
    // The program gone, the lists have no summaries any more.
    EXPECT_FALSE(PersonenlijstAanroepen().toonSamenvatting);
    EXPECT_FALSE(PersonenlijstAanroepen().verbergSamenvatting);
}

TEST(ClsProgrammastartSamenvatting, ThePopUpClosesByItselfOnceCtrlIsNoLongerHeldAlsoWithoutTheListsIdleWork)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    // Shown while Ctrl was held over a row; no list tells it to go (the mouse left them all).
    PersonenlijstAanroepen().toonSamenvatting(1, 40, 40, false);
    QApplication::processEvents();
    ASSERT_EQ(zichtbaar(venster, false).size(), 1u);
    QTest::qWait(500);
    EXPECT_TRUE(zichtbaar(venster, false).empty());
    // A summary window of its own is the user's and stays.
    PersonenlijstAanroepen().toonSamenvatting(2, 80, 80, true);
    QTest::qWait(500);
    EXPECT_EQ(zichtbaar(venster, true).size(), 1u);
}

} // namespace
