/*
 * Builds small zip archives, restores them with HerstelVeiligheidskopie or puts them through the
 * checks that precede a restore, and judges the outcome by the files on disk, the result code and
 * the recorded messages. Most tests follow one path: prepare a temporary folder, write the
 * archive, take a snapshot with inhoudVan, restore, then compare a second snapshot with the
 * expected map. ScriptGebruikersdiensten is created before the call under test, records what the
 * user would have seen and supplies scripted answers. TijdelijkeBestandsdiensten puts other file
 * services in force for its scope, so that a write can fail, the free space can be set or a file
 * can be cut. Target folders and service objects are made anew for each case or reset between
 * cases, because counts of messages and whole-folder comparisons allow no remains.
 */
#include "database/ContainerTesthulp.h"
#include "database/ClsStamboomslot.h"
#include "database/NsContainerformaat.h"
#include "database/Stamboombestanden.h"
#include "maintenance/NsVeiligheidskopieUitpakken.h"
#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/ZipTesthulp.h"
#include "util/ClsLog.h"
#include "util/ScriptGebruikersdiensten.h"
#include "util/Stamboomrecord.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace NsVeiligheidskopieUitpakken;

// Makes the folders above pad as needed and replaces what the file held. The ASSERT leaves only
// this helper: a failed open marks the test as failed, but the caller runs on.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    // The result is not looked at, since a folder that could not be made shows up as the failing
    // open below.
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// Every file under map (links as "-> target"), by its path relative to map.
QMap<QString, QByteArray> inhoudVan(const QString& map)
{
    // Folders get no entry of their own, so an empty folder does not show in a comparison. Tests
    // that care about one ask for it separately.
    QMap<QString, QByteArray> bestanden;
    // Hidden files are listed too, so a temporary file with a leading dot that a restore leaves
    // behind makes the comparison fail. Without FollowSymlinks the iterator does not go down into
    // a linked folder.
    QDirIterator it(map, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        const QFileInfo info(pad);
        QByteArray inhoud;
        // Tested before the open, because opening a link reads its target: a link and a copy of
        // its target would then look the same in the map.
        if (info.isSymLink()) {
            inhoud = "-> " + info.symLinkTarget().toUtf8();
        } else {
            QFile f(pad);
            if (f.open(QIODevice::ReadOnly))
                inhoud = f.readAll();
        }
        // The key is relative, so a snapshot of a temporary folder can be compared with a map
        // written out in a test. A file that could not be opened still gets an entry, with empty
        // contents.
        bestanden.insert(QDir(map).relativeFilePath(pad), inhoud);
    }
    return bestanden;
}

using Bestanden = QMap<QString, QByteArray>;

// A whole tree file: the leading record and every component a tree has (their stored
// names hold "file" for the tree's name); tekst, in its first component, tells one tree
// from another.
QByteArray boomInhoud(const QByteArray& tekst)
{
    // The container starts with a leading record of Stamboomrecord::Grootte bytes under the
    // current version stamp. Later tests cut a tree at exactly that length to keep the record and
    // lose the components.
    Containertest::Containerbouwer boom(Stamboomrecord::HuidigVersiestempel, Stamboomrecord::Grootte);
    const QStringList namen = Containertest::componentnamen("file");
    for (qsizetype i = 0; i < namen.size(); ++i)
        boom.entry(namen[i], i == 0 ? tekst : QByteArray("x"));
    return boom.bytes();
}
// The two trees differ in the text of their first component alone, so both pass as whole trees
// while a byte comparison still tells which of them ended up at a target.
const QByteArray Boom = boomInhoud("boom");
const QByteArray TeruggezetteBoom = boomInhoud("teruggezette boom");

// The messages but the one that says what a restore that succeeded restored.
QList<ScriptGebruikersdiensten::Melding> zonderVerslag(QList<ScriptGebruikersdiensten::Melding> meldingen)
{
    // The list came in by value, so the messages recorded in the ScriptGebruikersdiensten object
    // keep the report and can still be tested for it.
    meldingen.removeIf([](const auto& m) { return m.tekst.contains(" is teruggezet: "); });
    return meldingen;
}

TEST(VeiligheidskopieTerugzettenTest, EntriesAreSortedIntoMainFilesMaterialAndPreviousFormatMarkers)
{
    // The folder in front and the case of the extension make no difference: both .KSTF and a .log
    // below sub count as main files.
    EXPECT_TRUE(IsHoofdbestand("Familie.KSTF"));
    EXPECT_TRUE(IsHoofdbestand("sub\\familie.log"));
    EXPECT_FALSE(IsHoofdbestand("foto.jpg"));
    // What counts is the folder that directly holds the file. In genealogie\sub\foto.jpg that
    // folder is sub, so it is no marker, and a main file in the right folder is none either.
    EXPECT_TRUE(IsVorigFormaatMarkering("x\\genealogie\\foto.jpg"));
    EXPECT_TRUE(IsVorigFormaatMarkering("mijn/Genealogie/foto.jpg"));
    EXPECT_FALSE(IsVorigFormaatMarkering("genealogie\\sub\\foto.jpg"));
    EXPECT_FALSE(IsVorigFormaatMarkering("genealogie\\familie.kstf"));
    EXPECT_TRUE(IsVorigFormaatMarkering("genealogie\\foto.jpg"));
    EXPECT_TRUE(IsVorigFormaatMarkering("mijngenealogie\\foto.jpg")) << "a folder whose name merely ends in it";
}

