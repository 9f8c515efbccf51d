/*
 * Runs ClsHttpClient against a local TestHttpServer and checks the fields of the answer: success,
 * status, body, size refusal and error text. Each test prepares paths on its own server and
 * fetches them through haal, which does the work inside opWerkdraad.
 */
#include "platform/ClsHttpClient.h"
#include "platform/TestHttpServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace std::chrono_literals;

namespace {

// The client is made, used and destroyed inside the function given to opWerkdraad; url and options
// are captured by value, so that function holds no reference to the caller's variables.
ClsHttpClient::Antwoord haal(const QString& url, ClsHttpClient::Opties opties = {})
{
    return opWerkdraad([url, opties] {
        ClsHttpClient client;
        return client.haal(url.toUtf8(), opties);
    });
}

} // namespace

TEST(ClsHttpClient, GivesStatusAndBodyAndSendsTheUserAgent)
{
    TestHttpServer server;
    ASSERT_TRUE(server.luistert());
    server.zet("/a.txt", "inhoud");
    ClsHttpClient::Opties opties;
    opties.userAgent = "InetURL/1.0";

    const auto goed = haal(server.url("/a.txt"), opties);
    EXPECT_TRUE(goed.gelukt);
    EXPECT_EQ(goed.status, 200);
    EXPECT_EQ(goed.body, "inhoud");
    ASSERT_EQ(server.verzoeken.size(), 1);
    EXPECT_TRUE(server.verzoeken[0].startsWith("GET /a.txt HTTP/1.1\r\n"));
    // The leading line end ties the match to the start of a header line.
    EXPECT_TRUE(server.verzoeken[0].contains("\r\nUser-Agent: InetURL/1.0"));

    // Another status is a completed transfer; judging it is the caller's business.
    const auto ontbreekt = haal(server.url("/weg.txt"));
    EXPECT_TRUE(ontbreekt.gelukt);
    EXPECT_EQ(ontbreekt.status, 404);
}

TEST(ClsHttpClient, FollowsARedirect)
{
    TestHttpServer server;
    server.zetDoorverwijzing("/oud", "/nieuw");
    server.zet("/nieuw", "hier");
    const auto antwoord = haal(server.url("/oud"));
    // The caller sees the status and body of /nieuw, not the redirect itself.
    EXPECT_EQ(antwoord.status, 200);
    EXPECT_EQ(antwoord.body, "hier");
}

TEST(ClsHttpClient, RefusesABodyAboveTheCap)
{
    TestHttpServer server;
    const QByteArray groot(2000, 'x');
    // The cap is inclusive: with maxBytes at 1000 a body of 1000 bytes passes, one of 2000 is
    // refused.
    server.zet("/precies", groot.left(1000));
    server.zet("/lengte", groot);
    server.zetStroom("/stroom", groot);
    ClsHttpClient::Opties opties;
    opties.maxBytes = 1000;

    const auto precies = haal(server.url("/precies"), opties);
    EXPECT_TRUE(precies.gelukt);
    EXPECT_EQ(precies.body.size(), 1000);
    for (const char* pad : {"/lengte", "/stroom"}) {
        SCOPED_TRACE(pad);
        const auto antwoord = haal(server.url(pad), opties);
        EXPECT_FALSE(antwoord.gelukt);
        EXPECT_TRUE(antwoord.teGroot);
        // A refused body is not handed over in part: the bytes that did fit under the cap are
        // dropped too.
        EXPECT_TRUE(antwoord.body.isEmpty());
    }
}

TEST(ClsHttpClient, GivesUpOnASilentServerAfterTheTimeout)
{
    TestHttpServer server;
    server.zetStil("/traag");
    ClsHttpClient::Opties opties;
    opties.timeout = 1s;
    QElapsedTimer klok;
    klok.start();
    const auto antwoord = haal(server.url("/traag"), opties);
    EXPECT_FALSE(antwoord.gelukt);
    EXPECT_FALSE(antwoord.fout.isEmpty());
    // Ten seconds against a timeout of one leaves room for a slow machine.
    EXPECT_LT(klok.elapsed(), 10000);   // a hung request would hold the test
}

TEST(ClsHttpClient, RefusesOtherSchemesAndUnreachableHosts)
{
    EXPECT_FALSE(haal(QStringLiteral("file:///etc/hostname")).gelukt);
    const QString dicht = QStringLiteral("http://127.0.0.1:1/");   // nothing listens there
    ClsHttpClient::Opties opties;
    opties.timeout = 1s;
    EXPECT_FALSE(haal(dicht, opties).gelukt);
}
