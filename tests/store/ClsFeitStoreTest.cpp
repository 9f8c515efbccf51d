#include "store/ClsFeitStore.h"

#include "dates/DatumTesthulp.h"
#include "store/IndextabelTesthulp.h"
#include "store/NepStamboomContext.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace datumtest;

namespace {

ClsFeitRecord Feit(uint32_t id, int32_t soort, ClsDatum begin = ClsDatum())
{
    ClsFeitRecord f(id);
    f.Soort = soort;
    f.DatumBegin = begin;
    return f;
}

class FeitStoreTest : public IndextabelTest {
protected:
    QString naam() const { return pad(QStringLiteral("boom_sf.ksf")); }

    std::vector<uint32_t> ids() const
    {
        std::vector<uint32_t> uit;
        tabel.voorElk([&uit](const ClsFeitRecord& f) { uit.push_back(f.Id); });
        return uit;
    }

    NepStamboomContext boom;
    const ClsFeitVergelijkRecord volgorde{&boom, J(2020)};
    ClsFeitStore tabel{QStringLiteral("Feit"), 12, 1};
};

} // namespace

TEST_F(FeitStoreTest, FactsArePlacedInTheFactOrderAndRemovedByTheirId)
{
    tabel.open(naam());
    ASSERT_TRUE(tabel.leesBestand(volgorde));
    // A category fact after every other kind, whatever its date; occupations by date.
    EXPECT_EQ(tabel.voegRecordToe(Feit(5, ClsFeitRecord::Categorie, J(1000)), volgorde), 0u);
    EXPECT_EQ(tabel.voegRecordToe(Feit(6, ClsFeitRecord::Beroep, J(1900)), volgorde), 0u);
    EXPECT_EQ(tabel.voegRecordToe(Feit(7, ClsFeitRecord::Beroep, J(1850)), volgorde), 0u);
    // Equal on every key but the id: the smaller id goes in front.
    EXPECT_EQ(tabel.voegRecordToe(Feit(3, ClsFeitRecord::Beroep, J(1900)), volgorde), 1u);
    EXPECT_EQ(tabel.voegRecordToe(Feit(9, ClsFeitRecord::Beroep, J(1900)), volgorde), 3u);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{7, 3, 6, 9, 5}));
    // An id that is present is not added again; its place is reported.
    EXPECT_EQ(tabel.voegRecordToe(Feit(6, ClsFeitRecord::Beroep, J(1900)), volgorde), 2u);
    EXPECT_EQ(tabel.aantal(), 5u);

    // Direct mode: the file follows every change; a removal finds the fact by its id also
    // when the caller's copy no longer sorts where the stored one stands.
    EXPECT_EQ(tabel.verwijderRecord(Feit(6, ClsFeitRecord::Beroep, J(1700)), volgorde), 2u);
    EXPECT_EQ(ids(), (std::vector<uint32_t>{7, 3, 9, 5}));
    EXPECT_FALSE(tabel.bevat(6));
    EXPECT_EQ(leesInhoud(naam()).size(), 4 * 64);
    ClsFeitStore terug(QStringLiteral("Feit"), 12, 1);
    terug.open(naam());
    ASSERT_TRUE(terug.leesBestand(volgorde));
    EXPECT_EQ(terug.records().size(), 4u);
    EXPECT_FALSE(terug.bevat(6));

    // The last fact: the end of the list.
    for (const uint32_t id : {7u, 3u, 9u})
        tabel.verwijderRecord(Feit(id, 0), volgorde);
    EXPECT_EQ(tabel.verwijderRecord(Feit(5, ClsFeitRecord::Categorie, J(1000)), volgorde), 0u);
    EXPECT_EQ(tabel.aantal(), 0u);

    std::vector<ClsFeitRecord> vanPersoon = {Feit(2, ClsFeitRecord::Categorie), Feit(1, ClsFeitRecord::Beroep, J(1950))};
    ClsFeitStore::sorteerFeiten(vanPersoon, volgorde);
    EXPECT_EQ(vanPersoon[0].Id, 1u);
}

