/*
 * Drives real TFrmPreview windows through reports and files on disk, checking what the page shows,
 * which links act, and what happens to folders and window places on closing. Most tests finish a
 * ClsRapportIntern and pick up the resulting window with nieuwstePreview(); the others create a
 * window and call ToonBestand() themselves. Loading and link clicks are asynchronous, so a test
 * waits with wachtOpLaden() or wachtOp() before it checks a result. The fixture swaps entries of
 * ClsDiensten, which tests share, so whatever is replaced has to be put back.
 */
#include "ui/reports/TFrmPreview.h"

#include "Schermafdruk.h"
#include "ui/reports/Previewtesthulp.h"

#include "platform/ClsDiensten.h"
#include "platform/Dienstvervanging.h"
#include "platform/ClsIniBestand.h"
#include "platform/NsShell.h"
#include "platform/TestHttpServer.h"
#include "reports/ClsRapportIntern.h"
#include "reports/RapportTesthulp.h"
#include "reports/Voorbeeldlinks.h"
#include "ui/base/TFrmVensters.h"
#include "util/Nsstringtool.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace Previewtest;

// The hooks of the preview's actions, recorded instead of carried out.
class Acties {
public:
    // vervangDienst() hands back the hook it replaces, and that value is kept for the destructor.
    // The lambdas hold this, so the object must stay where it is while they are installed.
    Acties()
        : m_opener(vervangDienst(&ClsDiensten::opener, [this](const QUrl& url) {
              geopend.append(url);
              return true;
          })),
          m_starter(vervangDienst(&ClsDiensten::starter, [this](const QString& programma, const QStringList& argumenten) {
              gestart.append(programma + u' ' + argumenten.join(u'|'));
              return true;
          })),
          m_springer(vervangDienst(&ClsDiensten::persoonspringer, [this](int32_t persoon) { sprongen.append(persoon); }))
    {
    }
    // Runs before the lists are destroyed, so no recording lambda stays installed that would
    // append to a list that is gone.
    ~Acties()
    {
        vervangDienst(&ClsDiensten::opener, m_opener);
        vervangDienst(&ClsDiensten::starter, m_starter);
        vervangDienst(&ClsDiensten::persoonspringer, m_springer);
    }
    // The three lists are declared before the saved hooks because members are initialised in
    // declaration order: they must exist before the constructor installs lambdas that write to
    // them.
    QList<QUrl> geopend;
    // One entry per started program: its name, a space, then the arguments joined with bars, so
    // "prog" with "a" and "b" is recorded as "prog a|b".
    QStringList gestart;
    QList<int32_t> sprongen;

private:
    NsShell::Opener m_opener;
    NsShell::Starter m_starter;
    Persoonspringer m_springer;
};

// Members are destroyed in reverse order, so acties puts its hooks back before omgeving restores
// the opener it replaced.
class PreviewTest : public ::testing::Test {
protected:
    // The members are already constructed when this runs, so the empty opener set here replaces
    // whatever omgeving installed.
    void SetUp() override { vervangDienst(&ClsDiensten::voorbeeldopener, TFrmPreview::Opener()); }
    // Closed previews free themselves; let that happen before the next test.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    Rapporttest::Rapportomgeving omgeving;   // restores the opener it replaced
    ScriptGebruikersdiensten diensten;
    Acties acties;
};

