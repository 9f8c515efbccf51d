/*
 * Opens the plug-in windows on temporary folders and operates them by their own buttons and
 * handlers, with an HTTPS test server where something has to be fetched. Most tests build a
 * fixture, fill a plug-in list by hand or through ClsThreadPlugin, hand that list to a window and
 * then check the window, the list and the files on disk. The windows and threads are pointed at
 * the fixture through mappen and, where they download, at the server's CA file through
 * instellingen; this has to happen before the action that uses them. Font size and postponement
 * date are program-wide settings, so a test that changes one puts it back.
 */
#include "ui/plugins/TDlgAutoUpdate.h"
#include "ui/plugins/TDlgWachtOpPlugin.h"
#include "ui/plugins/TFrmPluginNieuw.h"

#include "Schermafdruk.h"
#include "plugins/Plugintesthulp.h"
#include "plugins/TestHttpsServer.h"
#include "ui/Indelingscontrole.h"
#include "ui/base/DialoogTesthulp.h"
#include "util/BestandstestHulp.h"
#include "util/ScriptGebruikersdiensten.h"

#include "dates/ClsDatum.h"
#include "plugins/ClsThreadOndersteuningPlugin.h"
#include "plugins/ClsThreadPlugin.h"
#include "plugins/NsPakketinstallatie.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "util/Nskestrumfolder.h"

#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Dialoogtest::bedien;

namespace {

// Changes the program-wide font size for one scope. Declare it before the window: the window is
// then built with the new size and destroyed before the old size returns.
struct Lettergrootte {
    explicit Lettergrootte(int grootte) : vorige(Nsinstellingen::PreferencesMain.FontSize)
    {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
    }
    // Runs also when a failed ASSERT leaves the test early, so a later test does not inherit the
    // size.
    ~Lettergrootte() { Nsinstellingen::PreferencesMain.FontSize = vorige; }
    int vorige;
};

// The program folder gets its closing slash here, while pluginmap goes in as it is: the tests
// paste folder names straight behind it, so it has to end in a separator already.
ClsThreadPlugin::Mappen mappenVan(const Pluginmapfixture& f) { return {f.pad(u"programma"_s) + u'/', f.pluginmap}; }

// The folder of the running program: names and times of everything in it.
// The running program as the update would replace it. Other tests that run at the same time
// write beside it, so only the program file itself is compared.
QStringList programmamap()
{
    const QFileInfo programma(Nskestrumfolder::ExecutablePath());
    // Milliseconds are kept so that a rewrite with the same size within the same second still
    // changes the text.
    return {programma.fileName() + u' ' + QString::number(programma.size()) + u' '
            + programma.lastModified().toString(Qt::ISODateWithMs)};
}

// While the thread waits for a slow description the window shows its four lines; Annuleer
// returns only when the thread has ended, with Cancel. A run that ends by itself closes it
// with OK and the list filled.
TEST(TDlgWachtOpPlugin, ShowsItsLinesWhileCollectingAndEndsWithTheThreadOrCancel)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.luistert());
    TestHttpsServer::Antwoord stil;
    // Keeps the thread busy with this description, so that the window is still open when the
    // callback reads it.
    stil.stil = true;
    server.zet("/traag.txt", stil);
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        Lettergrootte letter(grootte);
        Pluginmapfixture f;
        // Points the plug-in's versionfile at the silent path; with checkautoupdate on, collecting
        // has to wait for that address.
        SchrijfBestand(f.doel + u"/Stamboomkaart.kplg"_s,
                       "pluginname=Stamboomkaart\nversion=1.0\ncheckautoupdate=true\nversionfile=" + server.url(u"/traag.txt"_s).toUtf8() + "\n");
        // Declared before the window, as is the list, so both still exist when the window is
        // destroyed.
        ClsThreadOndersteuningPlugin steun;
        steun.mappen = mappenVan(f);
        steun.instellingen.caBestand = server.caBestand();
        steun.instellingen.timeout = std::chrono::milliseconds(1500);
        PluginInfoList lijst;
        TDlgWachtOpPlugin wacht(nullptr, steun, 2, lijst);
        QStringList fouten;
        bool schermafdruk = false;
        QString tekst;
        // The callback runs while the window is open, and bedien returns the window's result.
        // Text, layout faults and screenshot are gathered inside it and judged after the window
        // has closed.
        const int uitslag = bedien(wacht, [&] {
            // The label may still be empty when the callback starts; reading at once could check a
            // window without its text.
            Dialoogtest::wachtTot([&] { return !wacht.Memo1->text().isEmpty(); });
            fouten = Indelingscontrole::Fouten(wacht);
            tekst = wacht.Memo1->text();
            // The size times ten ends up in the name: 10 gives DlgWachtOpPlugin-100 and 15 gives
            // DlgWachtOpPlugin-150.
            schermafdruk = BewaarSchermafdruk(wacht, u"DlgWachtOpPlugin-%1"_s.arg(grootte * 10));
            wacht.ButAnnuleer->click();
        });
        EXPECT_EQ(uitslag, QDialog::Rejected);
        EXPECT_TRUE(steun.IsGestopt());
        EXPECT_EQ(tekst, u"Het venster voor versiebeheer\nsamenstellen.\n\nEen ogenblik geduld"_s);
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
        EXPECT_TRUE(schermafdruk);
    }
    // The second half uses a fresh fixture without the rewritten description, so nothing holds the
    // thread up.
    Pluginmapfixture f;
    ClsThreadOndersteuningPlugin steun;
    steun.mappen = mappenVan(f);
    PluginInfoList lijst;
    TDlgWachtOpPlugin wacht(nullptr, steun, 2, lijst);
    // Nobody clicks here: exec returns because the thread's end closes the window.
    EXPECT_EQ(wacht.exec(), QDialog::Accepted);
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(lijst.size(), 1);
    EXPECT_EQ(lijst.first().pluginname, u"Stamboomkaart"_s);
}

