// The commands of the person and witness panels on the family of the link tests: every
// link, unlink and order command leaves whole pairs that survive saving and reopening, and
// a failing file write leaves no half pair.

#include "Tabtesthulp.h"

#include "app/tabs/ClsFamiliebewerkingen.h"
#include "platform/FoutBestandsdiensten.h"
#include "store/ClsTabelFout.h"

#include <QDir>

using namespace Qt::StringLiterals;
using namespace Tabtest;
using Zet = ClsFamiliebewerkingen::Zet;
using B = ClsFamiliebewerkingen::Betrokkenheid;
using M = ClsMateriaalHoofdvenster;

namespace {

// Keeps the order of the list, so comparing two results checks at once which persons are linked
// and in what order they are shown.
std::vector<uint32_t> ids(const PersoonKoppelingVector& lijst)
{
    std::vector<uint32_t> uit;
    for (const ClsPersoonKoppeling& k : lijst)
        uit.push_back(k.Persoon.Id);
    return uit;
}

class FamilieTest : public Tabboom {
protected:
    // Built from venster and dialoog of the base class, which therefore exist before this member
    // and are destroyed after it.
    ClsFamiliebewerkingen bewerkingen{venster, dialoog};
};

} // namespace

TEST_F(FamilieTest, APartnerLinkedAndMovedInOwnOrderKeepsItsPlaceAfterReopening)
{
    const uint32_t eva = nieuwePersoon(u"Eva"_s, ClsPersoonRecord::Vrouw);
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    // The answer has to be in the script before the command runs, because KoppelPartner shows the
    // dialog and handles the result within the one call.
    dialoog.antwoorden.push_back({1, eva, 2});
    bewerkingen.KoppelPartner();
    ASSERT_EQ(dialoog.getoond.size(), 1u);
    EXPECT_EQ(dialoog.getoond[0].persoon.Geslacht, ClsPersoonRecord::Vrouw);   // the opposite of Jan
    EXPECT_EQ(dialoog.helpcontexten[0], ClsFamiliebewerkingen::HelpPartner);
    // The fixture gives Jan two partners, so Eva makes the third. The fatal check comes first
    // because index 2 is used further on.
    ASSERT_EQ(v.partners.size(), 3u);
    EXPECT_EQ(v.huidigeRelatie().Persoon.Id, eva);   // the new relation is current

    bewerkingen.PartnersHandmatig();
    // Read after the switch to the own order, so the expectation below rests on what is shown then
    // and not on an assumed sorting of the three partners.
    const std::vector<uint32_t> getoond = ids(v.partners);
    // "Bovenaan" on the third: third, first, second.
    v.KiesRelatie(86, 2);
    bewerkingen.VerplaatsPartner(Zet::Bovenaan);
    // With a, b, c shown, moving row 2 to the top must give c, a, b. Exchanging the first and the
    // last would give c, b, a and fail here.
    const std::vector<uint32_t> verwacht{getoond[2], getoond[0], getoond[1]};
    EXPECT_EQ(ids(v.partners), verwacht);
    EXPECT_TRUE(halveParen(*db).isEmpty()) << halveParen(*db).join(u"; "_s).toStdString();

    // After reopening, the tests read through venster.view and leave the reference v alone, which
    // was taken before the tree was closed.
    bewaarEnHeropen();
    EXPECT_EQ(ids(venster.view->partners), verwacht);
    EXPECT_TRUE(halveParen(*db).isEmpty());
}

TEST_F(FamilieTest, PartnerRefusalsShowTheDialogAgainOnlyAfterVolgende)
{
    toon(familie.jan);
    // Both answers choose Jan himself and both are refused. Only the first, with result 4, brings
    // the dialog back; after the second, with result 1, the command ends although nothing was
    // linked.
    dialoog.antwoorden = {{4, familie.jan}, {1, familie.jan}};
    bewerkingen.KoppelPartner();
    EXPECT_EQ(dialoog.getoond.size(), 2u);
    // Each refused answer gives its own message, so two answers give two.
    ASSERT_EQ(boom.diensten().meldingen().size(), 2u);
    EXPECT_EQ(boom.diensten().meldingen()[0].tekst, u"Persoon kan geen partner van zichzelf zijn"_s);
    EXPECT_EQ(venster.view->partners.size(), 2u);
}

