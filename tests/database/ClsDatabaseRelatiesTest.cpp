#include "database/ClsDatabase.h"

#include "database/DatabaseTesthulp.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/NsThreadId.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class RelatiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        man = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        vrouw = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, ClsPersoonRecord::Vrouw), false);
    }
    ClsRelatieRecord relatie(uint32_t id)
    {
        ClsRelatieRecord r;
        r.Init(id);
        r.Persoon1Id = man;
        r.Persoon2Id = vrouw;
        return r;
    }
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t man = 0;
    uint32_t vrouw = 0;
};

TEST_F(RelatiesTest, LezenSchrijvenEnBewaren)
{
    const ClsRelatieRecord onbekend = db->leesRelatie(12345, false);
    EXPECT_EQ(onbekend.RelatieId, 0u);
    EXPECT_EQ(onbekend.Relatievorm(), ClsRelatieRecord::OnbekendeRelatie);

    ClsRelatieRecord r = relatie(db->nieuwRelatieRecord());
    r.DatumAanvangRelatie = ClsDatum::Maak(2, 6, 1900);
    ASSERT_TRUE(db->schrijfRelatie(r, false));
    EXPECT_EQ(db->relaties.aantal(), 1u);
    // An id already in the index is left alone.
    ClsRelatieRecord ander = r;
    ander.DatumAanvangRelatie = ClsDatum();
    EXPECT_TRUE(db->schrijfRelatie(ander, true));
    EXPECT_EQ(db->leesRelatie(r.RelatieId, false).DatumAanvangRelatie, r.DatumAanvangRelatie);
    EXPECT_TRUE(db->kopieerPersoon(man).DatumRecordAangepast.isLeeg());

    EXPECT_TRUE(db->bewaarRelatie(r, true));   // equal: nothing written, nobody stamped
    EXPECT_TRUE(db->kopieerPersoon(man).DatumRecordAangepast.isLeeg());
    r.ZetKinderloos(true);
    EXPECT_TRUE(db->bewaarRelatie(r, true));
    EXPECT_TRUE(db->relatieIsKinderloos(r.RelatieId));
    EXPECT_FALSE(db->kopieerPersoon(man).DatumRecordAangepast.isLeeg());
    EXPECT_FALSE(db->relatieIsKinderloos(99));

    // An id that is new makes bewaarRelatie add it.
    const ClsRelatieRecord tweede = relatie(db->nieuwRelatieRecord());
    EXPECT_TRUE(db->bewaarRelatie(tweede, false));
    EXPECT_EQ(db->relaties.aantal(), 2u);
    EXPECT_NE(db->nieuwRelatieRecord(), tweede.RelatieId);

    db->verwijderHuwelijk(man, vrouw, r.RelatieId);
    EXPECT_EQ(db->leesRelatie(r.RelatieId, false).RelatieId, 0u);
    db->verwijderHuwelijk(man, vrouw, 4242);
    const QString log = logTekst();
    EXPECT_TRUE(log.contains(u"Verwijder huwelijk ID "_s + QString::number(r.RelatieId)));
    EXPECT_TRUE(log.contains(u"Niet gevonden"_s));
}

// Whether a relation or a link of the tree names the relation id; and one past the highest
// id they name.
bool relatieIdInGebruik(const ClsDatabase& db, uint32_t id)
{
    for (const ClsRelatieIndexRecord& r : db.relatieIndex.records())
        if (r.RelatieId == id)
            return true;
    for (const ClsKoppelingRecord& k : db.koppelingen.records())
        if (k.RelatieId == id)
            return true;
    return false;
}

uint32_t voorbijHetHoogsteRelatieId(const ClsDatabase& db)
{
    uint32_t hoogste = 0;
    for (const ClsRelatieIndexRecord& r : db.relatieIndex.records())
        hoogste = std::max(hoogste, r.RelatieId);
    for (const ClsKoppelingRecord& k : db.koppelingen.records())
        hoogste = std::max(hoogste, k.RelatieId);
    return hoogste + 1;
}

