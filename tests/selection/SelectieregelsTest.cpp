/*
 * Tests the selection rules through the services that the database calls: membership of condition
 * groups, marking for recomputation, following renamed texts, descriptions and the privacy rule.
 * The fixture installs the real rule service before it opens a database, so that writing a person
 * or renaming a text runs the evaluators. Most tests store groups with rules first, then change
 * persons, relations or texts, and read members, marks or rule texts back. The largest test builds
 * a new database for every case, because a rename changes both the records and the rules.
 */
#include "selection/Selectieregels.h"

#include "platform/Dienstvervanging.h"
#include "database/ClsDatabase.h"
#include "database/ClsSelectiediensten.h"
#include "platform/ClsDiensten.h"
#include "database/DatabaseTesthulp.h"
#include "platform/NsThreadId.h"
#include "selection/NsGroepbewerkingen.h"
#include "selection/NsGroepcommandos.h"
#include "selection/SelectieFixture.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class DienstenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
    }
    // Installed before SetUp opens the database and, being declared first, removed only after the
    // database is gone.
    const Dienstvervanging<ClsSelectiediensten*> m_regels{&ClsDiensten::selectiediensten, &Selectieregels()};

    // The group is written first because each rule record carries its id. The rules are stored in
    // the order given, which matters to tests where the position of a rule counts.
    uint32_t groep(const QString& naam, std::initializer_list<ClsConditie> regels)
    {
        ClsGroepRecord g;
        g.zetSoort(ClsGroepRecord::Selectiegroep);
        g.NaamId = db->groepteksten.tekstId(naam, true);
        EXPECT_TRUE(db->voegGroepToe(g));
        for (const ClsConditie& c : regels) {
            ClsConditieRecord r = ClsConditieRecord::ClsConditieRecordVeld(int32_t(g.Id), c);
            EXPECT_TRUE(db->voegConditieRecordToe(r));
        }
        return g.Id;
    }
    // Removes the mark for recomputation, so that a mark seen afterwards comes from the call under
    // test and not from setting up the group. The record is a copy; without writing it back the
    // stored group would keep its mark.
    void wisMarkering(uint32_t id)
    {
        ClsGroepRecord g = db->groepOpId(id);
        g.zetHerberekenen(false);
        ASSERT_TRUE(db->schrijfGroep(g));
    }

    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

} // namespace

// Groups exist before the person does, so every change of membership here results from a write and
// not from an explicit recompute.
TEST_F(DienstenTest, WritingAPersonMovesItIntoAndOutOfAConditionGroup)
{
    const uint32_t leiden = groep(u"Leidenaren"_s, {Selectietest::tekst(-982, 38, -1997, u"Leiden"_s)});
    // A group whose link rule stands second is marked as depending on links.
    const uint32_t metRelatie = groep(u"Getrouwd in Leiden"_s, {Selectietest::tekst(81, 3, -1991, u"Jansen"_s),
                                                                Selectietest::tekst(86, 93, -1988, QString())});
    const uint32_t id = db->voegPersoonToe(maakPersoon(*db, 0, u"Jansen"_s, u"Jan"_s), false);
    const ClsPersoonRecord jan = db->kopieerPersoon(id);
    EXPECT_FALSE(db->isLidVanGroep(id, leiden));

    // Writing a person takes the state before and the state after. The change is made on a copy,
    // because altering the original would leave nothing to compare with.
    ClsPersoonRecord inLeiden = jan;
    inLeiden.PlaatsIdGeboorte = int32_t(db->plaatsen.tekstId(u"Leiden"_s, true));
    ASSERT_TRUE(db->schrijfPersoon(jan, inLeiden, false));
    EXPECT_TRUE(db->isLidVanGroep(id, leiden));
    EXPECT_FALSE(db->groepOpId(leiden).herberekenen());   // its rule reads no links

    ClsPersoonRecord inDelft = db->kopieerPersoon(id);
    // The old state is copied before the place is changed; taken one line later it would already
    // name Delft.
    const ClsPersoonRecord voor = inDelft;
    inDelft.PlaatsIdGeboorte = int32_t(db->plaatsen.tekstId(u"Delft"_s, true));
    ASSERT_TRUE(db->schrijfPersoon(voor, inDelft, false));
    EXPECT_FALSE(db->isLidVanGroep(id, leiden));

    // Jansen without a relation is no member of the second group; with one he is, and
    // the group is marked because its second rule reads relations.
    EXPECT_FALSE(db->isLidVanGroep(id, metRelatie));
    const uint32_t partner = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, 0), false);
    ClsRelatieRecord r;
    r.Init(db->nieuwRelatieRecord());
    r.Persoon1Id = id;
    r.Persoon2Id = partner;
    r.PlaatsIdAanvangRelatie = db->plaatsen.tekstId(u"Leiden"_s, true);
    ASSERT_TRUE(db->schrijfRelatie(r, false));
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(id, partner, 1, r.RelatieId), false, true, true));
    // Old and new state are the same record, so no field of the person can explain the new
    // membership; only the relation stored just before can.
    const ClsPersoonRecord nu = db->kopieerPersoon(id);
    ASSERT_TRUE(db->schrijfPersoon(nu, nu, false));
    EXPECT_TRUE(db->isLidVanGroep(id, metRelatie));
    EXPECT_TRUE(db->groepOpId(metRelatie).herberekenen());
}

