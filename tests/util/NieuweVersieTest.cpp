/*
 * Publishes small version pages on a local test server and checks when IsNewerVersionAvailable
 * reports an update. Each call goes through nieuwer, which supplies a connection whose online
 * state is fixed by the test.
 */
#include "util/NieuweVersie.h"
#include "util/ClsProgrammaVersie.h"
#include "util/ClsWwwWrapper.h"
#include "platform/TestHttpServer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Overriding IsOnline keeps the result independent of the network state of the machine that runs
// the test.
class VasteVerbinding : public ClsWwwWrapper {
public:
    explicit VasteVerbinding(bool online) : ClsWwwWrapper(5s), m_online(online) {}
    bool IsOnline() const override { return m_online; }

private:
    bool m_online;
};

bool nieuwer(const QString& pagina, bool online = true)
{
    // The connection is built inside the callable, so it is created, used and destroyed within
    // that one call. Both arguments are captured by value.
    return opWerkdraad([pagina, online] {
        VasteVerbinding www(online);
        return Nskestrum::IsNewerVersionAvailable(www, pagina);
    });
}

} // namespace

TEST(IsNewerVersionAvailable, ComparesThePublishedVersionWithOurs)
{
    const ClsProgrammaVersie eigen = ClsProgrammaVersie::ditProgramma();
    // The table below is written relative to version 11, so with another own version its
    // expectations would mean nothing and the test stops here.
    ASSERT_EQ(eigen.alsKorteTekst(), u"11");
    struct Geval {
        const char* pagina;
        bool verwacht;
    };
    const Geval gevallen[] = {
        {"currentversion=11.0.0.0\r\n", false},
        {"currentversion=11.0.0.1", false},   // a test build ranks below the final one
        {"pluginname=Kestrum\r\nversion=10.0\r\ncurrentversion=11.0.1\r\n", true},
        {"currentversion=11.1\rdownload=https://www.kestrum.nl/\r", true},
        {"pluginname=Kestrum\n", false},   // no version line
        {"currentversion=abc\n", false},   // malformed: no error at start-up
        {"currentversion=12..0\n", false},
        {"<html><body>currentversion=99</body></html>", false},
    };
    TestHttpServer server;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.pagina);
        server.zet("/kestrum.kplg", g.pagina);
        EXPECT_EQ(nieuwer(server.url("/kestrum.kplg")), g.verwacht);
    }
    // No page was set for this path, so a failed fetch must count as no newer version.
    EXPECT_FALSE(nieuwer(server.url("/weg.kplg")));
}

TEST(IsNewerVersionAvailable, OfflineFetchesNothing)
{
    TestHttpServer server;
    // Version 99 would be reported if it were fetched, so a false answer can come only from the
    // offline state.
    server.zet("/kestrum.kplg", "currentversion=99");
    EXPECT_FALSE(nieuwer(server.url("/kestrum.kplg"), false));
    EXPECT_TRUE(server.verzoeken.isEmpty());
    EXPECT_TRUE(QString::fromUtf16(Nskestrum::DownloadPagina).startsWith(u"https://"));
}
