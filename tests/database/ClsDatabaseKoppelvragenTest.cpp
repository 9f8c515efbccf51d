// The link queries, role tables, certainty and order, and the kind of a parent link, on
// the three-generation family of FamilieFixture.h.

#include "database/ClsDatabase.h"
#include "database/ClsTestdiensten.h"

#include "database/ClsVensteraanroepen.h"
#include "database/DatabaseTesthulp.h"
#include "database/FamilieFixture.h"
#include "database/NsKoppelingrollen.h"
#include "platform/FoutBestandsdiensten.h"
#include "settings/Lijstindelingen.h"
#include "store/ClsPersoonVergelijk.h"
#include "util/ScriptGebruikersdiensten.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>

using namespace Qt::StringLiterals;
using namespace Databasetest;
using namespace NsKoppelingrollen;

namespace {

using P = ClsPersoonRecord;

// Gives the person at the far end of each link, in the order of the list. The order survives, so
// comparing with a vector also tests how a query sorts its answer, not just whom it finds.
std::vector<uint32_t> ids(const PersoonKoppelingVector& lijst)
{
    std::vector<uint32_t> uit;
    for (const ClsPersoonKoppeling& k : lijst)
        uit.push_back(k.Koppeling.Persoon2Id);
    return uit;
}

// Same walk as ids(), for the role number. The role is the one seen from the person asked about: a
// link stored as 11 on the child's side reads 17 on the witness's side.
std::vector<int> rollen(const PersoonKoppelingVector& lijst)
{
    std::vector<int> uit;
    for (const ClsPersoonKoppeling& k : lijst)
        uit.push_back(k.Koppeling.KoppelingRol);
    return uit;
}

TEST(GebeurtenisrollenTest, TabellenVanRollenEnHunBetekenis)
{
    const auto& rollenMap = GebeurtenisRollenMap();
    const auto& volgordeMap = GebeurtenisRolVolgordeMap();
    // The sizes are fixed first with ASSERT, since the loop below looks up in the second table by
    // the keys of the first. Equal sizes plus every key found means both tables cover the same ten
    // events.
    ASSERT_EQ(rollenMap.size(), 10u);
    ASSERT_EQ(volgordeMap.size(), 10u);
    EXPECT_FALSE(rollenMap.contains(0) || rollenMap.contains(126) || volgordeMap.contains(0) || volgordeMap.contains(126));

    // The same roles per event in both tables; every event role exactly once overall.
    std::multiset<int> alle;
    // Within an event the roles go into sets, because the two tables hold their pairs in a
    // different shape and may list them in a different order. The overall collection is a
    // multiset, so a role that sits under two events shows up twice and fails the comparison.
    for (const auto& [token, paren] : rollenMap) {
        std::set<int> viaRollen;
        std::set<int> viaVolgorde;
        for (const auto& [roltoken, rol] : paren)
            viaRollen.insert(rol);
        for (const auto& [rol, plaats] : volgordeMap.at(token))
            viaVolgorde.insert(rol);
        EXPECT_EQ(viaRollen, viaVolgorde) << token;
        alle.insert(viaRollen.begin(), viaRollen.end());
    }
    // Roles 7 to 12 are all event-side roles; from 21 on just the odd numbers are, their even
    // neighbours being the reversed side. That makes 6 + 17 = 23 roles, which is also the sum of
    // the counts per event listed next.
    std::multiset<int> verwacht{7, 8, 9, 10, 11, 12};
    for (int r = 21; r <= 53; r += 2)
        verwacht.insert(r);
    EXPECT_EQ(alle, verwacht);
    const std::pair<int, size_t> aantallen[] = {{130, 1}, {125, 1}, {123, 2}, {277, 2}, {124, 2},
                                                {589, 3}, {15, 3},  {643, 3}, {591, 3}, {7, 3}};
    // Counting the raw entries closes a gap left by the sets above: a role listed twice within one
    // event would vanish in a set but still raise this size.
    for (const auto& [token, n] : aantallen)
        EXPECT_EQ(rollenMap.at(token).size(), n) << token;

    // Places within the event, also for the reversed role.
    const auto plaats = [&](int token, int rol) {
        // Falls through to 0 when the event does not list the role. The places checked here start
        // at 1, so 0 cannot be mistaken for a real place.
        for (const auto& [r, p] : volgordeMap.at(token))
            if (r == rol)
                return p;
        return 0;
    };
    EXPECT_EQ(plaats(589, 9), 3);
    EXPECT_EQ(plaats(7, 39), 2);
    EXPECT_EQ(plaats(123, 45), 1);
    // 46 is the reverse of 45 and stands in neither table, yet it must give the place of 45, which
    // is 1. A role that belongs to no event, such as 20, gives 0.
    EXPECT_EQ(positieInGebeurtenis(46), 1);
    EXPECT_EQ(positieInGebeurtenis(20), 0);

    const auto& betekenis = RolBetekenisMap();
    // 7 to 54 is 48 numbers; without 19 and 20 that leaves 46. Since the loop below finds all 46,
    // the size check also rules out any other key, 19 included, which is not tested by name.
    EXPECT_EQ(betekenis.size(), 46u);
    for (const int rol : {1, 2, 3, 20})
        EXPECT_FALSE(betekenis.contains(rol)) << rol;
    for (int rol = 7; rol <= 54; ++rol) {
        if (rol == 19 || rol == 20)
            continue;
        ASSERT_TRUE(betekenis.contains(rol)) << rol;
        // A role and its reverse describe the same part in the same event, so both must map to the
        // same pair. For example 7 and 13 both give (1, 5) in the list below.
        EXPECT_EQ(betekenis.at(rol), betekenis.at(omgekeerdeRol(rol))) << rol;
    }
    const std::tuple<int, int, int> waarden[] = {{7, 1, 5},   {8, 1, 7},  {9, 1, 1},  {33, 1, 3}, {39, 10, 10},
                                                 {41, 9, 10}, {45, 6, 5}, {51, 9, 6}, {53, 8, 8}, {13, 1, 5}};
    for (const auto& [rol, rolsoort, gebeurtenis] : waarden)
        EXPECT_EQ(betekenis.at(rol), std::make_pair(rolsoort, gebeurtenis)) << rol;
}

class FamilieKoppelingenTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use db and the ids
    // in f without checking them again.
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_TRUE(f.bouw(*db));
    }

    // Every answer of the link queries for every person of the family, as text.
    QString alleAntwoorden()
    {
        QString tekst;
        // Writes one line per query: the other person, role, kind, relation and relation date of
        // each link, in answer order. Certainty and sequence number are not in this text; a test
        // that cares about them has to compare the records themselves.
        const auto schrijf = [&tekst](const char* naam, const PersoonKoppelingVector& lijst) {
            tekst += QString::fromLatin1(naam) + u':';
            for (const ClsPersoonKoppeling& k : lijst)
                tekst += u' ' + QString::number(k.Koppeling.Persoon2Id) + u'/' + QString::number(k.Koppeling.KoppelingRol)
                    + u'/' + QString::number(k.Koppeling.Koppelingsoort) + u'/' + QString::number(k.Koppeling.RelatieId)
                    + u'/' + QString::number(k.DatumRelatie.waarde());
            tekst += u'\n';
        };
        for (const uint32_t p : f.personen()) {
            tekst += u"# "_s + QString::number(p) + u'\n';
            for (const int rol : {1, 2, 3})
                schrijf("rol", db->koppelingenVanPersoon(p, rol, false));
            schrijf("alle", db->koppelingenNaarPersoon(p));
            schrijf("A", db->koppelingenMetRollenA(p, 1000));
            schrijf("B", db->koppelingenMetRollenB(p, 1000));
            schrijf("geboorte", db->personenBijGeboorte(p));
            schrijf("overlijden", db->personenBijOverlijden(p));
            schrijf("C", db->koppelingenMetRollenC(p));
            schrijf("D", db->koppelingenMetRollenD(p));
            schrijf("E", db->koppelingenMetRollenE(p));
            schrijf("relaties", db->selectiePartnerKoppelingen(p));
            schrijf("nietbiologisch", db->nietBiologischeOuders(p));
            // The role 2 links are the person's parents, so this asks for the children of those
            // parents: the person together with brothers and sisters.
            schrijf("broers", db->kinderenVanPersonen(p, db->koppelingenVanPersoon(p, 2, false), false));
            tekst += QString::number(db->vader(p)) + u' ' + QString::number(db->moeder(p)) + u' '
                + QString::number(db->aantalKinderen(p)) + u'\n';
        }
        return tekst;
    }

    // Members are destroyed in reverse order of declaration, so the database goes before the test
    // tree that opened it. Keep boom above db.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    FamilieFixture f;
};

