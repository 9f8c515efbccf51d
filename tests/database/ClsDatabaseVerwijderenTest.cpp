/*
 * Checks what goes and what stays when persons are deleted, in memory, in the component files and
 * after a save and reopen. The VerwijderenTest fixture builds a small family that its tests extend
 * with facts, media, groups and matches before they call verwijderPersoon or
 * verwijderPersonenMetVoortgang. Results are read back through the tables, the log, the progress
 * list and replaced services that record file opens or window notices. Those replacements last for
 * one scope and must not outlive the objects they point to. The last two tests leave persons alone
 * and cover which text ids count as in use and how facts are stored and ordered.
 */
#include "database/ClsDatabase.h"

#include "database/ClsVensteraanroepen.h"
#include "database/DatabaseTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/Dienstvervanging.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

using P = ClsPersoonRecord;

// The index file on disk holds exactly the records in memory.
template <class Tabel>
void verwachtBestandGelijkAanGeheugen(const Tabel& tabel, const QString& pad)
{
    // The file is read straight from disk and not through the table, so a change that stayed in
    // memory shows up as a difference.
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhoud = f.readAll();
    const auto records = tabel.records();
    using T = typename decltype(records)::value_type;
    // A file is a header of 20 bytes followed by the raw records without gaps, so an empty table
    // gives exactly 20 bytes. A failed ASSERT leaves only this helper, and the calling test goes
    // on with its next table.
    ASSERT_EQ(inhoud.size(), qsizetype(20 + records.size() * sizeof(T))) << pad.toStdString();
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(std::memcmp(inhoud.constData() + 20 + i * sizeof(T), &records[i], sizeof(T)), 0) << pad.toStdString();
}

// The family is Jan and Marie, who are married, their children Kees and Mien, and Wim as a
// witness. That makes five persons, one relation and six links: one for the couple, four from
// child to parent and one for the witness. The counts in the tests follow from these numbers, so a
// change here shifts them all.
class VerwijderenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        marie = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, P::Vrouw), false);
        kind1 = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Kees"_s), false);
        kind2 = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Mien"_s, P::Vrouw), false);
        getuige = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Wim"_s), false);
        relatie = trouw(*db, jan, marie);
        ASSERT_NE(relatie, 0u);
        for (const uint32_t k : {kind1, kind2}) {
            kind(*db, k, jan, relatie);
            kind(*db, k, marie, relatie);
        }
        // The witness link has kind 7 and starts at Jan, but carries the id of the marriage. It
        // must therefore go along with Jan although Wim himself stays.
        ASSERT_TRUE(db->voegKoppelingToe(koppeling(jan, getuige, 7, relatie), false, true, true));
    }
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t jan = 0, marie = 0, kind1 = 0, kind2 = 0, getuige = 0, relatie = 0;
};

