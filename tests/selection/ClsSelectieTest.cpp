/*
 * Checks selection rules on the tree that SelectieFixture builds. A rule names a group, a field,
 * an operator and a value, and f.geldt tells whether a person meets a list of such rules. The
 * first tests go through tables by way of controleer, one rule a row; the later ones cover rules
 * combined on one record, damaged rules, stored groups, privacy, the person-scope run, threads,
 * postcodes and remembered answers. The privacy preferences and the privacy mode of the thread are
 * shared state: TearDown resets the preferences, and the tests that set the mode remove it
 * themselves.
 */
#include "selection/ClsSelectie.h"

#include "platform/Dienstvervanging.h"
#include "selection/RuleVocabularyList.h"
#include "selection/SelectieFixture.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "platform/NsThreadId.h"
#include "util/Vertaal.h"

#include <QThread>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace Selectietest;

namespace {

// GeenOp goes with fields that offer a choice, such as yes or no, where the value alone decides.
// On a text field it makes the rule false, as the test on damaged rules shows.
constexpr int32_t Gelijk = -1997, Groter = -1995, Kleiner = -1993, Bevat = -1991, BevatGeen = -1981, Leeg = -1989,
                  NietLeeg = -1988, BeginMet = -1986, EindigtOp = -1984, GeenOp = -2000;

// Day and month are fixed, so a bare year is enough to ask for before, after or equal.
ClsDatum jaar(int j)
{
    return ClsDatum::Maak(1, 6, j);
}

struct Geval {
    const char* naam;
    ClsConditie regel;
    bool uitkomst;
};

class SelectieTest : public ::testing::Test {
protected:
    void SetUp() override { f.bouw(); }
    // Runs after a failed test too, so a filter switched on by one test cannot hide persons from
    // the next.
    void TearDown() override { Nsinstellingen::PreferencesPrivacy = {}; }

    // Tests each rule in a list of its own, so rows cannot influence each other. The check is not
    // fatal: one wrong row still lets the rest run, and its name is printed.
    void controleer(uint32_t persoon, std::initializer_list<Geval> gevallen)
    {
        for (const Geval& g : gevallen)
            EXPECT_EQ(f.geldt(persoon, {g.regel}), g.uitkomst) << g.naam;
    }

    SelectieFixture f;
};

} // namespace

TEST_F(SelectieTest, PersonFieldsReadTheRecordItsTextsAndFlags)
{
    // Seven o'clock exactly; the row on the time of birth asks for a later time.
    const uint32_t tijd730 = ClsTijd::Pak(7, 0, 0, 0);
    // The flags after the text are, in order: combined, case-sensitive and whole word. So JANSEN
    // equals the surname by default but not with the second flag, and haa is found inside the
    // place of death but not as a whole word. A field that covers several texts passes as soon as
    // one does: the own research texts both contain archief and are empty, each rule being met by
    // a different text.
    controleer(f.jan, {
        {"achternaam", tekst(81, 3, Bevat, u"jansen"_s), true},
        {"achternaam hlg", tekst(81, 3, Gelijk, u"JANSEN"_s, false, true), false},
        {"achternaam zonder hlg", tekst(81, 3, Gelijk, u"JANSEN"_s), true},
        {"code", tekst(81, 106, Gelijk, u"J1"_s), true},
        {"tussenvoegsel", tekst(81, 104, Gelijk, u"van"_s), true},
        {"voornaam", tekst(81, 105, Bevat, u"pieter"_s), true},
        {"roepnaam", tekst(81, 96, Gelijk, u"Jan"_s), true},
        {"geslacht man", waarde(81, 46, GeenOp, 1), true},
        {"geslacht vrouw", waarde(81, 46, GeenOp, 0), false},
        {"kinderloos nee", waarde(81, 61, GeenOp, 0), true},
        {"notitie", tekst(81, 69, Bevat, u"smid"_s), true},
        {"niet publiceren nee", waarde(-974, 84, GeenOp, 0), true},
        {"vet", waarde(-974, 459, GeenOp, 1), true},
        {"schuin", waarde(-974, 460, GeenOp, 1), false},
        {"uitzoeken eigen nee", waarde(-974, 256, GeenOp, 0), true},
        {"uitzoeken standaard ja door overlijden", waarde(-974, 251, GeenOp, 1), true},
        {"uitzoeken geboorte nee", waarde(-974, 252, GeenOp, 0), true},
        {"uitzoeken eigen tekst: de derde", tekst(-974, 259, Bevat, u"archief"_s), true},
        {"uitzoeken eigen tekst: een is leeg", tekst(-974, 259, Leeg, QString()), true},
        {"privacyfilter uit: gepubliceerd", waarde(-974, -999, GeenOp, 1), true},
        {"geboren voor 1821", datum(-982, 35, Kleiner, jaar(1821)), true},
        {"geboren na 1821", datum(-982, 35, Groter, jaar(1821)), false},
        {"tijdstip geboorte", waarde(-982, 39, Groter, tijd730), true},
        {"plaats geboorte", tekst(-982, 38, Gelijk, u"leiden"_s), true},
        {"lengte", waarde(-982, 37, Gelijk, 51), true},
        {"gewicht", waarde(-982, 36, Groter, 4000), false},
        {"bron geboorte", tekst(-982, 34, Bevat, u"akte"_s), true},
        {"datum aangifte", datum(-982, 2, Gelijk, ClsDatum::Maak(4, 2, 1820)), true},
        {"bron aangifte leeg", tekst(-982, 1, Leeg, QString()), true},
        {"doop niet leeg", datum(-982, 17, NietLeeg, ClsDatum()), true},
        {"plaats doop", tekst(-982, 18, BeginMet, u"Leider"_s), true},
        {"bron doop", tekst(-982, 16, Gelijk, u"doopboek"_s), true},
        {"gedoopt", waarde(-982, 644, GeenOp, 0), true},
        {"besneden", waarde(-982, 644, GeenOp, 1), false},
        {"notitie geboorte leeg", tekst(-982, 70, Leeg, QString()), true},
        {"overleden", waarde(73, 73, GeenOp, 1), true},
        {"datum overlijden met kwalificatie", tekst(73, 75, Bevat, u"omstreeks"_s), true},
        {"plaats overlijden", tekst(73, 77, Gelijk, u"den haag"_s), true},
        {"plaats overlijden hlg", tekst(73, 77, Gelijk, u"den haag"_s, false, true), false},
        {"plaats overlijden heel woord", tekst(73, 77, Bevat, u"haa"_s, false, false, true), false},
        {"plaats overlijden deel", tekst(73, 77, Bevat, u"haa"_s), true},
        {"lijkbezorging", datum(73, 9, Gelijk, ClsDatum::Maak(12, 9, 1890)), true},
        {"lijkbezorging 12", datum(73, 12, Gelijk, ClsDatum::Maak(12, 9, 1890)), true},
        {"plaats lijkbezorging 13", tekst(73, 13, Gelijk, u"Rijswijk"_s), true},
        {"begraven", waarde(73, 6, GeenOp, 1), true},
        {"stoffelijk overschot onbekend", waarde(73, 6, GeenOp, 4), false},
        {"bron overlijden", tekst(73, 74, Bevat, u"akte"_s), true},
        {"oorzaak", tekst(73, 76, Gelijk, u"Tyfus"_s), true},
        {"tijdstip overlijden", waarde(73, 78, Groter, ClsTijd::Pak(23, 0, 0, 0)), true},
        {"datum aangifte overlijden", datum(73, 114, Gelijk, ClsDatum::Maak(10, 9, 1890)), true},
        {"bron aangifte overlijden leeg", tekst(73, 115, Leeg, QString()), true},
    });
}

