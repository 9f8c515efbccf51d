/*
 * Triggers the file menu's actions on a ClsBestandsmenu and checks what they leave behind: the
 * open database, files, messages, questions and log lines. The fixture's hooks take the place of
 * the file dialogs and answer with gekozen, and questions get the answers queued in
 * boom.diensten(); a test therefore sets the choice and the answer before it triggers. A backup
 * goes on after trigger() returns, so its tests turn the event loop until the result is there or
 * 20 seconds have passed. Settings are shared by the whole program, so tests save some of them
 * first and put them back at their end.
 */
#include "app/commands/ClsBestandsmenu.h"
#include "platform/Dienstvervanging.h"
#include "app/commands/ClsVensteropeners.h"

#include "NepStamboomvenster.h"
#include "database/DatabaseTesthulp.h"
#include "gedcom/ClsGedcom.h"
#include "platform/ClsZipArchief.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/ClsDiensten.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsVensterGebruikersdiensten.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/base/TDlgVraag.h"
#include "util/ClsLog.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Tekstbestand.h"
#include "settings/Nsinstellingen.h"
#include "ui/settings/TDlgInstellingen.h"
#include "Schermafdruk.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Every log of the folder: the program log moves to a tree's log when it opens.
QString logTekst(const QString& map)
{
    // The logs are read as UTF-16, two bytes to a code unit, so the byte count is halved; a single
    // byte left at the end falls away. A log that cannot be opened is skipped, and shows up as a
    // line that a test does not find.
    QString tekst;
    for (const QString& naam : QDir(map).entryList({u"*.log"_s}, QDir::Files)) {
        QFile log(map + "/" + naam);
        if (!log.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = log.readAll();
        tekst += QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }
    return tekst;
}

// Gives each test a tree folder, a window and a wired menu of its own. Members are destroyed in
// reverse order, so the menu goes before the window it refers to, and the tree folder goes last.
class BestandsmenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setting outlives a test; cleared, a folder remembered by an earlier test has no say
        // in this one.
        Nsprogrammasettings::Path.FileOpen.clear();
        // Filled by position, and the members are all actions: two swapped names would still
        // compile and wire the wrong items.
        acties = {&nieuw, &open, &sluiten, &opslaan, &opslaanAls, &kopie, &importeer, &exporteer, &zoek, &afsluiten};
        // The hooks capture this and read gekozen when they are called, so a test can change the
        // answer between two triggers.
        menu.hooks.kiesOpenBestand = [this](const QString& map) {
            startmappen << map;
            return gekozen;
        };
        menu.hooks.kiesVeiligheidskopie = [this](const QString&) { return gekozen; };
        // As the dialog would, it fills in the choice and returns whether it was confirmed; an
        // empty gekozen counts as cancelled.
        menu.hooks.nieuwBestand = [this](const QString&, const QString&, ClsBestandskeuze& keuze) {
            keuze.stamboombestand = gekozen;
            keuze.stamboom = !gekozen.isEmpty();
            return !gekozen.isEmpty();
        };
        menu.hooks.nieuwePersoon = [this] { ++nieuwePersonen; };
        // Left empty before koppel wires the actions: the test of the disabled items counts on the
        // import having no hook.
        menu.hooks.importeerGedcom = {};
        menu.koppel(acties);
        // There is one log for the whole program. It is closed and opened again under this test's
        // folder, where logTekst looks for it.
        ClsLog::Instantie().Sluit();
        ClsLog::Instantie().Open(boom.map() + "/menu");
    }
    // Takes the database from the window while the window and the tree folder still exist.
    void TearDown() override { venster.ZetDatabase(nullptr); }

    Testboom boom{u"familie"_s};
    NepStamboomvenster venster;
    ClsBestandsmenu menu{venster};
    QAction nieuw, open, sluiten, opslaan, opslaanAls, kopie, importeer, exporteer, zoek, afsluiten;
    ClsBestandsmenuActies acties;
    // The path the file hooks answer with, for a tree to open as well as for an archive to write;
    // empty is a cancelled dialog.
    QString gekozen;
    // The folders kiesOpenBestand was called with, one for each time the open dialog would have
    // come up.
    QStringList startmappen;
    int nieuwePersonen = 0;
};

// The first round is a cancelled dialog and must leave no database, the second gives a name. The
// count of one new person covers both rounds, so it also shows that the cancelled one offered
// none.
TEST_F(BestandsmenuTest, NewMakesTheTreeOpensItAndOffersTheFirstPerson)
{
    gekozen.clear();
    nieuw.trigger();
    EXPECT_EQ(venster.Database(), nullptr);
    gekozen = boom.pad();
    nieuw.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->stamboomBestand, boom.pad());
    EXPECT_EQ(nieuwePersonen, 1);
    // The folder is remembered with its closing slash, as the open command does with FileOpen.
    EXPECT_EQ(Nsprogrammasettings::Path.FileNew, boom.map() + "/");
    const QString log = logTekst(boom.map());
    EXPECT_TRUE(log.contains("|ACTIE|Bestand -> Nieuw")) << log.toStdString();
}

TEST_F(BestandsmenuTest, NewNeedsFiveMebibytesFree)
{
    // fouten is declared before actief, so it still exists when actief ends.
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // One byte short of 5 MiB: 5 * 1024 * 1024 = 5242880.
    fouten.zetVrijeRuimte(5242879);
    gekozen = boom.pad();
    nieuw.trigger();
    EXPECT_EQ(venster.Database(), nullptr);
    EXPECT_FALSE(QFile::exists(boom.pad()));
    // An ASSERT, as last() may not be called on an empty list.
    ASSERT_FALSE(boom.diensten().meldingen().isEmpty());
    EXPECT_TRUE(boom.diensten().meldingen().last().tekst.contains("minimaal 5 Mb"));
}

