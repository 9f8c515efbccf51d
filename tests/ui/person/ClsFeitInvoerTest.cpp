/*
 * Checks how the texts of the fact entry form turn into a stored fact and back. Bewaar puts the
 * texts into the text tables of the database and their ids into the record, and Laad takes the
 * same way back. The mode flags in the dialog record, adding or changing, steer part of that work
 * and also decide which relatives can be offered the fact. The tests on the fixture each start
 * with a newly made database, while the list mapping and the plain text helpers are tested without
 * one.
 */
#include "ui/person/ClsFeitInvoer.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/FamilieFixture.h"
#include "database/ZoekKoppelingen.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class ClsFeitInvoerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use db
        // without checking it again.
        ASSERT_TRUE(db);
    }
    Testboom boom;
    // Declared after boom and therefore destroyed before it: the database goes first, then the
    // tree it was opened from.
    std::unique_ptr<ClsDatabase> db;
};

TEST(ClsFeitInvoerSoorten, TheListIndexAndTheKindCodeMapBothWays)
{
    // The position is the index in the list and the value is the kind code: index 7 holds code 2,
    // and code 3 comes last at index 10. A kind added to the list needs an entry here, as the loop
    // runs to AantalSoorten.
    const int32_t codes[] = {0, 1, 4, 5, 6, 7, 8, 2, 9, 10, 3};
    for (int i = 0; i < ClsFeitInvoer::AantalSoorten; ++i) {
        EXPECT_EQ(ClsFeitInvoer::SoortVanIndex(i), codes[i]) << i;
        EXPECT_EQ(ClsFeitInvoer::IndexVanSoort(codes[i]), i) << i;
    }
    // The two out-of-range codes differ: -1 falls back to the first entry, while 11, one past the
    // highest code, gives -1 for not found.
    EXPECT_EQ(ClsFeitInvoer::IndexVanSoort(-1), 0);
    EXPECT_EQ(ClsFeitInvoer::IndexVanSoort(11), -1);
    EXPECT_EQ(ClsFeitInvoer::SoortNaam(7), u"Religie"_s);
    EXPECT_EQ(ClsFeitInvoer::SoortNaam(10), u"Overig"_s);
}

// Every kind: texts typed, stored into a fresh fact, loaded back into fresh texts.
TEST_F(ClsFeitInvoerTest, BewaarAndLaadRoundTripEveryKind)
{
    for (int index = 0; index < ClsFeitInvoer::AantalSoorten; ++index) {
        SCOPED_TRACE(index);
        ClsFeitInvoer invoer;
        invoer.soortIndex = index;
        invoer.van = u"1 mei 1900"_s;
        invoer.tot = u"vóór 1910"_s;
        // The spaces around the source must be gone after storing: both the text table and the
        // reloaded form give "Akte 12".
        invoer.bron = u"  Akte 12 "_s;
        // The index in the text makes each round unique, so a value left from an earlier kind in
        // the shared database cannot pass for this one.
        const QString waarde = u"waarde "_s + QString::number(index);
        const QString notitie = u"notitie "_s + QString::number(index);
        // The form has three groups of fields: the address for index 0, category and ov1 for
        // IndexOverig, and religie with opmReligie for the value and note of all other kinds,
        // whatever the field's name suggests.
        if (index == 0) {
            invoer.straat = u"Dorpsstraat 1"_s;
            invoer.postcode = u"1234 AB"_s;
            invoer.plaats = u"Delft"_s;
            invoer.land = u"Nederland"_s;
            invoer.opmAdres = notitie;
        } else if (index == ClsFeitInvoer::IndexOverig) {
            invoer.categorie = waarde;
            invoer.ov1 = notitie;
        } else {
            invoer.religie = waarde;
            invoer.opmReligie = notitie;
        }
        FeitDialoogRecord record;
        record.Wijzigen = true;
        QStringList categorieen;
        invoer.Bewaar(*db, record, categorieen);
        EXPECT_EQ(record.Feit.Soort, ClsFeitInvoer::SoortVanIndex(index));
        EXPECT_EQ(db->bronnen.geefTekst(record.Feit.BronId), u"Akte 12"_s);
        EXPECT_FALSE(record.Feit.DatumBegin.isLeeg());
        EXPECT_FALSE(record.Feit.DatumEind.isLeeg());

        ClsFeitInvoer terug;
        terug.Laad(*db, record);
        EXPECT_EQ(terug.soortIndex, index);
        EXPECT_EQ(terug.bron, u"Akte 12"_s);
        // The date is read back and compared by value, because the reloaded text need not be
        // spelled as it was typed.
        ClsDatum begin;
        begin.UitTekst(terug.van, true);
        EXPECT_EQ(begin.waarde(), record.Feit.DatumBegin.waarde());
        if (index == 0) {
            EXPECT_EQ(terug.straat, invoer.straat);
            EXPECT_EQ(terug.postcode, invoer.postcode);
            EXPECT_EQ(terug.plaats, invoer.plaats);
            EXPECT_EQ(terug.land, invoer.land);
            EXPECT_EQ(terug.opmAdres, notitie);
        } else if (index == ClsFeitInvoer::IndexOverig) {
            EXPECT_EQ(terug.categorie, waarde);
            EXPECT_EQ(terug.ov1, notitie);
            // The category list started empty, so the new category lands at position 0 and that
            // position is reported in the record.
            EXPECT_EQ(record.CategorieIndex, 0);
            EXPECT_EQ(categorieen, QStringList{waarde});
        } else {
            EXPECT_EQ(terug.religie, waarde);
            EXPECT_EQ(terug.opmReligie, notitie);
        }
    }
}