TEST_F(VerwijderenTest, EenPersoonGaatMetAllesWatAanHemHangt)
{
    // Facts: one of Jan alone, one shared with Marie.
    ClsFeitRecord eigen;
    eigen.Soort = ClsFeitRecord::Beroep;
    const uint32_t eigenId = db->voegFeitToe(jan, 1, eigen, false);
    ClsFeitRecord gedeeld;
    gedeeld.Soort = ClsFeitRecord::Religie;
    const uint32_t gedeeldId = db->voegFeitToe(jan, 1, gedeeld, false);
    // The fact was added for Jan; this second join makes Marie an owner too. A fact may only go
    // with its last owner, so this one has to survive while the one of Jan alone does not.
    ASSERT_TRUE(db->feitenkoppelingen.voegJoinpaarToe(ClsFeitJoinRecord(marie, 1, gedeeldId, 4)));
    // Materials: one of Jan alone, one shared.
    const auto materiaal = [&](const QString& pad) {
        ClsMateriaalRecord m;
        m.Id = m.PadId = db->materiaalteksten.tekstId(pad, true);
        return m;
    };
    const ClsMateriaalRecord alleen = materiaal(u"jan.jpg"_s);
    const ClsMateriaalRecord samen = materiaal(u"samen.jpg"_s);
    ClsMateriaalJoinRecord link;
    ASSERT_TRUE(db->controleerMateriaalId(jan, 1, alleen, link, false));
    ASSERT_TRUE(db->controleerMateriaalId(jan, 1, samen, link, false));
    // The same material id is linked to a second person, which must keep the material alive when
    // Jan goes.
    ASSERT_TRUE(db->controleerMateriaalId(marie, 1, samen, link, false));
    // A group with two person conditions that name Jan and one for Marie; Jan a member.
    ClsGroepRecord groep;
    groep.zetSoort(ClsGroepRecord::Samengesteld);
    ASSERT_TRUE(db->voegGroepToe(groep));
    // Marie's condition lies between the two of Jan, so a deletion that stops at its first hit, or
    // skips a record after removing one, leaves a wrong set behind.
    for (const uint32_t p : {jan, marie, jan}) {
        ClsConditieRecord c = ClsConditieRecord::ClsConditieRecordPersoon(int32_t(groep.Id), int32_t(p), {});
        ASSERT_TRUE(db->voegConditieRecordToe(c));
    }
    ASSERT_TRUE(db->groepkoppelingen.voegJoinpaarToe(ClsGroepJoinRecord(jan, 1, groep.Id, 6)));
    // A stored online match with one value-add item.
    ClsMyHeritageMatchRecord match;
    match.PersoonId = jan;
    match.MatchSoort = 1;
    ASSERT_TRUE(db->myHeritageMatches.voegNieuwRecordToeAanHetEindeVanHetDatabestand(match, true));
    // The match record and its index entry are put in separately. The last argument is the slot of
    // the record, 0 because the table was empty. A negative result would mean that the entry was
    // not added.
    ASSERT_GE(db->myHeritageMatchIndex.voegRecordToe(ClsMyHeritageMatchIndexRecord(jan, 1, 0)), 0);
    ClsMyHeritageValueAddRecord toevoeging;
    toevoeging.PersoonId = jan;
    ASSERT_TRUE(db->myHeritageValueAdds.voegNieuwRecordToeAanHetEindeVanHetDatabestand(toevoeging, true));
    ASSERT_GE(db->myHeritageValueAddIndex.voegRecordToe(ClsMyHeritageValueAddIndexRecord::InitAt(jan, 1, 1, 0)), 0);

    ASSERT_TRUE(db->verwijderPersoon(db->kopieerPersoon(jan)));

    EXPECT_FALSE(db->personen.bevat(jan));
    // The deletion may hold back the saving of indexes while it works, but the flag is global:
    // left set, it would also affect whatever changes an index afterwards.
    EXPECT_FALSE(Nskestrum::IndexSavingSuspended.load());
    for (const ClsKoppelingRecord& k : db->koppelingen.records()) {
        EXPECT_NE(k.Persoon1Id, jan);
        EXPECT_NE(k.Persoon2Id, jan);
    }
    EXPECT_TRUE(db->koppelingenNaarPersoon(getuige).empty());
    // The children lose one of two parent links and keep Marie, who in turn keeps both children
    // under kind 3 but has no partner left under kind 1.
    EXPECT_EQ(db->koppelingenVanPersoon(kind1, 2, false).size(), 1u);
    EXPECT_EQ(db->koppelingenVanPersoon(marie, 3, false).size(), 2u);
    EXPECT_TRUE(db->koppelingenVanPersoon(marie, 1, false).empty());
    // The relation goes as soon as one partner does, even though Marie is still in the tree, and
    // its index entry must go with it.
    EXPECT_EQ(db->leesRelatie(relatie, false).RelatieId, 0u);
    EXPECT_EQ(db->relatieIndex.aantal(), 0u);
    EXPECT_FALSE(db->feiten.bevat(eigenId));
    EXPECT_TRUE(db->feiten.bevat(gedeeldId));
    EXPECT_FALSE(db->materialen.bevat(alleen.Id));
    EXPECT_TRUE(db->materialen.bevat(samen.Id));
    const std::vector<ClsConditieRecord> condities = db->conditiesVanGroep(groep.Id);
    ASSERT_EQ(condities.size(), 1u);
    EXPECT_EQ(uint32_t(condities[0].PersoonId), marie);
    EXPECT_FALSE(db->isLidVanGroep(jan, groep.Id));
    EXPECT_EQ(db->myHeritageMatchIndex.aantal(), 0u);
    EXPECT_EQ(db->myHeritageValueAddIndex.aantal(), 0u);

    // The index and join files were written once, with the final contents.
    verwachtBestandGelijkAanGeheugen(db->koppelingen, db->componentbestand(u"_kp"_s));
    verwachtBestandGelijkAanGeheugen(db->relatieIndex, db->componentbestand(u"_xhi"_s));
    verwachtBestandGelijkAanGeheugen(db->feitenkoppelingen, db->componentbestand(u"_sfkp"_s));
    verwachtBestandGelijkAanGeheugen(db->materiaalkoppelingen, db->componentbestand(u"_makp"_s));
    verwachtBestandGelijkAanGeheugen(db->groepkoppelingen, db->componentbestand(u"_grkp"_s));
    verwachtBestandGelijkAanGeheugen(db->conditieIndex, db->componentbestand(u"_cii"_s));

    // A tree saved right after holds no link to the deleted person.
    ASSERT_TRUE(db->bewaarStamboom());
    // The first object has to be destroyed before the reopen: it holds the lock and the working
    // folder of the same tree.
    db.reset();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(heropend->personen.aantal(), 4u);
    for (const ClsKoppelingRecord& k : heropend->koppelingen.records())
        EXPECT_NE(k.Persoon2Id, jan);
}

