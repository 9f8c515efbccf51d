/*
 * Checks the merging of two persons of a family tree into one, through ClsSamenvoegen on small
 * trees built by Samenvoegboom. A model is pointed at a pair with zetPersonen and filled with
 * AllesVullen; rows are then ticked per tab, Bevestig writes one tab, and VerwijderPersoon2 ends
 * the merge. The assertions read the database back rather than the model alone, and
 * samenhangsfouten looks for links and records that no longer agree. One table of confirmations
 * drives the test per tab, the run through the tabs in a row and the runs with failing writes. The
 * later tests cover refusals, starting ticks, the questions put before a merge or delete, and kin.
 */
#include "Samenvoegboom.h"

#include "checks/ClsSamenvoegHerstelpunt.h"
#include "checks/ClsSamenvoegen.h"
#include "platform/FoutBestandsdiensten.h"
#include "store/ClsBestandbasis.h"
#include "database/ZoekKoppelingen.h"

#include <set>

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

using P = ClsPersoonRecord;
using H = ClsMateriaalHoofdvenster;

// Shared because an id exists only once the tree of the case has been built, while the lambdas
// that read it sit in a table made before that. The loop over the cases sets it before it calls
// zet, so both zet and controle see the id of the current tree.
int32_t sterfplaats = 0;   // a place text of the tree of the person-tab cases

// Ticks what the user could tick by hand. Rows that MagWijzigen refuses keep the tick they had, so
// a locked row is not forced into the confirmation. Row 0 is passed over.
void vinkAlles(ClsSamenvoegen& m, int stap)
{
    // Rijen is asked again on each pass, so the loop follows the grid should a tick change its
    // number of rows.
    for (int r = 1; r < m.Rijen(stap); ++r)
        if (m.MagWijzigen(stap, r))
            m.ZetVink(stap, r, true);
}

// Gives a position in the list as it stands now, or -1 without a match. KiesPartner may change the
// lists, so look the position up after an earlier choice and not before it.
int indexVanPartner(const PersoonKoppelingVector& lijst, uint32_t partner)
{
    // Persoon2Id is the far end of the link, here the partner; the list belongs to one of the two
    // persons, who is the near end.
    for (size_t i = 0; i < lijst.size(); ++i)
        if (lijst[i].Koppeling.Persoon2Id == partner)
            return int(i);
    return -1;
}

// One confirmation: which tab, the ticks made before it, and what the tree shows after it.
struct Geval {
    const char* naam;
    // Used three times: to see that the tab is visible, to confirm it, and to tell the relations
    // tab apart in the run over all tabs.
    int stap;
    // Runs on a freshly filled model, so it starts from the ticks the tab gives by itself and not
    // from an empty grid.
    std::function<void(Samenvoegboom&, ClsSamenvoegen&)> vink;
    std::function<void(Samenvoegboom&)> controle;
};