TEST_F(RelatiesTest, NieuwRelatieRecordGoesPastTheIdsAClockNumberedImportUsedAlsoAfterAReopen)
{
    // An import of an earlier run numbered its relations and its families of one parent
    // from that run's clock, past the current second, with a gap between them.
    const uint32_t t = uint32_t(QDateTime::currentSecsSinceEpoch()) + 1000;
    const uint32_t kind1 = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s), false);
    const uint32_t kind2 = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Klaas"_s), false);
    for (const uint32_t id : {t + 1, t + 2, t + 5}) {
        ASSERT_TRUE(db->schrijfRelatie(relatie(id), false));
        ASSERT_TRUE(db->voegKoppelingToe(koppeling(man, vrouw, 1, id), false, true, true));
    }
    // Children of one parent: ids that no relation record holds, one in the gap and one
    // past every relation.
    kind(*db, kind1, vrouw, t + 3);
    kind(*db, kind2, man, t + 7);
    const uint32_t voorbij = voorbijHetHoogsteRelatieId(*db);
    ASSERT_EQ(voorbij, t + 8);

    // Drawn without being stored, each is still new.
    EXPECT_EQ(db->nieuwRelatieRecord(), voorbij);
    EXPECT_EQ(db->nieuwRelatieRecord(), voorbij + 1);

    ASSERT_TRUE(db->bewaarStamboom());
    const uint32_t relaties = db->relatieIndex.aantal();
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    ASSERT_EQ(db->relatieIndex.aantal(), relaties);
    const uint32_t eerste = db->nieuwRelatieRecord();
    EXPECT_EQ(eerste, voorbij);
    ASSERT_TRUE(db->schrijfRelatie(relatie(eerste), false));
    const uint32_t tweede = db->nieuwRelatieRecord();
    EXPECT_EQ(tweede, eerste + 1);
    EXPECT_FALSE(relatieIdInGebruik(*db, tweede));
}

TEST_F(RelatiesTest, NieuwRelatieRecordGivesNoIdThatARelationOrLinkNamesAfterDeletes)
{
    const uint32_t kind1 = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s), false);
    const uint32_t r1 = trouw(*db, man, vrouw);
    const uint32_t eenOuder = db->nieuwRelatieRecord();
    kind(*db, kind1, vrouw, eenOuder);
    const uint32_t r2 = trouw(*db, man, vrouw);
    ASSERT_TRUE(r1 && r2);
    std::set<uint32_t> gegeven{r1, eenOuder, r2};
    EXPECT_EQ(gegeven.size(), 3u);

    // The highest relation goes; the child of one parent keeps its id.
    db->verwijderHuwelijk(man, vrouw, r2);
    ASSERT_TRUE(db->verwijderKoppeling(koppeling(man, vrouw, 1, r2), false));
    const uint32_t naVerwijderen = db->nieuwRelatieRecord();
    EXPECT_FALSE(relatieIdInGebruik(*db, naVerwijderen));
    EXPECT_TRUE(gegeven.insert(naVerwijderen).second) << "an id given before in this run came again";

    // After a reopen the id past the highest in use: the deleted one, which nothing names.
    ASSERT_TRUE(db->bewaarStamboom());
    const uint32_t relaties = db->relatieIndex.aantal();
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    ASSERT_EQ(db->relatieIndex.aantal(), relaties);
    const uint32_t naHeropenen = db->nieuwRelatieRecord();
    EXPECT_EQ(naHeropenen, voorbijHetHoogsteRelatieId(*db));
    EXPECT_FALSE(relatieIdInGebruik(*db, naHeropenen));
    EXPECT_NE(naHeropenen, eenOuder);
}