// Some rows can be checked against each other. The persons involved are 4 for birth, 3 for death
// and 5 for relations, 12 together; the times involved are 3 + 1 + 0 = 4. For the times as
// witness, 2 + 1 + 0 falls one short of 4, because the circumcision is left out of the row for
// birth and baptism.
TEST_F(SelectieTest, LinkCountsKindsCertaintiesAndGenerations)
{
    // The last row passes uint32_t(-1), the largest unsigned value, and expects false. It must be
    // read as the signed number -1, below which no count of generations lies; read as unsigned,
    // every count would be smaller and the rule would hold. Jan has exactly 2 generations of
    // ancestors, so more than 1 holds and more than 2 does not.
    controleer(f.jan, {
        {"ouders", waarde(100, 101, Gelijk, 2), true},
        {"ouder geadopteerd", waarde(100, 54, GeenOp, 1), true},
        {"ouder stief", waarde(100, 54, GeenOp, 3), false},
        {"ouder twijfelachtig naast zeker", waarde(100, -969, GeenOp, 2), true},
        {"ouder onbetrouwbaar", waarde(100, -969, GeenOp, 3), false},
        {"kinderen", waarde(49, 50, Gelijk, 1), true},
        {"kind biologisch", waarde(49, 53, GeenOp, 0), true},
        {"kind waarschijnlijk", waarde(49, -967, GeenOp, 1), false},
        {"relaties", waarde(86, 88, Gelijk, 3), true},
        {"partner zeker", waarde(86, -968, GeenOp, 0), true},
        {"voorgeslacht > 1", waarde(127, -985, Groter, 1), true},
        {"voorgeslacht > 2", waarde(127, -985, Groter, 2), false},
        {"voorgeslacht = 2", waarde(127, -985, Gelijk, 2), true},
        {"nageslacht = 1", waarde(127, -984, Gelijk, 1), true},
        {"getuigen geboorte", waarde(127, 266, Gelijk, 1), true},
        {"getuigen overlijden", waarde(127, 270, Gelijk, 1), true},
        {"getuigen relatie", waarde(127, 288, Gelijk, 4), true},
        {"getuigen", waarde(127, 470, Gelijk, 8), true},
        {"maal getuigd", waarde(127, 41, Gelijk, 4), true},
        {"maal getuigd geboorte/doop: niet de besnijdenis", waarde(127, 27, Gelijk, 2), true},
        {"maal getuigd overlijden", waarde(127, 32, Gelijk, 1), true},
        {"maal getuigd relatie", waarde(127, 29, Gelijk, 0), true},
        {"betrokkenen geboorte", waarde(127, 650, Gelijk, 4), true},
        {"betrokkenen overlijden", waarde(127, 651, Gelijk, 3), true},
        {"betrokkenen relatie", waarde(127, 652, Gelijk, 5), true},
        {"betrokkenen", waarde(127, 646, Gelijk, 12), true},
        {"maal betrokken", waarde(127, 654, Gelijk, 4), true},
        {"maal betrokken geboorte", waarde(127, 659, Gelijk, 3), true},
        {"maal betrokken overlijden", waarde(127, 660, Gelijk, 1), true},
        {"maal betrokken relatie", waarde(127, 661, Gelijk, 0), true},
        {"kleiner dan 0 generaties", waarde(127, -985, Kleiner, uint32_t(-1)), false},
    });
    // An ancestor loop still gives an answer.
    EXPECT_TRUE(f.geldt(f.lus1, {waarde(127, -985, Groter, 0)}));
    // Going round the loop without end would pass any bound. That more than 5 is false shows that
    // the count stops growing.
    EXPECT_FALSE(f.geldt(f.lus1, {waarde(127, -985, Groter, 5)}));
}

