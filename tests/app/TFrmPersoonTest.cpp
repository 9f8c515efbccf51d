/*
 * Runs the main window as a whole: most tests build a small tree in a temporary Boommap, start a
 * Programma with command line arguments such as "persoon=3", and send keys, clicks and focus
 * changes to its widgets. They then compare three things: what the widgets show, what the person
 * view stores, and whether Nskestrum::OpenDatabase counts as changed. Where a question or message
 * is expected, a ScriptGebruikersdiensten is put in place before the step that raises it. Tests
 * that check what reached the disk end the first Programma's scope before starting a second one,
 * because the open tree and the settings are shared globals.
 */
#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "database/ClsDatabase.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/TFrmPersonenlijst.h"
#include "platform/ClsIniBestand.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// Reads a field as the tree holds it, by calling the setter with false and an empty text.
// Comparing this with the edit's own text() tells a stored value from one that is only typed.
QString veld(TFrmPersoon& venster, const QString& naam)
{
    return venster.HuidigePersoon()->ZetTekstveld(false, naam, QString());
}

// Types a text into an edit of the window and leaves it with Tab, as a user does.
void typIn(QLineEdit* edit, const QString& tekst)
{
    // The focus has to arrive before the typing, with its events handled, so that the window has
    // seen the field being entered.
    edit->setFocus();
    QApplication::processEvents();
    // Selecting everything makes the typed text replace the old one; otherwise "Jozef" would be
    // mixed with "Joe".
    edit->selectAll();
    QTest::keyClicks(edit, tekst);
    // The Tab moves the focus away, and leaving the field is what gets the text stored.
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

// Sends the key to the widget that has the focus, since a real key press starts there and a
// focused edit may use it up. The window itself is the target only when nothing has the focus.
void toets(TFrmPersoon& venster, Qt::Key toets, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* doel = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &venster;
    QTest::keyClick(doel, toets, modifiers);
    QApplication::processEvents();
}

// In this tree person 1 is the father, person 2 his partner and the mother, and person 3 their
// child Joe. The walk goes over these three, checking the back and forward stacks on the way, and
// the edits are then made on person 3.
TEST(TFrmPersoon, WalksTheFamilyEditsInPlaceAndKeepsTheEditsAfterTheSaveQuestion)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    const QStringList opdrachtregel = {u"stamboom="_s + map.Kstf(), u"persoon=3"_s};
    {
        Programma programma(opdrachtregel);
        ASSERT_TRUE(programma.gestart);
        ASSERT_TRUE(programma.toon());
        TFrmPersoon& venster = programma.venster();
        ASSERT_EQ(programma.persoon(), 3);
        EXPECT_EQ(venster._NAMEFIRS->text(), u"Joe");
        venster.PageMain->setFocus();

        // By key: father, back, forward; by button: partner, child; then mother and the
        // child and partner keys.
        toets(venster, Qt::Key_F2);
        EXPECT_EQ(programma.persoon(), 1);
        EXPECT_EQ(venster.TerugStapel, (std::vector<uint32_t>{3}));
        // Going back takes 3 off the back stack and puts the person just left, 1, on the forward
        // stack.
        toets(venster, Qt::Key_Escape);
        EXPECT_EQ(programma.persoon(), 3);
        EXPECT_EQ(venster.VooruitStapel, (std::vector<uint32_t>{1}));
        // Going forward empties the forward stack and pushes 3 on the back stack again, which is
        // why the full stack checked below starts with 3.
        toets(venster, Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(programma.persoon(), 1);
        EXPECT_TRUE(venster.VooruitStapel.empty());
        ASSERT_TRUE(venster.ButGotoPartner->isEnabled());
        venster.ButGotoPartner->click();
        EXPECT_EQ(programma.persoon(), 2);
        venster.ButGotoKind->click();
        EXPECT_EQ(programma.persoon(), 3);
        toets(venster, Qt::Key_F3);
        EXPECT_EQ(programma.persoon(), 2);
        toets(venster, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_EQ(programma.persoon(), 3);
        venster.ButGotoVader->click();
        toets(venster, Qt::Key_F1, Qt::ControlModifier);
        EXPECT_EQ(programma.persoon(), 2);
        // Each step pushes the person it leaves: forward leaves 3, partner 1, child 2, F3 3,
        // Shift+F1 2, the father button 3 and Ctrl+F1 1. That makes seven entries, the latest at
        // the end.
        EXPECT_EQ(venster.TerugStapel, (std::vector<uint32_t>{3, 1, 2, 3, 2, 3, 1}));
        // The first person shown is never pushed; going to the person shown pushes nothing.
        venster.GaNaarPersoon(2, true, true);
        EXPECT_EQ(venster.TerugStapel.size(), 7u);

        venster.GaNaarPersoon(3, true, true);
        // The spaces around the name are dropped when it is stored, and the edit is refreshed with
        // the stored form, so both checks expect the bare name.
        typIn(venster._NAMEFIRS, u"  Jozef "_s);
        EXPECT_EQ(veld(venster, u"_NAMEFIRS"_s), u"Jozef");
        EXPECT_EQ(venster._NAMEFIRS->text(), u"Jozef");
        typIn(venster._BIRTDATE, u"01-02-1862"_s);
        // Only the year is compared, so the check does not depend on the notation in which the
        // date is stored.
        EXPECT_TRUE(veld(venster, u"_BIRTDATE"_s).contains(u"1862")) << veld(venster, u"_BIRTDATE"_s).toStdString();
        EXPECT_TRUE(Nskestrum::OpenDatabase->isGewijzigd());
        EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-stamboom"_s));

        ScriptGebruikersdiensten script;
        // Answers are used in the order they are queued: Ja goes to the save question and Nee to
        // the backup question. Swapping them would drop the edits that the second start looks for.
        script.antwoord(Antwoord::Ja);
        script.antwoord(Antwoord::Nee);
        EXPECT_TRUE(venster.close());
        // The save question, then the backup at close that the preferences ask for.
        ASSERT_EQ(script.vragen().size(), 2);
        EXPECT_EQ(script.vragen()[1].tekst, u"Veiligheidskopie maken?");
        EXPECT_TRUE(script.vragen()[0].tekst.endsWith(u"Wijzigingen opslaan?"_s));
        EXPECT_TRUE(script.vragen()[0].tekst.contains(map.Kstf()));
        EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
    }
    // The first program is gone by now, so these values can only come from the saved tree file.
    Programma opnieuw(opdrachtregel);
    ASSERT_EQ(opnieuw.persoon(), 3);
    EXPECT_EQ(opnieuw.venster()._NAMEFIRS->text(), u"Jozef");
    EXPECT_TRUE(opnieuw.venster()._BIRTDATE->text().contains(u"1862"));
}

// An empty command line names no tree, so the program starts without one. Commands that create,
// import or find a tree stay enabled; those that work on an open tree are disabled.
TEST(TFrmPersoon, WithoutATreeTheWindowSaysSoAndOffersOnlyWhatNeedsNoTree)
{
    Programma programma{QStringList()};
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    EXPECT_EQ(venster.windowTitle(), u"[Kestrum] Geen stamboom open");
    EXPECT_TRUE(venster.PnlInvisible->isVisible());
    EXPECT_FALSE(venster.PnlAlignRechts->isVisible());
    EXPECT_TRUE(venster.Actie(ActieId::ActBestandImporteerGedcom)->isEnabled());
    EXPECT_FALSE(venster.Actie(ActieId::ActBestandOpslaan)->isEnabled());
    EXPECT_FALSE(venster.Actie(ActieId::ActBestandExporteerGedcom)->isEnabled());
    EXPECT_FALSE(venster.Actie(ActieId::ActStamboomGaNaarVader)->isEnabled());
    // The tree finder needs no tree: it is there and bound.
    EXPECT_TRUE(venster.Actie(ActieId::ActBestandNieuw)->isEnabled());
    EXPECT_TRUE(venster.Actie(ActieId::ActBestandZoekKestrumBestanden)->isEnabled());
    EXPECT_TRUE(venster.Actie(ActieId::ActBestandZoekKestrumBestanden)->statusTip().isEmpty());
    // A command without its command is disabled and says why; bound, it is enabled.
    venster.ZetOpdracht(ActieId::ActBestandZoekKestrumBestanden, {});
    EXPECT_FALSE(venster.Actie(ActieId::ActBestandZoekKestrumBestanden)->isEnabled());
    EXPECT_FALSE(venster.Actie(ActieId::ActBestandZoekKestrumBestanden)->statusTip().isEmpty());
    // An empty lambda is enough: what counts is that a command is bound, not what it does.
    venster.ZetOpdracht(ActieId::ActBestandZoekKestrumBestanden, [] {});
    EXPECT_TRUE(venster.Actie(ActieId::ActBestandZoekKestrumBestanden)->isEnabled());
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-leeg"_s));
}

// A refused close must leave no trace: the window stays visible and Nskestrum::Closing stays
// false. The same script then gets a second answer, and closing again succeeds and sets the flag.
TEST(TFrmPersoon, ClosingWithoutChangesAsksWhetherToLeaveAndNoKeepsTheWindow)
{
    Programma programma{QStringList()};
    ASSERT_TRUE(programma.toon());
    ScriptGebruikersdiensten script;
    script.antwoord(Antwoord::Nee);
    EXPECT_FALSE(programma.venster().close());
    ASSERT_EQ(script.vragen().size(), 1);
    EXPECT_EQ(script.vragen()[0].tekst, u"Kestrum afsluiten?");
    EXPECT_EQ(script.vragen()[0].vraagnummer, 1);
    EXPECT_EQ(script.vragen()[0].onthoudmodus, 6);
    EXPECT_TRUE(programma.venster().isVisible());
    EXPECT_FALSE(Nskestrum::Closing);
    script.antwoord(Antwoord::Ja);
    EXPECT_TRUE(programma.venster().close());
    EXPECT_TRUE(Nskestrum::Closing);
}

// While a text field has the focus, the navigation action gives up its shortcut, so that Ctrl+Left
// reaches the edit as its own cursor key. The edit actions follow the field: select all is
// available on entry, copy only once something is selected.
TEST(TFrmPersoon, ATextInputTakesTheNavigationKeysAndTheEditActionsFollowIt)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    QAction* vorige = venster.Actie(ActieId::ActStamboomGaNaarVorigePersoonInVenster);
    venster._SURN->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(vorige->shortcut().isEmpty());
    EXPECT_TRUE(venster.Actie(ActieId::ActBewerkenAllesSelecteren)->isEnabled());
    EXPECT_FALSE(venster.Actie(ActieId::ActBewerkenKopieren)->isEnabled());
    venster._SURN->selectAll();
    EXPECT_TRUE(venster.Actie(ActieId::ActBewerkenKopieren)->isEnabled());
    // Leaving without a change stores nothing and gives the keys back.
    Nskestrum::OpenDatabase->wisGewijzigd();
    venster.PageMain->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Nskestrum::OpenDatabase->isGewijzigd());
    EXPECT_EQ(vorige->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Left));
    EXPECT_FALSE(venster.Actie(ActieId::ActBewerkenKopieren)->isEnabled());
    EXPECT_FALSE(venster.Actie(ActieId::ActBewerkenAllesSelecteren)->isEnabled());
}

