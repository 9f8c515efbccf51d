/*
 * Tests the collections a template fills while it runs: sets of events, persons and relations, the
 * container that finds sets by name, the counters per generation and the integer variables. A set
 * takes elements, gives each an order number and is then sorted by up to three keys, each of which
 * can be reversed; places and neighbours have a meaning only under the order in force. Unique
 * person sets also keep a lookup order by id. Copies may share storage inside, so many tests write
 * through one side and read the other. The larger tests compare the quick ways of sorting and
 * finding with the plain comparison.
 */
#include "SjabloonTesthulp.h"

#include "store/NepStamboomContext.h"
#include "templates/ClsSjabloonElementvoorraad.h"
#include "templates/ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "templates/ClsSjabloonSetEvents.h"
#include "templates/ClsSjabloonSetPersonen.h"
#include "templates/ClsSjabloonSetRelaties.h"
#include "templates/ClsSjabloonVariabelen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>
#include <random>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Events made from a text alone share one date, 1 January 1900, so they differ by their text and
// nothing else.
ClsSjabloonEvent event(const char* tekst, int dag = 1, int maand = 1, int jaar = 1900)
{
    return {ClsDatum::Maak(dag, maand, jaar), QString::fromUtf8(tekst)};
}

// Reads the set by place, so the result shows the order in force at the moment of the call.
QStringList teksten(const ClsSjabloonSetEvents& set)
{
    QStringList uit;
    for (uint32_t i = 0; i < set.Aantal(); ++i)
        uit.append(set.ItemAt(i)->tekst);
    return uit;
}

// Fills in the id and the surname id and leaves the rest of the record at its defaults, so persons
// made this way tie on the keys that read other fields.
ClsSjabloonPersoonData persoon(uint32_t id, int32_t achternaam = 0)
{
    ClsPersoonRecord p;
    p.Id = id;
    p.AchternaamId = achternaam;
    return ClsSjabloonPersoonData(p);
}

std::vector<uint32_t> ids(const ClsSjabloonSetPersonen& set)
{
    std::vector<uint32_t> uit;
    for (uint32_t i = 0; i < set.Aantal(); ++i)
        uit.push_back(set.ItemAt(i)->persoon.Id());
    return uit;
}

}

// An order number is the count at the time of adding plus one. It is therefore no unique key: a
// removal makes a later element share a number with an earlier one.
TEST(ClsSjabloonSet, OrderNumbersFollowTheCountAndAreNeverRenumbered)
{
    ClsSjabloonSetEvents set(false);
    // On an empty set each question has its own answer for "not there": a null pointer, -1 for an
    // index, and 0 for an order number or a position, which start at 1.
    EXPECT_EQ(set.ItemAt(0), nullptr);
    EXPECT_EQ(set.IndexVan(event("A")), -1);
    EXPECT_EQ(set.VolgnummerVan(event("A")), 0u);
    EXPECT_EQ(set.Positie(event("A")), 0u);
    EXPECT_EQ(set.Verwijder(event("A")), ClsSjabloonSetBasis::Afwezig);
    // Both counts are unsigned, so the sum shows in one check that neither call removed anything.
    EXPECT_EQ(set.VerwijderVooraan(event("A")) + set.VerwijderAchteraan(event("A")), 0u);
    for (const char* t : {"A", "B", "C"})
        EXPECT_EQ(set.VoegToe(event(t)), ClsSjabloonSetBasis::Toegevoegd);
    EXPECT_EQ(set.VolgnummerVan(event("B")), 2u);
    EXPECT_EQ(set.Verwijder(event("A")), ClsSjabloonSetBasis::Verwijderd);
    set.VoegToe(event("D"));
    // After A went two elements were left, so D got 2 + 1 = 3, the number C already had and keeps.
    EXPECT_EQ(set.VolgnummerVan(event("D")), 3u);
    EXPECT_EQ(set.VolgnummerVan(event("C")), 3u);
    // Emptying the set starts the numbering again at 1.
    set.Leeg();
    set.VoegToe(event("E"));
    EXPECT_EQ(set.VolgnummerVan(event("E")), 1u);

    ClsSjabloonSetEvents uniek(true);
    EXPECT_EQ(uniek.VoegToe(event("X")), ClsSjabloonSetBasis::Toegevoegd);
    EXPECT_EQ(uniek.VoegToe(event("X")), ClsSjabloonSetBasis::Aanwezig);
    EXPECT_EQ(uniek.Aantal(), 1u);
    ClsSjabloonSetEvents dubbel(false);
    EXPECT_EQ(dubbel.VoegToe(event("X")), ClsSjabloonSetBasis::Toegevoegd);
    EXPECT_EQ(dubbel.VoegToe(event("X")), ClsSjabloonSetBasis::Toegevoegd);
    EXPECT_EQ(dubbel.Aantal(), 2u);
    // One removal takes every equal element with it: the count goes from 2 to 0, though the result
    // is the same as for a single one.
    EXPECT_EQ(dubbel.Verwijder(event("X")), ClsSjabloonSetBasis::Verwijderd);
    EXPECT_EQ(dubbel.Aantal(), 0u);
}

// The sort key is a number that chooses what is compared. The first part works with dates and the
// reverse switch, the table with keys that look at the text alone.
TEST(ClsSjabloonSet, EventKeysOrderByDateTextNumberOrCase)
{
    ClsSjabloonSetEvents set(false);
    set.VoegToe(event("c", 1, 5));
    set.VoegToe(event("z", 1, 4));
    set.VoegToe(event("b", 1, 5));
    set.Sorteer(false);   // insertion order
    EXPECT_EQ(teksten(set), QStringList({"c", "z", "b"}));
    // Key 0 goes by date and then by text: z is from April, b and c are both from May, and the
    // text puts b before c.
    set.ZetSorteersleutel1(0);
    set.Sorteer(false);
    EXPECT_EQ(teksten(set), QStringList({"z", "b", "c"}));
    // Bit 1 of the mask reverses the first key, and with it both the date and the text inside it.
    set.ZetOmgekeerd(1);
    set.Sorteer(false);
    EXPECT_EQ(teksten(set), QStringList({"c", "b", "z"}));

    struct Geval {
        int32_t sleutel;
        QStringList invoer;
        QStringList uitvoer;
    };
    // Under key 248 the 9 comes before the 10, which plain text would turn round, and a text that
    // is no number goes first. Key 246 goes by character code, so B (66) is before a (97). Key 247
    // ignores case, and the underscore goes before both letters.
    const Geval gevallen[] = {
        {248, {"10", "9", "x"}, {"x", "9", "10"}},
        {246, {"a", "B"}, {"B", "a"}},
        {247, {"b", "A", "_"}, {"_", "A", "b"}},
    };
    for (const Geval& g : gevallen) {
        ClsSjabloonSetEvents s(false);
        for (const QString& t : g.invoer)
            s.VoegToe({ClsDatum(), t});
        s.ZetSorteersleutel1(g.sleutel);
        s.Sorteer(false);
        EXPECT_EQ(teksten(s), g.uitvoer) << g.sleutel;
    }
    ClsSjabloonSetEvents geenHoofdletters(false);
    geenHoofdletters.ZetSorteersleutel1(247);
    EXPECT_EQ(geenHoofdletters.VergelijkOpSleutel({ClsDatum(), "a"}, {ClsDatum(), "A"}, 247, 1), 0);
    // By date only: the text does not decide.
    EXPECT_EQ(geenHoofdletters.VergelijkOpSleutel(event("a"), event("b"), 249, 1), 0);
}