TEST_F(SelectieTest, RelationFieldsAreTestedOnEachPartnerRelation)
{
    // Jan has three relations, and a rule holds when one of them passes. That is why the place of
    // the church wedding can contain Leiden and also be empty: two different relations answer. An
    // empty field still needs a relation to be read from. Jan has none with a partnership
    // registration, so asking whether its text is empty gives false.
    controleer(f.jan, {
        {"soort samenleven", waarde(86, 95, GeenOp, 2), true},
        {"soort partnerschap", waarde(86, 95, GeenOp, 1), false},
        {"begin 1860", datum(86, 89, Gelijk, jaar(1860)), true},
        {"plaats relatie", tekst(86, 93, Gelijk, u"Delft"_s), true},
        {"bron relatie leeg", tekst(86, 273, Leeg, QString()), true},
        {"notitie relatie", tekst(86, 71, Bevat, u"eerste"_s), true},
        {"kinderloos", waarde(86, 600, GeenOp, 1), true},
        {"partnerloos nee", waarde(86, 62, GeenOp, 0), true},
        {"ondertrouw datum", datum(130, 274, Gelijk, jaar(1849)), true},
        {"ondertrouw plaats", tekst(130, 275, Gelijk, u"Leiden"_s), true},
        {"aangifte partnerschap: geen zo'n relatie", tekst(289, 290, Leeg, QString()), false},
        {"samenlevingscontract", datum(134, 299, Gelijk, jaar(1880)), true},
        {"samenlevingscontract plaats", tekst(134, 297, Gelijk, u"Gouda"_s), true},
        {"kerkelijk huwelijk plaats", tekst(277, 132, Bevat, u"Leiden"_s), true},
        {"kerkelijk huwelijk leeg: het tweede huwelijk", tekst(277, 132, Leeg, QString()), true},
        {"kerkelijk huwelijk ziet het contract niet", datum(277, 131, Gelijk, jaar(1880)), false},
        {"kerkelijk huwelijk bron", tekst(277, 133, Gelijk, u"Trouwboek"_s), true},
        {"beeindigd", waarde(278, 278, GeenOp, 1), true},
        {"uitgesproken", waarde(278, 281, GeenOp, 1), true},
        {"geregistreerd", waarde(278, 282, GeenOp, 1), false},
        {"einde onbekend", waarde(278, 641, GeenOp, 1), false},
        {"reden", tekst(278, 279, Bevat, u"overspel"_s), true},
        {"einde datum", datum(278, 283, Gelijk, jaar(1870)), true},
        {"einde plaats", tekst(278, 284, Gelijk, u"Delft"_s), true},
        {"einde bron leeg", tekst(278, 280, Leeg, QString()), true},
    });
    // Without partners every relation rule fails, "is leeg" and "Nee" included.
    controleer(f.getuige, {
        {"leeg zonder relaties", tekst(86, 93, Leeg, QString()), false},
        {"nee zonder relaties", waarde(278, 278, GeenOp, 0), false},
    });
}