TEST_F(VerwijderenTest, EenLijstVanPersonenMetVoortgang)
{
    // An empty record names no person, so the deletion refuses it and returns false.
    EXPECT_FALSE(db->verwijderPersoon(ClsPersoonRecord()));
    // The empty record in the middle must not stop the others. The progress starts with all 3
    // entries but reports 2 steps, and 2 of the 5 persons go, which leaves 3.
    db->verwijderPersonenMetVoortgang({db->kopieerPersoon(kind1), ClsPersoonRecord(), db->kopieerPersoon(kind2)});
    EXPECT_EQ(db->personen.aantal(), 3u);
    EXPECT_TRUE(db->koppelingenVanPersoon(jan, 3, false).empty());
    const QStringList alles = boom.diensten().voortgang();
    // Earlier work may have reported progress too, so the comparison starts at the announcement of
    // this deletion.
    const qsizetype begin = alles.indexOf(u"start 3 Personen verwijderen"_s);
    ASSERT_GE(begin, 0);
    EXPECT_EQ(alles.mid(begin), (QStringList{u"start 3 Personen verwijderen"_s, u"stap 1 "_s, u"stap 2 "_s, u"einde"_s}));
    verwachtBestandGelijkAanGeheugen(db->koppelingen, db->componentbestand(u"_kp"_s));
}

TEST_F(VerwijderenTest, AListDeleteSumsItsLinksAndRelationsUpInTheLogAndTakesARelationOfTwoDeletedPartnersOnce)
{
    // The log already holds lines from building the tree; only what comes after this position
    // belongs to the deletion.
    const qsizetype vooraf = logTekst().size();
    // Both partners are in the list, so the relation comes up twice. It must be removed once and
    // not be reported as missing the second time, which is what the check on "niet gevonden"
    // guards. Only Wim is left.
    ASSERT_TRUE(db->verwijderPersonenMetVoortgang(
        {db->kopieerPersoon(jan), db->kopieerPersoon(marie), db->kopieerPersoon(kind1), db->kopieerPersoon(kind2)}));
    EXPECT_EQ(db->personen.aantal(), 1u);
    EXPECT_EQ(db->leesRelatie(relatie, false).RelatieId, 0u);
    const QString log = logTekst().mid(vooraf);
    EXPECT_TRUE(log.contains(u"Personen verwijderen (4: "_s));
    // A list delete replaces the line per link and per relation by one line with totals, so the
    // separate lines must be absent.
    EXPECT_FALSE(log.contains(u"Koppeling verwijderen: "_s));
    EXPECT_FALSE(log.contains(u"Verwijder huwelijk ID"_s));
    EXPECT_FALSE(log.contains(u"niet gevonden"_s, Qt::CaseInsensitive));
    // The couple, the four parent links and the witness: six links, each counted once.
    EXPECT_TRUE(log.contains(u"Koppelingen verwijderd: 6, relaties verwijderd: 1"_s)) << log.toStdString();
}