// Typed in a field and the save key pressed at once, with nothing else changed: the key
// saves, the field taken in first. Then from the person list window, after typing in the main
// window. The saved tree holds both texts when it is opened again.
TEST(TFrmPersoon, TheSaveKeyRightAfterTypingSavesTheFieldInTheMainWindowAndInThePersonList)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    {
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
        ASSERT_TRUE(programma.toon());
        TFrmPersoon& venster = programma.venster();
        ClsDatabase& db = *Nskestrum::OpenDatabase;
        // A tree that has just been opened may already count as changed. Saving it first gives a
        // clean start, without which the save action would be enabled before anything is typed.
        if (db.isGewijzigd()) {
            ASSERT_TRUE(venster.WijzigingenBewaard());
        }
        // Brings the enabled state of the actions up to date with the flag before it is checked.
        venster.BijwerkenMenusEnKnoppen();
        QAction* opslaan = venster.Actie(ActieId::ActBestandOpslaan);
        EXPECT_FALSE(opslaan->isEnabled()) << "nothing to save yet";

        auto* roepnaam = venster.findChild<QLineEdit*>(u"_NAMENICK"_s);
        ASSERT_NE(roepnaam, nullptr);
        roepnaam->setFocus();
        QApplication::processEvents();
        // No Tab follows here: the text is still only in the edit, and the save action has to be
        // enabled on that alone.
        QTest::keyClicks(roepnaam, u"Klaasje"_s);
        EXPECT_TRUE(opslaan->isEnabled()) << "the field holds a change";
        {
            QString bijOpslaan;
            // The callback reads the stored field at the moment the save begins. A check after the
            // save could not tell whether the text was taken in before the writing or after it.
            // The inner block ends this watch before the next save.
            const Opslagbegin begin(venster, [&] { bijOpslaan = veld(venster, u"_NAMENICK"_s); });
            DrukOpslaantoets(roepnaam);
            EXPECT_EQ(begin.aantal, 1);
            EXPECT_EQ(bijOpslaan, u"Klaasje") << "the field is taken in before the save begins";
        }
        EXPECT_FALSE(db.isGewijzigd());
        EXPECT_EQ(veld(venster, u"_NAMENICK"_s), u"Klaasje");

        // The person list: the main window's field is left for it, and its save key saves.
        voerUit(venster, ActieId::ActTonenPersonenlijst);
        // Opening the list may have made it the active window, and a field only really gets the
        // focus in an active window.
        venster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
        venster._NAMEFIRS->setFocus();
        QApplication::processEvents();
        venster._NAMEFIRS->selectAll();
        QTest::keyClicks(venster._NAMEFIRS, u"Robbert"_s);
        // The list is found through the window register by its kind; the record gives a general
        // window pointer, hence the cast and its null check.
        const auto gevonden = VensterRegister.zoekRecord(TFrmPersonenlijst::Vensterlijstsoort);
        ASSERT_TRUE(gevonden);
        auto* lijst = qobject_cast<TFrmPersonenlijst*>(gevonden->venster);
        ASSERT_NE(lijst, nullptr);
        lijst->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(lijst));
        QWidget* grid = lijst->Personenlijst->Grid;
        grid->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), lijst);
        // Activating the list took the focus from _NAMEFIRS, so "Robbert" is in the tree before
        // the save key is pressed.
        EXPECT_TRUE(db.isGewijzigd()) << "leaving the field for the list took it in";
        QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
        QTest::keyRelease(grid, Qt::Key_Control);
        QApplication::processEvents();
        EXPECT_FALSE(db.isGewijzigd()) << "the save key of the person list saves the tree";
    }
    Programma opnieuw({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    ASSERT_NE(opnieuw.venster().HuidigePersoon(), nullptr);
    EXPECT_EQ(veld(opnieuw.venster(), u"_NAMENICK"_s), u"Klaasje");
    EXPECT_EQ(veld(opnieuw.venster(), u"_NAMEFIRS"_s), u"Robbert");
}

// Being bound must depend on more than an object name and a property: the dialog's edit has both,
// yet its text must not reach person 3, and F2 pressed there must not go to the father.
TEST(TFrmPersoon, KeysAndFocusInAnotherWindowLeaveTheMainWindowAlone)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    // A dialog of the window whose field has the name and the mark of a bound one.
    QDialog dialoog(&venster);
    auto* vreemd = new QLineEdit(&dialoog);
    vreemd->setObjectName(u"_NAMEFIRS"_s);
    vreemd->setProperty("kestrumGebonden", true);
    auto* indeling = new QVBoxLayout(&dialoog);
    indeling->addWidget(vreemd);
    // A second edit gives Tab somewhere to go inside the dialog, so that the first one really
    // loses the focus.
    indeling->addWidget(new QLineEdit(&dialoog));
    dialoog.show();
    dialoog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialoog));
    Nskestrum::OpenDatabase->wisGewijzigd();
    typIn(vreemd, u"Klaas"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(programma.persoon(), 3);
    EXPECT_EQ(veld(venster, u"_NAMEFIRS"_s), u"Joe");
    EXPECT_FALSE(Nskestrum::OpenDatabase->isGewijzigd());
    EXPECT_TRUE(BewaarSchermafdruk(dialoog, u"hoofdvenster-vreemde-dialoog"_s));

    // Back in the window, its own field is entered and left, and its keys are its own.
    dialoog.close();
    // Shows and activates the main window again after the dialog; the typing that follows needs it
    // active.
    ASSERT_TRUE(programma.toon());
    typIn(venster._NAMEFIRS, u"Jozef"_s);
    EXPECT_EQ(veld(venster, u"_NAMEFIRS"_s), u"Jozef");
    // Takes the focus out of the text fields, so that F2 is a navigation key of the window again.
    venster.PageMain->setFocus();
    toets(venster, Qt::Key_F2);
    EXPECT_EQ(programma.persoon(), 1);
}

