/*
 * Checks the file rules around a family tree on disk: where its working folder lies, which 45
 * files that folder holds, how long a path may be, what counts as a zip file and which backups are
 * removed. The path rules run from tables of plain strings. The other tests write real files in a
 * temporary folder, and the backup tests also set their times, because age decides which archive
 * goes first.
 */
#include "database/Stamboombestanden.h"

#include "database/ContainerTesthulp.h"
#include "store/Tabelcatalogus.h"
#include "util/BestandstestHulp.h"

#include <QSet>
#include <QTemporaryDir>

#include <climits>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace Containertest;

namespace {

// The folder name is the marker followed by the file name less its last extension, so
// familie.v2.kstf keeps ".v2". A trailing blank is dropped, and a file in the root gives a path
// with one slash, not two.
TEST(StamboombestandenTest, DeWerkmapStaatNaastHetStamboombestand)
{
    const std::pair<QString, QString> gevallen[] = {
        {u"/data/Stambomen/familie.kstf"_s, u"/data/Stambomen/_0xB7E4C350_familie"_s},
        {u"/familie.kstf"_s, u"/_0xB7E4C350_familie"_s},
        {u"/data/familie"_s, u"/data/_0xB7E4C350_familie"_s},
        {u"/data/familie.v2.kstf"_s, u"/data/_0xB7E4C350_familie.v2"_s},
        {u"/data/familie "_s, u"/data/_0xB7E4C350_familie"_s},
        // A backslash is a character of the system's names, never a separator of its paths.
        {u"/data/Jan\\boom.kstf"_s, u"/data/_0xB7E4C350_Jan\\boom"_s},
    };
    for (const auto& [pad, werkmap] : gevallen)
        EXPECT_EQ(WerkmapVanStamboom(pad), werkmap) << pad.toStdString();
}

TEST(StamboombestandenTest, DeLijstHeeft45BestandenInDeVasteVolgorde)
{
    QTemporaryDir tmp;
    const QString map = tmp.path();
    vulWerkmap(map, u"Jansen"_s, 0);
    NepStamboomgegevens db(map, u"Jansen"_s);
    // Entry 38 must give back this 999, which shows that its size comes from the database object.
    // Entry 0, the properties file, must give its size on disk instead.
    db.grootteAfwijking[u"_sp"_s] = 999;

    // The folder may be given bare or with either separator at its end; each form must yield the
    // same names, with a single slash before the file name.
    for (const QString& gegeven : {map, map + u'/', map + u'\\'}) {
        const std::vector<StamboomBestandRecord> lijst = StamboomBestandenLijst(&db, gegeven, u"Jansen"_s);
        ASSERT_EQ(lijst.size(), 45u);
        const QStringList namen = componentnamen(u"Jansen"_s);
        for (size_t i = 0; i < lijst.size(); ++i)
            EXPECT_EQ(lijst[i].Naam, map + u'/' + namen[int(i)]);
        EXPECT_EQ(lijst[0].Grootte, uint64_t(QFileInfo(map + u"/Jansen.ini"_s).size()));
        EXPECT_EQ(lijst[38].Naam, map + u"/Jansen_sp.ksf"_s);
        EXPECT_EQ(lijst[38].Grootte, 999u);
    }
    EXPECT_TRUE(AlleBestandenAanwezig(map, u"Jansen"_s));

    // Without its properties file the list keeps its 45 entries, but the tree is not whole.
    ASSERT_TRUE(QFile::remove(map + u"/Jansen.ini"_s));
    const std::vector<StamboomBestandRecord> zonder = StamboomBestandenLijst(&db, map, u"Jansen"_s);
    ASSERT_EQ(zonder.size(), 45u);
    // A missing file keeps its place with size 0, so the positions of the entries after it do not
    // shift.
    EXPECT_EQ(zonder[0].Grootte, 0u);
    EXPECT_FALSE(AlleBestandenAanwezig(map, u"Jansen"_s));
    EXPECT_FALSE(AlleBestandenAanwezig(map, u"Pietersen"_s));
}

// These 44 suffixes and the properties file make up the 45 entries of the list. Sets have no
// order, so this test compares only which suffixes there are; the test above compares the order.
TEST(StamboombestandenTest, DeAchtervoegselsZijnDieVanDeTabellenVanDeDatabase)
{
    QSet<QString> lijst;
    for (const char16_t* a : Componentachtervoegsels)
        lijst.insert(QString::fromUtf16(a));
    QSet<QString> tabellen;
    for (const ClsTabelbeschrijving& t : NsTabelcatalogus::Tabellen())
        tabellen.insert(QString::fromUtf16(t.achtervoegsel));
    EXPECT_EQ(lijst.size(), 44);
    EXPECT_EQ(lijst, tabellen);
}

TEST(StamboombestandenTest, DeRegelVoorDeLengteVanHetPad)
{
    // Path + file name with ".kstf" + 20 must stay below PATH_MAX (4096).
    static_assert(PATH_MAX == 4096);
    // The file name counts twice, once inside the path and once by itself. With 2031 letters it is
    // 2036 long including ".kstf", and one more character in the folder, "/bc/" for "/b/", lifts
    // the sum from 4095 to 4096, the first length refused.
    const QString a2031(2031, u'a');
    const std::pair<QString, bool> gevallen[] = {
        {u"C:\\Stambomen\\familie.kstf"_s, true},                 // 25 + 12 + 20
        {u"/b/"_s + QString(113, u'a') + u".kstf"_s, true},         // 260: long where the limit is 260
        {u"/b/"_s + a2031 + u".kstf"_s, true},                      // 2039 + 2036 + 20 = 4095
        {u"/bc/"_s + a2031 + u".kstf"_s, false},                    // 4096
        {u"/b/"_s + a2031 + u".ged"_s, true},                       // the last extension becomes ".kstf": 4094
        {u"/bc/"_s + QString(2026, u'a') + u".kstf.kstf"_s, false}, // 2040 + 2036 + 20: only the last one goes
    };
    for (const auto& [pad, kortGenoeg] : gevallen)
        EXPECT_EQ(IsStamboomPadKortGenoeg(pad), kortGenoeg) << pad.size();
}

// The four bytes alone are enough and three are too few. "PK" followed by 05 06, the start of an
// empty zip archive, is not accepted, and a missing file gives false like an empty one.
TEST(StamboombestandenTest, EenZipBestandHerkendAanZijnEersteVierBytes)
{
    QTemporaryDir tmp;
    const std::pair<QByteArray, bool> gevallen[] = {
        {QByteArray("PK\x03\x04rest", 8), true},
        {QByteArray("PK\x03\x04", 4), true},
        {QByteArray("PK\x03", 3), false},
        {QByteArray("PK\x05\x06....", 8), false},
        {QByteArray(), false},
    };
    int i = 0;
    for (const auto& [bytes, zip] : gevallen) {
        const QString pad = schrijfBestand(tmp.filePath(QString::number(i++)), bytes);
        EXPECT_EQ(IsZipBestand(pad), zip) << bytes.toHex().toStdString();
    }
    EXPECT_FALSE(IsZipBestand(tmp.filePath(u"ontbreekt"_s)));
}

class BeperkAantalBackupsTest : public ::testing::Test {
protected:
    // An archive whose time of last change lies the given number of days back.
    void archief(const QString& naam, int dagenGeleden)
    {
        // The file is written before its time is set, since writing would set the time to now
        // again.
        const QString pad = schrijfBestand(tmp.filePath(naam));
        const time_t tijd = time(nullptr) - time_t(dagenGeleden) * 86400;
        const struct timespec tijden[2] = {{tijd, 0}, {tijd, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pad).constData(), tijden, 0), 0);
    }
    QStringList namen() const
    {
        QStringList uit = QDir(tmp.path()).entryList(QDir::Files, QDir::Name);
        return uit;
    }
    QTemporaryDir tmp;
};

