/*
 * Pins down the person record: its 272-byte image, its flag word, how it is copied, and the dates,
 * ages, words and kinship class derived from its fields. The byte tests build the expected image
 * by hand and compare it with naarBytes, so an error shared by reading and writing cannot cancel
 * itself out. The text tests set fields step by step on one record, so the order of the
 * assignments matters: each expectation depends on what was set before it. Ages up to now are
 * measured against the real current date, and one test changes the global privacy settings and
 * puts them back at its end.
 */
#include "store/ClsPersoonNieuw.h"
#include "store/ClsPersoonRecord.h"
#include "store/RecordBytes.h"
#include "dates/DatumTesthulp.h"
#include "settings/Nsinstellingen.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace datumtest;
using recordbytes::Zet32;
using recordbytes::Zet64;

namespace {

ClsDatum Vandaag()
{
    ClsDatum d;
    d.Vandaag();
    return d;
}

// Keeps day and month and lowers the year, so the result is a birthday today and the age in whole
// years is exactly the number passed in.
ClsDatum JarenGeleden(int jaren)
{
    const ClsDatum v = Vandaag();
    return D(v.dag(), v.maand(), v.jaar() - jaren);
}

} // namespace

// A new record is not all zeroes: Lijkbezorgingvorm (byte 21) starts at 1 and Geslacht (byte 32)
// at 2. A changed default changes what is stored for each new person.
TEST(ClsPersoonRecord, NewRecordImage)
{
    std::array<uint8_t, 272> verwacht{};
    verwacht[21] = 1;
    verwacht[32] = 2;
    EXPECT_EQ(ClsPersoonRecord().naarBytes(), verwacht);
}

// Nearly every field set here gets its own value, often its own byte offset (AchternaamId 80 at
// 80), so two swapped fields show up as a difference in the image.
TEST(ClsPersoonRecord, SerialisedByTheLayoutTable)
{
    ClsPersoonRecord p;
    p.Id = 0x80000001u;
    p.DatumRecordGemaakt.zetWaarde(0x11111111u);
    p.TijdstipRecordAangepast = ClsTijd(0x02020202u);
    p.RecordGemaaktDoor = 2;
    p.Lijkbezorgingvorm = 5;
    p.Geslacht = 0;
    p.zetVlagwoord(0xF0A04001u);
    p.Reserve40 = -2;
    p.MyHeritageValueAdd = 7;
    p.TijdstipGeboorte = ClsTijd(0x00400000u);
    p.AchternaamId = 80;
    p.Reserve96 = 96;
    p.ToestemmingsnotitieId = 140;
    p.DatumGeboorteaangifte.zetWaarde(0x00123456u);
    p.BronIdOverlijdenaangifte = -188;
    // A kinship code takes 32 bytes: two 64-bit numbers, a 32-bit number, a flag byte and Breedte
    // at offset 24. The first starts at 192, which puts its Breedte at 216; the second starts at
    // 224.
    p.verwantschapCode = ClsKinCode(6, 7, 8, true, 9);
    p.tweedeVerwantschapCode = ClsKinCode(10, 11, 12, false, 13);
    p.verwantschapWaarde = -5;
    p.verwantschapsklasse = 2;

    std::array<uint8_t, 272> b{};
    Zet32(b, 0, 0x80000001u);
    Zet32(b, 4, 0x11111111u);
    Zet32(b, 16, 0x02020202u);
    b[20] = 2;
    b[21] = 5;
    b[32] = 0;
    b[33] = 0x01;   // the flag word at its odd offset, low byte first
    b[34] = 0x40;
    b[35] = 0xA0;
    b[36] = 0xF0;
    Zet32(b, 40, uint32_t(-2));
    b[68] = 7;
    Zet32(b, 72, 0x00400000u);
    Zet32(b, 80, 80);
    Zet32(b, 96, 96);
    Zet32(b, 140, 140);
    Zet32(b, 144, 0x00123456u);
    Zet32(b, 188, uint32_t(-188));
    Zet64(b, 192, 6);
    Zet64(b, 200, 7);
    Zet32(b, 208, 8);
    b[212] = 1;
    Zet32(b, 216, 9);
    Zet64(b, 224, 10);
    Zet64(b, 232, 11);
    Zet32(b, 240, 12);
    Zet32(b, 248, 13);
    // The value is 64 bits wide and signed, so -5 must fill all eight bytes with its two's
    // complement form; a 32-bit write would leave the upper half zero.
    Zet64(b, 256, uint64_t(-5));
    Zet32(b, 264, 2);
    EXPECT_EQ(p.naarBytes(), b);

    // Padding read as anything is written back as zero.
    std::array<uint8_t, 272> vuil = b;
    for (const int i : {22, 23, 37, 38, 39, 69, 70, 71, 213, 214, 215, 220, 268, 269, 270, 271})
        vuil[i] = 0xCC;
    const ClsPersoonRecord terug = ClsPersoonRecord::uitBytes(vuil.data());
    EXPECT_EQ(terug.naarBytes(), b);
    EXPECT_EQ(terug.Id, 0x80000001u);
    EXPECT_EQ(terug.BronIdOverlijdenaangifte, -188);
    EXPECT_EQ(terug.verwantschapCode.Breedte, 9u);
}