// A part that raises in the build it is told to fail.
class FoutDeel final : public ClsVensterdeel {
public:
    // The widget is a member of the part, so it lives exactly as long as the part does.
    QWidget* Widget() override { return &m_widget; }
    void Opbouwen(bool getoond) override
    {
        // Counted before the throw, so a build that fails is counted too.
        ++aantal;
        laatstGetoond = getoond;
        // The exchange clears the flag as it reads it: one build fails and the following ones
        // succeed, which lets the test go on using the window.
        if (std::exchange(fout, false))
            throw std::runtime_error("bouwfout in het deel");
    }
    void Leegmaken() override {}
    bool fout = false;
    int aantal = 0;
    bool laatstGetoond = false;

private:
    QWidget m_widget;
};

// One part sits on a page that is not shown and one in a panel that is. Only the second is told to
// fail, while the window is going to person 1.
TEST(TFrmPersoon, AnExceptionDuringABuildIsShownAndLeavesTheWindowResponsive)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    // Messages have to be shown here, as the test counts them.
    Nskestrum::Silent = false;
    TFrmPersoon& venster = programma.venster();
    auto deel = std::make_unique<FoutDeel>();
    // Ownership moves to the window below; this pointer only watches the part there.
    FoutDeel* fout = deel.get();
    venster.ZetDeel(Deelplaats::TabSheet1, std::move(deel));
    // A page that is not shown is built at once, told that it is not shown.
    EXPECT_EQ(fout->aantal, 1);
    EXPECT_FALSE(fout->laatstGetoond);
    auto paneel = std::make_unique<FoutDeel>();
    FoutDeel* paneeldeel = paneel.get();
    venster.ZetDeel(Deelplaats::PanelPersonenGezin, std::move(paneel));
    EXPECT_EQ(paneeldeel->aantal, 1);
    EXPECT_TRUE(paneeldeel->laatstGetoond);

    ScriptGebruikersdiensten script;
    paneeldeel->fout = true;
    // The catcher turns the exception into a message with its what() text and returns false. The
    // "return true" is reached only if nothing was thrown.
    EXPECT_FALSE(ClsKestrumApplicatie::VangUitzondering([&] {
        venster.GaNaarPersoon(1, true, true);
        return true;
    }));
    ASSERT_EQ(script.meldingen().size(), 1);
    EXPECT_EQ(script.meldingen()[0].tekst, u"bouwfout in het deel");
    // The mark that a build is going on has to be cleared on the way out of an exception too, not
    // only after a normal end.
    EXPECT_FALSE(venster.WordtOpgebouwd());
    // The window still takes a click and an edit.
    ASSERT_TRUE(programma.toon());
    typIn(venster._NAMENICK, u"Bob"_s);
    EXPECT_EQ(veld(venster, u"_NAMENICK"_s), u"Bob");
    // Person 3 is a child of person 1, so this click moves on from the person whose build failed.
    venster.ButGotoKind->click();
    EXPECT_EQ(programma.persoon(), 3);
}