// The names of the files opened for writing, the temporary files of a whole write included.
class GeschrevenBestanden final : public ClsDoorgeefbestandsdiensten {
public:
    using ClsDoorgeefbestandsdiensten::ClsDoorgeefbestandsdiensten;
    int open(const QString& pad, Openmodus modus, Linkregel regel) override
    {
        // Every mode except the two for reading counts as writing, so a mode added later is
        // recorded unless it is excluded here. Only the file name is kept, without its folder, and
        // a file opened twice appears twice.
        if (modus != Openmodus::LezenDeelLezen && modus != Openmodus::LezenNietDelen)
            namen << pad.mid(pad.lastIndexOf(u'/') + 1);
        return ClsDoorgeefbestandsdiensten::open(pad, modus, regel);
    }
    QStringList namen;
};

// A table the deletion leaves alone is not written: persons without groups, media or facts
// cost no write of those tables (two flushes each where a small table is written whole).
TEST_F(VerwijderenTest, AListDeleteWritesNoTableItLeavesAloneAsTheGroupMediaAndFactLinksOfPersonsWithoutThem)
{
    // This person is not deleted. The join gives the group link table contents of its own, so the
    // test covers a filled table that the deletion has no reason to touch.
    const uint32_t groep = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Lid"_s), false);
    ASSERT_TRUE(db->groepkoppelingen.voegJoinpaarToe(ClsGroepJoinRecord(groep, 1, 1, 6)));
    // The recorder passes everything on to the services in use at this point, so the deletion
    // really reaches the disk.
    GeschrevenBestanden geschreven(Bestandsdiensten());
    {
        TijdelijkeBestandsdiensten actief(geschreven);
        ASSERT_TRUE(db->verwijderPersonenMetVoortgang({db->kopieerPersoon(kind1), db->kopieerPersoon(kind2)}));
    }
    // The person table has to appear among the writes. Without this check a recorder that saw
    // nothing would make the tests for absent tables below pass as well.
    EXPECT_TRUE(geschreven.namen.filter(u"_sp."_s).size() > 0) << geschreven.namen.join(u' ').toStdString();
    // The dot after each suffix keeps similar names apart: _sf. does not match a file of _sfkp.
    for (const QString& tabel : {u"_grkp."_s, u"_makp."_s, u"_sfkp."_s, u"_sf."_s})
        EXPECT_TRUE(geschreven.namen.filter(tabel).empty()) << tabel.toStdString() << ": " << geschreven.namen.join(u' ').toStdString();
    // One voegJoinpaarToe stores two records, so a count of 2 means that the single pair is still
    // complete.
    EXPECT_EQ(db->groepkoppelingen.aantal(), 2u);
}

