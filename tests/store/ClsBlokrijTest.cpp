#include "store/ClsBlokrij.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Small blocks, so that a few hundred records split, empty and join blocks all the time.
using Rij = ClsBlokrij<int, 8>;

void verwachtGelijk(const Rij& rij, const std::vector<int>& verwacht, int stap)
{
    ASSERT_EQ(rij.size(), verwacht.size()) << "stap " << stap;
    ASSERT_EQ(rij.naarVector(), verwacht) << "stap " << stap;
    // Through the iterators and by position as well as in one piece.
    ASSERT_TRUE(std::equal(rij.begin(), rij.end(), verwacht.begin(), verwacht.end())) << "stap " << stap;
    for (size_t i = 0; i < verwacht.size(); i += 7)
        ASSERT_EQ(rij[i], verwacht[i]) << "stap " << stap << ", positie " << i;
    // No block is empty or over its size, whatever the change.
    for (const size_t n : rij.blokgroottes())
        ASSERT_TRUE(n > 0 && n <= Rij::Blokgrootte) << "stap " << stap << ", blok van " << n;
}

} // namespace

TEST(ClsBlokrij, EveryChangeOfASortedSequenceLeavesTheSameRecordsAsOneArrayWould)
{
    std::mt19937 kans(87);
    std::vector<int> verwacht;
    Rij rij;
    for (int stap = 0; stap < 4000; ++stap) {
        const int soort = int(kans() % 6);
        const int waarde = int(kans() % 500);
        if (soort <= 1) {
            // One record in order, behind its equals.
            const size_t plek = rij.bovengrens(waarde, std::less<>());
            ASSERT_EQ(plek, size_t(std::upper_bound(verwacht.begin(), verwacht.end(), waarde) - verwacht.begin()));
            rij.insert(plek, waarde);
            verwacht.insert(verwacht.begin() + std::ptrdiff_t(plek), waarde);
        } else if (soort == 2 && !verwacht.empty()) {
            // A stretch, possibly across blocks.
            const size_t van = kans() % verwacht.size();
            const size_t tot = std::min(verwacht.size(), van + kans() % 20);
            rij.erase(van, tot);
            verwacht.erase(verwacht.begin() + std::ptrdiff_t(van), verwacht.begin() + std::ptrdiff_t(tot));
        } else if (soort == 3 && !verwacht.empty()) {
            // Scattered positions, as a command's removals are.
            std::vector<size_t> posities;
            for (size_t i = kans() % 5; i < verwacht.size(); i += 1 + kans() % 40)
                posities.push_back(i);
            rij.eraseMany(posities);
            for (size_t i = posities.size(); i-- > 0;)
                verwacht.erase(verwacht.begin() + std::ptrdiff_t(posities[i]));
        } else if (soort == 4) {
            // A run in one step, long enough to be cut into blocks of its own.
            const size_t plek = rij.ondergrens(waarde, std::less<>());
            const std::vector<int> run(kans() % 30, waarde);
            rij.insert(plek, run.data(), run.size());
            verwacht.insert(verwacht.begin() + std::ptrdiff_t(plek), run.begin(), run.end());
        } else {
            const auto [van, tot] = rij.gelijkeReeks(waarde, std::less<>());
            const auto [a, b] = std::equal_range(verwacht.begin(), verwacht.end(), waarde);
            ASSERT_EQ(van, size_t(a - verwacht.begin())) << "stap " << stap;
            ASSERT_EQ(tot, size_t(b - verwacht.begin())) << "stap " << stap;
            std::vector<int> stukken;
            rij.voorStukken(van, tot, [&](std::span<const int> stuk) { stukken.insert(stukken.end(), stuk.begin(), stuk.end()); });
            ASSERT_EQ(stukken, std::vector<int>(a, b));
        }
        verwachtGelijk(rij, verwacht, stap);
    }
    rij.erase(0, rij.size());
    EXPECT_TRUE(rij.empty());
    rij.push_back(3);
    EXPECT_EQ(rij.naarVector(), std::vector<int>{3});
}

