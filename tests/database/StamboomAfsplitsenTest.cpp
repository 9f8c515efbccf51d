/*
 * Builds small family trees on disk, splits a chosen set of persons off into a new tree, then
 * opens that file and compares its records with the source. The fixture tests share one tree, and
 * a snapshot of its properties shows whether the split left the open tree alone. Privacy settings
 * and tree properties are static state, so the order of setting, splitting, resetting and
 * reopening decides what each check really proves. Further tests inject file errors, compare the
 * order of persons in the file with the list order, and carry a single text between two tables.
 */
#include "database/NsStamboomAfsplitsen.h"

#include "database/DatabaseTesthulp.h"
#include "platform/EenmaligeStatfout.h"
#include "platform/FoutBestandsdiensten.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// Creates the parent folders first, because opening a file for writing does not make them. A
// failed ASSERT_TRUE returns from this helper only: the failure is recorded, but the calling SetUp
// runs on.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// Anna and Bert are married and share a fact; Carla is their daughter, hidden by the
// privacy filter; Dirk, not selected, is Anna's second husband. Anna has material with a
// safe path and two hostile ones.
class AfsplitsenTest : public ::testing::Test {
protected:
    // Ids are handed out as the records are added, so anna has the lowest id of the selection; the
    // sorting check relies on that. The privacy filter stays off until the last line, so the tree
    // is built and reread with its real contents.
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        Nsinstellingen::PreferencesPrivacy = {};
        anna = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Anna"_s, 2), false);
        bert = db->voegPersoonToe(maakPersoon(*db, 0, u"Kok"_s, u"Bert"_s, 1), false);
        ClsPersoonRecord c = maakPersoon(*db, 0, u"Kok"_s, u"Carla"_s, 2);
        c.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, true);
        carla = db->voegPersoonToe(c, false);
        dirk = db->voegPersoonToe(maakPersoon(*db, 0, u"Dekker"_s, u"Dirk"_s, 1), false);
        ClsPersoonRecord a = db->leesPersoon(anna);
        // schrijfPersoon takes the old and the new state of the record, hence an untouched copy
        // beside the one that gets the place and the note.
        ClsPersoonRecord a2 = a;
        a2.PlaatsIdGeboorte = int32_t(db->plaatsen.tekstId(u"Utrecht"_s, true));
        a2.NotitieIdPersoon = int32_t(db->notities.tekstId(u"Een notitie"_s, true));
        ASSERT_TRUE(db->schrijfPersoon(a, a2, false));

        // r1 lies wholly inside the later selection and r2 does not, since Dirk is never selected.
        // The place on r1 lets a test see that the texts of a relation travel along with it.
        r1 = trouw(*db, bert, anna);
        ClsRelatieRecord r = db->leesRelatie(r1, false);
        r.PlaatsIdAanvangRelatie = db->plaatsen.tekstId(u"Gouda"_s, true);
        ASSERT_TRUE(db->bewaarRelatie(r, false));
        r2 = trouw(*db, dirk, anna);
        kind(*db, carla, anna, r1);
        kind(*db, carla, bert, r1);

        ClsFeitRecord feit;
        feit.Soort = 1;
        feit.BeroepId = db->beroepen.tekstId(u"bakker"_s, true);
        const uint32_t feitId = db->voegFeitToe(anna, Joinsoort::Persoon, feit, false);
        ASSERT_NE(feitId, 0u);
        // A second join to the same feitId makes the fact shared: one fact record with two
        // persons. The split is expected to turn this into two records.
        ASSERT_TRUE(db->feitenkoppelingen.voegJoinpaarToe(ClsFeitJoinRecord(bert, Joinsoort::Persoon, feitId, Joinsoort::Feit)));

        materiaalmap = boom.map() + "/media";
        schrijf(materiaalmap + "/foto/a.jpg", "foto");
        schrijf(boom.map() + "/geheim.txt", "geheim");
        Nseigenschappen::MaterialFolder = materiaalmap;
        // One path inside the material folder, one that climbs out of it and one absolute path.
        // Only the first exists under the material folder; the other two both lead to geheim.txt
        // next to it.
        for (const QString& pad : {u"foto\\a.jpg"_s, u"..\\geheim.txt"_s, boom.map() + "/geheim.txt"}) {
            ClsMateriaalRecord m;
            // The medium gets the id of its path text as its own id, which is why a test can later
            // look up the path from the Id2 of a join.
            m.Id = m.PadId = db->materiaalteksten.tekstId(pad, true);
            ClsMateriaalJoinRecord k;
            k.Volgorde = 1;
            k.MateriaalGebeurtenis = 123;
            // The medium with the foto path hangs on the relation that goes along, the other two
            // on the one left behind, so both outcomes for a relation event are covered.
            k.GebeurtenisId = pad.startsWith(u"foto") ? r1 : r2;
            ASSERT_TRUE(db->controleerMateriaalId(anna, Joinsoort::Persoon, m, k, false));
        }
        Nseigenschappen::ReferencePerson = int32_t(anna);
        Nseigenschappen::Bookmarks = {Bladwijzer{int32_t(bert), u"Bert"_s}};
        // Snapshot for verwachtOngewijzigd; it has to follow the assignments above, or the
        // comparison would be with older values.
        eigenschappen = Nseigenschappen::Eigenschappen;
        Nsinstellingen::PreferencesPrivacy.Active = true;
    }
    // The settings are static and outlive the fixture, so a filter left active would reach the
    // tests that run afterwards.
    void TearDown() override { Nsinstellingen::PreferencesPrivacy = {}; }

    // Given in descending id order on purpose, so that the sort done by the split is visible.
    // Carla is included although she is hidden: leaving her out is up to the split.
    std::vector<ClsPersoonRecord> selectie()
    {
        return {db->leesPersoon(carla), db->leesPersoon(bert), db->leesPersoon(anna)};
    }
    // Compares the static properties with the snapshot and counts the records of SetUp: four
    // persons and three media. Adding either to the fixture means changing these numbers.
    void verwachtOngewijzigd()
    {
        EXPECT_EQ(Nseigenschappen::Eigenschappen.MaterialFolder, eigenschappen.MaterialFolder);
        EXPECT_EQ(Nseigenschappen::ReferencePerson, eigenschappen.ReferencePerson);
        EXPECT_EQ(Nseigenschappen::Bookmarks, eigenschappen.Bookmarks);
        EXPECT_FALSE(Nskestrum::GroupUpdateSuspended);
        EXPECT_EQ(db->personen.aantal(), 4u);
        EXPECT_EQ(db->materialen.aantal(), 3u);
    }

    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t anna = 0, bert = 0, carla = 0, dirk = 0, r1 = 0, r2 = 0;
    QString materiaalmap;
    ClsEigenschappen eigenschappen;
};