TEST_F(FamilieKoppelingenTest, ElkeKoppelingHeeftHaarOmgekeerdeAlsPaar)
{
    db->koppelingenVanPersoon(f.jan, Partner, false);   // brings r2's partner kind in line
    const std::vector<ClsKoppelingRecord> alle = db->koppelingen.records();
    ASSERT_EQ(alle.size(), 40u);   // 20 pairs, nothing left over from the changes of kind
    // The loop runs over a copy of all records, both halves of each pair included. Each half
    // therefore has to find the other, and a pair with one half missing fails whichever half is
    // left.
    for (const ClsKoppelingRecord& k : alle) {
        ClsKoppelingRecord omgekeerd = k;
        ClsDatabase::keerKoppelingOm(omgekeerd);
        // The position is searched with a turned copy, so this tests keerKoppelingOm and the index
        // together. -1 means not found, and the ASSERT stops before it could be used as a record
        // number.
        const int32_t positie = db->koppelingPositie(omgekeerd);
        ASSERT_NE(positie, -1) << k.Persoon1Id << "->" << k.Persoon2Id << " rol " << k.KoppelingRol;
        const ClsKoppelingRecord paar = db->koppelingen.record(positie);
        EXPECT_EQ(paar.Zekerheid, k.Zekerheid);
        EXPECT_EQ(paar.Volgorde, k.Volgorde);
        EXPECT_EQ(paar.RelatieId, k.RelatieId);
    }
}