// What each archive leaves where, with the decoy folder and everything else untouched.
TEST(VeiligheidskopieTerugzettenTest, ARestoreWritesOnlyInsideItsTargetsForEveryArchive)
{
    // As the backup writes them: the media first, the tree file and its log last.
    const ZipInhoud gewoon{{"foto\\a.jpg", "a"}, {"Familie.kstf", Boom}, {"Familie.log", "log"}};
    // The tree folder as the loop prepares it, which is also what must be found there after each
    // refused restore.
    const Bestanden oudeBoom{{"Familie.kstf", "oude boom"}};
    // The tree and its log take the base name of the chosen target, not their names in the
    // archive, so the old Familie.kstf stays beside them.
    const Bestanden hersteld{{"Familie.kstf", "oude boom"}, {"Familie_202401011230.kstf", Boom}, {"Familie_202401011230.log", "log"}};
    struct Geval {
        const char* naam;
        // A function of root, because the temporary folder exists only once the loop runs and the
        // absolute-path case needs its name inside the archive.
        std::function<ZipInhoud(const QString& root)> inhoud;
        // Runs after the archive is written and before the first snapshot, so a planted link or a
        // damaged archive belongs to the starting state and does not count as a change.
        std::function<void(const QString& archief, const QString& root)> voorbereiding;
        Terugzetuitslag uitslag;
        const char* melding;   // the start of the one message shown, or nullptr for none
        Bestanden boommap;
        Bestanden materiaalmap;
        const char* doel = "Familie_202401011230.kstf";
    };
    // Puts one bad entry in front of an otherwise good archive. The expected media folder is empty
    // in these cases, so skipping the bad entry and restoring the rest would fail the test.
    const auto met = [gewoon](QString naam) {
        return [gewoon, naam](const QString& root) {
            ZipInhoud z = gewoon;
            z.insert(z.begin(), {QString(naam).replace("<root>", root), "kwaad"});
            return z;
        };
    };
    const auto alleen = [](ZipInhoud z) { return [z](const QString&) { return z; }; };
    const auto niets = [](const QString&, const QString&) {};
    const char* onveilig = "De veiligheidskopie kan niet gelezen worden: onveilige naam in het archief: ";
    // In the link case foto points to the decoy folder, so unpacking foto\a.jpg through it would
    // turn lokaas/a.jpg from "lokaas" into "a". In the size case 100000 bytes are stored under a
    // declared size of 10. The truncated case drops the last 30 bytes, which takes in the 22-byte
    // record that ends a zip and is needed to find its directory.
    const std::vector<Geval> gevallen = {
        {"normal", alleen(gewoon), niets, Terugzetuitslag::Uitgepakt, nullptr, hersteld, {{"foto/a.jpg", "a"}}},
        {"tree file in a folder", alleen({{"oud\\Familie.kstf", Boom}}), niets, Terugzetuitslag::Uitgepakt, nullptr,
         {{"Familie.kstf", "oude boom"}, {"Familie_202401011230.kstf", Boom}}, {}},
        {"to the archive's own name", alleen(gewoon), niets, Terugzetuitslag::Uitgepakt, nullptr,
         {{"Familie.kstf", Boom}, {"Familie.log", "log"}}, {{"foto/a.jpg", "a"}}, "Familie.kstf"},
        // A name that would leave its folder refuses the whole archive, as a plug-in's does.
        {"..\\..\\x", met("..\\..\\x"), niets, Terugzetuitslag::Mislukt, onveilig, oudeBoom, {}},
        {"/abs/x", met("<root>/lokaas/x"), niets, Terugzetuitslag::Mislukt, onveilig, oudeBoom, {}},
        {"C:\\x", met("C:\\x"), niets, Terugzetuitslag::Mislukt, onveilig, oudeBoom, {}},
        {"a/../../x", met("a/../../x"), niets, Terugzetuitslag::Mislukt, onveilig, oudeBoom, {}},
        {"a link at a target", alleen(gewoon),
         [](const QString&, const QString& root) { ASSERT_TRUE(QFile::link(root + "/lokaas", root + "/a/media/foto")); },
         Terugzetuitslag::Uitgepakt, nullptr, hersteld, {}},
        {"previous-format marker", alleen({{"Familie.kstf", Boom}, {"x\\genealogie\\foto.jpg", "f"}}), niets,
         Terugzetuitslag::VorigFormaat, "Open deze veiligheidskopie in Kestrum 6 of een eerdere versie.", oudeBoom, {}},
        {"no tree file", alleen({{"foto\\a.jpg", "a"}}), niets, Terugzetuitslag::GeenStamboom,
         "De veiligheidskopie bevat geen stamboombestand.", oudeBoom, {}},
        {"an entry larger than declared", alleen({{"foto\\groot.jpg", QByteArray(100000, 'g')}, {"Familie.kstf", Boom}, {"Familie.log", "log"}}),
         [](const QString& archief, const QString&) { ASSERT_TRUE(ZetOpgegevenGrootte(archief, "foto\\groot.jpg", 10)); },
         Terugzetuitslag::Mislukt, "De veiligheidskopie kan niet gelezen worden: ", oudeBoom, {}},
        {"truncated", alleen(gewoon),
         [](const QString& archief, const QString&) { ASSERT_TRUE(KortBestandIn(archief, QFileInfo(archief).size() - 30)); },
         Terugzetuitslag::Mislukt, "De veiligheidskopie kan niet gelezen worden: ", oudeBoom, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir tijdelijk;
        const QString root = tijdelijk.path();
        const QString boommap = root + "/bomen";
        const QString materiaalmap = root + "/a/media";
        QDir().mkpath(materiaalmap);
        schrijf(boommap + "/Familie.kstf", "oude boom");
        // The decoys already hold text, so a write that lands on one changes its contents and is
        // seen, just as a new file would be.
        schrijf(root + "/lokaas/x", "lokaas");
        schrijf(root + "/lokaas/a.jpg", "lokaas");
        // The archive lies in root itself, outside both targets, and is left out of the comparison
        // by its file name.
        const QString archief = root + "/Familie_202401011230.ksx";
        ASSERT_TRUE(SchrijfTestarchief(archief, g.inhoud(root)));
        g.voorbereiding(archief, root);
        // Everything but the two target folders and the archive. The targets have expected maps of
        // their own below, so this baseline covers the places where nothing may change.
        QMap<QString, QByteArray> buiten = inhoudVan(root);
        // keys() returns a separate list, so removing entries from the map does not disturb the
        // loop.
        for (const QString& pad : buiten.keys())
            if (pad.startsWith("bomen/") || pad.startsWith("a/media/") || pad == QFileInfo(archief).fileName())
                buiten.remove(pad);

        // New for each case, and made before the restore so that its messages and progress are
        // recorded here from zero.
        ScriptGebruikersdiensten diensten;
        const Terugzetuitslag uitslag =
            HerstelVeiligheidskopie(archief, boommap + "/" + g.doel, materiaalmap, true, true);

        EXPECT_EQ(uitslag, g.uitslag);
        // A restore that succeeded ends with its report, so that must be the last message. The
        // ASSERT comes first because last() may not be called on an empty list.
        if (uitslag == Terugzetuitslag::Uitgepakt) {
            ASSERT_FALSE(diensten.meldingen().isEmpty());
            EXPECT_TRUE(diensten.meldingen().last().tekst.startsWith("De veiligheidskopie " + archief + " is teruggezet: "))
                << diensten.meldingen().last().tekst.toStdString();
        }
        const auto meldingen = zonderVerslag(diensten.meldingen());
        if (g.melding) {
            // An ASSERT, since the next line reads element 0.
            ASSERT_EQ(meldingen.size(), 1);
            EXPECT_TRUE(meldingen[0].tekst.startsWith(g.melding)) << meldingen[0].tekst.toStdString();
        } else {
            EXPECT_TRUE(meldingen.isEmpty()) << meldingen.value(0).tekst.toStdString();
        }
        EXPECT_EQ(inhoudVan(boommap), g.boommap);
        Bestanden materiaal = inhoudVan(materiaalmap);
        // The planted link itself may be listed under the key foto, while the expected maps name
        // only restored files. The key is matched whole, so an entry foto/a.jpg would still count.
        materiaal.remove("foto");
        EXPECT_EQ(materiaal, g.materiaalmap);
        // Filtered in the same way as the baseline. A difference in the two filters would show up
        // as a change that never took place.
        QMap<QString, QByteArray> nu = inhoudVan(root);
        for (const QString& pad : nu.keys())
            if (pad.startsWith("bomen/") || pad.startsWith("a/media/") || pad == QFileInfo(archief).fileName())
                nu.remove(pad);
        EXPECT_EQ(nu, buiten) << "nothing outside the tree and material folders changed";
        ASSERT_FALSE(diensten.voortgang().isEmpty());
        EXPECT_EQ(diensten.voortgang().last(), "einde") << "the progress ends on every path";
    }
}

TEST(VeiligheidskopieTerugzettenTest, RestoringOnlyMaterialLeavesTheTreeFolderAlone)
{
    // The target name Nieuw.kstf differs from the tree on disk, so a tree written in spite of the
    // flag would appear as a second file. Comparing the whole folder also catches a stray log or
    // temporary file.
    QTemporaryDir tijdelijk;
    const QString root = tijdelijk.path();
    schrijf(root + "/bomen/Familie.kstf", "oude boom");
    const QString archief = root + "/k.ksx";
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"foto/a.jpg", "a"}, {"Familie.kstf", Boom}}));
    ScriptGebruikersdiensten diensten;
    // The two flags choose the parts: false for the tree, true for the material. The tree entry in
    // the archive is then neither written to the tree folder nor unpacked among the media.
    EXPECT_EQ(HerstelVeiligheidskopie(archief, root + "/bomen/Nieuw.kstf", root + "/media", false, true), Terugzetuitslag::Uitgepakt);
    EXPECT_EQ(inhoudVan(root + "/bomen"), (Bestanden{{"Familie.kstf", "oude boom"}}));
    EXPECT_EQ(inhoudVan(root + "/media"), (Bestanden{{"foto/a.jpg", "a"}}));
}

