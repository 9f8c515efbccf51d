// The online search of a tree's queued persons against the stand-in services: the request
// built from the tree, the token first, the match stored with the person's flags, both
// routes, the cancel at tree close, and no secret in any file written.

#include "database/ClsDatabase.h"
#include "database/ClsTestdiensten.h"
#include "database/DatabaseTesthulp.h"
#include "online/ClsMyHeritageMatchApi.h"
#include "online/ClsOnlineZoeken.h"
#include "online/Nepdienst.h"
#include "settings/Nsinstellingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// The fixture joins a generated tree, the test service and the searcher under test. SetUp saves
// the global settings before it overwrites them, and TearDown puts them back, because later tests
// in the same process share those globals.
class OnlineZoekenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dienst.draait());
        m_online = Nsinstellingen::PreferencesOnlineServices;
        m_myHeritage = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
        m_modus = Nskestrum::OnlineMode;
        m_debug = Nskestrum::DebugLogging;
        m_monitor = Nskestrum::OnlineMonitor;
        Nsinstellingen::PreferencesOnlineServices = {false, true, true};
        auto& m = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
        m = {};
        m.MatchesPending = true;
        m.MinimalConfidence = 10;
        m.MyHeritageError = 200;
        m.CallMyHeritageFromKestrum = true;
        m.CaFile = dienst.ca();
        // The addresses can only be set once the settings record has been reset above, for the
        // reset would wipe them.
        zetScenario(u"ok"_s);
        Nskestrum::OnlineMode = 0;
        Nskestrum::DebugLogging = true;
        Nskestrum::OnlineMonitor = true;
        // The log is opened under the tree's own folder, so the test that walks that folder for
        // secrets reads the log as well.
        ClsLog::Instantie().Open(boom.map() + u"/online"_s);

        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        Nskestrum::OpenDatabase = db.get();
        vader = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s, ClsPersoonRecord::Man), false);
        // The prefix is put in the first name on purpose: "Jan van" with "Dijk" must leave the
        // request as first name "Jan" and last name "van Dijk".
        jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Dijk"_s, u"Jan van"_s, ClsPersoonRecord::Man), false);
        kind(*db, jan, vader, 0);
        // Whatever the setup itself queued is dropped, so that a test can count on one entry after
        // it queues one person.
        db->onlineLijst.clear();
        ClsOnlineZoeken::Aanroepen aanroepen;
        // Both callbacks capture this and append to members of the fixture, where the tests read
        // back which persons were refreshed and which lines the monitor showed.
        aanroepen.weergaveBijwerken = [this](uint32_t p) { bijgewerkt.push_back(p); };
        aanroepen.monitorLog = [this](const QString& t, bool) { monitor.append(t); };
        zoeken.zetAanroepen(std::move(aanroepen));
        zoeken.zetTijdslimieten(std::chrono::seconds(5), std::chrono::seconds(2));
        zoeken.OnlineOndersteuning().RateLimits()->SetRemaining(100000);
    }
    void TearDown() override
    {
        // The global holds a bare pointer to db. The fixture's members are destroyed after
        // TearDown, so the pointer is cleared while the database still exists.
        Nskestrum::OpenDatabase = nullptr;
        ClsLog::Instantie().Sluit();
        Nsinstellingen::PreferencesOnlineServices = m_online;
        Nsinstellingen::PreferencesOnlineServicesMyHeritage = m_myHeritage;
        Nskestrum::OnlineMode = m_modus;
        Nskestrum::DebugLogging = m_debug;
        Nskestrum::OnlineMonitor = m_monitor;
    }
    // The scenario is part of the address, so another answer is chosen by changing the addresses
    // alone. All three are set together, whichever route or mode reads them.
    void zetScenario(const QString& scenario)
    {
        auto& m = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
        m.MatchingServiceAddress = dienst.basis(scenario);
        m.VeltaAddress = dienst.velta(scenario);
        m.VeltaTestAddress = dienst.velta(scenario);
    }
    // Idle steps until the queue is empty or the time is up.
    bool werkWachtrijAf(bool direct = true)
    {
        // Each poll takes one step of the chosen route and then tests the result. The limit of
        // twenty seconds makes a stuck request return false instead of hanging the run.
        return wachtTot(
            [&] {
                if (direct)
                    zoeken.OnlineZoekenStarten();
                else
                    zoeken.OnlineBerichtOpbouwen();
                // Both halves are needed. On the direct route the service can be idle between the
                // token and the match request while the person is still queued.
                return db->onlineLijst.empty() && zoeken.OnlineOndersteuning().IsIdle();
            },
            std::chrono::seconds(20));
    }

    Nepdienst dienst;
    Testboom boom;
    ClsOnlineZoeken zoeken;
    // The order of these members matters: alleDiensten holds addresses of boom's services and of
    // zoeken, so it is constructed after them and destroyed before them. The database is declared
    // later still and therefore goes first.
    const ClsTestdiensten alleDiensten{{.gebruikersdiensten = &boom.diensten(), .onlinediensten = &zoeken}};
    std::unique_ptr<ClsDatabase> db;
    uint32_t vader = 0, jan = 0;
    std::vector<uint32_t> bijgewerkt;
    QStringList monitor;