TEST_F(FamilieKoppelingenTest, PartnersOudersEnKinderen)
{
    // Partners by the date of their relation; the church wedding dates r2 (kind 1).
    const PersoonKoppelingVector partners = db->koppelingenVanPersoon(f.jan, Partner, false);
    ASSERT_EQ(ids(partners), (std::vector<uint32_t>{f.marie, f.grietje}));
    // The meaning of Koppelingsoort depends on the role of the link. On this partner link 1 comes
    // from the church wedding, while on a parent link 1 means adoption, 3 step and 0 biological.
    EXPECT_EQ(partners[1].Koppeling.Koppelingsoort, 1);
    EXPECT_EQ(partners[1].DatumRelatie, ClsDatum::Maak(1, 9, 1932));
    EXPECT_EQ(db->doorloopKoppelingen(f.grietje, f.jan, Partner).Koppelingsoort, 1);   // the pair was rewritten

    // Parents: biological first, men before women, then the step mother.
    const PersoonKoppelingVector ouders = db->koppelingenVanPersoon(f.piet, Ouder, false);
    EXPECT_EQ(ids(ouders), (std::vector<uint32_t>{f.jan, f.marie, f.grietje}));
    EXPECT_EQ(ouders[2].Koppeling.Koppelingsoort, 3);
    EXPECT_EQ(ids(db->biologischeOuders(f.piet)), (std::vector<uint32_t>{f.jan, f.marie}));
    EXPECT_EQ(ids(db->stiefOuders(f.piet)), (std::vector<uint32_t>{f.grietje}));
    // Both of Sara's parents are adoptive, so the query for one kind and the one for everything
    // not biological must agree for her.
    EXPECT_EQ(ids(db->adoptieOuders(f.sara)), (std::vector<uint32_t>{f.jan, f.grietje}));
    EXPECT_EQ(ids(db->nietBiologischeOuders(f.sara)), (std::vector<uint32_t>{f.jan, f.grietje}));
    EXPECT_EQ(ids(db->adoptieOuders(f.lotte)), (std::vector<uint32_t>{f.anna}));
    EXPECT_EQ(db->doorloopKoppelingen(f.lotte, f.anna, Ouder).RelatieId, f.lotteGezin);
    EXPECT_TRUE(db->pleegOuders(f.piet).empty());
    EXPECT_TRUE(db->wettigeOuders(f.piet).empty());

    // Father and mother by kind.
    EXPECT_EQ(db->vader(f.piet), f.jan);
    EXPECT_EQ(db->moeder(f.piet), f.marie);
    EXPECT_EQ(db->moeder(f.klaas), f.grietje);
    // vader() looks at biological links alone. Sara has Jan as adoptive father, so the plain
    // question gives 0 and the next one, with kind 1, gives Jan.
    EXPECT_EQ(db->vader(f.sara), 0u);
    EXPECT_EQ(db->vaderVanSoort(f.sara, 1, 0), f.jan);
    // The last argument narrows the search to one person, and 0 leaves it open. Grietje is Sara's
    // adoptive mother and comes back; Marie is not, so the answer is 0 although a mother of that
    // kind exists.
    EXPECT_EQ(db->moederVanSoort(f.sara, 1, f.grietje), f.grietje);
    EXPECT_EQ(db->moederVanSoort(f.sara, 1, f.marie), 0u);
    EXPECT_EQ(db->moederVanSoort(f.piet, 3, 0), f.grietje);
    EXPECT_TRUE(db->isBiologischeOuder(f.jan, f.piet));
    EXPECT_FALSE(db->isBiologischeOuder(f.grietje, f.piet));
    // Kees is no parent of Piet at all, which must give the same plain no as a parent of another
    // kind.
    EXPECT_FALSE(db->isBiologischeOuder(f.kees, f.piet));
    EXPECT_EQ(db->aantalOudersVanSoort(f.piet, 0), 2);
    EXPECT_EQ(db->aantalOudersVanSoort(f.piet, 3), 1);

    // Children by their birth; the step and adopted children count too.
    EXPECT_EQ(ids(db->koppelingenVanPersoon(f.jan, Kind, false)), (std::vector<uint32_t>{f.piet, f.anna, f.klaas, f.sara}));
    EXPECT_EQ(db->aantalKinderen(f.grietje), 4);
    EXPECT_EQ(db->aantalKinderen(f.kees), 0);
    // The filter goes by the relation stored on the link itself. Piet hangs under r1 with Jan but
    // under r2 with Grietje, his step mother, so the same child appears in both answers for a
    // different parent.
    EXPECT_EQ(ids(db->koppelingenViaRelaties(f.jan, Kind, f.r1)), (std::vector<uint32_t>{f.piet, f.anna}));
    EXPECT_EQ(ids(db->koppelingenViaRelaties(f.grietje, Kind, f.r2)),
              (std::vector<uint32_t>{f.piet, f.anna, f.klaas, f.sara}));
    // Brothers and sisters through both parents, each once, the person among them.
    EXPECT_EQ(ids(db->kinderenVanPersonen(f.klaas, db->koppelingenVanPersoon(f.klaas, Ouder, false), false)),
              (std::vector<uint32_t>{f.piet, f.anna, f.klaas, f.sara}));
    // The brothers and sisters come from the parents passed in, not from the person. With no
    // parents the result is empty and does not even hold Jan himself.
    EXPECT_TRUE(db->kinderenVanPersonen(f.jan, {}, false).empty());

    // A link that does not exist comes back as a record with Persoon1Id 0. Other tests here rely
    // on that to see that a link is gone.
    EXPECT_EQ(db->doorloopKoppelingen(f.piet, f.kees, Ouder).Persoon1Id, 0u);
    EXPECT_TRUE(db->koppelingenVanPersoon(9999, Partner, false).empty());
}

