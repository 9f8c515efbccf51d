/*
 * Exercises how a ClsDatabase stores persons: numbering, adding, rewriting, deleting and sorting
 * them, and then the dates, names and privacy verdicts it derives from a record. Fixture tests
 * open their own database through a Testboom and compare the in-memory list with the file ending
 * in _sp.ksf, the log or the messages. Privacy settings, the read-only switch and the thread roles
 * are global state, so a test that changes them resets them before it ends; otherwise later tests
 * would see other verdicts.
 */
#include "database/ClsDatabase.h"

#include "database/DatabaseTesthulp.h"
#include "platform/NsThreadId.h"
#include "settings/Lijstindelingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class PersonenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so the tests use db without
        // checking it again.
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
    }
    // Declared before db, so that db is destroyed first, while the tree it was opened from still
    // exists.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

// The user's read-only mode for the length of a scope.
struct AlleenLezen {
    // The destructor stores false and not the earlier value, so these scopes must not be nested:
    // the end of the inner one would already allow writing again.
    AlleenLezen() { TabellenBeperkt.store(true); }
    ~AlleenLezen() { TabellenBeperkt.store(false); }
};

TEST_F(PersonenTest, VolgendIdIsHetHoogstePlusEen)
{
    EXPECT_EQ(db->volgendPersoonId(), 1u);
    // The gap is deliberate: with 1, 2 and 7 present the next number is 8, so 3 to 6 are not
    // filled in.
    for (const uint32_t id : {1u, 2u, 7u})
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, id, u"Vries"_s, u"Jan"_s), false), id);
    EXPECT_EQ(db->volgendPersoonId(), 8u);
    ASSERT_TRUE(db->verwijderPersoon(db->kopieerPersoon(7)));
    // Deleting 7 leaves 2 as the highest, so the answer drops to 3. The number follows from the
    // persons present, not from a counter that only goes up.
    EXPECT_EQ(db->volgendPersoonId(), 3u);
    // A person added behind the database's back is seen all the same.
    ClsBestandMetGenericListRecords<ClsPersoonRecord>& lijst = db->personen;
    // This goes past voegPersoonToe and orders by Id instead of by name, which is enough here
    // because only the highest number is asked for afterwards.
    lijst.voegRecordToe(maakPersoon(*db, 40, u"Smit"_s, u"Kees"_s), [](auto& a, auto& b) { return a.Id < b.Id; });
    EXPECT_EQ(db->volgendPersoonId(), 41u);
}

TEST_F(PersonenTest, ToevoegenMetEenBezetIdWordtGeweigerd)
{
    // A nonzero Id asks for exactly that number, while tests that pass 0 let the database choose
    // one. The return value is the number used, with 0 for a refusal.
    ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 12, u"Vries"_s, u"Jan"_s), false), 12u);
    // The name differs from the first person's, so the number alone causes the refusal, and the
    // count below must stay at 1.
    EXPECT_EQ(db->voegPersoonToe(maakPersoon(*db, 12, u"Bakker"_s, u"Marie"_s), true), 0u);
    EXPECT_EQ(db->personen.aantal(), 1u);
    // Fatal on purpose, because back() on an empty list is undefined.
    ASSERT_FALSE(boom.diensten().meldingen().isEmpty());
    EXPECT_EQ(boom.diensten().meldingen().back().tekst, u"Intern nummer is niet uniek."_s);
    QFile log(ClsLog::Instantie().Bestandsnaam());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // The log holds UTF-16, two bytes to a unit, so the byte count is halved to get the length.
    const QString tekst = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(tekst.contains(u"Persoon toevoegen (12): intern nummer is niet uniek."_s));
}