// Builds the table anew on each call. The order matters: the run over all tabs confirms in this
// order, and the runs with failing writes take a case by its index, which is also part of their
// test name. The word "unticked" in a name keeps that case out of the run over all tabs.
std::vector<Geval> gevallen()
{
    return {
        {"person tab moves the birth and death witnesses with their certainty", StapPersoon,
         [](Samenvoegboom&, ClsSamenvoegen& m) { vinkAlles(m, StapPersoon); },
         [](Samenvoegboom& t) {
             // Each witness is looked for on both persons, so that a link copied instead of moved
             // fails as well.
             EXPECT_TRUE(t.heeft(t.K, t.W1, 9));
             EXPECT_TRUE(t.heeft(t.K, t.W2, 10));
             EXPECT_FALSE(t.heeft(t.D, t.W1, 9));
             EXPECT_FALSE(t.heeft(t.D, t.W2, 10));
         }},
        {"relations tab merges the shared partner's marriage, its children and its witness", StapRelaties,
         [](Samenvoegboom& t, ClsSamenvoegen& m) {
             m.KiesPartner(2, indexVanPartner(m.relaties2, t.M));
             // Only the side of the person to delete was chosen. The other side must have followed
             // by itself to the relation with the same partner, or the rows would be compared with
             // the wrong marriage. A failing ASSERT leaves just this lambda; the confirmation
             // still runs.
             ASSERT_EQ(m.relaties1[size_t(m.gekozenRelatie1)].Koppeling.RelatieId, t.RK);
             vinkAlles(m, StapRelaties);
         },
         [](Samenvoegboom& t) {
             // The relation id stands in the link of each parent separately. Once RD is removed,
             // the child's links from K and from M must both name RK; changing only the one from K
             // would leave M pointing at a relation that is gone.
             EXPECT_EQ(t.link(t.K, t.C2, 3).RelatieId, t.RK);
             EXPECT_EQ(t.link(t.M, t.C2, 3).RelatieId, t.RK);
             // The child both relations share was already under RK and has to come through
             // unchanged.
             EXPECT_EQ(t.link(t.K, t.C1, 3).RelatieId, t.RK);
             EXPECT_EQ(t.link(t.M, t.C1, 3).RelatieId, t.RK);
             EXPECT_FALSE(t.heeft(t.D, t.C1, 3));
             EXPECT_FALSE(t.heeft(t.D, t.C2, 3));
             EXPECT_FALSE(t.heeft(t.D, t.M, 1));
             EXPECT_FALSE(t.db().relatieStore.bevat(t.RD));
             EXPECT_EQ(t.link(t.K, t.W3, 7).RelatieId, t.RK);
             EXPECT_EQ(t.db().leesRelatie(t.RK, false).DatumAanvangRelatie.waarde(), ClsDatum::Maak(1, 5, 1900).waarde());
             EXPECT_FALSE(t.heeft(t.D, t.W3, 7));
         }},
        {"relations tab adds the partner the person to keep lacks, with that relation's child", StapRelaties,
         [](Samenvoegboom& t, ClsSamenvoegen& m) {
             m.KiesPartner(2, indexVanPartner(m.relaties2, t.Z));
             // Looked up after the choice on side 2, so that the index fits the list as that
             // choice left it. The entry found here is a partner added to the list for taking
             // over, not one the person to keep already has; the next line checks that.
             m.KiesPartner(1, indexVanPartner(m.relaties1, t.Z));
             ASSERT_TRUE(ClsSamenvoegen::IsToegevoegdePartner(m.relaties1[size_t(m.gekozenRelatie1)]));
             for (int r = 2; r < m.Rijen(StapRelaties); ++r)   // a new partner starts with every row ticked
                 if (m.MagWijzigen(StapRelaties, r)) {
                     EXPECT_TRUE(m.Aangevinkt(StapRelaties, r)) << r;
                 }
         },
         [](Samenvoegboom& t) {
             // The new relation's id cannot be known beforehand, so it is read from the partner
             // link. The child's two links below must carry this same id, which ties the child to
             // the new marriage and not to a relation of its own.
             const uint32_t nieuw = t.link(t.K, t.Z, 1).RelatieId;
             ASSERT_NE(nieuw, 0u);
             EXPECT_EQ(t.db().leesRelatie(nieuw, false).Relatievorm(), ClsRelatieRecord::Huwelijk);   // the old one's kind
             EXPECT_EQ(t.link(t.K, t.C3, 3).RelatieId, nieuw);
             EXPECT_EQ(t.link(t.Z, t.C3, 3).RelatieId, nieuw);
             EXPECT_FALSE(t.heeft(t.D, t.C3, 3));
             // With its partner and child moved over, the old relation must not stay behind as a
             // record without persons.
             EXPECT_FALSE(t.db().relatieStore.bevat(t.RZ));
         }},
        {"an unticked child of the old relation keeps the partner who stays", StapRelaties,
         [](Samenvoegboom& t, ClsSamenvoegen& m) {
             m.KiesPartner(2, indexVanPartner(m.relaties2, t.M));
             // Clears the rows without asking MagWijzigen, so that nothing of this relation is
             // taken over, whatever the tab had ticked at the start.
             for (int r = 1; r < m.Rijen(StapRelaties); ++r)
                 m.ZetVink(StapRelaties, r, false);
         },
         [](Samenvoegboom& t) {
             // RD disappears although its child was not taken over. M is not being deleted, so her
             // link to C2 has to survive under another relation id; losing it would take a child
             // from a person outside the merge.
             const ClsKoppelingRecord k = t.link(t.M, t.C2, 3);
             EXPECT_NE(k.Persoon1Id, 0u);
             EXPECT_NE(k.RelatieId, t.RD);
             EXPECT_FALSE(t.heeft(t.D, t.C2, 3));
             EXPECT_FALSE(t.heeft(t.K, t.C2, 3));
         }},
        {"other children tab moves the child outside a relation", StapOverigeKinderen,
         [](Samenvoegboom&, ClsSamenvoegen& m) { vinkAlles(m, StapOverigeKinderen); },
         [](Samenvoegboom& t) {
             EXPECT_TRUE(t.heeft(t.K, t.C4, 3));
             EXPECT_FALSE(t.heeft(t.D, t.C4, 3));
             EXPECT_FALSE(t.heeft(t.K, t.C3, 3));   // a child inside a relation is not on this tab
         }},
        {"parents tab takes the biological father and keeps the mother the other lacks", StapOuders,
         [](Samenvoegboom&, ClsSamenvoegen& m) { vinkAlles(m, StapOuders); },
         [](Samenvoegboom& t) {
             // F arrives from the person to delete, while Mo, whom only the person to keep has,
             // must not be dropped because the other side of her row is empty.
             EXPECT_TRUE(t.heeft(t.K, t.F, 2));
             EXPECT_FALSE(t.heeft(t.D, t.F, 2));
             EXPECT_TRUE(t.heeft(t.K, t.Mo, 2));
             EXPECT_TRUE(t.heeft(t.D, t.A, 2));   // an adoptive parent is not on the tab
         }},
        {"facts tab copies the fact and removes the one nobody refers to", StapFeiten,
         [](Samenvoegboom&, ClsSamenvoegen& m) { vinkAlles(m, StapFeiten); },
         [](Samenvoegboom& t) {
             // The two facts are the kept person's own and the copy of the other's. The old fact
             // is checked twice below: it no longer hangs on D, and its record is gone from the
             // table too.
             EXPECT_EQ(t.db().feitenVanPersoon(t.K, Joinsoort::Persoon, -1, true).size(), 2u);
             EXPECT_TRUE(t.db().feitenVanPersoon(t.D, Joinsoort::Persoon, -1, true).empty());
             EXPECT_FALSE(t.db().feiten.bevat(t.Feit1));
         }},
        {"involvement tab makes the person to keep the witness of the same event", StapBetrokkenBij,
         [](Samenvoegboom&, ClsSamenvoegen& m) { vinkAlles(m, StapBetrokkenBij); },
         [](Samenvoegboom& t) {
             // The link starts at X, whose event it is, and ends at the witness. Taking over the
             // involvement therefore changes the far end of someone else's link, not a link that
             // starts at K.
             EXPECT_TRUE(t.heeft(t.X, t.K, 9));
             EXPECT_FALSE(t.heeft(t.X, t.D, 9));
         }},
        {"media tab moves birth and death media with their event and the rest as person media", StapMateriaal,
         [](Samenvoegboom&, ClsSamenvoegen& m) { vinkAlles(m, StapMateriaal); },
         [](Samenvoegboom& t) {
             // The comparison is by order as well as by content, so both a missing and a doubled
             // medium fail here.
             EXPECT_EQ(t.materiaalVan(t.K), (std::vector<uint32_t>{1, 2, 3, 4}));
             EXPECT_TRUE(t.materiaalVan(t.D).empty());
             // Maps a medium's id to its event and its sequence number. Indexing a std::map adds a
             // pair of zeros for an absent key, so a medium that was lost shows up as wrong values
             // and not as a crash.
             std::map<uint32_t, std::pair<int32_t, int32_t>> gebeurtenis;
             for (const ClsMateriaalJoinRecord& j : t.db().materiaalkoppelingen.recordsMetSleutel(t.K, Joinsoort::Persoon))
                 gebeurtenis[j.Id2] = {j.MateriaalGebeurtenis, j.Volgorde};
             EXPECT_EQ(gebeurtenis[1].first, H::GebeurtenisGeboorte);
             EXPECT_EQ(gebeurtenis[2].first, H::GebeurtenisPersoon);
             EXPECT_EQ(gebeurtenis[3].first, H::GebeurtenisOverlijden);
             EXPECT_GT(gebeurtenis[1].second, gebeurtenis[4].second);   // after the kept person's own
         }},
    };
}

// Opens the model on the tree's standard pair, K to keep and D to delete. Changes a test makes to
// the tree itself must come before this call if the starting ticks are to reflect them. The model
// works on the tree's database, so the tree has to outlive it.
ClsSamenvoegen geopend(Samenvoegboom& t)
{
    ClsSamenvoegen m(t.db());
    // The pair must be set before the filling, since the rows of every tab are worked out from
    // these two persons.
    m.zetPersonen(t.K, t.D);
    m.AllesVullen();
    return m;
}

} // namespace

TEST(ClsSamenvoegen, EachTabAppliedFromItsTicksGivesTheExpectedTree)
{
    for (const Geval& g : gevallen()) {
        SCOPED_TRACE(g.naam);
        // A new tree for each case, so that no confirmation sees what an earlier one wrote.
        Samenvoegboom t;
        ClsSamenvoegen m = geopend(t);
        ASSERT_TRUE(m.TabZichtbaar(g.stap));
        g.vink(t, m);
        const ClsSamenvoegen::Uitslag u = m.Bevestig(g.stap);
        EXPECT_TRUE(u.gelukt) << u.melding.toStdString();
        g.controle(t);
        // The messages are joined and compared with an empty text, so that a failure prints the
        // inconsistencies themselves instead of only their number.
        EXPECT_EQ(t.samenhangsfouten().join(u"; "_s).toStdString(), "");
    }
}

