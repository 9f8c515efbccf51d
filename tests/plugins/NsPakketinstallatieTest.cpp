/*
 * Tests installing and removing plug-ins against a fixture with an old version in place and a new
 * package ready. Each installation runs on a fresh fixture and ends in one of two states, the old
 * version whole or the new one whole, and the tests compare that with the returned result.
 * Failures come from three sides: a local https server that misbehaves, archives altered after
 * writing, and file services that fail at a chosen call. The entry carries the address, digest and
 * user choice in, and the reason for a refusal out.
 */
#include "plugins/NsPakketinstallatie.h"

#include "Plugintesthulp.h"
#include "TestHttpsServer.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/ClsPlugin.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Builds the entry for the plug-in that the fixture already has installed. With an empty sha256 a
// download is refused, unless the caller also sets doorGebruikerGekozen, as the tests with
// packages from disk do.
ClsPlugin pluginVoor(const Pluginmapfixture& f, const QString& download, const QString& sha256)
{
    ClsPlugin p(u"Stamboomkaart"_s, f.doel);
    p.download = download;
    p.sha256 = sha256;
    return p;
}

// Every way a download can go wrong is refused with the old version whole, nothing left
// behind in the plug-in folder, a Dutch reason and the log line of the step that failed;
// the good package with its published digest installs and keeps the user's settings.
TEST(Pakketinstallatie, InstallsOnlyAVerifiedDownloadAndLeavesTheOldVersionWholeOtherwise)
{
    TestHttpsServer server;
    TestHttpsServer andereHost(true);
    ASSERT_TRUE(server.luistert() && andereHost.luistert());

    // zet prepares the server's answer and pad is the path then asked for. zonderDigest goes
    // before goedeDigest, so the row without a digest has both set to true and still sends none.
    // logregel is both the expected outcome and the text to find in the log.
    struct Geval {
        const char* naam;
        std::function<void(TestHttpsServer&, const QByteArray& pakket)> zet;
        bool andereServer;
        const char* pad;
        bool goedeDigest;
        bool zonderDigest;
        const char* logregel;   // empty: installed
    };
    const std::vector<Geval> gevallen = {
        {"a good package with its digest", [](TestHttpsServer& s, const QByteArray& p) { s.zet("/p.kplg", p); }, false,
         "/p.kplg", true, false, ""},
        {"a wrong digest", [](TestHttpsServer& s, const QByteArray& p) { s.zet("/p.kplg", p); }, false, "/p.kplg", false,
         false, "(de controlesom van het pakket klopt niet)"},
        {"no published digest", [](TestHttpsServer& s, const QByteArray& p) { s.zet("/p.kplg", p); }, false, "/p.kplg",
         true, true, "geen controlesom"},
        {"a 404", [](TestHttpsServer&, const QByteArray&) {}, false, "/weg.kplg", true, false, "FOUT: Downloaden is niet gelukt"},
        {"a cut download",
         [](TestHttpsServer& s, const QByteArray& p) {
             // Announces the full size but sends half of it. The log must name the download as the
             // failing step, not the digest that would not match either.
             TestHttpsServer::Antwoord a;
             a.body = p.left(p.size() / 2);
             a.aangekondigd = p.size();
             s.zet("/p.kplg", a);
         },
         false, "/p.kplg", true, false, "FOUT: Downloaden is niet gelukt"},
        {"an HTML error page in place of the package",
         [](TestHttpsServer& s, const QByteArray&) { s.zet("/p.kplg", "<html><body>Onderhoud</body></html>"); }, false,
         "/p.kplg", true, false, "(de controlesom van het pakket klopt niet)"},
        {"a slow server",
         [](TestHttpsServer& s, const QByteArray&) {
             // The server stays silent, so the timeout of 1500 ms set below has to end the
             // attempt.
             TestHttpsServer::Antwoord a;
             a.stil = true;
             s.zet("/p.kplg", a);
         },
         false, "/p.kplg", true, false, "FOUT: Downloaden is niet gelukt"},
        {"a redirect to http",
         [](TestHttpsServer& s, const QByteArray&) {
             // The first address is https and the digest is right; the step to plain http must
             // still end as a failed download.
             TestHttpsServer::Antwoord a;
             a.status = 302;
             a.extraKoppen = "Location: http://127.0.0.1:9/p.kplg\r\n";
             s.zet("/p.kplg", a);
         },
         false, "/p.kplg", true, false, "FOUT: Downloaden is niet gelukt"},
        {"a certificate for another host", [](TestHttpsServer& s, const QByteArray& p) { s.zet("/p.kplg", p); }, true,
         "/p.kplg", true, false, "FOUT: Downloaden is niet gelukt"},
    };
    // The servers are shared by the rows and keep what was set before, so each row sets /p.kplg
    // anew and the 404 row asks for a path that was never set. The fixture is new each time, so a
    // row that installs does not change the start of the next.
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Pluginmapfixture f;
        const QByteArray pakket = LeesBestand(f.pakket);
        TestHttpsServer& s = g.andereServer ? andereHost : server;
        g.zet(s, pakket);
        // The wrong digest has the normal 64 hex digits of a SHA-256, so it is refused for its
        // value and not for its form.
        const QString digest = g.zonderDigest ? QString()
                               : g.goedeDigest ? NsPakketinstallatie::Sha256VanBestand(f.pakket)
                                               : QString(64, u'0');
        ClsPlugin p = pluginVoor(f, s.url(QString::fromLatin1(g.pad)), digest);
        NsPakketinstallatie::Instellingen inst;
        inst.caBestand = server.caBestand();
        inst.timeout = std::chrono::milliseconds(1500);
        const bool geinstalleerd = NsPakketinstallatie::Installeer(p, f.pluginmap, inst, {});
        const QString log = f.log();
        // Holds for success and failure alike: no temporary or set-aside folder may remain next to
        // the plug-in.
        EXPECT_EQ(f.inhoudPluginmap(), QStringList{u"Stamboomkaart"_s});
        if (*g.logregel == 0) {
            EXPECT_TRUE(geinstalleerd) << p.installatiefout.toStdString();
            EXPECT_TRUE(f.nieuwHeel());
            EXPECT_TRUE(p.installatiefout.isEmpty());
            EXPECT_TRUE(log.contains(u"Invoegtoepassing Stamboomkaart geïnstalleerd"_s));
        } else {
            EXPECT_FALSE(geinstalleerd);
            EXPECT_TRUE(f.oudHeel());
            EXPECT_FALSE(p.installatiefout.isEmpty()) << "the user is told why";
            EXPECT_TRUE(log.contains(QString::fromUtf8(g.logregel))) << log.toStdString();
            EXPECT_FALSE(log.contains(u"geïnstalleerd\r\n"_s) && log.contains(u"Stamboomkaart geïnstalleerd"_s));
        }
    }
}

