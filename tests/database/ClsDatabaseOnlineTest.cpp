/*
 * Tests how ClsDatabase keeps and uses online matches: the packed match and value-add records,
 * their storage and deletion, the result text and address made from them, and the queue of persons
 * to search for. OnlineMatchTest starts from a tree with one person and a match record still in
 * memory; OnlineWachtrijTest starts from a small family and fake online services whose request
 * text the test steers. Where storage is at stake the tree is saved, closed and opened again, so
 * the values read come from the file. The write guard, the settings, the online mode and the file
 * services are shared by the whole process, so a change to them has to be undone before the next
 * test.
 */
#include "database/ClsDatabase.h"
#include "platform/Dienstvervanging.h"
#include "database/ClsTestdiensten.h"

#include "database/ClsOnlinediensten.h"
#include "database/DatabaseTesthulp.h"
#include "platform/FoutBestandsdiensten.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nsmd5.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// The write guard of the tables, as the user's read-only mode sets it.
std::atomic<bool>& schrijfwacht()
{
    // A reference to the one shared flag: a store(true) made through it stays in force until a
    // store(false) follows.
    return TabellenBeperkt;
}

// ---- Records

TEST(MyHeritageRecordsTest, TellersInstellingenEnGelijkheid)
{
    ClsMyHeritageMatchRecord m;
    m.SetRecordPending(1), m.SetRecordConfirmed(2), m.SetRecordRejected(3);
    m.SetSmartPending(4), m.SetSmartConfirmed(5), m.SetSmartRejected(6);
    m.SetAllPending(100), m.SetAllConfirmed(100), m.SetAllRejected(100);
    // 1+2+3+4+5+6 = 21. The "all" counters stand at 100 each, so counting even one of them would
    // show at once.
    EXPECT_EQ(m.CountAllMatches(), 21);   // the "all" counters take no part

    // Three settings share one word: the match type from bit 0, the status from bit 2 and the
    // confidence from bit 5. The status 9 (binary 1001) and the confidence 130 (128 + 2) do not
    // fit their fields and lose their high bits, leaving 1 and 2. The word becomes 2 + 4 + 64 =
    // 70, with no overflow into a neighbouring field.
    m.SetMatchTypeSetting(2);
    m.SetConfidenceSetting(130);
    m.SetStatusSetting(9);
    EXPECT_EQ(m.ConfidenceSetting(), 2u);
    EXPECT_EQ(m.StatusSetting(), 1u);
    EXPECT_EQ(m.MatchTypeSetting(), 2u);
    EXPECT_EQ(m.Instellingen, 2u | (1u << 2) | (2u << 5));

    m.SetRequestId("0123456789abcdef0123456789abcdef");
    ClsMyHeritageMatchRecord kopie = m;
    // The id has 32 characters, so its terminator is at index 32 and index 34 lies beyond it.
    // Equality looks at the text, not at the raw buffer, and leftovers of an earlier, longer id
    // make no difference.
    kopie.VerzoekIdTekst[34] = 'x';   // after the terminator
    EXPECT_TRUE(m.IsGelijk(kopie));
    kopie = m;
    // The settings are compared as a whole word, unlike the id text: a bit that none of the three
    // settings uses still makes two records differ.
    kopie.Instellingen |= 1u << 12;   // a reserved bit
    EXPECT_FALSE(m.IsGelijk(kopie));
    kopie = m;
    kopie.GevraagdTijd += 1;
    EXPECT_FALSE(m.IsGelijk(kopie));

    // An id that is too long is cut to 35 characters and not refused.
    m.SetRequestId(QByteArray(40, 'a'));
    EXPECT_EQ(m.RequestId().size(), 35);
    m.Clear();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&m);
    // Bytes 29 to 63 are left out of both checks, so the test promises nothing about what Clear
    // leaves there.
    EXPECT_TRUE(std::all_of(bytes, bytes + 29, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(bytes + 64, bytes + 124, [](uint8_t b) { return b == 0; }));

    ClsMyHeritageValueAddRecord v;
    v.SetCategory(2), v.SetVeldSoort(5), v.SetModifier(0), v.SetPersonId(9);
    v.Clear();
    // A cleared value-add is not all zeros: of its seven words, those at index 2 and 4 become -1.
    // Replacing Clear by a plain zero fill would break this.
    const int32_t* w = reinterpret_cast<const int32_t*>(&v);
    EXPECT_EQ(std::vector<int32_t>(w, w + 7), (std::vector<int32_t>{0, 0, -1, 0, -1, 0, 0}));
    // The names run from 1 to 17. The cases take both ends and the first value outside each, 0 and
    // 18, which give "Onbekend" instead of reading past the names.
    for (const auto& [soort, naam] : {std::pair{0u, u"Onbekend"_s}, {1u, u"Vader"_s}, {16u, u"Echtgeno(o)t(e)"_s},
                                      {17u, u"Kind"_s}, {18u, u"Onbekend"_s}})
        EXPECT_EQ(ClsMyHeritageValueAddRecord::VeldSoortNaam(soort), naam) << soort;
}

// ---- Stored matches

