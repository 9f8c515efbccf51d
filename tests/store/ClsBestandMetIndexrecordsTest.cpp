/*
 * Runs the templated index and join tables against real files and compares what lands on disk byte
 * for byte with images built by hand. A table object is opened on a path, loaded with leesBestand,
 * changed, and then written at once in mode 1 or only by bewaar in mode 0. Small structs pair a
 * way to make record k with its expected bytes, so one typed test covers the different record
 * kinds, while other tests inject a fault into one file step and check file, memory and log
 * afterwards. The tests lean on global switches for debug lines, saving and write access, and on a
 * fixture that supplies the folder and the log lines.
 */
#include "store/ClsBestandMetIndexrecords.h"

#include "IndextabelTesthulp.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsThreadId.h"
#include "store/ClsBestandMetJoinrecords.h"
#include "store/ClsFeitJoinRecord.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsIndexRecord.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsMateriaalJoinRecord.h"
#include "store/ClsMyHeritageMatchIndexRecord.h"
#include "store/ClsMyHeritageValueAddIndexRecord.h"
#include "store/ClsRelatieIndexRecord.h"

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using Sleuteltabel = ClsBestandMetIndexrecords<ClsIndexRecord, ClsIndexRecordVergelijk>;
using Koppelingtabel = ClsBestandMetIndexrecords<ClsKoppelingRecord, ClsKoppelingRecordIdVergelijk>;

// Keys that sort 1, 2, 3 only when compared unsigned.
uint32_t sleutel(uint32_t k)
{
    // Valid for k from 0 to 3 only, a larger k reads past the array. Compared as signed numbers
    // 0x80000000 would be the lowest value, and records 1, 2, 3 would come out as 3, 1, 2.
    constexpr uint32_t sleutels[] = {0, 7, 0x7FFFFFFFu, 0x80000000u};
    return sleutels[k];
}

// Each kind of index and join table: how to make record k (keys ascending with k, padding
// not zero in memory) and its bytes as the layout puts them in the file.
struct Sleutel {
    using Tabel = Sleuteltabel;
    // The record number differs from the key, so swapped fields or a record that lost its own
    // number show up in the byte comparison.
    static ClsIndexRecord maak(uint32_t k) { return {sleutel(k), k + 100}; }
    static QByteArray bytes(uint32_t k) { return Bytes().u32(sleutel(k)).u32(k + 100); }
};
struct Koppeling {
    using Tabel = Koppelingtabel;
    static ClsKoppelingRecord maak(uint32_t k)
    {
        ClsKoppelingRecord r(sleutel(k));
        r.Persoon2Id = k + 1;
        r.RelatieId = k + 2;
        // Negative on purpose: a role read or widened as unsigned would no longer match the i16 in
        // the expected bytes.
        r.KoppelingRol = static_cast<int16_t>(-static_cast<int>(k));
        // Rubbish in the padding, while bytes() expects two zero bytes there. A write that copied
        // the struct straight from memory would fail on these two values.
        r.opvulling[0] = 0xAB;
        r.opvulling[1] = 0xCD;
        r.Zekerheid = static_cast<int32_t>(k + 3);
        r.Koppelingsoort = -static_cast<int32_t>(k + 4);
        r.Volgorde = static_cast<int32_t>(k + 5);
        r.Gereserveerd = k + 6;
        return r;
    }
    static QByteArray bytes(uint32_t k)
    {
        // Adds up to 32 bytes: three ids of 4, the role of 2 with 2 of padding, then four fields
        // of 4. Tests below count on that size for truncated files.
        return Bytes()
            .u32(sleutel(k))
            .u32(k + 1)
            .u32(k + 2)
            .i16(static_cast<int16_t>(-static_cast<int>(k)))
            .nul(2)
            .i32(static_cast<int32_t>(k + 3))
            .i32(-static_cast<int32_t>(k + 4))
            .i32(static_cast<int32_t>(k + 5))
            .u32(k + 6);
    }
};
struct Relatie {
    using Tabel = ClsBestandMetIndexrecords<ClsRelatieIndexRecord, ClsRelatieIndexRecordVergelijk>;
    // The sort key is the fourth field here, not the first as in the other kinds.
    static ClsRelatieIndexRecord maak(uint32_t k) { return {k + 1, k + 2, k + 3, sleutel(k), k + 4}; }
    static QByteArray bytes(uint32_t k) { return Bytes().u32(k + 1).u32(k + 2).u32(k + 3).u32(sleutel(k)).u32(k + 4); }
};
struct Match {
    using Tabel = ClsBestandMetIndexrecords<ClsMyHeritageMatchIndexRecord, ClsMyHeritageMatchIndexRecordVergelijk>;
    static ClsMyHeritageMatchIndexRecord maak(uint32_t k) { return {sleutel(k), -static_cast<int32_t>(k), k + 3}; }
    static QByteArray bytes(uint32_t k) { return Bytes().u32(sleutel(k)).i32(-static_cast<int32_t>(k)).u32(k + 3); }
};
struct ValueAdd {
    using Tabel = ClsBestandMetIndexrecords<ClsMyHeritageValueAddIndexRecord, ClsMyHeritageValueAddIndexRecordVergelijk>;
    static ClsMyHeritageValueAddIndexRecord maak(uint32_t k)
    {
        // The second value stays 1 and the third falls as k rises, so the ascending order of the
        // records rests on the first field alone.
        return ClsMyHeritageValueAddIndexRecord::InitAt(sleutel(k), 1, -static_cast<int32_t>(k), k + 3);
    }
    static QByteArray bytes(uint32_t k) { return Bytes().u32(sleutel(k)).i32(1).i32(-static_cast<int32_t>(k)).u32(k + 3); }
};
struct FeitJoin {
    using Tabel = ClsBestandMetJoinrecords<ClsFeitJoinRecord>;
    static ClsFeitJoinRecord maak(uint32_t k) { return {sleutel(k), 1, k + 20, 4}; }
    static QByteArray bytes(uint32_t k) { return Bytes().u32(sleutel(k)).i32(1).u32(k + 20).i32(4); }
};
struct GroepJoin {
    using Tabel = ClsBestandMetJoinrecords<ClsGroepJoinRecord>;
    static ClsGroepJoinRecord maak(uint32_t k) { return {sleutel(k), 6, k + 20, 1}; }
    static QByteArray bytes(uint32_t k) { return Bytes().u32(sleutel(k)).i32(6).u32(k + 20).i32(1); }
};
struct MateriaalJoin {
    using Tabel = ClsBestandMetJoinrecords<ClsMateriaalJoinRecord>;
    static ClsMateriaalJoinRecord maak(uint32_t k)
    {
        ClsMateriaalJoinRecord r(sleutel(k), 1, k + 20, 5);
        r.Volgorde = static_cast<int32_t>(k);
        r.OmschrijvingId = k + 1;
        r.Publiek = 1;
        // Three bytes of padding follow the one-byte Publiek to bring the next field to a multiple
        // of four. They are filled here and expected as zeros in the file.
        r.opvulling[0] = r.opvulling[1] = r.opvulling[2] = 0xEE;
        r.MateriaalGebeurtenis = 81;
        r.GebeurtenisId = k + 2;
        return r;
    }
    static QByteArray bytes(uint32_t k)
    {
        return Bytes()
            .u32(sleutel(k))
            .i32(1)
            .u32(k + 20)
            .i32(5)
            .i32(static_cast<int32_t>(k))
            .u32(k + 1)
            .u8(1)
            .nul(3)
            .i32(81)
            .u32(k + 2);
    }
};

// Builds the expected file in the order of the arguments and does not sort, so a caller must list
// the keys as the table would write them. An empty list gives the header alone.
template <typename S>
QByteArray bestandMet(std::initializer_list<uint32_t> ks)
{
    Bytes b;
    b.header();
    for (uint32_t k : ks)
        b.plus(S::bytes(k));
    return b;
}

} // namespace

// ---- Every kind of table: created, written, closed, opened and read back, byte for byte.

template <typename S>
class IndextabelSoortTest : public IndextabelTest {};