// The restore of a tree takes its lock before it writes, and holds it for the open that
// follows: an open by another session at the instant the restore starts writing keeps the
// tree, which the restore then leaves as it was; without one, no other session can open the
// tree until the lock is handed on, and a refused restore leaves no folder behind.
TEST(VeiligheidskopieTerugzettenTest, ARestoreHoldsTheTreesLockFromBeforeItWritesUntilItsOpen)
{
    for (const bool andereSessie : {true, false}) {
        SCOPED_TRACE(andereSessie ? "another session opens the tree as the restore starts writing" : "no other session");
        QTemporaryDir tijdelijk;
        const QString root = tijdelijk.path();
        const QString doel = root + "/bomen/Familie.kstf";
        // Derived from the target path, so the other session competes for the same folder that the
        // restore locks.
        const QString werkmap = WerkmapVanStamboom(doel);
        schrijf(doel, "oude boom");
        const QString archief = root + "/Familie_202401011230.ksx";
        ASSERT_TRUE(SchrijfTestarchief(archief, {{"Familie.kstf", Boom}, {"Familie.log", "log"}}));
        ScriptGebruikersdiensten diensten;
        // Two separate lock objects play the two sessions within one process. The test relies on
        // neem failing for one object while the other holds the folder.
        ClsStamboomslot andere;
        ClsStamboomslot slot;
        // The restore calls this as it is about to write. In the first pass it takes the lock at
        // that moment and leaves a file in the working folder; in the second it does nothing.
        const auto bijSluiten = [&] {
            if (!andereSessie)
                return;
            ASSERT_TRUE(QDir().mkpath(werkmap));
            ASSERT_TRUE(andere.neem(werkmap));
            // Gives the other session something to lose: a restore that cleared the working folder
            // on its way out would remove this file and fail the comparison below.
            schrijf(werkmap + "/Familie_pk.ksf", "van de andere sessie");
        };
        // No media folder is given, as the material flag is false. The lock object is passed in
        // from outside so that the lock can outlive the call and be examined here.
        const Terugzetuitslag uitslag = HerstelVeiligheidskopie(archief, doel, QString(), true, false, bijSluiten, &slot);
        if (andereSessie) {
            EXPECT_EQ(uitslag, Terugzetuitslag::Geweigerd);
            const auto meldingen = zonderVerslag(diensten.meldingen());
            ASSERT_EQ(meldingen.size(), 1);
            EXPECT_TRUE(meldingen[0].tekst.contains(" is in een andere Kestrum-sessie geopend.")) << meldingen[0].tekst.toStdString();
            // A refused restore must hand back no lock, or the caller would believe the tree is
            // its own.
            EXPECT_FALSE(slot.isGenomen());
            // The old tree is unchanged, and the working folder still holds what the other session
            // put there. The restore adds and removes nothing.
            EXPECT_EQ(inhoudVan(root + "/bomen"),
                      (Bestanden{{"Familie.kstf", "oude boom"},
                                 {QFileInfo(werkmap).fileName() + "/Familie_pk.ksf", "van de andere sessie"},
                                 {QFileInfo(werkmap).fileName() + "/ZL", ""}}));
            // Ends the other session's hold on this pass's folder; the checks after the if belong
            // to a restore that succeeded and are skipped.
            andere.geefVrij();
            continue;
        }
        EXPECT_EQ(uitslag, Terugzetuitslag::Uitgepakt);
        // The lock is still held after the call has returned, so there is no moment between the
        // restore and the following open in which another session could step in.
        EXPECT_TRUE(slot.isGenomen());
        EXPECT_FALSE(andere.neem(werkmap)) << "no other session opens the tree before the restore's own open";
        EXPECT_EQ(inhoudVan(root + "/bomen").value("Familie.kstf"), Boom);
        slot.geefVrij();
    }
    // A restore refused after its take leaves no folder of its own.
    QTemporaryDir tijdelijk;
    const QString root = tijdelijk.path();
    const QString doel = root + "/bomen/Familie.kstf";
    schrijf(doel, "oude boom");
    const QString archief = root + "/Familie_202401011230.ksx";
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"Familie.kstf", Boom}}));
    ScriptGebruikersdiensten diensten;
    ClsStamboomslot slot;
    // Declared outside the block below, because it must live longer than the object that puts it
    // in force.
    FoutBestandsdiensten fouten;
    {
        TijdelijkeBestandsdiensten actief(fouten);
        // Makes the first write fail, so the restore breaks off after it has begun its work but
        // before the new tree can be complete.
        fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1);
        // Any outcome but success will do here. What matters is the state left behind, which the
        // checks after the block look at.
        EXPECT_NE(HerstelVeiligheidskopie(archief, doel, QString(), true, false, {}, &slot), Terugzetuitslag::Uitgepakt);
    }
    EXPECT_FALSE(slot.isGenomen());
    // Taking the lock needs the working folder, so a refused restore has to remove the folder
    // again as well as release the lock.
    EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(doel)));
    EXPECT_EQ(inhoudVan(root + "/bomen").value("Familie.kstf"), "oude boom");
}

