#include "store/ClsBestandMetDatarecords.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"
#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/CrashBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsThreadId.h"
#include "store/IndextabelTesthulp.h"
#include "store/ClsIndexjournaal.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace {

// Records of the lengths the tables use; each word holds a value derived from one number,
// so that a record read back shows which one it is.
template <size_t N>
struct Rec {
    uint32_t woord[N / 4];
    static Rec van(uint32_t nummer)
    {
        Rec r{};
        for (size_t i = 0; i < N / 4; ++i)
            r.woord[i] = nummer * 1000 + uint32_t(i);
        return r;
    }
    bool operator==(const Rec&) const = default;
};
using Relatie = Rec<72>;   // slot 76

QByteArray slot(uint32_t status, const Relatie& r)
{
    return Bytes().u32(status).plus(geheugenbeeld(r)).bytes();
}

class DatarecordsTest : public IndextabelTest {
protected:
    QString naam() const { return pad(QStringLiteral("boom_sh.ksf")); }
    std::unique_ptr<ClsBestandMetDatarecords<Relatie>> tabel(int32_t modus = 1)
    {
        return std::make_unique<ClsBestandMetDatarecords<Relatie>>(QStringLiteral("Relatie"), 42, modus);
    }

    // The tables that are read all over: Sprongaantal slots, every fifth one deleted, open in
    // direct mode.
    static constexpr uint32_t Sprongaantal = 5'000;
    std::unique_ptr<ClsBestandMetDatarecords<Relatie>> sprongtabel()
    {
        QByteArray inhoud = Bytes().header().bytes();
        for (uint32_t i = 0; i < Sprongaantal; ++i)
            inhoud += slot(i % 5 == 4 ? 1 : 0, Relatie::van(i));
        zetInhoud(naam(), inhoud);
        auto t = tabel(1);
        t->open(naam());
        return t;
    }
    // Every slot twice from six threads, in an order that jumps about; gewijzigd: slots
    // written since, with the number of their new record. The count of wrong reads.
    static int leesVerspringend(ClsBestandMetDatarecords<Relatie>& t, const std::map<uint32_t, uint32_t>& gewijzigd)
    {
        const auto sprong = [](uint32_t k) { return uint32_t((uint64_t(k) * 2'654'435'761u) % Sprongaantal); };
        std::atomic<int> fouten = 0;
        std::vector<std::thread> lezers;
        for (uint32_t l = 0; l < 6; ++l)
            lezers.emplace_back([&, l] {
                for (uint32_t k = l; k < Sprongaantal * 2; k += 6) {
                    const uint32_t n = sprong(k);
                    Relatie r{};
                    const int32_t status = t.leesRecord(r, n);
                    const auto nieuw = gewijzigd.find(n);
                    const bool verwijderd = n % 5 == 4 && nieuw == gewijzigd.end();
                    if (status != (verwijderd ? ClsDatarecordbestand::RecordVerwijderd : ClsDatarecordbestand::RecordLevend)
                        || !(r == Relatie::van(nieuw == gewijzigd.end() ? n : nieuw->second)))
                        ++fouten;
                }
            });
        for (auto& l : lezers)
            l.join();
        return fouten.load();
    }
};

} // namespace

// ---- The file layout, in both modes.

class DatarecordsModusTest : public DatarecordsTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DatarecordsModusTest, LayoutIsHeaderThenStatusAndRecordPerSlot)
{
    auto t = tabel(GetParam());
    t->open(naam());
    EXPECT_EQ(leesInhoud(naam()), QByteArray(20, '\0'));
    EXPECT_EQ(t->aantal(), 0u);

    for (uint32_t i = 0; i < 3; ++i)
        ASSERT_TRUE(t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(i), true));
    ASSERT_TRUE(t->verwijderRecord(1, false));
    ASSERT_TRUE(t->schrijfRecord(Relatie::van(7), 2, true));
    ASSERT_TRUE(t->bewaar());
    t->sluit();

    const QByteArray verwacht = Bytes().u32(0).u32(0).u32(0).u32(0).u32(1)
                                    .plus(slot(0, Relatie::van(0)))
                                    .plus(slot(1, Relatie::van(1)))
                                    .plus(slot(0, Relatie::van(7)))
                                    .bytes();
    EXPECT_EQ(leesInhoud(naam()), verwacht);
    EXPECT_TRUE(isAlleenLezen(naam()));
    EXPECT_TRUE(t->dirty());