// A published program update is named with where to get it and never installed; a plug-in
// with a published digest installs from the fake server; one without is named with its
// download page only. The running program's folder is untouched.
TEST(TDlgAutoUpdate, NamesANewProgramVersionAndInstallsOnlyVerifiedPlugins)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.luistert());
    ScriptGebruikersdiensten gebruiker;
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        Lettergrootte letter(grootte);
        Pluginmapfixture f;
        // The server outlives both rounds, so the package is put under the same path again from
        // this round's fixture. The digest further down is taken from that same file and therefore
        // matches what is downloaded.
        server.zet("/kaart.kplg", LeesBestand(f.pakket));
        ClsPlugin programma(u"Kestrum"_s, f.pad(u"programma/"_s));
        programma.type = 0;
        // The memo is expected to show these four numbers as 99.1, without the trailing zeros.
        programma.currentversion.init(99, 1, 0, 0);
        programma.currentversion.testOrdening = false;
        ClsPlugin kaart(u"Stamboomkaart"_s, f.doel);
        kaart.currentversion.init(2, 0, 0, 0);
        kaart.download = server.url(u"/kaart.kplg"_s);
        kaart.sha256 = NsPakketinstallatie::Sha256VanBestand(f.pakket);
        // Gets a newer version and a download address but no sha256. The address just has to
        // appear in the memo.
        ClsPlugin zonder(u"Zonder controlesom"_s, f.pluginmap + u"Zonder"_s);
        zonder.currentversion.init(3, 0, 0, 0);
        zonder.download = u"https://www.voorbeeld.nl/zonder.kplg"_s;
        const PluginInfoList lijst{programma, kaart, zonder};
        // Taken before the dialog exists, so that the comparison afterwards covers everything the
        // dialog does.
        const QStringList voor = programmamap();

        TDlgAutoUpdate dlg(nullptr, lijst, false);
        // Called with the dialog's own thread support, so that its installation works in the
        // fixture's folders and accepts the test server's certificate. It captures by reference:
        // fixture and server have to outlive the dialog.
        dlg.ondersteuningInstellen = [&](ClsThreadOndersteuningPlugin& s) {
            s.mappen = mappenVan(f);
            s.instellingen.caBestand = server.caBestand();
        };
        QString memo;
        QStringList fouten;
        bool schermafdruk = false;
        bedien(dlg, [&] {
            // Read before the click, so this is the offer itself and not anything the installation
            // may write there.
            memo = dlg.Memo->toPlainText();
            fouten = Indelingscontrole::Fouten(dlg);
            schermafdruk = BewaarSchermafdruk(dlg, u"DlgAutoUpdate-%1"_s.arg(grootte * 10));
            dlg.ButBijwerken->click();
        });
        EXPECT_TRUE(memo.contains(u"Nieuwe versies beschikbaar"_s));
        EXPECT_TRUE(memo.contains(u"Kestrum: 99.1"_s)) << memo.toStdString();
        EXPECT_TRUE(memo.contains(TDlgAutoUpdate::Downloadadres));
        EXPECT_TRUE(memo.contains(u"geen controlesom"_s));
        EXPECT_TRUE(memo.contains(u"https://www.voorbeeld.nl/zonder.kplg"_s));
        // Of the three entries just the plug-in with a digest may be left to install.
        ASSERT_EQ(dlg.InstallatieLijst.size(), 1);
        EXPECT_EQ(dlg.InstallatieLijst.first().pluginname, u"Stamboomkaart"_s);
        EXPECT_TRUE(f.nieuwHeel());
        EXPECT_FALSE(QFileInfo::exists(f.pluginmap + u"Zonder"_s));
        EXPECT_EQ(programmamap(), voor) << "the running program and its folder stay as they are";
        EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
        EXPECT_TRUE(schermafdruk);
    }
}