// A group needs recomputing only if one of its rules answers differently for the old and the new
// text. The three groups show a changed answer, an answer that is no twice, and a whole-word rule.
TEST_F(DienstenTest, RenamingAPlaceMarksExactlyTheGroupsWhoseRulesItAffects)
{
    const uint32_t leiden = groep(u"Leiden"_s, {Selectietest::tekst(-982, 38, -1991, u"Leiden"_s)});
    const uint32_t amsterdam = groep(u"Amsterdam"_s, {Selectietest::tekst(-982, 38, -1991, u"Amsterdam"_s)});
    // The last argument asks for whole words. "Leid" is part of "Leiden" but not a word in it, and
    // "Leyden" does not contain it at all, so the answer is no both times.
    const uint32_t woord = groep(u"Leid"_s, {Selectietest::tekst(-982, 38, -1991, u"Leid"_s, false, false, true)});
    for (const uint32_t g : {leiden, amsterdam, woord})
        wisMarkering(g);
    // A surname of those words changes no place rule's answer.
    EXPECT_FALSE(db->markeerGroepenNaTekstwijziging(Teksttabel::Achternaam, u"Leiden"_s, u"Leyden"_s, false));
    EXPECT_FALSE(db->groepOpId(leiden).herberekenen());
    // The rule "contains Leiden" holds for the old name and not for "Leyden", so this group is
    // marked and the call returns true.
    EXPECT_TRUE(db->markeerGroepenNaTekstwijziging(Teksttabel::Plaats, u"Leiden"_s, u"Leyden"_s, false));
    EXPECT_TRUE(db->groepOpId(leiden).herberekenen());
    EXPECT_FALSE(db->groepOpId(amsterdam).herberekenen());
    EXPECT_FALSE(db->groepOpId(woord).herberekenen());   // a whole word in neither text
    // The answer is false although the first group still has its mark: the result tells whether
    // this rename affected a group, not whether marked groups exist.
    EXPECT_FALSE(db->markeerGroepenNaTekstwijziging(Teksttabel::Plaats, u"Delft"_s, u"Gouda"_s, false));
}