// VerwijderVooraan removes what lies before the given element and VerwijderAchteraan what lies
// after it. The element itself stays and the number removed is returned, so the order in force
// decides what is lost.
TEST(ClsSjabloonSet, TruncationRemovesBeforeOrAfterTheGivenElement)
{
    // In insertion order the element is found by date and text.
    auto vul = [](ClsSjabloonSetEvents& s) {
        for (const char* t : {"d", "a", "c", "b"})
            s.VoegToe(event(t));
        s.Sorteer(false);
    };
    ClsSjabloonSetEvents voor(false);
    vul(voor);
    // The order is d, a, c, b, so two elements stand before c; in the next case two stand after a.
    EXPECT_EQ(voor.VerwijderVooraan(event("c")), 2u);
    EXPECT_EQ(teksten(voor), QStringList({"c", "b"}));
    ClsSjabloonSetEvents na(false);
    vul(na);
    EXPECT_EQ(na.VerwijderAchteraan(event("a")), 2u);
    EXPECT_EQ(teksten(na), QStringList({"d", "a"}));
    ClsSjabloonSetEvents afwezig(false);
    vul(afwezig);
    // An element that is not in the set counts as lying past the end: nothing stands after it and
    // all four stand before it.
    EXPECT_EQ(afwezig.VerwijderAchteraan(event("x")), 0u);
    EXPECT_EQ(afwezig.VerwijderVooraan(event("x")), 4u);

    // In a sorted order the key's place decides.
    ClsSjabloonSetEvents gesorteerd(false);
    vul(gesorteerd);
    gesorteerd.ZetSorteersleutel1(246);
    gesorteerd.Sorteer(false);
    // Sorted, the set is a, b, c, d, and a text that is absent still has a place by its key.
    // Nothing comes after z; bb falls between b and c, so a and b go; 0 falls before c, so the two
    // that are left go as well.
    EXPECT_EQ(gesorteerd.VerwijderAchteraan({ClsDatum(), "z"}), 0u);
    EXPECT_EQ(gesorteerd.VerwijderVooraan({ClsDatum(), "bb"}), 2u);
    EXPECT_EQ(teksten(gesorteerd), QStringList({"c", "d"}));
    EXPECT_EQ(gesorteerd.VerwijderAchteraan({ClsDatum(), "0"}), 2u);
    EXPECT_EQ(gesorteerd.Aantal(), 0u);
}

TEST(ClsSjabloonSet, ReplacementAndCopying)
{
    ClsSjabloonSetEvents set(true);
    set.VoegToe(event("a"));
    set.VoegToe(event("b"));
    // The index is checked before the element: place 2 is one past the end of a set of two, and -1
    // with a null pointer is reported as out of range. A null pointer at a valid place is refused.
    EXPECT_EQ(set.Vervang(2, &std::as_const(*set.ItemAt(0))), ClsSjabloonSetBasis::BuitenBereik);
    EXPECT_EQ(set.Vervang(-1, nullptr), ClsSjabloonSetBasis::BuitenBereik);
    EXPECT_EQ(set.Vervang(0, nullptr), ClsSjabloonSetBasis::Geweigerd);
    const ClsSjabloonEvent a = event("a");
    const ClsSjabloonEvent b = event("b");
    // In a unique set an element may be replaced by its own equal, but b stands at place 1
    // already, so putting it at place 0 as well is refused.
    EXPECT_EQ(set.Vervang(0, &a), ClsSjabloonSetBasis::Vervangen);
    EXPECT_EQ(set.Vervang(0, &b), ClsSjabloonSetBasis::Geweigerd);
    const ClsSjabloonEvent c = event("c");
    EXPECT_EQ(set.Vervang(0, &c), ClsSjabloonSetBasis::Vervangen);
    // The new element takes over the order number of the one it replaced.
    EXPECT_EQ(set.VolgnummerVan(c), 1u);

    ClsSjabloonSetPersonen personen(false);
    personen.VoegToe(persoon(1));
    // Copying from a set of another kind changes nothing: the person that was there is still the
    // only element.
    personen.KopieerVan(set);
    EXPECT_EQ(personen.Aantal(), 1u);
    ClsSjabloonSetPersonen uniek(true);
    // The copy takes the elements but keeps its own uniqueness, although the source is not unique.
    uniek.KopieerVan(personen);
    EXPECT_TRUE(uniek.Uniek());
    EXPECT_EQ(ids(uniek), (std::vector<uint32_t>{1}));
    // The copy owns its elements.
    personen.ItemAt(0)->ZetKwartierNummer(QStringLiteral("7"));
    EXPECT_TRUE(uniek.ItemAt(0)->KwartierNummer().isEmpty());
}

// The copy and the original may share elements until one of them is written to. Both kinds of
// write are tried here, one through the pointer from ItemAt and one through Vervang, and the
// original has to keep its elements, its order and its lookup.
TEST(ClsSjabloonSet, AWriteThroughACopyOfAPersonSetLeavesTheOriginalAsItWas)
{
    ClsSjabloonSetPersonen origineel(true);
    for (uint32_t id : {3u, 1u, 2u})
        origineel.VoegToe(persoon(id));
    ClsSjabloonSetPersonen kopie(true);
    kopie.KopieerVan(origineel);
    kopie.ItemAt(0)->generatie = 9;
    const ClsSjabloonPersoonData vier = persoon(4);
    EXPECT_EQ(kopie.Vervang(1, &vier), ClsSjabloonSetBasis::Vervangen);
    EXPECT_EQ(ids(kopie), (std::vector<uint32_t>{3, 4, 2}));   // insertion order, 1 replaced
    EXPECT_EQ(ids(origineel), (std::vector<uint32_t>{1, 2, 3}));
    // as_const picks the reading ItemAt, so the check itself does not ask for a writable element.
    EXPECT_EQ(std::as_const(origineel).ItemAt(0)->generatie, 0);
    EXPECT_TRUE(origineel.Bevat(persoon(2)));
    EXPECT_FALSE(origineel.Bevat(vier));
}

TEST(ClsSjabloonSet, NumberingTextsAndTheirOrder)
{
    ClsSjabloonPersoonData een = persoon(1);
    een.generatie = 1;
    een.ZetVak(0, 1);
    // The generation is written in at least three digits and each filled slot in at least two,
    // joined by points; the branch text is the same without the generation.
    EXPECT_EQ(ClsSjabloonSetPersonen::SorteerSleutelTekst(een), QStringLiteral("001.01"));
    EXPECT_EQ(ClsSjabloonSetPersonen::TakSleutelTekst(een), QStringLiteral("01"));
    ClsSjabloonPersoonData drie = persoon(2);
    drie.generatie = 3;
    for (int i = 0; i < 3; ++i)
        drie.ZetVak(i, static_cast<uint16_t>(i == 1 ? 2 : 1));
    EXPECT_EQ(ClsSjabloonSetPersonen::SorteerSleutelTekst(drie), QStringLiteral("003.01.02.01"));
    EXPECT_EQ(ClsSjabloonSetPersonen::TakSleutelTekst(drie), QStringLiteral("01.02.01"));
    ClsSjabloonPersoonData voorouder = persoon(3);
    voorouder.ZetKwartierNummer(QStringLiteral("12"));
    // A person with an ahnentafel number gets that number right-aligned in place of the path: 38 +
    // 2 = 40 characters for the sort text and 34 + 2 = 36 for the branch text. The padding lets
    // numbers of unequal length compare as text.
    EXPECT_EQ(ClsSjabloonSetPersonen::SorteerSleutelTekst(voorouder), QString(38, u' ') + QStringLiteral("12"));
    EXPECT_EQ(ClsSjabloonSetPersonen::TakSleutelTekst(voorouder), QString(34, u' ') + QStringLiteral("12"));
    EXPECT_EQ(ClsSjabloonSetPersonen::TakSleutelTekst(persoon(4)), QString());

    ClsSjabloonPersoonData d = persoon(9);
    // The slots run from 0 to 99. A write outside them gives the value back but stores nothing,
    // and a read outside them gives 0.
    EXPECT_EQ(d.ZetVak(100, 5), 5);
    d.ZetVak(-1, 5);
    EXPECT_EQ(d.Vak(100) + d.Vak(-1), 0);
    d.ZetVak(99, 5);
    EXPECT_EQ(d.Vak(99), 5);

    // Branch order: each person before its own descendants; 100 sorts before 11.
    ClsSjabloonSetPersonen set(true);
    // The ids count down from 10 while the paths are in no useful order, so neither the ids nor
    // the order of adding can give the expected result by chance.
    const std::vector<std::vector<uint16_t>> paden = {{1, 2}, {1, 1, 1}, {1, 100}, {}, {1}, {1, 1}, {1, 11}};
    uint32_t id = 10;
    for (const auto& pad : paden) {
        ClsSjabloonPersoonData p = persoon(id--);
        p.generatie = static_cast<int32_t>(pad.size());
        for (size_t i = 0; i < pad.size(); ++i)
            p.ZetVak(static_cast<int32_t>(i), pad[i]);
        set.VoegToe(p);
    }
    // Key 244 compares the branch texts as text, which puts a path before any longer path that
    // begins with it: 01, then 01.01, then 01.01.01.
    set.ZetSorteersleutel1(244);
    set.Sorteer(false);
    QStringList takken;
    for (uint32_t i = 0; i < set.Aantal(); ++i)
        takken.append(ClsSjabloonSetPersonen::TakSleutelTekst(*set.ItemAt(i)));
    EXPECT_EQ(takken, QStringList({"", "01", "01.01", "01.01.01", "01.02", "01.100", "01.11"}));
}

