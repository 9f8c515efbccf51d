#include "util/Bestandsbewerkingen.h"

#include "BestandstestHulp.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/Dienstvervanging.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsShell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// GoogleTest builds a new fixture object for each test, so folder and log start empty and nothing
// carries over from one test to the next.
class BestandsbewerkingenTest : public ::testing::Test {
protected:
    QString pad(const QString& naam) const { return m_map.filePath(naam); }
    QString map() const { return m_map.path(); }

    // The marker text keeps a missing file apart from an empty one: a new file must read as "",
    // which a plain empty result on failure could not prove.
    static QByteArray inhoud(const QString& pad)
    {
        QFile bestand(pad);
        return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray("<ontbreekt>");
    }
    // Attributes that cannot be read count as 0, so a missing file also reads as not read-only. A
    // test that expects "not read-only" must know that the file exists.
    static uint32_t attributen(const QString& pad) { return Bestandsdiensten().attributen(pad).value_or(0); }
    static bool isAlleenLezen(const QString& pad) { return attributen(pad) & Bestandsattribuut::AlleenLezen; }
    // Has to return void, because ASSERT_TRUE leaves the function with a bare return. A failure
    // here ends only this helper; the test itself runs on, with the failure recorded.
    static void maakAlleenLezen(const QString& pad)
    {
        // Goes straight to the file services and not through ZetBestandAttribuut, so preparing a
        // read-only file adds no line to the log that the test compares.
        ASSERT_TRUE(Bestandsdiensten().zetAttributen(pad, Bestandsattribuut::AlleenLezen));
    }

    QTemporaryDir m_map;
    // Keeps its file in a temporary folder of its own, so tests that list, walk or empty map()
    // never meet the log.
    TijdelijkLog m_log;
};

// ---- Attributes and deleting: the logged operations.

TEST_F(BestandsbewerkingenTest, ZetBestandAttribuutLogtElkeWoordInVasteVolgorde)
{
    // 33 is 32 + 1 and gives two words. In the second call eight bits give seven words, in an
    // order that follows neither the call nor the size of the bits. A space follows each word, so
    // the expected lines end in one.
    const QString bestand = schrijfBestand(pad("a.ksf"));
    ASSERT_TRUE(ZetBestandAttribuut(bestand, 33));
    EXPECT_EQ(attributen(bestand) & 33u, 33u);
    ASSERT_TRUE(ZetBestandAttribuut(bestand, 128 | 1 | 32 | 2 | 4096 | 4 | 256 | 8));
    EXPECT_EQ(m_log.regels(),
              QStringList({"DEBUG|Zet attribuut " + bestand + " op alleen-lezen archief ",
                           "DEBUG|Zet attribuut " + bestand
                               + " op lezen-schrijven alleen-lezen archief verborgen offline system tijdelijk "}));
}

TEST_F(BestandsbewerkingenTest, ZetBestandAttribuutOpOntbrekendPadIsGeslaagdZonderLogregel)
{
    // A missing path counts as done here, without a log line. VerwijderBestand differs: it returns
    // false and logs an error for a missing file.
    EXPECT_TRUE(ZetBestandAttribuut(pad("ontbreekt.ksf"), 128));
    EXPECT_TRUE(m_log.regels().isEmpty());
}

TEST_F(BestandsbewerkingenTest, ZetBestandAttribuutLogtMislukkenMetFoutnummer)
{
    const QString bestand = schrijfBestand(pad("a.ksf"));
    FoutBestandsdiensten fouten;
    // Declared after fouten and therefore destroyed before it, so the replacement does not outlive
    // the object it was given. Keep this order in the other tests too.
    TijdelijkeBestandsdiensten actief(fouten);
    // Lets the first attribute call fail with EROFS; that number must come back between the
    // brackets of the log line. The two spaces before "is niet gelukt" are the one after the last
    // word and the one that opens the fixed text.
    fouten.faalBij(FoutBestandsdiensten::Stap::ZetAttributen, 1, EROFS);
    EXPECT_FALSE(ZetBestandAttribuut(bestand, 33));
    EXPECT_EQ(m_log.regels(), QStringList("FOUT|Zet attribuut " + bestand + " op alleen-lezen archief  is niet gelukt ("
                                          + QString::number(EROFS) + ")"));
}

TEST_F(BestandsbewerkingenTest, DebugregelsAlleenMetDebugLogging)
{
    // Needs no reset at the end: the destructor of m_log puts back the value from before the
    // fixture.
    Nskestrum::DebugLogging = false;
    const QString bestand = schrijfBestand(pad("a.ksf"));
    EXPECT_TRUE(ZetBestandAttribuut(bestand, 128));
    EXPECT_TRUE(VerwijderBestand(bestand));
    EXPECT_TRUE(m_log.regels().isEmpty());
}