// The bonus-report offer reads the package's published description first (the thread's
// mode 4, nothing collected). With the digest the package installs into the plug-in folder
// and only then is the folder of the outdated bonus reports removed; without it the dialog
// names the download page, offers nothing to install and the old folder stays.
TEST(TDlgAutoUpdate, TheBonusOfferInstallsAVerifiedPackageAndOnlyThenRemovesTheOldReports)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.luistert());
    ScriptGebruikersdiensten gebruiker;
    for (const bool gepubliceerd : {true, false}) {
        SCOPED_TRACE(gepubliceerd);
        Pluginmapfixture f;
        const QString pakket = f.pad(u"bonus.zip"_s);
        // The language file in its subfolder serves as proof later on: it can be read back from
        // the plug-in folder if the archive was unpacked with its folders.
        SchrijfTestarchief(pakket, {{u"bonus.kplg"_s, "pluginname=Bonus rapporten\nversion=3.0\n"},
                                    {u"Language Kestrum/English.ktr"_s, "taal"}});
        server.zet("/bonus.zip", LeesBestand(pakket));
        QByteArray beschrijving = "pluginname=Bonus rapporten\ncurrentversion=3.0\ndownload=" + server.url(u"/bonus.zip"_s).toUtf8() + "\n";
        // This line is the sole difference between the two rounds; name, version and download
        // address are the same.
        if (gepubliceerd)
            beschrijving += "sha256=" + NsPakketinstallatie::Sha256VanBestand(pakket).toLatin1() + "\n";
        server.zet("/bonus.kplg", beschrijving);
        const QString oud = f.pad(u"sjablonen/-Oude bonus rapporten"_s);
        // Has to succeed, or the check at the end that the folder is gone would pass without
        // anything having been removed.
        ASSERT_TRUE(SchrijfBestand(oud + u"/Lib Bonus/oud.ksx"_s, "oud"));

        PluginInfoList lijst{TDlgAutoUpdate::Bonuspakket(f.pluginmap)};
        // Replaces the entry's own description address, so that the thread reads from the test
        // server.
        lijst.first().versionfile = server.url(u"/bonus.kplg"_s);
        NsPakketinstallatie::Instellingen inst;
        inst.caBestand = server.caBestand();
        ClsThreadPlugin lezer(&lijst, 4, nullptr, nullptr, nullptr, mappenVan(f), inst);
        lezer.start();
        // The thread writes through the pointer to lijst, so the list may not be read before the
        // thread has ended.
        lezer.wachtOpEinde();
        ASSERT_EQ(lijst.size(), 1);
        EXPECT_EQ(lijst.first().pluginname, u"Bonus rapporten"_s);
        // With a published digest both sides are false, without one both are true.
        EXPECT_EQ(lijst.first().sha256.isEmpty(), !gepubliceerd);

        TDlgAutoUpdate dlg(nullptr, lijst, true);
        dlg.OudeBonusmap = oud;
        dlg.ondersteuningInstellen = [&](ClsThreadOndersteuningPlugin& s) {
            s.mappen = mappenVan(f);
            s.instellingen.caBestand = server.caBestand();
        };
        QString memo;
        bool kan = false;
        bedien(dlg, [&] {
            memo = dlg.Memo->toPlainText();
            kan = dlg.ButBijwerken->isEnabled();
            // A click on a disabled button does nothing in Qt, so without the other branch the
            // dialog would stay open in the second round.
            if (kan)
                dlg.ButBijwerken->click();
            else
                dlg.ButAnnuleer->click();
        });
        EXPECT_TRUE(memo.contains(u"De geïnstalleerde bonusrapporten zijn verouderd"_s));
        EXPECT_EQ(kan, gepubliceerd);
        EXPECT_EQ(memo.contains(u"geen controlesom"_s), !gepubliceerd) << memo.toStdString();
        // Checks both ways: the unpacked text has to be there with a digest and must be absent
        // without one.
        EXPECT_EQ(LeesBestand(f.pluginmap + u"Bonus rapporten/Language Kestrum/English.ktr"_s) == "taal", gepubliceerd);
        EXPECT_EQ(QFileInfo::exists(oud), !gepubliceerd);
    }
}