private:
    // Taking the reference off the type makes this a copy of its own. A reference would follow the
    // global, and TearDown would then restore the changed values.
    std::remove_reference_t<decltype(Nsinstellingen::PreferencesOnlineServices)> m_online;
    std::remove_reference_t<decltype(Nsinstellingen::PreferencesOnlineServicesMyHeritage)> m_myHeritage;
    uint32_t m_modus = 0;
    bool m_debug = false;
    bool m_monitor = false;
};

} // namespace

TEST_F(OnlineZoekenTest, ThePersonsRequestCarriesItsNamesParentsAndFather)
{
    const QString verzoek = ClsMyHeritageMatchApi::BuildRequest(*db, db->leesPersoon(jan));
    const QJsonObject json = QJsonDocument::fromJson(verzoek.toUtf8()).object();
    ASSERT_FALSE(json.isEmpty()) << verzoek.toStdString();
    EXPECT_EQ(json.value(u"first_name"_s).toString(), u"Jan"_s);
    EXPECT_EQ(json.value(u"last_name"_s).toString(), u"van Dijk"_s);
    EXPECT_EQ(json.value(u"father_last_name"_s).toString(), u"Vries"_s);
    EXPECT_EQ(json.value(u"photos_count"_s).toString(), u"0"_s);
    EXPECT_EQ(json.value(u"parent_ids"_s).toArray().size(), 1);
    const QJsonArray familie = json.value(u"close_family"_s).toArray();
    ASSERT_EQ(familie.size(), 1);
    EXPECT_EQ(familie[0].toObject().value(u"relationship_type"_s).toString(), u"father"_s);
    // Only the main person carries the key member; a relative's object must not repeat it.
    EXPECT_FALSE(familie[0].toObject().contains(u"client_key"_s));
    // This looks at the raw text because a parsed object keeps neither the order of its members
    // nor the blanks around the colon.
    EXPECT_TRUE(verzoek.startsWith(u"{\"client_key\" : \""_s));
    EXPECT_EQ(json.value(u"individual_id"_s).toString(), ClsMyHeritageMatchApi::StamboomGuid(*db) + u"-"_s + QString::number(jan));

    // A tab and a quote in a name still give valid JSON, and the envelope stays whole.
    const uint32_t raar = db->voegPersoonToe(maakPersoon(*db, 0, u"A<b>&\"c"_s, u"x\ty"_s), false);
    // The person's number goes into the envelope as a signed value, and the request as UTF-8
    // bytes.
    const QByteArray bericht =
        ClsMyHeritageMatchApi::Bericht(*db, 3, int32_t(raar), ClsMyHeritageMatchApi::BuildRequest(*db, db->leesPersoon(raar)).toUtf8());
    const QByteArray json2 = ClsThreadVelta::TextBetween(bericht, "<JSON>", "</JSON>");
    // A bare angle bracket or ampersand would break the XML around the JSON. They must therefore
    // be written in a form that the JSON parser turns back, which the next check proves with the
    // same name.
    EXPECT_FALSE(json2.contains('<') || json2.contains('&'));
    EXPECT_EQ(QJsonDocument::fromJson(json2).object().value(u"last_name"_s).toString(), u"A<b>&\"c"_s);
    EXPECT_TRUE(bericht.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><Message><MessageType>3</MessageType>\n\r"
                                   "<eServiceProvider>1</eServiceProvider><UserId>"));
}

