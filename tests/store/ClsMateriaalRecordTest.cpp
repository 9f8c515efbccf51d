#include "store/ClsMateriaalHoofdvenster.h"
#include "store/ClsMateriaalRecord.h"
#include "store/ClsMateriaalVergelijkRecords.h"
#include "store/NepStamboomContext.h"
#include "store/RecordBytes.h"
#include "util/Nsstringtool.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <vector>

using recordbytes::Zet32;

namespace {

using Sleutels = ClsMateriaalVergelijkRecords::Sleutels;

ClsMateriaalRecord Materiaal(uint32_t id, uint32_t padId, uint32_t omschrijvingId = 0, uint8_t publiek = 0)
{
    ClsMateriaalRecord m(id);
    m.PadId = padId;
    m.OmschrijvingId = omschrijvingId;
    m.Publiek = publiek;
    return m;
}

} // namespace

TEST(ClsMateriaalRecord, SerialisedByTheLayoutTable)
{
    // A new record is zero except for its type, 4, at offset 16.
    std::array<uint8_t, 24> nieuw{};
    Zet32(nieuw, 16, 4);
    EXPECT_EQ(ClsMateriaalRecord().naarBytes(), nieuw);

    ClsMateriaalRecord m(0x80000007u);
    m.PadId = 4;
    m.OmschrijvingId = 8;
    m.Publiek = 1;
    m.Type = ClsMateriaalRecord::Geluid;
    m.Gereserveerd = 20;
    std::array<uint8_t, 24> b{};
    Zet32(b, 0, 0x80000007u);
    Zet32(b, 4, 4);
    Zet32(b, 8, 8);
    b[12] = 1;
    Zet32(b, 16, 3);
    Zet32(b, 20, 20);
    EXPECT_EQ(m.naarBytes(), b);
    std::array<uint8_t, 24> vuil = b;
    // Bytes 13 to 15 are padding between the one-byte public flag and the type; whatever they hold
    // is dropped on reading and written back as zero.
    vuil[13] = vuil[14] = vuil[15] = 0xAB;
    EXPECT_EQ(ClsMateriaalRecord::uitBytes(vuil.data()).naarBytes(), b);
}

TEST(ClsMateriaalRecord, NamesExtensionsAndTypes)
{
    struct Geval {
        const char16_t* pad;
        const char16_t* naam;
        const char16_t* extensie;
        int32_t type;
    };
    // A backslash or a colon ends the folder part, so the dot in "x.y\geluid.WAV" does not start
    // the extension. The extension keeps its dot and its case, while the type ignores case.
    // Without a known extension the type is 4.
    const Geval gevallen[] = {
        {u"a\\foto.JPG", u"foto.JPG", u".JPG", 0},
        {u"C:foto.jpeg", u"foto.jpeg", u".jpeg", 0},
        {u"map/sub\\film.mpe", u"film.mpe", u".mpe", 2},
        {u"x.y\\geluid.WAV", u"geluid.WAV", u".WAV", 3},
        {u"map.d/akte", u"map.d/akte", u".d/akte", 4},   // a forward slash does not separate
        {u"zonder", u"zonder", u"", 4},
        {u"", u"", u"", 4},
    };
    for (const Geval& g : gevallen) {
        const QString pad = QString::fromUtf16(g.pad);
        EXPECT_EQ(ClsMateriaalRecord::Bestandsnaam(pad), QString::fromUtf16(g.naam)) << pad.toStdString();
        EXPECT_EQ(ClsMateriaalRecord::Extensie(pad), QString::fromUtf16(g.extensie)) << pad.toStdString();
        EXPECT_EQ(ClsMateriaalRecord::TypeVanPad(pad), g.type) << pad.toStdString();
    }
}

