// A data table and its index kept in step, shown on the relations: additions, writes and
// deletions, and every failure between the two tables.

#include "store/ClsRelatieStore.h"

#include "platform/FoutBestandsdiensten.h"
#include "store/IndextabelTesthulp.h"

#include <QFile>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using Data = ClsBestandMetDatarecords<ClsRelatieRecord>;
using Index = ClsBestandMetIndexrecords<ClsRelatieIndexRecord, ClsRelatieIndexRecordVergelijk>;
using Stap = FoutBestandsdiensten::Stap;

ClsRelatieRecord Relatie(uint32_t id, uint32_t p1 = 1, uint32_t p2 = 2)
{
    ClsRelatieRecord r;
    r.Init(id);
    r.Persoon1Id = p1;
    r.Persoon2Id = p2;
    r.PlaatsIdAanvangRelatie = id * 3;
    return r;
}

class RelatieStoreTest : public IndextabelTest {
protected:
    RelatieStoreTest() { Nskestrum::DebugLogging = false; }

    // The two tables of a tree; each mode on its own so that a test can make the writes of
    // one table fail and not the other's.
    void open(int32_t dataModus = 1, int32_t indexModus = 1)
    {
        store.reset();
        data = std::make_unique<Data>(QStringLiteral("Relatie"), 42, dataModus);
        index = std::make_unique<Index>(QStringLiteral("Relatie index"), 43, indexModus);
        data->open(pad(QStringLiteral("boom_sh.ksf")));
        index->open(pad(QStringLiteral("boom_xhi.ksf")));
        index->leesBestand();
        store = std::make_unique<ClsRelatieStore>(*data, *index);
    }
    // As after a session that ended without saving: nothing is written on the way out.
    void heropen(int32_t dataModus = 1, int32_t indexModus = 1) { open(dataModus, indexModus); }

    // Every index record leads to a live slot that holds the relation with its id, and no
    // two index records share a slot.
    void verwachtSamenhang()
    {
        std::set<uint32_t> bezet;
        for (const ClsRelatieIndexRecord& ir : index->records()) {
            EXPECT_TRUE(bezet.insert(ir.Recordnummer).second) << "slot " << ir.Recordnummer << " twee keer";
            ClsRelatieRecord r;
            ASSERT_EQ(data->leesRecord(r, ir.Recordnummer), ClsDatarecordbestand::RecordLevend) << ir.RelatieId;
            EXPECT_EQ(r.RelatieId, ir.RelatieId);
        }
    }

    std::unique_ptr<Data> data;
    std::unique_ptr<Index> index;
    std::unique_ptr<ClsRelatieStore> store;
};

} // namespace

TEST_F(RelatieStoreTest, AddReadChangeAndDeleteKeepTheTablesInStep)
{
    open();
    uint32_t slot = 99;
    EXPECT_TRUE(store->voegToe(Relatie(30, 7, 8), true, &slot));
    EXPECT_EQ(slot, 0u);
    EXPECT_TRUE(store->voegToe(Relatie(10), true, &slot));
    EXPECT_EQ(slot, 1u);
    // The index record keeps the partners as they were when the relation was added.
    ClsRelatieRecord r;
    ClsRelatieIndexRecord ir;
    ASSERT_TRUE(store->lees(30, r, &ir));
    EXPECT_EQ(r.naarBytes(), Relatie(30, 7, 8).naarBytes());
    EXPECT_EQ(ir.Persoon1Id, 7u);
    EXPECT_EQ(ir.Recordnummer, 0u);
    EXPECT_EQ(ir.Relatievorm, 0u);

    // An id already present changes nothing and counts as added.
    EXPECT_TRUE(store->voegToe(Relatie(30, 5, 6), true, &slot));
    EXPECT_EQ(slot, 0u);
    EXPECT_EQ(data->aantal(), 2u);

    // A change goes into the relation's own slot; an unchanged record is not written.
    ClsRelatieRecord gewijzigd = Relatie(30, 7, 8);
    gewijzigd.NotitieIdRelatie = 44;
    EXPECT_TRUE(store->werkBij(gewijzigd, true));
    ASSERT_TRUE(store->lees(30, r));
    EXPECT_EQ(r.NotitieIdRelatie, 44u);
    const QByteArray voor = leesInhoud(pad(QStringLiteral("boom_sh.ksf")));
    EXPECT_TRUE(store->werkBij(gewijzigd, true));
    EXPECT_EQ(leesInhoud(pad(QStringLiteral("boom_sh.ksf"))), voor);
    // A relation that is not indexed yet is added by werkBij.
    EXPECT_TRUE(store->werkBij(Relatie(20), true));
    EXPECT_EQ(data->aantal(), 3u);

    // A deletion marks the slot and removes the index record; the other slots keep their
    // numbers, and the next relation gets the next slot.
    EXPECT_TRUE(store->verwijder(10, false));
    EXPECT_FALSE(store->lees(10, r));
    EXPECT_FALSE(store->verwijder(10, false));
    EXPECT_EQ(data->aantal(), 3u);
    EXPECT_EQ(data->leesRecord(r, 1), ClsDatarecordbestand::RecordVerwijderd);
    EXPECT_TRUE(store->voegToe(Relatie(10), true, &slot));
    EXPECT_EQ(slot, 3u);
    verwachtSamenhang();

    // The files say the same after reopening.
    heropen();
    ASSERT_TRUE(store->lees(20, r));
    EXPECT_EQ(store->leesAlle().size(), 3u);
    verwachtSamenhang();
}