TEST_F(PersonenTest, AanmaakstempelEnHerkomst)
{
    ClsPersoonRecord zonderStempel = maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s);
    // With a maker already filled in and no creation date, adding leaves both as they are: the
    // date stays empty and the 3 stays 3. The second person, as maakPersoon delivers it, ends up
    // with today's date and maker 1.
    zonderStempel.RecordGemaaktDoor = 3;
    const uint32_t a = db->voegPersoonToe(zonderStempel, false);
    const uint32_t b = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s), false);
    EXPECT_TRUE(db->kopieerPersoon(a).DatumRecordGemaakt.isLeeg());
    EXPECT_EQ(db->kopieerPersoon(a).RecordGemaaktDoor, 3);
    ClsDatum vandaag;
    vandaag.Vandaag();
    EXPECT_EQ(db->kopieerPersoon(b).DatumRecordGemaakt, vandaag);
    EXPECT_EQ(db->kopieerPersoon(b).RecordGemaaktDoor, 1);
}

TEST_F(PersonenTest, SchrijfPersoonSlaatGelijkeOverEnStempeltWijzigingen)
{
    const uint32_t id = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
    const ClsPersoonRecord oud = db->kopieerPersoon(id);
    const QString bestand = db->basisPad + u"_sp.ksf"_s;
    const QDateTime voor = QFileInfo(bestand).lastModified();
    // Equal old and new records count as success, yet no change date is set, even though the last
    // argument asks for a stamp.
    EXPECT_TRUE(db->schrijfPersoon(oud, oud, true));
    EXPECT_TRUE(db->kopieerPersoon(id).DatumRecordAangepast.isLeeg());

    ClsPersoonRecord nieuw = oud;
    nieuw.Geslacht = ClsPersoonRecord::Vrouw;
    EXPECT_TRUE(db->schrijfPersoon(oud, nieuw, true));
    const ClsPersoonRecord opgeslagen = db->kopieerPersoon(id);
    EXPECT_EQ(opgeslagen.Geslacht, ClsPersoonRecord::Vrouw);
    EXPECT_FALSE(opgeslagen.DatumRecordAangepast.isLeeg());
    EXPECT_EQ(db->personen.aantal(), 1u);
    // One record takes 272 bytes, so this size shows that the changed person replaced the old one
    // and was not appended.
    EXPECT_EQ(QFileInfo(bestand).size(), 272);
    (void)voor;

    // A default record has no number to find a stored person by, so the write is refused although
    // the new record is valid.
    ClsPersoonRecord geenId;
    EXPECT_FALSE(db->schrijfPersoon(geenId, nieuw, true));

    // Owner kind 2 is not a person; a mark without a stamp stores nothing.
    db->markeerPersoonGewijzigd(id, 2, true);
    EXPECT_EQ(db->kopieerPersoon(id).naarBytes(), opgeslagen.naarBytes());
    db->markeerPersoonGewijzigd(id, 1, false);
    EXPECT_EQ(db->kopieerPersoon(id).naarBytes(), opgeslagen.naarBytes());
}

TEST_F(PersonenTest, AlleenLezenWeigertPersonen)
{
    const uint32_t id = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
    const ClsPersoonRecord oud = db->kopieerPersoon(id);
    // Must come after the person is added, since adding under this guard returns 0. The three
    // writes below each report refusal in their own way: false, 0 and false.
    const AlleenLezen alleenLezen;
    ClsPersoonRecord nieuw = oud;
    nieuw.Geslacht = ClsPersoonRecord::Vrouw;
    EXPECT_FALSE(db->schrijfPersoon(oud, nieuw, true));
    EXPECT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s), false), 0u);
    EXPECT_FALSE(db->verwijderPersoon(oud));
    EXPECT_EQ(db->personen.aantal(), 1u);
    EXPECT_EQ(db->kopieerPersoon(id).Geslacht, ClsPersoonRecord::Man);
}

