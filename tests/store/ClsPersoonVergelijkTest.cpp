/*
 * Checks in which order persons sort under a list of numbered keys, with the id to settle ties.
 * The fixture fills a fake tree with name, code and place texts; its tests build a comparator on
 * that tree and compare hand-made records. A second part generates persons with awkward texts and
 * checks that a comparator prepared for the whole set agrees, pair by pair, with a plain one, and
 * that a real table sorts to the same order. Comparators get pointers to the key list and the
 * tree, so both have to outlive them.
 */
#include "store/ClsPersoonStore.h"
#include "store/ClsPersoonVergelijk.h"
#include "store/NepStamboomContext.h"
#include "dates/DatumTesthulp.h"

#include "util/Nsstringtool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace datumtest;
using namespace Qt::StringLiterals;

namespace {

ClsPersoonRecord Persoon(uint32_t id)
{
    ClsPersoonRecord p;
    p.Id = id;
    return p;
}

// Makes and fills a record in one expression, so that each case can be const. zet is a plain
// function pointer: a lambda that captures something does not fit.
ClsPersoonRecord Met(uint32_t id, void (*zet)(ClsPersoonRecord&))
{
    ClsPersoonRecord p = Persoon(id);
    zet(p);
    return p;
}

class PersoonVergelijkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ids 1 and 2 differ in case only. Id 4 is linked to 3: its own text would sort behind
        // Jansen, but read through the link it sorts as Bakker.
        boom.zetTekst(Teksttabel::Achternaam, 1, QStringLiteral("Jansen"));
        boom.zetTekst(Teksttabel::Achternaam, 2, QStringLiteral("jansen"));
        boom.zetTekst(Teksttabel::Achternaam, 3, QStringLiteral("Bakker"));
        boom.zetTekst(Teksttabel::Achternaam, 4, QStringLiteral("Zz oud"));
        boom.zetLink(Teksttabel::Achternaam, 4, 3);
        boom.zetTekst(Teksttabel::Code, 1, QStringLiteral("A9"));
        boom.zetTekst(Teksttabel::Code, 2, QStringLiteral("A10"));
        boom.zetTekst(Teksttabel::Voornaam, 1, QStringLiteral("Anna Maria"));
        boom.zetTekst(Teksttabel::Voornaam, 2, QStringLiteral("Bert"));
        boom.zetTekst(Teksttabel::Voornaam, 3, QStringLiteral("Cor"));
        boom.zetTekst(Teksttabel::Plaats, 1, QStringLiteral("Amsterdam"));
        boom.zetTekst(Teksttabel::Plaats, 2, QStringLiteral("Utrecht"));
    }

    // Builds a fresh comparator for each call, so nothing taken in for one case reaches the next.
    // neemOp goes before Vergelijk because a key such as -958 works with answers fetched from the
    // tree beforehand.
    int vergelijk(std::vector<int32_t> sleutels, const ClsPersoonRecord& a, const ClsPersoonRecord& b,
                  int32_t richting = 1)
    {
        ClsPersoonVergelijk v(&sleutels, richting, &boom);
        v.neemOp(a);
        v.neemOp(b);
        return v.Vergelijk(a, b);
    }

    NepStamboomContext boom;
};

} // namespace