// The title is handed over raw while the body text goes through TextToHtml(), so both routes into
// the page are covered by one hostile string.
TEST_F(PreviewTest, AReportWithMarkupInItsTitleTreeNameAndCellsReadsBackAsPlainTextWithNoInjectedElement)
{
    const QString gevaarlijk = u"<&> <script>document.title='fout'</script><img src=x onerror=alert(1)>"_s;
    {
        // The inner scope ends the report before the window is looked up; the preview is only
        // asked for once the report object is gone.
        ClsRapportIntern rapport(gevaarlijk, QString());
        rapport.tekst += u"<p><b>Kalender "_s + Nsstringtool::TextToHtml(gevaarlijk) + u"</b></p>\r\n"_s +
                         u"<table id=\"t\"><tr><td>"_s + Nsstringtool::TextToHtml(gevaarlijk) + u"</td><td>Jan &amp; Piet"
                         u"</td></tr></table>"_s;
    }
    TFrmPreview* venster = nieuwstePreview();
    ASSERT_NE(venster, nullptr);
    venster->resize(700, 400);
    ASSERT_TRUE(wachtOpLaden(*venster));

    QWebEnginePage* pagina = venster->browser()->page();
    EXPECT_EQ(script(pagina, u"document.title"_s).toString(), gevaarlijk);
    // textContent gives the decoded text, so a cell written with &lt; reads back as <. Equality
    // with the raw string shows that it was escaped exactly once: double escaping would leave a
    // visible &lt;.
    EXPECT_EQ(script(pagina, u"document.querySelector('#t td').textContent"_s).toString(), gevaarlijk);
    // Had either tag in the string been parsed as markup, in the title or in the cells, this count
    // would be above zero.
    EXPECT_EQ(script(pagina, u"document.querySelectorAll('script,img').length"_s).toInt(), 0);
    EXPECT_EQ(script(pagina, u"document.querySelector('b').textContent"_s).toString(), u"Kalender "_s + gevaarlijk);

    // Give the compositor a moment to paint, then keep a picture.
    wachtOp([] { return false; }, 500);
    ASSERT_TRUE(QDir().mkpath(Schermafdrukmap()));
    const QImage beeld = venster->grab().toImage();
    ASSERT_FALSE(beeld.isNull());
    EXPECT_TRUE(beeld.save(Schermafdrukmap() + u"/preview.png"_s));
    // Samples every fourth pixel in both directions. A view that painted nothing gives a single
    // flat colour, so more than two colours means that something was drawn.
    QSet<QRgb> kleuren;
    for (int y = 0; y < beeld.height(); y += 4)
        for (int x = 0; x < beeld.width(); x += 4)
            kleuren.insert(beeld.pixel(x, y));
    EXPECT_GT(kleuren.size(), 2);
    venster->close();
}

// Actions that should happen are awaited until their effect shows; links that should do nothing
// are followed by a fixed pause, after which the state must be unchanged.
TEST_F(PreviewTest, LinksClickedInALoadedReportActThroughTheHooksAndTheReportStays)
{
    const QString doelmap = omgeving.uitvoermap() + u"doel"_s;
    ASSERT_TRUE(QDir().mkpath(doelmap));
    const QString oud = doelmap + u"/oud.txt"_s;
    // The space in the name makes the path survive encoding in the link and decoding on the click,
    // or the comparisons below fail.
    const QString nieuw = doelmap + u"/nieuw bestand.txt"_s;
    // Each file holds its own name as content, so a successful overwrite is visible as oud.txt
    // changing from "oud" to "nieuw".
    for (const auto& [pad, inhoud] : {std::pair{oud, "oud"}, std::pair{nieuw, "nieuw"}}) {
        QFile bestand(pad);
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        bestand.write(inhoud);
    }
    {
        ClsRapportIntern rapport(u"Links"_s, QString());
        // The href is escaped because it sits inside a quoted attribute, where a bare quote in a
        // link would end it early. The id doubles as the visible text and as the handle for
        // klik().
        const auto anker = [](const QString& id, const QString& href) {
            return u"<a id=\""_s + id + u"\" href=\""_s + href.toHtmlEscaped() + u"\">"_s + id + u"</a> "_s;
        };
        rapport.tekst += anker(u"jump"_s, u"[JUMP]42"_s) + anker(u"web"_s, u"https://www.kestrum.nl/"_s) +
                         anker(u"vergelijk"_s, Voorbeeldlinks::VoorbeeldPadlink(u"[BCompare]"_s, nieuw, oud)) +
                         anker(u"over"_s, Voorbeeldlinks::VoorbeeldPadlink(u"[Overwrite]"_s, nieuw, oud)) +
                         anker(u"buiten"_s, Voorbeeldlinks::VoorbeeldPadlink(u"[Overwrite]"_s, nieuw, u"/etc/x"_s)) +
                         anker(u"js"_s, u"javascript:document.title='fout'"_s);
    }
    TFrmPreview* venster = nieuwstePreview();
    ASSERT_NE(venster, nullptr);
    ASSERT_TRUE(wachtOpLaden(*venster));
    QWebEnginePage* pagina = venster->browser()->page();
    // Kept to compare at the end: no click may navigate the view away from the report.
    const QUrl rapport = pagina->url();
    // Clicks from inside the page, so the link takes the browser's own navigation route instead of
    // calling a handler of the window directly.
    const auto klik = [&](const QString& id) {
        script(pagina, u"document.getElementById('%1').click()"_s.arg(id));
    };

    klik(u"jump"_s);
    EXPECT_TRUE(wachtOp([&] { return !acties.sprongen.isEmpty(); }));
    EXPECT_EQ(acties.sprongen, QList<int32_t>{42});

    klik(u"web"_s);
    EXPECT_TRUE(wachtOp([&] { return !acties.geopend.isEmpty(); }));
    EXPECT_EQ(acties.geopend.value(0), QUrl(u"https://www.kestrum.nl/"_s));

    klik(u"vergelijk"_s);
    EXPECT_TRUE(wachtOp([&] { return !acties.gestart.isEmpty(); }));
    // The new file comes first and the old one second, the same order in which they were given to
    // VoorbeeldPadlink().
    EXPECT_EQ(acties.gestart.value(0), u"bcompare /ro|"_s + nieuw + u'|' + oud);

    // The answer is set before the click, since the question comes up while the click is being
    // handled. The overwrite goes ahead only with this one Ja.
    diensten.antwoord(Antwoord::Ja);
    klik(u"over"_s);
    EXPECT_TRUE(wachtOp([&] { return Rapporttest::lees(oud) == u"nieuw"_s; }));
    ASSERT_EQ(diensten.vragen().size(), 1);
    EXPECT_TRUE(diensten.vragen()[0].tekst.contains(nieuw));
    EXPECT_TRUE(diensten.vragen()[0].tekst.contains(oud));

    // The target /etc/x lies outside the output folder, so the link must be dropped before a
    // question is asked: the count of questions stays at the one from the earlier overwrite.
    klik(u"buiten"_s);
    klik(u"js"_s);
    wachtOp([] { return false; }, 300);
    EXPECT_EQ(diensten.vragen().size(), 1);
    // The javascript link would have set the title to "fout", so the unchanged title shows that it
    // did not run.
    EXPECT_EQ(script(pagina, u"document.title"_s).toString(), u"Links"_s);
    EXPECT_EQ(pagina->url(), rapport);
    venster->close();
}