TEST(ClsSjabloonSet, PersonTextKeysCollateWithoutCaseAndWithoutSecretPassages)
{
    NepStamboomContext boom;
    const char* namen[] = {"", "Vries[*-Smit*]", "vries", "Item 10", "Item 9", "Élan", "Bakker", "bakker", "Zee"};
    // Index 0 gets no text in the tree, so surname id 0 stands for a person without a surname.
    for (uint32_t i = 1; i < std::size(namen); ++i)
        boom.zetTekst(Teksttabel::Achternaam, i, QString::fromUtf8(namen[i]));
    // Returns the surname ids in sorted order, so the expected lists can be read as indexes into
    // namen. Number 4 before 3 means that Item 9 goes before Item 10, and 5 between the Bakkers
    // and the Items means that the accent of Élan does not send it to the end.
    auto gesorteerd = [&](bool geheim) {
        ClsSjabloonSetPersonen set(true, &boom);
        set.ZetGeheimeTekstTonen(geheim);
        // Ids in reverse, so the tie-break is seen.
        for (uint32_t i = 0; i < std::size(namen); ++i)
            set.VoegToe(persoon(100 - i, static_cast<int32_t>(i)));
        set.ZetSorteersleutel1(3);
        set.Sorteer(false);
        QStringList uit;
        for (uint32_t i = 0; i < set.Aantal(); ++i)
            uit.append(QString::number(set.ItemAt(i)->persoon->AchternaamId));
        return uit;
    };
    // Empty first; "bakker"/"Bakker" and "vries"/"Vries" are equal, so the lower id first.
    EXPECT_EQ(gesorteerd(false), QStringList({"0", "7", "6", "5", "4", "3", "2", "1", "8"}));
    // Surname 1 follows 2 either way. Hidden, both read as Vries and the ids 98 and 99 decide;
    // shown, Vries-Smit is the greater text.
    EXPECT_EQ(gesorteerd(true), gesorteerd(false));
    ClsSjabloonSetPersonen set(true, &boom);
    set.ZetGeheimeTekstTonen(false);
    EXPECT_EQ(set.SleutelTekst(persoon(1, 1), 3), QStringLiteral("Vries"));
    set.ZetGeheimeTekstTonen(true);
    EXPECT_EQ(set.SleutelTekst(persoon(1, 1), 3), QStringLiteral("Vries-Smit"));
    // Person 1 has the lower id, so a positive result can come from the longer text alone.
    EXPECT_GT(set.VergelijkOpSleutel(persoon(1, 1), persoon(2, 2), 3, 1), 0);

    // The ranked sort and the plain comparison agree on every pair.
    ClsSjabloonSetPersonen vergelijk(true, &boom);
    vergelijk.ZetSorteersleutel1(3);
    // Each pair is compared both ways round, and the two results have to be each other's negative,
    // which also makes a name equal to itself.
    for (uint32_t a = 0; a < std::size(namen); ++a)
        for (uint32_t b = 0; b < std::size(namen); ++b)
            EXPECT_EQ(vergelijk.VergelijkOpSleutel(persoon(1, int32_t(a)), persoon(2, int32_t(b)), 3, 1),
                      -vergelijk.VergelijkOpSleutel(persoon(2, int32_t(b)), persoon(1, int32_t(a)), 3, 1));
}

TEST(ClsSjabloonSet, PersonDateKeysUseTheFirstKnownDateAndTheBirthTime)
{
    // Makes a person of which nothing but the id and the fields set by vul are filled in, so it is
    // clear which date each one is sorted on.
    auto met = [](uint32_t id, auto vul) {
        ClsPersoonRecord p;
        p.Id = id;
        vul(p);
        return ClsSjabloonPersoonData(p);
    };
    const ClsSjabloonPersoonData doop = met(1, [](ClsPersoonRecord& p) { p.DatumDoop = ClsDatum::Maak(1, 1, 1950); });
    const ClsSjabloonPersoonData levenloos = met(2, [](ClsPersoonRecord& p) {
        p.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
        p.d_datumOverlijden = ClsDatum::Maak(1, 1, 1940);
    });
    const ClsSjabloonPersoonData alleenDood = met(3, [](ClsPersoonRecord& p) { p.d_datumOverlijden = ClsDatum::Maak(1, 1, 1900); });
    const ClsSjabloonPersoonData vroeg = met(4, [](ClsPersoonRecord& p) {
        p.DatumGeboorte = ClsDatum::Maak(5, 3, 1960);
        p.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(8, 0, 0, 0));
    });
    const ClsSjabloonPersoonData laat = met(5, [](ClsPersoonRecord& p) {
        p.DatumGeboorte = ClsDatum::Maak(5, 3, 1960);
        p.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(20, 0, 0, 0));
    });
    ClsSjabloonSetPersonen set(true);
    for (const auto* p : {&laat, &vroeg, &alleenDood, &levenloos, &doop})
        set.VoegToe(*p);
    // Key 35 takes the birth date and falls back on others when it is missing: person 3 sorts on a
    // death in 1900, 2 on a stillbirth in 1940 and 1 on a baptism in 1950. Persons 4 and 5 share a
    // birth date, so 8:00 goes before 20:00.
    set.ZetSorteersleutel1(35);
    set.Sorteer(false);
    EXPECT_EQ(ids(set), (std::vector<uint32_t>{3, 2, 1, 4, 5}));
    // Reversing turns the birth time round along with the date, so 5 goes before 4.
    set.ZetOmgekeerd(1);
    set.Sorteer(false);
    EXPECT_EQ(ids(set), (std::vector<uint32_t>{5, 4, 1, 2, 3}));
    // Two records of one person are equal whatever their keys.
    ClsSjabloonPersoonData ander = doop;
    // The start dates differ and the person id does not; Vergelijk looks at the identity before
    // any key.
    ander.WijzigVerband().relatieStartdatum = 12345;
    EXPECT_EQ(set.Vergelijk(doop, ander), 0);
    // A key outside the table compares equal and lets the next decide.
    set.ZetOmgekeerd(0);
    // Neither 96 nor 245 tells two persons apart, so the third key gives the same order as when it
    // stood alone.
    set.ZetSorteersleutel1(245);
    set.ZetSorteersleutel1(96);
    set.ZetSorteersleutel2(245);
    set.ZetSorteersleutel3(35);
    set.Sorteer(false);
    EXPECT_EQ(ids(set), (std::vector<uint32_t>{3, 2, 1, 4, 5}));
    // A third key without a second has no effect.
    set.ZetSorteersleutel2(0);
    set.Sorteer(false);
    EXPECT_EQ(ids(set), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
}

// Here the relation is the identity, not the person. Person 7 is added twice with different
// relations, and person 8 is refused because relation 30 is already in the set.
TEST(ClsSjabloonSet, RelationSetsKeepOneElementPerRelation)
{
    ClsSjabloonSetRelaties set;
    ClsSjabloonPersoonData eerste = persoon(7);
    eerste.WijzigVerband().koppeling.RelatieId = 30;
    eerste.WijzigVerband().relatieStartdatum = ClsDatum::Maak(1, 1, 1990).waarde();
    ClsSjabloonPersoonData tweede = persoon(7);
    tweede.WijzigVerband().koppeling.RelatieId = 20;
    ClsSjabloonPersoonData zelfde = persoon(8);
    zelfde.WijzigVerband().koppeling.RelatieId = 30;
    EXPECT_EQ(set.VoegToe(eerste), ClsSjabloonSetBasis::Toegevoegd);
    EXPECT_EQ(set.VoegToe(tweede), ClsSjabloonSetBasis::Toegevoegd);
    EXPECT_EQ(set.VoegToe(zelfde), ClsSjabloonSetBasis::Aanwezig);
    set.ZetSorteersleutel1(89);
    set.Sorteer(false);
    EXPECT_EQ(set.ItemAt(0)->Verband().koppeling.RelatieId, 20u);   // the empty start date first
    set.ZetOmgekeerd(1);
    set.Sorteer(false);
    EXPECT_EQ(set.ItemAt(0)->Verband().koppeling.RelatieId, 30u);
}