// Annuleer puts the next offer off until tomorrow.
TEST(TDlgAutoUpdate, AnnuleerPostponesTheOfferByADay)
{
    // The click on Annuleer overwrites this setting. The checks below are EXPECTs, which do not
    // leave the test, so the restore on the last line is reached even when one fails.
    const int32_t vorige = Nsprogrammasettings::Main.ShowAutoUpdate;
    const PluginInfoList lijst;
    TDlgAutoUpdate dlg(nullptr, lijst, false);
    EXPECT_EQ(bedien(dlg, [&] { dlg.ButAnnuleer->click(); }), QDialog::Rejected);
    ClsDatum vandaag;
    vandaag.Vandaag();
    // The setting is signed and the date value is compared unsigned, hence the cast. One day is
    // counted on from today.
    EXPECT_EQ(uint32_t(Nsprogrammasettings::Main.ShowAutoUpdate), vandaag.TelDagenOp(1).waarde());
    Nsprogrammasettings::Main.ShowAutoUpdate = vorige;
}

// The manager in both modes at both font sizes; in plug-in mode a package picked from disk
// is viewed, passes the checks and installs into its folder.
TEST(TFrmPluginNieuw, ShowsBothModesAndInstallsAPickedPackage)
{
    ScriptGebruikersdiensten gebruiker;
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        Lettergrootte letter(grootte);
        Pluginmapfixture f;
        // Together with help.kplg this gives mode 1 its two entries; mode 2 finds the fixture's
        // one plug-in instead.
        SchrijfBestand(f.pad(u"programma/kestrum.kplg"_s), "version=5.0\n");
        SchrijfBestand(f.pad(u"programma/help.kplg"_s), "version=5.0\n");
        for (const int modus : {1, 2}) {
            SCOPED_TRACE(modus);
            PluginInfoList lijst;
            ClsThreadPlugin verzamelaar(&lijst, modus, nullptr, nullptr, nullptr, mappenVan(f));
            // Called directly instead of through start(), so it runs on the test's own thread and
            // the list is complete on return.
            verzamelaar.CollectPackages();
            TFrmPluginNieuw venster(nullptr, modus, lijst);
            venster.mappen = mappenVan(f);
            // Keeps the window's layout file inside the fixture; set before show(), like the
            // folders.
            venster.Layoutbestand = f.pad(u"kestrum.iniprogram"_s);
            venster.show();
            ASSERT_TRUE(Dialoogtest::wachtTot([&] { return venster.isVisible(); }));
            QApplication::processEvents();
            EXPECT_EQ(venster.PnlRightClientBottom->isVisible(), modus == 2);
            EXPECT_EQ(venster.Tree->topLevelItemCount(), modus == 2 ? 1 : 2);
            const QStringList fouten = Indelingscontrole::Fouten(venster);
            EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
            EXPECT_TRUE(BewaarSchermafdruk(venster, u"FrmPluginNieuw-modus%1-%2"_s.arg(modus).arg(grootte * 10)));
            // The rest installs a package, which belongs to plug-in mode.
            if (modus != 2)
                continue;
            // Takes the place of the file dialog, which would otherwise wait for a user.
            venster.kiesBestand = [&] { return f.pakket; };
            venster.ButOpenDialoog->click();
            EXPECT_TRUE(venster.KanInstalleren) << "the installed 1.0 is older than the package's 2.0";
            ASSERT_TRUE(venster.ButToevoegen->isEnabled());
            venster.ButToevoegen->click();
            EXPECT_TRUE(f.nieuwHeel());
            const auto meldingen = gebruiker.meldingen();
            ASSERT_FALSE(meldingen.isEmpty());
            EXPECT_EQ(meldingen.last().tekst, u"Stamboomkaart is geïnstalleerd."_s);
            // The window works on the test's own list: after the installation the entry here has
            // gone from 1.0 to 2.0, shown in short as 2. The list therefore has to outlive the
            // window.
            EXPECT_EQ(lijst.first().version.alsKorteTekst(), u"2"_s) << "the list is collected anew";
        }
    }
}

