/*
 * Checks reading whole numbers from text, where failure is reported through a marker value, and
 * writing them back as text.
 */
#include "util/NsGetal.h"

#include <QString>

#include <gtest/gtest.h>

TEST(NsGetal, LeesGeheelGetalReadsDecimalAndHexAndRefusesTheRest)
{
    struct Geval {
        const char* tekst;
        int32_t waarde;
    };
    // Eight hex digits are taken as a 32-bit pattern, so $FFFFFFFF gives -1. The marker equals
    // 2147483647, which makes 2147483646 the largest number that can be told from a failure.
    const Geval gevallen[] = {
        {"0", 0}, {"42", 42}, {"-7", -7}, {"+7", 7}, {"$ff", 255}, {"0x1F", 31}, {"-$10", -16},
        {"$FFFFFFFF", -1}, {"2147483646", 2147483646}, {"-2147483648", INT32_MIN},
        // Failures, the marker value included.
        {"2147483647", NsGetal::GeenGetal}, {"2147483648", NsGetal::GeenGetal}, {"$100000000", NsGetal::GeenGetal},
        {"", NsGetal::GeenGetal}, {"-", NsGetal::GeenGetal}, {"$", NsGetal::GeenGetal}, {"12ab", NsGetal::GeenGetal},
        {" 12", NsGetal::GeenGetal}, {"0x", NsGetal::GeenGetal}, {"99999999999999999999", NsGetal::GeenGetal},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(NsGetal::LeesGeheelGetal(QString::fromUtf8(g.tekst)), g.waarde) << g.tekst;
    // A second argument takes the place of the marker as the failure result.
    EXPECT_EQ(NsGetal::LeesGeheelGetal(u"x", -5), -5);
}

TEST(NsGetal, GetalTekstWritesWhatQStringNumberWritesToTheExtremes)
{
    // INT32_MIN has no positive counterpart in 32 bits, so plain negation before writing the
    // digits would overflow.
    for (const int32_t getal : {0, 1, -1, 9, 10, -10, 99, 100, 123456789, 1000000000, INT32_MAX, INT32_MIN, INT32_MIN + 1})
        EXPECT_EQ(NsGetal::GetalTekst(getal), QString::number(getal)) << getal;
}