TEST_F(RelatiesTest, NieuwRelatieRecordLooksForAFreeIdWhenTheIdsInUseReachTheTop)
{
    // A tree that holds the top ids (a damaged or foreign file): the new ids stay within the
    // signed range and meet no id in use, also one that comes in between two draws.
    const uint32_t kind1 = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s), false);
    for (const uint32_t id : {2u, ClsRelatieStore::HoogsteRelatieId, 0xFFFFFFFFu})
        ASSERT_TRUE(db->schrijfRelatie(relatie(id), false));
    kind(*db, kind1, vrouw, 1);
    kind(*db, kind1, man, 4);
    EXPECT_EQ(db->nieuwRelatieRecord(), 3u);
    EXPECT_EQ(db->nieuwRelatieRecord(), 5u);
    ASSERT_TRUE(db->schrijfRelatie(relatie(6), false));
    EXPECT_EQ(db->nieuwRelatieRecord(), 7u);
    EXPECT_TRUE(logTekst().contains(u"een vrij nummer wordt gezocht"_s));

    ASSERT_TRUE(db->bewaarStamboom());
    const uint32_t relaties = db->relatieIndex.aantal();
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    ASSERT_EQ(db->relatieIndex.aantal(), relaties);
    const uint32_t id = db->nieuwRelatieRecord();
    EXPECT_FALSE(relatieIdInGebruik(*db, id));
    EXPECT_LE(id, ClsRelatieStore::HoogsteRelatieId);
}

TEST_F(RelatiesTest, PrivacyVanEenRelatie)
{
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    ClsRelatieRecord r = relatie(db->nieuwRelatieRecord());
    r.DatumAanvangRelatie = ClsDatum::Maak(2, 6, 2001);
    r.NotitieIdRelatie = 5;
    ASSERT_TRUE(db->schrijfRelatie(r, false));
    const uint32_t thread = NsThreadId::huidig();
    const auto vorige = Nskestrum::ThreadRoles.zet(thread, 0);
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.PublishNothing = false;
    const ClsRelatieRecord leeg = db->leesRelatie(r.RelatieId, true);
    EXPECT_EQ(leeg.RelatieId, 0u);
    EXPECT_EQ(leeg.Relatievorm(), ClsRelatieRecord::OnbekendeRelatie);
    privacy.PublishName = true;
    const ClsRelatieRecord beperkt = db->leesRelatie(r.RelatieId, true);
    EXPECT_EQ(beperkt.RelatieId, r.RelatieId);
    EXPECT_EQ(beperkt.Persoon1Id, man);
    EXPECT_TRUE(beperkt.DatumAanvangRelatie.isLeeg());
    EXPECT_EQ(beperkt.NotitieIdRelatie, 0u);
    EXPECT_EQ(db->leesRelatie(r.RelatieId, false).NotitieIdRelatie, 5u);
    Nskestrum::ThreadRoles.herstel(thread, vorige);
    privacy = {};
}

TEST_F(RelatiesTest, EenMisluktToevoegenLaatGeenIndexAchter)
{
    const ClsRelatieRecord r = relatie(db->nieuwRelatieRecord());
    {
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        TijdelijkeBestandsdiensten actief(fouten);
        // The index is written first (a crash-safe save); the append of the record fails.
        fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, 2);
        EXPECT_FALSE(db->schrijfRelatie(r, false));
    }
    EXPECT_EQ(db->relatieIndex.aantal(), 0u);
    EXPECT_EQ(db->relaties.aantal(), 0u);
    // The next relation takes slot 0 and is found by its own id.
    const ClsRelatieRecord volgende = relatie(db->nieuwRelatieRecord());
    ASSERT_TRUE(db->schrijfRelatie(volgende, false));
    EXPECT_EQ(db->relatieIndex.record(0).Recordnummer, 0u);
    EXPECT_EQ(db->leesRelatie(volgende.RelatieId, false).RelatieId, volgende.RelatieId);
}

