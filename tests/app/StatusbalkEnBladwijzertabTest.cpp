// Two things the main window shows of where the user has been: the status bar offers its
// hint and its pointer only while there is a visit history, and the bookmark row draws the
// shown person's tab as the active one, or none for a person without a bookmark.

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "app/ClsBladwijzerTabbalk.h"
#include "app/ClsBladwijzers.h"
#include "app/tabs/ClsStatusbalkTeksten.h"
#include "database/ClsDatabase.h"
#include "util/Nskestrum.h"
#include "platform/widgets/ClsHintLabel.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "settings/Nsinstellingen.h"
#include "ui/person/TDlgBladwijzer.h"

#include <QHelpEvent>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QToolTip>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

TEST(TFrmPersoonStatusbalk, OffersItsHintAndPointerOnlyWithAVisitHistory)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    const bool hint = Nsinstellingen::PreferencesScreenMain.ShowHint;
    Nsinstellingen::PreferencesScreenMain.ShowHint = true;
    const auto tooltip = [&venster] {
        QToolTip::hideText();
        const QPoint punt(5, venster.StatusBar->height() / 2);
        QHelpEvent vraag(QEvent::ToolTip, punt, venster.StatusBar->mapToGlobal(punt));
        QApplication::sendEvent(venster.StatusBar, &vraag);
        const bool getoond = QToolTip::isVisible();
        QToolTip::hideText();
        return getoond;
    };

    EXPECT_EQ(venster.StatusBar->toolTip(), u"Gebruik rechtermuisknop om naar eerder geselecteerde persoon te gaan"_s);
    // The first person of a run: nothing to go back to.
    venster.TerugStapel.clear();
    venster.VooruitStapel.clear();
    venster.VensterVerversen(false, 1, true);
    EXPECT_FALSE(venster.StatusbalkToontHints());
    EXPECT_EQ(venster.StatusBar->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(tooltip());

    // A visit: the bar offers its menu of earlier persons, with the pointer to the right.
    venster.GaNaarPersoon(2, true, true);
    ASSERT_FALSE(venster.TerugStapel.empty());
    EXPECT_TRUE(venster.StatusbalkToontHints());
    EXPECT_EQ(venster.StatusBar->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(venster.StatusBar->cursor().hotSpot(), QPoint(15, 0));
    EXPECT_TRUE(tooltip());

    // Hints off: the hint stays offered but the pointer is the ordinary one.
    Nsinstellingen::PreferencesScreenMain.ShowHint = false;
    venster.VensterVerversen(false, 1, true);
    EXPECT_TRUE(venster.StatusbalkToontHints());
    EXPECT_EQ(venster.StatusBar->cursor().shape(), Qt::ArrowCursor);

    // Only a forward history counts too.
    Nsinstellingen::PreferencesScreenMain.ShowHint = true;
    venster.VooruitStapel = venster.TerugStapel;
    venster.TerugStapel.clear();
    venster.VensterVerversen(false, 1, true);
    EXPECT_TRUE(venster.StatusbalkToontHints());
    EXPECT_EQ(venster.StatusBar->cursor().shape(), Qt::BitmapCursor);
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-statusbalk-geschiedenis"_s));
    Nsinstellingen::PreferencesScreenMain.ShowHint = hint;
}

TEST(TFrmPersoonStatusbalk, ShowsTheLongHintsPictureAndTheOnlineMarkOfTheDeveloperMode)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    const bool hint = Nsinstellingen::PreferencesScreenMain.ShowHint;
    const bool ontwikkelaar = Nskestrum::DebugLogging;
    constexpr int hintpaneel = ClsStatusbalkTeksten::Hintpaneel;
    const auto wijs = [](QWidget& w, const QString& tip) {
        QStatusTipEvent gebeurtenis(tip);
        QApplication::sendEvent(&w, &gebeurtenis);
    };

    // The mouse on a control whose long hint is a number from 0 to 9 shows that picture.
    Nsinstellingen::PreferencesScreenMain.ShowHint = true;
    wijs(*venster.PageMain, u"3"_s);
    EXPECT_EQ(venster.StatusBar->paneelafbeelding(hintpaneel), 3);
    EXPECT_TRUE(venster.StatusBar->paneel(hintpaneel)->tekst().contains(u"idx:3"_s));
    QWidget ander;   // another window's hints leave the bar alone
    wijs(ander, u"5"_s);
    EXPECT_EQ(venster.StatusBar->paneelafbeelding(hintpaneel), 3);
    for (const QString& tip : {u"Deze opdracht is in deze versie nog niet beschikbaar."_s, u"10"_s, QString()}) {
        wijs(*venster.PageMain, u"3"_s);
        wijs(*venster.PageMain, tip);
        EXPECT_EQ(venster.StatusBar->paneelafbeelding(hintpaneel), -1) << tip.toStdString();
    }
    Nsinstellingen::PreferencesScreenMain.ShowHint = false;
    wijs(*venster.PageMain, u"3"_s);
    EXPECT_EQ(venster.StatusBar->paneelafbeelding(hintpaneel), -1);

    // The online mark: only in the developer mode, and kept when the mode is off.
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    db.onlineLijst.push_back({});
    Nskestrum::DebugLogging = false;
    venster.VensterVerversen(false, 1, true);
    EXPECT_EQ(venster.StatusBar->paneelafbeelding(ClsStatusbalkTeksten::Onlinepaneel), -1);
    Nskestrum::DebugLogging = true;
    venster.VensterVerversen(false, 1, true);
    EXPECT_EQ(venster.StatusBar->paneelafbeelding(ClsStatusbalkTeksten::Onlinepaneel), 10);
    // The info panel keeps its picture through every refill, with no text.
    EXPECT_EQ(venster.StatusBar->paneelafbeelding(ClsStatusbalkTeksten::Infopaneel), 3);
    EXPECT_EQ(venster.StatusBar->paneeltekst(ClsStatusbalkTeksten::Infopaneel), QString());
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-statusbalk-onlinemarkering"_s));
    db.onlineLijst.clear();
    Nskestrum::DebugLogging = false;
    venster.VensterVerversen(false, 1, true);
    EXPECT_EQ(venster.StatusBar->paneelafbeelding(ClsStatusbalkTeksten::Onlinepaneel), 10);
    Nskestrum::DebugLogging = ontwikkelaar;
    Nsinstellingen::PreferencesScreenMain.ShowHint = hint;
}