TEST_F(FamilieKoppelingenTest, GetuigenEnAndereRollen)
{
    // Kees's baptism: the godparent (place 2) before the witness (place 3).
    const PersoonKoppelingVector doop = db->personenBijGeboorte(f.kees);
    // The order follows the place in the event and not the role number: Anna has role 27 at place
    // 2, Grietje role 11 at place 3. Sorting by role would turn the two around.
    EXPECT_EQ(ids(doop), (std::vector<uint32_t>{f.anna, f.grietje}));
    EXPECT_EQ(rollen(doop), (std::vector<int>{27, 11}));
    EXPECT_EQ(ids(db->koppelingenMetRollenA(f.kees, 11)), (std::vector<uint32_t>{f.grietje}));
    EXPECT_TRUE(db->koppelingenMetRollenA(f.kees, 1000).empty());   // own baptism witnesses are no testimony
    // The other side: a godparent is no witness, but had a part at another's event.
    EXPECT_EQ(rollen(db->koppelingenMetRollenC(f.anna)), (std::vector<int>{28}));
    EXPECT_TRUE(db->koppelingenMetRollenA(f.anna, 1000).empty());
    EXPECT_EQ(rollen(db->koppelingenMetRollenB(f.anna, 1000)), (std::vector<int>{28}));
    EXPECT_EQ(rollen(db->koppelingenMetRollenA(f.grietje, 1000)), (std::vector<int>{17}));

    // The marriage witness, stored under the couple's first partner, for either partner.
    for (const uint32_t partner : {f.piet, f.els}) {
        const PersoonKoppelingVector gezamenlijk = db->gemeenschappelijkeKoppelingen(partner, f.r3);
        EXPECT_EQ(ids(gezamenlijk), (std::vector<uint32_t>{f.klaas})) << partner;
        EXPECT_EQ(ids(db->selectiePartnerKoppelingen(partner)), (std::vector<uint32_t>{f.klaas})) << partner;
    }
    // Piet is a child in r1 and a partner in r3. Being linked to a relation as a child must not
    // bring up what its partners share.
    EXPECT_TRUE(db->gemeenschappelijkeKoppelingen(f.piet, f.r1).empty());
    EXPECT_TRUE(db->personenBijGeboorte(f.piet).empty());
    EXPECT_TRUE(db->personenBijOverlijden(f.piet).empty());
    EXPECT_EQ(rollen(db->koppelingenMetRollenE(f.klaas)), (std::vector<int>{13}));
    EXPECT_EQ(rollen(db->koppelingenMetRollenA(f.klaas, 1000)), (std::vector<int>{13}));

    // Jan's burial.
    EXPECT_EQ(rollen(db->personenBijOverlijden(f.jan)), (std::vector<int>{12}));
    // The same burial seen from the other side: query D finds Jan for Piet, while query C, which
    // returned the godparent role above, leaves burial roles out.
    EXPECT_EQ(ids(db->koppelingenMetRollenD(f.piet)), (std::vector<uint32_t>{f.jan}));
    EXPECT_TRUE(db->koppelingenMetRollenC(f.piet).empty());
}

TEST_F(FamilieKoppelingenTest, BewarenEnHeropenenVerandertNiets)
{
    // The answers are asked for before the records are copied, because a partner query can rewrite
    // the kind of a pair in the index. Taken the other way round, the copy could differ from what
    // is saved later.
    const QString eerst = alleAntwoorden();
    const std::vector<ClsKoppelingRecord> records = db->koppelingen.records();
    // Asking again changes neither the answers nor the index.
    EXPECT_EQ(alleAntwoorden(), eerst);
    ASSERT_EQ(db->koppelingen.records().size(), records.size());
    ASSERT_TRUE(db->bewaarStamboom());
    // The old database is released before the new one opens. Assigning the result of open()
    // directly would open the tree while the first object still existed, as the right-hand side is
    // evaluated first.
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    const std::vector<ClsKoppelingRecord> heropend = db->koppelingen.records();
    ASSERT_EQ(heropend.size(), records.size());
    // Compares the bytes of each record at the same position, so the order of the index has to
    // survive the file as well as the contents.
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(std::memcmp(&heropend[i], &records[i], sizeof(ClsKoppelingRecord)), 0) << i;
    EXPECT_EQ(alleAntwoorden(), eerst);
}

TEST_F(FamilieKoppelingenTest, ZekerheidEnVolgordeInBeideRichtingen)
{
    ClsKoppelingRecord k = db->doorloopKoppelingen(f.piet, f.grietje, Ouder);
    k.Zekerheid = 2;
    db->wijzigKoppelingZekerheid(k);
    // The change was made through the child's link and is read back through the parent's. Both
    // halves must be written, or the certainty would depend on the side from which one looks.
    EXPECT_EQ(db->doorloopKoppelingen(f.grietje, f.piet, Kind).Zekerheid, 2);
    k.Zekerheid = 3;
    db->wijzigKoppelingZekerheid(k);   // found again: certainty is no part of the key
    EXPECT_EQ(db->doorloopKoppelingen(f.piet, f.grietje, Ouder).Zekerheid, 3);
    EXPECT_EQ(db->doorloopKoppelingen(f.grietje, f.piet, Kind).Zekerheid, 3);

    ClsKoppelingRecord partner = db->doorloopKoppelingen(f.piet, f.els, Partner);
    partner.Volgorde = 7;
    db->wijzigKoppelingVolgorde(partner);
    EXPECT_EQ(db->doorloopKoppelingen(f.els, f.piet, Partner).Volgorde, 7);

    // A copy with another kind locates nothing: nothing changes.
    const std::vector<ClsKoppelingRecord> voor = db->koppelingen.records();
    ClsKoppelingRecord anders = db->doorloopKoppelingen(f.kees, f.piet, Ouder);
    // The kind does take part in finding a link, unlike certainty. A caller that changes the kind
    // in its copy first can no longer reach the stored pair with it.
    anders.Koppelingsoort = 4;
    anders.Zekerheid = 1;
    db->wijzigKoppelingZekerheid(anders);
    const std::vector<ClsKoppelingRecord> na = db->koppelingen.records();
    ASSERT_EQ(na.size(), voor.size());
    for (size_t i = 0; i < na.size(); ++i)
        EXPECT_EQ(na[i].Zekerheid, voor[i].Zekerheid);
}

TEST_F(FamilieKoppelingenTest, KindNaarEenAndereRelatie)
{
    // Jan has Piet twice as his own child (r1 and r2); one link in r1 remains, the step
    // link of Grietje stays.
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(f.jan, f.piet, Kind, f.r2), false, true, true));
    // The link passed in names r2 and the target is r1, where Jan already has Piet. The two must
    // merge into one, so Jan appears once among the parents below and his link names r1.
    EXPECT_TRUE(db->koppelKindAanRelatie(koppeling(f.jan, f.piet, Kind, f.r2), f.r1));
    const PersoonKoppelingVector ouders = db->koppelingenVanPersoon(f.piet, Ouder, false);
    EXPECT_EQ(ids(ouders), (std::vector<uint32_t>{f.jan, f.marie, f.grietje}));
    EXPECT_EQ(db->doorloopKoppelingen(f.piet, f.jan, Ouder).RelatieId, f.r1);
    // Without a link yet, it only adds one.
    EXPECT_TRUE(db->koppelKindAanRelatie(koppeling(f.els, f.lotte, Kind, 0, 3), f.r3));
    EXPECT_EQ(db->doorloopKoppelingen(f.lotte, f.els, Ouder).Koppelingsoort, 3);
}