TEST_F(SelectieTest, FactMediaAndOnlineMatchRules)
{
    // Each fact group reads facts of its own kind only: waarde 8 belongs to the predikaat fact, so
    // the rule on titles does not find it. The postcode ignores case even with the case flag set,
    // and matches whole words without being asked to: 1234 is found and 123 is not. The online
    // matches add up as 3 by record and 3 smart, 6 in all, yet a text operator on that very number
    // 6 gives false.
    controleer(f.jan, {
        {"aantal feiten", waarde(164, 149, Gelijk, 12), true},
        {"adressen", waarde(168, -994, Gelijk, 1), true},
        {"overige feiten", waarde(176, -986, Gelijk, 1), true},
        {"straat", tekst(168, 145, Gelijk, u"breestraat"_s), true},
        {"postcode ongeacht hlg", tekst(168, 146, Gelijk, u"1234 ab"_s, false, true), true},
        {"postcode heel woord", tekst(168, 146, Bevat, u"1234"_s), true},
        {"postcode geen deel van een woord", tekst(168, 146, Bevat, u"123"_s), false},
        {"adres plaats", tekst(168, 147, Gelijk, u"Leiden"_s), true},
        {"land", tekst(168, 148, BeginMet, u"Ned"_s), true},
        {"beroepen", waarde(165, -996, Gelijk, 2), true},
        {"beroep", tekst(165, 150, Bevat, u"smid"_s), true},
        {"beroep van", datum(165, 141, Kleiner, jaar(1845)), true},
        {"beroep t/m leeg", datum(165, 142, Leeg, ClsDatum()), true},
        {"beroep bron", tekst(165, 143, Bevat, u"register"_s), true},
        {"beroep notitie", tekst(165, 144, Bevat, u"zaak"_s), true},
        {"religie", tekst(166, 151, Gelijk, u"rk"_s), true},
        {"titel", tekst(169, 152, Gelijk, u"waarde 9"_s), true},
        {"onderscheiding", tekst(170, 153, Gelijk, u"waarde 6"_s), true},
        {"predikaat", tekst(171, 154, Gelijk, u"waarde 8"_s), true},
        {"opleiding", tekst(172, 156, Gelijk, u"waarde 7"_s), true},
        {"functie", tekst(173, 157, Gelijk, u"waarde 4"_s), true},
        {"heerlijkheid", tekst(174, 158, Gelijk, u"waarde 5"_s), true},
        {"vermelding", tekst(175, 175, Gelijk, u"waarde 10"_s), true},
        {"categorie", tekst(176, 159, Gelijk, u"waarde 3"_s), true},
        {"titel leest niet het beroep", tekst(169, 152, Gelijk, u"waarde 8"_s), false},
        {"bestanden", waarde(20, -975, Gelijk, 3), true},
        {"bijschrift eerste koppeling", tekst(20, 21, Bevat, u"huwelijk"_s), true},
        {"bijschrift tweede koppeling", tekst(20, 21, Bevat, u"jong"_s), true},
        {"bestandsnaam", tekst(20, 383, Bevat, u"jpg"_s), true},
        {"gebeurtenis geboorte", waarde(20, 593, Bevat, 590), true},
        {"gebeurtenis doop", waarde(20, 593, Bevat, 15), false},
        {"alles", waarde(502, 504, Gelijk, 6), true},
        {"record", waarde(502, 512, Gelijk, 3), true},
        {"smart", waarde(502, 508, Gelijk, 3), true},
        {"record onbevestigd", waarde(502, 513, Gelijk, 2), true},
        {"alles onbevestigd", waarde(502, 505, Gelijk, 7), true},
        {"smart afgewezen", waarde(502, 511, Groter, 2), true},
        {"tekstoperator", waarde(502, 504, Bevat, 6), false},
    });
    // Having nothing is answered in two ways. The counts of addresses and media are 0 and match 0,
    // but without a record of online matches even a rule for 0 fails, and an empty street needs an
    // address to be empty in.
    controleer(f.kees, {
        {"zonder feiten geen leeg", tekst(168, 145, Leeg, QString()), false},
        {"zonder adres aantal 0", waarde(168, -994, Gelijk, 0), true},
        {"zonder record niet 0", waarde(502, 504, Gelijk, 0), false},
        {"zonder materiaal 0", waarde(20, -975, Gelijk, 0), true},
    });
}

TEST_F(SelectieTest, AllDataRulesSearchEveryTextOfThePerson)
{
    // The fields come in pairs, one asking for some text that passes and one for none at all. The
    // second kind is judged over the whole person: a single note with smid is enough to make the
    // rule without smid false. A plain search stops being true only when all texts, from
    // relations, facts, captions and research notes, fail to match.
    controleer(f.jan, {
        {"alleen de reden van het einde", tekst(-980, -983, Bevat, u"overspel"_s), true},
        {"alleen een bijschrift", tekst(-980, -983, Bevat, u"jong"_s), true},
        {"de postcode", tekst(-980, -983, Bevat, u"1234"_s), true},
        {"de derde uitzoektekst", tekst(-980, -983, Bevat, u"nazoeken"_s), true},
        {"een feitwaarde", tekst(-980, -983, Gelijk, u"waarde 5"_s), true},
        {"geen tekst met xyzzy", tekst(-980, -966, Bevat, u"xyzzy"_s), true},
        {"geen tekst met smid", tekst(-980, -966, Bevat, u"smid"_s), false},
        {"bron van een relatie", tekst(-980, -977, Bevat, u"trouwboek"_s), true},
        {"bron van een feit", tekst(-980, -977, Bevat, u"register"_s), true},
        {"geen bron xyz", tekst(-980, -963, Bevat, u"xyz"_s), true},
        {"een datum na 1885", datum(-980, -976, Groter, jaar(1885)), true},
        {"geen datum na 1900", datum(-980, -962, Groter, jaar(1900)), true},
        {"notitie van een feit", tekst(-980, 69, Bevat, u"zaak"_s), true},
        {"notitie van een relatie", tekst(-980, 69, Bevat, u"eerste"_s), true},
        {"geen notitie met smid", tekst(-980, -965, Bevat, u"smid"_s), false},
        {"plaats van het contract", tekst(-980, -978, Bevat, u"gouda"_s), true},
        {"geen plaats Amsterdam", tekst(-980, -964, Bevat, u"Amsterdam"_s), true},
        {"een plaats is leeg", tekst(-980, -978, Leeg, QString()), true},
    });
    // The word stands with a relation of Jan, so a search that ran through all stored texts
    // instead of the person's own would find it here.
    controleer(f.kees, {{"niet bij een ander", tekst(-980, -983, Bevat, u"overspel"_s), false}});
}

