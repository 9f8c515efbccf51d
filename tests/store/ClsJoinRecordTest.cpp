/*
 * Checks how join records sort on their first and second pair of numbers, and how a group record
 * swaps its two pairs.
 */
#include "store/ClsJoinRecord.h"

#include "store/ClsGroepJoinRecord.h"

#include <gtest/gtest.h>

TEST(ClsJoinRecordTest, DeHalveSleutelsVergelijkenElkHunEigenPaar)
{
    // The first pairs are equal, so the second decides: 2147483647 comes before 2147483648 as
    // unsigned, where a signed reading would make the latter negative and put it first.
    const ClsJoinRecord a{7, 1, 2147483648u, -1};
    const ClsJoinRecord b{7, 1, 2147483647u, 5};
    const JoinEerstePaarVergelijk eerste;
    const JoinTweedePaarVergelijk tweede;
    EXPECT_FALSE(eerste(a, b));
    EXPECT_FALSE(eerste(b, a));
    EXPECT_TRUE(tweede(b, a));
    EXPECT_TRUE(tweede(ClsJoinRecord{0, 0, 9, -1}, ClsJoinRecord{0, 0, 9, 0}));
    EXPECT_TRUE(eerste(ClsJoinRecord{9, INT32_MIN, 0, 0}, ClsJoinRecord{9, 0, 0, 0}));
    EXPECT_TRUE(ClsJoinRecordVergelijk()(b, a));
}

TEST(ClsJoinRecordTest, OmkerenVerwisseltDeParen)
{
    ClsGroepJoinRecord r{7, 1, 12, 6};
    r.keerOm();
    EXPECT_EQ(r, (ClsGroepJoinRecord{12, 6, 7, 1}));
    EXPECT_TRUE(r.heeftEerstePaar(12, 6));
    EXPECT_TRUE(r.heeftTweedePaar(7, 1));
    EXPECT_FALSE(ClsGroepJoinRecord().isVolledig());
}
