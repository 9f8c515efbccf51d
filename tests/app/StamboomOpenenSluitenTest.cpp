/*
 * Tests how a tree is opened, closed, saved under another name and restored from a backup, mostly
 * by the messages, the questions and what is left on disk. A window double holds the current
 * database, and the command classes act on it. Answers are queued before the call that uses them,
 * and messages arrive at the services of the test tree made last. Failing file services are
 * installed for a scope to make a chosen call go wrong. Settings, bookmarks and the closing flag
 * are shared within the process, so a value set in one test can reach the next.
 */
#include "app/commands/ClsOpslaanAls.h"
#include "app/commands/ClsRecenteBestanden.h"
#include "app/commands/ClsStamboomOpenen.h"
#include "app/commands/ClsStamboomSluiten.h"
#include "maintenance/ClsVeiligheidskopie.h"

#include "NepStamboomvenster.h"
#include "database/ClsContainerjournaal.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "platform/AlleenLezenMapdiensten.h"
#include "platform/ClsZipArchief.h"
#include "platform/ClsIniBestand.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/ZipTesthulp.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Stamboomrecord.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace Qt::StringLiterals;
using namespace Databasetest;
using Stap = FoutBestandsdiensten::Stap;

namespace {

// Makes the folder first, since QFile does not create one. The file closes as f goes out of scope,
// so a caller can read it back at once. A failed assertion leaves only this function; the calling
// test goes on.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// The list has ten fixed places. Naming the file at place 4 moves it to 0, so 0 to 3 move down one
// and 5 to 9 keep their place; a new name pushes all down and the one at 9 falls out.
TEST(RecenteBestandenTest, MruBijwerkenMovesToTheFrontAndDropsTheLast)
{
    ClsRecenteBestanden::Lijst vol;
    for (int i = 0; i < 10; ++i)
        vol[size_t(i)] = QStringLiteral("/b/%1.kstf").arg(i);
    ClsRecenteBestanden::Lijst lijst = vol;
    ClsRecenteBestanden::MruBijwerken(lijst, "/b/4.kstf");
    EXPECT_EQ(lijst, (ClsRecenteBestanden::Lijst{"/b/4.kstf", "/b/0.kstf", "/b/1.kstf", "/b/2.kstf", "/b/3.kstf", "/b/5.kstf",
                                                 "/b/6.kstf", "/b/7.kstf", "/b/8.kstf", "/b/9.kstf"}));
    lijst = vol;
    ClsRecenteBestanden::MruBijwerken(lijst, "/b/nieuw.kstf");
    EXPECT_EQ(lijst[0], "/b/nieuw.kstf");
    EXPECT_EQ(lijst[9], "/b/8.kstf");
    lijst = vol;
    ClsRecenteBestanden::MruBijwerken(lijst, "/b/0.kstf");
    EXPECT_EQ(lijst, vol);
    // Names are compared with their case: the same path in other capitals takes a place of its own
    // in front, and the older spelling moves to place 1.
    ClsRecenteBestanden::Lijst leeg;
    ClsRecenteBestanden::MruBijwerken(leeg, "C:\\A.kstf");
    ClsRecenteBestanden::MruBijwerken(leeg, "c:\\a.kstf");
    EXPECT_EQ(leeg[0], "c:\\a.kstf");
    EXPECT_EQ(leeg[1], "C:\\A.kstf");
}

TEST(RecenteBestandenTest, TheMenuOffersExistingFilesAndDisablesHeldTrees)
{
    Testboom vrij(u"vrij"_s);
    Testboom eigen(u"eigen"_s);
    Testboom ander(u"ander"_s);
    // The session made for this tree is a temporary that ends with the statement, so nobody holds
    // the tree afterwards. The other two sessions stay in variables until the test ends, and that
    // is what disables their items: the one passed to BouwMenu under its plain path, the other
    // with the text about another session.
    ASSERT_TRUE(vrij.maakEnOpen());
    auto open = eigen.maakEnOpen();
    auto anderSessie = ander.maakEnOpen();
    ASSERT_TRUE(open && anderSessie);
    // Five names and an empty place in the middle. The missing file is logged and skipped, and
    // nothing comes for the empty place or the name behind it, which leaves three items.
    const ClsRecenteBestanden::Lijst lijst{eigen.pad(), "/bestaat/niet.kstf", ander.pad(), vrij.pad(), "", "/na/leeg.kstf"};
    QMenu menu;
    QStringList geopend;
    ClsRecenteBestanden::BouwMenu(menu, lijst, open.get(), [&geopend](const QString& p) { geopend << p; });
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), eigen.pad());
    EXPECT_FALSE(items[0]->isEnabled()) << "this session holds it";
    EXPECT_EQ(items[1]->text(), "[Geopend in andere Kestrum-sessie] " + ander.pad());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_EQ(items[2]->text(), vrij.pad());
    EXPECT_TRUE(items[2]->isEnabled());
    // The item carries its place in the list, not in the menu: the free tree is the third item,
    // with menu index 2, but stands at index 3 in the list because of the skipped file at index 1.
    EXPECT_EQ(items[2]->data().toInt(), 3);
    items[2]->trigger();
    EXPECT_EQ(geopend, QStringList{vrij.pad()});
    EXPECT_TRUE(logTekst().contains("Menu bestandenlijst: /bestaat/niet.kstf bestaat niet."));
}

TEST(StamboomOpenenTest, TheExtensionDecidesInAnyCase)
{
    using S = ClsStamboomOpenen::Soort;
    // Both .kst and .kstf count as a tree, whatever the capitals. The last two rows have no
    // extension: a dot in the name of the folder must not be taken for one, so map.kstf/a is
    // Overig.
    const struct {
        const char* pad;
        S soort;
    } gevallen[] = {{"a.kstf", S::Stamboom}, {"a.KSTF", S::Stamboom}, {"a.Kstf", S::Stamboom}, {"a.kst", S::Stamboom},
                    {"a.Ksx", S::Veiligheidskopie}, {"a.htm", S::Html}, {"a.SHTML", S::Html}, {"a.txt", S::Overig},
                    {"a", S::Overig}, {"map.kstf/a", S::Overig}};
    for (const auto& g : gevallen)
        EXPECT_EQ(ClsStamboomOpenen::SoortVan(QString::fromLatin1(g.pad)), g.soort) << g.pad;
}

// Gives each test a window double without a tree and an empty list of recent trees, so that a
// check on FileHistory[0] sees only what the test itself opened. FileHistory is static and would
// otherwise carry names over from an earlier test.
class OpenenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nsprogrammasettings::Path.FileHistory = {};
        ClsLog::Instantie().Sluit();
    }
    void TearDown() override { venster.ZetDatabase(nullptr); }
    NepStamboomvenster venster;
};

TEST_F(OpenenTest, AnOldTreeFileIsRenamedUnlessItsTwinExists)
{
    Testboom boom(u"Familie"_s);
    ASSERT_TRUE(boom.maakEnOpen());
    const QString kst = boom.map() + "/Familie.kst";
    // The copy puts Familie.kst beside Familie.kstf. Renaming would have to overwrite the second,
    // so the first call only reports the clash: no tree in the window and nothing in the recent
    // list. Once the twin is removed, the same call renames the file and opens it under the new
    // name.
    ASSERT_TRUE(QFile::copy(boom.pad(), kst));
    ClsStamboomOpenen(venster).OpenBestand(kst, false);
    ASSERT_EQ(boom.diensten().meldingen().size(), 1);
    EXPECT_EQ(boom.diensten().meldingen()[0].tekst,
              "Kestrum kan het bestand Familie.kst niet hernoemen in Familie.kstf, omdat het laatstgenoemde bestand al aanwezig is."
              "\r\n\r\nHernoem één van de beide bestanden en probeer het dan opnieuw.");
    EXPECT_EQ(venster.Database(), nullptr);
    EXPECT_TRUE(Nsprogrammasettings::Path.FileHistory[0].isEmpty());

    ASSERT_TRUE(QFile::remove(boom.pad()));
    ClsStamboomOpenen(venster).OpenBestand(kst, false);
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->stamboomBestand, boom.pad());
    EXPECT_FALSE(QFile::exists(kst));
    EXPECT_EQ(Nsprogrammasettings::Path.FileHistory[0], boom.pad());
    EXPECT_TRUE(venster.venster.isEnabled());
}