TEST(TFrmPersoon, AVanishedTreeFileClosesTheTreeAndTellsTheUser)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma{QStringList()};
    TFrmPersoon& venster = programma.venster();
    ASSERT_TRUE(venster.OpenBestand(map.Kstf(), false));
    // Without the watch on the file its removal would go unnoticed, so this is checked before the
    // file is deleted.
    ASSERT_TRUE(venster.Bestandswachter()->files().contains(map.Kstf()));
    ScriptGebruikersdiensten script;
    ASSERT_TRUE(QFile::remove(map.Kstf()));
    // The watcher reports through the event loop some time after the removal, so the test keeps
    // events running for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([] { return Nskestrum::OpenDatabase == nullptr; }, 5000));
    ASSERT_EQ(script.meldingen().size(), 1);
    EXPECT_TRUE(script.meldingen()[0].tekst.contains(map.Kstf()));
    EXPECT_TRUE(script.meldingen()[0].tekst.contains(u"niet meer te vinden"_s));
    EXPECT_EQ(venster.windowTitle(), u"[Kestrum] Geen stamboom open");
}

// A file watcher drops a path once the file is removed or replaced, and a save may do just that.
// Saving must therefore neither be taken for a vanished file nor end the watch.
TEST(TFrmPersoon, ASaveKeepsWatchingTheTreeFile)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma{QStringList()};
    TFrmPersoon& venster = programma.venster();
    ASSERT_TRUE(venster.OpenBestand(map.Kstf(), false));
    ScriptGebruikersdiensten script;
    ASSERT_TRUE(venster.WijzigingenBewaard());
    // Gives a late change signal time to arrive; checking at once could pass before it was
    // handled.
    QTest::qWait(200);
    EXPECT_NE(Nskestrum::OpenDatabase, nullptr);
    EXPECT_TRUE(script.meldingen().isEmpty());
    EXPECT_TRUE(venster.Bestandswachter()->files().contains(map.Kstf()));
}

