/*
 * Runs ClsPersoonsbereik on a small family and compares the persons found with an exact expected
 * map, in which true means that a person was worked out further and false that he was merely
 * entered. Testvoortgang takes the place of the progress object and so decides when a run stops
 * and which relatives it is given. The fixture builds the family anew for each test and keeps ids
 * and names in two maps, which voerUit uses to turn the found ids back into names. The last test
 * leaves the fixture aside and walks a very long chain in a database of its own.
 */
#include "selection/ClsPersoonsbereik.h"

#include "database/ClsBulkinvoer.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

using K = ClsConditiePersoon;
using Verwacht = std::map<std::string, bool>;

// A run that goes on for a number of stop tests (or for ever), and lists the relatives it
// was given.
class Testvoortgang final : public ClsPersoonsbereikVoortgang {
public:
    // With a negative limit the first half is already true, so nothing is counted and the run
    // never stops. Otherwise every call counts: stopNa(1) gives true once and false from then on.
    // The method is const, hence the mutable counter.
    bool bezig() const override { return m_tests < 0 || m_gedaan++ < m_tests; }
    // Notes the degree before it may throw, then hands out the prepared list without looking at
    // the person.
    std::vector<uint32_t> verwanten(const ClsPersoonRecord&, int32_t graad) override
    {
        gevraagdeGraad = graad;
        if (faalt)
            throw std::runtime_error("verwanten");
        return lijst;
    }
    void stopNa(int tests) { m_tests = tests; }

    // Must hold ids of the fixture's own persons, since voerUit looks each found id up with at(),
    // which throws on an unknown one.
    std::vector<uint32_t> lijst;
    bool faalt = false;
    int32_t gevraagdeGraad = 0;

private:
    // Negative means without limit.
    int m_tests = -1;
    mutable int m_gedaan = 0;
};