using Soorten = ::testing::Types<Sleutel, Koppeling, Relatie, Match, ValueAdd, FeitJoin, GroepJoin, MateriaalJoin>;
TYPED_TEST_SUITE(IndextabelSoortTest, Soorten);

// Follows one table through its whole life in mode 1, then loads the file with a second object, so
// that nothing can pass because it was still in the first object's memory.
TYPED_TEST(IndextabelSoortTest, RondgangLevertBestandVolgensDeIndeling)
{
    using S = TypeParam;
    using Tabel = typename S::Tabel;
    // The fixture is a base class that depends on the type parameter, so its members are found
    // only through this->.
    const QString naam = this->pad(u"boom_x.ksf"_s);
    {
        Tabel tabel(u"Test index"_s, 22, 1);
        tabel.open(naam);
        // Opening a missing file creates it with no bytes at all. The header arrives with the
        // first write, and the load below has to accept the zero length as an empty table.
        EXPECT_EQ(QFile(naam).size(), 0);
        EXPECT_TRUE(isAlleenLezen(naam));
        ASSERT_TRUE(tabel.leesBestand());
        EXPECT_EQ(tabel.aantal(), 0u);

        // Given as 3, 1, 2 and expected on disk as 1, 2, 3: the batch has to be sorted on the way
        // in.
        const std::vector<typename Tabel::Record> nieuw{S::maak(3), S::maak(1), S::maak(2)};
        ASSERT_TRUE(tabel.voegRecordsToe(nieuw));
        EXPECT_EQ(leesInhoud(naam), bestandMet<S>({1, 2, 3}));
        // The file is read-only after a write as well as after the open, so a later save must be
        // able to replace a read-only file.
        EXPECT_TRUE(isAlleenLezen(naam));
        EXPECT_TRUE(heeftArchief(naam));
        EXPECT_TRUE(tabel.dirty());
        tabel.sluit();
        // Closing drops the records from memory and leaves the file as the last write made it.
        EXPECT_EQ(tabel.aantal(), 0u);
        EXPECT_EQ(leesInhoud(naam), bestandMet<S>({1, 2, 3}));
    }
    Tabel weer(u"Test index"_s, 22, 1);
    weer.open(naam);
    ASSERT_TRUE(weer.leesBestand());
    ASSERT_EQ(weer.aantal(), 3u);
    // The memory image is compared including its padding, which is zero after a load because the
    // file holds zeros there. Position k - 1 belongs to record k since positions count from 0.
    for (uint32_t k = 1; k <= 3; ++k)
        EXPECT_EQ(geheugenbeeld(weer.record(static_cast<int32_t>(k - 1))), S::bytes(k)) << "record " << k;
    // The flag is raised by a write, and loading alone leaves it down.
    EXPECT_FALSE(weer.dirty());

    // An empty table is the header alone.
    ASSERT_TRUE(weer.verwijderReeks(0, 3, true));
    // The end of the range is exclusive, so 0 to 3 took away all three records. The header stays:
    // the file does not go back to zero length.
    EXPECT_EQ(leesInhoud(naam), Bytes().header().bytes());
}

TYPED_TEST(IndextabelSoortTest, BestandVanEenAnderProgrammaWordtGelezenZoalsHetStaat)
{
    using S = TypeParam;
    const QString naam = this->pad(u"boom_x.ksf"_s);
    // A header whose words are not zero is never looked at.
    zetInhoud(naam, Bytes().u32(0xDEADBEEF).nul(16).plus(S::bytes(1)).plus(S::bytes(2)));
    typename S::Tabel tabel(u"Test"_s, 1, 1);
    tabel.open(naam);
    ASSERT_TRUE(tabel.leesBestand());
    ASSERT_EQ(tabel.aantal(), 2u);
    EXPECT_EQ(geheugenbeeld(tabel.record(1)), S::bytes(2));
    // The odd header must not count as damage either.
    EXPECT_EQ(this->aantalRegels(u"CORRUPT|"_s), 0);
}

// ---- Opening.

TEST_F(IndextabelTest, OpenOpOntbrekendeMapMeldtBestandNietAanwezig)
{
    Sleuteltabel tabel(u"Groep index"_s, 19, 1);
    const QString naam = pad(u"bestaat-niet/boom_gri.ksf"_s);
    try {
        tabel.open(naam);
        FAIL() << "geen fout";
    } catch (const ClsTabelFout& fout) {
        // The message carries the full path as it was given to open.
        EXPECT_EQ(fout.melding(), u"Bestand "_s + naam + u" is niet aanwezig"_s);
    }
    // The name is kept although open threw, so a caller can still ask which file was meant.
    EXPECT_EQ(tabel.bestandsnaam(), naam);
    EXPECT_EQ(aantalRegels(u"FOUT|Bestand "_s + naam + u" is niet aanwezig"_s), 1);
}

TEST_F(IndextabelTest, OpenLogtInitialisatie)
{
    Sleuteltabel tabel(u"Groep index"_s, 19, 1);
    const QString naam = pad(u"boom_gri.ksf"_s);
    tabel.open(naam);
    EXPECT_EQ(aantalRegels(u"DEBUG|"_s + naam + u" alias 'Groep index': initialized"_s), 1);
}

// Side files at open: what an interrupted write of either format leaves beside the table.
struct ZijbestandGeval {
    // Doubles as the name of the generated test, so it must be unique and made of letters and
    // digits only.
    const char* naam;
    int hoofd;            // -1 missing, else the number of whole records; -2 a partial file
    bool oud;             // "<name>old" holds the two records of the previous write
    bool tijdelijk;       // a temporary of an interrupted save of ours
    uint32_t verwacht;    // records loaded
};
// GoogleTest finds this function by the type of its argument and prints the case by name instead
// of as raw bytes.
void PrintTo(const ZijbestandGeval& g, std::ostream* uit)
{
    *uit << g.naam;
}

class ZijbestandTest : public IndextabelTest, public ::testing::WithParamInterface<ZijbestandGeval> {};

TEST_P(ZijbestandTest, WordtBijOpenenOpgelostEnBlokkeertGeenSchrijven)
{
    // The files are laid out before the open, because the open itself has to sort them out. The
    // main file gets key 3 and the old one keys 1 and 2, so the record count tells which of the
    // two was kept.
    const ZijbestandGeval& g = GetParam();
    const QString naam = pad(u"boom_cii.ksf"_s);
    const QByteArray vorig = bestandMet<Sleutel>({1, 2});
    // The half file is 20 + 8 + 3 = 31 bytes: a header, one whole record and three bytes of a
    // second. A value of -1 matches none of the branches, so no main file is made.
    if (g.hoofd == -2)
        zetInhoud(naam, bestandMet<Sleutel>({1}).append("\x01\x02\x03", 3));
    else if (g.hoofd == 0)
        zetInhoud(naam, QByteArray());
    else if (g.hoofd > 0)
        zetInhoud(naam, bestandMet<Sleutel>({3}));
    if (g.oud)
        zetInhoud(naam + u"old"_s, vorig);
    if (g.tijdelijk)
        zetInhoud(naam + u".~1a2b"_s, bestandMet<Sleutel>({1}));

    Sleuteltabel tabel(u"Conditie index"_s, 11, 1);
    tabel.open(naam);
    // The side files must be gone right after the open, before any load or write.
    EXPECT_FALSE(QFile::exists(naam + u"old"_s));
    EXPECT_FALSE(QFile::exists(naam + u".~1a2b"_s));
    EXPECT_TRUE(isAlleenLezen(naam));
    ASSERT_TRUE(tabel.leesBestand());
    EXPECT_EQ(tabel.aantal(), g.verwacht);

    // The next write goes through and leaves no side file.
    ASSERT_GE(tabel.voegRecordToe(ClsIndexRecord(9, 9)), 0);
    // A header of 20 bytes and 8 for each record: with 2 records loaded and 1 added the file is 20
    // + 24 = 44 bytes.
    EXPECT_EQ(static_cast<uint64_t>(QFile(naam).size()), 20u + 8u * (g.verwacht + 1));
    // Listing the folder by the stem of the name also catches a temporary file whose suffix the
    // test does not know.
    EXPECT_EQ(QDir(m_map.path()).entryList(QDir::Files).filter(u"boom_cii"_s), QStringList{u"boom_cii.ksf"_s});
}

