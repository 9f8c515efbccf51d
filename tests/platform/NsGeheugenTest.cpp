#include "platform/NsGeheugen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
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

TEST(NsGeheugen, MetGroteBladzijdenAddsTheHeapSettingOnceAndKeepsTheOthers)
{
    const struct {
        const char* gegeven;
        std::string verwacht;
    } gevallen[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // Already said, either way: left as the user gave it (and no new start).
        {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
        {"glibc.malloc.hugetlb=1:glibc.malloc.arena_max=2", "glibc.malloc.hugetlb=1:glibc.malloc.arena_max=2"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(NsGeheugen::MetGroteBladzijden(g.gegeven), g.verwacht) << (g.gegeven ? g.gegeven : "(none)");
    EXPECT_TRUE(NsGeheugen::GroteBladzijdenOpVerzoek("always [madvise] never\n"));
    EXPECT_FALSE(NsGeheugen::GroteBladzijdenOpVerzoek("[always] madvise never"));
    EXPECT_FALSE(NsGeheugen::GroteBladzijdenOpVerzoek("always madvise [never]"));
    EXPECT_FALSE(NsGeheugen::GroteBladzijdenOpVerzoek(""));
}
