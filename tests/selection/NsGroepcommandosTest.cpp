/*
 * Checks what the group commands leave in the tree when a write fails for lack of disk space. Each
 * attempt builds a fresh Boom, lets the n-th write fail, runs one command and inspects the groups,
 * rules and memberships that remain. The number n rises until a run meets no failure, so the
 * failure has by then struck at every write the command makes. The recompute tests install Stille,
 * which runs person-scope rules without a window on the database in Nskestrum::OpenDatabase.
 */
#include "selection/NsGroepcommandos.h"

#include "platform/Dienstvervanging.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "platform/FoutBestandsdiensten.h"
#include "selection/ClsSelectie.h"
#include "selection/Selectieregels.h"
#include "selection/NsGroepbewerkingen.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// The person-scope run without a window: every rule, to the end.
class Stille final : public ClsPersoonsbereikUitvoering {
public:
    // Installs itself as the service and remembers the one it replaced, which the destructor puts
    // back. An instance therefore has to live as long as the recomputes that need it.
    Stille() : m_vorige(vervangDienst(&ClsDiensten::persoonsbereikuitvoering, this)) {}
    ~Stille() override { vervangDienst(&ClsDiensten::persoonsbereikuitvoering, m_vorige); }
    bool Uitvoeren(QObject*, ClsSelectie& selectie, int32_t persoonId) override
    {
        // Every run starts with its own progress object, so nothing carries over from an earlier
        // one. The database comes from the global pointer, so a Boom has to be alive.
        ClsPersoonsbereikVoortgang voortgang;
        return NsGroepcommandos::VoerUitEnBewaar(*Nskestrum::OpenDatabase, selectie, persoonId, voortgang);
    }

private:
    ClsPersoonsbereikUitvoering* m_vorige;
};

// A father with two children, a group composed from him (his descendants) and a group of
// the men (a field rule).
struct Boom {
    // The first member, so the selection rules are installed before the constructor body opens the
    // tree and computes with them.
    const Dienstvervanging<ClsSelectiediensten*> regels{&ClsDiensten::selectiediensten, &Selectieregels()};
    Testboom boom;
    // Stands after boom, so the database is destroyed before the test tree it was opened from.
    std::unique_ptr<ClsDatabase> db;
    uint32_t vader = 0, zoon = 0, dochter = 0;
    ClsGroepRecord samengesteld, mannen;

    Boom()
    {
        db = boom.maakEnOpen();
        Nskestrum::OpenDatabase = db.get();
        vader = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Jan"_s, ClsPersoonRecord::Man), false);
        zoon = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Kees"_s, ClsPersoonRecord::Man), false);
        dochter = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Anna"_s, ClsPersoonRecord::Vrouw), false);
        kind(*db, zoon, vader, 0);
        kind(*db, dochter, vader, 0);
        // Neither group has been computed yet: both are marked.
        samengesteld.zetSoort(ClsGroepRecord::Samengesteld);
        samengesteld.zetHerberekenen(true);
        EXPECT_TRUE(db->voegGroepToe(samengesteld));
        ClsConditiePersoon nageslacht;
        // Sets one bit only, so the group consists of the father and his descendants and takes in
        // nobody else.
        nageslacht.Samenstelling = 1u << ClsConditiePersoon::Nageslacht;
        db->voegConditieToe(samengesteld.Id, vader, nageslacht);
        EXPECT_TRUE(NsGroepcommandos::MaakSamengesteldeGroep(*db, u"Mannen"_s, mannen));
        // The command makes a composed group; the kind is changed to a selection group and has to
        // be written back to count in the store.
        mannen.zetSoort(ClsGroepRecord::Selectiegroep);
        mannen.zetHerberekenen(true);
        EXPECT_TRUE(db->schrijfGroep(mannen));
        // The new group must start without rules, so that the rule added next is its only one and
        // the expected members are the father and the son.
        EXPECT_EQ(db->conditiesVanGroep(mannen.Id).size(), 0u);
        ClsConditieRecord regel = ClsConditieRecord::ClsConditieRecordVeld(int32_t(mannen.Id), geslacht(1));
        EXPECT_TRUE(db->voegConditieRecordToe(regel));
    }
    // Clears the global pointer before the members, and with them the database, are destroyed.
    ~Boom() { Nskestrum::OpenDatabase = nullptr; }

    // Builds the rule that field 46 equals the given code: 1 selects the men, while 0 and 2 serve
    // as recognisable other rules in the tests below.
    static ClsConditie geslacht(uint32_t code)
    {
        ClsConditie c;
        c.ZetGetal(81, 46, -2000, code, 0);
        return c;
    }
    std::vector<uint32_t> leden(uint32_t groep) { return NsGroepbewerkingen::Leden(*db, groep); }
    // Every membership names a stored group.
    void joinsNoemenBestaandeGroepen()
    {
        for (const ClsGroepJoinRecord& j : db->groepkoppelingen.records()) {
            // A membership can hold the person at either end, so the group is taken from the other
            // one.
            const uint32_t groep = j.Soort1 == Joinsoort::Persoon ? j.Id2 : j.Id1;
            EXPECT_TRUE(db->groepBestaat(groep)) << "join of group " << groep;
        }
    }
};

