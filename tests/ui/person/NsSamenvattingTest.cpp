/*
 * Checks the rows of text that NsSamenvatting builds for one person of a genealogy database, and
 * how those rows are turned into plain text, HTML and pixels. Most tests start from a small family
 * in a fresh database, change records or links through the database class, call Bouw again and
 * compare the rows with written-out texts or with what the link queries return. Several tests
 * build a summary before an edit on purpose, so that values kept from that first build would show
 * up as stale afterwards. The display settings and privacy settings are shared static state, so
 * tests that change them put them back before they end. The last two tests need no database and
 * work on rows written by hand.
 */
#include "ui/person/NsSamenvatting.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/FamilieFixture.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"

#include <QImage>
#include <functional>
#include <set>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

// Readable failures.
inline void PrintTo(const QString& tekst, std::ostream* uit)
{
    *uit << '"' << tekst.toStdString() << '"';
}

namespace {

// Text and style of every row, to compare a whole summary at once.
std::vector<std::pair<int, QString>> rijen(const SummaryLines& regels)
{
    std::vector<std::pair<int, QString>> uit;
    for (const SummaryLine& r : regels)
        uit.emplace_back(r.style, r.text);
    return uit;
}

// GoogleTest makes a new fixture object for each test, so records added or edited in one test are
// gone in the next. That does not hold for the Nsinstellingen settings, which live outside the
// fixture and have to be restored by the test that changed them.
class NsSamenvattingTest : public ::testing::Test {
protected:
    // The checks are fatal because the rest depends on them: bouw dereferences db, and GoogleTest
    // skips the test body when SetUp fails fatally.
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_TRUE(familie.bouw(*db));
    }
    // The name is worked out at the moment of the call, under the edits and privacy settings then
    // in force. An expected value must therefore be asked for in the same state as the summary it
    // is compared with.
    QString naam(uint32_t id) { return db->persoonWeergavenaam(db->leesPersoon(id), false, false); }
    uint32_t nieuw(ClsPersoonRecord p) { return db->voegPersoonToe(p, false); }
    // Writes through schrijfPersoon, which takes the record before and after the edit. The
    // callback gets its own copy, so oud stays as it was read. A failed ASSERT here leaves this
    // helper and not the calling test.
    void wijzigPersoon(uint32_t id, const std::function<void(ClsPersoonRecord&)>& wijzig)
    {
        const ClsPersoonRecord oud = db->kopieerPersoon(id);
        ClsPersoonRecord nieuw = oud;
        wijzig(nieuw);
        ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    }

    // Members are destroyed in reverse order, so the database object goes before boom, which made
    // it. Keep boom declared first.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    FamilieFixture familie;
};

// The expected list fixes the order of the blocks as well as their texts: own events, partners,
// then children, with a rule between blocks. Jan has no parents in the family, so the summary ends
// after the children without a double rule.
TEST_F(NsSamenvattingTest, BouwGivesEveryBlockOfAPersonWithTwoPartnersChildrenOfBothAndNoParents)
{
    const SummaryLines regels = NsSamenvatting::Bouw(*db, familie.jan);
    const std::vector<std::pair<int, QString>> verwacht = {
        {StyleHeading, u"Persoon:"_s},
        {StylePerson, u"Jan Jansen"_s},
        {StylePerson, u"geboorte: 01-03-1900"_s},
        {StylePerson, u"overlijden: 01-06-1970"_s},
        {StylePerson, u"begrafenis: 05-06-1970"_s},
        {StyleRule, QString()},
        {StyleHeading, u"Relaties:"_s},
        {StyleRelative, u"huwelijk 01-05-1925 met "_s + naam(familie.marie)},
        {StyleRelative, u"kerkelijk huwelijk 01-09-1932 met "_s + naam(familie.grietje)},
        {StyleRule, QString()},
        {StyleHeading, u"Kinderen:"_s},
        {StyleRelative, naam(familie.piet)},
        {StyleRelative, naam(familie.anna)},
        {StyleRelative, naam(familie.klaas)},
        {StyleRelative, u"[adoptie] "_s + naam(familie.sara)},
    };
    EXPECT_EQ(rijen(regels), verwacht);
    // Event rows carry the mark 101 and the person; relatives their own sex, id and certainty.
    EXPECT_EQ(regels[1].sexCode, ClsPersoonRecord::Man);
    EXPECT_EQ(regels[2].sexCode, SummaryLine::SexLifeEvent);
    EXPECT_EQ(regels[2].personId, int32_t(familie.jan));
    // Row 7 is the first partner: heading, name and three events take rows 0 to 4, the rule is row
    // 5 and the heading of the partners row 6.
    EXPECT_EQ(regels[7].personId, int32_t(familie.marie));
    EXPECT_EQ(regels[7].sexCode, ClsPersoonRecord::Vrouw);
    EXPECT_EQ(regels[0].personId, 0);
    // This call passes no options, so no colour function is given and the rows keep colour 0.
    for (const SummaryLine& r : regels)
        EXPECT_EQ(r.colour, 0);
}