TEST_F(OpenenTest, ATreeHeldByAnotherSessionIsNotOpenedAndTheOpenTreeStays)
{
    Testboom eerste(u"eerste"_s);
    Testboom tweede(u"tweede"_s);
    ASSERT_TRUE(eerste.maakEnOpen());
    // Kept in a variable, so the second tree stays held while the window tries to open it. The
    // session of the first tree ends at once in the line above, which lets the window have that
    // one.
    auto anderSessie = tweede.maakEnOpen();
    ASSERT_TRUE(anderSessie);
    ClsStamboomOpenen(venster).OpenBestand(eerste.pad(), false);
    ASSERT_NE(venster.Database(), nullptr);
    ClsStamboomOpenen(venster).OpenBestand(tweede.pad(), false);
    EXPECT_EQ(venster.Database()->stamboomBestand, eerste.pad());
    // The user services of the last test tree made are the ones installed.
    ASSERT_EQ(tweede.diensten().meldingen().size(), 1);
    EXPECT_TRUE(tweede.diensten().meldingen().last().tekst.contains("is al in een andere Kestrum-sessie geopend."));
    // Naming the open tree again counts as held too.
    ClsStamboomOpenen(venster).OpenBestand(eerste.pad(), false);
    EXPECT_EQ(venster.Database()->stamboomBestand, eerste.pad());
    EXPECT_EQ(tweede.diensten().meldingen().size(), 2);
}

TEST_F(OpenenTest, TheWindowShowsAnExistingPersonAndDropsBookmarksOfDeletedOnes)
{
    Testboom boom(u"familie"_s);
    {
        // This session must end before the window opens the tree, or the tree would count as held.
        // Persons of a new tree are numbered from 1, so a is 1 and b is 2; 999 belongs to nobody.
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        const uint32_t a = db->voegPersoonToe(maakPersoon(*db, 0, u"Aa"_s, u"Jan"_s), false);
        const uint32_t b = db->voegPersoonToe(maakPersoon(*db, 0, u"Bb"_s, u"Piet"_s), false);
        // The three bookmarks are b with an outdated name, a person who does not exist, and a with
        // its last fields filled in. Opening drops the middle one and keeps the order of the
        // others. The first gets the present name of its person; the last keeps its own text.
        Nseigenschappen::Bookmarks = {Bladwijzer{int32_t(b), u"oud"_s}, Bladwijzer{999, u"weg"_s}, Bladwijzer{int32_t(a), u"Jan"_s, 5, true, false}};
        ASSERT_TRUE(db->bewaarStamboom());
        db->sluitStamboom();
    }
    // Person 12345 does not exist in this tree, so the window has to fall back on the first
    // person. An id that does exist is kept, as TeTonenPersoon shows below by giving 1 back for 1.
    ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false, 12345);
    ASSERT_NE(venster.Database(), nullptr);
    ASSERT_EQ(Nseigenschappen::Bookmarks.size(), 2);
    EXPECT_EQ(Nseigenschappen::Bookmarks[0].persoonId, 2);
    EXPECT_NE(Nseigenschappen::Bookmarks[0].beschrijving, u"oud"_s) << "a name line gets the present name";
    EXPECT_EQ(Nseigenschappen::Bookmarks[1].beschrijving, u"Jan"_s);
    ASSERT_EQ(venster.getoond.size(), 1u);
    EXPECT_EQ(venster.getoond[0], venster.Database()->personen[0].Id) << "the deleted last person gives the first";
    EXPECT_EQ(venster.stappen.filter("getoond").size(), 1);
    EXPECT_EQ(venster.stappen.last(), "gestart");
    EXPECT_EQ(ClsStamboomOpenen::TeTonenPersoon(*venster.Database(), 1), 1u);
}

// Starts each test with an open, empty tree in the window, a backup wanted at exit, and at most
// two archives kept in a folder of the test itself. The backup folder is a shared setting:
// TearDown clears it only after the window has let go of the tree, so a close there still finds
// it.
class SluitenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        venster.ZetDatabase(std::move(db));
        Nsinstellingen::Voorkeuren.PreferencesBackup.BackupOnExit = true;
        Nsinstellingen::Voorkeuren.PreferencesBackup.BackupMaximum = 2;
        backup = boom.map() + "/backup/";
        QDir().mkpath(backup);
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Backup, backup);
    }
    void TearDown() override
    {
        venster.ZetDatabase(nullptr);
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::Backup, QString());
    }
    // Adds one person and marks the tree as changed; nothing goes to the file. It needs an open
    // tree in the window, and each call adds another person, so a test that compares counts has to
    // reckon with the number of calls.
    void wijzig()
    {
        ClsDatabase& db = *venster.Database();
        db.voegPersoonToe(maakPersoon(db, 0, u"Nieuw"_s, u"Kees"_s), false);
        db.zetGewijzigd(1);
    }
    // Members are destroyed in reverse order, so the window and any database left in it go before
    // the test tree whose files they use.
    Testboom boom{u"familie"_s};
    NepStamboomvenster venster;
    QString backup;
};

TEST_F(SluitenTest, AnUnchangedTreeClosesWithoutQuestionsWhenNeverSaved)
{
    // SluitStamboom gives 2 when no tree is left open and 0 when the close was cancelled. The
    // fixture wants backups, yet none is offered here, as the tree was not saved. The steps have a
    // fixed order: threads stop before windows close, and the window is emptied last. A second
    // call with nothing open gives 2 again.
    ClsStamboomSluiten sluiten(venster);
    EXPECT_EQ(sluiten.SluitStamboom(true), 2);
    EXPECT_TRUE(boom.diensten().vragen().isEmpty());
    EXPECT_EQ(venster.Database(), nullptr);
    EXPECT_EQ(venster.stappen, (QStringList{"threads gestopt", "vensters gesloten", "leeggemaakt"}));
    EXPECT_EQ(sluiten.SluitStamboom(true), 2) << "no tree open";
}

TEST_F(SluitenTest, CancelKeepsEverythingAndNoForgetsTheChanges)
{
    wijzig();
    // Cancel has to leave no trace: the question comes before any step of the close, so no thread
    // is stopped and no window closed. Nee then gives 2 for the same tree, and the reopened file
    // has 0 persons, because the added one was never written.
    boom.diensten().antwoord(Antwoord::Annuleer);
    ClsStamboomSluiten sluiten(venster);
    EXPECT_EQ(sluiten.SluitStamboom(true), 0);
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_TRUE(venster.Database()->isGewijzigd());
    EXPECT_TRUE(venster.stappen.isEmpty());
    boom.diensten().antwoord(Antwoord::Nee);
    EXPECT_EQ(sluiten.SluitStamboom(true), 2);
    EXPECT_EQ(venster.Database(), nullptr);
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->personen.aantal(), 0u);
}