TEST_F(PersonenTest, HetPersonenbestandVolgtDeLijst)
{
    // Only the first element names its type; the element type of the list is deduced from it and
    // the other two are converted to it.
    for (const auto& [achternaam, voornaam] : {std::pair{u"Vries"_s, u"Jan"_s}, {u"Aalders"_s, u"Piet"_s}, {u"Mol"_s, u"Kees"_s}})
        db->voegPersoonToe(maakPersoon(*db, 0, achternaam, voornaam), false);
    QFile f(db->basisPad + u"_sp.ksf"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhoud = f.readAll();
    // Three records of 272 bytes make 816, so the file has no header or trailer. The loop then
    // compares record i with the bytes from i * 272, which proves that file and list share one
    // order.
    ASSERT_EQ(inhoud.size(), 816);
    const std::vector<ClsPersoonRecord> lijst = db->personen.records();
    for (size_t i = 0; i < lijst.size(); ++i) {
        const auto bytes = lijst[i].naarBytes();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), 272), inhoud.mid(qsizetype(i) * 272, 272));
    }
    // Sorted by surname, then first names: Aalders, Mol, Vries.
    EXPECT_EQ(lijst[0].Id, 2u);
    EXPECT_EQ(lijst[1].Id, 3u);
    EXPECT_EQ(lijst[2].Id, 1u);
    EXPECT_EQ(db->positieInPersonenlijst(lijst[1]), 1);
    ClsPersoonRecord achteraan = maakPersoon(*db, 99, u"Zwart"_s, u"Zus"_s);
    // Zwart is not in the list and sorts after the last name. The result is 2, the last valid
    // index, and not 3, so a caller can use it as an index into these three records.
    EXPECT_EQ(db->positieInPersonenlijst(achteraan), 2);
}

TEST_F(PersonenTest, RoepnaamOfVoornaam)
{
    ClsPersoonRecord p = maakPersoon(*db, 0, u"Vries"_s, u"Johannes"_s);
    EXPECT_EQ(db->roepnaamOfVoornaam(p), u"Johannes"_s);
    // The record keeps only a number for the call name, and its text comes from the voornamen
    // table. Once set, it goes before the first name; a record with neither gives an empty string.
    p.RoepnaamId = int32_t(db->voornamen.tekstId(u"Jan"_s, true));
    EXPECT_EQ(db->roepnaamOfVoornaam(p), u"Jan"_s);
    EXPECT_EQ(db->roepnaamOfVoornaam(ClsPersoonRecord()), QString());
}

TEST(PrivacyTest, DeVierVormenVanHetFilter)
{
    using P = ClsPersoonRecord;
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    P origineel;
    origineel.Id = 5;
    origineel.AchternaamId = 3;
    origineel.VoornaamId = 4;
    origineel.Geslacht = P::Vrouw;
    origineel.DatumGeboorte = ClsDatum::Maak(1, 2, 1990);
    origineel.DatumDoop = ClsDatum::Maak(8, 2, 1990);
    origineel.DatumLijkbezorging = ClsDatum::Maak(1, 1, 2020);
    origineel.zetVlag(P::UitsluitenVanPublicatie, true);
    origineel.zetVlag(P::HandmatigeSorteringKinderen, true);
    origineel.PlaatsIdGeboorte = 9;
    auto& privacy = Nsinstellingen::PreferencesPrivacy;

    // vulPrivacyPersoon changes the record in place, so each part below starts from cleared
    // settings and a new copy of the original.
    privacy = {};
    privacy.PublishName = true;
    privacy.PublishText = true;   // PublishName comes first
    P p = origineel;
    EXPECT_TRUE(db->vulPrivacyPersoon(p));
    EXPECT_EQ(p.AchternaamId, 3);
    // The original dates move to the start and end date of the filter while the ordinary date
    // fields are emptied. No death date is set here, so the burial date serves as the end.
    EXPECT_EQ(p.PrivacyfilterStartdatum, origineel.DatumGeboorte);
    EXPECT_EQ(p.d_privacyfilterEinddatum, origineel.DatumLijkbezorging);
    EXPECT_TRUE(p.DatumGeboorte.isLeeg());
    EXPECT_EQ(p.PlaatsIdGeboorte, 0);
    EXPECT_TRUE(p.vlag(P::UitsluitenVanPublicatie));

    privacy = {};
    privacy.PublishNameBirth = true;
    p = origineel;
    EXPECT_TRUE(db->vulPrivacyPersoon(p));
    EXPECT_EQ(p.DatumGeboorte, origineel.DatumGeboorte);
    EXPECT_TRUE(p.DatumDoop.isLeeg());
    P alleenDoop = origineel;
    alleenDoop.DatumGeboorte = ClsDatum();
    EXPECT_TRUE(db->vulPrivacyPersoon(alleenDoop));
    EXPECT_EQ(alleenDoop.DatumDoop, origineel.DatumDoop);

    privacy = {};
    privacy.PublishText = true;
    p = origineel;
    EXPECT_TRUE(db->vulPrivacyPersoon(p));
    // The surname number becomes -1 but the first name number 0. Unlike the name mode, this one
    // also drops the exclusion flag, while the sorting flag and the sex remain.
    EXPECT_EQ(p.AchternaamId, -1);
    EXPECT_EQ(p.VoornaamId, 0);
    EXPECT_FALSE(p.vlag(P::UitsluitenVanPublicatie));
    EXPECT_TRUE(p.vlag(P::HandmatigeSorteringKinderen));
    EXPECT_EQ(p.Geslacht, P::Vrouw);

    privacy = {};
    privacy.PublishNothing = true;
    p = origineel;
    EXPECT_FALSE(db->vulPrivacyPersoon(p));
    EXPECT_EQ(p.Id, 0u);

    privacy = {};
    p = origineel;
    // With no mode chosen the result is false as well, but the record is untouched. False
    // therefore does not by itself mean that the record was emptied.
    EXPECT_FALSE(db->vulPrivacyPersoon(p));
    EXPECT_EQ(p.naarBytes(), origineel.naarBytes());
    privacy = {};
}