// Three generations around Piet (the proband):
//
//   Opa = Oma                          Ouder1 = Ouder2 (each other's partners)
//     |                                   |
//   Vader = Moeder     Vader = Tweede     Partner's parent Ouder1
//     |   |  |            |
//   Piet Broer           Halfzus          Broer = Schoonzus (her father Sof)
//   Piet = Partner (relation with a witness of the civil marriage, Getuige2)
//   Piet's children Zoon, Dochter (biological) and Adoptief (adopted, with child Adoptkind);
//   Zoon = Schoondochter (her father Sdo), Zoon's son Kleinzoon, Dochter's daughter Kleindochter
//   Getuige1 witnessed Piet's birth registration.
//   Onbekend (sex unknown) has a son Ozoon and a daughter Odochter.
//   Q's parents F1 and M1 are both children of C1 and C2 (pedigree collapse).
class PersoonsbereikTest : public ::testing::Test {
protected:
    // Runs before each test, so no test sees the changes of another. All persons are stored first,
    // because every link below needs the ids of both its ends.
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        using P = ClsPersoonRecord;
        for (const auto& [naam, geslacht] : std::vector<std::pair<const char*, uint8_t>>{
                 {"Opa", P::Man}, {"Oma", P::Vrouw}, {"Vader", P::Man}, {"Moeder", P::Vrouw}, {"Tweede", P::Vrouw},
                 {"Piet", P::Man}, {"Broer", P::Man}, {"Halfzus", P::Vrouw}, {"Schoonzus", P::Vrouw}, {"Sof", P::Man},
                 {"Partner", P::Vrouw}, {"Ouder1", P::Man}, {"Ouder2", P::Vrouw}, {"Getuige1", P::Man},
                 {"Getuige2", P::Man}, {"Zoon", P::Man}, {"Dochter", P::Vrouw}, {"Adoptief", P::Man},
                 {"Adoptkind", P::Man}, {"Schoondochter", P::Vrouw}, {"Sdo", P::Man}, {"Kleinzoon", P::Man},
                 {"Kleindochter", P::Vrouw}, {"Onbekend", P::GeslachtOnbekend}, {"Ozoon", P::Man},
                 {"Odochter", P::Vrouw}, {"Q", P::Man}, {"F1", P::Man}, {"M1", P::Vrouw}, {"C1", P::Man},
                 {"C2", P::Vrouw}}) {
            const uint32_t id = db->voegPersoonToe(maakPersoon(*db, 0, u"Test"_s, QString::fromUtf8(naam), geslacht), false);
            m_ids[naam] = id;
            m_namen[id] = naam;
        }
        paar("Opa", "Oma", {"Vader"});
        paar("Vader", "Moeder", {"Piet", "Broer"});
        paar("Vader", "Tweede", {"Halfzus"});
        paar("Broer", "Schoonzus", {});
        ouder("Schoonzus", "Sof");
        // The relation id is kept, as both the adopted child and the witness of the marriage are
        // tied to this relation.
        const uint32_t relatie = paar("Piet", "Partner", {"Zoon", "Dochter"});
        // Adoptief is linked to Piet alone, with 1 as the kind of parenthood. The walk over
        // descendants does not pass through such a link, which is why Adoptkind appears in none of
        // the expected results.
        kind(*db, id("Adoptief"), id("Piet"), relatie, 1);
        // This witness link carries the relation, while the one of Getuige1 has 0 there and
        // belongs to Piet himself. That difference decides who appears: Getuige1 always comes with
        // the witnesses, Getuige2 only when the partners are asked for too.
        db->voegKoppelingToe(koppeling(id("Piet"), id("Getuige2"), 7, relatie), false, true, true);
        db->voegKoppelingToe(koppeling(id("Piet"), id("Getuige1"), 9, 0), false, true, true);
        // Makes Ouder1 a parent of Partner, but not Ouder2, who is only his partner. So a single
        // step from Partner to her parents must not give Ouder2; it takes the closure to reach
        // her.
        ouder("Partner", "Ouder1");
        paar("Ouder1", "Ouder2", {});
        ouder("Adoptkind", "Adoptief");
        paar("Zoon", "Schoondochter", {"Kleinzoon"});
        ouder("Schoondochter", "Sdo");
        ouder("Kleindochter", "Dochter");
        ouder("Ozoon", "Onbekend");
        ouder("Odochter", "Onbekend");
        // F1 and M1 are brother and sister and also a couple, so C1 and C2 are reached along two
        // lines from Q.
        paar("C1", "C2", {"F1", "M1"});
        paar("F1", "M1", {"Q"});
    }

    uint32_t id(const char* naam) { return m_ids.at(naam); }
    // Links child and parent with relation 0, so no second parent is implied.
    void ouder(const char* kindnaam, const char* oudernaam) { kind(*db, id(kindnaam), id(oudernaam), 0); }
    // Marries the two, links each child to both of them under that relation and returns the
    // relation's id. The persons must already be in the map; an empty list of children gives just
    // the couple.
    uint32_t paar(const char* a, const char* b, std::initializer_list<const char*> kinderen)
    {
        const uint32_t relatie = trouw(*db, id(a), id(b));
        for (const char* k : kinderen) {
            kind(*db, id(k), id(a), relatie);
            kind(*db, id(k), id(b), relatie);
        }
        return relatie;
    }

    // Does one run with an empty result and a range object of its own, so successive calls do not
    // add to each other. The degree is fixed at 4, which the test on relatives reads back from the
    // progress object.
    Verwacht voerUit(const char* proband, uint32_t keuze, Testvoortgang& voortgang)
    {
        K conditie;
        conditie.Samenstelling = keuze;
        conditie.Graad = 4;
        ClsPersoonsbereik bereik(*db, voortgang);
        SelectieResultaat resultaat;
        bereik.VoerPersoonconditieUit(id(proband), conditie, resultaat);
        Verwacht uit;
        for (const auto& [persoon, uitgewerkt] : resultaat)
            uit[m_namen.at(persoon)] = uitgewerkt;
        return uit;
    }

    Testboom boom;
    std::unique_ptr<ClsDatabase> db;

private:
    std::map<std::string, uint32_t> m_ids;
    std::map<uint32_t, std::string> m_namen;
};

// Keuze values are bit positions, not masks. Samenstelling holds a set of them, so choices are
// joined with a bitwise or.
constexpr uint32_t bit(K::Keuze k) { return 1u << k; }

} // namespace

