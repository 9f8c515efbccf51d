#include "gedcom/GedcomIdkaart.h"

#include <gtest/gtest.h>

#include <random>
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
