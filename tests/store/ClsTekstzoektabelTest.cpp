/*
 * Drives a table that maps hashes to offsets beside a plain map of which offsets should be
 * present, then checks on a small table which of several matching entries a search returns. Hashes
 * are shared by many offsets, so the predicate given to the search decides which entry is meant.
 */
#include "store/ClsTekstzoektabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

TEST(TekstzoektabelTest, EntriesStayFoundThroughCollisionsWrapAroundAndRemovals)
{
    ClsTekstzoektabel tabel;
    // Few distinct hashes, some at the top of the range, so that runs collide, overlap and
    // wrap around the end of the slots.
    auto hashVan = [](uint32_t offset) { return (offset % 7) + (offset % 2 ? 0xFFFFFFF0u : 0u); };
    std::map<uint32_t, bool> aanwezig;
    for (uint32_t offset = 0; offset < 2000; offset += 2) {
        tabel.voegToe(hashVan(offset), offset);
        aanwezig[offset] = true;
    }
    std::mt19937 toeval(3);
    for (int i = 0; i < 600; ++i) {
        const uint32_t offset = 2 * (toeval() % 1000);
        // The generator can draw an offset twice: the first removal must give true and a repeat
        // false, which the map's flag predicts.
        EXPECT_EQ(tabel.verwijder(hashVan(offset), offset), aanwezig[offset]) << offset;
        aanwezig[offset] = false;
    }
    uint32_t levend = 0;
    for (const auto& [offset, is] : aanwezig) {
        const auto gevonden = tabel.zoek(hashVan(offset), [&](uint32_t o) { return o == offset; });
        EXPECT_EQ(gevonden.has_value(), is) << offset;
        levend += is;
    }
    EXPECT_EQ(tabel.aantal(), levend);
    // Offset 1 is odd and only even ones were added, so nothing may be removed.
    EXPECT_FALSE(tabel.verwijder(hashVan(1), 1));
}

TEST(TekstzoektabelTest, AmongSeveralMatchesTheLowestOffsetIsFound)
{
    ClsTekstzoektabel tabel;
    for (uint32_t offset : {90u, 30u, 60u})
        tabel.voegToe(5, offset);
    EXPECT_EQ(tabel.zoek(5, [](uint32_t) { return true; }), 30u);
    EXPECT_EQ(tabel.zoek(5, [](uint32_t o) { return o != 30; }), 60u);
    EXPECT_FALSE(tabel.zoek(6, [](uint32_t) { return true; }).has_value());
}