TEST_F(BestandsmenuTest, OpenCloseSaveAndExitWriteTheirActionLines)
{
    ASSERT_TRUE(boom.maakEnOpen());
    // Opening the tree moved the log, so it is set back to the program log before the menu's own
    // lines are written.
    ClsLog::Instantie().Open(boom.map() + "/menu");
    // One open cancelled and one confirmed; both ask for a file, which makes the two entries in
    // startmappen.
    gekozen.clear();
    open.trigger();
    gekozen = boom.pad();
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(Nsprogrammasettings::Path.FileOpen, boom.map() + "/");
    EXPECT_EQ(startmappen.size(), 2);
    opslaan.trigger();
    // Filled in by hand after the open, so that the close has something to clear.
    Nsprogrammasettings::Main.Recent = boom.pad();
    sluiten.trigger();
    EXPECT_EQ(venster.Database(), nullptr);
    EXPECT_TRUE(Nsprogrammasettings::Main.Recent.isEmpty());
    sluiten.trigger();   // no tree open: the same line, no cancel line
    afsluiten.trigger();
    const QString log = logTekst(boom.map());
    for (const char* regel : {"Bestand -> Open geannuleerd", "Bestand -> Open", "Bestand -> Opslaan"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(regel))) << regel;
    EXPECT_FALSE(log.contains("Bestand -> Sluiten geannuleerd"));
}

TEST_F(BestandsmenuTest, BackupWithUnsavedChangesAndNoBacksUpTheLastSavedState)
{
    ASSERT_TRUE(boom.maakEnOpen());
    gekozen = boom.pad();
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    ClsDatabase& db = *venster.Database();
    // A person added and the tree marked as changed, without a save: this is what makes the backup
    // ask whether to save first.
    db.voegPersoonToe(maakPersoon(db, 0, u"Nieuw"_s, u"Kees"_s), false);
    db.zetGewijzigd(1);
    // From here on gekozen is the archive to write, as the backup's hook answers with the same
    // member.
    gekozen = boom.map() + "/kopie.ksx";
    // Queued before the trigger, because the question comes while the command runs.
    boom.diensten().antwoord(Antwoord::Nee);
    kopie.trigger();
    // The backup runs under its dialog while the window stays usable.
    const QDeadlineTimer grens(20000);
    // The command makes its dialog itself and the test has no pointer to it, so it is sought by
    // object name among the top-level windows.
    const auto dialoogOpen = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"DlgVeiligheidskopie" && w->isVisible())
                return true;
        return false;
    };
    // Waits for both: the archive can be there while the dialog still shows, and the dialog can be
    // away before the archive is there.
    while ((!QFile::exists(gekozen) || dialoogOpen()) && !grens.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // processEvents() leaves deleteLater() requests alone, so they are carried out here; a dialog
    // that is due to go would otherwise live on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialoogOpen());
    EXPECT_TRUE(QFile::exists(gekozen));
    // Nee leaves the edit where it was: neither saved nor dropped by the backup.
    EXPECT_TRUE(venster.Database()->isGewijzigd());
    EXPECT_EQ(Nskestrum::BackupFileName, gekozen);
}