TEST_F(FamilieKoppelingenTest, EenMisluktWijzigenVanDeSoortBehoudtDeKoppeling)
{
    ClsKoppelingRecord k = db->doorloopKoppelingen(f.sara, f.jan, Ouder);
    {
        // The removal writes the index, the add of the changed pair fails to.
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        // Changing the kind removes the old pair and adds a new one, and each step replaces the
        // index file by a rename. Failing the second rename hits the moment when the old pair is
        // already gone.
        fouten.faalBij(FoutBestandsdiensten::Stap::HernoemOver, 2);
        TijdelijkeBestandsdiensten actief(fouten);
        EXPECT_FALSE(db->wijzigKoppelingsoort(k, 4));
    }
    // After the failure the old pair must be back in both directions, and the caller's record must
    // still hold the old kind. A k that already said 4 would no longer find the link in the index.
    EXPECT_EQ(k.Koppelingsoort, 1);
    EXPECT_EQ(db->doorloopKoppelingen(f.sara, f.jan, Ouder).Koppelingsoort, 1);
    EXPECT_EQ(db->doorloopKoppelingen(f.jan, f.sara, Kind).Koppelingsoort, 1);

    // A change of role moves the pair.
    ClsKoppelingRecord getuige = db->doorloopKoppelingen(f.kees, f.grietje, 11);
    ASSERT_TRUE(db->wijzigKoppelingRol(getuige, 9));
    // Role 9 has 15 as its reverse, 11 has 17. Finding 15 and no longer finding 17 shows that the
    // witness's half moved along and that no old half stayed behind.
    EXPECT_EQ(db->doorloopKoppelingen(f.grietje, f.kees, 15).Persoon1Id, f.grietje);
    EXPECT_EQ(db->doorloopKoppelingen(f.grietje, f.kees, 17).Persoon1Id, 0u);
}

// Answers the person selection dialog with a preset position.
class KeuzeVensters : public ClsVensteraanroepen {
public:
    explicit KeuzeVensters(int keuze) : m_keuze(keuze) {}
    // The answer is an index into the offered names, counted from 0, or -1 for a dialog closed
    // without a choice. The titles add up over calls, so a test can see how often the dialog came;
    // the names are those of the latest call.
    int kiesPersoon(const QString& titel, const QStringList& keuzes) override
    {
        titels.append(titel);
        aangeboden = keuzes;
        return m_keuze;
    }
    QStringList titels;
    QStringList aangeboden;

private:
    int m_keuze;
};

// Works on a tree without the family of FamilieFixture, so each test builds just the parents,
// kinds and relations its case needs.
class OuderkoppelingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
    }
    uint32_t persoon(const QString& voornaam, uint8_t geslacht)
    {
        // The record goes in with id 0 and the id given on adding is returned. All persons share
        // one surname, which is why the expected questions read like "Truus Bakker".
        return db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, voornaam, geslacht), false);
    }
    // Reads the link afresh from the child's side. Changing a parent link can change its kind and
    // relation, so a copy taken earlier may no longer match the index.
    ClsKoppelingRecord ouderlink(uint32_t kind, uint32_t ouder) { return db->doorloopKoppelingen(kind, ouder, Ouder); }
    // Keeps just the information messages, in the order they came. They add up over the whole
    // test, so a size check after a refusal also shows that no further message was given.
    QStringList informatie()
    {
        QStringList uit;
        for (const auto& m : boom.diensten().meldingen())
            if (m.soort == Meldingsoort::Informatie)
                uit.append(m.tekst);
        return uit;
    }

    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(OuderkoppelingTest, BiologischWordtIetsAnders)
{
    const uint32_t vader = persoon(u"Henk"_s, P::Man);
    const uint32_t moeder = persoon(u"Truus"_s, P::Vrouw);
    const uint32_t kind = persoon(u"Bram"_s, P::Man);
    const uint32_t r = trouw(*db, vader, moeder);
    // The namespace is needed here: the local variable kind hides the function of the same name.
    Databasetest::kind(*db, kind, vader, r);
    Databasetest::kind(*db, kind, moeder, r);

    ClsKoppelingRecord k = ouderlink(kind, vader);
    // Asking for the kind the link already has counts as success and must return before anything
    // is split, or the parents would lose their shared relation for nothing.
    EXPECT_TRUE(db->wijzigOuderKoppeling(k, vader, kind, 0));   // the kind it has
    const ClsRelatieRecord relatieVoor = db->leesRelatie(r, false);
    ASSERT_TRUE(db->wijzigOuderKoppeling(k, vader, kind, 1));
    // Each parent keeps the child in a family of its own; the relation is untouched.
    const ClsKoppelingRecord vanVader = ouderlink(kind, vader);
    const ClsKoppelingRecord vanMoeder = ouderlink(kind, moeder);
    EXPECT_EQ(vanVader.Koppelingsoort, 1);
    EXPECT_EQ(vanMoeder.Koppelingsoort, 0);
    // A shared relation stands for a couple with their child. Once the father is adoptive the two
    // no longer form that couple for Bram, so neither link may still name r.
    EXPECT_NE(vanVader.RelatieId, r);
    EXPECT_NE(vanMoeder.RelatieId, r);
    EXPECT_NE(vanVader.RelatieId, vanMoeder.RelatieId);
    // The record passed in is updated along with the index, relation included, so the caller can
    // go on working with k.
    EXPECT_EQ(k.RelatieId, vanVader.RelatieId);
    EXPECT_EQ(db->leesRelatie(r, false).naarBytes(), relatieVoor.naarBytes());
    // Adoption to step: only the kind changes.
    k = ouderlink(kind, vader);
    ASSERT_TRUE(db->wijzigOuderKoppeling(k, vader, kind, 3));
    EXPECT_EQ(ouderlink(kind, vader).Koppelingsoort, 3);
    EXPECT_EQ(ouderlink(kind, vader).RelatieId, vanVader.RelatieId);

    // Three biological parents: nothing changes, and that counts as done.
    const uint32_t derde = persoon(u"Ria"_s, P::Vrouw);
    const uint32_t ander = persoon(u"Tim"_s, P::Man);
    Databasetest::kind(*db, ander, vader, r);
    Databasetest::kind(*db, ander, moeder, r);
    Databasetest::kind(*db, ander, derde, r);
    ClsKoppelingRecord drie = ouderlink(ander, derde);
    // True does not mean that the kind changed: with three biological parents the request for kind
    // 2 is passed over and the link stays 0. Code that needs the new kind must read the link
    // again.
    EXPECT_TRUE(db->wijzigOuderKoppeling(drie, derde, ander, 2));
    EXPECT_EQ(ouderlink(ander, derde).Koppelingsoort, 0);
}