// Two threads sort sets of their own while they read names from the same tree. State shared behind
// the sort would show as a difference between the two results, or as a crash.
TEST(ClsSjabloonSet, SetsSortOnTwoThreadsAtOnce)
{
    NepStamboomContext boom;
    // 7919 and 500 have no common factor, so the 500 surname ids get 500 different names, in an
    // order unlike that of the ids.
    for (uint32_t i = 1; i <= 500; ++i)
        boom.zetTekst(Teksttabel::Achternaam, i, QStringLiteral("Naam %1").arg((i * 7919) % 500));
    auto werk = [&boom](std::vector<uint32_t>* uit) {
        for (int ronde = 0; ronde < 5; ++ronde) {
            ClsSjabloonSetPersonen set(false, &boom);
            // 2003 is prime, so the 2000 ids are all different. Each surname id is used four
            // times, which leaves ties for the second key.
            for (uint32_t i = 1; i <= 2000; ++i)
                set.VoegToe(persoon((i * 48271u) % 2003u + 1, static_cast<int32_t>(i % 500 + 1)));
            set.ZetSorteersleutel1(3);
            set.ZetSorteersleutel2(179);
            set.Sorteer(false);
            *uit = ids(set);
        }
    };
    // Each thread writes to its own vector, and they are read after both joins, so the test itself
    // shares nothing but the tree.
    std::vector<uint32_t> a;
    std::vector<uint32_t> b;
    std::thread t1(werk, &a);
    std::thread t2(werk, &b);
    t1.join();
    t2.join();
    ASSERT_EQ(a.size(), 2000u);
    EXPECT_EQ(a, b);
}

TEST(ClsSjabloonSet, ContainerNamesAreExactAndTheFirstDefinitionStays)
{
    ClsSjabloonSetContainer c;
    DefinitieLocatie eerste{QStringLiteral("a.ksj"), 3};
    // The result is 2 when a set is added and -1 when the name is taken, whatever the kind of set.
    // On a clash the location passed in is overwritten with that of the first definition, so a
    // caller can report where it stands.
    EXPECT_EQ(c.VoegPersonensetToe(QStringLiteral("s"), true, eerste, 0), 2);
    DefinitieLocatie tweede{QStringLiteral("b.ksj"), 9};
    EXPECT_EQ(c.VoegEventsetToe(QStringLiteral("s"), false, tweede), -1);
    EXPECT_EQ(tweede.bestand, QStringLiteral("a.ksj"));
    EXPECT_EQ(tweede.regel, 3);
    EXPECT_EQ(c[QStringLiteral("s")].setObject->Soort(), ClsSjabloonSetBasis::SoortPersonen);
    // Asking for an unknown name gives an entry with a null pointer, which has to be checked
    // before use. Names are case-sensitive, so S is still free.
    EXPECT_EQ(c[QStringLiteral("S")].setObject, nullptr);
    EXPECT_FALSE(c.Bevat(QStringLiteral("S")));
    EXPECT_EQ(c.VoegEventsetToe(QStringLiteral("S"), false, tweede), 2);
    ClsSjabloonSetIdentifier item;
    // Lees answers 1 when the set is found and Verwijder 4 when it is removed; both answer 3 for
    // an unknown name.
    EXPECT_EQ(c.Lees(QStringLiteral("S"), item), 1);
    EXPECT_EQ(item.soort, ClsSjabloonSetBasis::SoortEvents);
    EXPECT_EQ(c.Verwijder(QStringLiteral("S")), 4);
    EXPECT_EQ(c.Verwijder(QStringLiteral("S")), 3);
    EXPECT_EQ(c.Lees(QStringLiteral("S"), item), 3);

    DefinitieLocatie locatie;
    EXPECT_EQ(c.VoegDialoogsetToe(QStringLiteral("d"), 222, QStringLiteral("Sjabloon dialoog"), QString(), 170, locatie), 2);
    // The container hands out the base class. The cast is right because the line above made this
    // set as a dialog set; Soort tells the kind where that is not known.
    auto* dialoog = static_cast<ClsSjabloonSetDialoogitems*>(c[QStringLiteral("d")].setObject);
    EXPECT_FALSE(dialoog->getoond);
    ClsSjabloonDialoogitem a;
    a.bijschrift = QStringLiteral("A");
    ClsSjabloonDialoogitem b;
    b.bijschrift = QStringLiteral("B");
    // The same item is accepted twice and both stay in the order of adding, since a dialog may
    // repeat a line.
    for (const auto* item2 : {&a, &b, &a})
        EXPECT_EQ(dialoog->VoegToe(*item2), ClsSjabloonSetBasis::Toegevoegd);
    EXPECT_EQ(dialoog->Aantal(), 3u);
    EXPECT_EQ(dialoog->ItemAt(1)->bijschrift, QStringLiteral("B"));
    EXPECT_EQ(dialoog->ItemAt(2)->bijschrift, QStringLiteral("A"));
    EXPECT_EQ(dialoog->ItemAt(3), nullptr);
    // A number that was not filled in is INT32_MIN, which keeps it apart from a real 0.
    EXPECT_EQ(dialoog->ItemAt(0)->getal, INT32_MIN);
    EXPECT_EQ(c.VoegTabbladsetToe(QStringLiteral("f"), QStringLiteral("Sjabloon tabbladdialoog"), 500, locatie), 2);
    EXPECT_EQ(DialoogvakNaam(QStringLiteral("d"), 10, 2, 1), QStringLiteral("d_10_2_1"));
}

// Each generation has its own counter. IsEen holds when exactly one number has been given out, so
// it is false for generation 1 with two numbers, and for 3 and 1000, which have none.
TEST(ClsSjabloonSet, GenerationCountersGrowByDoubling)
{
    ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie t;
    EXPECT_EQ(t.VolgendNummer(1), 1);
    EXPECT_EQ(t.VolgendNummer(1), 2);
    EXPECT_EQ(t.VolgendNummer(2), 1);
    EXPECT_FALSE(t.IsEen(1));
    EXPECT_TRUE(t.IsEen(2));
    EXPECT_FALSE(t.IsEen(3));
    EXPECT_FALSE(t.IsEen(1000));
    // Clearing sets the counters of all generations back, so the next number is 1 again.
    t.Wis();
    EXPECT_FALSE(t.IsEen(2));
    EXPECT_EQ(t.VolgendNummer(1), 1);

    ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie tien;
    EXPECT_EQ(tien.VolgendNummer(10), 1);
    // Generation 10 leads to a capacity of 20; generation 25 does not fit in that, so one more
    // doubling gives 40.
    EXPECT_EQ(tien.Capaciteit(), 20);
    ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie vijfentwintig;
    EXPECT_EQ(vijfentwintig.VolgendNummer(25), 1);
    EXPECT_EQ(vijfentwintig.Capaciteit(), 40);
}

// The calls answer with codes: 1 defined, -1 already defined, 3 unknown name, 4 removed, 5 read, 6
// written. A caller has to look at the code, because gelezen says nothing about failure.
TEST(ClsSjabloonSet, VariablesAnswerWithTheirResultCodes)
{
    ClsSjabloonVariabelen v;
    ClsSjabloonVariabele gelezen;
    EXPECT_EQ(v.Lees(QStringLiteral("x"), gelezen), 3);
    // Writing to an unknown name does not create it, as the next check shows.
    EXPECT_EQ(v.Schrijf(QStringLiteral("x"), 5), 3);
    EXPECT_FALSE(v.Bestaat(QStringLiteral("x")));
    EXPECT_EQ(v.Verwijder(QStringLiteral("x")), 3);
    EXPECT_EQ(v.Definieer(QStringLiteral("a")), 1);
    EXPECT_EQ(v.Schrijf(QStringLiteral("a"), 7), 6);
    EXPECT_EQ(v.Definieer(QStringLiteral("a")), -1);
    // Names are compared exactly: a, A, a with a trailing space and the empty name are four
    // separate variables.
    EXPECT_EQ(v.Definieer(QStringLiteral("A")), 1);
    EXPECT_EQ(v.Definieer(QStringLiteral("a ")), 1);
    EXPECT_EQ(v.Definieer(QString()), 1);
    EXPECT_EQ(v.Lees(QStringLiteral("a"), gelezen), 5);
    EXPECT_EQ(gelezen.naam, QStringLiteral("a"));
    EXPECT_EQ(gelezen.waarde, 7);
    EXPECT_EQ(v.Lees(QStringLiteral("A"), gelezen), 5);
    // A newly defined variable is 0, and the 7 written to a has not reached A.
    EXPECT_EQ(gelezen.waarde, 0);
    for (int32_t w : {INT32_MIN, INT32_MAX}) {
        v.Schrijf(QString(), w);
        v.Lees(QString(), gelezen);
        EXPECT_EQ(gelezen.waarde, w);
    }
    // The values go to 0 but the definitions stay, so each read still answers 5 and not 3.
    v.AllesNul();
    for (const QString& naam : {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("a "), QString()}) {
        EXPECT_EQ(v.Lees(naam, gelezen), 5);
        EXPECT_EQ(gelezen.waarde, 0);
    }
    EXPECT_EQ(v.Verwijder(QStringLiteral("a")), 4);
    EXPECT_EQ(v.Lees(QStringLiteral("a"), gelezen), 3);
    EXPECT_EQ(v.Definieer(QStringLiteral("a")), 1);
}

