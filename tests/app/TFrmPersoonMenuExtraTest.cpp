// The Edit, Extra and Help menus, the developer menu, the settings button with its profiles
// and the menu bar's donation and version items, driven in the started program.

#include "app/Hoofdvenstertesthulp.h"

#include "platform/Dienstvervanging.h"
#include "Schermafdruk.h"
#include "app/commands/ClsExtramenu.h"
#include "app/commands/ClsHelpmenu.h"
#include "app/commands/ClsStamboomvenster.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "platform/NsShell.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/base/TDlgInformatie.h"
#include "ui/base/TFrmLogViewer.h"
#include "ui/reports/TFrmPreview.h"
#include "ui/settings/TDlgInstellingen.h"
#include "util/ClsLog.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// Reads the whole log file and keeps, for each line holding "|ACTIE|", the text after its fourth
// bar: "a|b|c|ACTIE|Help -> Informatie" gives "Help -> Informatie". Further bars in that text are
// kept. A log that cannot be opened gives an empty list, so a caller sees missing lines rather
// than an error.
QStringList actieregels()
{
    QFile log(ClsLog::Instantie().Bestandsnaam());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = log.readAll();
    // The log is read as UTF-16, so the byte count is halved to get the number of code units.
    const QString tekst = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    QStringList regels;
    for (const QString& regel : tekst.split(u"\r\n"_s))
        if (regel.contains(u"|ACTIE|"_s))
            regels << regel.section(u'|', 4);
    return regels;
}

// Emits aboutToShow itself, so whatever fills or updates the menu on that signal runs without the
// menu opening. A separator becomes "-" and a checked item gets a "*" behind its text, which lets
// one list comparison check texts, order and the current choice together.
QStringList bijschriften(QMenu& menu)
{
    emit menu.aboutToShow();
    QStringList teksten;
    for (QAction* a : menu.actions())
        teksten << (a->isSeparator() ? u"-"_s : a->text() + (a->isChecked() ? u"*"_s : QString()));
    return teksten;
}

// Finds the first item with exactly this text among the actions the menu holds now; it does not
// emit aboutToShow, so the menu must have been filled before, as the calls to bijschriften below
// do. Returns null when there is none, and the callers trigger the result without a check.
QAction* item(QMenu& menu, const QString& tekst)
{
    for (QAction* a : menu.actions())
        if (a->text() == tekst)
            return a;
    return nullptr;
}