// Flag n lives in byte 33 + n / 8 at bit n % 8. LevenloosGeboren is bit 14: 33 + 1 = 34 and 1 << 6
// = 0x40. The numbers of the enumeration are thus part of the file format and cannot be reordered.
TEST(ClsPersoonRecord, FlagBitsLandInTheirBytes)
{
    struct Geval {
        ClsPersoonRecord::Vlag vlag;
        int byte;
        uint8_t waarde;
    };
    for (const Geval g : {Geval{ClsPersoonRecord::Bold, 33, 0x01}, Geval{ClsPersoonRecord::CheckAnders1, 34, 0x01},
                          Geval{ClsPersoonRecord::LevenloosGeboren, 34, 0x40},
                          Geval{ClsPersoonRecord::NietMeenemenInPersoonscontrole, 35, 0x20},
                          Geval{ClsPersoonRecord::MyHeritageMatchesGezochtMaarWacht, 36, 0x08}}) {
        ClsPersoonRecord p;
        p.zetVlag(g.vlag, true);
        const auto bytes = p.naarBytes();
        EXPECT_EQ(bytes[g.byte], g.waarde) << int(g.vlag);
        EXPECT_EQ(p.vlagwoord(), 1u << g.vlag);
        p.zetVlag(g.vlag, false);
        EXPECT_EQ(p.vlagwoord(), 0u);
    }
}

TEST(ClsPersoonRecord, CopyKeepsEveryMemberAndReducesKinshipFlags)
{
    ClsPersoonRecord bron;
    bron.Id = 9;
    // Includes bits without a dumped name, such as 13: a copy has to carry the whole flag word,
    // not just the flags the program knows by name.
    bron.zetVlagwoord(0xF0000000u | (1u << 13) | (1u << 19) | (1u << 20) | (1u << 22));
    bron.Reserve40 = 40;
    bron.Reserve96 = 96;
    bron.verwantschapCode = ClsKinCode(1, 1, 0, false, 0);
    // Reading 3 back as 1 does not yet tell a test for non-zero from keeping the lowest bit. The
    // value 2 further down does: it becomes 0 in the copy, so only the lowest bit counts.
    bron.tweedeVerwantschapCode.Vlag = 3;
    bron.verwantschapWaarde = -1;
    bron.verwantschapsklasse = 1;

    ClsPersoonRecord kopie(bron);
    // The images agree although the flag in memory is 3 in the source and 1 in the copy, because
    // writing reduces the flag in the same way.
    EXPECT_EQ(kopie.naarBytes(), bron.naarBytes());
    EXPECT_EQ(kopie.tweedeVerwantschapCode.Vlag, 1);
    bron.verwantschapCode.Vlag = 2;
    ClsPersoonRecord::kopieerVelden(kopie, bron);
    EXPECT_EQ(kopie.verwantschapCode.Vlag, 0);
    EXPECT_EQ(kopie.vlagwoord(), bron.vlagwoord());
    EXPECT_EQ(kopie.Reserve96, 96);

    ClsPersoonRecord& zelfde = kopie;
    kopie = zelfde;
    EXPECT_EQ(kopie.Id, 9u);
}

