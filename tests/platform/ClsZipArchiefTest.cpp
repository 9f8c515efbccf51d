/*
 * Round-trip and failure tests for writing and reading zip archives. Most cases build an archive
 * with SchrijfTestarchief in a fresh QTemporaryDir, open it with openLezen, extract entries
 * through pakUitInMap or pakUitNaar, and compare the bytes on disk with the input. The failure
 * cases put known old content at the destination first and check that it is still there after a
 * refused extraction or a failed write. Results are read back with plain QFile, so the checks do
 * not depend on the code under test.
 */
#include "platform/ClsZipArchief.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/ZipTesthulp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Stap = FoutBestandsdiensten::Stap;

// A file that cannot be opened gives a marker instead of an empty array. Without it a missing file
// would pass for a correctly extracted empty one, such as the entry "leeg" below.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

// ASSERT_TRUE returns from this helper only, so after a failed open the calling test is marked
// failed but runs on. The QFile destructor closes the file, so the bytes are on disk when the
// helper returns.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

TEST(ZipArchiefTest, VeiligeNaamKeepsOnlyRelativeNamesInsideTheTarget)
{
    // Backslashes count as separators, and "." and empty parts drop out. Any ".." is refused, even
    // in "a/b/..", which would still end inside the target. "C:x" is refused although it has no
    // separator, because a drive prefix alone can lead elsewhere. Names with nothing left, "" and
    // "./", are refused too.
    const struct {
        const char* opgeslagen;
        const char* verwacht;   // nullptr: refused
    } gevallen[] = {
        {"foto.jpg", "foto.jpg"},
        {"sub\\map\\foto.jpg", "sub/map/foto.jpg"},
        {"sub/./foto.jpg", "sub/foto.jpg"},
        {"sub//foto.jpg", "sub/foto.jpg"},
        {"..\\..\\x", nullptr},
        {"a/../../x", nullptr},
        {"a/b/..", nullptr},
        {"/abs/x", nullptr},
        {"\\abs\\x", nullptr},
        {"\\\\server\\share\\x", nullptr},
        {"C:\\x", nullptr},
        {"C:x", nullptr},
        {"", nullptr},
        {"./", nullptr},
    };
    for (const auto& g : gevallen) {
        const std::optional<QString> naam = ClsZipArchief::VeiligeNaam(QString::fromLatin1(g.opgeslagen));
        if (g.verwacht) {
            // Must be an ASSERT: the next line dereferences the optional, which is undefined when
            // it is empty.
            ASSERT_TRUE(naam.has_value()) << g.opgeslagen;
            EXPECT_EQ(*naam, QString::fromLatin1(g.verwacht)) << g.opgeslagen;
        } else {
            EXPECT_FALSE(naam.has_value()) << g.opgeslagen;
        }
    }
}

TEST(ZipArchiefTest, AWrittenArchiveReadsBackWithItsNamesSizesAndContents)
{
    QTemporaryDir map;
    const QString archief = map.filePath("a.ksx");
    const QByteArray groot(300000, 'k');
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"familie.kstf", groot}, {"sub/foto.jpg", "beeld"}}));

    ClsZipArchief zip;
    ASSERT_TRUE(zip.openLezen(archief)) << zip.foutTekst().toStdString();
    ASSERT_EQ(zip.aantal(), 2);
    EXPECT_EQ(zip.naam(0), "familie.kstf");
    EXPECT_EQ(zip.naam(1), "sub/foto.jpg");
    EXPECT_EQ(zip.grootte(0), 300000u);
    EXPECT_FALSE(zip.isLink(1));
    // The folder "uit" does not exist yet, nor does its "sub"; the extraction has to create both.
    const QString doel = map.filePath("uit");
    ASSERT_EQ(zip.pakUitInMap(1, doel), Uitpakuitslag::Uitgepakt) << zip.foutTekst().toStdString();
    EXPECT_EQ(lees(doel + "/sub/foto.jpg"), "beeld");
    // pakUitNaar takes the full path of the output file, so the entry's own name "familie.kstf"
    // plays no part in where it lands.
    ASSERT_EQ(zip.pakUitNaar(0, map.filePath("boom.kstf")), Uitpakuitslag::Uitgepakt);
    EXPECT_EQ(lees(map.filePath("boom.kstf")), groot);
    EXPECT_TRUE(zip.sluit());
    // Deflate: the archive is far smaller than what it holds.
    EXPECT_LT(QFileInfo(archief).size(), 10000);
}