TEST_F(RelatieStoreTest, AFailedAppendTakesItsIndexRecordOut)
{
    // The index in memory mode, so that only the append writes.
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    open(1, 0);
    ASSERT_TRUE(store->voegToe(Relatie(1), true));
    fouten.faalBij(Stap::Schrijf, 1);
    EXPECT_THROW(store->voegToe(Relatie(2), true), ClsTabelFout);
    ClsRelatieRecord r;
    EXPECT_FALSE(store->lees(2, r));
    EXPECT_FALSE(store->bevat(2));
    EXPECT_EQ(index->aantal(), 1u);
    EXPECT_EQ(data->aantal(), 1u);

    // A stream that cannot be opened: the same.
    fouten.faalBij(Stap::Open, 1);
    EXPECT_THROW(store->voegToe(Relatie(3), true), ClsTabelFout);
    EXPECT_FALSE(store->bevat(3));

    // The next relation takes the slot the failed one did not fill, over its torn bytes.
    uint32_t slot = 0;
    ASSERT_TRUE(store->voegToe(Relatie(4), true, &slot));
    EXPECT_EQ(slot, 1u);
    verwachtSamenhang();
    ASSERT_TRUE(index->bewaar());
    heropen();
    EXPECT_EQ(data->aantal(), 2u);
    EXPECT_TRUE(data->controleerBestandsgrootte());
    verwachtSamenhang();
}

TEST_F(RelatieStoreTest, AFailedIndexWriteAppendsNothing)
{
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    open();
    ASSERT_TRUE(store->voegToe(Relatie(1), true));
    const QByteArray dataVoor = leesInhoud(pad(QStringLiteral("boom_sh.ksf")));
    const QByteArray indexVoor = leesInhoud(pad(QStringLiteral("boom_xhi.ksf")));
    for (const Stap stap : {Stap::Schrijf, Stap::Flush, Stap::HernoemOver}) {
        fouten.faalBij(stap, 1);
        EXPECT_THROW(store->voegToe(Relatie(2), true), ClsTabelFout) << int(stap);
        fouten.herstel();
        EXPECT_FALSE(store->bevat(2));
        EXPECT_EQ(data->aantal(), 1u);
        EXPECT_EQ(leesInhoud(pad(QStringLiteral("boom_sh.ksf"))), dataVoor);
        EXPECT_EQ(leesInhoud(pad(QStringLiteral("boom_xhi.ksf"))), indexVoor);
    }
    ASSERT_TRUE(store->voegToe(Relatie(2), true));
    verwachtSamenhang();
}