TEST(TFrmPersoon, TheLayoutRoundTripsWithTheLeftEdgeUnderScreenTop)
{
    {
        Programma programma{QStringList()};
        TFrmPersoon& venster = programma.venster();
        // The left edge, 123, is stored under ScreenTop and the top edge, 45, under ScreenLeft.
        // Reading swaps them back, so the names must be changed on both sides or on neither.
        venster.setGeometry(123, 45, 900, 650);
        venster.PersoonPanelen[2]->setGeometry(0, 150, 200, 90);
        venster.Knoppenbalken[5]->hide();
        venster.IndelingBewaren();
        const ClsIniBestand ini(Nskestrum::LayoutIniPath());
        EXPECT_EQ(ini.leesGetal(u"MainScreen"_s, u"ScreenTop"_s, 0), 123);
        EXPECT_EQ(ini.leesGetal(u"MainScreen"_s, u"ScreenLeft"_s, 0), 45);
        EXPECT_EQ(ini.leesGetal(u"MainScreen"_s, u"ScreenWidth"_s, 0), 900);
        EXPECT_EQ(ini.leesGetal(u"MainScreen"_s, u"MdParentHeight"_s, 0), 90);
        // The default passed is the opposite of the expected value, so a key that was never
        // written fails the check.
        EXPECT_FALSE(ini.leesBool(u"MainScreen"_s, u"ToolBarReportVisible"_s, true));
        EXPECT_TRUE(ini.leesBool(u"MainScreen"_s, u"ToolBarFileVisible"_s, false));
    }
    // The next start reads what the last one wrote (the clean-up only at the first).
    Nsprogrammasettings::Layout = {};
    Nsprogrammasettings::ReadMain();
    TFrmPersoon venster;
    venster.IndelingToepassen();
    EXPECT_EQ(venster.geometry().topLeft(), QPoint(123, 45));
    EXPECT_EQ(venster.PersoonPanelen[2]->height(), 90);
    EXPECT_TRUE(venster.Knoppenbalken[5]->isHidden());
    EXPECT_FALSE(venster.Knoppenbalken[0]->isHidden());
    SchoonProgrammamap();
}

