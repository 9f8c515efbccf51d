#include "platform/NsGeheugen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(NsGeheugen, MaakAanwezigKeepsTheContentOfUnalignedAndEmptyRanges)
{
    // A request that dropped pages instead of making them present would zero them.
    std::vector<uint8_t> gevuld(3 * 4096 + 123);
    for (size_t i = 0; i < gevuld.size(); ++i)
        gevuld[i] = uint8_t(i * 7 + 1);
    const std::vector<uint8_t> voor = gevuld;
    NsGeheugen::MaakAanwezig(gevuld.data() + 5, gevuld.size() - 9);
    NsGeheugen::MaakAanwezig(gevuld.data(), 0);
    NsGeheugen::MaakAanwezig(gevuld.data() + 1, 100);   // within one page: no whole page
    EXPECT_EQ(gevuld, voor);
}
