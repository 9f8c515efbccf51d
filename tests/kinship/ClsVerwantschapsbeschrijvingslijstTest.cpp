#include "kinship/ClsVerwantschapsbeschrijvingslijst.h"

#include <gtest/gtest.h>

TEST(ClsVerwantschapsbeschrijvingslijst, Placeholder)
{
    EXPECT_EQ(ClsVerwantschapsbeschrijvingslijst::Instantie().beschrijvingen().size(), 1120u);
}