// Large files are deflated in 4 MiB blocks on several threads; joined, the blocks must be
// one entry whose contents and CRC (checked by libzip on reading) are the file's.
TEST(ZipArchiefTest, FilesAcrossTheCompressionBlocksReadBackWhole)
{
    constexpr qsizetype Blok = qsizetype(4) << 20;
    QByteArray gemengd;
    gemengd.reserve(9 * (1 << 20) + 77);
    // A fixed seed and unsigned wraparound give the same bytes on every run, so a failure can be
    // repeated.
    uint32_t x = 12345;
    // The text run is 36 bytes, so the loop can end up to 35 bytes past the limit. With 4 MiB
    // blocks the result fills two blocks and leaves a little over 1 MiB for a third.
    while (gemengd.size() < 9 * (1 << 20) + 77) {
        x = x * 1103515245u + 12345u;
        // Runs of text with noise between them, so that matches reach across block ends.
        if ((x >> 16) % 3 == 0)
            gemengd.append("Jansen, Pieter geboren te Amsterdam ");
        else
            gemengd.append(char(x >> 24));
    }
    // Sizes around the block limit: no data at all, exactly one block, one block plus a single
    // byte (so the second block holds 1 byte), several blocks, and one byte in total.
    const ZipInhoud inhoud{
        {"leeg", QByteArray()},
        {"precies", QByteArray(Blok, 'a')},
        {"een-meer", QByteArray(Blok + 1, 'b')},
        {"gemengd", gemengd},
        {"klein", "x"},
    };
    QTemporaryDir map;
    const QString archief = map.filePath("a.ksx");
    ASSERT_TRUE(SchrijfTestarchief(archief, inhoud));

    ClsZipArchief zip;
    ASSERT_TRUE(zip.openLezen(archief)) << zip.foutTekst().toStdString();
    ASSERT_EQ(zip.aantal(), int64_t(inhoud.size()));
    for (int64_t i = 0; i < zip.aantal(); ++i) {
        SCOPED_TRACE(zip.naam(i).toStdString());
        EXPECT_EQ(zip.naam(i), inhoud[size_t(i)].first);
        EXPECT_EQ(zip.grootte(i), uint64_t(inhoud[size_t(i)].second.size()));
        const QString doel = map.filePath("uit-" + QString::number(i));
        ASSERT_EQ(zip.pakUitNaar(i, doel), Uitpakuitslag::Uitgepakt) << zip.foutTekst().toStdString();
        // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of content;
        // SCOPED_TRACE names the entry instead.
        EXPECT_TRUE(lees(doel) == inhoud[size_t(i)].second);
    }
    EXPECT_TRUE(zip.sluit());
    // The runs of one letter shrink to almost nothing.
    EXPECT_LT(QFileInfo(archief).size(), gemengd.size());
}