TEST(TFrmPersoonBladwijzertab, TheShownPersonsTabIsActiveAndNoneForAPersonWithoutABookmark)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    auto* balk = qobject_cast<ClsBladwijzerTabbalk*>(venster.pagTabPersoon);
    ASSERT_NE(balk, nullptr);
    for (const uint32_t persoon : {3u, 1u}) {
        venster.GaNaarPersoon(persoon, true, true);
        bedienVolgende<TDlgBladwijzer>([](TDlgBladwijzer& dlg) { dlg.ButOk->click(); });
        voerUit(venster, ActieId::ActPersoonBladwijzerToevoegen);
        EXPECT_TRUE(balk->actiefGetoond()) << persoon;
    }
    ASSERT_EQ(balk->count(), 2);

    // Mary has no bookmark: no tab stands for her.
    venster.GaNaarPersoon(2, true, true);
    EXPECT_FALSE(balk->actiefGetoond());
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-bladwijzers-geen-actief"_s));
    // Joe's tab becomes the active one again when he is shown, by the menu or by his tab.
    venster.GaNaarPersoon(3, true, true);
    EXPECT_TRUE(balk->actiefGetoond());
    EXPECT_EQ(balk->currentIndex(), venster.Bladwijzers()->ZoekBladwijzerTab(3));
    venster.GaNaarPersoon(2, true, true);
    ASSERT_FALSE(balk->actiefGetoond());
    emit balk->tabBarClicked(venster.Bladwijzers()->ZoekBladwijzerTab(1));
    QApplication::processEvents();
    EXPECT_EQ(programma.persoon(), 1);
    EXPECT_TRUE(balk->actiefGetoond());
    EXPECT_EQ(balk->currentIndex(), venster.Bladwijzers()->ZoekBladwijzerTab(1));
}
