#include "store/ClsPersoonStore.h"

#include "store/IndextabelTesthulp.h"
#include "store/NepStamboomContext.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace {

ClsPersoonRecord Persoon(uint32_t id, int32_t achternaam = 0, int32_t voornaam = 0)
{
    ClsPersoonRecord p;
    p.Id = id;
    p.AchternaamId = achternaam;
    p.VoornaamId = voornaam;
    return p;
}

class PersoonStoreTest : public IndextabelTest {
protected:
    PersoonStoreTest()
    {
        boom.zetTekst(Teksttabel::Achternaam, 1, QStringLiteral("Jansen"));
        boom.zetTekst(Teksttabel::Achternaam, 2, QStringLiteral("Bakker"));
        boom.zetTekst(Teksttabel::Achternaam, 3, QStringLiteral("Visser"));
        boom.zetTekst(Teksttabel::Voornaam, 1, QStringLiteral("Anna"));
        boom.zetTekst(Teksttabel::Voornaam, 2, QStringLiteral("Bert"));
    }

    QString naam() const { return pad(QStringLiteral("boom_sp.ksf")); }

    void schrijf(const std::vector<ClsPersoonRecord>& personen)
    {
        QByteArray beeld;
        for (const ClsPersoonRecord& p : personen) {
            const auto b = p.naarBytes();
            beeld.append(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
        }
        zetInhoud(naam(), beeld);
    }

    std::vector<uint32_t> ids() const
    {
        std::vector<uint32_t> uit;
        tabel.voorElk([&uit](const ClsPersoonRecord& p) { uit.push_back(p.Id); });
        return uit;
    }

    NepStamboomContext boom;
    ClsPersoonStore tabel{QStringLiteral("Persoon"), 38, 0};
};

} // namespace

TEST_F(PersoonStoreTest, TheLoadPutsThePersonsInTheOrderOfTheSortKeys)
{
    // Written in any order; by surname, then first name, then id, whatever the file order.
    schrijf({Persoon(9, 1, 2), Persoon(4, 3), Persoon(7, 1, 1), Persoon(0xFFFFFFFFu, 1, 1), Persoon(2, 2)});
    tabel.open(naam());
    const std::vector<int32_t> sleutels = {3, 105};
    ASSERT_TRUE(tabel.leesBestand(ClsPersoonVergelijk(&sleutels, 1, &boom)));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{2, 7, 0xFFFFFFFFu, 9, 4}));
    EXPECT_EQ(tabel.kopieerRecord(9).VoornaamId, 2);

    // Without keys the ids decide; descending reverses the whole order.
    const std::vector<int32_t> geen;
    tabel.sorteer(ClsPersoonVergelijk(&geen, 1, &boom));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{2, 4, 7, 9, 0xFFFFFFFFu}));
    tabel.sorteer(ClsPersoonVergelijk(&sleutels, 0, &boom));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{4, 9, 0xFFFFFFFFu, 7, 2}));
}

TEST_F(PersoonStoreTest, LinkValuesAreTakenOncePerPersonBeforeTheSort)
{
    boom.koppelingen = {{1, true}, {2, true}, {3, true}, {4, false}};
    boom.voorgeslacht = {{1, 9}, {2, 4}, {3, 2}};
    boom.nageslacht = {{1, 1}, {2, 0}, {3, 3}};
    schrijf({Persoon(1), Persoon(2), Persoon(3), Persoon(4), Persoon(5)});
    tabel.open(naam());
    const std::vector<int32_t> sleutels = {-958};
    ASSERT_TRUE(tabel.leesBestand(ClsPersoonVergelijk(&sleutels, 1, &boom)));
    // Three questions per person (links, ancestors, descendants), none during the sort.
    EXPECT_EQ(boom.vragen, 15);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{4, 5, 3, 2, 1}));

    // A new sort takes the tree as it is then.
    boom.koppelingen[4] = true;
    boom.voorgeslacht[4] = 4;
    boom.nageslacht[4] = 9;
    tabel.sorteer(ClsPersoonVergelijk(&sleutels, 1, &boom));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{5, 3, 2, 1, 4}));
}