TEST_F(ClsFeitInvoerTest, BewaarKeepsFieldsOfOtherKindsAndStoresEmptyTextsAsIdZero)
{
    FeitDialoogRecord record;
    record.Wijzigen = true;
    record.Feit.Soort = ClsFeitRecord::Beroep;
    // Changing the kind to Religie must leave this id alone: a fact keeps the values of kinds it
    // does not show.
    record.Feit.BeroepId = db->beroepen.tekstId(u"Bakker"_s, true);
    ClsFeitInvoer invoer;
    invoer.soortIndex = ClsFeitInvoer::IndexVanSoort(ClsFeitRecord::Religie);
    // Spaces alone count as empty, and empty is stored as id 0, not as the id of an empty text.
    invoer.religie = u"   "_s;
    QStringList categorieen;
    invoer.Bewaar(*db, record, categorieen);
    EXPECT_EQ(record.Feit.Soort, ClsFeitRecord::Religie);
    EXPECT_EQ(db->beroepen.geefTekst(record.Feit.BeroepId), u"Bakker"_s);
    EXPECT_EQ(record.Feit.ReligieId, 0u);
    EXPECT_EQ(record.Feit.BronId, 0u);
    EXPECT_TRUE(record.Feit.DatumBegin.isLeeg());
}

TEST_F(ClsFeitInvoerTest, ThePostcodeKeepsFifteenCharactersInTheCodePageWithAQuestionMarkForOthers)
{
    struct Geval {
        QString getypt;
        QString terug;
    };
    // Sixteen digits lose the last one. The euro sign and ß survive, Ł and ź each become one
    // question mark, and outer spaces are removed.
    const Geval gevallen[] = {
        {u"123456789012345"_s, u"123456789012345"_s},
        {u"1234567890123456"_s, u"123456789012345"_s},
        {u"€ 12 ß"_s, u"€ 12 ß"_s},
        {u"Łódź 90"_s, u"?ód? 90"_s},
        {u"  2511 CV  "_s, u"2511 CV"_s},
    };
    for (const Geval& g : gevallen) {
        FeitDialoogRecord record;
        ClsFeitInvoer invoer;
        invoer.postcode = g.getypt;
        QStringList categorieen;
        invoer.Bewaar(*db, record, categorieen);
        EXPECT_EQ(record.Feit.postcodeTekst(), g.terug) << g.getypt.toStdString();
        // Fifteen characters fill positions 0 to 14, so position 15 must hold the closing zero
        // even for the longest postcode.
        EXPECT_EQ(record.Feit.Postcode[15], 0);
    }
}

TEST_F(ClsFeitInvoerTest, LaadOfAnUnknownKindKeepsTheListAndShowsNoValueAndACategoryStaysInAddMode)
{
    FeitDialoogRecord record;
    // With no list entry for kind 42 the index stays at 3, and the filled BeroepId must not turn
    // up as the value.
    record.Feit.Soort = 42;
    record.Feit.BeroepId = db->beroepen.tekstId(u"Smid"_s, true);
    ClsFeitInvoer invoer;
    invoer.soortIndex = 3;
    invoer.Laad(*db, record);
    EXPECT_EQ(invoer.soortIndex, 3);
    EXPECT_TRUE(invoer.religie.isEmpty());

    record.Feit.Soort = ClsFeitRecord::Categorie;
    record.Feit.WaardeId = db->categorieen.tekstId(u"Oud"_s, true);
    // While adding, the typed category wins over the stored "Oud". The same record in changing
    // mode replaces it.
    record.Toevoegen = true;
    invoer.categorie = u"Van de beller"_s;
    invoer.Laad(*db, record);
    EXPECT_EQ(invoer.categorie, u"Van de beller"_s);
    record.Toevoegen = false;
    record.Wijzigen = true;
    invoer.Laad(*db, record);
    EXPECT_EQ(invoer.categorie, u"Oud"_s);

    // A category found without regard to case reports its position; a new one is appended.
    QStringList categorieen{u"Eerste"_s, u"oud"_s};
    invoer.Bewaar(*db, record, categorieen);
    EXPECT_EQ(record.CategorieIndex, 1);
    invoer.categorie = u"Nieuw"_s;
    invoer.Bewaar(*db, record, categorieen);
    EXPECT_EQ(record.CategorieIndex, 2);
    EXPECT_EQ(categorieen.size(), 3);
}