TEST(PrivacyTest, SleuteljarenVanEenPersoon)
{
    ClsPersoonRecord p;
    ClsDatum na = ClsDatum::Maak(1, 1, 1850);
    // A date qualified as "after" 1850 gives no certain year, so the result is 0 until the
    // registration date supplies 1851.
    na.zetKwalificatie(DatumKwalificatie::Na);
    p.DatumGeboorte = na;
    EXPECT_EQ(ClsDatabase::geboortejaar(p), 0);
    p.DatumGeboorteaangifte = ClsDatum::Maak(3, 1, 1851);
    EXPECT_EQ(ClsDatabase::geboortejaar(p), 1851);

    ClsPersoonRecord d;
    d.DatumOverlijdenaangifte = ClsDatum::Maak(1, 1, 1920);
    EXPECT_EQ(ClsDatabase::overlijdensjaar(d), 1920);
    // A death date with a day and month but no year is skipped for the year, which comes from the
    // registration (1920) before the burial (1921). overlijdenszijdeDatum does take this date,
    // since it only has to be filled in.
    ClsDatum zonderJaar;
    zonderJaar.zetMaand(3);
    zonderJaar.zetDag(2);
    d.d_datumOverlijden = zonderJaar;
    d.DatumLijkbezorging = ClsDatum::Maak(1, 1, 1921);
    EXPECT_EQ(ClsDatabase::overlijdensjaar(d), 1920);
    EXPECT_EQ(ClsDatabase::overlijdenszijdeDatum(d), zonderJaar.waarde());
    EXPECT_EQ(ClsDatabase::geboortezijdeDatum(ClsPersoonRecord()), 0u);
}