TEST_F(FamilieTest, UnlinkingAPartnerMovesTheMaterialOfAllFourRelationEventsToThePersons)
{
    const uint32_t eva = nieuwePersoon(u"Eva"_s, ClsPersoonRecord::Vrouw);
    ClsPersoonHoofdvenster& v = toon(familie.klaas);
    dialoog.antwoorden.push_back({1, eva, 0});
    bewerkingen.KoppelPartner();
    ASSERT_EQ(v.partners.size(), 1u);
    // Taken while the link still exists: the material below is attached to the events of this
    // relation by its id, and the unlinking empties v.partners.
    const uint32_t relatie = v.partners[0].Koppeling.RelatieId;
    int volgorde = 0;
    // Every code gets a file for each of the two persons, for example k123.jpg for Klaas and
    // e123.jpg for Eva. That makes eight links with separate files, four on each side.
    for (const int32_t code : {123, 130, 277, 278}) {
        koppelMateriaal(familie.klaas, u"k%1.jpg"_s.arg(code), code, relatie, volgorde++);
        koppelMateriaal(eva, u"e%1.jpg"_s.arg(code), code, relatie, 0);
    }
    // The reply is scripted before the command, as the question is put and answered inside
    // OntkoppelPartner.
    boom.diensten().antwoord(Antwoord::Ja);
    bewerkingen.OntkoppelPartner();
    ASSERT_FALSE(boom.diensten().vragen().isEmpty());
    EXPECT_TRUE(boom.diensten().vragen().back().tekst.startsWith(u"Koppeling opheffen met partner "_s));
    EXPECT_TRUE(boom.diensten().vragen().back().tekst.endsWith(u" ?"_s));
    EXPECT_TRUE(v.partners.empty());
    // Both sides are checked, because the command runs from Klaas but must move the material of
    // Eva as well.
    for (const uint32_t persoon : {familie.klaas, eva}) {
        const auto koppelingen = db->materiaalKoppelingen(persoon, 1);
        // Still four links: the material is kept when the relation goes, and only the event it
        // belongs to changes.
        ASSERT_EQ(koppelingen.size(), 4u);
        for (const auto& k : koppelingen) {
            EXPECT_EQ(k.MateriaalGebeurtenis, M::GebeurtenisPersoon);
            // The event id changes from the relation's id to the id of the link's own person.
            // Eva's files must point at Eva and not at Klaas, from whose page the unlinking was
            // done.
            EXPECT_EQ(k.GebeurtenisId, persoon);
        }
    }
    EXPECT_TRUE(halveParen(*db).isEmpty()) << halveParen(*db).join(u"; "_s).toStdString();
}