TEST_F(NsSamenvattingTest, BouwGivesParentsOfEveryKindAndTheFamilyWithThePersonAfterADoubleRule)
{
    const SummaryLines regels = NsSamenvatting::Bouw(*db, familie.piet);
    const auto r = rijen(regels);
    // The double rule marks where the part about the person's parents begins; the rows from there
    // on are compared as one tail.
    const auto dubbel = std::find(r.begin(), r.end(), std::pair<int, QString>(StyleDoubleRule, QString()));
    ASSERT_NE(dubbel, r.end());
    const std::vector<std::pair<int, QString>> staart(dubbel, r.end());
    const std::vector<std::pair<int, QString>> verwacht = {
        {StyleDoubleRule, QString()},
        {StyleHeading, u"Ouders:"_s},
        {StyleRelative, naam(familie.jan)},
        {StyleRelative, naam(familie.marie)},
        {StyleRelative, u"[stief] "_s + naam(familie.grietje)},
        {StyleRule, QString()},
        {StyleHeading, u"Gezin:"_s},
        {StyleRelative, naam(familie.piet)},
        {StyleRelative, naam(familie.anna)},
        {StyleRelative, u"[half] "_s + naam(familie.klaas)},
        {StyleRelative, u"[adoptie] "_s + naam(familie.sara)},
    };
    // Fatal because blok below takes iterators up to index 11 in both lists; with a shorter tail
    // they would run past its end.
    ASSERT_EQ(staart.size(), verwacht.size());
    // Parents and family come in the link order; compare as sets within each block.
    auto blok = [](std::vector<std::pair<int, QString>> v, size_t van, size_t tot) {
        // The range is half open: van is included and tot is not, so 2 to 5 takes the three parent
        // rows at 2, 3 and 4.
        std::vector<std::pair<int, QString>> b(v.begin() + long(van), v.begin() + long(tot));
        std::sort(b.begin(), b.end());
        return b;
    };
    EXPECT_EQ(blok(staart, 0, 2), blok(verwacht, 0, 2));
    EXPECT_EQ(blok(staart, 2, 5), blok(verwacht, 2, 5));
    EXPECT_EQ(blok(staart, 5, 7), blok(verwacht, 5, 7));
    EXPECT_EQ(blok(staart, 7, 11), blok(verwacht, 7, 11));
    // One partner and one child: the singular headings.
    EXPECT_NE(std::find(r.begin(), r.end(), std::pair<int, QString>(StyleHeading, u"Relatie:"_s)), r.end());
    EXPECT_NE(std::find(r.begin(), r.end(), std::pair<int, QString>(StyleHeading, u"Kind:"_s)), r.end());
}

// Teun has a birth place without a date, a baptism date without a place, and a disposal date of a
// kind that has no label. Each event still gets one row, built from the parts that are there,
// which makes five rows with the heading and the name.
TEST_F(NsSamenvattingTest, BouwLeavesOutMissingPartsAndGivesNoLabelToAnUnknownDisposalKind)
{
    ClsPersoonRecord p = maakPersoon(*db, 0, u"Smit"_s, u"Teun"_s);
    p.PlaatsIdGeboorte = int32_t(db->plaatsen.tekstId(u"Delft"_s, true));
    p.DatumDoop = ClsDatum::Maak(ClsDatum::OnbekendeDag, ClsDatum::OnbekendeMaand, 1850, DatumKwalificatie::Omstreeks);
    p.DatumLijkbezorging = ClsDatum::Maak(2, 2, 1900);
    // Kind 9 lies outside the 0 to 5 that have a label, so the row is the bare date, with no label
    // and no colon before it.
    p.Lijkbezorgingvorm = 9;
    p.CodeId = int32_t(db->codes.tekstId(u"ABC"_s, true));
    const uint32_t teun = nieuw(p);
    const auto r = rijen(NsSamenvatting::Bouw(*db, teun));
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1].second, u"Teun Smit [ABC]"_s);
    EXPECT_EQ(r[2].second, u"geboorte: Delft"_s);
    // The expected text comes from the same date formatting call, so this checks which form the
    // summary uses and not the wording of an approximate date.
    EXPECT_EQ(r[3].second, u"doop: "_s + p.DatumDoop.AlsTekst(Numeriek, false, true));
    EXPECT_EQ(r[4].second, u"02-02-1900"_s);

    // Nothing but a name: the heading and the name.
    const uint32_t kaal = nieuw(maakPersoon(*db, 0, u"Kaal"_s, u"Kees"_s));
    EXPECT_EQ(rijen(NsSamenvatting::Bouw(*db, kaal)).size(), 2u);
    // No such person, or id 0: no rows.
    EXPECT_TRUE(NsSamenvatting::Bouw(*db, 999999).empty());
    EXPECT_TRUE(NsSamenvatting::Bouw(*db, 0).empty());

    // The values 0 and 5 are the ends of the labelled range; 6 and -1 are the first values beyond
    // either end and must give an empty label.
    for (int vorm = 0; vorm <= 5; ++vorm)
        EXPECT_FALSE(NsSamenvatting::LijkbezorgingLabel(vorm).isEmpty());
    EXPECT_TRUE(NsSamenvatting::LijkbezorgingLabel(6).isEmpty());
    EXPECT_TRUE(NsSamenvatting::LijkbezorgingLabel(-1).isEmpty());
}

TEST_F(NsSamenvattingTest, BouwNamesAStillbornChildAndAPartnerEndedWithoutAStartDate)
{
    ClsPersoonRecord dood = maakPersoon(*db, 0, u"Jansen"_s, u"Levenloos"_s, ClsPersoonRecord::GeslachtOnbekend);
    dood.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
    dood.zetVlag(ClsPersoonRecord::Overleden, true);
    dood.DatumGeboorte = ClsDatum::Maak(3, 3, 1953);
    const uint32_t kind = nieuw(dood);
    // The function is named with its namespace because the local id kind hides it. Both parent
    // links carry the relation r3, which ties the child to that couple.
    Databasetest::kind(*db, kind, familie.piet, familie.r3);
    Databasetest::kind(*db, kind, familie.els, familie.r3);

    // Klaas and a partner whose relation only has an end.
    const uint32_t ex = nieuw(maakPersoon(*db, 0, u"Visser"_s, u"Ina"_s, ClsPersoonRecord::Vrouw));
    ClsRelatieRecord rel;
    // The relation gets its record number first, because the partner link written below refers to
    // it by RelatieId.
    rel.Init(db->nieuwRelatieRecord());
    rel.Persoon1Id = familie.klaas;
    rel.Persoon2Id = ex;
    // Only the end date is filled in, so the row must read "huwelijk tot 04-04-1960 met" and the
    // name, with no start date before "tot".
    rel.DatumOntbintenis = ClsDatum::Maak(4, 4, 1960);
    ASSERT_TRUE(db->schrijfRelatie(rel, false));
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(familie.klaas, ex, 1, rel.RelatieId), false, true, true));

    const auto piet = rijen(NsSamenvatting::Bouw(*db, familie.piet));
    // Piet had one child and the singular heading; the stillborn child is his second, which also
    // turns the heading into the plural.
    EXPECT_NE(std::find(piet.begin(), piet.end(), std::pair<int, QString>(StyleHeading, u"Kinderen:"_s)), piet.end());
    EXPECT_NE(std::find(piet.begin(), piet.end(), std::pair<int, QString>(StyleRelative, naam(kind))), piet.end());

    const auto klaas = rijen(NsSamenvatting::Bouw(*db, familie.klaas));
    EXPECT_NE(std::find(klaas.begin(), klaas.end(),
                        std::pair<int, QString>(StyleRelative, u"huwelijk tot 04-04-1960 met "_s + naam(ex))),
              klaas.end());
}