TEST(ClsBlokrij, IteratorsServeTheStandardAlgorithmsAcrossBlocks)
{
    std::vector<int> waarden(100);
    for (size_t i = 0; i < waarden.size(); ++i)
        waarden[i] = int(i);
    Rij rij(waarden);
    // A rotate across blocks, as moving a record between two runs does.
    std::rotate(rij.begin() + 10, rij.begin() + 11, rij.begin() + 60);
    std::rotate(waarden.begin() + 10, waarden.begin() + 11, waarden.begin() + 60);
    EXPECT_EQ(rij.naarVector(), waarden);
    EXPECT_EQ(std::lower_bound(rij.begin() + 60, rij.end(), 75) - rij.begin(), 75);
    const Rij& vast = rij;
    EXPECT_EQ(std::count_if(vast.begin(), vast.end(), [](int w) { return w % 2 == 0; }), 50);
    EXPECT_EQ(*(vast.end() - 1), 99);
    EXPECT_EQ(std::vector<int>(vast.begin() + 95, vast.end()), (std::vector<int>{95, 96, 97, 98, 99}));
}

TEST(ClsBlokrij, OwnersOfRecordsMoveThroughSplitsRemovalsAndJoinsWithoutLosingOrFreeingOne)
{
    // A list of persons holds the owners of its records: none may be copied, lost or freed
    // while blocks split and join.
    ClsBlokrij<std::unique_ptr<int>, 8> rij;
    std::vector<int> verwacht;
    for (int i = 0; i < 100; ++i) {
        rij.push_back(std::make_unique<int>(i));
        verwacht.push_back(i);
    }
    for (int i = 0; i < 40; ++i) {
        const size_t plek = size_t(i * 7 % int(verwacht.size()));
        rij.insert(plek, std::make_unique<int>(1000 + i));
        verwacht.insert(verwacht.begin() + std::ptrdiff_t(plek), 1000 + i);
    }
    std::vector<size_t> posities;
    for (size_t i = 3; i < verwacht.size(); i += 3)
        posities.push_back(i);
    rij.eraseMany(posities);
    for (size_t i = posities.size(); i-- > 0;)
        verwacht.erase(verwacht.begin() + std::ptrdiff_t(posities[i]));
    rij.erase(10, 30);
    verwacht.erase(verwacht.begin() + 10, verwacht.begin() + 30);
    std::vector<std::unique_ptr<int>> alle = rij.neemAlles();
    EXPECT_TRUE(rij.empty());
    ASSERT_EQ(alle.size(), verwacht.size());
    for (size_t i = 0; i < alle.size(); ++i) {
        ASSERT_TRUE(alle[i]) << i;
        EXPECT_EQ(*alle[i], verwacht[i]) << i;
    }
}

// What the blocks are for: a change moves the records of one block only, so a block never
// grows past its size (it splits), a block thinned out joins its neighbour (the table does
// not end in a block per record), and records appended at the end fill blocks anew to the
// full, as an import appends them.
TEST(ClsBlokrij, BlocksSplitWhenFullJoinWhenThinnedAndAppendsFillNewBlocksToTheFull)
{
    Rij vooraan;
    for (int i = 0; i < 100; ++i)
        vooraan.insert(0, i);
    for (const size_t n : vooraan.blokgroottes())
        EXPECT_TRUE(n > 0 && n <= Rij::Blokgrootte) << n;
    EXPECT_LE(vooraan.blokgroottes().size(), 100u / (Rij::Blokgrootte / 4))
        << ::testing::PrintToString(vooraan.blokgroottes());

    Rij achteraan;
    for (int i = 0; i < 100; ++i)
        achteraan.insert(achteraan.size(), i);
    std::vector<size_t> vol(100 / Rij::Blokgrootte, Rij::Blokgrootte);
    vol.push_back(100 % Rij::Blokgrootte);
    EXPECT_EQ(achteraan.blokgroottes(), vol);

    Rij dun;
    for (int i = 0; i < 800; ++i)
        dun.insert(dun.size(), i);
    std::vector<size_t> weg;
    for (size_t i = 0; i < 800; ++i)
        if (i % 10 != 0)
            weg.push_back(i);
    dun.eraseMany(weg);
    ASSERT_EQ(dun.size(), 80u);
    EXPECT_LE(dun.blokgroottes().size(), 80u / (Rij::Blokgrootte / 4)) << ::testing::PrintToString(dun.blokgroottes());
    dun.erase(0, 70);
    EXPECT_LE(dun.blokgroottes().size(), 10u / (Rij::Blokgrootte / 4)) << ::testing::PrintToString(dun.blokgroottes());
}