TEST_F(FamilieTest, TheUnlinkQuestionNamesTheParentAndTheChildByTheLinkAlsoForAParentWithoutAPartner)
{
    const uint32_t trijntje = nieuwePersoon(u"Trijntje"_s, ClsPersoonRecord::Vrouw, 1800);
    const uint32_t willem = nieuwePersoon(u"Willem"_s, ClsPersoonRecord::Man, 1825);
    // The child gets a new relation record to which only the mother is linked. This gives a parent
    // with a child but without a partner.
    Databasetest::kind(*db, willem, trijntje, db->nieuwRelatieRecord());
    // Both names are made before any unlinking, with the same database call, so the test compares
    // the wording of the question and does not fix the format of a name.
    const QString ouder = db->naamTekst(db->leesPersoon(trijntje), 3, false);
    const QString kind = db->naamTekst(db->leesPersoon(willem), 3, false);

    // From the parent's children, with no partner current.
    ClsPersoonHoofdvenster& v = toon(trijntje);
    ASSERT_TRUE(v.partners.empty());
    ASSERT_EQ(v.kinderen.size(), 1u);
    // Declining leaves the link in place, which the second half needs to unlink the same pair from
    // the other side.
    boom.diensten().antwoord(Antwoord::Nee);
    bewerkingen.OntkoppelKind(0);
    ASSERT_FALSE(boom.diensten().vragen().isEmpty());
    EXPECT_EQ(boom.diensten().vragen().back().tekst, u"Koppeling opheffen tussen ouder "_s + ouder + u" en kind "_s + kind + u"?"_s);
    EXPECT_EQ(v.kinderen.size(), 1u);

    // From the child's parents.
    toon(willem);
    // Another person is shown now, so the lists are read from the current view.
    ASSERT_EQ(venster.view->ouders.size(), 1u);
    boom.diensten().antwoord(Antwoord::Ja);
    bewerkingen.OntkoppelOuder(0);
    // From this side the child is named first and the parent second, the reverse of the question
    // asked on the parent's page.
    EXPECT_EQ(boom.diensten().vragen().back().tekst, u"Koppeling opheffen tussen kind "_s + kind + u" en ouder "_s + ouder + u"?"_s);
    EXPECT_TRUE(venster.view->ouders.empty());
    EXPECT_TRUE(halveParen(*db).isEmpty()) << halveParen(*db).join(u"; "_s).toStdString();
}

TEST_F(FamilieTest, APartnerWithCommonChildrenIsNotUnlinked)
{
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    // No reply is scripted: the refusal has to come as a message, before anything is asked.
    bewerkingen.OntkoppelPartner();
    ASSERT_EQ(boom.diensten().meldingen().size(), 1u);
    EXPECT_EQ(boom.diensten().meldingen()[0].tekst,
              u"Er zijn kinderen aan deze relatie gekoppeld.\r\nOntkoppelen van deze partner is niet mogelijk."_s);
    EXPECT_EQ(v.partners.size(), 2u);
}

TEST_F(FamilieTest, TheOwnOrderSwitchKeepsTheChildrenAsShownAndMovesTheRightOne)
{
    // A child born before the others but with the highest id: shown first.
    const uint32_t oudste = nieuwePersoon(u"Oudste"_s, ClsPersoonRecord::Man, 1920);
    // The child is linked to each parent separately, both times under relation r1, so that it
    // belongs to the couple like their other children.
    Databasetest::kind(*db, oudste, familie.jan, familie.r1);
    Databasetest::kind(*db, oudste, familie.marie, familie.r1);
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    const std::vector<uint32_t> getoond = ids(v.kinderen);
    // Makes sure that the shown order differs from the order of the ids. Without this, a switch
    // that numbered the children by id could pass unnoticed.
    ASSERT_EQ(getoond.front(), oudste);

    bewerkingen.KinderenHandmatig();
    // Switching to the own order may move nothing by itself: the order on the screen becomes the
    // stored order.
    EXPECT_EQ(ids(v.kinderen), getoond);
    EXPECT_TRUE(v.persoon.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen));
    // Up on the third child exchanges it with the second, nothing else.
    const int kies = bewerkingen.VerplaatsKind(Zet::Naarboven, 2);
    // The command returns the row where the moved child now stands, here 2 - 1 = 1, so that the
    // caller can keep it selected.
    EXPECT_EQ(kies, 1);
    std::vector<uint32_t> verwacht = getoond;
    std::swap(verwacht[1], verwacht[2]);
    EXPECT_EQ(ids(v.kinderen), verwacht);
    // "Bovenaan" on the last makes it first and keeps the others in their order.
    bewerkingen.VerplaatsKind(Zet::Bovenaan, int(verwacht.size()) - 1);
    // Rotating over reverse iterators brings the last element to the front: a, b, c, d becomes d,
    // a, b, c. It is the same move that the command made.
    std::rotate(verwacht.rbegin(), verwacht.rbegin() + 1, verwacht.rend());
    EXPECT_EQ(ids(v.kinderen), verwacht);
    EXPECT_TRUE(halveParen(*db).isEmpty());

    bewaarEnHeropen();
    EXPECT_EQ(ids(venster.view->kinderen), verwacht);
}

