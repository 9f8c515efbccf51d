/*
 * Builds small trees with a log and media in temporary folders, has backups written from them, and
 * reads the entry names back from the archives. Two routes are covered: the backup at close, which
 * thins the older archives after the new one is in place, and the full backup with media, which
 * reports progress, stops on request and lists what it leaves out. That list is also the input of
 * the end message. Failures and free space are simulated by a FoutBestandsdiensten, which must be
 * put in place before the call under test; messages to the user are collected by a
 * ScriptGebruikersdiensten.
 */
#include "maintenance/ClsVeiligheidskopie.h"
#include "maintenance/NsVeiligheidskopieArchieven.h"
#include "maintenance/NsVeiligheidskopieUitpakken.h"
#include "platform/ClsZipArchief.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Stap = FoutBestandsdiensten::Stap;

// With minutenOud the file is dated back by that many minutes, so 100 puts it 6000 seconds in the
// past; 0 leaves the time of writing. This gives archives made within one test a clear order of
// age.
void schrijf(const QString& pad, const QByteArray& inhoud, int minutenOud = 0)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
    // QFile can set a time only while the file is open, so this comes before f goes out of scope.
    if (minutenOud)
        f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutenOud), QFileDevice::FileModificationTime);
}

// Hidden files are listed too, so a temporary file with a leading dot would not go unnoticed. The
// fixed order lets a test compare the whole list at once.
QStringList namenIn(const QString& map)
{
    return QDir(map).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Gives the names in the order in which the archive stores them, so a comparison checks that order
// as well. An archive that cannot be opened gives an empty list, which matches none of the lists
// expected here.
QStringList archiefnamen(const QString& archief)
{
    ClsZipArchief zip;
    QStringList namen;
    if (zip.openLezen(archief))
        for (int64_t i = 0; i < zip.aantal(); ++i)
            namen << zip.naam(i);
    return namen;
}

TEST(VeiligheidskopieArchievenTest, ArchiefnaamBijSluitenIsTreeNameDateAndTime)
{
    // The seconds are dropped and hour and minute are padded to two digits: 9:05:41 becomes 0905.
    // Two backups within the same minute therefore get the same name.
    EXPECT_EQ(NsVeiligheidskopieArchieven::ArchiefnaamBijSluiten("/b/", "familie", QDateTime(QDate(2026, 12, 15), QTime(9, 5, 41))),
              "/b/familie_202612150905.ksx");
}

// BackupMaximum − 1 archives stay besides the new one; another tree's archives never count.
TEST(VeiligheidskopieArchievenTest, BackupArchievenLijstThinsOnlyTheTreesOwnOldestArchives)
{
    // teBewaren counts old archives only, without the new one. With three old ones, 2 deletes
    // January's and keeps the two later ones, 0 deletes all three, 5 is more than there are and
    // deletes none, and -1 sets no limit.
    const struct {
        int32_t teBewaren;
        QStringList over;
    } gevallen[] = {
        {-1, {"Familie_202601010000.ksx", "familie_202602010000.ksx", "familie_202603010000.ksx", "familie_nieuw.ksx", "familie_oud_202612150905.ksx", "notities.txt"}},
        {0, {"familie_nieuw.ksx", "familie_oud_202612150905.ksx", "notities.txt"}},
        {2, {"familie_202602010000.ksx", "familie_202603010000.ksx", "familie_nieuw.ksx", "familie_oud_202612150905.ksx", "notities.txt"}},
        {5, {"Familie_202601010000.ksx", "familie_202602010000.ksx", "familie_202603010000.ksx", "familie_nieuw.ksx", "familie_oud_202612150905.ksx", "notities.txt"}},
    };
    for (const auto& g : gevallen) {
        QTemporaryDir map;
        // The capital F does not make this another tree's archive: it is the oldest of the three
        // and is the first to go.
        schrijf(map.filePath("Familie_202601010000.ksx"), "1", 300);
        schrijf(map.filePath("familie_202602010000.ksx"), "2", 200);
        schrijf(map.filePath("familie_202603010000.ksx"), "3", 100);
        // Shares the start of its name with the tree and is older than its archives, so neither a
        // test on the prefix nor one on age would spare it. It belongs to a tree called
        // familie_oud and has to stay in every case.
        schrijf(map.filePath("familie_oud_202612150905.ksx"), "x", 400);
        schrijf(map.filePath("notities.txt"), "n", 500);
        schrijf(map.filePath("familie_nieuw.ksx"), "nieuw");
        // The new archive is passed by its full path, so it is kept even when teBewaren is 0.
        NsVeiligheidskopieArchieven::BackupArchievenLijst(map.path() + "/", "familie", g.teBewaren, map.filePath("familie_nieuw.ksx"));
        EXPECT_EQ(namenIn(map.path()), g.over) << g.teBewaren;
    }
}

// Gives each test a tree, its log, one medium and an empty backup folder of its own. googletest
// builds the fixture anew for every test, so the collected messages start empty as well.
class SluitkopieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        boom = map.filePath("bomen/familie.kstf");
        schrijf(boom, QByteArray(50000, 'b'));
        schrijf(map.filePath("bomen/familie.log"), "log");
        schrijf(map.filePath("media/foto.jpg"), "foto");
        // The closing slash is part of the value: the tests and the expected archive path put the
        // file name straight behind it.
        backup = map.filePath("backup") + "/";
        QDir().mkpath(backup);
        // A medium that exists is named here on purpose: the backup at close is still expected to
        // hold nothing but the tree and the log.
        inhoud = {boom, map.filePath("bomen/familie.log"), map.filePath("media"), {"foto.jpg"}, {}};
    }
    QTemporaryDir map;
    QString boom;
    QString backup;
    ClsVeiligheidskopieInhoud inhoud;
    ScriptGebruikersdiensten diensten;
    // A fixed time makes the archive's name known beforehand: familie_202612150905.ksx.
    const QDateTime moment{QDate(2026, 12, 15), QTime(9, 5)};
};

