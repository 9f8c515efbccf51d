#include "store/ClsMateriaalStore.h"

#include "store/IndextabelTesthulp.h"
#include "store/NepStamboomContext.h"

#include <vector>

namespace {

ClsMateriaalRecord Materiaal(uint32_t id, uint32_t padId)
{
    ClsMateriaalRecord m(id);
    m.PadId = padId;
    return m;
}

class MateriaalStoreTest : public IndextabelTest {
protected:
    MateriaalStoreTest()
    {
        boom.lokatie = m_map.path() + u'/';
        boom.zetTekst(Teksttabel::Materiaal, 1, QStringLiteral("media\\weg.jpg"));
        boom.zetTekst(Teksttabel::Materiaal, 2, QStringLiteral("groot.jpg"));
        boom.zetTekst(Teksttabel::Materiaal, 3, QStringLiteral("klein.jpg"));
        zetInhoud(m_map.filePath(QStringLiteral("groot.jpg")), QByteArray(3000, 'x'));
        zetInhoud(m_map.filePath(QStringLiteral("klein.jpg")), QByteArray(10, 'x'));
    }

    QString naam() const { return pad(QStringLiteral("boom_ma.ksf")); }

    std::vector<uint32_t> ids() const
    {
        std::vector<uint32_t> uit;
        tabel.voorElk([&uit](const ClsMateriaalRecord& m) { uit.push_back(m.Id); });
        return uit;
    }

    NepStamboomContext boom;
    ClsMateriaalStore tabel{QStringLiteral("Materiaal"), 29, 0};
};

} // namespace

TEST_F(MateriaalStoreTest, FileFactsAndLinksAreTakenOncePerMaterialBeforeTheSort)
{
    QByteArray beeld;
    for (const ClsMateriaalRecord& m : {Materiaal(20, 2), Materiaal(30, 3), Materiaal(10, 1)}) {
        const auto b = m.naarBytes();
        beeld.append(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    }
    zetInhoud(naam(), beeld);
    tabel.open(naam());

    // Missing first, then by size in kilobytes.
    ASSERT_TRUE(tabel.leesBestand(ClsMateriaalVergelijkRecords({7, 9}, &boom)));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{10, 30, 20}));
    // One question for the folder per material, none during the sort.
    EXPECT_EQ(boom.vragen, 3);

    // By number of links; a new material is placed by its own count, taken when it comes.
    boom.materiaalKoppelingen = {{10, 5}, {20, 1}, {30, 3}, {40, 2}};
    const ClsMateriaalVergelijkRecords opLinks({8}, &boom);
    tabel.sorteer(opLinks);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{20, 30, 10}));
    EXPECT_EQ(tabel.voegRecordToe(Materiaal(40, 0), opLinks), 1u);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{20, 40, 30, 10}));

    // Removal by id, whatever the counts say by now; the last one leaves both views empty.
    boom.materiaalKoppelingen = {};
    for (const uint32_t id : {30u, 20u, 10u})
        tabel.verwijderRecord(Materiaal(id, 0), opLinks);
    EXPECT_EQ(tabel.verwijderRecord(Materiaal(40, 0), opLinks), 0u);
    EXPECT_EQ(tabel.aantal(), 0u);
    EXPECT_FALSE(tabel.bevat(40));
}