// Yes with every file step of the save failing in turn: where cancel is allowed the user is
// asked whether to close all the same, and the tree stays open with its changes on No; a
// forced close logs that nothing was saved and keeps the changes for the tree to set aside.
TEST_F(SluitenTest, YesWithAFailedSaveKeepsTheTreeOpenWhereCancelIsAllowed)
{
    for (Stap stap : {Stap::Open, Stap::Schrijf, Stap::Flush, Stap::HernoemOver, Stap::FlushMap}) {
        SCOPED_TRACE(static_cast<int>(stap));
        wijzig();
        const int meldingen = int(boom.diensten().meldingen().size());
        {
            FoutBestandsdiensten fouten;
            // Installs the failing services until the block ends. It is declared after them and
            // therefore destroyed before them, so no call reaches services that are gone; the
            // checks below the block run on the ordinary ones again.
            TijdelijkeBestandsdiensten actief(fouten);
            fouten.telAlleenSchrijvendOpenen();
            fouten.faalBij(stap, 1, ENOSPC, true);
            boom.diensten().antwoord(Antwoord::Ja);    // Wijzigingen opslaan?
            boom.diensten().antwoord(Antwoord::Nee);   // ... toch sluiten?
            EXPECT_EQ(ClsStamboomSluiten(venster).VraagOpslaanEnSluiten(true), 0);
        }
        ASSERT_NE(venster.Database(), nullptr);
        EXPECT_TRUE(venster.Database()->isGewijzigd());
        EXPECT_GT(boom.diensten().meldingen().size(), meldingen);
        EXPECT_TRUE(boom.diensten().vragen().last().tekst.contains("toch sluiten"));
    }
    // The forced close, with one failing write. The result is 1 instead of 0 although nothing was
    // saved, and the last message must not say that changes are lost, because the tree still has
    // them.
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.telAlleenSchrijvendOpenen();
    fouten.faalBij(Stap::Schrijf, 1, ENOSPC, true);
    boom.diensten().antwoord(Antwoord::Ja);
    boom.diensten().antwoord(Antwoord::Nee);   // no backup
    EXPECT_EQ(ClsStamboomSluiten(venster).VraagOpslaanEnSluiten(false), 1);
    EXPECT_FALSE(boom.diensten().meldingen().last().tekst.contains("gaan verloren"));
    EXPECT_TRUE(logTekst().contains("***** Wijzigingen zijn NIET bewaard *****"));
    // The changes are still the tree's, for its close to set aside.
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_TRUE(venster.Database()->isGewijzigd());
}

TEST_F(SluitenTest, ASavedTreeGetsTheBackupAtCloseAndOldArchivesAreThinnedAfterIt)
{
    schrijf(backup + "familie_202001010000.ksx", "oud");
    schrijf(backup + "familie_202002010000.ksx", "oud");
    // The stamp in the name and the time of the file agree: January is the oldest at 20 days,
    // February is 10 days old. With the new archive there are three and BackupMaximum is 2, so the
    // January one goes. Had the thinning come before the new backup, the two old files would have
    // been within the limit and three would remain.
    QFile(backup + "familie_202001010000.ksx").setFileTime(QDateTime::currentDateTime().addDays(-20), QFileDevice::FileModificationTime);
    QFile(backup + "familie_202002010000.ksx").setFileTime(QDateTime::currentDateTime().addDays(-10), QFileDevice::FileModificationTime);
    wijzig();
    boom.diensten().antwoord(Antwoord::Ja);   // save
    boom.diensten().antwoord(Antwoord::Ja);   // backup
    ClsStamboomSluiten sluiten(venster);
    // A fixed moment gives the new archive a known name: 15 December 2026 at 9:05 becomes
    // 202612150905, with zeros filled in.
    sluiten.zetMoment(QDateTime(QDate(2026, 12, 15), QTime(9, 5)));
    EXPECT_EQ(sluiten.SluitStamboom(true), 2);
    ASSERT_EQ(boom.diensten().vragen().size(), 2);
    EXPECT_EQ(boom.diensten().vragen()[1].tekst, "Veiligheidskopie maken?");
    EXPECT_EQ(QDir(backup).entryList(QDir::Files, QDir::Name), (QStringList{"familie_202002010000.ksx", "familie_202612150905.ksx"}));
    ClsZipArchief zip;
    ASSERT_TRUE(zip.openLezen(backup + "familie_202612150905.ksx"));
    EXPECT_EQ(zip.naam(0), "familie.kstf");
    EXPECT_TRUE(logTekst().contains("***** Wijzigingen zijn bewaard *****"));
}