// Here the tabs share one tree and one model, so each confirmation has to work on what the earlier
// ones left behind. That is the way the merge is used, and it shows links that one tab leaves for
// another and none picks up.
TEST(ClsSamenvoegen, AllTabsThenTheDeleteLeaveNothingThatPointsAtTheDeletedPerson)
{
    Samenvoegboom t;
    ClsSamenvoegen m = geopend(t);
    for (const Geval& g : gevallen()) {
        // This case leaves a child behind on purpose, which would contradict the check below that
        // no child is lost.
        if (std::string(g.naam).find("unticked") != std::string::npos)
            continue;
        // The question is put again for each case, because an earlier confirmation may have
        // emptied a tab. The relations tab also stands in the table more than once; the first of
        // those cases already handles all relations.
        if (!m.TabZichtbaar(g.stap))
            continue;
        if (g.stap == StapRelaties) {
            // Every relation of the person to delete, one after the other.
            while (!m.relaties2.empty()) {
                vinkAlles(m, StapRelaties);
                ASSERT_TRUE(m.Bevestig(StapRelaties).gelukt);
            }
            continue;
        }
        vinkAlles(m, g.stap);
        ASSERT_TRUE(m.Bevestig(g.stap).gelukt) << g.naam;
    }
    ASSERT_TRUE(m.VerwijderPersoon2());
    // A person who does not exist comes back as a record with Id 0.
    EXPECT_FALSE(t.db().kopieerPersoon(t.D).Id != 0);
    // Both ends are compared, because a link that starts at a living person can still end at the
    // deleted one.
    for (const ClsKoppelingRecord& k : t.db().koppelingen.records())
        EXPECT_TRUE(k.Persoon1Id != t.D && k.Persoon2Id != t.D) << k.Persoon1Id << "-" << k.Persoon2Id;
    EXPECT_TRUE(t.materiaalVan(t.D).empty());
    for (const uint32_t kind : {t.C1, t.C2, t.C3, t.C4})
        EXPECT_TRUE(t.heeft(t.K, kind, 3)) << kind;   // no child lost
    EXPECT_TRUE(t.heeft(t.X, t.K, 9));
    EXPECT_EQ(t.samenhangsfouten().join(u"; "_s).toStdString(), "");
}

// One tab's apply per test, so that each stays well within the time a test may take.
// The write fails at its rename (a save of a whole table) or at its flush (a table's journal).
class SamenvoegenFout : public ::testing::TestWithParam<std::tuple<size_t, FoutBestandsdiensten::Stap>> {};

// Finds the number of writes by itself: write n is made to fail for n = 1, 2, 3 and so on, each
// time on a new tree, until the confirmation needs fewer than n. If a confirmation makes three
// flushes, runs 1 to 3 each lose one, and run 4 counts 3 < 4, must succeed and ends the loop. New
// writes in the code under test are thus covered without a change here.
TEST_P(SamenvoegenFout, AWriteThatFailsAnywhereInAConfirmationLeavesBothPersonsAsTheyWere)
{
    {
        // A copy and not a reference, because the vector it comes from is a temporary that is gone
        // after this statement.
        const Geval g = gevallen()[std::get<0>(GetParam())];
        const FoutBestandsdiensten::Stap stap = std::get<1>(GetParam());
        // Counts the runs in which the confirmation reported failure; see the check after the
        // loop.
        int mislukt = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(g.naam) + ", write " + std::to_string(n));
            Samenvoegboom t;
            ClsSamenvoegen m = geopend(t);
            g.vink(t, m);
            // Taken after the ticks and just before the confirmation, so that it records the state
            // a failed confirmation has to return to.
            const ClsSamenvoegHerstelpunt voor(t.db(), t.K, t.D);
            // Wraps the services in use at this moment, which still do the real work for the calls
            // that are not made to fail.
            FoutBestandsdiensten fouten(&Bestandsdiensten());
            fouten.faalBij(stap, n);
            ClsSamenvoegen::Uitslag u;
            {
                // The faulty services are active for the confirmation only. At the closing brace
                // the normal ones are back, so the comparisons below cannot run into the injected
                // fault themselves.
                TijdelijkeBestandsdiensten actief(fouten);
                u = m.Bevestig(g.stap);
            }
            // Fewer than n calls means that the failing call was never reached, so this was an
            // ordinary run that must give the expected tree.
            const bool laatsteGehaald = fouten.aantalAanroepen(stap) < n;
            if (laatsteGehaald) {
                EXPECT_TRUE(u.gelukt);
                g.controle(t);
                break;
            }
            // A failed write need not make the confirmation fail, so success is accepted here. If
            // failure is reported, both persons must be exactly as before and the message must say
            // so; in either case the tree has to be consistent.
            if (!u.gelukt) {
                ++mislukt;
                EXPECT_EQ(voor.verschillen().join(u"; "_s).toStdString(), "");
                EXPECT_TRUE(u.melding.contains(u"Er is niets gewijzigd."_s)) << u.melding.toStdString();
            }
            EXPECT_EQ(t.samenhangsfouten().join(u"; "_s).toStdString(), "");
            // Bounds the search. A confirmation whose number of writes grew along with n would
            // otherwise never reach the break.
            ASSERT_LT(n, 80);
        }
        // Without one reported failure the comparisons with the restore point would not have run,
        // and the test would pass without showing anything.
        EXPECT_GT(mislukt, 0) << g.naam;
    }
}

// Combines each case with both kinds of failing write: nine cases and two kinds make eighteen
// tests. The range follows the size of the table, so a case added there is picked up here.
INSTANTIATE_TEST_SUITE_P(ElkeTab, SamenvoegenFout,
                         ::testing::Combine(::testing::Range(size_t(0), gevallen().size()),
                                            ::testing::Values(FoutBestandsdiensten::Stap::HernoemOver,
                                                              FoutBestandsdiensten::Stap::Flush)),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the index stands for the case's sentence: index 4 with a
                             // failing flush gives "geval4Flush".
                             return "geval" + std::to_string(std::get<0>(info.param))
                                 + (std::get<1>(info.param) == FoutBestandsdiensten::Stap::Flush ? "Flush" : "Hernoem");
                         });

// The pairs run through one model, so each zetPersonen also has to clear the refusal of the pair
// before it. The accepted pair comes last on purpose: the part after the loop goes on with the
// model as that pair left it.
TEST(ClsSamenvoegen, ThePairIsRefusedWithoutTwoDifferentPersonsAndWhileTheTreeRefusesWrites)
{
    Samenvoegboom t;
    ClsSamenvoegen m(t.db());
    const struct {
        // Zero means that no person was chosen. Two zeros count as equal persons and not as a
        // missing one, which fixes the order of the checks; 9999 is an id that no person in this
        // tree has.
        uint32_t een, twee;
        const char* weigering;
    } paren[] = {{t.K, t.K, "De te behouden en de te verwijderen persoon zijn gelijk"},
                 {0, 0, "De te behouden en de te verwijderen persoon zijn gelijk"},
                 {0, t.D, "Er is geen te behouden persoon"},
                 {t.K, 0, "Er is geen te verwijderen persoon"},
                 {t.K, 9999, "Er is geen te verwijderen persoon"},
                 {t.K, t.D, ""}};
    for (const auto& p : paren) {
        m.zetPersonen(p.een, p.twee);
        m.AllesVullen();
        EXPECT_EQ(m.Weigering().toStdString(), p.weigering);
        // Looks at the first character: the empty text stands for a pair that is accepted. A
        // refused pair must also be refused by Bevestig, not merely reported.
        if (*p.weigering != 0) {
            EXPECT_FALSE(m.Bevestig(StapPersoon).gelukt);
        }
    }
    vinkAlles(m, StapPersoon);
    const ClsSamenvoegHerstelpunt voor(t.db(), t.K, t.D);
    // A switch shared by the whole process. It goes back before the first assertion, so that no
    // failure here can leave the tables restricted for the tests that follow.
    TabellenBeperkt.store(true);
    const ClsSamenvoegen::Uitslag u = m.Bevestig(StapPersoon);
    TabellenBeperkt.store(false);
    EXPECT_FALSE(u.gelukt);
    EXPECT_FALSE(u.melding.isEmpty());
    EXPECT_EQ(voor.verschillen().join(u"; "_s).toStdString(), "");
}