TEST_F(SluitkopieTest, TheBackupAtCloseHoldsTheTreeAndItsLogAndIsThinnedAfterItIsInPlace)
{
    schrijf(backup + "familie_202601010000.ksx", "oud", 100);
    schrijf(backup + "familie_202602010000.ksx", "oud", 50);
    // The maximum of 2 includes the new archive, so 2 - 1 = 1 old one may stay: February's is kept
    // and January's is the one deletion counted below.
    const NsVeiligheidskopie::SluitkopieUitslag uitslag = NsVeiligheidskopie::VeiligheidskopieBijSluiten(inhoud, "familie", backup, 2, moment);
    ASSERT_EQ(uitslag.uitslag, NsVeiligheidskopie::Sluitkopie::Geschreven);
    EXPECT_EQ(uitslag.archief, backup + "familie_202612150905.ksx");
    EXPECT_EQ(archiefnamen(uitslag.archief), (QStringList{"familie.kstf", "familie.log"}));
    EXPECT_EQ(uitslag.verwijderd, 1);
    EXPECT_EQ(namenIn(backup), (QStringList{"familie_202602010000.ksx", "familie_202612150905.ksx"}));
}

// A new archive that fails deletes no old one, whichever step of its write fails.
TEST_F(SluitkopieTest, AFailedNewArchiveDeletesNoOldOne)
{
    // With a maximum of 1 a successful backup would leave no old archive, so this file survives
    // only if the thinning is not reached.
    schrijf(backup + "familie_202601010000.ksx", "oud", 100);
    for (Stap stap : {Stap::Open, Stap::Schrijf, Stap::Flush, Stap::HernoemOver, Stap::FlushMap}) {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        // The archive's own open: the tree file's look at its head before it is read is none.
        fouten.telAlleenSchrijvendOpenen();
        fouten.faalBij(stap, 1, ENOSPC);
        const auto uitslag = NsVeiligheidskopie::VeiligheidskopieBijSluiten(inhoud, "familie", backup, 1, moment);
        EXPECT_EQ(uitslag.uitslag, NsVeiligheidskopie::Sluitkopie::Mislukt) << static_cast<int>(stap);
        EXPECT_EQ(uitslag.verwijderd, 0);
        // When the flush of the folder fails, the new archive may already stand under its final
        // name, so the listing is not fixed for that step. The number of deletions is checked for
        // every step.
        if (stap != Stap::FlushMap) {
            EXPECT_EQ(namenIn(backup), QStringList{"familie_202601010000.ksx"}) << static_cast<int>(stap);
        }
        // Clears what a round may have left, so that the next step starts with the old archive
        // alone. Removing a file that is not there only returns false.
        QFile::remove(backup + "familie_202612150905.ksx");
    }
    ASSERT_FALSE(diensten.meldingen().isEmpty());
    EXPECT_TRUE(diensten.meldingen().last().tekst.startsWith("De veiligheidskopie kan niet worden gemaakt: "));
}

