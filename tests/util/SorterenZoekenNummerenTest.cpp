#include "util/SorterenZoekenNummeren.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

namespace {

// A collection seen only through the two callbacks, counting what the sort does.
struct Rij {
    std::vector<int> waarden;
    int vergelijkingen = 0;
    int wissels = 0;

    void sorteer(int first, int end)
    {
        SortRange(
            first, end,
            [this](int a, int b) {
                ++vergelijkingen;
                return (waarden.at(a) > waarden.at(b)) - (waarden.at(a) < waarden.at(b));
            },
            [this](int a, int b) {
                ++wissels;
                std::swap(waarden.at(a), waarden.at(b));
            });
    }
};

TEST(SortRange, SortsTheRange)
{
    const std::vector<std::vector<int>> gevallen{
        {3, 1, 2, 5, 4}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {2, 1}, {2, 2, 1, 1, 3, 3, 1},
        {9, 1, 8, 2, 7, 3, 6, 4, 5, 0, 5, 5},
    };
    for (const auto& waarden : gevallen) {
        Rij rij{waarden};
        rij.sorteer(0, int(waarden.size()));
        EXPECT_TRUE(std::is_sorted(rij.waarden.begin(), rij.waarden.end()));
        EXPECT_TRUE(std::is_permutation(rij.waarden.begin(), rij.waarden.end(), waarden.begin()));
    }

    Rij deel{{9, 3, 1, 2, 0}};
    deel.sorteer(1, 4);
    EXPECT_EQ(deel.waarden, (std::vector<int>{9, 1, 2, 3, 0}));
}

TEST(SortRange, NothingToSortCallsNothing)
{
    for (auto [first, end] : std::array<std::pair<int, int>, 4>{{{0, 0}, {0, 1}, {3, 4}, {5, 2}}}) {
        Rij rij{{5, 4, 3, 2, 1}};
        rij.sorteer(first, end);
        EXPECT_EQ(rij.vergelijkingen + rij.wissels, 0) << first << " " << end;
    }
    Rij gelijk{std::vector<int>(20, 7)};
    gelijk.sorteer(0, 20);
    EXPECT_EQ(gelijk.wissels, 0);
}

// McIlroy's adversary: the values are fixed only as the sort compares them, always so
// that the pivot turns out to be the smallest element left. Any quicksort then needs
// quadratic time; a sort that recursed into both parts would also go n/2 calls deep.
TEST(SortRange, StackStaysShallowAgainstAnAdversary)
{
    const int n = 3000;
    const int gas = n;
    std::vector<int> waarde(n, gas);
    int vast = 0;
    int kandidaat = 0;
    const char* basis = nullptr;
    ptrdiff_t diepste = 0;
    auto vergelijk = [&](int a, int b) {
        char hier;
        diepste = std::max(diepste, basis - &hier);
        if (waarde[a] == gas && waarde[b] == gas)
            waarde[a == kandidaat ? a : b] = vast++;
        if (waarde[a] == gas)
            kandidaat = a;
        else if (waarde[b] == gas)
            kandidaat = b;
        return waarde[a] - waarde[b];
    };
    auto wissel = [&](int a, int b) { std::swap(waarde[a], waarde[b]); };
    char begin;
    basis = &begin;
    SortRange(0, n, vergelijk, wissel);
    EXPECT_TRUE(std::is_sorted(waarde.begin(), waarde.end()));
    EXPECT_LT(diepste, 64 * 1024) << "bytes of stack below the sort's caller";
}

TEST(SortRange, SortsInsideACallbackAndOnSeveralThreads)
{
    // A compare callback that starts another sort: no state may be shared between them.
    Rij buiten{{4, 2, 3, 1}};
    Rij binnen{{3, 1, 2}};
    SortRange(
        0, 4,
        [&](int a, int b) {
            binnen.waarden = {3, 1, 2};
            binnen.sorteer(0, 3);
            return buiten.waarden[a] - buiten.waarden[b];
        },
        [&](int a, int b) { std::swap(buiten.waarden[a], buiten.waarden[b]); });
    EXPECT_EQ(buiten.waarden, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(binnen.waarden, (std::vector<int>{1, 2, 3}));

    std::vector<Rij> rijen(4);
    std::vector<std::thread> draden;
    for (size_t t = 0; t < rijen.size(); ++t) {
        rijen[t].waarden.resize(20000);
        std::iota(rijen[t].waarden.rbegin(), rijen[t].waarden.rend(), int(t));
        draden.emplace_back([&rij = rijen[t]] { rij.sorteer(0, int(rij.waarden.size())); });
    }
    for (auto& draad : draden)
        draad.join();
    for (const auto& rij : rijen)
        EXPECT_TRUE(std::is_sorted(rij.waarden.begin(), rij.waarden.end()));
}

TEST(SortRange, HandsTheDataPointerToBothCallbacks)
{
    std::vector<int> waarden{3, 1, 2};
    SortRange(
        0, 3,
        [](int a, int b, void* data) {
            const auto& w = *static_cast<std::vector<int>*>(data);
            return w[a] - w[b];
        },
        [](int a, int b, void* data) {
            auto& w = *static_cast<std::vector<int>*>(data);
            std::swap(w[a], w[b]);
        },
        &waarden);
    EXPECT_EQ(waarden, (std::vector<int>{1, 2, 3}));
}

TEST(BinarySearch, FirstEqualOrInsertPosition)
{
    const std::array<int32_t, 5> rij{10, 20, 20, 20, 30};
    int aanroepen = 0;
    const SearchCompare vergelijk = [&](const void* sleutel, const void* element) {
        ++aanroepen;
        const int32_t a = *static_cast<const int32_t*>(sleutel);
        const int32_t b = *static_cast<const int32_t*>(element);
        return (a > b) - (a < b);
    };
    struct Geval {
        int32_t sleutel;
        bool gevonden;
        unsigned plek;
    };
    for (const auto& g : std::array<Geval, 6>{{{20, true, 1}, {25, false, 4}, {5, false, 0},
                                               {35, false, 5}, {10, true, 0}, {30, true, 4}}}) {
        unsigned plek = 99;
        EXPECT_EQ(BinarySearch(&g.sleutel, plek, rij.data(), sizeof(int32_t), 5, vergelijk),
                  g.gevonden)
            << g.sleutel;
        EXPECT_EQ(plek, g.plek) << g.sleutel;
    }

    aanroepen = 0;
    unsigned plek = 99;
    const int32_t sleutel = 20;
    EXPECT_FALSE(BinarySearch(&sleutel, plek, rij.data(), sizeof(int32_t), 0, vergelijk));
    EXPECT_EQ(plek, 0u);
    plek = 99;
    EXPECT_FALSE(BinarySearch(&sleutel, plek, nullptr, sizeof(int32_t), 5, vergelijk));
    EXPECT_EQ(plek, 0u);
    EXPECT_EQ(aanroepen, 0);
}

TEST(NextUniqueNumber, CountsOnFromTheClock)
{
    const auto voor = uint32_t(std::time(nullptr));
    const uint32_t eerste = NextUniqueNumber();
    EXPECT_EQ(NextUniqueNumber(), eerste + 1);
    EXPECT_GT(eerste, voor - 3600); // seeded from the clock (or from an earlier test's draw)

    // Threads that draw at the same time never get the same number.
    std::vector<std::vector<uint32_t>> getrokken(8);
    std::vector<std::thread> draden;
    for (auto& lijst : getrokken)
        draden.emplace_back([&lijst] {
            for (int i = 0; i < 2000; ++i)
                lijst.push_back(NextUniqueNumber());
        });
    for (auto& draad : draden)
        draad.join();
    std::set<uint32_t> alle;
    for (const auto& lijst : getrokken)
        alle.insert(lijst.begin(), lijst.end());
    EXPECT_EQ(alle.size(), 8u * 2000u);
}

} // namespace
