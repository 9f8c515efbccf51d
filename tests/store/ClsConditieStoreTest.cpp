#include "store/ClsConditieStore.h"

#include "store/IndextabelTesthulp.h"

#include <vector>

namespace {

class ConditieStoreTest : public IndextabelTest {
protected:
    ConditieStoreTest()
    {
        data.open(pad(QStringLiteral("boom_ci.ksf")));
        index.open(pad(QStringLiteral("boom_cii.ksf")));
        index.leesBestand();
    }

    // A field rule of a group; the value word tells the rules apart.
    static ClsConditieRecord Regel(int32_t groep, uint32_t waarde)
    {
        ClsConditieRecord r(groep, 0);
        r.Soort = ClsConditieRecord::Veldconditie;
        r.Conditie.TweedeWaarde = waarde;
        return r;
    }

    static std::vector<uint32_t> waarden(const std::vector<ClsConditieRecord>& regels)
    {
        std::vector<uint32_t> uit;
        for (const ClsConditieRecord& r : regels)
            uit.push_back(r.Conditie.TweedeWaarde);
        return uit;
    }

    ClsBestandMetDatarecords<ClsConditieRecord> data{QStringLiteral("Conditie"), 10, 1};
    ClsBestandMetIndexrecords<ClsIndexRecord, ClsIndexRecordVergelijk> index{QStringLiteral("Conditie index"), 11, 1};
    ClsConditieStore store{data, index};
};

} // namespace

TEST_F(ConditieStoreTest, TheConditionsOfAGroupAreListedAndDeleted)
{
    uint32_t slot = 0;
    for (const auto& [groep, waarde] : {std::pair{7, 100u}, {9, 101u}, {8, 102u}, {7, 103u}})
        ASSERT_TRUE(store.voegToe(Regel(groep, waarde), true, &slot));
    EXPECT_EQ(slot, 3u);
    // Each condition carries its own slot number; a new one goes before the group's others.
    ClsConditieRecord r;
    ASSERT_EQ(data.leesRecord(r, 3), ClsDatarecordbestand::RecordLevend);
    EXPECT_EQ(r.Id, 3);
    EXPECT_EQ(waarden(store.condities(7)), (std::vector<uint32_t>{103, 100}));
    EXPECT_EQ(waarden(store.condities(9)), (std::vector<uint32_t>{101}));
    EXPECT_TRUE(store.condities(6).empty());
    EXPECT_EQ(waarden(store.condities(0)), (std::vector<uint32_t>{103, 100, 102, 101}));

    // One condition by its group and slot; a slot of another group is not found.
    EXPECT_FALSE(store.verwijderRecordnummer(7, 2, false));
    EXPECT_TRUE(store.verwijderRecordnummer(7, 3, false));
    EXPECT_EQ(waarden(store.condities(7)), (std::vector<uint32_t>{100}));
    EXPECT_EQ(data.leesRecord(r, 3), ClsDatarecordbestand::RecordVerwijderd);

    // All conditions of a group, with one write of the index.
    ASSERT_TRUE(store.voegToe(Regel(8, 104), true));
    EXPECT_TRUE(store.verwijderAlle(8, false));
    EXPECT_TRUE(store.condities(8).empty());
    EXPECT_FALSE(store.verwijderAlle(8, false));
    EXPECT_EQ(leesInhoud(pad(QStringLiteral("boom_cii.ksf"))),
              Bytes().header().u32(7).u32(0).u32(9).u32(1).bytes());
}

TEST_F(ConditieStoreTest, DeletingAllEndsWhenTheWriteGuardRefuses)
{
    ASSERT_TRUE(store.voegToe(Regel(4, 1), true));
    ASSERT_TRUE(store.voegToe(Regel(4, 2), true));
    TabellenBeperkt = true;
    EXPECT_FALSE(store.verwijderAlle(4, false));
    EXPECT_EQ(store.condities(4).size(), 2u);
}
