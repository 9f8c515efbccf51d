#include "store/ClsFeitStore.h"

#include "dates/DatumTesthulp.h"
#include "store/IndextabelTesthulp.h"
#include "store/NepStamboomContext.h"

#include <vector>

using namespace datumtest;

namespace {

ClsFeitRecord Feit(uint32_t id, int32_t soort, ClsDatum begin = ClsDatum())
{
    ClsFeitRecord f(id);
    f.Soort = soort;
    f.DatumBegin = begin;
    return f;
}

class FeitStoreTest : public IndextabelTest {
protected:
    QString naam() const { return pad(QStringLiteral("boom_sf.ksf")); }

    std::vector<uint32_t> ids() const
    {
        std::vector<uint32_t> uit;
        tabel.voorElk([&uit](const ClsFeitRecord& f) { uit.push_back(f.Id); });
        return uit;
    }

    NepStamboomContext boom;
    const ClsFeitVergelijkRecord volgorde{&boom, J(2020)};
    ClsFeitStore tabel{QStringLiteral("Feit"), 12, 1};
};

} // namespace

TEST_F(FeitStoreTest, FactsArePlacedInTheFactOrderAndRemovedByTheirId)
{
    tabel.open(naam());
    ASSERT_TRUE(tabel.leesBestand(volgorde));
    // A category fact after every other kind, whatever its date; occupations by date.
    EXPECT_EQ(tabel.voegRecordToe(Feit(5, ClsFeitRecord::Categorie, J(1000)), volgorde), 0u);
    EXPECT_EQ(tabel.voegRecordToe(Feit(6, ClsFeitRecord::Beroep, J(1900)), volgorde), 0u);
    EXPECT_EQ(tabel.voegRecordToe(Feit(7, ClsFeitRecord::Beroep, J(1850)), volgorde), 0u);
    // Equal on every key but the id: the smaller id goes in front.
    EXPECT_EQ(tabel.voegRecordToe(Feit(3, ClsFeitRecord::Beroep, J(1900)), volgorde), 1u);
    EXPECT_EQ(tabel.voegRecordToe(Feit(9, ClsFeitRecord::Beroep, J(1900)), volgorde), 3u);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{7, 3, 6, 9, 5}));
    // An id that is present is not added again; its place is reported.
    EXPECT_EQ(tabel.voegRecordToe(Feit(6, ClsFeitRecord::Beroep, J(1900)), volgorde), 2u);
    EXPECT_EQ(tabel.aantal(), 5u);

    // Direct mode: the file follows every change; a removal finds the fact by its id also
    // when the caller's copy no longer sorts where the stored one stands.
    EXPECT_EQ(tabel.verwijderRecord(Feit(6, ClsFeitRecord::Beroep, J(1700)), volgorde), 2u);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{7, 3, 9, 5}));
    EXPECT_FALSE(tabel.bevat(6));
    EXPECT_EQ(leesInhoud(naam()).size(), 4 * 64);
    ClsFeitStore terug(QStringLiteral("Feit"), 12, 1);
    terug.open(naam());
    ASSERT_TRUE(terug.leesBestand(volgorde));
    EXPECT_EQ(terug.records().size(), 4u);
    EXPECT_FALSE(terug.bevat(6));

    // The last fact: the end of the list.
    for (const uint32_t id : {7u, 3u, 9u})
        tabel.verwijderRecord(Feit(id, 0), volgorde);
    EXPECT_EQ(tabel.verwijderRecord(Feit(5, ClsFeitRecord::Categorie, J(1000)), volgorde), 0u);
    EXPECT_EQ(tabel.aantal(), 0u);

    std::vector<ClsFeitRecord> vanPersoon = {Feit(2, ClsFeitRecord::Categorie), Feit(1, ClsFeitRecord::Beroep, J(1950))};
    ClsFeitStore::sorteerFeiten(vanPersoon, volgorde);
    EXPECT_EQ(vanPersoon[0].Id, 1u);
}