ClsMyHeritageValueAddRecord valueAdd(uint32_t persoon, int32_t categorie, int32_t veld, int32_t modifier)
{
    ClsMyHeritageValueAddRecord v;
    v.SetPersonId(persoon);
    // The same provider as the match of the fixture. Value-adds are looked up through their match,
    // so another provider here would keep them out of the lists.
    v.SetProvider(1);
    v.SetCategory(categorie);
    v.SetVeldSoort(veld);
    v.SetModifier(modifier);
    return v;
}

// Reduces a list to its field numbers in the order given, so that one comparison checks both which
// value-adds were found and how they were sorted.
std::vector<int32_t> velden(const std::vector<ClsMyHeritageValueAddRecord>& lijst)
{
    std::vector<int32_t> uit;
    for (const auto& v : lijst)
        uit.push_back(v.VeldSoort());
    return uit;
}

// A new tree with one person, Jan Vries, and a match for him that is filled but not stored. Each
// test stores it when it needs to, so the tables of matches and value-adds start empty.
class OnlineMatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        persoon = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        // Cleared before it is filled: the record is later compared as a whole with what comes
        // back from the file, so the fields not set here need a known value too.
        match.Clear();
        match.SetPersonId(persoon);
        match.SetProvider(1);
        match.SetRequestId("0123456789abcdef0123456789abcdef");
        // The record holds a number, not the address: the prefix text itself goes into a text
        // table of the tree, and the number finds it there.
        match.SetUrlPrefixId(db->myHeritageMatchUrlPrefixen.tekstId(u"https://www.myheritage.nl/matches?id="_s, true));
        match.SetRecordPending(3);
        match.SetScore(44);
    }

    // Declared before db, so destroyed after it: the database closes while the test tree and its
    // services still exist.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t persoon = 0;
    ClsMyHeritageMatchRecord match;
};

TEST_F(OnlineMatchTest, EenMatchMetZijnValueAddsOverleeftHeropenenEnVerdwijntGeheel)
{
    ASSERT_TRUE(db->voegOnlineMatchToe(match, false));
    // Stored in the order a, b (category 1), c (category 2), d (category 1).
    for (const auto& v : {valueAdd(persoon, 1, 3, 0), valueAdd(persoon, 1, 12, 1), valueAdd(persoon, 2, 16, 0),
                          valueAdd(persoon, 1, 5, 0)})
        ASSERT_TRUE(db->voegOnlineValueAddToe(v, false));
    ASSERT_TRUE(db->bewaarStamboom());
    // The reset has to come first. In a bare db = boom.open() the new session would open while the
    // old one still held the tree, because the old object is destroyed only after the new one is
    // made.
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);

    EXPECT_TRUE(db->leesOnlineMatch(persoon, 1).IsGelijk(match));
    // Person and provider together make the key: the same person with provider 2 gives an empty
    // record, not the match of provider 1.
    EXPECT_TRUE(db->leesOnlineMatch(persoon, 2).isLeeg());
    // By category, and within one the newest first.
    EXPECT_EQ(velden(db->onlineValueAddsVanMatch(match, 0)), (std::vector<int32_t>{5, 12, 3, 16}));
    // The last argument is a category filter, where 0 takes all of them. Category 1 was stored as
    // 3, 12, 5 and comes back as 5, 12, 3, followed by 16 from category 2; filter 2 leaves just
    // the 16.
    EXPECT_EQ(velden(db->onlineValueAddsVanMatch(match, 2)), (std::vector<int32_t>{16}));
    ClsMyHeritageMatchRecord geen;
    geen.Clear();
    EXPECT_TRUE(db->onlineValueAddsVanMatch(geen, 0).empty());

    // A second match for the key changes nothing.
    ClsMyHeritageMatchRecord ander = match;
    ander.SetScore(1);
    // True here means that a match for the key is present, not that this one was written: the
    // stored score stays 44. Changing a stored match takes schrijfOnlineMatch.
    EXPECT_TRUE(db->voegOnlineMatchToe(ander, false));
    EXPECT_EQ(db->leesOnlineMatch(persoon, 1).Score(), 44);
    // Writing back: only a differing record, and only one that is stored.
    EXPECT_TRUE(db->schrijfOnlineMatch(ander, false));
    EXPECT_EQ(db->leesOnlineMatch(persoon, 1).Score(), 1);
    ClsMyHeritageMatchRecord onbekend = match;
    onbekend.SetPersonId(persoon + 100);
    EXPECT_FALSE(db->schrijfOnlineMatch(onbekend, false));
    EXPECT_FALSE(db->verwijderOnlineMatch(onbekend, true));

    // The stored record has score 1 by now while match still says 44, so the deletion goes by the
    // key and not by equal contents. It takes the four value-adds of the match along.
    EXPECT_TRUE(db->verwijderOnlineMatch(match, true));
    EXPECT_TRUE(db->leesOnlineMatch(persoon, 1).isLeeg());
    EXPECT_TRUE(db->onlineValueAddsVanMatch(match, 0).empty());
    EXPECT_EQ(db->myHeritageMatchIndex.aantal(), 0u);
    EXPECT_EQ(db->myHeritageValueAddIndex.aantal(), 0u);
    ClsMyHeritageValueAddRecord v;
    // The index entries are gone, but the four slots stay in the file and read as deleted. Slots
    // count from 0, in the order of storing.
    for (uint32_t n = 0; n < 4; ++n)
        EXPECT_EQ(db->myHeritageValueAdds.leesRecord(v, n), ClsDatarecordbestand::RecordVerwijderd) << n;
    // A second deletion finds nothing and reports false, so true can be read as "something was
    // removed".
    EXPECT_FALSE(db->verwijderOnlineMatch(match, true));
    EXPECT_FALSE(db->verwijderOnlineValueAdd(match, true));

    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->leesOnlineMatch(persoon, 1).isLeeg());
    EXPECT_EQ(db->myHeritageMatchIndex.aantal(), 0u);
    EXPECT_EQ(db->myHeritageValueAddIndex.aantal(), 0u);
}