// The folders of the tree's working folder set aside beside it.
QStringList opzijGezet(const QString& werkmap)
{
    const QFileInfo info(werkmap);
    return QDir(info.path()).entryList({info.fileName() + "_bewaard_*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// The close of the program on a signal: nothing is asked, a saved tree leaves no working
// folder, unsaved changes are set aside and the next open that may ask offers them back.
TEST_F(SluitenTest, SluitZonderVragenSetsUnsavedChangesAsideAndLeavesNoWorkingFolderOfASavedTree)
{
    const QString werkmap = venster.Database()->werkMap;
    ASSERT_TRUE(venster.Database()->bewaarStamboom());
    // SluitZonderVragen stops the threads, closes the windows and sets Closing, but does not empty
    // the window. The tree itself goes with ZetDatabase(nullptr), which has to run while Closing
    // is still true; only after that is the flag put back, since it is shared and would change how
    // later tests close their trees.
    ClsStamboomSluiten(venster).SluitZonderVragen();
    EXPECT_TRUE(Nskestrum::Closing);
    EXPECT_EQ(venster.stappen, (QStringList{"threads gestopt", "vensters gesloten"}));
    venster.ZetDatabase(nullptr);
    Nskestrum::Closing = false;
    EXPECT_FALSE(QFileInfo::exists(werkmap));
    EXPECT_TRUE(opzijGezet(werkmap).isEmpty());

    venster.ZetDatabase(boom.open());
    ASSERT_NE(venster.Database(), nullptr);
    ASSERT_TRUE(venster.Database()->bewaarStamboom());
    // The edit comes after the save, so the file has no persons, and the one person that the last
    // open must bring back exists only in the folder set aside.
    wijzig();
    ClsStamboomSluiten(venster).SluitZonderVragen();
    venster.ZetDatabase(nullptr);
    Nskestrum::Closing = false;
    // The saved tree would ask for a backup at an ordinary close; this one asks nothing.
    EXPECT_TRUE(boom.diensten().vragen().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(werkmap));
    EXPECT_EQ(opzijGezet(werkmap).size(), 1);
    EXPECT_TRUE(logTekst().contains("***** Wijzigingen zijn NIET bewaard *****"));
    EXPECT_FALSE(IsStamboomInGebruik(boom.pad()));

    boom.diensten().antwoord(Antwoord::Ja);
    // Opened directly, outside the window, with true to allow the question. Ja takes up the folder
    // set aside: the count is 1 where the file has 0, and no such folder remains.
    auto terug = std::make_unique<ClsDatabase>(boom.pad(), Directmodus);
    ASSERT_TRUE(terug->openStamboom(true));
    ASSERT_EQ(boom.diensten().vragen().size(), 1);
    EXPECT_TRUE(boom.diensten().vragen()[0].tekst.contains("Wilt u met deze wijzigingen verder werken?"));
    EXPECT_EQ(terug->personen.aantal(), 1u);
    EXPECT_TRUE(opzijGezet(werkmap).isEmpty());
}

// The tree record keeps whom the window showed last; a close writes it whether it saved
// anything or not, also when the user chose not to keep the changes.
TEST_F(SluitenTest, TheTreeReopensAtThePersonShownLastAfterACloseThatSavedNothing)
{
    // Otherwise a tree saved in this session would bring the backup question at its close, for
    // which no answer is queued.
    Nsinstellingen::Voorkeuren.PreferencesBackup.BackupOnExit = false;
    // To be used only until the first close in the loop, which takes this database out of the
    // window. The loop therefore asks the window for the current one, and the ids a and b are kept
    // as values.
    ClsDatabase& db = *venster.Database();
    const uint32_t a = db.voegPersoonToe(maakPersoon(db, 0, u"Aa"_s, u"Jan"_s), false);
    const uint32_t b = db.voegPersoonToe(maakPersoon(db, 0, u"Bb"_s, u"Piet"_s), false);
    ASSERT_TRUE(db.bewaarStamboom());
    struct Geval {
        uint32_t getoond;
        bool gewijzigd;
    };
    for (const Geval geval : {Geval{b, false}, Geval{a, true}, Geval{b, true}}) {
        SCOPED_TRACE(geval.getoond);
        // Stored straight in the tree record, where the close finds the person to write. The cases
        // go b, a, b, so an id left over from the round before would not pass.
        venster.Database()->stamboomrecord().gereserveerd = geval.getoond;
        if (geval.gewijzigd) {
            // The third person exists only in memory and Nee drops it, so the count is 2 again
            // after each round while the person shown last is still remembered.
            wijzig();
            boom.diensten().antwoord(Antwoord::Nee);
        }
        ASSERT_EQ(ClsStamboomSluiten(venster).SluitStamboom(true), 2);
        venster.getoond.clear();
        ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false);
        ASSERT_NE(venster.Database(), nullptr);
        EXPECT_EQ(venster.Database()->personen.aantal(), 2u) << "nothing was saved";
        ASSERT_EQ(venster.getoond.size(), 1u);
        EXPECT_EQ(venster.getoond[0], geval.getoond);
    }
}

TEST(OpslaanAlsTest, DoelnaamAndTheLengthRule)
{
    // Only the exact ending .kstf is left as it is. Other capitals and the old .kst get .kstf
    // behind them, and an .sqlite3 name gives an empty result.
    EXPECT_EQ(ClsOpslaanAls::Doelnaam("/b/boom.KSTF"), "/b/boom.KSTF.kstf");
    EXPECT_EQ(ClsOpslaanAls::Doelnaam("/b/boom.kst"), "/b/boom.kst.kstf");
    EXPECT_EQ(ClsOpslaanAls::Doelnaam("/b/boom"), "/b/boom.kstf");
    EXPECT_EQ(ClsOpslaanAls::Doelnaam("/b/boom.kstf"), "/b/boom.kstf");
    EXPECT_EQ(ClsOpslaanAls::Doelnaam("/b/boom.sqlite3"), "");
    EXPECT_TRUE(ClsOpslaanAls::IsPadKortGenoeg(QString(4096, 'a')));
    EXPECT_FALSE(ClsOpslaanAls::IsPadKortGenoeg(QString(4097, 'a')));
}

TEST(OpslaanAlsTest, RuimteControleRefusesAsksOrGoesOn)
{
    // The rows fit a need of twice the size with a floor of 5 Mb. For 1000 bytes that is 5242880,
    // so 5242879 free asks and 5242880 goes on. For 10485760 bytes it is 20971520: 15000000 holds
    // the file but not the need, so the user is asked, with 20 Mb named. Where the file itself
    // does not fit, 999999 for 1000000, the save is refused outright. Unknown room stops nothing.
    const struct {
        std::optional<uint64_t> vrij;
        int64_t grootte;
        bool fout, vraag;
        const char* figuur;
    } gevallen[] = {
        {5242879, 1000, false, true, " 5 Mb"},
        {5242880, 1000, false, false, nullptr},
        {std::nullopt, 1000, false, false, nullptr},
        {999999, 1000000, true, false, " 5 Mb"},
        {15000000, 10485760, false, true, " 20 Mb"},
    };
    for (const auto& g : gevallen) {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        if (g.vrij)
            fouten.zetVrijeRuimte(g.vrij);
        else
            fouten.faalBij(Stap::VrijeRuimte, 1, EIO, true);
        ScriptGebruikersdiensten diensten;
        diensten.antwoord(Antwoord::Nee);
        const bool verder = ClsOpslaanAls::RuimteControle(g.grootte, "/tmp/doel.kstf");
        EXPECT_EQ(verder, !g.fout && !g.vraag) << g.grootte;
        EXPECT_EQ(diensten.meldingen().size(), g.fout ? 1 : 0);
        EXPECT_EQ(diensten.vragen().size(), g.vraag ? 1 : 0);
        if (g.figuur) {
            // value(0) gives an empty entry when nothing was said, so a missing message fails the
            // check on the text instead of reading past the end of the list.
            const QString tekst = g.fout ? diensten.meldingen().value(0).tekst : diensten.vragen().value(0).tekst;
            EXPECT_TRUE(tekst.contains(g.figuur)) << tekst.toStdString();
        }
    }
}

TEST_F(OpenenTest, SaveAsCarriesUnsavedPropertiesAndLeavesAnUnrelatedOldTreeAlone)
{
    Testboom boom(u"familie"_s);
    ASSERT_TRUE(boom.maakEnOpen());
    ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false);
    ASSERT_NE(venster.Database(), nullptr);
    ClsDatabase& db = *venster.Database();
    // Person, bookmark and reference person are set after the open and not saved to the tree's own
    // file. They have to survive the switch to the new file, whose database replaces this one in
    // the window; the id is kept as a value, because db is not to be used after the save.
    const uint32_t p = db.voegPersoonToe(maakPersoon(db, 0, u"Vos"_s, u"Ria"_s), false);
    Nseigenschappen::Bookmarks = {Bladwijzer{int32_t(p), u"Ria"_s, 5, true, false}};
    Nseigenschappen::ReferencePerson = int32_t(p);
    const QString doel = boom.map() + "/kopie";
    // The target has no extension and becomes kopie.kstf. The file kopie.kstf.kst that already
    // lies beside it has nothing to do with this tree, and its bytes must be the same afterwards.
    schrijf(doel + ".kstf.kst", "een andere boom");
    std::vector<ClsPersoonRecord> geen;
    ClsOpslaanAls(venster).StamboomOpslaanAls(doel, QString(), geen, false);
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->stamboomBestand, doel + ".kstf");
    ASSERT_EQ(Nseigenschappen::Bookmarks.size(), 1);
    EXPECT_EQ(Nseigenschappen::Bookmarks[0].beschrijving, u"Ria"_s);
    EXPECT_EQ(Nseigenschappen::ReferencePerson, int32_t(p));
    QFile ander(doel + ".kstf.kst");
    ASSERT_TRUE(ander.open(QIODevice::ReadOnly));
    EXPECT_EQ(ander.readAll(), "een andere boom");
}

// Into a folder that may not be written, "Opslaan als" and a copy say so at once, before
// any question about the room there; nothing is written and the open tree stays open.
TEST_F(OpenenTest, SaveAsIntoAReadOnlyFolderSaysSoBeforeAnyQuestionAboutRoom)
{
    Testboom boom(u"familie"_s);
    ASSERT_TRUE(boom.maakEnOpen());
    ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false);
    ASSERT_NE(venster.Database(), nullptr);
    const QString dicht = boom.map() + "/dicht";
    ASSERT_TRUE(QDir().mkpath(dicht));
    // Two layers over the ordinary services: the inner one refuses writing in the folder, the
    // outer one reports how much room there is. Bestandsdiensten() is read before actief installs
    // anything, so it still gives the ordinary services. Each layer refers to the one before it,
    // which the order of declaration keeps alive long enough.
    AlleenLezenMapdiensten alleenLezen(Bestandsdiensten(), {dicht});
    FoutBestandsdiensten ruimte(&alleenLezen);
    TijdelijkeBestandsdiensten actief(ruimte);
    // Room to write the tree there, not to open it again: without the refusal, a question.
    ruimte.zetVrijeRuimte(1024 * 1024);
    const QString verwacht = u"Bestand is niet onder een andere naam bewaard: er mag niet worden geschreven in de map "_s
                             + VolledigPad(dicht) + u"."_s;
    for (const bool kopie : {false, true}) {
        SCOPED_TRACE(kopie ? "a copy" : "save as");
        const qsizetype meldingen = boom.diensten().meldingen().size();
        const qsizetype vragen = boom.diensten().vragen().size();
        std::vector<ClsPersoonRecord> geen;
        if (kopie)
            EXPECT_FALSE(ClsOpslaanAls(venster).SchrijfKopie(dicht + "/kopie"));
        else
            ClsOpslaanAls(venster).StamboomOpslaanAls(dicht + "/kopie", QString(), geen, false);
        EXPECT_EQ(boom.diensten().vragen().size(), vragen);
        ASSERT_EQ(boom.diensten().meldingen().size(), meldingen + 1);
        EXPECT_EQ(boom.diensten().meldingen().back().tekst, verwacht);
        EXPECT_TRUE(QDir(dicht).isEmpty());
        ASSERT_NE(venster.Database(), nullptr);
        EXPECT_EQ(venster.Database()->stamboomBestand, boom.pad());
    }
    // A folder that may be written gets the question as before.
    boom.diensten().antwoord(Antwoord::Nee);
    const qsizetype vragen = boom.diensten().vragen().size();
    // The 1 Mb reported is still in force and is below the 5 Mb wanted for even a small tree, so
    // here the question does come; Nee makes SchrijfKopie give false.
    EXPECT_FALSE(ClsOpslaanAls(venster).SchrijfKopie(boom.map() + "/open"));
    ASSERT_EQ(boom.diensten().vragen().size(), vragen + 1);
    EXPECT_TRUE(boom.diensten().vragen().back().tekst.contains("Het bestand toch bewaren?"));
}