    auto terug = tabel(GetParam());
    terug->open(naam());
    ASSERT_EQ(terug->aantal(), 3u);
    Relatie r{};
    EXPECT_EQ(terug->leesRecord(r, 0), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(r, Relatie::van(0));
    EXPECT_EQ(terug->leesRecord(r, 1), ClsDatarecordbestand::RecordVerwijderd);
    EXPECT_EQ(r, Relatie::van(1));
    EXPECT_EQ(terug->leesRecord(r, 2), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(r, Relatie::van(7));
    EXPECT_EQ(terug->aantalVerwijderingen(), 1u);
    EXPECT_TRUE(terug->controleerBestandsgrootte());
}

INSTANTIATE_TEST_SUITE_P(Modi, DatarecordsModusTest, ::testing::Values(0, 1));

// Every record type gives its slot length, and only that: the counts follow from it.
template <class T>
class DatarecordLengteTest : public DatarecordsTest {};
using Lengtes = ::testing::Types<Rec<172>, Rec<72>, Rec<20>, Rec<124>, Rec<28>, Rec<144>, Rec<40>, Rec<64>, Rec<24>>;
TYPED_TEST_SUITE(DatarecordLengteTest, Lengtes);

TYPED_TEST(DatarecordLengteTest, CountsWholeSlotsOnly)
{
    constexpr uint32_t S = sizeof(TypeParam) + 4;
    ClsBestandMetDatarecords<TypeParam> t(QStringLiteral("T"), 1, 1);
    EXPECT_EQ(t.recordLengte(), S);
    struct Geval {
        int lengte;
        uint32_t aantal;
    };
    for (const Geval g : {Geval{0, 0}, Geval{19, 0}, Geval{20, 0}, Geval{int(20 + S - 1), 0}, Geval{int(20 + 2 * S + 5), 2}}) {
        zetInhoud(this->pad("t.ksf"), QByteArray(g.lengte, '\0'));
        t.sluit();
        t.open(this->pad("t.ksf"));
        EXPECT_EQ(t.aantal(), g.aantal) << g.lengte;
    }
    EXPECT_FALSE(t.controleerBestandsgrootte());
    EXPECT_EQ(this->aantalRegels(QStringLiteral("T: bestandsgrootte niet correct: %1 ipv %2. Records: 2. Recordlengte: %3")
                                     .arg(20 + 2 * S + 5).arg(20 + 2 * S).arg(S)),
              1);
}

TEST_F(DatarecordsTest, RecordOfThirdRelationSlotStartsAtByte176)
{
    QByteArray inhoud = Bytes().header().plus(slot(0, Relatie::van(0))).plus(slot(0, Relatie::van(1))).plus(slot(0, Relatie::van(2)));
    ASSERT_EQ(inhoud.size(), 248);
    ASSERT_EQ(inhoud.mid(176, 72), geheugenbeeld(Relatie::van(2)));
    zetInhoud(naam(), inhoud);
    auto t = tabel();
    t->open(naam());
    Relatie r{};
    ASSERT_EQ(t->leesRecord(r, 2), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(r, Relatie::van(2));

    // The same 248 bytes hold one condition slot and 52 bytes that do not count.
    ClsBestandMetDatarecords<Rec<172>> conditie(QStringLiteral("Conditie"), 10, 1);
    conditie.open(naam());
    EXPECT_EQ(conditie.aantal(), 1u);
}

// ---- Reading.

TEST_F(DatarecordsTest, ReadReportsEachKindOfSlot)
{
    zetInhoud(naam(), Bytes().header().plus(slot(0, Relatie::van(0))).plus(slot(7, Relatie::van(1))));
    auto t = tabel();
    t->open(naam());
    Relatie r{};
    EXPECT_EQ(t->leesRecord(r, 1), ClsDatarecordbestand::RecordVerwijderd);
    EXPECT_EQ(r, Relatie::van(1));

    r = Relatie::van(99);
    EXPECT_EQ(t->leesRecord(r, 2), ClsDatarecordbestand::RecordnummerTeHoog);
    EXPECT_EQ(t->leesRecord(r, 4294967295u), ClsDatarecordbestand::RecordnummerTeHoog);
    EXPECT_EQ(r, Relatie::van(99));
    EXPECT_EQ(aantalRegels(QStringLiteral("FOUT|Recordnummer te hoog bij lezen uit Relatie (schrijf record 2, aantal 2)")), 1);
    EXPECT_EQ(aantalRegels(QStringLiteral("(schrijf record 4294967295, aantal 2)")), 1);
}

TEST_F(DatarecordsTest, SlotCutShortAfterOpenIsReportedCorrupt)
{
    for (const int32_t modus : {1, 0}) {
        zetInhoud(naam(), Bytes().header().plus(slot(0, Relatie::van(0))).plus(slot(0, Relatie::van(1))));
        auto t = tabel(modus);
        // Counted, then cut: in memory mode before the copy is loaded.
        t->open(naam());
        t->sluit();
        zetInhoud(naam(), leesInhoud(naam()).left(20 + 76 + 40));
        Relatie r = Relatie::van(5);
        EXPECT_EQ(t->leesRecord(r, 1), ClsDatarecordbestand::RecordOnleesbaar) << modus;
        EXPECT_EQ(r, Relatie::van(5));
        zetInhoud(naam(), leesInhoud(naam()).left(20 + 76 + 2));
        t->sluit();
        EXPECT_EQ(t->leesRecord(r, 1), ClsDatarecordbestand::RecordOnleesbaar);
    }
    EXPECT_EQ(aantalRegels(QStringLiteral("CORRUPT|Kan record niet lezen uit Relatie")), 2);
    EXPECT_EQ(aantalRegels(QStringLiteral("CORRUPT|Kan recordinformatie niet lezen uit Relatie")), 2);
}

TEST_F(DatarecordsTest, DamagedFilesOpenWithCorruptLine)
{
    struct Geval {
        QByteArray inhoud;
        uint32_t aantal;
    };
    const QByteArray tweeSlots = Bytes().header().plus(slot(0, Relatie::van(0))).plus(slot(0, Relatie::van(1)));
    for (const Geval& g : {Geval{QByteArray(7, 'x'), 0}, Geval{tweeSlots + "abc", 2}, Geval{tweeSlots.left(20 + 76 + 10), 1}}) {
        zetInhoud(naam(), g.inhoud);
        auto t = tabel();
        ASSERT_NO_THROW(t->open(naam()));
        EXPECT_EQ(t->aantal(), g.aantal);
        EXPECT_FALSE(t->controleerBestandsgrootte());
    }
    EXPECT_EQ(aantalRegels(QStringLiteral("CORRUPT|Relatie: ") + naam() + QStringLiteral(" eindigt niet op een hele record")), 3);
}

TEST_F(DatarecordsTest, MissingFolderGivesNotPresentError)
{
    auto t = tabel();
    const QString weg = pad(QStringLiteral("geen/map/boom_sh.ksf"));
    try {
        t->open(weg);
        FAIL() << "geen fout";
    } catch (const ClsTabelFout& fout) {
        EXPECT_EQ(fout.melding(), QStringLiteral("Bestand ") + weg + QStringLiteral(" is niet aanwezig"));
    }
    EXPECT_EQ(t->bestandsnaam(), weg);
    EXPECT_EQ(aantalRegels(QStringLiteral("FOUT|Bestand ") + weg + QStringLiteral(" is niet aanwezig")), 1);
}

// ---- Writing.

TEST_F(DatarecordsTest, DeleteCountsInHeaderAndRefusesUnknownSlots)
{
    auto t = tabel();
    t->open(naam());
    for (uint32_t i = 0; i < 3; ++i)
        t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(i), false);
    EXPECT_TRUE(t->verwijderRecord(2, false));
    EXPECT_TRUE(t->verwijderRecord(2, false));
    EXPECT_EQ(leesInhoud(naam()).mid(16, 4), Bytes().u32(2).bytes());
    EXPECT_EQ(leesInhoud(naam()).mid(20 + 2 * 76, 4), Bytes().u32(1).bytes());
    EXPECT_FALSE(t->dirty());

    const QByteArray voor = leesInhoud(naam());
    EXPECT_FALSE(t->verwijderRecord(3, true));
    EXPECT_FALSE(t->schrijfRecord(Relatie::van(3), 3, true));
    EXPECT_EQ(leesInhoud(naam()), voor);
    EXPECT_EQ(aantalRegels(QStringLiteral("FOUT|Recordnummer te hoog bij verwijderen uit Relatie (verwijder record 3, aantal 3)")), 1);
    EXPECT_EQ(aantalRegels(QStringLiteral("FOUT|Recordnummer te hoog bij schrijven naar Relatie (schrijf record 3, aantal 3)")), 1);

    // Writing a deleted slot makes it live again; the header keeps its count.
    EXPECT_TRUE(t->schrijfRecord(Relatie::van(8), 2, true));
    Relatie r{};
    EXPECT_EQ(t->leesRecord(r, 2), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(t->aantalVerwijderingen(), 2u);
    EXPECT_EQ(aantalRegels(QStringLiteral("DEBUG|Relatie: delete #2")), 2);
    EXPECT_EQ(aantalRegels(QStringLiteral("DEBUG|Relatie: write #2")), 1);
}

TEST_F(DatarecordsTest, AppendAfterTornSlotOverwritesIt)
{
    zetInhoud(naam(), Bytes().header().plus(slot(0, Relatie::van(0))).plus(slot(0, Relatie::van(1)).left(30)));
    for (const int32_t modus : {1, 0}) {
        const QByteArray begin = leesInhoud(naam());
        auto t = tabel(modus);
        t->open(naam());
        ASSERT_EQ(t->aantal(), 1u);
        ASSERT_TRUE(t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(2), true));
        t->bewaar();
        EXPECT_EQ(leesInhoud(naam()), begin.left(96) + slot(0, Relatie::van(2))) << modus;
        EXPECT_TRUE(t->controleerBestandsgrootte());
        zetInhoud(naam(), begin);
    }
}

TEST_F(DatarecordsTest, MemoryModeWritesOnlyAtSave)
{
    auto t = tabel(0);
    t->open(naam());
    t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(0), true);
    EXPECT_EQ(t->grootte(), 20u);
    EXPECT_EQ(t->aantal(), 1u);
    EXPECT_EQ(leesInhoud(naam()).size(), 20);

    // Closing discards what was not saved; the count stays as it was.
    t->sluit();
    t->telRecords();
    EXPECT_EQ(t->aantal(), 0u);

    t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(1), true);
    t->zetModus(1);
    EXPECT_EQ(t->modus(), 1);
    EXPECT_EQ(leesInhoud(naam()), Bytes().header().plus(slot(0, Relatie::van(1))).bytes());
    EXPECT_TRUE(isAlleenLezen(naam()));
    EXPECT_TRUE(heeftArchief(naam()));

    // Direct mode has nothing left to save.
    const QDateTime gewijzigd = QFileInfo(naam()).lastModified();
    EXPECT_TRUE(t->bewaar());
    EXPECT_EQ(QFileInfo(naam()).lastModified(), gewijzigd);
}