// Runs the backup through its dialog's names, one per call (then a cancel), and waits for
// its end message when it writes; gives the names the dialog was opened with.
QStringList maakKopie(ClsBestandsmenu& menu, QAction& kopie, Testboom& boom, QStringList namen, bool schrijft)
{
    // namen is the function's own copy and is used up call by call. With one name, a second call,
    // as after Nee, gets an empty text and so cancels.
    QStringList voorstellen;
    menu.hooks.kiesVeiligheidskopie = [&](const QString& voorstel) {
        voorstellen << voorstel;
        return namen.isEmpty() ? QString() : namen.takeFirst();
    };
    // The end message is recognised by the count going up, so messages of earlier backups do not
    // end the wait. A run that should write nothing does not wait at all.
    const qsizetype eerder = boom.diensten().meldingen().size();
    kopie.trigger();
    const QDeadlineTimer grens(20000);
    while (schrijft && boom.diensten().meldingen().size() == eerder && !grens.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The hook above refers to locals of this function and must not stay behind after it returns.
    // The new one cancels, so a test that goes back to gekozen has to set its own.
    menu.hooks.kiesVeiligheidskopie = [](const QString&) { return QString(); };
    return voorstellen;
}

// Empty for a file that cannot be opened as well as for one without content.
QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whatever name is typed, the question before an archive is replaced names the archive
// that is written, and Nee goes back to the dialog with that name and writes nothing; the
// tree's own file name gives the archive beside it.
TEST_F(BestandsmenuTest, ABackupNeverReplacesAnExistingArchiveWithoutTheQuestionWhateverNameIsTyped)
{
    ASSERT_TRUE(boom.maakEnOpen());
    gekozen = boom.pad();
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    // Saved first, so that the question about unsaved edits stays away and the counts below are
    // about replacing alone.
    ASSERT_TRUE(venster.Database()->bewaarStamboom());
    const QString voorstel = Nskestrumfolder::BackupFolder() + u"familie"_s;
    // The first case puts an old archive in the backup folder, which therefore has to exist.
    QDir().mkpath(MapVanSysteempad(voorstel));
    struct Geval {
        const char* wat;
        QString getypt;
        QString archief;
        bool bestaat;
    };
    // The archive's name follows from what is typed: "oud" and "oud.ksx" both give oud.ksx, and
    // the tree's file name has its extension replaced, not added to.
    const Geval gevallen[] = {
        {"the proposed name, taken with Enter", voorstel, voorstel + u".ksx"_s, true},
        {"an existing archive typed with .ksx", boom.map() + u"/oud.ksx"_s, boom.map() + u"/oud.ksx"_s, true},
        {"an existing archive typed without .ksx", boom.map() + u"/oud"_s, boom.map() + u"/oud.ksx"_s, true},
        {"the tree's own file name", boom.pad(), boom.map() + u"/familie.ksx"_s, false},
    };
    // Kept to show that no round writes over the tree, the one in which its own name is typed
    // least of all.
    const QByteArray stamboom = inhoud(boom.pad());
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        QFile::remove(g.archief);
        if (g.bestaat) {
            QFile f(g.archief);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // A text that is no archive: unchanged it proves that nothing was written, and once
            // the file opens as a zip it has been replaced.
            f.write("vorige kopie");
        }
        // Counted anew in each round, since the list of questions grows through the whole test.
        const qsizetype vragen = boom.diensten().vragen().size();
        if (g.bestaat) {
            // Nee: back to the dialog, with the archive's name; cancelled there, nothing written.
            boom.diensten().antwoord(Antwoord::Nee);
            const QStringList voorstellen = maakKopie(menu, kopie, boom, {g.getypt}, false);
            ASSERT_EQ(boom.diensten().vragen().size(), vragen + 1);
            EXPECT_TRUE(boom.diensten().vragen().last().tekst.startsWith(g.archief + u" bestaat al."_s))
                << boom.diensten().vragen().last().tekst.toStdString();
            // Two dialogs: the first opens with the proposal, the second, after Nee, with the full
            // archive name. For "oud" typed that is oud.ksx.
            EXPECT_EQ(voorstellen, (QStringList{voorstel, g.archief}));
            EXPECT_EQ(inhoud(g.archief), QByteArray("vorige kopie"));
            // For the second run below, which types the same name and does replace the archive.
            boom.diensten().antwoord(Antwoord::Ja);
        }
        maakKopie(menu, kopie, boom, {g.getypt}, true);
        // Two where an archive stood, the one answered Nee and the one answered Ja; none where
        // nothing was there to replace.
        EXPECT_EQ(boom.diensten().vragen().size(), vragen + (g.bestaat ? 2 : 0));
        ClsZipArchief zip;
        EXPECT_TRUE(zip.openLezen(g.archief));
        EXPECT_EQ(Nskestrum::BackupFileName, g.archief);
        EXPECT_EQ(inhoud(boom.pad()), stamboom);
        QFile::remove(g.archief);
    }
    // The name that would come of adding .ksx to the tree's file name instead of replacing the
    // extension.
    EXPECT_FALSE(QFile::exists(boom.pad() + u".ksx"_s));
}

// A backup made after Nee to saving first says that the edits not saved are not in it;
// one of a saved tree says nothing of the kind.
TEST_F(BestandsmenuTest, ABackupWithoutTheUnsavedEditsSaysSo)
{
    ASSERT_TRUE(boom.maakEnOpen());
    gekozen = boom.pad();
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    ClsDatabase& db = *venster.Database();
    // With nothing unsaved no question is expected in the first backup, so no answer is queued for
    // it.
    ASSERT_TRUE(db.bewaarStamboom());
    const QString zin = u"De wijzigingen die nog niet zijn opgeslagen, zitten er niet in"_s;
    maakKopie(menu, kopie, boom, {boom.map() + u"/opgeslagen.ksx"_s}, true);
    ASSERT_FALSE(boom.diensten().meldingen().isEmpty());
    EXPECT_TRUE(boom.diensten().meldingen().last().tekst.startsWith(u"De veiligheidskopie is gemaakt"_s));
    EXPECT_FALSE(boom.diensten().meldingen().last().tekst.contains(zin));

    // An edit that stays in memory: the second backup differs from the first in this and in the
    // answer Nee.
    db.voegPersoonToe(maakPersoon(db, 0, u"Nieuw"_s, u"Kees"_s), false);
    db.zetGewijzigd(1);
    boom.diensten().antwoord(Antwoord::Nee);   // "Wijzigingen eerst opslaan?"
    maakKopie(menu, kopie, boom, {boom.map() + u"/zonder.ksx"_s}, true);
    ASSERT_FALSE(boom.diensten().vragen().isEmpty());
    // Makes sure that the Nee went to the question about saving, not to another one.
    EXPECT_EQ(boom.diensten().vragen().last().tekst, u"Wijzigingen eerst opslaan?"_s);
    const QString melding = boom.diensten().meldingen().last().tekst;
    EXPECT_TRUE(melding.startsWith(u"De veiligheidskopie is gemaakt: "_s + boom.map() + u"/zonder.ksx"_s)) << melding.toStdString();
    EXPECT_TRUE(melding.contains(zin)) << melding.toStdString();
}