TEST_F(OuderkoppelingTest, WeigeringenBijBiologischMaken)
{
    const uint32_t moeder = persoon(u"Truus"_s, P::Vrouw);
    const uint32_t stiefmoeder = persoon(u"Kim"_s, P::Vrouw);
    const uint32_t onbekend = persoon(u"X"_s, P::GeslachtOnbekend);
    const uint32_t vader = persoon(u"Henk"_s, P::Man);
    const uint32_t kind = persoon(u"Bram"_s, P::Man);
    const uint32_t gezin = db->nieuwRelatieRecord();
    Databasetest::kind(*db, kind, moeder, gezin);
    Databasetest::kind(*db, kind, stiefmoeder, gezin, 3);
    Databasetest::kind(*db, kind, onbekend, gezin, 2);

    ClsKoppelingRecord k = ouderlink(kind, stiefmoeder);
    // Truus already fills the place of biological mother, so Kim cannot move from step to
    // biological. The refusal leaves the link alone and tells the user why.
    EXPECT_FALSE(db->wijzigOuderKoppeling(k, stiefmoeder, kind, 0));
    EXPECT_EQ(informatie(), QStringList{u"Er is al een biologische moeder aanwezig."_s});
    k = ouderlink(kind, onbekend);
    // A person of unknown sex fits neither as father nor as mother. This is refused silently, so
    // the message count stays at the one from Kim.
    EXPECT_FALSE(db->wijzigOuderKoppeling(k, onbekend, kind, 0));
    EXPECT_EQ(informatie().size(), 1);   // no message for an unknown sex
    EXPECT_EQ(ouderlink(kind, stiefmoeder).Koppelingsoort, 3);
    EXPECT_EQ(ouderlink(kind, onbekend).Koppelingsoort, 2);

    // The other biological parent is a partner in a childless relation.
    const uint32_t r = trouw(*db, vader, moeder);
    ClsRelatieRecord relatie = db->leesRelatie(r, false);
    relatie.ZetKinderloos(true);
    ASSERT_TRUE(db->bewaarRelatie(relatie, false));
    Databasetest::kind(*db, kind, vader, gezin, 1);
    k = ouderlink(kind, vader);
    // Making Henk biological would give him and Truus a child together while their relation is
    // marked childless. The link was placed in another relation on purpose: the check has to find
    // the couple through their partner link.
    EXPECT_FALSE(db->wijzigOuderKoppeling(k, vader, kind, 0));
    EXPECT_EQ(informatie().last(), u"De relatie met de andere biologische ouder is kinderloos"_s);
    EXPECT_EQ(ouderlink(kind, vader).Koppelingsoort, 1);
}