TEST(ClsFeitInvoerSoorten, HeeftTekstIgnoresTheCategoryAndKaartZoektekstKeepsTheEmptyParts)
{
    ClsFeitInvoer invoer;
    invoer.categorie = u"Iets"_s;
    EXPECT_FALSE(invoer.HeeftTekst());
    EXPECT_TRUE(invoer.KaartZoektekst().isEmpty());
    invoer.ov1 = u"x"_s;
    EXPECT_TRUE(invoer.HeeftTekst());
    invoer.plaats = u"P"_s;
    // The two spaces in front stand for the empty parts before the place and the one behind it for
    // the empty part after. With all parts empty the result is empty, not a row of spaces.
    EXPECT_EQ(invoer.KaartZoektekst(), u"  P "_s);
}

TEST_F(ClsFeitInvoerTest, VerwantenMogelijkFollowsTheModeAndTheRelativesWhoHoldTheFact)
{
    FamilieFixture f;
    ASSERT_TRUE(f.bouw(*db));
    // Jan's relatives: no parents, partners Marie (selected) and Grietje, four children.
    FeitVerwanten v;
    v.partners = ZoekKoppelingen1(*db, f.jan, false);
    v.kinderen = ZoekKoppelingen3(*db, f.jan, false);
    ASSERT_EQ(v.partners.size(), 2u);
    // An index into partners, not a person id, so it is looked up instead of relying on the order
    // of the two partners.
    v.geselecteerdePartner = v.partners[0].Persoon.Id == f.marie ? 0 : 1;
    FeitDialoogRecord toevoegen;
    toevoegen.Toevoegen = true;
    // Marie is a parent of two of the four children: both children boxes.
    EXPECT_EQ(ClsFeitInvoer::VerwantenMogelijk(*db, toevoegen, v, f.jan),
              (std::array<bool, 6>{false, false, true, true, true, true}));

    // Piet's: parents and brothers and sisters (himself included), one partner.
    FeitVerwanten p;
    p.ouders = ZoekKoppelingen2(*db, f.piet);
    p.kinderenVanOuders = db->kinderenVanPersonen(f.piet, p.ouders, false);
    p.partners = ZoekKoppelingen1(*db, f.piet, false);
    p.geselecteerdePartner = 0;
    p.kinderen = ZoekKoppelingen3(*db, f.piet, false);
    // Els is the mother of all of Piet's children: "all children" has no one more.
    EXPECT_EQ(ClsFeitInvoer::VerwantenMogelijk(*db, toevoegen, p, f.piet),
              (std::array<bool, 6>{true, true, true, true, false, false}));

    // Changing: only where a relative holds an equal fact under another id.
    ClsFeitRecord feit;
    feit.Soort = ClsFeitRecord::Beroep;
    feit.BeroepId = db->beroepen.tekstId(u"Boer"_s, true);
    // Copied before either fact is stored, so Piet and Anna get equal facts as separate records.
    // Anna is Piet's sister, which explains why the second position alone is true below.
    ClsFeitRecord bijAnna = feit;
    db->voegFeitToe(f.piet, 1, feit, false);
    db->voegFeitToe(f.anna, 1, bijAnna, false);
    FeitDialoogRecord wijzigen;
    wijzigen.Wijzigen = true;
    wijzigen.Feit = feit;
    EXPECT_EQ(ClsFeitInvoer::VerwantenMogelijk(*db, wijzigen, p, f.piet),
              (std::array<bool, 6>{false, true, false, false, false, false}));
    // No mode: nothing.
    EXPECT_EQ(ClsFeitInvoer::VerwantenMogelijk(*db, FeitDialoogRecord(), p, f.piet), (std::array<bool, 6>{}));
}

} // namespace