TEST_F(FeitStoreTest, ASortOfManyFactsGivesTheComparatorsOrderOnEveryKey)
{
    // Kinds with and without value texts, categories by their name, texts that differ only in
    // case, the date forms (empty, open year, before Christ, qualifiers, an open day, only an
    // end, an open month beside qualified years), ids out of order: the sort must agree with
    // the comparison, tie for tie.
    boom.zetTekst(Teksttabel::Beroep, 1, QStringLiteral("Smid"));
    boom.zetTekst(Teksttabel::Beroep, 2, QStringLiteral("smid"));
    boom.zetTekst(Teksttabel::Beroep, 3, QStringLiteral("Bakker"));
    boom.zetTekst(Teksttabel::Straat, 1, QStringLiteral("Dorpsstraat"));
    boom.zetTekst(Teksttabel::Plaats, 1, QStringLiteral("Ede"));
    boom.zetTekst(Teksttabel::Notitie, 1, QStringLiteral("notitie"));
    boom.zetTekst(Teksttabel::Notitie, 2, QStringLiteral("Notitie"));
    boom.zetTekst(Teksttabel::Categorie, 1, QStringLiteral("Lidmaat"));
    boom.zetTekst(Teksttabel::Categorie, 2, QStringLiteral("lidmaat"));
    boom.zetTekst(Teksttabel::Categorie, 3, QStringLiteral("Armenzorg"));
    const ClsDatum datums[] = {ClsDatum(),       J(1900),          J(1900, VOOR),       J(1900, CA), J(1900, NA),
                               J(OJ),            J(50, EX, VC),    J(51, EX, VC),       D(3, 4, 1900), D(OD, 4, 1900),
                               D(1, 1, 1901, CA), D(GD, OM, 1900), D(GD, 4, 1900, NA), D(GD, 4, 1900, VOOR)};
    const int32_t soorten[] = {ClsFeitRecord::Beroep, ClsFeitRecord::Adres, ClsFeitRecord::Categorie, ClsFeitRecord::Titel};
    std::vector<ClsFeitRecord> feiten;
    tabel.open(naam());
    for (uint32_t i = 0; i < 1000; ++i) {
        const uint32_t id = (i * 7919u) % 1009u + 1;
        ClsFeitRecord f(id);
        f.Soort = soorten[(i / 5) % std::size(soorten)];
        f.WaardeId = f.Soort == ClsFeitRecord::Categorie ? 1 + i % 3 : (i / 3) % 2;
        f.BeroepId = 1 + (i / 7) % 3;
        f.PlaatsId = (i / 11) % 2;
        f.NotitieId = (i / 13) % 3;
        f.DatumBegin = datums[i % std::size(datums)];
        f.DatumEind = datums[(i / 12) % std::size(datums)];
        feiten.push_back(f);
        tabel.voegAchteraanToe(f);
    }
    tabel.sorteer(volgorde);
    std::sort(feiten.begin(), feiten.end(), volgorde);
    std::vector<uint32_t> verwacht;
    for (const ClsFeitRecord& f : feiten)
        verwacht.push_back(f.Id);
    EXPECT_EQ(ids(), verwacht);
}

TEST_F(FeitStoreTest, AFactFileSavedInAnotherDateOrderIsSortedAtLoadAndEveryFactIsFoundAgain)
{
    // Saved as an earlier order kept them ("?-1900" < "3-4-1900" < "na 1900"); in the date
    // order an open month comes before the known months of its year whatever its qualifier.
    tabel.open(naam());
    ASSERT_TRUE(tabel.leesBestand(volgorde));
    const std::vector<ClsFeitRecord> opgeslagen = {Feit(1, ClsFeitRecord::Beroep, D(GD, OM, 1900)),
                                                  Feit(2, ClsFeitRecord::Beroep, D(3, 4, 1900)),
                                                  Feit(3, ClsFeitRecord::Beroep, J(1900, NA)),
                                                  Feit(4, ClsFeitRecord::Beroep, D(GD, 5, 1900, VOOR))};
    for (const ClsFeitRecord& f : opgeslagen)
        tabel.voegAchteraanToe(f);

    ClsFeitStore terug(QStringLiteral("Feit"), 12, 1);
    terug.open(naam());
    ASSERT_TRUE(terug.leesBestand(volgorde));
    std::vector<uint32_t> volgordeNaLaden;
    terug.voorElk([&](const ClsFeitRecord& f) { volgordeNaLaden.push_back(f.Id); });
    EXPECT_EQ(volgordeNaLaden, (std::vector<uint32_t>{3, 1, 2, 4}));
    for (const ClsFeitRecord& f : opgeslagen)
        EXPECT_EQ(terug.positie(f, volgorde), int32_t(std::find(volgordeNaLaden.begin(), volgordeNaLaden.end(), f.Id) -
                                                      volgordeNaLaden.begin()));
    // A new fact goes where the order puts it.
    EXPECT_EQ(terug.voegRecordToe(Feit(5, ClsFeitRecord::Beroep, D(1, 4, 1900)), volgorde), 2u);
}

