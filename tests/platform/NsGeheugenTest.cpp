#include "platform/NsGeheugen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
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

TEST(NsGeheugen, AanwezigOpAchtergrondKeepsWhatIsThereAndWhatTheWriterWritesMeanwhile)
{
    // Several of the helper's steps, from an unaligned start: the back half written before,
    // the front half while the helper works on the range.
    std::vector<uint8_t> rijen(5 * (size_t(8) << 20) + 4321);
    const auto waarde = [](size_t i) { return uint8_t(i * 13 + 5); };
    const size_t helft = rijen.size() / 2;
    for (size_t i = helft; i < rijen.size(); ++i)
        rijen[i] = waarde(i);
    {
        NsGeheugen::AanwezigOpAchtergrond ruimte(rijen.data() + 3, rijen.size() - 3);
        for (size_t i = 0; i < helft; ++i)
            rijen[i] = waarde(i);
    }
    size_t fout = rijen.size();
    for (size_t i = 0; i < rijen.size() && fout == rijen.size(); ++i)
        if (rijen[i] != waarde(i))
            fout = i;
    EXPECT_EQ(fout, rijen.size()) << "first byte changed at " << fout;

    // Stopped at once, empty, moved: each ends without waiting for a whole range.
    NsGeheugen::AanwezigOpAchtergrond lang(rijen.data(), rijen.size());
    NsGeheugen::AanwezigOpAchtergrond leeg(rijen.data(), 0);
    NsGeheugen::AanwezigOpAchtergrond verplaatst = std::move(lang);
    verplaatst = {};
    EXPECT_EQ(rijen[helft], waarde(helft));
}

TEST(NsGeheugen, AanwezigVooruitKeepsWhatTheWriterWritesAlsoWhenTheRangeMoves)
{
    // A writer that appends to a range, tells the helper after each append, and moves to a
    // larger range halfway, as a growing image does; then a helper stopped while it works.
    const auto waarde = [](size_t i) { return uint8_t(i * 13 + 5); };
    constexpr size_t Stuk = 64 * 1024;
    std::vector<uint8_t> eerste(3 * (size_t(2) << 20) + 77);
    std::vector<uint8_t> tweede(2 * eerste.size());
    {
        NsGeheugen::AanwezigVooruit vooruit(size_t(4) << 20);
        size_t gevuld = 0;
        for (; gevuld + Stuk <= eerste.size(); gevuld += Stuk) {
            for (size_t i = gevuld; i < gevuld + Stuk; ++i)
                eerste[i] = waarde(i);
            vooruit.volg(eerste.data(), gevuld + Stuk, eerste.size());
        }
        std::copy(eerste.begin(), eerste.begin() + std::ptrdiff_t(gevuld), tweede.begin());
        for (; gevuld + Stuk <= tweede.size(); gevuld += Stuk) {
            for (size_t i = gevuld; i < gevuld + Stuk; ++i)
                tweede[i] = waarde(i);
            vooruit.volg(tweede.data() + 1, gevuld + Stuk - 1, tweede.size() - 1);
        }
        for (size_t i = 0; i < gevuld; ++i)
            ASSERT_EQ(tweede[i], waarde(i)) << "byte " << i;
        vooruit.volg(eerste.data(), 0, eerste.size());
    }
    for (size_t i = 0; i + Stuk <= eerste.size(); ++i)
        ASSERT_EQ(eerste[i], waarde(i)) << "byte " << i;
}

TEST(NsGeheugen, GeefTerugEmptiesOnlyTheWholePagesInsideTheRange)
{
    // Pages that the range only touches keep their bytes: beside the range lies memory in use.
    constexpr size_t Pagina = 4096;
    std::vector<uint8_t> gevuld(8 * Pagina);
    for (size_t i = 0; i < gevuld.size(); ++i)
        gevuld[i] = uint8_t(i * 7 + 1);
    const std::vector<uint8_t> voor = gevuld;
    const auto adres = reinterpret_cast<uintptr_t>(gevuld.data());
    const size_t eersteHele = (Pagina - adres % Pagina) % Pagina + Pagina;   // a page in, past the range's start
    const size_t van = eersteHele - 100;
    const size_t tot = eersteHele + 3 * Pagina + 100;
    NsGeheugen::GeefTerug(gevuld.data() + van, tot - van);
    NsGeheugen::GeefTerug(gevuld.data() + 5, 0);
    NsGeheugen::GeefTerug(gevuld.data() + 1, 100);   // within one page: no whole page
    for (size_t i = 0; i < gevuld.size(); ++i) {
        const bool heel = i >= eersteHele && i < eersteHele + 3 * Pagina;
        ASSERT_EQ(gevuld[i], heel ? 0 : voor[i]) << "byte " << i;
    }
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