TEST_F(PersonenTest, PeildatumVanDeLeeftijd)
{
    using P = ClsPersoonRecord;
    const uint32_t vader = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s, P::Man), false);
    const uint32_t moeder = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, P::Vrouw), false);
    ClsPersoonRecord k = maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s);
    k.DatumGeboorte = ClsDatum::Maak(10, 4, 1900);
    const uint32_t kindId = db->voegPersoonToe(k, false);
    const uint32_t relatie = trouw(*db, vader, moeder);
    kind(*db, kindId, vader, relatie);
    kind(*db, kindId, moeder, relatie);

    ClsPersoonRecord man = db->kopieerPersoon(vader);
    man.zetVlag(P::Overleden, true);
    ClsPersoonRecord vrouw = db->kopieerPersoon(moeder);
    vrouw.zetVlag(P::Overleden, true);
    // A father must have been alive at conception, nine months before 10 April 1900, and a mother
    // at the birth itself. Both are lower bounds, so the test only demands a date that is not
    // earlier.
    EXPECT_FALSE(ClsDatum::Kleiner(db->peildatumLeeftijd(man), ClsDatum::Maak(10, 7, 1899)));
    EXPECT_FALSE(ClsDatum::Kleiner(db->peildatumLeeftijd(vrouw), ClsDatum::Maak(10, 4, 1900)));
    ClsDatum vandaag;
    vandaag.Vandaag();
    // The stored father lacks the Overleden flag, which was set on a copy only, so his age is
    // reckoned to today.
    EXPECT_EQ(db->peildatumLeeftijd(db->kopieerPersoon(vader)), vandaag);
    vrouw.d_datumOverlijden = ClsDatum::Maak(1, 1, 1950);
    EXPECT_EQ(db->peildatumLeeftijd(vrouw), ClsDatum::Maak(1, 1, 1950));
}

TEST_F(PersonenTest, PublicatiecontroleVolgensDeRegels)
{
    using P = ClsPersoonRecord;
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterRelation = 75;
    privacy.YearsAfterDeath = 0;
    const uint32_t thread = NsThreadId::huidig();
    // Role 0 makes the check apply to this thread. The former role is kept so that herstel can put
    // it back at the end.
    const auto vorige = Nskestrum::ThreadRoles.zet(thread, 0);
    ClsDatum vandaag;
    vandaag.Vandaag();
    const int Y = vandaag.jaar();

    ClsPersoonRecord p = maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s);
    p.Id = db->voegPersoonToe(p, false);
    EXPECT_EQ(db->bepaalPublicatie(p, false).Reden, u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"_s);
    // Using 1 January makes the full 100 years pass on whatever day the test runs, and Y - 99 fall
    // short.
    p.DatumGeboorte = ClsDatum::Maak(1, 1, Y - 100);
    EXPECT_TRUE(db->bepaalPublicatie(p, false).Publiceren);
    p.DatumGeboorte = ClsDatum::Maak(1, 1, Y - 99);
    const PublicatieUitslag jong = db->bepaalPublicatie(p, false);
    EXPECT_FALSE(jong.Publiceren);
    EXPECT_EQ(jong.Reden, u"Niet publiceren: (aangifte) geboorte is nog geen 100 jaar geleden"_s);
    p.zetVlag(P::Overleden, true);
    EXPECT_EQ(db->bepaalPublicatie(p, false).Reden, u"Publiceren: persoon is overleden"_s);
    p.zetVlag(P::ToestemmingVoorPublicatie, true);
    p.zetVlag(P::UitsluitenVanPublicatie, true);
    EXPECT_FALSE(db->bepaalPublicatie(p, false).Publiceren);

    // A reading on a thread where the filter applies gets the reduced record.
    privacy.PublishNothing = true;
    ClsPersoonRecord verborgen = maakPersoon(*db, 0, u"Smit"_s, u"Kees"_s);
    verborgen.DatumGeboorte = ClsDatum::Maak(1, 1, Y - 10);
    const uint32_t id = db->voegPersoonToe(verborgen, false);
    // leesPersoon goes through the filter and returns an empty record, whereas kopieerPersoon
    // returns the stored one whatever the verdict.
    EXPECT_EQ(db->leesPersoon(id).Id, 0u);
    EXPECT_EQ(db->kopieerPersoon(id).Id, id);
    // On the main thread of the program (mode 2) nobody is checked.
    Nskestrum::ThreadRoles.zet(thread, 2);
    EXPECT_EQ(db->leesPersoon(id).Id, id);
    Nskestrum::ThreadRoles.herstel(thread, vorige);
    privacy = {};
}

} // namespace