TEST_F(AfsplitsenTest, TheNewTreeHoldsTheSelectionRecordByRecordAndTheOpenTreeKeepsItsProperties)
{
    QTemporaryDir doelmap;
    const QString doel = doelmap.filePath("deel.kstf");
    const QString nieuwMateriaal = doelmap.filePath("media");
    std::vector<ClsPersoonRecord> gekozen = selectie();
    ASSERT_TRUE(NsStamboomAfsplitsen::StamboomAfsplitsen(*db, doel, nieuwMateriaal, gekozen).bewaard);
    EXPECT_EQ(gekozen.front().Id, anna) << "the selection is sorted by id";
    // Checked before the second database is opened, while the static properties can only be what
    // the split itself left behind.
    verwachtOngewijzigd();

    // With the filter off, a missing Carla means that she is not in the new file, rather than
    // hidden while reading it.
    Nsinstellingen::PreferencesPrivacy.Active = false;
    ClsDatabase nieuw(doel, Directmodus);
    ASSERT_TRUE(nieuw.openStamboom(false));
    EXPECT_EQ(nieuw.personen.aantal(), 2u) << "the hidden daughter stays behind";
    const ClsPersoonRecord a = nieuw.leesPersoon(anna);
    EXPECT_EQ(nieuw.voornamen.geefTekst(uint32_t(a.VoornaamId)), u"Anna"_s);
    EXPECT_EQ(nieuw.achternamen.geefTekst(uint32_t(a.AchternaamId)), u"Smit"_s);
    EXPECT_EQ(nieuw.plaatsen.geefTekst(uint32_t(a.PlaatsIdGeboorte)), u"Utrecht"_s);
    EXPECT_EQ(nieuw.notities.geefTekst(uint32_t(a.NotitieIdPersoon)), u"Een notitie"_s);
    EXPECT_FALSE(nieuw.zoekPersoonRecord(carla).has_value());
    EXPECT_FALSE(nieuw.zoekPersoonRecord(dirk).has_value());
    EXPECT_EQ(Nseigenschappen::ReferencePerson, int32_t(anna)) << "the reference person went along";

    // The shared fact once for each person.
    for (uint32_t p : {anna, bert}) {
        const std::vector<ClsFeitRecord> feiten = nieuw.feitenVanPersoon(p, Joinsoort::Persoon, -1, false);
        ASSERT_EQ(feiten.size(), 1u) << p;
        EXPECT_EQ(nieuw.beroepen.geefTekst(feiten[0].BeroepId), u"bakker"_s);
    }
    EXPECT_EQ(nieuw.feiten.aantal(), 2u);

    // Only the link and the relation inside the selection.
    const std::vector<ClsKoppelingRecord> koppelingen = nieuw.koppelingen.records();
    ASSERT_EQ(koppelingen.size(), 2u);
    for (const ClsKoppelingRecord& k : koppelingen) {
        EXPECT_EQ(k.RelatieId, r1);
        EXPECT_TRUE((k.Persoon1Id == anna && k.Persoon2Id == bert) || (k.Persoon1Id == bert && k.Persoon2Id == anna));
    }
    EXPECT_EQ(nieuw.plaatsen.geefTekst(nieuw.leesRelatie(r1, false).PlaatsIdAanvangRelatie), u"Gouda"_s);
    // A relation that is not found comes back as a record with RelatieId 0.
    EXPECT_EQ(nieuw.leesRelatie(r2, false).RelatieId, 0u);

    // Material: every record, but only the safe file copied; the relation event of the
    // relation left behind becomes the person's own.
    EXPECT_EQ(nieuw.materialen.aantal(), 3u);
    EXPECT_TRUE(QFile::exists(nieuwMateriaal + "/foto/a.jpg"));
    // The path "..\geheim.txt" taken relative to the new media folder would end up directly in
    // doelmap, so the full list of files there would show it.
    EXPECT_EQ(QDir(doelmap.path()).entryList(QDir::Files), (QStringList{"deel.kstf", "deel.log"})) << "nothing written beside the material folder";
    EXPECT_FALSE(QFile::exists(nieuwMateriaal + "/geheim.txt"));
    // Counting keeps the loop from passing on missing joins: of the three media, one keeps event
    // 123 on r1 and two must turn into event 81 on anna.
    int eigen = 0;
    for (const ClsMateriaalJoinRecord& k : nieuw.materiaalKoppelingen(anna, Joinsoort::Persoon)) {
        if (nieuw.materiaalteksten.geefTekst(k.Id2) == u"foto\\a.jpg"_s) {
            EXPECT_EQ(k.MateriaalGebeurtenis, 123);
            EXPECT_EQ(k.GebeurtenisId, r1);
        } else {
            EXPECT_EQ(k.MateriaalGebeurtenis, 81);
            EXPECT_EQ(k.GebeurtenisId, anna);
            ++eigen;
        }
    }
    EXPECT_EQ(eigen, 2);
    nieuw.sluitStamboom();
}