TEST_F(PersoonVergelijkTest, KeysFromATableOfCases)
{
    using P = ClsPersoonRecord;
    // Many ids run against the expected order on purpose: bakker has 9 and jansen 2, so a
    // comparator that skipped the surname and fell through to the id would give 1 instead of -1.
    const P zonderNaam = Persoon(1);
    const P jansen = Met(2, [](P& p) { p.AchternaamId = 1; });
    const P jansenKlein = Met(1, [](P& p) { p.AchternaamId = 2; });
    const P bakker = Met(9, [](P& p) { p.AchternaamId = 3; });
    const P oudeNaam = Met(1, [](P& p) { p.AchternaamId = 4; });   // reads as Bakker
    const P codeA9 = Met(5, [](P& p) { p.CodeId = 1; });
    const P codeA10 = Met(4, [](P& p) { p.CodeId = 2; });
    const P jansenMetCode = Met(6, [](P& p) { p.AchternaamId = 1; p.CodeId = 2; });
    const P levend = Met(8, [](P& p) { p.DatumGeboorte = J(1900); });
    const P overleden = Met(7, [](P& p) { p.DatumGeboorte = J(1900); p.zetVlag(P::Overleden, true); });
    const P vrouw = Met(9, [](P& p) { p.Geslacht = P::Vrouw; });
    const P man = Met(1, [](P& p) { p.Geslacht = P::Man; });
    // The dates are equal, so only the time can put vroeg first; its id, 9 against 1, would put it
    // last.
    const P vroeg = Met(9, [](P& p) { p.DatumGeboorte = D(1, 1, 1900); p.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(8, 0, 0, 0)); });
    const P laat = Met(1, [](P& p) { p.DatumGeboorte = D(1, 1, 1900); p.TijdstipGeboorte = ClsTijd(ClsTijd::Pak(9, 0, 0, 0)); });
    const P gedoopt = Met(1, [](P& p) { p.DatumDoop = D(1, 1, 1950); });
    const P geborenEerder = Met(2, [](P& p) { p.DatumGeboorte = D(1, 1, 1949); });
    const P onderzoek = Met(9, [](P& p) { p.zetVlag(P::CheckAnders3, true); });
    const P onderzoekGeboorte = Met(1, [](P& p) { p.zetVlag(P::CheckGeboorte, true); });
    // nieuwGemaakt has no change date, so its creation in 2001 counts as the last change. That is
    // later than the change in 2000 of the other record, which therefore goes first despite its id
    // 9.
    const P oudGewijzigd = Met(9, [](P& p) { p.DatumRecordGemaakt = J(1990); p.DatumRecordAangepast = J(2000); });
    const P nieuwGemaakt = Met(1, [](P& p) { p.DatumRecordGemaakt = J(2001); });
    const P annaMaria = Met(9, [](P& p) { p.VoornaamId = 1; });
    // Has a call name only. Key 105 does not look at it, so this record goes before Anna Maria;
    // key -956 does, and then A goes before B.
    const P roepBert = Met(1, [](P& p) { p.RoepnaamId = 2; });
    // Without a birth place the baptism place stands in, so Amsterdam is compared with Utrecht and
    // gives -1. If the baptism place were used for both records they would tie, and id 9 against 1
    // would give 1.
    const P amsterdamDoop = Met(9, [](P& p) { p.PlaatsIdDoop = 1; });
    const P utrechtGeboren = Met(1, [](P& p) { p.PlaatsIdGeboorte = 2; p.PlaatsIdDoop = 1; });
    const P veelMatches = Met(1, [](P& p) { p.MyHeritageMatches = 5; });
    const P negatief = Met(9, [](P& p) { p.MyHeritageMatches = -1; });

    // uitkomst is the sign expected for a against b, with the direction already applied.
    struct Geval {
        const char* wat;
        std::vector<int32_t> sleutels;
        P a, b;
        int uitkomst;
    };
    // Read as signed, 0x80000000 would be negative and go before 2; the expected 1 shows that ids
    // compare unsigned. Key 179 compares the id and stops there: two records with id 2 and
    // different surnames give 0, and a surname key behind it is not reached.
    const Geval gevallen[] = {
        {"no keys: id", {}, Persoon(1), Persoon(2), -1},
        {"id unsigned", {}, Persoon(0x80000000u), Persoon(2), 1},
        {"same id", {3}, Persoon(4), Persoon(4), 0},
        {"surname", {3}, bakker, jansen, -1},
        {"surname case ignored, then id", {3}, jansen, jansenKlein, 1},
        {"no surname first", {3}, zonderNaam, bakker, -1},
        {"surname through its link", {3}, oudeNaam, bakker, -1},
        {"code digits as numbers", {106}, codeA9, codeA10, -1},
        {"code leading: coded first", {106, 3}, zonderNaam, codeA10, 1},
        {"code behind: uncoded first", {3, 106}, jansen, jansenMetCode, -1},
        {"unknown key passed over", {17, 9, 86, -961, -957}, Persoon(3), Persoon(2), 1},
        {"death: living first", {75}, levend, overleden, -1},
        {"internal number ends it", {179, 3}, bakker, jansen, 1},
        {"internal number equal gives 0", {179, 3}, jansen, Met(2, [](P& p) { p.AchternaamId = 3; }), 0},
        {"sex", {46}, vrouw, man, -1},
        {"birth then time", {35}, vroeg, laat, -1},
        {"baptism as beginning of life", {35}, gedoopt, geborenEerder, 1},
        {"research marks in their order", {-960}, onderzoekGeboorte, onderzoek, 1},
        {"last change", {-959}, oudGewijzigd, nieuwGemaakt, -1},
        {"given names", {105}, annaMaria, roepBert, 1},
        {"initials from the call name", {-956}, annaMaria, roepBert, -1},
        {"birth place from the baptism", {38}, amsterdamDoop, utrechtGeboren, -1},
        {"online matches signed", {502}, negatief, veelMatches, -1},
        {"descending", {3}, bakker, jansen, -1 * -1},
    };
    for (const Geval& g : gevallen) {
        // The direction hangs on the text of the row: under another name that row would run
        // ascending and give -1 instead of the expected 1.
        const int32_t richting = std::string_view(g.wat) == "descending" ? -1 : 1;
        EXPECT_EQ(vergelijk(g.sleutels, g.a, g.b, richting), g.uitkomst) << g.wat;
        // Swapping the two must flip the sign and leave 0 alone; std::sort relies on an order
        // without such contradictions.
        EXPECT_EQ(vergelijk(g.sleutels, g.b, g.a, richting), -g.uitkomst) << g.wat << " (reversed)";
    }
}