TEST_F(OuderkoppelingTest, DeAndereBiologischeOuderWordtPartner)
{
    const uint32_t vader = persoon(u"Henk"_s, P::Man);
    const uint32_t oudePartner = persoon(u"Ans"_s, P::Vrouw);
    const uint32_t moeder = persoon(u"Truus"_s, P::Vrouw);
    const uint32_t kind = persoon(u"Bram"_s, P::Man);
    // This earlier marriage matters for the sequence number: it makes Truus the second partner, so
    // her link must get 2.
    ASSERT_NE(trouw(*db, vader, oudePartner), 0u);
    const uint32_t gezin = db->nieuwRelatieRecord();
    Databasetest::kind(*db, kind, moeder, gezin);
    Databasetest::kind(*db, kind, vader, gezin, 3);

    ClsKoppelingRecord k = ouderlink(kind, vader);
    // The mother's link names a relation that has no partners yet. It can serve as the relation of
    // the couple, so it is filled in and both child links keep their number.
    ASSERT_TRUE(db->wijzigOuderKoppeling(k, vader, kind, 0));
    const ClsKoppelingRecord partner = db->doorloopKoppelingen(vader, moeder, Partner);
    ASSERT_EQ(partner.Persoon1Id, vader);
    EXPECT_EQ(partner.RelatieId, gezin);
    EXPECT_EQ(partner.Volgorde, 2);   // one partner before
    const ClsRelatieRecord relatie = db->leesRelatie(gezin, false);
    EXPECT_EQ(relatie.Persoon1Id, vader);
    EXPECT_EQ(relatie.Persoon2Id, moeder);
    EXPECT_EQ(relatie.Relatievorm(), 5u);
    EXPECT_EQ(ouderlink(kind, vader).Koppelingsoort, 0);
    EXPECT_EQ(ouderlink(kind, vader).RelatieId, gezin);
    EXPECT_EQ(db->vader(kind), vader);

    // The mother's child link names her relation with a third man: the couple gets a
    // fresh relation and both child links move to it; the other relation stays as it was.
    const uint32_t derde = persoon(u"Gert"_s, P::Man);
    const uint32_t moeder2 = persoon(u"Els"_s, P::Vrouw);
    const uint32_t kind2 = persoon(u"Joost"_s, P::Man);
    const uint32_t ander = trouw(*db, derde, moeder2);
    const ClsRelatieRecord anderVoor = db->leesRelatie(ander, false);
    Databasetest::kind(*db, kind2, moeder2, ander);
    Databasetest::kind(*db, kind2, vader, ander, 1);
    ClsKoppelingRecord k2 = ouderlink(kind2, vader);
    // Here the relation on the child links already belongs to Gert and Els. Filling it in as
    // before would overwrite their record, which the byte comparison below would show.
    ASSERT_TRUE(db->wijzigOuderKoppeling(k2, vader, kind2, 0));
    const uint32_t nieuw = ouderlink(kind2, vader).RelatieId;
    EXPECT_NE(nieuw, ander);
    EXPECT_EQ(ouderlink(kind2, moeder2).RelatieId, nieuw);
    EXPECT_EQ(db->leesRelatie(nieuw, false).Persoon2Id, moeder2);
    EXPECT_EQ(db->leesRelatie(ander, false).naarBytes(), anderVoor.naarBytes());
    EXPECT_EQ(db->doorloopKoppelingen(vader, moeder2, Partner).RelatieId, nieuw);
}

TEST_F(OuderkoppelingTest, EenPartnerAlsTweedeOuder)
{
    const uint32_t vader = persoon(u"Henk"_s, P::Man);
    const uint32_t partner = persoon(u"Truus"_s, P::Vrouw);
    const uint32_t kind = persoon(u"Bram"_s, P::Man);
    const uint32_t r = trouw(*db, vader, partner);
    Databasetest::kind(*db, kind, vader, db->nieuwRelatieRecord(), 1);

    // The answer must be set before the call, because the question is asked while
    // wijzigOuderKoppeling runs.
    boom.diensten().antwoord(Antwoord::Ja);
    ClsKoppelingRecord k = ouderlink(kind, vader);
    ASSERT_TRUE(db->wijzigOuderKoppeling(k, vader, kind, 0));
    ASSERT_EQ(boom.diensten().vragen().size(), 1);
    EXPECT_EQ(boom.diensten().vragen().front().tekst, u"Ook koppelen aan Truus Bakker (de partner van Henk Bakker)?"_s);
    const ClsKoppelingRecord vanMoeder = db->doorloopKoppelingen(partner, kind, Kind);
    EXPECT_EQ(vanMoeder.RelatieId, r);
    EXPECT_EQ(vanMoeder.Volgorde, int32_t(kind));
    // The father's link started in a relation of its own. After the yes it moves to r, the
    // marriage, where the new link of the mother stands too, so both parents share one relation
    // again.
    EXPECT_EQ(ouderlink(kind, vader).RelatieId, r);
    // moeder() counts biological links alone, so this also shows that the partner was linked with
    // kind 0 and not with the kind the father had before.
    EXPECT_EQ(db->moeder(kind), partner);

    // A child with an adoptive father: the mother's partners are not offered.
    const uint32_t adoptiefvader = persoon(u"Piet"_s, P::Man);
    const uint32_t dochter = persoon(u"Lies"_s, P::Vrouw);
    const uint32_t gezin = db->nieuwRelatieRecord();
    Databasetest::kind(*db, dochter, adoptiefvader, gezin, 1);
    Databasetest::kind(*db, dochter, partner, gezin, 3);
    ClsKoppelingRecord stief = ouderlink(dochter, partner);
    ASSERT_TRUE(db->wijzigOuderKoppeling(stief, partner, dochter, 0));
    // The questions add up over the test, so 1 is still the one about Truus. Truus does have Henk
    // as partner, yet he may not be offered, as Lies already has a father by adoption.
    EXPECT_EQ(boom.diensten().vragen().size(), 1);
    EXPECT_EQ(ouderlink(dochter, partner).Koppelingsoort, 0);
    EXPECT_EQ(ouderlink(dochter, partner).RelatieId, gezin);
}