// A save of the tree copies only what a table names as written since the tree file took
// it: the stretches must cover every byte that differs, and a file written any other way
// since must be named unknown.
TEST_F(DatarecordsTest, WritesInPlaceNameTheStretchesChangedSinceTheFileStoodAtATimeAndOtherWritesMakeThemUnknown)
{
    {
        auto t = tabel(1);
        t->open(naam());
        for (uint32_t i = 0; i < 6; ++i)
            ASSERT_TRUE(t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(i), true));
    }
    auto t = tabel(1);
    t->open(naam());
    const QByteArray oud = leesInhoud(naam());
    const QDateTime sinds = *Bestandsdiensten().gewijzigd(naam());
    std::vector<std::pair<uint64_t, uint64_t>> stukken;
    ASSERT_TRUE(t->stukkenSinds(sinds, sinds, stukken));
    EXPECT_TRUE(stukken.empty());

    ASSERT_TRUE(t->schrijfRecord(Relatie::van(9), 2, true));
    ASSERT_TRUE(t->verwijderRecord(4, true));
    ASSERT_TRUE(t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(11), true));
    const QByteArray nieuw = leesInhoud(naam());
    const QDateTime nu = *Bestandsdiensten().gewijzigd(naam());
    ASSERT_TRUE(t->stukkenSinds(sinds, nu, stukken));
    QByteArray bijgewerkt = oud + nieuw.mid(oud.size());
    uint64_t genoemd = 0;
    for (const auto& [begin, lengte] : stukken) {
        ASSERT_LE(begin + lengte, uint64_t(nieuw.size()));
        bijgewerkt.replace(qsizetype(begin), qsizetype(lengte), nieuw.mid(qsizetype(begin), qsizetype(lengte)));
        genoemd += lengte;
    }
    EXPECT_EQ(bijgewerkt, nieuw);
    // Two slots, a status word and the header: not the file.
    EXPECT_LE(genoemd, 2 * uint64_t(t->recordLengte()) + 4 + 20);

    // Another starting time is not known.
    stukken.clear();
    EXPECT_FALSE(t->stukkenSinds(sinds.addSecs(-60), nu, stukken));

    // Written by someone else since: its time is not the last write's.
    {
        QFile f(naam());
        ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::WriteOwner));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(nu.addSecs(5), QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(t->stukkenSinds(sinds, *Bestandsdiensten().gewijzigd(naam()), stukken));

    // A whole write in memory mode forgets what was written in place, whatever the time.
    t->zetModus(0);
    ASSERT_TRUE(t->schrijfRecord(Relatie::van(12), 0, true));
    ASSERT_TRUE(t->bewaar());
    const QDateTime heel = *Bestandsdiensten().gewijzigd(naam());
    EXPECT_FALSE(t->stukkenSinds(sinds, heel, stukken));
    EXPECT_FALSE(t->stukkenSinds(heel, heel, stukken));
}

TEST_F(DatarecordsTest, FileIsReadOnlyWhenNotBeingWritten)
{
    auto t = tabel();
    t->open(naam());
    EXPECT_TRUE(isAlleenLezen(naam()));
    t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(0), false);
    EXPECT_TRUE(isAlleenLezen(naam()));
    t->sluit();
    t->sluit();
    EXPECT_TRUE(isAlleenLezen(naam()));
}

// ---- The write guard.

TEST_F(DatarecordsTest, ReadOnlyModeRefusesWritesButStillCountsAndReads)
{
    zetInhoud(naam(), Bytes().header().plus(slot(0, Relatie::van(0))));
    TabellenBeperkt = true;
    auto t = tabel(0);
    t->open(naam());
    EXPECT_EQ(t->aantal(), 1u);
    EXPECT_EQ(t->grootte(), 96u);
    EXPECT_TRUE(t->controleerBestandsgrootte());
    Relatie r{};
    EXPECT_EQ(t->leesRecord(r, 0), ClsDatarecordbestand::RecordLevend);
    EXPECT_FALSE(t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(1), true));
    EXPECT_FALSE(t->schrijfRecord(Relatie::van(1), 0, true));
    EXPECT_FALSE(t->verwijderRecord(0, true));
    EXPECT_TRUE(t->bewaar());
    EXPECT_FALSE(t->dirty());
    EXPECT_EQ(t->aantal(), 1u);
    EXPECT_EQ(leesInhoud(naam()), Bytes().header().plus(slot(0, Relatie::van(0))).bytes());
}

TEST_F(DatarecordsTest, UnsavedChangesUnderTheGuardAreNotReportedSaved)
{
    auto t = tabel(0);
    t->open(naam());
    t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(0), true);
    TabellenBeperkt = true;
    EXPECT_FALSE(t->bewaar());
    TabellenBeperkt = false;
    EXPECT_TRUE(t->bewaar());
    EXPECT_EQ(leesInhoud(naam()).size(), 96);
}

TEST_F(DatarecordsTest, MaintenanceJobThreadAloneGetsThrough)
{
    auto t = tabel();
    t->open(naam());
    t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(0), false);
    TabellenBeperkt = true;
    std::atomic<bool> jobGelukt = false;
    std::thread job([&] {
        Nskestrum::VrijgesteldeThreadId = NsThreadId::huidig();
        jobGelukt = t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(1), false) && t->grootte() == 172u;
    });
    job.join();
    EXPECT_TRUE(jobGelukt);
    // The job's thread is still registered: everyone else is held back, sizes included.
    EXPECT_FALSE(t->schrijfRecord(Relatie::van(2), 0, false));
    EXPECT_EQ(t->grootte(), 0u);
    EXPECT_EQ(t->berekenAantalRecords(), 0u);
    TabellenBeperkt = false;
    Nskestrum::VrijgesteldeThreadId = 0;
    EXPECT_TRUE(t->schrijfRecord(Relatie::van(2), 0, false));
    EXPECT_EQ(t->berekenAantalRecords(), 2u);
}

// ---- Failures while writing.

TEST_F(DatarecordsTest, FailedSaveLeavesOldOrNewFileWhole)
{
    using Stap = FoutBestandsdiensten::Stap;
    const QByteArray oud = Bytes().header().plus(slot(0, Relatie::van(0)));
    const QByteArray nieuw = oud + slot(0, Relatie::van(1));
    struct Geval {
        Stap stap;
        bool nieuwOpSchijf;
    };
    for (const Geval g : {Geval{Stap::Schrijf, false}, Geval{Stap::Flush, false}, Geval{Stap::HernoemOver, false},
                          Geval{Stap::FlushMap, true}}) {
        zetInhoud(naam(), oud);
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        auto t = tabel(0);
        t->open(naam());
        t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(1), true);
        fouten.faalBij(g.stap, 1);
        try {
            t->bewaar();
            ADD_FAILURE() << "geen fout";
        } catch (const ClsTabelFout& fout) {
            EXPECT_EQ(fout.melding(), QStringLiteral("Fout bij schrijven bestand Relatie"));
        }
        EXPECT_EQ(leesInhoud(naam()), g.nieuwOpSchijf ? nieuw : oud) << int(g.stap);
        EXPECT_TRUE(isAlleenLezen(naam()));
        fouten.herstel();
        // Nothing is left beside the table, and it opens again without loss.
        EXPECT_EQ(QDir(m_map.path()).entryList({QStringLiteral("boom*")}, QDir::Files).size(), 1) << QDir(m_map.path()).entryList().join(u',').toStdString();
        auto terug = tabel(0);
        terug->open(naam());
        EXPECT_EQ(terug->aantal(), g.nieuwOpSchijf ? 2u : 1u);
        // The copy still holds the change: a save that works now writes it.
        EXPECT_TRUE(t->bewaar());
        EXPECT_EQ(leesInhoud(naam()), nieuw);
    }
}

TEST_F(DatarecordsTest, FailedDirectWriteRaisesAndKeepsCount)
{
    using Stap = FoutBestandsdiensten::Stap;
    // The log writes through the same services; without DEBUG lines the counted write is ours.
    Nskestrum::DebugLogging = false;
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    auto t = tabel();
    t->open(naam());
    t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(0), false);

    fouten.faalBij(Stap::Schrijf, 1);
    EXPECT_THROW(t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(1), true), ClsTabelFout);
    EXPECT_EQ(t->aantal(), 1u);
    // The failed attempt still marks the table changed.
    EXPECT_TRUE(t->dirty());
    EXPECT_TRUE(t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(2), true));
    EXPECT_EQ(leesInhoud(naam()), Bytes().header().plus(slot(0, Relatie::van(0))).plus(slot(0, Relatie::van(2))).bytes());

    // A stream that cannot be opened for writing: nothing is written.
    fouten.faalBij(Stap::Open, 1);
    EXPECT_THROW(t->schrijfRecord(Relatie::van(3), 0, false), ClsTabelFout);
    Relatie r{};
    EXPECT_EQ(t->leesRecord(r, 0), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(r, Relatie::van(0));

    fouten.faalBij(Stap::Schrijf, 1);
    try {
        t->verwijderRecord(0, false);
        ADD_FAILURE() << "geen fout";
    } catch (const ClsTabelFout& fout) {
        EXPECT_EQ(fout.melding(), QStringLiteral("Kan record niet verwijderen in Relatie in Relatie"));
    }
    // Logged once, where it was raised; the context goes with the exception only.
    EXPECT_EQ(aantalRegels(QStringLiteral("FOUT|Kan record niet verwijderen in Relatie")), 1);

}

