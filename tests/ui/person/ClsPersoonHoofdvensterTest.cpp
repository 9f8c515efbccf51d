// The person view over a family tree: its lists, the current partner and media rows, the
// grid texts through a recording grid, the field setters and the manual orders.

#include "ui/person/ClsGridDoel.h"
#include "database/ClsTestdiensten.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/person/ClsPersoonRegel.h"

#include "database/DatabaseTesthulp.h"
#include "database/FamilieFixture.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NsKoppelingrollen.h"
#include "gedcom/GedcomDatumtekst.h"
#include "platform/ClsDiensten.h"
#include "platform/Dienstvervanging.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsBestandbasis.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Records what the view does to a grid.
class Opnamegrid final : public ClsGridDoel {
public:
    // Changes the count and nothing else: recorded cells stay in the maps. The tests therefore use
    // a new grid for each fill.
    void zetAantalRijen(int aantal) override { rijen = aantal; }
    int aantalRijen() const override { return rijen; }
    // Keys put the column first, so cel(1, 0) is the second column of the first row. A cell never
    // written reads as an empty string, just like one written empty.
    void zetCel(int kolom, int rij, const QString& tekst) override { cellen[{kolom, rij}] = tekst; }
    QString cel(int kolom, int rij) const override { return cellen.value({kolom, rij}); }
    void zetGetal(int kolom, int rij, int getal) override { getallen[{kolom, rij}] = getal; }
    int getal(int kolom, int rij) const override { return getallen.value({kolom, rij}); }
    int standaardRijhoogte() const override { return 18; }
    void zetRijhoogte(int rij, int hoogte) override { hoogtes[rij] = hoogte; }
    int rijhoogte(int rij) const override { return hoogtes.value(rij, 18); }
    // Columns count as 100 wide unless a test sets breedtes beforehand. That map is input for the
    // view and not a recording.
    int kolombreedte(int kolom) const override { return breedtes.value(kolom, 100); }
    void voegSamen(int kolom, int rij, int aantal) override { samengevoegd[{kolom, rij}] = aantal; }
    // Removes the entry instead of storing 1, so a missing key means that the cell is not merged.
    void splits(int kolom, int rij) override { samengevoegd.remove({kolom, rij}); }
    void zetCelScrollbalk(int kolom, int rij, bool aan) override
    {
        if (aan)
            scrollbalken.insert({kolom, rij});
        else
            scrollbalken.remove({kolom, rij});
    }
    bool celScrollbalk(int kolom, int rij) const override { return scrollbalken.contains({kolom, rij}); }
    void kiesRij(int rij) override { gekozen = rij; }
    // Counts how often the selection event was switched off and keeps the last state. A count of 1
    // with selectie true thus means off once and on again.
    void zetSelectieGebeurtenisActief(bool actief) override
    {
        if (!actief)
            ++losgekoppeld;
        selectie = actief;
    }
    bool selectieGebeurtenisActief() const override { return selectie; }

    int rijen = 0;
    QMap<std::pair<int, int>, QString> cellen;
    QMap<std::pair<int, int>, int> getallen;
    QMap<int, int> hoogtes;
    QMap<int, int> breedtes;
    QMap<std::pair<int, int>, int> samengevoegd;
    QSet<std::pair<int, int>> scrollbalken;
    // Stays -1 as long as no row is chosen, which lets a test tell "row 0" from "no row".
    int gekozen = -1;
    bool selectie = true;
    int losgekoppeld = 0;
};

// The user's read-only mode for a scope.
struct AlleenLezen {
    // The limit is a global switch, so it is tied to a scope and lifted even when an assertion
    // leaves the block early. The destructor sets false, not the earlier value, so these guards
    // are not for nesting.
    AlleenLezen() { TabellenBeperkt.store(true); }
    ~AlleenLezen() { TabellenBeperkt.store(false); }
    // A copy would lift the limit at its own end while the first guard still counts on it.
    AlleenLezen(const AlleenLezen&) = delete;
    AlleenLezen& operator=(const AlleenLezen&) = delete;
};

class PersoonHoofdvensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_NE(db, nullptr);
        ASSERT_TRUE(familie.bouw(*db));
        // The view is given a person id and no database, so this global has to point at the filled
        // database before a view is made.
        Nskestrum::OpenDatabase = db.get();
        // A photo of Jan that Piet shares, and a second file of Jan alone.
        ClsMateriaalRecord foto;
        foto.Id = foto.PadId = db->materiaalteksten.tekstId(u"foto.jpg"_s, true);
        ClsMateriaalJoinRecord k;
        ASSERT_TRUE(db->controleerMateriaalId(familie.jan, 1, foto, k, false));
        fotoId = foto.Id;
        // In a link record an id is followed by its type: 1 for a person, 5 for a media file. This
        // one runs from Piet to the photo.
        ClsMateriaalJoinRecord gedeeld(familie.piet, 1, fotoId, 5);
        // Stores the link in both directions. The setters for media fields need both records, as
        // the media test below shows with a link that has one.
        ASSERT_TRUE(db->materiaalkoppelingen.voegJoinpaarToe(gedeeld));
        ClsMateriaalRecord akte;
        akte.Id = akte.PadId = db->materiaalteksten.tekstId(u"akte.pdf"_s, true);
        ASSERT_TRUE(db->controleerMateriaalId(familie.jan, 1, akte, k, false));
        akteId = akte.Id;
    }
    void TearDown() override
    {
        // The view goes while the global still points to an open database. In the other order its
        // destructor would run without one.
        view.reset();
        Nskestrum::OpenDatabase = nullptr;
    }

    // Replaces the view of the previous call, so a reference returned earlier is dead after the
    // next call. Tests that look at several persons finish with one before they ask for another.
    // The second argument true makes it the main window's view.
    ClsPersoonHoofdvenster& toon(uint32_t id)
    {
        view = std::make_unique<ClsPersoonHoofdvenster>(id, true);
        return *view;
    }
    // Reads the person from the database again, so a test can hold the stored state against the
    // view's own copy.
    ClsPersoonRecord opgeslagen(uint32_t id) { return db->kopieerPersoon(id); }

    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    FamilieFixture familie;
    std::unique_ptr<ClsPersoonHoofdvenster> view;
    uint32_t fotoId = 0;
    uint32_t akteId = 0;
};

std::vector<uint32_t> ids(const PersoonKoppelingVector& lijst)
{
    std::vector<uint32_t> uit;
    for (const ClsPersoonKoppeling& k : lijst)
        uit.push_back(k.Persoon.Id);
    return uit;
}

} // namespace