// Runs the command with the n-th write failing, for n = 1, 2, ... until a run meets no
// failure; after each run the check looks at what was left.
template <class Opdracht, class Controle>
void elkeSchrijfactieFaalt(Opdracht opdracht, Controle controle)
{
    // The upper bound keeps the loop finite when every run goes on meeting a failure; passing it
    // fails the test.
    for (int n = 1; n < 400; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        // A new tree for each attempt, built before the failing file service is active, so its own
        // writes do not count and cannot fail.
        Boom b;
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        bool gefaald = false;
        bool gelukt = false;
        {
            // The failing service is active only inside this block. The checks afterwards run on
            // the ordinary one and cannot cause a failure of their own.
            TijdelijkeBestandsdiensten actief(fouten);
            fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, n, ENOSPC);
            const int voor = fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Schrijf);
            gelukt = opdracht(b);
            // True when the n-th write was reached. With n = 3 and a command that makes two writes
            // it stays false, and this is the last attempt.
            gefaald = fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Schrijf) - voor >= n;
        }
        controle(b, gelukt, gefaald);
        b.joinsNoemenBestaandeGroepen();
        // A command may report failure only if a write failed, so the undisturbed run must
        // succeed.
        if (!gefaald) {
            EXPECT_TRUE(gelukt);
            return;
        }
    }
    FAIL() << "the command never ran without a failure";
}

} // namespace

TEST(GroepcommandosTest, ARecomputeWhoseWritesFailKeepsATruthfulMark)
{
    // Declared outside the loop, so it serves all attempts for both kinds of group.
    const Stille run;
    for (const bool samengesteld : {true, false}) {
        SCOPED_TRACE(samengesteld ? "composed group" : "field-rule group");
        elkeSchrijfactieFaalt(
            [&](Boom& b) {
                return NsGroepcommandos::HerberekenGroep(*b.db, samengesteld ? b.samengesteld.Id : b.mannen.Id, nullptr);
            },
            [&](Boom& b, bool gelukt, bool) {
                // Read again from the database, since the record in b still has the mark from
                // before the recompute.
                const ClsGroepRecord g = b.db->groepOpId(samengesteld ? b.samengesteld.Id : b.mannen.Id);
                ASSERT_NE(g.Id, 0u);
                const std::vector<uint32_t> verwacht =
                    samengesteld ? std::vector<uint32_t>{b.vader, b.zoon, b.dochter} : std::vector<uint32_t>{b.vader, b.zoon};
                // A missing mark promises that the members are up to date, so only then are they
                // compared. With the mark still set the members may be anything, as the group will
                // be computed again.
                if (!g.herberekenen()) {
                    EXPECT_EQ(b.leden(g.Id), verwacht);
                }
                // Works in both directions: success must have cleared the mark, and a reported
                // failure must have left it.
                EXPECT_EQ(gelukt, !g.herberekenen());
            });
    }
}

TEST(GroepcommandosTest, ANewGroupWhoseWritesFailLeavesNothingBehind)
{
    elkeSchrijfactieFaalt(
        [](Boom& b) {
            ClsGroepRecord nieuw;
            // The rules carry group id 0 because the group does not exist yet; the command has to
            // give them the new id.
            const std::vector<ClsConditieRecord> regels{ClsConditieRecord::ClsConditieRecordVeld(0, Boom::geslacht(0)),
                                                        ClsConditieRecord::ClsConditieRecordVeld(0, Boom::geslacht(1))};
            const bool gelukt = NsGroepcommandos::BewaarEigenschappen(*b.db, nieuw, u"Nieuw"_s, regels, true);
            // The caller's record may have an id only after success, otherwise it would name a
            // group that was not kept.
            EXPECT_EQ(gelukt, nieuw.Id != 0);
            return gelukt;
        },
        [](Boom& b, bool gelukt, bool) {
            const std::vector<ClsGroepRecord> groepen = b.db->gesorteerdeGroepen();
            // The tree starts with two groups, so a third may be there only after success.
            EXPECT_EQ(groepen.size(), gelukt ? 3u : 2u);
            // Looks for rules still stored under group 0, which would belong to no group.
            for (const ClsConditieRecord& r : b.db->conditiesVanGroep(0))
                ADD_FAILURE() << "a rule without a group " << r.Id;
            for (const ClsGroepRecord& g : groepen) {
                // Any group beyond the two of the tree is the new one, and it must have both of
                // its rules.
                if (g.Id != b.samengesteld.Id && g.Id != b.mannen.Id) {
                    EXPECT_EQ(b.db->conditiesVanGroep(g.Id).size(), 2u);
                }
            }
        });
}