TEST(TFrmPersoon, TheDefaultLayoutSharesTheColumnAmongThePersonPanelsAndTheLowestTakesTheRest)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf()});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    venster.Standaardindeling(nullptr);
    QApplication::processEvents();
    const int hoogte = venster.PnlLeftBottom->height();
    ASSERT_GT(hoogte, 4 * 75);
    // Whole division: with a height of 602 each share is 150, the panels start at 0, 150, 300 and
    // 450, and the lowest gets 602 - 450 = 152. Giving it the remainder keeps the column filled to
    // the last pixel.
    const int deel = hoogte / 4;
    const auto& p = venster.PersoonPanelen;
    EXPECT_EQ(p[0]->y(), 0);
    EXPECT_EQ(p[1]->y(), deel);
    EXPECT_EQ(p[2]->y(), 2 * deel);
    EXPECT_EQ(p[3]->y(), 3 * deel);
    EXPECT_EQ(p[2]->height(), deel);
    EXPECT_EQ(p[3]->height(), hoogte - 3 * deel);
    // The lowest panel has its PanelStatus hidden; which one that is follows from the positions,
    // not from the index.
    EXPECT_TRUE(venster.PanelStatus[3]->isHidden());
    EXPECT_FALSE(venster.PanelStatus[2]->isHidden());
    // Ouders moved below Gezin becomes the lowest panel and takes the remaining height.
    p[2]->move(0, hoogte - 10);
    // Called directly, because moving a widget without changing its size gives no resize event.
    venster.dpGezinResize();
    EXPECT_GT(p[2]->y(), p[3]->y());
    EXPECT_EQ(p[2]->y() + p[2]->height(), hoogte);
    EXPECT_TRUE(venster.PanelStatus[2]->isHidden());
}