// Covers both ends: Jan with partners, children, media and a burial witness, and Kees with parents
// and birth witnesses but no partner or media.
TEST_F(PersoonHoofdvensterTest, VulReadsEveryListOfJansFamily)
{
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    EXPECT_EQ(v.persoon.Id, familie.jan);
    EXPECT_EQ(ids(v.partners), (std::vector<uint32_t>{familie.marie, familie.grietje}));
    ASSERT_EQ(v.relaties.size(), 2u);
    EXPECT_EQ(v.relaties[0].relatie.RelatieId, familie.r1);
    // After a fill the first partner is current, and the current relation id belongs to that same
    // row. Position and id have to stay in step.
    EXPECT_EQ(v.huidigePartner, 0);
    EXPECT_EQ(v.huidigeRelatieId, int32_t(familie.r1));
    EXPECT_EQ(ids(v.kinderen), (std::vector<uint32_t>{familie.piet, familie.anna, familie.klaas, familie.sara}));
    // Each child has its other parent: Marie for the first two, Grietje for the others
    // (for Piet and Anna also a step-parent, but the last partner in order wins).
    EXPECT_EQ(v.kinderen[2].AnderOuderId, familie.grietje);
    EXPECT_EQ(v.kinderen[3].AnderOuderKoppelingsoort, 1u);
    EXPECT_EQ(v.materiaal.size(), 2u);
    EXPECT_EQ(v.huidigMateriaal, 0);
    EXPECT_EQ(v.alsGetuige.size(), 0u);
    ASSERT_EQ(v.getuigenOverlijden.size(), 1u);   // Piet at the burial
    EXPECT_EQ(v.getuigenOverlijden[0].Persoon.Id, familie.piet);

    ClsPersoonHoofdvenster& kees = toon(familie.kees);
    EXPECT_EQ(ids(kees.ouders), (std::vector<uint32_t>{familie.piet, familie.els}));
    EXPECT_EQ(kees.getuigenGeboorte.size(), 2u);
    EXPECT_TRUE(kees.partners.empty());
    // No partner is position -1 with relation id 0. huidigeRelatie then returns the empty member
    // legePartner, compared here by address, so callers get a valid reference without testing for
    // -1 first.
    EXPECT_EQ(kees.huidigePartner, -1);
    EXPECT_EQ(kees.huidigeRelatieId, 0);
    EXPECT_EQ(&kees.huidigeRelatie(), &kees.legePartner);
    EXPECT_EQ(kees.HuidigMateriaalRecord(), 0u);
}

TEST_F(PersoonHoofdvensterTest, TheCurrentPartnerFollowsTheRelationAndMediaRowsClamp)
{
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    // The first argument picks the list by the number VulGrid also uses: 86 for partners, 49 for
    // children. Jan has two partners, so row 2 is just past the end and is refused.
    EXPECT_FALSE(v.KiesRelatie(86, 2));
    EXPECT_FALSE(v.KiesRelatie(86, -1));
    EXPECT_TRUE(v.KiesRelatie(86, 0));
    // A child of the second partner makes that partner current.
    EXPECT_TRUE(v.KiesRelatie(49, 2));
    EXPECT_EQ(v.huidigePartner, 1);
    EXPECT_EQ(v.huidigeRelatieId, int32_t(familie.r2));
    // A new first partner does not move the current relation.
    const uint32_t derde = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Eva"_s, ClsPersoonRecord::Vrouw), false);
    ASSERT_NE(trouw(*db, familie.jan, derde, ClsDatum::Maak(1, 1, 1920)), 0u);
    // The refill keeps the relation and not the position. That is why the check below goes through
    // huidigePartner to the relation id instead of expecting a fixed row.
    v.Vul(false);
    EXPECT_EQ(v.partners[size_t(v.huidigePartner)].Koppeling.RelatieId, familie.r2);

    // With two files the valid rows are 0 and 1: -5 is raised to 0 and 9 is lowered to 1.
    // MateriaalRij does not clamp but gives the empty row for a position outside the list.
    EXPECT_EQ(v.zetRij(-5), 0);
    EXPECT_EQ(v.zetRij(9), 1);
    EXPECT_EQ(&v.MateriaalRij(7), &v.legeMateriaalRij);
}

// The view corrects its own copy and leaves the stored one alone. A length of 1001 shows as 0
// while opgeslagenPersoon still has 1001, and a weight of 30000 is accepted as it is.
TEST_F(PersoonHoofdvensterTest, StoredImplausibleBirthNumbersShowAsZero)
{
    const ClsPersoonRecord oud = opgeslagen(familie.klaas);
    ClsPersoonRecord nieuw = oud;
    nieuw.LengteBijGeboorte = 1001;
    nieuw.GewichtBijGeboorte = 30000;
    // The write takes the old record beside the new one, so oud has to be the person as stored at
    // this moment.
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    ClsPersoonHoofdvenster& v = toon(familie.klaas);
    EXPECT_EQ(v.persoon.LengteBijGeboorte, 0);
    EXPECT_EQ(v.persoon.GewichtBijGeboorte, 30000);
    EXPECT_EQ(v.opgeslagenPersoon.LengteBijGeboorte, 1001);
}

TEST_F(PersoonHoofdvensterTest, PartnerAndChildGridsNumberTheRelations)
{
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    Opnamegrid partners;
    // Column 1 holds the text with the relation number and column 2 the person's id, by which the
    // row can be traced back to a person.
    ClsPersoonHoofdvenster::VulGrid(v, 86, partners);
    EXPECT_EQ(partners.rijen, 2);
    EXPECT_TRUE(partners.cel(1, 0).contains(u"(1) "_s));
    EXPECT_TRUE(partners.cel(1, 1).contains(u"(2) "_s));
    EXPECT_EQ(partners.getal(2, 1), int(familie.grietje));
    EXPECT_EQ(partners.gekozen, 0);
    EXPECT_TRUE(partners.selectie);
    // Choosing a row while filling must not look like a choice by the user, so the event is
    // switched off once and is on again at the end.
    EXPECT_EQ(partners.losgekoppeld, 1);

    Opnamegrid kinderen;
    ClsPersoonHoofdvenster::VulGrid(v, 49, kinderen);
    EXPECT_EQ(kinderen.rijen, 4);
    EXPECT_TRUE(kinderen.cel(1, 0).contains(u"(1) "_s));
    // The number is that of the relation, not of the child: Klaas stands third in the list but
    // belongs to the second relation.
    EXPECT_TRUE(kinderen.cel(1, 2).contains(u"(2) "_s));
    EXPECT_EQ(kinderen.gekozen, 0);   // the first child of the current relation

    // Kees's parents: one partner each, shared children: no numbers.
    ClsPersoonHoofdvenster& piet = toon(familie.piet);
    EXPECT_TRUE(ClsPersoonHoofdvenster::AlleKinderenGemeenschappelijk(piet));
    Opnamegrid pietsKinderen;
    ClsPersoonHoofdvenster::VulGrid(piet, 49, pietsKinderen);
    EXPECT_FALSE(pietsKinderen.cel(1, 0).contains(u"(1"_s));
    // Without numbers there is no row to mark for the current relation either, so the choice stays
    // at -1.
    EXPECT_EQ(pietsKinderen.gekozen, -1);

    // Anna's adopted Lotte has no partner of Anna as parent: "(0) " is not shown because
    // there is no partner at all (no numbers without partners).
    ClsPersoonHoofdvenster& anna = toon(familie.anna);
    Opnamegrid annasKinderen;
    ClsPersoonHoofdvenster::VulGrid(anna, 49, annasKinderen);
    EXPECT_EQ(annasKinderen.rijen, 1);
    EXPECT_EQ(ClsPersoonHoofdvenster::PartnerStatusTekst(anna), u"Partner"_s);
}