// A thinned block with no room on its right (the last block, or one before a full block)
// joins its left neighbour when both fit in a half, else the sequence keeps a block of one.
TEST(ClsBlokrij, AThinnedBlockJoinsItsLeftNeighbourWhereTheRightOneHasNoRoom)
{
    struct Geval {
        const char* naam;
        size_t aantal;                        // loaded by vulUit, in blocks of a half
        std::vector<std::pair<size_t, size_t>> weg;   // erase [van, tot), one after the other
        size_t invoegenBij = 0;               // positions filled in before the erases
        size_t invoegen = 0;
        std::vector<size_t> blokken;
    };
    const std::vector<Geval> gevallen = {
        // [4,4,2] -> [4,3,2] -> [4,3,1]: the last block has no right neighbour.
        {"the last block", 10, {{4, 5}, {7, 8}}, 0, 0, {4, 4}},
        // [4,4,4] -> [4,4,8] -> [3,4,8] -> [3,1,8]: the right neighbour is full.
        {"a block before a full one", 12, {{3, 4}, {3, 6}}, 9, 4, {4, 8}},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        Rij rij;
        std::vector<int> verwacht;
        rij.vulUit(geval.aantal, [&](int* doel, size_t n) {
            for (size_t i = 0; i < n; ++i) {
                doel[i] = int(verwacht.size());
                verwacht.push_back(doel[i]);
            }
        });
        for (size_t i = 0; i < geval.invoegen; ++i) {
            rij.insert(geval.invoegenBij, 100 + int(i));
            verwacht.insert(verwacht.begin() + std::ptrdiff_t(geval.invoegenBij), 100 + int(i));
        }
        for (const auto& [van, tot] : geval.weg) {
            rij.erase(van, tot);
            verwacht.erase(verwacht.begin() + std::ptrdiff_t(van), verwacht.begin() + std::ptrdiff_t(tot));
        }
        EXPECT_EQ(rij.naarVector(), verwacht);
        EXPECT_EQ(rij.blokgroottes(), geval.blokken);
    }
}

// A load writes the records straight into blocks filled to half; one that fails partway
// leaves the sequence empty, never a part of the file.
TEST(ClsBlokrij, VulUitWritesTheRecordsStraightIntoHalfFilledBlocksOrLeavesTheSequenceEmpty)
{
    Rij rij;
    int volgende = 0;
    rij.vulUit(10, [&](int* doel, size_t n) {
        for (size_t i = 0; i < n; ++i)
            doel[i] = volgende++;
    });
    EXPECT_EQ(rij.naarVector(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rij.blokgroottes(), (std::vector<size_t>{4, 4, 2}));
    rij.insert(1, 100);
    EXPECT_EQ(rij.blokgroottes(), (std::vector<size_t>{5, 4, 2}));
    EXPECT_THROW(rij.vulUit(10, [&](int* doel, size_t n) {
        if (doel[0] != 0 || n != 4 || ++volgende > 12)
            throw std::runtime_error("kort gelezen");
    }),
                 std::runtime_error);
    EXPECT_EQ(rij.size(), 0u);
    EXPECT_TRUE(rij.blokgroottes().empty());
}

TEST(ClsBlokrij, ZoekBijSleutelFindsTheRecordItPicksInTheBlocksOfItsKeyAlsoWhereARunOfEqualKeysCrossesBlocks)
{
    // Records of a key and a serial number, ordered by the key alone: the run of key 5
    // spans several blocks of eight.
    struct R {
        int sleutel;
        int nummer;
    };
    ClsBlokrij<R, 8> rij;
    int nummer = 0;
    for (const auto& [sleutel, aantal] : {std::pair{1, 10}, std::pair{5, 30}, std::pair{9, 10}}) {
        for (int i = 0; i < aantal; ++i)
            rij.push_back({sleutel, nummer++});
    }
    ASSERT_GT(rij.blokgroottes().size(), 4u);
    const auto voor = [](const R& r, int k) { return r.sleutel < k; };
    const auto na = [](int k, const R& r) { return k < r.sleutel; };
    for (size_t positie = 0; positie < rij.size(); ++positie) {
        const R r = rij[positie];
        const auto gevonden = rij.zoekBijSleutel(r.sleutel, voor, na, [&](const R& x) { return x.nummer == r.nummer; });
        ASSERT_TRUE(gevonden.has_value()) << "nummer " << r.nummer;
        EXPECT_EQ(*gevonden, positie);
    }
    // A record outside the blocks its key names is not found there: the caller looks further.
    EXPECT_FALSE(rij.zoekBijSleutel(1, voor, na, [](const R& x) { return x.nummer == 45; }).has_value());
    EXPECT_FALSE(rij.zoekBijSleutel(5, voor, na, [](const R& x) { return x.nummer == 999; }).has_value());
}