// Each case changes both records in the database before the model is opened, ticks rows by field
// id and confirms. That separates what a tick takes over from what the confirmation derives by
// itself, such as the mark for a deceased person.
TEST(ClsSamenvoegen, ThePersonTabTakesOverTheTickedValuesAndMarksTheDeceased)
{
    const struct {
        const char* naam;
        std::function<void(P& behouden, P& verwijderen)> zet;
        std::vector<int> velden;   // the rows ticked, by field id
        std::function<void(const P&)> controle;
    } gevallen[] = {
        {"nothing ticked with a death date sets the mark", [](P& k, P&) { k.d_datumOverlijden = ClsDatum::Maak(1, 2, 1950); }, {},
         [](const P& k) { EXPECT_TRUE(k.vlag(P::Overleden)); }},
        {"a death place alone marks the person deceased", [](P&, P& d) { d.PlaatsIdOverlijden = sterfplaats; }, {77},
         [](const P& k) {
             EXPECT_EQ(k.PlaatsIdOverlijden, sterfplaats);
             EXPECT_TRUE(k.vlag(P::Overleden));
         }},
        {"unmarried and childless stay while partner and child links exist",
         [](P&, P& d) {
             // Both flags are ticked for taking over, yet the person to keep has a partner and a
             // child in this tree. The confirmation has to let those links win over the ticked
             // flags.
             d.zetVlag(P::Partnerloos, true);
             d.zetVlag(P::Kinderloos, true);
         },
         {62, 61},
         [](const P& k) {
             EXPECT_FALSE(k.vlag(P::Partnerloos));
             EXPECT_FALSE(k.vlag(P::Kinderloos));
         }},
        {"an empty surname is taken over", [](P&, P& d) { d.AchternaamId = 0; }, {3}, [](const P& k) { EXPECT_EQ(k.AchternaamId, 0); }},
        {"a flag clear on the other side is cleared", [](P& k, P&) { k.zetVlag(P::Bold, true); }, {459},
         [](const P& k) { EXPECT_FALSE(k.vlag(P::Bold)); }},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Samenvoegboom t;
        P k = t.db().kopieerPersoon(t.K);
        P d = t.db().kopieerPersoon(t.D);
        // Each tree has its own table of places, so the id is asked for again per case; the second
        // argument lets the text be added if it is not there. It must happen before zet, which may
        // use the id.
        sterfplaats = int32_t(t.db().plaatsen.tekstId(u"Utrecht"_s, true));
        g.zet(k, d);
        // The write takes the record as it is stored now and the record to put in its place, hence
        // the fresh copy next to the changed one.
        ASSERT_TRUE(t.db().schrijfPersoon(t.db().kopieerPersoon(t.K), k, false));
        ASSERT_TRUE(t.db().schrijfPersoon(t.db().kopieerPersoon(t.D), d, false));
        ClsSamenvoegen m = geopend(t);
        for (const int veld : g.velden) {
            // Field ids are turned into rows here, so that the cases do not depend on the order in
            // which the tab shows its fields.
            const int rij = ClsSamenvoegen::RijVanPersoonveld(veld);
            ASSERT_GT(rij, 0);
            EXPECT_TRUE(m.MagWijzigen(StapPersoon, rij)) << veld;
            m.ZetVink(StapPersoon, rij, true);
        }
        ASSERT_TRUE(m.Bevestig(StapPersoon).gelukt);
        // Read back from the database; the local k still holds the values from before the
        // confirmation.
        g.controle(t.db().kopieerPersoon(t.K));
    }
}

TEST(ClsSamenvoegen, WitnessLabelsAndAlignedRowsFollowTheRoleTable)
{
    ClsPersoonKoppeling doper;
    doper.Koppeling.KoppelingRol = 25;
    ClsPersoonKoppeling aangifte;
    aangifte.Koppeling.KoppelingRol = 9;
    // The label comes from whichever side of the row has a link. The third call has neither, and
    // gives a single space and not an empty text.
    EXPECT_EQ(ClsSamenvoegen::GetuigeLabel(doper, ClsPersoonKoppeling()).toStdString(), "Doper doop");
    EXPECT_EQ(ClsSamenvoegen::GetuigeLabel(ClsPersoonKoppeling(), aangifte).toStdString(), "Getuige aangifte geboorte");
    EXPECT_EQ(ClsSamenvoegen::GetuigeLabel(ClsPersoonKoppeling(), ClsPersoonKoppeling()).toStdString(), " ");

    // Fills in Persoon.Id as well as the link, because that id is what the count below uses to
    // tell a real entry from a gap.
    const auto k = [](uint32_t naar, int rol) {
        ClsPersoonKoppeling e;
        e.Koppeling = Databasetest::koppeling(1, naar, rol);
        e.Persoon.Id = naar;
        return e;
    };
    PersoonKoppelingVector r1, r2;
    // Both results have the same length and belong together by index, with an empty entry where
    // one side has no counterpart. Person and role must both match: 5 appears on both sides, but
    // his role 11 gets a row of its own instead of being paired with 9.
    ClsSamenvoegen::KoppelingenUitlijnen({k(5, 9), k(6, 9)}, {k(5, 9), k(5, 11)}, r1, r2);
    ASSERT_EQ(r1.size(), 3u);   // 5 as 9 on both sides, 5 as 11 and 6 as 9 on one side each
    size_t beide = 0;
    for (size_t i = 0; i < r1.size(); ++i)
        beide += r1[i].Persoon.Id != 0 && r2[i].Persoon.Id != 0;
    EXPECT_EQ(beide, 1u);
}

namespace {

// The rows of a tab whose person-to-delete cell holds the text.
std::vector<int> rijenMet(const ClsSamenvoegen& m, int stap, const QString& tekst)
{
    std::vector<int> uit;
    for (int r = 1; r < m.Rijen(stap); ++r)
        if (m.CelTekst(stap, KolomPersoon2Waarde, r).contains(tekst))
            uit.push_back(r);
    return uit;
}

// Gives the person an empty first name. It returns void because ASSERT_TRUE requires that, so a
// failed write ends this helper and not the test that called it.
void zonderVoornaam(Samenvoegboom& t, uint32_t id)
{
    const P oud = t.db().kopieerPersoon(id);
    P nieuw = oud;
    nieuw.VoornaamId = 0;
    ASSERT_TRUE(t.db().schrijfPersoon(oud, nieuw, false));
}

} // namespace