// Two previews are open together, so removing too much on closing the first would show up as a
// missing folder of the second.
TEST_F(PreviewTest, ClosingAPreviewRemovesOnlyItsOwnJobFolder)
{
    ClsRapportIntern(u"Een"_s, QString()).finish();
    TFrmPreview* eerste = nieuwstePreview();
    ClsRapportIntern(u"Twee"_s, QString()).finish();
    TFrmPreview* tweede = nieuwstePreview();
    ASSERT_TRUE(eerste && tweede && eerste != tweede);
    // The paths are read while both windows are open, because the checks after closing need them.
    const QString map1 = eerste->teVerwijderenMap();
    const QString map2 = tweede->teVerwijderenMap();
    ASSERT_NE(map1, map2);
    eerste->close();
    // No events are processed between close() and this check, so the folder has to be removed
    // during close() itself, not when the window is deleted later.
    EXPECT_FALSE(QFileInfo::exists(map1));
    EXPECT_TRUE(QFileInfo::exists(map2));
    EXPECT_TRUE(QFileInfo::exists(omgeving.uitvoermap()));
    tweede->close();
    EXPECT_FALSE(QFileInfo::exists(map2));

    // A file the user opened (folder mode 0) never loses its folder.
    const QString eigen = omgeving.bestand(u"eigen/pagina.html"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(eigen).path()));
    QFile(eigen).open(QIODevice::WriteOnly);
    auto* venster = new TFrmPreview(nullptr);
    venster->ToonBestand(eigen, u"html"_s, 0, false, false);
    // The filter is the label, a bar, and then the same patterns again without the label.
    EXPECT_EQ(venster->bewaarfilter(), u"HTML (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml"_s);
    venster->show();
    venster->close();
    EXPECT_TRUE(QFileInfo::exists(eigen));
}