// The end of a backup says what it holds: the archive and its media files, or that the
// media are not in it and which setting puts them in.
TEST_F(BestandsmenuTest, TheBackupEndMessageNamesTheArchiveAndItsMediaOrSaysWhichSettingIncludesThem)
{
    // The setting is the program's, not the test's; it is put back at the end.
    const bool vorige = Nsinstellingen::PreferencesBackup.Files;
    ASSERT_TRUE(boom.maakEnOpen());
    gekozen = boom.pad();
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    ClsDatabase& db = *venster.Database();
    const QString media = boom.map() + "/media";
    QDir().mkpath(media + "/2020");
    Nseigenschappen::MaterialFolder = media;
    const uint32_t jan = db.voegPersoonToe(maakPersoon(db, 0, u"Vries"_s, u"Jan"_s), false);
    int volgorde = 0;
    // The last one's file is gone from the material folder.
    for (const QString& pad : {u"doop.jpg"_s, u"2020\\brief.pdf"_s, u"weg.jpg"_s}) {
        // The tree holds the path with a backslash, the disk wants a slash: "2020\brief.pdf" is
        // written as 2020/brief.pdf.
        QFile f(media + "/" + QString(pad).replace('\\', '/'));
        // weg.jpg gets a record below but no file, so that the backup has two media to take and
        // one to miss.
        if (pad != u"weg.jpg") {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("inhoud");
            f.close();
        }
        ClsMateriaalRecord m;
        // The id of the path's text serves as the medium's own id too, so each path gives a record
        // of its own.
        m.Id = m.PadId = db.materiaalteksten.tekstId(pad, true);
        m.Type = ClsMateriaalRecord::Afbeelding;
        ClsMateriaalJoinRecord k;
        // Counts 0, 1, 2 over the three media, as they are all linked to the same person.
        k.Volgorde = volgorde++;
        k.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
        k.GebeurtenisId = jan;
        ASSERT_TRUE(db.controleerMateriaalId(jan, 1, m, k, false));
    }
    ASSERT_TRUE(db.bewaarStamboom());
    for (const bool metMateriaal : {false, true}) {
        SCOPED_TRACE(metMateriaal ? "with media" : "without media");
        Nsinstellingen::PreferencesBackup.Files = metMateriaal;
        gekozen = boom.map() + (metMateriaal ? "/met.ksx" : "/zonder.ksx");
        boom.diensten().antwoord(Antwoord::Nee);   // in case it asks to save first
        const qsizetype eerder = boom.diensten().meldingen().size();
        kopie.trigger();
        const QDeadlineTimer grens(20000);
        while (boom.diensten().meldingen().size() == eerder && !grens.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto meldingen = boom.diensten().meldingen();
        // Exactly one message more: the missing medium is told in the end message itself, not in
        // one of its own.
        ASSERT_EQ(meldingen.size(), eerder + 1);
        const QString tekst = meldingen.last().tekst;
        EXPECT_EQ(meldingen.last().soort, Meldingsoort::Informatie);
        EXPECT_TRUE(tekst.startsWith("De veiligheidskopie is gemaakt: " + gekozen)) << tekst.toStdString();
        ClsZipArchief zip;
        ASSERT_TRUE(zip.openLezen(gekozen));
        QStringList namen;
        for (int64_t i = 0; i < zip.aantal(); ++i)
            namen << zip.naam(i);
        EXPECT_TRUE(namen.contains("familie.kstf")) << namen.join(", ").toStdString();
        if (metMateriaal) {
            EXPECT_TRUE(tekst.contains("het logboek en 2 mediabestanden.")) << tekst.toStdString();
            EXPECT_TRUE(tekst.endsWith("1 mediabestand is niet gevonden in de materiaalmap en zit er niet in: weg.jpg."))
                << tekst.toStdString();
            // The media stand before the tree file in the archive, in the order they were added
            // and with slashes in their paths.
            EXPECT_EQ(namen.mid(0, 2), (QStringList{"doop.jpg", "2020/brief.pdf"}));
        } else {
            EXPECT_TRUE(tekst.contains("De mediabestanden (foto's en documenten) zitten niet in de veiligheidskopie")) << tekst.toStdString();
            EXPECT_TRUE(tekst.contains("Extra > Instellingen > Veiligheidskopie > \"Inclusief materiaal\"")) << tekst.toStdString();
            EXPECT_FALSE(namen.contains("doop.jpg"));
        }
    }
    Nsinstellingen::PreferencesBackup.Files = vorige;
    Nseigenschappen::MaterialFolder.clear();
}

// An imported tree's media are named as its GEDCOM file named them, and it has no material
// folder: a backup with media holds none and names them all, with why. With the material
// folder set to where some of them lie, it holds those under their paths there and names
// every other one; a restore puts them below the media folder chosen for them.
TEST_F(BestandsmenuTest, ABackupWithMediaOfAnImportedTreeNamesEveryMediumItLeavesOutAndItsRestoreBringsTheRestBack)
{
    const bool vorige = Nsinstellingen::PreferencesBackup.Files;
    ASSERT_TRUE(boom.maakEnOpen());
    gekozen = boom.pad();
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    ClsDatabase& db = *venster.Database();
    {
        uint32_t lengte = 0;
        TekstCodering codering = TekstCodering::Onleesbaar;
        // The reader fills in lengte and codering; the encoding goes to the import together with
        // the text.
        QString tekst = LeesTekstbestand(qEnvironmentVariable("KESTRUM_TESTDATA") + u"/gedcom/TGC55C.ged"_s, lengte, codering);
        ASSERT_FALSE(tekst.isEmpty());
        // The import reports through three callbacks, which have nothing to do here. It is given
        // no database: its media are looked for below in the tree opened above.
        ClsGedcom import([](int32_t, int32_t) {}, [](const QString&, int32_t) {}, [](const QString&) {});
        import.SetImportParameters(std::move(tekst), int32_t(codering));
        import.Execute();
    }
    ASSERT_TRUE(db.bewaarStamboom());
    QStringList bestanden, adressen;
    // Sorts the paths into web or mail addresses and files. Records may share a path, so each path
    // is kept once, in the order first met; the checks on front() and on the joined addresses rely
    // on that order.
    db.materialen.voorElk([&](const ClsMateriaalRecord& m) {
        const QString pad = db.materiaalteksten.geefTekst(m.PadId);
        if (pad.isEmpty() || bestanden.contains(pad) || adressen.contains(pad))
            return;
        (pad.contains(u"://"_s) || pad.startsWith(u"mailto:"_s) ? adressen : bestanden) << pad;
    });
    // More than twelve, so that the count of "andere" further down, the number of files less 12,
    // is above zero.
    ASSERT_GT(bestanden.size(), 12);
    ASSERT_FALSE(adressen.isEmpty());
    // Compared after the restore, which must bring back the records of the media left out as well.
    const uint32_t materialen = db.materialen.aantal();
    Nsinstellingen::PreferencesBackup.Files = true;
    // Inside this test it hides the function of the same name: this one goes through the fixture's
    // hook with gekozen and gives back the text of the end message.
    const auto maakKopie = [&](const QString& archief) {
        gekozen = archief;
        boom.diensten().antwoord(Antwoord::Nee);
        const qsizetype eerder = boom.diensten().meldingen().size();
        kopie.trigger();
        const QDeadlineTimer grens(20000);
        while (boom.diensten().meldingen().size() == eerder && !grens.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto meldingen = boom.diensten().meldingen();
        // An EXPECT, because a failing ASSERT returns without a value and this lambda has to
        // return a text.
        EXPECT_EQ(meldingen.size(), eerder + 1);
        return meldingen.isEmpty() ? QString() : meldingen.last().tekst;
    };
    // An archive that cannot be opened gives an empty list, which fails the comparisons below.
    const auto namenIn = [](const QString& archief) {
        ClsZipArchief zip;
        QStringList namen;
        if (zip.openLezen(archief))
            for (int64_t i = 0; i < zip.aantal(); ++i)
                namen << zip.naam(i);
        return namen;
    };
    const QString n = QString::number(bestanden.size());

    // As the import left it: no material folder.
    Nseigenschappen::MaterialFolder.clear();
    QString tekst = maakKopie(boom.map() + "/zonder.ksx");
    EXPECT_TRUE(tekst.contains("het logboek en 0 mediabestanden.\r\n" + n + " mediabestanden zitten er niet in, want de "
                               "stamboom heeft geen materiaalmap (Stamboom > Eigenschappen): " + bestanden.front() + ", "))
        << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QString::number(adressen.size()) + " mediabestanden zijn internetadressen en zitten er niet in: "
                               + adressen.join(", ") + "."))
        << tekst.toStdString();
    // Just the tree and its log: without a material folder no medium gets in.
    EXPECT_EQ(namenIn(boom.map() + "/zonder.ksx"), (QStringList{"familie.kstf", "familie.log"}));

    // The material folder where two of them lie.
    const QString media = boom.map() + "/fotos";
    const QStringList aanwezig{u"ImgFile.JPG"_s, u"Document.pdf"_s};
    for (const QString& naam : aanwezig) {
        ASSERT_TRUE(bestanden.contains(naam)) << naam.toStdString();
        QDir().mkpath(media);
        QFile f(media + "/" + naam);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file holds its own name, so that after the restore it shows whether the right
        // content came back under it.
        f.write(naam.toUtf8());
    }
    Nseigenschappen::MaterialFolder = media + "/";
    tekst = maakKopie(boom.map() + "/met.ksx");
    EXPECT_TRUE(tekst.contains("het logboek en 2 mediabestanden.\r\n" + QString::number(bestanden.size() - 2)
                               + " mediabestanden zijn niet gevonden in de materiaalmap en zitten er niet in: "))
        << tekst.toStdString();
    // Two files are there and the message names ten of the missing ones, so 12 are taken off: of
    // 20 files 18 are missing, 10 are named and 8 are "andere".
    EXPECT_TRUE(tekst.contains(QString::number(bestanden.size() - 12) + " andere (zie het logboek).")) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(" mediabestanden zijn internetadressen en zitten er niet in: ")) << tekst.toStdString();
    QStringList opgenomen = namenIn(boom.map() + "/met.ksx");
    // The two media, the tree and the log.
    EXPECT_EQ(opgenomen.size(), 4) << opgenomen.join(", ").toStdString();
    for (const QString& naam : aanwezig)
        EXPECT_TRUE(opgenomen.contains(naam)) << naam.toStdString();
    // The log names every one left out.
    const QString log = logTekst(boom.map());
    for (const QString& pad : bestanden) {
        if (!aanwezig.contains(pad)) {
            EXPECT_TRUE(log.contains("Veiligheidskopie: mediabestand niet opgenomen (niet gevonden): " + media + "/" + pad))
                << pad.toStdString();
        }
    }

    // Restored as another tree, its media into a folder of their own.
    const QString terug = boom.map() + "/terug";
    // Takes the place of the restore window: it fills in the target file and the media folder and
    // asks for both parts. A target beside the open tree keeps the original out of play.
    venster.terugzetkeuze = [&](const QString&, QString& doel, QString& materiaalmap, bool& alsBoom, bool& materiaal) {
        doel = terug + "/hersteld.kstf";
        materiaalmap = terug + "/media/";
        alsBoom = materiaal = true;
        return true;
    };
    QDir().mkpath(terug);
    // An archive chosen in the open command leads to the restore.
    gekozen = boom.map() + "/met.ksx";
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->stamboomBestand, terug + "/hersteld.kstf");
    // The restored tree refers to the folder its media were put in, no longer to the one they were
    // backed up from.
    EXPECT_EQ(Nseigenschappen::MaterialFolder, terug + "/media/");
    for (const QString& naam : aanwezig) {
        QFile f(terug + "/media/" + naam);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << naam.toStdString();
        EXPECT_EQ(f.readAll(), naam.toUtf8());
    }
    EXPECT_EQ(venster.Database()->materialen.aantal(), materialen);
    Nsinstellingen::PreferencesBackup.Files = vorige;
    Nseigenschappen::MaterialFolder.clear();
}

