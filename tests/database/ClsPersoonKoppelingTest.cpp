// The words, witness texts and orders of a person's link rows.

#include "database/ClsPersoonKoppeling.h"
#include "database/PersoonKoppelingen.h"

#include "DatabaseTesthulp.h"
#include "FamilieFixture.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Builds a link row in memory, without a tree. The id goes into both Persoon2Id and Persoon.Id, so
// the linked person is the second one of the link. In the expected words below, geslacht 0 gives
// the female word, 1 the male word and 2 the neutral one: role 2 yields moeder, vader or ouder.
ClsPersoonKoppeling rij(int rol, uint8_t geslacht, int32_t soort = 0, uint32_t id = 1)
{
    ClsPersoonKoppeling k;
    k.Koppeling.KoppelingRol = int16_t(rol);
    k.Koppeling.Koppelingsoort = soort;
    k.Koppeling.Persoon2Id = id;
    k.Persoon.Id = id;
    k.Persoon.Geslacht = geslacht;
    return k;
}

// Gives fixed prefixes so the expected words don't depend on the installed service. The tests
// below expect "groot" for generation 2 while this returns it for 3, so the number asked for is
// one higher than the generation passed to VerwantschapsWoord.
QString voorvoegselStub(int32_t generatie)
{
    return generatie == 3 ? u"groot"_s : generatie == 4 ? u"overgroot"_s : QString();
}

// No tree is open unless a test opens one; the generation prefix is a stand-in.
class PersoonKoppelingTekstTest : public ::testing::Test {
protected:
    // Both the open database and the prefix service are global. Their old values are kept here so
    // TearDown can put them back; otherwise later tests would run with the stub and without a
    // database.
    void SetUp() override
    {
        m_database = Nskestrum::OpenDatabase;
        Nskestrum::OpenDatabase = nullptr;
        m_voorvoegsel = vervangDienst(&ClsDiensten::generatievoorvoegsel, voorvoegselStub);
    }
    void TearDown() override
    {
        Nskestrum::OpenDatabase = m_database;
        vervangDienst(&ClsDiensten::generatievoorvoegsel, m_voorvoegsel);
    }

private:
    ClsDatabase* m_database = nullptr;
    Generatievoorvoegselfunctie m_voorvoegsel = nullptr;
};

} // namespace

// The label carries its own trailing space, so it can be put straight before a word, as in
// "[adoptie] vader". Kind 0 and values outside 1 to 4 give an empty text, not a placeholder.
TEST_F(PersoonKoppelingTekstTest, KindRelatieLabelNamesOnlyTheFourNonBiologicalKinds)
{
    const std::pair<int32_t, QString> gevallen[] = {
        {0, u""_s}, {1, u"[adoptie] "_s}, {2, u"[pleeg] "_s}, {3, u"[stief] "_s}, {4, u"[wettig] "_s}, {5, u""_s}, {-1, u""_s},
    };
    for (const auto& [soort, verwacht] : gevallen)
        EXPECT_EQ(rij(2, 1, soort).KindRelatieLabel(), verwacht) << soort;
}