// The two first-date methods prefer different fields: with both dates known, eersteDatum takes the
// birth and doopOfGeboorteDatum the baptism. A death date serves as a first date only for a
// stillborn person, and the disposal date takes its place when it is empty.
TEST(ClsPersoonRecord, DateFallBacks)
{
    ClsPersoonRecord p;
    EXPECT_TRUE(p.eersteDatum().isLeeg());
    p.d_datumOverlijden = D(3, 4, 1900);
    EXPECT_TRUE(p.eersteDatum().isLeeg());
    EXPECT_TRUE(p.doopOfGeboorteDatum().isLeeg());
    p.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
    EXPECT_EQ(p.eersteDatum(), D(3, 4, 1900));
    EXPECT_EQ(p.doopOfGeboorteDatum(), D(3, 4, 1900));
    p.d_datumOverlijden = ClsDatum();
    p.DatumLijkbezorging = D(6, 4, 1900);
    EXPECT_EQ(p.eersteDatum(), D(6, 4, 1900));

    p.DatumGeboorte = D(1, 1, 1850);
    p.DatumDoop = D(5, 1, 1850);
    EXPECT_EQ(p.eersteDatum(), D(1, 1, 1850));
    EXPECT_EQ(p.doopOfGeboorteDatum(), D(5, 1, 1850));

    ClsPersoonRecord q;
    // The privacy filter dates come last: the end date yields as soon as a disposal date is known,
    // and the start date is used here because there is no birth or baptism.
    q.d_privacyfilterEinddatum = D(1, 1, 1999);
    EXPECT_EQ(q.tweedeDatum(), D(1, 1, 1999));
    q.DatumLijkbezorging = D(2, 2, 1950);
    EXPECT_EQ(q.tweedeDatum(), D(2, 2, 1950));
    q.PrivacyfilterStartdatum = D(1, 1, 1900);
    EXPECT_EQ(q.eersteDatum(), D(1, 1, 1900));
}

// Date and time are taken as a pair, from the last change or else from the creation. Without
// change data the creation time of 10:00 is returned even though its date is still empty; with it,
// 11:00 comes along with the date of the change.
TEST(ClsPersoonRecord, LastChangeStamp)
{
    ClsPersoonRecord p;
    p.TijdstipRecordGemaakt = ClsTijd(ClsTijd::Pak(10, 0, 0, 0));
    EXPECT_EQ(p.UitEersteBekende(), ClsDatumEnTijd(ClsDatum(), ClsTijd(ClsTijd::Pak(10, 0, 0, 0))));
    p.DatumRecordGemaakt = D(1, 2, 2000);
    EXPECT_EQ(p.UitEersteBekende().datum(), D(1, 2, 2000));
    p.DatumRecordAangepast = D(3, 4, 2005);
    p.TijdstipRecordAangepast = ClsTijd(ClsTijd::Pak(11, 0, 0, 0));
    EXPECT_EQ(p.UitEersteBekende(), ClsDatumEnTijd(D(3, 4, 2005), ClsTijd(ClsTijd::Pak(11, 0, 0, 0))));
}

