/*
 * Tests the plug-in worker at two levels. The first tests call its collecting and reading methods
 * directly, on the test's own thread, with folders built per row or a local https server. The last
 * test goes through the support object, which starts runs and reports their end, first collecting
 * packages and then installing one. Results come back in the caller's own entries: the worker gets
 * a pointer to the list, or a reference to one entry, so these must stay alive while it works.
 */
#include "plugins/ClsThreadPlugin.h"

#include "Plugintesthulp.h"
#include "TestHttpsServer.h"
#include "plugins/ClsThreadOndersteuningPlugin.h"
#include "plugins/NsPakketinstallatie.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Bestand {
    QString pad;        // relative to the fixture; "P/" is the plug-in folder, "E/" the program's
    QByteArray inhoud;
};

// Collecting from fixture program and plug-in folders: which packages become entries, in
// what order and of what type.
TEST(ThreadPluginVerzamelen, CollectsTheStandardPackagesAndOnePackagePerPluginFolder)
{
    // One row: the files to create, the mode to collect with and the entries that must result. The
    // mode 1 row also has a plug-in on disk that must stay out of the list, while mode 0 expects
    // standard packages and plug-ins together; the mode 2 rows fill the plug-in folder only.
    struct Geval {
        const char* naam;
        int32_t mode;
        std::vector<Bestand> bestanden;
        // The order counts too. A description without pluginname gives the file's base name, so
        // P/A/a.kplg becomes "a:3", while pluginname=Alfa in that same file gives "Alfa:3".
        QStringList verwacht;   // "name:type"
    };
    const QByteArray beschrijving = "version=1.0\n";
    const std::vector<Geval> gevallen = {
        {"the three standard packages, program first", 1,
         {{u"E/rapporten.kplg"_s, beschrijving}, {u"E/help.kplg"_s, beschrijving}, {u"E/kestrum.kplg"_s, beschrijving},
          {u"P/A/a.kplg"_s, beschrijving}},
         {u"kestrum:0"_s, u"help:1"_s, u"rapporten:2"_s}},
        {"standard packages ahead of the plug-ins", 0,
         {{u"E/help.kplg"_s, beschrijving}, {u"P/B/b.kplg"_s, beschrijving}, {u"P/A/a.kplg"_s, beschrijving}},
         {u"help:1"_s, u"a:3"_s, u"b:3"_s}},
        {"a nested package belongs to the outer one", 2,
         {{u"P/A/a.kplg"_s, beschrijving}, {u"P/A/sub/binnen.kplg"_s, beschrijving}}, {u"a:3"_s}},
        {"two packages in one folder give one entry", 2,
         {{u"P/A/a.kplg"_s, beschrijving}, {u"P/A/z.kplg"_s, beschrijving}}, {u"a:3"_s}},
        {"skipped folders in any case, hidden entries", 2,
         {{u"P/Lib Kestrum/x.kplg"_s, beschrijving}, {u"P/ZOV-rapporten/y.kplg"_s, beschrijving},
          {u"P/.verborgen/v.kplg"_s, beschrijving}, {u"P/A/.stil.kplg"_s, beschrijving}, {u"P/A/a.kplg"_s, beschrijving}},
         {u"a:3"_s}},
        {"upper-case standard names are no plug-in; their subfolders are walked", 2,
         {{u"P/X/HELP.KPLG"_s, beschrijving}, {u"P/X/Y/y.kplg"_s, beschrijving}}, {u"y:3"_s}},
        {"a package directly in the plug-in folder makes it a leaf", 2,
         {{u"P/los.kplg"_s, beschrijving}, {u"P/A/a.kplg"_s, beschrijving}}, {u"los:3"_s}},
        {"a named package and damaged descriptions are listed all the same", 2,
         {{u"P/A/a.kplg"_s, "pluginname=Alfa\nversion=1.a\n"}, {u"P/B/b.kplg"_s, "<html>geen beschrijving</html>"},
          {u"P/C/c.kplg"_s, beschrijving}},
         {u"Alfa:3"_s, u"b:3"_s, u"c:3"_s}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QTemporaryDir map;
        // Both folders are made up front, because many rows put no file in one of them.
        QDir().mkpath(map.filePath(u"P"_s));
        QDir().mkpath(map.filePath(u"E"_s));
        for (const Bestand& b : g.bestanden)
            ASSERT_TRUE(SchrijfBestand(map.filePath(b.pad), b.inhoud));
        // The list starts with an old entry that no row expects, so collecting has to replace the
        // contents and not add to them.
        PluginInfoList lijst{ClsPlugin(u"wat er stond"_s)};
        ClsThreadPlugin thread(&lijst, g.mode, nullptr, nullptr, nullptr,
                               {map.filePath(u"E"_s) + u'/', map.filePath(u"P"_s) + u'/'});
        thread.CollectPackages();
        QStringList gevonden;
        for (const ClsPlugin& p : lijst)
            gevonden << p.pluginname + u':' + QString::number(p.type);
        EXPECT_EQ(gevonden, g.verwacht);
    }
}

// The published description is read over https only; it brings the newest version and the
// package's digest, while the entry keeps its own name and folder.
TEST(ThreadPluginLezen, ReadsThePublishedDescriptionOnlyOverHttps)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.luistert());
    // The served name and digest both differ from those in the entry below. That shows which side
    // wins for each: the digest must change from b's to a's, while the name "Anders" must not be
    // taken over.
    server.zet("/kaart.txt", "currentversion=2.1\npluginname=Anders\ndownload=https://x/p.kplg\nsha256=" + QByteArray(64, 'a') + "\n");
    ClsPlugin p(u"Stamboomkaart"_s, u"/map/"_s);
    p.checkautoupdate = true;
    p.sha256 = QString(64, u'b');
    p.versionfile = server.url(u"/kaart.txt"_s);
    NsPakketinstallatie::Instellingen inst;
    // The client has to accept the local server's certificate, so it is given that server's CA
    // file.
    inst.caBestand = server.caBestand();
    ClsThreadPlugin thread(nullptr, 0, nullptr, nullptr, nullptr, {}, inst);
    thread.ReadDescription(p);
    EXPECT_EQ(p.currentversion.alsKorteTekst(), u"2.1"_s);
    EXPECT_EQ(p.sha256, QString(64, u'a'));
    EXPECT_EQ(p.pluginname, u"Stamboomkaart"_s);
    EXPECT_EQ(p.map, u"/map/"_s);
    EXPECT_FALSE(p.nieuwsteOnbekend);

    ClsPlugin http(u"Oud"_s);
    http.checkautoupdate = true;
    // Starts filled, so that the empty digest expected below proves it was cleared and not merely
    // never set.
    http.sha256 = QString(64, u'b');
    http.versionfile = u"http://127.0.0.1:9/kaart.txt"_s;
    thread.ReadDescription(http);
    EXPECT_TRUE(http.sha256.isEmpty()) << "no digest is trusted without https";
    EXPECT_TRUE(http.nieuwsteOnbekend);
}

