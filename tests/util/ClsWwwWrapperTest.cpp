/*
 * Fetches pages from a local test server and checks which answers become text. Only a body with
 * status 200 is returned, decoded as Windows-1252; refusals, errors and timeouts all give an empty
 * string. Each fetch goes through leesUrl, which makes and uses the wrapper on a worker thread.
 */
#include "util/ClsWwwWrapper.h"
#include "platform/TestHttpServer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QString leesUrl(const QString& url, std::chrono::milliseconds timeout = 5s)
{
    // Captures by value, so the worker thread has its own copies of the address and the timeout.
    return opWerkdraad([url, timeout] {
        ClsWwwWrapper www(timeout);
        return www.LeesUrl(url);
    });
}

} // namespace

TEST(ClsWwwWrapper, ReadsOnlyAStatus200Body)
{
    TestHttpServer server;
    ASSERT_TRUE(server.luistert());
    server.zet("/notitie.txt", "Let op: \x80 5 \xe9\xe9n");
    server.zet("/fout.txt", "Serverfout", 500);
    server.zet("/leeg.txt", "");

    EXPECT_EQ(leesUrl(server.url("/notitie.txt")), u"Let op: € 5 één");
    EXPECT_TRUE(server.verzoeken.last().contains("\r\nUser-Agent: InetURL/1.0\r\n"));
    EXPECT_EQ(leesUrl(server.url("/weg.txt")), QString());
    EXPECT_EQ(leesUrl(server.url("/fout.txt")), QString());
    // An empty page gives the same result as a failure, so a caller cannot tell them apart.
    EXPECT_EQ(leesUrl(server.url("/leeg.txt")), QString());
}

TEST(ClsWwwWrapper, ReadsUtf8AsWindows1252)
{
    TestHttpServer server;
    // The literal is split because "caf" consists of hex digits and would otherwise extend the
    // \xbf escape. Each byte is decoded on its own: C3 A9 becomes two characters instead of é, and
    // the byte order mark becomes three.
    server.zet("/utf8.txt", "\xef\xbb\xbf" "caf\xc3\xa9");
    EXPECT_EQ(leesUrl(server.url("/utf8.txt")), QString::fromUtf8("ï»¿cafÃ©"));
}

TEST(ClsWwwWrapper, AZeroByteEndsOnlyItsOwnBlock)
{
    // Blocks of 1023 bytes: a zero byte drops the rest of its block, not the blocks after.
    QByteArray body;
    for (int i = 0; i < 2500; ++i)
        body.append(char('a' + i % 26));
    QByteArray metNul = body;
    metNul[10] = '\0';
    TestHttpServer server;
    server.zet("/heel", body);
    server.zet("/nul", metNul);

    EXPECT_EQ(leesUrl(server.url("/heel")), QString::fromLatin1(body));
    // The zero at 10 keeps bytes 0 to 9 of the first block; reading resumes at 1023, where the
    // second block starts.
    EXPECT_EQ(leesUrl(server.url("/nul")), QString::fromLatin1(body.left(10) + body.mid(1023)));
}

TEST(ClsWwwWrapper, RefusesAnOversizedBody)
{
    TestHttpServer server;
    server.zet("/max", QByteArray(ClsWwwWrapper::MaxBytes, 'x'));
    // One byte over the limit yields nothing at all, not a body cut to size.
    server.zetStroom("/groot", QByteArray(ClsWwwWrapper::MaxBytes + 1, 'x'));
    EXPECT_EQ(leesUrl(server.url("/max")).size(), ClsWwwWrapper::MaxBytes);
    EXPECT_EQ(leesUrl(server.url("/groot")), QString());
}

TEST(ClsWwwWrapper, ASlowServerGivesNothingAfterTheTimeout)
{
    TestHttpServer server;
    server.zetStil("/traag");
    EXPECT_EQ(leesUrl(server.url("/traag"), 1s), QString());
}

TEST(ClsWwwWrapper, RefusesAddressesItCannotFetch)
{
    TestHttpServer server;
    server.zet("/a", "a");
    // Leads to a page that exists, so only the length of more than 1100 characters can be the
    // reason for refusal.
    const QString lang = server.url("/a?") + QString(1100, u'q');
    for (const QString& url : {QStringLiteral("ftp://127.0.0.1/a"), QStringLiteral("file:///etc/hostname"),
                               QStringLiteral("geen adres"), QString(), lang}) {
        SCOPED_TRACE(url.left(40).toStdString());
        EXPECT_EQ(leesUrl(url), QString());
    }
    // The refusal comes before anything is sent, so even the long address never reaches the
    // server.
    EXPECT_TRUE(server.verzoeken.isEmpty());
    // Blanks are escaped, as a browser does.
    server.zet("/met%20spatie", "ok");
    EXPECT_EQ(leesUrl(server.url("/met spatie")), u"ok");
}