TEST(GroepcommandosTest, ARuleChangeWhoseWritesFailLosesNoRule)
{
    elkeSchrijfactieFaalt(
        [](Boom& b) {
            // Works on a copy, so that b.mannen still names the group for the check.
            ClsGroepRecord g = b.mannen;
            const std::vector<ClsConditieRecord> regels{
                ClsConditieRecord::ClsConditieRecordVeld(int32_t(g.Id), Boom::geslacht(0)),
                ClsConditieRecord::ClsConditieRecordVeld(int32_t(g.Id), Boom::geslacht(2))};
            return NsGroepcommandos::BewaarEigenschappen(*b.db, g, u"Mannen"_s, regels, true);
        },
        [](Boom& b, bool gelukt, bool) {
            std::vector<uint32_t> codes;
            for (const ClsConditieRecord& r : b.db->conditiesVanGroep(b.mannen.Id))
                codes.push_back(r.Conditie.TweedeWaarde);
            // The old rule has code 1, the new ones 0 and 2. After a failure old and new may stand
            // side by side, but one of the two sets must be complete, otherwise a rule is lost.
            const bool oud = std::find(codes.begin(), codes.end(), 1u) != codes.end();
            const bool nieuw = std::find(codes.begin(), codes.end(), 0u) != codes.end()
                && std::find(codes.begin(), codes.end(), 2u) != codes.end();
            EXPECT_TRUE(oud || nieuw);
            if (gelukt) {
                EXPECT_EQ(codes.size(), 2u);
            }
        });
}

// A recompute of a group whose members were computed before, with its n-th write failing:
// the mark and the members are as before the recompute or as after it, never the group
// emptied and half filled again.
TEST(GroepcommandosTest, ARecomputeWhoseWritesFailLeavesTheOldMembersOrTheNewOnes)
{
    const Stille run;
    for (int n = 1; n < 400; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        Boom b;
        // The first recompute runs without failures and gives the group its three members, which
        // are the old state to compare with.
        ASSERT_TRUE(NsGroepcommandos::HerberekenGroep(*b.db, b.samengesteld.Id, nullptr));
        const std::vector<uint32_t> oud = b.leden(b.samengesteld.Id);
        ASSERT_EQ(oud.size(), 3u);
        // A new child of the father marks the group without making it a member.
        const uint32_t kleinkind =
            b.db->voegPersoonToe(maakPersoon(*b.db, 0, u"Smit"_s, u"Piet"_s, ClsPersoonRecord::Man), false);
        // Hangs Piet under the son. He is a descendant of the father, so the next recompute must
        // find four members, while the stored group still has three.
        kind(*b.db, kleinkind, b.zoon, 0);
        ClsGroepRecord g = b.db->groepOpId(b.samengesteld.Id);
        // Set by hand, so the attempt starts from a marked group in any case.
        g.zetHerberekenen(true);
        ASSERT_TRUE(b.db->schrijfGroep(g));
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        bool gelukt = false;
        bool gefaald = false;
        {
            TijdelijkeBestandsdiensten actief(fouten);
            fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, n, ENOSPC);
            gelukt = NsGroepcommandos::HerberekenGroep(*b.db, b.samengesteld.Id, nullptr);
            // The counter belongs to a service made for this attempt, so it can be compared with n
            // directly.
            gefaald = fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Schrijf) >= n;
        }
        const std::vector<uint32_t> nu = b.leden(b.samengesteld.Id);
        const bool gemarkeerd = b.db->groepOpId(b.samengesteld.Id).herberekenen();
        // Only two outcomes pass: four members with the mark gone, or exactly the old three with
        // the mark still there, so that a later recompute makes up for it.
        if (gelukt) {
            EXPECT_EQ(nu.size(), 4u);
            EXPECT_FALSE(gemarkeerd);
        } else {
            EXPECT_EQ(nu, oud);
            EXPECT_TRUE(gemarkeerd);
        }
        b.joinsNoemenBestaandeGroepen();
        if (!gefaald) {
            EXPECT_TRUE(gelukt);
            // The whole recompute is in the working folder: taken up again without a save.
            b.db->isGeopend = false;
            // The old database object has to be gone before the same tree is opened again.
            b.db.reset();
            b.db = b.boom.open();
            ASSERT_NE(b.db, nullptr);
            // The global pointer still names the object just destroyed, so it has to be set to the
            // reopened one.
            Nskestrum::OpenDatabase = b.db.get();
            // Counts the members as read back from disk, which shows that the recompute was
            // written and not only held in memory.
            EXPECT_EQ(b.leden(b.samengesteld.Id).size(), 4u);
            EXPECT_FALSE(b.db->groepOpId(b.samengesteld.Id).herberekenen());
            return;
        }
    }
    FAIL() << "the recompute never ran without a failure";
}