TEST_F(SelectieTest, CombinedRunsHoldOnlyWhenOneRecordSatisfiesTheWholeRun)
{
    // Jan has two occupations. The one as smid began before 1845 and the one as bakker did not, so
    // the combined pair smid and vroeg finds a single fact that meets both, while bakker and vroeg
    // find none.
    const ClsConditie smid = tekst(165, 150, Bevat, u"smid"_s, true);
    const ClsConditie bakker = tekst(165, 150, Bevat, u"bakker"_s, true);
    const ClsConditie vroeg = datum(165, 141, Kleiner, jaar(1845), true);
    // Clears the bit that the combined flag of the helpers sets, which leaves the same rule to be
    // judged on its own.
    const auto los = [](ClsConditie c) {
        c.Opties &= ~4u;
        return c;
    };
    EXPECT_TRUE(f.geldt(f.jan, {smid, vroeg}));
    EXPECT_FALSE(f.geldt(f.jan, {bakker, vroeg}));
    // Loose, the same two rules hold: one fact is the bakker and another is early.
    EXPECT_TRUE(f.geldt(f.jan, {los(bakker), los(vroeg)}));
    // A count inside the run places no condition on the fact and is stepped over.
    EXPECT_TRUE(f.geldt(f.jan, {smid, waarde(165, -996, Gelijk, 99, true)}));
    // The rule after a run is evaluated on its own.
    EXPECT_FALSE(f.geldt(f.jan, {smid, vroeg, tekst(81, 3, Gelijk, u"Kees"_s)}));
    // With Kees as surname the list fails and with Jansen it passes, though the run before it
    // holds both times. So that run does not cover up the answer of the next rule.
    EXPECT_TRUE(f.geldt(f.jan, {smid, vroeg, tekst(81, 3, Gelijk, u"Jansen"_s)}));
    // A non-combined rule of the group after the run is not part of it.
    EXPECT_TRUE(f.geldt(f.jan, {smid, vroeg, los(bakker)}));

    // The relation in Delft is the marriage, kind 0. The cohabitation, kind 2, is a different
    // relation, so combined with Delft it fails and loose it passes.
    const ClsConditie huwelijk = waarde(86, 95, GeenOp, 0, true);
    const ClsConditie samenleven = waarde(86, 95, GeenOp, 2, true);
    const ClsConditie inDelft = tekst(86, 93, Bevat, u"Delft"_s, true);
    EXPECT_TRUE(f.geldt(f.jan, {huwelijk, inDelft}));
    EXPECT_FALSE(f.geldt(f.jan, {samenleven, inDelft}));
    EXPECT_TRUE(f.geldt(f.jan, {los(samenleven), los(inDelft)}));
    // Rules of another relation group are not tied to the same relation.
    EXPECT_TRUE(f.geldt(f.jan, {samenleven, waarde(278, 278, GeenOp, 1, true)}));
    // Both rules are of the same group here, so one relation has to be ended and also give the
    // reason.
    EXPECT_TRUE(f.geldt(f.jan, {waarde(278, 278, GeenOp, 1, true), tekst(278, 279, Bevat, u"overspel"_s, true)}));

    // The jpg file is tied to the birth and the pdf file is not. As a combined pair pdf and birth
    // fail; loose they are met by two files.
    const ClsConditie jpg = tekst(20, 383, Bevat, u"jpg"_s, true);
    const ClsConditie pdf = tekst(20, 383, Bevat, u"pdf"_s, true);
    const ClsConditie geboorte = waarde(20, 593, Bevat, 590, true);
    EXPECT_TRUE(f.geldt(f.jan, {jpg, geboorte}));
    EXPECT_FALSE(f.geldt(f.jan, {pdf, geboorte}));
    EXPECT_TRUE(f.geldt(f.jan, {los(pdf), los(geboorte)}));
}

TEST_F(SelectieTest, DamagedRulesAreFalseAndNeverCrash)
{
    ClsConditie zonderEinde = tekst(81, 3, Bevat, u"jan"_s);
    // Fills the array to its last element, so no terminating zero is left. Reading the value has
    // to stop at the end of the array.
    std::fill(std::begin(zonderEinde.WaardeTekst), std::end(zonderEinde.WaardeTekst), u'x');
    // An unknown group, field or operator makes a rule false instead of an error. The last row is
    // true for the same reason: the damaged value counts as not contained, and the negated
    // operator turns that round.
    controleer(f.jan, {
        {"onbekende groep en veld", tekst(9999, 8888, Bevat, u"a"_s), false},
        {"onbekend veld in een feitgroep", tekst(165, 8888, Bevat, u"smid"_s), false},
        {"onbekend veld in alle gegevens", tekst(-980, 8888, Bevat, u"smid"_s), false},
        {"onbekend operator", tekst(81, 3, 123, u"Jansen"_s), false},
        {"geen operator", tekst(81, 3, GeenOp, u"Jansen"_s), false},
        {"waarde zonder einde", zonderEinde, false},
        {"gecombineerd onbekend veld", tekst(86, 8888, Bevat, u"a"_s, true), false},
        {"online veld buiten de tabel", waarde(502, 516, Gelijk, 0), false},
        {"bevat geen zonder einde", [&] {
             ClsConditie c = zonderEinde;
             c.OperatorId = int16_t(BevatGeen);
             return c;
         }(), true},
    });
}