TEST_F(BestandsmenuTest, ADamagedTreeOpenedWithATreeOpenShowsAMessageThatClosesAndTheWindowWorksAfterIt)
{
    ASSERT_TRUE(boom.maakEnOpen());
    gekozen = boom.pad();
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    // The tree file cut after its head: it cannot be unpacked.
    const QString beschadigd = boom.map() + "/beschadigd.kstf";
    {
        QFile heel(boom.pad());
        ASSERT_TRUE(heel.open(QIODevice::ReadOnly));
        // Half of the bytes: the beginning is that of a real tree file, the rest is gone.
        const QByteArray kop = heel.read(heel.size() / 2);
        QFile f(beschadigd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kop);
    }

    // The real message window, a child of the main window, as the program has it.
    const bool silent = Nskestrum::Silent;
    // Silent is off while the real window is to appear; like DlgVraag it is shared by the whole
    // program and put back after the trigger.
    Nskestrum::Silent = false;
    TDlgVraag dialoog(&venster.venster);
    dialoog.zetLayoutpad(boom.map() + "/kestrum.iniprogram");
    TDlgVraag* const vorige = DlgVraag;
    // The program reaches its message window through this pointer. It has to be put back before
    // dialoog goes out of scope, or it would point at a window that is gone.
    DlgVraag = &dialoog;
    ClsVensterGebruikersdiensten diensten;
    diensten.zetVoorkeurenpad(boom.map() + "/Kestrum.ini");
    // Declared after diensten and so ended before it: the replacement does not outlast the object
    // it refers to.
    const Dienstvervanging<ClsGebruikersdiensten*> vensterdiensten(&ClsDiensten::gebruikersdiensten, &diensten);
    venster.venster.show();

    bool bedienbaar = false;
    QString tekst;
    // Set up before the trigger, which does not return until the message is closed. What has to be
    // seen while it shows is therefore noted in variables and checked afterwards.
    Dialoogtest::zodraGetoond(dialoog, [&] {
        bedienbaar = dialoog.isEnabled() && dialoog.butNo->isEnabled() && QApplication::activeModalWidget() == &dialoog;
        tekst = dialoog.tekst();
        // A click reaches an enabled button only; the safety net closes a frozen window.
        QTest::mouseClick(dialoog.butNo, Qt::LeftButton);
    });
    gekozen = beschadigd;
    open.trigger();

    DlgVraag = vorige;
    Nskestrum::Silent = silent;
    EXPECT_TRUE(bedienbaar) << "the message stood disabled behind the disabled main window";
    EXPECT_TRUE(tekst.contains("kan niet worden geopend")) << tekst.toStdString();
    EXPECT_FALSE(dialoog.isVisible());
    // The button clicked is butNo, so closing the message gives Nee even though there is nothing
    // to refuse.
    EXPECT_EQ(dialoog.result(), Antwoord::Nee) << "closed by its OK button";
    EXPECT_TRUE(venster.venster.isEnabled());
    EXPECT_TRUE(open.isEnabled());
    venster.venster.hide();
}