TEST(ClsMateriaalHoofdvenster, RowAndEventKinds)
{
    const ClsMateriaalHoofdvenster rij(12);
    EXPECT_EQ(rij.Materiaal.Id, 12u);
    EXPECT_EQ(rij.Materiaal.Type, 4);
    EXPECT_EQ(rij.Volgorde, 0);

    // The numbers 0, 81 and 1 belong to none of the three groups, and no number here belongs to
    // more than one.
    for (const int32_t e : {0, 81, 590, 589, 15, 73, 591, 592, 130, 123, 277, 278, 1}) {
        ClsMateriaalHoofdvenster r;
        r.MateriaalGebeurtenis = e;
        const bool geboorte = e == 590 || e == 589 || e == 15;
        const bool overlijden = e == 73 || e == 591 || e == 592;
        const bool relatie = e == 130 || e == 123 || e == 277 || e == 278;
        EXPECT_EQ(r.IsGeboorteGebeurtenis(), geboorte) << e;
        EXPECT_EQ(r.IsOverlijdenGebeurtenis(), overlijden) << e;
        EXPECT_EQ(r.IsRelatieGebeurtenis(), relatie) << e;
    }
}

// Text 6 names a file that is not made, so it stands for a missing file; texts 3, 4, 5 and 7 name
// files of 1, 1024, 0 and 1025 bytes, chosen around the rounding to whole kB.
class MateriaalVolgordeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map.isValid());
        // The location ends in a slash, so a file name can follow it directly.
        boom.lokatie = map.path() + u'/';
        boom.zetTekst(Teksttabel::Materiaal, 1, QStringLiteral("a\\foto.JPG"));
        boom.zetTekst(Teksttabel::Materiaal, 2, QStringLiteral("foto.jpg"));
        boom.zetTekst(Teksttabel::Materiaal, 3, QStringLiteral("een"));
        boom.zetTekst(Teksttabel::Materiaal, 4, QStringLiteral("kilo"));
        boom.zetTekst(Teksttabel::Materiaal, 5, QStringLiteral("leeg"));
        boom.zetTekst(Teksttabel::Materiaal, 6, QStringLiteral("weg"));
        boom.zetTekst(Teksttabel::Materiaal, 7, QStringLiteral("groot"));
        boom.zetTekst(Teksttabel::Materiaal, 8, QStringLiteral("Beschrijving"));
        boom.zetTekst(Teksttabel::Materiaal, 9, QStringLiteral("aantekening"));
        maakBestand("een", 1);
        maakBestand("kilo", 1024);
        maakBestand("leeg", 0);
        maakBestand("groot", 1025);
    }

    void maakBestand(const QString& naam, qsizetype grootte)
    {
        // Opening for writing empties an existing file, so a second call with the same name
        // replaces its contents and size.
        QFile f(map.path() + u'/' + naam);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(grootte, 'x'));
    }

    bool kleiner(const Sleutels& sleutels, const ClsMateriaalRecord& a, const ClsMateriaalRecord& b)
    {
        // Both records are taken in before they are compared. A new object for each call keeps
        // facts of one case out of the next.
        ClsMateriaalVergelijkRecords v(sleutels, &boom);
        v.neemOp(a);
        v.neemOp(b);
        return v(a, b);
    }

    QTemporaryDir map;
    NepStamboomContext boom;
};

