#include "app/commands/ClsTonenmenu.h"
#include "app/commands/ClsVensteropeners.h"

#include "NepStamboomvenster.h"
#include "settings/Nsinstellingen.h"

#include <QAction>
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
    venster.venster.show();
    menu.zetKnoppenbalken(balken);
    QAction bestand, zonderBalk, notitie, kalender;
    bestand.setData(1);
    zonderBalk.setData(12);
    ClsTonenActies acties;
    acties.notitie = &notitie;
    acties.kalender = &kalender;
    acties.knoppenbalkItems = {&bestand, &zonderBalk};
    menu.koppel(acties);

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
    openers.zetOpener(ClsVensteropeners::Kalender, [&geopend] { ++geopend; });
    kalender.trigger();
    EXPECT_EQ(geopend, 1);
    EXPECT_EQ(ClsTonenmenu::BereikVanToetsen(), ClsTonenmenu::Bereik::Hoofdvenster);
}

} // namespace