TEST_F(RelatiesTest, HerstelVanEenDubbelRelatienummer)
{
    struct Geval {
        uint16_t vormA, vormB;
        int veldenA, veldenB;
        bool gelijk;
        bool blijftA;   // the record of entry A stays
    };
    const Geval gevallen[] = {
        {0, 0, 2, 2, true, false},    // equal records: A goes
        {5, 0, 9, 0, false, false},   // A of form 5 loses
        {0, 5, 0, 9, false, true},    // B of form 5 loses
        {5, 5, 1, 2, false, false},   // fewer filled fields loses
        {0, 0, 3, 2, false, true},
        {1, 0, 2, 2, false, false},   // a tie: A goes
    };
    const uint32_t id = 777;
    for (const Geval& g : gevallen) {
        // Two records with one relation id, put in behind the operations' back.
        for (int32_t p = db->relatieIndex.aantal(); p > 0; --p)
            db->relatieIndex.verwijderOpPositie(0, true);
        const auto vul = [&](uint16_t vorm, int velden) {
            ClsRelatieRecord r = relatie(id);
            r.zetSoort(vorm);
            if (velden > 0)
                r.DatumAanvangRelatie = ClsDatum::Maak(1, 1, 1900);
            if (velden > 1)
                r.PlaatsIdAanvangRelatie = 3;
            if (velden > 2)
                r.BronIdAanvangRelatie = 4;
            for (int i = 3; i < velden; ++i)
                r.NotitieIdRelatie = uint32_t(i);
            return r;
        };
        const ClsRelatieRecord a = vul(g.vormA, g.veldenA);
        const ClsRelatieRecord b = g.gelijk ? a : vul(g.vormB, g.veldenB);
        const uint32_t slotA = db->relaties.aantal();
        ASSERT_TRUE(db->relaties.voegNieuwRecordToeAanHetEindeVanHetDatabestand(a, true));
        ASSERT_TRUE(db->relaties.voegNieuwRecordToeAanHetEindeVanHetDatabestand(b, true));
        const ClsRelatieIndexRecord ia(man, vrouw, slotA, id);
        const ClsRelatieIndexRecord ib(man, vrouw, slotA + 1, id);
        const ClsRelatieIndexRecord paar[] = {ia, ib};
        ASSERT_TRUE(db->relatieIndex.voegRecordsToe(paar));
        ASSERT_TRUE(db->controleerDubbeleRelatie(0, 1));
        ASSERT_EQ(db->relatieIndex.aantal(), 1u);
        EXPECT_EQ(db->relatieIndex.record(0).Recordnummer, g.blijftA ? slotA : slotA + 1);
        ClsRelatieRecord gelezen;
        EXPECT_EQ(db->relaties.leesRecord(gelezen, g.blijftA ? slotA + 1 : slotA), ClsDatarecordbestand::RecordVerwijderd);
    }
    // Two entries naming one slot: only the extra entry goes.
    db->relatieIndex.verwijderOpPositie(0, true);
    const uint32_t slot = db->relaties.aantal();
    ASSERT_TRUE(db->relaties.voegNieuwRecordToeAanHetEindeVanHetDatabestand(relatie(id), true));
    const ClsRelatieIndexRecord twee[] = {ClsRelatieIndexRecord(man, vrouw, slot, id), ClsRelatieIndexRecord(man, vrouw, slot, id)};
    ASSERT_TRUE(db->relatieIndex.voegRecordsToe(twee));
    ASSERT_TRUE(db->controleerDubbeleRelatie(0, 1));
    EXPECT_EQ(db->relatieIndex.aantal(), 1u);
    EXPECT_EQ(db->leesRelatie(id, false).RelatieId, id);
    EXPECT_TRUE(logTekst().contains(u"Het volgende relatierecord is tijdens het bestandscontrole en -reparatie verwijderd:\r\n"
                                    u"relatie id: 777\r\npersoon 1: "_s));
}

TEST_F(RelatiesTest, HetVerslagVanEenVerwijderdeRelatie)
{
    ClsRelatieRecord r = relatie(31);
    r.Vlaggen = 7;   // a form outside the table
    r.ZetEindeSoort(3);
    r.PlaatsIdAanvangRelatie = db->plaatsen.tekstId(u"Leiden"_s, true);
    r.DatumOntbintenis = ClsDatum::Maak(4, 5, 1950);
    db->meldVerwijderdeRelatie(r);
    const QString log = logTekst();
    EXPECT_TRUE(log.contains(u"\r\ntype: \r\nkinderloos: nee\r\ndatum: \r\nplaats: Leiden\r\n"_s));
    EXPECT_TRUE(log.contains(u"\r\nscheiding datum: "_s + ClsDatum::Maak(4, 5, 1950).AlsTekst(0, false, true)));
    EXPECT_TRUE(log.contains(u"\r\nscheiding type: \r\nnotitie: "_s));
    EXPECT_EQ(ClsDatabase::aantalGevuldeVelden(r), 3u);   // end type 3, a place, a date
}

} // namespace