// The expected count shows the rule. The old file wins when the main file is missing, empty or
// does not end on a whole record, which gives 2. A whole main file wins over any side file, which
// gives 1. With nothing there the table starts empty.
INSTANTIATE_TEST_SUITE_P(
    Toestanden, ZijbestandTest,
    ::testing::Values(
        // The earlier format's write was cut short before the new file was complete.
        ZijbestandGeval{"OudZonderHoofd", -1, true, false, 2}, ZijbestandGeval{"OudMetLeegHoofd", 0, true, false, 2},
        ZijbestandGeval{"OudMetHalfHoofd", -2, true, false, 2},
        // The new file was complete, only the removal of the old one was missed.
        ZijbestandGeval{"OudMetHeelHoofd", 1, true, false, 1},
        ZijbestandGeval{"TijdelijkMetHeelHoofd", 1, false, true, 1},
        ZijbestandGeval{"NietsAanwezig", -1, false, false, 0}),
    [](const auto& info) { return std::string(info.param.naam); });

// ---- Loading damaged files: never a read past the end, a CORRUPT line where it is damaged.

TEST_F(IndextabelTest, KorterDanDeHeaderIsLeegEnBeschadigd)
{
    const QString naam = pad(u"boom_kp.ksf"_s);
    // The two ends of the range: a single byte, and 19, the longest file that still falls short of
    // the 20-byte header.
    for (int lengte : {1, 19}) {
        zetInhoud(naam, QByteArray(lengte, '\x7F'));
        Koppelingtabel tabel(u"Koppelingen index"_s, 22, 1);
        tabel.open(naam);
        ASSERT_TRUE(tabel.leesBestand());
        EXPECT_EQ(tabel.aantal(), 0u);
    }
    // Each of the two loads reports its damage once, and neither of them throws.
    EXPECT_EQ(aantalRegels(u"CORRUPT|Koppelingen index: lengte van"_s), 2);
}

TEST_F(IndextabelTest, HeaderAlleenOfMinderDanEenRecordIsLeeg)
{
    const QString naam = pad(u"boom_kp.ksf"_s);
    // With 31 bytes after the header the file is one byte short of a single 32-byte link record,
    // so reading a record there would run past the end.
    for (int extra : {0, 31}) {
        zetInhoud(naam, Bytes().header().nul(extra));
        Koppelingtabel tabel(u"Koppelingen index"_s, 22, 1);
        tabel.open(naam);
        ASSERT_TRUE(tabel.leesBestand());
        EXPECT_EQ(tabel.aantal(), 0u);
    }
}

TEST_F(IndextabelTest, RestbytesNaHetLaatsteRecordVervallenBijDeVolgendeSchrijfslag)
{
    const QString naam = pad(u"boom_kp.ksf"_s);
    // The file is 20 + 64 + 5 = 89 bytes. The two whole records count, the five bytes behind them
    // belong to none.
    zetInhoud(naam, bestandMet<Koppeling>({1, 2}).append(QByteArray(5, '\x11')));
    Koppelingtabel tabel(u"Koppelingen index"_s, 22, 1);
    tabel.open(naam);
    ASSERT_TRUE(tabel.leesBestand());
    EXPECT_EQ(tabel.aantal(), 2u);
    EXPECT_EQ(aantalRegels(u"CORRUPT|Koppelingen index: lengte van"_s), 1);
    // Saving writes from memory, where the loose bytes were never taken in. That drops them from
    // the file without any change to the records.
    ASSERT_TRUE(tabel.bewaar());
    EXPECT_EQ(leesInhoud(naam), bestandMet<Koppeling>({1, 2}));
}

TEST_F(IndextabelTest, RecordsBuitenVolgordeWordenGesorteerd)
{
    const QString naam = pad(u"boom_cii.ksf"_s);
    // Pairs of key and record number: 9/1, 3/2, 5/3, 3/4. Sorted they become 3/2, 3/4, 5/3, 9/1,
    // which puts key 5 at position 2.
    zetInhoud(naam, Bytes().header().u32(9).u32(1).u32(3).u32(2).u32(5).u32(3).u32(3).u32(4));
    Sleuteltabel tabel(u"Conditie index"_s, 11, 1);
    tabel.open(naam);
    ASSERT_TRUE(tabel.leesBestand());
    const auto r = tabel.records();
    ASSERT_EQ(r.size(), 4u);
    // Stable: the two records of key 3 keep the order they had.
    EXPECT_EQ(r[0].SleutelId, 3u);
    EXPECT_EQ(r[0].Recordnummer, 2u);
    EXPECT_EQ(r[1].Recordnummer, 4u);
    EXPECT_EQ(r[3].SleutelId, 9u);
    // The search relies on sorted records, so it would miss keys if the load kept the file's own
    // order.
    EXPECT_EQ(tabel.zoek(ClsIndexRecord(5, 0)), 2);
    EXPECT_EQ(aantalRegels(u"CORRUPT|Conditie index: records van"_s), 1);
}

TEST_F(IndextabelTest, LeesfoutenGevenEenFoutMetMeldingEnLegeTabel)
{
    const QString naam = pad(u"boom_cii.ksf"_s);
    zetInhoud(naam, bestandMet<Sleutel>({1, 2, 3}));
    Sleuteltabel tabel(u"Conditie index"_s, 11, 1);
    tabel.open(naam);
    // Debug lines use the same file services, so one of them could take the fault that is meant
    // for the table.
    Nskestrum::DebugLogging = false;
    FoutBestandsdiensten fouten;
    // Declared after fouten, so it is destroyed first and does not outlast the object it works
    // with. Faults armed on fouten later still take effect through it.
    TijdelijkeBestandsdiensten actief(fouten);

    fouten.faalBij(FoutBestandsdiensten::Stap::Lees, 1);
    try {
        tabel.leesBestand();
        FAIL() << "geen fout";
    } catch (const ClsTabelFout& fout) {
        EXPECT_EQ(fout.melding(), u"Lezen van indexrecords niet gelukt voor Conditie index"_s);
    }
    EXPECT_EQ(tabel.aantal(), 0u);

    // Now the open fails before anything is read. It throws the same type, but its message is
    // another one, as the counts below show.
    fouten.faalBij(FoutBestandsdiensten::Stap::Open, 1);
    EXPECT_THROW(tabel.leesBestand(), ClsTabelFout);
    EXPECT_EQ(tabel.aantal(), 0u);
    EXPECT_EQ(aantalRegels(u"FOUT|Lezen van indexrecords niet gelukt voor Conditie index"_s), 1);
    // One line for the failed read and one for the failed open: each failure is logged a single
    // time.
    EXPECT_EQ(aantalRegels(u"FOUT|"_s), 2);

    // Nothing was held open: the next load reads the file.
    ASSERT_TRUE(tabel.leesBestand());
    // No call to herstel was needed, as an armed fault is spent once it has struck.
    EXPECT_EQ(tabel.aantal(), 3u);
}

// ---- Writing: a failure at any step leaves the old file whole and the memory as it was.

struct Schrijfstap {
    const char* naam;
    FoutBestandsdiensten::Stap stap;
};
void PrintTo(const Schrijfstap& s, std::ostream* uit)
{
    *uit << s.naam;
}

class SchrijffoutTest : public IndextabelTest, public ::testing::WithParamInterface<Schrijfstap> {};

