#include "app/commands/ClsTonenmenu.h"
#include "app/commands/ClsVensteropeners.h"

#include "NepStamboomvenster.h"
#include "app/Hoofdvenstertesthulp.h"
#include "Schermafdruk.h"
#include "util/ScriptGebruikersdiensten.h"
#include "app/ActieId.h"
#include "settings/Nsinstellingen.h"

#include <QAction>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

TEST(TonenmenuTest, ToolbarItemsTogglePanelsSwitchAndToolWindowsGoThroughTheTable)
{
    NepStamboomvenster venster;
    ClsVensteropeners openers;
    ClsTonenmenu menu(venster, openers);
    std::array<QToolBar*, 9> balken{};
    for (auto& balk : balken)
        balk = venster.venster.addToolBar(QStringLiteral("balk"));
    // A toolbar counts as visible only when its window is shown, so without this the visibility
    // checks would fail.
    venster.venster.show();
    menu.zetKnoppenbalken(balken);
    QAction bestand, zonderBalk, notitie, kalender;
    // The action's data is a toolbar number counted from one: 1 stands for balken[0]. The 12 below
    // lies beyond the nine toolbars, and triggering it must change nothing.
    bestand.setData(1);
    zonderBalk.setData(12);
    ClsTonenActies acties;
    acties.notitie = &notitie;
    acties.kalender = &kalender;
    acties.knoppenbalkItems = {&bestand, &zonderBalk};
    menu.koppel(acties);

    // Opening the menu sets the check marks from the toolbars' current visibility, so it is called
    // again after a toggle.
    menu.KnoppenbalkMenuOpenen();
    EXPECT_TRUE(bestand.isChecked());
    bestand.trigger();
    EXPECT_FALSE(balken[0]->isVisible());
    zonderBalk.trigger();
    menu.KnoppenbalkMenuOpenen();
    EXPECT_FALSE(bestand.isChecked());
    bestand.trigger();
    EXPECT_TRUE(balken[0]->isVisible());

    Nsinstellingen::PreferencesScreenMain.ShowNote = true;
    notitie.trigger();
    EXPECT_FALSE(Nsinstellingen::PreferencesScreenMain.ShowNote);
    notitie.trigger();
    EXPECT_TRUE(Nsinstellingen::PreferencesScreenMain.ShowNote);

    EXPECT_FALSE(kalender.isEnabled()) << "no calendar window yet";
    int geopend = 0;
    // Registering an opener enables the action that was already coupled. A disabled action ignores
    // trigger(), so the count of one proves both the enabling and the call.
    openers.zetOpener(ClsVensteropeners::Kalender, [&geopend] { ++geopend; });
    kalender.trigger();
    EXPECT_EQ(geopend, 1);
    EXPECT_EQ(ClsTonenmenu::BereikVanToetsen(), ClsTonenmenu::Bereik::Hoofdvenster);
}

TEST(TonenmenuTest, TheThreePanelSwitchesOfTheMainWindowHideAndShowTheirPanelsByTheirKeys)
{
    using namespace Hoofdvenstertest;
    using namespace Qt::StringLiterals;
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    venster.ZetHuidigePagina(0);
    auto& scherm = Nsinstellingen::PreferencesScreenMain;
    // The tuple holds copies, so the assignments below do not change the values to be put back.
    const auto vorige = std::tuple{scherm.ChronologyVisible, scherm.ShowImages, scherm.ShowNote};
    scherm.ChronologyVisible = scherm.ShowImages = scherm.ShowNote = true;
    // Setting the preferences alone does not move the panels; the refresh applies them.
    venster.VensterVerversen(false, 1, true);

    const struct {
        ActieId actie;
        Qt::Key toets;
        // Points into the live preferences, so each check reads the value as the key press left
        // it.
        bool* voorkeur;
        const char16_t* paneel;
        const char16_t* afdruk;
    } schakelaars[] = {
        {ActieId::ActTonenHoofdvensterLeeftijdoverzicht, Qt::Key_L, &scherm.ChronologyVisible, u"pnlChronologie",
         u"tonen-zonder-leeftijdoverzicht"},
        {ActieId::ActTonenHoofdvensterPanelMateriaal, Qt::Key_M, &scherm.ShowImages, u"pnlMateriaal",
         u"tonen-zonder-materiaal"},
        {ActieId::ActTonenHoofdvensterNotitie, Qt::Key_N, &scherm.ShowNote, u"pnlPersoonBottom",
         u"tonen-zonder-notitie"},
    };
    for (const auto& s : schakelaars) {
        SCOPED_TRACE(Actienaam(s.actie).toStdString());
        ASSERT_TRUE(venster.HeeftOpdracht(s.actie));
        ASSERT_TRUE(venster.Actie(s.actie)->isEnabled());
        auto* paneel = venster.findChild<QGroupBox*>(QString::fromUtf16(s.paneel));
        ASSERT_NE(paneel, nullptr);
        // isVisibleTo looks only at hiding between the panel and the main window, not at whether
        // the window itself is on screen.
        EXPECT_TRUE(paneel->isVisibleTo(&venster));
        const auto druk = [&] {
            QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : &venster;
            QTest::keyClick(doel, s.toets, Qt::ShiftModifier | Qt::AltModifier);
            QApplication::processEvents();
        };
        druk();
        EXPECT_FALSE(*s.voorkeur);
        EXPECT_FALSE(paneel->isVisibleTo(&venster));
        EXPECT_TRUE(BewaarSchermafdruk(venster, QString::fromUtf16(s.afdruk)));
        druk();
        EXPECT_TRUE(*s.voorkeur);
        EXPECT_TRUE(paneel->isVisibleTo(&venster));
    }
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"tonen-alle-panelen"_s));
    std::tie(scherm.ChronologyVisible, scherm.ShowImages, scherm.ShowNote) = vorige;
    ScriptGebruikersdiensten afsluiten;
    afsluiten.antwoord(Antwoord::Nee);
    venster.SluitStamboom(true);
}

} // namespace
