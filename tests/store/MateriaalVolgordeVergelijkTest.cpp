#include "store/MateriaalVolgordeVergelijk.h"

#include <gtest/gtest.h>

TEST(MateriaalVolgordeVergelijk, PositionsCompareUnsigned)
{
    ClsMateriaalHoofdvenster een, twee, negatief;
    een.Volgorde = 1;
    twee.Volgorde = 2;
    negatief.Volgorde = -1;
    const MateriaalVolgordeVergelijk kleiner;
    EXPECT_TRUE(kleiner(een, twee));
    EXPECT_FALSE(kleiner(twee, een));
    EXPECT_FALSE(kleiner(een, een));
    // A negative value is a large one: it comes last.
    EXPECT_TRUE(kleiner(twee, negatief));
}