// In mode 1 adding a record also writes the file, so a failed write has to undo the insertion in
// memory as well. Otherwise memory and file would disagree, and the next save would quietly write
// a record whose addition was reported as failed.
TEST_P(SchrijffoutTest, LeavesThePreviousFileWholeAndTheTableUnchanged)
{
    const QString naam = pad(u"boom_kp.ksf"_s);
    Koppelingtabel tabel(u"Koppelingen index"_s, 22, 1);
    tabel.open(naam);
    ASSERT_TRUE(tabel.voegRecordsToe(std::vector{Koppeling::maak(1), Koppeling::maak(2)}));
    const QByteArray vorig = leesInhoud(naam);

    Nskestrum::DebugLogging = false;   // the log writes through the same services
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(GetParam().stap, 1);
    EXPECT_THROW(tabel.voegRecordToe(Koppeling::maak(3)), ClsTabelFout);
    // Takes the fault away, so the checks below see what the failed save left and are not hit by
    // it themselves.
    fouten.herstel();

    EXPECT_EQ(leesInhoud(naam), vorig);
    EXPECT_EQ(tabel.aantal(), 2u);
    EXPECT_TRUE(isAlleenLezen(naam));
    // Any temporary file of the failed save must have been cleared away, whichever step it stopped
    // at.
    EXPECT_EQ(QDir(m_map.path()).entryList(QDir::Files).filter(u"boom_kp"_s), QStringList{u"boom_kp.ksf"_s});
    EXPECT_EQ(aantalRegels(u"FOUT|Schrijven van indexrecords niet gelukt voor Koppelingen index"_s), 1);

    // A second object loads the same path while the first is still open, which shows that the file
    // on disk is usable by itself.
    Koppelingtabel weer(u"Koppelingen index"_s, 22, 1);
    weer.open(naam);
    ASSERT_TRUE(weer.leesBestand());
    EXPECT_EQ(weer.aantal(), 2u);

    // Nothing is left to block the next write.
    EXPECT_EQ(tabel.voegRecordToe(Koppeling::maak(3)), 2);
    EXPECT_EQ(leesInhoud(naam), bestandMet<Koppeling>({1, 2, 3}));
}

// The steps stand in the order a save takes them, up to and including the rename. Until the rename
// succeeds the old file is untouched, which is why the same outcome can be demanded for all five.
// The flush of the folder comes after it and ends differently, so it has its own test.
INSTANTIATE_TEST_SUITE_P(Stappen, SchrijffoutTest,
                         ::testing::Values(Schrijfstap{"Aanmaken", FoutBestandsdiensten::Stap::Open},
                                           Schrijfstap{"Schrijven", FoutBestandsdiensten::Stap::Schrijf},
                                           Schrijfstap{"Fsync", FoutBestandsdiensten::Stap::Flush},
                                           Schrijfstap{"Sluiten", FoutBestandsdiensten::Stap::Sluit},
                                           Schrijfstap{"Hernoemen", FoutBestandsdiensten::Stap::HernoemOver}),
                         [](const auto& info) { return std::string(info.param.naam); });

TEST_F(IndextabelTest, MislukteMapflushNaHetHernoemenHoudtDeNieuweInhoud)
{
    const QString naam = pad(u"boom_kp.ksf"_s);
    Koppelingtabel tabel(u"Koppelingen index"_s, 22, 1);
    tabel.open(naam);
    Nskestrum::DebugLogging = false;
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    // This step follows the rename, so the new file is already in place when it fails. Rolling
    // memory back at this point would make it differ from the file.
    fouten.faalBij(FoutBestandsdiensten::Stap::FlushMap, 1);
    // Reported as a failure, yet memory keeps the change that the file already holds.
    EXPECT_THROW(tabel.voegRecordToe(Koppeling::maak(1)), ClsTabelFout);
    EXPECT_EQ(leesInhoud(naam), bestandMet<Koppeling>({1}));
    EXPECT_EQ(tabel.aantal(), 1u);
}

TEST_F(IndextabelTest, MislukteBatchNeemtAllesTerug)
{
    const QString naam = pad(u"boom_cii.ksf"_s);
    Sleuteltabel tabel(u"Conditie index"_s, 11, 1);
    tabel.open(naam);
    // Key 2 is in the table first, and the failing batch has keys on both sides of it. The
    // rollback must take out records before and after the old one, not just cut off the end.
    ASSERT_TRUE(tabel.voegRecordsToe(std::vector{Sleutel::maak(2)}));
    Nskestrum::DebugLogging = false;
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1);
    EXPECT_THROW(tabel.voegRecordsToe(std::vector{Sleutel::maak(3), Sleutel::maak(1)}), ClsTabelFout);
    // Armed again because the first failure used up the fault.
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 1);
    // Equal bounds remove the one record at that position, here the only one. When the write fails
    // it has to come back.
    EXPECT_THROW(tabel.verwijderReeks(0, 0, true), ClsTabelFout);
    ASSERT_EQ(tabel.aantal(), 1u);
    EXPECT_EQ(tabel.record(0).SleutelId, sleutel(2));
    EXPECT_EQ(leesInhoud(naam), bestandMet<Sleutel>({2}));
}

TEST_F(IndextabelTest, SchrijvenLogtEnMarkeertGewijzigdOokZonderWijziging)
{
    const QString naam = pad(u"boom_gri.ksf"_s);
    Sleuteltabel tabel(u"Groep index"_s, 19, 0);
    tabel.open(naam);
    // Nothing was loaded or added, yet bewaar still writes: the file grows from 0 bytes to the 20
    // of the header and the table is marked as changed.
    ASSERT_TRUE(tabel.bewaar());
    EXPECT_EQ(leesInhoud(naam), Bytes().header().bytes());
    EXPECT_TRUE(isAlleenLezen(naam));
    EXPECT_TRUE(heeftArchief(naam));
    EXPECT_TRUE(tabel.dirty());
    EXPECT_EQ(aantalRegels(u"DEBUG|Groep index: write"_s), 1);
    EXPECT_EQ(aantalRegels(u"DEBUG|Groep index: dirty true"_s), 1);
}

// ---- Modes, the no-save flag and the write guard.

TEST_F(IndextabelTest, GeheugenmodusSchrijftPasBijBewaar)
{
    const QString naam = pad(u"boom_cii.ksf"_s);
    Sleuteltabel tabel(u"Conditie index"_s, 11, 0);
    tabel.open(naam);
    EXPECT_TRUE(tabel.voegRecordsToe(std::vector{Sleutel::maak(2), Sleutel::maak(1)}));
    EXPECT_EQ(tabel.voegRecordToe(Sleutel::maak(3)), 2);
    // The true asks for a write, but mode 0 overrules it, as the file size below confirms.
    EXPECT_TRUE(tabel.verwijderOpPositie(0, true));
    EXPECT_EQ(QFile(naam).size(), 0);
    // Unsaved changes in memory do not raise the flag, so in this mode it cannot be used to find
    // out whether a save is due.
    EXPECT_FALSE(tabel.dirty());
    ASSERT_TRUE(tabel.bewaar());
    EXPECT_EQ(leesInhoud(naam), bestandMet<Sleutel>({2, 3}));

    // Switching to direct mode writes nothing by itself; the next change does.
    tabel.zetModus(1);
    EXPECT_EQ(tabel.modus(), 1);
    // Position 0, since key 1 goes before the 2 and 3 that were left. This single insertion writes
    // the whole table.
    EXPECT_EQ(tabel.voegRecordToe(Sleutel::maak(1)), 0);
    EXPECT_EQ(leesInhoud(naam), bestandMet<Sleutel>({1, 2, 3}));
}

TEST_F(IndextabelTest, NietBewarenSchrijftNietsTotDeVolgendeSchrijfslag)
{
    const QString naam = pad(u"boom_cii.ksf"_s);
    Sleuteltabel tabel(u"Conditie index"_s, 11, 1);
    tabel.open(naam);
    Nskestrum::NietBewaren = true;
    EXPECT_EQ(tabel.voegRecordToe(Sleutel::maak(1)), 0);
    // With saving switched off, bewaar still reports success, so its result does not prove that
    // anything reached the disk.
    EXPECT_TRUE(tabel.bewaar());
    EXPECT_EQ(QFile(naam).size(), 0);
    Nskestrum::NietBewaren = false;
    // The record added earlier was kept in memory all along and goes out with this first real
    // write.
    ASSERT_TRUE(tabel.bewaar());
    EXPECT_EQ(leesInhoud(naam), bestandMet<Sleutel>({1}));
}