TEST_F(FeitStoreTest, ASortLeavesAListInOrderAsItIsAndPutsAListOutOfOrderInTheComparatorsOrder)
{
    // Occupations of one kind and period told apart by their texts, whose ids run against the
    // text order; two occupations that compare equal, so that the note and then the id decide.
    boom.zetTekst(Teksttabel::Beroep, 1, QStringLiteral("Smid"));
    boom.zetTekst(Teksttabel::Beroep, 2, QStringLiteral("smid"));
    boom.zetTekst(Teksttabel::Beroep, 3, QStringLiteral("Bakker"));
    boom.zetTekst(Teksttabel::Notitie, 1, QStringLiteral("later"));
    boom.zetTekst(Teksttabel::Notitie, 2, QStringLiteral("eerder"));
    tabel.open(naam());
    std::vector<ClsFeitRecord> opVolgorde;
    for (uint32_t i = 0; i < 240; ++i) {
        ClsFeitRecord f = Feit(1000 - i, i % 40 < 30 ? ClsFeitRecord::Beroep : ClsFeitRecord::Categorie, J(1800 + int(i / 12)));
        f.BeroepId = 1 + i % 3;
        f.NotitieId = 1 + (i / 3) % 2;
        opVolgorde.push_back(f);
    }
    std::sort(opVolgorde.begin(), opVolgorde.end(), volgorde);
    const auto zelfdeSoortEnPeriode = [](const ClsFeitRecord& a, const ClsFeitRecord& b) {
        return a.Soort == b.Soort && a.DatumBegin == b.DatumBegin;
    };
    // Smid and smid compare equal.
    const auto gelijkeTekst = [](uint32_t a, uint32_t b) { return a == b || (a != 3 && b != 3); };
    // The first neighbours that the test tells apart and nothing before it.
    const auto buren = [&](const std::function<bool(const ClsFeitRecord&, const ClsFeitRecord&)>& test) {
        for (size_t i = 1; i < opVolgorde.size(); ++i)
            if (zelfdeSoortEnPeriode(opVolgorde[i - 1], opVolgorde[i]) && test(opVolgorde[i - 1], opVolgorde[i]))
                return i;
        return size_t(0);
    };
    const size_t doorBeroep = buren([&](const auto& a, const auto& b) { return !gelijkeTekst(a.BeroepId, b.BeroepId); });
    const size_t doorNotitie = buren([&](const auto& a, const auto& b) {
        return gelijkeTekst(a.BeroepId, b.BeroepId) && a.NotitieId != b.NotitieId;
    });
    const size_t doorId = buren([&](const auto& a, const auto& b) {
        return a.BeroepId != b.BeroepId && gelijkeTekst(a.BeroepId, b.BeroepId) && a.NotitieId == b.NotitieId;
    });
    ASSERT_TRUE(doorBeroep > 0 && doorNotitie > 0 && doorId > 0);
    const auto verwissel = [](size_t i) {
        return [i](std::vector<ClsFeitRecord>& l) { std::swap(l[i - 1], l[i]); };
    };
    struct Geval {
        const char* wat;
        std::function<void(std::vector<ClsFeitRecord>&)> wijzig;
    };
    const Geval gevallen[] = {
        {"in order", [](auto&) {}},
        {"two neighbours swapped that their occupations tell apart", verwissel(doorBeroep)},
        {"two neighbours swapped that their notes tell apart", verwissel(doorNotitie)},
        {"two neighbours swapped that their ids tell apart", verwissel(doorId)},
        {"the first fact last", [](auto& l) { std::rotate(l.begin(), l.begin() + 1, l.end()); }},
        {"the last fact first", [](auto& l) { std::rotate(l.begin(), l.end() - 1, l.end()); }},
        {"in id order", [](auto& l) { std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; }); }},
    };
    std::vector<uint32_t> verwacht;
    for (const ClsFeitRecord& f : opVolgorde)
        verwacht.push_back(f.Id);
    for (const Geval& g : gevallen) {
        std::vector<ClsFeitRecord> lijst = opVolgorde;
        g.wijzig(lijst);
        tabel.wisRecords();
        std::vector<uint32_t> opgeslagen;
        for (const ClsFeitRecord& f : lijst) {
            tabel.voegAchteraanToe(f);
            opgeslagen.push_back(f.Id);
        }
        EXPECT_EQ(tabel.sorteer(volgorde), opgeslagen != verwacht) << g.wat;
        EXPECT_EQ(ids(), verwacht) << g.wat;
    }

    // A list in order whose neighbours their kinds and periods tell apart is checked without
    // a text: none is ranked for a list that needs no sort.
    tabel.wisRecords();
    for (uint32_t i = 0; i < 30; ++i) {
        ClsFeitRecord f = Feit(i + 1, ClsFeitRecord::Beroep, J(1800 + int(i)));
        f.BeroepId = 1 + i % 3;
        f.NotitieId = 1 + i % 2;
        tabel.voegAchteraanToe(f);
    }
    boom.tekstvragen = 0;
    EXPECT_FALSE(tabel.sorteer(volgorde));
    EXPECT_EQ(boom.tekstvragen, 0);
}