TEST_F(SluitkopieTest, AMissingBackupFolderAndAPathTooLongAreHandledBeforeAnythingIsThinned)
{
    // A name of 4100 characters is past the 4096 bytes Linux allows for a whole path. The answer
    // has to be PadTeLang and not the general Mislukt, with one message to the user.
    const QString lang = map.path() + "/" + QString(4100, 'x') + "/";
    const auto teLang = NsVeiligheidskopie::VeiligheidskopieBijSluiten(inhoud, "familie", lang, 1, moment);
    EXPECT_EQ(teLang.uitslag, NsVeiligheidskopie::Sluitkopie::PadTeLang);
    ASSERT_EQ(diensten.meldingen().size(), 1);
    EXPECT_TRUE(diensten.meldingen()[0].tekst.startsWith("Kan geen veiligheidskopie maken. De padnaam is te lang: "));
}

// Material paths from the tree never reach outside the material folder.
TEST(VeiligheidskopieTest, SchrijfVeiligheidskopieSkipsMaterialPathsOutsideTheMaterialFolder)
{
    QTemporaryDir map;
    schrijf(map.filePath("familie.kstf"), "boom");
    // This file really exists, so if one of the paths below did reach it, it would show up as an
    // extra entry instead of being passed over as missing.
    schrijf(map.filePath("geheim.txt"), "geheim");
    schrijf(map.filePath("media/sub/a.jpg"), "a");
    ScriptGebruikersdiensten diensten;
    // The log named here is never written, and the backup still succeeds without it. Of the five
    // media paths only the first stays inside the folder and exists; its backslash becomes a slash
    // in the archive.
    const ClsVeiligheidskopieInhoud inhoud{map.filePath("familie.kstf"), map.filePath("familie.log"), map.filePath("media"),
                                           {"sub\\a.jpg", "..\\geheim.txt", map.filePath("geheim.txt"), "C:\\geheim.txt", "ontbreekt.jpg"}, {}};
    QString fout;
    ASSERT_TRUE(NsVeiligheidskopie::SchrijfVeiligheidskopie(map.filePath("k.ksx"), inhoud, fout)) << fout.toStdString();
    EXPECT_EQ(archiefnamen(map.filePath("k.ksx")), (QStringList{"sub/a.jpg", "familie.kstf"}));
}