TEST_F(FamilieTest, YesToLinkingAChildAloneLinksItToThisParentOnly)
{
    // Klaas and Eva's relation is marked childless; a biological child asks first.
    const uint32_t eva = nieuwePersoon(u"Eva"_s, ClsPersoonRecord::Vrouw, 1936);
    ClsPersoonHoofdvenster& v = toon(familie.klaas);
    dialoog.antwoorden.push_back({1, eva, 0});
    bewerkingen.KoppelPartner();
    ASSERT_EQ(v.huidigeRelatie().Persoon.Id, eva);
    v.WijzigKeuzeveld(u"_RELACHILLESS"_s, true);
    v.Vul(false);
    // Confirms that the relation really is childless before the child is linked; otherwise the
    // question under test would not be expected.
    ASSERT_TRUE(v.relaties[0].relatie.Kinderloos());
    const uint32_t nieuw = nieuwePersoon(u"Wim"_s, ClsPersoonRecord::Man, 1960);

    // With No nothing may be linked at all, neither to Klaas nor to the pair.
    boom.diensten().antwoord(Antwoord::Nee);
    dialoog.antwoorden.push_back({1, nieuw, 0});
    bewerkingen.KoppelKind(1);
    ASSERT_EQ(boom.diensten().vragen().size(), 1u);
    EXPECT_TRUE(boom.diensten().vragen()[0].tekst.startsWith(u"De relatie met "_s));
    EXPECT_TRUE(boom.diensten().vragen()[0].tekst.contains(u"is kinderloos.\r\nKind alleen koppelen aan "_s));
    // A lookup that finds no link gives a record whose Persoon1Id is 0. The tests use this both to
    // prove that a link is absent and, with the opposite check, that it exists.
    EXPECT_EQ(db->doorloopKoppelingen(familie.klaas, nieuw, NsKoppelingrollen::Kind).Persoon1Id, 0u);

    boom.diensten().antwoord(Antwoord::Ja);
    // The first attempt used up its dialog answer, so the same child is scripted again for the
    // second.
    dialoog.antwoorden.push_back({1, nieuw, 0});
    bewerkingen.KoppelKind(1);
    EXPECT_NE(db->doorloopKoppelingen(familie.klaas, nieuw, NsKoppelingrollen::Kind).Persoon1Id, 0u);
    // Eva is the current relation, yet Yes means this parent alone, so she must not get the child.
    EXPECT_EQ(db->doorloopKoppelingen(eva, nieuw, NsKoppelingrollen::Kind).Persoon1Id, 0u);
    EXPECT_TRUE(halveParen(*db).isEmpty());
}

TEST_F(FamilieTest, AFatherIsProposedWithTheSurnameAndAParentIsLinked)
{
    const uint32_t vader = nieuwePersoon(u"Hendrik"_s, ClsPersoonRecord::Man, 1930);
    ClsPersoonHoofdvenster& v = toon(familie.lotte);
    dialoog.antwoorden.push_back({1, vader, 0});
    bewerkingen.KoppelOuder(ClsPersoonRecord::Man);
    ASSERT_EQ(dialoog.getoond.size(), 1u);
    // The dialog opens for a new father with the surname of the child already filled in.
    EXPECT_EQ(dialoog.getoond[0].persoon.AchternaamId, v.persoon.AchternaamId);
    EXPECT_EQ(dialoog.helpcontexten[0], ClsFamiliebewerkingen::HelpOuder);
    EXPECT_NE(db->doorloopKoppelingen(familie.lotte, vader, NsKoppelingrollen::Ouder).Persoon1Id, 0u);
    // This answer links nobody. It serves only to open the dialog for a mother, so that the
    // proposal can be looked at.
    dialoog.antwoorden.push_back({2, 0});
    bewerkingen.KoppelOuder(ClsPersoonRecord::Vrouw);
    // For a mother no surname is proposed: the id is 0.
    EXPECT_EQ(dialoog.getoond.back().persoon.AchternaamId, 0);
    EXPECT_TRUE(halveParen(*db).isEmpty());
}