TEST_F(NsSamenvattingTest, BouwShowsTheFirstRowsOfALongListAndOneEnNogRowForTheRest)
{
    // A couple with one child more than a list shows: the parent's children and a child's
    // family both stop at GrootsteBlok rows, in list order, and count the rest.
    const uint32_t vader = nieuw(maakPersoon(*db, 0, u"Groot"_s, u"Gerrit"_s));
    const uint32_t moeder = nieuw(maakPersoon(*db, 0, u"Groot"_s, u"Geertje"_s, ClsPersoonRecord::Vrouw));
    const uint32_t relatie = trouw(*db, vader, moeder);
    std::vector<uint32_t> kinderen;
    // The bound is inclusive on purpose: it makes GrootsteBlok + 1 children, the smallest number
    // that needs a row for the rest.
    for (size_t i = 0; i <= NsSamenvatting::GrootsteBlok; ++i) {
        ClsPersoonRecord p = maakPersoon(*db, 0, u"Groot"_s, u"Kind "_s + QString::number(i),
                                         i % 2 ? ClsPersoonRecord::Vrouw : ClsPersoonRecord::Man);
        // Birth years rise by one per child, so a list ordered by birth has the same order as the
        // vector kinderen, and row i can be compared with child i.
        p.DatumGeboorte = ClsDatum::Maak(1, 1, 1900 + int(i));
        kinderen.push_back(nieuw(p));
        Databasetest::kind(*db, kinderen.back(), vader, relatie);
        Databasetest::kind(*db, kinderen.back(), moeder, relatie);
    }
    // Returns what follows the heading up to the end of the summary, so it fits only a block that
    // comes last. That holds here: the father has no parents, and the family is the final block of
    // a child. Without the heading the result is empty, and begin + 1 is not formed.
    const auto blokNa = [](const SummaryLines& regels, const QString& kop) {
        const auto begin = std::find_if(regels.begin(), regels.end(),
                                        [&](const SummaryLine& r) { return r.style == StyleHeading && r.text == kop; });
        return std::vector<SummaryLine>(begin == regels.end() ? begin : begin + 1, regels.end());
    };
    const std::vector<SummaryLine> vanVader = blokNa(NsSamenvatting::Bouw(*db, vader), u"Kinderen:"_s);
    // GrootsteBlok children plus one row that counts the remainder. Fatal because the loop below
    // indexes the rows.
    ASSERT_EQ(vanVader.size(), NsSamenvatting::GrootsteBlok + 1);
    for (size_t i = 0; i < NsSamenvatting::GrootsteBlok; ++i)
        EXPECT_EQ(vanVader[i].personId, int32_t(kinderen[i])) << i;
    // The whole row is compared, so the counting row must also carry no person id, certainty or
    // colour.
    EXPECT_EQ(vanVader.back(), (SummaryLine{0, 0, u"... en nog 1"_s, StyleRelative, 0, 0}));

    // A child's family includes the child itself, so the total is again GrootsteBlok + 1, and
    // child 3 stands at its own place by birth year.
    const std::vector<SummaryLine> gezin = blokNa(NsSamenvatting::Bouw(*db, kinderen[3]), u"Gezin:"_s);
    ASSERT_EQ(gezin.size(), NsSamenvatting::GrootsteBlok + 1);
    EXPECT_EQ(gezin[3].text, naam(kinderen[3]));   // the person itself, without kinship words
    EXPECT_EQ(gezin[0].text, naam(kinderen[0]));
    EXPECT_EQ(gezin.back().text, u"... en nog 1"_s);
    EXPECT_EQ(gezin.back().personId, 0);
}