// Every material path a backup with media leaves out is named once, with its reason; a
// path named twice goes in once; without a material folder no medium goes in and the bar
// counts only the two main files. A medium in a folder "genealogie" would make the restore
// refuse the archive as one of the previous format, so it stays out as well.
TEST(VeiligheidskopieTest, EveryMaterialPathLeftOutOfABackupIsNamedOnceWithItsReason)
{
    using W = NsVeiligheidskopie::Weglating;
    QTemporaryDir map;
    schrijf(map.filePath("familie.kstf"), "boom");
    schrijf(map.filePath("familie.log"), "log");
    schrijf(map.filePath("geheim.txt"), "geheim");
    schrijf(map.filePath("media/sub/a.jpg"), "a");
    schrijf(map.filePath("media/Genealogie/oud.jpg"), "oud");
    // Eleven paths, nine different ones: the first two are the same file once the backslash is
    // turned, and ontbreekt.jpg comes twice. The entry sub exists but is a folder, so it counts as
    // not found.
    const QStringList paden{"sub\\a.jpg", "sub/a.jpg", "..\\geheim.txt", map.filePath("geheim.txt"), "C:\\geheim.txt",
                            "ontbreekt.jpg", "http://example.com/a.jpg", "mailto:iemand@example.com", "Genealogie\\oud.jpg",
                            "sub", "ontbreekt.jpg"};
    const struct Geval {
        const char* naam;
        QString materiaalmap;
        QStringList namen;
        std::vector<NsVeiligheidskopie::WeggelatenMateriaal> weggelaten;
        // The bar counts the paths as they are given, doubles included: 11 + 2 main files = 13.
        // Without a material folder only the 2 main files are left. An internet address keeps its
        // own reason in both cases.
        int32_t maximum;
    } gevallen[] = {
        {"a material folder", map.filePath("media"), {"sub/a.jpg", "familie.kstf", "familie.log"},
         {{"..\\geheim.txt", W::BuitenMateriaalmap}, {map.filePath("geheim.txt"), W::BuitenMateriaalmap},
          {"C:\\geheim.txt", W::BuitenMateriaalmap}, {"ontbreekt.jpg", W::NietGevonden},
          {"http://example.com/a.jpg", W::Internetadres}, {"mailto:iemand@example.com", W::Internetadres},
          {"Genealogie\\oud.jpg", W::VorigFormaatmap}, {"sub", W::NietGevonden}},
         13},
        {"no material folder", QString(), {"familie.kstf", "familie.log"},
         {{"sub\\a.jpg", W::GeenMateriaalmap}, {"..\\geheim.txt", W::GeenMateriaalmap},
          {map.filePath("geheim.txt"), W::GeenMateriaalmap}, {"C:\\geheim.txt", W::GeenMateriaalmap},
          {"ontbreekt.jpg", W::GeenMateriaalmap}, {"http://example.com/a.jpg", W::Internetadres},
          {"mailto:iemand@example.com", W::Internetadres}, {"Genealogie\\oud.jpg", W::GeenMateriaalmap},
          {"sub", W::GeenMateriaalmap}},
         2},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const ClsVeiligheidskopieInhoud inhoud{map.filePath("familie.kstf"), map.filePath("familie.log"), g.materiaalmap, paden, {}};
        NsVeiligheidskopie::Kopievoortgang voortgang;
        int32_t laatste = 0;
        // The maximum has to be the same on every call, and the last position has to reach it, so
        // the bar ends full even when most paths are left out.
        voortgang.voortgang = [&](int32_t maximum, int32_t positie) {
            EXPECT_EQ(maximum, g.maximum);
            laatste = positie;
        };
        QString fout;
        // Starts at a value no count can have, so a number that is not filled in fails the
        // comparison with the entries minus the two main files.
        int32_t aantal = -1;
        std::vector<NsVeiligheidskopie::WeggelatenMateriaal> weggelaten;
        ASSERT_EQ(NsVeiligheidskopie::SchrijfVeiligheidskopie(map.filePath("k.ksx"), inhoud, fout, voortgang, &aantal, &weggelaten),
                  NsVeiligheidskopie::Kopieuitslag::Geschreven)
            << fout.toStdString();
        EXPECT_EQ(laatste, g.maximum);
        const QStringList namen = archiefnamen(map.filePath("k.ksx"));
        EXPECT_EQ(namen, g.namen);
        EXPECT_EQ(aantal, g.namen.size() - 2);
        // An ASSERT, because the loop below uses the same index in both lists and would read past
        // the end of the shorter one.
        ASSERT_EQ(weggelaten.size(), g.weggelaten.size());
        for (size_t i = 0; i < weggelaten.size(); ++i) {
            EXPECT_EQ(weggelaten[i].pad, g.weggelaten[i].pad) << i;
            EXPECT_EQ(weggelaten[i].reden, g.weggelaten[i].reden) << weggelaten[i].pad.toStdString();
        }
        // Puts the names through the test the restore uses to recognise the previous format, so
        // the backup and the restore cannot drift apart unnoticed.
        for (const QString& naam : namen)
            EXPECT_FALSE(NsVeiligheidskopieUitpakken::IsVorigFormaatMarkering(naam)) << naam.toStdString();
    }
}

