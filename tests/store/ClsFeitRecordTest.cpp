/*
 * Tests the fact record and its two comparators against hand-written expectations: the 64 stored
 * bytes, the texts built for names, periods and values, equality and copying, and the sort order.
 * Texts come from a fake tree context that each test fills itself, so an id means something only
 * in the table where that test put it. The full comparator is run both plain and prepared over the
 * same cases and must give the same answers; the other one looks at dates alone.
 */
#include "store/ClsFeitRecord.h"
#include "store/ClsFeitVergelijkDatum.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/NepStamboomContext.h"
#include "store/RecordBytes.h"
#include "dates/DatumTesthulp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace datumtest;
using recordbytes::Zet32;

namespace {

// Sets only the id, kind and dates; the other fields stay zero, so a test sees an effect only from
// what it adds itself.
ClsFeitRecord Feit(uint32_t id, int32_t soort, ClsDatum begin = ClsDatum(), ClsDatum eind = ClsDatum())
{
    ClsFeitRecord f(id);
    f.Soort = soort;
    f.DatumBegin = begin;
    f.DatumEind = eind;
    return f;
}

} // namespace

TEST(ClsFeitRecord, SerialisedByTheLayoutTable)
{
    // Several values equal their own byte offset, such as 36 for BronId and 60 for NotitieId, so a
    // field stored in the wrong place shows up as a recognisable number. The id has its top bit
    // set to check that it survives as unsigned.
    ClsFeitRecord f(0x90000000u);
    f.Soort = 3;
    f.DatumBegin.zetWaarde(0x01020304u);
    f.zetPostcode(QStringLiteral("1234 AB"));
    f.Gereserveerd = 28;
    f.DatumEind.zetWaarde(0x05060708u);
    f.BronId = 36;
    f.WaardeId = 40;
    f.LandId = 48;
    f.NotitieId = 60;

    std::array<uint8_t, 64> b{};
    Zet32(b, 0, 0x90000000u);
    Zet32(b, 4, 3);
    Zet32(b, 8, 0x01020304u);
    // Copies seven characters without a terminator; the zero-filled array supplies it. The field
    // runs from offset 12 up to 28, which makes 16 bytes.
    std::memcpy(b.data() + 12, "1234 AB", 7);
    Zet32(b, 28, 28);
    Zet32(b, 32, 0x05060708u);
    Zet32(b, 36, 36);
    Zet32(b, 40, 40);
    Zet32(b, 48, 48);
    Zet32(b, 60, 60);
    EXPECT_EQ(f.naarBytes(), b);
    const ClsFeitRecord terug = ClsFeitRecord::uitBytes(b.data());
    EXPECT_EQ(terug.naarBytes(), b);
    EXPECT_EQ(terug.postcodeTekst(), u"1234 AB");
}

TEST(ClsFeitRecord, NewFactAndPostalCode)
{
    const ClsFeitRecord f;
    EXPECT_EQ(f.Soort, -1);
    EXPECT_EQ(f.SoortNaam(nullptr), QString());
    std::array<uint8_t, 64> b{};
    // Kind -1 is stored as four 0xFF bytes, so a new record is not all zeros.
    Zet32(b, 4, uint32_t(-1));
    EXPECT_EQ(f.naarBytes(), b);

    ClsFeitRecord g;
    // Of these 18 characters 15 are kept, the two accented letters and A to M, because the last of
    // the 16 bytes is reserved for the terminator. Each accented letter takes one byte.
    g.zetPostcode(QStringLiteral("\u00C9\u00E9ABCDEFGHIJKLMNOP"));   // too long, with code-page letters
    EXPECT_EQ(g.Postcode[0], 0xC9);
    EXPECT_EQ(g.Postcode[15], 0);
    EXPECT_EQ(g.postcodeTekst(), QStringLiteral("\u00C9\u00E9ABCDEFGHIJKLM"));

    // A damaged field without terminator is read up to its end, never past it.
    ClsFeitRecord h;
    std::fill(std::begin(h.Postcode), std::end(h.Postcode), uint8_t('9'));
    EXPECT_EQ(h.postcodeTekst(), QString(16, u'9'));
}