// A failing write anywhere in making the new tree: false, and the open tree as it was.
// A medium is passed over only when it is certainly not there: a look at it that fails
// leaves the copy to try, so the new tree never lacks a file on a guess.
TEST_F(AfsplitsenTest, AMediumWhoseLookFailsIsCopiedAllTheSame)
{
    QTemporaryDir doelmap;
    const QString nieuwMateriaal = doelmap.filePath("media");
    std::vector<ClsPersoonRecord> gekozen = selectie();
    EenmaligeStatfout fouten;
    fouten.faalBij(materiaalmap + "/foto/a.jpg");
    {
        // The faulty services are in force for this block only, and fouten is declared outside it
        // so that it outlives them and can still be asked whether it failed.
        TijdelijkeBestandsdiensten actief(fouten);
        ASSERT_TRUE(NsStamboomAfsplitsen::StamboomAfsplitsen(*db, doelmap.filePath("deel.kstf"), nieuwMateriaal, gekozen).bewaard);
    }
    // Without this check the test would also pass if the split never looked at the file at all.
    EXPECT_TRUE(fouten.gefaald());
    EXPECT_TRUE(QFile::exists(nieuwMateriaal + "/foto/a.jpg"));
}

TEST_F(AfsplitsenTest, AFailureHalfwayLeavesTheOpenTreeAndItsPropertiesIntact)
{
    // Each n makes a different write fail, from the very first to one far into the work, with a
    // fresh folder and a freshly read selection each time. Every n must stay within the number of
    // writes a split makes: beyond that nothing fails, the split succeeds and the EXPECT_FALSE
    // breaks.
    for (int n : {1, 5, 20, 60}) {
        QTemporaryDir doelmap;
        FoutBestandsdiensten fouten;
        {
            TijdelijkeBestandsdiensten actief(fouten);
            fouten.telAlleenSchrijvendOpenen();
            fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, n, ENOSPC, true);
            std::vector<ClsPersoonRecord> gekozen = selectie();
            EXPECT_FALSE(NsStamboomAfsplitsen::StamboomAfsplitsen(*db, doelmap.filePath("deel.kstf"), QString(), gekozen).bewaard) << n;
        }
        verwachtOngewijzigd();
        EXPECT_EQ(db->leesPersoon(anna).Id, anna);
    }
}