TEST_F(SelectieTest, TheSelectionAsAListOfRules)
{
    ClsSelectie selectie(*f.db);
    const ClsPersoonRecord jan = f.db->kopieerPersoon(f.jan);
    EXPECT_TRUE(selectie.Matches(jan));   // no rules
    // Without rules nobody is excluded, and no links have to be read.
    EXPECT_FALSE(selectie.NeedsLinks());
    selectie.AddCondition(tekst(81, 3, Bevat, u"jansen"_s));
    selectie.AddCondition(tekst(86, 93, Bevat, u"Delft"_s));
    EXPECT_EQ(selectie.aantal(), 2);
    // Rules keep the order in which they were added, counted from 0.
    EXPECT_EQ(selectie.ConditionAt(1).Conditie.Veld, 93);
    EXPECT_EQ(selectie.ConditionAt(0).Soort, ClsConditieRecord::Veldconditie);
    // The link rule stands second and still counts.
    EXPECT_TRUE(selectie.NeedsLinks());
    EXPECT_TRUE(selectie.Matches(jan));
    EXPECT_FALSE(selectie.Matches(f.db->kopieerPersoon(f.kees)));

    // A group's rules come in stored order; a group without rules empties the selection.
    ClsGroepRecord groep;
    groep.zetSoort(ClsGroepRecord::Selectiegroep);
    // The group goes in first, since each rule record carries its id.
    ASSERT_TRUE(f.db->voegGroepToe(groep));
    for (const ClsConditie& c : {tekst(81, 3, Bevat, u"jansen"_s), waarde(81, 46, GeenOp, 1)}) {
        ClsConditieRecord r = ClsConditieRecord::ClsConditieRecordVeld(int32_t(groep.Id), c);
        ASSERT_TRUE(f.db->voegConditieRecordToe(r));
    }
    ClsConditieRecord bereik = ClsConditieRecord::ClsConditieRecordPersoon(int32_t(groep.Id), int32_t(f.jan), {});
    ASSERT_TRUE(f.db->voegConditieRecordToe(bereik));
    selectie.LoadGroupRules(groep.Id);
    // The person-scope rule is counted with the other two. It is stored last, so index 1 is still
    // the rule on sex.
    ASSERT_EQ(selectie.aantal(), 3);
    EXPECT_EQ(selectie.ConditionAt(1).Conditie.Veld, 46);
    // Loading replaces the rules that were there. Had the relation rule added by hand stayed
    // behind, this would still be true.
    EXPECT_FALSE(selectie.NeedsLinks());
    EXPECT_TRUE(selectie.Matches(jan));   // the person-scope rule is passed over
    EXPECT_FALSE(selectie.Matches(f.db->kopieerPersoon(f.marie)));
    // An id at which no rules are stored. The three rules just loaded must not linger, or the
    // selection would go on answering for another group.
    selectie.LoadGroupRules(groep.Id + 100);
    EXPECT_EQ(selectie.aantal(), 0);
}

TEST_F(SelectieTest, AHiddenPersonHasNoFactsOrMediaAndIsNotPublished)
{
    // A reference to the global preferences, so these values apply to everything the test
    // evaluates.
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterDeath = 0;
    privacy.YearsAfterRelation = 75;
    // In this mode the rule on publication still has to judge the person by the privacy terms, and
    // the mode must be the same afterwards.
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControleLijst);
    controleer(f.verborgen, {
        {"niet gepubliceerd", waarde(-974, -999, GeenOp, 0), true},
        {"gepubliceerd", waarde(-974, -999, GeenOp, 1), false},
    });
    EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), PrivacyModusPerThread::GeenControleLijst);
    // The filter looks at each person: with the same terms, Jan does count as published.
    EXPECT_TRUE(f.geldt(f.jan, {waarde(-974, -999, GeenOp, 1)}));

    // The lists go through the filter of the thread's mode.
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::Controle);
    // The filtered lists are empty for this person. The rule on the occupation then has no fact to
    // match, and both counts come out as 0.
    controleer(f.verborgen, {
        {"geen feiten", tekst(165, 150, Bevat, u"smid"_s), false},
        {"aantal feiten 0", waarde(164, 149, Gelijk, 0), true},
        {"geen materiaal", waarde(20, -975, Gelijk, 0), true},
    });
    // The mode is kept by thread id, and the next test runs on this same thread. Without removal
    // the filter's mode would carry over.
    PrivacyModusPerThread::Verwijder(NsThreadId::huidig());
}

TEST_F(SelectieTest, AnExceptionInThePrivacyRuleLeavesTheThreadsModeUnchanged)
{
    Nsinstellingen::PreferencesPrivacy.Active = true;
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
    {
        // Makes the translation throw, so the exception rises in the middle of the rule and passes
        // through geldt. A mode that the rule had set for itself would stay behind if it were put
        // back only after a normal return.
        const Dienstvervanging<Vertaalfunctie> vertaling(
            &ClsDiensten::vertaling, [](const QString&) -> QString { throw std::runtime_error("vertaling mislukt"); });
        EXPECT_THROW(f.geldt(f.jan, {waarde(-974, -999, GeenOp, 1)}), std::runtime_error);
    }
    EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), PrivacyModusPerThread::GeenControle);
    PrivacyModusPerThread::Verwijder(NsThreadId::huidig());
}