TEST(ClsSjabloonSet, AUniquePersonSetFilledOutOfOrderEndsInLookupOrder)
{
    ClsSjabloonSetPersonen set(true);
    std::vector<int32_t> uitkomsten;
    for (uint32_t id : {5u, 3u, 9u, 3u, 1u})
        uitkomsten.push_back(set.VoegToe(persoon(id)));
    // 3 means added and 0 already present, which here is the second 3.
    EXPECT_EQ(uitkomsten, (std::vector<int32_t>{3, 3, 3, 0, 3}));
    EXPECT_EQ(ids(set), (std::vector<uint32_t>{1, 3, 5, 9}));
    // The elements lie by id while the order numbers keep the order of adding. The refused 3 used
    // up no number, so 1, the fourth person accepted, has number 4.
    EXPECT_EQ(set.VolgnummerVan(persoon(5)), 1u);
    EXPECT_EQ(set.VolgnummerVan(persoon(1)), 4u);
    EXPECT_EQ(set.IndexVan(persoon(9)), 3);
    set.Verwijder(persoon(3));
    EXPECT_EQ(set.VoegToe(persoon(3)), ClsSjabloonSetBasis::Toegevoegd);
    set.ZetSorteersleutel1(179);
    set.ZetOmgekeerd(1);
    set.Sorteer(false);
    // The set was sorted by descending id at this point. Adding puts it back in lookup order with
    // 4 in its place, so a caller that needs the sorted order has to sort again after adding.
    EXPECT_EQ(set.VoegToe(persoon(4)), ClsSjabloonSetBasis::Toegevoegd);
    EXPECT_EQ(ids(set), (std::vector<uint32_t>{1, 3, 4, 5, 9}));
    // Emptying also forgets which persons were present; otherwise 3 would be refused here.
    set.Leeg();
    EXPECT_EQ(set.VoegToe(persoon(3)), ClsSjabloonSetBasis::Toegevoegd);
}

// A thousand persons with many equal surnames and birth dates under three keys and every
// reverse mask: the sorted set agrees with the comparison pair by pair, each element keeps
// its order number, and a set that holds one person twice (sorted the other way, by the
// comparison) gives the same order.
TEST(ClsSjabloonSet, APersonSetSortedByItsKeysAgreesWithTheComparisonUnderEveryReverseMask)
{
    NepStamboomContext boom;
    // Thirteen surname ids share seven names: 1 and 8 are both Naam 1. A sort by surname id
    // instead of by text would therefore show.
    for (uint32_t i = 1; i <= 13; ++i)
        boom.zetTekst(Teksttabel::Achternaam, i, QStringLiteral("Naam %1").arg(i % 7));
    ClsSjabloonSetPersonen uniek(true, &boom);
    ClsSjabloonSetPersonen dubbel(false, &boom);
    std::map<uint32_t, uint32_t> volgnummerVan;
    for (uint32_t i = 0; i < 1000; ++i) {
        // 1009 is prime, so the thousand ids are all different and nothing is refused; that is why
        // the order number is i + 1 further on.
        ClsSjabloonPersoonData p = persoon((i * 7919u) % 1009u + 1, static_cast<int32_t>(i % 13 + 1));
        p.persoon.Wijzig().DatumGeboorte = ClsDatum::Maak(1, 1, 1900 + int(i % 5));
        p.persoon.Wijzig().TijdstipGeboorte = ClsTijd(ClsTijd::Pak(int(i % 3), 0, 0, 0));
        if (i % 4 == 0)
            p.persoon.Wijzig().d_datumOverlijden = ClsDatum::Maak(1, 1, 1980 + int(i % 2));
        uniek.VoegToe(p);
        dubbel.VoegToe(p);
        // One person is added a second time, so dubbel holds 1001 elements and has to be sorted by
        // the comparison.
        if (i == 500)
            dubbel.VoegToe(p);
        volgnummerVan[p.persoon.Id()] = i + 1;
    }
    for (ClsSjabloonSetPersonen* set : {&uniek, &dubbel}) {
        set->ZetSorteersleutel1(3);
        set->ZetSorteersleutel2(35);
        set->ZetSorteersleutel3(75);
    }
    // The mask has one bit for each of the three keys, so 0 to 7 covers every combination.
    for (uint16_t masker = 0; masker < 8; ++masker) {
        uniek.ZetOmgekeerd(masker);
        uniek.Sorteer(false);
        dubbel.ZetOmgekeerd(masker);
        dubbel.Sorteer(false);
        ASSERT_EQ(uniek.Aantal(), 1000u);
        for (uint32_t i = 0; i < uniek.Aantal(); ++i) {
            const ClsSjabloonPersoonData& p = *uniek.ItemAt(i);
            EXPECT_EQ(uniek.VolgnummerOp(i), volgnummerVan[p.persoon.Id()]) << "mask " << masker << ", place " << i;
            if (i > 0) {
                // Strictly less, not less or equal: the id settles what the keys leave equal, so
                // two different persons do not compare as 0.
                EXPECT_LT(uniek.Vergelijk(*uniek.ItemAt(i - 1), p), 0) << "mask " << masker << ", place " << i;
            }
        }
        std::vector<uint32_t> zonderHerhaling = ids(dubbel);
        // std::unique drops neighbours alone, which is enough because two elements of one person
        // end up side by side. What is left has to match the order of the unique set.
        zonderHerhaling.erase(std::unique(zonderHerhaling.begin(), zonderHerhaling.end()), zonderHerhaling.end());
        EXPECT_EQ(ids(uniek), zonderHerhaling) << "mask " << masker;
    }
}