// An address is fetched as given with "https://" or "http://", else with "https://"; only
// https counts as safe.
TEST(Pakketinstallatie, AnAddressWithoutASchemeGetsHttps)
{
    EXPECT_EQ(NsPakketinstallatie::MetSchema(u"www.voorbeeld.nl/p.kplg"_s), u"https://www.voorbeeld.nl/p.kplg"_s);
    EXPECT_EQ(NsPakketinstallatie::MetSchema(u"HTTP://x/y"_s), u"HTTP://x/y"_s);
    EXPECT_EQ(NsPakketinstallatie::MetSchema(u"https://x/y"_s), u"https://x/y"_s);
    EXPECT_FALSE(NsPakketinstallatie::IsHttps(u"http://x/y"_s));
    Pluginmapfixture f;
    // The digest is right, so the address is the one thing to refuse. The log line checked below
    // tells this refusal apart from a connection that merely failed on port 9.
    ClsPlugin p = pluginVoor(f, u"http://127.0.0.1:9/p.kplg"_s, NsPakketinstallatie::Sha256VanBestand(f.pakket));
    EXPECT_FALSE(NsPakketinstallatie::Installeer(p, f.pluginmap, {}, {}));
    EXPECT_TRUE(f.log().contains(u"het pakket komt niet van een https-adres"_s));
    EXPECT_TRUE(f.oudHeel());
}

