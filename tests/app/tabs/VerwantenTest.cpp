// The relatives list completed with the nearest non-blood family, its order and pruning,
// and the life course built from it, over the tab fixture family.

#include "Tabfamilie.h"

#include "kinship/ClsLevensloopOpbouw.h"
#include "kinship/ClsThreadOndersteuningVerwanten.h"
#include "kinship/ClsVerwantenOverzicht.h"

#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Returns the rows for the blood relatives alone, before any other family is added. The tests
// below compare this starting list with the completed one.
std::vector<ClsVerwantenlijstregel> bloedverwanten(ClsDatabase& db, uint32_t persoon, int32_t generaties)
{
    // Declared before steun so that it is destroyed after it: steun is given the address of this
    // vector.
    std::vector<ClsVerwantenlijstregel> regels;
    ClsThreadOndersteuningVerwanten steun;
    steun.Start(db.leesPersoon(persoon), &regels, generaties, {}, {});
    // Must come before the return, because the rows are written through the pointer to the local
    // vector and are complete only when the work has ended.
    steun.WachtOpEinde();
    return regels;
}

// The completed list together with two lookups by person number, so that a test can ask for one
// relative without searching the rows.
struct Compleet {
    std::vector<ClsVerwantenlijstregel> regels;
    std::map<uint32_t, QString> teksten;   // the words of the rows added for non-blood family
    // Holds every person in the list: true for a kinship row, false for an added one. A missing
    // key therefore means that the person has no row at all.
    std::map<uint32_t, bool> bloed;
};

// Runs both stages in their required order: first the blood relatives, then the nearest other
// family, which is added to the same vector. The lookups are filled from the final rows.
Compleet compleet(ClsDatabase& db, uint32_t persoon, int32_t generaties)
{
    Compleet c;
    c.regels = bloedverwanten(db, persoon, generaties);
    ClsVerwantenOverzicht overzicht(db, c.regels, generaties);
    overzicht.NaasteVerwantenToevoegen(db.leesPersoon(persoon));
    for (const ClsVerwantenlijstregel& r : c.regels) {
        // Tested before the number is stored, so a second row for the same person fails here. This
        // makes every test that uses the helper also check that nobody is listed twice.
        EXPECT_FALSE(c.bloed.contains(r.persoon.Id)) << "twice: " << r.persoon.Id;
        c.bloed[r.persoon.Id] = r.isVerwantschapsregel();
        if (!r.isVerwantschapsregel())
            c.teksten[r.persoon.Id] = r.tekst;
    }
    return c;
}

} // namespace

// Covers the words for each kind of added relative. The kind stands in brackets before the kinship
// word, with [...] for some descendants, while a former partner gets a plain word without
// brackets.
TEST(ClsVerwantenOverzicht, NaasteVerwantenToevoegenLabelsStepAdoptiveAndFosterFamily)
{
    Tabfamilie f;
    const Compleet c = compleet(f.db(), f.piet, 3);
    const std::pair<uint32_t, const char16_t*> verwacht[] = {
        {f.sjoerd, u"[stief] vader"},  {f.zeger, u"[stief] broer"},  {f.quirine, u"[stief] zus"},
        {f.aaf, u"[adoptie] zus"},     {f.gijs, u"[pleeg] broer"},   {f.eva, u"[stief] dochter"},
        {f.eppo, u"[...] kleinzoon"},  {f.dora, u"[adoptie] kleindochter"}, {f.daan, u"[...] achterkleinzoon"},
        {f.rita, u"ex-partner"},
    };
    for (const auto& [id, tekst] : verwacht) {
        // Stops the test at a missing person, because at() on the next line would throw for an
        // absent key and hide which relative was expected.
        ASSERT_TRUE(c.teksten.contains(id)) << QString::fromUtf16(tekst).toStdString();
        EXPECT_EQ(c.teksten.at(id), QString::fromUtf16(tekst));
    }
    // The thread's rows win: blood relatives keep their kinship row.
    for (const uint32_t id : {f.piet, f.frans, f.mies, f.bas, f.cor, f.gerrit})
        EXPECT_TRUE(c.bloed.at(id)) << id;
    // Wil belongs to the fixture but must get no row of either kind, which shows that the
    // completion has a limit.
    EXPECT_FALSE(c.bloed.contains(f.wil));
}