TEST_F(FamilieTest, WitnessesAreLinkedInEveryRoleAndTheirRolesChange)
{
    const uint32_t getuige = nieuwePersoon(u"Getuige"_s, ClsPersoonRecord::Man);
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    // The same person is linked in every role of the set. The role is part of what identifies a
    // link, so these links stand beside each other and do not replace one another.
    for (const int rol : NsKoppelingrollen::RolSetGeboorte) {
        dialoog.antwoorden.push_back({1, getuige, 0});
        bewerkingen.NieuweBetrokkene(B::Geboorte, rol);
    }
    for (const int rol : NsKoppelingrollen::RolSetOverlijden) {
        dialoog.antwoorden.push_back({1, getuige, 0});
        bewerkingen.NieuweBetrokkene(B::Overlijden, rol);
    }
    // Witnesses of a relation are stored with the current relation, so one has to be chosen before
    // the loop. Without a current relation the command does nothing.
    v.KiesRelatie(86, 0);
    for (const int rol : NsKoppelingrollen::RolSetRelatie) {
        dialoog.antwoorden.push_back({1, getuige, 0});
        bewerkingen.NieuweBetrokkene(B::Relatie, rol);
    }
    EXPECT_EQ(v.getuigenGeboorte.size(), 9u);
    EXPECT_EQ(v.relaties[0].getuigen.size(), 8u);
    // A godparent: pair 27 / 28, certain, kind 0, no relation.
    const ClsKoppelingRecord peet = db->doorloopKoppelingen(familie.jan, getuige, 27);
    EXPECT_EQ(peet.Zekerheid, 0);
    EXPECT_EQ(peet.Koppelingsoort, 0);
    EXPECT_EQ(peet.RelatieId, 0u);
    EXPECT_NE(db->doorloopKoppelingen(getuige, familie.jan, 28).Persoon1Id, 0u);
    // The relation's witnesses hang under its first person, with its id.
    EXPECT_EQ(db->doorloopKoppelingen(familie.jan, getuige, 7).RelatieId, familie.r1);

    // A funeral director becomes the officiant: 39/40 becomes 41/42.
    size_t rij = 0;
    // The row is looked up by its role, so the test does not depend on how the witnesses are
    // sorted.
    while (rij < v.getuigenOverlijden.size() && v.getuigenOverlijden[rij].Koppeling.KoppelingRol != 39)
        ++rij;
    ASSERT_LT(rij, v.getuigenOverlijden.size());
    dialoog.antwoorden.clear();
    // Officiant exists already for this witness: remove it first so that the change has room.
    boom.diensten().antwoord(Antwoord::Ja);
    size_t voorganger = 0;
    while (v.getuigenOverlijden[voorganger].Koppeling.KoppelingRol != 41)
        ++voorganger;
    bewerkingen.OntkoppelBetrokkene(B::Overlijden, int(voorganger));
    // Searched again because the unlinking changed the list: if the removed row stood above this
    // one, the old index would now be one too high.
    rij = 0;
    while (v.getuigenOverlijden[rij].Koppeling.KoppelingRol != 39)
        ++rij;
    bewerkingen.WijzigRol(B::Overlijden, int(rij), 41);
    // The change of role must replace the pair. The old role is gone, and the new one is found
    // from the person (41) as well as from the witness (42).
    EXPECT_EQ(db->doorloopKoppelingen(familie.jan, getuige, 39).Persoon1Id, 0u);
    EXPECT_NE(db->doorloopKoppelingen(familie.jan, getuige, 41).Persoon1Id, 0u);
    EXPECT_NE(db->doorloopKoppelingen(getuige, familie.jan, 42).Persoon1Id, 0u);
    EXPECT_TRUE(halveParen(*db).isEmpty()) << halveParen(*db).join(u"; "_s).toStdString();

    bewaarEnHeropen();
    EXPECT_EQ(venster.view->getuigenGeboorte.size(), 9u);
    EXPECT_TRUE(halveParen(*db).isEmpty());
}

