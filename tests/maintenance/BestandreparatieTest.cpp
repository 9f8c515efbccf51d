#include "maintenance/ClsThreadBestandreparatie.h"

#include "database/DatabaseTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "maintenance/ClsOnderhoudsvoortgang.h"
#include "platform/NsReeksvastlegging.h"
#include "settings/Nseigenschappen.h"
#include "store/NsRecordbytes.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Databasetest::koppeling;

namespace {

constexpr uint32_t Weg = 99;   // a person the tree does not hold

// The progress a run reports, and whether its end came.
class Voortgang final : public ClsOnderhoudsvoortgang {
public:
    void toonStatus(const QString& tekst) override { statussen << tekst; }
    void toonBestandVoortgang(int32_t, int32_t) override {}
    void toonTotaalVoortgang(int32_t maximum, int32_t positie) override { totaal = {maximum, positie}; }
    void zetStopKnop(bool) override {}
    void herstelKlaar(bool f, const QString& t) override
    {
        klaar = true;
        fout = f;
        tekst = t;
    }
    QStringList statussen;
    std::pair<int32_t, int32_t> totaal{};
    bool klaar = false;
    bool fout = false;
    QString tekst;
};

bool Schrijf(const QString& pad, const QByteArray& inhoud = "x")
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
}

QString Padtekst(ClsDatabase& db, uint32_t materiaalId)
{
    return db.materiaalteksten.geefTekst(db.materiaalOpId(materiaalId).PadId);
}