TEST_F(IndextabelTest, SchrijfwachtHoudtElkeWijzigingTegenMaarNietHetLezen)
{
    const QString naam = pad(u"boom_cii.ksf"_s);
    Sleuteltabel tabel(u"Conditie index"_s, 11, 1);
    tabel.open(naam);
    ASSERT_TRUE(tabel.voegRecordsToe(std::vector{Sleutel::maak(1), Sleutel::maak(2)}));
    const QByteArray vorig = leesInhoud(naam);
    const int regelsVoor = regels().size();

    // Read-only mode: every thread is held back, the main thread too.
    TabellenBeperkt = true;
    // A refusal shows only in the result: false, or -1 where a position is returned. Nothing is
    // thrown, and the line count below shows that nothing is logged, so a caller who ignores the
    // result misses it.
    EXPECT_FALSE(tabel.voegRecordsToe(std::vector{Sleutel::maak(3)}));
    EXPECT_EQ(tabel.voegRecordToe(Sleutel::maak(3)), -1);
    EXPECT_FALSE(tabel.schrijfBestand(true));
    EXPECT_FALSE(tabel.bewaar());
    EXPECT_FALSE(tabel.verwijderReeks(0, 1, true));
    EXPECT_FALSE(tabel.verwijderOpPositie(0, true));
    EXPECT_FALSE(tabel.verwijderRecord(Sleutel::maak(1), true));
    EXPECT_FALSE(tabel.zetRecord(0, Sleutel::maak(1)));
    EXPECT_EQ(regels().size(), regelsVoor);
    EXPECT_EQ(tabel.aantal(), 2u);
    EXPECT_EQ(tabel.zoek(Sleutel::maak(2)), 1);
    EXPECT_EQ(tabel.record(1).SleutelId, sleutel(2));
    // Header plus records: 20 + 2 * 8 = 36.
    EXPECT_EQ(tabel.grootte(), 36u);
    EXPECT_EQ(leesInhoud(naam), vorig);

    // A maintenance job: its thread passes, every other is held back.
    Nskestrum::VrijgesteldeThreadId = NsThreadId::huidig();
    EXPECT_EQ(tabel.voegRecordToe(Sleutel::maak(3)), 2);
    // Starts at 0, which is a valid position, so the -1 can come only from the refused call. The
    // thread is joined before the value is read, which keeps the two threads from touching it at
    // once.
    int32_t elders = 0;
    std::thread([&] { elders = tabel.voegRecordToe(ClsIndexRecord(50, 0)); }).join();
    EXPECT_EQ(elders, -1);
    // The record of the exempted thread is in and that of the other thread is not.
    EXPECT_EQ(tabel.aantal(), 3u);
}

// ---- Positions, searches and removals.

class SleuteltabelTest : public IndextabelTest {
protected:
    // Keys 3, 5, 5, 5, 9 with record numbers 0 to 4, in memory mode.
    SleuteltabelTest() : tabel(u"Conditie index"_s, 11, 0)
    {
        // Runs in the constructor, before any SetUp, so the fixture must already be able to give a
        // path at that stage.
        tabel.open(pad(u"boom_cii.ksf"_s));
        tabel.voegRecordsToe(std::vector<ClsIndexRecord>{{3, 0}, {5, 1}, {5, 2}, {5, 3}, {9, 4}});
    }
    std::vector<uint32_t> sleutels() const
    {
        std::vector<uint32_t> s;
        for (const ClsIndexRecord& r : tabel.records())
            s.push_back(r.SleutelId);
        return s;
    }
    // A member of the derived fixture, so it is destroyed before the base fixture and the folder
    // that one holds.
    Sleuteltabel tabel;
};

TEST_F(SleuteltabelTest, EerstePositieGeeftDeEersteVanGelijken)
{
    // The search compares keys only and returns the first of the run of 5s, at positions 1 to 3. A
    // missing key gives -1, whether it falls between two keys, as 4 does, or after the last, as 10
    // does.
    EXPECT_EQ(tabel.zoek({5, 0}), 1);
    EXPECT_EQ(tabel.zoek({4, 0}), -1);
    EXPECT_EQ(tabel.zoek({9, 0}), 4);
    EXPECT_EQ(tabel.zoek({10, 0}), -1);
    // The stored record has number 0, not 7: the record number plays no part in finding it.
    EXPECT_TRUE(tabel.bevat({3, 7}));
    EXPECT_FALSE(tabel.bevat({0, 0}));
    EXPECT_EQ(tabel.recordsMetSleutelVan({5, 0}).size(), 3u);
    Sleuteltabel leeg(u"Groep index"_s, 19, 0);
    // The table was never opened, so searching needs no file and must cope with an empty array.
    EXPECT_EQ(leeg.zoek({0, 0}), -1);
}

TEST_F(SleuteltabelTest, VerwijderenPerReeksPositieEnSleutel)
{
    struct Geval {
        int32_t van, tot;
        std::vector<uint32_t> over;
    };
    // The upper bound is exclusive, except that equal bounds mean the one record at that position.
    // So 1 to 4 removes the three 5s, 1 to 1 removes a single 5, and 4 to 5 removes only the 9.
    for (const Geval& g : {Geval{1, 4, {3, 9}}, Geval{1, 1, {3, 5, 5, 9}}, Geval{0, 5, {}}, Geval{4, 5, {3, 5, 5, 5}}}) {
        Sleuteltabel t(u"Conditie index"_s, 11, 0);
        t.voegRecordsToe(tabel.records());
        EXPECT_TRUE(t.verwijderReeks(g.van, g.tot, false));
        std::vector<uint32_t> s;
        for (const ClsIndexRecord& r : t.records())
            s.push_back(r.SleutelId);
        EXPECT_EQ(s, g.over) << g.van << ", " << g.tot;
    }
    // Of several records with the same key only the first goes. Record number 1 disappears, and
    // number 2 moves up to position 1.
    EXPECT_TRUE(tabel.verwijderRecord({5, 0}, false));
    EXPECT_EQ(sleutels(), (std::vector<uint32_t>{3, 5, 5, 9}));
    EXPECT_EQ(tabel.record(1).Recordnummer, 2u);
    EXPECT_FALSE(tabel.verwijderRecord({4, 0}, false));
}

TEST_F(SleuteltabelTest, OnjuisteReeksenEnPositiesWordenGeweigerd)
{
    const int regelsVoor = regels().size();
    // A wrong position is refused in silence, while a wrong range, further down, also writes a
    // line to the log.
    EXPECT_FALSE(tabel.verwijderOpPositie(5, false));
    EXPECT_FALSE(tabel.verwijderOpPositie(-1, false));
    EXPECT_EQ(regels().size(), regelsVoor);

    // Outside the array, empty, or running backwards.
    for (auto [van, tot] : {std::pair{-1, 2}, {0, 6}, {0, -1}, {5, 5}, {3, 2}})
        EXPECT_FALSE(tabel.verwijderReeks(van, tot, false)) << van << ", " << tot;
    // One line for each refused range. The pair 5, 5 is among them because equal bounds stand for
    // one record and position 5 lies just past the last.
    EXPECT_EQ(aantalRegels(u"FOUT|Te verwijderen reeks in indexbestand onjuist"_s), 5);
    EXPECT_EQ(tabel.aantal(), 5u);
}

TEST_F(SleuteltabelTest, RecordBuitenBereikMeldtDePositiefout)
{
    EXPECT_EQ(tabel.record(4).SleutelId, 9u);
    for (int32_t positie : {-1, 5}) {
        try {
            (void)tabel.record(positie);
            FAIL() << positie;
        } catch (const ClsTabelFout& fout) {
            EXPECT_EQ(fout.melding(), u"Onjuiste indexpositie in: Conditie index"_s);
        }
    }
    EXPECT_THROW((void)tabel.recordOpPositie(5), ClsTabelFout);
    // Two from the loop and one from recordOpPositie, which reports the error with the same text.
    EXPECT_EQ(aantalRegels(u"FOUT|Onjuiste indexpositie in: Conditie index"_s), 3);
}