// Nothing beside the program: the version window names the folder and what it looked for,
// and logs it. A part whose server gave no answer says so under its description.
TEST(TFrmPluginNieuw, AnEmptyListOrAServerWithoutAnAnswerIsSaidInTheWindowAndTheLog)
{
    ScriptGebruikersdiensten gebruiker;
    Pluginmapfixture f;
    TijdelijkLog log(false);   // after the fixture, which opens a log of its own
    ASSERT_TRUE(QDir().mkpath(f.pad(u"programma"_s)));
    for (const int modus : {1, 2}) {
        SCOPED_TRACE(modus);
        PluginInfoList lijst;
        TFrmPluginNieuw venster(nullptr, modus, lijst);
        // The plug-in folder is given without a closing slash, yet the message is expected to name
        // it with one.
        venster.mappen = {f.pad(u"programma"_s) + u'/', f.pad(u"leeg"_s)};
        venster.Layoutbestand = f.pad(u"kestrum.iniprogram"_s);
        venster.show();
        QApplication::processEvents();
        EXPECT_EQ(venster.Tree->topLevelItemCount(), 0);
        const QString melding = venster.LegeLijstMelding();
        EXPECT_TRUE(melding.contains(modus == 1 ? f.pad(u"programma/"_s) : f.pad(u"leeg/"_s))) << melding.toStdString();
        if (modus == 1) {
            EXPECT_TRUE(melding.contains(u"kestrum.kplg"_s)) << melding.toStdString();
        }
        EXPECT_EQ(venster.Browser->toPlainText(), melding);
        // The filter looks for this mode's whole message, which names its own folder, so the line
        // logged in the first round does not count in the second.
        EXPECT_EQ(log.regels().filter(melding).size(), 1) << log.regels().join(u'\n').toStdString();
        EXPECT_TRUE(BewaarSchermafdruk(venster, u"FrmPluginNieuw-leeg-modus%1"_s.arg(modus)));
    }

    ClsPlugin kestrum(u"Kestrum"_s);
    kestrum.checkautoupdate = true;
    kestrum.versionfile = u"https://127.0.0.1:9/kestrum.kplg"_s;   // nothing listens there
    ClsThreadPlugin lezer(nullptr, 1, nullptr, nullptr, nullptr, {});
    // Reads one description on the test's own thread. No list is collected, so the reader is made
    // with a null list and empty folders.
    lezer.ReadDescription(kestrum);
    // Holds the host without its port. The entry goes into the list after this, so that the window
    // receives the failure along with it.
    ASSERT_EQ(kestrum.geenVerbinding, u"127.0.0.1"_s);
    PluginInfoList lijst{kestrum};
    TFrmPluginNieuw venster(nullptr, 1, lijst);
    venster.mappen = mappenVan(f);
    venster.Layoutbestand = f.pad(u"kestrum.iniprogram"_s);
    venster.show();
    QApplication::processEvents();
    ASSERT_EQ(venster.Tree->topLevelItemCount(), 1);
    EXPECT_TRUE(venster.Browser->toPlainText().contains(u"Er is geen verbinding met 127.0.0.1."_s))
        << venster.Browser->toPlainText().toStdString();
    EXPECT_EQ(venster.LblNieuwsteVersie->text(), u"Onbekend"_s);
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"FrmPluginNieuw-geen-verbinding"_s));
}