// A list delete in a tree whose relations fill many pages of their table: the command
// reads each relation it touches from a page it keeps, and after the save and a reopen
// the relations of the persons deleted are gone and every other one is as it was.
TEST(VerwijderenUitVeleRelatiesTest, AListDeleteLeavesEveryOtherRelationAsItWasAfterAReopen)
{
    Testboom boom;
    constexpr uint32_t Paren = 600;
    std::vector<std::pair<uint32_t, uint32_t>> paren;   // the man, the relation
    {
        auto db = boom.maakEnOpen(Geheugenmodus);
        ASSERT_TRUE(db);
        for (uint32_t i = 0; i < Paren; ++i) {
            const uint32_t man = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s + QString::number(i)), false);
            const uint32_t vrouw
                = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s + QString::number(i), P::Vrouw), false);
            ClsRelatieRecord r;
            r.Init(db->nieuwRelatieRecord());
            r.Persoon1Id = man;
            r.Persoon2Id = vrouw;
            // Every relation gets a place text of its own, so two records that were swapped or
            // mixed up differ in their bytes.
            r.PlaatsIdAanvangRelatie = db->plaatsen.tekstId(u"Dorp"_s + QString::number(i), true);
            ASSERT_TRUE(db->schrijfRelatie(r, false));
            ASSERT_TRUE(db->voegKoppelingToe(koppeling(man, vrouw, 1, r.RelatieId), false, true, true));
            paren.emplace_back(man, r.RelatieId);
        }
        // The tree was filled in Geheugenmodus and goes over to Directmodus before it is saved.
        ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
        ASSERT_TRUE(db->bewaarStamboom());
    }
    // Gives the stored bytes of each relation by id. Comparing whole records catches a change in
    // any field, also one that this test never sets.
    const auto relaties = [](ClsDatabase& db) {
        std::map<uint32_t, std::array<uint8_t, ClsRelatieRecord::Grootte>> uit;
        for (const ClsRelatieRecord& r : db.relatieStore.leesAlle())
            uit[r.RelatieId] = r.naarBytes();
        return uit;
    };
    auto db = boom.open();
    ASSERT_TRUE(db);
    auto verwacht = relaties(*db);
    ASSERT_EQ(verwacht.size(), Paren);
    // The table must be larger than ten pages of 4096 bytes, or the deletion could find everything
    // on a few pages and the test would lose its point.
    ASSERT_GT(QFileInfo(db->relaties.bestandsnaam()).size(), 10 * 4096);
    // Every sixth man, spread over the table.
    std::vector<ClsPersoonRecord> weg;
    // The index takes the values 0, 6, 12 up to 594, which makes 100 men. Their wives stay, but
    // each of these relations is expected to go, so it leaves the expected set here.
    for (uint32_t i = 0; i < Paren; i += 6) {
        weg.push_back(db->kopieerPersoon(paren[i].first));
        verwacht.erase(paren[i].second);
    }
    ASSERT_TRUE(db->verwijderPersonenMetVoortgang(weg));
    // Compared twice: now, against the tables in use, and again after the reopen, against what was
    // saved.
    EXPECT_EQ(relaties(*db), verwacht);
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    auto heropend = boom.open();
    ASSERT_TRUE(heropend);
    EXPECT_EQ(relaties(*heropend), verwacht);
    // 600 couples are 1200 persons, less the 100 men deleted, which gives 1100.
    EXPECT_EQ(heropend->personen.aantal(), 2 * Paren - Paren / 6);
}

// The windows hear of every deletion before and after it (they see the tree as it was and
// as it is), and a record of a person deleted meanwhile is never written back.
TEST_F(VerwijderenTest, TheWindowsAreToldAroundEveryDeletionAndADeletedPersonIsNotWrittenBack)
{
    // Each notice records the number of persons at that moment, so the list shows both the order
    // of the calls and whether the deletion had taken place yet.
    struct Vensters : ClsVensteraanroepen {
        ClsDatabase* db = nullptr;
        QStringList gezien;
        void voorPersonenVerwijderen() override { gezien << u"voor "_s + QString::number(db->personen.aantal()); }
        void naPersonenVerwijderen() override { gezien << u"na "_s + QString::number(db->personen.aantal()); }
    } vensters;
    vensters.db = db.get();
    // Replaces the global pointer to the window calls until the end of the test. It is declared
    // after vensters and so destroyed before it, which keeps the pointer from outliving its
    // target.
    const Dienstvervanging<ClsVensteraanroepen*> aanroepen(&ClsDiensten::vensteraanroepen, &vensters);
    const P oud = db->kopieerPersoon(getuige);
    ASSERT_TRUE(db->verwijderPersoon(oud));
    db->verwijderPersonenMetVoortgang({db->kopieerPersoon(kind1), db->kopieerPersoon(kind2)});
    // The single deletion goes from 5 to 4 persons. The list of two gives one pair of notices,
    // from 4 to 2, and not a pair per person.
    EXPECT_EQ(vensters.gezien, (QStringList{u"voor 5"_s, u"na 4"_s, u"voor 4"_s, u"na 2"_s}));

    // A window still holding Wim's record stores an edit of it: refused, Wim stays gone.
    P nieuw = oud;
    nieuw.RoepnaamId = int32_t(db->voornamen.tekstId(u"Spook"_s, true));
    // Storing goes by the id in the record, and that person no longer exists. The write has to
    // return false and must not add the person again under the old id.
    EXPECT_FALSE(db->schrijfPersoon(oud, nieuw, true));
    EXPECT_FALSE(db->zoekPersoonRecord(getuige).has_value());
    EXPECT_EQ(db->personen.aantal(), 2u);
    EXPECT_TRUE(logTekst().contains(u"Persoon "_s + QString::number(getuige) + u" staat niet (meer) in de stamboom"_s));
    // The save and reopen show that the refused edit did not reach the tree file either.
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    EXPECT_FALSE(db->zoekPersoonRecord(getuige).has_value());
    EXPECT_EQ(db->personen.aantal(), 2u);
}