TEST_F(NsSamenvattingTest, BouwNeverShowsAKeptDisplayNameOrKinshipAfterAnEdit)
{
    // Each edit changes what the summary of Jan says of one relative; the summary built
    // just before has the old text kept for that person.
    const auto rijVan = [](const SummaryLines& regels, uint32_t id) {
        for (const SummaryLine& r : regels)
            if (r.personId == int32_t(id) && r.style == StyleRelative)
                return r.text;
        return QString();
    };
    struct Geval {
        const char* wat;
        uint32_t verwant;
        std::function<void()> wijzig;
    };
    // The cases run in this order on one database, so each starts from the edits of those before
    // it. The lambdas capture by reference and read the fixture when they are run, not when the
    // list is made.
    const std::vector<Geval> gevallen = {
        {"a first name", familie.marie,
         [&] { wijzigPersoon(familie.marie, [&](ClsPersoonRecord& p) { p.VoornaamId = int32_t(db->voornamen.tekstId(u"Maria"_s, true)); }); }},
        {"a death date", familie.klaas,
         [&] { wijzigPersoon(familie.klaas, [](ClsPersoonRecord& p) { p.d_datumOverlijden = ClsDatum::Maak(2, 2, 2000); }); }},
        {"a child of the relative", familie.piet,
         [&] {
             // Nothing is written to Piet's own person record here; only a new person and a link
             // to him. His row in the summary of Jan must change all the same.
             const uint32_t kind = nieuw(maakPersoon(*db, 0, u"Jansen"_s, u"Jaap"_s));
             Databasetest::kind(*db, kind, familie.piet, familie.r3);
         }},
        {"the relative's marriage date", familie.piet,
         [&] {
             // The relation edited is that of Piet, not one of Jan, so a change two steps away
             // from the summarised person has to reach the row.
             ClsRelatieRecord r = db->leesRelatie(familie.r3, false);
             r.DatumAanvangRelatie = ClsDatum::Maak(1, 7, 1951);
             ASSERT_TRUE(db->bewaarRelatie(r, false));
         }},
        {"the kind of a parent link (kinship words)", familie.sara,
         [&] {
             // Code 2 asks for the link from a child to a parent, here from Sara to Jan. The check
             // on Persoon1Id makes sure that a link was found before it is changed.
             ClsKoppelingRecord k = db->doorloopKoppelingen(familie.sara, familie.jan, 2);
             ASSERT_EQ(k.Persoon1Id, familie.sara);
             ASSERT_TRUE(db->wijzigOuderKoppeling(k, familie.jan, familie.sara, 0, 1));
         }},
    };
    for (const Geval& g : gevallen) {
        const QString voor = rijVan(NsSamenvatting::Bouw(*db, familie.jan), g.verwant);
        // Without this check a relative missing before the edit and present after it would also
        // count as a changed text.
        ASSERT_FALSE(voor.isEmpty()) << g.wat;
        g.wijzig();
        const QString na = rijVan(NsSamenvatting::Bouw(*db, familie.jan), g.verwant);
        EXPECT_NE(na, voor) << g.wat << ": " << na.toStdString();
        // Compared by ending, since words may precede the name, such as "huwelijk 01-05-1925 met "
        // for a partner or "[adoptie] " for a child. A row that changed but still held an older
        // name would fail here.
        EXPECT_TRUE(na.endsWith(naam(g.verwant))) << g.wat << ": " << na.toStdString();
    }

    // The privacy settings: a relative who may not be shown is then named without years.
    const QString open = rijVan(NsSamenvatting::Bouw(*db, familie.jan), familie.anna);
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.Active = true;
    privacy.YearsAfterBirth = 200;
    privacy.PublishName = true;
    {
        // The braces bound the life of modus, so the last comparison runs outside this mode and
        // after the settings are reset. The name asked for inside them is formed under the same
        // mode as the row.
        const ClsTijdelijkePrivacymodus modus(PrivacyModusPerThread::Controle);
        const QString verborgen = rijVan(NsSamenvatting::Bouw(*db, familie.jan), familie.anna);
        EXPECT_NE(verborgen, open);
        EXPECT_TRUE(verborgen.endsWith(naam(familie.anna))) << verborgen.toStdString();
    }
    // The settings object is static and outlives the test, so it goes back to its default values
    // here. The summary must then return to the earlier text, not to one kept while the name was
    // hidden.
    privacy = {};
    EXPECT_EQ(rijVan(NsSamenvatting::Bouw(*db, familie.jan), familie.anna), open);
}

TEST_F(NsSamenvattingTest, AKeptDisplayNameFollowsTheRoundItIsAskedWithWhenTwoRoundsTakeTurns)
{
    // Two rounds alive at once, of other privacy settings, each asked again in turn: each
    // gets the name of its own settings, never the one kept under the other.
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    // Starts from default values each time, so that the two states differ in Active and in nothing
    // else.
    const auto verborgenAan = [&privacy](bool aan) {
        privacy = {};
        privacy.Active = aan;
        privacy.YearsAfterBirth = 200;
        privacy.PublishName = true;
    };
    const ClsTijdelijkePrivacymodus modus(PrivacyModusPerThread::Controle);
    verborgenAan(false);
    // A round belongs to the settings in force when it is taken, so each one is taken straight
    // after its settings are put in place, together with the name expected from it.
    const ClsDatabase::Samenvattingsronde open = db->samenvattingsronde();
    const QString openNaam = naam(familie.anna);
    verborgenAan(true);
    const ClsDatabase::Samenvattingsronde verborgen = db->samenvattingsronde();
    const QString verborgenNaam = naam(familie.anna);
    // If both settings gave the same name, the turns below could not tell one round's value from
    // the other's.
    ASSERT_NE(openNaam, verborgenNaam);
    // Reused over the turns without being cleared, so a name left in it from the previous turn
    // would be seen as a mismatch.
    ClsDatabase::Samenvattingsverwant verwant;
    for (int beurt = 0; beurt < 3; ++beurt) {
        for (const bool aan : {false, true}) {
            // The settings are switched back along with the round, so the two agree when the name
            // is asked. The first turn gives both rounds their first request; the next two ask for
            // names that may have been kept.
            verborgenAan(aan);
            db->samenvattingsverwant(db->leesPersoon(familie.anna), aan ? verborgen : open, verwant);
            EXPECT_EQ(verwant.weergavenaam, aan ? verborgenNaam : openNaam) << "turn " << beurt;
            // A list's row of the same person, as a summary names its relatives.
            std::vector<ClsDatabase::Samenvattingsverwant> verwanten;
            // Code 3 is the link from a parent to a child, so the row's id must be that of Anna
            // and not of Jan.
            ClsDatabase::Samenvattingsrij rij(db->doorloopKoppelingen(familie.jan, familie.anna, 3));
            ASSERT_EQ(rij.id(), familie.anna);
            db->samenvattingsverwanten(std::span(&rij, 1), aan ? verborgen : open, verwanten);
            EXPECT_EQ(verwanten.at(0).weergavenaam, aan ? verborgenNaam : openNaam) << "turn " << beurt;
        }
    }
    privacy = {};
}

