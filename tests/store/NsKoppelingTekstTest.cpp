/*
 * Pins the two text forms of a link record, the readable log line and the semicolon dump, for a
 * default record and one with extreme values.
 */
#include "store/NsKoppelingTekst.h"

#include <gtest/gtest.h>

TEST(NsKoppelingTekst, LogTextAndDump)
{
    const ClsKoppelingRecord leeg;
    EXPECT_EQ(NsKoppelingTekst::AlsTekst(leeg),
              u"Persoon 1: 0, Persoon 2: 0, RelatieId: 0, Koppelingrol: 0, Koppelingsoort: 0, Zekerheid: 0, Volgorde: 0");
    EXPECT_EQ(NsKoppelingTekst::FieldValues(leeg), u"0;0;0;0;0;0;0;");
    EXPECT_EQ(NsKoppelingTekst::FieldNames(),
              u"Persoon1Id;Persoon2Id;RelatieId;KoppelingRol;Zekerheid;Koppelingsoort;Volgorde;");

    ClsKoppelingRecord k;
    // Ids print as signed numbers: 0x80000000 comes out as -2147483648, and 0x8001 in the 16-bit
    // role as 32769 - 65536 = -32767.
    k.Persoon1Id = 0x80000000u;
    k.Persoon2Id = 12;
    k.RelatieId = 3;
    k.KoppelingRol = int16_t(0x8001);
    k.Zekerheid = 2;
    k.Koppelingsoort = 4;
    k.Volgorde = -1;
    EXPECT_EQ(NsKoppelingTekst::AlsTekst(k), u"Persoon 1: -2147483648, Persoon 2: 12, RelatieId: 3, "
                                             u"Koppelingrol: -32767, Koppelingsoort: 4, Zekerheid: 2, Volgorde: -1");
    EXPECT_EQ(NsKoppelingTekst::FieldValues(k), u"-2147483648;12;3;-32767;2;4;-1;");
}