// An exception of a kind the deletion does not expect still gives the windows their notice
// after it, else every list goes on showing its old rows; the block takes the deletion back.
TEST_F(VerwijderenTest, AnExceptionOfAnyKindStillGivesTheWindowsTheirNoticeAfterTheDeletionAndTakesItBack)
{
    struct Vensters : ClsVensteraanroepen {
        ClsDatabase* db = nullptr;
        QStringList gezien;
        int tot = 0;   // the call of bladwijzerTabsBijwerken that throws
        void voorPersonenVerwijderen() override { gezien << u"voor "_s + QString::number(db->personen.aantal()); }
        void naPersonenVerwijderen() override { gezien << u"na "_s + QString::number(db->personen.aantal()); }
        void bladwijzerTabsBijwerken(const ClsPersoonRecord&) override
        {
            // Counts down on each call: with tot at 1 the first call throws, with 2 the second.
            // After that the counter is negative, so no later call throws until tot is set again.
            if (--tot == 0)
                throw std::runtime_error("venster verdwenen");
        }
    } vensters;
    vensters.db = db.get();
    const Dienstvervanging<ClsVensteraanroepen*> aanroepen(&ClsDiensten::vensteraanroepen, &vensters);
    struct Geval {
        const char* naam;
        int tot;
        // The deletion is wrapped in a function so that it runs inside EXPECT_THROW, and its
        // person records are copied only then, from the tree as the previous case left it.
        std::function<bool()> verwijder;
    };
    const std::vector<Geval> gevallen = {
        {"one person", 1, [&] { return db->verwijderPersoon(db->kopieerPersoon(getuige)); }},
        // The second person of the list throws, once the first is on its way out.
        {"a list", 2,
         [&] { return db->verwijderPersonenMetVoortgang({db->kopieerPersoon(kind1), db->kopieerPersoon(jan)}); }},
    };
    // Both cases run on the same tree, so the second can see 5 persons at its start only if the
    // first was taken back completely.
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        vensters.gezien.clear();
        vensters.tot = geval.tot;
        EXPECT_THROW(geval.verwijder(), std::runtime_error);
        // The notice afterwards also counts 5 persons, so the deletion must have been undone
        // before the windows are told. In the other order they would redraw from a tree that is
        // about to change back.
        EXPECT_EQ(vensters.gezien, (QStringList{u"voor 5"_s, u"na 5"_s}));
        EXPECT_TRUE(db->zoekPersoonRecord(getuige).has_value());
        EXPECT_TRUE(db->zoekPersoonRecord(kind1).has_value());
        // In the list case Kees was already being deleted when the exception came. Both his parent
        // links must be back, not just his person record.
        EXPECT_EQ(db->koppelingenVanPersoon(kind1, NsKoppelingrollen::Ouder, false).size(), 2u);
    }
}

