/*
 * Drives the menu commands through real QAction triggers and checks what each leaves behind:
 * global settings, captions, the preferences file, log lines and the open tree. The fixture opens
 * a fresh tree, hands it to the fake window and couples only the four actions used here. Because
 * the modes are globals, they are put back after each test.
 */
#include "app/commands/ClsBewerkenExtraMenu.h"

#include "NepStamboomvenster.h"
#include "database/DatabaseTesthulp.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/ClsVensterbasis.h"
#include "util/ClsLog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class BewerkenExtraMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        venster.ZetDatabase(std::move(db));
        menu.voorkeurenPad = boom.map() + "/Kestrum.ini";
        // The slots are positional, so an action must keep its place in the list; nullptr fills
        // the commands these tests do not trigger.
        menu.koppel({nullptr, nullptr, nullptr, nullptr, nullptr, &alles, &privacy, nullptr, &aanvullen, &alleenLezen});
    }
    void TearDown() override
    {
        // These globals outlive the fixture; a mode left on would carry over into later tests in
        // the same process.
        AlleenLezenModus = false;
        TabellenBeperkt = false;
        Nsprogrammasettings::Main.NotAutoComplete = false;
        venster.ZetDatabase(nullptr);
    }
    Testboom boom;
    NepStamboomvenster venster;
    ClsBewerkenExtraMenu menu{venster};
    QAction alles, privacy, aanvullen, alleenLezen;
};

TEST_F(BewerkenExtraMenuTest, SwitchingThePrivacyFilterTwiceWritesBothLinesAndThePreferencesEachTime)
{
    Nsinstellingen::PreferencesPrivacy.Active = true;
    menu.ZetBijschriften();
    // The caption names what the next click does, so an active filter shows "uitzetten".
    EXPECT_EQ(privacy.text(), "Algemeen privacyfilter uitzetten");
    privacy.trigger();
    EXPECT_FALSE(Nsinstellingen::PreferencesPrivacy.Active);
    EXPECT_EQ(privacy.text(), "Algemeen privacyfilter aanzetten");
    ASSERT_TRUE(QFile::exists(boom.map() + "/Kestrum.ini"));
    // Removing the file makes its later existence proof of a second write.
    QFile::remove(boom.map() + "/Kestrum.ini");
    privacy.trigger();
    EXPECT_TRUE(Nsinstellingen::PreferencesPrivacy.Active);
    EXPECT_TRUE(QFile::exists(boom.map() + "/Kestrum.ini"));
    const QString log = logTekst();
    const qsizetype uit = log.indexOf("|ACTIE|Extra -> Privacyfilter uitzetten");
    ASSERT_GE(uit, 0);
    // A missing line gives -1, which also fails against uit >= 0, so this checks both presence and
    // order.
    EXPECT_GT(log.indexOf("|ACTIE|Extra -> Privacyfilter aanzetten"), uit);
    Nsinstellingen::PreferencesPrivacy = {};
}

TEST_F(BewerkenExtraMenuTest, AutoCompletionOffIsLoggedWithTwoBlanks)
{
    aanvullen.trigger();
    EXPECT_TRUE(Nsprogrammasettings::Main.NotAutoComplete);
    EXPECT_EQ(aanvullen.text(), "Automatisch aanvullen aanzetten");
    EXPECT_FALSE(venster.Database()->achternamen.automatischAanvullen()) << "the open tree's tables follow";
    aanvullen.trigger();
    EXPECT_TRUE(venster.Database()->achternamen.automatischAanvullen());
    const QString log = logTekst();
    // The switch-off line has two blanks before "aanvullen", the switch-on line one; the match is
    // exact.
    EXPECT_TRUE(log.contains("|ACTIE|Extra -> Automatisch  aanvullen uitzetten"));
    EXPECT_TRUE(log.contains("|ACTIE|Extra -> Automatisch aanvullen aanzetten"));
}

TEST_F(BewerkenExtraMenuTest, ReadOnlyModeRefusesChangesToTheTree)
{
    alleenLezen.trigger();
    EXPECT_TRUE(AlleenLezenModus);
    EXPECT_TRUE(alleenLezen.isChecked());
    ClsDatabase& db = *venster.Database();
    // A refused addition returns 0 and leaves the table empty; the same call after switching back
    // must return a nonzero number.
    EXPECT_EQ(db.voegPersoonToe(maakPersoon(db, 0, u"Vos"_s, u"Ria"_s), false), 0u);
    EXPECT_EQ(db.personen.aantal(), 0u);
    alleenLezen.trigger();
    EXPECT_FALSE(AlleenLezenModus);
    EXPECT_NE(db.voegPersoonToe(maakPersoon(db, 0, u"Vos"_s, u"Ria"_s), false), 0u);
}

TEST_F(BewerkenExtraMenuTest, EditCommandsGoToTheFocusedFieldOfTheMainWindowOnly)
{
    auto* veld = new QLineEdit(u"Jansen"_s, &venster.venster);
    venster.venster.setCentralWidget(veld);
    venster.venster.show();
    QApplication::setActiveWindow(&venster.venster);
    veld->setFocus();
    QElapsedTimer klok;
    klok.start();
    // Window activation arrives through the event loop, so focus is requested again every round,
    // for about two seconds at most.
    while ((QApplication::activeWindow() != &venster.venster || QApplication::focusWidget() != veld) && klok.elapsed() < 2000) {
        QApplication::processEvents();
        QThread::msleep(10);
        veld->setFocus();
    }
    if (QApplication::activeWindow() != &venster.venster || QApplication::focusWidget() != veld)
        GTEST_SKIP() << "the offscreen window did not get the focus";
    // Starts without a selection, so the selected text below must come from the command.
    veld->deselect();
    alles.trigger();
    EXPECT_EQ(veld->selectedText(), u"Jansen"_s);
    EXPECT_TRUE(logTekst().contains("|ACTIE|Bewerken -> Alles selecteren"));
}

} // namespace
