// The tree finder over a fixture folder: trees of each layout, backups (a good one, one
// without a tree, crafted ones), program files, a link loop, a hidden folder and an
// unreadable file give the expected rows, and nothing is written outside the search's own
// temporary folder.

#include "maintenance/ClsThreadStamboomzoeker.h"

#include "database/DatabaseTesthulp.h"
#include "platform/ClsZipArchief.h"
#include "platform/FoutBestandsdiensten.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>
#include <zip.h>

namespace {

// Creates the parent folders first, so a test can name a file in a folder that is not there yet. A
// failed ASSERT here returns from this helper only: the test is marked as failed but runs on.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// A 1,956-byte header of a tree written by version 10.2 with the given person count.
QByteArray kopVersie10(uint32_t personen)
{
    // Only three fields are filled, at offsets 0, 916 and 1180, in little-endian order on any
    // host; the rest stays zero. With 42 persons the search has to show a version that starts with
    // 10.2 and the count 42.
    QByteArray kop(1956, '\0');
    qToLittleEndian<uint32_t>(0xB7E4C400u, kop.data());
    qToLittleEndian<uint32_t>(10020000u, kop.data() + 916);
    qToLittleEndian<uint32_t>(personen, kop.data() + 1180);
    return kop;
}

// An archive written entry by entry with libzip itself, so that names the program's own
// writer refuses can be stored.
void archief(const QString& pad, const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    QDir().mkpath(QFileInfo(pad).path());
    int fout = 0;
    zip_t* z = zip_open(QFile::encodeName(pad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fout);
    ASSERT_NE(z, nullptr);
    // The sources are made without a copy of their bytes, and libzip reads them only in zip_close.
    // These handles keep the bytes alive until then; when the vector grows, the handles move but
    // the bytes stay where they are.
    std::vector<QByteArray> houd;
    for (const auto& [naam, inhoud] : entries) {
        houd.push_back(inhoud);
        zip_source_t* bron = zip_source_buffer(z, houd.back().constData(), zip_uint64_t(houd.back().size()), 0);
        // The result is the index of the new entry, so 0 is the normal answer for the first one
        // and only a negative number is a failure.
        ASSERT_GE(zip_file_add(z, naam.constData(), bron, ZIP_FL_ENC_RAW), 0);
    }
    // The file is written in this call, so a full disk or an unreadable source shows up here and
    // not at the adds above.
    ASSERT_EQ(zip_close(z), 0);
}

// Stands in for the window and keeps what the search reports, in the order of arrival. There is no
// lock, so the tests read the lists after wachtOpEinde; only the bijMap hook looks at them
// earlier, from within the call itself.
class Opname final : public ClsStamboomzoekerVenster {
public:
    void toonStatus(const QString& t) override { statussen << t; }
    void toonMap(const QString& t) override
    {
        mappen << t;
        // The text is already in the list when the hook runs, so a hook that looks at the size
        // counts the current folder too. Calling an empty std::function would throw, hence the
        // test.
        if (bijMap)
            bijMap();
    }
    std::function<void()> bijMap;
    void voegRijToe(const Zoekrij& r) override { rijen.push_back(r); }
    void zoekenKlaar(int n) override { klaar = n; }
    QStringList statussen, mappen;
    std::vector<Zoekrij> rijen;
    // Stays -1 when the closing call never comes, which differs from a search that ended with 0
    // rows.
    int klaar = -1;
    // Both name and folder must match exactly, case included, and the first match wins. The
    // pointer leads into rijen and is void after a later push_back, so use it once the search has
    // ended.
    const Zoekrij* rij(const QString& naam, const QString& map) const
    {
        for (const Zoekrij& r : rijen)
            if (r.naam == naam && r.map == map)
                return &r;
        return nullptr;
    }
};

TEST(StamboomzoekerTest, AFixtureFolderGivesTheExpectedRowsAndNothingLandsOutsideTheSearch)
{
    QTemporaryDir map;
    const QString m = map.path();
    // A tree of this version, made and closed by the store.
    QByteArray boomBytes;
    {
        Databasetest::Testboom boom(QStringLiteral("echt"));
        {
            // The inner scope closes the database before its file is read below, so boomBytes
            // holds a finished tree.
            auto db = boom.maakEnOpen();
            ASSERT_TRUE(db);
        }
        QFile f(boom.pad());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        boomBytes = f.readAll();
    }
    schrijf(m + "/bomen/echt.kstf", boomBytes);
    schrijf(m + "/bomen/Oud.KST", kopVersie10(42));
    // Two files with a tree's extension that must give no row: this one does not begin with the
    // expected value, and the next, with 2 bytes, is too short to hold it.
    schrijf(m + "/bomen/geen stempel.kstf", QByteArray(100, 'x'));
    schrijf(m + "/bomen/kort.kstf", "ab");
    schrijf(m + "/bomen/.verborgen/weg.kstf", boomBytes);
    schrijf(m + "/kopie/goed.ksx", QByteArray());
    archief(m + "/kopie/goed.ksx", {{"foto\\a.jpg", "jpg"}, {"echt.kstf", boomBytes}, {"echt.log", "log"}});
    archief(m + "/kopie/leeg.ksx", {{"echt.log", "log"}});
    // A photo stored under a tree's name is media: the tree is the entry at the end.
    archief(m + "/kopie/media.ksx", {{"foto\\Andere.kstf", "geen boom"}, {"echt.kstf", boomBytes}});
    // Three names that would lead out of the folder they are unpacked in: by climbing, by an
    // absolute path and by a drive letter. Each holds a real tree, so only the name can be the
    // ground for refusing it.
    archief(m + "/kopie/klimt.ksx", {{"../../uit.kstf", boomBytes}});
    archief(m + "/kopie/absoluut.ksx", {{"/tmp/kestrum-uit.kstf", boomBytes}});
    archief(m + "/kopie/schijf.ksx", {{"C:\\uit.kstf", boomBytes}});
    schrijf(m + "/kopie/kapot.ksx", "PK geen archief");
    for (const char* naam : {"kestrum52.exe", "kestrum6.exe", "kestrum 5.exe", "kestrum-setup.exe", "KESTRUM.EXE", "kestrum5.ini",
                             "kestrum.chm", "Kestrum.iniprogram", "kestrum.txt"})
        schrijf(m + "/programma/" + naam, "x");
    // The target is relative to the link's own folder, so bomen/lus leads back to the fixture
    // folder, and following it would never end.
    ASSERT_EQ(::symlink("..", QFile::encodeName(m + "/bomen/lus").constData()), 0);
    // Root can read a file whatever its permission bits say, so the unreadable file is only tried
    // under another user.
    const bool beperkt = ::geteuid() != 0;
    if (beperkt) {
        schrijf(m + "/bomen/geslo ten.kstf", boomBytes);
        QFile::setPermissions(m + "/bomen/geslo ten.kstf", QFileDevice::Permissions());
    }

    Opname venster;
    {
        ClsThreadStamboomzoeker zoeker(Zoekopdracht{{m}, true, true, true, {}}, &venster);
        zoeker.start();
        zoeker.wachtOpEinde();
    }
    // Error rows count as well: the closing number is that of all rows, not of the trees alone.
    EXPECT_EQ(venster.klaar, int(venster.rijen.size()));
    EXPECT_EQ(venster.statussen.last(), u"Klaar");
    EXPECT_EQ(venster.mappen.last(), QString::number(venster.rijen.size()) + " bestanden gevonden.");

    const Zoekrij* echt = venster.rij("echt.kstf", m + "/bomen");
    ASSERT_NE(echt, nullptr);
    EXPECT_TRUE(echt->soort.endsWith(u"Stamboom"));
    EXPECT_EQ(echt->aantalPersonen, u"0");
    const Zoekrij* oud = venster.rij("Oud.KST", m + "/bomen");
    ASSERT_NE(oud, nullptr);
    EXPECT_EQ(oud->soort, u"Stamboom");
    EXPECT_EQ(oud->versie.left(4), u"10.2");
    EXPECT_EQ(oud->aantalPersonen, u"42");
    EXPECT_EQ(venster.rij("geen stempel.kstf", m + "/bomen"), nullptr);
    EXPECT_EQ(venster.rij("kort.kstf", m + "/bomen"), nullptr);
    EXPECT_EQ(venster.rij("weg.kstf", m + "/bomen/.verborgen"), nullptr) << "hidden folders are not entered";

    // For a tree inside a backup the row carries the entry's name, and the path of the archive
    // takes the place of the folder.
    const Zoekrij* kopie = venster.rij("echt.kstf", m + "/kopie/goed.ksx");
    ASSERT_NE(kopie, nullptr);
    EXPECT_TRUE(kopie->soort.endsWith(u"Veiligh.Kopie"));
    const Zoekrij* media = venster.rij("echt.kstf", m + "/kopie/media.ksx");
    ASSERT_NE(media, nullptr);
    EXPECT_TRUE(media->soort.endsWith(u"Veiligh.Kopie"));
    EXPECT_EQ(venster.rij("Andere.kstf", m + "/kopie/media.ksx"), nullptr);
    for (const char* geweigerd : {"klimt.ksx", "absoluut.ksx", "schijf.ksx", "kapot.ksx"}) {
        const QString pad = m + "/kopie/" + geweigerd;
        bool fout = false;
        for (const Zoekrij& r : venster.rijen)
            fout = fout || (r.map == pad && r.soort == u"Fout");
        EXPECT_TRUE(fout) << geweigerd;
    }
    // An archive that can be read but holds no tree gives no row at all, not even an error row.
    for (const Zoekrij& r : venster.rijen)
        EXPECT_NE(r.map, m + "/kopie/leeg.ksx");
    // Counted from the kopie folder, ../../uit.kstf lands beside the fixture folder; counted from
    // one level deeper it lands inside it. Both places are looked at.
    EXPECT_FALSE(QFile::exists(m + "/uit.kstf"));
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/kestrum-uit.kstf"));
    EXPECT_FALSE(QFile::exists(QFileInfo(m).path() + "/uit.kstf"));

    // Each of these files holds just an x, so the expected version and type can only come from the
    // name: kestrum52.exe gives 52 and kestrum5.ini gives 5.
    const QString prog = m + "/programma";
    ASSERT_NE(venster.rij("kestrum52.exe", prog), nullptr);
    EXPECT_EQ(venster.rij("kestrum52.exe", prog)->versie, u"52");
    EXPECT_EQ(venster.rij("kestrum52.exe", prog)->soort, u"Installatie");
    ASSERT_NE(venster.rij("kestrum5.ini", prog), nullptr);
    EXPECT_EQ(venster.rij("kestrum5.ini", prog)->versie, u"5");
    EXPECT_EQ(venster.rij("kestrum.chm", prog)->soort, u"Helpbestand");
    EXPECT_EQ(venster.rij("Kestrum.iniprogram", prog)->soort, u"Configuratie");
    for (const char* geen : {"kestrum6.exe", "kestrum 5.exe", "kestrum-setup.exe", "KESTRUM.EXE", "kestrum.txt"})
        EXPECT_EQ(venster.rij(geen, prog), nullptr) << geen;

    // The loop is not followed: every tree row is found once.
    int echtRijen = 0;
    // Comparing only the end of the folder also catches a tree reached through the link, such as
    // bomen/lus/bomen, which an exact comparison would miss.
    for (const Zoekrij& r : venster.rijen)
        echtRijen += r.naam == u"echt.kstf" && r.map.endsWith(u"/bomen") ? 1 : 0;
    EXPECT_EQ(echtRijen, 1);
    if (beperkt) {
        const Zoekrij* gesloten = venster.rij("geslo ten.kstf", m + "/bomen");
        ASSERT_NE(gesloten, nullptr);
        EXPECT_EQ(gesloten->soort, u"Fout");
    }
}

TEST(StamboomzoekerTest, ABackupWhoseTemporaryFolderCannotBeMadeIsAnErrorRowNotASilentSkip)
{
    QTemporaryDir map;
    const QString m = map.path();
    archief(m + "/kopie.ksx", {{"boom.kstf", kopVersie10(3)}});
    FoutBestandsdiensten fouten;
    // Declared after fouten, so it is destroyed first and the faulty services are no longer in use
    // when they go.
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(FoutBestandsdiensten::Stap::MaakUniekeMap, 1, ENOSPC, true);
    Opname venster;
    {
        ClsThreadStamboomzoeker zoeker(Zoekopdracht{{m}, false, true, false, {}}, &venster);
        zoeker.start();
        zoeker.wachtOpEinde();
    }
    ASSERT_EQ(venster.rijen.size(), 1u);
    EXPECT_EQ(venster.rijen[0].soort, u"Fout");
    EXPECT_EQ(venster.rijen[0].map, m + "/kopie.ksx");
    // Shows that the search got as far as making the folder, so the error row does not stem from
    // an earlier refusal of the archive.
    EXPECT_GE(fouten.aantalAanroepen(FoutBestandsdiensten::Stap::MaakUniekeMap), 1);
}

TEST(StamboomzoekerTest, AStopEndsTheSearchWithItsClosingTexts)
{
    QTemporaryDir map;
    for (int i = 0; i < 50; ++i)
        schrijf(map.filePath(QStringLiteral("m%1/x.kstf").arg(i)), kopVersie10(1));
    Opname venster;
    {
        ClsThreadStamboomzoeker zoeker(Zoekopdracht{{map.path(), map.path()}, true, true, true, {}}, &venster);
        // Stopped at the third folder it shows.
        venster.bijMap = [&zoeker, &venster] {
            if (venster.mappen.size() == 3)
                zoeker.vraagStop();
        };
        zoeker.start();
        zoeker.wachtOpEinde();
    }
    EXPECT_EQ(venster.klaar, int(venster.rijen.size()));
    // There are 50 trees to find, so fewer rows show that the stop cut the search short; the
    // closing number still matches the rows found so far.
    EXPECT_LT(venster.rijen.size(), 50u);
    EXPECT_EQ(venster.statussen.last(), u"Onderbroken");
    EXPECT_EQ(venster.mappen.last(), QString::number(venster.rijen.size()) + " bestanden gevonden.");
}

TEST(StamboomzoekerTest, PseudoFileSystemsAreLeftOutOfTheMountPoints)
{
    for (const char* type : {"proc", "sysfs", "devpts", "cgroup2"})
        EXPECT_TRUE(ClsThreadStamboomzoeker::IsPseudoBestandssysteem(QString::fromLatin1(type))) << type;
    for (const char* type : {"ext4", "xfs", "nfs4", "vfat"})
        EXPECT_FALSE(ClsThreadStamboomzoeker::IsPseudoBestandssysteem(QString::fromLatin1(type))) << type;
    // Reads the mounts of the machine the test runs on, so it checks only what must hold for any
    // of them; an empty list passes.
    for (const auto& [wortel, soort] : ClsThreadStamboomzoeker::Koppelpunten()) {
        EXPECT_FALSE(wortel.startsWith(u"/proc")) << wortel.toStdString();
        EXPECT_FALSE(soort.isEmpty());
    }
}

} // namespace