TEST_F(RelatieStoreTest, AnIndexRecordLeftByAnInterruptedAdditionNeverSharesASlot)
{
    // The append fails, and so does the index write that would take its record out again;
    // then the session ends. The index file names a slot that the relation table lacks.
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    open();
    ASSERT_TRUE(store->voegToe(Relatie(1), true));
    const int voor = fouten.aantalAanroepen(Stap::Schrijf);
    // Counted on a whole write: an index that agrees with its file would skip it.
    index->vergeetGelijkAanBestand();
    ASSERT_TRUE(index->schrijfBestand(true));
    const int perIndexschrijfslag = fouten.aantalAanroepen(Stap::Schrijf) - voor;
    fouten.faalBij(Stap::Schrijf, perIndexschrijfslag + 1, EIO, true);
    EXPECT_THROW(store->voegToe(Relatie(2), true), ClsTabelFout);
    fouten.herstel();
    // In memory the tables agree at once.
    EXPECT_FALSE(store->bevat(2));
    verwachtSamenhang();

    heropen();
    EXPECT_EQ(index->aantal(), 2u);   // the file still holds the record of relation 2
    uint32_t slot = 0;
    ASSERT_TRUE(store->voegToe(Relatie(3), true, &slot));
    EXPECT_EQ(slot, 1u);
    EXPECT_EQ(aantalRegels(QStringLiteral("1 indexrecords zonder record in Relatie verwijderd")), 1);
    ClsRelatieRecord r;
    EXPECT_FALSE(store->lees(2, r));
    ASSERT_TRUE(store->lees(3, r));
    EXPECT_EQ(r.RelatieId, 3u);
    verwachtSamenhang();
}

TEST_F(RelatieStoreTest, FailedWritesAndDeletionsLeaveTheRelationWhole)
{
    // The index in memory mode, so that the counted writes are the relation table's.
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    open(1, 0);
    ASSERT_TRUE(store->voegToe(Relatie(1), true));
    ASSERT_TRUE(store->voegToe(Relatie(2), true));
    ClsRelatieRecord gewijzigd = Relatie(1);
    gewijzigd.NotitieIdRelatie = 9;

    // A write that breaks off halfway: the stored relation is put back.
    fouten.faalBij(Stap::Schrijf, 1);
    EXPECT_THROW(store->schrijf(gewijzigd, true), ClsTabelFout);
    ClsRelatieRecord r;
    ASSERT_TRUE(store->lees(1, r));
    EXPECT_EQ(r.naarBytes(), Relatie(1).naarBytes());

    // The table cannot be opened for writing: the relation stays, with its index record.
    fouten.faalBij(Stap::Open, 1);
    EXPECT_THROW(store->verwijder(1, false), ClsTabelFout);
    EXPECT_TRUE(store->lees(1, r));

    // The slot marked (here by half a status word), the header count not written: the
    // relation reads as deleted, so its index record goes too.
    for (const int stap : {1, 2}) {
        const uint32_t id = stap;
        fouten.faalBij(Stap::Schrijf, stap);
        EXPECT_THROW(store->verwijder(id, false), ClsTabelFout);
        EXPECT_FALSE(store->lees(id, r));
        EXPECT_FALSE(store->bevat(id));
        verwachtSamenhang();
    }
    verwachtSamenhang();
}

TEST_F(RelatieStoreTest, AnIndexRecordOfADeletedSlotIsReplacedByANewAddition)
{
    open();
    ASSERT_TRUE(store->voegToe(Relatie(5), true));
    // Deleted in the table behind the index's back (a removal that was not written).
    ASSERT_TRUE(data->verwijderRecord(0, false));
    ClsRelatieRecord r;
    EXPECT_FALSE(store->lees(5, r));
    EXPECT_FALSE(store->schrijf(Relatie(5), true));
    uint32_t slot = 0;
    ASSERT_TRUE(store->voegToe(Relatie(5, 3, 4), true, &slot));
    EXPECT_EQ(slot, 1u);
    ASSERT_TRUE(store->lees(5, r));
    EXPECT_EQ(r.Persoon1Id, 3u);
    EXPECT_EQ(index->aantal(), 1u);
    verwachtSamenhang();
}