TEST(ClsSamenvoegen, EveryTabStartsWithWhatOnlyThePersonToDeleteHasTicked)
{
    Samenvoegboom t;
    // Has to come before the model is opened, since the starting ticks are worked out during the
    // filling.
    zonderVoornaam(t, t.K);
    ClsSamenvoegen m = geopend(t);
    const auto persoonRij = [](int veld) { return std::vector<int>{ClsSamenvoegen::RijVanPersoonveld(veld)}; };
    const auto relatieRij = [](int veld) { return std::vector<int>{ClsSamenvoegen::RijVanRelatieveld(veld)}; };
    // The closing "; " keeps ids apart: "Id 1; " does not occur in "Id 12; ", whereas "Id 1"
    // would.
    const auto metPersoon = [&](uint32_t id) { return u"Id %1; "_s.arg(id); };
    const struct {
        const char* naam;
        int stap;
        // Worked out from the model while this table is built, so the tabs must have been filled
        // by then.
        std::vector<int> rijen;
        bool aangevinkt;
    } gevallen[] = {
        {"a first name only the other has", StapPersoon, persoonRij(105), true},
        {"a surname both have alike", StapPersoon, persoonRij(3), false},
        {"the other's birth witness", StapPersoon, rijenMet(m, StapPersoon, metPersoon(t.W1)), true},
        {"the other's death witness", StapPersoon, rijenMet(m, StapPersoon, metPersoon(t.W2)), true},
        {"a child outside a relation", StapOverigeKinderen, rijenMet(m, StapOverigeKinderen, metPersoon(t.C4)), true},
        {"a father the person to keep lacks, replacing no parent", StapOuders, {1}, true},
        {"the other's fact", StapFeiten, rijenMet(m, StapFeiten, u"feit van D"_s), true},
        {"the other's part in someone else's event", StapBetrokkenBij, {1}, true},
        {"the other's media", StapMateriaal, rijenMet(m, StapMateriaal, u".jpg"_s), true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // An empty list would let the loop below pass without checking anything, so a text that no
        // row contains counts as a failure.
        ASSERT_FALSE(g.rijen.empty());
        for (const int r : g.rijen)
            EXPECT_EQ(m.Aangevinkt(g.stap, r), g.aangevinkt) << r;
    }
    EXPECT_EQ(rijenMet(m, StapMateriaal, u".jpg"_s).size(), 3u);
    // The kept person's own media and fact have nothing to take over.
    for (int r = 1; r < m.Rijen(StapMateriaal); ++r)
        if (m.CelTekst(StapMateriaal, KolomPersoon2Waarde, r).isEmpty()) {
            EXPECT_FALSE(m.Aangevinkt(StapMateriaal, r));
        }

    // Relations, the shared partner chosen: the start date and the child only the old
    // relation has start ticked, the child both have does not.
    m.KiesPartner(2, indexVanPartner(m.relaties2, t.M));
    ASSERT_EQ(m.relaties1[size_t(m.gekozenRelatie1)].Koppeling.RelatieId, t.RK);
    EXPECT_TRUE(m.Aangevinkt(StapRelaties, relatieRij(89)[0]));
    const std::vector<int> c2 = rijenMet(m, StapRelaties, metPersoon(t.C2));
    const std::vector<int> c1 = rijenMet(m, StapRelaties, metPersoon(t.C1));
    const std::vector<int> w3 = rijenMet(m, StapRelaties, metPersoon(t.W3));
    // Exactly one row for each person. This also guards the [0] below, which must not be used on
    // an empty list.
    ASSERT_EQ(c2.size(), 1u);
    ASSERT_EQ(c1.size(), 1u);
    ASSERT_EQ(w3.size(), 1u);
    EXPECT_TRUE(m.Aangevinkt(StapRelaties, c2[0]));
    EXPECT_FALSE(m.Aangevinkt(StapRelaties, c1[0]));
    EXPECT_TRUE(m.Aangevinkt(StapRelaties, w3[0]));

    // Confirmed as it stands, the person tab gives the person to keep the first name.
    ASSERT_TRUE(m.Bevestig(StapPersoon).gelukt);
    EXPECT_EQ(t.db().kopieerPersoon(t.K).VoornaamId, t.db().kopieerPersoon(t.D).VoornaamId);
    // Without this line, two empty first names would satisfy the comparison above.
    EXPECT_NE(t.db().kopieerPersoon(t.K).VoornaamId, 0);
}

TEST(ClsSamenvoegen, EachParentRowStartsTickedOnlyWhenItBringsAParentThePersonToKeepLacks)
{
    const struct {
        const char* naam;
        bool eigenVader;        // the person to keep has a father of its own
        bool zelfdeVader;       // ... who is the other's father
        bool moeder;            // the person to delete has a mother, the person to keep none
        // Index 0 belongs to row 1 of the tab and index 1 to row 2.
        std::array<bool, 2> aangevinkt;   // the father's and the mother's rows
    } gevallen[] = {
        {"a father the person to keep lacks", false, false, false, {true, false}},
        {"another father than the person to keep's", true, false, false, {false, false}},
        {"another father and a mother the person to keep lacks", true, false, true, {false, true}},
        {"the same father and a mother the person to keep lacks", true, true, true, {false, true}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Samenvoegboom t;
        const uint32_t k = t.persoon(u"Piet"_s);
        const uint32_t d = t.persoon(u"Piet"_s);
        const uint32_t moeder = t.persoon(u"Moeder"_s, P::Vrouw);
        // The shared father goes first: in the last case eigenVader is true as well, but no
        // separate father may be made there.
        const uint32_t eigenVader = g.zelfdeVader ? t.F : g.eigenVader ? t.persoon(u"Vader"_s) : 0;
        // Each parent link gets a relation of its own, so father and mother are not a couple here
        // and bringing one of them does not involve the other.
        Databasetest::kind(t.db(), d, t.F, t.db().nieuwRelatieRecord());
        if (g.moeder)
            Databasetest::kind(t.db(), d, moeder, t.db().nieuwRelatieRecord());
        if (eigenVader != 0)
            Databasetest::kind(t.db(), k, eigenVader, t.db().nieuwRelatieRecord());
        ClsSamenvoegen m(t.db());
        m.zetPersonen(k, d);
        m.AllesVullen();
        EXPECT_EQ(m.Aangevinkt(StapOuders, 1), g.aangevinkt[0]);
        EXPECT_EQ(m.Aangevinkt(StapOuders, 2), g.aangevinkt[1]);
        EXPECT_EQ(m.MagWijzigen(StapOuders, 1), !g.zelfdeVader);   // the father both have: nothing to take
        EXPECT_EQ(m.MagWijzigen(StapOuders, 2), g.moeder);
        // Confirmed with the starting ticks, so the links below show what happens when the user
        // changes nothing.
        ASSERT_TRUE(m.Bevestig(StapOuders).gelukt);
        const auto links = t.db().koppelingen.records();
        const auto vaders = std::count_if(links.begin(), links.end(), [&](const ClsKoppelingRecord& l) {
            return l.Persoon1Id == k && l.Persoon2Id == t.F && l.KoppelingRol == 2;
        });
        // Counts the links from k to F. Without a father of his own he gets F, which gives 1. With
        // another father the row stays unticked, which gives 0. If F was already his father it
        // must remain 1, although both persons bring the same link.
        EXPECT_EQ(vaders, g.eigenVader && !g.zelfdeVader ? 0 : 1);   // the same father once, not twice
        EXPECT_TRUE(eigenVader == 0 || t.heeft(k, eigenVader, 2));
        EXPECT_EQ(t.heeft(k, moeder, 2), g.moeder);
        // Holds in every case: either d never had this mother, or her link has moved to k.
        EXPECT_EQ(t.heeft(d, moeder, 2), false);
        EXPECT_EQ(t.samenhangsfouten().join(u"; "_s).toStdString(), "");
    }
}

// Uses the starting state, in which nothing has been taken over, to see that each kind of loss
// gets a line, and that what both persons share gets none. The last part shows the opposite end:
// once nothing would be lost, the question is empty.
TEST(ClsSamenvoegen, BeforeTheDeleteEverythingNotTakenOverIsNamedAndNothingWhenAllWas)
{
    Samenvoegboom t;
    ClsSamenvoegen m = geopend(t);
    // Fetched once, before any confirmation; the checks up to the question all read this list.
    const QStringList regels = m.NietOvergenomen();
    const auto heeft = [&regels](const QString& begin, const QString& ook = QString()) {
        // Both conditions must hold for one and the same line, so a label in one line and a name
        // in another do not count as a match.
        return std::any_of(regels.begin(), regels.end(), [&](const QString& r) { return r.startsWith(begin) && r.contains(ook); });
    };
    const auto id = [](uint32_t p) { return u"Id %1; "_s.arg(p); };
    EXPECT_TRUE(heeft(u"Getuige: "_s, id(t.W1))) << regels.join(u'\n').toStdString();
    EXPECT_TRUE(heeft(u"Getuige: "_s, id(t.W2)));
    EXPECT_TRUE(heeft(u"Ouder: "_s + id(t.F)));
    EXPECT_TRUE(heeft(u"Ouder: "_s + id(t.A), u"[adoptie]"_s));   // a parent no tab shows
    EXPECT_TRUE(heeft(u"Relatie met: "_s + id(t.M)));
    EXPECT_TRUE(heeft(u"Relatie met: "_s + id(t.Z)));
    for (const uint32_t kind : {t.C2, t.C3, t.C4})
        EXPECT_TRUE(heeft(u"Kind: "_s + id(kind))) << kind;
    EXPECT_FALSE(heeft(u"Kind: "_s + id(t.C1)));   // the person to keep's child as well
    EXPECT_TRUE(heeft(u"Feit: "_s, u"feit van D"_s));
    EXPECT_FALSE(heeft(u"Feit: "_s, u"eigen feit"_s));
    EXPECT_TRUE(heeft(u"Getuigenrol: "_s, id(t.X)));
    EXPECT_TRUE(heeft(u"Materiaal: portret.jpg"_s));
    EXPECT_FALSE(heeft(u"Materiaal: eigen.jpg"_s));
    EXPECT_FALSE(heeft(u"Voornamen"_s));   // both are "Jan"
    const QString vraag = m.Verwijdervraag();
    EXPECT_TRUE(vraag.startsWith(u"Van de te verwijderen persoon is het volgende niet overgenomen"_s));
    EXPECT_TRUE(vraag.contains(u"- Materiaal: portret.jpg\n"_s));
    EXPECT_TRUE(vraag.endsWith(u"De te verwijderen persoon toch verwijderen?"_s));

    // What a tab took over is no longer named.
    ASSERT_TRUE(m.Bevestig(StapMateriaal).gelukt);
    EXPECT_FALSE(m.NietOvergenomen().join(u'\n').contains(u"Materiaal: "_s));

    // A person to delete without anything the person to keep lacks: no question.
    const uint32_t k = t.persoon(u"Piet"_s);
    // An empty first name, so that the father is the only thing this person could lose.
    const uint32_t d = t.persoon(u""_s);
    Databasetest::kind(t.db(), d, t.F, t.db().nieuwRelatieRecord());
    m.zetPersonen(k, d);
    m.AllesVullen();
    EXPECT_FALSE(m.Verwijdervraag().isEmpty());
    ASSERT_TRUE(m.Bevestig(StapOuders).gelukt);   // the father, ticked at the start
    EXPECT_EQ(m.Verwijdervraag().toStdString(), "");
}

namespace {

// A small tree of one kin pair: the person to keep, the person to delete, and the kin
// between them; every person "Vries".
struct Verwantengeval {
    const char* naam;
    QString woord;   // what the person to delete is of the person to keep
    // Returns the person to keep first and the person to delete second. The order decides the
    // word: the same grandfather and grandson give "grootvader" one way round and "kleinzoon" the
    // other.
    std::function<std::pair<uint32_t, uint32_t>(Samenvoegboom&)> bouw;
    // Why the father's and the mother's rows of the parents tab cannot be ticked; empty
    // where they can.
    std::array<QString, 2> ouderredenen{};
};

// Persons of a kin case are added beside the fixture's own, which play no part.
std::vector<Verwantengeval> verwantengevallen()
{
    using Databasetest::kind;
    using Databasetest::trouw;
    return {
        {"grandfather and grandson", u"grootvader"_s,
         [](Samenvoegboom& t) {
             const uint32_t g = t.persoon(u"Jan"_s), f = t.persoon(u"Klaas"_s), s = t.persoon(u"Jan"_s);
             const uint32_t oma = t.persoon(u"Grietje"_s, P::Vrouw);
             const uint32_t r = trouw(t.db(), g, oma);
             kind(t.db(), f, g, r);
             kind(t.db(), f, oma, r);
             kind(t.db(), s, f, t.db().nieuwRelatieRecord());
             // The grandson is kept. The grandfather's wife must not be offered as a partner on
             // the relations tab, because she is the grandson's own grandmother.
             return std::pair{s, g};
         }},
        {"grandson kept by his grandfather", u"kleinzoon"_s,
         [](Samenvoegboom& t) {
             const uint32_t g = t.persoon(u"Jan"_s), f = t.persoon(u"Klaas"_s), s = t.persoon(u"Jan"_s);
             kind(t.db(), f, g, t.db().nieuwRelatieRecord());
             kind(t.db(), s, f, t.db().nieuwRelatieRecord());
             // The grandson's father is the grandfather's son. Taking that father over would make
             // the line run from g to f and back to g, which is what the reason on the father's
             // row says.
             return std::pair{g, s};
         },
         {u"kan niet: zou zijn eigen grootvader worden"_s, QString()}},
        {"grandson with a mother of no kin, kept by his grandfather", u"kleinzoon"_s,
         [](Samenvoegboom& t) {
             const uint32_t g = t.persoon(u"Jan"_s), f = t.persoon(u"Klaas"_s), s = t.persoon(u"Jan"_s);
             const uint32_t mo = t.persoon(u"Trijn"_s, P::Vrouw);
             kind(t.db(), f, g, t.db().nieuwRelatieRecord());
             kind(t.db(), s, f, t.db().nieuwRelatieRecord());
             // In a relation of her own, so nothing ties her to the father. She can be brought to
             // the grandfather although the father's row is locked.
             kind(t.db(), s, mo, t.db().nieuwRelatieRecord());
             return std::pair{g, s};
         },
         {u"kan niet: zou zijn eigen grootvader worden"_s, QString()}},
        {"grandson whose mother is his father's wife, kept by his grandfather", u"kleinzoon"_s,
         [](Samenvoegboom& t) {
             const uint32_t g = t.persoon(u"Jan"_s), f = t.persoon(u"Klaas"_s), s = t.persoon(u"Jan"_s);
             const uint32_t mo = t.persoon(u"Trijn"_s, P::Vrouw);
             kind(t.db(), f, g, t.db().nieuwRelatieRecord());
             // The only difference with the case before: the mother is now married to the father.
             // As the grandfather's mother she would make her husband, his own son, his
             // stepfather, so her row is locked too.
             const uint32_t r = trouw(t.db(), f, mo);
             kind(t.db(), s, f, r);
             kind(t.db(), s, mo, r);
             return std::pair{g, s};
         },
         {u"kan niet: zou zijn eigen grootvader worden"_s, u"kan niet: zijn zoon zou zijn stiefvader worden"_s}},
        {"father and son, with the son's mother as the father's wife", u"vader"_s,
         [](Samenvoegboom& t) {
             const uint32_t f = t.persoon(u"Jan"_s), s = t.persoon(u"Jan"_s), mo = t.persoon(u"Marie"_s, P::Vrouw);
             const uint32_t r = trouw(t.db(), f, mo);
             kind(t.db(), s, f, r);
             kind(t.db(), s, mo, r);
             return std::pair{s, f};
         }},
        {"son kept by his father", u"zoon"_s,
         [](Samenvoegboom& t) {
             const uint32_t f = t.persoon(u"Jan"_s), s = t.persoon(u"Jan"_s), mo = t.persoon(u"Marie"_s, P::Vrouw);
             const uint32_t r = trouw(t.db(), f, mo);
             kind(t.db(), s, f, r);
             kind(t.db(), s, mo, r);
             // The father of the person to delete is the person to keep himself, and no reason is
             // expected on that row. The mother is his wife; as his mother she would make him the
             // husband of his own mother, hence his own stepson.
             return std::pair{f, s};
         },
         {QString(), u"kan niet: zou zijn eigen stiefzoon worden"_s}},
        {"partners", u"partner"_s,
         [](Samenvoegboom& t) {
             const uint32_t a = t.persoon(u"Jan"_s), b = t.persoon(u"Jo"_s, P::Vrouw);
             trouw(t.db(), a, b);
             return std::pair{a, b};
         }},
        {"a partner's father", u"schoonvader"_s,
         [](Samenvoegboom& t) {
             const uint32_t k = t.persoon(u"Jan"_s), w = t.persoon(u"Wil"_s, P::Vrouw), d = t.persoon(u"Jan"_s);
             trouw(t.db(), k, w);
             kind(t.db(), w, d, t.db().nieuwRelatieRecord());
             return std::pair{k, d};
         }},
        {"a stepfather, the mother's second husband", u"stiefvader"_s,
         [](Samenvoegboom& t) {
             const uint32_t k = t.persoon(u"Jan"_s), mo = t.persoon(u"Marie"_s, P::Vrouw), d = t.persoon(u"Jan"_s);
             kind(t.db(), k, mo, t.db().nieuwRelatieRecord());
             trouw(t.db(), d, mo);
             // The mother has k in a relation of her own and d is only married to her, so the word
             // must be found through the marriage and not through a parent link.
             return std::pair{k, d};
         }},
    };
}

// Whether the person is his own ancestor or the partner of one of his ancestors or
// descendants, or anyone of the tree the partner of his own ancestor.
QString eigenVerwant(Samenvoegboom& t, uint32_t p)
{
    ClsDatabase& db = t.db();
    // Collects everyone reachable through parent links, or through child links when omhoog is
    // false. The starting person is not put in the set beforehand, so finding him in the result
    // means that the line comes back to him: with g to f and f to g, the walk from g gives f and
    // g.
    const auto lijn = [&db](uint32_t van, bool omhoog) {
        std::set<uint32_t> bereikt;
        std::vector<uint32_t> rand{van};
        while (!rand.empty()) {
            const uint32_t x = rand.back();
            rand.pop_back();
            for (const ClsPersoonKoppeling& o : omhoog ? ZoekKoppelingen2(db, x) : ZoekKoppelingen3(db, x, false))
                if (bereikt.insert(o.Koppeling.Persoon2Id).second)
                    rand.push_back(o.Koppeling.Persoon2Id);
        }
        return bereikt;
    };
    const std::set<uint32_t> voorouders = lijn(p, true);
    if (voorouders.contains(p))
        return u"his own ancestor"_s;
    const std::set<uint32_t> nakomelingen = lijn(p, false);
    // Follows the partner links, because a person can be free of circles in his line and still be
    // married to an ancestor or descendant.
    for (const ClsPersoonKoppeling& partner : ZoekKoppelingen1(db, p, false)) {
        const uint32_t q = partner.Koppeling.Persoon2Id;
        if (voorouders.contains(q) || nakomelingen.contains(q))
            return u"the partner of his ancestor or descendant %1"_s.arg(q);
    }
    // Takes the persons who have at least one link of their own; somebody without links has
    // neither ancestors nor a partner to check. This looks at the whole tree, since a merge can
    // also turn a relative of the merged person into kin of himself.
    std::set<uint32_t> iedereen;
    for (const ClsKoppelingRecord& k : db.koppelingen.records())
        iedereen.insert(k.Persoon1Id);
    for (const uint32_t x : iedereen) {
        const std::set<uint32_t> boven = lijn(x, true);
        for (const ClsPersoonKoppeling& partner : ZoekKoppelingen1(db, x, false))
            if (boven.contains(partner.Koppeling.Persoon2Id))
                return u"%1 the partner of his ancestor %2"_s.arg(x).arg(partner.Koppeling.Persoon2Id);
    }
    return {};
}

} // namespace

// Runs each kin case through all tabs and the delete, and judges the finished tree with
// eigenVerwant instead of trusting the reasons the model gives. It also guards against too much
// locking: a parent who does no harm must be offered, ticked and still present at the end.
TEST(ClsSamenvoegen, KinAreNamedAndNoTabTicksOrTakesALinkThatMakesThePersonHisOwnKin)
{
    for (const Verwantengeval& g : verwantengevallen()) {
        SCOPED_TRACE(g.naam);
        // First as the tabs start, then with every box ticked that can be: neither makes kin.
        for (const bool alles : {false, true}) {
            // A new tree for each of the two runs, because the confirmations and the delete write
            // to it.
            Samenvoegboom t2;
            const auto [k2, d2] = g.bouw(t2);
            ClsSamenvoegen m2(t2.db());
            m2.zetPersonen(k2, d2);
            m2.AllesVullen();
            EXPECT_EQ(m2.Verwantschap(), g.woord);
            EXPECT_TRUE(m2.Verwantschapsvraag().contains(u") is de "_s + g.woord + u" van de te behouden persoon"_s))
                << m2.Verwantschapsvraag().toStdString();
            EXPECT_FALSE(m2.Verwantschapsvraag().contains(u" )"_s)) << m2.Verwantschapsvraag().toStdString();
            // Only the parent who would make kin is locked, with the reason; the other one
            // is brought as any parent the person to keep lacks.
            std::vector<uint32_t> gebracht;
            // Looked at before anything is confirmed, while ouders1 and ouders2 still show the
            // pair as it was opened.
            for (const int rij : {1, 2}) {
                const QString reden = m2.Blokkering(StapOuders, rij);
                EXPECT_EQ(reden.toStdString(), g.ouderredenen[size_t(rij - 1)].toStdString()) << rij;
                const ClsPersoonKoppeling* ouder = nullptr;
                for (const ClsPersoonKoppeling& o : m2.ouders2)
                    if (o.Persoon.Geslacht == (rij == 1 ? P::Man : P::Vrouw))
                        ouder = &o;
                // With a parent of that sex already there, the row would be a replacement, so no
                // starting tick is expected.
                const bool heeftAl = std::any_of(m2.ouders1.begin(), m2.ouders1.end(), [&](const ClsPersoonKoppeling& o) {
                    return o.Persoon.Geslacht == (rij == 1 ? P::Man : P::Vrouw);
                });
                if (!reden.isEmpty() || ouder == nullptr || heeftAl)
                    continue;
                EXPECT_TRUE(m2.MagWijzigen(StapOuders, rij)) << rij;
                EXPECT_TRUE(m2.Aangevinkt(StapOuders, rij)) << rij;
                // Remembered for the check after the delete, when the person to delete and his
                // links can no longer be asked.
                gebracht.push_back(ouder->Koppeling.Persoon2Id);
            }
            for (int stap = 0; stap < AantalGridstappen; ++stap) {
                // Filled again just before its turn, so that the tab takes into account what the
                // earlier tabs have written.
                m2.Vul(stap);
                if (stap == StapRelaties)
                    for (int i = 0; i < int(m2.relaties1.size()); ++i)
                        if (ClsSamenvoegen::IsToegevoegdePartner(m2.relaties1[size_t(i)]))
                            ADD_FAILURE() << "the partner " << m2.relaties1[size_t(i)].Koppeling.Persoon2Id << " is offered";
                if (alles)
                    vinkAlles(m2, stap);
                ASSERT_TRUE(m2.Bevestig(stap).gelukt) << stap;
            }
            ASSERT_TRUE(m2.VerwijderPersoon2());
            EXPECT_EQ(eigenVerwant(t2, k2).toStdString(), "") << (alles ? "all ticked" : "as ticked at the start");
            for (const uint32_t ouder : gebracht) {
                // ... as the child of that parent alone when the other of their relation is not his.
                const ClsKoppelingRecord l = t2.link(k2, ouder, NsKoppelingrollen::Ouder);
                EXPECT_NE(l.Persoon1Id, 0u) << ouder;
                ClsRelatieRecord relatie;
                if (l.Persoon1Id != 0 && t2.db().relatieStore.lees(l.RelatieId, relatie)) {
                    // A parent link names a relation, and that relation names its partners. If one
                    // of them is not a parent of the person kept, he would be listed as the child
                    // of a couple he only half belongs to. Zero is the empty place in a relation
                    // with one partner.
                    for (const uint32_t partner : {relatie.Persoon1Id, relatie.Persoon2Id})
                        EXPECT_TRUE(partner == 0 || t2.heeft(k2, partner, NsKoppelingrollen::Ouder)) << partner;
                }
            }
            EXPECT_EQ(t2.samenhangsfouten().join(u'\n').toStdString(), "");
        }
    }
    // Two persons of one name who are no kin are merged without the question.
    Samenvoegboom t;
    ClsSamenvoegen m = geopend(t);
    EXPECT_EQ(m.Verwantschap(), QString());
    EXPECT_EQ(m.Verwantschapsvraag(), QString());
}

// Follows one merge to its end with values that conflict: a birth date that is replaced, a note
// that is joined, a flag left behind, a group membership and a group rule. The question before the
// delete has to name what is lost on either side, and the delete itself hands the group and the
// rule to the person kept.
TEST(ClsSamenvoegen, TheLastQuestionNamesWhatEitherRecordLosesAndTheKeptOneJoinsTheNoteAndTakesTheGroups)
{
    Samenvoegboom t;
    ClsDatabase& db = t.db();
    // Reads the stored record anew for each change, so the old version passed to the write is the
    // current one.
    const auto wijzig = [&db](uint32_t id, const std::function<void(P&)>& zet) {
        const P oud = db.kopieerPersoon(id);
        P nieuw = oud;
        zet(nieuw);
        ASSERT_TRUE(db.schrijfPersoon(oud, nieuw, true));
    };
    const QString eigenNotitie = u"Woonde in Leiden.\r\nBron in GEDCOM: Doopboek Leiden"_s;
    wijzig(t.K, [&](P& p) {
        p.DatumGeboorte = ClsDatum::Maak(1, 5, 1850);
        p.NotitieIdPersoon = int32_t(db.notities.tekstId(eigenNotitie, true));
    });
    wijzig(t.D, [&](P& p) {
        p.DatumGeboorte = ClsDatum::Maak(2, 5, 1850);
        p.NotitieIdPersoon = int32_t(db.notities.tekstId(u"Smid van beroep."_s, true));
        p.zetVlag(P::CheckGeboorte, true);
    });
    const auto groep = [&db](const QString& naam) {
        ClsGroepRecord g;
        g.zetSoort(ClsGroepRecord::Selectiegroep);
        g.NaamId = db.groepteksten.tekstId(naam, true);
        EXPECT_TRUE(db.voegGroepToe(g));
        return g.Id;
    };
    const uint32_t smeden = groep(u"Smeden"_s);
    // Membership is a link between person and group. The rule further down is something else: it
    // belongs to the group and names the person as its starting point, so the delete has to treat
    // the two separately.
    std::vector<ClsGroepJoinRecord> lid{{t.D, Joinsoort::Persoon, smeden, Joinsoort::Groep}};
    ASSERT_TRUE(db.voegGroepLedenToe(lid));
    const uint32_t nageslacht = groep(u"Nageslacht"_s);
    ClsConditiePersoon bereik;
    bereik.Samenstelling = 1u << ClsConditiePersoon::Nageslacht;
    ASSERT_TRUE(db.voegConditieToe(nageslacht, t.D, bereik));

    ClsSamenvoegen m = geopend(t);
    const int datum = ClsSamenvoegen::RijVanPersoonveld(35);
    const int notitie = ClsSamenvoegen::RijVanPersoonveld(69);
    const int uitzoeken = ClsSamenvoegen::RijVanPersoonveld(252);
    m.ZetVink(StapPersoon, datum, true);
    m.ZetVink(StapPersoon, notitie, true);
    // Cleared explicitly, so that the flag stays with the person to delete and must turn up in the
    // question later on.
    m.ZetVink(StapPersoon, uitzoeken, false);
    // The note taken over is offered after the kept one, its citation line kept.
    EXPECT_EQ(m.CelTekst(StapPersoon, KolomPersoon1NieuweWaarde, notitie), eigenNotitie + u"\r\nSmid van beroep."_s);
    ASSERT_TRUE(m.Bevestig(StapPersoon).gelukt);
    EXPECT_EQ(db.geefTekst(Teksttabel::Notitie, uint32_t(db.kopieerPersoon(t.K).NotitieIdPersoon), false),
              eigenNotitie + u"\r\nSmid van beroep."_s);
    // Only the date is listed, with the value the person to keep had before. The note was changed
    // as well, but its old text is still part of the new one and so was not replaced.
    EXPECT_EQ(m.Vervangen(), QStringList{u"Datum geboorte: "_s + ClsDatum::Maak(1, 5, 1850).AlsTekst()});

    const QString vraag = m.Verwijdervraag();
    const struct {
        const char* wat;
        QString regel;
    } gevallen[] = {
        {"the kept record's replaced value, first", u"Van de te behouden persoon is bij het overnemen vervangen:\n- Datum geboorte: "_s},
        {"a flag of the deleted record", u"\n- Uitzoeken geboorte: ja\n"_s},
        {"the deleted record's group", u"\n- Groep: Smeden\n"_s},
        {"a group rule that names him", u"\n- Groepsregel van Nageslacht: "_s},
    };
    for (const auto& g : gevallen)
        EXPECT_TRUE(vraag.contains(g.regel)) << g.wat << "\n" << vraag.toStdString();
    // The losses of the person to keep come before those of the person to delete; they have
    // already happened when this question is put.
    EXPECT_TRUE(vraag.startsWith(gevallen[0].regel)) << vraag.toStdString();
    EXPECT_FALSE(vraag.contains(u"Notitie Persoon"_s)) << "a joined note loses nothing";

    ASSERT_TRUE(m.VerwijderPersoon2());
    EXPECT_TRUE(db.isLidVanGroep(t.K, smeden));
    const std::vector<ClsConditieRecord> regels = db.conditiesVanGroep(nageslacht);
    // One rule, so the existing one was pointed at the person kept and not added a second time;
    // its scope must be the same as before.
    ASSERT_EQ(regels.size(), 1u);
    EXPECT_EQ(uint32_t(regels[0].PersoonId), t.K);
    EXPECT_TRUE(regels[0].ConditiePersoon == bereik);
}