// A tree with each damage the repair mends, and what must be true afterwards.
class Beschadigdeboom {
public:
    Beschadigdeboom()
    {
        db = boom.maakEnOpen();
        if (!db)
            return;
        Nseigenschappen::MaterialFolder = m_media.path() + u'/';
        for (uint32_t id = 1; id <= 8; ++id)
            db->voegPersoonToe(Databasetest::maakPersoon(*db, id, u"Jansen"_s, u"P"_s + QString::number(id)), false);
        huwelijk = Databasetest::trouw(*db, 1, 2);
        // 3: a biological child of both; 4: a stepchild of 1 under 1's marriage id.
        Databasetest::kind(*db, 3, 1, huwelijk);
        Databasetest::kind(*db, 3, 2, huwelijk);
        Databasetest::kind(*db, 4, 1, huwelijk, 3);
        // 7 has parents 5 and 6, who have no partner link; the parent links carry odd ids.
        Databasetest::kind(*db, 7, 5, 4711);
        Databasetest::kind(*db, 7, 6, 4712);
        // 8: a biological child of 1 alone, under 1's marriage id.
        Databasetest::kind(*db, 8, 1, huwelijk);
        // A link pair to a person who is gone.
        db->voegKoppelingToe(koppeling(1, Weg, NsKoppelingrollen::Partner, 5000), false, false, true);

        // A relation twice (one record appended under the same id), one to a person who is gone.
        ClsRelatieRecord r = db->leesRelatie(huwelijk, false);
        db->relaties.voegNieuwRecordToeAanHetEindeVanHetDatabestand(r, true);
        ClsRelatieIndexRecord e = db->relatieIndex.record(db->relatieIndex.zoek(ClsRelatieIndexRecord(huwelijk)));
        e.Recordnummer = db->relaties.aantal() - 1;
        db->relatieIndex.voegRecordToe(e);
        verweesdeRelatie = Databasetest::trouw(*db, 2, Weg);
        // A family with one parent: a relation without a second partner, which stays.
        ClsRelatieRecord alleen;
        alleen.Init(db->nieuwRelatieRecord());
        alleen.Persoon1Id = 6;
        db->schrijfRelatie(alleen, false);
        eenOuder = alleen.RelatieId;

        // Online data of a person who is gone, and of one who is there.
        ClsMyHeritageMatchRecord m;
        m.PersoonId = Weg;
        m.MatchSoort = 1;
        db->voegOnlineMatchToe(m, true);
        m.PersoonId = 1;
        db->voegOnlineMatchToe(m, true);

        // Three equal memberships in a row, two equal at the end of the table.
        for (int i = 0; i < 3; ++i)
            db->groepkoppelingen.voegRecordToe(ClsGroepJoinRecord(1, 1, 500, 6));
        for (int i = 0; i < 2; ++i)
            db->groepkoppelingen.voegRecordToe(ClsGroepJoinRecord(0xFFFFFF00u, 1, 500, 6));

        // Three rules of a group that does not exist.
        for (int i = 0; i < 3; ++i) {
            ClsConditieRecord c(777, 0);
            db->voegConditieRecordToe(c);
        }

        // Surnames that differ only in case in a case-insensitive list; codes without such a pair.
        db->achternamen.zetHoofdlettergevoeligheid(0);
        db->achternamen.tekstId(u"de Vries"_s, true);
        db->achternamen.zetHoofdlettergevoeligheid(1);
        db->achternamen.tekstId(u"De Vries"_s, true);
        db->achternamen.zetHoofdlettergevoeligheid(0);
        db->codes.tekstId(u"ABC"_s, true);

        // Media of person 1 with the orders 0, 2, 5: one stored with two leading
        // backslashes, one whose folder moved, one with the wrong kind.
        Schrijf(m_media.filePath(u"sub/a.jpg"_s));
        Schrijf(m_media.filePath(u"ander/diep/B.PNG"_s));
        Schrijf(m_media.filePath(u"c.pdf"_s));
        db->koppelBestandAanMateriaal(m_media.filePath(u"sub/a.jpg"_s), 0, 1, false);
        db->koppelBestandAanMateriaal(m_media.filePath(u"ander/diep/B.PNG"_s), 2, 1, false);
        db->koppelBestandAanMateriaal(m_media.filePath(u"c.pdf"_s), 5, 1, false);
        for (const ClsMateriaalJoinRecord& k : db->materiaalKoppelingen(1, Joinsoort::Persoon)) {
            ClsMateriaalRecord w = db->materiaalOpId(k.Id2);
            const QString pad = db->materiaalteksten.geefTekst(w.PadId);
            if (pad.endsWith(u"a.jpg"_s)) {
                w.PadId = db->tekstIdZonderEigenaar(db->materiaalteksten, u"\\\\sub\\a.jpg"_s, true);
                a = w.Id;
            } else if (pad.endsWith(u"B.PNG"_s)) {
                w.PadId = db->tekstIdZonderEigenaar(db->materiaalteksten, u"oud\\b.png"_s, true);
                b = w.Id;
            } else {
                w.Type = 0;
                c = w.Id;
            }
            db->wijzigMateriaal(w);
        }

        // Person 3 twice (the later change keeps its first name), and a record without an id,
        // put into the person file as a damaged file would hold them.
        ClsPersoonRecord oud = db->personen.kopieerRecord(3);
        oud.DatumRecordGemaakt = ClsDatum::Maak(1, 1, 2000);
        oud.DatumRecordAangepast = ClsDatum::Maak(1, 1, 2001);
        ClsPersoonRecord nieuw = oud;
        nieuw.VoornaamId = int32_t(db->voornamen.tekstId(u"Nieuwste"_s, true));
        nieuw.DatumRecordAangepast = ClsDatum::Maak(2, 1, 2001);
        ClsPersoonRecord zonderId = oud;
        zonderId.Id = 0;
        db->personen.verwijderExemplaar(db->personen.kopieerRecord(3));
        db->personen.bewaar();
        QFile f(db->personen.bestandsnaam());
        if (f.open(QIODevice::Append)) {
            for (const ClsPersoonRecord& p : {nieuw, oud, zonderId}) {
                uint8_t bytes[NsRecordbytes::lengte<ClsPersoonRecord>()];
                NsRecordbytes::naarBytes(p, bytes);
                f.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
            }
            f.close();
        }
        ClsBestandMetGenericListRecords<ClsPersoonRecord>& lijst = db->personen;
        lijst.leesBestand(ClsBestandMetGenericListRecords<ClsPersoonRecord>::InBestandsvolgorde());
    }

    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t huwelijk = 0;
    uint32_t verweesdeRelatie = 0;
    uint32_t eenOuder = 0;
    uint32_t a = 0, b = 0, c = 0;

private:
    QTemporaryDir m_media;
};

uint32_t AantalLevend(ClsDatarecordbestand& tabel)
{
    return tabel.aantal() - tabel.aantalVerwijderingen();
}