// Persons the privacy filter shows under the publication text sort by that text in the new
// tree, so its list order differs from the open tree's: the file holds the new tree's own order.
TEST(AfsplitsenVolgordeTest, TheNewTreesFileHoldsItsPersonsInItsOwnListOrder)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    Nsinstellingen::PreferencesPrivacy = {};
    struct Persoon {
        const char* achternaam;
        const char* voornaam;
        bool verborgen;
    };
    // Ids in order of creation, so also ascending: 0 Carla, 1 Bert, 2 Anna, 3 Dirk, 4 Eva. The
    // expected orders further on are written with these indexes.
    std::vector<uint32_t> ids;
    for (const Persoon& p : {Persoon{"Aa", "Carla", true}, Persoon{"Kok", "Bert", false}, Persoon{"Smit", "Anna", false},
                             Persoon{"Zwart", "Dirk", true}, Persoon{"Bakker", "Eva", false}}) {
        ClsPersoonRecord r = maakPersoon(*db, 0, QString::fromUtf8(p.achternaam), QString::fromUtf8(p.voornaam));
        r.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, p.verborgen);
        ids.push_back(db->voegPersoonToe(r, false));
    }
    std::vector<ClsPersoonRecord> gekozen;
    // Copied while the filter is still off, so the list stands by real surname: Aa, Bakker, Kok,
    // Smit, Zwart, or indexes 0, 4, 1, 2, 3. That is not id order, which gives the split something
    // to sort.
    for (const ClsPersoonRecord& p : db->personen.records())
        gekozen.push_back(p);
    Nsinstellingen::PreferencesPrivacy.Active = true;
    Nsinstellingen::PreferencesPrivacy.PublishText = true;
    QTemporaryDir doelmap;
    const QString doel = doelmap.filePath("deel.kstf");
    // The result is kept and asserted only after the settings are reset. This test has no
    // TearDown, and an ASSERT that returned earlier would leave the filter on for later tests.
    const bool gesplitst = NsStamboomAfsplitsen::StamboomAfsplitsen(*db, doel, QString(), gekozen).bewaard;
    Nsinstellingen::PreferencesPrivacy = {};
    ASSERT_TRUE(gesplitst);
    std::vector<uint32_t> gekozenIds;
    for (const ClsPersoonRecord& p : gekozen) {
        gekozenIds.push_back(p.Id);
        // The split may reorder the caller's vector but not alter its records; comparing the bytes
        // would show, for example, a publication text that had slipped into a selected person.
        EXPECT_EQ(p.naarBytes(), db->kopieerPersoon(p.Id).naarBytes()) << "each record stays whole";
    }
    EXPECT_EQ(gekozenIds, ids) << "the selection, given in list order, is sorted by id";

    ClsDatabase nieuw(doel, Directmodus);
    ASSERT_TRUE(nieuw.openStamboom(false));
    std::vector<uint32_t> gesorteerd;
    for (const ClsPersoonRecord& p : nieuw.personen.records())
        gesorteerd.push_back(p.Id);
    // By surname: Bakker, Kok, the two under the publication text, Smit.
    EXPECT_EQ(gesorteerd, (std::vector<uint32_t>{ids[4], ids[1], ids[0], ids[3], ids[2]}));
    // The filter is off again here, so the text comes from the new file itself and not from
    // filtering on display. It falls between Kok and Smit, which moves Aa and Zwart together to
    // the middle.
    EXPECT_EQ(nieuw.achternamen.geefTekst(uint32_t(nieuw.leesPersoon(ids[0]).AchternaamId)), u"Niet publiceren"_s);
    using Bestandslijst = ClsBestandMetGenericListRecords<ClsPersoonRecord>;
    // The qualified name calls the base class version, asking for the records as they lie in the
    // file. The list after openStamboom alone would not tell whether the file was written in that
    // order.
    ASSERT_TRUE(nieuw.personen.Bestandslijst::leesBestand(Bestandslijst::InBestandsvolgorde()));
    std::vector<uint32_t> inBestand;
    for (const ClsPersoonRecord& p : nieuw.personen.records())
        inBestand.push_back(p.Id);
    EXPECT_EQ(inBestand, gesorteerd);
    nieuw.sluitStamboom();
}