TEST_F(BestandsmenuTest, ItemsOfWindowsThatDoNotExistYetAreDisabledWithAHint)
{
    // SetUp gave the import an empty hook, and koppel disables such an item.
    EXPECT_FALSE(importeer.isEnabled());
    EXPECT_TRUE(exporteer.isEnabled()) << "the export dialog is there";
    EXPECT_FALSE(zoek.isEnabled());
    EXPECT_EQ(zoek.statusTip(), ClsVensteropeners::NietBeschikbaarHint());
    EXPECT_TRUE(open.isEnabled());
}

TEST_F(BestandsmenuTest, WithShiftTheBackupAndTheExportFirstShowTheirPageOfTheSettings)
{
    using Pagina = ClsBestandsmenu::Instellingenpagina;
    ASSERT_TRUE(boom.maakEnOpen());
    gekozen = boom.pad();
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    Qt::KeyboardModifiers toetsen = Qt::ShiftModifier;
    // Takes the place of the keyboard; toetsen is read anew at each trigger, so every step can
    // hold other keys.
    menu.hooks.toetsen = [&] { return toetsen; };
    QList<Pagina> paginas;
    bool bevestigd = false;
    // Notes the page asked for and answers with bevestigd, false being the settings cancelled.
    menu.hooks.instellingen = [&](Pagina pagina) {
        paginas << pagina;
        return bevestigd;
    };
    int kopiedialogen = 0, exports = 0;
    menu.hooks.kiesVeiligheidskopie = [&](const QString&) {
        ++kopiedialogen;
        return QString();
    };
    menu.hooks.exporteerGedcom = [&] { ++exports; };
    const QString geannuleerd = u"Bestand -> Veiligheidskopie maken geannuleerd"_s;

    // The backup: the settings cancelled end the command with its cancel line; confirmed,
    // the backup goes on to its file dialog; without Shift no settings.
    kopie.trigger();
    EXPECT_EQ(paginas, QList<Pagina>{Pagina::Veiligheidskopie});
    EXPECT_EQ(kopiedialogen, 0);
    EXPECT_EQ(logTekst(boom.map()).count(geannuleerd), 1);
    bevestigd = true;
    kopie.trigger();
    EXPECT_EQ(kopiedialogen, 1);
    toetsen = Qt::NoModifier;
    kopie.trigger();
    // Three backups but two pages: the last one ran without Shift.
    EXPECT_EQ(paginas.size(), 2);
    EXPECT_EQ(kopiedialogen, 2);
    // The two file dialogs were cancelled as well but add no such line; the one counted comes from
    // the cancelled settings.
    EXPECT_EQ(logTekst(boom.map()).count(geannuleerd), 1);

    // The export: Shift alone shows the output page; cancelled, no export and no cancel
    // line; Ctrl+Shift (its shortcut) goes straight to the export.
    toetsen = Qt::ShiftModifier;
    bevestigd = false;
    exporteer.trigger();
    EXPECT_EQ(paginas.back(), Pagina::Uitvoer);
    EXPECT_EQ(exports, 0);
    bevestigd = true;
    exporteer.trigger();
    EXPECT_EQ(exports, 1);
    toetsen = Qt::ShiftModifier | Qt::ControlModifier;
    exporteer.trigger();
    // Two pages for the backup and two for the export; Ctrl+Shift added none.
    EXPECT_EQ(paginas.size(), 4);
    EXPECT_EQ(exports, 2);
    EXPECT_FALSE(logTekst(boom.map()).contains(u"Bestand -> Export GEDCOM geannuleerd"_s));
}