TEST(BestandreparatieTest, ARunMendsEachDamageTheChecksNameAndASecondRunChangesNothing)
{
    Beschadigdeboom boom;
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    ASSERT_EQ(db.personen.aantal(), 10u);
    ASSERT_EQ(db.relatieIndex.aantal(), 4u);
    const uint32_t linksVoor = db.koppelingen.aantal();
    const qsizetype logBegin = Databasetest::logTekst().size();

    Voortgang voortgang;
    {
        ClsThreadBestandreparatie reparatie(db, &voortgang);
        EXPECT_EQ(reparatie.naam(), u"Bestandsreparatie"_s);
        reparatie.start();
        reparatie.wachtOpEinde();
        EXPECT_FALSE(reparatie.isFoutOpgetreden()) << reparatie.foutTekst().toStdString();
        // What the end of the job tells the user, one line per kind of mend.
        const QStringList hersteld = reparatie.hersteld();
        for (const QString& regel : {u"1 dubbele personen verwijderd"_s, u"1 personen zonder nummer verwijderd"_s,
                                     u"1 dubbele relaties verwijderd"_s, u"1 relaties zonder bestaande partner verwijderd"_s,
                                     u"4 koppelingen naar personen die niet meer bestaan verwijderd"_s,
                                     u"3 dubbele groepslidmaatschappen verwijderd"_s,
                                     u"3 condities van groepen die niet meer bestaan verwijderd"_s})
            EXPECT_TRUE(hersteld.contains(regel)) << regel.toStdString() << "\n" << hersteld.join(u'\n').toStdString();
    }
    EXPECT_TRUE(voortgang.klaar);
    EXPECT_FALSE(voortgang.fout);
    EXPECT_EQ(voortgang.totaal, std::make_pair(100, 100));
    EXPECT_TRUE(voortgang.statussen.contains(u"Biologische ouder-kindrelatie"_s));
    EXPECT_TRUE(voortgang.statussen.contains(u"Condities; balk kan geruime tijd vast staan"_s));
    const QString log = Databasetest::logTekst().mid(logBegin);

    // Persons: one person 3, the one changed last; no record without an id; 3's links stay.
    EXPECT_EQ(db.personen.aantal(), 8u);
    EXPECT_EQ(db.voornamen.geefTekst(uint32_t(db.personen.kopieerRecord(3).VoornaamId)), u"Nieuwste"_s);
    EXPECT_EQ(db.aantalOudersVanSoort(3, 0), 2);
    EXPECT_TRUE(log.contains(u"Bestandsreparatie persoon: 1 dubbelen verwijderd en 1 verweesde records verwijderd"_s)) << log.toStdString();

    // Relations: the copy and the relation to the person who is gone are deleted.
    EXPECT_TRUE(log.contains(u"Bestandsreparatie relatie: 1 dubbele identieke records gevonden en 1 verwijderd"_s));
    EXPECT_TRUE(log.contains(u"Bestandsreparatie relatie: 1 verweesde records verwijderd"_s));
    // The marriage and the one-parent family; a partner link the check makes writes no record.
    EXPECT_EQ(AantalLevend(db.relaties), 2u);
    EXPECT_EQ(db.leesRelatie(boom.eenOuder, false).RelatieId, boom.eenOuder);
    EXPECT_EQ(db.leesRelatie(boom.verweesdeRelatie, false).RelatieId, 0u);
    EXPECT_EQ(db.leesRelatie(boom.huwelijk, false).RelatieId, boom.huwelijk);

    // Links: both halves of the two pairs to the person who is gone (1's and 2's).
    EXPECT_TRUE(log.contains(u"Bestandsreparatie koppeling: 4 koppelingen verweesd"_s)) << log.toStdString();
    EXPECT_EQ(db.doorloopKoppelingen(1, Weg, NsKoppelingrollen::Partner).Persoon1Id, 0u);

    // Online data: the match of the person who is gone.
    EXPECT_TRUE(db.leesOnlineMatch(Weg, 1).isLeeg());
    EXPECT_FALSE(db.leesOnlineMatch(1, 1).isLeeg());

    // Group memberships: one of every run; conditions of the group that is gone.
    EXPECT_TRUE(log.contains(u"Bestandsreparatie Groepkoppeling: 3 dubbele koppelingen verwijderd"_s));
    EXPECT_EQ(db.groepkoppelingen.aantalMetSleutel(1, 1), 1u);
    EXPECT_TRUE(log.contains(u"Bestandsreparatie Condities: 3 condities verwijderd"_s));
    EXPECT_TRUE(db.conditiesVanGroep(777).empty());

    // Case: the surnames became case-sensitive, the codes did not.
    EXPECT_EQ(db.achternamen.hoofdlettergevoelig(), 1);
    EXPECT_EQ(db.codes.hoofdlettergevoelig(), 0);

    // Media: paths put right, kinds from the extension, orders 0, 1, 2.
    EXPECT_EQ(Padtekst(db, boom.a), u"sub\\a.jpg"_s);
    EXPECT_EQ(Padtekst(db, boom.b), u"ander\\diep\\B.PNG"_s);
    EXPECT_EQ(db.materiaalOpId(boom.b).Type, 0);
    EXPECT_EQ(db.materiaalOpId(boom.c).Type, 4);
    std::vector<int32_t> volgorde;
    for (const ClsMateriaalJoinRecord& k : db.materiaalKoppelingen(1, Joinsoort::Persoon))
        volgorde.push_back(k.Volgorde);
    std::sort(volgorde.begin(), volgorde.end());
    EXPECT_EQ(volgorde, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(log.contains(u" ; Volgorde oud: 5 ; Volgorde nieuw: 2"_s));

    // Parent-child: the stepchild and the single-parent child get ids of their own; 3 keeps
    // the marriage; 5 and 6 got a partner link and 7's links carry its id.
    const auto relatieVan = [&db](uint32_t kindId, uint32_t ouderId) {
        return db.doorloopKoppelingen(kindId, ouderId, NsKoppelingrollen::Ouder).RelatieId;
    };
    EXPECT_NE(relatieVan(4, 1), boom.huwelijk);
    EXPECT_NE(relatieVan(8, 1), boom.huwelijk);
    EXPECT_NE(relatieVan(4, 1), relatieVan(8, 1));
    EXPECT_EQ(relatieVan(3, 1), boom.huwelijk);
    EXPECT_EQ(relatieVan(3, 2), boom.huwelijk);
    ClsKoppelingRecord partner;
    for (const ClsKoppelingRecord& k : db.koppelingen.records()) {
        if (k.Persoon1Id == 5 && k.Persoon2Id == 6 && k.KoppelingRol == NsKoppelingrollen::Partner)
            partner = k;
    }
    ASSERT_NE(partner.RelatieId, 0u);
    EXPECT_EQ(partner.Koppelingsoort, 5);
    EXPECT_EQ(db.doorloopKoppelingen(6, 5, NsKoppelingrollen::Partner).RelatieId, partner.RelatieId);
    EXPECT_EQ(relatieVan(7, 5), partner.RelatieId);
    EXPECT_EQ(relatieVan(7, 6), partner.RelatieId);
    EXPECT_EQ(db.koppelingen.aantal(), linksVoor - 2);   // two pairs gone, the new partner pair in

    // A second run finds nothing to do.
    const auto links = db.koppelingen.records();
    const auto materiaal = db.materialen.records();
    const qsizetype tweedeBegin = Databasetest::logTekst().size();
    ASSERT_TRUE(ClsThreadBestandreparatie::VoerUit(db));
    const QString tweede = Databasetest::logTekst().mid(tweedeBegin);
    EXPECT_TRUE(tweede.contains(u"Bestandsreparatie persoon: 0 dubbelen verwijderd en 0 verweesde records verwijderd"_s));
    EXPECT_TRUE(tweede.contains(u"Bestandsreparatie koppeling: 0 koppelingen verweesd"_s));
    EXPECT_FALSE(tweede.contains(u"Koppeling verwijderen"_s)) << tweede.toStdString();
    EXPECT_FALSE(tweede.contains(u"Volgorde nieuw"_s));
    EXPECT_EQ(db.koppelingen.records().size(), links.size());
    for (size_t i = 0; i < links.size() && i < db.koppelingen.aantal(); ++i)
        EXPECT_EQ(std::memcmp(&links[i], &db.koppelingen.records()[i], sizeof(ClsKoppelingRecord)), 0) << i;
    EXPECT_EQ(db.materialen.records().size(), materiaal.size());
    EXPECT_EQ(db.personen.aantal(), 8u);
    // ... and says so.
    ClsThreadBestandreparatie derde(db);
    derde.start();
    derde.wachtOpEinde();
    EXPECT_TRUE(derde.hersteld().isEmpty()) << derde.hersteld().join(u'\n').toStdString();
}

// The repair writes the tables outside any command: after a save it leaves the mark that says
// so in the working folder, so that an open of that folder damaged later never takes its
// files for the state a command left.
TEST(BestandreparatieTest, ARunAfterASaveLeavesTheMarkOfAWriteOutsideACommand)
{
    Beschadigdeboom boom;
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    ASSERT_TRUE(db.bewaarStamboom());
    const QString merk = db.werkMap + u'/' + QString::fromUtf16(NsReeksvastlegging::Buitenmerk);
    ASSERT_FALSE(QFile::exists(merk));
    ASSERT_TRUE(ClsThreadBestandreparatie::VoerUit(db));
    EXPECT_TRUE(QFile::exists(merk));
}

TEST(BestandreparatieTest, ATableErrorEndsTheRunWithTheErrorTextAndSkipsTheChecksAfterIt)
{
    Beschadigdeboom boom;
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    const uint32_t links = db.koppelingen.aantal();
    // The relation check's index write is refused: checks 3 to 12 do not run.
    Nskestrum::NietBewaren = true;
    Voortgang voortgang;
    {
        ClsThreadBestandreparatie reparatie(db, &voortgang);
        reparatie.start();
        reparatie.wachtOpEinde();
        EXPECT_TRUE(reparatie.isFoutOpgetreden());
    }
    Nskestrum::NietBewaren = false;
    EXPECT_TRUE(voortgang.klaar);
    EXPECT_TRUE(voortgang.fout);
    EXPECT_TRUE(voortgang.tekst.startsWith(u"Tijdens de bestandscontrole en -reparatie is de volgende fout opgetreden:\r\n\r\n"_s));
    EXPECT_TRUE(voortgang.tekst.endsWith(u"\r\n\r\nHerstart Kestrum om het probleem op te lossen. Zet een recente veiligheidskopie "
                                         u"terug als het probleem zich dan nog steeds voordoet."_s));
    EXPECT_EQ(voortgang.totaal, std::make_pair(100, 100));
    EXPECT_FALSE(voortgang.statussen.contains(u"Materiaal"_s));
    EXPECT_EQ(db.koppelingen.aantal(), links);
}

TEST(BestandreparatieTest, TheFileSearchFindsRegularFilesDepthFirstIgnoringCaseButNoFolderAndNoLink)
{
    QTemporaryDir map;
    ASSERT_TRUE(Schrijf(map.filePath(u"a/x/foto.JPG"_s)));
    ASSERT_TRUE(Schrijf(map.filePath(u"b/foto.jpg"_s)));
    ASSERT_TRUE(QDir().mkpath(map.filePath(u"c/map.jpg"_s)));
    ASSERT_TRUE(QDir().mkpath(map.filePath(u"d"_s)));
    ASSERT_TRUE(QFile::link(map.path(), map.filePath(u"d/lus"_s)));
    ASSERT_TRUE(Schrijf(map.filePath(u".verborgen/ander.jpg"_s)));
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    const ClsThreadBestandreparatie reparatie(*db);
    const struct {
        QString deel, naam, verwacht;
    } gevallen[] = {
        {QString(), u"FOTO.jpg"_s, u"a\\x\\foto.JPG"_s},   // the first met, in the form on disk
        {u"b\\"_s, u"foto.jpg"_s, u"b\\foto.jpg"_s},
        {u"a"_s, u"foto.jpg"_s, u"a\\x\\foto.JPG"_s},      // moved into a folder below
        {QString(), u"map.jpg"_s, QString()},              // a folder is no media file
        {QString(), u"ander.jpg"_s, QString()},            // hidden folders are not entered
        {u"weg\\"_s, u"foto.jpg"_s, QString()},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(reparatie.zoekBestand(map.path(), g.deel, g.naam), g.verwacht) << g.naam.toStdString();
}

} // namespace

#include "maintenance/ClsThreadBestandherstel.h"

namespace {

template <class Record>
Record Join(uint32_t id1, int32_t soort1, uint32_t id2, int32_t soort2)
{
    Record r;
    r.Id1 = id1;
    r.Soort1 = soort1;
    r.Id2 = id2;
    r.Soort2 = soort2;
    return r;
}

TEST(BestandherstelKoppelingenTest, TheCleanUpRemovesJoinsWithoutTheirOtherHalfOrWithAMissingEndAndKeepsWholePairs)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    QTemporaryDir media;
    Nseigenschappen::MaterialFolder = media.path() + u'/';
    ASSERT_TRUE(Schrijf(media.filePath(u"a.jpg"_s)));
    for (uint32_t id = 1; id <= 2; ++id)
        db->voegPersoonToe(Databasetest::maakPersoon(*db, id, u"Jansen"_s, u"P"_s), false);
    db->koppelBestandAanMateriaal(media.filePath(u"a.jpg"_s), 0, 1, false);
    const std::vector<ClsMateriaalJoinRecord> goed = db->materiaalkoppelingen.records();
    ASSERT_EQ(goed.size(), 2u);
    const uint32_t materiaal = goed[0].Soort1 == Joinsoort::Materiaal ? goed[0].Id1 : goed[0].Id2;

    // Half a pair, a pair to a fact that is gone, a pair to a group that is gone.
    db->materiaalkoppelingen.voegRecordToe(Join<ClsMateriaalJoinRecord>(2, Joinsoort::Persoon, materiaal, Joinsoort::Materiaal));
    db->feitenkoppelingen.voegRecordToe(Join<ClsFeitJoinRecord>(1, Joinsoort::Persoon, 900, Joinsoort::Feit));
    db->feitenkoppelingen.voegRecordToe(Join<ClsFeitJoinRecord>(900, Joinsoort::Feit, 1, Joinsoort::Persoon));
    db->groepkoppelingen.voegRecordToe(Join<ClsGroepJoinRecord>(1, Joinsoort::Persoon, 500, Joinsoort::Groep));
    db->groepkoppelingen.voegRecordToe(Join<ClsGroepJoinRecord>(500, Joinsoort::Groep, 1, Joinsoort::Persoon));
    const qsizetype logBegin = Databasetest::logTekst().size();

    ClsThreadBestandherstel herstel(*db, false);
    herstel.start();
    herstel.wachtOpEinde();
    ASSERT_FALSE(herstel.isFoutOpgetreden()) << herstel.foutmelding().toStdString();

    const std::vector<ClsMateriaalJoinRecord> na = db->materiaalkoppelingen.records();
    ASSERT_EQ(na.size(), 2u);
    EXPECT_EQ(std::memcmp(&na[0], &goed[0], sizeof(ClsMateriaalJoinRecord)), 0);
    EXPECT_EQ(db->feitenkoppelingen.aantal(), 0u);
    EXPECT_EQ(db->groepkoppelingen.aantal(), 0u);
    const QString log = Databasetest::logTekst().mid(logBegin);
    EXPECT_EQ(log.count(u": record verwijderd"_s), 5) << log.toStdString();
    EXPECT_FALSE(log.contains(u"niet opgeschoond"_s));
}

} // namespace