TEST_F(PersoonVergelijkTest, DescendingReversesTheWholeOrderIdIncluded)
{
    // Neither person has a surname, so key 3 ties and the id decides. A direction of 0 sorts
    // descending, as -1 does in the table of cases.
    const std::vector<int32_t> sleutels = {3};
    ClsPersoonVergelijk op(&sleutels, 1, &boom);
    ClsPersoonVergelijk af(&sleutels, 0, &boom);
    EXPECT_EQ(op.Vergelijk(Persoon(1), Persoon(2)), -1);
    EXPECT_EQ(af.Vergelijk(Persoon(1), Persoon(2)), 1);
    EXPECT_TRUE(af(Persoon(2), Persoon(1)));
}

TEST_F(PersoonVergelijkTest, LinksAndGenerationsAreTakenBeforeTheSort)
{
    boom.koppelingen = {{1, true}, {2, true}, {3, true}, {4, false}};
    // Where the ancestors of 1 and 2 tie, the descendants decide: 0 for person 2 against 1 for
    // person 1, so 2 goes first, against the id order.
    boom.voorgeslacht = {{1, 9}, {2, 4}, {3, 2}};
    boom.nageslacht = {{1, 1}, {2, 0}, {3, 3}};
    std::vector<ClsPersoonRecord> personen = {Persoon(1), Persoon(2), Persoon(3), Persoon(4), Persoon(5)};
    const std::vector<int32_t> sleutels = {-958};
    ClsPersoonVergelijk kleiner(&sleutels, 1, &boom);
    for (const ClsPersoonRecord& p : personen)
        kleiner.neemOp(p);
    // std::sort takes its comparator by value, so the copies too must manage with the answers
    // already taken and put no new question to the tree.
    const int vragen = boom.vragen;
    std::sort(personen.begin(), personen.end(), kleiner);
    EXPECT_EQ(boom.vragen, vragen);

    // Without links first (4, then 5 by id); then ancestors up to 4 generations (9 counts
    // as 4, so 1 and 2 tie there), then descendants.
    std::vector<uint32_t> ids;
    for (const ClsPersoonRecord& p : personen)
        ids.push_back(p.Id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{4, 5, 3, 2, 1}));

    // A later change of the tree does not move persons under the same comparator.
    boom.koppelingen[4] = true;
    EXPECT_TRUE(std::is_sorted(personen.begin(), personen.end(), kleiner));
}

namespace {

// Texts the collator is easily wrong about, or calls equal: case, accents, digits inside
// texts, empty ones, two ids with one text, an id linked to another.
void ZetLastigeTeksten(NepStamboomContext& boom)
{
    const std::vector<QString> namen = {u""_s, u"Jansen"_s, u"jansen"_s, u"JANSEN"_s, u"Jänsen"_s, u"Jansen2"_s,
                                        u"Jansen10"_s, u"Jansen 9"_s, u"de Vries"_s, u"De Vries"_s, u"Devries"_s,
                                        u"Émile"_s, u"emile"_s, u"Straße"_s, u"Strasse"_s, u"Øster"_s, u"Ærø"_s,
                                        u"a-b"_s, u"ab"_s, u"007"_s, u"7"_s, u"Jansen"_s};
    for (const Teksttabel t : {Teksttabel::Achternaam, Teksttabel::Voornaam, Teksttabel::Plaats, Teksttabel::Tussenvoegsel,
                               Teksttabel::Code}) {
        // The step through the texts depends on the table, so that an id does not simply read the
        // same everywhere. With a step of 5, id 2 gets namen[5] and id 6 gets namen[25 % 22],
        // which is namen[3].
        for (uint32_t i = 0; i < namen.size(); ++i)
            boom.zetTekst(t, i + 1, namen[(i * (uint32_t(t) + 3)) % namen.size()]);
        boom.zetLink(t, 30, 2);
    }
    // An id far beyond the others: that table keeps comparing through the collator.
    boom.zetTekst(Teksttabel::Tussenvoegsel, 5'000'000, u"van"_s);
}

std::vector<ClsPersoonRecord> LastigePersonen()
{
    std::vector<ClsPersoonRecord> personen;
    constexpr uint32_t N = 97;
    // 0 and 23 were given no text, and 30 reads through its link to 2.
    const int32_t ids[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 30, 23};
    const auto kies = [&ids](uint32_t i) { return ids[i % std::size(ids)]; };
    for (uint32_t i = 0; i < N; ++i) {
        // 97 is prime, so i * 37 modulo 97 takes each value once: the ids are 1 to 97 without
        // duplicates, but shuffled, starting 1, 38, 75, 15.
        ClsPersoonRecord p = Persoon((i * 37) % N + 1);
        // Dividing by 3 gives three persons in a row the same surname, so the keys behind it and
        // the id get something to decide.
        p.AchternaamId = kies(i / 3);
        p.VoornaamId = kies(i * 7);
        p.RoepnaamId = kies(i * 5 + 1);
        p.TussenvoegselId = i % 11 == 0 ? 5'000'000 : kies(i * 3);
        p.PlaatsIdGeboorte = i % 4 == 0 ? 0 : kies(i * 11);
        p.PlaatsIdDoop = kies(i * 13);
        p.PlaatsIdOverlijden = i % 5 == 0 ? 0 : kies(i / 2);
        p.PlaatsIdLijkbezorging = kies(i);
        p.CodeId = i % 6 == 0 ? 0 : kies(i * 17);
        p.zetVlag(ClsPersoonRecord::Overleden, i % 3 == 0);
        personen.push_back(p);
    }
    return personen;
}

} // namespace