// A rename of a place gives the rules that name it the new name where their answer would
// change, so the group keeps its members at its next recompute; a rule that holds for both
// names, one of another text and one of another case rule stay as they are.
TEST_F(DienstenTest, vervangTekstInConditiesGivesTheRulesThatNameARenamedTextItsNewFormSoTheirGroupKeepsItsMembers)
{
    // The label serves as group name and as message on failure. The expected membership is one
    // value for both moments, because keeping members is the point of the test.
    struct Regel {
        const char* wat;
        ClsConditie conditie;
        QString daarna;
        bool lid;   // Jan, born in the place, is a member before and after
    };
    // A rule follows when old and new name would give different answers. "Equal to Leiden" holds
    // for Leiden and not for "Leiden (ZH)", so it follows, and so does its counterpart "not equal
    // to", which turns from no to yes. "Contains Leiden" holds for both, Delft for neither, and
    // "leiden" with case sensitivity for neither; those three keep their text.
    const Regel regels[] = {
        {"is equal to", Selectietest::tekst(-982, 38, -1997, u"Leiden"_s), u"Leiden (ZH)"_s, true},
        {"is equal to, another case", Selectietest::tekst(-982, 38, -1997, u"LEIDEN"_s), u"Leiden (ZH)"_s, true},
        {"is not equal to", Selectietest::tekst(-982, 38, -1996, u"Leiden"_s), u"Leiden (ZH)"_s, false},
        {"contains, holds for both", Selectietest::tekst(-982, 38, -1991, u"Leiden"_s), u"Leiden"_s, true},
        {"another text", Selectietest::tekst(-982, 38, -1997, u"Delft"_s), u"Delft"_s, false},
        {"case-sensitive, another case", Selectietest::tekst(-982, 38, -1997, u"leiden"_s, false, true), u"leiden"_s, false},
    };
    std::vector<uint32_t> groepen;
    for (const Regel& r : regels)
        groepen.push_back(groep(QString::fromUtf8(r.wat), {r.conditie}));
    const uint32_t id = db->voegPersoonToe(maakPersoon(*db, 0, u"Jansen"_s, u"Jan"_s), false);
    ClsPersoonRecord jan = db->kopieerPersoon(id);
    jan.PlaatsIdGeboorte = int32_t(db->plaatsen.tekstId(u"Leiden"_s, true));
    // The old state is read afresh from the database, since jan already has the new place.
    ASSERT_TRUE(db->schrijfPersoon(db->kopieerPersoon(id), jan, false));
    for (size_t i = 0; i < std::size(regels); ++i)
        EXPECT_EQ(db->isLidVanGroep(id, groepen[i]), regels[i].lid) << regels[i].wat;
    // The rename as the text list makes it: the person's field names the new text.
    const std::vector<int32_t> gevolgd = db->vervangTekstInCondities(Teksttabel::Plaats, u"Leiden"_s, u"Leiden (ZH)"_s);
    // The two equalities and the inequality were rewritten. The returned list identifies them and
    // is handed to the marking step below.
    EXPECT_EQ(gevolgd.size(), 3u);
    // The person is moved to the new text only now, after the rules, so that this write judges new
    // rules against the new place. In the opposite order, "equal to Leiden" would meet a person
    // born in "Leiden (ZH)" and drop him.
    jan = db->kopieerPersoon(id);
    jan.PlaatsIdGeboorte = int32_t(db->plaatsen.tekstId(u"Leiden (ZH)"_s, true));
    ASSERT_TRUE(db->schrijfPersoon(db->kopieerPersoon(id), jan, false));
    for (size_t i = 0; i < std::size(regels); ++i) {
        SCOPED_TRACE(regels[i].wat);
        const std::vector<ClsConditieRecord> c = db->conditiesVanGroep(groepen[i]);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c.front().Conditie.Waarde(), regels[i].daarna);
        EXPECT_EQ(db->isLidVanGroep(id, groepen[i]), regels[i].lid);
    }
    // The rules that follow the rename mark nothing; the others are compared as before.
    for (const uint32_t g : groepen)
        wisMarkering(g);
    // The rewritten rules must be passed along. "Equal to Leiden (ZH)" is false for the old name
    // and true for the new one, so a plain comparison would mark its group, although its members
    // have not changed.
    EXPECT_FALSE(db->markeerGroepenNaTekstwijziging(Teksttabel::Plaats, u"Leiden"_s, u"Leiden (ZH)"_s, false, gevolgd));
    // A new text longer than a rule holds leaves the rule as it was.
    EXPECT_TRUE(db->vervangTekstInCondities(Teksttabel::Plaats, u"Leiden (ZH)"_s, QString(70, u'x')).empty());
    // The earlier rename is still in force; the refused text of 70 characters has neither replaced
    // nor shortened it.
    EXPECT_EQ(db->conditiesVanGroep(groepen[0]).front().Conditie.Waarde(), u"Leiden (ZH)"_s);
}