// Saving a report shown as its folder copies its files into the folder the user chose, not
// into that folder's parent.
TEST_F(PreviewTest, SavingAReportFolderWholeCopiesItsFilesIntoTheChosenFolderItself)
{
    const QString bron = omgeving.bestand(u"rapport"_s);
    ASSERT_TRUE(QDir().mkpath(bron));
    // Only index.html is shown; persoon1.html is there to prove that the other files of the folder
    // are copied as well.
    for (const QString& naam : {u"index.html"_s, u"persoon1.html"_s}) {
        QFile f(bron + u'/' + naam);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << naam.toStdString();
        f.write("<html><body>Rapport</body></html>");
    }
    const QString doel = omgeving.bestand(u"kopie/hier"_s);
    ASSERT_TRUE(QDir().mkpath(doel));
    // Stands in for the folder dialog: it fills in the chosen folder and returns true for a choice
    // made. The lambda refers to doel, so doel is declared before it, and kiezer has to live until
    // the action has been triggered.
    const Dienstvervanging kiezer(&ClsDiensten::mapkiezer, [&](QObject*, const QString&, const QString&, QString& map) {
        map = doel;
        return true;
    });
    auto* venster = new TFrmPreview(nullptr);
    venster->ToonBestand(bron + u"/index.html"_s, u"html"_s, 0, true, true);
    venster->show();
    QAction* opslaan = nullptr;
    // The action is found by the start of its caption, so renaming it in the window breaks this
    // test. If several captions match, the last one is used.
    for (QAction* actie : venster->findChildren<QAction*>())
        if (actie->text().startsWith(u"Opslaan"_s))
            opslaan = actie;
    ASSERT_TRUE(opslaan);
    opslaan->trigger();
    EXPECT_TRUE(QFileInfo::exists(doel + u"/index.html"_s));
    EXPECT_TRUE(QFileInfo::exists(doel + u"/persoon1.html"_s));
    // This is where index.html would land if the copy went to the parent, kopie, instead of
    // kopie/hier.
    EXPECT_FALSE(QFileInfo::exists(omgeving.bestand(u"kopie/index.html"_s)));
    venster->close();
}

// The server runs locally and records its requests, so the test needs no outside network and can
// tell a blocked request from one that merely failed.
TEST_F(PreviewTest, ALocalPageLoadsNothingFromTheNetworkAndRunsScriptsOnlyUnderTheReportOutput)
{
    TestHttpServer server;
    ASSERT_TRUE(server.luistert());
    server.zet("/x.png", "png");
    server.zet("/s.js", "document.title='extern';");
    server.zet("/f.html", "<p>frame</p>");
    {
        ClsRapportIntern rapport(u"T"_s, QString());
        // An image, a script and a frame each reach the network by a different kind of request,
        // and all three must be stopped.
        rapport.tekst += u"<img src=\""_s + server.url(u"/x.png"_s) + u"\"><script src=\""_s + server.url(u"/s.js"_s) +
                         u"\"></script><iframe src=\""_s + server.url(u"/f.html"_s) + u"\"></iframe>"_s;
    }
    TFrmPreview* venster = nieuwstePreview();
    ASSERT_NE(venster, nullptr);
    ASSERT_TRUE(wachtOpLaden(*venster));
    // Requests may still arrive after the page reports itself loaded, so the test allows them half
    // a second before it counts.
    wachtOp([] { return false; }, 500);
    EXPECT_TRUE(server.verzoeken.isEmpty()) << server.verzoeken.value(0).toStdString();
    // The external script would have changed the title to "extern".
    EXPECT_EQ(script(venster->browser()->page(), u"document.title"_s).toString(), u"T"_s);
    venster->close();

    // A page of the user's own: its scripts do not run.
    const QString eigen = omgeving.bestand(u"eigen/pagina.html"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(eigen).path()));
    {
        QFile bestand(eigen);
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        bestand.write("<html><head><title>T</title></head><body><script>document.title='js';</script></body></html>");
    }
    auto* eigenVenster = new TFrmPreview(nullptr);
    nieuwePreviews();
    eigenVenster->ToonBestand(eigen, u"html"_s, 0, false, false);
    eigenVenster->show();
    ASSERT_TRUE(wachtOpLaden(*eigenVenster));
    // The inline script would have made this "js". The title is read from the page object, so the
    // check itself needs no script in the page.
    EXPECT_EQ(eigenVenster->browser()->page()->title(), u"T"_s);
    eigenVenster->close();
}