TEST(ThreadPluginLezen, AServerThatGivesNoAnswerIsNamedAndOneThatAnswersIsNot)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.luistert());
    server.zet("/kaart.txt", "currentversion=2.1\n");
    NsPakketinstallatie::Instellingen inst;
    inst.caBestand = server.caBestand();
    ClsThreadPlugin thread(nullptr, 0, nullptr, nullptr, nullptr, {}, inst);
    // Reads one description into a fresh entry and returns it, so that entries with different
    // outcomes can be put in one list for the message.
    const auto lees = [&thread](const QString& naam, const QString& adres) {
        ClsPlugin p(naam);
        p.checkautoupdate = true;
        p.versionfile = adres;
        thread.ReadDescription(p);
        return p;
    };
    // Port 9 on this machine has no server: the connection is refused.
    const PluginInfoList lijst{lees(u"Kaart"_s, server.url(u"/kaart.txt"_s)), lees(u"Weg"_s, server.url(u"/weg.txt"_s)),
                               lees(u"Dicht"_s, u"https://127.0.0.1:9/a.kplg"_s),
                               lees(u"Ook dicht"_s, u"https://127.0.0.1:9/b.kplg"_s)};
    EXPECT_TRUE(lijst[0].geenVerbinding.isEmpty());
    EXPECT_TRUE(lijst[1].geenVerbinding.isEmpty()) << "a 404 is an answer";
    EXPECT_EQ(lijst[2].geenVerbinding, u"127.0.0.1"_s);
    const QString melding = ClsThreadPlugin::GeenVerbindingMelding(lijst);
    EXPECT_TRUE(melding.startsWith(u"Er is geen verbinding met 127.0.0.1. "_s)) << melding.toStdString();
    EXPECT_EQ(melding.count(u"127.0.0.1"_s), 1) << "each server once";
    // With an answer from every server, even a 404, there is nothing to report and the message is
    // empty.
    EXPECT_TRUE(ClsThreadPlugin::GeenVerbindingMelding({lijst[0], lijst[1]}).isEmpty());
}

// Through the support object: a run's end-of-work handler runs once on the main thread, a
// second start meanwhile is refused, and WaitStop lets an installation finish.
TEST(ThreadOndersteuningPlugin, StartsOneRunAtATimeAndReportsItsEnd)
{
    Pluginmapfixture f;
    ClsThreadOndersteuningPlugin steun;
    steun.mappen = {f.pad(u"geen"_s) + u'/', f.pluginmap};
    PluginInfoList lijst;
    int klaar = 0;
    // The handler itself calls Stop(true), so the support object must allow being stopped from
    // inside its own end-of-work call.
    steun.Start(&lijst, 2, [&](ClsThreadBasis&) {
        ++klaar;
        steun.Stop(true);
    });
    // The second start follows at once, before events are processed here, so the end of the first
    // run has not been handled yet. It gets a list of its own, which shows whether it ran.
    PluginInfoList ander;
    steun.Start(&ander, 2, [&](ClsThreadBasis&) { ++klaar; });
    // The handler reaches the main thread through its event loop, so waiting without processEvents
    // would never see klaar change. The 1000 rounds of 5 ms bound the wait to some five seconds of
    // sleep if the run never reports.
    for (int i = 0; i < 1000 && klaar == 0; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(klaar, 1);
    ASSERT_EQ(lijst.size(), 1);
    EXPECT_EQ(lijst.first().pluginname, u"Stamboomkaart"_s);
    EXPECT_TRUE(ander.isEmpty()) << "the refused start ran nothing";

    ClsPlugin p(u"Stamboomkaart"_s, f.doel);
    p.download = f.pakket;
    // The package is a local file and has no digest here; this marks it as the user's own choice.
    p.doorGebruikerGekozen = true;
    PluginInfoList installeren{p};
    ClsThreadOndersteuningPlugin installatie;
    installatie.mappen = steun.mappen;
    // Mode 3 installs the entries in the list. No handler is given, so the test relies on
    // WaitStop, and the fields of installeren may be read only after it returns.
    installatie.Start(&installeren, 3, {});
    installatie.WaitStop();
    EXPECT_TRUE(installeren.first().installatiefout.isEmpty()) << installeren.first().installatiefout.toStdString();
    EXPECT_FALSE(installeren.first().inGebruik);
    EXPECT_TRUE(f.nieuwHeel());
}

} // namespace