// "Opslaan als" and "Opslaan als nieuwe stamboom" that meet a failing call, the first of its
// kind or a later one, are refused once, with that call's own cause in Dutch and never a
// guess among causes, and the open tree stays the open one; or, where the failure does not
// matter, the new tree is written.
TEST_F(OpenenTest, SaveAsAndSaveAsANewTreeRefusedByAFailingCallSayItOnceWithTheCallsOwnCause)
{
    Testboom boom(u"familie"_s);
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Vos"_s, u"Ria"_s), false);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Piet"_s), false);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    const struct Geval {
        Stap stap;
        int fout;
        QString oorzaak;
    } gevallen[] = {
        {Stap::Open, EIO, u"de schijf gaf een fout (invoer-/uitvoerfout)"_s},
        {Stap::Open, EROFS, u"de schijf mag alleen worden gelezen"_s},
        {Stap::Open, EACCES, u"er mag niet worden geschreven in de map "_s},
        {Stap::Open, ENAMETOOLONG, u"het pad van een bestand in de map is te lang voor het bestandssysteem"_s},
        {Stap::Schrijf, ENOSPC, u"de schijf is vol"_s},
        {Stap::Grootte, EIO, u"de schijf gaf een fout (invoer-/uitvoerfout)"_s},
        {Stap::Bestaat, EIO, u"de schijf gaf een fout (invoer-/uitvoerfout)"_s},
        {Stap::HernoemOver, EIO, u"de schijf gaf een fout (invoer-/uitvoerfout)"_s},
    };
    int rij = 0;
    for (const bool nieuweStamboom : {false, true}) {
        int geweigerd = 0;
        for (const Geval& g : gevallen) {
            // Failing at the first and at the third call reaches both an early and a later moment
            // of the same save. Eight rows, two positions and two ways of saving give 32 rounds.
            for (const int n : {1, 3}) {
                SCOPED_TRACE(testing::Message() << (nieuweStamboom ? "as a new tree" : "save as") << ", call kind "
                                                << int(g.stap) << ", call " << n << ", error " << g.fout);
                ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false);
                ASSERT_NE(venster.Database(), nullptr);
                const ClsDatabase* const db = venster.Database();
                // Each round gets a folder of its own, doel1 to doel32, so remains of one save
                // cannot influence the next and the check for an empty folder means something. It
                // is made through QDir, before the failing services are installed.
                const QString doel = boom.map() + u"/doel"_s + QString::number(++rij) + u"/kopie"_s;
                ASSERT_TRUE(QDir().mkpath(MapVanSysteempad(doel)));
                std::vector<ClsPersoonRecord> selectie = db->personen.records();
                const qsizetype vanaf = boom.diensten().meldingen().size();
                // Lives until the tree the save-as may open is closed: its lock was taken through it.
                FoutBestandsdiensten storing(&Bestandsdiensten());
                {
                    storing.telAlleenSchrijvendOpenen();
                    storing.faalBij(g.stap, n, g.fout);
                    TijdelijkeBestandsdiensten actief(storing);
                    // Nothing escapes: a write of the program's own settings as the new tree
                    // opens (the recent trees) is told as the rest is.
                    ClsOpslaanAls(venster).StamboomOpslaanAls(doel, QString(), selectie, nieuweStamboom);
                }
                QStringList fouten;
                // Only errors count; messages of another kind may come as well. No error at all
                // means that the failing call did not matter or was never reached, such as a third
                // call of a kind that is made twice, and then the new file has to be there.
                for (const auto& m : boom.diensten().meldingen().mid(vanaf))
                    if (m.soort == Meldingsoort::Fout)
                        fouten << m.tekst;
                ASSERT_LE(fouten.size(), 1) << fouten.join(u'\n').toStdString();
                if (fouten.isEmpty()) {
                    EXPECT_TRUE(QFile::exists(doel + u".kstf"_s));
                    ASSERT_NE(venster.Database(), nullptr);
                    // A new tree made from the selection leaves the present tree in the window; a
                    // plain save as moves the window to the new file.
                    EXPECT_EQ(venster.Database()->stamboomBestand, nieuweStamboom ? boom.pad() : doel + u".kstf"_s);
                } else {
                    ++geweigerd;
                    EXPECT_TRUE(fouten[0].contains(g.oorzaak)) << fouten[0].toStdString();
                    EXPECT_FALSE(fouten[0].contains(u"Controleer of de schijf vol is"_s)) << fouten[0].toStdString();
                    // Refused, the open tree stays; or the tree was written and the open of
                    // the new one met the failure. Told by the tree's file: a tree closed
                    // meanwhile may leave its address to the one opened after it.
                    const ClsDatabase* const nu = venster.Database();
                    if (!nu || nu->stamboomBestand != boom.pad()) {
                        EXPECT_TRUE(!nieuweStamboom && QFile::exists(doel + u".kstf"_s)) << fouten[0].toStdString();
                    }
                    // A new tree that was refused leaves nothing behind in its folder.
                    if (nieuweStamboom) {
                        EXPECT_EQ(QDir(MapVanSysteempad(doel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                                  QStringList())
                            << fouten[0].toStdString();
                    }
                }
                venster.ZetDatabase(nullptr);
            }
        }
        // Without this the test would also pass if none of the chosen calls were ever made and
        // each round just wrote its file.
        EXPECT_GT(geweigerd, 0);
    }
}