// One started program serves all the parts, which build on each other: the log lines compared near
// the end were written by the commands run before, so adding, dropping or moving a command can
// change those lists.
TEST(TFrmPersoonMenuExtra, TheEditExtraHelpAndDeveloperMenusWorkInTheStartedProgram)
{
    // Declared before the program and therefore destroyed after it, so the map object outlives the
    // program that opened the tree from it.
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.gestart);
    TFrmPersoon& venster = programma.venster();
    venster.resize(1280, 860);
    // The flag goes on before the menus are refreshed, because the developer menu is expected in
    // the bar and visible below.
    Nskestrum::DebugLogging = true;
    venster.BijwerkenMenusEnKnoppen();
    // The focus changes and key presses below need an active window, so without one the test is
    // skipped instead of failing on them.
    if (!programma.toon())
        GTEST_SKIP() << "the offscreen window did not become active";
    // The command line opened the tree, which keeps messages silent; the user works on.
    Nskestrum::Silent = false;
    ScriptGebruikersdiensten script;
    // Declared before the replacement opener, whose lambda keeps a reference to it, so the list is
    // still there as long as the opener is in place.
    QList<QUrl> geopend;
    const Dienstvervanging opener(&ClsDiensten::opener, [&geopend](const QUrl& adres) {
        geopend << adres;
        return true;
    });

    // The menu bar: the version marker first, the donation item before the developer menu,
    // which is last.
    const QList<QAction*> balk = venster.menuBar()->actions();
    // With at least three items the first, the last but one and the last are different entries,
    // and the index size - 2 is valid.
    ASSERT_GE(balk.size(), 3);
    EXPECT_EQ(balk.first(), venster.MenuVersieaanduiding);
    EXPECT_EQ(balk.last()->text(), u"[KESTRUM]"_s);
    EXPECT_EQ(balk[balk.size() - 2], venster.MenuDoneer);
    EXPECT_EQ(venster.MenuDoneer->text(), u"\u20AC Doneer!"_s);

    // ---- Edit: a text pasted into the nickname is the person's once the field is left.
    QLineEdit* roepnaam = venster._NAMENICK;
    roepnaam->setFocus();
    ASSERT_TRUE(Dialoogtest::wachtTot([roepnaam] { return QApplication::focusWidget() == roepnaam; }));
    // The clipboard and the field start out different on purpose. Copy must replace "Bobby" by the
    // selected "Bob", and paste then leaves "Bob" in the field; had copy done nothing, the field
    // would read "Bobby".
    QGuiApplication::clipboard()->setText(u"Bobby"_s);
    roepnaam->setText(u"Bob"_s);
    roepnaam->selectAll();
    voerUit(venster, ActieId::ActBewerkenKopieren);
    voerUit(venster, ActieId::ActBewerkenPlakken);
    EXPECT_EQ(roepnaam->text(), u"Bob"_s) << "copy put the selection on the clipboard, paste wrote it back";
    // Copy left "Bob" on the clipboard, so it is filled again; otherwise the next paste would not
    // change the field.
    QGuiApplication::clipboard()->setText(u"Bobby"_s);
    voerUit(venster, ActieId::ActBewerkenAllesSelecteren);
    EXPECT_TRUE(venster.Actie(ActieId::ActBewerkenKnippen)->isEnabled()) << "select-all enables cut";
    voerUit(venster, ActieId::ActBewerkenPlakken);
    EXPECT_EQ(roepnaam->text(), u"Bobby"_s);
    // The focus moves away and the events are handled first, so that leaving the field has had its
    // effect before the person is asked for again.
    venster._SURN->setFocus();
    QApplication::processEvents();
    venster.GaNaarPersoon(1, false, false);
    EXPECT_EQ(venster._NAMENICK->text(), u"Bobby"_s) << "the pasted text was stored";

    // ---- Extra: the read-only mode by its shortcut alone; its item is not in the menu.
    QMenu* menuExtra = venster.findChild<QMenu*>(u"MenuExtra"_s);
    ASSERT_NE(menuExtra, nullptr);
    EXPECT_FALSE(menuExtra->actions().contains(venster.Actie(ActieId::ActExtraAlleenLezenModus)));
    QTest::keyClick(&venster, Qt::Key_R, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(AlleenLezenModus);
    EXPECT_TRUE(venster.Actie(ActieId::ActExtraAlleenLezenModus)->isChecked());
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    const uint32_t personen = db.personen.aantal();
    // In read-only mode the add gives back 0 instead of a new number; the count is compared as
    // well, to see that the table itself did not grow.
    EXPECT_EQ(db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Vos"_s, u"Ria"_s), false), 0u);
    EXPECT_EQ(db.personen.aantal(), personen);
    QTest::keyClick(&venster, Qt::Key_R, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(AlleenLezenModus);

    // ---- Extra: auto-completion off and on, for the tables of the open tree too.
    const bool aanvullenUit = Nsprogrammasettings::Main.NotAutoComplete;
    // The setting is negative: false means completion is on. Starting from false makes the first
    // run of the command switch it off whatever the user's setting was, and the item's text then
    // names the opposite action.
    Nsprogrammasettings::Main.NotAutoComplete = false;
    voerUit(venster, ActieId::ActExtraAutomatischAanvullenAanUitzetten);
    EXPECT_FALSE(Nskestrum::OpenDatabase->achternamen.automatischAanvullen());
    EXPECT_EQ(venster.Actie(ActieId::ActExtraAutomatischAanvullenAanUitzetten)->text(), u"Automatisch aanvullen aanzetten"_s);
    voerUit(venster, ActieId::ActExtraAutomatischAanvullenAanUitzetten);
    EXPECT_TRUE(Nskestrum::OpenDatabase->achternamen.automatischAanvullen());
    Nsprogrammasettings::Main.NotAutoComplete = aanvullenUit;

    // ---- Extra: the languages. Without a translation the item says so.
    const bool talen =
        !QDir(Nskestrumfolder::LanguageFolder()).entryList({u"*.ktr"_s, u"*.KTR"_s}, QDir::Files).isEmpty();
    EXPECT_EQ(venster.Actie(ActieId::ActExtraTaal)->menu() != nullptr, talen);
    // What is checked depends on the language folder: with a translation only that the item has a
    // submenu, without one also the message that running it gives.
    if (!talen) {
        voerUit(venster, ActieId::ActExtraTaal);
        ASSERT_FALSE(script.meldingen().isEmpty());
        EXPECT_TRUE(script.meldingen().last().tekst.startsWith(u"Er zijn geen vertalingen aanwezig."_s));
    }

    // ---- Extra: the settings dialog, cancelled; it stays for the next use, also past a
    // close of the tree's tool windows.
    bedienVolgende<TDlgInstellingen>([](TDlgInstellingen& dialoog) { dialoog.reject(); });
    voerUit(venster, ActieId::ActExtraInstellingen);
    // A QPointer becomes null when its dialog is destroyed, so the check after closing the tool
    // windows can tell whether the dialog survived; a plain pointer would dangle.
    QPointer<TDlgInstellingen> instellingen = ClsExtramenu::Instellingendialoog();
    ASSERT_TRUE(instellingen);
    EXPECT_EQ(instellingen->parent(), &venster);
    venster.Stamboomvenster().SluitGereedschapvensters();
    QApplication::processEvents();
    EXPECT_TRUE(instellingen);

    // ---- Extra: an existing overview, the choice cancelled (the hidden item is an action of
    // the window all the same).
    EXPECT_FALSE(menuExtra->actions().contains(venster.Actie(ActieId::ActExtraOpenBestaandOverzicht)));
    // Without this flag, a command that opened no dialog at all would pass too, since there is no
    // preview window in that case either.
    bool gekozen = false;
    bedienVolgende<QFileDialog>([&gekozen](QFileDialog& dialoog) {
        gekozen = true;
        static_cast<QDialog&>(dialoog).reject();
    });
    voerUit(venster, ActieId::ActExtraOpenBestaandOverzicht);
    EXPECT_TRUE(gekozen);
    EXPECT_TRUE(venster.findChildren<TFrmPreview*>().isEmpty());

    // ---- The settings button drops the profiles down once there are two.
    const QString programmamap = Nskestrumfolder::ProgramFolder();
    const QString werk = programmamap + u"Werk.ini"_s;
    // The second profile is a copy of Kestrum.ini, so that file has to exist first.
    if (!QFile::exists(programmamap + u"Kestrum.ini"_s))
        Nsprogrammasettings::SavePreferences();
    QFile::copy(programmamap + u"Kestrum.ini"_s, werk);
    // Applies the settings with the font size unchanged, now that there are two profiles; the
    // button is expected to have its menu after this.
    venster.InstellingenToepassen(Nsinstellingen::PreferencesMain.FontSize, false, true);
    EXPECT_EQ(venster.ButInstellingen->menu(), venster.PupIniFile);
    EXPECT_EQ(venster.ButInstellingen->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(bijschriften(*venster.PupIniFile), (QStringList{u"Kestrum*"_s, u"Werk"_s}));
    item(*venster.PupIniFile, u"Werk"_s)->trigger();
    EXPECT_EQ(Nsprogrammasettings::PreferencesFileName, u"Werk.ini"_s);
    // With Werk as the current profile the menu also offers to remove it; with Kestrum current, as
    // above, it held just the two profiles.
    EXPECT_EQ(bijschriften(*venster.PupIniFile), (QStringList{u"Kestrum"_s, u"Werk*"_s, u"-"_s, u"Profiel verwijderen"_s}));
    // The answer is queued before the trigger, as the question comes while the item runs.
    script.antwoord(Antwoord::Ja);
    item(*venster.PupIniFile, u"Profiel verwijderen"_s)->trigger();
    EXPECT_FALSE(QFile::exists(werk));
    EXPECT_EQ(Nsprogrammasettings::PreferencesFileName, u"Kestrum.ini"_s);
    EXPECT_EQ(venster.ButInstellingen->menu(), nullptr);
    // Clears up when the removal above failed, as a failed EXPECT lets the test go on; if the file
    // is gone this does nothing.
    QFile::remove(werk);

    // ---- Help: the support page and the information dialog.
    voerUit(venster, ActieId::ActHelpOnlineSupport);
    EXPECT_EQ(geopend.size(), 1);
    bool informatie = false;
    bedienVolgende<TDlgInformatie>([&informatie](TDlgInformatie& dialoog) {
        informatie = true;
        dialoog.done(1);
    });
    voerUit(venster, ActieId::ActHelpInformatie);
    EXPECT_TRUE(informatie);
    // Version management: the wait dialog collects the components, then the manager shows.
    ASSERT_TRUE(venster.Actie(ActieId::ActHelpVersiebeheerKestrum)->isEnabled());
    voerUit(venster, ActieId::ActHelpVersiebeheerKestrum);
    QWidget* beheer = venster.Helpmenu().Beheervenster(ClsHelpmenu::ModusProgramma);
    ASSERT_NE(beheer, nullptr);
    EXPECT_TRUE(beheer->isVisible());
    EXPECT_EQ(beheer->windowTitle(), u"Versiebeheer Kestrum"_s);
    beheer->close();

    // ---- The developer menu: the log, pausing twice, and dropping matches only offered
    // while online matching is not switched off.
    QMenu* menuKestrum = venster.findChild<QMenu*>(u"MenuKestrum"_s);
    ASSERT_NE(menuKestrum, nullptr);
    EXPECT_TRUE(menuKestrum->menuAction()->isVisible());
    voerUit(venster, ActieId::mitLog);
    const QList<TFrmLogViewer*> logs = venster.findChildren<TFrmLogViewer*>();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0]->isVisible());
    logs[0]->close();
    const uint32_t online = Nskestrum::OnlineMode;
    // Starts from a known mode: the first run goes from 0 to 2 and the second from 2 back to 0.
    // The saved value is put back after the last check.
    Nskestrum::OnlineMode = 0;
    voerUit(venster, ActieId::ActKestrumPauzeerMatches);
    EXPECT_EQ(Nskestrum::OnlineMode, 2u);
    EXPECT_EQ(venster.Actie(ActieId::ActKestrumPauzeerMatches)->text(), u"Start matches"_s);
    voerUit(venster, ActieId::ActKestrumPauzeerMatches);
    EXPECT_EQ(Nskestrum::OnlineMode, 0u);
    EXPECT_EQ(venster.Actie(ActieId::ActKestrumPauzeerMatches)->property("Tag").toInt(), 1);
    emit menuKestrum->aboutToShow();
    EXPECT_TRUE(venster.Actie(ActieId::ActKestrumDropMatches)->isVisible());
    Nskestrum::OnlineMode = 3;
    // The visibility is checked after the menu's signal, so the signal is sent again once the mode
    // has changed.
    emit menuKestrum->aboutToShow();
    EXPECT_FALSE(venster.Actie(ActieId::ActKestrumDropMatches)->isVisible());
    Nskestrum::OnlineMode = online;

    // The full list in order, so an extra or missing Edit line fails. The selectAll called on the
    // field itself is not a command and has no line here; the select-all command has.
    EXPECT_EQ(actieregels().filter(u"Bewerken -> "_s),
              (QStringList{u"Bewerken -> Kopiëren"_s, u"Bewerken -> Plakken"_s, u"Bewerken -> Alles selecteren"_s,
                           u"Bewerken -> Plakken"_s}));
    const QStringList regels = actieregels();
    // These lines only have to be present, in whatever order, but each must match in full, spaces
    // included.
    for (const QString& regel :
         {u"Extra -> Alleen lezen aanzetten"_s, u"Extra -> Alleen lezen uitzetten"_s,
          u"Extra -> Automatisch  aanvullen uitzetten"_s, u"Extra -> Automatisch aanvullen aanzetten"_s,
          u"Extra -> Instellingen"_s, u"Extra -> Instellingen geannuleerd"_s, u"Extra -> Open bestaand overzicht"_s,
          u"Extra -> Open bestaand overzicht geannuleerd"_s,
          u"Help -> Online Support"_s, u"Help -> Informatie"_s})
        EXPECT_TRUE(regels.contains(regel)) << regel.toStdString();

    // The window with its menus, and the Extra menu open.
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-menus"_s));
    // popup returns at once, unlike exec, so the test waits until the menu is visible before
    // taking its picture.
    menuExtra->popup(venster.mapToGlobal(QPoint(200, 20)));
    ASSERT_TRUE(Dialoogtest::wachtTot([menuExtra] { return menuExtra->isVisible(); }));
    EXPECT_TRUE(BewaarSchermafdruk(*menuExtra, u"menu-extra"_s));
    menuExtra->hide();

    // The flag is global and would otherwise stay on for tests that run later in the same process.
    Nskestrum::DebugLogging = false;
}

} // namespace
