/*
 * Checks how changed settings reach the main window: the profile drop-down, toolbar widths, report
 * captions, the restart after a new font size and the captions of two switch actions. The fixture
 * owns the widgets and passes their addresses to the unit in a Vensterdelen struct, whose
 * callbacks count calls or return a scripted answer. A test writes profile files to the test
 * folder, builds a unit with eenheid() and reads the outcome from the widgets, the counters and
 * the global settings. Because those globals are shared by all tests in the process, the
 * preferences and the profile name are saved before and put back after.
 */
#include "app/ClsInstellingenToepassen.h"

#include "Testhoofdvenster.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/DialoogTesthulp.h"
#include "util/ScriptGebruikersdiensten.h"

#include <algorithm>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ClsInstellingenToepassenTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Dialoogtest::Omgeving::SetUp();
        // Both copies are taken before the fixture changes anything; a profile switch in one test
        // would otherwise leak into the next.
        voorkeuren = Nsinstellingen::Voorkeuren;
        profiel = Nsprogrammasettings::PreferencesFileName;
        Nsprogrammasettings::PreferencesFileName = u"Kestrum.ini"_s;
        maak(u"Kestrum.ini"_s);
        // The unit works on these members through plain pointers, so they must outlive it. Each
        // test keeps its unit in a local variable, which is gone before the fixture is.
        delen.ButInstellingen = &knop;
        delen.KnoppenbalkOverig = &balk;
        delen.PupIniFile = &profielen;
        delen.ActExtraAlgemeenPrivacyfilterAanUitzetten = &privacy;
        delen.ActExtraAutomatischAanvullenAanUitzetten = &aanvullen;
        // Only the first of the five report slots has an action, so applying the settings also
        // runs past empty slots.
        delen.rapportacties = {&rapport, nullptr, nullptr, nullptr, nullptr};
        // The answer is read when the callback runs, so a test can change sluitAntwoord after the
        // unit was built.
        delen.SluitStamboom = [this] { return sluitAntwoord; };
        delen.HerstartProgramma = [this] { ++herstarts; };
        delen.MenuTaalClick = [this] { ++taalmenus; };
    }
    void TearDown() override
    {
        Nsinstellingen::Voorkeuren = voorkeuren;
        Nsprogrammasettings::PreferencesFileName = profiel;
        Dialoogtest::Omgeving::TearDown();
    }
    void maak(const QString& naam)
    {
        QFile f(pad(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PreferencesMain]\r\nFontSize=10\r\n");
    }
    // Both paths point into the test folder, which keeps the profiles found limited to the files
    // made with maak().
    std::unique_ptr<ClsInstellingenToepassen> eenheid()
    {
        auto e = std::make_unique<ClsInstellingenToepassen>(venster, delen);
        e->programmamap = pad(QString());
        e->layoutpad = pad(u"kestrum.iniprogram"_s);
        return e;
    }
    // Flattens the menu to strings so that order, separators and check marks are compared at once:
    // a checked Werk becomes "Werk*", a separator "-".
    QStringList menuteksten() const
    {
        QStringList t;
        for (QAction* a : profielen.actions())
            t << (a->isSeparator() ? u"-"_s : a->text() + (a->isChecked() ? u"*"_s : QString()));
        return t;
    }

    ClsVoorkeuren voorkeuren;
    QString profiel;
    Testhoofdvenster venster;
    QToolButton knop;
    QToolBar balk;
    QMenu profielen;
    QAction privacy;
    QAction aanvullen;
    QAction rapport;
    ClsInstellingenToepassen::Vensterdelen delen;
    // With 2 a restart goes ahead, with 0 it is held back.
    int sluitAntwoord = 2;
    int herstarts = 0;
    int taalmenus = 0;
};

TEST_F(ClsInstellingenToepassenTest, TheSettingsButtonDropsDownOnceThereAreTwoProfiles)
{
    auto e = eenheid();
    Nsinstellingen::PreferencesReportPath.TextAncestor = u"Kestrum-sjablonen\\Kestrum-rapporten\\Kwartierstaat.ksj"_s;
    // Passing the font size already in force keeps the restart out of this test; the last argument
    // decides whether the window is refreshed.
    e->InstellingenToepassen(Nsinstellingen::PreferencesMain.FontSize, false, false);
    EXPECT_EQ(knop.menu(), nullptr);
    // The widths are the least; a wider caption widens them.
    EXPECT_EQ(knop.minimumWidth(), std::max(23, knop.sizeHint().width()));
    EXPECT_EQ(balk.minimumWidth(), 54);
    // The caption is the file name of the template without its folders and extension.
    EXPECT_EQ(rapport.text(), u"Kwartierstaat"_s);
    EXPECT_EQ(taalmenus, 1);
    EXPECT_EQ(venster.verversingen, 0);
    // With a single profile the menu can still be built, but the button does not get it.
    e->ProfielMenuOpbouwen();
    EXPECT_EQ(menuteksten(), QStringList{u"Kestrum*"_s});

    maak(u"Werk.ini"_s);
    // The extension in capitals must count as a profile too.
    maak(u"Oud.INI"_s);
    e->InstellingenToepassen(Nsinstellingen::PreferencesMain.FontSize, false, true);
    EXPECT_EQ(knop.menu(), &profielen);
    EXPECT_EQ(knop.minimumWidth(), std::max(38, knop.sizeHint().width()));
    EXPECT_EQ(balk.minimumWidth(), 68);
    EXPECT_EQ(venster.verversingen, 1);
    EXPECT_TRUE(venster.laatsteDatumGewijzigd);
    e->ProfielMenuOpbouwen();
    EXPECT_EQ(menuteksten(), (QStringList{u"Kestrum*"_s, u"Oud"_s, u"Werk"_s}));
}