// Crafted archives the user picked from disk: each is refused as a whole before anything is
// written, inside or outside the plug-in folder.
TEST(Pakketinstallatie, CraftedArchivesAreRefusedWithNothingWritten)
{
    // lid names the second member of the archive, and beschadig alters that member's record after
    // the archive is written. It returns false when that did not work, which stops the test
    // instead of letting an ordinary archive pass for a crafted one.
    struct Geval {
        const char* naam;
        QString lid;
        std::function<bool(const QString& pad, const QString& lid)> beschadig;
    };
    // For rows where the member's name alone is reason enough to refuse.
    const auto niets = [](const QString&, const QString&) { return true; };
    const std::vector<Geval> gevallen = {
        {"a parent step", u"../x"_s, niets},
        {"an absolute name", u"/x"_s, niets},
        {"a drive letter", u"C:\\x"_s, niets},
        {"backslashes that climb", u"a\\..\\..\\x"_s, niets},
        {"a link member", u"koppeling"_s, [](const QString& pad, const QString& lid) { return ZetUnixModus(pad, lid, S_IFLNK | 0777); }},
        {"a set-uid member", u"bin/start"_s,
         [](const QString& pad, const QString& lid) { return ZetUnixModus(pad, lid, S_IFREG | S_ISUID | 0755); }},
        {"a declared size of 4 GB", u"groot.bin"_s,
         [](const QString& pad, const QString& lid) { return ZetOpgegevenGrootte(pad, lid, 0xF0000000u); }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Pluginmapfixture f;
        const QString archief = f.pad(u"boos.kplg"_s);
        // The first member is a good description, so the refusal has to come from the second. Its
        // 12 bytes serve two rows in particular: as a link they are a target that climbs out of
        // the folder, and they are far fewer than the declared 0xF0000000 (4,026,531,840) bytes.
        ASSERT_TRUE(SchrijfTestarchief(archief, {{u"Stamboomkaart.kplg"_s, "version=3.0\n"}, {g.lid, "../../buiten"}}));
        ASSERT_TRUE(g.beschadig(archief, g.lid));
        ClsPlugin p = pluginVoor(f, archief, QString());
        // Lets the package from disk through without a digest; else it could be refused for that
        // and the archive's contents would never be judged.
        p.doorGebruikerGekozen = true;
        EXPECT_FALSE(NsPakketinstallatie::Installeer(p, f.pluginmap, {}, {}));
        EXPECT_TRUE(f.oudHeel());
        EXPECT_EQ(f.inhoudPluginmap(), QStringList{u"Stamboomkaart"_s});
        EXPECT_FALSE(QFileInfo::exists(f.pad(u"x"_s)));
        // Taken literally, this name lies in the root of the file system, outside the fixture, so
        // it is looked for there as well.
        EXPECT_FALSE(QFileInfo::exists(u"/x"_s));
        EXPECT_FALSE(p.installatiefout.isEmpty());
    }
}

// A failure at any write, folder or rename of the swap leaves either the old version or the
// new one whole, never a mix.
TEST(Pakketinstallatie, AFailureAtAnyStepOfTheSwapLeavesOneWholeVersion)
{
    using Stap = FoutBestandsdiensten::Stap;
    int oud = 0, nieuw = 0;
    // Seven kinds of step, each failing at its first up to its sixth call, give 42 runs. A run may
    // still succeed, for instance when the installation makes fewer calls of that kind than n.
    for (const Stap stap : {Stap::Hernoem, Stap::MaakMap, Stap::Open, Stap::Schrijf, Stap::Flush, Stap::HernoemOver, Stap::KopieerBestand}) {
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(int(stap));
            SCOPED_TRACE(n);
            Pluginmapfixture f;
            ClsPlugin p = pluginVoor(f, f.pakket, QString());
            p.doorGebruikerGekozen = true;
            FoutBestandsdiensten fouten;
            bool gelukt = false;
            {
                // Lives for this block only, so the checks on the folders come after the failing
                // services are gone. fouten is declared outside the block because actief refers to
                // it.
                TijdelijkeBestandsdiensten actief(fouten);
                fouten.faalBij(stap, n);
                gelukt = NsPakketinstallatie::Installeer(p, f.pluginmap, {}, {});
            }
            // The returned result decides which version must be there, so a success that leaves
            // the old files, or a failure that leaves the new ones, is caught too.
            if (gelukt) {
                EXPECT_TRUE(f.nieuwHeel());
                ++nieuw;
            } else {
                EXPECT_TRUE(f.oudHeel());
                ++oud;
            }
        }
    }
    // Without these two counts the loop would also pass if no failure ever struck, or if every run
    // failed.
    EXPECT_GT(oud, 0) << "some failures must have hit the installation";
    EXPECT_GT(nieuw, 0);
}

// Removing a plug-in: the plug-in folder itself (a package lying directly in it) is refused;
// a link inside a plug-in's folder goes as a link, its target stays.
TEST(Pakketinstallatie, RemovalStaysStrictlyBelowThePluginFolderAndNeverFollowsALink)
{
    Pluginmapfixture f;
    QString reden;
    EXPECT_FALSE(NsPakketinstallatie::VerwijderPlugin(f.pluginmap, f.pluginmap, reden));
    EXPECT_FALSE(reden.isEmpty());
    // As text this path lies below the plug-in folder, but the parent step leads back to that
    // folder itself, so it must be resolved before it is compared.
    EXPECT_FALSE(NsPakketinstallatie::VerwijderPlugin(f.pluginmap + u"Stamboomkaart/../"_s, f.pluginmap, reden));
    EXPECT_TRUE(f.oudHeel());

    const QString buiten = f.pad(u"buiten"_s);
    ASSERT_TRUE(SchrijfBestand(buiten + u"/bewaar.txt"_s, "blijft"));
    // Puts a link to the outside folder inside the plug-in. A removal that walked through it would
    // delete bewaar.txt, which the last check reads back.
    ASSERT_TRUE(QFile::link(buiten, f.doel + u"/koppeling"_s));
    // The path may end in a slash.
    EXPECT_TRUE(NsPakketinstallatie::VerwijderPlugin(f.doel + u'/', f.pluginmap, reden)) << reden.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.doel));
    EXPECT_EQ(LeesBestand(buiten + u"/bewaar.txt"_s), "blijft");
}

} // namespace