// The tree entry is the one that holds a tree, wherever it stands and whatever the media
// are called; the name is given as stored. More than one tree, or none: no tree entry.
TEST(VeiligheidskopieTerugzettenTest, VeiligheidskopieHoofdbestandIsTheEntryThatHoldsATree)
{
    // A block of zeros of OudeKopGrootte bytes with a value in its first four, followed by a
    // four-byte length: 8 is stored as 08 00 00 00. Nothing comes after it, and under the name
    // Oud.kst this is enough to count as a tree.
    const QByteArray oudeKop = [] {
        QByteArray b(NsContainerformaat::OudeKopGrootte, '\0');
        qToLittleEndian<uint32_t>(0xB7E4C800u, b.data());
        QByteArray lengte(4, '\0');
        qToLittleEndian<uint32_t>(8, lengte.data());
        return b + lengte;
    }();
    // An empty naam means that no tree entry is expected. The answer drops the folder but keeps
    // the case: sub\Familie.KSTF gives Familie.KSTF. The changed stamp overwrites two bytes with
    // two others, so the length and the components stay as they were.
    const struct {
        ZipInhoud inhoud;
        const char* naam;
    } gevallen[] = {
        {{{"fotos\\Andere.kstf", "m"}, {"Andere.log", "m"}, {"Familie.kstf", Boom}, {"Familie.log", "l"}}, "Familie.kstf"},
        {{{"Familie.kstf", Boom}, {"fotos\\Andere.kstf", "media als boom"}, {"foto.jpg", "f"}}, "Familie.kstf"},
        {{{"Andere.kstf", "m"}, {"sub\\Familie.KSTF", Boom}}, "Familie.KSTF"},
        {{{"Oud.kst", oudeKop}, {"foto.jpg", "f"}}, "Oud.kst"},
        // A header alone under another name is no tree; a stamp of another program neither.
        {{{"foto.jpg", Boom}, {"Familie.kstf", "b"}}, ""},
        {{{"Familie.kstf", QByteArray(Boom).replace(2, 2, "\x01\x02")}}, ""},
        {{{"Familie.kstf", Boom}, {"fotos\\Andere.kstf", TeruggezetteBoom}}, ""},
        {{{"foto.jpg", "f"}}, ""},
    };
    QTemporaryDir tijdelijk;
    const QString archief = tijdelijk.filePath("k.ksx");
    for (const auto& g : gevallen) {
        // Each case writes the same path again, so the answer has to come from the archive as it
        // is now and not from an earlier reading.
        ASSERT_TRUE(SchrijfTestarchief(archief, g.inhoud));
        EXPECT_EQ(VeiligheidskopieHoofdbestand(archief), g.naam) << g.inhoud.front().first.toStdString();
    }
}

// Archives another tool made: the tree anywhere in the order, a media file named like a
// tree, two trees. Each restores the tree as the tree and the rest as media, or is refused
// before a byte is written.
TEST(VeiligheidskopieTerugzettenTest, ARestoreKnowsTheTreeEntryByWhatItHoldsWhateverItsPlace)
{
    // Unlike the table of the first restore test, this one gives the complete text of the error,
    // so the names listed in it and their order are tested too.
    struct Geval {
        const char* naam;
        ZipInhoud inhoud;
        Terugzetuitslag uitslag;
        const char* melding;   // part of the one error, or nullptr
        Bestanden boommap;
        Bestanden materiaalmap;
    };
    // The tree folder as prepared, with one older tree under a name that no target uses. Refused
    // restores must leave exactly this.
    const Bestanden leeg{{"Oud.kstf", "oude boom"}};
    // The media file fotos\Andere.kstf has a tree's extension but no tree inside, so it goes to
    // the media folder under its own name. With a second real tree in its place the choice is
    // open, and the restore is refused with both names as stored.
    const std::vector<Geval> gevallen = {
        {"the tree first, its log last", {{"Familie.kstf", Boom}, {"foto\\a.jpg", "a"}, {"Familie.log", "log"}},
         Terugzetuitslag::Uitgepakt, nullptr, {{"Oud.kstf", "oude boom"}, {"Nieuw.kstf", Boom}, {"Nieuw.log", "log"}},
         {{"foto/a.jpg", "a"}}},
        {"a media file named like a tree last",
         {{"foto\\a.jpg", "a"}, {"Familie.kstf", Boom}, {"Familie.log", "log"}, {"fotos\\Andere.kstf", "media als boom"}},
         Terugzetuitslag::Uitgepakt, nullptr, {{"Oud.kstf", "oude boom"}, {"Nieuw.kstf", Boom}, {"Nieuw.log", "log"}},
         {{"foto/a.jpg", "a"}, {"fotos/Andere.kstf", "media als boom"}}},
        {"two trees", {{"Familie.kstf", Boom}, {"fotos\\Andere.kstf", TeruggezetteBoom}, {"foto\\a.jpg", "a"}},
         Terugzetuitslag::Geweigerd,
         "De veiligheidskopie bevat meer dan één stamboombestand (Familie.kstf, fotos\\Andere.kstf) en wordt niet "
         "teruggezet. Er is niets gewijzigd.",
         leeg, {}},
        {"no tree, only its name", {{"Familie.kstf", "geen boom"}, {"foto\\a.jpg", "a"}}, Terugzetuitslag::GeenStamboom,
         "De veiligheidskopie bevat geen stamboombestand. Er is niets gewijzigd.", leeg, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir tijdelijk;
        const QString root = tijdelijk.path();
        schrijf(root + "/bomen/Oud.kstf", "oude boom");
        const QString archief = root + "/k.ksx";
        ASSERT_TRUE(SchrijfTestarchief(archief, g.inhoud));
        ScriptGebruikersdiensten diensten;
        // Counts the calls of the close callback. It must run once when the restore goes through
        // and not at all when it is refused, since a refusal has no reason to close the user's
        // open tree.
        int gesloten = 0;
        EXPECT_EQ(HerstelVeiligheidskopie(archief, root + "/bomen/Nieuw.kstf", root + "/media", true, true, [&] { ++gesloten; }),
                  g.uitslag);
        EXPECT_EQ(gesloten, g.uitslag == Terugzetuitslag::Uitgepakt ? 1 : 0);
        const auto meldingen = zonderVerslag(diensten.meldingen());
        if (g.melding) {
            ASSERT_EQ(meldingen.size(), 1);
            // Read as UTF-8 because the expected text holds accented letters, which a bytewise
            // comparison would get wrong.
            EXPECT_EQ(meldingen[0].tekst, QString::fromUtf8(g.melding));
        } else {
            EXPECT_TRUE(meldingen.isEmpty()) << meldingen.value(0).tekst.toStdString();
            // What was restored where, in one message.
            ASSERT_EQ(diensten.meldingen().size(), 1);
            // The report counts the media alone, without the tree and its log, and follows the
            // number in its grammar: 1 gives "1 mediabestand", 2 gives "2 mediabestanden".
            EXPECT_EQ(diensten.meldingen()[0].tekst,
                      "De veiligheidskopie " + archief + " is teruggezet: de stamboom " + root + "/bomen/Nieuw.kstf en "
                          + QString::number(g.materiaalmap.size()) + " mediabestand" + (g.materiaalmap.size() == 1 ? "" : "en")
                          + " in " + root + "/media.");
        }
        EXPECT_EQ(inhoudVan(root + "/bomen"), g.boommap);
        // A refused restore may never have made the media folder. inhoudVan then finds nothing and
        // returns an empty map, which is what the case expects.
        EXPECT_EQ(inhoudVan(root + "/media"), g.materiaalmap);
    }
}

// The space verdicts: an error below twice the size, a question below the 5 MiB floor or
// when the free space is unknown.
TEST(VeiligheidskopieTerugzettenTest, VeiligheidskopieRuimteMeldingRefusesAsksOrGoesOn)
{
    const int64_t mb = 1048576;
    // The figure shown is the larger of twice the size and 5 Mb. With 3 Mb free and 1 Mb needed,
    // twice the size fits but the floor does not, so 5 Mb is asked about. With 400 free and 231
    // needed, 462 does not fit and it is an error. With 6 free and 1 needed, both limits hold and
    // nothing is said.
    const struct {
        std::optional<uint64_t> vrij;   // nullopt: unknown
        int64_t bytes;
        int antwoord;
        bool verwacht;
        const char* fout;      // start of the error, or nullptr
        const char* figuur;    // the figure in the question or the error
    } gevallen[] = {
        {3 * mb, 1 * mb, Antwoord::Ja, true, nullptr, " 5 Mb"},
        {3 * mb, 1 * mb, Antwoord::Nee, false, nullptr, " 5 Mb"},
        {400 * mb, 231 * mb, Antwoord::Ja, false, "Er is onvoldoende ruimte", " 462 Mb"},
        {std::nullopt, 231 * mb, Antwoord::Ja, true, nullptr, " 462 Mb"},
        {6 * mb, 1 * mb, Antwoord::Ja, true, nullptr, nullptr},
    };
    for (const auto& g : gevallen) {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        // An unknown amount is not set as a value but brought about by letting the query for the
        // free space fail, which is how the code under test would meet it.
        if (g.vrij)
            fouten.zetVrijeRuimte(g.vrij);
        else
            fouten.faalBij(FoutBestandsdiensten::Stap::VrijeRuimte, 1, EIO, true);
        ScriptGebruikersdiensten diensten;
        // Given before the call, since the question is asked inside it. In the error case the
        // answer is Yes as well, while false is expected: a Yes cannot override the error.
        diensten.antwoord(g.antwoord);
        EXPECT_EQ(VeiligheidskopieRuimteMelding("/tmp", g.bytes), g.verwacht) << g.bytes;
        if (g.fout) {
            ASSERT_EQ(diensten.meldingen().size(), 1);
            EXPECT_TRUE(diensten.meldingen()[0].tekst.startsWith(g.fout));
            EXPECT_TRUE(diensten.meldingen()[0].tekst.contains(g.figuur));
            // Too little space is a plain refusal, so there must be no question beside the error.
            EXPECT_TRUE(diensten.vragen().isEmpty());
        } else if (g.figuur) {
            ASSERT_EQ(diensten.vragen().size(), 1);
            EXPECT_TRUE(diensten.vragen()[0].tekst.contains(g.figuur)) << diensten.vragen()[0].tekst.toStdString();
            EXPECT_TRUE(diensten.vragen()[0].tekst.endsWith(" terug zetten?"));
        } else {
            // Enough space passes in silence, with neither a question nor a message.
            EXPECT_TRUE(diensten.vragen().isEmpty());
            EXPECT_TRUE(diensten.meldingen().isEmpty());
        }
    }
}

// Both folders on one file system are tested once for the sum; on two, one after the other.
TEST(VeiligheidskopieTerugzettenTest, MappenControlerenTestsOneDeviceOnceAndTwoDevicesInTurn)
{
    const int64_t mb = 1048576;
    QTemporaryDir tijdelijk;
    const QString archief = tijdelijk.filePath("k.ksx");
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"foto.jpg", "f"}, {"familie.kstf", Boom}, {"familie.log", "l"}}));
    // Only the declared sizes are raised; the stored data stays a few bytes. The check has to work
    // from what the archive declares, and the test needs no large files.
    ASSERT_TRUE(ZetOpgegevenGrootte(archief, "familie.kstf", 30 * mb));
    ASSERT_TRUE(ZetOpgegevenGrootte(archief, "familie.log", 1 * mb));
    ASSERT_TRUE(ZetOpgegevenGrootte(archief, "foto.jpg", 200 * mb));
    {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        // The amount applies whichever folder is asked about, so the two halves of this test
        // differ only in whether the folders share a file system.
        fouten.zetVrijeRuimte(300 * mb);
        ScriptGebruikersdiensten diensten;
        // On one file system the sizes are added: 30 + 1 + 200 = 231 Mb, and twice that is 462 Mb,
        // more than the 300 Mb free. Testing the parts separately would give other figures.
        EXPECT_FALSE(VeiligheidskopieMappenControleren(archief, tijdelijk.filePath("boom"), tijdelijk.filePath("media"), true, true));
        ASSERT_EQ(diensten.meldingen().size(), 1);
        EXPECT_TRUE(diensten.meldingen()[0].tekst.contains(" 462 Mb")) << diensten.meldingen()[0].tekst.toStdString();
        EXPECT_TRUE(QFileInfo(tijdelijk.filePath("boom")).isDir()) << "the folders are made first";
    }
    // Shared memory is a file system of its own on Linux. Where the folder cannot be made the rest
    // is skipped, after the first half has already been tested.
    QTemporaryDir ander(QStringLiteral("/dev/shm/kestrum-XXXXXX"));
    if (!ander.isValid())
        GTEST_SKIP() << "no second file system";
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.zetVrijeRuimte(300 * mb);
    ScriptGebruikersdiensten diensten;
    // Now the tree with its log needs 2 × 31 = 62 Mb and passes, while the media need 2 × 200 =
    // 400 Mb and do not. The figure 400 in the message shows that the second test was reached and
    // that the tree was not counted in it.
    EXPECT_FALSE(VeiligheidskopieMappenControleren(archief, tijdelijk.filePath("boom"), ander.path(), true, true));
    ASSERT_EQ(diensten.meldingen().size(), 1);
    EXPECT_TRUE(diensten.meldingen()[0].tekst.contains(" 400 Mb")) << "the material alone: " << diensten.meldingen()[0].tekst.toStdString();
}

