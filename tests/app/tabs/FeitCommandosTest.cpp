// The relatives' part of the fact commands: which relatives a ticked box reaches, and
// adding, changing and deleting the same fact at them.

#include "Tabfamilie.h"

#include "app/tabs/ClsFeitCommandos.h"
#include "ui/person/ClsPersoonHoofdvenster.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Sorts the person ids so that a comparison with an expected list does not hang on the order in
// which the command collected them. Duplicates stay in, so a relative who turns up twice makes the
// comparison fail.
std::vector<uint32_t> ids(const PersoonKoppelingVector& lijst)
{
    std::vector<uint32_t> uit;
    for (const ClsPersoonKoppeling& k : lijst)
        uit.push_back(k.Persoon.Id);
    std::sort(uit.begin(), uit.end());
    return uit;
}

// Takes its list by value, so a braced list of fixture ids can be passed and sorted the same way
// as ids() does, whatever order the fixture created the persons in.
std::vector<uint32_t> gesorteerd(std::vector<uint32_t> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Builds the fact in memory without attaching it to a person; the commands under test do the
// storing. Two calls with different texts give facts that differ only in WaardeId.
ClsFeitRecord beroep(ClsDatabase& db, const QString& tekst)
{
    ClsFeitRecord f;
    f.Soort = ClsFeitRecord::Beroep;
    f.WaardeId = db.beroepen.tekstId(tekst, true);
    f.DatumBegin = ClsDatum::Maak(1, 1, 1999);
    return f;
}

// Reads the facts back from the database and counts with IsGelijk. That comparison leaves the
// fact's own Id out: the two copies stored at Bas below have different Ids and both count as equal
// to the same record.
size_t aantalGelijk(ClsDatabase& db, uint32_t persoon, const ClsFeitRecord& feit)
{
    const auto feiten = db.feitenVanPersoon(persoon, 1, -1, true);
    return size_t(std::count_if(feiten.begin(), feiten.end(), [&](const ClsFeitRecord& f) { return f.IsGelijk(feit); }));
}

} // namespace

TEST(ClsFeitCommandos, DoelgroepenFollowTheBoxesInTheOrderOfTheCommand)
{
    Tabfamilie f;
    ClsPersoonHoofdvenster view(f.piet, true);
    // huidigePartner is an index into partners, not a person id. Starting at -1 lets the assertion
    // after the loop catch a view in which Quirine is missing.
    view.huidigePartner = -1;
    for (size_t i = 0; i < view.partners.size(); ++i)
        if (view.partners[i].Persoon.Id == f.quirine)
            view.huidigePartner = int32_t(i);
    ASSERT_GE(view.huidigePartner, 0);
    FeitDialoogRecord r;
    r.OokOuders = r.OokGezin = r.OokGeselecteerdePartner = r.OokKinderenVanGeselecteerdePartner = true;
    // Gives one pair per group: whether the command must reach it, and its persons. The last
    // argument chooses the order, true for adding and false for changing or deleting.
    auto groepen = ClsFeitCommandos::Doelgroepen(f.db(), view, r, true);
    ASSERT_EQ(groepen.size(), 6u);
    EXPECT_EQ(ids(groepen[0].second), gesorteerd({f.frans, f.mies, f.sjoerd}));
    // Every child of the parents, never the person itself.
    EXPECT_EQ(ids(groepen[1].second), gesorteerd({f.bas, f.aaf, f.gijs, f.quirine, f.zeger}));
    EXPECT_TRUE(groepen[2].first);
    EXPECT_EQ(ids(groepen[2].second), (std::vector<uint32_t>{f.quirine}));
    EXPECT_EQ(ids(groepen[3].second), (std::vector<uint32_t>{f.cor}));   // not the step-daughter
    EXPECT_FALSE(groepen[4].first);
    // With "all" ticked as well, the selected partner and her children get it only once.
    r.OokAllePartners = r.OokAlleKinderen = true;
    groepen = ClsFeitCommandos::Doelgroepen(f.db(), view, r, true);
    EXPECT_FALSE(groepen[2].first);
    EXPECT_FALSE(groepen[3].first);
    EXPECT_EQ(ids(groepen[4].second), gesorteerd({f.rita, f.quirine}));
    EXPECT_EQ(ids(groepen[5].second), gesorteerd({f.cor, f.eva}));
    // Change and delete: parents, family, all partners, all children, then the selected ones.
    const auto wijzig = ClsFeitCommandos::Doelgroepen(f.db(), view, r, false);
    // The same index means another group in this order: 2 now holds all partners and 4 the
    // selected one, where the adding order has them the other way round.
    EXPECT_EQ(ids(wijzig[2].second), gesorteerd({f.rita, f.quirine}));
    // The persons are filled in although the flag is off, so a caller has to look at first before
    // it uses second.
    EXPECT_EQ(ids(wijzig[4].second), (std::vector<uint32_t>{f.quirine}));
    EXPECT_FALSE(wijzig[4].first);
}

