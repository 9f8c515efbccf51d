/*
 * Fetches the version notice from a local HTTP server and checks three things together: the text
 * returned, the requests the server saw and the date stored for the next check. That date,
 * DateCheckWarning, is process-wide and decides whether a call fetches at all, so each fixture
 * test starts it at 0. Every call that gets past it moves it to tomorrow, whether or not a notice
 * came back.
 */
#include "settings/HaalVersieWaarschuwing.h"

#include "dates/ClsDatum.h"
#include "platform/TestHttpServer.h"
#include "util/ClsWwwWrapper.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class VasteVerbinding : public ClsWwwWrapper {
public:
    explicit VasteVerbinding(bool online) : ClsWwwWrapper(5s), m_online(online) {}
    // Fixes the answer, so the offline case does not depend on the network of the machine.
    bool IsOnline() const override { return m_online; }

private:
    bool m_online;
};

ClsDatum vandaagPlus(int dagen)
{
    ClsDatum d;
    d.Vandaag();
    return d.TelDagenOp(dagen);
}

class HaalVersieWaarschuwingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.luistert());
        m_server.zet("/download/Waarschuwing_11.0.txt", "Deze versie heeft een bekende fout.");
        Nsprogrammasettings::DownloadMap = m_server.url(QStringLiteral("/download/"));
        Nsprogrammasettings::DateCheckWarning = 0;
    }
    void TearDown() override
    {
        Nsprogrammasettings::DownloadMap = QString::fromUtf16(Nsprogrammasettings::StandaardDownloadMap);
        Nsprogrammasettings::DateCheckWarning = 0;
    }

    QString haal(bool online = true)
    {
        // The wrapper is built, used and destroyed inside the lambda, so it stays with the thread
        // that opWerkdraad runs it on.
        return opWerkdraad([online] {
            VasteVerbinding www(online);
            return HaalVersieWaarschuwing(www);
        });
    }

    TestHttpServer m_server;
};

} // namespace

TEST_F(HaalVersieWaarschuwingTest, FetchesOnceADay)
{
    const int32_t morgen = int32_t(vandaagPlus(1).waarde());
    EXPECT_EQ(haal(), u"Deze versie heeft een bekende fout.");
    EXPECT_EQ(Nsprogrammasettings::DateCheckWarning, morgen);
    ASSERT_EQ(m_server.verzoeken.size(), 1);
    EXPECT_TRUE(m_server.verzoeken[0].startsWith("GET /download/Waarschuwing_11.0.txt "));

    // A second start on the same day fetches nothing.
    EXPECT_EQ(haal(), QString());
    EXPECT_EQ(m_server.verzoeken.size(), 1);
    EXPECT_EQ(Nsprogrammasettings::DateCheckWarning, morgen);
}

TEST_F(HaalVersieWaarschuwingTest, ADateOfTodayOrEarlierFetches)
{
    // Only a stored date after today holds the fetch back, so today itself (0) must still fetch,
    // just as a date 30 days old does.
    for (int dagen : {0, -30}) {
        SCOPED_TRACE(dagen);
        Nsprogrammasettings::DateCheckWarning = int32_t(vandaagPlus(dagen).waarde());
        EXPECT_FALSE(haal().isEmpty());
        EXPECT_EQ(Nsprogrammasettings::DateCheckWarning, int32_t(vandaagPlus(1).waarde()));
    }
}

TEST_F(HaalVersieWaarschuwingTest, FailuresAreNotRetriedTheSameDay)
{
    // Offline: nothing fetched, yet the date moves.
    EXPECT_EQ(haal(false), QString());
    EXPECT_TRUE(m_server.verzoeken.isEmpty());
    EXPECT_EQ(Nsprogrammasettings::DateCheckWarning, int32_t(vandaagPlus(1).waarde()));

    // No notice for this version.
    Nsprogrammasettings::DateCheckWarning = 0;
    // The server has a text under /download/ only. The request still goes out, as the count of 1
    // shows, but it gives an empty text.
    Nsprogrammasettings::DownloadMap = m_server.url(QStringLiteral("/elders/"));
    EXPECT_EQ(haal(), QString());
    EXPECT_EQ(m_server.verzoeken.size(), 1);
    EXPECT_EQ(Nsprogrammasettings::DateCheckWarning, int32_t(vandaagPlus(1).waarde()));
}

TEST(VersieWaarschuwingUrl, UsesTheMakersSecureFolder)
{
    EXPECT_EQ(VersieWaarschuwingUrl(), u"https://www.kestrum.nl/download/Waarschuwing_11.0.txt");
}