TEST(VeiligheidskopieTerugzettenTest, AnUnreadableArchiveIsRefusedByTheCheckBeforeAnythingHappens)
{
    // Plain text instead of a zip. The check must end with the same opening words as a restore of
    // an unreadable archive, and with one message.
    QTemporaryDir tijdelijk;
    schrijf(tijdelijk.filePath("k.ksx"), "geen zip");
    ScriptGebruikersdiensten diensten;
    EXPECT_FALSE(VeiligheidskopieMappenControleren(tijdelijk.filePath("k.ksx"), tijdelijk.filePath("boom"), QString(), true, false));
    ASSERT_EQ(diensten.meldingen().size(), 1);
    EXPECT_TRUE(diensten.meldingen()[0].tekst.startsWith("De veiligheidskopie kan niet gelezen worden: "));
}


// A folder of the test's own under the build folder, with another tree beside the one to
// restore and media on disk, one of them newer than the backup's copy.
class TerugzettenNaastAndereBoomTest : public ::testing::Test {
protected:
    // Declared before the paths below, which are built from it in order of declaration: root from
    // this folder, and the others from root. Moving it down would build them from an object that
    // does not exist yet.
    QTemporaryDir tijdelijk{QDir::currentPath() + "/terugzetten-XXXXXX"};
    QString root = tijdelijk.path();
    QString bomen = root + "/bomen";
    QString media = root + "/media";
    QString archief = root + "/Andere_202401011230.ksx";
    // A backup of a tree that was also called Andere, as the backup writes it: the media,
    // some named like trees and logs, then the tree file and its log.
    ZipInhoud andere{{"fotos\\Andere.kstf", "media als boom"}, {"fotos\\Andere.log", "media als log"},
                     {"Oud.kstf", "media kstf"}, {"notities.log", "media log"},
                     {"fotos\\nieuwer.jpg", "oudere kopie"}, {"fotos\\gelijk.jpg", "gelijk"},
                     {"Andere.kstf", TeruggezetteBoom}, {"Andere.log", "teruggezet log"}};