// With one generation the stepdaughter is still added, but the grandchildren and the
// great-grandchild that appear with three generations are not.
TEST(ClsVerwantenOverzicht, OneGenerationWalksNoDescendants)
{
    Tabfamilie f;
    const Compleet c = compleet(f.db(), f.piet, 1);
    EXPECT_EQ(c.teksten.at(f.eva), u"[stief] dochter"_s);
    for (const uint32_t id : {f.eppo, f.dora, f.daan})
        EXPECT_FALSE(c.teksten.contains(id)) << id;
}

TEST(ClsVerwantenOverzicht, BloedverwantenOrdenenKeepsOnlyBloodRelativesInKinshipOrder)
{
    Tabfamilie f;
    Compleet c = compleet(f.db(), f.piet, 3);
    // Counted before the ordering, since BloedverwantenOrdenen removes the other rows from the
    // same vector. The size afterwards must equal this number.
    const size_t bloed = size_t(std::count_if(c.bloed.begin(), c.bloed.end(), [](const auto& b) { return b.second; }));
    ClsVerwantenOverzicht::BloedverwantenOrdenen(c.regels);
    ASSERT_EQ(c.regels.size(), bloed);
    EXPECT_EQ(c.regels.front().persoon.Id, f.piet);
    // Compares each row with its predecessor the wrong way round: a row may be equal to the one
    // before it but must not sort ahead of it. Starting at 1 keeps i - 1 valid.
    for (size_t i = 1; i < c.regels.size(); ++i)
        EXPECT_FALSE(ClsVerwantenOverzicht::VerwantRegelsVergelijk(c.regels[i], c.regels[i - 1])) << i;
    // A second completion of the same list adds the same family again and prunes it again.
    ClsVerwantenOverzicht tweede(f.db(), c.regels, 3);
    tweede.NaasteVerwantenToevoegen(f.db().leesPersoon(f.piet));
    ClsVerwantenOverzicht::BloedverwantenOrdenen(c.regels);
    EXPECT_EQ(c.regels.size(), bloed);
}

TEST(ClsVerwantenOverzicht, BloedverwantenOrdenenSortsByCodeSecondCodeAndDateKeepingEqualRowsInTheirOrder)
{
    // One row of sort keys. The fields a and d fill the ancestor and descendant number of the
    // first code, a2 and d2 those of the second, where zeros mean that there is none.
    struct Rij {
        uint32_t id;
        uint64_t a, d;
        uint64_t a2, d2;   // second code
        int jaar;
    };
    // Shuffled; id 10 has no code and goes. 13 and 12 are equal in every key.
    const Rij invoer[] = {{14, 4, 1, 0, 0, 1900},  {10, 0, 0, 0, 0, 1950},  {13, 2, 2, 0, 0, 1952},
                          {16, 2, 2, 3, 3, 1940},  {2, 2, 1, 0, 0, 1925},   {11, 2, 2, 0, 0, 1955},
                          {12, 2, 2, 0, 0, 1952},  {1, 1, 1, 0, 0, 1950},   {15, 2, 3, 0, 0, 1930},
                          {3, 3, 1, 0, 0, 1927}};
    std::vector<ClsVerwantenlijstregel> regels;
    for (const Rij& r : invoer) {
        ClsPersoonRecord p;
        p.Id = r.id;
        p.verwantschapCode.VoorouderNummer = r.a;
        p.verwantschapCode.AfstammelingNummer = r.d;
        p.tweedeVerwantschapCode.VoorouderNummer = r.a2;
        p.tweedeVerwantschapCode.AfstammelingNummer = r.d2;
        p.DatumGeboorte = ClsDatum::Maak(1, 1, r.jaar);
        // The row text repeats the person number, so that the check after sorting can tell whether
        // text and person moved together.
        regels.emplace_back(p, QString::number(r.id), ClsKoppelingRecord());
    }
    // Four rows share the code 2.2. Number 16 has the earliest year of them, 1940, but comes last
    // because its second code counts before the date. Numbers 13 and 12 are both from 1952 and
    // keep their input order, so the sort has to be stable. The first code is not compared number
    // by number: 3.1 comes before 2.2, while 4.1 comes after 2.3.
    ClsVerwantenOverzicht::BloedverwantenOrdenen(regels);
    // The mother (3.1) follows the father; a second code sorts after none; the date last.
    const std::vector<uint32_t> verwacht{1, 2, 3, 13, 12, 11, 16, 15, 14};
    std::vector<uint32_t> ids;
    for (const ClsVerwantenlijstregel& r : regels) {
        ids.push_back(r.persoon.Id);
        EXPECT_EQ(r.tekst, QString::number(r.persoon.Id));   // each row moved whole
    }
    EXPECT_EQ(ids, verwacht);
}