TEST_F(PersoonKoppelingTekstTest, VerwantschapsWoordFollowsRoleSexGenerationAndLabel)
{
    struct Geval {
        ClsPersoonKoppeling rij;
        int32_t generatie;
        bool metLabel;
        QString verwacht;
    };
    // A dissolution date is what turns the partner word into its "ex-" form.
    ClsPersoonKoppeling exMan = rij(1, 1);
    exMan.DatumOntbintenis = ClsDatum::Maak(1, 1, 1990);
    // Same dissolved row, but with relation form 4 the word becomes "ex-partner", so the spouse
    // word depends on the form as well as on the sex.
    ClsPersoonKoppeling exManGeenRelatie = exMan;
    exManGeenRelatie.Relatievorm = 4;
    ClsPersoonKoppeling partnerVrouw = rij(1, 0);
    partnerVrouw.Relatievorm = 2;
    ClsPersoonKoppeling onbekendGehuwd = rij(1, 2);
    // Label, generation prefix and base word are joined in that order: role 3, sex 2, kind 3,
    // generation 2 gives "[stief] " + "klein" + "kind". Generations 0 and 1 add no prefix. For
    // children, a generation outside the known range gives "..." alone, dropping even a requested
    // label. Roles that are neither partner, parent nor child give an empty text.
    const Geval gevallen[] = {
        {rij(1, 0), 7, true, u"echtgenote"_s},            // the partner word ignores generation and label
        {rij(1, 1), 1, false, u"echtgenoot"_s},
        {exMan, 1, false, u"ex-echtgenoot"_s},
        {exManGeenRelatie, 1, false, u"ex-partner"_s},
        {partnerVrouw, 1, false, u"partner"_s},
        {onbekendGehuwd, 1, false, u"partner"_s},           // never echtgeno(o)t(e) for an unknown sex
        {rij(2, 1, 1), 1, true, u"[adoptie] vader"_s},
        {rij(2, 0), 2, false, u"grootmoeder"_s},
        {rij(4, 0), 1, false, u"moeder"_s},                 // the word follows the sex, not the role
        {rij(2, 2), 2, false, u"grootouder"_s},
        {rij(2, 2), 0, false, u"ouder"_s},
        {rij(2, 7), 2, false, u"groot"_s},                  // no parent word for another sex value
        {rij(3, 1), 1, true, u"zoon"_s},
        {rij(3, 0), 0, false, u"dochter"_s},
        {rij(3, 1), 3, false, u"achterkleinzoon"_s},
        {rij(3, 2, 3), 2, true, u"[stief] kleinkind"_s},
        {rij(3, 1, 1), 5, true, u"..."_s},
        {rij(3, 1), -1, false, u"..."_s},
        {rij(6, 1), 1, false, u""_s},
        {rij(0, 1), 1, false, u""_s},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(g.rij.VerwantschapsWoord(g.generatie, g.metLabel), g.verwacht)
            << g.rij.Koppeling.KoppelingRol << " " << g.generatie;
}

TEST_F(PersoonKoppelingTekstTest, HuwelijksTekstByRelationFormAndEvent)
{
    struct Geval {
        uint32_t vorm;
        int32_t soort;
        bool werkwoord;
        bool hoofdletter;
        QString verwacht;
    };
    // The werkwoord flag picks a verb phrase over a noun, so form 0 with kind 1 gives "voor de
    // kerk getrouwd" or "Kerkelijk huwelijk". Form 5 still has a text of its own, while 6 lies
    // past the known forms and gives an empty one.
    const Geval gevallen[] = {
        {0, 1, true, false, u"voor de kerk getrouwd"_s},
        {0, 1, false, true, u"Kerkelijk huwelijk"_s},
        {0, 2, false, false, u"ondertrouw"_s},
        {0, 0, true, false, u"getrouwd"_s},
        {1, 2, false, false, u"melding voorgenomen partnerschapsregistratie"_s},
        {1, 0, false, false, u"geregistreerd partnerschap"_s},
        {2, 1, true, false, u"samen gaan leven"_s},
        {4, 0, false, true, u"Geen relatie"_s},
        {5, 0, false, false, u"onbekende relatievorm"_s},
        {6, 0, false, true, u""_s},
    };
    for (const Geval& g : gevallen) {
        // For a partner row the Koppelingsoort tells which event of the relation is meant, not the
        // kind of parenthood as it does for parents and children.
        ClsPersoonKoppeling k = rij(1, 1, g.soort);
        k.Relatievorm = g.vorm;
        EXPECT_EQ(k.HuwelijksTekst(g.werkwoord, g.hoofdletter), g.verwacht) << g.vorm << " " << g.soort;
    }
}

TEST_F(PersoonKoppelingTekstTest, RolVolgordeAndGebeurtenisNaamOfWitnessRoles)
{
    // Per event the further participants before the witness; as-witness roles have no place.
    const std::pair<int, uint32_t> volgorde[] = {{21, 1}, {23, 2}, {9, 3}, {39, 13}, {41, 14}, {12, 15},
                                                 {53, 23}, {8, 22}, {17, 0}, {22, 0}, {1, 0}, {3, 0}};
    for (const auto& [rol, plaats] : volgorde)
        EXPECT_EQ(rij(rol, 1).RolVolgorde(), plaats) << rol;

    // Having a place in the order does not imply having an event name: roles 8 and 53 have places
    // 22 and 23 above, yet their name is empty. Several roles can share a name, as 7 and 45 do.
    const std::pair<int, QString> namen[] = {
        {7, u"Burgerlijk huwelijk"_s}, {45, u"Burgerlijk huwelijk"_s}, {24, u"Aangifte"_s}, {37, u"Aangifte"_s},
        {26, u"Doop"_s}, {33, u"Besnijdenis"_s}, {43, u"Ondertrouw"_s}, {51, u"Kerkelijk huwelijk"_s},
        {8, u""_s}, {47, u""_s}, {53, u""_s}, {13, u""_s}, {44, u""_s}, {50, u""_s}, {3, u""_s},
    };
    for (const auto& [rol, naam] : namen)
        EXPECT_EQ(rij(rol, 1).GebeurtenisNaam(), naam) << rol;
}

// ---- The orders

TEST_F(PersoonKoppelingTekstTest, GeneralOrderOfParentsChildrenAndOtherRoles)
{
    // Checks both directions, so a tie or a comparison that contradicts itself fails instead of
    // passing by luck.
    const auto voor = [](const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) {
        return ClsPersoonKoppelingVergelijk()(a, b) && !ClsPersoonKoppelingVergelijk()(b, a);
    };
    // Two rows are equivalent when neither comes before the other, which is how std::sort sees a
    // tie.
    const auto gelijk = [](const ClsPersoonKoppeling& a, const ClsPersoonKoppeling& b) {
        return !ClsPersoonKoppelingVergelijk()(a, b) && !ClsPersoonKoppelingVergelijk()(b, a);
    };
    // Parents: kind first, then unknown sex, father, mother; nothing further.
    EXPECT_TRUE(voor(rij(2, 1, 0, 9), rij(2, 0, 0, 3)));
    // The father has the lower id and would win on sex, but his kind 1 comes after kind 0.
    EXPECT_TRUE(voor(rij(2, 0, 0, 9), rij(2, 1, 1, 3)));
    // Sex 2 goes ahead of 1 although its number is higher, so the order is not that of the stored
    // values.
    EXPECT_TRUE(voor(rij(2, 2, 0, 9), rij(2, 1, 0, 3)));
    // Ids 9 and 3 leave the tie in place: for parents the id is no tie-breaker.
    EXPECT_TRUE(gelijk(rij(2, 1, 0, 9), rij(2, 1, 0, 3)));

    // Children: no date first; a stillborn child by its death date; twins by time, then id.
    ClsPersoonKoppeling zonderDatum = rij(3, 1, 0, 50);
    // Has no birth date, so without the stillborn rule it would rank among the undated children.
    // With it, 1901 places it after those and before the twins of 1902.
    ClsPersoonKoppeling levenloos = rij(3, 1, 0, 40);
    levenloos.Persoon.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
    levenloos.Persoon.d_datumOverlijden = ClsDatum::Maak(1, 1, 1901);
    ClsPersoonKoppeling tweeling1 = rij(3, 1, 0, 30);
    tweeling1.Persoon.DatumGeboorte = ClsDatum::Maak(2, 2, 1902);
    tweeling1.Persoon.TijdstipGeboorte = ClsTijd(0u);
    // The copies differ from the first twin only in id, and the third also in time, so each
    // comparison isolates one key.
    ClsPersoonKoppeling tweeling2 = tweeling1;
    tweeling2.Persoon.Id = 20;
    ClsPersoonKoppeling tweeling3 = tweeling1;
    tweeling3.Persoon.Id = 10;
    tweeling3.Persoon.TijdstipGeboorte.LeesTekst(u"07:05"_s);
    EXPECT_TRUE(voor(zonderDatum, levenloos));
    // Undated children by their link's child order before the id; order 0 counts as the id.
    ClsPersoonKoppeling opVolgorde = rij(3, 1, 0, 60);
    // Id 60 with order 55 ranks as 55: after the undated child that counts as 50 and before the
    // one that counts as 58. Ranked by id, it would come after both.
    opVolgorde.Koppeling.Volgorde = 55;
    EXPECT_TRUE(voor(zonderDatum, opVolgorde));
    EXPECT_TRUE(voor(opVolgorde, rij(3, 1, 0, 58)));
    EXPECT_TRUE(voor(opVolgorde, levenloos));
    EXPECT_TRUE(voor(levenloos, tweeling2));
    EXPECT_TRUE(voor(tweeling2, tweeling1));
    // Time outweighs id here: the third twin has the lowest id, 10, but the time 07:05 puts it
    // last.
    EXPECT_TRUE(voor(tweeling1, tweeling3));

    // Other roles: as-witness (place 0) first, then by place; two as-witness rows by role.
    EXPECT_TRUE(voor(rij(17, 1), rij(21, 1)));
    EXPECT_TRUE(voor(rij(21, 1), rij(23, 1)));
    EXPECT_TRUE(voor(rij(23, 1), rij(9, 1)));
    // Place 13 comes before place 15, although role number 39 is higher than 12. The role numbers
    // themselves decide only between rows that share place 0.
    EXPECT_TRUE(voor(rij(39, 1), rij(12, 1)));
    EXPECT_TRUE(voor(rij(13, 1), rij(22, 1)));
    // Same role and no surname on either row, so the ids 3 and 4 decide.
    EXPECT_TRUE(voor(rij(9, 1, 0, 3), rij(9, 1, 0, 4)));
}

// std::sort has undefined behaviour when its comparison is not a strict weak order. The risk is
// greatest where roles are mixed, since each group of roles compares different fields, so this
// test checks the properties directly on all pairs and triples.
TEST_F(PersoonKoppelingTekstTest, AMixedRoleListSortsAsOneStrictWeakOrder)
{
    // Partners, parents, children and witnesses together: every pair and triple must agree.
    std::vector<ClsPersoonKoppeling> rijen;
    // The fixed seed makes a failure repeatable from run to run.
    std::mt19937 toeval(7);
    for (int i = 0; i < 40; ++i) {
        // Forty rows over eight roles give five rows for each role, enough to compare within a
        // role as well as across roles.
        const int rollen[] = {1, 2, 3, 9, 12, 17, 21, 44};
        ClsPersoonKoppeling k = rij(rollen[i % 8], uint8_t(toeval() % 3), int32_t(toeval() % 3), uint32_t(i + 1));
        // Narrow ranges, here four relations and below three years per date, make ties frequent.
        // The equivalence check further down needs ties to have anything to test.
        k.Koppeling.RelatieId = toeval() % 4;
        // About half the rows stay undated, because comparing dated with undated rows is where an
        // order easily becomes inconsistent.
        if (toeval() % 2)
            k.Persoon.DatumGeboorte = ClsDatum::Maak(1, 1, int(1900 + toeval() % 3));
        if (toeval() % 2)
            k.DatumRelatie = ClsDatum::Maak(1, 1, int(1920 + toeval() % 3));
        rijen.push_back(k);
    }
    const ClsPersoonKoppelingVergelijk kleiner;
    for (const auto& a : rijen) {
        // A row must never come before itself; this is also the case of full equality.
        EXPECT_FALSE(kleiner(a, a));
        for (const auto& b : rijen) {
            if (kleiner(a, b)) {
                EXPECT_FALSE(kleiner(b, a));
            }
            // Forty rows make 64,000 triples. The checks in this loop are ASSERTs, so the first
            // broken triple ends the test instead of flooding the output.
            for (const auto& c : rijen) {
                if (kleiner(a, b) && kleiner(b, c)) {
                    ASSERT_TRUE(kleiner(a, c));
                }
                const bool ab = !kleiner(a, b) && !kleiner(b, a);
                const bool bc = !kleiner(b, c) && !kleiner(c, b);
                // Ties must be transitive too: if a ties with b and b with c, then a must tie with
                // c. An order can pass the earlier checks and still break this, for example when a
                // key is compared only if both rows have it.
                if (ab && bc) {
                    ASSERT_TRUE(!kleiner(a, c) && !kleiner(c, a));
                }
            }
        }
    }
    std::sort(rijen.begin(), rijen.end(), kleiner);
    EXPECT_TRUE(std::is_sorted(rijen.begin(), rijen.end(), kleiner));
    // Partner rows come ahead of every other role in the mixed list.
    EXPECT_EQ(rijen.front().Koppeling.KoppelingRol, 1);
}

TEST_F(PersoonKoppelingTekstTest, TheFiveOtherOrders)
{
    // The two rows differ in role, sex and kind but share linked person 8, so a tie shows that an
    // order ignores those fields.
    ClsPersoonKoppeling a = rij(3, 1, 2, 8);
    ClsPersoonKoppeling b = rij(2, 0, 1, 8);
    a.Koppeling.Volgorde = 5;
    b.Koppeling.Volgorde = 5;
    // Equal child order 5 is a tie: the user's order looks at nothing else that differs between
    // these rows.
    EXPECT_FALSE(ClsPersoonKoppelingVergelijkGebruiker()(a, b));
    EXPECT_FALSE(ClsPersoonKoppelingVergelijkGebruiker()(b, a));
    b.Koppeling.Volgorde = -1;   // unsigned: the largest
    EXPECT_TRUE(ClsPersoonKoppelingVergelijkGebruiker()(a, b));
    // The same linked person whatever the roles.
    EXPECT_FALSE(ClsPersoonKoppelingVergelijkPersoon()(a, b));
    EXPECT_FALSE(ClsPersoonKoppelingVergelijkPersoon()(b, a));

    // Relation: rows of one relation together, by role, person, kind.
    ClsPersoonKoppeling r1 = rij(3, 1, 1, 4);
    ClsPersoonKoppeling r2 = rij(3, 1, 0, 4);
    ClsPersoonKoppeling r3 = rij(1, 1, 0, 9);
    // All three rows share relation 2, so the keys after the relation must decide.
    r1.Koppeling.RelatieId = r2.Koppeling.RelatieId = r3.Koppeling.RelatieId = 2;
    // Role and person are equal, which leaves the kind: 0 before 1.
    EXPECT_TRUE(ClsPersoonKoppelingVergelijkRelatie()(r2, r1));
    // Role 1 goes before role 3 despite the higher person id, 9 against 4.
    EXPECT_TRUE(ClsPersoonKoppelingVergelijkRelatie()(r3, r2));

    // Event date: the witness-side rows (no event date) before a dated as-witness row.
    ClsPersoonKoppeling doopGetuige = rij(17, 1, 0, 2);
    // For an as-witness row of role 17 the event date is the baptism date of the linked person, so
    // it is set on Persoon and not on the link.
    doopGetuige.Persoon.DatumDoop = ClsDatum::Maak(3, 3, 1950);
    ClsPersoonKoppeling ongedateerd = rij(17, 1, 0, 3);
    EXPECT_TRUE(ClsPersoonKoppelingVergelijkGebeurtenisdatum()(rij(9, 1), doopGetuige));
    EXPECT_TRUE(ClsPersoonKoppelingVergelijkGebeurtenisdatum()(ongedateerd, doopGetuige));

    // Family: first date, time, child order, id.
    ClsPersoonKoppeling ouder = rij(3, 1, 0, 1);
    ouder.Persoon.DatumGeboorte = ClsDatum::Maak(1, 1, 1900);
    // The undated row comes first although its id is 99 against 1, so the date outranks the id.
    EXPECT_TRUE(ClsPersoonKoppelingVergelijkGezin()(rij(3, 1, 0, 99), ouder));
}

// ---- With a tree

namespace {

// Adds a real tree with a known family to the text fixture, for results that need names, relations
// or persons looked up through the global open database.
class PersoonKoppelingBoomTest : public PersoonKoppelingTekstTest {
protected:
    void SetUp() override
    {
        // Must come first: it saves the global database pointer and clears it. Run after the
        // assignment below, it would save this test's own database and TearDown would restore a
        // dangling pointer.
        PersoonKoppelingTekstTest::SetUp();
        db = boom.maakEnOpen();
        ASSERT_NE(db, nullptr);
        ASSERT_TRUE(familie.bouw(*db));
        Nskestrum::OpenDatabase = db.get();
    }
    void TearDown() override
    {
        // The global is a plain pointer to the object that db owns, so it is cleared before that
        // object is destroyed. The base class then puts back the earlier value.
        Nskestrum::OpenDatabase = nullptr;
        db.reset();
        PersoonKoppelingTekstTest::TearDown();
    }

    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    FamilieFixture familie;
};

} // namespace

TEST_F(PersoonKoppelingBoomTest, PartnerOrderReadsTheRelationsOnAFilteredThread)
{
    // Jan's partners: r1 (married 1925) and r2 (church wedding 1932 only). The rows carry
    // the query's dates; a filtered thread dates them afresh from the relations.
    PersoonKoppelingVector partners = db->koppelingenVanPersoon(familie.jan, 1, false);
    ASSERT_EQ(partners.size(), 2u);
    // The row dates are deliberately made to disagree with the tree: r1 gets 1999 and r2 none. The
    // row that sorts first then reveals whether the dates came from the rows or from the
    // relations.
    for (ClsPersoonKoppeling& p : partners)
        p.DatumRelatie = p.Koppeling.RelatieId == familie.r1 ? ClsDatum::Maak(1, 1, 1999) : ClsDatum();
    // Sorts a copy, so both privacy modes start from the same unsorted rows.
    const auto eersteRelatie = [&] {
        PersoonKoppelingVector kopie = partners;
        std::sort(kopie.begin(), kopie.end(), ClsPersoonKoppelingVergelijk());
        return kopie.front().Koppeling.RelatieId;
    };
    {
        // The inner block ends this mode object's life before the next one is made, so the two
        // modes never overlap.
        const ClsTijdelijkePrivacymodus zonderFilter(PrivacyModusPerThread::GeenControle);
        EXPECT_EQ(eersteRelatie(), familie.r2);   // the undated row first
    }
    {
        const ClsTijdelijkePrivacymodus metFilter(PrivacyModusPerThread::Controle);
        EXPECT_EQ(eersteRelatie(), familie.r1);   // 1925 before the church wedding of 1932
    }
}

TEST_F(PersoonKoppelingBoomTest, OtherRolesGoBySurnameIgnoringCaseThenId)
{
    ClsPersoonKoppeling a = rij(9, 1, 0, 30);
    ClsPersoonKoppeling b = rij(9, 1, 0, 20);
    ClsPersoonKoppeling zonder = rij(9, 1, 0, 90);
    // The two spellings are stored as separate texts, so the surnames have to be compared by their
    // text and not by their ids.
    a.Persoon.AchternaamId = int32_t(db->achternamen.tekstId(u"de Vries"_s, true));
    b.Persoon.AchternaamId = int32_t(db->achternamen.tekstId(u"De vries"_s, true));
    const ClsPersoonKoppelingVergelijk kleiner;
    EXPECT_TRUE(kleiner(b, a));          // equal surnames: the lower id first
    // The highest id of the three, 90, does not hold this row back: a missing surname is decided
    // before the id is looked at.
    EXPECT_TRUE(kleiner(zonder, b));     // no surname before a surname
}

TEST_F(PersoonKoppelingBoomTest, BeschrijvingOfAsWitnessRows)
{
    // Anna is godparent at Kees's baptism (20-3-1952): her as-witness row is role 28.
    PersoonKoppelingVector alsGetuige = db->koppelingenMetRollenB(familie.anna, 1000);
    // Looks the row up by role, since Anna may have other as-witness rows and their order is not
    // the subject here.
    const auto doop = std::find_if(alsGetuige.begin(), alsGetuige.end(),
                                   [](const ClsPersoonKoppeling& k) { return k.Koppeling.KoppelingRol == 28; });
    // A fatal check, because the iterator is dereferenced from here on.
    ASSERT_NE(doop, alsGetuige.end());
    const QString tekst = doop->Beschrijving(false);
    EXPECT_TRUE(tekst.startsWith(u"<FONT color=\""_s)) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(u"Kees"_s));
    // The date follows the closing tag, so only the name takes the person's colour.
    EXPECT_TRUE(tekst.endsWith(u"</FONT>, "_s + ClsDatum::Maak(20, 3, 1952).AlsKorteTekst())) << tekst.toStdString();
    EXPECT_TRUE(doop->Beschrijving(true).startsWith(u"Id "_s + QString::number(familie.kees) + u"; <FONT"_s));
    EXPECT_EQ(doop->GebeurtenisDatum(), ClsDatum::Maak(20, 3, 1952));

    // A witness-side row has no description; an unknown person is "Onbekend" without ids.
    EXPECT_TRUE(rij(9, 1).Beschrijving(false).isEmpty());
    // Person id 0 stands for an unknown person. The text without ids still names it "Onbekend",
    // while the one with ids is empty.
    EXPECT_EQ(rij(28, 1, 0, 0).Beschrijving(false), u"Onbekend"_s);
    EXPECT_TRUE(rij(28, 1, 0, 0).Beschrijving(true).isEmpty());

    // Klaas witnessed the civil marriage of Piet and Els (1-7-1950): the couple and the date.
    PersoonKoppelingVector vanKlaas = db->koppelingenMetRollenB(familie.klaas, 1000);
    const auto huwelijk = std::find_if(vanKlaas.begin(), vanKlaas.end(),
                                       [](const ClsPersoonKoppeling& k) { return k.Koppeling.KoppelingRol == 13; });
    ASSERT_NE(huwelijk, vanKlaas.end());
    const QString paar = huwelijk->Beschrijving(true);
    EXPECT_TRUE(paar.contains(u"</FONT> en <FONT"_s)) << paar.toStdString();
    // In a couple's text the id of the second partner stands inside the FONT tag, unlike the
    // single-person text above, where it comes before the tag.
    EXPECT_TRUE(paar.contains(u"\">Id "_s + QString::number(familie.els) + u"; "_s)) << paar.toStdString();
    EXPECT_EQ(huwelijk->GebeurtenisDatum(), ClsDatum::Maak(1, 7, 1950));
}