TEST_F(SleuteltabelTest, InvoegenGaatVoorGelijkeSleutels)
{
    // A new record goes in front of its equals, so it takes position 1 and the older 5s move up.
    // Code that holds on to positions must look them up again after an insertion.
    EXPECT_EQ(tabel.voegRecordToe({5, 77}), 1);
    EXPECT_EQ(tabel.record(1).Recordnummer, 77u);
    EXPECT_EQ(tabel.record(2).Recordnummer, 1u);
    // The table has six records by now, so a key above all others lands at position 6, the end.
    EXPECT_EQ(tabel.voegRecordToe({10, 0}), 6);
    EXPECT_EQ(tabel.voegRecordToe({0, 0}), 0);
}

TEST_F(SleuteltabelTest, ZetRecordBewaartDeVolgorde)
{
    // Replacing is allowed while the key still fits between its neighbours. Here both are 5, so
    // only the record number changes.
    EXPECT_TRUE(tabel.zetRecord(2, {5, 42}));
    EXPECT_EQ(tabel.record(2).Recordnummer, 42u);
    // An 8 at position 2 would stand before the 5 at position 3, and a 6 at position 0 before the
    // 5 at position 1. Either would break the order the searches depend on, so the old record
    // stays.
    EXPECT_FALSE(tabel.zetRecord(2, {8, 0}));
    EXPECT_FALSE(tabel.zetRecord(0, {6, 0}));
    EXPECT_EQ(sleutels(), (std::vector<uint32_t>{3, 5, 5, 5, 9}));
    EXPECT_EQ(aantalRegels(u"FOUT|Conditie index: gewijzigd record past niet op positie"_s), 2);
}

TEST_F(SleuteltabelTest, BatchMetBestaandeSleutelsBehoudtAllesGesorteerd)
{
    EXPECT_TRUE(tabel.voegRecordsToe(std::vector<ClsIndexRecord>{{5, 10}, {1, 11}, {0x80000000u, 12}}));
    // The old four kinds of place are all covered: a key before the rest, one among equals and,
    // compared unsigned, 0x80000000 after the 9.
    EXPECT_EQ(sleutels(), (std::vector<uint32_t>{1, 3, 5, 5, 5, 5, 9, 0x80000000u}));
    // An empty batch still writes in direct mode.
    tabel.zetModus(1);
    EXPECT_TRUE(tabel.voegRecordsToe({}));
    // Eight records of 8 bytes after the header make 84 bytes. The file was empty until now, so
    // the empty batch must have written the records added earlier in mode 0.
    EXPECT_EQ(QFile(tabel.bestandsnaam()).size(), 20 + 8 * 8);
}

// ---- The person-link index: sorted and inserted in the full order of links.

// The bound a new relation id is drawn above: raised by every way a link comes in, read
// back with the file and its journal, never lowered by a removal.
TEST_F(IndextabelTest, AWholeWriteOfSeveralPartsIsEveryRecordInOrderWithoutPaddingAndTheJournalAfterItPlaysBack)
{
    // Two and a half parts of a whole write, each record with padding that is not zero in memory.
    const uint32_t perDeel = uint32_t(ClsBestandbasis::Schrijfdeel / sizeof(ClsKoppelingRecord));
    // The last part is only half full, so the test crosses two part boundaries and also covers a
    // part that is written short.
    const uint32_t aantal = perDeel * 2 + perDeel / 2;
    const auto link = [](uint32_t p) {
        ClsKoppelingRecord r(p);
        r.Persoon2Id = p + 1;
        r.RelatieId = p + 2;
        r.KoppelingRol = -1;
        r.opvulling[0] = 0xAB;
        r.opvulling[1] = 0xCD;
        r.Zekerheid = 3;
        r.Koppelingsoort = -4;
        r.Volgorde = 5;
        r.Gereserveerd = 6;
        return r;
    };
    const auto bytes = [](uint32_t p) {
        return Bytes().u32(p).u32(p + 1).u32(p + 2).i16(-1).nul(2).i32(3).i32(-4).i32(5).u32(6).bytes();
    };
    const QString naam = pad(u"boom_kp.ksf"_s);
    Koppelingtabel tabel(u"Koppelingen index"_s, 22, 1);
    tabel.open(naam);
    ASSERT_TRUE(tabel.leesBestand());
    std::vector<ClsKoppelingRecord> veel;
    for (uint32_t p = 1; p <= aantal; ++p)
        veel.push_back(link(p));
    // Replaces the whole contents in one write. The vector is moved from, so everything after this
    // works out its expectations from aantal and p, not from veel.
    tabel.vervangAlles(std::move(veel));

    const QByteArray inhoud = leesInhoud(naam);
    constexpr qsizetype L = sizeof(ClsKoppelingRecord);
    ASSERT_EQ(inhoud.size(), 20 + qsizetype(aantal) * L);
    EXPECT_EQ(inhoud.left(20), Bytes().header().bytes());
    for (uint32_t p = 1; p <= aantal; ++p) {
        // Checked record by record, with a stop at the first difference, so a shift at a part
        // boundary is reported by its record number.
        const QByteArray record = inhoud.mid(20 + qsizetype(p - 1) * L, L);
        ASSERT_EQ(record, bytes(p)) << "record " << p << " of " << aantal;
    }

    // The journal names the file just written: a change after it is played back at the open.
    ASSERT_GE(tabel.voegRecordToe(link(aantal + 1)), 0);
    ASSERT_TRUE(QFile::exists(naam + u".journaal"_s));
    Koppelingtabel weer(u"Koppelingen index"_s, 22, 1);
    weer.open(naam);
    ASSERT_TRUE(weer.leesBestand());
    // A journal that did not belong to this file would have to show up as damage, so an empty text
    // goes together with the extra record being present.
    EXPECT_TRUE(weer.leesschade().isEmpty()) << weer.leesschade().toStdString();
    ASSERT_EQ(weer.aantal(), aantal + 1);
    // The places where a mistake would show: the first record, the last of part one, the first of
    // part two, the first of part three, and the one that came in through the journal.
    for (const uint32_t p : {1u, perDeel, perDeel + 1, 2 * perDeel + 1, aantal + 1})
        EXPECT_EQ(geheugenbeeld(weer.record(int32_t(p - 1))), bytes(p)) << "record " << p;
}

TEST_F(IndextabelTest, TheLinkTableKeepsHoogsteGevolgdIdThroughEveryWayALinkComesIn)
{
    const auto link = [](uint32_t persoon, uint32_t relatie) {
        ClsKoppelingRecord r(persoon);
        r.Persoon2Id = 1;
        r.RelatieId = relatie;
        return r;
    };
    const QString naam = pad(u"boom_kp.ksf"_s);
    // Reads the table back with a new object, so the bound it returns comes from the file and its
    // journal and not from what tabel remembers.
    const auto heropend = [&] {
        Koppelingtabel weer(u"Koppelingen index"_s, 22, 1);
        weer.open(naam);
        EXPECT_TRUE(weer.leesBestand());
        return weer.hoogsteGevolgdId();
    };
    Koppelingtabel tabel(u"Koppelingen index"_s, 22, 1);
    tabel.open(naam);
    ASSERT_TRUE(tabel.leesBestand());
    EXPECT_EQ(tabel.hoogsteGevolgdId(), 0u);
    ASSERT_TRUE(tabel.voegRecordsToe(std::vector<ClsKoppelingRecord>{link(5, 10), link(3, 30)}));
    EXPECT_EQ(tabel.hoogsteGevolgdId(), 30u);
    // The position is kept because the replacement below needs it. Link 4 comes between links 3
    // and 5.
    const int32_t plek = tabel.voegRecordToe(link(4, 40));
    ASSERT_GE(plek, 0);
    EXPECT_EQ(tabel.hoogsteGevolgdId(), 40u);
    ASSERT_TRUE(tabel.zetRecord(plek, link(4, 45)));
    EXPECT_EQ(tabel.hoogsteGevolgdId(), 45u);
    // Each pair holds the record as it is now and the record that takes its place. The relation id
    // rises from 10 to 50 and has to lift the bound with it.
    const std::pair<ClsKoppelingRecord, ClsKoppelingRecord> verplaatst[] = {{link(5, 10), link(5, 50)}};
    ASSERT_TRUE(tabel.verplaatsRecords(verplaatst));
    EXPECT_EQ(tabel.hoogsteGevolgdId(), 50u);
    const ClsKoppelingRecord weg[] = {link(5, 50)};
    ASSERT_EQ(tabel.verwijderRecords(weg, true).size(), 1u);
    // The highest id still in the table is 45, but the open table remembers 50, so the id of the
    // removed link is not handed out again.
    EXPECT_EQ(tabel.hoogsteGevolgdId(), 50u);
    // A reopened table knows only what is stored. The 50 is gone with its link, which leaves 45.
    EXPECT_EQ(heropend(), 45u);

    // A table large enough for a journal, written whole; a change after it goes to the
    // journal, which the open plays back.
    ASSERT_TRUE(tabel.voegJournaalIn());
    std::vector<ClsKoppelingRecord> veel;
    for (uint32_t p = 1; p <= 3000; ++p)
        veel.push_back(link(p, 60));
    tabel.vervangAlles(std::move(veel));
    EXPECT_EQ(tabel.hoogsteGevolgdId(), 60u);
    ASSERT_GE(tabel.voegRecordToe(link(5000, 70)), 0);
    EXPECT_TRUE(QFile::exists(naam + u".journaal"_s));
    // The 3000 records in the file all carry 60, so 70 can be found only by playing back the
    // journal.
    EXPECT_EQ(heropend(), 70u);
    tabel.sluit();
    // Closing resets the bound along with the records, so it has to be read before sluit.
    EXPECT_EQ(tabel.hoogsteGevolgdId(), 0u);
}