TEST_F(OnlineMatchTest, OnderDeSchrijfwachtWordtNietsOpgeslagenEnDatWordtGezegd)
{
    schrijfwacht().store(true);
    // The outcomes are kept and checked once the guard is down again. A check that left the test
    // in between would leave the guard up for the tests that follow.
    const bool match1 = db->voegOnlineMatchToe(match, false);
    const bool valueAdd1 = db->voegOnlineValueAddToe(valueAdd(persoon, 1, 3, 0), false);
    schrijfwacht().store(false);
    EXPECT_FALSE(match1);
    EXPECT_FALSE(valueAdd1);
    EXPECT_EQ(db->myHeritageMatches.aantal(), 0u);
    // A refused value-add leaves no index entry behind either, which would otherwise point at a
    // record that was not written.
    EXPECT_EQ(db->myHeritageValueAddIndex.aantal(), 0u);

    // Deleting under the guard ends (the value-add loop cannot run on) and says so.
    ASSERT_TRUE(db->voegOnlineMatchToe(match, false));
    ASSERT_TRUE(db->voegOnlineValueAddToe(valueAdd(persoon, 1, 3, 0), false));
    schrijfwacht().store(true);
    const bool verwijderd = db->verwijderOnlineValueAdd(match, false);
    schrijfwacht().store(false);
    EXPECT_FALSE(verwijderd);
    EXPECT_EQ(db->onlineValueAddsVanMatch(match, 0).size(), 1u);
}

namespace {

// The FOUT lines (from "FOUT|" on) the program log got since it held vooraf characters.
QStringList nieuweFoutregels(qsizetype vooraf)
{
    QFile log(ClsLog::Instantie().Bestandsnaam());
    // A log that cannot be opened gives an empty list. The caller first demands at least one line,
    // so this shows as a failure and not as a log without duplicates.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = log.readAll();
    // The log is UTF-16, two bytes to a character, hence the halved size. The offset vooraf is
    // counted in the same unit.
    const QString tekst = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    QStringList regels;
    for (const QString& regel : tekst.mid(vooraf).split(u"\r\n"_s))
        if (const qsizetype fout = regel.indexOf(u"FOUT|"_s); fout >= 0)
            regels.append(regel.mid(fout));   // without the time, which differs per line
    return regels;
}

// The length in characters, not bytes, taken just before the step under test, so that
// nieuweFoutregels can skip the older lines.
qsizetype loglengte()
{
    return qsizetype(QFile(ClsLog::Instantie().Bestandsnaam()).size() / 2);
}

} // namespace

TEST_F(OnlineMatchTest, AFailedAdditionLeavesNoIndexRecordAndIsLoggedOnce)
{
    ASSERT_TRUE(db->voegOnlineMatchToe(match, false));
    // Made from the services in use at this moment, before actief puts it in their place. Being
    // declared first it also outlives actief, so the replaced services are back before this object
    // goes.
    FoutBestandsdiensten fouten(&Bestandsdiensten());
    const TijdelijkeBestandsdiensten actief(fouten);
    // The writes of the index alone; the append of the record comes after them.
    const int voor = fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Schrijf);
    ASSERT_TRUE(db->myHeritageValueAddIndex.schrijfBestand(true));
    const int index = fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Schrijf) - voor;
    // The first write after those of the index is the append of the record. If the index takes 2
    // writes, the third one fails. The count was taken with an empty index, so it holds as long as
    // an index with one entry takes as many writes.
    fouten.faalBij(FoutBestandsdiensten::Stap::Schrijf, index + 1);
    const qsizetype vooraf = loglengte();
    EXPECT_FALSE(db->voegOnlineValueAddToe(valueAdd(persoon, 1, 3, 0), false));
    fouten.herstel();
    // The table logged the refusal as it raised it; the database did not write it again.
    const QStringList foutregels = nieuweFoutregels(vooraf);
    ASSERT_FALSE(foutregels.isEmpty());
    // A set drops equal lines, so the two sizes agree only when no line occurs twice. With the
    // time cut off, the same error logged at two moments counts as equal.
    EXPECT_EQ(foutregels.size(), QSet<QString>(foutregels.begin(), foutregels.end()).size()) << foutregels.join(u'\n').toStdString();
    EXPECT_EQ(db->myHeritageValueAddIndex.aantal(), 0u);
    // Left in, the entry would have named the slot that the next record takes.
    ASSERT_TRUE(db->voegOnlineValueAddToe(valueAdd(persoon, 2, 12, 1), false));
    // The failed value-add had category 1, the one stored after it has category 2 and field 12. An
    // entry left behind for category 1 would find that record in the slot and give {12} here.
    EXPECT_EQ(velden(db->onlineValueAddsVanMatch(match, 1)), std::vector<int32_t>{});
    EXPECT_EQ(velden(db->onlineValueAddsVanMatch(match, 0)), (std::vector<int32_t>{12}));
}