TEST(ClsSjabloonSet, DateAndNumberingRanksOfALargeSetAgreeWithTheComparisonOfTheKey)
{
    // Every date kind and numbering texts with padded, accented and surrogate characters,
    // in a set large enough to be ranked in parallel runs.
    const ClsDatum datums[] = {
        ClsDatum(), ClsDatum::Maak(ClsDatum::OnbekendeDag, ClsDatum::OnbekendeMaand, 1900),
        ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, 1900), ClsDatum::Maak(3, 4, 1900),
        ClsDatum::Maak(3, 4, 1900, DatumKwalificatie::Voor), ClsDatum::Maak(3, 4, 1900, DatumKwalificatie::Na),
        ClsDatum::Maak(ClsDatum::OnbekendeDag, 4, 1900, DatumKwalificatie::Omstreeks), ClsDatum::Maak(1, 1, 50, DatumKwalificatie::Exact, true),
        ClsDatum::Maak(31, 12, 2019), ClsDatum::Maak(1, 1, 1)};
    const QString nummers[] = {QString(), QStringLiteral("12"), QStringLiteral("1200"), QStringLiteral("ä1"),
                               QStringLiteral("\U0001D7D92"), QStringLiteral("\uFF12"), QStringLiteral("123456789012")};
    ClsSjabloonSetPersonen set(true);
    // 7919 and 70,000 have no common factor, so the ids below are all different, in a scattered
    // order.
    constexpr uint32_t Aantal = 70'000;
    for (uint32_t i = 0; i < Aantal; ++i) {
        ClsSjabloonPersoonData p = persoon(1 + (i * 7919u) % Aantal);
        // Dividing i by 3, 7 and 11 makes the date fields step through the table at different
        // speeds, so known and unknown dates meet in many combinations.
        p.persoon.Wijzig().DatumGeboorte = datums[i % std::size(datums)];
        p.persoon.Wijzig().DatumDoop = datums[(i / 3) % std::size(datums)];
        p.persoon.Wijzig().d_datumOverlijden = datums[(i / 7) % std::size(datums)];
        p.persoon.Wijzig().TijdstipGeboorte = ClsTijd(ClsTijd::Pak(int(i % 24), int(i % 7), 0, int(i % 3)));
        p.WijzigVerband().relatieStartdatum = datums[(i / 11) % std::size(datums)].waarde();
        // A third of the persons get an ahnentafel number, which may be empty; the others a path
        // of one to four slots with values 1 to 11. Keys 243 and 244 so have to rank both kinds of
        // text against each other.
        if (i % 3 == 0) {
            p.ZetKwartierNummer(nummers[(i / 3) % std::size(nummers)]);
        } else {
            p.generatie = int32_t(1 + i % 4);
            for (int32_t g = 0; g < p.generatie; ++g)
                p.ZetVak(g, uint16_t(1 + (i >> g) % 11));
        }
        set.VoegToe(p);
    }
    for (const int32_t sleutel : {35, 17, 75, 89, 243, 244}) {
        set.ZetSorteersleutel1(sleutel);
        set.Sorteer(false);
        ASSERT_EQ(set.Aantal(), Aantal);
        int fouten = 0;
        // Comparing neighbours is enough to check the order. Equal keys have to follow ascending
        // ids, and the loop stops after five failures to keep the output short.
        for (uint32_t i = 1; i < set.Aantal() && fouten < 5; ++i) {
            const ClsSjabloonPersoonData& a = *set.ItemAt(i - 1);
            const ClsSjabloonPersoonData& b = *set.ItemAt(i);
            const int c = set.VergelijkOpSleutel(a, b, sleutel, 1);
            if (c > 0 || (c == 0 && a.persoon.Id() > b.persoon.Id())) {
                ++fouten;
                ADD_FAILURE() << "key " << sleutel << ", place " << i;
            }
        }
    }
}

TEST(ClsSjabloonSet, ALargeUniquePersonSetKnowsItsPersonsAsASmallOneDoesAlsoThroughACopy)
{
    // Past a few thousand persons the identities are kept another way; ids far beyond a
    // tree's numbering stay beside them.
    ClsSjabloonSetPersonen set(true);
    std::vector<uint32_t> genomen;
    // Multiples of 3 are doubled, and of the rest those that leave 1 after division by 1000 are
    // moved up by 2^30. A doubled id is still a multiple of 3 and the others are not, so no two
    // collide.
    for (uint32_t i = 1; i <= 9000; ++i)
        genomen.push_back(i % 3 == 0 ? i * 2 : (i % 1000 == 1 ? (uint32_t(1) << 30) + i : i));
    for (const uint32_t id : genomen)
        ASSERT_EQ(set.VoegToe(persoon(id)), ClsSjabloonSetBasis::Toegevoegd) << id;
    for (const uint32_t id : genomen)
        ASSERT_EQ(set.VoegToe(persoon(id)), ClsSjabloonSetBasis::Aanwezig) << id;
    EXPECT_EQ(set.Verwijder(persoon(6)), ClsSjabloonSetBasis::Verwijderd);
    EXPECT_EQ(set.Verwijder(persoon((uint32_t(1) << 30) + 1)), ClsSjabloonSetBasis::Verwijderd);
    // Id 3 was never added, since i = 3 became 6; 6 is present for that reason and can be removed.
    EXPECT_EQ(set.Verwijder(persoon(3)), ClsSjabloonSetBasis::Afwezig);
    ClsSjabloonSetPersonen kopie(true);
    kopie.KopieerVan(set);
    // The copy has to know the same persons as the original, including the two removals, and each
    // side has to take 6 again without regard to the other.
    for (ClsSjabloonSetPersonen* s : {&set, &kopie}) {
        EXPECT_EQ(s->Aantal(), genomen.size() - 2);
        EXPECT_TRUE(s->Bevat(persoon(2)));
        EXPECT_TRUE(s->Bevat(persoon((uint32_t(1) << 30) + 1001)));
        EXPECT_FALSE(s->Bevat(persoon(6)));
        EXPECT_FALSE(s->Bevat(persoon((uint32_t(1) << 30) + 1)));
        EXPECT_FALSE(s->Bevat(persoon(3)));
        EXPECT_FALSE(s->Bevat(persoon(20000)));
        EXPECT_EQ(s->VoegToe(persoon(6)), ClsSjabloonSetBasis::Toegevoegd);
        EXPECT_EQ(s->VoegToe(persoon(6)), ClsSjabloonSetBasis::Aanwezig);
    }
    set.Leeg();
    EXPECT_EQ(set.VoegToe(persoon(2)), ClsSjabloonSetBasis::Toegevoegd);
}

// A branch path past the slots held in place and the ahnentafel numbers are the element's
// own: a copy, a copied set and the walk's taking over of another element's numbering
// leave the other side as it was.
TEST(ClsSjabloonSet, ABranchPathAndAhnentafelNumbersStayAnElementsOwnThroughCopies)
{
    ClsSjabloonPersoonData diep = persoon(1);
    // Thirty slots, each holding its index plus one, so that a slot that was lost or moved shows
    // by its value.
    for (int32_t i = 0; i < 30; ++i)
        diep.ZetVak(i, uint16_t(i + 1));
    diep.ZetKwartierNummer(u"6"_s);
    diep.ZetKwartierNummerMan(u"12"_s);
    // Reads out all slots, also the empty ones, so a write that lands in the wrong slot is seen
    // too.
    const auto pad = [](const ClsSjabloonPersoonData& e) {
        std::vector<uint16_t> uit;
        for (int32_t i = 0; i < ClsSjabloonPersoonData::Vakken; ++i)
            uit.push_back(e.Vak(i));
        return uit;
    };
    const std::vector<uint16_t> oorspronkelijk = pad(diep);
    EXPECT_EQ(oorspronkelijk[29], 30);
    EXPECT_EQ(oorspronkelijk[30], 0);

    ClsSjabloonPersoonData kopie = diep;
    // The write goes to a slot deep in the path, where copies could share storage. Slot 3 shows
    // that the copy still has the rest of the path.
    kopie.ZetVak(27, 99);
    kopie.ZetKwartierNummer(u"7"_s);
    EXPECT_EQ(pad(diep), oorspronkelijk);
    EXPECT_EQ(diep.KwartierNummer(), u"6"_s);
    EXPECT_EQ(kopie.Vak(27), 99);
    EXPECT_EQ(kopie.Vak(3), 4);

    ClsSjabloonSetPersonen set(true);
    set.VoegToe(diep);
    ClsSjabloonSetPersonen gekopieerd(true);
    gekopieerd.KopieerVan(set);
    gekopieerd.ItemAt(0)->ZetVak(28, 5);
    gekopieerd.ItemAt(0)->ZetKwartierNummerMan(QString());
    EXPECT_EQ(pad(*std::as_const(set).ItemAt(0)), oorspronkelijk);
    EXPECT_EQ(std::as_const(set).ItemAt(0)->KwartierNummerMan(), u"12"_s);
    EXPECT_EQ(std::as_const(gekopieerd).ItemAt(0)->Vak(28), 5);
    EXPECT_TRUE(std::as_const(gekopieerd).ItemAt(0)->KwartierNummerMan().isEmpty());

    // Taking over a path and own number keeps the parents' numbers of the element.
    ClsSjabloonPersoonData element = persoon(2);
    element.ZetKwartierNummerVrouw(u"13"_s);
    // The path and the person's own number come from diep. The number for the wife was on element
    // already and stays, and diep's number for the husband does not come along.
    element.NeemTakEnKwartierOver(diep);
    EXPECT_EQ(pad(element), oorspronkelijk);
    EXPECT_EQ(element.KwartierNummer(), u"6"_s);
    EXPECT_EQ(element.KwartierNummerVrouw(), u"13"_s);
    EXPECT_TRUE(element.KwartierNummerMan().isEmpty());
    // A write after the takeover must stay with element, even if the two share the path until
    // then.
    element.ZetVak(40, 1);
    EXPECT_EQ(diep.Vak(40), 0);
    ClsSjabloonPersoonData gedeeld = persoon(3);
    gedeeld.ZetKwartierNummerMan(u"12"_s);
    // The same takeover by an element that has a husband's number, now followed by a write to the
    // first slot instead of a deep one.
    gedeeld.NeemTakEnKwartierOver(diep);
    gedeeld.ZetVak(0, 77);
    EXPECT_EQ(diep.Vak(0), 1);
    // Clears the path and the own number; the numbers for husband and wife stay.
    element.WisTakEnKwartier();
    EXPECT_EQ(pad(element), std::vector<uint16_t>(ClsSjabloonPersoonData::Vakken, 0));
    EXPECT_TRUE(element.KwartierNummer().isEmpty());
    EXPECT_EQ(element.KwartierNummerVrouw(), u"13"_s);
    gedeeld.WisTakEnKwartier();
    EXPECT_EQ(gedeeld.KwartierNummerMan(), u"12"_s);
    EXPECT_EQ(pad(diep), oorspronkelijk);

    // A child takes its parent's slots, not his numbers, and its own slot stays its own.
    ClsSjabloonPersoonData kind = persoon(4);
    kind.NeemVakkenOver(diep);
    // Index 30 is the first slot after the parent's thirty, the place for the child's own number.
    // The grandchild adds one at 31 to a path that was itself taken over.
    kind.ZetVak(30, 1);
    EXPECT_EQ(kind.Vak(29), 30);
    EXPECT_TRUE(kind.KwartierNummer().isEmpty());
    EXPECT_EQ(diep.Vak(30), 0);
    ClsSjabloonPersoonData kleinkind = persoon(5);
    kleinkind.NeemVakkenOver(kind);
    kleinkind.ZetVak(31, 2);
    EXPECT_EQ(kind.Vak(31), 0);
    EXPECT_EQ(kleinkind.Vak(30), 1);
}

