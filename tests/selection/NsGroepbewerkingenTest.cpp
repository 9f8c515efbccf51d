/*
 * Runs the four set operations on groups over a tree of six persons and compares the surnames they
 * return, order included. The fixture makes the persons first and then the groups that refer to
 * them by name, among them groups with irregular joins. Each case goes through the four separate
 * functions and, for one of them, also through the numbered entry Bewerking. A second test covers
 * the log line for a member that is no person, the unchanged order of the store and an operation
 * number that does not exist.
 */
#include "selection/NsGroepbewerkingen.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "util/ClsLog.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Six persons made in reverse alphabetical order, so that the member order (by surname)
// differs from the id order, and groups over them: three that share Cornelis, an empty one,
// one with a repeated join and one with a join to a person that is not in the tree.
class GroepbewerkingenTest : public ::testing::Test {
protected:
    // The persons have to come first, because groep looks up their ids by surname.
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        // Fokker is stored first and Aalders last, so a result in id order would come out exactly
        // reversed.
        for (const QString& naam : {u"Fokker"_s, u"Eikel"_s, u"Dekker"_s, u"Cornelis"_s, u"Bakker"_s, u"Aalders"_s})
            ids[naam.toStdString()] = db->voegPersoonToe(maakPersoon(*db, 0, naam, u"Jan"_s), false);
        g1 = groep({"Aalders", "Bakker", "Cornelis"});
        g2 = groep({"Cornelis", "Dekker"});
        g3 = groep({"Cornelis", "Eikel"});
        leeg = groep({});
        dubbel = groep({"Aalders", "Bakker"});
        // Put straight into the join store, as a second join of Aalders to a group that already
        // has him.
        ASSERT_TRUE(db->groepkoppelingen.voegJoinparenToe(std::vector<ClsGroepJoinRecord>{
            {ids["Aalders"], Joinsoort::Persoon, dubbel.Id, Joinsoort::Groep}}));
        ontbrekend = groep({"Dekker"});
        // No person has id 9999, so this join points at nothing and may not show up in any result.
        ASSERT_TRUE(db->groepkoppelingen.voegJoinparenToe(
            std::vector<ClsGroepJoinRecord>{{9999, Joinsoort::Persoon, ontbrekend.Id, Joinsoort::Groep}}));
    }

    ClsGroepRecord groep(std::initializer_list<const char*> leden)
    {
        ClsGroepRecord g;
        g.zetSoort(ClsGroepRecord::Samengesteld);
        EXPECT_TRUE(db->voegGroepToe(g));
        std::vector<ClsGroepJoinRecord> joins;
        // Only the six surnames of SetUp may be used here, since looking up another name in the
        // map would add it with id 0.
        for (const char* naam : leden)
            joins.emplace_back(ids[naam], Joinsoort::Persoon, g.Id, Joinsoort::Groep);
        if (!joins.empty()) {
            EXPECT_TRUE(db->voegGroepLedenToe(joins));
        }
        return g;
    }

    // Keeps the order of the ids it is given, so comparing the names also checks the order of the
    // result.
    std::vector<std::string> namen(const std::vector<uint32_t>& personen)
    {
        std::vector<std::string> uit;
        for (const uint32_t id : personen)
            uit.push_back(db->achternamen.geefTekst(uint32_t(db->kopieerPersoon(id).AchternaamId)).toStdString());
        return uit;
    }

    // Declared before db so that it is destroyed after the database opened from it.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    std::map<std::string, uint32_t> ids;
    ClsGroepRecord g1, g2, g3, leeg, dubbel, ontbrekend;
};

using Namen = std::vector<std::string>;

} // namespace