TEST_F(NsSamenvattingTest, BouwListsChildrenParentsAndFamilyAsTheLinkQueriesGiveThem)
{
    // Besides the family: Kees linked to Piet twice (two kinds, the second less certain)
    // and to Els with a certainty of its own, a twin of Kees born the same day (the id
    // decides) and a third born that day a little before the twin (the birth time decides
    // before the id: minutes before seconds), two undated children whose links give them the
    // other order than their ids (as an import gives a family's CHIL lines), a link of Piet
    // to a person who is not there, and Jan's children in the order he was given.
    using P = ClsPersoonRecord;
    // Takes the link by value, so the certainty set here does not alter the caller's record.
    const auto voeg = [this](ClsKoppelingRecord k, int32_t zekerheid) {
        k.Zekerheid = zekerheid;
        ASSERT_TRUE(db->voegKoppelingToe(k, false, true, true));
    };
    voeg(koppeling(familie.kees, familie.piet, 2, familie.r3, 1), 2);
    ClsPersoonRecord tweeling = maakPersoon(*db, 0, u"Jansen"_s, u"Teun"_s);
    tweeling.DatumGeboorte = db->kopieerPersoon(familie.kees).DatumGeboorte;
    // Teun is born at 10:05:00 and the third child, below, at 10:04:59. Sorting on seconds before
    // minutes would put 0 ahead of 59 and so reverse the two.
    tweeling.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(10, 5, 0, 0));
    const uint32_t teun = nieuw(tweeling);
    voeg(koppeling(teun, familie.els, 2, familie.r3), 1);
    voeg(koppeling(teun, familie.piet, 2, familie.r3), 3);
    ClsPersoonRecord derde = maakPersoon(*db, 0, u"Jansen"_s, u"Sara"_s);
    derde.DatumGeboorte = tweeling.DatumGeboorte;
    derde.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(10, 4, 59, 50));
    const uint32_t sara = nieuw(derde);
    // The later birth must have the lower id for the test to show that time goes before id; this
    // guards that the third child has the higher id and the earlier time.
    ASSERT_GT(sara, teun);
    voeg(koppeling(sara, familie.els, 2, familie.r3), 0);
    voeg(koppeling(sara, familie.piet, 2, familie.r3), 0);
    const uint32_t wim = nieuw(maakPersoon(*db, 0, u"Jansen"_s, u"Wim"_s));
    const uint32_t lies = nieuw(maakPersoon(*db, 0, u"Jansen"_s, u"Lies"_s));
    ASSERT_GT(lies, wim);
    for (const uint32_t ouder : {familie.els, familie.piet}) {
        ClsKoppelingRecord k = koppeling(ouder, wim, 3, familie.r3);
        // Each undated child carries the other's id as its order. Lies has the higher id, so Wim
        // gets the higher order value and comes second, the reverse of the order by id.
        k.Volgorde = int32_t(lies);
        voeg(k, 0);
        k = koppeling(ouder, lies, 3, familie.r3);
        k.Volgorde = int32_t(wim);
        voeg(k, 0);
    }
    {
        // Checks the set-up before relying on it: the link query itself must give Lies before Wim.
        // If Lies were not found, plek would return the end and the comparison would fail as well.
        const PersoonKoppelingVector kinderen = db->koppelingenVanPersoon(familie.piet, 3, false);
        const auto plek = [&](uint32_t id) {
            return std::find_if(kinderen.begin(), kinderen.end(), [id](const ClsPersoonKoppeling& k) { return k.Persoon.Id == id; });
        };
        ASSERT_NE(plek(wim), kinderen.end());
        EXPECT_LT(plek(lies), plek(wim));
    }
    voeg(koppeling(familie.piet, 9999, 3, familie.r3), 0);
    {
        ClsPersoonRecord oud = db->kopieerPersoon(familie.jan);
        ClsPersoonRecord nieuwe = oud;
        // With this flag the children are expected in Jan's own order; vergelijk passes the same
        // flag to the link query so that both sides follow it.
        nieuwe.zetVlag(P::HandmatigeSorteringKinderen, true);
        ASSERT_TRUE(db->schrijfPersoon(oud, nieuwe, false));
    }

    // The rows under a heading, up to the next rule: (person id, certainty).
    using Rijen = std::vector<std::pair<int32_t, int32_t>>;
    // Takes several headings because the singular or plural depends on the number of children.
    // Reading stops at the first row that is not a relative. A missing heading gives an empty
    // list, which matches a query without results.
    const auto blok = [](const SummaryLines& regels, std::initializer_list<QString> koppen) {
        Rijen uit;
        auto it = std::find_if(regels.begin(), regels.end(), [&](const SummaryLine& r) {
            return r.style == StyleHeading && std::find(koppen.begin(), koppen.end(), r.text) != koppen.end();
        });
        if (it != regels.end())
            for (++it; it != regels.end() && it->style == StyleRelative; ++it)
                uit.emplace_back(it->personId, it->certainty);
        return uit;
    };
    const auto verwacht = [](const PersoonKoppelingVector& lijst) {
        Rijen uit;
        for (const ClsPersoonKoppeling& k : lijst)
            uit.emplace_back(int32_t(k.Persoon.Id), k.Koppeling.Zekerheid);
        return uit;
    };
    std::vector<uint32_t> personen = familie.personen();
    personen.push_back(teun);
    personen.push_back(sara);
    personen.push_back(wim);
    personen.push_back(lies);
    // Compares three blocks of each person with the query behind them. The queries return full
    // lists, so families added to this test must stay within GrootsteBlok, or the summary would
    // end in a counting row that the query does not have.
    const auto vergelijk = [&](const char* wat) {
        // Twice: the second time from the values kept by the first.
        for (int keer = 0; keer < 2; ++keer)
            for (const uint32_t id : personen) {
                const ClsPersoonRecord p = db->leesPersoon(id);
                // A person withheld by the filter is read with Id 0 and is skipped, as there is no
                // summary to compare.
                if (p.Id == 0)
                    continue;
                const SummaryLines regels = NsSamenvatting::Bouw(*db, id);
                // The parent links are also the input of the family query further down, so both
                // blocks are checked against one reading of the parents.
                const PersoonKoppelingVector ouders = db->koppelingenVanPersoon(id, 2, false);
                const std::string waar = std::string(wat) + ", person " + std::to_string(id) + ", pass " + std::to_string(keer);
                EXPECT_EQ(blok(regels, {u"Kind:"_s, u"Kinderen:"_s}),
                          verwacht(db->koppelingenVanPersoon(id, 3, p.vlag(P::HandmatigeSorteringKinderen))))
                    << waar;
                EXPECT_EQ(blok(regels, {u"Ouders:"_s}), verwacht(ouders)) << waar;
                EXPECT_EQ(blok(regels, {u"Gezin:"_s}), verwacht(db->kinderenVanPersonen(id, ouders, false))) << waar;
            }
    };
    vergelijk("no filter");
    // The filter withholding everyone born within 80 years: their rows go.
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.Active = true;
    privacy.YearsAfterBirth = 80;
    privacy.PublishNothing = true;
    {
        const ClsTijdelijkePrivacymodus modus(PrivacyModusPerThread::Controle);
        // Shows that the filter really withholds someone. Otherwise the second comparison would
        // only repeat the first.
        ASSERT_EQ(db->leesPersoon(familie.lotte).Id, 0u);
        vergelijk("filter");
    }
    privacy = {};
}