// The same words in several lists are several texts. A rename or merge of the text of one
// list gives the new text to the rules whose field reads that list and to no rule of
// another list, also where that list holds the words no more; a rule over every text
// follows only while no other list holds a text it finds; a rule that holds for both texts
// stays. Every group keeps its members at its recompute, and a merge adds the persons of
// the text merged into.
TEST_F(DienstenTest, vervangTekstInConditiesChangesOnlyTheRulesWhoseFieldReadsTheListOfTheRenamedText)
{
    using T = Teksttabel;
    constexpr int32_t Gelijk = -1997, Bevat = -1991;
    // These values are positions in the list of rules below and in the vectors of groups and
    // members that run parallel to it. A rule added to one must be added to the other at the same
    // place.
    enum Regel {
        Geboorteplaats, Achternaam, AchternaamBevat, Geboortebron, Beroep, EenPlaats, EenTekst, EenTekstDoop,
        AchternaamNoordwijk, GeboorteplaatsNoordwijk
    };
    // The word Leiden occurs as place, surname, source and occupation, so only the field of a rule
    // can tell which text is meant. The last four entries probe rules over every text and words
    // that only one list holds.
    const std::vector<std::pair<const char*, ClsConditie>> regels{
        {"place of birth", Selectietest::tekst(-982, 38, Gelijk, u"Leiden"_s)},
        {"surname", Selectietest::tekst(81, 3, Gelijk, u"Leiden"_s)},
        {"surname contains", Selectietest::tekst(81, 3, Bevat, u"Leiden"_s)},
        {"source of birth", Selectietest::tekst(-982, 34, Gelijk, u"Leiden"_s)},
        {"occupation", Selectietest::tekst(165, 150, Gelijk, u"Leiden"_s)},
        {"one of the places", Selectietest::tekst(-980, -978, Gelijk, u"Leiden"_s)},
        {"one of the texts", Selectietest::tekst(-980, -983, Gelijk, u"Leiden"_s)},
        {"one of the texts, a place of baptism only", Selectietest::tekst(-980, -983, Gelijk, u"Oegstgeest"_s)},
        {"surname Noordwijk", Selectietest::tekst(81, 3, Gelijk, u"Noordwijk"_s)},
        {"place of birth Noordwijk, of nobody", Selectietest::tekst(-982, 38, Gelijk, u"Noordwijk"_s)},
    };
    struct Geval {
        const char* wat;
        T lijst;
        QString oud, nieuw;
        std::vector<Regel> volgen;      // the rules given the new text
        std::vector<Regel> metKarel;    // the groups that Karel, born in Delft, joins
    };
    // Some cases traced: "Leyden" no longer contains Leiden, so both surname rules follow, but
    // "van Leiden" still does, so only the equality follows. The rule over every text on Leiden
    // never follows, as three other lists still hold the word, whereas the one on Oegstgeest does,
    // since only places have it. Merging Leiden into Delft makes Karel, born in Delft, match the
    // two place rules.
    const Geval gevallen[] = {
        {"a place renamed", T::Plaats, u"Leiden"_s, u"Leiden (ZH)"_s, {Geboorteplaats, EenPlaats}, {}},
        {"a surname renamed", T::Achternaam, u"Leiden"_s, u"Leyden"_s, {Achternaam, AchternaamBevat}, {}},
        {"a surname renamed to a form that still contains it", T::Achternaam, u"Leiden"_s, u"van Leiden"_s,
         {Achternaam}, {}},
        {"a source renamed", T::Bron, u"Leiden"_s, u"Leiden, geboorteakte"_s, {Geboortebron}, {}},
        {"an occupation renamed", T::Beroep, u"Leiden"_s, u"Leidenaar"_s, {Beroep}, {}},
        {"a place merged into another", T::Plaats, u"Leiden"_s, u"Delft"_s, {Geboorteplaats, EenPlaats},
         {Geboorteplaats, EenPlaats}},
        {"a place that no other list holds", T::Plaats, u"Oegstgeest"_s, u"Oegstgeest-Zuid"_s, {EenTekstDoop}, {}},
        {"a surname that no place is renamed to a place", T::Achternaam, u"Noordwijk"_s, u"Delft"_s,
         {AchternaamNoordwijk}, {}},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.wat);
        // Each case starts from an untouched tree, as the previous one has rewritten rules and
        // deleted a text. The rule service installed by the fixture still applies to it.
        Testboom b;
        std::unique_ptr<ClsDatabase> d = b.maakEnOpen();
        ASSERT_TRUE(d);
        std::vector<uint32_t> groepen;
        for (const auto& [wat, regel] : regels) {
            // Written out here because the fixture's groep() stores into its own database and not
            // into d.
            ClsGroepRecord g;
            g.zetSoort(ClsGroepRecord::Selectiegroep);
            g.NaamId = d->groepteksten.tekstId(QString::fromUtf8(wat), true);
            ASSERT_TRUE(d->voegGroepToe(g));
            ClsConditieRecord r = ClsConditieRecord::ClsConditieRecordVeld(int32_t(g.Id), regel);
            ASSERT_TRUE(d->voegConditieRecordToe(r));
            groepen.push_back(g.Id);
        }
        // Jan gets the word Leiden in four lists and Oegstgeest as place of baptism only, which
        // gives nearly every rule exactly one person to lose if the wrong list is followed.
        ClsPersoonRecord jan = maakPersoon(*d, 0, u"Leiden"_s, u"Jan"_s);
        jan.PlaatsIdGeboorte = int32_t(d->plaatsen.tekstId(u"Leiden"_s, true));
        jan.PlaatsIdDoop = int32_t(d->plaatsen.tekstId(u"Oegstgeest"_s, true));
        jan.BronIdgeboorte = int32_t(d->bronnen.tekstId(u"Leiden"_s, true));
        const uint32_t janId = d->voegPersoonToe(jan, false);
        ClsFeitRecord beroep;
        beroep.Soort = ClsFeitRecord::Beroep;
        beroep.BeroepId = d->beroepen.tekstId(u"Leiden"_s, true);
        ASSERT_NE(d->voegFeitToe(janId, 1, beroep, false), 0u);
        ClsPersoonRecord karel = maakPersoon(*d, 0, u"Smit"_s, u"Karel"_s);
        karel.PlaatsIdGeboorte = int32_t(d->plaatsen.tekstId(u"Delft"_s, true));
        const uint32_t karelId = d->voegPersoonToe(karel, false);
        const uint32_t pietId = d->voegPersoonToe(maakPersoon(*d, 0, u"Noordwijk"_s, u"Piet"_s), false);
        const auto leden = [&](size_t i) { return NsGroepbewerkingen::Leden(*d, groepen[i]); };
        std::vector<std::vector<uint32_t>> voor;
        // The groups were stored before the persons, so each is recomputed once to fix the list of
        // members that the rename must preserve.
        for (size_t i = 0; i < regels.size(); ++i) {
            ASSERT_TRUE(NsGroepcommandos::HerberekenGroep(*d, groepen[i], nullptr));
            voor.push_back(leden(i));
        }
        // Without these checks the comparison at the end could succeed on groups that were empty
        // all along.
        ASSERT_EQ(voor[Geboorteplaats], std::vector<uint32_t>{janId});
        ASSERT_EQ(voor[EenTekstDoop], std::vector<uint32_t>{janId});
        ASSERT_EQ(voor[AchternaamNoordwijk], std::vector<uint32_t>{pietId});
        ASSERT_TRUE(voor[GeboorteplaatsNoordwijk].empty());

        // The rename as the text list makes it: the records name the new text, the rules
        // follow, the old text goes.
        ClsBestandMetTekstrecords& tabel = d->teksttabel(geval.lijst);
        // Looks the text up without adding it, so 0 would mean that the case names a text absent
        // from that list. The new text may exist already, as Delft does among the places, and then
        // the rename is a merge.
        const uint32_t oud = tabel.vindTekst(geval.oud);
        const uint32_t nieuw = tabel.tekstId(geval.nieuw, true);
        ASSERT_NE(oud, 0u);
        for (const uint32_t persoon : {janId, karelId, pietId}) {
            ClsPersoonRecord p = d->kopieerPersoon(persoon);
            // An id has meaning only within its own table: the surname with some id and the place
            // with the same id are different texts. So a field is changed only when it reads the
            // renamed list and also holds the old id.
            for (int32_t* veld : {&p.PlaatsIdGeboorte, &p.PlaatsIdDoop, &p.AchternaamId, &p.BronIdgeboorte}) {
                const bool vanLijst = (veld == &p.AchternaamId && geval.lijst == T::Achternaam)
                    || (veld == &p.BronIdgeboorte && geval.lijst == T::Bron)
                    || ((veld == &p.PlaatsIdGeboorte || veld == &p.PlaatsIdDoop) && geval.lijst == T::Plaats);
                if (vanLijst && uint32_t(*veld) == oud)
                    *veld = int32_t(nieuw);
            }
            ASSERT_TRUE(d->schrijfPersoon(d->kopieerPersoon(persoon), p, false));
        }
        // Occupations are kept in facts and not in the person record, so the loop above cannot
        // reach them.
        if (geval.lijst == T::Beroep)
            for (ClsFeitRecord f : d->feitenVanPersoon(janId, 1, -1, false)) {
                f.BeroepId = nieuw;
                ASSERT_TRUE(d->bewaarFeit(f));
            }
        const std::vector<int32_t> gevolgd = d->vervangTekstInCondities(geval.lijst, geval.oud, geval.nieuw);
        // Removed last, when neither the records nor the rules that follow name it any more.
        tabel.verwijderTekst(oud, true);
        // Counts the rewritten rules, so that a rule reported as changed without being so does not
        // go unnoticed.
        EXPECT_EQ(gevolgd.size(), geval.volgen.size());
        // For each rule the text is checked first, then the group is recomputed and its members
        // compared. Both are needed: a rule can have the right text and still lose its members if
        // the records were not moved along.
        for (size_t i = 0; i < regels.size(); ++i) {
            SCOPED_TRACE(regels[i].first);
            const bool volgt = std::find(geval.volgen.begin(), geval.volgen.end(), Regel(i)) != geval.volgen.end();
            const ClsConditie& regel = regels[i].second;
            EXPECT_EQ(d->conditiesVanGroep(groepen[i]).front().Conditie.Waarde(), volgt ? geval.nieuw : regel.Waarde());
            ASSERT_TRUE(NsGroepcommandos::HerberekenGroep(*d, groepen[i], nullptr));
            // The old members are expected again, with Karel added where the merge brings him in.
            // Order counts in the comparison, and he goes behind Jan, who was stored earlier.
            std::vector<uint32_t> verwacht = voor[i];
            if (std::find(geval.metKarel.begin(), geval.metKarel.end(), Regel(i)) != geval.metKarel.end())
                verwacht.push_back(karelId);
            EXPECT_EQ(leden(i), verwacht);
        }
    }
}

