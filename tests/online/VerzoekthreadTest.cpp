// One request against the stand-in services, for every kind of answer and failure.

#include "online/ClsThreadVelta.h"
#include "online/Nepdienst.h"
#include "settings/Nsinstellingen.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The code starts at -1, so a request whose end callback never ran differs from the 0 of a
// successful one.
struct Uitkomst {
    int32_t code = -1;
    std::unique_ptr<ClsMyHeritageMatchCompleteRecord> result;
    int verzonden = 0;
    std::chrono::milliseconds duur{};
};

// Runs one request thread from start to end and returns what it left behind. The thread is
// destroyed when this returns, so its result is taken out in the end callback. Tests pass the same
// rate or token record to several calls when state has to carry over from one request to the next.
Uitkomst verzoek(const QString& adres, int32_t mode, const QString& ca, std::shared_ptr<ClsMyHeritageRateLimitingRecord> rate,
                 std::shared_ptr<ClsMyHeritageAccessToken> token, std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
    ClsThreadVelta::Verbinding v;
    v.caBestand = ca.toLocal8Bit();
    v.timeout = timeout;
    v.verbindTimeout = std::chrono::seconds(2);
    v.direct = true;
    const QByteArray body = mode == ClsThreadVelta::ModeToken
        ? QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><Message><MessageType>5</MessageType>\n\r</Message>")
        : QByteArray("{\"client_key\" : \"k\"}");
    auto thread = std::make_unique<ClsThreadVelta>(adres.toUtf8(), body, mode, rate, token, v);
    // The unique_ptr owns the thread, so the thread must not free itself when it ends.
    thread->zetVrijBijEinde(false);
    Uitkomst u;
    bool klaar = false;
    // Set before start(), so that even a request that fails at once finds the callback. klaar is
    // set last: once the wait sees it, the other fields are filled.
    thread->zetBijEinde([&](ClsThreadBasis& t) {
        auto& velta = static_cast<ClsThreadVelta&>(t);
        u.code = velta.ResultCode();
        u.result = velta.NeemResult();
        u.verzonden = velta.Verzonden();
        klaar = true;
    });
    const auto begin = std::chrono::steady_clock::now();
    thread->start();
    // The wait gets 10 seconds on top of the request's timeout, 15 with the default, so a request
    // that overruns fails here instead of hanging. EXPECT, because gtest's ASSERT cannot be used
    // in a function that returns a value.
    EXPECT_TRUE(wachtTot([&] { return klaar; }, timeout + std::chrono::seconds(10))) << adres.toStdString();
    u.duur = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    return u;
}

// A record with so many requests left that the count holds nothing up. A test can still make the
// thread wait by setting a retry time on it.
std::shared_ptr<ClsMyHeritageRateLimitingRecord> zonderWachten()
{
    auto rate = std::make_shared<ClsMyHeritageRateLimitingRecord>();
    rate->SetRemaining(100000);
    return rate;
}

} // namespace