// Builds the life course from the completed list and checks single rows by person and event, then
// the order of the whole. The list is made with four generations here.
TEST(ClsLevensloopOpbouw, RowsOfRelativesAndOwnRelationsWithinTheLifetime)
{
    Tabfamilie f;
    Compleet c = compleet(f.db(), f.piet, 4);
    ClsPersoonRecord piet = f.db().leesPersoon(f.piet);
    const PersoonKoppelingVector partners = f.db().koppelingenVanPersoon(f.piet, NsKoppelingrollen::Partner, false);
    const std::vector<ClsLevensloop> rijen = ClsLevensloopOpbouw::Opbouwen(f.db(), piet, partners, c.regels, true);

    // Returns a pointer into rijen, or null when there is no such row, so absence can be tested as
    // well. The pointers stay valid because rijen is const and never changes.
    const auto zoek = [&rijen](uint32_t id, const QString& gebeurtenis) -> const ClsLevensloop* {
        for (const ClsLevensloop& r : rijen)
            if (r.PersoonId == id && r.Gebeurtenis == gebeurtenis)
                return &r;
        return nullptr;
    };
    // Step family: the step-father's death and the step-brother's birth.
    const ClsLevensloop* sjoerd = zoek(f.sjoerd, u"overleden"_s);
    // An ASSERT, because the lines after it dereference the pointer.
    ASSERT_NE(sjoerd, nullptr);
    EXPECT_EQ(sjoerd->Omschrijving, u"[stief] vader"_s);
    EXPECT_EQ(sjoerd->LeeftijdTekst, u"30"_s);
    // Only the stepfather's death falls within the lifetime; his birth has no row.
    EXPECT_EQ(zoek(f.sjoerd, u"geboren"_s), nullptr);
    ASSERT_NE(zoek(f.zeger, u"geboren"_s), nullptr);
    EXPECT_EQ(zoek(f.zeger, u"geboren"_s)->Omschrijving, u"[stief] broer"_s);
    // Own relations: listed once, from the person's row, with the close kinship words.
    const ClsLevensloop* huwelijk = zoek(f.quirine, u"Quirine"_s);
    // For a person's own relation the columns change roles: Gebeurtenis holds the partner's first
    // name, Omschrijving the event, and Naam the words after met. That is why the search above
    // asks for Quirine and not for getrouwd.
    ASSERT_NE(huwelijk, nullptr);
    EXPECT_EQ(huwelijk->Omschrijving, u"getrouwd"_s);
    EXPECT_EQ(huwelijk->Naam, u"met [stief] zus"_s);
    EXPECT_EQ(huwelijk->RelatieId, f.rPietQuirine);
    // The relation ended by the partner's death has no end row; the death stands alone.
    EXPECT_NE(zoek(f.rita, u"overleden"_s), nullptr);
    EXPECT_EQ(zoek(f.rita, u"beëindigd"_s), nullptr);
    // Counts by relation number and not by event word, so an extra row under another word would
    // also be found.
    EXPECT_EQ(std::count_if(rijen.begin(), rijen.end(), [&](const ClsLevensloop& r) { return r.RelatieId == f.rPietRita; }), 1);
    // Events before the person's birth stay out; the order is the date order.
    EXPECT_EQ(zoek(f.bas, u"geboren"_s), nullptr);
    EXPECT_EQ(zoek(f.gerrit, u"overleden"_s) != nullptr, true);
    // Equal dates are allowed, so this does not fix the order of rows on one day.
    for (size_t i = 1; i < rijen.size(); ++i)
        EXPECT_LE(ClsDatum::Vergelijk(rijen[i - 1].Datum, rijen[i].Datum), 0) << i;

    // The brother who married a cousin: one joined row, then the divorce of the two.
    const auto basKarin = std::find_if(rijen.begin(), rijen.end(), [&](const ClsLevensloop& r) {
        return r.RelatieId == f.rBasKarin && r.Gebeurtenis == u"getrouwd"_s;
    });
    ASSERT_NE(basKarin, rijen.end());
    // A joined row reads on from one column into the next: Omschrijving ends in Bas en, and Naam
    // ends in Karin. Only the endings are compared, which leaves the kinship words before the
    // names open.
    EXPECT_TRUE(basKarin->Omschrijving.endsWith(u" Bas en"_s)) << basKarin->Omschrijving.toStdString();
    EXPECT_TRUE(basKarin->Naam.endsWith(u" Karin"_s)) << basKarin->Naam.toStdString();
    // Exactly two rows for the relation: the joined marriage and the divorce. Without the joining,
    // both relatives would bring their own row for the same event.
    EXPECT_EQ(std::count_if(rijen.begin(), rijen.end(),
                            [&](const ClsLevensloop& r) { return r.RelatieId == f.rBasKarin; }),
              2);
    EXPECT_NE(std::find_if(rijen.begin(), rijen.end(),
                           [&](const ClsLevensloop& r) {
                               return r.RelatieId == f.rBasKarin && r.Gebeurtenis == u"gescheiden"_s;
                           }),
              rijen.end());
}