TEST_F(NsSamenvattingTest, ALargeFamilyKeptForItsMembersFollowsEveryEditAndEachMembersParentLinks)
{
    // A couple with 70 children (more child links than a family read afresh each time), the
    // father's links more certain than the mother's; one child adopted by the father, so
    // that the mother's links come first in its family and give its rows their certainty.
    using P = ClsPersoonRecord;
    const uint32_t vader = nieuw(maakPersoon(*db, 0, u"Groot"_s, u"Gerrit"_s));
    const uint32_t moeder = nieuw(maakPersoon(*db, 0, u"Groot"_s, u"Geertje"_s, P::Vrouw));
    const uint32_t relatie = trouw(*db, vader, moeder);
    std::vector<uint32_t> kinderen;
    for (int i = 0; i < 70; ++i) {
        ClsPersoonRecord p = maakPersoon(*db, 0, u"Groot"_s, u"Kind "_s + QString::number(i), i % 2 ? P::Vrouw : P::Man);
        p.DatumGeboorte = ClsDatum::Maak(1, 1, 1900 + i);
        kinderen.push_back(nieuw(p));
        // Child 7 gets kind 1 on the link with the father, the others 0. This makes the certainty
        // of its family rows differ from that of its siblings.
        ClsKoppelingRecord naarVader = koppeling(kinderen.back(), vader, 2, relatie, i == 7 ? 1 : 0);
        naarVader.Zekerheid = 2;
        ASSERT_TRUE(db->voegKoppelingToe(naarVader, false, true, true));
        Databasetest::kind(*db, kinderen.back(), moeder, relatie);
    }
    const uint32_t geadopteerd = kinderen[7];

    // The rows as built now, and as built with nothing kept (a hold of the person table
    // that changes nothing leaves every kept value behind).
    const auto gezin = [this](uint32_t id) { return NsSamenvatting::Bouw(*db, id); };
    const auto vers = [this](uint32_t id) {
        db->personen.wijzigInGeheugen(0, [](ClsPersoonRecord&) {});
        return NsSamenvatting::Bouw(*db, id);
    };
    // The family block: (person id, certainty) of each row, and whether each row ends in
    // the person's display name; the "en nog" row as (0, the number it counts).
    using Rijen = std::vector<std::pair<int32_t, int32_t>>;
    // The family is the last block, so the rows are read to the end, passing over the heading
    // itself. A row that does not end in the current name gets -1 in place of its certainty, so an
    // old name shows as a difference. From "... en nog 1" the part after the last space gives the
    // pair (0, 1).
    const auto gezinsblok = [this](const SummaryLines& regels) {
        Rijen uit;
        auto it = std::find_if(regels.begin(), regels.end(), [](const SummaryLine& r) { return r.text == u"Gezin:"_s; });
        for (; it != regels.end(); ++it) {
            if (it->style != StyleRelative)
                continue;
            if (it->personId == 0)
                uit.emplace_back(0, it->text.mid(it->text.lastIndexOf(u' ') + 1).toInt());
            else
                uit.emplace_back(it->personId, it->text.endsWith(naam(uint32_t(it->personId))) ? it->certainty : -1);
        }
        return uit;
    };
    // As the link queries give the family.
    const auto verwacht = [this](uint32_t id) {
        const PersoonKoppelingVector lijst = db->kinderenVanPersonen(id, db->koppelingenVanPersoon(id, 2, false), false);
        Rijen uit;
        for (size_t i = 0; i < std::min(lijst.size(), NsSamenvatting::GrootsteBlok); ++i)
            uit.emplace_back(int32_t(lijst[i].Persoon.Id), lijst[i].Koppeling.Zekerheid);
        if (lijst.size() > NsSamenvatting::GrootsteBlok)
            uit.emplace_back(0, int32_t(lijst.size() - NsSamenvatting::GrootsteBlok));
        return uit;
    };
    // Two members of the family, the second from what the first kept (built before the
    // rows without it: the order of a comparison's operands is not fixed).
    const auto vergelijk = [&](const std::string& wat) {
        for (const uint32_t lid : {kinderen[2], geadopteerd}) {
            // Another member is summarised first, so that the family may already be kept when lid
            // is asked. It has to be repeated for each lid, because vers at the end of the
            // previous pass dropped the kept values.
            NsSamenvatting::Bouw(*db, kinderen[1]);
            const SummaryLines bewaard = gezin(lid);
            EXPECT_EQ(gezinsblok(bewaard), verwacht(lid)) << wat << ", person " << lid;
            // Compares whole summaries, not just the family block, so any field that differs
            // between kept and freshly read values counts.
            EXPECT_EQ(bewaard, vers(lid)) << wat << ", person " << lid;
        }
    };
    vergelijk("as built");
    const auto zekerheden = [](const SummaryLines& regels) {
        std::set<int32_t> uit;
        auto it = std::find_if(regels.begin(), regels.end(), [](const SummaryLine& r) { return r.text == u"Gezin:"_s; });
        for (; it != regels.end(); ++it)
            if (it->style == StyleRelative)
                uit.insert(it->certainty);
        return uit;
    };
    // The two members must see different certainties for the same siblings. Only then can a family
    // kept for one member and handed unchanged to the other be noticed.
    ASSERT_NE(zekerheden(gezin(kinderen[2])), zekerheden(gezin(geadopteerd)));

    struct Geval {
        const char* wat;
        std::function<void()> wijzig;
    };
    const std::vector<Geval> gevallen = {
        {"a child added, born first",
         [&] {
             ClsPersoonRecord p = maakPersoon(*db, 0, u"Groot"_s, u"Nieuw"_s);
             // Born in 1890, before the first child of 1900, so the new row goes to the front and
             // moves the others down.
             p.DatumGeboorte = ClsDatum::Maak(1, 1, 1890);
             const uint32_t id = nieuw(p);
             Databasetest::kind(*db, id, vader, relatie);
             Databasetest::kind(*db, id, moeder, relatie);
         }},
        {"a child removed",
         [&] {
             // The child has a link to each parent, and both must go before it leaves the family.
             ASSERT_TRUE(db->verwijderKoppeling(koppeling(kinderen[0], vader, 2, relatie), false));
             ASSERT_TRUE(db->verwijderKoppeling(koppeling(kinderen[0], moeder, 2, relatie), false));
         }},
        {"a child's name",
         [&] { wijzigPersoon(kinderen[3], [&](ClsPersoonRecord& p) { p.VoornaamId = int32_t(db->voornamen.tekstId(u"Anders"_s, true)); }); }},
        {"a child's birth date, now the first",
         [&] { wijzigPersoon(kinderen[40], [](ClsPersoonRecord& p) { p.DatumGeboorte = ClsDatum::Maak(1, 1, 1880); }); }},
    };
    for (const Geval& g : gevallen) {
        // Fills the kept family through another member before the edit, so the summary built after
        // the edit would reveal a value that was not dropped.
        NsSamenvatting::Bouw(*db, kinderen[1]);
        const SummaryLines voor = gezin(kinderen[2]);
        g.wijzig();
        EXPECT_NE(gezin(kinderen[2]), voor) << g.wat;
        vergelijk(g.wat);
    }

    // The privacy filter: the children born within 100 years are withheld.
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    // Built without the filter first, so that unfiltered rows may be kept when the filter is
    // switched on.
    NsSamenvatting::Bouw(*db, kinderen[1]);
    const SummaryLines open = gezin(kinderen[2]);
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.PublishNothing = true;
    {
        const ClsTijdelijkePrivacymodus modus(PrivacyModusPerThread::Controle);
        // Child 2, born in 1902, is old enough to be shown itself, while later siblings fall
        // within the 100 years, so its family must change.
        EXPECT_NE(gezin(kinderen[2]), open);
        vergelijk("the privacy filter");
    }
    privacy = {};
    // The reverse direction: rows formed under the filter must not remain once the settings are
    // back to their defaults.
    EXPECT_EQ(gezin(kinderen[2]), open);
}