// ---- Result text and results address

TEST_F(OnlineMatchTest, ResultaattekstVanNieuweEnAanvullendeVelden)
{
    EXPECT_EQ(db->onlineZoekresultaatTekst(persoon, false), QString());
    // With the heading asked for, a person without results gets the heading alone; without it the
    // text is empty.
    EXPECT_EQ(db->onlineZoekresultaatTekst(persoon, true), u"Online zoekresultaat (Ctrl+Alt+F)\r\n\r\n"_s);

    ASSERT_TRUE(db->voegOnlineMatchToe(match, false));
    // Stored in the opposite order of the text: modifier 1 puts field 12 under "Aanvulling",
    // modifier 0 puts field 3 under "Nieuw", and "Nieuw" comes first whatever the order of
    // storing. The category gives the words in brackets: 1 is a Record Match, 2 a Smart Match.
    ASSERT_TRUE(db->voegOnlineValueAddToe(valueAdd(persoon, 2, 12, 1), false));
    ASSERT_TRUE(db->voegOnlineValueAddToe(valueAdd(persoon, 1, 3, 0), false));
    ClsPersoonRecord p = db->kopieerPersoon(persoon);
    ClsPersoonRecord metMatches = p;
    // The number of matches is kept in the person's own record, apart from the match tables, so
    // the test sets it by hand.
    metMatches.MyHeritageMatches = 2;
    ASSERT_TRUE(db->schrijfPersoon(p, metMatches, false));
    EXPECT_EQ(db->onlineZoekresultaatTekst(persoon, true),
              u"Online zoekresultaat (Ctrl+Alt+F)\r\n\r\nNieuw: \r\nDatumGeboorte (Record Match) \r\n\r\n"
              u"Aanvulling: \r\nBeroep (Smart Match\u2122) "_s);

    // The error flag outranks the results: both value-adds are still stored, yet the error
    // sentence is the whole text, with or without a heading asked for.
    ClsPersoonRecord fout = metMatches;
    fout.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout, true);
    ASSERT_TRUE(db->schrijfPersoon(db->kopieerPersoon(persoon), fout, false));
    for (const bool kop : {false, true})
        EXPECT_EQ(db->onlineZoekresultaatTekst(persoon, kop), u"Door een fout kon er geen overeenkomst gevonden worden."_s);
}

TEST_F(OnlineMatchTest, ResultatenadresVolgtDeInstellingenEnAlleenAlsHttps)
{
    auto& instellingen = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    // A copy, while instellingen is a reference to the live settings. The loop below uses EXPECT
    // and no ASSERT, so a failing case cannot skip the line that puts the copy back.
    const auto bewaard = instellingen;
    const QString basis = u"https://www.myheritage.nl/matches?id=0123456789abcdef0123456789abcdef"_s;
    struct Geval {
        int32_t type;
        bool pending, confirmed, rejected;
        QString query;
    };
    // The type picks one word (0 all, 1 record_matches, 2 smart_matches) and the chosen statuses
    // are joined by commas. The last case holds the limits: type 7 is unknown and leaves
    // match_type empty, and with no status chosen the query falls back to pending.
    for (const Geval& g : {
             Geval{0, true, false, false, u"&lang=NL&match_type=all&match_status=pending&minimal_match_confidence=10"_s},
             Geval{2, false, true, true, u"&lang=NL&match_type=smart_matches&match_status=confirmed,rejected&minimal_match_confidence=10"_s},
             Geval{1, true, false, true, u"&lang=NL&match_type=record_matches&match_status=pending,rejected&minimal_match_confidence=10"_s},
             Geval{7, false, false, false, u"&lang=NL&match_type=&match_status=pending&minimal_match_confidence=10"_s},
         }) {
        instellingen.Type = g.type;
        instellingen.MatchesPending = g.pending;
        instellingen.MatchesConfirmed = g.confirmed;
        instellingen.MatchesRejected = g.rejected;
        instellingen.MinimalConfidence = 10;
        EXPECT_EQ(db->onlineResultatenAdres(match), basis + g.query) << g.type;
    }
    instellingen = bewaard;

    // What the tree holds is not trusted: another scheme or a request id of another form
    // gives no address.
    ClsMyHeritageMatchRecord m = match;
    for (const QString& prefix : {u"file:///home/gebruiker/"_s, u"javascript:alert(1)//"_s, u"/usr/bin/"_s})
    {
        m.SetUrlPrefixId(db->myHeritageMatchUrlPrefixen.tekstId(prefix, true));
        EXPECT_TRUE(db->onlineResultatenAdres(m).isEmpty()) << prefix.toStdString();
    }
    m = match;
    // The id accepted above is 32 lowercase hexadecimal digits. These fail in turn on upper case,
    // on a length of 16, and on characters that would change the path or add a parameter to the
    // query.
    for (const char* id : {"0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef", "../../etc/passwd&x=0123456789abcd"}) {
        m.SetRequestId(id);
        EXPECT_TRUE(db->onlineResultatenAdres(m).isEmpty()) << id;
    }

    // Without a request id nothing is opened, but the person is noted for a new request.
    m.SetRequestId("");
    db->onlineZoekUrl(m);
    // Exactly one entry: the addresses refused above did not put the person in this queue, only
    // the attempt to open one did.
    EXPECT_EQ(db->bijwerkWachtrij, (std::deque<uint32_t>{persoon}));
}