TEST_F(GroepbewerkingenTest, TheFourOperationsGiveTheirPersonsInMemberOrder)
{
    const Namen alle{"Aalders", "Bakker", "Cornelis", "Dekker", "Eikel", "Fokker"};
    // Persons are counted per group and not per join. In the case of three groups Cornelis is in
    // all of them, so he is the whole intersection and is missing from the exactly-one column. A
    // repeated join or the same group given twice counts once, so g2 with itself still gives both
    // members as exactly one. An empty group empties the intersection and leaves the union alone.
    struct Geval {
        const char* naam;
        std::vector<ClsGroepRecord> groepen;
        Namen vereniging, doorsnede, preciesEen, complement;
    };
    const std::vector<Geval> gevallen{
        {"no groups", {}, {}, {}, {}, alle},
        {"one group", {g1}, {"Aalders", "Bakker", "Cornelis"}, {"Aalders", "Bakker", "Cornelis"},
         {"Aalders", "Bakker", "Cornelis"}, {"Dekker", "Eikel", "Fokker"}},
        {"an empty group last", {g1, leeg}, {"Aalders", "Bakker", "Cornelis"}, {}, {"Aalders", "Bakker", "Cornelis"},
         {"Dekker", "Eikel", "Fokker"}},
        {"an empty group first", {leeg, g2}, {"Cornelis", "Dekker"}, {}, {"Cornelis", "Dekker"},
         {"Aalders", "Bakker", "Eikel", "Fokker"}},
        {"three groups sharing Cornelis", {g3, g1, g2}, {"Aalders", "Bakker", "Cornelis", "Dekker", "Eikel"},
         {"Cornelis"}, {"Aalders", "Bakker", "Dekker", "Eikel"}, {"Fokker"}},
        {"a repeated join", {dubbel}, {"Aalders", "Bakker"}, {"Aalders", "Bakker"}, {"Aalders", "Bakker"},
         {"Cornelis", "Dekker", "Eikel", "Fokker"}},
        {"the same group twice", {g2, g2}, {"Cornelis", "Dekker"}, {"Cornelis", "Dekker"}, {"Cornelis", "Dekker"},
         {"Aalders", "Bakker", "Eikel", "Fokker"}},
        {"a join to a missing person", {ontbrekend, g2}, {"Cornelis", "Dekker"}, {"Dekker"}, {"Cornelis"},
         {"Aalders", "Bakker", "Eikel", "Fokker"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(namen(NsGroepbewerkingen::GroepenVereniging(*db, g.groepen)), g.vereniging);
        EXPECT_EQ(namen(NsGroepbewerkingen::GroepenDoorsnede(*db, g.groepen)), g.doorsnede);
        EXPECT_EQ(namen(NsGroepbewerkingen::GroepenSymmetrischVerschil(*db, g.groepen)), g.preciesEen);
        EXPECT_EQ(namen(NsGroepbewerkingen::GroepenComplement(*db, g.groepen)), g.complement);
        std::vector<uint32_t> perNummer;
        // Number 2 must select the same operation as GroepenSymmetrischVerschil.
        ASSERT_TRUE(NsGroepbewerkingen::Bewerking(*db, 2, g.groepen, perNummer));
        EXPECT_EQ(namen(perNummer), g.preciesEen);
    }
}

TEST_F(GroepbewerkingenTest, AMemberThatIsNoPersonIsLoggedAndTheStoreKeepsItsOrder)
{
    // A copy taken before the operations, so that a sort done on the store itself would show in
    // the comparison below.
    const std::vector<ClsPersoonRecord> voor = db->personen.records();
    EXPECT_EQ(namen(NsGroepbewerkingen::Leden(*db, ontbrekend.Id)), Namen{"Dekker"});
    EXPECT_TRUE(logTekst().contains(u"lid 9999 is geen persoon"_s));
    (void)NsGroepbewerkingen::GroepenComplement(*db, {g1});
    const std::vector<ClsPersoonRecord> na = db->personen.records();
    // Must be an ASSERT, as the loop uses one index for both lists.
    ASSERT_EQ(voor.size(), na.size());
    for (size_t i = 0; i < voor.size(); ++i)
        EXPECT_EQ(voor[i].Id, na[i].Id);
    // The 7 is a marker: an unknown operation number has to return false and leave the output list
    // as it was.
    std::vector<uint32_t> onveranderd{7};
    EXPECT_FALSE(NsGroepbewerkingen::Bewerking(*db, 4, {g1}, onveranderd));
    EXPECT_EQ(onveranderd, std::vector<uint32_t>{7});
    EXPECT_TRUE(NsGroepbewerkingen::Bewerkingstitel(4).isEmpty());
    EXPECT_EQ(NsGroepbewerkingen::Bewerkingstitel(3), u"Personen in minstens ÉÉN van de geselecteerde groepen"_s);
}