TEST_F(MateriaalVolgordeTest, KeysFromATableOfCases)
{
    struct Geval {
        const char* wat;
        Sleutels sleutels;
        ClsMateriaalRecord a, b;
        bool aEerst, bEerst;
    };
    // Sizes round up to whole kB: 1 and 1024 bytes give 1, 1025 gives 2, and both an empty and a
    // missing file give 0. When the keys leave a tie the lower id goes first, and two records with
    // the same id are equal.
    const Geval gevallen[] = {
        {"name, case ignored, then id", {4}, Materiaal(1, 1), Materiaal(2, 2), true, false},
        {"folder part", {3, 4}, Materiaal(1, 1), Materiaal(2, 2), false, true},
        {"extension equal, id decides", {2, 1}, Materiaal(2, 1), Materiaal(1, 2), false, true},
        {"id decides at once", {1, 4}, Materiaal(1, 2), Materiaal(2, 1), true, false},
        {"public last", {6}, Materiaal(2, 0, 0, 0), Materiaal(1, 0, 0, 1), true, false},
        {"public equal: id", {6}, Materiaal(2, 0, 0, 1), Materiaal(1, 0, 0, 1), false, true},
        {"keys end at 0", {0, 4}, Materiaal(1, 2), Materiaal(2, 1), true, false},
        {"unknown key skipped", {11, 5}, Materiaal(1, 0, 8), Materiaal(2, 0, 9), false, true},
        {"description", {5}, Materiaal(2, 0, 9), Materiaal(1, 0, 8), true, false},
        {"missing file first", {7}, Materiaal(2, 6), Materiaal(1, 3), true, false},
        {"1 byte and 1024 bytes are both 1 kB", {9}, Materiaal(1, 3), Materiaal(2, 4), true, false},
        {"missing and empty are both 0 kB", {9}, Materiaal(2, 6), Materiaal(1, 5), false, true},
        {"1025 bytes is 2 kB", {9}, Materiaal(1, 7), Materiaal(2, 4), false, true},
        {"fewer links first", {8}, Materiaal(20, 0), Materiaal(10, 0), true, false},
        {"equal", {4}, Materiaal(1, 1), Materiaal(1, 2), false, false},
    };
    // The count 40000 would turn negative in a signed 16-bit number and wrongly come before 1. The
    // counts must be set before the comparison objects are made.
    boom.materiaalKoppelingen = {{10, 40000}, {20, 1}};
    for (const Geval& g : gevallen) {
        // Each case is asked in both directions, because a tie must give false both ways for a
        // sort to accept the order.
        EXPECT_EQ(kleiner(g.sleutels, g.a, g.b), g.aEerst) << g.wat;
        EXPECT_EQ(kleiner(g.sleutels, g.b, g.a), g.bEerst) << g.wat;
    }
}

TEST_F(MateriaalVolgordeTest, FileFactsAreTakenBeforeTheSort)
{
    std::vector<ClsMateriaalRecord> lijst = {Materiaal(1, 7), Materiaal(2, 6), Materiaal(3, 3), Materiaal(4, 5)};
    // Size goes first; the missing and the empty file tie at 0 kB, and key 7 then puts the missing
    // one ahead.
    ClsMateriaalVergelijkRecords kleiner({9, 7}, &boom);
    for (const ClsMateriaalRecord& m : lijst)
        kleiner.neemOp(m);
    const int vragen = boom.vragen;
    // A file that grows after the facts were taken does not change the order.
    maakBestand("leeg", 5000);
    // Read afresh, the grown file would count as 5 kB and move to the end. The unchanged count
    // below shows that the sort put no further questions to the tree.
    std::sort(lijst.begin(), lijst.end(), kleiner);
    EXPECT_EQ(boom.vragen, vragen);
    std::vector<uint32_t> ids;
    for (const ClsMateriaalRecord& m : lijst)
        ids.push_back(m.Id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{2, 4, 3, 1}));   // 0 kB missing, 0 kB present, 1 kB, 2 kB
}