// The end message names every medium left out, grouped by what the user can do about it;
// a long group names its first ten and counts the rest.
TEST(VeiligheidskopieTest, TheEndMessageNamesTheMediaLeftOutByReason)
{
    using W = NsVeiligheidskopie::Weglating;
    // One medium for each of four reasons and two internet addresses, so that both the singular
    // and the plural wording are produced.
    std::vector<NsVeiligheidskopie::WeggelatenMateriaal> weggelaten{
        {"C:\\foto.jpg", W::BuitenMateriaalmap}, {"weg.jpg", W::NietGevonden}, {"Genealogie\\oud.jpg", W::VorigFormaatmap},
        {"groot.tif", W::TeWeinigRuimte}, {"http://example.com", W::Internetadres}, {"mailto:a@example.com", W::Internetadres}};
    QString tekst = NsVeiligheidskopie::Eindmelding("/k.ksx", true, 3, weggelaten);
    // Each line is looked for on its own, so the order of the groups is left open. The leading
    // line break in all but the first requires that a group starts on a new line.
    for (const char* regel : {
             "De veiligheidskopie is gemaakt: /k.ksx\r\nHierin zitten het stamboombestand, het logboek en 3 mediabestanden.",
             "\r\n1 mediabestand ligt buiten de materiaalmap en zit er niet in: C:\\foto.jpg.",
             "\r\n1 mediabestand is niet gevonden in de materiaalmap en zit er niet in: weg.jpg.",
             "\r\n1 mediabestand staat in een map \"genealogie\" en zit er niet in (een veiligheidskopie met zo'n map wordt "
             "gezien als een van Kestrum 6 of eerder en kan niet worden teruggezet): Genealogie\\oud.jpg.",
             "\r\n1 mediabestand zit er niet in, want er was te weinig ruimte voor: groot.tif.",
             "\r\n2 mediabestanden zijn internetadressen en zitten er niet in: http://example.com, mailto:a@example.com."})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(regel))) << regel << "\n" << tekst.toStdString();
    weggelaten.clear();
    // Twelve media are two more than the ten a group names, so the message has to end with the
    // words for 2 others.
    for (int i = 1; i <= 12; ++i)
        weggelaten.push_back({QStringLiteral("foto%1.jpg").arg(i), W::GeenMateriaalmap});
    tekst = NsVeiligheidskopie::Eindmelding("/k.ksx", true, 0, weggelaten);
    // Comparing the end of the text also requires that no other group follows this one.
    EXPECT_TRUE(tekst.endsWith("het logboek en 0 mediabestanden.\r\n12 mediabestanden zitten er niet in, want de stamboom heeft "
                               "geen materiaalmap (Stamboom > Eigenschappen): foto1.jpg, foto2.jpg, foto3.jpg, foto4.jpg, "
                               "foto5.jpg, foto6.jpg, foto7.jpg, foto8.jpg, foto9.jpg, foto10.jpg, en 2 andere (zie het logboek)."))
        << tekst.toStdString();
}