// ---- The queue of match requests

// Builds requests from the surname and a version the test changes; counts the search steps.
class NepOnlinediensten final : public ClsOnlinediensten {
public:
    Namenblok FillNames(ClsDatabase& db, const ClsPersoonRecord& p) override
    {
        Namenblok namen;
        // Slot 0 gets the given name and slot 2 the surname; BuildRequest below reads slot 2
        // alone.
        namen[0] = db.voornamen.geefTekst(uint32_t(p.VoornaamId));
        namen[2] = db.achternamen.geefTekst(uint32_t(p.AchternaamId));
        return namen;
    }
    std::optional<QString> BuildRequest(ClsDatabase&, const ClsPersoonRecord& p, const Namenblok& namen) override
    {
        // The database takes the MD5 digest of this text as the request id. Raising versie
        // therefore gives the same person another id without any change to the tree.
        return u"{\"id\":%1,\"naam\":\"%2\",\"versie\":%3}"_s.arg(p.Id).arg(namen[2]).arg(versie);
    }
    void OnlineZoekenStarten() override { ++rechtstreeks; }
    void OnlineBerichtOpbouwen() override { ++viaDienst; }

    int versie = 1;
    int rechtstreeks = 0;
    int viaDienst = 0;
};

// Vader and Moeder are married with children Jan and Zus; Jan is married to Partner, and Adoptief
// is a child of those two. Tests rely on these relations for the order of the queue, and on the
// queue being empty at the start.
class OnlineWachtrijTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the first assertion, since googletest runs TearDown even after a fatal
        // failure in SetUp. Saved any later, it could put back values that were never read.
        m_online = Nsinstellingen::PreferencesOnlineServices;
        m_myHeritage = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
        m_modus = Nskestrum::OnlineMode;
        Nsinstellingen::PreferencesOnlineServices = {false, true, true};
        auto& m = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
        m.Type = 0, m.MatchesPending = true, m.MatchesConfirmed = false, m.MatchesRejected = false;
        m.MinimalConfidence = 10, m.CallMyHeritageFromKestrum = true;
        Nskestrum::OnlineMode = 0;

        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->onlineActief);
        const auto nieuw = [&](const QString& voornaam, uint8_t geslacht) {
            return db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, voornaam, geslacht), false);
        };
        vader = nieuw(u"Vader"_s, ClsPersoonRecord::Man);
        moeder = nieuw(u"Moeder"_s, ClsPersoonRecord::Vrouw);
        jan = nieuw(u"Jan"_s, ClsPersoonRecord::Man);
        zus = nieuw(u"Zus"_s, ClsPersoonRecord::Vrouw);
        partner = nieuw(u"Partner"_s, ClsPersoonRecord::Vrouw);
        adoptief = nieuw(u"Adoptief"_s, ClsPersoonRecord::Man);
        const uint32_t ouders = trouw(*db, vader, moeder);
        for (const uint32_t k : {jan, zus}) {
            kind(*db, k, vader, ouders);
            kind(*db, k, moeder, ouders);
        }
        const uint32_t relatie = trouw(*db, jan, partner);
        kind(*db, adoptief, jan, relatie, 1);
        kind(*db, adoptief, partner, relatie, 1);
        // Adding and linking the persons may itself queue requests. Without this the tests could
        // not count entries from zero.
        db->onlineLijst.clear();
    }
    void TearDown() override
    {
        Nsinstellingen::PreferencesOnlineServices = m_online;
        Nsinstellingen::PreferencesOnlineServicesMyHeritage = m_myHeritage;
        Nskestrum::OnlineMode = m_modus;
    }

    // The stored match of a person as though it was asked for with the current settings
    // and the current request, at the given moment.
    void zetOpgeslagen(uint32_t id, const ClsDatumEnTijd& gevraagd, const ClsDatumEnTijd& volgende)
    {
        OnlineZoekOpdracht o;
        o.PersoonId = id;
        db->bepaalOnlineZoekopdracht(o, 1, false);   // builds the request whatever it decides
        ASSERT_FALSE(o.VerzoekId.isEmpty());
        // Read after the decision above, because the first request for a person is what stores the
        // match record, and schrijfOnlineMatch refuses a record that is not stored yet.
        ClsMyHeritageMatchRecord m = db->leesOnlineMatch(id, 1);
        m.SetCalled(gevraagd);
        m.SetNextCall(volgende);
        m.SetRequestId(o.VerzoekId.toLatin1());
        // These three repeat the settings made in SetUp: all types, pending only, confidence 10.
        // If they drift apart, every stored match looks as though it was asked for with other
        // settings.
        m.SetMatchTypeSetting(0);
        m.SetStatusSetting(ClsMyHeritageMatchRecord::StatusPending);
        m.SetConfidenceSetting(10);
        ASSERT_TRUE(db->schrijfOnlineMatch(m, false));
    }

    // The present moment moved by n days; a negative n lies in the past.
    static ClsDatumEnTijd dagen(int n)
    {
        ClsDatumEnTijd m = ClsDatumEnTijd::Nu();
        m.TelDagenOp(n);
        return m;
    }

    // The order of the members matters: alleDiensten points to both diensten and boom and has to
    // follow them, and db comes last so that it closes while all of these still exist.
    NepOnlinediensten diensten;
    Testboom boom;
    const ClsTestdiensten alleDiensten{{.gebruikersdiensten = &boom.diensten(), .onlinediensten = &diensten}};
    std::unique_ptr<ClsDatabase> db;
    uint32_t vader = 0, moeder = 0, jan = 0, zus = 0, partner = 0, adoptief = 0;

