/*
 * Runs a group store over a data file and an index file, and checks how ids are handed out and
 * when a write changes the disk. New ids follow the highest id in use, so the order of adds and
 * deletions in the id test matters. The write test compares the data file with a copy of its bytes
 * taken after the first add.
 */
#include "store/ClsGroepStore.h"

#include "store/IndextabelTesthulp.h"

#include <memory>

namespace {

class GroepStoreTest : public IndextabelTest {
protected:
    GroepStoreTest()
    {
        data.open(pad(QStringLiteral("boom_gr.ksf")));
        index.open(pad(QStringLiteral("boom_gri.ksf")));
        index.leesBestand();
    }

    // Id is left unset: voegNieuweToe fills it in, and a test that needs a given id sets it
    // afterwards.
    static ClsGroepRecord Groep(uint32_t naamId)
    {
        ClsGroepRecord g;
        g.NaamId = naamId;
        g.zetSoort(ClsGroepRecord::Samengesteld);
        return g;
    }

    // The store is built from data and index, so both must be declared before it.
    ClsBestandMetDatarecords<ClsGroepRecord> data{QStringLiteral("Groep"), 17, 1};
    ClsBestandMetIndexrecords<ClsIndexRecord, ClsIndexRecordVergelijk> index{QStringLiteral("Groep index"), 19, 1};
    ClsGroepStore store{data, index};
};

} // namespace

TEST_F(GroepStoreTest, NewIdsFollowTheHighestIdInUse)
{
    EXPECT_EQ(store.nieuwGroepId(), 1u);
    ClsGroepRecord a = Groep(10);
    ClsGroepRecord b = Groep(11);
    ASSERT_TRUE(store.voegNieuweToe(a, true));
    ASSERT_TRUE(store.voegNieuweToe(b, true));
    EXPECT_EQ(a.Id, 1u);
    EXPECT_EQ(b.Id, 2u);
    ClsGroepRecord c = Groep(12);
    c.Id = 5;
    ASSERT_TRUE(store.voegToe(c, true));
    // voegToe keeps the caller's id 5, so 3 and 4 are skipped.
    EXPECT_EQ(store.nieuwGroepId(), 6u);
    // The id of a deleted group comes back only when it was the highest.
    ASSERT_TRUE(store.verwijder(5, false));
    EXPECT_EQ(store.nieuwGroepId(), 3u);
    ASSERT_TRUE(store.verwijder(1, false));
    EXPECT_EQ(store.nieuwGroepId(), 3u);
    EXPECT_TRUE(data.dirty());

    // Ids with the top bit set are ordinary (unsigned) ids; past the last one there is none.
    ClsGroepRecord hoog = Groep(13);
    hoog.Id = 0xFFFFFFFFu;
    ASSERT_TRUE(store.voegToe(hoog, true));
    // 0xFFFFFFFF + 1 wraps to 0, which here means that no id is left.
    EXPECT_EQ(store.nieuwGroepId(), 0u);
    ClsGroepRecord geen = Groep(14);
    EXPECT_FALSE(store.voegNieuweToe(geen, true));
    // Four adds succeeded: the two deletions do not lower this count, and the refused add does not
    // raise it.
    EXPECT_EQ(data.aantal(), 4u);
}

TEST_F(GroepStoreTest, AGroupIsWrittenOnlyWhenItReallyChanged)
{
    ClsGroepRecord g = Groep(10);
    ASSERT_TRUE(store.voegNieuweToe(g, true));
    const QByteArray voor = leesInhoud(pad(QStringLiteral("boom_gr.ksf")));
    // Flag bits other than the recompute bit do not count for a group.
    ClsGroepRecord zelfde = g;
    zelfde.Vlaggen |= 0x10u;
    EXPECT_TRUE(store.schrijf(zelfde, true));
    EXPECT_EQ(leesInhoud(pad(QStringLiteral("boom_gr.ksf"))), voor);

    ClsGroepRecord anders = g;
    anders.NaamId = 20;
    EXPECT_TRUE(store.schrijf(anders, true));
    ClsGroepRecord gelezen;
    ASSERT_TRUE(store.lees(g.Id, gelezen));
    EXPECT_EQ(gelezen.NaamId, 20u);
    // The same size shows that the changed record was not appended as an extra one.
    EXPECT_EQ(leesInhoud(pad(QStringLiteral("boom_gr.ksf"))).size(), voor.size());

    ClsGroepRecord onbekend = Groep(1);
    onbekend.Id = 77;
    EXPECT_FALSE(store.schrijf(onbekend, true));
}