TEST_F(PersoonsbereikTest, EachScopeAndIncludeGivesItsExactPersons)
{
    struct Geval {
        const char* naam;
        const char* proband;
        uint32_t keuze;
        Verwacht verwacht;
    };
    const uint32_t persoon = bit(K::KeuzePersoon);
    // A result needs a scope, such as the person, the ancestors or a line; an include like Ouders
    // on its own gives nothing, as the last row shows. Where a person is both walked and included,
    // true wins: in the line of fathers with parents, Vader is a parent of Piet as well and stays
    // true, while Moeder and Oma come in as false. The sex of the proband can shut a line at its
    // start: sons only gives nothing for Moeder, but does start from Onbekend.
    const std::vector<Geval> gevallen{
        {"the person alone", "Piet", persoon, {{"Piet", true}}},
        {"parents", "Piet", persoon | bit(K::Ouders), {{"Piet", true}, {"Vader", false}, {"Moeder", false}}},
        {"brothers and sisters, never the proband, the full brother once", "Piet", persoon | bit(K::BroersEnZusters),
         {{"Piet", true}, {"Broer", false}, {"Halfzus", false}}},
        {"siblings' partners and their parents", "Piet",
         persoon | bit(K::BroersEnZusters) | bit(K::PartnersBroersEnZusters) | bit(K::OudersPartnersBroersEnZusters),
         {{"Piet", true}, {"Broer", false}, {"Halfzus", false}, {"Schoonzus", false}, {"Sof", false}}},
        {"a dependent include without the one it needs adds nothing", "Piet",
         persoon | bit(K::BroersEnZusters) | bit(K::OudersPartnersBroersEnZusters) | bit(K::OudersPartners),
         {{"Piet", true}, {"Broer", false}, {"Halfzus", false}}},
        {"partners and their parents", "Piet", persoon | bit(K::Partners) | bit(K::OudersPartners),
         {{"Piet", true}, {"Partner", false}, {"Ouder1", false}}},
        {"children of every kind", "Piet", persoon | bit(K::Kinderen),
         {{"Piet", true}, {"Zoon", false}, {"Dochter", false}, {"Adoptief", false}}},
        {"children's partners and their parents", "Piet",
         persoon | bit(K::Kinderen) | bit(K::PartnersKinderen) | bit(K::OudersPartnersKinderen),
         {{"Piet", true}, {"Zoon", false}, {"Dochter", false}, {"Adoptief", false}, {"Schoondochter", false},
          {"Sdo", false}}},
        {"witnesses of the own events", "Piet", persoon | bit(K::Getuigen), {{"Piet", true}, {"Getuige1", false}}},
        {"witnesses with the relations' events", "Piet", persoon | bit(K::Getuigen) | bit(K::Partners),
         {{"Piet", true}, {"Partner", false}, {"Getuige1", false}, {"Getuige2", false}}},
        {"ancestors", "Piet", bit(K::Voorgeslacht),
         {{"Piet", true}, {"Vader", true}, {"Moeder", true}, {"Opa", true}, {"Oma", true}}},
        {"the line of fathers", "Piet", bit(K::Stamreeks), {{"Piet", true}, {"Vader", true}, {"Opa", true}}},
        {"the line of fathers with parents", "Piet", bit(K::Stamreeks) | bit(K::Ouders),
         {{"Piet", true}, {"Vader", true}, {"Opa", true}, {"Moeder", false}, {"Oma", false}}},
        {"the line of mothers", "Piet", bit(K::MatrilineaireReeks), {{"Piet", true}, {"Moeder", true}}},
        {"descendants, not through the adoption", "Piet", bit(K::Nageslacht),
         {{"Piet", true}, {"Zoon", true}, {"Dochter", true}, {"Kleinzoon", true}, {"Kleindochter", true}}},
        {"descendants with children: the adopted child entered, not walked", "Piet",
         bit(K::Nageslacht) | bit(K::Kinderen),
         {{"Piet", true}, {"Zoon", true}, {"Dochter", true}, {"Kleinzoon", true}, {"Kleindochter", true},
          {"Adoptief", false}}},
        {"descendants through sons", "Piet", bit(K::Genealogie), {{"Piet", true}, {"Zoon", true}, {"Kleinzoon", true}}},
        {"descendants through sons of a woman", "Moeder", bit(K::Genealogie), {}},
        {"descendants through sons of unknown sex", "Onbekend", bit(K::Genealogie),
         {{"Onbekend", true}, {"Ozoon", true}}},
        {"descendants through daughters of a man", "Piet", bit(K::NageslachtVrouwelijkeLijn), {}},
        {"descendants through daughters", "Dochter", bit(K::NageslachtVrouwelijkeLijn),
         {{"Dochter", true}, {"Kleindochter", true}}},
        {"ancestors and descendants", "Vader", bit(K::VoorEnNageslacht),
         {{"Vader", true}, {"Opa", true}, {"Oma", true}, {"Piet", true}, {"Broer", true}, {"Halfzus", true},
          {"Zoon", true}, {"Dochter", true}, {"Kleinzoon", true}, {"Kleindochter", true}}},
        {"pedigree collapse", "Q", bit(K::Voorgeslacht),
         {{"Q", true}, {"F1", true}, {"M1", true}, {"C1", true}, {"C2", true}}},
        // Every person entered is expanded in turn: the partner's parent brings in his other
        // partner, the partner brings in Piet's own parents (as her partner's), and so on.
        {"the closure takes the other partner of a partner's parent", "Piet",
         persoon | bit(K::Partners) | bit(K::OudersPartners) | bit(K::KoppelingenInclusief),
         {{"Piet", true}, {"Partner", true}, {"Ouder1", true}, {"Ouder2", true}, {"Vader", true}, {"Moeder", true},
          {"Tweede", true}, {"Opa", true}, {"Oma", true}}},
        {"no scope", "Piet", bit(K::Ouders), {}},
    };
    // The maps are compared as a whole, so a person too many or a wrong flag fails just like a
    // missing person.
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A new object for each row, without a limit, so no run is cut short.
        Testvoortgang voortgang;
        EXPECT_EQ(voerUit(g.proband, g.keuze, voortgang), g.verwacht);
    }
}

