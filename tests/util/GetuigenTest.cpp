/*
 * Checks that two name tables for witnesses, roles and events, answer for the numbers 1 to 10 and
 * give an empty text for others.
 */
#include "util/Getuigen.h"

#include <gtest/gtest.h>

TEST(WitnessNames, GiveTheNamesOfBothTablesFromOneToTen)
{
    EXPECT_EQ(WitnessRoleName(1), QStringLiteral("Getuige"));
    EXPECT_EQ(WitnessRoleName(3), QStringLiteral("Peetouder"));
    EXPECT_EQ(WitnessRoleName(10), QStringLiteral("Uitvaartleider"));
    EXPECT_EQ(WitnessEventName(1), QStringLiteral("Aangifte geboorte"));
    EXPECT_EQ(WitnessEventName(7), QStringLiteral("Geregistreerd partnerschap"));
    EXPECT_EQ(WitnessEventName(10), QStringLiteral("Lijkbezorging"));
}

TEST(WitnessNames, AreEmptyOutsideOneToTen)
{
    // Covers both edges, 0 and 11, and INT_MIN, which would overflow if 1 were subtracted before
    // the range check.
    for (const int nummer : {0, -1, 11, 1000, INT_MIN}) {
        EXPECT_TRUE(WitnessRoleName(nummer).isEmpty()) << nummer;
        EXPECT_TRUE(WitnessEventName(nummer).isEmpty()) << nummer;
    }
}