private:
    std::remove_reference_t<decltype(Nsinstellingen::PreferencesOnlineServices)> m_online;
    std::remove_reference_t<decltype(Nsinstellingen::PreferencesOnlineServicesMyHeritage)> m_myHeritage;
    uint32_t m_modus = 0;
};

TEST_F(OnlineWachtrijTest, EenWijzigingZetDePersoonEnZijnNaasteFamilieInEenBundel)
{
    const uint32_t volgnummer = db->afgeleideGegevensTeller;
    const ClsDatumEnTijd voor = ClsDatumEnTijd::Nu();
    db->persoonGewijzigd(jan, 3, false);

    std::vector<std::pair<uint32_t, int32_t>> wachtrij;
    for (const OnlineZoekOpdracht& o : db->onlineLijst) {
        wachtrij.emplace_back(o.PersoonId, o.Relatie);
        EXPECT_EQ(o.Volgnummer, int32_t(volgnummer));
        EXPECT_EQ(o.AanvraagReden, OnlineZoekOpdracht::RedenNieuw);
        EXPECT_EQ(o.VerzoekId, Nsmd5::HexDigest(o.Verzoek));
        EXPECT_FALSE(o.Bezig);
    }
    ASSERT_EQ(wachtrij.size(), 5u);
    EXPECT_EQ(wachtrij[0], std::pair(jan, 0));
    // Both parents carry relation 2 and may come in either order, so they are compared as a set.
    // The rest is fixed: the person himself (0), the parents, the partner (1), the sibling (6).
    EXPECT_EQ(std::set({wachtrij[1], wachtrij[2]}), std::set({std::pair(vader, 2), std::pair(moeder, 2)}));
    EXPECT_EQ(wachtrij[3], std::pair(partner, 1));
    EXPECT_EQ(wachtrij[4], std::pair(zus, 6));
    // The five entries share one sequence number and the counter moves by one: a change makes a
    // single bundle.
    EXPECT_EQ(db->afgeleideGegevensTeller, volgnummer + 1);
    // The position counts from 1, so the partner at index 3 gives 4, and 0 means that the person
    // is not queued.
    EXPECT_EQ(db->onlineMatchTelling(partner), 4);
    EXPECT_EQ(db->onlineMatchTelling(adoptief), 0);

    // The first request of a person stored its match record, due ten minutes on.
    const ClsMyHeritageMatchRecord m = db->leesOnlineMatch(jan, 1);
    ASSERT_FALSE(m.isLeeg());
    ClsDatumEnTijd verwacht = m.Called();
    verwacht.TelTijdOp(0, 10, 0, 0);
    // Equal to the digit: the next call is worked out from the stored moment of the call, not from
    // a second look at the clock.
    EXPECT_EQ(m.NextCall(), verwacht);
    EXPECT_GE(ClsDatumEnTijd::Vergelijk(m.Called(), voor), 0);
    EXPECT_TRUE(db->leesOnlineMatch(adoptief, 1).isLeeg());
}