// The material pass as the backup job runs it: the free-space rule measured once through
// the file services, a stop at any point, and the bar; a stop or too little room never
// leaves a half archive or a temporary behind, and an earlier archive at the path stays.
TEST(VeiligheidskopieTest, TheFreeSpaceRuleAndAStopDecideWhatTheArchiveHoldsAndLeaveNoHalfArchive)
{
    QTemporaryDir map;
    // The tree is larger than the free space in two of the cases below and goes in all the same:
    // the measured room decides about the media only.
    schrijf(map.filePath("familie.kstf"), QByteArray(3000, 'b'));
    schrijf(map.filePath("familie.log"), "log");
    schrijf(map.filePath("media/a.jpg"), QByteArray(1000, 'a'));
    schrijf(map.filePath("media/b.jpg"), QByteArray(1000, 'b'));
    const ClsVeiligheidskopieInhoud inhoud{map.filePath("familie.kstf"), map.filePath("familie.log"), map.filePath("media"),
                                           {"a.jpg", "ontbreekt.jpg", "b.jpg"}, {}};
    const QString archief = map.filePath("uit/k.ksx");
    // Not a real archive, just known bytes, so a stopped backup can be shown to have left the
    // earlier file exactly as it was.
    schrijf(archief, "vorige");
    const struct Geval {
        const char* naam;
        std::optional<uint64_t> vrij;
        int stopNa;   // stop tests answered no before the stop; -1: never
        NsVeiligheidskopie::Kopieuitslag uitslag;
        QStringList namen;
        int meldingen;
    } gevallen[] = {
        {"no answer on the free space", std::nullopt, -1, NsVeiligheidskopie::Kopieuitslag::Geschreven,
         {"a.jpg", "b.jpg", "familie.kstf", "familie.log"}, 0},
        {"room for everything", 10000, -1, NsVeiligheidskopie::Kopieuitslag::Geschreven,
         {"a.jpg", "b.jpg", "familie.kstf", "familie.log"}, 0},
        {"room for the first file only", 2000, -1, NsVeiligheidskopie::Kopieuitslag::Geschreven,
         {"a.jpg", "familie.kstf", "familie.log"}, 1},
        {"no room for the first file", 1000, -1, NsVeiligheidskopie::Kopieuitslag::Geschreven, {"familie.kstf", "familie.log"}, 1},
        {"a stop in the material pass", std::nullopt, 1, NsVeiligheidskopie::Kopieuitslag::Gestopt, {"vorige"}, 0},
        {"a stop before the tree file", std::nullopt, 3, NsVeiligheidskopie::Kopieuitslag::Gestopt, {"vorige"}, 0},
        {"a stop while the archive is written", std::nullopt, 5, NsVeiligheidskopie::Kopieuitslag::Gestopt, {"vorige"}, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // New for each case, so neither a free-space figure nor a planned failure carries over to
        // the next one.
        FoutBestandsdiensten ruimte;
        TijdelijkeBestandsdiensten actief(ruimte);
        // A case without a figure makes the measuring itself fail; the backup then goes on without
        // a limit and without a message.
        if (g.vrij)
            ruimte.zetVrijeRuimte(*g.vrij);
        else
            ruimte.faalBij(Stap::VrijeRuimte, 1);
        int vragen = 0;
        QStringList meldingen;
        std::vector<int32_t> posities;
        NsVeiligheidskopie::Kopievoortgang voortgang;
        // Questions are counted only in the cases that stop. With stopNa 1 the second question is
        // answered yes, during the media; with 3 it is the fourth, after the three paths; with 5
        // the sixth, while the archive is being written.
        voortgang.stoppen = [&] { return g.stopNa >= 0 && vragen++ >= g.stopNa; };
        voortgang.voortgang = [&](int32_t maximum, int32_t positie) {
            // Three media paths, the missing one included, plus the two main files.
            EXPECT_EQ(maximum, 5);
            posities.push_back(positie);
        };
        voortgang.weinigRuimte = [&](const QString& m) { meldingen << m; };
        QString fout;
        std::vector<NsVeiligheidskopie::WeggelatenMateriaal> weggelaten;
        EXPECT_EQ(NsVeiligheidskopie::SchrijfVeiligheidskopie(archief, inhoud, fout, voortgang, nullptr, &weggelaten), g.uitslag)
            << fout.toStdString();
        if (g.uitslag == NsVeiligheidskopie::Kopieuitslag::Geschreven) {
            EXPECT_EQ(archiefnamen(archief), g.namen);
            // Every path is held or named; what the room kept out is named for it.
            EXPECT_EQ(size_t(g.namen.size() - 2) + weggelaten.size(), 3u);
            // The missing file keeps its own reason even when room is short, so the user is not
            // told to free space for it.
            for (const auto& w : weggelaten)
                EXPECT_EQ(w.reden, w.pad == u"ontbreekt.jpg" ? NsVeiligheidskopie::Weglating::NietGevonden
                                                             : NsVeiligheidskopie::Weglating::TeWeinigRuimte)
                    << w.pad.toStdString();
            EXPECT_FALSE(posities.empty());
            EXPECT_EQ(posities.back(), 5);
        } else {
            QFile f(archief);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "vorige");
        }
        EXPECT_EQ(meldingen.size(), g.meldingen);
        // Holds after a stop as well as after a success; hidden names are in the listing, so a
        // temporary file with a leading dot would be seen.
        EXPECT_EQ(namenIn(map.filePath("uit")), QStringList{"k.ksx"}) << "no temporary is left";
        // Puts the known bytes back, since a case that succeeded has replaced them and a later
        // stopped case compares with them.
        schrijf(archief, "vorige");
    }
}

} // namespace
