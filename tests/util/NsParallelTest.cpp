#include "util/NsParallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

struct Item {
    uint32_t sleutel;
    uint32_t volgnummer;   // makes the order total
    bool operator==(const Item&) const = default;
};

bool kleiner(const Item& a, const Item& b)
{
    return a.sleutel != b.sleutel ? a.sleutel < b.sleutel : a.volgnummer < b.volgnummer;
}

} // namespace

// Run lengths that give one run, two, an odd number (a run without a partner in a merge
// round) and the most the machine takes, over keys with many repeats, sorted, reversed and
// random: always exactly what std::sort gives.
TEST(NsParallel, SorteerGeeftBijElkAantalRunsHetzelfdeAlsStdSort)
{
    std::mt19937 toeval(7);
    struct Geval {
        size_t aantal;
        size_t kleinsteRun;
    };
    for (const Geval g : {Geval{0, 1}, Geval{1, 1}, Geval{999, 1000}, Geval{2000, 1000}, Geval{3001, 1000},
                          Geval{5003, 1000}, Geval{70001, 1}, Geval{100000, 1 << 16}}) {
        for (int vorm = 0; vorm < 3; ++vorm) {
            std::vector<Item> items(g.aantal);
            for (size_t i = 0; i < items.size(); ++i) {
                const uint32_t sleutel = vorm == 0 ? uint32_t(i / 3) : vorm == 1 ? uint32_t(items.size() - i) : toeval() % 500;
                items[i] = {sleutel, uint32_t(i)};
            }
            std::vector<Item> verwacht = items;
            std::sort(verwacht.begin(), verwacht.end(), kleiner);
            NsParallel::Sorteer(items, kleiner, g.kleinsteRun);
            EXPECT_EQ(items, verwacht) << g.aantal << " items, runs of at least " << g.kleinsteRun << ", form " << vorm;
        }
    }
}

// Under an order that calls many items alike the merges are cut inside long stretches of
// items alike: every item still comes out once, in the order's order.
TEST(NsParallel, SorteerOnderEenOrdeMetGelijkenHoudtElkItemEenmaalInVolgorde)
{
    std::mt19937 toeval(5);
    const auto opSleutel = [](const Item& a, const Item& b) { return a.sleutel < b.sleutel; };
    for (const uint32_t soorten : {1u, 2u, 3u, 1000u}) {
        for (const size_t aantal : {size_t(2000), size_t(7919), size_t(70001)}) {
            std::vector<Item> items(aantal);
            for (size_t i = 0; i < items.size(); ++i)
                items[i] = {uint32_t(toeval() % soorten), uint32_t(i)};
            std::vector<Item> verwacht = items;
            NsParallel::Sorteer(items, opSleutel, 1000);
            EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), opSleutel)) << aantal << " items, " << soorten << " keys";
            std::sort(items.begin(), items.end(), kleiner);
            std::sort(verwacht.begin(), verwacht.end(), kleiner);
            EXPECT_EQ(items, verwacht) << aantal << " items, " << soorten << " keys";
        }
    }
}

// Under an order that calls many items alike, with the same run lengths and forms: exactly
// what std::stable_sort gives, the items alike in the order they came.
TEST(NsParallel, SorteerStabielGeeftBijElkAantalRunsHetzelfdeAlsStdStableSort)
{
    std::mt19937 toeval(11);
    const auto opSleutel = [](const Item& a, const Item& b) { return a.sleutel < b.sleutel; };
    for (const size_t aantal : {size_t(0), size_t(1), size_t(999), size_t(2000), size_t(3001), size_t(5003), size_t(70001)}) {
        for (int vorm = 0; vorm < 3; ++vorm) {
            std::vector<Item> items(aantal);
            for (size_t i = 0; i < items.size(); ++i) {
                const uint32_t sleutel = vorm == 0 ? uint32_t(i / 3) : vorm == 1 ? uint32_t((items.size() - i) / 7) : toeval() % 50;
                items[i] = {sleutel, uint32_t(i)};
            }
            std::vector<Item> verwacht = items;
            std::stable_sort(verwacht.begin(), verwacht.end(), opSleutel);
            NsParallel::SorteerStabiel(items, opSleutel, 1000);
            EXPECT_EQ(items, verwacht) << aantal << " items, form " << vorm;
        }
    }
}

// Every index lies in exactly one range, whether the work is split or not.
TEST(NsParallel, VoorDelenDektElkeIndexEenmaal)
{
    for (const size_t n : {size_t(0), size_t(1), size_t(5), size_t(100000)}) {
        std::vector<int> keer(n, 0);
        NsParallel::VoorDelen(n, [&keer](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i)
                ++keer[i];
        }, 1000);
        EXPECT_EQ(std::count(keer.begin(), keer.end(), 1), std::ptrdiff_t(n)) << n;
    }
}

// Work that throws on a helper thread (a table that cannot be read) reaches the caller as the
// exception, after every helper ended, instead of ending the program; the sorted vector is
// only the caller's copy, and a later run works again.
TEST(NsParallel, AnExceptionOnAHelperThreadIsRaisedOnTheCallingThread)
{
    EXPECT_THROW(NsParallel::VoorDelen(100000, [](size_t van, size_t) {
        if (van > 0)
            throw std::runtime_error("helper");
    }, 1000), std::runtime_error);
    EXPECT_THROW(NsParallel::VoorDelenOpHelpers(100000, [](size_t van, size_t) {
        if (van == 0)
            throw std::runtime_error("eerste deel");
    }, 1000), std::runtime_error);
    EXPECT_THROW(NsParallel::VoorStukkenOpHelpers(100000, 100, [](size_t van, size_t) {
        if (van == 50000)
            throw std::runtime_error("stuk");
    }), std::runtime_error);

    std::vector<Item> items(20000);
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = {uint32_t(items.size() - i), uint32_t(i)};
    EXPECT_THROW(NsParallel::Sorteer(items, [](const Item& a, const Item& b) {
        if (a.sleutel == 12345 || b.sleutel == 12345)
            throw std::runtime_error("vergelijking");
        return kleiner(a, b);
    }, 1000), std::runtime_error);

    std::vector<int> keer(5000, 0);
    NsParallel::VoorDelen(keer.size(), [&keer](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i)
            ++keer[i];
    }, 1000);
    EXPECT_EQ(std::count(keer.begin(), keer.end(), 1), 5000);
}