// Descriptions are HTML, so the quotation marks around the text come out as entities.
TEST_F(DienstenTest, RuleDescriptionsAppearInTheDatabasesTexts)
{
    // The flags are combineer false and hlg true; the second is what puts [hlg] at the end of the
    // description.
    ClsConditie c = Selectietest::tekst(81, 3, -1986, u"Jan"_s, false, true);
    ClsConditieRecord r = ClsConditieRecord::ClsConditieRecordVeld(1, c);
    EXPECT_EQ(db->conditieOmschrijving(r), u"Persoon: achternaam begint met &quot;Jan&quot; [hlg]"_s);
    const uint32_t id = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
    ClsConditiePersoon bereik;
    bereik.zet(ClsConditiePersoon::Ouders, true);
    const ClsConditieRecord p = ClsConditieRecord::ClsConditieRecordPersoon(1, int32_t(id), bereik);
    // Only the ending is compared, which leaves open how the person is named before the colon.
    EXPECT_TRUE(db->conditieOmschrijving(p).endsWith(u": persoon inclusief ouders"_s));
}

// The mode belongs to the thread and outlives the rule, so it has to be put back while the
// exception unwinds, too. Two starting modes are tried, because restoring one fixed value would
// satisfy only one of them.
TEST_F(DienstenTest, AnExceptionInsideThePrivacyRuleLeavesTheThreadsModeUnchanged)
{
    const uint32_t groepId = groep(u"Publiceerbaar"_s, {Selectietest::waarde(-974, -999, -2000, 1)});
    const uint32_t id = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
    // Loaded before the translation is replaced, so that the exception can only come from
    // evaluating the rule.
    std::unique_ptr<ClsGroepselectie> selectie = Selectiediensten()->LoadGroupRules(*db, groepId);
    ASSERT_TRUE(selectie);
    Nsinstellingen::PreferencesPrivacy.Active = true;
    for (const int32_t modus : {PrivacyModusPerThread::GeenControleLijst, PrivacyModusPerThread::GeenControle}) {
        PrivacyModusPerThread::ZetHuidigeModus(modus);
        {
            // The throwing translation lives only inside this block; by the time the mode is read,
            // the normal one is back.
            const Dienstvervanging<Vertaalfunctie> vertaling(
                &ClsDiensten::vertaling, [](const QString&) -> QString { throw std::runtime_error("vertaling mislukt"); });
            EXPECT_THROW(selectie->Matches(db->kopieerPersoon(id)), std::runtime_error);
        }
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), modus);
    }
    // The thread's mode and the privacy settings are global and would leak into later tests. Since
    // the settings were changed only EXPECT checks have been used, so a failed check does not skip
    // this cleanup.
    PrivacyModusPerThread::Verwijder(NsThreadId::huidig());
    Nsinstellingen::PreferencesPrivacy = {};
}