TEST_F(BestandsmenuTest, TheShiftRoadsOpenTheSettingsDialogOnTheBackupAndTheOutputPage)
{
    using Pagina = ClsBestandsmenu::Instellingenpagina;
    const int32_t tab = Nsinstellingen::PreferencesMain.Tab;
    // A second menu with its own hooks left as they are, so that the call below opens the real
    // settings dialog.
    ClsBestandsmenu echt{venster};
    for (const auto& [pagina, naam] : {std::pair{Pagina::Veiligheidskopie, u"instellingen-veiligheidskopie"_s},
                                       std::pair{Pagina::Uitvoer, u"instellingen-uitvoer"_s}}) {
        QString getoond;
        bool gezien = false;
        // The dialog holds the call to instellingen until it closes, so the test cannot reach it
        // from the lines after that call. A timer looks every 10 ms for the active modal window
        // and works on it from inside.
        auto* klok = new QTimer;
        klok->setInterval(10);
        QObject::connect(klok, &QTimer::timeout, klok, [&, klok, naam = naam] {
            auto* d = qobject_cast<TDlgInstellingen*>(QApplication::activeModalWidget());
            if (d == nullptr || !d->isVisible())
                return;
            // Stopped before the rest, so that events handled during the screenshot do not bring
            // the timer back here. deleteLater, because this runs inside the timer's own signal.
            klok->stop();
            klok->deleteLater();
            gezien = true;
            // Another page gives its object name, so that a failing comparison tells which page
            // was shown.
            getoond = d->PageMain->currentWidget() == d->TabVeiligheidskopie ? u"Veiligheidskopie"_s
                      : d->PageMain->currentWidget() == d->TabUitvoer        ? u"Uitvoer"_s
                                                                               : d->PageMain->currentWidget()->objectName();
            EXPECT_TRUE(BewaarSchermafdruk(*d, naam));
            d->reject();
        });
        klok->start();
        // The dialog is rejected by the timer, which the hook must pass on as false.
        EXPECT_FALSE(echt.hooks.instellingen(pagina));
        EXPECT_TRUE(gezien);
        EXPECT_EQ(getoond, pagina == Pagina::Veiligheidskopie ? u"Veiligheidskopie"_s : u"Uitvoer"_s);
    }
    Nsinstellingen::PreferencesMain.Tab = tab;
}

} // namespace

#include "database/ClsStamboomslot.h"
#include "database/Stamboombestanden.h"
#include "maintenance/ClsVeiligheidskopie.h"