// The list sorts by Sorteervolgorde; its order must be the comparison's, row for row.
TEST_F(MateriaalVolgordeTest, SorteervolgordeGivesTheOrderOfTheComparison)
{
    // The paths mix case, accents, numbers with and without a leading zero, empty folder or name
    // parts, and a character without width, where a sort key and a direct comparison could easily
    // part ways.
    const char16_t* paden[] = {
        u"Foto.jpg", u"foto.JPG", u"f\u00F6to.jpg", u"F\u00F6to.jpg", u"foto 10.jpg", u"foto 9.jpg",
        u"foto 09.jpg", u"", u"\\", u"map\\foto.jpg", u"Map\\Foto.jpg", u"map\\sub\\x.tif", u"\u00EBen.png",
        u"een.png", u"Een.PNG", u"Z.jpg", u"a.JPEG", u"-a.jpg", u"a-.jpg", u"\u200B", u"IJs.jpg", u"ijs.jpg",
        u"x.", u".jpg", u"naam zonder punt", u"\u00C9\u00E9n\\b.Jpg", u"een\\b.jpg", u"2\\10.gif", u"10\\2.gif"};
    const char16_t* omschrijvingen[] = {u"", u"Doop", u"doop", u"d\u00F3op", u"Akte 2", u"akte 12", u"\u200B"};
    // Text ids from 100 on, so that they meet none of the fixture's.
    const uint32_t aantalPaden = std::size(paden);
    for (uint32_t i = 0; i < aantalPaden; ++i)
        boom.zetTekst(Teksttabel::Materiaal, 100 + i, QString::fromUtf16(paden[i]));
    for (uint32_t i = 0; i < std::size(omschrijvingen); ++i)
        boom.zetTekst(Teksttabel::Materiaal, 200 + i, QString::fromUtf16(omschrijvingen[i]));
    boom.zetTekst(Teksttabel::Materiaal, 300, QStringLiteral("kilo"));   // an existing file
    std::vector<ClsMateriaalRecord> rijen;
    // Ids out of order; every path twice (equal keys, the id decides), some on a file.
    for (uint32_t i = 0; i < 2 * aantalPaden + 3; ++i) {
        // Since 101 is prime and there are 61 rows, no id occurs twice: the first are 1, 38, 75
        // and 11. Equal ids would leave ties, whose order std::sort does not fix.
        const uint32_t id = (i * 37) % 101 + 1;
        // The last three rows share text 300, the one path here with a file on disk, so keys 7 and
        // 9 have something to separate.
        const uint32_t pad = i < 2 * aantalPaden ? 100 + i % aantalPaden : 300;
        rijen.push_back(Materiaal(id, pad, 200 + i % std::size(omschrijvingen), uint8_t(i % 3 == 0)));
        boom.materiaalKoppelingen[id] = i % 4;
    }
    // The sets include an unknown key, a 0 before another key, the id ahead of other keys, eight
    // keys in a row and no keys at all.
    const Sleutels sleutelsets[] = {{4}, {3, 4}, {2, 5}, {5, 4}, {6, 2, 3}, {7, 9, 4}, {8, 4}, {11, 5, 4},
                                    {1, 4}, {0, 4}, {4, 1, 3}, {3, 2, 4, 5, 6, 7, 8, 9}, {}};
    for (const bool numeriek : {true, false}) {
        // This setting is shared by the whole program, so the comparison object is made after it
        // changes, once for each key set.
        Nsstringtool::UseNumericCollation = numeriek;
        for (const Sleutels& sleutels : sleutelsets) {
            ClsMateriaalVergelijkRecords v(sleutels, &boom);
            for (const ClsMateriaalRecord& m : rijen)
                v.neemOp(m);
            std::vector<ClsMateriaalRecord> verwacht = rijen;
            std::sort(verwacht.begin(), verwacht.end(), v);
            std::vector<uint32_t> idsVerwacht, ids;
            for (const ClsMateriaalRecord& m : verwacht)
                idsVerwacht.push_back(m.Id);
            // The result holds positions in rijen, not ids, and must be looked up there; rijen
            // itself has to keep its order until then.
            for (const uint32_t plek : v.Sorteervolgorde(rijen))
                ids.push_back(rijen[plek].Id);
            EXPECT_EQ(ids, idsVerwacht) << numeriek << " key " << sleutels[0] << ',' << sleutels[1];
        }
    }
    // Put back for the tests that run later in the same process; the checks in the loop do not
    // stop the test, so a failed one still reaches this line.
    Nsstringtool::UseNumericCollation = true;
    EXPECT_TRUE(ClsMateriaalVergelijkRecords({4}, &boom).Sorteervolgorde({}).empty());
}