namespace {

// A person-scope run that answers as told and records what it was given.
class Bereikrun final : public ClsPersoonsbereikUitvoering {
public:
    // Installs itself and keeps the run that was there, which the destructor puts back. Two of
    // these must therefore end in the reverse order of their making, as the scopes in the test
    // below see to.
    explicit Bereikrun(bool volledig) : m_volledig(volledig), m_vorige(vervangDienst(&ClsDiensten::persoonsbereikuitvoering, this)) {}
    ~Bereikrun() override { vervangDienst(&ClsDiensten::persoonsbereikuitvoering, m_vorige); }
    // Only counts the call and the rules it was given. The return value says whether the run came
    // to its end, and the caller marks the group by it.
    bool Uitvoeren(QObject*, ClsSelectie& selectie, int32_t) override
    {
        ++aanroepen;
        regels = selectie.aantal();
        return m_volledig;
    }
    int aanroepen = 0;
    int regels = 0;

private:
    bool m_volledig;
    ClsPersoonsbereikUitvoering* m_vorige;
};

} // namespace

TEST_F(SelectieTest, RunPersonScopeRuleMarksTheGroupByHowTheRunEnded)
{
    ClsGroepRecord groep;
    groep.zetSoort(ClsGroepRecord::Samengesteld);
    ASSERT_TRUE(f.db->voegGroepToe(groep));
    ClsConditieRecord bereik = ClsConditieRecord::ClsConditieRecordPersoon(int32_t(groep.Id), int32_t(f.jan), {});
    // The only rule, and thus the first one, is of the person-scope kind, which is the condition
    // for a run to start.
    ASSERT_TRUE(f.db->voegConditieRecordToe(bereik));
    ClsSelectie selectie(*f.db);
    selectie.LoadGroupRules(groep.Id);

    // Without a run installed nothing is written.
    selectie.RunPersonScopeRule(nullptr);
    EXPECT_FALSE(f.db->groepOpId(groep.Id).herberekenen());
    {
        const Bereikrun gestopt(false);
        selectie.RunPersonScopeRule(nullptr);
        EXPECT_EQ(gestopt.aanroepen, 1);
        EXPECT_EQ(gestopt.regels, 1);
        // A run that was stopped leaves a partial result, so the group stays marked for
        // recalculation.
        EXPECT_TRUE(f.db->groepOpId(groep.Id).herberekenen());
    }
    {
        // The mark of the stopped run is still set at this point, so reading false below means
        // that the full run has cleared it.
        const Bereikrun volledig(true);
        selectie.RunPersonScopeRule(nullptr);
        EXPECT_FALSE(f.db->groepOpId(groep.Id).herberekenen());
    }
    // A first rule that is a field rule runs nothing, whatever follows.
    ClsSelectie veldEerst(*f.db);
    veldEerst.AddCondition(tekst(81, 3, Bevat, u"jansen"_s));
    // Gives the field rule a real group, so it is the kind of the first rule that holds the run
    // back and not the lack of a group.
    veldEerst.ConditionAtMutable(0).GroepId = int32_t(groep.Id);
    const Bereikrun run(false);
    veldEerst.RunPersonScopeRule(nullptr);
    EXPECT_EQ(run.aanroepen, 0);
}

TEST_F(SelectieTest, SelectionsRunOnWorkerThreadsWhileTheMainThreadReads)
{
    // One rule walks through all texts of the person and the other counts witnesses, so the
    // threads read texts as well as links at the same time.
    const std::vector<ClsConditie> regels = {tekst(-980, -983, Bevat, u"overspel"_s), waarde(127, 470, Gelijk, 8)};
    // One counter for each thread, so no two threads write to the same element. The vector keeps
    // its size while they run, because growing would move the counters.
    std::vector<int> treffers(4, 0);
    std::vector<std::unique_ptr<QThread>> threads;
    // The index is captured by value, as the loop variable changes on; the rest is captured by
    // reference and outlives the threads.
    for (size_t i = 0; i < treffers.size(); ++i)
        threads.emplace_back(QThread::create([&, i] {
            for (int keer = 0; keer < 20; ++keer)
                treffers[i] += f.geldt(f.jan, regels) ? 1 : 0;
        }));
    for (auto& t : threads)
        t->start();
    for (int keer = 0; keer < 20; ++keer)
        EXPECT_TRUE(f.geldt(f.jan, regels));
    // The counters may be read only once their threads have ended, and a QThread must not be
    // destroyed while it runs.
    for (auto& t : threads)
        t->wait();
    // One wrong answer in any of the twenty rounds would leave the count below 20.
    for (const int n : treffers)
        EXPECT_EQ(n, 20);
}