TEST(TekstIdsTest, GebruikteIdsPerTeksttabel)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    ClsPersoonRecord p = maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s);
    // The ids are plain numbers with no text behind them, as the collection looks only at the
    // fields of the records. Each number is used once, which shows where a result came from.
    p.PlaatsIdGeboorte = 7;
    p.NotitieIdPersoon = 11;
    p.Id = db->voegPersoonToe(p, false);
    ClsRelatieRecord r;
    r.Init(db->nieuwRelatieRecord());
    r.PlaatsIdAanvangRelatie = 8;
    r.NotitieIdRelatie = 12;
    ASSERT_TRUE(db->schrijfRelatie(r, false));
    ClsRelatieRecord weg;
    weg.Init(db->nieuwRelatieRecord());
    weg.PlaatsIdAanvangRelatie = 99;
    ASSERT_TRUE(db->schrijfRelatie(weg, false));
    // This relation has no partners, hence the zeros. Its place id 99 must be missing from the
    // results below, since a deleted record no longer keeps a text in use.
    db->verwijderHuwelijk(0, 0, weg.RelatieId);
    ClsFeitRecord adres;
    adres.Soort = ClsFeitRecord::Adres;
    adres.WaardeId = 21;
    adres.PlaatsId = 9;
    adres.NotitieId = 13;
    ASSERT_NE(db->voegFeitToe(p.Id, 1, adres, false), 0u);
    ClsFeitRecord beroep;
    beroep.Soort = ClsFeitRecord::Beroep;
    beroep.WaardeId = 22;   // a value id that kind 1 does not use
    beroep.BeroepId = 5;
    ASSERT_NE(db->voegFeitToe(p.Id, 1, beroep, false), 0u);

    // Places come from three kinds of record: 7 from the person, 8 from the relation and 9 from
    // the address. The 0 stems from fields that were left empty and is part of the result, so
    // callers have to expect it.
    EXPECT_EQ(db->verzamelGebruikteTekstIds(39), (std::set<uint32_t>{0, 7, 8, 9}));
    EXPECT_EQ(db->verzamelGebruikteTekstIds(31), (std::set<uint32_t>{0, 11, 12, 13}));
    // A WaardeId counts for this table only when the fact is an address: 21 is included, but the
    // 22 of the profession is not.
    EXPECT_EQ(db->verzamelGebruikteTekstIds(45), (std::set<uint32_t>{21}));
    EXPECT_EQ(db->verzamelGebruikteTekstIds(4), (std::set<uint32_t>{5}));
    EXPECT_EQ(db->verzamelGebruikteTekstIds(3), (std::set<uint32_t>{uint32_t(p.AchternaamId)}));
    EXPECT_TRUE(db->verzamelGebruikteTekstIds(26).empty());
}

TEST(FeitenTest, EenFeitZonderEigenaarWordtNietBewaard)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    const uint32_t p = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
    ClsFeitRecord f;
    f.Soort = ClsFeitRecord::Titel;
    // Owner 0 stands for no person. The call returns 0 and stores nothing, and it uses up no id
    // either, since the next fact still gets 1.
    EXPECT_EQ(db->voegFeitToe(0, 1, f, false), 0u);
    EXPECT_EQ(db->feiten.aantal(), 0u);
    // The last argument asks for the owner to be stamped as changed, which the next check reads
    // from the person record.
    EXPECT_EQ(db->voegFeitToe(p, 1, f, true), 1u);
    EXPECT_FALSE(db->kopieerPersoon(p).DatumRecordAangepast.isLeeg());
    ClsFeitRecord later;
    later.Soort = ClsFeitRecord::Adres;
    later.DatumBegin = ClsDatum::Maak(1, 1, 1950);
    ClsFeitRecord eerder;
    eerder.Soort = ClsFeitRecord::Titel;
    eerder.DatumBegin = ClsDatum::Maak(1, 1, 1900);
    // The later date goes in first, so the order of storage differs from the order by date.
    // voegFeitToe fills in the Id of the record it is given, which the comparison with eerder.Id
    // relies on.
    db->voegFeitToe(p, 1, later, false);
    db->voegFeitToe(p, 1, eerder, false);
    // A kind of -1 selects facts of all kinds, and the false at the end asks for them by date:
    // first the one without a date, then 1900, then 1950.
    const std::vector<ClsFeitRecord> opDatum = db->feitenVanPersoon(p, 1, -1, false);
    ASSERT_EQ(opDatum.size(), 3u);
    EXPECT_EQ(opDatum[0].Id, 1u);   // no start date first
    EXPECT_EQ(opDatum[1].Id, eerder.Id);
    // Two of the three facts are titles, the one without a date and the one of 1900; the address
    // is filtered out.
    EXPECT_EQ(db->feitenVanPersoon(p, 1, ClsFeitRecord::Titel, true).size(), 2u);
}

} // namespace
