/*
 * Checks a kinship code as a record of 32 bytes and the results worked out from it: its text, its
 * coefficient, its equality and two sort orders. The record tests build bytes by hand at fixed
 * offsets and compare them with what the code writes, so a moved field fails here. The later tests
 * build short codes through one helper and hand them to the free functions and comparison objects,
 * which read the numbers, the flag and the width.
 */
#include "store/ClsKinCode.h"
#include "store/ClsKinCodeVerwantschap.h"
#include "store/RecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using recordbytes::Zet32;
using recordbytes::Zet64;

namespace {

// Leaves the certainty at 0, so the tests that use this helper differ only in the two numbers, the
// flag and the width.
ClsKinCode Code(uint64_t a, uint64_t d, bool vlag = false, uint32_t breedte = 0)
{
    return ClsKinCode(a, d, 0, vlag, breedte);
}

} // namespace

TEST(ClsKinCode, SerialisedAsItsLayoutWithPaddingZero)
{
    // The fields carry distinct byte patterns, so a swapped field or byte order shows. Bytes 21 to
    // 23 and 28 to 31 are padding and must come out as zero.
    ClsKinCode code(0x0102030405060708ull, 0xFFFFFFFFFFFFFFFFull, 0xAABBCCDDu, true, 0x11223344u);
    std::array<uint8_t, 32> verwacht{};
    Zet64(verwacht, 0, 0x0102030405060708ull);
    Zet64(verwacht, 8, 0xFFFFFFFFFFFFFFFFull);
    Zet32(verwacht, 16, 0xAABBCCDDu);
    verwacht[20] = 1;
    Zet32(verwacht, 24, 0x11223344u);
    EXPECT_EQ(code.naarBytes(), verwacht);

    const ClsKinCode terug = ClsKinCode::uitBytes(verwacht.data());
    EXPECT_EQ(terug.naarBytes(), verwacht);
    EXPECT_EQ(terug.Breedte, 0x11223344u);
}

TEST(ClsKinCode, ReadingKeepsOnlyBitZeroOfTheFlagAndIgnoresPadding)
{
    std::array<uint8_t, 32> bytes{};
    // The padding starts out as 0xEE and must not come back when the code is written again. Flag
    // byte 2 has bit zero clear, so it reads as 0 although the byte itself is not zero.
    bytes.fill(0xEE);
    Zet64(bytes, 0, 2);
    Zet64(bytes, 8, 1);
    Zet32(bytes, 16, 0);
    bytes[20] = 2;
    Zet32(bytes, 24, 0);
    const ClsKinCode code = ClsKinCode::uitBytes(bytes.data());
    EXPECT_EQ(code.Vlag, 0);
    std::array<uint8_t, 32> verwacht{};
    Zet64(verwacht, 0, 2);
    Zet64(verwacht, 8, 1);
    EXPECT_EQ(code.naarBytes(), verwacht);
}