TEST(ZipArchiefTest, BytesThatDoNotShrinkAreStoredAtTheirSizeAndEveryEntryReadsBackWhole)
{
    // Photographs do not shrink under deflate: such blocks go in as stored deflate blocks,
    // the blocks that do shrink are compressed (also one that begins with noise), in one
    // entry and across entries.
    QByteArray ruis;
    // The shifts and xors below map zero to zero, so the seed must not be 0: the noise would
    // become a run of zero bytes, which shrinks.
    uint64_t x = 0x9E3779B97F4A7C15ull;
    // 4 MiB + 100 KiB is a multiple of 8, so the noise is exactly 4296704 bytes and runs 100 KiB
    // into a second block.
    while (ruis.size() < (qsizetype(4) << 20) + 100 * 1024) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        ruis.append(reinterpret_cast<const char*>(&x), 8);
    }
    // In "foto-dan-tekst" the first block is pure noise and the second starts with 100 KiB of
    // noise before the letters. In "tekst-dan-foto" the first block is all letters and the second
    // holds 1 MiB of letters, then 600 KiB of noise.
    const ZipInhoud inhoud{
        {"foto.jpg", ruis.left(32 * 1024)},
        {"foto-dan-tekst", ruis + QByteArray(qsizetype(2) << 20, 'c')},
        {"tekst-dan-foto", QByteArray(qsizetype(5) << 20, 'd') + ruis.left(600 * 1024)},
        {"kort", ruis.left(300)},
    };
    QTemporaryDir map;
    const QString archief = map.filePath("a.ksx");
    ASSERT_TRUE(SchrijfTestarchief(archief, inhoud));
    ClsZipArchief zip;
    ASSERT_TRUE(zip.openLezen(archief)) << zip.foutTekst().toStdString();
    ASSERT_EQ(zip.aantal(), int64_t(inhoud.size()));
    for (int64_t i = 0; i < zip.aantal(); ++i) {
        SCOPED_TRACE(zip.naam(i).toStdString());
        const QString doel = map.filePath("uit-" + QString::number(i));
        ASSERT_EQ(zip.pakUitNaar(i, doel), Uitpakuitslag::Uitgepakt) << zip.foutTekst().toStdString();
        EXPECT_TRUE(lees(doel) == inhoud[size_t(i)].second);
    }
    EXPECT_TRUE(zip.sluit());
    // The noise takes about its own room once per entry, the runs of one letter next to none.
    const qint64 ruimte = 32 * 1024 + ruis.size() + 600 * 1024 + 300;
    // The noise adds up to 4944172 bytes; with 2% and 64 KiB of slack the limit is 5108591. The 7
    // MiB of letters would break it if they were stored unshrunk.
    EXPECT_LT(QFileInfo(archief).size(), ruimte + ruimte / 50 + 64 * 1024);
}

// A file that is gone by the time the archive is written fails the archive; the old one stays.
TEST(ZipArchiefTest, ASourceFileGoneBeforeTheArchiveIsWrittenLeavesTheOldArchive)
{
    QTemporaryDir map;
    const QString archief = map.filePath("a.ksx");
    schrijf(archief, "oud");
    const QString bron = map.filePath("boom.kstf");
    schrijf(bron, QByteArray(1000, 'z'));
    ClsZipArchief zip;
    ASSERT_TRUE(zip.openSchrijven(archief));
    // A refused add does not spoil the archive being built: the next add on the same object must
    // still succeed.
    EXPECT_FALSE(zip.voegBestandToe(map.filePath("bestaat-niet"), "x"));
    ASSERT_TRUE(zip.voegBestandToe(bron, "boom.kstf"));
    // The file disappears after a successful add, so the failure can only come out at sluit(),
    // whose result callers therefore have to check.
    ASSERT_TRUE(QFile::remove(bron));
    EXPECT_FALSE(zip.sluit());
    EXPECT_FALSE(zip.foutTekst().isEmpty());
    EXPECT_EQ(lees(archief), "oud");
}

TEST(ZipArchiefTest, ExtractionNeverFollowsALinkOnTheWayOrAtTheTarget)
{
    QTemporaryDir map;
    const QString archief = map.filePath("a.ksx");
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"sub/x.jpg", "nieuw"}, {"y.jpg", "nieuw"}}));
    const QString lokaas = map.filePath("lokaas");
    ASSERT_TRUE(QDir().mkpath(lokaas));
    schrijf(lokaas + "/y.jpg", "oud");
    const QString doel = map.filePath("doel");
    ASSERT_TRUE(QDir().mkpath(doel));
    // "sub" now leads to the decoy folder, so following it for "sub/x.jpg" would create x.jpg
    // there. The next link covers the other case, where the last part of the path is itself a link
    // to an existing file.
    ASSERT_TRUE(QFile::link(lokaas, doel + "/sub"));
    ASSERT_TRUE(QFile::link(lokaas + "/y.jpg", doel + "/y.jpg"));

    ClsZipArchief zip;
    ASSERT_TRUE(zip.openLezen(archief));
    EXPECT_EQ(zip.pakUitInMap(0, doel), Uitpakuitslag::Geweigerd);
    EXPECT_TRUE(zip.foutTekst().contains("koppeling")) << zip.foutTekst().toStdString();
    EXPECT_EQ(zip.pakUitInMap(1, doel), Uitpakuitslag::Geweigerd);
    // A followed folder link would show up here as an extra x.jpg, a followed file link in the
    // next check as changed content.
    EXPECT_EQ(QDir(lokaas).entryList(QDir::Files), QStringList{"y.jpg"});
    EXPECT_EQ(lees(lokaas + "/y.jpg"), "oud");
}