TEST_F(OnlineZoekenTest, TheDirectRouteAsksATokenThenStoresTheMatchesWithThePersonsFlags)
{
    ASSERT_TRUE(db->werkAfgeleideGegevensBij(jan, 6, 0, false));
    ASSERT_EQ(db->onlineLijst.size(), 1u);
    // The id is copied now, since the entry leaves the queue once the request has been handled.
    const QString verzoekId = db->onlineLijst.front().VerzoekId;
    ASSERT_TRUE(werkWachtrijAf());

    const QList<QJsonObject> verzoeken = dienst.verzoeken();
    ASSERT_EQ(verzoeken.size(), 2);
    EXPECT_TRUE(verzoeken[0].value(u"body"_s).toString().contains(u"<MessageType>5</MessageType>"_s));
    // The token holds a plus, an ampersand, an equals sign and a slash. Each must arrive
    // percent-encoded, as %2B, %26, %3D and %2F, or it would be read as part of the query's own
    // syntax.
    EXPECT_TRUE(verzoeken[1].value(u"pad"_s).toString().contains(u"matchingrequest-"_s + verzoekId + u"?bearer_token=tok%2Ben%26x%3D1%2Fabc&"_s));
    const ClsPersoonRecord p = db->leesPersoon(jan);
    EXPECT_TRUE(p.vlag(ClsPersoonRecord::MyHeritageMatchesGezocht));
    EXPECT_FALSE(p.vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout));
    EXPECT_EQ(p.MyHeritageMatches, 4);
    EXPECT_EQ(p.MyHeritageValueAdd, 95);
    const ClsMyHeritageMatchRecord m = db->leesOnlineMatch(jan, 1);
    EXPECT_EQ(m.Count(), 4);
    EXPECT_EQ(QString::fromLatin1(m.RequestId()), verzoekId);
    EXPECT_EQ(db->onlineResultatenAdres(m).isEmpty(), false);
    // Record and smart matches keep their value adds; those of all matches are not stored.
    EXPECT_EQ(db->onlineValueAddsVanMatch(m, 0).size(), 3u);
    EXPECT_TRUE(monitor.contains(u"Matches found: 4"_s));
    EXPECT_TRUE(monitor.contains(u"Kestrum to Velta: request access token"_s));
    EXPECT_EQ(bijgewerkt.back(), jan);

    // The same answer again changes nothing.
    ASSERT_TRUE(db->werkAfgeleideGegevensBij(jan, 6, 0, false));
    ASSERT_TRUE(werkWachtrijAf());
    // Two requests were made before, and this round adds the match request alone, which makes
    // three.
    EXPECT_EQ(dienst.verzoeken().size(), 3);   // the token is still valid
    EXPECT_EQ(monitor.count(u"No new matches found"_s), 1);
}

TEST_F(OnlineZoekenTest, TheRelayRouteSendsTheMessageAndStoresTheRelayedAnswer)
{
    // With this setting off, the service gets one message of type 3 and no separate token request,
    // yet the person must end with the same four matches as on the direct route.
    Nsinstellingen::PreferencesOnlineServicesMyHeritage.CallMyHeritageFromKestrum = false;
    ASSERT_TRUE(db->werkAfgeleideGegevensBij(jan, 6, 0, false));
    ASSERT_TRUE(werkWachtrijAf(false));
    const QList<QJsonObject> verzoeken = dienst.verzoeken();
    ASSERT_EQ(verzoeken.size(), 1);
    EXPECT_TRUE(verzoeken[0].value(u"body"_s).toString().contains(u"<MessageType>3</MessageType>"_s));
    EXPECT_EQ(db->leesPersoon(jan).MyHeritageMatches, 4);
}