    // Also called by the tests themselves to rebuild the starting state. It writes four files but
    // removes nothing, so a caller has to clear away what a restore added first.
    void SetUp() override
    {
        ASSERT_TRUE(tijdelijk.isValid());
        schrijf(bomen + "/Andere.kstf", "andere boom");
        schrijf(bomen + "/Andere.log", "andere log");
        schrijf(media + "/fotos/nieuwer.jpg", "nieuwer op schijf");
        schrijf(media + "/fotos/gelijk.jpg", "gelijk");
    }

    // The media folder after a full restore. The parameter is the contents of nieuwer.jpg, the one
    // file whose fate depends on the answer: the text on disk when it is kept, the backup's older
    // copy when it is replaced.
    Bestanden hersteldeMedia(const QByteArray& nieuwer) const
    {
        return {{"fotos/Andere.kstf", "media als boom"}, {"fotos/Andere.log", "media als log"}, {"Oud.kstf", "media kstf"},
                {"notities.log", "media log"},          {"fotos/nieuwer.jpg", nieuwer},       {"fotos/gelijk.jpg", "gelijk"}};
    }
};

// Every case: what the tree folder and the media folder hold after, the one message, and
// whether the restore came as far as writing (the open tree is closed only then).
TEST_F(TerugzettenNaastAndereBoomTest, ARestoreWritesTheChosenTreeAndItsMediaAndNeverAnotherTreesFiles)
{
    // The other tree that shares the archive's names. It has to come through every case unchanged,
    // those that succeed included.
    const Bestanden andereBoom{{"Andere.kstf", "andere boom"}, {"Andere.log", "andere log"}};
    Bestanden hersteldeBoom = andereBoom;
    hersteldeBoom.insert("Nieuw.kstf", TeruggezetteBoom);
    hersteldeBoom.insert("Nieuw.log", "teruggezet log");
    const Bestanden oudeMedia{{"fotos/nieuwer.jpg", "nieuwer op schijf"}, {"fotos/gelijk.jpg", "gelijk"}};
    // Puts the given media in front of a tree called Familie, so that a name such as Andere.kstf
    // or Nieuw.log can clash with a file in the tree folder and not with the archive's own tree.
    const auto metVooraan = [this](ZipInhoud eerst) {
        ZipInhoud z = std::move(eerst);
        z.insert(z.end(), {{"Familie.kstf", TeruggezetteBoom}, {"Familie.log", "teruggezet log"}});
        return z;
    };
    struct Geval {
        const char* naam;
        ZipInhoud inhoud;
        bool mediaInBoommap;
        // Zero stands for no answer, which works as long as no real answer used in the table has
        // the value zero.
        int antwoord;            // to the question about the media on disk (0: none given)
        bool crcFout;            // the archive's last entry is damaged
        Terugzetuitslag uitslag;
        const char* vraag;       // part of the one question, or nullptr for none
        const char* melding;     // part of the one message, or nullptr for none
        Bestanden boommap;
        Bestanden materiaalmap;
    };
    // One file is counted as differing, because gelijk.jpg has the same bytes on disk and needs no
    // decision. With the damaged last entry no question is expected although a Yes is ready: the
    // whole archive is read through before the user is asked and before a file is replaced.
    const std::vector<Geval> gevallen = {
        {"the other tree's names, the existing media kept", andere, false, 0, false, Terugzetuitslag::Uitgepakt,
         "1 mediabestand in de materiaalmap verschilt", nullptr, hersteldeBoom, hersteldeMedia("nieuwer op schijf")},
        {"the existing media replaced on Yes", andere, false, Antwoord::Ja, false, Terugzetuitslag::Uitgepakt,
         "1 mediabestand", nullptr, hersteldeBoom, hersteldeMedia("oudere kopie")},
        {"a bad CRC in the last entry", andere, false, Antwoord::Ja, true, Terugzetuitslag::Mislukt, nullptr,
         "De veiligheidskopie kan niet gelezen worden: het archief is beschadigd: Andere.log", andereBoom, oudeMedia},
        {"a media file that would replace another tree", metVooraan({{"Andere.kstf", "kwaad"}}), true, 0, false,
         Terugzetuitslag::Geweigerd, nullptr, "het mediabestand Andere.kstf zou het bestand", andereBoom, {}},
        {"a media file that would replace another tree's log", metVooraan({{"Andere.log", "kwaad"}}), true, 0, false,
         Terugzetuitslag::Geweigerd, nullptr, "het mediabestand Andere.log zou het bestand", andereBoom, {}},
        {"a media file that would replace the restored tree's log", metVooraan({{"Nieuw.log", "kwaad"}}), true, 0, false,
         Terugzetuitslag::Geweigerd, nullptr, "het mediabestand Nieuw.log zou het bestand", andereBoom, {}},
        {"a media file in a tree's working folder", metVooraan({{"_0xB7E4C350_Andere\\file_sp.ksf", "kwaad"}}), true, 0,
         false, Terugzetuitslag::Geweigerd, nullptr, "van een stamboom vervangen", andereBoom, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Both folders are emptied before SetUp, or the Nieuw files of one successful case would
        // still be there in the next.
        QDir(bomen).removeRecursively();
        QDir(media).removeRecursively();
        SetUp();
        ASSERT_TRUE(SchrijfTestarchief(archief, g.inhoud));
        if (g.crcFout) {
            // Damages the last entry, so a restore that put files in place while still reading
            // would already have changed the others.
            ASSERT_TRUE(BeschadigCrc(archief, g.inhoud.back().first));
        }
        const QString materiaalmap = g.mediaInBoommap ? bomen : media;
        // When the media go to the tree folder, the ordinary media folder has no part in the
        // restore and is compared with this snapshot instead of the table.
        const Bestanden mediaVoor = inhoudVan(media);
        ScriptGebruikersdiensten diensten;
        if (g.antwoord)
            diensten.antwoord(g.antwoord);
        int gesloten = 0;
        const Terugzetuitslag uitslag =
            HerstelVeiligheidskopie(archief, bomen + "/Nieuw.kstf", materiaalmap, true, true, [&] { ++gesloten; });

        EXPECT_EQ(uitslag, g.uitslag);
        EXPECT_EQ(gesloten, uitslag == Terugzetuitslag::Uitgepakt ? 1 : 0) << "the open tree is closed only to be written";
        if (g.vraag) {
            ASSERT_EQ(diensten.vragen().size(), 1);
            EXPECT_TRUE(diensten.vragen()[0].tekst.contains(g.vraag)) << diensten.vragen()[0].tekst.toStdString();
        } else {
            // With no answer scripted, an unexpected question could pass unnoticed in the outcome,
            // so its absence is tested too.
            EXPECT_TRUE(diensten.vragen().isEmpty());
        }
        const auto meldingen = zonderVerslag(diensten.meldingen());
        if (g.melding) {
            ASSERT_EQ(meldingen.size(), 1);
            EXPECT_TRUE(meldingen[0].tekst.contains(g.melding)) << meldingen[0].tekst.toStdString();
        } else {
            EXPECT_TRUE(meldingen.isEmpty()) << meldingen.value(0).tekst.toStdString();
        }
        EXPECT_EQ(inhoudVan(bomen), g.boommap);
        EXPECT_EQ(inhoudVan(media), g.mediaInBoommap ? mediaVoor : g.materiaalmap);
    }
}

// A failure at any step of writing, unpacking or putting the files in place: every file as
// it was, nothing left beside them; once no step fails, the whole restore.
TEST_F(TerugzettenNaastAndereBoomTest, AFailureAtAnyFileStepOfTheRestoreLeavesEveryFileAsItWas)
{
    // Written once for all the rounds below. It lies in root, so both expected snapshots contain
    // it and would show any change to it.
    ASSERT_TRUE(SchrijfTestarchief(archief, andere));
    // The starting state of every round, and what must be found again after each failure.
    const Bestanden voor = inhoudVan(root);
    Bestanden na = voor;
    na.insert("bomen/Nieuw.kstf", TeruggezetteBoom);
    na.insert("bomen/Nieuw.log", "teruggezet log");
    // Iterating a QMap directly gives the values alone; as a std::map it gives pairs, so path and
    // contents can be taken together.
    for (const auto& [pad, inhoud] : hersteldeMedia("oudere kopie").toStdMap())
        na.insert("media/" + pad, inhoud);
    using Stap = FoutBestandsdiensten::Stap;
    for (const Stap stap : {Stap::Open, Stap::Schrijf, Stap::Flush, Stap::HernoemOver, Stap::Hernoem}) {
        // Fails the nth call of one kind of step, with n rising until the restore no longer makes
        // that many. If a restore made 4 such calls, rounds 1 to 4 would be refused and round 5
        // would succeed, which ends the loop.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << "step " << int(stap) << " call " << n);
            // Stops a loop that would otherwise run on for good if the restore never succeeded.
            ASSERT_LT(n, 100);
            // Declared outside the block, because the recorded messages are gone once the block
            // ends.
            Terugzetuitslag uitslag;
            QString gezegd;
            {
                // Within a block, so the failing services are out of force again before the
                // folders are compared and rebuilt.
                FoutBestandsdiensten fouten;
                TijdelijkeBestandsdiensten actief(fouten);
                fouten.faalBij(stap, n);
                ScriptGebruikersdiensten diensten;
                // Yes to replacing the differing media file, so the rounds also cover the
                // replacement of a file that is already there.
                diensten.antwoord(Antwoord::Ja);
                uitslag = HerstelVeiligheidskopie(archief, bomen + "/Nieuw.kstf", media, true, true);
                for (const auto& melding : diensten.meldingen())
                    if (melding.soort == Meldingsoort::Fout)
                        gezegd = melding.tekst;
            }
            // Success means that the planned failure was never reached, so now the complete result
            // is tested. After that the start is rebuilt by hand for the next kind of step.
            if (uitslag == Terugzetuitslag::Uitgepakt) {
                EXPECT_EQ(inhoudVan(root), na);
                QFile::remove(bomen + "/Nieuw.kstf");
                QFile::remove(bomen + "/Nieuw.log");
                QDir(media).removeRecursively();
                SetUp();
                // Confirms the rebuilding: a leftover here would make every following round fail
                // for the wrong reason.
                ASSERT_EQ(inhoudVan(root), voor);
                break;
            }
            EXPECT_EQ(uitslag, Terugzetuitslag::Geweigerd);
            // The refusal names the failing call's own cause, in Dutch.
            EXPECT_TRUE(gezegd.contains(QStringLiteral("de schijf gaf een fout (invoer-/uitvoerfout)"))) << gezegd.toStdString();
            // An ASSERT, because after a refusal the next round starts straight from this state
            // without rebuilding it.
            ASSERT_EQ(inhoudVan(root), voor);
        }
    }
}