// The table pairs each scenario of the service with the state the thread must report. Only the 500
// row also expects a result object; the other failures leave it null.
TEST(Verzoekthread, EveryAnswerAndFailureGivesItsServerStateWithinItsTimeout)
{
    Nepdienst dienst;
    ASSERT_TRUE(dienst.draait());
    struct Geval {
        const char* scenario;
        int32_t code;
        bool result;
        int32_t retryAfter;   // -1: not looked at
    };
    // A row with 0, such as kapot, does check that the retry time is zero; only -1 skips the
    // check. The two 429 rows expect different times, 1 and 3, so that the answers cannot be mixed
    // up.
    const Geval gevallen[] = {
        {"404", ClsThreadVelta::Offline, false, -1},
        {"429", ClsThreadVelta::Wacht, false, 1},
        {"429body", ClsThreadVelta::Wacht, false, 3},
        {"500", ClsThreadVelta::Online, true, -1},
        {"503", ClsThreadVelta::Offline, false, ClsThreadVelta::MaximumRetryAfter},
        {"400", ClsThreadVelta::FoutVerzoek, false, -1},
        {"502", ClsThreadVelta::OnbekendeFout, false, -1},
        {"kapot", ClsThreadVelta::OnbekendeFout, false, 0},
        {"groot", ClsThreadVelta::Offline, false, -1},
        {"half", ClsThreadVelta::Offline, false, -1},
        {"koptekst", ClsThreadVelta::Offline, false, -1},
        {"traag", ClsThreadVelta::Offline, false, -1},
    };
    for (const Geval& g : gevallen) {
        // A fresh record for each row: the retry time left by one scenario would otherwise delay
        // the next and spoil its duration.
        auto rate = zonderWachten();
        const Uitkomst u = verzoek(dienst.basis(QString::fromLatin1(g.scenario)) + u"matchingrequest-abc?bearer_token=x"_s,
                                   ClsThreadVelta::ModeMatch, dienst.ca(), rate, std::make_shared<ClsMyHeritageAccessToken>(),
                                   std::chrono::seconds(3));
        EXPECT_EQ(u.code, g.code) << g.scenario;
        EXPECT_EQ(u.result != nullptr, g.result) << g.scenario;
        if (g.retryAfter >= 0) {
            EXPECT_EQ(rate->RetryAfter(), g.retryAfter) << g.scenario;
        }
        // The request's timeout is 3 seconds, so 6 leaves room for a slow machine and still
        // catches a timeout that does not work.
        EXPECT_LT(u.duur, std::chrono::seconds(6)) << g.scenario;
    }
    // The server error makes the person wait 12 hours.
    const Uitkomst serverfout = verzoek(dienst.basis(u"500"_s) + u"matchingrequest-abc"_s, ClsThreadVelta::ModeMatch,
                                        dienst.ca(), zonderWachten(), std::make_shared<ClsMyHeritageAccessToken>());
    // Fatal on purpose, since the lines below dereference the result.
    ASSERT_TRUE(serverfout.result);
    EXPECT_EQ(serverfout.result->ErrorCode, 500);
    EXPECT_EQ(serverfout.result->Match.Count(), 0);
}

// The attempts are counted in the token record, so all six requests share one. With a new token
// for each request the sixth would look like a first.
TEST(Verzoekthread, ARefusedTokenCountsAttemptsAndTheSixthGoesOffline)
{
    Nepdienst dienst;
    ASSERT_TRUE(dienst.draait());
    auto token = std::make_shared<ClsMyHeritageAccessToken>();
    auto rate = zonderWachten();
    std::vector<int32_t> codes;
    for (int i = 0; i < 6; ++i)
        codes.push_back(verzoek(dienst.basis(u"401"_s) + u"matchingrequest-abc"_s, ClsThreadVelta::ModeMatch, dienst.ca(),
                                rate, token)
                            .code);
    // Five refusals give 4 and the sixth gives 2; that last one is counted as well, which makes
    // six attempts.
    EXPECT_EQ(codes, (std::vector<int32_t>{4, 4, 4, 4, 4, 2}));
    EXPECT_EQ(token->Attempts(), 6);
}

TEST(Verzoekthread, ATokenAndAMatchAnswerAreReadWithTheirRateHeaders)
{
    Nepdienst dienst;
    ASSERT_TRUE(dienst.draait());
    auto rate = zonderWachten();
    // The token request goes to the velta address and the match request further down to a path
    // under basis, both on the same service, so its list holds them in that order.
    const Uitkomst token = verzoek(dienst.velta(u"ok"_s), ClsThreadVelta::ModeToken, dienst.ca(), rate,
                                   std::make_shared<ClsMyHeritageAccessToken>());
    ASSERT_EQ(token.code, 0);
    ASSERT_TRUE(token.result);
    EXPECT_TRUE(token.result->Token.Valid());
    EXPECT_EQ(token.result->Token.Text(), u"tok+en&x=1/abc"_s);

    // Clears any retry time the first answer left in the shared record, so the match request
    // starts at once.
    rate->SetRetryAfter(0);
    // The token in its percent-encoded form: %2B is +, %26 is &, %3D is = and %2F is /. Left bare,
    // the & would start a new query parameter.
    const Uitkomst match = verzoek(dienst.basis(u"ok"_s) + u"matchingrequest-abc?bearer_token=tok%2Ben%26x%3D1%2Fabc"_s,
                                   ClsThreadVelta::ModeMatch, dienst.ca(), rate, std::make_shared<ClsMyHeritageAccessToken>());
    ASSERT_EQ(match.code, 0);
    ASSERT_TRUE(match.result);
    EXPECT_EQ(match.result->Match.Count(), 4);
    // The record started at 100000, so 120 can only have come from an answer.
    EXPECT_EQ(rate->Remaining(), 120);
    EXPECT_EQ(rate->Window(), 60);
    const QList<QJsonObject> verzoeken = dienst.verzoeken();
    // Must hold before the second entry is used: index 0 is the token request, index 1 the match
    // request.
    ASSERT_EQ(verzoeken.size(), 2);
    EXPECT_EQ(verzoeken[1].value(u"content_type"_s).toString(), u"UTF-8"_s);
}