TEST_F(OuderkoppelingTest, KeuzeUitMeerderePartners)
{
    const uint32_t vader = persoon(u"Henk"_s, P::Man);
    const uint32_t eerste = persoon(u"Ans"_s, P::Vrouw);
    const uint32_t tweede = persoon(u"Truus"_s, P::Vrouw);
    const uint32_t kind = persoon(u"Bram"_s, P::Man);
    trouw(*db, vader, eerste, ClsDatum::Maak(1, 1, 1950));
    const uint32_t r2 = trouw(*db, vader, tweede, ClsDatum::Maak(1, 1, 1960));
    Databasetest::kind(*db, kind, vader, db->nieuwRelatieRecord(), 2);

    {
        // Yes, then the dialog is closed without a choice: nothing changes.
        KeuzeVensters vensters(-1);
        // Replaces the window calls within this block but passes on the user services of the tree,
        // so the prepared yes and the recorded questions still go through boom.
        const ClsTestdiensten diensten({.gebruikersdiensten = &boom.diensten(), .vensteraanroepen = &vensters});
        boom.diensten().antwoord(Antwoord::Ja);
        ClsKoppelingRecord k = ouderlink(kind, vader);
        // Closing the dialog is a choice of the user and no failure, hence true. The kind stays 2,
        // so the change waits for the second parent to be settled before anything is written.
        EXPECT_TRUE(db->wijzigOuderKoppeling(k, vader, kind, 0));
        EXPECT_EQ(boom.diensten().vragen().last().tekst, u"Ook koppelen aan een van de partners van Henk Bakker?"_s);
        EXPECT_EQ(vensters.titels, QStringList{u"Tweede ouder selecteren"_s});
        EXPECT_EQ(vensters.aangeboden, (QStringList{u"Ans Bakker"_s, u"Truus Bakker"_s}));
        EXPECT_EQ(ouderlink(kind, vader).Koppelingsoort, 2);
    }
    {
        // Index 1 in the offered list of Ans and Truus is Truus, so she becomes the mother and the
        // father's link moves to r2, their marriage.
        KeuzeVensters vensters(1);
        const ClsTestdiensten diensten({.gebruikersdiensten = &boom.diensten(), .vensteraanroepen = &vensters});
        boom.diensten().antwoord(Antwoord::Ja);
        ClsKoppelingRecord k = ouderlink(kind, vader);
        ASSERT_TRUE(db->wijzigOuderKoppeling(k, vader, kind, 0));
        EXPECT_EQ(db->moeder(kind), tweede);
        EXPECT_EQ(ouderlink(kind, vader).RelatieId, r2);
    }
}

TEST_F(FamilieKoppelingenTest, TheGenerationOrderReadsTheLinksAgainOnceTheyChangedAndOnlyThen)
{
    // The sort columns are a global setting, so the old value is kept to be put back at the end.
    const auto oudeSortering = Nsprogrammasettings::PersonsListColumnSort;
    Nsprogrammasettings::PersonsListColumnSort.fill(0);
    Nsprogrammasettings::PersonsListColumnSort[0] = 18;   // the generation column, then the surname
    Nsprogrammasettings::PersonsListColumnSort[1] = 3;
    // The list's ids beside those of a sort with every person's values taken afresh.
    const auto volgorde = [&] {
        std::vector<uint32_t> lijst;
        db->personen.voorElk([&](const ClsPersoonRecord& p) { lijst.push_back(p.Id); });
        return lijst;
    };
    // Builds the expected order from nothing: a new comparator holds no values from before a
    // change, and it sorts a copy, so the list under test stays untouched. The values of all
    // persons are taken in before std::sort starts, as that call works with a copy of the
    // comparator.
    const auto vers = [&] {
        const QList<int32_t> velden = Nsprogrammasettings::BuildPersonSortFields();
        const std::vector<int32_t> sleutels(velden.begin(), velden.end());
        ClsPersoonVergelijk vergelijk(&sleutels, 1, db.get());
        std::vector<ClsPersoonRecord> records = db->personen.records();
        for (const ClsPersoonRecord& p : records)
            vergelijk.neemOp(p);
        std::sort(records.begin(), records.end(), vergelijk);
        std::vector<uint32_t> lijst;
        for (const ClsPersoonRecord& p : records)
            lijst.push_back(p.Id);
        return lijst;
    };
    db->sorteerPersonen();
    ASSERT_EQ(volgorde(), vers());

    // An edit moves the person among values the links still give.
    const auto hernoem = [&](uint32_t id, const QString& naam) {
        const ClsPersoonRecord oud = db->kopieerPersoon(id);
        ClsPersoonRecord nieuw = oud;
        nieuw.AchternaamId = int32_t(db->achternamen.tekstId(naam, true));
        ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    };
    // No link changed, so Els keeps her generation value and moves by surname alone. Values kept
    // from the last sort are still right here.
    hernoem(f.els, u"Aalders"_s);
    EXPECT_EQ(volgorde(), vers());

    // Klaas becomes Lotte's child: her descendants and his ancestors change, and the next
    // order reads them.
    const std::vector<uint32_t> voor = volgorde();
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(f.klaas, f.lotte, 2, f.lotteGezin), true, true, true));
    EXPECT_EQ(volgorde(), vers());
    // Without this check the comparison above would prove little: had the link left the order
    // alone, a list sorted on old values would pass too.
    EXPECT_NE(volgorde(), voor) << "the link changed the generation values";
    // Two more edits after the link, to show that the list goes on with the new values and does
    // not fall back on those from before Klaas became Lotte's child.
    hernoem(f.sara, u"Zegers"_s);
    hernoem(f.lotte, u"Bakker"_s);
    EXPECT_EQ(volgorde(), vers());

    // A new person without links, placed by the order; then a link made without sorting the
    // list, after which an addition sorts it.
    ClsPersoonRecord nieuw = maakPersoon(*db, 0, u"Mulder"_s, u"Nina"_s, ClsPersoonRecord::Vrouw);
    ASSERT_NE(db->voegPersoonToe(nieuw, false), 0u);
    EXPECT_EQ(volgorde(), vers());
    // The first flag is false here, where it was true for Klaas's link, so the list is left
    // unsorted. The next check makes sure that it really is out of order now.
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(f.els, f.kees, 2, f.r3), false, true, true));
    ASSERT_NE(vers(), volgorde()) << "the link changes the order the list should have";
    ClsPersoonRecord nog = maakPersoon(*db, 0, u"Mulder"_s, u"Otto"_s, ClsPersoonRecord::Man);
    // Placing Otto in a list sorted on old values would put him, or others, in the wrong spot. The
    // addition must notice the changed links and sort the whole list, not just insert one person.
    ASSERT_NE(db->voegPersoonToe(nog, false), 0u);
    EXPECT_EQ(volgorde(), vers());
    Nsprogrammasettings::PersonsListColumnSort = oudeSortering;
}

} // namespace