namespace {

TEST(BestandherstelKoppelingenTest, TheCleanUpDeletesTheTextsOfASharedListThatNothingUsesAndKeepsTheRest)
{
    Databasetest::Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    db->voegPersoonToe(Databasetest::maakPersoon(*db, 1, u"Jansen"_s, u"Piet"_s), false);
    const uint32_t ongebruikt = db->achternamen.tekstId(u"Ongebruikt"_s, true);
    const uint32_t omschrijving = db->materiaalteksten.tekstId(u"Een omschrijving die de lijst niet telt"_s, true);
    const qsizetype logBegin = Databasetest::logTekst().size();
    ClsThreadBestandherstel herstel(*db, false);
    herstel.start();
    herstel.wachtOpEinde();
    ASSERT_FALSE(herstel.isFoutOpgetreden()) << herstel.foutmelding().toStdString();
    EXPECT_TRUE(db->achternamen.geefTekst(ongebruikt).isNull());
    EXPECT_EQ(db->achternamen.geefTekst(uint32_t(db->personen.kopieerRecord(1).AchternaamId)), u"Jansen"_s);
    EXPECT_EQ(db->voornamen.geefTekst(uint32_t(db->personen.kopieerRecord(1).VoornaamId)), u"Piet"_s);
    // The media texts, whose users the list does not all count, keep theirs.
    EXPECT_EQ(db->materiaalteksten.geefTekst(omschrijving), u"Een omschrijving die de lijst niet telt"_s);
    const QString log = Databasetest::logTekst().mid(logBegin);
    EXPECT_TRUE(log.contains(u"Tekst ("_s + QString::number(ongebruikt) + u") \"Ongebruikt\" verwijderd (wordt niet meer gebruikt)."_s))
        << log.toStdString();
}

} // namespace