TEST_F(SelectieTest, APostcodeIsReadWithinItsTwentyBytesAsWindows1252)
{
    // Twenty bytes without a terminator, the last four in the word after the field, and
    // the euro sign of the code page at the start.
    ClsFeitRecord adres;
    adres.Soort = ClsFeitRecord::Adres;
    // Goes by way of the raw bytes, so the field can be filled to its last byte without a
    // terminator.
    std::array<uint8_t, ClsFeitRecord::Grootte> bytes = adres.naarBytes();
    // The literal is split after the first character, because a hexadecimal escape would otherwise
    // swallow the digits and letters that follow it.
    const char tekens[] = "\x80" "234567890ABCDEFGHIJ";
    // Copies exactly twenty characters and leaves out the zero that ends the literal.
    std::copy(tekens, tekens + 20, bytes.begin() + 12);
    adres = ClsFeitRecord::uitBytes(bytes.data());
    // Makes the neighbouring bytes non-zero. A reader that ran past the field would take them
    // along, and the comparison with exactly twenty characters would fail.
    adres.DatumEind = ClsDatum::Maak(1, 6, 1901);   // the bytes right after the twenty
    // Kees has no address of his own, so the rules below can match this one only.
    ASSERT_NE(f.db->voegFeitToe(f.kees, 1, adres, false), 0u);
    controleer(f.kees, {
        {"alle twintig", tekst(168, 146, Gelijk, u"€234567890abcdefghij"_s), true},
        {"niet verder", tekst(168, 146, EindigtOp, u"HIJ"_s), true},
    });
}

TEST_F(SelectieTest, RememberedAnswersFollowEditedTextsAndRules)
{
    ClsSelectie selectie(*f.db);
    selectie.AddCondition(tekst(81, 3, Gelijk, u"Jansen"_s));
    // This first evaluation gives the selection an answer to remember; without it the checks that
    // follow would say nothing about outdated answers.
    EXPECT_TRUE(selectie.Matches(f.db->kopieerPersoon(f.jan)));
    // A text deleted under its id answers afresh: the id now reads as empty.
    ClsPersoonRecord jan = f.db->kopieerPersoon(f.jan);
    f.db->achternamen.verwijderTekst(uint32_t(jan.AchternaamId), false);
    EXPECT_FALSE(selectie.Matches(jan));
    // The text is stored again and its id put into the copy of the record, so the next check does
    // not depend on whether the old id is given out again.
    jan.AchternaamId = int32_t(f.db->achternamen.tekstId(u"Jansen"_s, false));
    EXPECT_TRUE(selectie.Matches(jan));
    // A rule changed in place answers afresh too.
    selectie.ConditionAtMutable(0).Conditie.zetWaarde(u"Bakker"_s);
    // Jan was accepted by this same selection a moment ago. The answer under the old value must
    // not be used for the new one, which fits Marie.
    EXPECT_FALSE(selectie.Matches(jan));
    EXPECT_TRUE(selectie.Matches(f.db->kopieerPersoon(f.marie)));
}

// A rename follows into the rules that read the renamed text's list, so the list a rule is
// said to read must be the one its evaluation compares: every text field of the vocabulary,
// in each group that offers it, names its list (the postcode, bytes of its address, none),
// and evaluating each on every person of the tree compares no other list (checked where
// the texts are compared).
TEST_F(SelectieTest, EveryTextFieldOfTheVocabularyNamesTheListItsEvaluationReads)
{
    constexpr int32_t Groepen = 3, Tekstoperatoren = 15, Postcode = 146, AlleGegevens = -980;
    const std::vector<RuleVocabularyEntry>& woorden = RuleVocabularyList();
    int velden = 0;
    for (const RuleVocabularyEntry& groep : woorden) {
        if (groep.kind != Groepen)
            continue;
        // An entry for a group has in valueType the kind of its fields, so the inner loop picks
        // the fields offered by this group and then keeps those with text operators. A field that
        // several groups offer is tested once for each.
        for (const RuleVocabularyEntry& veld : woorden) {
            if (veld.kind != groep.valueType || veld.valueType != Tekstoperatoren)
                continue;
            ++velden;
            // This operator needs no value, so one rule form serves every field.
            const ClsConditie regel = tekst(groep.id, veld.id, NietLeeg, QString());
            const Tekstlijsten lijsten = ClsSelectie::TextListsRead(regel);
            SCOPED_TRACE(groep.caption.toStdString() + ": " + veld.caption.toStdString());
            // Must be empty for the postcode and filled for every other field, so a new text field
            // without a list fails here.
            EXPECT_EQ(lijsten.leeg(), veld.id == Postcode);
            // One list per field; the rules over all data walk several.
            if (groep.id != AlleGegevens) {
                // For each list that the field names, there may be nothing beyond it, which comes
                // down to at most one list. The loop ends at Materiaal, so a table numbered after
                // it would go unchecked.
                for (int32_t n = 0; n <= int32_t(Teksttabel::Materiaal); ++n) {
                    if (lijsten.bevat(Teksttabel(n))) {
                        EXPECT_FALSE(lijsten.meerDan(Teksttabel(n)));
                    }
                }
            }
            // The answers are not used. Several persons take part because a text is compared only
            // where the person has a record to read it from.
            for (const uint32_t persoon : {f.jan, f.marie, f.grietje, f.kees, f.verborgen})
                f.geldt(persoon, {regel});
        }
    }
    // Guards against a pass without any checks: if the kind numbers above no longer fitted the
    // vocabulary, the loops would select nothing and no other line would fail.
    EXPECT_GT(velden, 60);
}