TEST_F(IndextabelTest, KoppelingenStaanInDeVolledigeVolgorde)
{
    auto link = [](uint32_t p1, uint32_t p2, int16_t rol, int32_t zekerheid = 0) {
        ClsKoppelingRecord r(p1);
        r.Persoon2Id = p2;
        r.KoppelingRol = rol;
        r.Zekerheid = zekerheid;
        return r;
    };
    Koppelingtabel tabel(u"Koppelingen index"_s, 22, 0);
    tabel.open(pad(u"boom_kp.ksf"_s));
    // Sorted by first person, then second person, then role: (1,7,1), (7,5,-1), (7,5,3), (7,9,1),
    // (7,12,1), (4294967295,1,1). Person ids compare unsigned, which puts the largest last, and
    // the role compares signed, which puts -1 before 3.
    ASSERT_TRUE(tabel.voegRecordsToe(std::vector{link(7, 12, 1), link(4294967295u, 1, 1), link(7, 5, 3), link(7, 9, 1),
                                                 link(7, 5, -1), link(1, 7, 1)}));
    const auto r = tabel.records();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].Persoon1Id, 1u);
    EXPECT_EQ(r[1].Persoon2Id, 5u);
    EXPECT_EQ(r[1].KoppelingRol, -1);
    EXPECT_EQ(r[2].KoppelingRol, 3);
    EXPECT_EQ(r[3].Persoon2Id, 9u);
    EXPECT_EQ(r[4].Persoon2Id, 12u);
    EXPECT_EQ(r[5].Persoon1Id, 4294967295u);
    // The plain search looks at the first person only and gives the start of that person's run,
    // positions 1 to 4.
    EXPECT_EQ(tabel.zoek(ClsKoppelingRecord(7)), 1);
    EXPECT_EQ(tabel.recordsMetSleutelVan(ClsKoppelingRecord(7)).size(), 4u);

    // The exact search ignores certainty and order value, and finds the first of equals.
    EXPECT_EQ(tabel.zoekExact(link(7, 9, 1, 55)), 3);
    EXPECT_EQ(tabel.zoekExact(link(7, 9, 2)), -1);
    // The same persons and role are already at position 3, so the new link goes in front and the
    // older one moves to position 4.
    EXPECT_EQ(tabel.voegRecordToe(link(7, 9, 1, 55)), 3);
    EXPECT_EQ(tabel.record(3).Zekerheid, 55);

    // Changing the order value in place keeps the array's order.
    ClsKoppelingRecord gewijzigd = tabel.record(4);
    gewijzigd.Volgorde = 8;
    EXPECT_TRUE(tabel.zetRecord(4, gewijzigd));
    // The second person is part of the order. A 1 at position 4 would follow the 9 at position 3,
    // so the change is refused.
    gewijzigd.Persoon2Id = 1;
    EXPECT_FALSE(tabel.zetRecord(4, gewijzigd));
}

TEST_F(IndextabelTest, VoorElkMetSleutelVanVisitsExactlyTheRunRecordsMetSleutelVanCopies)
{
    auto link = [](uint32_t p1, uint32_t p2, int16_t rol) {
        ClsKoppelingRecord r(p1);
        r.Persoon2Id = p2;
        r.KoppelingRol = rol;
        return r;
    };
    Koppelingtabel tabel(u"Koppelingen index"_s, 22, 0);
    tabel.open(pad(u"boom_kp.ksf"_s));
    const auto bezocht = [&tabel](uint32_t persoon) {
        std::vector<ClsKoppelingRecord> r;
        // The record is copied inside the callback, so the result does not depend on how long the
        // reference stays valid.
        tabel.voorElkMetSleutelVan(ClsKoppelingRecord(persoon), [&r](const ClsKoppelingRecord& k) { r.push_back(k); });
        return r;
    };
    const auto gelijk = [](const std::vector<ClsKoppelingRecord>& a, const std::vector<ClsKoppelingRecord>& b) {
        // The sizes are compared first because std::equal with three iterators takes b to be at
        // least as long as a.
        return a.size() == b.size()
               && std::equal(a.begin(), a.end(), b.begin(), [](const ClsKoppelingRecord& x, const ClsKoppelingRecord& y) {
                      return x.Persoon1Id == y.Persoon1Id && x.Persoon2Id == y.Persoon2Id && x.KoppelingRol == y.KoppelingRol;
                  });
    };
    // The walk must also end cleanly on a table without records.
    EXPECT_TRUE(bezocht(7).empty());
    ASSERT_TRUE(tabel.voegRecordsToe(std::vector{link(7, 12, 1), link(4294967295u, 1, 1), link(7, 5, 3), link(7, 9, 1),
                                                 link(7, 5, -1), link(1, 7, 1), link(9, 7, 2)}));
    // The first, a middle and the last person of the table, and ids before, between and
    // after them that have no links.
    for (const uint32_t persoon : {1u, 7u, 9u, 4294967295u, 0u, 5u, 4294967294u}) {
        SCOPED_TRACE(persoon);
        EXPECT_TRUE(gelijk(bezocht(persoon), tabel.recordsMetSleutelVan(ClsKoppelingRecord(persoon))));
    }
    // Fixed numbers next to the comparison above, which would also hold if both methods returned
    // the same wrong run.
    EXPECT_EQ(bezocht(7).size(), 4u);
    EXPECT_EQ(bezocht(7)[1].KoppelingRol, 3);
}

TEST_F(IndextabelTest, KoppelingbestandInGroveVolgordeWordtZonderMeldingGesorteerd)
{
    // Ordered by the first person only, as an older program wrote it.
    const QString naam = pad(u"boom_kp.ksf"_s);
    // Each record is 12 bytes of ids, 2 of role and 18 zeros, 32 in all. Both belong to person 7,
    // with second person 12 ahead of 5.
    zetInhoud(naam, Bytes().header().plus(Bytes().u32(7).u32(12).u32(0).i16(1).nul(18))
                        .plus(Bytes().u32(7).u32(5).u32(0).i16(1).nul(18)));
    Koppelingtabel tabel(u"Koppelingen index"_s, 22, 1);
    tabel.open(naam);
    ASSERT_TRUE(tabel.leesBestand());
    EXPECT_EQ(tabel.record(0).Persoon2Id, 5u);
    // The first persons are in order, so this is not taken for damage. The finer sorting happens
    // in memory without a line in the log.
    EXPECT_EQ(aantalRegels(u"CORRUPT|"_s), 0);
}

// ---- The online-match index tables.