TEST_F(FamilieTest, UnlinkingABaptiserAsksWithTheRoleWord)
{
    const uint32_t doper = nieuwePersoon(u"Doper"_s, ClsPersoonRecord::Man);
    ClsPersoonHoofdvenster& v = toon(familie.kees);
    dialoog.antwoorden.push_back({1, doper, 0});
    bewerkingen.NieuweBetrokkene(B::Geboorte, 25);
    // The person may have other witnesses of the birth, so the baptiser's row is found by role 25.
    size_t rij = 0;
    while (v.getuigenGeboorte[rij].Koppeling.KoppelingRol != 25)
        ++rij;
    boom.diensten().antwoord(Antwoord::Nee);
    bewerkingen.OntkoppelBetrokkene(B::Geboorte, int(rij));
    ASSERT_EQ(boom.diensten().vragen().size(), 1u);
    EXPECT_EQ(boom.diensten().vragen()[0].tekst,
              u"Koppeling opheffen met doper "_s + db->naamTekst(db->leesPersoon(doper), 3, false) + u" ?"_s);
    EXPECT_NE(db->doorloopKoppelingen(familie.kees, doper, 25).Persoon1Id, 0u);   // declined
}

TEST_F(FamilieTest, ARelationWitnessWithoutACurrentRelationStoresNothing)
{
    ClsPersoonHoofdvenster& v = toon(familie.kees);
    ASSERT_TRUE(v.partners.empty());
    // The number of stored links before the command, to be compared afterwards: an equal count
    // shows that no half or stray link was written.
    const size_t voor = db->koppelingen.records().size();
    dialoog.antwoorden.push_back({1, familie.anna, 0});
    bewerkingen.NieuweBetrokkene(B::Relatie, 7);
    // The scripted answer would have linked Anna if the dialog had opened. The command has to stop
    // before that point.
    EXPECT_TRUE(dialoog.getoond.empty());
    EXPECT_EQ(db->koppelingen.records().size(), voor);
}

TEST_F(FamilieTest, AnInformantOfTheDeathMarksThePersonDeceased)
{
    ClsPersoonHoofdvenster& v = toon(familie.klaas);
    ASSERT_FALSE(v.persoon.vlag(ClsPersoonRecord::Overleden));
    dialoog.antwoorden.push_back({1, familie.anna, 0});
    bewerkingen.NieuweBetrokkene(B::Overlijden, 37);
    // Read from the database and not from the view, so it is the stored person that has to carry
    // the flag.
    EXPECT_TRUE(db->kopieerPersoon(familie.klaas).vlag(ClsPersoonRecord::Overleden));
    boom.diensten().antwoord(Antwoord::Ja);
    bewerkingen.OntkoppelBetrokkene(B::Overlijden, 0);
    EXPECT_TRUE(db->kopieerPersoon(familie.klaas).vlag(ClsPersoonRecord::Overleden));   // stays
}