// A folder whose name holds a backslash (a site the wizard made in "Mijn\\site") is the
// system's: the page in it is shown, not one of a folder "Mijn" that is not there.
TEST_F(PreviewTest, APageInAFolderWhoseNameHoldsABackslashIsShown)
{
    // The doubled backslash is C++ escaping for a single one, which is an ordinary character in
    // the folder name here and not a separator.
    const QString pagina = omgeving.bestand(u"Mijn\\site/index.html"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pagina).path()));
    {
        QFile bestand(pagina);
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
        bestand.write("<html><head><title>Site</title></head><body>Familie</body></html>");
    }
    auto* venster = new TFrmPreview(nullptr);
    nieuwePreviews();
    venster->ToonBestand(pagina, u"html"_s, 0, false, false);
    venster->show();
    ASSERT_TRUE(wachtOpLaden(*venster));
    EXPECT_EQ(venster->browser()->page()->title(), u"Site"_s);
    // The title alone shows that the right page loaded; this also checks that the backslash comes
    // back unchanged from path to URL to path.
    EXPECT_EQ(venster->browser()->url().toLocalFile(), pagina);
    venster->close();
}

TEST_F(PreviewTest, PreviewsEnterTheWindowListAndShareOnePlaceThatTheLastClosedLeaves)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString layout = map.filePath(u"layout.ini"_s);
    // The place is shared by all previews and may still hold values from an earlier test, so it is
    // emptied to get the behaviour of a first start.
    TFrmPreview::Vensterplaats() = {};
    TFrmVensters vensterlijst;
    vensterlijst.zetLayoutpad(layout);
    // This setting lives outside the test, so its value is kept and put back at the end.
    const bool tonen = VensterlijstTonen;
    VensterlijstTonen = false;
    const auto nieuw = [&] {
        auto* venster = new TFrmPreview(nullptr);
        // The list and the layout file are set before show(), because position, size and list
        // entry are checked as soon as it returns.
        venster->Vensterlijst = &vensterlijst;
        venster->Layoutbestand = layout;
        venster->show();
        return venster;
    };

    // First start: the default place, client 600 by 600.
    TFrmPreview* eerste = nieuw();
    EXPECT_EQ(eerste->pos(), QPoint(130, 130));
    EXPECT_EQ(eerste->size(), QSize(600, 600));
    TFrmPreview* tweede = nieuw();
    ASSERT_EQ(vensterlijst.aantal(), 2);
    EXPECT_EQ(vensterlijst.lijst().front().soort, TFrmPreview::Vensterlijstsoort);

    // F9 calls the window list up.
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    // sendEvent() delivers the key before it returns, so the list can be checked without waiting.
    QApplication::sendEvent(tweede, &f9);
    EXPECT_TRUE(vensterlijst.isVisible());

    // Both leave their place when they close; the one closed last wins, and the next
    // preview opens there.
    // The place is the window's outer corner and the size its client area.
    eerste->move(200, 210);
    eerste->resize(400, 300);
    tweede->move(50, 60);
    tweede->resize(500, 450);
    eerste->close();
    tweede->close();
    // The closed windows are not deleted yet at this point, so leaving the list has to happen on
    // closing.
    EXPECT_EQ(vensterlijst.aantal(), 0);
    ClsIniBestand ini(layout);
    // The values are those of tweede, closed last; eerste would have left 200, 210, 400 and 300.
    // The fallback of 0 differs from every expected number, so a missing key fails the check.
    EXPECT_EQ(ini.leesGetal(u"TextViewer"_s, u"ScreenLeft"_s, 0), 50);
    EXPECT_EQ(ini.leesGetal(u"TextViewer"_s, u"ScreenTop"_s, 0), 60);
    EXPECT_EQ(ini.leesGetal(u"TextViewer"_s, u"ScreenWidth"_s, 0), 500);
    EXPECT_EQ(ini.leesGetal(u"TextViewer"_s, u"ScreenHeight"_s, 0), 450);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the shared place emptied again, the third preview can only get 50, 60 and 500 by 450
    // from the layout file, as after a restart of the program.
    TFrmPreview::Vensterplaats() = {};
    TFrmPreview* derde = nieuw();
    EXPECT_EQ(derde->pos(), QPoint(50, 60));
    EXPECT_EQ(derde->size(), QSize(500, 450));
    derde->close();
    vensterlijst.hide();
    VensterlijstTonen = tonen;
}

} // namespace