// ---- Side files at opening.

TEST_F(DatarecordsTest, SideFilesAreResolvedAtOpen)
{
    const QByteArray een = Bytes().header().plus(slot(0, Relatie::van(1)));
    const QByteArray twee = een + slot(0, Relatie::van(2));
    const QByteArray kort("abc");
    struct Geval {
        const char* wat;
        std::optional<QByteArray> tabel, bak, dollars, tijdelijk;
        QByteArray verwacht;
    };
    const std::vector<Geval> gevallen = {
        {"tabel en half $$$", een, {}, kort, {}, een},
        {"bak en hele $$$", {}, een, twee, {}, twee},
        {"tabel en bak", twee, een, {}, {}, twee},
        {"niets", {}, {}, {}, {}, QByteArray(20, '\0')},
        {"alleen bak", {}, een, {}, {}, een},
        {"bak en kapotte $$$", {}, een, kort, {}, een},
        {"kapotte tabel en bak", kort, een, {}, {}, een},
        {"kapotte tabel alleen", kort, {}, {}, {}, kort},
        {"tabel en oude tijdelijke", een, {}, {}, twee, een},
        {"alleen tijdelijke", {}, {}, {}, twee, twee},
    };
    for (const Geval& g : gevallen) {
        QTemporaryDir map;
        const QString n = map.filePath(QStringLiteral("boom_sh.ksf"));
        auto leg = [](const QString& p, const std::optional<QByteArray>& inhoud) {
            if (inhoud) {
                zetInhoud(p, *inhoud);
                ZetBestandAttribuut(p, 1);
            }
        };
        leg(n, g.tabel);
        leg(n + QStringLiteral("bak"), g.bak);
        leg(n + QStringLiteral("$$$"), g.dollars);
        leg(n + QStringLiteral(".~1f2e3d"), g.tijdelijk);
        auto t = tabel();
        ASSERT_NO_THROW(t->open(n)) << g.wat;
        EXPECT_EQ(leesInhoud(n), g.verwacht) << g.wat;
        const bool tabelHeel = g.verwacht.size() >= 20;
        const QStringList over = QDir(map.path()).entryList({QStringLiteral("boom*")}, QDir::Files);
        EXPECT_EQ(over.size(), tabelHeel ? 1 : 1 + int(g.bak.has_value()) + int(g.dollars.has_value())) << g.wat << over.join(u',').toStdString();
        EXPECT_TRUE(isAlleenLezen(n)) << g.wat;
    }
}

TEST_F(DatarecordsTest, SideFileThatCannotBeHandledStopsTheOpen)
{
    using Stap = FoutBestandsdiensten::Stap;
    const QByteArray een = Bytes().header().plus(slot(0, Relatie::van(1)));
    struct Geval {
        bool metTabel;
        const char* zijbestand;
        Stap stap;
        QString melding;
    };
    for (const Geval& g : {Geval{true, "bak", Stap::VerwijderBestand, QStringLiteral("Bestand Relatie niet geïnitialiseerd (bak bestand niet verwijderd: ")},
                           Geval{false, "$$$", Stap::Hernoem, QStringLiteral("Bestand Relatie niet geïnitialiseerd ($$$ bestand niet hernoemd: ")},
                           Geval{true, "$$$", Stap::VerwijderBestand, QStringLiteral("Bestand Relatie niet geïnitialiseerd ($$$ bestand niet verwijderd: ")}}) {
        QTemporaryDir map;
        QString mapnaam = VolledigPad(map.path());
        while (mapnaam.endsWith(u'/'))
            mapnaam.chop(1);
        const QString n = map.filePath(QStringLiteral("boom_sh.ksf"));
        if (g.metTabel)
            zetInhoud(n, een);
        zetInhoud(n + QString::fromLatin1(g.zijbestand), een);
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.faalBij(g.stap, 1, EACCES, true);
        auto t = tabel();
        try {
            t->open(n);
            ADD_FAILURE() << "geen fout";
        } catch (const ClsTabelFout& fout) {
            // With the refused call's own cause and error.
            EXPECT_EQ(fout.melding(), g.melding + QStringLiteral("er mag niet worden geschreven in de map ") + mapnaam + QStringLiteral(")."));
            EXPECT_EQ(fout.fout(), EACCES);
        }
        fouten.herstel();
        // Nothing was lost: the side file is still there.
        EXPECT_EQ(leesInhoud(n + QString::fromLatin1(g.zijbestand)), een);
        EXPECT_EQ(t->bestandsnaam(), n);
    }
}

// ---- Threads.

TEST_F(DatarecordsTest, ReadersOnOtherThreadsSeeWholeRecordsWhileAppending)
{
    for (const int32_t modus : {0, 1}) {
        QTemporaryDir map;
        auto t = tabel(modus);
        t->open(map.filePath(QStringLiteral("t.ksf")));
        t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(0), false);
        std::atomic<bool> klaar = false;
        std::atomic<int> fouten = 0;
        std::vector<std::thread> lezers;
        for (int i = 0; i < 3; ++i) {
            lezers.emplace_back([&] {
                Relatie r{};
                while (!klaar) {
                    const uint32_t n = t->aantal() - 1;
                    if (t->leesRecord(r, n) != ClsDatarecordbestand::RecordLevend || !(r == Relatie::van(n)))
                        ++fouten;
                }
            });
        }
        for (uint32_t i = 1; i < 300; ++i)
            t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(i), false);
        klaar = true;
        for (auto& l : lezers)
            l.join();
        EXPECT_EQ(fouten, 0) << modus;
        EXPECT_EQ(t->aantal(), 300u);
    }
}

TEST_F(DatarecordsTest, ReadersStartingTogetherInMemoryModeAllSeeTheFileAsItIs)
{
    // After changes are discarded, the first reads of a table in memory mode make its copy
    // of the file again while other threads read too: none may see the copy before it is
    // whole.
    QByteArray inhoud = Bytes().header().bytes();
    constexpr uint32_t Aantal = 200;
    for (uint32_t i = 0; i < Aantal; ++i)
        inhoud += slot(i % 5 == 4 ? 1 : 0, Relatie::van(i));
    zetInhoud(naam(), inhoud);
    for (int ronde = 0; ronde < 20; ++ronde) {
        auto t = tabel(0);
        t->open(naam());
        t->verwerpWijzigingen();
        ASSERT_EQ(t->aantal(), Aantal);
        std::atomic<int> klaarVoorStart = 0;
        std::atomic<int> fouten = 0;
        std::vector<std::thread> lezers;
        for (int i = 0; i < 6; ++i) {
            lezers.emplace_back([&, i] {
                ++klaarVoorStart;
                while (klaarVoorStart < 6) {
                }
                // One after the other, a little apart: some come while the copy is made.
                const auto start = std::chrono::steady_clock::now() + std::chrono::microseconds(40 * i);
                while (std::chrono::steady_clock::now() < start) {
                }
                for (uint32_t n = 0; n < Aantal; ++n) {
                    Relatie r{};
                    const int32_t status = t->leesRecord(r, n);
                    if (status != (n % 5 == 4 ? ClsDatarecordbestand::RecordVerwijderd : ClsDatarecordbestand::RecordLevend)
                        || !(r == Relatie::van(n)))
                        ++fouten;
                }
            });
        }
        for (auto& l : lezers)
            l.join();
        EXPECT_EQ(fouten, 0) << ronde;
    }
}