TEST(ClsPersoonRecord, PeriodTexts)
{
    struct Geval {
        ClsDatum van, tot;
        bool alleenJaren;
        const char16_t* tekst;
    };
    // Uncertain dates give a range. From May 1900 to 1 August 1942 the 42nd birthday has certainly
    // passed, but on 1 May 1942 it may not have, hence "41 of 42". Periods under a year go down to
    // months and then days, unless only years are asked for, which gives 0. An end in an earlier
    // year than the start gives an empty text.
    const Geval gevallen[] = {
        {D(GD, 5, 1900), D(1, 8, 1942), false, u"42"},
        {D(GD, 5, 1900), D(1, 5, 1942), false, u"41 of 42"},
        {J(1900), J(1942), false, u"41 of 42"},
        {J(1900, CA), J(1942), false, u"\u00B142"},
        {D(1, 1, 2000), D(1, 6, 2000), false, u"5 maanden"},
        {D(1, 1, 2000), D(1, 2, 2000), false, u"1 maand"},
        {D(1, 1, 2000), D(2, 1, 2000), false, u"1 dag"},
        {D(1, 1, 2000), D(11, 1, 2000), false, u"10 dagen"},
        {D(1, 1, 2000), D(1, 6, 2000), true, u"0"},
        {D(10, 6, 2000), D(1, 6, 2000), false, u"0"},       // start after the end, same year
        {D(10, 6, 2000), D(1, 6, 1999), false, u""},
        {D(1, 1, 1900), D(1, 1, 1950), false, u"50"},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(ClsPersoonRecord::PeriodeTekst(g.van, g.tot, g.alleenJaren), QString::fromUtf16(g.tekst))
            << QString::fromUtf16(g.tekst).toStdString();

    // A start in the future gives no text, even with a later end: these two dates lie four years
    // apart, yet the answer is not 4.
    const ClsDatum toekomst = D(1, 1, Vandaag().jaar() + 1);
    EXPECT_EQ(ClsPersoonRecord::PeriodeTekst(toekomst, D(1, 1, Vandaag().jaar() + 5), false), QString());
}

// The ~ marks an age that rests on a substitute date, baptism for birth or disposal for death, or
// one the caller declares approximate through the second argument. With neither birth nor baptism
// there is no age at all.
TEST(ClsPersoonRecord, Ages)
{
    ClsPersoonRecord p;
    EXPECT_EQ(p.LeeftijdTekst(D(1, 1, 2000), false, false), QString());
    p.DatumDoop = D(1, 1, 1900);
    EXPECT_EQ(p.LeeftijdTekst(D(1, 1, 1950), false, false), u"~50");
    p.DatumGeboorte = D(1, 1, 1900);
    EXPECT_EQ(p.LeeftijdTekst(D(1, 1, 1950), false, false), u"50");
    EXPECT_EQ(p.LeeftijdTekst(D(1, 1, 1950), true, false), u"~50");

    ClsPersoonRecord levend;
    levend.DatumGeboorte = JarenGeleden(30);
    EXPECT_EQ(levend.LeeftijdNuOfBijOverlijden(false), u"30");
    // Around today: born today, baptised yesterday, born tomorrow.
    levend.DatumGeboorte = Vandaag();
    EXPECT_EQ(levend.LeeftijdNuOfBijOverlijden(false), u"0 dagen");
    levend.DatumGeboorte = ClsDatum();
    levend.DatumDoop = Vandaag().TelDagenOp(-1);
    EXPECT_EQ(levend.LeeftijdNuOfBijOverlijden(false), u"~1 dag");
    levend.DatumDoop = ClsDatum();
    levend.DatumGeboorte = Vandaag().TelDagenOp(1);
    EXPECT_EQ(levend.LeeftijdNuOfBijOverlijden(false), QString());

    ClsPersoonRecord overleden;
    overleden.DatumGeboorte = D(1, 1, 1900);
    // Marked as dead without any date of death: counting up to today would give a false age, so
    // the text stays empty until a disposal or death date is known.
    overleden.zetVlag(ClsPersoonRecord::Overleden, true);
    EXPECT_EQ(overleden.LeeftijdNuOfBijOverlijden(false), QString());
    overleden.DatumLijkbezorging = D(1, 1, 1960);
    EXPECT_EQ(overleden.LeeftijdNuOfBijOverlijden(false), u"~60");
    overleden.d_datumOverlijden = D(1, 1, 1950);
    EXPECT_EQ(overleden.LeeftijdNuOfBijOverlijden(false), u"50");

    ClsPersoonRecord levenloos;
    // Stillborn gives age 0 from the flag alone, with no dates set.
    levenloos.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
    EXPECT_EQ(levenloos.LeeftijdNuOfBijOverlijden(false), u"0");
}

TEST(ClsPersoonRecord, APersonWithoutADeathDatePastThePrivacyRulesYearsHasNoAge)
{
    // The privacy rule takes a person born 100 years ago for no longer living: no age is
    // counted up to today for such a person, whatever the date's qualifier.
    const auto bewaard = Nsinstellingen::PreferencesPrivacy;
    // The settings are global and shared with the other tests, so they must be restored on the way
    // out. EXPECT carries on after a failure and reaches that last line; an ASSERT or early return
    // in between would skip it.
    Nsinstellingen::PreferencesPrivacy.YearsAfterBirth = 100;
    const int jaar = Vandaag().jaar();
    struct Geval {
        ClsDatum geboorte;
        ClsDatum doop;
        bool metLeeftijd;
    };
    // The limit itself is already too old: born 100 years ago gives no age, 99 years ago does. A
    // baptism year counts in the same way when the birth is unknown.
    for (const Geval& g : {Geval{J(1519, VOOR), {}, false}, Geval{J(1900, CA), {}, false},
                           Geval{{}, J(jaar - 100), false}, Geval{J(jaar - 100), {}, false},
                           Geval{J(jaar - 99), {}, true}, Geval{J(jaar - 120, NA), {}, false},
                           Geval{J(jaar - 30, CA), {}, true}}) {
        ClsPersoonRecord p;
        p.DatumGeboorte = g.geboorte;
        p.DatumDoop = g.doop;
        SCOPED_TRACE(::testing::PrintToString(g.geboorte.isLeeg() ? g.doop : g.geboorte));
        EXPECT_EQ(!p.LeeftijdNuOfBijOverlijden(false).isEmpty(), g.metLeeftijd) << p.LeeftijdNuOfBijOverlijden(false).toStdString();
        // With a death date the age at death stands, however long ago.
        p.d_datumOverlijden = J(1950);
        p.zetVlag(ClsPersoonRecord::Overleden, true);
        // A birth after 1950, like the row of 30 years ago, would put the death before the birth,
        // and such a period has no text.
        if (!g.geboorte.isLeeg() && g.geboorte.jaar() < 1950) {
            EXPECT_FALSE(p.LeeftijdNuOfBijOverlijden(false).isEmpty());
        }
    }
    // The rule switched off (0 years) keeps every age.
    Nsinstellingen::PreferencesPrivacy.YearsAfterBirth = 0;
    ClsPersoonRecord oud;
    oud.DatumGeboorte = J(1900, CA);
    // Only the end is compared, since an approximate year puts a mark before the number, as in the
    // ±42 of PeriodTexts.
    EXPECT_TRUE(oud.LeeftijdNuOfBijOverlijden(false).endsWith(QString::number(jaar - 1900)));
    Nsinstellingen::PreferencesPrivacy = bewaard;
}

// A known birth date outranks baptism, and the Geboorteritueel flag turns the word for baptism
// into the one for circumcision. OverlijdenTekst uses the disposal word only as long as there is
// no death date.
TEST(ClsPersoonRecord, EventWords)
{
    ClsPersoonRecord p;
    EXPECT_EQ(p.GeboorteRitueelTekst(), QString());
    EXPECT_EQ(p.OverlijdenTekst(), QString());
    p.DatumDoop = D(1, 1, 1900);
    EXPECT_EQ(p.GeboorteRitueelTekst(), u"gedoopt");
    p.zetVlag(ClsPersoonRecord::Geboorteritueel, true);
    EXPECT_EQ(p.GeboorteRitueelTekst(), u"besneden");
    p.DatumGeboorte = D(1, 1, 1900);
    EXPECT_EQ(p.GeboorteRitueelTekst(), u"geboren");

    p.DatumLijkbezorging = D(1, 1, 1950);
    const char16_t* const woorden[] = {u"gecremeerd", u"begraven", u"ter beschikking aan de wetenschap gesteld",
                                       u"vermist", u"onbekend", u"geresomeerd", u"", u""};
    const char16_t* const namen[] = {u"Crematie", u"Begrafenis", u"Wetenschap", u"Vermist", u"Onbekend",
                                     u"Resomatie", u"", u""};
    // Runs past the last named form on purpose: 6 and 7 must give empty texts rather than read
    // beyond the known words.
    for (uint8_t vorm = 0; vorm < 8; ++vorm) {
        p.Lijkbezorgingvorm = vorm;
        EXPECT_EQ(p.Lijkbezorgingstekst(), QString::fromUtf16(woorden[vorm])) << int(vorm);
        EXPECT_EQ(p.OverlijdenTekst(), QString::fromUtf16(woorden[vorm])) << int(vorm);
        EXPECT_EQ(p.LijkbezorgingNaam(), QString::fromUtf16(namen[vorm])) << int(vorm);
    }
    p.d_datumOverlijden = D(1, 1, 1949);
    EXPECT_EQ(p.OverlijdenTekst(), u"overleden");

    ClsPersoonRecord levenloos;
    levenloos.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
    levenloos.d_datumOverlijden = D(1, 1, 1949);
    EXPECT_EQ(levenloos.GeboorteRitueelTekst(), u"levenloos geboren");
    EXPECT_EQ(levenloos.OverlijdenTekst(), u"levenloos geboren");
    // With a birth date next to the death date the person counts as having lived, so the word for
    // death changes even though the stillborn flag is still set.
    levenloos.DatumGeboorte = D(1, 1, 1949);
    EXPECT_EQ(levenloos.OverlijdenTekst(), u"overleden");

    // The word for the event needs a disposal date; the name of the form depends on the form
    // alone.
    ClsPersoonRecord zonderDatum;
    zonderDatum.Lijkbezorgingvorm = 0;
    EXPECT_EQ(zonderDatum.Lijkbezorgingstekst(), QString());
    EXPECT_EQ(zonderDatum.LijkbezorgingNaam(), u"Crematie");
}

// The class is worked out inside zetVerwantschapWaarde, so verwantschapCode must be set before
// that call. The first four rows have code 0.0 and follow the value: -1 gives 1, -3 gives 2, 2
// gives 3. The others have value 0 and follow the code: 1.1 gives 1, 4.1 gives 2, 1.6 gives 3, and
// 2.2 gives 0.
TEST(ClsPersoonRecord, KinshipClass)
{
    struct Geval {
        uint64_t a, d;
        int64_t waarde;
        int32_t klasse;
    };
    const Geval gevallen[] = {
        {0, 0, -1, 1}, {0, 0, -3, 2}, {0, 0, 2, 3}, {0, 0, 0, 0},
        {1, 1, 0, 1},  {4, 1, 0, 2},  {1, 6, 0, 3}, {2, 2, 0, 0},
    };
    for (const Geval& g : gevallen) {
        ClsPersoonRecord p;
        p.verwantschapCode = ClsKinCode(g.a, g.d, 0, false, 0);
        p.tweedeVerwantschapCode = ClsKinCode(1, 1, 0, false, 0);   // plays no part
        p.zetVerwantschapWaarde(g.waarde);
        EXPECT_EQ(p.verwantschapsklasse, g.klasse) << g.a << "." << g.d << " " << g.waarde;
    }
    ClsPersoonRecord p;
    p.verwantschapCode = ClsKinCode(1, 1, 0, true, 0);
    p.zetVerwantschapWaarde(-1);
    p.wisVerwantschap();
    EXPECT_TRUE(p.verwantschapCode.isLeeg());
    EXPECT_TRUE(p.tweedeVerwantschapCode.isLeeg());
    EXPECT_EQ(p.verwantschapWaarde, 0);
    EXPECT_EQ(p.verwantschapsklasse, 0);
}

TEST(ClsPersoonRecord, Dump)
{
    const QString namen = ClsPersoonRecord::FieldNames();
    EXPECT_TRUE(namen.startsWith(u"Id;DatumRecordGemaakt;"));
    EXPECT_TRUE(namen.contains(u";d_datumOverlijden;Geslacht;Bold;"));
    EXPECT_TRUE(namen.contains(u";BronIdgeboorte;"));
    EXPECT_TRUE(namen.endsWith(u";OorzaakIdOverlijden;BronIdOverlijden;BronIdLijkbezorging;BronIdOverlijdenaangifte;"));
    // Each name is followed by a separator, the last one too: 70 separators for 70 names.
    // Splitting therefore yields 71 parts, the last of them empty. Names and values must keep the
    // same order, because the checks below look a value up by the position of its name.
    EXPECT_EQ(namen.count(u';'), 70);

    ClsPersoonRecord p;
    QStringList velden = p.FieldValues().split(u';');
    ASSERT_EQ(velden.size(), 71);
    EXPECT_EQ(velden.takeLast(), QString());
    EXPECT_EQ(velden[0], u"0");
    EXPECT_EQ(velden[6], u"1");
    EXPECT_EQ(velden[9], u"2");

    // The highest bit is set to show that the id is printed unsigned; as a signed number it would
    // come out negative.
    p.Id = 0x80000000u;
    p.zetVlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole, true);
    p.zetVlag(static_cast<ClsPersoonRecord::Vlag>(13), true);   // reserved: not dumped
    p.DatumGeboorte = D(12, 5, 1870);
    p.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(8, 5, 9, 0));
    p.BronIdOverlijdenaangifte = -4;
    velden = p.FieldValues().split(u';');
    const QStringList koppen = namen.split(u';');
    EXPECT_EQ(velden[koppen.indexOf(u"Id")], u"2147483648");
    EXPECT_EQ(velden[koppen.indexOf(u"NietMeenemenInPersoonscontrole")], u"1");
    EXPECT_EQ(velden[koppen.indexOf(u"UitsluitenVanPublicatie")], u"0");
    // LevenloosGeboren is bit 14, right above the reserved bit 13 set earlier, so a dump that was
    // one bit off would show 1 here.
    EXPECT_EQ(velden[koppen.indexOf(u"LevenloosGeboren")], u"0");
    EXPECT_EQ(velden[koppen.indexOf(u"DatumGeboorte")], D(12, 5, 1870).AlsTekst(Numeriek, false, true));
    EXPECT_EQ(velden[koppen.indexOf(u"TijdstipGeboorte")], u"08:05:09");
    EXPECT_EQ(velden[69], u"-4");
}

TEST(ClsPersoonNieuw, Defaults)
{
    ClsPersoonNieuw nieuw;
    EXPECT_EQ(nieuw.actie, 0);
    EXPECT_EQ(nieuw.keuze, 0);
    EXPECT_FALSE(nieuw.vlag3);
    EXPECT_EQ(nieuw.persoon.naarBytes(), ClsPersoonRecord().naarBytes());
    // Preparing changes the person too: Geslacht goes from its default of 2 to 100, so the record
    // no longer equals a freshly made one.
    nieuw.bereidNieuwePersoonVoor();
    EXPECT_EQ(nieuw.actie, -1);
    EXPECT_TRUE(nieuw.vlag3);
    EXPECT_EQ(nieuw.persoon.Geslacht, 100);
}
