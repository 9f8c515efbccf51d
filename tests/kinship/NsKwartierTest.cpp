#include "kinship/ClsNummerVerzameling.h"
#include "kinship/NsKwartier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

TEST(NsKwartier, SorteerTenzijGestoptSortsRangesAroundTheBlockSizeLikeStdSort)
{
    constexpr size_t Blok = size_t(1) << 15;
    std::mt19937_64 toeval(7);
    for (const size_t n : {size_t(0), size_t(1), Blok - 1, Blok, Blok + 1, 3 * Blok + 7}) {
        SCOPED_TRACE(n);
        std::vector<uint64_t> waarden(n);
        for (uint64_t& w : waarden)
            w = toeval() % (n + 1);   // with repeats
        std::vector<uint64_t> verwacht = waarden;
        std::sort(verwacht.begin(), verwacht.end());
        EXPECT_TRUE(NsKwartier::SorteerTenzijGestopt(waarden.begin(), waarden.end(), std::less<>(), [] { return false; }));
        EXPECT_EQ(waarden, verwacht);
    }
}

TEST(NsKwartier, AStopRequestEndsALongSortAtTheNextBlockOrMergeAndSaysSo)
{
    std::vector<uint64_t> waarden(size_t(1) << 20);
    std::mt19937_64 toeval(3);
    for (uint64_t& w : waarden)
        w = toeval();
    // Asked once per block of the first pass: the third ask stops it.
    int gevraagd = 0;
    EXPECT_FALSE(NsKwartier::SorteerTenzijGestopt(waarden.begin(), waarden.end(), std::less<>(),
                                                  [&gevraagd] { return ++gevraagd == 3; }));
    EXPECT_EQ(gevraagd, 3);

    struct Item {
        uint64_t nummer;
    };
    std::vector<Item> items;
    for (uint64_t i = 0; i < (uint64_t(1) << 17); ++i)
        items.push_back({(uint64_t(1) << 40) + (toeval() % (uint64_t(1) << 39))});   // one generation, unsorted
    const size_t aantal = items.size();
    EXPECT_FALSE(NsKwartier::SorteerOpNummer(items, [](const Item& i) { return i.nummer; }, [] { return true; }));
    EXPECT_EQ(items.size(), aantal);   // nothing lost, only not in order
}

TEST(ClsNummerVerzameling, HoldsMillionsOfPathNumbersAndNeverNumberZero)
{
    ClsNummerVerzameling verzameling;
    // Numbers of a deep walk share their low bits by path; even ones only, so the odd ones
    // must all be absent.
    for (uint64_t i = 1; i <= 1'000'000; ++i)
        verzameling.voegToe(i * 2 + (uint64_t(1) << 50));
    verzameling.voegToe(2 + (uint64_t(1) << 50));   // again
    verzameling.voegToe(0);
    EXPECT_EQ(verzameling.aantal(), 1'000'000u);
    EXPECT_FALSE(verzameling.bevat(0));
    for (uint64_t i = 1; i <= 1'000'000; i += 997) {
        EXPECT_TRUE(verzameling.bevat(i * 2 + (uint64_t(1) << 50)));
        EXPECT_FALSE(verzameling.bevat(i * 2 + 1 + (uint64_t(1) << 50)));
    }
}

}