TEST_F(OnlineWachtrijTest, DeBeslissingOverEenPersoonMetEenOpgeslagenMatch)
{
    struct Geval {
        const char* wat;
        int gevraagd, volgende;   // days from today
        int32_t aanleiding;
        bool andereInstellingen, anderVerzoek;
        int32_t reden;            // 0: no request
    };
    // Jan was last changed in SetUp, today. Asked three days ago, that change is newer and another
    // request text counts; asked "tomorrow" (1), it is older and the same difference gives no
    // request. A next call at 0 days is a moment already reached when the decision is made, yet it
    // does not count as expired.
    for (const Geval& g : {
             Geval{"verlopen", -3, -1, 1, false, false, OnlineZoekOpdracht::RedenVerlopen},
             Geval{"vandaag nog geldig, niets veranderd", -3, 0, 1, false, false, 0},
             Geval{"andere instellingen", -3, 0, 1, true, false, OnlineZoekOpdracht::RedenInstellingen},
             Geval{"ander verzoek, persoon daarna gewijzigd", -3, 0, 1, false, true, OnlineZoekOpdracht::RedenGewijzigd},
             Geval{"ander verzoek, persoon niet gewijzigd", 1, 2, 1, false, true, 0},
             Geval{"geforceerd", -3, 0, 6, false, false, OnlineZoekOpdracht::RedenGeforceerd},
             Geval{"nieuwe gegevens", -3, 0, 2, false, false, OnlineZoekOpdracht::RedenNieuw},
         }) {
        // Back to 1 before the match is stored, so that its request id belongs to version 1.
        // Setting 2 afterwards is what makes the current request differ from the stored one.
        diensten.versie = 1;
        zetOpgeslagen(jan, dagen(g.gevraagd), dagen(g.volgende));
        if (g.andereInstellingen)
            Nsinstellingen::PreferencesOnlineServicesMyHeritage.MatchesConfirmed = true;
        if (g.anderVerzoek)
            diensten.versie = 2;
        OnlineZoekOpdracht o;
        o.PersoonId = jan;
        const bool nodig = db->bepaalOnlineZoekopdracht(o, g.aanleiding, false);
        // Undone before the next case, whose stored match would otherwise seem to come from other
        // settings.
        Nsinstellingen::PreferencesOnlineServicesMyHeritage.MatchesConfirmed = false;
        EXPECT_EQ(nodig, g.reden != 0) << g.wat;
        if (nodig) {
            EXPECT_EQ(o.AanvraagReden, g.reden) << g.wat;
        }
    }
    OnlineZoekOpdracht o;
    o.PersoonId = jan;
    EXPECT_FALSE(db->bepaalOnlineZoekopdracht(o, 0, false));
}

TEST_F(OnlineWachtrijTest, WieNietInAanmerkingKomtWordtNietGezet)
{
    const auto gezet = [&](uint32_t id, bool ookNaFout = false) {
        // Emptied first, so that an entry left by an earlier call for the same person cannot
        // decide the outcome.
        db->onlineLijst.clear();
        return db->werkAfgeleideGegevensBij(id, 3, 0, ookNaFout);
    };
    Nsinstellingen::PreferencesOnlineServices.UseMyHeritage = false;
    EXPECT_FALSE(gezet(jan));
    Nsinstellingen::PreferencesOnlineServices.UseMyHeritage = true;
    // Both modes stop the queueing with all else in order; mode 0, which SetUp chose, lets it
    // through.
    for (const uint32_t modus : {2u, 3u}) {
        Nskestrum::OnlineMode = modus;
        EXPECT_FALSE(gezet(jan)) << modus;
    }
    Nskestrum::OnlineMode = 0;

    // A person with a given name but an empty surname is not searched for.
    const uint32_t naamloos = db->voegPersoonToe(maakPersoon(*db, 0, QString(), u"Naamloos"_s), false);
    EXPECT_FALSE(gezet(naamloos));

    ClsPersoonRecord p = db->kopieerPersoon(zus);
    ClsPersoonRecord fout = p;
    fout.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout, true);
    ASSERT_TRUE(db->schrijfPersoon(p, fout, false));
    EXPECT_FALSE(gezet(zus));
    // The error flag of an earlier search keeps the person out, unless the caller asks for persons
    // with an error as well.
    EXPECT_TRUE(gezet(zus, true));

    // Excluded from publication: not sent while the online privacy filter is on.
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.Active = true;
    p = db->kopieerPersoon(partner);
    ClsPersoonRecord uitgesloten = p;
    uitgesloten.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, true);
    ASSERT_TRUE(db->schrijfPersoon(p, uitgesloten, false));
    Nsinstellingen::PreferencesOnlineServices.PrivacyFilter = true;
    EXPECT_FALSE(gezet(partner));
    Nsinstellingen::PreferencesOnlineServices.PrivacyFilter = false;
    EXPECT_TRUE(gezet(partner));
    // TearDown does not cover the privacy settings, so the test resets them itself.
    privacy = {};

    // Without the online matching no request can be built.
    const Dienstvervanging<ClsOnlinediensten*> zonder(&ClsDiensten::onlinediensten, nullptr);
    EXPECT_FALSE(gezet(vader));
}