// The relation data sits beside the branch path and the ahnentafel numbers: a copy that
// writes one of them leaves all of them of the other side as they were, and taking over or
// clearing the numbering leaves the relation data.
TEST(ClsSjabloonSet, RelationDataStaysAnElementsOwnBesideItsNumberingThroughCopies)
{
    ClsSjabloonPersoonData element = persoon(1);
    element.ZetVak(0, 3);
    element.ZetKwartierNummer(u"5"_s);
    element.WijzigVerband().relatieStartdatum = 111;
    // Two copies of one element, one written in its relation data and the other in its path.
    // Either write may have to separate storage shared with element, and must then carry the
    // untouched part along.
    ClsSjabloonPersoonData kopie = element;
    kopie.WijzigVerband().relatieStartdatum = 222;
    ClsSjabloonPersoonData tweede = element;
    tweede.ZetVak(0, 4);
    EXPECT_EQ(element.Verband().relatieStartdatum, 111u);
    EXPECT_EQ(kopie.Verband().relatieStartdatum, 222u);
    EXPECT_EQ(tweede.Verband().relatieStartdatum, 111u);
    EXPECT_EQ(element.Vak(0), 3);
    EXPECT_EQ(kopie.Vak(0), 3);
    EXPECT_EQ(tweede.Vak(0), 4);

    ClsSjabloonPersoonData ander = persoon(2);
    ander.NeemTakEnKwartierOver(element);
    EXPECT_EQ(ander.Vak(0), 3);
    EXPECT_EQ(ander.KwartierNummer(), u"5"_s);
    // Taking over the numbering does not bring the relation data; ander has none and reads 0.
    EXPECT_EQ(ander.Verband().relatieStartdatum, 0u);
    kopie.NeemTakEnKwartierOver(tweede);
    EXPECT_EQ(kopie.Vak(0), 4);
    // The date stays the copy's own 222, although the path came from an element whose date is 111.
    EXPECT_EQ(kopie.Verband().relatieStartdatum, 222u);
    kopie.WisTakEnKwartier();
    EXPECT_EQ(kopie.Vak(0), 0);
    EXPECT_TRUE(kopie.KwartierNummer().isEmpty());
    EXPECT_EQ(kopie.Verband().relatieStartdatum, 222u);
    EXPECT_EQ(tweede.Vak(0), 4);
    EXPECT_EQ(element.Vak(0), 3);
    EXPECT_EQ(element.KwartierNummer(), u"5"_s);
    ander.WisTakEnKwartier();
    EXPECT_EQ(ander.Vak(0) + element.Vak(0), 3);
}

// Elements made in blocks outlive the store that made them and their sets, each as long as
// its own owners: a set copied, written through, thinned out and dropped leaves the copy
// whole (the sanitizer build sees any block freed too early or never).
TEST(ClsSjabloonSet, ElementsMadeInBlocksLiveAsLongAsTheirOwnOwners)
{
    constexpr uint32_t Aantal = 1000;
    // Held by a pointer so that the original can be destroyed while the copy is still in use.
    auto origineel = std::make_unique<ClsSjabloonSetPersonen>(true);
    {
        // The store is destroyed at the end of this scope, before an element is read, so the
        // elements have to keep their memory alive themselves.
        ClsSjabloonElementvoorraad<ClsSjabloonPersoonData> voorraad;
        for (uint32_t id = 1; id <= Aantal; ++id) {
            std::shared_ptr<ClsSjabloonPersoonData> e = voorraad.Maak(persoon(id));
            e->ZetVak(0, uint16_t(id));
            ASSERT_EQ(origineel->VoegToe(std::move(e)), ClsSjabloonSetBasis::Toegevoegd);
        }
    }
    ClsSjabloonSetPersonen kopie(true);
    kopie.KopieerVan(*origineel);
    // This write must separate the copy's element from the original's, which is checked after the
    // removals.
    kopie.ItemAt(0)->generatie = 4;
    std::mt19937 r(7);
    // Random places leave gaps in the blocks in no regular pattern; the fixed seed repeats the
    // same run.
    while (origineel->Aantal() > 3)
        origineel->VerwijderOp(int64_t(r() % origineel->Aantal()));
    EXPECT_EQ(std::as_const(*origineel).ItemAt(0)->generatie, 0);
    const std::vector<uint32_t> over = ids(*origineel);
    // From here on the copy is the only owner. All thousand elements still have to carry their id
    // and slot, also those removed from the original.
    origineel.reset();
    ASSERT_EQ(kopie.Aantal(), Aantal);
    for (uint32_t i = 0; i < Aantal; ++i) {
        const ClsSjabloonPersoonData& e = *std::as_const(kopie).ItemAt(i);
        EXPECT_EQ(e.persoon.Id(), i + 1);
        EXPECT_EQ(e.Vak(0), i + 1);
    }
    EXPECT_EQ(std::as_const(kopie).ItemAt(0)->generatie, 4);
    EXPECT_EQ(over.size(), 3u);
}

// Walked in insertion order a set is in the order it was filled, whether its lookup order
// or the key it was sorted by last agrees or not, also after a removal.
TEST(ClsSjabloonSet, APersonSetWalksInTheOrderItWasFilled)
{
    // A 0 for the removed id or for the key in between means that the step is skipped.
    struct Geval {
        std::vector<uint32_t> ids;
        uint32_t verwijderd;
        int32_t sleutelTussendoor;
        std::vector<uint32_t> gewandeld;
    };
    constexpr int32_t Codeinte = 179;
    const Geval gevallen[] = {
        {{1, 2, 3, 4}, 0, 0, {1, 2, 3, 4}},
        {{4, 3, 2, 1}, 0, 0, {4, 3, 2, 1}},
        {{2, 5, 1, 7}, 0, 0, {2, 5, 1, 7}},
        {{2, 5, 1, 7}, 0, Codeinte, {2, 5, 1, 7}},
        {{1, 2, 3, 4}, 2, 0, {1, 3, 4}},
        {{4, 3, 2, 1}, 3, Codeinte, {4, 2, 1}},
    };
    for (const Geval& g : gevallen) {
        for (const bool uniek : {true, false}) {
            ClsSjabloonSetPersonen set(uniek);
            for (const uint32_t id : g.ids)
                set.VoegToe(persoon(id));
            if (g.verwijderd)
                set.Verwijder(persoon(g.verwijderd));
            if (g.sleutelTussendoor) {
                set.ZetSorteersleutel1(g.sleutelTussendoor);
                // The set is sorted by descending id and then put back on insertion order. The
                // reverse mask is left at 1, and the walk still has to run forwards.
                set.ZetOmgekeerd(1);
                set.Sorteer(false);
                set.ZetSorteersleutel1(ClsSjabloonSetBasis::VolgordeInvoeging);
            }
            set.Sorteer(false);
            EXPECT_EQ(ids(set), g.gewandeld) << g.ids.front() << g.sleutelTussendoor << (uniek ? " unique" : "");
        }
    }
}

