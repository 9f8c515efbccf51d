#include "gedcom/GedcomFamily.h"
#include "gedcom/GedcomIdkaart.h"
#include "gedcom/GedcomIdverzameling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>
#include <unordered_map>

// Random relation ids (negative ones and 0 among them), through many growths of the table:
// every id keeps the last number it was given and an id never given has none.
TEST(GedcomIdkaart, RandomIdsKeepTheirLastNumberThroughEveryGrowth)
{
    GedcomIdkaart kaart;
    std::unordered_map<int32_t, uint32_t> verwacht;
    std::mt19937 toeval(7);
    for (uint32_t i = 1; i <= 200'000; ++i) {
        const auto id = int32_t(toeval());
        const uint32_t nummer = i;
        kaart.zet(id, nummer);
        verwacht[id] = nummer;
        if (i % 50'000 == 0) {
            // Some ids given again: the number changes, the count does not.
            auto oud = verwacht.begin();
            for (int j = 0; j < 100; ++j, ++oud) {
                kaart.zet(oud->first, i + 1'000'000);
                oud->second = i + 1'000'000;
            }
        }
    }
    for (const int32_t id : {0, -1, int32_t(0x80000000)}) {
        kaart.zet(id, 5);
        verwacht[id] = 5;
    }
    EXPECT_EQ(kaart.size(), verwacht.size());
    for (const auto& [id, nummer] : verwacht)
        ASSERT_EQ(kaart.geef(id), nummer) << id;
    std::mt19937 ander(99);
    for (int i = 0; i < 10'000; ++i) {
        const auto id = int32_t(ander());
        EXPECT_EQ(kaart.geef(id), verwacht.contains(id) ? verwacht[id] : 0u) << id;
    }
    kaart.clear();
    EXPECT_EQ(kaart.size(), 0u);
    EXPECT_EQ(kaart.geef(0), 0u);
}

// A family holds its first child in place and the others beside it: past that step, after
// a change through an iterator, and in a copy or a move, the children keep their order
// and certainties, and a moved-from list is empty.
TEST(GedcomKinderen, ChildrenKeepOrderAndCertaintiesPastTheOneHeldInPlace)
{
    const auto lijst = [](const GedcomKinderen& k) {
        std::vector<std::vector<int32_t>> uit;
        for (const GedcomFamilyChild& c : k)
            uit.push_back({c.kind, c.zekerheidMan, c.zekerheidVrouw});
        return uit;
    };
    GedcomKinderen k;
    EXPECT_TRUE(k.empty());
    EXPECT_EQ(k.begin(), k.end());
    k.push_back({7, 1, 0});
    EXPECT_EQ(lijst(k), (std::vector<std::vector<int32_t>>{{7, 1, 0}}));
    for (int32_t kind = 8; kind <= 11; ++kind)
        k.push_back({kind, 0, kind});
    k.begin()->zekerheidVrouw = 3;
    k[2].zekerheidMan = 2;
    const std::vector<std::vector<int32_t>> verwacht{{7, 1, 3}, {8, 0, 8}, {9, 2, 9}, {10, 0, 10}, {11, 0, 11}};
    EXPECT_EQ(lijst(k), verwacht);
    GedcomKinderen kopie = k;
    kopie[0].kind = 70;
    EXPECT_EQ(lijst(k), verwacht);
    GedcomKinderen verplaatst = std::move(k);
    EXPECT_EQ(lijst(verplaatst), verwacht);
    EXPECT_TRUE(k.empty());   // NOLINT(bugprone-use-after-move): emptied by the move
    GedcomKinderen een;
    een.push_back({5, 0, 0});
    verplaatst = een;
    EXPECT_EQ(lijst(verplaatst), (std::vector<std::vector<int32_t>>{{5, 0, 0}}));
}

// The sources of many chunks taken over one by one, each chunk's set emptied and used
// again: the whole set holds every id once, in order, and no id of an earlier chunk comes
// back in a later one.
TEST(GedcomIdverzameling, ChunksTakenOverAndUsedAgainLeaveEveryIdOnceAndNoneBehind)
{
    GedcomIdverzameling geheel;
    GedcomIdverzameling deel;
    std::vector<int32_t> verwacht;
    const std::vector<std::vector<int32_t>> stukken{{900'000, 3, 64, 63}, {5}, {}, {128, 127, 900'000, 0}, {200'001}};
    for (const std::vector<int32_t>& stuk : stukken) {
        for (const int32_t id : stuk)
            deel.insert(id);
        EXPECT_FALSE(deel.insert(-1));
        std::vector<int32_t> hier = stuk;
        std::sort(hier.begin(), hier.end());
        EXPECT_EQ(deel.ids(), hier);
        verwacht.insert(verwacht.end(), stuk.begin(), stuk.end());
        geheel.merge(deel);
        EXPECT_TRUE(deel.empty());
        EXPECT_FALSE(deel.contains(stuk.empty() ? 0 : stuk.front()));
    }
    std::sort(verwacht.begin(), verwacht.end());
    verwacht.erase(std::unique(verwacht.begin(), verwacht.end()), verwacht.end());
    EXPECT_EQ(geheel.ids(), verwacht);
    EXPECT_EQ(geheel.size(), verwacht.size());
    EXPECT_TRUE(geheel.contains(900'000));
    EXPECT_FALSE(geheel.contains(900'001));
}