// Offline alone does not prove a refusal, as a 404 gives it too. The empty request lists at the
// end show that nothing reached either service.
TEST(Verzoekthread, ACertificateForAnotherHostAndPlainHttpAreRefusedBeforeAnythingIsSent)
{
    Nepdienst anderHost(u"elders.invalid"_s);
    Nepdienst plat(u"127.0.0.1"_s, true);
    ASSERT_TRUE(anderHost.draait());
    ASSERT_TRUE(plat.draait());
    EXPECT_EQ(verzoek(anderHost.velta(u"ok"_s), ClsThreadVelta::ModeToken, anderHost.ca(), zonderWachten(),
                      std::make_shared<ClsMyHeritageAccessToken>())
                  .code,
              ClsThreadVelta::Offline);
    EXPECT_EQ(verzoek(plat.velta(u"ok"_s), ClsThreadVelta::ModeToken, QString(), zonderWachten(),
                      std::make_shared<ClsMyHeritageAccessToken>())
                  .code,
              ClsThreadVelta::Offline);
    EXPECT_TRUE(anderHost.verzoeken().isEmpty());
    EXPECT_TRUE(plat.verzoeken().isEmpty());
}

TEST(Verzoekthread, AStopDuringTheRateWaitSendsNothingAndOneDuringTheTransferEndsIt)
{
    Nepdienst dienst;
    ASSERT_TRUE(dienst.draait());
    // Two passes over one service: first a stop while the thread still waits for its retry time,
    // then one while the slow answer is under way.
    for (const bool tijdensWachten : {true, false}) {
        auto rate = zonderWachten();
        if (tijdensWachten)
            rate->SetRetryAfter(30);
        ClsThreadVelta::Verbinding v;
        v.caBestand = dienst.ca().toLocal8Bit();
        // With 30 seconds here and 30 for the retry time, only the stop can end the thread within
        // the 2 seconds allowed below.
        v.timeout = std::chrono::seconds(30);
        auto thread = std::make_unique<ClsThreadVelta>((dienst.basis(u"traag"_s) + u"matchingrequest-a"_s).toUtf8(),
                                                       QByteArray("{}"), ClsThreadVelta::ModeMatch, rate,
                                                       std::make_shared<ClsMyHeritageAccessToken>(), v);
        thread->zetVrijBijEinde(false);
        bool klaar = false;
        int32_t code = -1;
        thread->zetBijEinde([&](ClsThreadBasis& t) {
            code = static_cast<ClsThreadVelta&>(t).ResultCode();
            klaar = true;
        });
        // The service keeps its list across both passes, so new requests are counted from here.
        const qsizetype voor = dienst.verzoeken().size();
        thread->start();
        // The wait before sending shows nothing from outside, so this pass gives the thread 200 ms
        // to get there. The other pass can wait until the service has seen the request.
        if (tijdensWachten)
            QThread::msleep(200);
        else
            ASSERT_TRUE(wachtTot([&] { return dienst.verzoeken().size() > voor; }, std::chrono::seconds(10)));
        const auto begin = std::chrono::steady_clock::now();
        thread->ZetStop();
        ASSERT_TRUE(wachtTot([&] { return klaar; }, std::chrono::seconds(5)));
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
        EXPECT_EQ(thread->Verzonden(), tijdensWachten ? 0 : 1);
        // A stop before sending says nothing about the server, so the state stays Online; a
        // broken-off transfer counts as Offline.
        EXPECT_EQ(code, tijdensWachten ? ClsThreadVelta::Online : ClsThreadVelta::Offline);
        // Gives a request that was sent after all time to arrive before the list is counted.
        QThread::msleep(100);
        EXPECT_EQ(dienst.verzoeken().size(), voor + (tijdensWachten ? 0 : 1));
    }
}