TEST_F(OnlineWachtrijTest, EenPersoonStaatEenmaalInDeWachtrij)
{
    ASSERT_TRUE(db->werkAfgeleideGegevensBij(jan, 2, 0, false));
    ASSERT_TRUE(db->werkAfgeleideGegevensBij(vader, 2, 2, false));
    for (const int32_t aanleiding : {1, 2, 6})
        EXPECT_FALSE(db->werkAfgeleideGegevensBij(jan, aanleiding, 0, false)) << aanleiding;
    // A change replaces a waiting entry of the same relation, at the end of the queue.
    EXPECT_TRUE(db->werkAfgeleideGegevensBij(jan, 3, 0, false));
    ASSERT_EQ(db->onlineLijst.size(), 2u);
    // The replaced entry left the front: the queue was Jan, Vader and is now Vader, Jan.
    EXPECT_EQ(db->onlineMatchTelling(jan), 2);
    EXPECT_EQ(db->onlineMatchTelling(vader), 1);
    // ... and stands beside one of another relation.
    EXPECT_TRUE(db->werkAfgeleideGegevensBij(jan, 3, 1, false));
    EXPECT_EQ(db->onlineLijst.size(), 3u);
    // An entry whose request has started stays the only one.
    db->onlineLijst[1].Bezig = true;
    // The queue is now Vader (2), Jan (0), Jan (1), so index 1 is Jan's own entry. Once that one
    // is busy even a change, which replaced it before, is turned down.
    EXPECT_FALSE(db->werkAfgeleideGegevensBij(jan, 3, 0, false));
    EXPECT_EQ(db->onlineLijst.size(), 3u);
    // Single entries each take their own sequence number.
    EXPECT_LT(db->onlineLijst[0].Volgnummer, db->onlineLijst[1].Volgnummer);
}

TEST_F(OnlineWachtrijTest, VerwerkenVraagtDeJuisteZoekstap)
{
    // The queue is empty, yet each call asks for a search step. The first goes directly, the
    // second through the service because the setting is off, and the third asks for neither while
    // the list of persons is open.
    db->verwerkOnlineWachtrij();
    Nsinstellingen::PreferencesOnlineServicesMyHeritage.CallMyHeritageFromKestrum = false;
    db->verwerkOnlineWachtrij();
    db->personenlijstOpen = true;
    db->verwerkOnlineWachtrij();
    EXPECT_EQ(diensten.rechtstreeks, 1);
    EXPECT_EQ(diensten.viaDienst, 1);
}

TEST_F(OnlineWachtrijTest, WissenLaatGeenOnlineGegevensAchter)
{
    db->persoonGewijzigd(jan, 3, false);
    // Kept as a copy: it is needed after the clearing, to ask for value-adds that should be gone
    // and to store the same match anew.
    ClsMyHeritageMatchRecord m = db->leesOnlineMatch(jan, 1);
    ASSERT_TRUE(db->voegOnlineValueAddToe(valueAdd(jan, 1, 3, 0), false));
    ClsPersoonRecord p = db->kopieerPersoon(jan);
    ClsPersoonRecord gezocht = p;
    gezocht.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezocht, true);
    gezocht.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout, true);
    gezocht.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarWacht, true);
    gezocht.MyHeritageMatches = 4;
    gezocht.MyHeritageValueAdd = 7;
    ASSERT_TRUE(db->schrijfPersoon(p, gezocht, false));

    schrijfwacht().store(true);
    // A refused clearing has to report it and leave the match in place, not clear one part and
    // keep another.
    const bool geweigerd = !db->wisOnlineGegevens();
    schrijfwacht().store(false);
    EXPECT_TRUE(geweigerd);
    EXPECT_FALSE(db->leesOnlineMatch(jan, 1).isLeeg());

    // The clearing saves the preferences beside the program; a file it makes does not stay.
    const QString voorkeuren = Nsprogrammasettings::PreferencesPath();
    const bool hadVoorkeuren = QFile::exists(voorkeuren);
    EXPECT_TRUE(db->wisOnlineGegevens());
    if (!hadVoorkeuren)
        QFile::remove(voorkeuren);
    EXPECT_FALSE(Nsinstellingen::PreferencesOnlineServices.UseMyHeritage);
    // Clearing also switches the searching off: mode 2 is one in which no person is queued. The
    // tree's own onlineActief stays true all the same.
    EXPECT_EQ(Nskestrum::OnlineMode, 2u);
    EXPECT_TRUE(db->onlineActief);
    const ClsPersoonRecord na = db->kopieerPersoon(jan);
    EXPECT_FALSE(na.vlag(ClsPersoonRecord::MyHeritageMatchesGezocht));
    EXPECT_FALSE(na.vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout));
    // Of the three search flags the waiting one survives the clearing; the other two and both
    // counts are reset.
    EXPECT_TRUE(na.vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarWacht));
    EXPECT_EQ(na.MyHeritageMatches, 0);
    EXPECT_EQ(na.MyHeritageValueAdd, 0);
    EXPECT_TRUE(db->leesOnlineMatch(jan, 1).isLeeg());
    EXPECT_TRUE(db->onlineValueAddsVanMatch(m, 0).empty());
    EXPECT_EQ(db->myHeritageMatches.aantal(), 0u);
    EXPECT_EQ(db->myHeritageMatchUrlPrefixen.geefTekst(1), QString());

    // The tables are in use again, and the tree opens with them.
    ASSERT_TRUE(db->voegOnlineMatchToe(m, false));
    ASSERT_TRUE(db->bewaarStamboom());
    db.reset();
    db = boom.open();
    ASSERT_TRUE(db);
    // Storing a match also gives true when one is already present, so the comparison after the
    // reopen is what proves that this record reached the file.
    EXPECT_TRUE(db->leesOnlineMatch(jan, 1).IsGelijk(m));
}

} // namespace