TEST_F(ClsInstellingenToepassenTest, SwitchingAndRemovingProfilesApplyTheNewPreferences)
{
    maak(u"Werk.ini"_s);
    auto e = eenheid();
    e->pupIniFileClick(u"Kestrum"_s);   // the active one: nothing
    EXPECT_EQ(venster.verversingen, 0);
    e->pupIniFileClick(u"Werk"_s);
    EXPECT_EQ(Nsprogrammasettings::PreferencesFileName, u"Werk.ini"_s);
    EXPECT_EQ(venster.verversingen, 1);
    e->ProfielMenuOpbouwen();
    // The entry for removing a profile appears while Werk is active; with Kestrum active the menu
    // has none.
    EXPECT_EQ(menuteksten(), (QStringList{u"Kestrum"_s, u"Werk*"_s, u"-"_s, u"Profiel verwijderen"_s}));

    ScriptGebruikersdiensten diensten;
    // After No the file stays. The question is asked again for Yes, which is why two questions are
    // counted and the second one is read.
    diensten.antwoord(Antwoord::Nee);
    e->pupIniFileVerwijderenClick();
    EXPECT_TRUE(QFile::exists(pad(u"Werk.ini"_s)));
    diensten.antwoord(Antwoord::Ja);
    e->pupIniFileVerwijderenClick();
    ASSERT_EQ(diensten.vragen().size(), 2);
    EXPECT_EQ(diensten.vragen()[1].tekst, u"Profiel Werk verwijderen?"_s);
    EXPECT_FALSE(QFile::exists(pad(u"Werk.ini"_s)));
    // Removing the active profile falls back to Kestrum and applies its preferences, which raises
    // the refresh count from 1 to 2.
    EXPECT_EQ(Nsprogrammasettings::PreferencesFileName, u"Kestrum.ini"_s);
    EXPECT_EQ(venster.verversingen, 2);
}

TEST_F(ClsInstellingenToepassenTest, ANewFontSizeRestartsOnlyWhenTheTreeWasClosed)
{
    auto e = eenheid();
    const int32_t nu = Nsinstellingen::PreferencesMain.FontSize;
    sluitAntwoord = 0;
    // A size that differs from the one in force asks for a restart, but the tree must be closed
    // first, and the answer 0 prevents that.
    e->InstellingenToepassen(nu + 1, false, false);
    EXPECT_EQ(herstarts, 0);
    EXPECT_EQ(taalmenus, 1);   // the other steps still run
    sluitAntwoord = 2;
    e->InstellingenToepassen(nu + 1, false, false);
    EXPECT_EQ(herstarts, 1);
    // The size equals the current one, so the count stays at 1 whatever the second argument says.
    e->InstellingenToepassen(nu, true, false);
    EXPECT_EQ(herstarts, 1);
}

TEST_F(ClsInstellingenToepassenTest, TheSwitchActionsSayWhatAClickWillDo)
{
    auto e = eenheid();
    Nsinstellingen::PreferencesPrivacy.Active = true;
    e->PrivacyMenuTeksten();
    EXPECT_EQ(privacy.text(), u"Algemeen privacyfilter uitzetten"_s);
    Nsinstellingen::PreferencesPrivacy.Active = false;
    e->PrivacyMenuTeksten();
    EXPECT_EQ(privacy.text(), u"Algemeen privacyfilter aanzetten"_s);
    const bool was = Nsprogrammasettings::Main.NotAutoComplete;
    // This setting is a negative: true means completion is off, so the caption offers to switch it
    // on.
    Nsprogrammasettings::Main.NotAutoComplete = true;
    e->AanvullenMenuTekst();
    EXPECT_EQ(aanvullen.text(), u"Automatisch aanvullen aanzetten"_s);
    Nsprogrammasettings::Main.NotAutoComplete = false;
    e->AanvullenMenuTekst();
    EXPECT_EQ(aanvullen.text(), u"Automatisch aanvullen uitzetten"_s);
    // The fixture does not save this setting, so the test puts it back itself.
    Nsprogrammasettings::Main.NotAutoComplete = was;
}

} // namespace