TEST(ZipArchiefTest, AnEntryLargerThanDeclaredIsCutOffAndRefused)
{
    QTemporaryDir map;
    const QString archief = map.filePath("a.ksx");
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"bom.jpg", QByteArray(100000, 'b')}}));
    // The entry now claims 10 bytes while its data still unpacks to 100000.
    ASSERT_TRUE(ZetOpgegevenGrootte(archief, "bom.jpg", 10));
    schrijf(map.filePath("bom.jpg"), "oud");

    ClsZipArchief zip;
    ASSERT_TRUE(zip.openLezen(archief)) << zip.foutTekst().toStdString();
    EXPECT_EQ(zip.grootte(0), 10u);
    EXPECT_EQ(zip.pakUitNaar(0, map.filePath("bom.jpg")), Uitpakuitslag::Mislukt);
    // The old file survives, so unpacked data must not reach the target name before the whole
    // entry has proved good.
    EXPECT_EQ(lees(map.filePath("bom.jpg")), "oud");
    // The two files are the archive and the old bom.jpg. QDir::Hidden makes a leftover with a dot
    // name count as well.
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";
}

TEST(ZipArchiefTest, ATruncatedArchiveDoesNotOpen)
{
    QTemporaryDir map;
    const QString archief = map.filePath("a.ksx");
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"familie.kstf", QByteArray(5000, 'f')}}));
    // A zip keeps its central directory at the end, so cutting off the second half removes the
    // list of entries.
    ASSERT_TRUE(KortBestandIn(archief, QFileInfo(archief).size() / 2));
    ClsZipArchief zip;
    EXPECT_FALSE(zip.openLezen(archief));
    EXPECT_TRUE(zip.foutTekst().startsWith(archief));
    EXPECT_FALSE(zip.openLezen(map.filePath("bestaat-niet.ksx")));
}

// A new archive goes in place whole or not at all: every failing write step leaves the old
// archive as it was and no temporary file.
TEST(ZipArchiefTest, EveryFailingWriteStepLeavesTheOldArchiveWhole)
{
    QTemporaryDir map;
    const QString archief = map.filePath("a.ksx");
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"oud.kstf", "oud"}}));
    const QByteArray oud = lees(archief);
    for (Stap stap : {Stap::Open, Stap::Schrijf, Stap::ZoekPositie, Stap::Flush, Stap::HernoemOver}) {
        FoutBestandsdiensten fouten;
        // Declared after fouten, so it is destroyed first and the failing services are never in
        // use after their object is gone.
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.faalBij(stap, 1, ENOSPC);
        EXPECT_FALSE(SchrijfTestarchief(archief, {{"nieuw.kstf", QByteArray(200000, 'n')}})) << static_cast<int>(stap);
        EXPECT_EQ(lees(archief), oud) << static_cast<int>(stap);
        EXPECT_EQ(QDir(map.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.ksx"}) << static_cast<int>(stap);
    }
    // With no failure set, a write to the same path succeeds and replaces the old archive, which
    // shows that the failures above came from the injected steps.
    ASSERT_TRUE(SchrijfTestarchief(archief, {{"nieuw.kstf", "nieuw"}}));
    ClsZipArchief zip;
    ASSERT_TRUE(zip.openLezen(archief));
    EXPECT_EQ(zip.naam(0), "nieuw.kstf");
}

} // namespace