TEST(ClsLevensloopOpbouw, ALongListAndAShortListInALargeTreeGiveTheSameRows)
{
    // A list that is long against the tree's relations asks the relations once; the same
    // list in a tree with many more relations asks each relative. Both give the same rows.
    Tabfamilie f;
    Compleet c = compleet(f.db(), f.piet, 4);
    const ClsPersoonRecord piet = f.db().leesPersoon(f.piet);
    const PersoonKoppelingVector partners = f.db().koppelingenVanPersoon(f.piet, NsKoppelingrollen::Partner, false);
    // Makes sure that the first call really has the long-list case. The division is in whole
    // numbers: a list of 20 rows passes with up to 83 relations, because 83 / 4 is 20, and the
    // loop below then adds couples until there are 84.
    ASSERT_GE(c.regels.size(), f.db().relaties.aantal() / 4);
    const std::vector<ClsLevensloop> eenmaal = ClsLevensloopOpbouw::Opbouwen(f.db(), piet, partners, c.regels, true);
    ASSERT_FALSE(eenmaal.empty());
    // Couples outside the family, some with a date in Piet's lifetime.
    while (f.db().relaties.aantal() / 4 <= c.regels.size()) {
        const uint32_t a = f.persoon(u"Ander"_s, Tabfamilie::M, 1950);
        const uint32_t b = f.persoon(u"Andere"_s, Tabfamilie::V, 1951);
        f.relatie(a, b, a % 2 ? ClsDatum::Maak(1, 5, 1975) : ClsDatum());
    }
    const std::vector<ClsLevensloop> perVerwant = ClsLevensloopOpbouw::Opbouwen(f.db(), piet, partners, c.regels, true);
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(perVerwant.size(), eenmaal.size());
    for (size_t i = 0; i < eenmaal.size(); ++i) {
        const ClsLevensloop& a = eenmaal[i];
        const ClsLevensloop& b = perVerwant[i];
        // Comparing tuples checks all listed fields in a single expectation, and the index in the
        // message points to the first row that differs.
        EXPECT_EQ(std::tuple(a.PersoonId, a.RelatieId, a.Datum.waarde(), a.Volgorde, a.LeeftijdTekst, a.Omschrijving,
                             a.Naam, a.Gebeurtenis),
                  std::tuple(b.PersoonId, b.RelatieId, b.Datum.waarde(), b.Volgorde, b.LeeftijdTekst, b.Omschrijving,
                             b.Naam, b.Gebeurtenis))
            << i;
    }
}

TEST(ClsLevensloopOpbouw, StillbornOrUndatedPersonsHaveNoLifeCourse)
{
    Tabfamilie f;
    Compleet c = compleet(f.db(), f.piet, 2);
    // A local copy that is changed below without being stored, so the tree and the list already
    // built keep the original data.
    ClsPersoonRecord piet = f.db().leesPersoon(f.piet);
    piet.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
    EXPECT_TRUE(ClsLevensloopOpbouw::Opbouwen(f.db(), piet, {}, c.regels, true).empty());
    // The flag has to be cleared before the second case. Otherwise the result would be empty
    // because of the stillbirth, and the missing dates would not be tested.
    piet.zetVlag(ClsPersoonRecord::LevenloosGeboren, false);
    piet.DatumGeboorte = ClsDatum();
    // The baptism date goes too, so that neither of the two dates is left to start the life course
    // from.
    piet.DatumDoop = ClsDatum();
    EXPECT_TRUE(ClsLevensloopOpbouw::Opbouwen(f.db(), piet, {}, c.regels, true).empty());
}

