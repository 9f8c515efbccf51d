/*
 * Checks StdVectorBoolToUInt64 on short rows, on the empty row and on a full row of 64 bits.
 */
#include "selection/ClsBitset.h"

#include <gtest/gtest.h>

TEST(ClsBitset, StdVectorBoolToUInt64ReadsTheFirstBitAsTheMostSignificant)
{
    // The row 1, 0, 1 reads as 4 + 0 + 1 = 5; leading zeros add nothing.
    const struct {
        ClsBitset bits;
        uint64_t waarde;
    } gevallen[] = {
        {{}, 0}, {{1}, 1}, {{1, 0}, 2}, {{1, 1}, 3}, {{1, 0, 1}, 5}, {{0, 0, 1}, 1},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(StdVectorBoolToUInt64(g.bits), g.waarde);

    // 63 generations below the leading 1 fill all 64 bits and stay positive.
    ClsBitset lang(64, false);
    lang[0] = true;
    lang[63] = true;
    EXPECT_EQ(StdVectorBoolToUInt64(lang), (uint64_t(1) << 63) | 1u);
}