TEST_F(RelatieStoreTest, TheWriteGuardRefusesChangesButNotReads)
{
    open();
    ASSERT_TRUE(store->voegToe(Relatie(1), true));
    const QByteArray dataVoor = leesInhoud(pad(QStringLiteral("boom_sh.ksf")));
    TabellenBeperkt = true;
    EXPECT_FALSE(store->voegToe(Relatie(2), true));
    EXPECT_FALSE(store->schrijf(Relatie(1, 9, 9), true));
    EXPECT_FALSE(store->verwijder(1, false));
    EXPECT_FALSE(store->verwijderAlle(1, false));
    ClsRelatieRecord r;
    ASSERT_TRUE(store->lees(1, r));
    EXPECT_EQ(r.Persoon1Id, 1u);
    EXPECT_EQ(index->aantal(), 1u);
    EXPECT_EQ(leesInhoud(pad(QStringLiteral("boom_sh.ksf"))), dataVoor);
}

TEST_F(RelatieStoreTest, NewRelationIdsAreFreeAndNeverZero)
{
    open();
    std::set<uint32_t> ids;
    for (int i = 0; i < 20; ++i) {
        const uint32_t id = store->nieuwRelatieId();
        EXPECT_NE(id, 0u);
        EXPECT_FALSE(store->bevat(id));
        ASSERT_TRUE(store->voegToe(Relatie(id), false));
        EXPECT_TRUE(ids.insert(id).second);
    }
}

TEST_F(RelatieStoreTest, LeesFindsEachRelationAndNoOtherWhateverTheSpreadOfTheIds)
{
    // Evenly spread ids are found where the spread puts them, uneven ones by a search, and
    // after enough reads through the start positions; an id that the index holds twice (a
    // record left on a dead slot, in front of the live one) gives its live relation.
    const auto nieuweTabellen = [this](const std::vector<uint32_t>& ids) {
        store.reset();
        data.reset();
        index.reset();
        QFile::remove(pad(QStringLiteral("boom_sh.ksf")));
        QFile::remove(pad(QStringLiteral("boom_xhi.ksf")));
        open();
        for (const uint32_t id : ids)
            ASSERT_TRUE(store->voegToe(Relatie(id), true)) << id;
    };
    std::vector<uint32_t> stap4;
    for (uint32_t id = 1; id < 400; id += 4)
        stap4.push_back(id);
    std::vector<uint32_t> dicht;
    for (uint32_t id = 1; id <= 100; ++id)
        dicht.push_back(id);
    const std::pair<const char*, std::vector<uint32_t>> gevallen[] = {
        {"every fourth id", stap4},
        {"dense ids", dicht},
        {"uneven ids", {2, 3, 4, 90, 91, 5000, 5001, 5002, 70000}},
        {"one id", {7}},
    };
    for (const auto& [wat, ids] : gevallen) {
        SCOPED_TRACE(wat);
        nieuweTabellen(ids);
        const std::set<uint32_t> aanwezig(ids.begin(), ids.end());
        std::vector<uint32_t> gevraagd(ids.begin(), ids.end());
        for (const uint32_t id : ids)
            gevraagd.insert(gevraagd.end(), {id - 1, id + 1});
        gevraagd.push_back(0);
        // Rounds enough for the start positions to be built.
        for (int ronde = 0; ronde < 4; ++ronde)
            for (const uint32_t id : gevraagd) {
                ClsRelatieRecord r;
                ASSERT_EQ(store->lees(id, r), aanwezig.contains(id)) << id;
                if (aanwezig.contains(id)) {
                    ASSERT_EQ(r.PlaatsIdAanvangRelatie, id * 3) << id;
                }
            }
    }

    nieuweTabellen(stap4);
    const uint32_t dubbel = 9;
    ASSERT_TRUE(store->voegToe(Relatie(dubbel + 1000), true));
    ASSERT_TRUE(store->verwijder(dubbel + 1000, false));
    ASSERT_GE(index->voegRecordToe(ClsRelatieIndexRecord(1, 2, data->aantal() - 1, dubbel)), 0);
    for (const uint32_t id : stap4) {
        ClsRelatieRecord r;
        ASSERT_TRUE(store->lees(id, r)) << id;
        EXPECT_EQ(r.PlaatsIdAanvangRelatie, id * 3) << id;
    }
}