namespace {

QByteArray inhoudVan(const QString& pad)
{
    // A file that cannot be opened gives the same empty result as an empty one, so a caller that
    // compares contents first has to make sure it read something.
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folders beside a tree's working folder whose names begin with its name and infix.
QStringList naastWerkmap(const QString& stamboompad, const char16_t* tussenvoegsel)
{
    const QString werkmap = WerkmapVanStamboom(stamboompad);
    return QDir(MapVanSysteempad(werkmap))
        .entryList({NaamVanSysteempad(werkmap) + QString::fromUtf16(tussenvoegsel) + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// The working folder of an open tree as a killed session leaves it: its files with the
// edits, its lock no longer held.
void laatAlsNaEenKill(ClsDatabase& db)
{
    // Closing removes the working folder, so its files are copied aside first, hidden ones too.
    // With the changed mark cleared, the close sees a tree without unsaved edits. Once the close
    // has let go of the lock and the folder is gone, the copy takes its name; the rename needs
    // that name to be free.
    const QString werkmap = db.werkMap;
    const QString kopie = werkmap + u".kopie"_s;
    ASSERT_TRUE(QDir().mkpath(kopie));
    for (const QString& naam : QDir(werkmap).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(werkmap + u'/' + naam, kopie + u'/' + naam)) << naam.toStdString();
    db.zetGewijzigd(0);
    db.sluitStamboom();
    ASSERT_FALSE(QDir(werkmap).exists());
    ASSERT_TRUE(QDir().rename(kopie, werkmap));
}

} // namespace

// Of every command that writes a tree file over another (save-as, save-as a new tree, a new
// tree, an import into a new tree), none writes a byte of a tree another session has open,
// and each says why.
TEST_F(OpenenTest, EveryWriteOverATreeAnotherSessionHasOpenIsRefusedWithWhyAndWritesNothing)
{
    // Made before T1, so the messages arrive at the services of T1, which are the ones installed.
    // The other session stays open for the whole test, and each path below has to respect its hold
    // on the file.
    Testboom doelboom(u"T2"_s);
    auto anderSessie = doelboom.maakEnOpen();
    ASSERT_TRUE(anderSessie);
    anderSessie->voegPersoonToe(maakPersoon(*anderSessie, 0, u"Ander"_s, u"Anna"_s), false);
    ASSERT_TRUE(anderSessie->bewaarStamboom());
    Testboom boom(u"T1"_s);
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Vos"_s, u"Ria"_s), false);
        ASSERT_TRUE(db->bewaarStamboom());
    }
    const QString doel = doelboom.pad();
    const QByteArray voor = inhoudVan(doel);
    ASSERT_FALSE(voor.isEmpty());
    const struct Pad {
        const char* naam;
        std::function<void()> schrijf;
    } paden[] = {
        {"save as", [&] {
             std::vector<ClsPersoonRecord> geen;
             ClsOpslaanAls(venster).StamboomOpslaanAls(doel, QString(), geen, false);
         }},
        {"save as a new tree", [&] {
             // Read as the path runs. While the table is being built the window has no tree yet,
             // so there would be no records to copy.
             std::vector<ClsPersoonRecord> selectie = venster.Database()->personen.records();
             ClsOpslaanAls(venster).StamboomOpslaanAls(doel, QString(), selectie, true);
         }},
        {"a new tree", [&] { EXPECT_FALSE(ClsDatabase(doel, Directmodus).nieuweStamboom(QString())); }},
        {"an import into a new tree", [&] { EXPECT_FALSE(ClsDatabase(doel, Geheugenmodus).maakImportstamboom(QString())); }},
    };
    for (const Pad& pad : paden) {
        SCOPED_TRACE(pad.naam);
        ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false);
        ASSERT_NE(venster.Database(), nullptr);
        const qsizetype vanaf = boom.diensten().meldingen().size();
        pad.schrijf();
        EXPECT_EQ(inhoudVan(doel), voor);
        QStringList gezegd;
        for (const auto& m : boom.diensten().meldingen().mid(vanaf))
            gezegd << m.tekst;
        ASSERT_EQ(gezegd.size(), 1) << gezegd.join(u'\n').toStdString();
        EXPECT_TRUE(gezegd[0].contains(u"andere Kestrum-sessie"_s)) << gezegd[0].toStdString();
        // The other session's folder is its own still, whole and held.
        EXPECT_TRUE(AlleBestandenAanwezig(anderSessie->werkMap, anderSessie->naam));
        EXPECT_TRUE(IsStamboomInGebruik(doel));
        venster.ZetDatabase(nullptr);
    }
    // The holder can go on as if nothing happened: its save works and it still has its one person.
    EXPECT_TRUE(anderSessie->bewaarStamboom());
    EXPECT_EQ(anderSessie->aantalPersonen(), 1u);
}

// A tree saved under the name of another: what the tree there left (its edits set aside at a
// close, a killed session's working folder) is kept under names of the replaced tree, said,
// and never offered for the new one; edits set aside are offered only for the tree they
// were made on, also where its file was replaced by hand.
TEST_F(OpenenTest, WhatAReplacedTreeLeftIsKeptUnderItsNameAndNeverOfferedForTheTreeMadeSinceUnderThatName)
{
    Testboom doelboom(u"T2"_s);
    Testboom boom(u"T1"_s);
    const QString doel = doelboom.pad();
    // Leaves the remains of an older T2. Otto is saved in its file; Olga is added later, and a
    // close with Closing true puts that edit in a folder set aside. With ookNaKill a further
    // session adds Gerd and ends as if killed, so its working folder stays too. That gives one or
    // two folders to account for. A failed assertion leaves only the lambda, not the test.
    const auto laatOudeResten = [&](bool ookNaKill) {
        auto oud = ClsDatabase(doel, Directmodus).nieuweStamboom(QString()) ? doelboom.open() : nullptr;
        ASSERT_TRUE(oud);
        oud->voegPersoonToe(maakPersoon(*oud, 0, u"Oud"_s, u"Otto"_s), false);
        ASSERT_TRUE(oud->bewaarStamboom());
        oud->voegPersoonToe(maakPersoon(*oud, 0, u"Opzij"_s, u"Olga"_s), false);
        Nskestrum::Closing = true;
        oud->sluitStamboom();
        Nskestrum::Closing = false;
        ASSERT_EQ(naastWerkmap(doel, OpzijGezetteWerkmap).size(), 1);
        if (ookNaKill) {
            auto weer = doelboom.open();
            ASSERT_TRUE(weer);
            weer->voegPersoonToe(maakPersoon(*weer, 0, u"Gedood"_s, u"Gerd"_s), false);
            laatAlsNaEenKill(*weer);
        }
    };
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        for (const QString& naam : {u"Vos"_s, u"Smit"_s, u"Bos"_s})
            db->voegPersoonToe(maakPersoon(*db, 0, naam, u"Nieuw"_s), false);
        ASSERT_TRUE(db->bewaarStamboom());
    }

    // Saved as over it, by this program.
    laatOudeResten(true);
    ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false);
    ASSERT_NE(venster.Database(), nullptr);
    const qsizetype vanaf = boom.diensten().meldingen().size();
    std::vector<ClsPersoonRecord> geen;
    ClsOpslaanAls(venster).StamboomOpslaanAls(doel, QString(), geen, false);
    for (const ClsVraag& v : boom.diensten().vragen())
        EXPECT_FALSE(v.tekst.contains(u"verder werken"_s)) << v.tekst.toStdString();
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->stamboomBestand, doel);
    EXPECT_EQ(venster.Database()->aantalPersonen(), 3u);
    EXPECT_FALSE(venster.Database()->isGewijzigd());
    EXPECT_TRUE(naastWerkmap(doel, OpzijGezetteWerkmap).isEmpty());
    // Two folders are expected, the one set aside and the one of the killed session. Both now have
    // the name for replaced trees, and each is named in what was said, so the user can find them.
    const QStringList vervangen = naastWerkmap(doel, VervangenWerkmap);
    EXPECT_EQ(vervangen.size(), 2) << vervangen.join(u' ').toStdString();
    QString gezegd;
    for (const auto& m : boom.diensten().meldingen().mid(vanaf))
        gezegd += m.tekst + u'\n';
    for (const QString& naam : vervangen)
        EXPECT_TRUE(gezegd.contains(naam)) << gezegd.toStdString();
    venster.ZetDatabase(nullptr);
    for (const QString& naam : vervangen)
        ASSERT_TRUE(QDir(MapVanSysteempad(WerkmapVanStamboom(doel)) + naam).removeRecursively());
    ASSERT_TRUE(QFile::remove(doel));

    // Put in its place by hand: the edits set aside are the old tree's by its id.
    laatOudeResten(false);
    ASSERT_TRUE(QFile::remove(doel));
    // QFile::copy does not overwrite, so the old file is removed first. The file now has the id of
    // T1, while the folder beside it was set aside for the older T2. The open therefore gives the
    // three persons of T1 without an offer, and the folder stays under the name it had.
    ASSERT_TRUE(QFile::copy(boom.pad(), doel));
    const qsizetype vragenVoor = boom.diensten().vragen().size();
    ClsStamboomOpenen(venster).OpenBestand(doel, true);
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->aantalPersonen(), 3u);
    for (const ClsVraag& v : boom.diensten().vragen().mid(vragenVoor))
        EXPECT_FALSE(v.tekst.contains(u"verder werken"_s)) << v.tekst.toStdString();
    venster.ZetDatabase(nullptr);
    EXPECT_EQ(naastWerkmap(doel, OpzijGezetteWerkmap).size(), 1);
}