TEST_F(OnlineZoekenTest, RefusalsMarkThePersonOrEmptyTheQueueAsTheStateSays)
{
    struct Geval {
        const char* scenario;
        uint32_t status;
        bool fout;
    };
    // 404: offline, the queue is emptied and nothing is marked. A refused token gives no
    // match request at all; the idle steps ask six times, then the service counts as offline.
    for (const Geval& g : {Geval{"404", 2, false}, Geval{"geentoken", 2, false}}) {
        // The case before leaves the mode at 2, so it goes back to 0 or the next case would start
        // offline.
        Nskestrum::OnlineMode = 0;
        zetScenario(QString::fromLatin1(g.scenario));
        db->onlineLijst.clear();
        ASSERT_TRUE(db->werkAfgeleideGegevensBij(jan, 6, 0, true));
        // The service keeps the requests of all cases in one list. This count marks where the
        // present case begins, and the check on paths below looks only past it.
        const qsizetype voor = dienst.verzoeken().size();
        wachtTot([&] {
            zoeken.OnlineZoekenStarten();
            return zoeken.OnlineOndersteuning().IsIdle() && dienst.verzoeken().size() > voor;
        }, std::chrono::seconds(10));
        wachtTot([&] { return zoeken.OnlineOndersteuning().IsIdle(); }, std::chrono::seconds(10));
        EXPECT_EQ(Nskestrum::OnlineMode, g.status) << g.scenario;
        EXPECT_EQ(db->leesPersoon(jan).vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout), g.fout) << g.scenario;
        for (const QJsonObject& v : dienst.verzoeken().mid(voor))
            EXPECT_FALSE(v.value(u"pad"_s).toString().contains(u"matchingrequest-"_s)) << g.scenario;
    }
    EXPECT_EQ(zoeken.OnlineToken().Attempts(), 6);
    // One request comes from the 404 case and six from the refused token.
    EXPECT_EQ(dienst.verzoeken().size(), 1 + 6);
}

TEST_F(OnlineZoekenTest, ClosingTheTreeCancelsTheRequestSoThatNothingLeavesAfterIt)
{
    // The delay is set before the start, so the thread exists and counts as busy while its request
    // has not yet gone out.
    zoeken.OnlineOndersteuning().RateLimits()->SetRetryAfter(30);
    ASSERT_TRUE(db->werkAfgeleideGegevensBij(jan, 6, 0, false));
    zoeken.OnlineZoekenStarten();
    ASSERT_FALSE(zoeken.OnlineOndersteuning().IsIdle());
    // A QPointer turns null when its object is destroyed. Waiting for that makes sure the thread
    // object is gone before the requests are counted; Cancel reports idle earlier than that.
    QPointer<ClsThreadVelta> thread = zoeken.OnlineOndersteuning().Thread();
    zoeken.Cancel();
    EXPECT_TRUE(zoeken.OnlineOndersteuning().IsIdle());
    ASSERT_TRUE(wachtTot([&] { return thread.isNull(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(dienst.verzoeken().isEmpty());
    EXPECT_EQ(db->onlineLijst.size(), 1u);   // the handler did nothing
}

TEST_F(OnlineZoekenTest, NoFileWrittenHoldsThePartnerKeyOrAToken)
{
    ASSERT_TRUE(db->werkAfgeleideGegevensBij(jan, 6, 0, false));
    ASSERT_TRUE(werkWachtrijAf());
    db->bewaarStamboom();
    // The log is closed first so that its file is complete when it is read.
    ClsLog::Instantie().Sluit();
    const QByteArray sleutel = QByteArray("9c51b0d7e2a84f36c0b9d1e7a5f2c8b3");
    const QByteArray token = QByteArray("tok+en&x=1/abc");
    int bestanden = 0;
    for (QDirIterator it(boom.map(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray inhoud = f.readAll();
        ++bestanden;
        for (const QByteArray& geheim : {sleutel, token, QByteArray("tok%2Ben")}) {
            EXPECT_FALSE(inhoud.contains(geheim)) << f.fileName().toStdString();
            // The log is UTF-16.
            EXPECT_FALSE(inhoud.contains(QByteArray(reinterpret_cast<const char*>(QString::fromLatin1(geheim).utf16()),
                                                    geheim.size() * 2)))
                << f.fileName().toStdString();
        }
    }
    // Without this count the test would also pass on an empty folder, having looked at nothing.
    EXPECT_GT(bestanden, 2);
}