TEST_F(PersoonsbereikTest, RelativesComeFromTheKinshipListAndAFailureKeepsTheProband)
{
    Testvoortgang voortgang;
    voortgang.lijst = {id("Opa"), id("Broer")};
    // The proband is not in the list that is handed over, yet comes out first among equals: the
    // run enters him itself and flags the listed relatives true as well.
    EXPECT_EQ(voerUit("Piet", bit(K::Verwanten), voortgang), (Verwacht{{"Piet", true}, {"Opa", true}, {"Broer", true}}));
    EXPECT_EQ(voortgang.gevraagdeGraad, 4);
    // The list is still filled, but the exception comes before it is returned. The run catches it
    // and keeps the proband, whom it had already entered.
    voortgang.faalt = true;
    EXPECT_EQ(voerUit("Piet", bit(K::Verwanten), voortgang), (Verwacht{{"Piet", true}}));
}

TEST_F(PersoonsbereikTest, AStopHalfWayKeepsWhatTheWalkFound)
{
    Testvoortgang voortgang;
    voortgang.stopNa(1);
    // The proband, then one generation: the stop test before the second one ends the walk.
    const Verwacht gevonden = voerUit("Piet", bit(K::Nageslacht), voortgang);
    // Dochter is a child of Piet just as Zoon is, but is absent here. A stop can therefore fall
    // between two children of one parent, and the partial result is kept.
    EXPECT_EQ(gevonden, (Verwacht{{"Piet", true}, {"Zoon", true}}));
}

TEST(PersoonsbereikKetenTest, AChainOfAHundredThousandGenerationsIsWalkedBothWays)
{
    // Deep enough that a walk which called itself once for each generation could run out of stack.
    constexpr uint32_t Generaties = 100000;
    Testboom boom;
    auto db = boom.maakEnOpen(Geheugenmodus);
    ASSERT_TRUE(db);
    {
        ClsBulkinvoer invoer(*db);
        // The surname is stored once and its id shared by everyone in the chain.
        const uint32_t naam = db->achternamen.tekstId(u"Keten"_s, true);
        // Each person i is linked to i - 1 as parent, so 1 is the oldest and 100000 the youngest.
        // Person 1 has no parent, hence the test on i. All are men, so the line of fathers is not
        // broken anywhere.
        for (uint32_t i = 1; i <= Generaties; ++i) {
            ClsPersoonRecord p;
            p.Id = i;
            p.Geslacht = ClsPersoonRecord::Man;
            p.AchternaamId = int32_t(naam);
            ASSERT_TRUE(db->voegBulkPersoonToe(p));
            if (i > 1)
                db->voegBulkKoppelingToe(koppeling(i, i - 1, 2));
        }
        // The import has to end successfully, and its object to go out of scope, before the chain
        // is walked.
        ASSERT_TRUE(invoer.beeindig());
    }
    Testvoortgang voortgang;
    ClsPersoonsbereik bereik(*db, voortgang);
    // Walks down from the oldest and up from the youngest. Either way everyone in the chain must
    // be found.
    for (const auto& [keuze, proband] : {std::pair{bit(K::Nageslacht), 1u}, std::pair{bit(K::Stamreeks), Generaties}}) {
        K conditie;
        conditie.Samenstelling = keuze;
        SelectieResultaat resultaat;
        bereik.VoerPersoonconditieUit(proband, conditie, resultaat);
        // Size, first and last belong together: 100000 different ids between 1 and 100000 leave no
        // room for a gap.
        ASSERT_EQ(resultaat.size(), size_t(Generaties));
        EXPECT_EQ(resultaat.begin()->first, 1u);
        EXPECT_EQ(resultaat.rbegin()->first, Generaties);
    }
}