TEST_F(PersoonKoppelingBoomTest, NamesInDescriptionsAreEscaped)
{
    ClsPersoonRecord oud = db->kopieerPersoon(familie.kees);
    ClsPersoonRecord nieuw = oud;
    // The name is stored as typed, markup included; escaping happens when the description is
    // built. That text carries FONT tags of its own, so an unescaped name would be read as a link.
    nieuw.VoornaamId = int32_t(db->voornamen.tekstId(u"<A href=\"file:///x\">K&K"_s, true));
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    // Fetched after the write, so the rows carry the changed name.
    PersoonKoppelingVector alsGetuige = db->koppelingenMetRollenB(familie.anna, 1000);
    ASSERT_FALSE(alsGetuige.empty());
    const QString tekst = alsGetuige.front().Beschrijving(false);
    EXPECT_FALSE(tekst.contains(u"<A href"_s)) << tekst.toStdString();
    // Checking only that the raw tag is absent would also pass if the name were dropped, so the
    // escaped form must be present as well.
    EXPECT_TRUE(tekst.contains(u"&lt;A href"_s)) << tekst.toStdString();
}

// The name of a burial event is not fixed by the role alone: it depends on the disposal kind of
// the deceased, which has to be looked up in the tree.
TEST_F(PersoonKoppelingBoomTest, GebeurtenisNaamOfABurialNamesTheDisposalKind)
{
    ClsPersoonRecord oud = db->kopieerPersoon(familie.jan);
    ClsPersoonRecord nieuw = oud;
    nieuw.Lijkbezorgingvorm = 0;
    // Must be stored before the name is asked for, because the row below holds only the witness's
    // id and no copy of Jan's record.
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    ClsPersoonKoppeling getuige = rij(12, 1, 0, familie.piet);
    // Persoon1Id is the person whose event it is, Jan, while rij put the witness Piet in
    // Persoon2Id. Jan's disposal kind 0 then gives "Crematie".
    getuige.Koppeling.Persoon1Id = familie.jan;
    EXPECT_EQ(getuige.GebeurtenisNaam(), u"Crematie"_s);
}