// The grids used here are 265 for the birth witnesses, 287 for the witnesses of the relation and
// 40 for the events at which the person was a witness.
TEST_F(PersoonHoofdvensterTest, WitnessGridsGroupByEventAndEmptyListsGiveOneRow)
{
    ClsPersoonHoofdvenster& kees = toon(familie.kees);
    Opnamegrid geboorte;
    ClsPersoonHoofdvenster::VulGrid(kees, 265, geboorte);
    ASSERT_EQ(geboorte.rijen, 2);
    // Both at the baptism: one group heading, on the taller first row.
    EXPECT_TRUE(geboorte.cel(0, 0).startsWith(u"<i>Doop\r\n</i>"_s)) << geboorte.cel(0, 0).toStdString();
    // The heading is part of the first cell and ends in a line break, so that row needs 34 instead
    // of the standard 18.
    EXPECT_EQ(geboorte.hoogtes.value(0), 34);
    // value(1) without a default would give 0 for a height never set, so 18 here means that the
    // ordinary row got its height explicitly.
    EXPECT_EQ(geboorte.hoogtes.value(1), 18);
    EXPECT_FALSE(geboorte.cel(0, 1).contains(u"<i>"_s));

    Opnamegrid leeg;
    // Kees has no partner and so no relation to take witnesses from. The grid still gets one row,
    // not zero.
    ClsPersoonHoofdvenster::VulGrid(kees, 287, leeg);
    EXPECT_EQ(leeg.rijen, 1);

    // Anna as godparent at Kees's baptism, with role and event words.
    ClsPersoonHoofdvenster& anna = toon(familie.anna);
    Opnamegrid alsGetuige;
    ClsPersoonHoofdvenster::VulGrid(anna, 40, alsGetuige);
    ASSERT_EQ(alsGetuige.rijen, 1);
    EXPECT_TRUE(alsGetuige.cel(0, 0).contains(u"[peetouder doop] "_s)) << alsGetuige.cel(0, 0).toStdString();
    EXPECT_TRUE(alsGetuige.cel(0, 0).contains(u"Kees"_s));
}

TEST_F(PersoonHoofdvensterTest, ACategorysEventShowsItsPlaceAsItsContentBesideItsNote)
{
    ClsFeitRecord huwelijk;
    huwelijk.Soort = ClsFeitRecord::Categorie;
    huwelijk.WaardeId = db->categorieen.tekstId(u"Huwelijk"_s, true);
    // The ampersand is there on purpose for the cell text: cells hold rich text, so it has to come
    // out as &amp; in column 3.
    huwelijk.PlaatsId = db->plaatsen.tekstId(u"Rome & Ostia"_s, true);
    huwelijk.NotitieId = db->notities.tekstId(u"In de Sint-Pieter"_s, true);
    ASSERT_NE(db->voegFeitToe(familie.jan, 1, huwelijk, false), 0u);
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    ASSERT_EQ(v.feiten.size(), 1u);
    Opnamegrid feiten;
    ClsPersoonHoofdvenster::VulGrid(v, 164, feiten);
    // Row 0 is the heading, so the first fact is row 1. Column 3 is the content and column 4 the
    // note. The place fills the content column, and so the note may not be spread over both.
    EXPECT_FALSE(feiten.samengevoegd.contains({3, 1}));
    EXPECT_EQ(feiten.cel(3, 1), u"<FONT>Rome &amp; Ostia</FONT>"_s);
    EXPECT_TRUE(feiten.cel(4, 1).contains(u"In de Sint-Pieter"_s));
}

TEST_F(PersoonHoofdvensterTest, FactAndGroupCellsEscapeTheirTexts)
{
    ClsFeitRecord eigen;
    eigen.Soort = ClsFeitRecord::Categorie;
    eigen.WaardeId = db->categorieen.tekstId(u"Hobby <b>"_s, true);
    eigen.NotitieId = db->notities.tekstId(u"a < b & c"_s, true);
    ASSERT_NE(db->voegFeitToe(familie.jan, 1, eigen, false), 0u);
    ClsFeitRecord beroep;
    beroep.Soort = ClsFeitRecord::Beroep;
    beroep.BeroepId = db->beroepen.tekstId(u"smid"_s, true);
    // The text has the form the group grid itself uses for its icons. Without escaping, a source
    // typed like this would be drawn as a picture.
    beroep.BronId = db->bronnen.tekstId(u"<IMG src=\"idx:3\">"_s, true);
    ASSERT_NE(db->voegFeitToe(familie.jan, 1, beroep, false), 0u);
    // The same occupation is stored a second time to get two facts of one kind, needed for the
    // check that the kind is named once.
    ASSERT_NE(db->voegFeitToe(familie.jan, 1, beroep, false), 0u);

    ClsPersoonHoofdvenster& v = toon(familie.jan);
    ASSERT_EQ(v.feiten.size(), 3u);
    Opnamegrid feiten;
    ClsPersoonHoofdvenster::VulGrid(v, 164, feiten);
    EXPECT_EQ(feiten.rijen, 4);
    EXPECT_EQ(feiten.cel(0, 0), u"<FONT>Feit</FONT>"_s);
    // Row 0 is the heading and can never be the answer, so 0 serves as "not found".
    int eigenRij = 0;
    for (int r = 1; r <= 3; ++r) {
        const QString alles = feiten.cel(0, r) + feiten.cel(2, r) + feiten.cel(3, r) + feiten.cel(4, r);
        EXPECT_FALSE(alles.contains(u"<IMG"_s)) << alles.toStdString();
        EXPECT_FALSE(alles.contains(u"<b>Hobby"_s) && alles.contains(u"Hobby <b>"_s));
        if (feiten.cel(0, r).contains(u"Hobby"_s))
            eigenRij = r;
    }
    ASSERT_NE(eigenRij, 0);
    EXPECT_EQ(feiten.cel(0, eigenRij), u"<FONT><b>Hobby &lt;b&gt;</b></FONT>"_s);
    // An own category without a place has no content, so the merge starts at column 3 and takes in
    // 2 columns. The scroll bar belongs to column 3 as well, where the merged cell begins.
    EXPECT_EQ(feiten.samengevoegd.value({3, eigenRij}), 2);        // the note spans both columns
    EXPECT_TRUE(feiten.scrollbalken.contains({3, eigenRij}));
    EXPECT_TRUE(feiten.cel(3, eigenRij).contains(u"a &lt; b &amp; c"_s));
    // Two facts of one kind: only the first names the kind.
    const int eerste = eigenRij == 1 ? 2 : 1;
    EXPECT_FALSE(feiten.cel(0, eerste).isEmpty());
    EXPECT_TRUE(feiten.cel(0, eerste + 1).isEmpty() || eerste + 1 == eigenRij);

    // The content column hidden, the note column shown: an own category stays split.
    Opnamegrid verborgen;
    // Width 0 is how the grid reports a hidden column. Text merged into it would start in a column
    // nobody sees, so the note and its scroll bar stay in column 4.
    verborgen.breedtes[3] = 0;
    ClsPersoonHoofdvenster::VulGrid(v, 164, verborgen);
    EXPECT_FALSE(verborgen.samengevoegd.contains({3, eigenRij}));
    EXPECT_TRUE(verborgen.scrollbalken.contains({4, eigenRij}));

    ClsGroepRecord groep;
    groep.zetSoort(ClsGroepRecord::Samengesteld);
    groep.NaamId = db->groepteksten.tekstId(u"Smeden & co"_s, true);
    groep.Vlaggen = 1;
    // The group has to be stored before the member link is made, since the link carries groep.Id.
    // In that link type 6 marks a group.
    ASSERT_TRUE(db->voegGroepToe(groep));
    std::vector<ClsGroepJoinRecord> leden{ClsGroepJoinRecord(familie.jan, 1, groep.Id, 6)};
    ASSERT_TRUE(db->voegGroepLedenToe(leden));
    // The view read its lists before the group existed and needs a refill to see it.
    v.Vul(false);
    Opnamegrid groepen;
    ClsPersoonHoofdvenster::VulGrid(v, 466, groepen);
    EXPECT_EQ(groepen.cel(0, 0), u"<FONT><IMG src=\"idx:18\">Smeden &amp; co (1)</FONT>"_s);
}