TEST_F(BestandsbewerkingenTest, VerwijderBestandLogtSlagenEnMislukken)
{
    // Four outcomes in one log: a plain file goes, while a read-only file, a missing one and a
    // folder are refused, each with its own error line. The order of the calls is the order of the
    // expected list.
    const QString weg = schrijfBestand(pad("weg.ksf"));
    const QString vast = schrijfBestand(pad("vast.ksf"));
    maakAlleenLezen(vast);
    const QString ontbreekt = pad("ontbreekt.ksf");

    EXPECT_TRUE(VerwijderBestand(weg));
    EXPECT_FALSE(QFile::exists(weg));
    // Also as root, which the permission bits would not stop.
    EXPECT_FALSE(VerwijderBestand(vast));
    EXPECT_TRUE(QFile::exists(vast));
    EXPECT_FALSE(VerwijderBestand(ontbreekt));
    EXPECT_FALSE(VerwijderBestand(map()));
    EXPECT_TRUE(QFileInfo(map()).isDir());
    EXPECT_EQ(m_log.regels(), QStringList({"DEBUG|Verwijder bestand " + weg,
                                           "FOUT|Verwijderen bestand " + vast + " is niet gelukt",
                                           "FOUT|Verwijderen bestand " + ontbreekt + " is niet gelukt",
                                           "FOUT|Verwijderen bestand " + map() + " is niet gelukt"}));
}

TEST_F(BestandsbewerkingenTest, VerwijderBestandVanLinkLaatAlleenLezenDoelStaan)
{
    // A second temporary folder, outside map(), stands for data that an operation must not reach
    // through a link.
    QTemporaryDir elders;
    const QString doel = schrijfBestand(elders.filePath("doel.ksf"), "doel");
    maakAlleenLezen(doel);
    const QString link = pad("link.ksf");
    // QFile::link takes the target first and the name of the new link second.
    ASSERT_TRUE(QFile::link(doel, link));
    EXPECT_TRUE(VerwijderBestand(link));
    // Looks at the entry itself. QFile::exists would follow the link and so answer for the target.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(inhoud(doel), "doel");
}

// ---- Copying, creating, renaming, sizes.

TEST_F(BestandsbewerkingenTest, KopieerBestandOverschrijftAlleenLezenDoelTenzijNietOverschrijven)
{
    const QString bron = schrijfBestand(pad("bron"), "nieuw");
    const QString doel = schrijfBestand(pad("doel"), "oud");
    maakAlleenLezen(doel);

    // The third argument set to true means "do not overwrite", and then an existing destination
    // makes the copy fail. Set to false, even a read-only destination is replaced.
    EXPECT_FALSE(KopieerBestand(bron, doel, true));
    EXPECT_EQ(inhoud(doel), "oud");
    EXPECT_TRUE(KopieerBestand(bron, doel, false));
    EXPECT_EQ(inhoud(doel), "nieuw");
    // A missing source must not leave an empty destination behind, hence the look at the disk
    // after the result.
    EXPECT_FALSE(KopieerBestand(pad("ontbreekt"), pad("elders"), false));
    EXPECT_FALSE(QFile::exists(pad("elders")));
    // A failed copy logs nothing of its own.
    for (const QString& regel : m_log.regels())
        EXPECT_FALSE(regel.startsWith("FOUT|")) << regel.toStdString();
}

TEST_F(BestandsbewerkingenTest, MaakBestandAlsNietBestaat)
{
    const QString bestaand = schrijfBestand(pad("bestaand"), "inhoud");
    // False means only that no file was made: it is the answer for an existing file, which keeps
    // its content, and also for a folder that does not exist, which is not created.
    EXPECT_FALSE(MaakBestandAlsNietBestaat(bestaand));
    EXPECT_EQ(inhoud(bestaand), "inhoud");
    EXPECT_TRUE(MaakBestandAlsNietBestaat(pad("nieuw")));
    EXPECT_EQ(inhoud(pad("nieuw")), "");
    EXPECT_FALSE(MaakBestandAlsNietBestaat(pad("geen/map/nieuw")));
}

TEST_F(BestandsbewerkingenTest, HernoemBestandVervangtNooitEenBestaandBestand)
{
    const QString oud = schrijfBestand(pad("oud"), "oud");
    const QString bezet = schrijfBestand(pad("bezet"), "bezet");
    // The plain POSIX rename replaces an existing target without a word, so the refusal has to
    // come from HernoemBestand itself. Both files are read back to show that neither was touched.
    EXPECT_FALSE(HernoemBestand(oud, bezet));
    EXPECT_EQ(inhoud(oud), "oud");
    EXPECT_EQ(inhoud(bezet), "bezet");
    EXPECT_TRUE(HernoemBestand(oud, pad("nieuw")));
    EXPECT_FALSE(QFile::exists(oud));
    EXPECT_EQ(inhoud(pad("nieuw")), "oud");
}