TEST_F(PersoonStoreTest, PlacingFindingAndRemovingSurviveChangedSortValues)
{
    schrijf({Persoon(1, 1), Persoon(2, 2), Persoon(3, 3)});
    tabel.open(naam());
    const std::vector<int32_t> sleutels = {3};
    const ClsPersoonVergelijk volgorde(&sleutels, 1, &boom);
    ASSERT_TRUE(tabel.leesBestand(volgorde));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{2, 1, 3}));

    EXPECT_EQ(tabel.voegRecordToe(Persoon(8, 1), volgorde), 2u);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{2, 1, 8, 3}));
    EXPECT_EQ(tabel.positie(Persoon(1, 1), volgorde), 1);
    EXPECT_EQ(tabel.positie(Persoon(77, 1), volgorde), -1);

    // Person 3 was stored as Visser; the caller now holds it under another surname. It is
    // still found, and its removal takes it out of both the list and the map.
    const ClsPersoonRecord hernoemd = Persoon(3, 2);
    EXPECT_EQ(tabel.positie(hernoemd, volgorde), 3);
    EXPECT_EQ(tabel.verwijderRecord(hernoemd, volgorde), 3u);
    EXPECT_FALSE(tabel.bevat(3));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{2, 1, 8}));
    // An absent person: nothing removed, the end of the list.
    EXPECT_EQ(tabel.verwijderRecord(Persoon(3, 3), volgorde), 3u);

    // What is left is written in list order.
    ASSERT_TRUE(tabel.bewaar());
    ClsPersoonStore terug(QStringLiteral("Persoon"), 38, 0);
    terug.open(naam());
    ASSERT_TRUE(terug.leesBestand(volgorde));
    EXPECT_EQ(terug.aantal(), 3u);
    EXPECT_EQ(terug.records()[2].Id, 8u);
}

TEST_F(PersoonStoreTest, AFileWithAFewRecordsOutOfPlaceLoadsInTheSameOrderAsAFullSort)
{
    // A file written in place: records changed where they stood, the last ones moved into
    // holes, new ones at the end; and a file out of order throughout.
    const std::vector<int32_t> geen;
    struct Geval {
        const char* naam;
        std::function<void(std::vector<uint32_t>&)> verstoor;
    };
    const std::vector<Geval> gevallen = {
        {"the last to the front", [](std::vector<uint32_t>& v) { std::rotate(v.begin(), v.end() - 1, v.end()); }},
        {"the first to the end", [](std::vector<uint32_t>& v) { std::rotate(v.begin(), v.begin() + 1, v.end()); }},
        {"the last ones into holes", [](std::vector<uint32_t>& v) { std::swap(v[10], v[199]); std::swap(v[50], v[198]); }},
        {"neighbours swapped", [](std::vector<uint32_t>& v) { std::swap(v[100], v[101]); std::swap(v[101], v[102]); }},
        {"a run moved", [](std::vector<uint32_t>& v) { std::rotate(v.begin() + 20, v.begin() + 30, v.begin() + 40); }},
        {"reversed", [](std::vector<uint32_t>& v) { std::reverse(v.begin(), v.end()); }},
        {"shuffled", [](std::vector<uint32_t>& v) { std::shuffle(v.begin(), v.end(), std::mt19937(7)); }},
    };
    std::vector<uint32_t> gesorteerd(200);
    std::iota(gesorteerd.begin(), gesorteerd.end(), 1u);
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        std::vector<uint32_t> volgorde = gesorteerd;
        geval.verstoor(volgorde);
        std::vector<ClsPersoonRecord> personen;
        for (const uint32_t id : volgorde)
            personen.push_back(Persoon(id, int32_t(id % 3 + 1)));
        schrijf(personen);
        ClsPersoonStore weer{QStringLiteral("Persoon"), 38, 0};
        weer.open(naam());
        ASSERT_TRUE(weer.leesBestand(ClsPersoonVergelijk(&geen, 1, &boom)));
        std::vector<uint32_t> uit;
        weer.voorElk([&uit](const ClsPersoonRecord& p) { uit.push_back(p.Id); });
        EXPECT_EQ(uit, gesorteerd);
        // By surname too: the order of a full sort.
        const std::vector<int32_t> sleutels = {3};
        weer.sorteer(ClsPersoonVergelijk(&sleutels, 1, &boom));
        std::vector<uint32_t> perNaam;
        weer.voorElk([&perNaam](const ClsPersoonRecord& p) { perNaam.push_back(p.Id); });
        std::vector<uint32_t> verwacht = gesorteerd;
        const auto achternaam = [](uint32_t id) { return std::array<int, 3>{2, 1, 3}[id % 3]; };   // Bakker, Jansen, Visser
        std::stable_sort(verwacht.begin(), verwacht.end(),
                         [&](uint32_t a, uint32_t b) { return achternaam(a) < achternaam(b); });
        EXPECT_EQ(perNaam, verwacht);
    }
}