TEST_F(DatarecordsTest, ReadsThatJumpAboutInDirectModeServeFromTheWholeFileAndAWriteIsSeenAtOnce)
{
    // Reads all over the table (as the partners' relations of many names are read) make
    // the table read its whole file once; readers on several threads then copy from it,
    // and after a write no read shows the slot as it was.
    auto t = sprongtabel();
    ASSERT_EQ(t->aantal(), Sprongaantal);
    const auto leesAlles = [&](const std::map<uint32_t, uint32_t>& gewijzigd) { return leesVerspringend(*t, gewijzigd); };
    EXPECT_EQ(leesAlles({}), 0);
    // A write reopens the stream: the next reads see it, also those that jump about again.
    ASSERT_TRUE(t->schrijfRecord(Relatie::van(90'000), 1'234, false));
    ASSERT_TRUE(t->schrijfRecord(Relatie::van(90'001), 4'999, false));
    Relatie r{};
    EXPECT_EQ(t->leesRecord(r, 1'234), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(r, Relatie::van(90'000));
    EXPECT_EQ(t->leesRecord(r, 4'999), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(r, Relatie::van(90'001));
    EXPECT_EQ(leesAlles({{1'234, 90'000}, {4'999, 90'001}}), 0);
}

TEST_F(DatarecordsTest, ReadsThatJumpAboutUnderLosLezenReadEachSlotRightAndKeepNoCopyOfTheFile)
{
    // A pass that must not hold a large table in memory reads page by page: every slot
    // still reads right from several threads (slots of 76 bytes straddle the pages), a
    // write through the table is seen by every thread although each keeps the pages it
    // read, and a slot changed on disk behind the table is seen at the next jump, where a
    // table that read its whole file after many jumps shows the old bytes.
    auto t = sprongtabel();
    ASSERT_EQ(t->aantal(), Sprongaantal);
    const auto leesAlles = [&](const std::map<uint32_t, uint32_t>& gewijzigd) { return leesVerspringend(*t, gewijzigd); };
    // Writes slot n on disk without the table.
    const auto achterDeRug = [&](uint32_t n, uint32_t nummer) {
        QFile::setPermissions(naam(), QFile::permissions(naam()) | QFileDevice::WriteOwner);
        QFile f(naam());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(ClsDatarecordbestand::HeaderLengte) + qint64(n) * 76));
        ASSERT_EQ(f.write(slot(0, Relatie::van(nummer))), 76);
    };
    const auto gelezen = [&](uint32_t n) {
        Relatie r{};
        EXPECT_EQ(t->leesRecord(r, n), ClsDatarecordbestand::RecordLevend);
        return r;
    };
    {
        const ClsDatarecordbestand::LosLezen los(*t);
        EXPECT_EQ(leesAlles({}), 0);
        // The readers after take the places of those before, pages and all.
        ASSERT_TRUE(t->schrijfRecord(Relatie::van(90'000), 3'000, false));
        ASSERT_TRUE(t->schrijfRecord(Relatie::van(90'001), 4'999, false));
        EXPECT_EQ(leesAlles({{3'000, 90'000}, {4'999, 90'001}}), 0);
    }
    {
        // The pages of the pass before went with it.
        const ClsDatarecordbestand::LosLezen los(*t);
        achterDeRug(3'000, 80'000);
        gelezen(10);
        EXPECT_EQ(gelezen(3'000), Relatie::van(80'000));
        achterDeRug(3'000, 90'000);
    }
    EXPECT_EQ(leesAlles({{3'000, 90'000}, {4'999, 90'001}}), 0);
    achterDeRug(4'000, 81'000);
    gelezen(10);
    EXPECT_EQ(gelezen(4'000), Relatie::van(4'000));
}

TEST_F(DatarecordsTest, AFailingReadUnderLosLezenReportsTheSlotUnreadableAndTheNextReadWorks)
{
    zetInhoud(naam(), Bytes().header().plus(slot(0, Relatie::van(0))).plus(slot(0, Relatie::van(1))));
    auto t = tabel(1);
    t->open(naam());
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    const ClsDatarecordbestand::LosLezen los(*t);
    fouten.faalBij(FoutBestandsdiensten::Stap::LeesBij, 1);
    Relatie r = Relatie::van(5);
    EXPECT_EQ(t->leesRecord(r, 1), ClsDatarecordbestand::RecordOnleesbaar);
    EXPECT_EQ(r, Relatie::van(5));
    EXPECT_EQ(aantalRegels(QStringLiteral("CORRUPT|Kan recordinformatie niet lezen uit Relatie")), 1);
    EXPECT_EQ(t->leesRecord(r, 1), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(r, Relatie::van(1));
}

// Under a reeks (a command's block) a copy changed in a few places goes to a side file that
// the reeks puts in place; its bytes then go into the file in place, which names only them
// as changed. A side file that a crash left is written in at the next open; a damaged one
// is not used.
TEST_F(DatarecordsTest, ASaveUnderAReeksWritesOnlyTheChangedSlotsThroughASideFile)
{
    constexpr uint32_t Slots = 2'000;
    {
        QByteArray inhoud = Bytes().header().bytes();
        for (uint32_t i = 0; i < Slots; ++i)
            inhoud += slot(0, Relatie::van(i));
        zetInhoud(naam(), inhoud);
    }
    const QString zijbestand = ClsDatarecordbestand::plekkenbestandVoor(naam());
    auto t = tabel(1);
    t->open(naam());
    const QDateTime sinds = *Bestandsdiensten().gewijzigd(naam());
    t->zetModus(0);
    ASSERT_TRUE(t->schrijfRecord(Relatie::van(9'000), 700, true));
    ASSERT_TRUE(t->verwijderRecord(5, true));
    ASSERT_TRUE(t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(9'001), true));
    QByteArray verwacht = leesInhoud(naam());
    verwacht.replace(20 + 700 * 76, 76, slot(0, Relatie::van(9'000)));
    verwacht.replace(20 + 5 * 76, 4, Bytes().u32(1).bytes());
    verwacht.replace(16, 4, Bytes().u32(1).bytes());
    verwacht += slot(0, Relatie::van(9'001));
    {
        ClsBewaarreeks reeks;
        t->zetModus(1);
        // Nothing in place before the reeks is.
        EXPECT_EQ(leesInhoud(naam()).size(), 20 + Slots * 76);
        EXPECT_FALSE(QFile::exists(zijbestand));
        ASSERT_TRUE(reeks.zetInPlaats());
    }
    EXPECT_EQ(leesInhoud(naam()), verwacht);
    EXPECT_FALSE(QFile::exists(zijbestand));
    EXPECT_EQ(t->aantal(), Slots + 1);
    Relatie r{};
    ASSERT_EQ(t->leesRecord(r, 700), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(r, Relatie::van(9'000));
    std::vector<std::pair<uint64_t, uint64_t>> stukken;
    ASSERT_TRUE(t->stukkenSinds(sinds, *Bestandsdiensten().gewijzigd(naam()), stukken));
    uint64_t genoemd = 0;
    for (const auto& stuk : stukken)
        genoemd += stuk.second;
    EXPECT_LE(genoemd, 2 * 76u + 4 + 20);

    // What a crash after the reeks left: the side file, the table file without its bytes.
    t.reset();
    QByteArray zij = Bytes().bytes();
    zij.append("KSPLEK01", 8);
    zij += Bytes().u32(uint32_t(verwacht.size())).u32(0).u32(1).u32(20 + 3 * 76).u32(0).u32(76).bytes();
    zij += slot(0, Relatie::van(9'002));
    zij += Bytes().u32(NsIndexjournaal::vingerafdruk(zij.constData(), uint64_t(zij.size()))).bytes();
    QByteArray na = verwacht;
    na.replace(20 + 3 * 76, 76, slot(0, Relatie::van(9'002)));
    zetInhoud(zijbestand, zij);
    {
        auto weer = tabel(1);
        weer->open(naam());
        EXPECT_EQ(leesInhoud(naam()), na);
        EXPECT_FALSE(QFile::exists(zijbestand));
        ASSERT_EQ(weer->leesRecord(r, 3), ClsDatarecordbestand::RecordLevend);
        EXPECT_EQ(r, Relatie::van(9'002));
    }
    // Written in twice does no harm; a damaged one is left out with a CORRUPT line.
    zetInhoud(zijbestand, zij);
    tabel(1)->open(naam());
    EXPECT_EQ(leesInhoud(naam()), na);
    zij[30] = char(zij[30] ^ 1);
    zetInhoud(naam(), verwacht);
    zetInhoud(zijbestand, zij);
    tabel(1)->open(naam());
    EXPECT_EQ(leesInhoud(naam()), verwacht);
    EXPECT_FALSE(QFile::exists(zijbestand));
    EXPECT_EQ(aantalRegels(QStringLiteral("CORRUPT|")), 1);
}

// The file services as they are, counting the bytes read from one file.
class Leesteller final : public ClsDoorgeefbestandsdiensten {
public:
    explicit Leesteller(QString pad) : ClsDoorgeefbestandsdiensten(Bestandsdiensten()), m_pad(std::move(pad))
    {
        m_vorige = vervangDienst(&ClsDiensten::bestandsdiensten, static_cast<ClsBestandsdiensten*>(this));
    }
    ~Leesteller() override { vervangDienst(&ClsDiensten::bestandsdiensten, m_vorige); }
    int open(const QString& p, Openmodus m, Linkregel l) override
    {
        const int h = echt().open(p, m, l);
        if (h >= 0 && p == m_pad)
            m_handles.insert(h);
        else
            m_handles.erase(h);
        return h;
    }
    int64_t lees(int h, void* d, int64_t n) override { return tel(h, echt().lees(h, d, n)); }
    int64_t leesBij(int h, uint64_t p, void* d, int64_t n) override { return tel(h, echt().leesBij(h, p, d, n)); }
    uint64_t gelezen = 0;

private:
    int64_t tel(int h, int64_t r)
    {
        if (r > 0 && m_handles.contains(h))
            gelezen += uint64_t(r);
        return r;
    }
    QString m_pad;
    std::set<int> m_handles;
    ClsBestandsdiensten* m_vorige = nullptr;
};

// A command reads a few slots all over a table (the relations of the persons it touches):
// each jump reads a page, not a block, and a slot read again comes from the pages kept; in
// memory mode a slot written since is read from the copy, not from the page read before.
TEST_F(DatarecordsTest, ReadsThatJumpReadAPageEachAndASlotReadAgainIsNotReadFromTheFileAgain)
{
    for (const int32_t modus : {1, 0}) {
        SCOPED_TRACE(modus);
        auto t = sprongtabel();
        t->zetModus(modus);
        std::vector<uint32_t> nummers;
        for (uint32_t k = 0; k < 100; ++k)
            nummers.push_back(uint32_t((uint64_t(k) * 2'654'435'761u) % Sprongaantal));
        // The nummers read wrong, with the number of the record written over a slot.
        const auto fouten = [&](const std::map<uint32_t, uint32_t>& gewijzigd) {
            int n = 0;
            for (const uint32_t nummer : nummers) {
                Relatie r{};
                const auto nieuw = gewijzigd.find(nummer);
                const bool verwijderd = nummer % 5 == 4 && nieuw == gewijzigd.end();
                n += t->leesRecord(r, nummer)
                        != (verwijderd ? ClsDatarecordbestand::RecordVerwijderd : ClsDatarecordbestand::RecordLevend)
                    || !(r == Relatie::van(nieuw == gewijzigd.end() ? nummer : nieuw->second));
            }
            return n;
        };
        {
            const Leesteller teller(naam());
            EXPECT_EQ(fouten({}), 0);
            EXPECT_LE(teller.gelezen, nummers.size() * 4'096);
            const uint64_t eerst = teller.gelezen;
            EXPECT_EQ(fouten({}), 0);
            EXPECT_EQ(teller.gelezen, eerst);
        }
        ASSERT_TRUE(t->schrijfRecord(Relatie::van(90'000), nummers[10], false));
        ASSERT_TRUE(t->schrijfRecord(Relatie::van(90'001), nummers[11] + 1, false));
        const std::map<uint32_t, uint32_t> gewijzigd{{nummers[10], 90'000}};
        EXPECT_EQ(fouten(gewijzigd), 0);
        Relatie r{};
        EXPECT_EQ(t->leesRecord(r, nummers[11] + 1), ClsDatarecordbestand::RecordLevend);
        EXPECT_EQ(r, Relatie::van(90'001));
        t->zetModus(1);
        EXPECT_EQ(fouten(gewijzigd), 0);
    }
}

// A command's writes in memory mode keep only what they change: the file is not read whole
// for them, nor for the save of a few slots under a reeks; reads in between see the change
// and the file beside it. A copy that changes most of the file takes it in whole and saves
// the same bytes.
TEST_F(DatarecordsTest, AWriteInMemoryModeReadsOnlyWhatItChangesAndAReeksSavesThatMuch)
{
    for (const uint32_t plaatsen : {2'000u, 40'000u}) {
        QByteArray verwacht = Bytes().header().bytes();
        for (uint32_t i = 0; i < plaatsen; ++i)
            verwacht += slot(0, Relatie::van(i));
        zetInhoud(naam(), verwacht);
        auto t = tabel(1);
        t->open(naam());
        t->zetModus(0);
        // Every slot written when the table is large, so that the copy takes the file in.
        const uint32_t stap = plaatsen > 10'000 ? 1 : 97;
        {
            const Leesteller teller(naam());
            for (uint32_t n = 3; n < plaatsen; n += stap) {
                ASSERT_TRUE(t->schrijfRecord(Relatie::van(50'000 + n), n, true));
                verwacht.replace(20 + qsizetype(n) * 76, 76, slot(0, Relatie::van(50'000 + n)));
            }
            ASSERT_TRUE(t->verwijderRecord(8, true));
            verwacht.replace(20 + 8 * 76, 4, Bytes().u32(1).bytes());
            verwacht.replace(16, 4, Bytes().u32(1).bytes());
            ASSERT_TRUE(t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(9'001), true));
            verwacht += slot(0, Relatie::van(9'001));
            if (stap > 1) {
                EXPECT_LE(teller.gelezen, 4u * 76 + 20) << plaatsen;
            }
        }
        Relatie r{};
        for (const uint32_t n : {3u, 4u, 8u, plaatsen}) {
            const int32_t status = t->leesRecord(r, n);
            EXPECT_EQ(status, n == 8 ? ClsDatarecordbestand::RecordVerwijderd : ClsDatarecordbestand::RecordLevend) << n;
            EXPECT_EQ(geheugenbeeld(r), verwacht.mid(20 + qsizetype(n) * 76 + 4, 72)) << plaatsen << " " << n;
        }
        EXPECT_EQ(t->aantalVerwijderingen(), 1u);
        {
            const Leesteller teller(naam());
            ClsBewaarreeks reeks;
            t->zetModus(1);
            ASSERT_TRUE(reeks.zetInPlaats());
            if (stap > 1) {
                EXPECT_EQ(teller.gelezen, 0u) << plaatsen;
            }
        }
        EXPECT_EQ(leesInhoud(naam()), verwacht) << plaatsen;
        EXPECT_EQ(t->aantal(), plaatsen + 1);
    }
}

// A side-file save with every changing file call of it failing once, or the machine going
// down there: the reeks never raises once its files are in place (the write-in runs after
// that), the file as the next open reads it is the table before or after, what the table
// itself reads afterwards is what that open reads, and a further save keeps both edits.
TEST_F(DatarecordsTest, EveryStepOfASideFileSaveThatFailsOrCrashesLeavesTheTableBeforeOrAfterAndTheTableReadsIt)
{
    constexpr uint32_t Slots = 2'000;
    QByteArray oud = Bytes().header().bytes();
    for (uint32_t i = 0; i < Slots; ++i)
        oud += slot(0, Relatie::van(i));
    QByteArray nieuw = oud;
    nieuw.replace(20 + 700 * 76, 76, slot(0, Relatie::van(9'000)));
    nieuw += slot(0, Relatie::van(9'001));
    const QString map = QFileInfo(naam()).path();
    const QString zijbestand = ClsDatarecordbestand::plekkenbestandVoor(naam());

    // Every slot as the table reads it.
    const auto beeld = [](ClsBestandMetDatarecords<Relatie>& t) {
        std::vector<std::pair<int32_t, Relatie>> uit;
        for (uint32_t i = 0; i < t.aantal(); ++i) {
            Relatie r{};
            const int32_t status = t.leesRecord(r, i);
            uit.emplace_back(status, r);
        }
        return uit;
    };
    const auto geopend = [&] {
        auto t = tabel(1);
        t->open(naam());
        EXPECT_FALSE(QFile::exists(zijbestand));
        return t;
    };
    // The edit in memory mode and its save under a reeks; false when the save failed (the
    // program then reads the tree anew).
    const auto bewaar = [&](ClsBestandMetDatarecords<Relatie>& t, uint32_t n, uint32_t waarde, bool toevoegen) {
        ClsBewaarreeks reeks;
        try {
            t.zetModus(0);
            if (!t.schrijfRecord(Relatie::van(waarde), n, true)
                || (toevoegen && !t.voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(waarde + 1), true)))
                return false;
            t.zetModus(1);
        } catch (const ClsTabelFout&) {
            reeks.annuleer();
            return false;
        }
        bool gelukt = false;
        EXPECT_NO_THROW(gelukt = reeks.zetInPlaats());
        return gelukt;
    };

    int stappen = 0;
    {
        zetInhoud(naam(), oud);
        auto t = geopend();
        CrashBestandsdiensten teller(map);
        {
            const TijdelijkeBestandsdiensten actief(teller);
            ASSERT_TRUE(bewaar(*t, 700, 9'000, true));
            stappen = teller.aantalStappen();
        }
        ASSERT_EQ(leesInhoud(naam()), nieuw);
        ASSERT_FALSE(QFile::exists(zijbestand));
    }
    ASSERT_GT(stappen, 5);

    std::map<std::pair<bool, bool>, int> uitkomsten;   // crash, new
    for (const bool crash : {false, true}) {
        for (int n = 1; n <= stappen; ++n) {
            SCOPED_TRACE(testing::Message() << (crash ? "crash" : "failure") << " at step " << n << " of " << stappen);
            zetInhoud(naam(), oud);
            QFile::remove(zijbestand);
            auto t = geopend();
            bool gelukt = false;
            {
                CrashBestandsdiensten diensten(map);
                if (crash)
                    diensten.crashBij(n);
                else
                    diensten.faalBij(n);
                {
                    const TijdelijkeBestandsdiensten actief(diensten);
                    gelukt = bewaar(*t, 700, 9'000, true);
                }

                if (crash)
                    diensten.herstelNaCrash();
            }
            if (crash || !gelukt) {
                // As the program does after a save that failed.
                t = geopend();
            } else {
                // The session goes on: it reads what the files hold, side file and all.
                const auto gelezen = beeld(*t);
                EXPECT_EQ(gelezen, beeld(*geopend()));
            }
            const QByteArray inhoud = leesInhoud(naam());
            EXPECT_TRUE(inhoud == oud || inhoud == nieuw);
            if (gelukt) {
                EXPECT_EQ(inhoud, nieuw);
            }
            ++uitkomsten[{crash, inhoud == nieuw}];
            if (crash)
                continue;
            // A further save of the same session keeps what the first one left and adds its own.
            QByteArray verder = inhoud;
            verder.replace(20 + 3 * 76, 76, slot(0, Relatie::van(9'100)));
            ASSERT_TRUE(bewaar(*t, 3, 9'100, false));
            EXPECT_EQ(leesInhoud(naam()), verder);
            EXPECT_FALSE(QFile::exists(zijbestand));
        }
    }
    EXPECT_GT((uitkomsten[{true, false}]), 0);
    EXPECT_GT((uitkomsten[{true, true}]), 0);
    EXPECT_GT((uitkomsten[{false, true}]), 0);
}

// A side file that a failed write-in left holds a done change. A later edit whose check of
// that side file fails (EIO, ESTALE, EACCES; not "absent") is refused, or goes through with
// the side file taken up: the file the next open reads holds the first change in every
// case, and the later one exactly when it was reported done.
TEST_F(DatarecordsTest, AFailingCheckOfAWaitingSideFileNeverLosesItsChange)
{
    constexpr uint32_t Slots = 2'000;
    QByteArray oud = Bytes().header().bytes();
    for (uint32_t i = 0; i < Slots; ++i)
        oud += slot(0, Relatie::van(i));
    const QString zijbestand = ClsDatarecordbestand::plekkenbestandVoor(naam());
    const auto bewaar = [&](ClsBestandMetDatarecords<Relatie>& t, uint32_t n, uint32_t waarde) {
        ClsBewaarreeks reeks;
        try {
            t.zetModus(0);
            if (!t.schrijfRecord(Relatie::van(waarde), n, true))
                return false;
            t.zetModus(1);
        } catch (const ClsTabelFout&) {
            reeks.annuleer();
            return false;
        }
        return reeks.zetInPlaats();
    };
    // The first edit's side file stays: its write-in fails at its first seek in the table file.
    const auto eersteBlijftStaan = [&](ClsBestandMetDatarecords<Relatie>& t) {
        FoutBestandsdiensten fouten;
        fouten.faalBij(FoutBestandsdiensten::Stap::ZoekPositie, 1);
        const TijdelijkeBestandsdiensten actief(fouten);
        ASSERT_TRUE(bewaar(t, 700, 9'000));
        ASSERT_TRUE(QFile::exists(zijbestand));
    };
    int controles = 0;
    {
        zetInhoud(naam(), oud);
        QFile::remove(zijbestand);
        auto t = tabel(1);
        t->open(naam());
        eersteBlijftStaan(*t);
        FoutBestandsdiensten teller;
        const TijdelijkeBestandsdiensten actief(teller);
        ASSERT_TRUE(bewaar(*t, 3, 9'100));
        controles = teller.aantalAanroepen(FoutBestandsdiensten::Stap::Bestaat);
    }
    ASSERT_GT(controles, 0);
    int geweigerd = 0;
    for (int n = 1; n <= controles; ++n) {
        for (const int fout : {EIO, ESTALE, EACCES}) {
            SCOPED_TRACE(testing::Message() << "check " << n << " fails with " << fout);
            zetInhoud(naam(), oud);
            QFile::remove(zijbestand);
            auto t = tabel(1);
            t->open(naam());
            eersteBlijftStaan(*t);
            bool gelukt = false;
            {
                FoutBestandsdiensten fouten;
                fouten.faalBij(FoutBestandsdiensten::Stap::Bestaat, n, fout);
                const TijdelijkeBestandsdiensten actief(fouten);
                gelukt = bewaar(*t, 3, 9'100);
            }
            geweigerd += gelukt ? 0 : 1;
            t.reset();
            auto weer = tabel(1);
            weer->open(naam());
            Relatie r{};
            ASSERT_EQ(weer->leesRecord(r, 700), ClsDatarecordbestand::RecordLevend);
            EXPECT_EQ(r, Relatie::van(9'000));
            ASSERT_EQ(weer->leesRecord(r, 3), ClsDatarecordbestand::RecordLevend);
            EXPECT_EQ(r, Relatie::van(gelukt ? 9'100 : 3));
        }
    }
    // The check of the side file itself is among them, and refuses.
    EXPECT_GT(geweigerd, 0);

    // The open: it refuses, or reads the table with the side file's change.
    int controlesBijOpenen = 0;
    {
        zetInhoud(naam(), oud);
        QFile::remove(zijbestand);
        {
            auto eerst = tabel(1);
            eerst->open(naam());
            eersteBlijftStaan(*eerst);
        }
        FoutBestandsdiensten teller;
        const TijdelijkeBestandsdiensten actief(teller);
        tabel(1)->open(naam());
        controlesBijOpenen = teller.aantalAanroepen(FoutBestandsdiensten::Stap::Bestaat);
    }
    ASSERT_GT(controlesBijOpenen, 0);
    for (int n = 1; n <= controlesBijOpenen; ++n) {
        SCOPED_TRACE(testing::Message() << "check " << n << " of the open fails");
        zetInhoud(naam(), oud);
        QFile::remove(zijbestand);
        {
            auto eerst = tabel(1);
            eerst->open(naam());
            eersteBlijftStaan(*eerst);
        }
        auto weer = tabel(1);
        bool geopend = true;
        {
            FoutBestandsdiensten fouten;
            fouten.faalBij(FoutBestandsdiensten::Stap::Bestaat, n, EIO);
            const TijdelijkeBestandsdiensten actief(fouten);
            try {
                weer->open(naam());
            } catch (const ClsTabelFout&) {
                geopend = false;
            }
        }
        if (!geopend)
            weer->open(naam());
        Relatie r{};
        ASSERT_EQ(weer->leesRecord(r, 700), ClsDatarecordbestand::RecordLevend);
        EXPECT_EQ(r, Relatie::van(9'000));
    }
}

// Two tables saved as one, the second written whole; its rename fails after the commit
// record, so the change stands with the file still waiting on the record. The table reads
// the change in the same session once the disk works again (and refuses to read while it
// still fails, rather than give the records from before), and a later whole write of it
// starts from the change instead of putting the old bytes back over it.
TEST_F(DatarecordsTest, AChangeThatStandsOnAWaitingCommitRecordIsReadAsStandingAndKeptByTheNextWholeWrite)
{
    constexpr uint32_t Slots = 1'000;
    QByteArray oud = Bytes().header().bytes();
    for (uint32_t i = 0; i < Slots; ++i)
        oud += slot(0, Relatie::van(i));
    const QString naamA = pad(QStringLiteral("boom_sp.ksf"));
    zetInhoud(naamA, oud);
    zetInhoud(naam(), oud);
    auto a = tabel(1);
    a->open(naamA);
    auto b = tabel(1);
    b->open(naam());
    const auto lees = [](ClsBestandMetDatarecords<Relatie>& t, uint32_t n) {
        Relatie r{};
        EXPECT_EQ(t.leesRecord(r, n), ClsDatarecordbestand::RecordLevend) << n;
        return r;
    };

    // The first command: one slot of a (its side file), slots 10 to 999 of b (written whole).
    {
        FoutBestandsdiensten fouten;
        const TijdelijkeBestandsdiensten actief(fouten);
        ClsBewaarreeks reeks;
        a->zetModus(0);
        b->zetModus(0);
        ASSERT_TRUE(a->schrijfRecord(Relatie::van(7'000), 5, true));
        for (uint32_t n = 10; n < Slots; ++n)
            ASSERT_TRUE(b->schrijfRecord(Relatie::van(10'000 + n), n, true));
        a->zetModus(1);
        b->zetModus(1);
        ASSERT_TRUE(reeks.heeftBestand(ClsDatarecordbestand::plekkenbestandVoor(naamA)));
        ASSERT_FALSE(reeks.heeftBestand(ClsDatarecordbestand::plekkenbestandVoor(naam())));
        // The record's own rename and a's side file go; both tries of b's file fail, and so
        // does every later rename.
        fouten.faalBij(FoutBestandsdiensten::Stap::HernoemOver, 3, EIO, true);
        EXPECT_FALSE(reeks.zetInPlaats());
        EXPECT_TRUE(reeks.staat());
        ASSERT_EQ(leesInhoud(naam()), oud) << "b's new file is in place already: the case is not made";

        // While the disk fails the table refuses to read, rather than read the records from before.
        try {
            Relatie r{};
            b->leesRecord(r, 10);
            ADD_FAILURE() << "read from the file before the change that stands";
        } catch (const ClsTabelFout& fout) {
            EXPECT_TRUE(fout.melding().contains(naam())) << fout.melding().toStdString();
            EXPECT_TRUE(fout.melding().contains(QStringLiteral("de schijf gaf een fout"))) << fout.melding().toStdString();
        }
    }

    // The disk works again: the same session reads the change.
    EXPECT_EQ(lees(*b, 10), Relatie::van(10'010));
    EXPECT_EQ(lees(*b, 50), Relatie::van(10'050));
    EXPECT_EQ(lees(*a, 5), Relatie::van(7'000));

    // The next command rewrites slots 100 to 999 of b whole.
    {
        ClsBewaarreeks reeks;
        b->zetModus(0);
        for (uint32_t n = 100; n < Slots; ++n)
            ASSERT_TRUE(b->schrijfRecord(Relatie::van(20'000 + n), n, true));
        b->zetModus(1);
        ASSERT_TRUE(reeks.zetInPlaats());
    }
    b.reset();
    a.reset();
    auto weerA = tabel(1);
    weerA->open(naamA);
    auto weerB = tabel(1);
    weerB->open(naam());
    EXPECT_EQ(lees(*weerA, 5), Relatie::van(7'000));
    const std::map<uint32_t, uint32_t> verwacht{{3, 3},        {10, 10'010},  {50, 10'050},
                                                {99, 10'099}, {100, 20'100}, {999, 20'999}};
    for (const auto& [n, waarde] : verwacht)
        EXPECT_EQ(lees(*weerB, n), Relatie::van(waarde)) << n;
}

// A size query or an existence check that fails is a disk error of the file, never an empty
// table or a missing file: the count keeps its value (an append would otherwise write at
// slot 0), and the open is refused with a message that names the file and the disk's error.
TEST_F(DatarecordsTest, AFailedSizeOrExistenceCheckIsADiskErrorNotAnEmptyOrMissingTable)
{
    QByteArray inhoud = Bytes().header().bytes();
    for (uint32_t i = 0; i < 10; ++i)
        inhoud += slot(0, Relatie::van(i));
    zetInhoud(naam(), inhoud);
    using Stap = FoutBestandsdiensten::Stap;
    for (const Stap stap : {Stap::Grootte, Stap::Bestaat}) {
        SCOPED_TRACE(int(stap));
        auto t = tabel(1);
        t->open(naam());
        {
            FoutBestandsdiensten fouten;
            const TijdelijkeBestandsdiensten actief(fouten);
            fouten.faalBij(stap, 1, EIO, true);
            try {
                t->telRecords();
                ADD_FAILURE() << "counted without its size";
            } catch (const ClsTabelFout& fout) {
                EXPECT_TRUE(fout.melding().contains(naam())) << fout.melding().toStdString();
                EXPECT_TRUE(fout.melding().contains(QStringLiteral("de schijf gaf een fout"))) << fout.melding().toStdString();
            }
            EXPECT_EQ(t->aantal(), 10u);
            auto ander = tabel(1);
            try {
                ander->open(naam());
                ADD_FAILURE() << "opened without its checks";
            } catch (const ClsTabelFout& fout) {
                EXPECT_FALSE(fout.melding().contains(QStringLiteral("is niet aanwezig"))) << fout.melding().toStdString();
                EXPECT_FALSE(fout.melding().contains(QStringLiteral("bestaat niet"))) << fout.melding().toStdString();
                EXPECT_TRUE(fout.melding().contains(QStringLiteral("de schijf gaf een fout"))) << fout.melding().toStdString();
            }
        }
        // The disk works again: the append goes after the ten slots.
        ASSERT_TRUE(t->voegNieuwRecordToeAanHetEindeVanHetDatabestand(Relatie::van(77), true));
        Relatie r{};
        ASSERT_EQ(t->leesRecord(r, 10), ClsDatarecordbestand::RecordLevend);
        EXPECT_EQ(r, Relatie::van(77));
        ASSERT_EQ(t->leesRecord(r, 0), ClsDatarecordbestand::RecordLevend);
        EXPECT_EQ(r, Relatie::van(0));
        zetInhoud(naam(), inhoud);
    }
}