TEST(ClsKinCode, ConstructionAssignmentAndSelfAssignment)
{
    const ClsKinCode leeg;
    EXPECT_TRUE(leeg.isLeeg());
    EXPECT_EQ(leeg.naarBytes(), (std::array<uint8_t, 32>{}));

    struct Geval {
        uint8_t vlagbyte;
        uint8_t verwacht;
    };
    // The flag byte is set directly, past the constructor. Both assignment and copy construction
    // keep bit zero alone: 2 becomes 0, 3 and 0xFF become 1.
    for (const Geval g : {Geval{0, 0}, Geval{1, 1}, Geval{2, 0}, Geval{3, 1}, Geval{0xFF, 1}}) {
        ClsKinCode bron = Code(4, 12);
        bron.Vlag = g.vlagbyte;
        ClsKinCode doel;
        doel = bron;
        EXPECT_EQ(doel.Vlag, g.verwacht) << int(g.vlagbyte);
        const ClsKinCode kopie(bron);
        EXPECT_EQ(kopie.Vlag, g.verwacht) << int(g.vlagbyte);
    }

    ClsKinCode groot(std::numeric_limits<uint64_t>::max(), std::numeric_limits<uint64_t>::max(),
                     std::numeric_limits<uint32_t>::max(), true, std::numeric_limits<uint32_t>::max());
    // Assigning through a reference makes source and target the same object; the maximum values
    // show that no field is cleared or cut short on the way.
    ClsKinCode& zelfde = groot;
    groot = zelfde;
    EXPECT_EQ(groot.VoorouderNummer, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(groot.AfstammelingNummer, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(groot.Zekerheid, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(groot.Breedte, std::numeric_limits<uint32_t>::max());
    EXPECT_TRUE(groot.vlagBit());
}

TEST(ClsKinCodeVerwantschap, TextForms)
{
    struct Geval {
        uint64_t a, d;
        uint32_t breedte;
        bool vlag, partner;
        const char16_t* tekst;
    };
    // A descendant number of 0 or 1 is left out, so 5 and 1 give "5". Width 0 still pads the
    // code's own part to two digits, but the partner's part not at all: "2.02 3.3". The width is a
    // minimum, so 1234 stays whole at width 3. The partner, ancestor number plus one, appears only
    // when both the flag and the argument are set. The last case, 2 to the power 63, does not fit
    // a signed number.
    const Geval gevallen[] = {
        {0, 0, 0, false, false, u""},
        {1, 1, 0, false, false, u"1"},
        {1, 0, 0, false, false, u"1"},
        {5, 1, 0, false, false, u"5"},
        {1, 6, 0, false, false, u"1.06"},
        {2, 2, 0, false, false, u"2.02"},
        {4, 12, 0, false, false, u"4.12"},
        {8, 25, 3, false, false, u"8.025"},
        {8, 1234, 3, false, false, u"8.1234"},
        {0, 5, 0, false, false, u".05"},
        {2, 2, 2, true, true, u"2.02 3.03"},
        {2, 2, 0, true, true, u"2.02 3.3"},
        {2, 1, 0, true, true, u"2 3"},
        {2, 2, 2, true, false, u"2.02"},
        {2, 2, 2, false, true, u"2.02"},
        {9223372036854775808ull, 1, 0, false, false, u"9223372036854775808"},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(ClsKinCodeVerwantschap::AlsTekst(Code(g.a, g.d, g.vlag, g.breedte), g.partner),
                  QString::fromUtf16(g.tekst))
            << g.a << "." << g.d;
    }
}

TEST(ClsKinCodeVerwantschap, CoefficientAndEquality)
{
    EXPECT_DOUBLE_EQ(ClsKinCodeVerwantschap::Consanguiniteit(Code(1, 1)), 1.0);
    EXPECT_DOUBLE_EQ(ClsKinCodeVerwantschap::Consanguiniteit(Code(2, 1)), 0.5);
    EXPECT_DOUBLE_EQ(ClsKinCodeVerwantschap::Consanguiniteit(Code(2, 2)), 0.25);
    // The value halves for each doubling in either number: 3 lies in the same generation as 2, so
    // 3.3 gives 0.25 like 2.2, while 4.4 takes two halvings on both sides, 1/16.
    EXPECT_DOUBLE_EQ(ClsKinCodeVerwantschap::Consanguiniteit(Code(3, 3)), 0.25);
    EXPECT_DOUBLE_EQ(ClsKinCodeVerwantschap::Consanguiniteit(Code(4, 4)), 0.0625);
    EXPECT_DOUBLE_EQ(ClsKinCodeVerwantschap::Consanguiniteit(Code(0, 0)), 0.0);

    // Certainty and width differ here and do not count for equality; the flag, changed below,
    // does.
    ClsKinCode x(4, 12, 3, false, 2);
    ClsKinCode y(4, 12, 9, false, 5);
    EXPECT_TRUE(ClsKinCodeVerwantschap::IsGelijk(x, y));
    y.Vlag = 1;
    EXPECT_FALSE(ClsKinCodeVerwantschap::IsGelijk(x, y));
    EXPECT_FALSE(ClsKinCodeVerwantschap::IsGelijk(x, Code(4, 13)));
    EXPECT_TRUE(ClsKinCodeVerwantschap::IsGelijk(ClsKinCode(), ClsKinCode()));
}

TEST(ClsKinCodeVerwantschap, SearchOrderPutsCouplesTogether)
{
    // The expected order, each code before every later one.
    const std::vector<ClsKinCode> volgorde = {
        Code(0, 0), Code(1, 1), Code(1, 2), Code(1, 7), Code(2, 1), Code(3, 1),
        Code(2, 2), Code(2, 2, true), Code(2, 5), Code(3, 2), Code(3, 3),
    };
    // Every pair is compared in both directions and each code with itself, which must give false
    // as a sort requires. Within the couple 2 and 3, the codes with descendant number 1 come
    // first, so 3.1 precedes 2.2.
    for (size_t i = 0; i < volgorde.size(); ++i) {
        for (size_t j = 0; j < volgorde.size(); ++j) {
            EXPECT_EQ(ClsKinCodeVergelijken()(volgorde[i], volgorde[j]), i < j)
                << ClsKinCodeVerwantschap::AlsTekst(volgorde[i], true).toStdString() << " / "
                << ClsKinCodeVerwantschap::AlsTekst(volgorde[j], true).toStdString() << " " << i << "," << j;
        }
    }
}

TEST(ClsKinCodeMateVergelijken, FlaggedMotherFollowsFatherAndZeroCodesComeLast)
{
    // The flagged 3.3 takes its place among the lines of ancestor 2, after 2.2 and before 2.5. The
    // code 0.0 goes last, although its numbers are the smallest.
    std::vector<ClsKinCode> regels = {Code(0, 0), Code(2, 5), Code(3, 3, true), Code(4, 4), Code(2, 2), Code(1, 1)};
    std::sort(regels.begin(), regels.end(), ClsKinCodeMateVergelijken());
    const std::vector<std::pair<uint64_t, uint64_t>> verwacht = {{1, 1}, {2, 2}, {3, 3}, {2, 5}, {4, 4}, {0, 0}};
    ASSERT_EQ(regels.size(), verwacht.size());
    for (size_t i = 0; i < regels.size(); ++i) {
        EXPECT_EQ(regels[i].VoorouderNummer, verwacht[i].first) << i;
        EXPECT_EQ(regels[i].AfstammelingNummer, verwacht[i].second) << i;
    }
    // Without the flag the mother's line keeps its own place.
    EXPECT_TRUE(ClsKinCodeMateVergelijken()(Code(2, 5), Code(3, 3)));
    EXPECT_FALSE(ClsKinCodeMateVergelijken()(Code(0, 0), Code(0, 0)));
}