namespace {

// The open tree's own backup, under the tree's name: its restore is not taken for a tree
// another session holds. The user is asked to close the tree first; Nee leaves it open as
// it is, Ja closes it and restores. A tree another session holds is not restored over.
TEST_F(BestandsmenuTest, ARestoreOfTheOpenTreesBackupAsksToCloseItFirstAndATreeHeldElsewhereIsLeftAlone)
{
    {
        // The tree is made, saved and closed within this block, so that it is free when the menu
        // opens it below.
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Aa"_s, u"Jan"_s), false);
        ASSERT_TRUE(db->bewaarStamboom());
        db->sluitStamboom();
    }
    const QString archief = boom.map() + "/familie.ksx";
    QString fout;
    // Written straight to the archive, past the menu, while the tree holds one person.
    ASSERT_TRUE(NsVeiligheidskopie::SchrijfVeiligheidskopie(archief, {boom.pad(), QString(), QString(), {}, {}}, fout))
        << fout.toStdString();
    gekozen = boom.pad();
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    // A second person, saved: the tree now has two and the archive one, so the number of persons
    // tells which of them is open.
    venster.Database()->voegPersoonToe(maakPersoon(*venster.Database(), 0, u"Bb"_s, u"Piet"_s), false);
    ASSERT_TRUE(venster.Database()->bewaarStamboom());
    QString doel = boom.pad();
    // doel is captured by reference, so the last part can aim the same hook at another tree.
    venster.terugzetkeuze = [&doel](const QString&, QString& d, QString&, bool& b, bool& m) {
        d = doel;
        b = true;
        m = false;
        return true;
    };
    // Joins the messages from a given position on, so that those of earlier steps do not count.
    const auto nieuweMeldingen = [this](qsizetype vanaf) {
        QStringList teksten;
        for (const auto& m : boom.diensten().meldingen().mid(vanaf))
            teksten << m.tekst;
        return teksten.join(u'\n');
    };

    // Nee, in the real question window: nothing changes, and no other session is named.
    {
        const bool silent = Nskestrum::Silent;
        Nskestrum::Silent = false;
        TDlgVraag dialoog(&venster.venster);
        dialoog.zetLayoutpad(boom.map() + "/kestrum.iniprogram");
        TDlgVraag* const vorige = DlgVraag;
        DlgVraag = &dialoog;
        ClsVensterGebruikersdiensten diensten;
        diensten.zetVoorkeurenpad(boom.map() + "/Kestrum.ini");
        // Holds for this block alone: the parts after it use the fixture's scripted answers again.
        const Dienstvervanging<ClsGebruikersdiensten*> vensterdiensten(&ClsDiensten::gebruikersdiensten, &diensten);
        venster.venster.show();
        QStringList vragen;
        // The trigger waits for the question, so the text and the screenshot are taken while it
        // shows, before the click on Nee closes it.
        Dialoogtest::zodraGetoond(dialoog, [&] {
            vragen << dialoog.tekst();
            EXPECT_TRUE(BewaarSchermafdruk(dialoog, u"terugzetten-geopende-stamboom"_s));
            QTest::mouseClick(dialoog.butNo, Qt::LeftButton);
        });
        gekozen = archief;
        open.trigger();
        DlgVraag = vorige;
        Nskestrum::Silent = silent;
        venster.venster.hide();
        ASSERT_EQ(vragen.size(), 1);
        EXPECT_TRUE(vragen[0].contains(u"De veiligheidskopie vervangt de geopende stamboom "_s + boom.pad()))
            << vragen[0].toStdString();
        EXPECT_FALSE(vragen[0].contains(u"andere Kestrum-sessie"_s)) << vragen[0].toStdString();
    }
    ASSERT_NE(venster.Database(), nullptr);
    // Still the two persons of the saved tree; a restore would have left one.
    EXPECT_EQ(venster.Database()->personen.aantal(), 2u);

    // Ja: closed and restored as the backup holds it.
    qsizetype vanaf = boom.diensten().meldingen().size();
    // gekozen still names the archive and doel the open tree, so the same command runs again with
    // another answer.
    boom.diensten().antwoord(Antwoord::Ja);
    open.trigger();
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->stamboomBestand, boom.pad());
    // The one person of the archive: the second, saved after the backup, is gone with the tree
    // that was replaced.
    EXPECT_EQ(venster.Database()->personen.aantal(), 1u);
    EXPECT_TRUE(nieuweMeldingen(vanaf).contains(u" is teruggezet: de stamboom "_s)) << nieuweMeldingen(vanaf).toStdString();
    EXPECT_FALSE(nieuweMeldingen(vanaf).contains(u"andere Kestrum-sessie"_s));

    // Over a tree another session holds: refused, the tree there untouched.
    const QString anderPad = boom.map() + "/ander.kstf";
    {
        // In a block of its own, so that this database is gone before the other session takes its
        // hold on the tree.
        ClsDatabase nieuw(anderPad, Directmodus);
        ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
    }
    const QByteArray inhoud = [&] {
        QFile f(anderPad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(inhoud.isEmpty());
    ClsStamboomslot andereSessie;
    // No session has this tree open, so its work folder is made here before the hold is taken in
    // it.
    ASSERT_TRUE(QDir().mkpath(WerkmapVanStamboom(anderPad)));
    ASSERT_TRUE(andereSessie.neem(WerkmapVanStamboom(anderPad)));
    doel = anderPad;
    vanaf = boom.diensten().meldingen().size();
    open.trigger();
    // Given back and cleared away before the checks, since a failing ASSERT leaves the test at
    // once.
    andereSessie.geefVrij();
    QDir(WerkmapVanStamboom(anderPad)).removeRecursively();
    EXPECT_TRUE(nieuweMeldingen(vanaf).contains(u"De stamboom "_s + anderPad + u" is in een andere Kestrum-sessie geopend."_s))
        << nieuweMeldingen(vanaf).toStdString();
    QFile f(anderPad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), inhoud);
    ASSERT_NE(venster.Database(), nullptr);
    // The refusal comes before the open tree is closed or exchanged: it is still the one in the
    // window.
    EXPECT_EQ(venster.Database()->stamboomBestand, boom.pad());
}

} // namespace