// Material alone, as a run without windows answers: the file on disk stays and the log says so.
TEST_F(TerugzettenNaastAndereBoomTest, ARunWithoutWindowsKeepsAMediaFileThatDiffersAndLogsIt)
{
    // No ScriptGebruikersdiensten is made here, so nobody answers the question about the differing
    // file. Keeping what is on disk is then the outcome.
    ASSERT_TRUE(SchrijfTestarchief(archief, andere));
    // Closes whatever log was open and starts one below root, so the test reads only its own lines
    // and the log disappears with the folder.
    ClsLog::Instantie().Sluit();
    ClsLog::Instantie().Open(root + "/programma");
    EXPECT_EQ(HerstelVeiligheidskopie(archief, bomen + "/Nieuw.kstf", media, false, true), Terugzetuitslag::Uitgepakt);
    // Closed before it is read, so that everything logged is in the file.
    ClsLog::Instantie().Sluit();
    EXPECT_EQ(inhoudVan(media), hersteldeMedia("nieuwer op schijf"));
    QString log;
    // Looks in root itself and not below it, so the logs of the trees and the media are not read
    // along with it.
    for (const QString& naam : QDir(root).entryList({"*.log"}, QDir::Files)) {
        QFile f(root + "/" + naam);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The log is read as UTF-16, two bytes to a unit, hence half the number of bytes as the
        // length.
        log += QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }
    EXPECT_TRUE(log.contains("Veiligheidskopie: bestaand mediabestand behouden: " + media + "/fotos/nieuwer.jpg")) << log.toStdString();
    EXPECT_EQ(inhoudVan(bomen), (Bestanden{{"Andere.kstf", "andere boom"}, {"Andere.log", "andere log"}}));
}

} // namespace