TEST_F(BestandsbewerkingenTest, IsZelfdeBestandKnowsAFileByEverySpellingAndLinkAndAMissingOneByItsResolvedFolder)
{
    schrijfBestand(pad("a.ksf"));
    schrijfBestand(pad("b.ksf"));
    ASSERT_TRUE(QDir(map()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(pad("a.ksf"), pad("zacht.ksf")));
    ASSERT_TRUE(QFile::link(pad("sub"), pad("maplink")));
    // QFile::link makes symbolic links on this platform, so the hard link needs the system call.
    // The result is one file under two names, which comparing resolved paths alone would call
    // different.
    ASSERT_EQ(::link(QFile::encodeName(pad("a.ksf")).constData(), QFile::encodeName(pad("hard.ksf")).constData()), 0);
    struct Geval {
        QString a, b;
        bool zelfde;
    };
    // For a file still to be made there is nothing on disk to compare, so its folder is resolved:
    // maplink points to sub, and both spellings of nieuw.ksf end up as sub/nieuw.ksf. The last row
    // has the same name in another folder and must stay different.
    const Geval gevallen[] = {
        {pad("a.ksf"), pad("a.ksf"), true},
        {pad("a.ksf"), map() + "/sub/../a.ksf", true},
        {pad("a.ksf"), QString(pad("a.ksf")).replace('/', '\\'), true},   // stored with backslashes
        {pad("a.ksf"), pad("zacht.ksf"), true},
        {pad("a.ksf"), pad("hard.ksf"), true},
        {pad("a.ksf"), pad("b.ksf"), false},
        {pad("sub/nieuw.ksf"), pad("maplink/nieuw.ksf"), true},            // missing, below a link
        {pad("sub/nieuw.ksf"), pad("sub/ander.ksf"), false},
        {pad("a.ksf"), pad("sub/a.ksf"), false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE((g.a + " ~ " + g.b).toStdString());
        EXPECT_EQ(IsZelfdeBestand(g.a, g.b), g.zelfde);
        // Asked the other way round as well, since the answer may not depend on which of the two
        // is the link or the odd spelling.
        EXPECT_EQ(IsZelfdeBestand(g.b, g.a), g.zelfde);
    }
}

TEST_F(BestandsbewerkingenTest, GroottesInBytesEnInEenheden)
{
    struct Geval {
        int bytes;
        int64_t eenheden;
    };
    // A unit is 1024 bytes and a started unit counts in full: 1024 bytes give 1, 1025 give 2, and
    // 0 stays 0.
    for (const Geval& g : {Geval{0, 0}, Geval{1, 1}, Geval{1024, 1}, Geval{1025, 2}, Geval{4096, 4}}) {
        const QString bestand = schrijfBestand(pad(QString::number(g.bytes)), QByteArray(g.bytes, 'x'));
        EXPECT_EQ(BestandsGrootte(bestand), uint64_t(g.bytes));
        EXPECT_EQ(BestandsGrootteInEenheden(bestand), g.eenheden) << g.bytes;
    }
    // A missing file gives 0, the same as an empty one; a caller that must tell them apart has to
    // ask for existence separately.
    EXPECT_EQ(BestandsGrootte(pad("ontbreekt")), 0u);
    EXPECT_EQ(BestandsGrootteInEenheden(pad("ontbreekt")), 0);
}

TEST_F(BestandsbewerkingenTest, VrijeSchijfruimte)
{
    // An empty path has no volume to ask and gives -1, so a caller has to test for a negative
    // value before comparing sizes.
    EXPECT_EQ(VrijeSchijfruimte(QString()), -1);
    EXPECT_GT(VrijeSchijfruimte(map()), 0);
    // A folder still to be made is answered for the volume it will be on.
    EXPECT_GT(VrijeSchijfruimte(pad("nog/niet/gemaakt")), 0);
}

// ---- The in-use test against another process.

TEST_F(BestandsbewerkingenTest, IsBestandInGebruikZietEenAnderProces)
{
    EXPECT_FALSE(IsBestandInGebruik(pad("ontbreekt")));
    const QString zl = schrijfBestand(pad("ZL"), "");
    EXPECT_FALSE(IsBestandInGebruik(zl));
    {
        // The constructor returns only after the child has reported over its pipe, so the lock is
        // there or has failed by then. The closing brace ends the child and waits for it, which
        // makes the next block start with a free file.
        AnderProces sessie(zl, AnderProces::Greep::Vergrendeld);
        ASSERT_TRUE(sessie.houdtVast());
        EXPECT_TRUE(IsBestandInGebruik(zl));
    }
    {
        // This child holds no record lock, only a shared flock on an open file. That must count as
        // in use too.
        AnderProces lezer(zl, AnderProces::Greep::Geopend);
        ASSERT_TRUE(lezer.houdtVast());
        EXPECT_TRUE(IsBestandInGebruik(zl));
    }
    // The test leaves nothing behind that would block the next opener.
    EXPECT_FALSE(IsBestandInGebruik(zl));
    // The repeat is the point: a handle or lock left open by the previous call would turn this
    // answer into true.
    EXPECT_FALSE(IsBestandInGebruik(zl));
}

TEST_F(BestandsbewerkingenTest, IsBestandInGebruikLaatEigenSessievergrendelingStaan)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // No file was written first; opening for reading and writing creates ZL here.
    const int handle = diensten.open(pad("ZL"), Openmodus::LezenSchrijven);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(diensten.vergrendel(handle));
    EXPECT_TRUE(IsBestandInGebruik(pad("ZL")));
    // Asked twice because a classic per-process record lock is dropped as soon as the process
    // closes any descriptor of the file. If the first question had released the session's lock
    // that way, this one would answer false.
    EXPECT_TRUE(IsBestandInGebruik(pad("ZL")));
    diensten.sluit(handle);
    EXPECT_FALSE(IsBestandInGebruik(pad("ZL")));
}

// ---- Folder walks.

TEST_F(BestandsbewerkingenTest, KopieerMapKopieertAllesBehalveLinks)
{
    QTemporaryDir elders;
    schrijfBestand(elders.filePath("geheim"), "geheim");
    schrijfBestand(pad("bron/a.ksf"), "a");
    schrijfBestand(pad("bron/.verborgen"), "v");
    schrijfBestand(pad("bron/sub/diep/b.ksf"), "b");
    ASSERT_TRUE(QFile::link(elders.filePath("geheim"), pad("bron/naarbestand")));
    ASSERT_TRUE(QFile::link(elders.path(), pad("bron/naarmap")));
    // The destination already holds a read-only a.ksf, so this also covers copying into an
    // existing folder and over a file that resists writing.
    const QString bestaand = schrijfBestand(pad("doel/a.ksf"), "oud");
    maakAlleenLezen(bestaand);

    EXPECT_TRUE(KopieerMap(pad("bron"), pad("doel")));
    EXPECT_EQ(inhoud(pad("doel/a.ksf")), "a");
    EXPECT_EQ(inhoud(pad("doel/.verborgen")), "v");
    EXPECT_EQ(inhoud(pad("doel/sub/diep/b.ksf")), "b");
    // Both link targets exist, so these checks would notice a copied link as well as a copied
    // content.
    EXPECT_FALSE(QFileInfo::exists(pad("doel/naarbestand")));
    EXPECT_FALSE(QFileInfo::exists(pad("doel/naarmap")));
}

TEST_F(BestandsbewerkingenTest, KopieerMapRandgevallen)
{
    // A missing source still makes the destination.
    EXPECT_TRUE(KopieerMap(pad("ontbreekt"), pad("nieuw/diep")));
    EXPECT_TRUE(QFileInfo(pad("nieuw/diep")).isDir());
    // A destination inside the source would copy itself without end.
    schrijfBestand(pad("bron/a"));
    EXPECT_FALSE(KopieerMap(pad("bron"), pad("bron/kopie")));
    EXPECT_FALSE(QFileInfo::exists(pad("bron/kopie")));
    // The same folder with a slash at the end; comparing the bare texts would miss that source and
    // destination are one.
    EXPECT_FALSE(KopieerMap(pad("bron"), pad("bron/")));
    // The walk stops at its first failure.
    schrijfBestand(pad("bron/b"));
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // The source holds two files, a and b. With the first copy failing, a count of 1 proves that
    // the second was never tried.
    fouten.faalBij(FoutBestandsdiensten::Stap::KopieerBestand, 1);
    EXPECT_FALSE(KopieerMap(pad("bron"), pad("doel")));
    EXPECT_EQ(fouten.aantalAanroepen(FoutBestandsdiensten::Stap::KopieerBestand), 1);
}

TEST_F(BestandsbewerkingenTest, IsMapInGebruikDoorzoektSubmappenMaarVolgtGeenLinks)
{
    QTemporaryDir elders;
    const QString buiten = schrijfBestand(elders.filePath("ZL"), "");
    const QString binnen = schrijfBestand(pad("werk/sub/ZL"), "");
    // The locked outside file can be reached in two ways, through a linked folder and through a
    // linked file. The first answer is false only if neither is followed.
    ASSERT_TRUE(QFile::link(elders.path(), pad("werk/naarmap")));
    ASSERT_TRUE(QFile::link(buiten, pad("werk/naarZL")));
    EXPECT_FALSE(IsMapInGebruik(pad("ontbreekt")));

    AnderProces houderBuiten(buiten, AnderProces::Greep::Vergrendeld);
    ASSERT_TRUE(houderBuiten.houdtVast());
    EXPECT_FALSE(IsMapInGebruik(pad("werk")));
    // This second child inherits the pipe end that keeps the first one waiting, so the first child
    // ends only when this one is gone. Destruction in reverse order takes care of that; calling
    // houderBuiten.stop() first would wait without end.
    AnderProces houderBinnen(binnen, AnderProces::Greep::Vergrendeld);
    ASSERT_TRUE(houderBinnen.houdtVast());
    EXPECT_TRUE(IsMapInGebruik(pad("werk")));
}

TEST_F(BestandsbewerkingenTest, WandelDoorMapZetAllesMaarRaaktGeenLinkdoel)
{
    QTemporaryDir elders;
    const QString buiten = schrijfBestand(elders.filePath("buiten.ksf"));
    schrijfBestand(pad("werk/a.ksf"));
    schrijfBestand(pad("werk/sub/b.ksf"));
    ASSERT_TRUE(QFile::link(buiten, pad("werk/link.ksf")));
    ASSERT_TRUE(QFile::link(elders.path(), pad("werk/linkmap")));

    // The slash at the end is dropped: the log line checked below names the folder without it.
    // That line also shows that the starting folder itself gets the attribute, not just its
    // content.
    EXPECT_TRUE(WandelDoorMap(pad("werk") + "/", Bestandsattribuut::AlleenLezen));
    EXPECT_TRUE(isAlleenLezen(pad("werk/a.ksf")));
    EXPECT_TRUE(isAlleenLezen(pad("werk/sub/b.ksf")));
    EXPECT_FALSE(isAlleenLezen(buiten));
    EXPECT_TRUE(m_log.regels().contains("DEBUG|Zet attribuut " + pad("werk") + " op alleen-lezen "));
    // A missing folder counts as success, in line with ZetBestandAttribuut on a missing path.
    EXPECT_TRUE(WandelDoorMap(pad("ontbreekt"), Bestandsattribuut::Normaal));
}

TEST_F(BestandsbewerkingenTest, WandelDoorMapStoptBijEersteFout)
{
    schrijfBestand(pad("werk/a"));
    schrijfBestand(pad("werk/b"));
    // Both files must differ from what the walk will ask, because files that already read as asked
    // are skipped and would give no call to fail.
    maakAlleenLezen(pad("werk/a"));
    maakAlleenLezen(pad("werk/b"));
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // Call 1 is for the folder werk itself and call 2 for a file in it. The count must stay at 2,
    // so the other file is not tried after the failure.
    fouten.faalBij(FoutBestandsdiensten::Stap::ZetAttributen, 2, EIO);   // the first file
    EXPECT_FALSE(WandelDoorMap(pad("werk"), Bestandsattribuut::Normaal));
    EXPECT_EQ(fouten.aantalAanroepen(FoutBestandsdiensten::Stap::ZetAttributen), 2);
}

TEST_F(BestandsbewerkingenTest, WandelDoorMapLeavesAloneTheFilesThatAlreadyReadAsAsked)
{
    schrijfBestand(pad("werk/a"));
    schrijfBestand(pad("werk/b"));
    schrijfBestand(pad("werk/sub/c"));
    maakAlleenLezen(pad("werk/b"));
    // No failure is set, so this object only counts and passes the calls on; the loop at the end
    // finds the attributes really set.
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    ASSERT_TRUE(WandelDoorMap(pad("werk"), Bestandsattribuut::AlleenLezen));
    // The folder, the subfolder and the two writable files; b read-only already.
    EXPECT_EQ(fouten.aantalAanroepen(FoutBestandsdiensten::Stap::ZetAttributen), 4);
    // Compares the whole value and not just one bit, so an extra attribute on any of the three
    // would show.
    for (const char* naam : {"werk/a", "werk/b", "werk/sub/c"})
        EXPECT_EQ(Bestandsdiensten().attributen(pad(naam)), std::optional<uint32_t>(Bestandsattribuut::AlleenLezen)) << naam;
}

TEST_F(BestandsbewerkingenTest, VerwijderBestandenUitMapBehoudtDeGenoemdeExtensies)
{
    const QString werk = pad("werk");
    schrijfBestand(werk + "/a.ksx");
    schrijfBestand(werk + "/b.log");
    schrijfBestand(werk + "/sub/c.txt");
    // VerwijderBestand on its own refuses a read-only file, but emptying a folder must get past
    // the attribute; the log line at the end confirms that b.log was deleted.
    maakAlleenLezen(werk + "/b.log");
    VerwijderBestandenUitMap(werk, false, {".ksx"});
    // With false as second argument subfolders go as well, so sub is gone. The folder werk stays
    // because a.ksx is still in it.
    EXPECT_EQ(QDir(werk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList("a.ksx"));

    const QStringList regels = m_log.regels();
    ASSERT_FALSE(regels.isEmpty());
    // The heading line has an empty level field, hence the bar at the start. It comes before the
    // lines of the separate deletions.
    EXPECT_EQ(regels.first(), "|Verwijder map " + werk + " behalve .ksx");
    EXPECT_TRUE(regels.contains("DEBUG|Verwijder bestand " + werk + "/b.log"));
}

TEST_F(BestandsbewerkingenTest, VerwijderBestandenUitMapZonderBehoudVerwijdertDeMap)
{
    const QString werk = pad("werk");
    schrijfBestand(werk + "/A.KSF");
    schrijfBestand(werk + "/zonderextensie");
    schrijfBestand(werk + "/sub/diep/c.txt");
    // Nothing here carries a kept extension, not even the file without one, so the folder ends up
    // empty and is removed itself.
    VerwijderBestandenUitMap(werk, false, {".ksx", ".log"});
    EXPECT_FALSE(QFileInfo::exists(werk));
    EXPECT_EQ(m_log.regels().first(), "|Verwijder map " + werk + " behalve .ksx, .log");
}

TEST_F(BestandsbewerkingenTest, VerwijderBestandenUitMapAlleenBestandenLaatMappenStaan)
{
    const QString werk = pad("werk");
    schrijfBestand(werk + "/a.ksf");
    schrijfBestand(werk + "/sub/b.ksf");
    // With true, files are deleted at every depth but folders stay, even the emptied sub. The
    // heading in the log has another text for this mode.
    VerwijderBestandenUitMap(werk, true, {});
    EXPECT_TRUE(QFileInfo(werk + "/sub").isDir());
    EXPECT_FALSE(QFileInfo::exists(werk + "/a.ksf"));
    EXPECT_FALSE(QFileInfo::exists(werk + "/sub/b.ksf"));
    EXPECT_EQ(m_log.regels().first(), "|Verwijder bestanden uit map " + werk);
}

TEST_F(BestandsbewerkingenTest, VerwijderBestandenUitMapVerwijdertLinksNietHunDoel)
{
    QTemporaryDir elders;
    const QString buitenBestand = schrijfBestand(elders.filePath("bewaren.ksf"), "blijft");
    maakAlleenLezen(buitenBestand);
    const QString buitenMap = elders.filePath("map");
    schrijfBestand(buitenMap + "/ook.ksf", "blijft");
    const QString werk = pad("werk");
    schrijfBestand(werk + "/a.ksf");
    ASSERT_TRUE(QFile::link(buitenBestand, werk + "/link.ksf"));
    ASSERT_TRUE(QFile::link(buitenMap, werk + "/linkmap"));

    VerwijderBestandenUitMap(werk, false, {});
    EXPECT_FALSE(QFileInfo::exists(werk));
    EXPECT_EQ(inhoud(buitenBestand), "blijft");
    // The attribute matters as much as the content: clearing read-only through link.ksf before
    // deleting it would have changed the file outside.
    EXPECT_TRUE(isAlleenLezen(buitenBestand));
    EXPECT_EQ(inhoud(buitenMap + "/ook.ksf"), "blijft");
}

TEST_F(BestandsbewerkingenTest, VerwijderBestandenUitMapVanEenLinkVerwijdertAlleenDeLink)
{
    QTemporaryDir elders;
    const QString buiten = schrijfBestand(elders.filePath("bewaren.ksf"), "blijft");
    const QString link = pad("werkmap");
    ASSERT_TRUE(QFile::link(elders.path(), link));
    // With a slash at the end the system resolves the link to its target folder, so the slash has
    // to go before the path is tested for being a link. In the files-only mode nothing may happen,
    // neither to the link nor behind it.
    VerwijderBestandenUitMap(link + "/", true, {});
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    VerwijderBestandenUitMap(link + "/", false, {});
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(inhoud(buiten), "blijft");
}

TEST_F(BestandsbewerkingenTest, MapInhoudLeavesOutTheDotNamesAndListsInTheOrderAsked)
{
    // b and B are two files only on a file system that distinguishes capitals, and they are needed
    // for the tie in the second order.
    for (const char* naam : {"b", "B", "a", "C.txt", ".verborgen"})
        schrijfBestand(pad(naam));
    ASSERT_TRUE(Bestandsdiensten().maakMap(pad("sub")));
    const auto namen = [this](Mapvolgorde volgorde, bool verborgen) {
        QStringList uit;
        for (const ClsMapItem& item : MapInhoud(map(), volgorde, verborgen))
            uit << item.naam;
        return uit;
    };
    // Naam compares by character code: the dot first, then capitals, then small letters. Without
    // regard to capitals, B and b are equal and the tie puts B first.
    EXPECT_EQ(namen(Mapvolgorde::Naam, true), QStringList({".verborgen", "B", "C.txt", "a", "b", "sub"}));
    EXPECT_EQ(namen(Mapvolgorde::NaamZonderHoofdletters, false), QStringList({"a", "B", "b", "C.txt", "sub"}));
    QStringList ongesorteerd = namen(Mapvolgorde::Ongesorteerd, false);
    // The disk may return unsorted entries in any order, so the test sorts them itself and
    // compares only which names are there.
    ongesorteerd.sort();
    EXPECT_EQ(ongesorteerd, QStringList({"B", "C.txt", "a", "b", "sub"}));
    EXPECT_TRUE(MapInhoud(pad("ontbreekt"), Mapvolgorde::Naam).isEmpty());
}

TEST_F(BestandsbewerkingenTest, LeesBeginReadsNoMoreThanAskedAndFailsOnAMissingFile)
{
    schrijfBestand(pad("kort"), "abc");
    QByteArray begin;
    EXPECT_TRUE(LeesBegin(pad("kort"), 2, begin));
    EXPECT_EQ(begin, "ab");
    EXPECT_TRUE(LeesBegin(pad("kort"), 10, begin));
    EXPECT_EQ(begin, "abc");
    EXPECT_FALSE(LeesBegin(pad("ontbreekt"), 10, begin));
    // begin still held "abc" from the previous call; a failed read has to empty it, so that old
    // bytes are not taken for the content of this file.
    EXPECT_TRUE(begin.isEmpty());
}

// ---- Choosing a folder.

class KiesMapTest : public BestandsbewerkingenTest {
protected:
    // Read by the lambda below at the moment of asking, so a test can set it after the fixture is
    // built.
    bool m_shift = false;
    QList<QUrl> m_geopend;
    // Records the address instead of opening a window on the desktop. The lambda writes to
    // m_geopend, which is declared earlier and therefore destroyed later than this replacement.
    const Dienstvervanging<NsShell::Opener> m_opener{&ClsDiensten::opener, [this](const QUrl& adres) {
                                                         m_geopend.append(adres);
                                                         return true;
                                                     }};
    // Without this the state of the real keyboard would decide which way KiesMap goes.
    const Dienstvervanging<NsShell::Shiftbron> m_shiftbron{&ClsDiensten::shiftbron, [this] { return m_shift; }};
    // No folder chooser unless a test gives one.
    const Dienstvervanging<Mapkiezer> m_kiezer{&ClsDiensten::mapkiezer, {}};
};

TEST_F(KiesMapTest, MetShiftOpentDeMapZonderKeuzevenster)
{
    bool gekozen = false;
    vervangDienst(&ClsDiensten::mapkiezer, [&](QObject*, const QString&, const QString&, QString&) { return gekozen = true; });
    m_shift = true;
    QString gekozenMap = map();
    // Opening the folder is not choosing one, so the result is false although the opener
    // succeeded.
    EXPECT_FALSE(KiesMap(nullptr, gekozenMap));
    EXPECT_FALSE(gekozen);
    ASSERT_EQ(m_geopend.size(), 1);
    EXPECT_EQ(m_geopend.first(), QUrl::fromLocalFile(map()));
}

TEST_F(KiesMapTest, KeuzevensterKrijgtTekstenEnStartmap)
{
    QString bijschrift, titel, start;
    // The last parameter works both ways: it comes in as the folder to start from, here the
    // current folder because none was given, and goes out as the choice. It must be saved before
    // it is overwritten.
    vervangDienst(&ClsDiensten::mapkiezer, [&](QObject*, const QString& b, const QString& t, QString& m) {
        bijschrift = b;
        titel = t;
        start = m;
        m = "/gekozen";
        return true;
    });
    m_shift = true;   // with an empty folder Shift opens nothing
    QString gekozenMap;
    EXPECT_TRUE(KiesMap(nullptr, gekozenMap));
    EXPECT_TRUE(m_geopend.isEmpty());
    EXPECT_EQ(bijschrift, "Selecteer map");
    EXPECT_EQ(titel, "Selecteer of maak de gewenste map");
    EXPECT_EQ(start, QDir::currentPath());
    EXPECT_EQ(gekozenMap, "/gekozen");
}

TEST_F(KiesMapTest, ZonderKeuzevensterMisluktHetMetLogregel)
{
    QString gekozenMap = map();
    EXPECT_FALSE(KiesMap(nullptr, gekozenMap));
    // On failure the caller's folder must be left as it was.
    EXPECT_EQ(gekozenMap, map());
    ASSERT_EQ(m_log.regels().size(), 1);
    EXPECT_TRUE(m_log.regels().first().startsWith("FOUT|"));
}

// ---- Packing and unpacking through the window layer.

TEST_F(BestandsbewerkingenTest, PakStamboomInEnUitGaanNaarHetVoortgangsvenster)
{
    // Without a packer both directions fail, and each writes one line to the log, two in all.
    EXPECT_FALSE(PakStamboomIn(nullptr, "/werk", "familie", "/familie.kstf"));
    EXPECT_FALSE(PakStamboomUit(nullptr, "/familie.kstf", "familie", "/werk/"));
    EXPECT_EQ(m_log.regels().size(), 2);

    QStringList aanroepen;
    {
        // Returns its own direction flag, so packing gives true and unpacking false; that shows
        // both results reach the caller unchanged. The list it fills lies outside the block and
        // outlives it.
        const Dienstvervanging pakker(&ClsDiensten::stamboompakker, [&](bool inpakken, ClsDatabase*, const QString& bron, const QString& naam, const QString& doel) {
            aanroepen.append(QString(inpakken ? "in " : "uit ") + bron + " " + naam + " " + doel);
            return inpakken;
        });
        EXPECT_TRUE(PakStamboomIn(nullptr, "/werk", "familie", "/familie.kstf"));
        EXPECT_FALSE(PakStamboomUit(nullptr, "/familie.kstf", "familie", "/werk/"));
    }
    EXPECT_EQ(aanroepen, QStringList({"in /werk familie /familie.kstf", "uit /familie.kstf familie /werk/"}));
}

// ---- Path pieces.

TEST(Padstukken, SplitsenOpBeideScheidingstekens)
{
    struct Geval {
        const char* pad;
        const char* naam;
        const char* map;
    };
    // Map and name joined give the whole path again, with backslashes turned into slashes. A colon
    // separates only after a drive letter: "C:foto.jpg" is split there, while "10:30 doop.jpg"
    // remains one name.
    const Geval gevallen[] = {
        {"/home/jan/familie.kstf", "familie.kstf", "/home/jan/"},
        {"D:\\Stambomen\\familie.kstf", "familie.kstf", "D:/Stambomen/"},
        {"a/b\\c.txt", "c.txt", "a/b/"},
        {"C:foto.jpg", "foto.jpg", "C:"},
        {"/foto's/10:30 doop.jpg", "10:30 doop.jpg", "/foto's/"},
        {"https://example.org/pakket/plugin.zip", "plugin.zip", "https://example.org/pakket/"},
        {"los.txt", "los.txt", ""},
        {"", "", ""},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(BestandsnaamUitPad(g.pad), g.naam) << g.pad;
        EXPECT_EQ(MapUitPad(g.pad), g.map) << g.pad;
    }
    EXPECT_EQ(NormaliseerPad("C:\\a/b\\c"), "C:/a/b/c");
}

TEST(Padstukken, PadZonderSlash)
{
    // One separator at the end is dropped first, then everything after the last remaining one:
    // "D:\Data\Stambomen\" becomes "D:\Data\Stambomen" and then "D:\Data\". The result keeps its
    // closing separator and its kind of slash; with no separator left it is empty.
    const std::pair<const char*, const char*> gevallen[] = {
        {"D:\\", ""},
        {"D:\\Data", "D:\\"},
        {"D:\\Data\\Stambomen\\", "D:\\Data\\"},
        {"D:\\Data\\familie.kstf", "D:\\Data\\"},
        {"/home/jan/", "/home/"},
        {"/home", "/"},
        {"/", ""},
        {"los", ""},
    };
    for (const auto& [pad, verwacht] : gevallen)
        EXPECT_EQ(PadZonderSlash(pad), verwacht) << pad;
    // Twice from a table file gives the folder two levels up.
    EXPECT_EQ(PadZonderSlash(PadZonderSlash("/data/_0xB7E4C350_familie/familie_sp.ksf")), "/data/");
}

TEST(Padstukken, NormaliseerMapnaam)
{
    // Cuts at the last dot, unless that is the last character: "a.b.c" gives "a.b" and "familie."
    // stays whole. The dot is sought in the whole text, folders included, so "/map.d/naam" gives
    // "/map".
    const std::pair<const char*, const char*> gevallen[] = {
        {"familie.kstf", "familie"}, {"a.b.c", "a.b"},  {"familie.", "familie."},
        {"familie", "familie"},      {"/map.d/naam", "/map"}, {"", ""},
    };
    for (const auto& [naam, verwacht] : gevallen)
        EXPECT_EQ(NormaliseerMapnaam(naam), verwacht) << naam;
}

TEST(Padstukken, VolledigPad)
{
    EXPECT_EQ(VolledigPad("/home/jan/a.kstf"), "/home/jan/a.kstf");
    // Drive and share paths count as complete and come back unchanged, though this system would
    // take them for relative names. Only a path without such a start is put below the current
    // folder.
    EXPECT_EQ(VolledigPad("C:\\a.kstf"), "C:\\a.kstf");
    EXPECT_EQ(VolledigPad("\\\\server\\share\\a.kstf"), "\\\\server\\share\\a.kstf");
    EXPECT_EQ(VolledigPad("sub/a.kstf"), QDir::currentPath() + "/sub/a.kstf");
}

TEST(Padstukken, EerstePadUitTekst)
{
    // The path starts at the letter before the first colon and stops two characters before the
    // second, with spaces at the end removed. In the first row the second colon is at index 10, so
    // 8 characters remain: "C:\a.txt". The same count leaves just "C" of "C:D:".
    const std::pair<const char*, const char*> gevallen[] = {
        {"C:\\a.txt D:\\b.txt", "C:\\a.txt"},
        {"vergelijk  C:\\map met spatie\\a.txt   D:\\b.txt", "C:\\map met spatie\\a.txt"},
        {"open C:\\a.txt", "C:\\a.txt"},
        {"geen pad", ""},
        {"C:D:", "C"},
    };
    for (const auto& [tekst, verwacht] : gevallen)
        EXPECT_EQ(EerstePadUitTekst(tekst), verwacht) << tekst;
}

// ---- The message for a file that cannot be opened.

// The message names the error of the open that failed, in Dutch, and asks the disk nothing
// again: a file that opens now is still told by the error its open gave.
TEST_F(BestandsbewerkingenTest, BestandNietTeOpenenMeldingNamesTheErrorOfTheOpenThatFailedInDutch)
{
    const QString bestand = schrijfBestand(pad("sjabloon.ksj"));
    // The folder argument appears only in the texts for EROFS and EBUSY. The file exists
    // throughout, so even the ENOENT row shows that the given number decides.
    const struct Geval {
        int fout;
        QString reden;
    } gevallen[] = {
        {ENOENT, "bestaat niet."},
        {EIO, "kan niet geopend worden: de schijf gaf een fout (invoer-/uitvoerfout)."},
        {ENOSPC, "kan niet geopend worden: de schijf is vol."},
        {EROFS, "kan niet geopend worden: er mag niet worden geschreven in de map /map: de schijf mag alleen worden gelezen."},
        {EACCES, "kan niet geopend worden: er is geen toestemming voor."},
        {ENAMETOOLONG, "kan niet geopend worden: het pad van een bestand in de map is te lang voor het bestandssysteem."},
        {EBUSY, "wordt door een ander proces gebruikt.\r\n\r\nSchakel automatische backup- en synchronisatieprocessen uit voor de map /map"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.fout);
        EXPECT_EQ(BestandNietTeOpenenMelding(bestand, "", "/map", g.fout), "Het bestand " + bestand + " " + g.reden);
    }
    // With a display name the path moves between brackets, and with an empty folder the advice
    // about backup processes is left out altogether.
    EXPECT_EQ(BestandNietTeOpenenMelding(bestand, "Relatie", "", EBUSY),
              "Het bestand Relatie (" + bestand + ") wordt door een ander proces gebruikt.");
    // Nothing is asked of the disk: a look-up that would fail now changes nothing.
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(FoutBestandsdiensten::Stap::Bestaat, 1, EIO);
    EXPECT_EQ(BestandNietTeOpenenMelding(bestand, "", "", ENOENT), "Het bestand " + bestand + " bestaat niet.");
}

} // namespace