// Calls the joining step directly with hand-made rows, without a tree.
TEST(ClsLevensloopOpbouw, LevensloopSamenvoegenJoinsOnlyTheTwoSidesOfOneEvent)
{
    const auto rij = [](uint32_t relatie, int dag, const QString& omschrijving, const QString& naam) {
        ClsLevensloop r;
        r.RelatieId = relatie;
        r.Datum = ClsDatum::Maak(dag, 1, 2000);
        r.Omschrijving = omschrijving;
        r.Naam = naam;
        r.Gebeurtenis = u"getrouwd"_s;
        return r;
    };
    // Only the first two rows are one event seen from two sides. The third has the same relation
    // and date but comes too late, the rows with relation 0 belong to no relation, and those of
    // relation 8 differ in date. One join therefore turns seven rows into six.
    std::vector<ClsLevensloop> rijen{rij(7, 1, u"broer"_s, u"Bas"_s), rij(7, 1, u"nicht"_s, u"Karin"_s),
                                     rij(7, 1, u"derde"_s, u"X"_s), rij(0, 2, u"a"_s, u"b"_s), rij(0, 2, u"c"_s, u"d"_s),
                                     rij(8, 3, u"e"_s, u"f"_s), rij(8, 4, u"g"_s, u"h"_s)};
    // The call returns the next index to handle and may shorten the vector, so the size is read
    // again on each pass. After the join at 0 it has to step past the joined row; staying there
    // would draw in the third one.
    for (size_t i = 0; i < rijen.size();)
        i = ClsLevensloopOpbouw::LevensloopSamenvoegen(rijen, i);
    ASSERT_EQ(rijen.size(), 6u);
    // The first row's two texts plus en become Omschrijving, and the second row's two texts become
    // Naam.
    EXPECT_EQ(rijen[0].Omschrijving, u"broer Bas en"_s);
    EXPECT_EQ(rijen[0].Naam, u"nicht Karin"_s);
    EXPECT_EQ(rijen[1].Naam, u"X"_s);
}

// The first day of the lifetime is treated in two ways: a birth on that date gets a row, the start
// of a relation does not.
TEST(ClsLevensloopOpbouw, TheBirthdayCountsForBirthsButNotForRelations)
{
    Tabfamilie f;
    const ClsDatum verjaardag = f.db().leesPersoon(f.piet).DatumGeboorte;
    // A twin brother, and a second relation of Bas that began on that day.
    ClsPersoonRecord tweeling = Databasetest::maakPersoon(f.db(), 0, u"Tabstra"_s, u"Teun"_s, Tabfamilie::M);
    tweeling.DatumGeboorte = verjaardag;
    const uint32_t teun = f.db().voegPersoonToe(tweeling, false);
    // Both parents are linked through the same relation, which makes Teun a full brother.
    f.ouder(teun, f.frans, f.rFransMies);
    f.ouder(teun, f.mies, f.rFransMies);
    const uint32_t lien = f.persoon(u"Lien"_s, Tabfamilie::V, 1949);
    const uint32_t relatie = f.relatie(f.bas, lien, verjaardag);
    // Built after the twin and the new relation are stored, because rows made earlier would not
    // contain them.
    Compleet c = compleet(f.db(), f.piet, 3);
    const ClsPersoonRecord piet = f.db().leesPersoon(f.piet);
    const auto rijen = ClsLevensloopOpbouw::Opbouwen(
        f.db(), piet, f.db().koppelingenVanPersoon(f.piet, NsKoppelingrollen::Partner, false), c.regels, true);
    EXPECT_TRUE(std::any_of(rijen.begin(), rijen.end(), [&](const ClsLevensloop& r) { return r.PersoonId == teun; }));
    // Searched by relation number, so the relation must not show up from the side of either
    // partner.
    EXPECT_FALSE(std::any_of(rijen.begin(), rijen.end(), [&](const ClsLevensloop& r) { return r.RelatieId == relatie; }));
    // The twin's birth on the first day of the window is the first row.
    EXPECT_EQ(rijen.front().PersoonId, teun);
}