// The last tree is written to the layout settings as a tree opens: a write refused there is
// told once, in Dutch with the cause of the call that failed, and the tree opens all the same.
TEST_F(OpenenTest, ATreeOpensAndSaysOnceWithItsCauseThatTheLastTreeCouldNotBeWrittenToTheSettings)
{
    Testboom boom(u"familie"_s);
    ASSERT_TRUE(boom.maakEnOpen());
    const QString layout = Nskestrum::LayoutIniPath();
    // The layout file is not the test's own and may or may not be there. One made here gets a bare
    // section and is removed again, so that later tests find the same state as before.
    const bool wasDaar = QFile::exists(layout);
    if (!wasDaar) {
        QFile nieuw(layout);
        ASSERT_TRUE(nieuw.open(QIODevice::WriteOnly));
        nieuw.write("[Main]\r\n");
    }
    const std::optional<uint32_t> attributen = Bestandsdiensten().attributen(layout);
    ASSERT_TRUE(attributen);
    // Read-only makes the write of the last tree fail. The attributes come back directly after the
    // open, before the assertions on its result, because a failed ASSERT leaves the test and the
    // file would stay read-only.
    ASSERT_TRUE(Bestandsdiensten().zetAttributen(layout, Bestandsattribuut::AlleenLezen));
    const qsizetype vanaf = boom.diensten().meldingen().size();
    ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false);
    Bestandsdiensten().zetAttributen(layout, *attributen);
    if (!wasDaar)
        QFile::remove(layout);

    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->stamboomBestand, boom.pad());
    const auto meldingen = boom.diensten().meldingen().mid(vanaf);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen.front().soort, Meldingsoort::Fout);
    EXPECT_EQ(meldingen.front().tekst.toStdString(),
              (u"De laatst geopende stamboom kon niet worden bewaard: er mag niet worden geschreven in de map "_s
               + QFileInfo(layout).absolutePath() + u'.')
                  .toStdString());
}

} // namespace

namespace {

// The tree saved with one person and closed.
void BewaarMetEenPersoon(Testboom& boom)
{
    // A failed assertion ends only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well. The session is closed at the end, which leaves the file free for the window to
    // open.
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    db->voegPersoonToe(maakPersoon(*db, 0, u"Aa"_s, u"Jan"_s), false);
    ASSERT_TRUE(db->bewaarStamboom());
    db->sluitStamboom();
}

// A backup written at close, restored under the proposed name beside the tree it came
// from: the tree there is moved aside and back, the restored one opened and saved.
TEST_F(OpenenTest, OpenVeiligheidskopieRestoresUnderTheChosenNameAndOpensIt)
{
    Testboom boom(u"Familie"_s);
    ASSERT_NO_FATAL_FAILURE(BewaarMetEenPersoon(boom));
    const QString archief = boom.map() + "/Familie_202401011230.ksx";
    QString fout;
    ASSERT_TRUE(NsVeiligheidskopie::SchrijfVeiligheidskopie(archief, {boom.pad(), QString(), QString(), {}, {}}, fout)) << fout.toStdString();
    QFile oud(boom.pad());
    ASSERT_TRUE(oud.open(QIODevice::ReadOnly));
    // Kept to compare with later: the archive has the tree under the name Familie.kstf, the very
    // name of the file beside it, so a restore could overwrite that one on its way to the chosen
    // name.
    const QByteArray oudeInhoud = oud.readAll();
    oud.close();

    const QString doel = boom.map() + "/Familie_202401011230.kstf";
    // Answers in the place of the window that asks where to restore. It fills the target through
    // its reference and returns true to go on. The target has the name of the archive, so it
    // differs from the original Familie.kstf in the same folder.
    venster.terugzetkeuze = [&](const QString&, QString& d, QString&, bool& b, bool& m) {
        d = doel;
        b = true;
        m = false;
        return true;
    };
    ClsStamboomOpenen(venster).OpenBestand(archief, true);
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->stamboomBestand, doel);
    EXPECT_EQ(venster.Database()->personen.aantal(), 1u);
    EXPECT_EQ(Nsprogrammasettings::Path.FileHistory[0], doel);
    QFile terug(boom.pad());
    ASSERT_TRUE(terug.open(QIODevice::ReadOnly));
    EXPECT_EQ(terug.readAll(), oudeInhoud) << "the tree beside it is back as it was";
    EXPECT_FALSE(QFile::exists(boom.pad() + "0"));
    EXPECT_TRUE(venster.venster.isEnabled());
}

TEST_F(OpenenTest, ABackupWithoutATreeFileIsRefusedBeforeTheOpenTreeIsClosed)
{
    Testboom boom(u"Familie"_s);
    ASSERT_TRUE(boom.maakEnOpen());
    ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false);
    ASSERT_NE(venster.Database(), nullptr);
    const QString archief = boom.map() + "/alleen.ksx";
    {
        // An archive that is in order as a zip but has only a photo in it. It has to be closed
        // before it can be read, since a zip gets its index at the end.
        ClsZipArchief zip;
        ASSERT_TRUE(zip.openSchrijven(archief));
        schrijf(boom.map() + "/foto.jpg", "f");
        ASSERT_TRUE(zip.voegBestandToe(boom.map() + "/foto.jpg", "foto.jpg"));
        ASSERT_TRUE(zip.sluit());
    }
    venster.terugzetkeuze = [&](const QString&, QString& d, QString&, bool& b, bool& m) {
        d = boom.map() + "/nieuw.kstf";
        b = true;
        m = false;
        return true;
    };
    ClsStamboomOpenen(venster).OpenBestand(archief, true);
    ASSERT_NE(venster.Database(), nullptr) << "the open tree stays open";
    EXPECT_EQ(venster.Database()->stamboomBestand, boom.pad());
    EXPECT_EQ(boom.diensten().meldingen().last().tekst, "De veiligheidskopie bevat geen stamboombestand. Er is niets gewijzigd.");
    EXPECT_FALSE(QFile::exists(boom.map() + "/nieuw.kstf"));
    EXPECT_FALSE(venster.stappen.join(u'|').contains("terugzetvenster")) << "refused before the location is asked";
}