TEST_F(BeperkAantalBackupsTest, DeOudsteArchievenVanDeStamboomGaanEerst)
{
    for (int i = 1; i <= 7; ++i)
        archief(u"familie_%1.ksx"_s.arg(i), 10 - i);       // _1 the oldest
    archief(u"familie_oud_2023.ksx"_s, 100);                 // another tree
    archief(u"familie.ksx"_s, 100);                          // no underscore
    archief(u"familie_9.txt"_s, 100);

    // Seven archives against a limit of 6 cost only the oldest, _1. The eight left are six of this
    // tree plus familie.ksx and familie_oud_2023.ksx, which are older still but do not count as
    // its archives.
    BeperkAantalBackups(tmp.path(), u"familie"_s, 6);
    EXPECT_FALSE(namen().contains(u"familie_1.ksx"_s));
    EXPECT_EQ(namen().filter(u".ksx"_s).size(), 8);

    BeperkAantalBackups(tmp.path(), u"Familie"_s, 0xFFFFFFFFu);    // 0 - 1 keeps everything
    EXPECT_EQ(namen().filter(u".ksx"_s).size(), 8);

    // The tree name matches whatever its case, and a limit of 0 removes all six remaining
    // archives.
    BeperkAantalBackups(tmp.path(), u"FAMILIE"_s, 0);
    EXPECT_EQ(namen(), (QStringList{u"familie.ksx"_s, u"familie_9.txt"_s, u"familie_oud_2023.ksx"_s}));
}

TEST_F(BeperkAantalBackupsTest, HetNieuweArchiefBlijftOokAlsZijnTijdOuderLijkt)
{
    archief(u"familie_a.ksx"_s, 3);
    archief(u"familie_b.ksx"_s, 2);
    archief(u"familie_nieuw.ksx"_s, 5);    // a clock that ran behind
    // By age alone familie_nieuw would go first. Named as the last argument it stays and fills one
    // of the two places, so familie_a, the older of the other two, is removed.
    BeperkAantalBackups(tmp.path(), u"familie"_s, 2, tmp.filePath(u"familie_nieuw.ksx"_s));
    EXPECT_EQ(namen(), (QStringList{u"familie_b.ksx"_s, u"familie_nieuw.ksx"_s}));
}

} // namespace