TEST(ClsFeitCommandos, AddChangeAndDeleteAtRelativesTouchOnlyTheFirstEqualFact)
{
    Tabfamilie f;
    ClsDatabase& db = f.db();
    ClsPersoonKoppeling bas, cor;
    bas.Persoon = db.leesPersoon(f.bas);
    cor.Persoon = db.leesPersoon(f.cor);
    const ClsFeitRecord bakker = beroep(db, u"bakker"_s);

    // With the flag false the call stores nothing, even though the list has persons in it.
    ClsFeitCommandos::FeitToevoegenBijPersonen(db, false, {bas, cor}, bakker);
    EXPECT_EQ(aantalGelijk(db, f.bas, bakker), 0u);
    // Bas is in the list twice and gets two separate facts, since the command does not filter
    // duplicates. The steps below need this pair to show that one call touches one copy.
    ClsFeitCommandos::FeitToevoegenBijPersonen(db, true, {bas, cor, bas}, bakker);
    EXPECT_EQ(aantalGelijk(db, f.bas, bakker), 2u);
    EXPECT_EQ(aantalGelijk(db, f.cor, bakker), 1u);
    const auto basFeiten = db.feitenVanPersoon(f.bas, 1, -1, true);
    ASSERT_EQ(basFeiten.size(), 2u);
    EXPECT_NE(basFeiten[0].Id, basFeiten[1].Id);

    const ClsFeitRecord smid = beroep(db, u"smid"_s);
    // The new fact comes before the old one in the arguments. Bas goes from two bakker to one
    // bakker and one smid; Cor's single bakker becomes smid.
    ClsFeitCommandos::FeitWijzigenBijPersonen(db, true, {bas, cor}, smid, bakker);
    EXPECT_EQ(aantalGelijk(db, f.bas, bakker), 1u);
    EXPECT_EQ(aantalGelijk(db, f.bas, smid), 1u);
    EXPECT_EQ(aantalGelijk(db, f.cor, smid), 1u);

    // A medium shown with Cor's fact stays with Cor when the fact goes.
    const uint32_t feitCor = db.feitenVanPersoon(f.cor, 1, -1, true).front().Id;
    // The link joins Cor to material 77 and is tied to the fact by GebeurtenisId, which holds the
    // fact's Id. After the deletion it must hold Cor's own id, with 81 in place of 164.
    ClsMateriaalJoinRecord media(f.cor, Joinsoort::Persoon, 77, Joinsoort::Materiaal);
    media.Volgorde = 1;
    media.MateriaalGebeurtenis = 164;
    media.GebeurtenisId = feitCor;
    // Stores the link in both directions, which is why it is read back below from Cor's side and
    // from the side of material 77.
    ASSERT_TRUE(db.materiaalkoppelingen.voegJoinpaarToe(media));
    ClsFeitCommandos::FeitVerwijderenBijPersonen(db, true, {bas, cor}, smid);
    EXPECT_EQ(aantalGelijk(db, f.bas, smid), 0u);
    EXPECT_EQ(aantalGelijk(db, f.bas, bakker), 1u);
    EXPECT_TRUE(db.feitenVanPersoon(f.cor, 1, -1, true).empty());
    const auto koppelingen = db.materiaalKoppelingen(f.cor, Joinsoort::Persoon);
    ASSERT_EQ(koppelingen.size(), 1u);
    EXPECT_EQ(koppelingen[0].MateriaalGebeurtenis, 81);
    EXPECT_EQ(koppelingen[0].GebeurtenisId, f.cor);
    // Both records of the pair say so.
    const auto omgekeerd = db.materiaalKoppelingen(77, Joinsoort::Materiaal);
    ASSERT_EQ(omgekeerd.size(), 1u);
    EXPECT_EQ(omgekeerd[0].MateriaalGebeurtenis, 81);
    EXPECT_TRUE(ClsFeitCommandos::BepaaltOnlineZoeken(ClsFeitRecord::Opleiding));
    EXPECT_FALSE(ClsFeitCommandos::BepaaltOnlineZoeken(ClsFeitRecord::Titel));
}