// Archives with right checksums that cannot be restored whole: a tree entry cut to half the
// tree of thirty persons or to its leading record, a name twice, a name both a file and a
// folder. Each is refused in Dutch before the location is asked, the open tree stays open
// and nothing is written beside it.
TEST_F(OpenenTest, EveryRefusalOfABackupComesBeforeTheLocationIsAskedWithTheOpenTreeOpen)
{
    Testboom boom(u"Familie"_s);
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        for (int i = 0; i < 30; ++i)
            db->voegPersoonToe(maakPersoon(*db, 0, u"Aa"_s, u"Jan"_s + QString::number(i)), false);
        ASSERT_TRUE(db->bewaarStamboom());
        db->sluitStamboom();
    }
    QFile f(boom.pad());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray heel = f.readAll();
    f.close();
    ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false);
    ASSERT_NE(venster.Database(), nullptr);
    const auto metNaamTweemaal = [](const QString& archief) {
        QFile a(archief);
        if (!a.open(QIODevice::ReadWrite))
            return false;
        QByteArray bytes = a.readAll();
        // Both names have ten characters, so no offset or length in the zip changes. A name stands
        // in front of its entry and again in the index, and replace changes both; the checksums
        // cover the contents, not the names, and stay right.
        bytes.replace("foto/b.jpg", "foto/a.jpg");
        return a.seek(0) && a.write(bytes) == bytes.size();
    };
    const struct {
        const char* naam;
        ZipInhoud inhoud;
        std::function<bool(const QString&)> bewerk;
        const char* melding;
    } gevallen[] = {
        {"half the tree", {{"Familie.kstf", heel.left(heel.size() / 2)}, {"Familie.log", "log"}}, {},
         "De veiligheidskopie wordt niet teruggezet: het stamboombestand Familie.kstf erin is geen volledige stamboom"},
        {"the leading record alone", {{"Familie.kstf", heel.left(Stamboomrecord::Grootte)}}, {},
         "De veiligheidskopie wordt niet teruggezet: het stamboombestand Familie.kstf erin is geen volledige stamboom"},
        {"a name twice", {{"foto/a.jpg", "a"}, {"foto/b.jpg", "b"}, {"Familie.kstf", heel}}, metNaamTweemaal,
         "De veiligheidskopie kan niet gelezen worden: "},
        {"a file and a folder", {{"foto/f/g.jpg", "g"}, {"foto/f", "f"}, {"Familie.kstf", heel}}, {},
         "De veiligheidskopie wordt niet teruggezet: foto/f staat erin zowel als bestand als als map."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString archief = boom.map() + "/Familie_202401011230.ksx";
        ASSERT_TRUE(SchrijfTestarchief(archief, g.inhoud));
        if (g.bewerk) {
            ASSERT_TRUE(g.bewerk(archief));
        }
        // Listed after the archive is written, so the archive is in both lists and a difference
        // can only come from the refused restore.
        const QStringList voor = QDir(boom.map()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        venster.stappen.clear();
        // Points at the open tree itself, so a restore that began too early would touch the file
        // in use; its thirty persons are counted below.
        venster.terugzetkeuze = [&](const QString&, QString& d, QString&, bool& b, bool& m) {
            d = boom.pad();
            b = true;
            m = false;
            return true;
        };
        ClsStamboomOpenen(venster).OpenBestand(archief, true);
        ASSERT_NE(venster.Database(), nullptr) << "the open tree stays open";
        EXPECT_EQ(venster.Database()->stamboomBestand, boom.pad());
        EXPECT_EQ(venster.Database()->personen.aantal(), 30u);
        const QString melding = boom.diensten().meldingen().last().tekst;
        EXPECT_TRUE(melding.startsWith(QString::fromUtf8(g.melding))) << melding.toStdString();
        EXPECT_TRUE(melding.endsWith("Er is niets gewijzigd.")) << melding.toStdString();
        EXPECT_FALSE(melding.contains("File already exists")) << melding.toStdString();
        EXPECT_FALSE(venster.stappen.join(u'|').contains("terugzetvenster")) << venster.stappen.join(u'|').toStdString();
        EXPECT_EQ(QDir(boom.map()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), voor);
        QFile::remove(archief);
    }
}

// A damaged archive is found out before the open tree is closed: it stays open and no
// file of the restore appears.
TEST_F(OpenenTest, ADamagedBackupIsRefusedWithTheOpenTreeStillOpen)
{
    Testboom boom(u"Familie"_s);
    ASSERT_TRUE(boom.maakEnOpen());
    ClsStamboomOpenen(venster).OpenBestand(boom.pad(), false);
    ASSERT_NE(venster.Database(), nullptr);
    const QString archief = boom.map() + "/kopie.ksx";
    QString fout;
    ASSERT_TRUE(NsVeiligheidskopie::SchrijfVeiligheidskopie(archief, {boom.pad(), QString(), QString(), {}, {}}, fout)) << fout.toStdString();
    ASSERT_TRUE(BeschadigCrc(archief, u"Familie.kstf"_s));
    venster.terugzetkeuze = [&](const QString&, QString& d, QString&, bool& b, bool& m) {
        d = boom.map() + "/nieuw.kstf";
        b = true;
        m = false;
        return true;
    };
    ClsStamboomOpenen(venster).OpenBestand(archief, true);
    ASSERT_NE(venster.Database(), nullptr) << "the open tree stays open";
    EXPECT_EQ(venster.Database()->stamboomBestand, boom.pad());
    const QString melding = boom.diensten().meldingen().last().tekst;
    EXPECT_TRUE(melding.startsWith("De veiligheidskopie kan niet gelezen worden: het archief is beschadigd")) << melding.toStdString();
    // In the user's words, with what was kept; before any question of where to restore it.
    EXPECT_TRUE(melding.endsWith("Er is niets gewijzigd.")) << melding.toStdString();
    EXPECT_FALSE(melding.contains("CRC error")) << melding.toStdString();
    EXPECT_FALSE(venster.stappen.join(u'|').contains("terugzetvenster")) << venster.stappen.join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(boom.map() + "/nieuw.kstf"));
    // Hidden files are listed too, since the name looked for begins with a dot: no half restored
    // file may stay in the folder.
    EXPECT_EQ(QDir(boom.map()).entryList({u".*terugzetten*"_s}, QDir::Files | QDir::Hidden), QStringList{});
}

// Another tree that cannot be opened is found out before the open one is closed: that one
// stays open and nothing is written beside the refused file.
TEST_F(OpenenTest, AnOpenOfADamagedTreeFileLeavesTheOpenTreeOpenAndWritesNothingBesideIt)
{
    Testboom open(u"open"_s);
    ASSERT_TRUE(open.maakEnOpen());
    Testboom ander(u"ander"_s);
    ASSERT_NO_FATAL_FAILURE(BewaarMetEenPersoon(ander));
    QFile f(ander.pad());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray heel = f.readAll();
    f.close();
    QByteArray gemerkt = heel;
    // Overwrites the first four bytes and nothing else, so the file says that a journal is pending
    // while none lies beside it.
    qToLittleEndian<uint32_t>(Stamboomrecord::JournaalWachtstempel, gemerkt.data());
    // Kept as a string of its own, because the table below has only the pointer from c_str(),
    // which is valid no longer than this object.
    const std::string zonderJournaal = ClsContainerjournaal::OntbrekendJournaalMelding(ander.pad()).toStdString();
    ClsStamboomOpenen(venster).OpenBestand(open.pad(), false);
    ASSERT_NE(venster.Database(), nullptr);
    const struct {
        const char* naam;
        QByteArray inhoud;
        const char* reden;
    } gevallen[] = {
        {"cut short", heel.left(heel.size() / 2), "het stamboombestand is beschadigd"},
        {"no tree at all", QByteArray(200, 'x'), "het bestand wordt niet herkend als een Kestrum-bestand"},
        {"a component missing", heel.left(36), "het stamboombestand is niet compleet; deze bestanden ontbreken: ander.ini"},
        {"copied alone while its journal was pending", gemerkt, zonderJournaal.c_str()},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Each round replaces the whole file, so one kind of damage does not add to the next. The
        // folder is listed after that, and the refused open must add nothing to it.
        schrijf(ander.pad(), g.inhoud);
        const QStringList voor = QDir(ander.map()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        ClsStamboomOpenen(venster).OpenBestand(ander.pad(), false);
        ASSERT_NE(venster.Database(), nullptr) << "the open tree stays open";
        EXPECT_EQ(venster.Database()->stamboomBestand, open.pad());
        EXPECT_TRUE(venster.Database()->isGeopend);
        const QString melding = ander.diensten().meldingen().last().tekst;
        EXPECT_TRUE(melding.startsWith("De stamboom " + ander.pad() + " kan niet worden geopend: " + g.reden)) << melding.toStdString();
        EXPECT_TRUE(melding.contains("De geopende stamboom blijft open.")) << melding.toStdString();
        EXPECT_EQ(QDir(ander.map()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), voor);
    }
    // Whole again, it opens in the place of the other.
    schrijf(ander.pad(), heel);
    // Shows that the refusals came from the contents alone and left no hold on the file that would
    // keep the tree from opening.
    ClsStamboomOpenen(venster).OpenBestand(ander.pad(), false);
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->stamboomBestand, ander.pad());
}

} // namespace