TEST(ClsFeitRecord, KindNamesAndPeriods)
{
    NepStamboomContext boom;
    // Only kind 3 takes its name from the tree, through WaardeId; the loop gives every kind the
    // same WaardeId to show that the others keep their fixed names.
    boom.zetTekst(Teksttabel::Categorie, 5, QStringLiteral("Lidmaatschap"));
    const char16_t* const namen[] = {u"Adres", u"Beroep", u"Religie", u"Lidmaatschap", u"Functie", u"Heerlijkheid",
                                     u"Onderscheiding", u"Opleiding", u"Predikaat", u"Titel", u"Vermelding"};
    for (int32_t soort = 0; soort <= 10; ++soort) {
        ClsFeitRecord f = Feit(1, soort);
        f.WaardeId = 5;
        EXPECT_EQ(f.SoortNaam(&boom), QString::fromUtf16(namen[soort])) << soort;
        EXPECT_EQ(f.OokToevoegenMogelijk(), soort == 0 || soort == 1 || soort == 2 || soort == 5 || soort == 7);
    }
    // Without a context a category has no name, while a fixed name such as that of kind 4 is still
    // given. Kinds outside 0 to 10 give an empty text.
    EXPECT_EQ(Feit(1, 3).SoortNaam(nullptr), QString());
    EXPECT_EQ(Feit(1, 4).SoortNaam(nullptr), u"Functie");
    EXPECT_EQ(Feit(1, 11).SoortNaam(&boom), QString());
    EXPECT_EQ(Feit(1, -2).SoortNaam(&boom), QString());

    struct Geval {
        ClsDatum begin, eind;
        const char16_t* tekst;
    };
    // Only years are shown, so 12-5-1870 becomes "vanaf 1870". A begin and end in the same year
    // merge into one that keeps the begin's qualifier, but 50 before Christ and 50 after stay two
    // years although the number is the same.
    const Geval gevallen[] = {
        {J(1850, CA), J(1850), u"\u00B11850"},
        {J(1850, CA), J(1851), u"\u00B11850 - 1851"},
        {D(12, 5, 1870), ClsDatum(), u"vanaf 1870"},
        {ClsDatum(), J(1900), u"tot 1900"},
        {ClsDatum(), ClsDatum(), u""},
        {J(50, VOOR, VC), ClsDatum(), u"vanaf <-50"},
        {J(50, EX, VC), J(50), u"-50 - 50"},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(Feit(1, 0, g.begin, g.eind).PeriodeTekst(), QString::fromUtf16(g.tekst));
    EXPECT_EQ(ClsFeitRecord::JaarTekst(J(50, VOOR, VC).waarde()), u"<-50");
}

TEST(ClsFeitRecord, ValueSourceAndNoteTexts)
{
    NepStamboomContext boom;
    boom.zetTekst(Teksttabel::Straat, 1, QStringLiteral("Dorpsstraat 1"));
    boom.zetTekst(Teksttabel::Plaats, 2, QStringLiteral("Ede"));
    boom.zetTekst(Teksttabel::Land, 3, QStringLiteral("Nederland"));
    boom.zetTekst(Teksttabel::Beroep, 4, QStringLiteral("Smid & <zoon>"));
    boom.zetTekst(Teksttabel::Titel, 5, QStringLiteral("Jonkheer"));
    boom.zetTekst(Teksttabel::Bron, 6, QStringLiteral("Akte \"12\""));

    // An address is joined from the parts that are set. A part whose id is zero drops out together
    // with its comma, which is why the place alone gives just "Ede".
    ClsFeitRecord adres = Feit(1, 0);
    EXPECT_EQ(adres.AlsTekst(&boom), QString());
    adres.PlaatsId = 2;
    EXPECT_EQ(adres.AlsTekst(&boom), u"Ede");
    adres.WaardeId = 1;
    adres.zetPostcode(QStringLiteral("1234 AB"));
    adres.LandId = 3;
    EXPECT_EQ(adres.AlsTekst(&boom), u"Dorpsstraat 1, 1234 AB, Ede, Nederland");
    adres.PlaatsId = 99;   // set, but without text: its part stays, empty
    EXPECT_EQ(adres.AlsTekst(&boom), u"Dorpsstraat 1, 1234 AB, , Nederland");
    // Empty even though the postal code is in the record itself and needs no lookup.
    EXPECT_EQ(adres.AlsTekst(nullptr), QString());

    ClsFeitRecord beroep = Feit(1, 1);
    beroep.BeroepId = 4;
    // Id 5 is a title here. An occupation must take its text from BeroepId and ignore this value;
    // the result is also escaped for HTML.
    beroep.WaardeId = 5;
    EXPECT_EQ(beroep.AlsTekst(&boom), u"Smid &amp; &lt;zoon&gt;");
    ClsFeitRecord titel = Feit(1, 9);
    titel.WaardeId = 5;
    EXPECT_EQ(titel.AlsTekst(&boom), u"Jonkheer");
    ClsFeitRecord categorie = Feit(1, 3);
    // A category's WaardeId selects the name of its kind, not a value, so the title with id 5 must
    // not appear here.
    categorie.WaardeId = 5;
    EXPECT_EQ(categorie.AlsTekst(&boom), QString());

    titel.BronId = 6;
    EXPECT_EQ(titel.BronOmschrijving(&boom), u"Akte &quot;12&quot;");
    EXPECT_EQ(titel.BronOmschrijving(nullptr), QString());
    EXPECT_EQ(titel.NotitieTekst(&boom), QString());
}

TEST(ClsFeitRecord, ContentEqualityAndCopy)
{
    ClsFeitRecord a = Feit(1, 0, J(1900), J(1910));
    a.zetPostcode(QStringLiteral("1234"));
    a.Gereserveerd = 7;
    ClsFeitRecord b = a;
    // Id and Gereserveerd are not content: two facts that differ only in these are equal, and
    // kopieerGegevens below leaves both as they were in the target.
    b.Id = 2;
    b.Gereserveerd = 8;
    b.Postcode[10] = 'x';   // behind the terminator: does not count
    EXPECT_TRUE(a.IsGelijk(b));
    b.zetPostcode(QStringLiteral("1235"));
    EXPECT_FALSE(a.IsGelijk(b));
    b = a;
    b.NotitieId = 1;
    EXPECT_FALSE(a.IsGelijk(b));

    ClsFeitRecord doel(50);
    doel.Gereserveerd = 99;
    doel.kopieerGegevens(b);
    EXPECT_EQ(doel.Id, 50u);
    EXPECT_EQ(doel.Gereserveerd, 99u);
    EXPECT_TRUE(doel.IsGelijk(b));
}

TEST(ClsFeitRecord, PresentAtLinkedPersons)
{
    NepStamboomContext boom;
    ClsFeitRecord feit = Feit(10, 1);
    feit.BeroepId = 4;
    // Same id as the fact asked about, so person 1 holds the fact itself and that does not count.
    // The copy with id 11 has the same content under another id and does count.
    ClsFeitRecord zelf = feit;
    ClsFeitRecord ander = feit;
    ander.Id = 11;
    boom.feiten[1] = {zelf};
    // The matching fact stands second, so the search has to go on past one that differs.
    boom.feiten[2] = {Feit(12, 2), ander};
    EXPECT_FALSE(feit.BestaatBijPersonen({1}, &boom));
    EXPECT_TRUE(feit.BestaatBijPersonen({1, 2}, &boom));
    EXPECT_FALSE(feit.BestaatBijPersonen({}, &boom));
    EXPECT_FALSE(feit.BestaatBijPersonen({2}, nullptr));
}

TEST(ClsFeitVergelijkRecord, OrderFromATableOfCases)
{
    NepStamboomContext boom;
    boom.zetTekst(Teksttabel::Categorie, 1, QStringLiteral("Aaa"));
    boom.zetTekst(Teksttabel::Straat, 2, QStringLiteral("Kerkstraat"));
    boom.zetTekst(Teksttabel::Straat, 3, QStringLiteral("kerkstraat"));
    boom.zetTekst(Teksttabel::Straat, 4, QStringLiteral("Achterweg"));
    boom.zetTekst(Teksttabel::Plaats, 5, QStringLiteral("Ede"));
    boom.zetTekst(Teksttabel::Plaats, 6, QStringLiteral("Zeist"));
    // Place 7 is compared by the text of place 6: as "Zeist" it comes after "Ede", whereas its own
    // text would put it in front.
    boom.zetLink(Teksttabel::Plaats, 7, 6);
    boom.zetTekst(Teksttabel::Plaats, 7, QStringLiteral("Aa (oude naam)"));
    boom.zetTekst(Teksttabel::Notitie, 8, QStringLiteral("notitie"));
    // A fixed today keeps the cases with an open end date independent of the day the test runs.
    const ClsDatum vandaag = J(2020);
    const ClsFeitVergelijkRecord kleiner(&boom, vandaag);

    const auto adres = [](uint32_t id, uint32_t straat, uint32_t plaats, ClsDatum begin = ClsDatum(),
                          ClsDatum eind = ClsDatum()) {
        ClsFeitRecord f = Feit(id, 0, begin, eind);
        f.WaardeId = straat;
        f.PlaatsId = plaats;
        return f;
    };
    // Both the name "Aaa" and the year 1000 would put this fact first, so only the rule for
    // categories can put it last.
    ClsFeitRecord categorie = Feit(1, 3, J(1000));
    categorie.WaardeId = 1;

    struct Geval {
        const char* wat;
        ClsFeitRecord a, b;
        bool aEerst, bEerst;
    };
    // In many cases the fact that must come first has the larger id, so a key that is skipped lets
    // the id decide and turns the result round. In the last case even the ids are equal, and
    // neither fact may come first.
    const Geval gevallen[] = {
        {"category last, whatever its name", adres(9, 0, 0, J(1990)), categorie, true, false},
        {"kind name", adres(9, 0, 0), Feit(1, 1), true, false},
        {"start date", adres(2, 0, 0, J(1900)), adres(1, 0, 0, J(1901)), true, false},
        {"end date stands in for a missing start", adres(2, 0, 0, ClsDatum(), J(1899)), adres(1, 0, 0, J(1900)),
         true, false},
        {"no end date lasts until today", adres(1, 0, 0, J(1900)), adres(2, 0, 0, J(1900), J(2021)), true, false},
        {"ended before today", adres(2, 0, 0, J(1900), J(2019)), adres(1, 0, 0, J(1900)), true, false},
        {"street", adres(2, 4, 0), adres(1, 2, 0), true, false},
        {"street case ignored, then id", adres(1, 2, 0), adres(2, 3, 0), true, false},
        {"street case ignored, then id, either way", adres(1, 3, 0), adres(2, 2, 0), true, false},
        {"missing street first", adres(2, 0, 5), adres(1, 4, 5), true, false},
        {"place follows the text link", adres(2, 0, 5), adres(1, 0, 7), true, false},
        {"equal up to the id", adres(1, 2, 5), adres(1, 2, 5), false, false},
    };
    // Prepared for a sort over these facts (names and texts ranked once), the order is the
    // same; a fact outside the prepared set falls back to its texts.
    ClsFeitVergelijkRecord voorbereid(&boom, vandaag);
    std::vector<const ClsFeitRecord*> alle;
    for (const Geval& g : gevallen) {
        alle.push_back(&g.a);
        // Leaves one fact out of the prepared set to exercise the fallback. The loop variable has
        // to be a reference: with a copy this address would never match, and the pointers in alle
        // would dangle.
        if (&g != &gevallen[3])
            alle.push_back(&g.b);
    }
    voorbereid.bereidVoor(alle);
    for (const Geval& g : gevallen) {
        // Asked in both directions, because a sort needs an order in which two facts never each
        // precede the other.
        EXPECT_EQ(kleiner(g.a, g.b), g.aEerst) << g.wat;
        EXPECT_EQ(kleiner(g.b, g.a), g.bEerst) << g.wat;
        EXPECT_EQ(voorbereid(g.a, g.b), g.aEerst) << "prepared: " << g.wat;
        EXPECT_EQ(voorbereid(g.b, g.a), g.bEerst) << "prepared: " << g.wat;
    }

    // Postal codes take no part; the note then the source decide before the id.
    ClsFeitRecord p1 = adres(2, 2, 5);
    // Has the smaller id, so it goes first while the differing postal code is ignored. Once it
    // gets a note, the fact without one goes first and the ids no longer matter.
    ClsFeitRecord p2 = adres(1, 2, 5);
    p1.zetPostcode(QStringLiteral("1111"));
    EXPECT_FALSE(p1.IsGelijk(p2));
    EXPECT_TRUE(kleiner(p2, p1));
    p1.NotitieId = 0;
    p2.NotitieId = 8;
    EXPECT_TRUE(kleiner(p1, p2));
}

TEST(ClsFeitVergelijkDatum, DatesOnly)
{
    const ClsFeitVergelijkDatum kleiner;
    EXPECT_TRUE(kleiner(Feit(9, 0, J(1900)), Feit(1, 0, J(1901))));
    EXPECT_TRUE(kleiner(Feit(9, 0, J(1900), J(1905)), Feit(1, 0, J(1900), J(1906))));
    // With equal dates neither fact is smaller, whichever has the lower id, so a sort with this
    // comparator alone does not fix their mutual order.
    EXPECT_FALSE(kleiner(Feit(1, 0, J(1900)), Feit(9, 0, J(1900))));
    EXPECT_FALSE(kleiner(Feit(9, 0, J(1900)), Feit(1, 0, J(1900))));
    // An empty date keeps the place the date order gives it.
    EXPECT_EQ(kleiner(Feit(1, 0), Feit(2, 0, J(1900))), ClsDatum::Vergelijk(ClsDatum(), J(1900)) < 0);
}