TEST_F(NsSamenvattingTest, TheFrameFormAddsTheIdAndColoursOnlyPersonRows)
{
    // The person is given id 25 and an empty first name, so the name row is the surname alone,
    // followed by the code and the id. The check on nieuw confirms that the requested id was kept.
    ClsPersoonRecord p = maakPersoon(*db, 25, u"N"_s, QString());
    p.CodeId = int32_t(db->codes.tekstId(u"ABC"_s, true));
    p.DatumGeboorte = ClsDatum::Maak(1, 1, 1990);
    ASSERT_EQ(nieuw(p), 25u);
    ASSERT_NE(trouw(*db, 25, familie.els), 0u);
    NsSamenvatting::Opties opties;
    // The heading is passed without a colon; Bouw adds it.
    opties.kop = u"Te behouden persoon"_s;
    opties.metId = true;
    // Colours by id, so a row shows for which person the function was asked: 255 for person 25 and
    // 0xFF0000 for anyone else.
    opties.persoonKleur = [](const ClsPersoonRecord& q) { return q.Id == 25 ? 255 : 0xFF0000; };
    const SummaryLines regels = NsSamenvatting::Bouw(*db, 25, opties);
    // Heading, name, birth, rule, partner heading and partner make six rows. Person 25 has no
    // children or parents, so the last row is the partner.
    ASSERT_GE(regels.size(), 6u);
    EXPECT_EQ(regels[0].text, u"Te behouden persoon:"_s);
    EXPECT_EQ(regels[1].text, u"N [ABC] (Id 25)"_s);
    EXPECT_EQ(regels[1].colour, 255);
    EXPECT_EQ(regels[2].colour, 0);   // the birth row
    EXPECT_EQ(regels.back().colour, 0xFF0000);   // the partner
    EXPECT_EQ(regels[0].colour, 0);
}