TEST(TekstIdOverzettenTest, CarriesTheTextAndItsRedirectIntoTheOtherTable)
{
    Testboom a(u"a"_s);
    Testboom b(u"b"_s);
    auto van = a.maakEnOpen();
    auto naar = b.maakEnOpen();
    ASSERT_TRUE(van && naar);
    const uint32_t doel = van->plaatsen.tekstId(u"Amsterdam"_s, true);
    const uint32_t oud = van->plaatsen.tekstId(u"Amstelredam"_s, true);
    ASSERT_TRUE(van->plaatsen.ZetDoorverwijzing(oud, doel, true));
    // Puts a text in the receiving table first, so the carried texts arrive in a table that
    // already has entries of its own.
    naar->plaatsen.tekstId(u"Rotterdam"_s, true);
    const uint32_t nieuw = NsStamboomAfsplitsen::TekstIdOverzetten(oud, van->plaatsen, naar->plaatsen);
    EXPECT_EQ(naar->plaatsen.geefTekst(nieuw), u"Amstelredam"_s);
    // Following the redirect in the receiving table must work too, so the text it points to has to
    // come along as well as the old spelling.
    EXPECT_EQ(naar->plaatsen.geefTekst(naar->plaatsen.linkId(nieuw)), u"Amsterdam"_s);
    // Id 0 and an id unknown to the source table both give 0.
    EXPECT_EQ(NsStamboomAfsplitsen::TekstIdOverzetten(0, van->plaatsen, naar->plaatsen), 0u);
    EXPECT_EQ(NsStamboomAfsplitsen::TekstIdOverzetten(9999, van->plaatsen, naar->plaatsen), 0u);
}

} // namespace