TEST_F(IndextabelTest, ValueAddsVanEenMatchStaanBijElkaar)
{
    using Tabel = ClsBestandMetIndexrecords<ClsMyHeritageValueAddIndexRecord, ClsMyHeritageValueAddIndexRecordVergelijk>;
    using V = ClsMyHeritageValueAddIndexRecord;
    Tabel tabel(u"MyHeritage Value Add index"_s, 28, 0);
    tabel.open(pad(u"boom_mvi.ksf"_s));
    // Record numbers 1 and 3 have the same full key. As a new record goes before its equals, 3
    // ends up ahead of 1 in the list expected below.
    for (const V& v : {V::InitAt(7, 1, 2, 1), V::InitAt(7, 1, 1, 2), V::InitAt(7, 1, 2, 3), V::InitAt(8, 1, 1, 4),
                       V::InitAt(2147483648u, 1, 1, 5)})
        ASSERT_GE(tabel.voegRecordToe(v), 0);
    std::vector<uint32_t> nummers;
    for (const V& v : tabel.records())
        nummers.push_back(v.Recordnummer);
    EXPECT_EQ(nummers, (std::vector<uint32_t>{2, 3, 1, 4, 5}));

    // Compares the first two fields only, so it finds the start of a run whatever the third field
    // holds.
    EXPECT_EQ(tabel.eerstePositieVanMatch(V::Init(7, 1)), 0);
    EXPECT_EQ(tabel.eerstePositieVanMatch(V::Init(7, 2)), -1);
    EXPECT_EQ(tabel.eerstePositieVanMatch(V::Init(8, 1)), 3);
    // The ordinary search includes the third field, and no record matches the one that Init leaves
    // there. To find a whole match, use the methods made for that.
    EXPECT_EQ(tabel.zoek(V::Init(7, 1)), -1);
    EXPECT_EQ(tabel.recordsVanMatch(V::Init(7, 1)).size(), 3u);
    EXPECT_TRUE(tabel.recordsVanMatch(V::Init(9, 1)).empty());
}

TEST_F(IndextabelTest, MatchindexOrdentPersoonOngetekendEnSoortGetekend)
{
    using Tabel = ClsBestandMetIndexrecords<ClsMyHeritageMatchIndexRecord, ClsMyHeritageMatchIndexRecordVergelijk>;
    Tabel tabel(u"MyHeritage Match index"_s, 25, 0);
    tabel.open(pad(u"boom_mmi.ksf"_s));
    // Mixed on purpose: 2147483648 must come after 5, which needs an unsigned comparison, and -1
    // must come before 1, which needs a signed one.
    tabel.voegRecordsToe(std::vector<ClsMyHeritageMatchIndexRecord>{{2147483648u, 1, 0}, {5, 1, 1}, {5, -1, 2}});
    const auto r = tabel.records();
    EXPECT_EQ(r[0].Recordnummer, 2u);
    EXPECT_EQ(r[1].Recordnummer, 1u);
    EXPECT_EQ(r[2].Recordnummer, 0u);
    EXPECT_EQ(tabel.zoek({5, 1}), 1);
    EXPECT_EQ(tabel.zoek({5, 2}), -1);
}

TEST_F(IndextabelTest, RelatieindexZoektOpRelatieIdAlleen)
{
    using Tabel = ClsBestandMetIndexrecords<ClsRelatieIndexRecord, ClsRelatieIndexRecordVergelijk>;
    Tabel tabel(u"Relatie index"_s, 43, 0);
    tabel.open(pad(u"boom_xhi.ksf"_s));
    tabel.voegRecordsToe(std::vector<ClsRelatieIndexRecord>{{1, 2, 0, 4294967295u}, {3, 4, 1, 2147483648u},
                                                            {5, 6, 2, 2147483647u}});
    // Sorted by the fourth field the keys are 2147483647, 2147483648 and 4294967295, so this one
    // is at position 1. The record searched with carries only the relation id.
    EXPECT_EQ(tabel.zoek(ClsRelatieIndexRecord(2147483648u)), 1);
    EXPECT_EQ(tabel.record(2).Recordnummer, 0u);
    EXPECT_TRUE(tabel.verwijderRecord(ClsRelatieIndexRecord(2147483648u), false));
    EXPECT_FALSE(tabel.bevat(ClsRelatieIndexRecord(2147483648u)));
    EXPECT_EQ(tabel.aantal(), 2u);
}

// ---- Life of the table objects.

TEST_F(IndextabelTest, VernietigenSchrijftNietsEnRaaktAndereTabellenNiet)
{
    const QString cii = pad(u"boom_cii.ksf"_s);
    const QString gri = pad(u"boom_gri.ksf"_s);
    {
        // Never opened: nothing to release, no file touched.
        Sleuteltabel nooitGeopend(u"Conditie index"_s, 11, 1);
    }
    // Constructing and destroying a table leaves the folder alone. A file is created by open, not
    // by the constructor.
    EXPECT_TRUE(QDir(m_map.path()).entryList(QDir::Files).filter(u"boom"_s).isEmpty());

    Sleuteltabel groepIndex(u"Groep index"_s, 19, 1);
    groepIndex.open(gri);
    groepIndex.voegRecordToe({1, 0});
    {
        Sleuteltabel conditieIndex(u"Conditie index"_s, 11, 1);
        conditieIndex.open(cii);
        conditieIndex.voegRecordToe({7, 0});
        conditieIndex.zetModus(0);
        conditieIndex.voegRecordToe({7, 3});
    }
    // The record 7/3 was added in mode 0 and lost when the object went out of scope: the
    // destructor does not save. Anyone who works in that mode must call bewaar first.
    EXPECT_EQ(leesInhoud(cii), Bytes().header().u32(7).u32(0).bytes());
    EXPECT_EQ(groepIndex.aantal(), 1u);
    EXPECT_EQ(groepIndex.record(0).SleutelId, 1u);
}

TEST_F(IndextabelTest, SluitEnOpnieuwOpenenBegintLeeg)
{
    const QString naam = pad(u"boom_cii.ksf"_s);
    Sleuteltabel tabel(u"Conditie index"_s, 11, 1);
    tabel.open(naam);
    tabel.voegRecordToe({7, 0});
    tabel.sluit();
    EXPECT_TRUE(isAlleenLezen(naam));
    EXPECT_EQ(tabel.aantal(), 0u);
    tabel.open(naam);
    // Opening does not load. Until leesBestand is called the table is empty, even though the file
    // holds a record.
    EXPECT_EQ(tabel.aantal(), 0u);
    ASSERT_TRUE(tabel.leesBestand());
    EXPECT_EQ(tabel.aantal(), 1u);
}

// ---- Readers on other threads while the main thread changes the table.

TEST_F(IndextabelTest, LezersZienAltijdEenGesorteerdeTabel)
{
    Nskestrum::DebugLogging = false;
    Sleuteltabel tabel(u"Conditie index"_s, 11, 0);
    tabel.open(pad(u"boom_cii.ksf"_s));
    // The readers hold references to these locals, so every thread must be joined before the test
    // returns.
    std::atomic<bool> klaar{false};
    std::atomic<int> fouten{0};
    std::vector<std::thread> lezers;
    for (int i = 0; i < 3; ++i) {
        lezers.emplace_back([&] {
            while (!klaar.load()) {
                const auto r = tabel.records();
                // Readers only count what goes wrong, and the check itself is made on the main
                // thread after the joins.
                if (!std::is_sorted(r.begin(), r.end(), ClsIndexRecordVergelijk()))
                    ++fouten;
                (void)tabel.zoek({500, 0});
            }
        });
    }
    for (uint32_t k = 0; k < 2000; ++k) {
        // 7919 and 1000 have no common factor, so each run of 1000 steps hits every key once in a
        // scattered order: 0, 919, 838 and so on. Insertions therefore fall all over the array,
        // and the second run adds equal keys.
        tabel.voegRecordToe({(k * 7919u) % 1000u, k});
        // Removing at the front shifts all the records behind it. At k = 0 it empties the table
        // again, so readers may meet an empty one too.
        if (k % 3 == 0)
            tabel.verwijderOpPositie(0, false);
    }
    // Must be set before the joins, as the readers loop until they see it.
    klaar = true;
    for (std::thread& t : lezers)
        t.join();
    EXPECT_EQ(fouten.load(), 0);
}