namespace {

// The archive at pad with every occurrence of one entry name replaced by another of the
// same length, in its local and its central header: two entries of one name.
bool HernoemInArchief(const QString& pad, const QByteArray& van, const QByteArray& naar)
{
    QFile f(pad);
    // The zip headers store the length of a name and the positions of entries. A name of another
    // length would shift what follows and leave a broken archive instead of one with a double
    // name.
    if (van.size() != naar.size() || !f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    // Two is one local and one central header. Any other count means that the name is absent or
    // also occurs elsewhere, for example in the data, which must not be altered.
    if (bytes.count(van) != 2)
        return false;
    bytes.replace(van, naar);
    // The length has not changed, so writing from the start covers the whole file and leaves no
    // old tail. The checksums cover the data and not the names, so they stay right.
    return f.seek(0) && f.write(bytes) == bytes.size();
}

} // namespace

// Archives whose every checksum is right but whose tree entry is no whole tree, that hold a
// name twice, no tree, or a name both as a file and as a folder: each is refused by the
// check before the location is asked and again by the restore itself, before the open tree
// is closed, with nothing written and nothing left behind.
TEST(VeiligheidskopieTerugzettenTest, AnArchiveWhoseTreeEntryIsNotWholeOrWhoseNamesClashIsRefusedBeforeAnythingIsReplaced)
{
    // A whole tree to cut pieces from. Its contents differ from the tree on disk, so a replaced
    // target would be noticed.
    const QByteArray heel = boomInhoud("teruggezette boom");
    struct Geval {
        const char* naam;
        ZipInhoud inhoud;
        // Changes the archive after it is written and reports whether that worked, so a failed
        // change cannot pass for a refusal.
        std::function<bool(const QString& archief)> bewerk;
        const char* melding;   // the start of the one message, which ends with "Er is niets gewijzigd."
        Terugzetuitslag uitslag;
    };
    const auto geen = [](const QString&) { return true; };
    // Half a tree and a bare leading record give different reasons: damaged for the first,
    // components missing for the second. The clash of media/f is given in both orders, because a
    // test that only looks back for a file, or only for a folder, would find one and miss the
    // other.
    const std::vector<Geval> gevallen = {
        {"half the tree file", {{"foto/a.jpg", "a"}, {"Familie.kstf", heel.left(heel.size() / 2)}, {"Familie.log", "log"}}, geen,
         "De veiligheidskopie wordt niet teruggezet: het stamboombestand Familie.kstf erin is geen volledige stamboom (het "
         "stamboombestand is beschadigd)",
         Terugzetuitslag::Geweigerd},
        {"its leading record alone", {{"Familie.kstf", heel.left(Stamboomrecord::Grootte)}, {"Familie.log", "log"}}, geen,
         "De veiligheidskopie wordt niet teruggezet: het stamboombestand Familie.kstf erin is geen volledige stamboom (het "
         "stamboombestand is niet compleet; deze bestanden ontbreken: ",
         Terugzetuitslag::Geweigerd},
        {"a name twice", {{"foto/a.jpg", "a"}, {"foto/b.jpg", "b"}, {"Familie.kstf", heel}},
         [](const QString& archief) { return HernoemInArchief(archief, "foto/b.jpg", "foto/a.jpg"); },
         "De veiligheidskopie kan niet gelezen worden: ", Terugzetuitslag::Mislukt},
        {"no tree", {{"foto/a.jpg", "a"}}, geen, "De veiligheidskopie bevat geen stamboombestand.", Terugzetuitslag::GeenStamboom},
        {"a file after a folder of its name", {{"media/f/g.txt", "g"}, {"media/f", "f"}, {"Familie.kstf", heel}}, geen,
         "De veiligheidskopie wordt niet teruggezet: media/f staat erin zowel als bestand als als map.", Terugzetuitslag::Geweigerd},
        {"a folder after a file of its name", {{"media/f", "f"}, {"media/f/g.txt", "g"}, {"Familie.kstf", heel}}, geen,
         "De veiligheidskopie wordt niet teruggezet: media/f staat erin zowel als bestand als als map.", Terugzetuitslag::Geweigerd},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir tijdelijk;
        const QString root = tijdelijk.path();
        schrijf(root + "/bomen/Familie.kstf", Boom);
        schrijf(root + "/bomen/Familie.log", "oude log");
        QDir().mkpath(root + "/materiaal");
        const QString archief = root + "/Familie_202401011230.ksx";
        ASSERT_TRUE(SchrijfTestarchief(archief, g.inhoud));
        ASSERT_TRUE(g.bewerk(archief));
        const Bestanden voor = inhoudVan(root);
        // Used for the check and for the restore, so both must give the same one message. Its
        // ASSERT leaves only the lambda, and the checks after the call still run.
        const auto eenMelding = [&](const ScriptGebruikersdiensten& diensten) {
            ASSERT_EQ(diensten.meldingen().size(), 1);
            const QString tekst = diensten.meldingen()[0].tekst;
            EXPECT_TRUE(tekst.startsWith(QString::fromUtf8(g.melding))) << tekst.toStdString();
            EXPECT_TRUE(tekst.endsWith("Er is niets gewijzigd.")) << tekst.toStdString();
            EXPECT_FALSE(tekst.contains("File already exists")) << tekst.toStdString();
        };
        {
            ScriptGebruikersdiensten diensten;
            // The check on its own, as it runs before the user is asked for a location. The
            // snapshot at the end covers this call as well, so it may not write anything either.
            EXPECT_FALSE(ToetsVeiligheidskopie(archief));
            eenMelding(diensten);
        }
        {
            // Restored over the existing tree of its own name, a target the user may choose.
            ScriptGebruikersdiensten diensten;
            int gesloten = 0;
            EXPECT_EQ(HerstelVeiligheidskopie(archief, root + "/bomen/Familie.kstf", root + "/materiaal", true, true,
                                              [&] { ++gesloten; }),
                      g.uitslag);
            eenMelding(diensten);
            EXPECT_EQ(gesloten, 0) << "the open tree stays open";
        }
        EXPECT_EQ(inhoudVan(root), voor) << "nothing replaced, nothing left beside it";
        // inhoudVan does not see empty folders, so a folder such as media/f made before the
        // refusal would escape the snapshot. This listing catches it.
        EXPECT_EQ(QDir(root + "/materiaal").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }
}

// The tree file the restore made is tested as the open tests it before it replaces
// anything: one cut while it was unpacked (a disk that wrote less) is refused too.
TEST(VeiligheidskopieTerugzettenTest, ATreeFileCutWhileItIsUnpackedReplacesNothing)
{
    QTemporaryDir tijdelijk;
    const QString root = tijdelijk.path();
    schrijf(root + "/bomen/Familie.kstf", Boom);
    const QString archief = root + "/k.ksx";
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"Familie.kstf", TeruggezetteBoom}, {"Familie.log", "log"}}));
    // Taken before the cutting services are in force, with the old tree at the target.
    const Bestanden voor = inhoudVan(root);
    // The unpacked tree file is cut to its leading record as it is put beside its target.
    class Afkapper : public ClsDoorgeefbestandsdiensten {
    public:
        using ClsDoorgeefbestandsdiensten::ClsDoorgeefbestandsdiensten;
        // Both kinds of rename are covered, so the cut happens whichever one the restore uses to
        // bring the unpacked tree beside its target.
        bool hernoem(const QString& van, const QString& naar) override
        {
            return kap(ClsDoorgeefbestandsdiensten::hernoem(van, naar), naar);
        }
        bool hernoemOver(const QString& van, const QString& naar) override
        {
            return kap(ClsDoorgeefbestandsdiensten::hernoemOver(van, naar), naar);
        }

    private:
        // Passes on the outcome of the rename unchanged, so the restore hears of a success while
        // the file is too short. Only reading the file again can reveal it.
        static bool kap(bool gelukt, const QString& naar)
        {
            // Limited to the temporary file beside the target, and to a rename that took place.
            // What remains is the leading record, so the file still begins like a tree but has no
            // components.
            if (gelukt && naar.endsWith(".Familie.kstf.terugzetten"))
                QFile::resize(naar, Stamboomrecord::Grootte);
            return gelukt;
        }
    };
    // Each object uses the one before it, so the order matters: they are destroyed in reverse, and
    // the cutting services are out of force before they and the real ones go.
    PosixBestandsdiensten echt;
    Afkapper afkapper(echt);
    const TijdelijkeBestandsdiensten actief(afkapper);
    ScriptGebruikersdiensten diensten;
    // The material flag is false, so the media folder named here plays no part. The archive itself
    // is whole, and the refusal can come only from testing the unpacked file.
    EXPECT_EQ(HerstelVeiligheidskopie(archief, root + "/bomen/Familie.kstf", root + "/materiaal", true, false),
              Terugzetuitslag::Geweigerd);
    ASSERT_EQ(diensten.meldingen().size(), 1);
    const QString tekst = diensten.meldingen()[0].tekst;
    EXPECT_TRUE(tekst.startsWith("De veiligheidskopie kan niet worden teruggezet: Familie.kstf: het stamboombestand is niet compleet"))
        << tekst.toStdString();
    EXPECT_TRUE(tekst.endsWith("Er is niets gewijzigd.")) << tekst.toStdString();
    // The old tree is unchanged and the cut temporary file is gone too; inhoudVan lists hidden
    // files, so it would have been seen.
    EXPECT_EQ(inhoudVan(root), voor);
}