TEST_F(PersoonHoofdvensterTest, TextSettersStoreConvertAndAnswer)
{
    ClsPersoonHoofdvenster& v = toon(familie.klaas);
    struct Geval {
        QString naam;
        QString waarde;
        QString antwoord;
    };
    // The cases run in this order on one view, and each answer is the text the field shows
    // afterwards. That can be the typed text, a normalised one such as 07:05 for 7:05, or the
    // unchanged value, as with the internal code, which stays Klaas's own id.
    const Geval gevallen[] = {
        {u"_BIRTPLAC"_s, u"Utrecht"_s, u"Utrecht"_s},
        {u"_BURIDATE2"_s, u"5-6-1990"_s, ClsDatum::Maak(5, 6, 1990).AlsTekst()},   // the trailing digit is dropped
        {u"_BIRTTIME"_s, u"7:05"_s, u"07:05"_s},
        {u"_BIRTLENG"_s, u"52"_s, u"52"_s},
        {u"_BIRTWEIG"_s, u""_s, u""_s},
        {u"_NAMENICK"_s, u"Klaas"_s, u"Klaas"_s},
        {u"_SEX"_s, u"iets"_s, u"M/V"_s},
        {u"_CODEINTE"_s, u"99"_s, QString::number(familie.klaas)},
        {u"_GEENTOKEN"_s, u"x"_s, u""_s},
        {u"_MARLPLAC"_s, u"Zeist"_s, u""_s},   // no relation: nothing stored
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(v.WijzigTekstveld(g.naam, g.waarde), g.antwoord) << g.naam.toStdString();

    // Read from the database and not from the view, so the checks below prove that the setters
    // really stored their values.
    const ClsPersoonRecord p = opgeslagen(familie.klaas);
    EXPECT_EQ(db->plaatsen.geefTekst(uint32_t(p.PlaatsIdGeboorte)), u"Utrecht"_s);
    EXPECT_EQ(p.DatumLijkbezorging, ClsDatum::Maak(5, 6, 1990));
    EXPECT_TRUE(p.vlag(ClsPersoonRecord::Overleden));   // a burial date marks the death
    EXPECT_EQ(p.LengteBijGeboorte, 52);
    // Equal ids, not just equal texts: the nickname "Klaas" reuses the text record of the first
    // names.
    EXPECT_EQ(p.RoepnaamId, p.VoornaamId);               // the call name shares the first names' text
    EXPECT_EQ(p.Geslacht, ClsPersoonRecord::GeslachtOnbekend);
    EXPECT_EQ(v.opgeslagenPersoon.LengteBijGeboorte, 52);

    // Emptying a death field never clears the flag; an empty place gives id 0.
    EXPECT_EQ(v.WijzigTekstveld(u"_BURIDATE"_s, QString()), u""_s);
    EXPECT_EQ(v.WijzigTekstveld(u"_BIRTPLAC"_s, QString()), u""_s);
    EXPECT_TRUE(opgeslagen(familie.klaas).vlag(ClsPersoonRecord::Overleden));
    EXPECT_EQ(opgeslagen(familie.klaas).PlaatsIdGeboorte, 0);

    // The same place for two persons is one text.
    toon(familie.sara).WijzigTekstveld(u"_DEATPLAC"_s, u"Utrecht"_s);
    EXPECT_EQ(uint32_t(opgeslagen(familie.sara).PlaatsIdOverlijden), db->plaatsen.tekstId(u"Utrecht"_s, false));
}

TEST_F(PersoonHoofdvensterTest, BadNumbersAndRefusedTextsChangeNothingAndTellTheUser)
{
    ClsPersoonHoofdvenster& v = toon(familie.klaas);
    // Gives the field a known good value, so the refused input below has something to fall back
    // on.
    ASSERT_EQ(v.WijzigTekstveld(u"_BIRTLENG"_s, u"50"_s), u"50"_s);
    const auto& diensten = boom.diensten();
    // Messages are counted from here, because setting up the family may already have produced
    // some.
    const qsizetype voor = diensten.meldingen().size();
    // The second character is the letter O and not a zero. The answer is the stored 50, so the
    // field can put the right value back.
    EXPECT_EQ(v.WijzigTekstveld(u"_BIRTLENG"_s, u"5O"_s), u"50"_s);
    ASSERT_EQ(diensten.meldingen().size(), voor + 1);
    EXPECT_EQ(diensten.meldingen().back().tekst, u"Alleen cijfers zijn toegestaan."_s);
    EXPECT_EQ(opgeslagen(familie.klaas).LengteBijGeboorte, 50);

    // Under the write guard the place table refuses the text: the place stays.
    ASSERT_EQ(v.WijzigTekstveld(u"_BIRTPLAC"_s, u"Gouda"_s), u"Gouda"_s);
    {
        // The inner block ends the write limit before the last check, and the earlier setters run
        // without it.
        const AlleenLezen wacht;
        EXPECT_EQ(v.WijzigTekstveld(u"_BIRTPLAC"_s, u"Nergenshuizen"_s), u"Gouda"_s);
        // A refused store: the view reads the stored person again.
        EXPECT_EQ(v.WijzigTekstveld(u"_BIRTDATE"_s, u"1-1-1934"_s), ClsDatum::Maak(1, 3, 1934).AlsTekst());
        EXPECT_TRUE(v.persoon.DatumGeboorte == opgeslagen(familie.klaas).DatumGeboorte);
    }
    EXPECT_EQ(db->plaatsen.geefTekst(uint32_t(opgeslagen(familie.klaas).PlaatsIdGeboorte)), u"Gouda"_s);
}

TEST_F(PersoonHoofdvensterTest, ChoiceFieldsAsATable)
{
    ClsPersoonHoofdvenster& v = toon(familie.klaas);
    using P = ClsPersoonRecord;
    struct Geval {
        QString naam;
        bool waarde;
        bool antwoord;
        std::function<bool(const P&)> opgeslagen;
    };
    // The rows form one sequence on the same person and cannot be reordered. _STIL sets the
    // deceased flag along with its own, taking _STIL back clears just its own, and the _DEAT row
    // after it clears the other. _BURI, _CREM and _MALE act as the choice itself: _BURI and _MALE
    // take effect and answer true although false is passed.
    const Geval gevallen[] = {
        {u"_PERSBOLD"_s, true, true, [](const P& p) { return p.vlag(P::Bold); }},
        {u"_CHILLESS"_s, true, true, [](const P& p) { return p.vlag(P::Kinderloos); }},
        {u"_CHILLESS"_s, true, false, [](const P& p) { return !p.vlag(P::Kinderloos); }},   // inverted twice
        {u"_BURI"_s, false, true, [](const P& p) { return p.Lijkbezorgingvorm == 1; }},
        {u"_CREM"_s, true, true, [](const P& p) { return p.Lijkbezorgingvorm == 0; }},
        {u"_STIL"_s, true, true, [](const P& p) { return p.vlag(P::LevenloosGeboren) && p.vlag(P::Overleden); }},
        {u"_STIL"_s, false, false, [](const P& p) { return !p.vlag(P::LevenloosGeboren) && p.vlag(P::Overleden); }},
        {u"_DEAT"_s, false, false, [](const P& p) { return !p.vlag(P::Overleden); }},
        {u"_MALE"_s, false, true, [](const P& p) { return p.Geslacht == 1; }},
        {u"_MARR"_s, true, false, [](const P&) { return true; }},   // no partner: nothing
        {u"_BESTAATNIET"_s, true, false, [](const P&) { return true; }},
    };
    for (const Geval& g : gevallen) {
        // The answer is the state the field should show after the call, which can differ from the
        // value passed in.
        EXPECT_EQ(v.WijzigKeuzeveld(g.naam, g.waarde), g.antwoord) << g.naam.toStdString();
        EXPECT_TRUE(g.opgeslagen(opgeslagen(familie.klaas))) << g.naam.toStdString();
    }
    // Death with data left is not cleared.
    v.WijzigTekstveld(u"_BURIPLAC"_s, u"Zeist"_s);
    EXPECT_TRUE(v.WijzigKeuzeveld(u"_DEAT"_s, false));
    EXPECT_TRUE(opgeslagen(familie.klaas).vlag(P::Overleden));
    // _MHSRCH changes the view only; the next store writes it along.
    EXPECT_TRUE(v.WijzigKeuzeveld(u"_MHSRCH"_s, true));
    EXPECT_FALSE(opgeslagen(familie.klaas).vlag(P::MyHeritageMatchesGezocht));
}

TEST_F(PersoonHoofdvensterTest, TheBirthRitualMovesTheWitnessLinks)
{
    // Kees: Grietje witness (11) and Anna godparent (27) at his baptism.
    ClsPersoonHoofdvenster& v = toon(familie.kees);
    // Reads the links from the database at each call and sorts them, because their order does not
    // matter here. The comparison shows which roles exist, not which link became which.
    const auto rollen = [&] {
        std::vector<int> uit;
        for (const ClsPersoonKoppeling& k : db->personenBijGeboorte(familie.kees))
            uit.push_back(k.Koppeling.KoppelingRol);
        std::sort(uit.begin(), uit.end());
        return uit;
    };
    EXPECT_EQ(rollen(), (std::vector<int>{11, 27}));
    // Both links move from the baptism roles 11 and 27 to the circumcision roles 31 and 33. The
    // number of witnesses stays the same.
    EXPECT_TRUE(v.WijzigKeuzeveld(u"_CIRC"_s, true));
    EXPECT_EQ(rollen(), (std::vector<int>{31, 33}));
    EXPECT_TRUE(v.WijzigKeuzeveld(u"_CIRC"_s, true));   // already circumcised: nothing moves
    EXPECT_EQ(rollen(), (std::vector<int>{31, 33}));
    // Going back restores the same two roles, so changing the ritual and changing it again loses
    // nothing.
    EXPECT_TRUE(v.WijzigKeuzeveld(u"_BAPT"_s, true));
    EXPECT_EQ(rollen(), (std::vector<int>{11, 27}));
}

TEST_F(PersoonHoofdvensterTest, RelationChoicesAndFieldsOfTheCurrentRelation)
{
    ClsPersoonHoofdvenster& v = toon(familie.grietje);   // a woman, one partner: Jan (r2)
    ASSERT_EQ(v.partners.size(), 1u);
    // The date alone marks the relation as ended, in the same way that a burial date marks a
    // death.
    EXPECT_EQ(v.WijzigTekstveld(u"_DIVDATE"_s, u"1-1-1940"_s), ClsDatum::Maak(1, 1, 1940).AlsTekst());
    EXPECT_TRUE(db->leesRelatie(familie.r2, false).Beeindigd());
    EXPECT_TRUE(v.WijzigKeuzeveld(u"_DIV"_s, false));       // end data left: stays ended
    // The view is that of Grietje, yet Jan has to become the first person: the order in a marriage
    // record follows sex and not whose view made the change.
    EXPECT_TRUE(v.WijzigKeuzeveld(u"_MARR"_s, true));
    const ClsRelatieRecord huwelijk = db->leesRelatie(familie.r2, false);
    EXPECT_EQ(huwelijk.Persoon1Id, familie.jan);             // the man first
    EXPECT_EQ(huwelijk.Persoon2Id, familie.grietje);
    // Choosing "no relation" gives form 4 and wipes the end date, but the relation still counts as
    // ended.
    EXPECT_TRUE(v.WijzigKeuzeveld(u"_NORE"_s, true));
    const ClsRelatieRecord geen = db->leesRelatie(familie.r2, false);
    EXPECT_EQ(geen.Relatievorm(), 4);
    EXPECT_TRUE(geen.DatumOntbintenis.isLeeg());
    EXPECT_TRUE(geen.Beeindigd());
    // The partner list in the view follows at once, without a call to Vul in between.
    EXPECT_EQ(v.partners[0].Relatievorm, 4u);
    // Klaas and Sara are children of Jan and Grietje: not childless.
    EXPECT_FALSE(v.WijzigKeuzeveld(u"_RELACHILLESS"_s, true));
    EXPECT_FALSE(db->leesRelatie(familie.r2, false).Kinderloos());
    EXPECT_TRUE(v.WijzigKeuzeveld(u"_DIVSPOK"_s, true));
    EXPECT_EQ(db->leesRelatie(familie.r2, false).OntbintenisType(), 1u);
}

TEST_F(PersoonHoofdvensterTest, MediaLinksChangeBothRecordsOrNone)
{
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    ASSERT_EQ(v.materiaal.size(), 2u);
    // The photo is found by id because the order of the two files is not taken for granted. With
    // two rows, 1 - foto is always the other one.
    const int32_t foto = v.materiaal[0].Materiaal.Id == fotoId ? 0 : 1;
    v.zetRij(foto);
    EXPECT_EQ(v.WijzigTekstveld(u"_PHOTTITL"_s, u"Bruiloft"_s), u"Bruiloft"_s);
    ClsMateriaalJoinRecord heen;
    ClsMateriaalJoinRecord terug;
    ASSERT_TRUE(db->zoekMateriaalKoppeling(db->materiaalkoppelingen, familie.jan, 1, fotoId, 5, heen));
    ASSERT_TRUE(db->zoekMateriaalKoppeling(db->materiaalkoppelingen, fotoId, 5, familie.jan, 1, terug));
    EXPECT_EQ(heen.OmschrijvingId, terug.OmschrijvingId);
    // Needed beside the comparison above it: two links without a description would also be equal,
    // both with 0.
    EXPECT_NE(heen.OmschrijvingId, 0u);
    // Shared with Piet: the file keeps its own description.
    EXPECT_EQ(db->materiaalOpId(fotoId).OmschrijvingId, 0u);
    // Alone: the file takes it.
    v.zetRij(1 - foto);
    v.WijzigTekstveld(u"_PHOTTITL"_s, u"Akte"_s);
    EXPECT_EQ(db->materiaalteksten.geefTekst(db->materiaalOpId(akteId).OmschrijvingId), u"Akte"_s);

    // Publish with Shift: every link of the person, both directions.
    EXPECT_TRUE(v.WijzigKeuzeveld(u"_PHOTPRIV"_s, true, true));
    for (const uint32_t m : {fotoId, akteId}) {
        ASSERT_TRUE(db->zoekMateriaalKoppeling(db->materiaalkoppelingen, m, 5, familie.jan, 1, terug));
        EXPECT_EQ(terug.Publiek, 1);
    }
    // An event outside the lists counts as none.
    v.gebeurtenisCodes = {590};
    v.gebeurtenisRecordIds = {int32_t(familie.jan)};
    EXPECT_EQ(v.WijzigOverigVeld(u"_PHOTEVNT"_s, 3), 3);
    EXPECT_EQ(v.WijzigOverigVeld(u"_PHOTEVNT"_s, -1), -1);
    ASSERT_TRUE(db->zoekMateriaalKoppeling(db->materiaalkoppelingen, familie.jan, 1, akteId, 5, heen));
    EXPECT_EQ(heen.MateriaalGebeurtenis, 0);
    EXPECT_EQ(v.WijzigOverigVeld(u"_PHOTEVNT"_s, 0), 0);
    ASSERT_TRUE(db->zoekMateriaalKoppeling(db->materiaalkoppelingen, familie.jan, 1, akteId, 5, heen));
    EXPECT_EQ(heen.MateriaalGebeurtenis, 590);

    // A link whose reverse record is missing: nothing changes and the user is told.
    ClsMateriaalJoinRecord los(familie.els, 1, akteId, 5);
    // Stores a single record, from Els to the file, unlike voegJoinpaarToe, which makes the pair.
    ASSERT_GE(db->materiaalkoppelingen.voegRecordToe(los), 0);
    ClsPersoonHoofdvenster& els = toon(familie.els);
    ASSERT_EQ(els.materiaal.size(), 1u);
    // Counted after the view was made, so the difference of 1 is the message about the description
    // and nothing earlier.
    const qsizetype meldingen = boom.diensten().meldingen().size();
    EXPECT_EQ(els.WijzigTekstveld(u"_PHOTTITL"_s, u"Half"_s), QString());
    EXPECT_EQ(boom.diensten().meldingen().size(), meldingen + 1);
    ASSERT_TRUE(db->zoekMateriaalKoppeling(db->materiaalkoppelingen, familie.els, 1, akteId, 5, heen));
    // The forward record could have been written but is left as it was: without both directions
    // neither is changed.
    EXPECT_EQ(heen.OmschrijvingId, 0u);
    EXPECT_FALSE(els.WijzigKeuzeveld(u"_PHOTPRIV"_s, true));
    ASSERT_TRUE(db->zoekMateriaalKoppeling(db->materiaalkoppelingen, familie.els, 1, akteId, 5, heen));
    EXPECT_EQ(heen.Publiek, 0);
}

TEST_F(PersoonHoofdvensterTest, ManualOrdersAreMirroredToTheOtherParent)
{
    ClsPersoonHoofdvenster& v = toon(familie.jan);
    // Saving the order marks Jan and both mothers as manually sorted, because the same children
    // also appear in their lists.
    v.BewaarKinderVolgorde();
    EXPECT_TRUE(opgeslagen(familie.jan).vlag(ClsPersoonRecord::HandmatigeSorteringKinderen));
    EXPECT_TRUE(opgeslagen(familie.marie).vlag(ClsPersoonRecord::HandmatigeSorteringKinderen));
    EXPECT_TRUE(opgeslagen(familie.grietje).vlag(ClsPersoonRecord::HandmatigeSorteringKinderen));
    v.Vul(false);
    std::vector<uint32_t> oplopend = ids(v.kinderen);
    EXPECT_TRUE(std::is_sorted(oplopend.begin(), oplopend.end()));

    // Moving the second child up exchanges the first two, also for their mother.
    const std::vector<uint32_t> voor = ids(v.kinderen);
    // The arguments are the row and the direction, -1 for up. Rows 0 and 1 are Marie's two
    // children, so in her own list the same exchange reverses the whole list.
    v.VerplaatsRij(1, -1);
    EXPECT_EQ(ids(v.kinderen)[0], voor[1]);
    EXPECT_EQ(ids(v.kinderen)[1], voor[0]);
    // Kind 3 asks for the children of a person, and kind 1, further down, for the partners.
    const PersoonKoppelingVector vanMarie = db->koppelingenVanPersoon(familie.marie, 3, true);
    ASSERT_EQ(vanMarie.size(), 2u);
    EXPECT_EQ(vanMarie[0].Persoon.Id, voor[1]);
    // Past either end, or a row outside the list, nothing moves.
    const std::vector<uint32_t> nu = ids(v.kinderen);
    // Four children make rows 0 to 3. Row 0 cannot go up, row 3 cannot go down, and row 17 does
    // not exist.
    v.VerplaatsRij(0, -1);
    v.VerplaatsRij(3, 1);
    v.VerplaatsRij(17, -1);
    EXPECT_EQ(ids(v.kinderen), nu);

    v.BewaarRelatieVolgorde();
    EXPECT_TRUE(opgeslagen(familie.jan).vlag(ClsPersoonRecord::HandmatigeSorteringPartner));
    const PersoonKoppelingVector partners = db->koppelingenVanPersoon(familie.jan, 1, true);
    ASSERT_EQ(partners.size(), 2u);
    // Stored positions count from 1, unlike the row numbers in the view, which start at 0.
    EXPECT_EQ(partners[0].Koppeling.Volgorde, 1);
    EXPECT_EQ(partners[1].Koppeling.Volgorde, 2);
}

TEST(PersoonRegelTest, RowsKeepTheirOrderUntilSortedByCodeUnits)
{
    PersoonRegelVector regels;
    regels.voegToe(1, 38, u"beek"_s);
    regels.voegToe(2, 18, u"Zeist"_s);
    regels.voegToe(3, 26, u""_s);
    regels.voegToe(4, 38, u"Zeist"_s);
    regels.voegToe(5, 38, u"Zeistweg"_s);
    // The arguments come from a row inside the vector that is about to grow, so adding must not
    // lose them when the storage moves.
    regels.voegToe(regels[0].PersoonId, regels[0].Veld, regels[0].Tekst);   // a copy of its own row
    ASSERT_EQ(regels.aantal(), 6u);
    EXPECT_EQ(regels[1].PersoonId, 2);
    // Sorted, the six rows read: empty, Zeist, Zeist, Zeistweg, beek, beek. The capital Z has a
    // lower code than b, and a text comes before a longer one that starts with it.
    regels.sorteer();
    EXPECT_EQ(regels[0].Tekst, u""_s);
    EXPECT_EQ(regels[1].Tekst, u"Zeist"_s);   // upper case before lower case
    EXPECT_EQ(regels[3].Tekst, u"Zeistweg"_s);
    EXPECT_EQ(regels[4].Tekst, u"beek"_s);
    regels.wis();
    // A second call on the empty list has to be harmless.
    regels.wis();
    EXPECT_EQ(regels.aantal(), 0u);
}

namespace {

// Counts the stops of the persons-in-group job.
class Groepstaak final : public ClsVensteraanroepen {
public:
    void stopPersonenInGroep() override { ++gestopt; }
    int gestopt = 0;
};

} // namespace

TEST_F(PersoonHoofdvensterTest, TheMainWindowsViewStopsTheGroupJobBeforeAFillAndItsEnd)
{
    // Declared before diensten, which holds a pointer to it, so it is still there when the
    // services are taken down.
    Groepstaak taak;
    const ClsTestdiensten diensten({.vensteraanroepen = &taak});
    {
        // With false as second argument neither the fill nor the end of the view may stop the job,
        // as that job belongs to the main window's view.
        ClsPersoonHoofdvenster tijdelijk(familie.jan, false);   // a view of the online matching
        tijdelijk.Vul(false);
    }
    EXPECT_EQ(taak.gestopt, 0);
    auto hoofd = std::make_unique<ClsPersoonHoofdvenster>(familie.jan, true);
    Nskestrum::PersonView = hoofd.get();
    hoofd->neemGroepPersonenOver({db->kopieerPersoon(familie.piet)});
    EXPECT_EQ(hoofd->groepPersonen.size(), 1u);
    // The fill stops the job before it drops the collected persons. Otherwise a job still running
    // could hand over results for the previous person. The count of 1 also shows that making the
    // view did not stop anything.
    hoofd->Vul(true);
    EXPECT_EQ(taak.gestopt, 1);
    EXPECT_TRUE(hoofd->groepPersonen.empty());
    // The end of the view stops the job again and sets the global pointer to null, so that no one
    // reaches a destroyed view through it.
    hoofd.reset();
    EXPECT_EQ(taak.gestopt, 2);
    EXPECT_EQ(Nskestrum::PersonView, nullptr);
}

TEST_F(PersoonHoofdvensterTest, EveryWitnessRoleShowsItsRoleNameInItsGrid)
{
    // One witness per role at Kees's birth events and at the marriage of Piet and Els.
    const uint32_t getuige = familie.lotte;
    for (const int rol : NsKoppelingrollen::RolSetGeboorte) {
        // Skipping the two roles already present keeps one witness per role. Seven added links and
        // these two give the nine expected below.
        if (rol != 11 && rol != 27) {   // Grietje (11) and Anna (27) are there already
            ASSERT_TRUE(db->voegKoppelingToe(koppeling(familie.kees, getuige, rol), false, true, true));
        }
    }
    for (const int rol : NsKoppelingrollen::RolSetRelatie) {
        if (rol != 7) {   // Klaas is the civil-marriage witness
            // A role at a relation needs the relation id too: r3 is that of Piet and Els. Role 7
            // is there already, so seven links are added to reach eight.
            ASSERT_TRUE(db->voegKoppelingToe(koppeling(familie.piet, getuige, rol, familie.r3), false, true, true));
        }
    }

    struct Rol {
        int rol;
        QString label;
    };
    // Several roles share a label, such as 9, 11 and 33, so the table goes from role to label and
    // the label alone does not identify the role.
    const Rol geboorte[] = {{9, u"[getuige] "_s}, {11, u"[getuige] "_s}, {21, u"[ambtenaar] "_s},
                            {23, u"[aangever] "_s}, {25, u"[doper] "_s}, {27, u"[peetouder] "_s},
                            {29, u"[besnijder] "_s}, {31, u"[sandak] "_s}, {33, u"[getuige] "_s}};
    ClsPersoonHoofdvenster& kees = toon(familie.kees);
    ASSERT_EQ(kees.getuigenGeboorte.size(), 9u);
    Opnamegrid grid;
    ClsPersoonHoofdvenster::VulGrid(kees, 265, grid);
    for (size_t i = 0; i < kees.getuigenGeboorte.size(); ++i) {
        const int rol = kees.getuigenGeboorte[i].Koppeling.KoppelingRol;
        const auto verwacht = std::find_if(std::begin(geboorte), std::end(geboorte), [rol](const Rol& r) { return r.rol == rol; });
        // Stops at a role missing from the table, since the next line would otherwise read past
        // its end.
        ASSERT_NE(verwacht, std::end(geboorte)) << rol;
        // The grid keeps the order of the list, so row i shows witness i.
        EXPECT_TRUE(grid.cel(0, int(i)).contains(verwacht->label)) << rol << " " << grid.cel(0, int(i)).toStdString();
    }
    // The groups: birth registration, baptism and circumcision each start one.
    int groepen = 0;
    // A group's heading stands in the first row of that group, so counting the rows that start
    // with one counts the groups.
    for (int r = 0; r < grid.rijen; ++r)
        groepen += grid.cel(0, r).startsWith(u"<i>"_s) ? 1 : 0;
    EXPECT_EQ(groepen, 3);

    const Rol relatie[] = {{7, u"[getuige] "_s}, {8, u"[getuige] "_s}, {43, u"[getuige] "_s}, {45, u"[ambtenaar] "_s},
                           {47, u"[ambtenaar] "_s}, {49, u"[getuige] "_s}, {51, u"[voorganger] "_s},
                           {53, u"[notaris] "_s}};
    ClsPersoonHoofdvenster& piet = toon(familie.piet);
    ASSERT_EQ(piet.relaties.size(), 1u);
    ASSERT_EQ(piet.relaties[0].getuigen.size(), 8u);
    Opnamegrid huwelijk;
    ClsPersoonHoofdvenster::VulGrid(piet, 287, huwelijk);
    for (size_t i = 0; i < 8; ++i) {
        const int rol = piet.relaties[0].getuigen[i].Koppeling.KoppelingRol;
        const auto verwacht = std::find_if(std::begin(relatie), std::end(relatie), [rol](const Rol& r) { return r.rol == rol; });
        ASSERT_NE(verwacht, std::end(relatie)) << rol;
        EXPECT_TRUE(huwelijk.cel(0, int(i)).contains(verwacht->label)) << rol << " " << huwelijk.cel(0, int(i)).toStdString();
    }
}

// A partner line gives the partner's life years and relations as years with their signs;
// a range the file gave (its text kept in the event's note by the import) shows as the file
// wrote it, where its stored start alone would read "after 1800". A kept text of one date
// and an "after" without a kept text show the year as before.
TEST_F(PersoonHoofdvensterTest, APartnerLineShowsARangeOfTheFileAsWrittenAndEveryOtherDateAsItsYear)
{
    // The view reaches the GEDCOM date readers through replaceable services. Both replacements are
    // locals of the test and so stay in place for all cases. The unary plus turns the lambda into
    // the plain function pointer the service expects.
    const Dienstvervanging<Datumtekstlezer> lezer(
        &ClsDiensten::datumtekstlezer, +[](const QString& t) { return GedcomDatumtekst::EnkeleDatum(t).waarde(); });
    const Dienstvervanging<Datumtekstlezer> einde(
        &ClsDiensten::datumtekstEinde, +[](const QString& t) { return GedcomDatumtekst::Einde(t).waarde(); });
    // Builds a date with a year and a qualifier but no day or month, which is all that the signs
    // <, > and ± need.
    const auto jaar = [](int j, DatumKwalificatie k) { return ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, j, k); };
    using K = DatumKwalificatie;
    struct Geval {
        const char* naam;
        ClsDatum datum;      // as stored
        QString bewaard;     // the file's text the import kept; empty: none
        QString jaren;       // Marie's life years in Jan's partner line
        QString relatie;     // her marriage to Jan in her relations
    };
    const QString ff = u"FROM 1800 TO 1810"_s;
    const QString ba = u"BET 1800 AND 1810"_s;
    // The kept text is shown when it is a range and the stored date is still the one that range
    // gives. In the last case the stored year is 1801 while the text starts at 1800, so the text
    // no longer applies and ">1801" appears. A range is set off from the death year 1930 by spaces
    // around the dash.
    const Geval gevallen[] = {
        {"single", jaar(1800, K::Exact), {}, u", 1800-1930"_s, u"(x1800"_s},
        {"before", jaar(1800, K::Voor), {}, u", <1800-1930"_s, u"(x<1800"_s},
        {"after", jaar(1800, K::Na), {}, u", >1800-1930"_s, u"(x>1800"_s},
        {"about", jaar(1800, K::Omstreeks), {}, u", ±1800-1930"_s, u"(x±1800"_s},
        {"from-to", GedcomDatumtekst::EnkeleDatum(ff), ff, u", FROM 1800 TO 1810 - 1930"_s, u"(xFROM 1800 TO 1810"_s},
        {"between", GedcomDatumtekst::EnkeleDatum(ba), ba, u", BET 1800 AND 1810 - 1930"_s, u"(xBET 1800 AND 1810"_s},
        {"a text of one date", GedcomDatumtekst::EnkeleDatum(u"INT 1800 (in de winter)"), u"INT 1800 (in de winter)"_s,
         u", 1800-1930"_s, u"(x1800"_s},
        {"a range edited since", jaar(1801, K::Na), ba, u", >1801-1930"_s, u"(x>1801"_s},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Puts the kept text on a line of its own below a line the user wrote, so the reader has
        // to find it inside a longer note. Without a kept text the id is 0, which means no note.
        const auto notitie = [&](const char16_t* gebeurtenis) {
            return g.bewaard.isEmpty() ? 0
                                       : int32_t(db->notities.tekstId(
                                             u"Eigen tekst\r\nDatum in GEDCOM ("_s + QString::fromUtf16(gebeurtenis)
                                                 + u"): "_s + g.bewaard,
                                             true));
        };
        // Read again for each case, because the case before has changed Marie and the write needs
        // her present record as the old one.
        const ClsPersoonRecord oud = opgeslagen(familie.marie);
        ClsPersoonRecord marie = oud;
        marie.DatumGeboorte = g.datum;
        marie.NotitieIdGeboorte = notitie(u"geboorte");
        ASSERT_TRUE(db->schrijfPersoon(oud, marie, false));
        ClsRelatieRecord relatie = db->leesRelatie(familie.r1, false);
        relatie.DatumAanvangRelatie = g.datum;
        relatie.NotitieIdRelatie = uint32_t(notitie(u"huwelijk"));
        ASSERT_TRUE(db->bewaarRelatie(relatie, false));

        // Made after both records are stored, since the view reads the dates and notes when it is
        // built.
        ClsPersoonHoofdvenster& v = toon(familie.jan);
        Opnamegrid partners;
        ClsPersoonHoofdvenster::VulGrid(v, 86, partners);
        // Makes sure the first row is Marie's before its text is judged.
        ASSERT_EQ(partners.getal(2, 0), int(familie.marie));
        QString regel = partners.cel(1, 0);
        // The ampersand is replaced last. If it went first, an escaped "&amp;lt;" would turn into
        // "&lt;" and then wrongly into "<".
        regel.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&amp;"_s, u"&"_s);
        // Both parts are looked for as one piece, such as ", 1800-1930 (x1800", so nothing may
        // stand between the life years and the relation.
        EXPECT_TRUE(regel.contains(g.jaren + u' ' + g.relatie)) << regel.toStdString();
    }
}
