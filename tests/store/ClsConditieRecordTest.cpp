#include "store/ClsConditieRecord.h"

#include "store/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using recordbytes::Zet32;

namespace {

void ZetTekst(ClsConditie& c, const char16_t* tekst)
{
    std::fill(std::begin(c.WaardeTekst), std::end(c.WaardeTekst), u'\0');
    for (int i = 0; tekst[i] != u'\0' && i < ClsConditie::MaximaleWaardelengte; ++i)
        c.WaardeTekst[i] = tekst[i];
}

ClsConditieRecord Veldregel(int32_t groep, const char16_t* waarde)
{
    ClsConditieRecord r(groep, 0);
    r.Id = 5;
    r.Soort = ClsConditieRecord::Veldconditie;
    r.Conditie.Rubriek = 81;
    r.Conditie.Veld = 3;
    r.Conditie.OperatorId = -1991;
    ZetTekst(r.Conditie, waarde);
    r.Conditie.TweedeWaarde = 9;
    r.Conditie.Opties = 0x5;
    return r;
}

} // namespace

TEST(ClsConditieRecord, SerialisedByTheLayoutTable)
{
    ClsConditieRecord r = Veldregel(-7, u"Jan");
    r.PersoonId = 0x01020304;
    r.ConditiePersoon.Samenstelling = 0x000F0011u;
    r.ConditiePersoon.Graad = 4;
    r.gereserveerd[1] = 0xAA;   // never stored
    std::array<uint8_t, 172> b{};
    Zet32(b, 0, uint32_t(-7));
    Zet32(b, 4, 0x01020304);
    Zet32(b, 8, 5);
    b[12] = 1;
    Zet32(b, 16, 81);
    Zet32(b, 20, 3);
    b[24] = 0x39;   // -1991 as 16 bits: F839
    b[25] = 0xF8;
    b[26] = 'J';
    b[28] = 'a';
    b[30] = 'n';
    Zet32(b, 156, 9);
    Zet32(b, 160, 0x5);
    Zet32(b, 164, 0x000F0011u);
    Zet32(b, 168, 4);
    EXPECT_EQ(r.naarBytes(), b);

    const ClsConditieRecord terug = ClsConditieRecord::uitBytes(b.data());
    EXPECT_EQ(terug.naarBytes(), b);
    EXPECT_EQ(std::u16string(terug.Conditie.WaardeTekst), u"Jan");

    // A new record: operator -2000 (F830), the person part the person alone with degree 3.
    std::array<uint8_t, 172> nieuw{};
    nieuw[24] = 0x30;
    nieuw[25] = 0xF8;
    Zet32(nieuw, 164, 1);
    Zet32(nieuw, 168, 3);
    EXPECT_EQ(ClsConditieRecord().naarBytes(), nieuw);

    // Units after the terminator carry nothing and are written as zero; a text that fills
    // the field is cut at its last unit.
    std::array<uint8_t, 172> vuil = b;
    vuil[34] = 'x';
    EXPECT_EQ(ClsConditieRecord::uitBytes(vuil.data()).naarBytes(), b);
    for (int i = 0; i < 65; ++i)
        vuil[26 + 2 * i] = 'y';
    const ClsConditieRecord vol = ClsConditieRecord::uitBytes(vuil.data());
    EXPECT_EQ(std::u16string(vol.Conditie.WaardeTekst).size(), 64u);
    EXPECT_EQ(vol.naarBytes()[26 + 2 * 64], 0);

    // A text given to the field keeps its first 64 units.
    ClsConditie c;
    c.zetWaarde(QString(70, u'q'));
    EXPECT_EQ(c.Waarde(), QString(64, u'q'));
}

TEST(ClsConditieRecord, CopiesTakeTheFieldsThatThePartsCopy)
{
    // A field rule keeps its condition and value text; a person rule its person part.
    ClsConditieRecord veld = Veldregel(7, u"Pietersen");
    ClsConditieRecord persoon(8, 12);
    persoon.Soort = ClsConditieRecord::Persoonconditie;
    persoon.ConditiePersoon.Samenstelling = 0x0000000Au;
    persoon.ConditiePersoon.Graad = 5;

    const ClsConditieRecord kopieVeld(veld);
    EXPECT_EQ(kopieVeld.naarBytes(), veld.naarBytes());
    const ClsConditieRecord kopiePersoon(persoon);
    EXPECT_EQ(kopiePersoon.Soort, ClsConditieRecord::Persoonconditie);
    EXPECT_EQ(kopiePersoon.ConditiePersoon.Samenstelling, 0x0000000Au);
    EXPECT_EQ(kopiePersoon.ConditiePersoon.Graad, 5);
    EXPECT_EQ(kopiePersoon.Conditie.OperatorId, ClsConditie::GeenOperator);

    // Bits outside the parts' own fields are not copied: a copy starts from the reset
    // condition and the standard person part, so they come out 0.
    ClsConditieRecord vreemd = veld;
    vreemd.Conditie.Opties = 0xFFFFFFFFu;
    vreemd.ConditiePersoon.Samenstelling = 0xFFFFFFFFu;
    vreemd.gereserveerd[0] = 0x11;
    const ClsConditieRecord kopie(vreemd);
    EXPECT_EQ(kopie.Conditie.Opties, 0x7u);
    EXPECT_EQ(kopie.ConditiePersoon.Samenstelling, 0x000FFFFFu);
    EXPECT_EQ(kopie.gereserveerd[0], 0);

    // Assignment onto a record resets both parts first: the target's bits outside those
    // fields end 0 as well.
    ClsConditieRecord doel;
    doel.Conditie.Opties = 0x100u;
    doel.ConditiePersoon.Samenstelling = 0x00F00000u;
    doel = veld;
    EXPECT_EQ(doel.Conditie.Opties, 0x5u);
    EXPECT_EQ(doel.ConditiePersoon.Samenstelling, 0x00000001u);
    EXPECT_EQ(std::u16string(doel.Conditie.WaardeTekst), u"Pietersen");

    // Assigning a record to itself changes no byte.
    const auto voor = vreemd.naarBytes();
    ClsConditieRecord& zelf = vreemd;
    vreemd = zelf;
    EXPECT_EQ(vreemd.naarBytes(), voor);
    EXPECT_EQ(vreemd.Conditie.Opties, 0xFFFFFFFFu);
}