// Two plug-ins of one name in different folders: removing the second node removes its own
// folder, not the first one's. Bijwerken of a plug-in with a newer verified version installs
// it from the fake server.
TEST(TFrmPluginNieuw, RemovesTheFolderOfTheSelectedEntryAndUpdatesFromTheServer)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.luistert());
    ScriptGebruikersdiensten gebruiker;
    Pluginmapfixture f;
    // Same name and version as the fixture's plug-in, but one folder deeper, so the folder is what
    // tells the two apart.
    const QString tweede = f.pluginmap + u"Kopie/Stamboomkaart"_s;
    ASSERT_TRUE(SchrijfBestand(tweede + u"/Stamboomkaart.kplg"_s, "version=1.0\n"));
    PluginInfoList lijst;
    ClsThreadPlugin verzamelaar(&lijst, 2, nullptr, nullptr, nullptr, mappenVan(f));
    verzamelaar.CollectPackages();
    ASSERT_EQ(lijst.size(), 2);
    TFrmPluginNieuw venster(nullptr, 2, lijst);
    venster.mappen = mappenVan(f);
    venster.Layoutbestand = f.pad(u"kestrum.iniprogram"_s);
    venster.show();
    // Does not rely on the order in which the folders were collected: if entry 0 lies in the
    // second folder its node is taken, otherwise that of entry 1.
    QTreeWidgetItem* knoop = venster.KnoopVan(lijst[0].map.startsWith(tweede) ? 0 : 1);
    ASSERT_NE(knoop, nullptr);
    venster.Tree->setCurrentItem(knoop);
    // The answer has to be ready beforehand, because the question is asked while the handler below
    // runs.
    gebruiker.antwoord(Antwoord::Ja);
    venster.ButVerwijderen1Click();
    EXPECT_FALSE(QFileInfo::exists(tweede));
    EXPECT_TRUE(f.oudHeel()) << "the other plug-in of that name stays";
    ASSERT_EQ(lijst.size(), 1);

    server.zet("/kaart.kplg", LeesBestand(f.pakket));
    // Fills in by hand what reading a published description would have supplied: a version 2.0
    // above the installed 1.0, the address and the digest.
    lijst[0].currentversion.init(2, 0, 0, 0);
    lijst[0].download = server.url(u"/kaart.kplg"_s);
    lijst[0].sha256 = NsPakketinstallatie::Sha256VanBestand(f.pakket);
    venster.ondersteuningInstellen = [&](ClsThreadOndersteuningPlugin& s) {
        s.mappen = mappenVan(f);
        s.instellingen.caBestand = server.caBestand();
    };
    // The entry was changed outside the window, so the tree is built again before the button's
    // state is checked and used.
    venster.BoomOpbouwen();
    EXPECT_TRUE(venster.ButBijwerken->isEnabled());
    venster.ButBijwerken->click();
    EXPECT_TRUE(f.nieuwHeel());
    const auto meldingen = gebruiker.meldingen();
    ASSERT_FALSE(meldingen.isEmpty());
    EXPECT_EQ(meldingen.last().tekst, u"Stamboomkaart is geïnstalleerd."_s);
}

} // namespace