TEST(TFrmPersoon, F1OpensThePageOfTheFocusedWindowsHelpContext)
{
    const QString helpmap = qEnvironmentVariable("KESTRUM_TESTDATA") + u"/../../help/"_s;
    ClsKestrumHelp::Instance().ZetHelpmap(helpmap);
    Programma programma{QStringList()};
    ASSERT_TRUE(programma.toon());
    // The page is chosen by the focused widget's window, so the focus is set before the action
    // runs.
    programma.venster().PageMain->setFocus();
    ScriptGebruikersdiensten script;
    programma.venster().Actie(ActieId::ActHelpDocumentatie)->trigger();
    ASSERT_NE(ClsKestrumHelp::Instance().venster(), nullptr);
    EXPECT_TRUE(ClsKestrumHelp::Instance().venster()->source().path().endsWith(u"hoofdvenster.html"_s));
    EXPECT_TRUE(script.meldingen().isEmpty());
    // The help object is shared by the whole process; ending it here keeps its window from staying
    // on into later tests.
    ClsKestrumHelp::Beeindig();
}

// Checks both directions: each page named in helpcontext.ini exists, and each context in the list
// below has a key there. The list is kept by hand, so a new window with a help context has to be
// added to it.
TEST(TFrmPersoon, EveryHelpContextOfTheProgramHasAPageInTheHelpFolder)
{
    const QString helpmap = qEnvironmentVariable("KESTRUM_TESTDATA") + u"/../../help/"_s;
    ASSERT_TRUE(QFileInfo::exists(helpmap + u"index.html"_s));
    const ClsIniBestand contexten(helpmap + u"helpcontext.ini"_s);
    const QStringList sleutels = contexten.sleutels(u"Map"_s);
    // A lower bound, so that a missing or empty ini file cannot pass by giving the loop nothing to
    // do.
    EXPECT_GE(sleutels.size(), 30);
    for (const QString& sleutel : sleutels) {
        const QString pagina = contexten.leesTekst(u"Map"_s, sleutel);
        EXPECT_TRUE(QFileInfo::exists(helpmap + pagina)) << sleutel.toStdString() << " " << pagina.toStdString();
    }
    // The windows and dialogs that carry a help context.
    for (const int context : {TFrmPersoon::Helpcontext, 11100000, 11200000, 11600000, 11700000, 11115000, 11116000,
                              11114200, 11515000, 11610000, 11610100, 11611600, 11415000, 11411000, 11422000,
                              20000000, 80000000}) {
        EXPECT_TRUE(sleutels.contains(QString::number(context))) << context;
    }
}

} // namespace