TEST_F(NsSamenvattingTest, APersonWhoMayNotBeShownGivesNoRowsAndANameOnlyPersonGivesTheName)
{
    ClsPersoonRecord p = maakPersoon(*db, 0, u"Geheim"_s, u"Gijs"_s);
    p.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, true);
    p.DatumGeboorte = ClsDatum::Maak(1, 1, 1990);
    p.PlaatsIdGeboorte = int32_t(db->plaatsen.tekstId(u"Ede"_s, true));
    const uint32_t id = nieuw(p);
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.PublishNothing = true;
    {
        const ClsTijdelijkePrivacymodus modus(PrivacyModusPerThread::Controle);
        EXPECT_TRUE(NsSamenvatting::Bouw(*db, id).empty());
        // The settings change while the mode stays on, so the next summary must follow the new
        // values and not the empty result just given.
        privacy.PublishNothing = false;
        privacy.PublishName = true;
        const auto r = rijen(NsSamenvatting::Bouw(*db, id));
        // none_of is true for an empty list, so the check on the place would mean nothing without
        // at least one row.
        ASSERT_FALSE(r.empty());
        EXPECT_TRUE(std::none_of(r.begin(), r.end(), [](const auto& rij) { return rij.second.contains(u"Ede"_s); }));
    }
    privacy = {};
    // With the filter off the person has a heading, a name and one birth row that holds both the
    // date and the place.
    EXPECT_EQ(NsSamenvatting::Bouw(*db, id).size(), 3u);
}

// Plain text puts a newline between rows, so each kind of rule becomes an empty line and no
// newline follows the last row. HTML ends each shown row with a break, and a rule is just that
// break. The row with style 9 appears in neither output.
TEST(NsSamenvattingTekst, AlsPlatteTekstAndAlsHtmlGiveOneLinePerRowWithTheTextsEscaped)
{
    const SummaryLines regels = {
        {0, 0, u"Persoon:"_s, StyleHeading, 0, 0}, {1, 7, u"Jan <&> \"Sr\""_s, StylePerson, 0, 0},
        {0, 0, QString(), StyleRule, 0, 0},        {0, 0, QString(), StyleDoubleRule, 0, 0},
        {0, 8, u"zoon"_s, StyleRelative, 2, 0},    {0, 0, u"weg"_s, 9, 0, 0},
    };
    EXPECT_EQ(NsSamenvatting::AlsPlatteTekst(regels), u"Persoon:\nJan <&> \"Sr\"\n\n\nzoon"_s);
    EXPECT_EQ(NsSamenvatting::AlsHtml(regels),
              u"<p><b>Samenvatting </b></p><b>Persoon:</b><br />Jan &lt;&amp;&gt; &quot;Sr&quot;<br />"
              "<br /><br />zoon<br />"_s);
}

TEST(NsSamenvattingTekst, TekenIndentsPersonRowsByTheShownMarksAndDrawsRulesAcrossTheWidth)
{
    // Saved so that it can be put back at the end, as the drawing depends on this shared setting.
    const int lettergrootte = Nsinstellingen::PreferencesMain.FontSize;
    Nsinstellingen::PreferencesMain.FontSize = 12;
    // Asked after the font size is set, because the height follows from it: size 12 gives 16.
    const int h = NsSamenvatting::RegelHoogte();
    EXPECT_EQ(h, 16);
    const SummaryLines regels = {{1, 7, u"WWWW"_s, StylePerson, 0, 0}, {0, 0, QString(), StyleRule, 0, 0}};
    struct Geval {
        bool betrouwbaarheid, geslacht;
        int x;
    };
    // Each mark that is switched on moves the text one row height to the right of the margin of 4.
    // With h = 16 the three cases start at 4, at 4 + 32 = 36 and at 4 + 16 = 20.
    for (const Geval g : {Geval{false, false, 4}, Geval{true, true, 4 + 2 * h}, Geval{true, false, 4 + h}}) {
        Nsinstellingen::PreferencesScreenMain.ShowReliability = g.betrouwbaarheid;
        Nsinstellingen::PreferencesScreenMain.ShowGender = g.geslacht;
        QImage beeld(200, 2 * h, QImage::Format_RGB32);
        beeld.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read and before the image
            // goes out of scope.
            QPainter painter(&beeld);
            NsSamenvatting::Teken(painter, regels, h, beeld.width(), false);
        }
        // Searches column by column for the first pixel that is not white. The value stays -1 when
        // nothing was drawn, which fails the lower bound below.
        int eerste = -1;
        for (int x = 0; x < beeld.width() && eerste < 0; ++x)
            for (int y = 0; y < h; ++y)
                if (beeld.pixel(x, y) != qRgb(255, 255, 255)) {
                    eerste = x;
                    break;
                }
        EXPECT_GE(eerste, g.x);
        // A few pixels of room are allowed, since a letter need not begin exactly at its drawing
        // position.
        EXPECT_LT(eerste, g.x + 4);
        // The rule at y + 8 of row 1 runs from 4 to width - 4.
        EXPECT_NE(beeld.pixel(4, h + 8), qRgb(255, 255, 255));
        EXPECT_NE(beeld.pixel(196, h + 8), qRgb(255, 255, 255));
        EXPECT_EQ(beeld.pixel(2, h + 8), qRgb(255, 255, 255));
    }
    // These settings are static too; the two marks are left switched on and the font size returns
    // to its saved value.
    Nsinstellingen::PreferencesScreenMain.ShowReliability = true;
    Nsinstellingen::PreferencesScreenMain.ShowGender = true;
    Nsinstellingen::PreferencesMain.FontSize = lettergrootte;
}

} // namespace