TEST_F(FamilieTest, EachFailingWriteLeavesNoHalfPair)
{
    // Linking and unlinking a partner, linking a witness and changing its role, switching and
    // moving the children: each write of the tables fails in turn.
    const auto stappen = [this](int n) {
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        fouten.faalBij(FoutBestandsdiensten::Stap::HernoemOver, n);
        // Eva is added before the failing services are put in place, so creating her is not one of
        // the counted writes.
        const uint32_t eva = nieuwePersoon(u"Eva"_s, ClsPersoonRecord::Vrouw);
        {
            // Limited to this block, so that the saving and reopening in the loop below work with
            // the normal file services again.
            TijdelijkeBestandsdiensten actief(fouten);
            try {
                // The answers are assigned and not appended: a command that was cut off in an
                // earlier round may have left one behind.
                dialoog.antwoorden = {{1, eva, 0}};
                bewerkingen.KoppelPartner();
                dialoog.antwoorden = {{1, familie.anna, 0}};
                bewerkingen.NieuweBetrokkene(B::Geboorte, 9);
                bewerkingen.WijzigRol(B::Geboorte, 0, 21);
                bewerkingen.KinderenHandmatig();
                bewerkingen.VerplaatsKind(Zet::Onderaan, 0);
                // The new partner is current; unlinking asks, and the script says yes.
                bewerkingen.OntkoppelPartner();
            } catch (const ClsTabelFout&) {
                // a raised write ends the command; what was written stays whole
            }
        }
        // Suppose the series makes 12 renames: with n = 12 the last one fails and 12 < 12 is
        // false, with n = 13 nothing fails and 12 < 13 ends the loop.
        return fouten.aantalAanroepen(FoutBestandsdiensten::Stap::HernoemOver) < n;
    };
    // The rounds build on each other: what an earlier round managed to write stays in the tree,
    // and the next one starts from there.
    for (int n = 1;; ++n) {
        toon(familie.jan);
        const bool laatste = stappen(n);
        // Compared as text with the empty string, so that a failure prints which pairs are broken
        // and at which write. The round without a failure is checked too, before the loop ends.
        EXPECT_EQ(halveParen(*db).join(u"; "_s).toStdString(), "") << "write " << n;
        bewaarEnHeropen();
        EXPECT_EQ(halveParen(*db).join(u"; "_s).toStdString(), "") << "reopened after write " << n;
        if (laatste)
            break;
        // A stop for the case that the number of writes keeps up with n, which would otherwise
        // make the loop endless.
        ASSERT_LT(n, 80);
    }
}

TEST_F(FamilieTest, UnlinkingAPartnerWithWitnessesAsksOnlyWhenTheRelationHoldsData)
{
    const uint32_t eva = nieuwePersoon(u"Eva"_s, ClsPersoonRecord::Vrouw);
    ClsPersoonHoofdvenster& v = toon(familie.klaas);
    // The answers are used in order: the first links Eva as the partner, the second links Anna as
    // the witness of that relation.
    dialoog.antwoorden = {{1, eva, 0}, {1, familie.anna, 0}};
    bewerkingen.KoppelPartner();
    bewerkingen.NieuweBetrokkene(B::Relatie, 7);
    ASSERT_EQ(v.relaties[0].getuigen.size(), 1u);
    v.WijzigTekstveld(u"_RELAPLAC"_s, u"Delft"_s);
    v.Vul(false);
    // The place has to count as filled-in data, since that is what makes the command ask its
    // question about losing it.
    ASSERT_GT(ClsDatabase::aantalGevuldeVelden(v.relaties[0].relatie), 0u);

    boom.diensten().antwoord(Antwoord::Nee);
    bewerkingen.OntkoppelPartner();
    // One question only: declining the loss of the data ends the command, and nothing further is
    // asked.
    ASSERT_EQ(boom.diensten().vragen().size(), 1u);
    EXPECT_EQ(boom.diensten().vragen()[0].tekst,
              u"De informatie die u bij deze relatie hebt ingevoerd zal ook worden verwijderd.\r\nWilt u doorgaan?"_s);
    EXPECT_EQ(v.partners.size(), 1u);

    boom.diensten().antwoord(Antwoord::Ja);
    bewerkingen.OntkoppelPartner();
    EXPECT_TRUE(v.partners.empty());
    EXPECT_EQ(db->doorloopKoppelingen(familie.klaas, familie.anna, 7).Persoon1Id, 0u);   // the witness went too
    // The witness link is stored in both directions, role 7 from Klaas and 13 from Anna, and both
    // halves must be gone.
    EXPECT_EQ(db->doorloopKoppelingen(familie.anna, familie.klaas, 13).Persoon1Id, 0u);
    EXPECT_TRUE(halveParen(*db).isEmpty());
}