// The ranked texts and the prefix keys of a sort must give exactly the collator's order,
// ties included, in both digit modes and both directions.
TEST(PersoonVergelijkSnelTest, RankedSortGivesThePlainOrder)
{
    NepStamboomContext boom;
    ZetLastigeTeksten(boom);
    const std::vector<ClsPersoonRecord> personen = LastigePersonen();
    std::vector<const ClsPersoonRecord*> wijzers;
    for (const ClsPersoonRecord& p : personen)
        wijzers.push_back(&p);
    const std::vector<std::vector<int32_t>> sleutellijsten = {
        {3, 105}, {105, 3}, {3, 104, 105}, {104, 3}, {38, 3}, {77, 96}, {96, 77, 105}, {3, 106, 105}, {106, 3},
        {3, 46, 105}, {3, 179, 105}, {179}, {-956}, {-956, 3}, {3, -956, 105}, {}};
    const bool cijfersWas = Nsstringtool::UseNumericCollation.load();
    for (const bool cijfers : {true, false}) {
        // Stored before the comparators are made, so that the ranks and the plain comparisons
        // follow the same digit mode.
        Nsstringtool::UseNumericCollation.store(cijfers);
        for (const std::vector<int32_t>& lijst : sleutellijsten) {
            for (const int32_t richting : {1, 0}) {
                SCOPED_TRACE(testing::Message() << "cijfers " << cijfers << ", richting " << richting << ", sleutels "
                                                << testing::PrintToString(lijst));
                std::vector<int32_t> sleutels = lijst;
                const ClsPersoonVergelijk gewoon(&sleutels, richting, &boom);
                // The copy works with the same key list and tree; only bereidVoor sets it apart
                // from gewoon.
                ClsPersoonVergelijk snel = gewoon;
                snel.bereidVoor(wijzers);
                for (const ClsPersoonRecord& a : personen) {
                    for (const ClsPersoonRecord& b : personen) {
                        const int16_t verwacht = gewoon.Vergelijk(a, b);
                        ASSERT_EQ(snel.Vergelijk(a, b), verwacht) << a.Id << " " << b.Id;
                        // Holds one way only: a smaller prefix key must mean an earlier place,
                        // also when descending, while equal prefix keys say nothing and leave the
                        // decision to Vergelijk.
                        if (snel.voorsleutel(a) < snel.voorsleutel(b)) {
                            ASSERT_LT(verwacht, 0) << a.Id << " " << b.Id;
                        }
                    }
                }

                // The ids are unique and settle ties, so there is just one right order, and two
                // different sort routines can be compared by their ids.
                std::vector<ClsPersoonRecord> verwacht = personen;
                std::sort(verwacht.begin(), verwacht.end(), gewoon);
                // Placed in id order, then sorted by the keys: the table's own sort.
                ClsPersoonStore tabel(u"Persoon"_s, 0, 0);
                // Changes the list that gewoon points to, so the same comparator first places by
                // id and, once the list is put back, sorts by the keys under test.
                sleutels = {ClsPersoonVergelijk::SleutelInternNummer};
                for (const ClsPersoonRecord& p : personen)
                    tabel.voegRecordToe(p, gewoon);
                sleutels = lijst;
                tabel.sorteer(gewoon);
                std::vector<uint32_t> verwachteIds;
                for (const ClsPersoonRecord& p : verwacht)
                    verwachteIds.push_back(p.Id);
                std::vector<uint32_t> ids;
                for (const ClsPersoonRecord& p : tabel.records())
                    ids.push_back(p.Id);
                ASSERT_EQ(ids, verwachteIds);
            }
        }
    }
    Nsstringtool::UseNumericCollation.store(cijfersWas);
}