// A unique set filled in bulk (the whole-file fill's way) in and out of the order of the ids,
// thinned out and copied: each walk in insertion order gives the fill's order less what went,
// each lookup the place by id, and a write through the copy stays the copy's. A set whose
// lookup order is not that of the ids (its first key the lookup order itself, a reversed
// second after it) is searched in its own order after ascending adds.
TEST(ClsSjabloonSet, APersonSetFilledInBulkWalksInItsFillOrderAndFindsByLookupAfterRemovalsAndThroughACopy)
{
    constexpr int32_t Codeinte = 179;
    // One way of filling, the ids removed afterwards, and whether the lookup order runs by
    // descending id.
    struct Geval {
        const char* naam;
        std::vector<uint32_t> vulling;
        std::vector<uint32_t> weg;
        bool lookupAflopend;
        // A lookup after this many, which puts the set in lookup order midway.
        size_t opzoekenNa = 0;
    };
    std::vector<uint32_t> oplopend(300);
    std::iota(oplopend.begin(), oplopend.end(), 1u);
    std::vector<uint32_t> gehusseld = oplopend;
    std::shuffle(gehusseld.begin(), gehusseld.end(), std::mt19937(11));
    const Geval gevallen[] = {
        {"ascending", oplopend, {1, 150, 300}, false},
        {"descending", std::vector<uint32_t>(oplopend.rbegin(), oplopend.rend()), {300, 2}, false},
        {"shuffled", gehusseld, {gehusseld[0], gehusseld[299], 77}, false},
        {"out of order, then ascending", {50, 1, 2, 3, 60, 61}, {2}, false},
        {"ascending into a set searched by descending ids", {1, 2, 3, 4, 5}, {3}, true},
        {"looked up midway, then beyond the last and before it", {3, 1, 2, 5, 4}, {1}, false, 3},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ClsSjabloonSetPersonen set(true);
        // With the lookup order itself as first key, the second key decides how the set is
        // searched. Mask 2 reverses that second key, so the ids run downwards. This has to be set
        // before the fill.
        if (g.lookupAflopend) {
            set.ZetSorteersleutel1(ClsSjabloonSetBasis::VolgordeOpzoeken);
            set.ZetSorteersleutel2(Codeinte);
            set.ZetOmgekeerd(2);
        }
        {
            ClsSjabloonElementvoorraad<ClsSjabloonPersoonData> voorraad;
            // Adding goes through this helper instead of the set itself. The inner scope ends it,
            // and the store with it, before the set is copied and searched.
            ClsSjabloonSetPersonen::Aanvulling aanvulling(set);
            for (size_t i = 0; i < g.vulling.size(); ++i) {
                // The lookup comes between two additions, so the helper has to cope with a set
                // that was reordered while it was still filling it. With 0 the step is skipped.
                if (i > 0 && i == g.opzoekenNa) {
                    ASSERT_TRUE(set.Bevat(persoon(g.vulling.front())));
                }
                ASSERT_EQ(aanvulling.VoegToe(voorraad.Maak(persoon(g.vulling[i]))), ClsSjabloonSetBasis::Toegevoegd);
            }
            // The first id is offered again at the end, so the bulk way has to refuse duplicates
            // as well.
            EXPECT_EQ(aanvulling.VoegToe(voorraad.Maak(persoon(g.vulling.front()))), ClsSjabloonSetBasis::Aanwezig);
        }
        // The expected lookup order is the ids sorted, and turned round for the row searched by
        // descending id.
        std::vector<uint32_t> opId = g.vulling;
        std::sort(opId.begin(), opId.end());
        if (g.lookupAflopend)
            std::reverse(opId.begin(), opId.end());
        ClsSjabloonSetPersonen kopie(true);
        kopie.KopieerVan(set);
        for (size_t i = 0; i < opId.size(); ++i) {
            // IndexVan gives the place in lookup order, so it has to match the place in the sorted
            // ids and not that in the fill.
            ASSERT_EQ(set.IndexVan(persoon(opId[i])), int64_t(i)) << opId[i];
            ASSERT_EQ(kopie.IndexVan(persoon(opId[i])), int64_t(i)) << opId[i];
        }
        set.ZetSorteersleutel1(ClsSjabloonSetBasis::VolgordeInvoeging);
        set.Sorteer(false);
        EXPECT_EQ(ids(set), g.vulling);
        // A copy taken before any lookup searches and walks the same way.
        kopie.ZetSorteersleutel1(ClsSjabloonSetBasis::VolgordeInvoeging);
        kopie.Sorteer(false);
        EXPECT_EQ(ids(kopie), g.vulling);

        // A second copy, now of a set standing in insertion order and before the removals, so
        // kopie keeps all elements while set loses some.
        kopie.KopieerVan(set);
        std::vector<uint32_t> over;
        // Built by walking the fill instead of the sorted ids, so what remains is expected in fill
        // order.
        for (const uint32_t id : g.vulling)
            if (std::find(g.weg.begin(), g.weg.end(), id) == g.weg.end())
                over.push_back(id);
        for (const uint32_t id : g.weg)
            ASSERT_EQ(set.Verwijder(persoon(id)), ClsSjabloonSetBasis::Verwijderd) << id;
        for (const uint32_t id : g.weg)
            EXPECT_FALSE(set.Bevat(persoon(id))) << id;
        for (const uint32_t id : over)
            ASSERT_TRUE(set.Bevat(persoon(id))) << id;
        set.Sorteer(false);
        EXPECT_EQ(ids(set), over);

        const ClsSjabloonPersoonData blijver = persoon(over.front());
        // The place from IndexVan is used at once, because a sort in between would make it point
        // at another person.
        kopie.ItemAt(kopie.IndexVan(blijver))->generatie = 7;
        kopie.Sorteer(false);
        EXPECT_EQ(ids(kopie), g.vulling);
        // Positie counts from 1 in the order in force, so the person added last stands at the size
        // of the set.
        EXPECT_EQ(kopie.Positie(persoon(g.vulling.back())), uint32_t(g.vulling.size()));
        EXPECT_EQ(std::as_const(kopie).ItemAt(kopie.IndexVan(blijver))->generatie, 7);
        EXPECT_EQ(std::as_const(set).ItemAt(set.IndexVan(blijver))->generatie, 0);
    }
}

// A block of elements goes with whichever goes last, its last element or the store making
// elements in it: elements all gone while the store still makes more in their block, and
// elements outliving the store (the sanitizer build sees a block freed early or never).
TEST(ClsSjabloonSet, ABlockOfElementsGoesWithTheLastOfItsElementsAndItsStore)
{
    // False drops the elements while the store still exists, true lets the last element outlive
    // the store; the two together cover both orders of release.
    for (const bool eerstDeVoorraad : {false, true}) {
        std::vector<std::shared_ptr<ClsSjabloonPersoonData>> blijvers;
        {
            ClsSjabloonElementvoorraad<ClsSjabloonPersoonData> voorraad;
            // Each round makes five elements and drops them all before the next begins, so the
            // number of live elements returns to zero while the store can go on in the same block.
            for (uint32_t ronde = 0; ronde < 3; ++ronde) {
                std::vector<std::shared_ptr<ClsSjabloonPersoonData>> kort;
                for (uint32_t i = 0; i < 5; ++i)
                    kort.push_back(voorraad.Maak(persoon(ronde * 10 + i + 1)));
                kort.clear();
            }
            blijvers.push_back(voorraad.Maak(persoon(100)));
            blijvers.back()->ZetVak(0, 3);
            // In the other case the element stays in blijvers and is read after the scope has
            // destroyed the store.
            if (!eerstDeVoorraad)
                blijvers.clear();
        }
        for (const auto& e : blijvers) {
            EXPECT_EQ(e->persoon.Id(), 100u);
            EXPECT_EQ(e->Vak(0), 3);
        }
    }
}