TEST(ClsConditieRecord, AVectorKeepsTheRecordsInTheOrderTheyWereAdded)
{
    std::vector<ClsConditieRecord> regels;
    regels.push_back(Veldregel(1, u"a"));
    regels.push_back(Veldregel(2, u"b"));
    regels.push_back(Veldregel(3, u"c"));
    regels.reserve(100);   // grows: every record is copied again
    ASSERT_EQ(regels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(regels[size_t(i)].GroepId, i + 1);
        EXPECT_EQ(regels[size_t(i)].naarBytes(), Veldregel(i + 1, i == 0 ? u"a" : i == 1 ? u"b" : u"c").naarBytes());
    }
}

TEST(ClsConditie, SettersStoreTheValueWhereItsKindBelongs)
{
    ClsConditie c;
    c.ZetTekst(81, 3, -1989, QStringLiteral("Jan"), true, false, 1);
    EXPECT_TRUE(c.Waarde().isEmpty());   // "is leeg" carries no value
    EXPECT_EQ(c.Opties, 0x5u);

    c.ZetTekst(81, 3, -1991, QString(70, u'x'), false, true, 2);
    EXPECT_EQ(c.Waarde(), QString(64, u'x'));
    EXPECT_EQ(c.WaardeTekst[64], u'\0');
    EXPECT_EQ(c.Opties, 0x2u);   // only a combine value of 1 combines

    c.ZetWaarde(81, 46, -2000, 1, true, true, 1);
    EXPECT_TRUE(c.Waarde().isEmpty());
    EXPECT_EQ(c.TweedeWaarde, 1u);
    EXPECT_EQ(c.Opties, 0x7u);

    c.ZetGetal(100, 101, -1995, 2, 1);
    EXPECT_EQ(c.Opties, 0x4u);   // a number has no text options
    EXPECT_EQ(c.Rubriek, 100);
    EXPECT_EQ(c.Veld, 101);
    EXPECT_EQ(c.Operator(), -1995);
}

TEST(ClsConditie, EqualityIgnoresTheCaseOfTheValueAndTheCombineOption)
{
    ClsConditie a;
    a.ZetTekst(81, 3, -1991, QStringLiteral("Jansen"), true, false, 1);
    ClsConditie b;
    b.ZetTekst(81, 3, -1991, QStringLiteral("JANSEN"), true, false, 0);
    EXPECT_TRUE(a == b);
    b.ZetTekst(81, 3, -1991, QStringLiteral("Jansen"), false, false, 1);
    EXPECT_FALSE(a == b);   // the case option counts
    b.ZetTekst(81, 3, -1986, QStringLiteral("Jansen"), true, false, 1);
    EXPECT_FALSE(a == b);

    ClsConditiePersoon p;
    ClsConditiePersoon q;
    q.Samenstelling = 0xFFF00001u;   // bits above 19 carry nothing
    EXPECT_TRUE(p == q);
    q.Graad = 4;
    EXPECT_FALSE(p == q);
    ClsConditiePersoon kopie;
    kopie = ClsConditiePersoon(q);
    EXPECT_EQ(kopie.Samenstelling, 1u);

    // Records that hold the same rule under different ids differ.
    ClsConditieRecord r1 = ClsConditieRecord::ClsConditieRecordVeld(3, a);
    ClsConditieRecord r2 = r1;
    EXPECT_TRUE(r1 == r2);
    r2.Id = 9;
    EXPECT_FALSE(r1 == r2);

    // Setting a part sets the kind and keeps the other fields.
    ClsConditieRecord r(4, 0);
    r.Id = 6;
    r.ZetPersoonconditie(q);
    EXPECT_EQ(r.Soort, ClsConditieRecord::Persoonconditie);
    EXPECT_EQ(r.ConditiePersoon.Graad, 4);
    r.ZetVeldconditie(a);
    EXPECT_EQ(r.Soort, ClsConditieRecord::Veldconditie);
    EXPECT_EQ(r.Id, 6);
    EXPECT_EQ(r.ConditiePersoon.Graad, 4);
    EXPECT_TRUE(r.Conditie == a);
}
