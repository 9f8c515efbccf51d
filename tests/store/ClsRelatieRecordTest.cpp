/*
 * Checks the 72-byte form of a relation record, the values packed together in its flag word, and
 * its dump as text with semicolons. Records are filled through Init, the setters and the fields,
 * then compared with bytes, names and columns written out by hand.
 */
#include "store/ClsRelatieRecord.h"
#include "store/RecordBytes.h"
#include "dates/DatumTesthulp.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace datumtest;
using recordbytes::Zet32;

TEST(ClsRelatieRecord, SerialisedByTheLayoutTable)
{
    ClsRelatieRecord r;
    r.Init(0);
    EXPECT_EQ(r.naarBytes(), (std::array<uint8_t, 72>{}));

    r.Init(0x80000000u);
    r.Persoon1Id = 1;
    r.zetSoort(ClsRelatieRecord::Samenleven);
    r.ZetKinderloos(true);
    // Four equal bytes, so this value reads the same in either byte order.
    r.DatumOndertrouwOfAangifteRegistratie.zetWaarde(0x01010101u);
    // This field and the next two hold their own byte offset as value, so a field written to the
    // wrong place shows at once.
    r.BronIdKerkelijkHuwelijkOfSamenlevingscontract = 48;
    r.RedenIdOntbintenis = 60;
    r.NotitieIdRelatie = 68;
    std::array<uint8_t, 72> b{};
    Zet32(b, 0, 1);
    Zet32(b, 8, 0x80000000u);
    // The form, 2, sits in the lowest bits and the childless mark in bit 18, together 0x40002. All
    // bytes not set here must stay zero.
    Zet32(b, 12, 2u | (1u << 18));
    Zet32(b, 16, 0x01010101u);
    Zet32(b, 48, 48);
    Zet32(b, 60, 60);
    Zet32(b, 68, 68);
    EXPECT_EQ(r.naarBytes(), b);
    EXPECT_EQ(ClsRelatieRecord::uitBytes(b.data()).naarBytes(), b);
}

TEST(ClsRelatieRecord, FlagFieldsAndNames)
{
    ClsRelatieRecord r;
    r.Init(5);
    r.ZetKinderloos(true);
    r.ZetBeeindigd(true);
    r.Vlaggen |= 1u << 25;   // an unused bit is kept
    r.zetSoort(ClsRelatieRecord::Relatie);
    EXPECT_TRUE(r.Kinderloos());
    EXPECT_TRUE(r.Beeindigd());
    EXPECT_EQ(r.Relatievorm(), 3);
    EXPECT_EQ(r.RelationFormName(), u"Relatie");
    // Each setter may replace its own bits only: the form stays 3 and bit 25 stays set.
    r.ZetEindeSoort(2);
    EXPECT_EQ(r.Relatievorm(), 3);
    EXPECT_EQ(r.OntbintenisType(), 2u);
    EXPECT_EQ(r.EndTypeName(), u"Geregistreerd");
    EXPECT_NE(r.Vlaggen & (1u << 25), 0u);
    r.ZetKinderloos(false);
    EXPECT_FALSE(r.Kinderloos());
    EXPECT_TRUE(r.Beeindigd());

    const char16_t* const vormen[] = {u"Huwelijk", u"Geregistreerd partnerschap", u"Samenleven", u"Relatie",
                                      u"Geen relatie", u"Onbekende relatie", u"", u""};
    // Runs upwards on one record, so old bits must be cleared first: 2 merely added to the 1
    // before it would read as 3.
    for (uint16_t v = 0; v < 8; ++v) {
        r.zetSoort(v);
        EXPECT_EQ(r.RelationFormName(), QString::fromUtf16(vormen[v])) << v;
    }
    const char16_t* const einden[] = {u"Onbekend", u"Uitgesproken", u"Geregistreerd", u""};
    for (uint32_t t = 0; t < 4; ++t) {
        r.ZetEindeSoort(t);
        EXPECT_EQ(r.EndTypeName(), QString::fromUtf16(einden[t])) << t;
    }
}

TEST(ClsRelatieRecord, Dump)
{
    const QString namen = ClsRelatieRecord::FieldNames();
    // Each of the 21 columns is closed by a semicolon, the last one included.
    EXPECT_EQ(namen.count(u';'), 21);
    EXPECT_TRUE(namen.startsWith(u"Persoon1Id;Persoon2Id;RelatieId;Relatievorm;OntbintenisType;Kinderloos;"));
    EXPECT_TRUE(namen.endsWith(u";BronIdOntbintenis;Gescheiden;NotitieIdRelatie;"));

    ClsRelatieRecord r;
    r.Init(0);
    const QString leeg = ClsDatum().AlsTekst(Numeriek, false, true);
    const QString verwacht = QStringLiteral("0;0;0;0;0;0;") + leeg + QStringLiteral(";0;0;") + leeg
        + QStringLiteral(";0;0;") + leeg + QStringLiteral(";0;0;") + leeg + QStringLiteral(";0;0;0;0;0;");
    EXPECT_EQ(r.FieldValues(), verwacht);

    r.Init(0x80000000u);
    r.zetSoort(4);
    r.ZetEindeSoort(1);
    r.ZetBeeindigd(true);
    r.DatumAanvangRelatie = D(1, 2, 1900, CA);
    r.RedenIdOntbintenis = 7;
    // Names and values split alike, so the position of a heading is also that of its value.
    const QStringList velden = r.FieldValues().split(u';');
    const QStringList koppen = namen.split(u';');
    // The dump shows the id as a signed number, so 0x80000000 comes out negative.
    EXPECT_EQ(velden[koppen.indexOf(u"RelatieId")], u"-2147483648");
    EXPECT_EQ(velden[koppen.indexOf(u"Relatievorm")], u"4");
    EXPECT_EQ(velden[koppen.indexOf(u"OntbintenisType")], u"1");
    // The mark set by ZetBeeindigd appears under this heading, apart from the kind of ending in
    // OntbintenisType.
    EXPECT_EQ(velden[koppen.indexOf(u"Gescheiden")], u"1");
    EXPECT_EQ(velden[koppen.indexOf(u"RedenIdOntbintenis")], u"7");
    EXPECT_EQ(velden[koppen.indexOf(u"DatumAanvangRelatie")], D(1, 2, 1900, CA).AlsTekst(Numeriek, false, true));
    EXPECT_TRUE(velden[koppen.indexOf(u"DatumAanvangRelatie")].startsWith(u"\u00B1"));
}
