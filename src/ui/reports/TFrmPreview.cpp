/*
 * Shows a report or another HTML file in a web view inside a program window, with saving,
 * printing, searching and opening in the browser. ToonBestand records where the file came from and
 * starts loading; from then on each navigation passes through BrowserBeforeNavigate2, which lets
 * it load, refuses it or turns it into an action of the program. What ToonBestand recorded also
 * decides what saving copies and whether closing removes a temporary folder. The windows share one
 * remembered position, read when a window is shown and written when it closes.
 */
#include "ui/reports/TFrmPreview.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/NsShell.h"
#include "reports/ClsRapportIntern.h"
#include "reports/Nsrapportmap.h"
#include "reports/Voorbeeldlinks.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/Vensterinformatie.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {


// Every navigation of the page, frames included, goes to the window's filter; pages open
// no windows of their own.
class Voorbeeldpagina final : public QWebEnginePage {
public:
    // The page keeps a reference to the window, so it may not outlive it; the destructor of the
    // window deletes the view, and with it this page.
    Voorbeeldpagina(QWebEngineProfile* profiel, QObject* ouder, TFrmPreview& venster)
        : QWebEnginePage(profiel, ouder), m_venster(venster)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return m_venster.BrowserBeforeNavigate2(url, isMainFrame);
    }
    // Returning no page makes a request for a new window or tab come to nothing.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    TFrmPreview& m_venster;
};

// A local page loads nothing from the network.
class Verzoekfilter final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    // Judges each request by the page it belongs to. An http image in a local report is blocked,
    // while the same image on an http page is let through, because there the first party is not a
    // local file.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString schema = info.requestUrl().scheme();
        const bool extern_ = schema != u"file"_s && schema != u"about"_s && schema != u"data"_s;
        if (info.firstPartyUrl().isLocalFile() && extern_)
            info.block(true);
    }
};

// "Beschrijving (*.x )|*.x|..." as a Qt file-dialog filter.
QString dialoogfilter(const QString& filter)
{
    // The parts alternate between description and patterns. "HTML (*.htm;*.html)|*.htm;*.html"
    // becomes "HTML (*.htm *.html)": the patterns in the description are cut off and those of the
    // second part put in their place, since Qt reads them from the parentheses, separated by
    // spaces.
    const QStringList delen = filter.split(u'|');
    QStringList filters;
    // Steps by pairs; a last part without a partner is ignored.
    for (int i = 0; i + 1 < delen.size(); i += 2) {
        QString beschrijving = delen[i];
        const int haakje = beschrijving.indexOf(u'(');
        if (haakje >= 0)
            beschrijving = beschrijving.left(haakje).trimmed();
        filters.append(beschrijving + u" ("_s + QString(delen[i + 1]).replace(u';', u' ') + u')');
    }
    return filters.join(u";;"_s);
}

QString uitvoermap()
{
    return Nskestrumfolder::ReportOutputFolder();
}

} // namespace

// Chromium refuses to start its sandbox as root, so the web engine would not run there. A value
// already present in the environment is respected. The variable is read when the engine starts,
// which is why bouwOntwerp calls this before it makes a profile.
void TFrmPreview::ZetSandboxVoorRoot()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Returns a function that can be kept and called later to show a finished report. It holds the
// window list through a QPointer, so if the list has gone by then the new window gets a null
// pointer, which changeEvent checks for. The window is not owned by the function: it deletes
// itself on closing.
Voorbeeldopener TFrmPreview::Opener(TFrmVensters* vensterlijst)
{
    return [lijst = QPointer<TFrmVensters>(vensterlijst)](const QString& pad, const QString& jobmap,
                                                          const QString& titel) {
        auto* venster = new TFrmPreview(ClsVensterbasis::Hoofdvenster());
        venster->Vensterlijst = lijst.data();
        venster->ToonBestand(pad, u"html"_s, 1, false, false, jobmap, titel);
        venster->show();
    };
}

// One position for all preview windows, made at first use. The window closed last determines where
// the next one opens.
TFrmPreview::Plaats& TFrmPreview::Vensterplaats()
{
    static Plaats plaats;
    return plaats;
}

// Closing destroys the window, so a caller must not keep a plain pointer to it after that.
TFrmPreview::TFrmPreview(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    bouwOntwerp();
    Construeer();
    setAttribute(Qt::WA_DeleteOnClose);
}

// Left to itself, QObject deletes children in the order in which they were made, and the profile
// was made before the view. The explicit delete reverses that order.
TFrmPreview::~TFrmPreview()
{
    // The page must go before the profile it was made with.
    delete Browser;
}

void TFrmPreview::bouwOntwerp()
{
    ZetSandboxVoorRoot();
    setObjectName(u"FrmPreview"_s);
    setWindowTitle(u"Preview"_s);
    resize(862, 557);

    // A profile of its own, in memory, so that its filter and settings touch no other page.
    m_profiel = new QWebEngineProfile(this);
    m_profiel->setUrlRequestInterceptor(new Verzoekfilter(m_profiel));
    // The preview stores nothing by itself: a download is logged and cancelled. Saving goes
    // through ButSaveClick.
    connect(m_profiel, &QWebEngineProfile::downloadRequested, this, [](QWebEngineDownloadRequest* verzoek) {
        ClsLog::Instantie().Waarschuwing(u"Download geweigerd: "_s + verzoek->url().toString());
        verzoek->cancel();
    });

    auto* balk = new QWidget(this);
    ToolBar3 = new QToolBar(balk);
    ButSave = ToolBar3->addAction(Vertaal(u"Opslaan..."_s), this, &TFrmPreview::ButSaveClick);
    tbOpen = ToolBar3->addAction(Vertaal(u"Openen..."_s), this, &TFrmPreview::tbOpenClick);
    ToolBar3->addSeparator();
    ButBrowser = ToolBar3->addAction(Vertaal(u"Openen in browser..."_s), this, &TFrmPreview::ButBrowserClick);
    ToolBar3->addSeparator();
    ButPrint = ToolBar3->addAction(Vertaal(u"Afdrukken..."_s), this, &TFrmPreview::ButPrintClick);
    ButPrintSetup = ToolBar3->addAction(Vertaal(u"Printer-instellingen..."_s), this, &TFrmPreview::ButPrintSetupClick);
    ToolBar2 = new QToolBar(balk);
    ButBack = ToolBar2->addAction(Vertaal(u"Vorige"_s));
    ToolBar2->addSeparator();
    ButForward = ToolBar2->addAction(Vertaal(u"Volgende"_s));
    // Searching has no button on the toolbar. Adding the action to the window itself is what makes
    // its shortcut work.
    ButEdit = new QAction(Vertaal(u"Zoeken..."_s), this);
    ButEdit->setShortcut(QKeySequence::Find);
    connect(ButEdit, &QAction::triggered, this, &TFrmPreview::ButEditClick);
    addAction(ButEdit);
    edtURL = new QLineEdit(balk);
    edtURL->setFixedWidth(570);
    edtURL->hide();
    connect(edtURL, &QLineEdit::returnPressed, this, &TFrmPreview::edtURLReturn);
    ClsFormulierbouwer(balk, ClsFormulierbouwer::zonderMarges()).rij({ToolBar3, ToolBar2, edtURL}, 0);

    Browser = new QWebEngineView(this);
    Browser->setObjectName(u"Browser"_s);
    Browser->setPage(new Voorbeeldpagina(m_profiel, Browser, *this));
    // A "javascript:" link runs in the page without a navigation to filter; a click on one
    // is cancelled by a script of the program's own, out of the page scripts' reach.
    QWebEngineScript linkwacht;
    linkwacht.setName(u"linkwacht"_s);
    linkwacht.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // In a world of its own the script shares the document with the page but not its variables or
    // functions, so scripts of a report cannot redefine what it uses.
    linkwacht.setWorldId(QWebEngineScript::ApplicationWorld);
    linkwacht.setRunsOnSubFrames(true);
    // The listener works in the capture phase, so it gets the click before handlers on the link
    // itself. With closest, a click on an image or a bold word within a link is recognised as
    // well, and the pattern accepts leading spaces and capitals.
    linkwacht.setSourceCode(uR"(document.addEventListener('click', function (e) {
        var a = e.target && e.target.closest ? e.target.closest('a[href]') : null;
        if (a && /^\s*javascript:/i.test(a.getAttribute('href'))) { e.preventDefault(); e.stopPropagation(); }
    }, true);)"_s);
    Browser->page()->scripts().insert(linkwacht);
    QWebEngineSettings* instellingen = Browser->page()->settings();
    // A local page may load other local files, such as its own images and styles, but nothing
    // remote. This setting and Verzoekfilter support each other.
    instellingen->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    instellingen->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    instellingen->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    instellingen->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    StatusBar1 = new QStatusBar(this);
    {
        ClsFormulierbouwer indeling(this, ClsFormulierbouwer::zonderMarges());
        indeling.breedRij({balk}, 0);
        indeling.ruim(Browser);
        indeling.breedRij({StatusBar1}, 0);
    }
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true});

    ButBack->setEnabled(false);
    ButForward->setEnabled(false);
    connect(ButBack, &QAction::triggered, Browser, &QWebEngineView::back);
    connect(ButForward, &QAction::triggered, Browser, &QWebEngineView::forward);
    // The history is consulted again at each change of address, so the two buttons also follow
    // links clicked in the page.
    connect(Browser, &QWebEngineView::urlChanged, this, [this] {
        ButBack->setEnabled(Browser->history()->canGoBack());
        ButForward->setEnabled(Browser->history()->canGoForward());
    });
}

// Records everything about the file before the load starts, because the load itself already calls
// BrowserBeforeNavigate2, which uses m_eersteMap.
void TFrmPreview::ToonBestand(const QString& bestand, const QString& extensie, int mapModus, bool isRapportMap,
                              bool bewaarHeleMap, const QString& jobmap, const QString& titel)
{
    // The path is the system's (a run's folder, one the user chose or typed): a backslash is
    // a character of a name.
    const QFileInfo info(bestand);
    Bestandsmap = info.absolutePath();
    Bestandsnaam = info.fileName();
    m_eersteMap = Bestandsmap;
    // With mapModus 1 the file belongs to a temporary folder that closeEvent will have removed:
    // jobmap or, when that is empty, the folder of the file. With another value m_jobmap is empty
    // and closing removes nothing, which is what a file chosen by the user needs.
    m_jobmap = mapModus == 1 ? (jobmap.isEmpty() ? Bestandsmap : jobmap) : QString();
    IsRapportMap = isRapportMap;
    BewaarHeleMap = bewaarHeleMap;
    // A report's file is a temporary one: the caption names the report. A file the user
    // opened is named by its path.
    setWindowTitle(titel.isEmpty() ? bestand : titel + Nskestrum::CaptionSuffix);
    // The filter is derived from the extension now and kept for the moment the user saves.
    m_bewaarfilter = Voorbeeldlinks::Bewaarfilter(extensie);
    Browser->setUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void TFrmPreview::ToonStatus(const QString& tekst)
{
    StatusBar1->showMessage(tekst);
    // What a run says of its folder is read whole: a window narrower than it widens.
    const int nodig = StatusBar1->fontMetrics().horizontalAdvance(tekst) + 4 * StatusBar1->fontMetrics().averageCharWidth();
    if (width() < nodig)
        resize(nodig, height());
}

QString TFrmPreview::Status() const
{
    return StatusBar1->currentMessage();
}

// Returns true to let the navigation load and false to stop it. The decision itself is made by
// Beoordeel; this method only carries it out. Apart from Volgen, each action ends in false,
// because the link was then a command and not a page to show.
bool TFrmPreview::BrowserBeforeNavigate2(const QUrl& url, bool hoofdframe)
{
    // The first load of a shown file comes from no page yet.
    const QUrl pagina = Browser->page()->url();
    const auto besluit = Voorbeeldlinks::Beoordeel(url, pagina.isEmpty() ? url : pagina, m_eersteMap, uitvoermap(),
                                                   hoofdframe);
    using Voorbeeldlinks::Actie;
    switch (besluit.actie) {
    case Actie::Volgen:
        // The script setting applies to the whole page, so only the main frame may change it; a
        // frame would otherwise alter the setting for the report around it.
        if (hoofdframe) {
            // Scripts run in report output and on the online service's pages only.
            const bool script = !url.isLocalFile() || Nsrapportmap::LigtStriktBinnen(url.toLocalFile(), uitvoermap());
            // Set before the load is allowed, so it holds for the new page. A local file outside
            // the output folder, for example one opened by hand, gets no scripts.
            Browser->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, script);
        }
        return true;
    case Actie::Weigeren:
        ClsLog::Instantie().Waarschuwing(u"Link geweigerd: "_s + besluit.reden);
        return false;
    case Actie::NaarPersoon: {
        // Without a registered function to jump to a person the link simply does nothing.
        const Persoonspringer spring = Diensten()->persoonspringer;
        if (spring)
            spring(besluit.persoon);
        return false;
    }
    case Actie::Vergelijken: {
        // A program set in the preferences goes first; the fixed name serves only when that
        // setting is empty.
        QString programma = Nsinstellingen::PreferencesReport.CompareProgram;
        if (programma.isEmpty())
            programma = u"bcompare"_s;
        NsShell::start(programma, {u"/ro"_s, besluit.pad1, besluit.pad2});
        return false;
    }
    // A click alone never overwrites a file: the user sees source and target and has to confirm.
    case Actie::Overschrijven:
        if (AskQuestion(Vertaal(u"Bestand overschrijven?"_s) + u"\n\n"_s + besluit.pad1 + u"\n->\n"_s + besluit.pad2) ==
            Antwoord::Ja) {
            if (KopieerBestand(besluit.pad1, besluit.pad2, false))
                ShowInformation(Vertaal(u"Geslaagd"_s), 1000);
            else
                ShowError(Vertaal(u"Niet geslaagd"_s), 1000);
        }
        return false;
    case Actie::OpenInBrowser:
        NsShell::open(url);
        return false;
    }
    return false;
}

// Saves in one of two ways. With BewaarHeleMap the user picks a folder and the files of the report
// go there; otherwise the page is saved under a chosen name, followed by the files beside it if it
// is a report folder.
void TFrmPreview::ButSaveClick()
{
    // Copied, because toHtml delivers its result later and the window may be showing a file from
    // another folder by then.
    const QString bron = Bestandsmap;
    const auto kopieerMap = [this, bron](const QString& doel, bool paginaOverslaan) {
        // Accompanying files are copied only for a report folder, so saving a page from, say, a
        // downloads folder does not drag its neighbours along. The comparison of the absolute
        // paths prevents copying a folder onto itself.
        if (!IsRapportMap || QDir(doel).absolutePath().compare(QDir(bron).absolutePath(), Qt::CaseInsensitive) == 0)
            return;
        ClsBestandsdiensten& diensten = Bestandsdiensten();
        for (const ClsMapItem& item : diensten.zoekInMap(bron, u"*"_s)) {
            const QString van = bron + u'/' + item.naam;
            // Files only: no folder, nor a link to one.
            if (item.naam == u"." || item.naam == u".." || item.isMap || (item.isSymbolischeLink && diensten.isMap(van)))
                continue;
            // When a single page is saved, its content has just been written under the name the
            // user chose, so the source page itself is not copied next to it.
            if (paginaOverslaan && item.naam.compare(Bestandsnaam, Qt::CaseInsensitive) == 0)
                continue;
            KopieerBestand(van, doel + u'/' + item.naam, false);
        }
    };
    if (BewaarHeleMap) {
        QString doel = uitvoermap();
        // The chosen folder itself is the target, as the system names it.
        if (KiesMap(this, doel))
            kopieerMap(QDir::cleanPath(doel), false);
        return;
    }
    // The web engine hands over the HTML asynchronously, so the rest of the work is done in the
    // callback, after this method has returned. What is saved is the document as it stands in the
    // view.
    Browser->page()->toHtml([this, kopieerMap](const QString& html) {
        if (html.isEmpty())
            return;
        const QString pad = QFileDialog::getSaveFileName(this, Vertaal(u"Bewaren"_s), uitvoermap(),
                                                         dialoogfilter(m_bewaarfilter));
        if (pad.isEmpty())
            return;
        // A failed write leaves any earlier file of that name whole and is said on screen.
        QString fout;
        if (!ClsVeiligBestand::schrijfAlles(pad, html.toUtf8(), &fout)) {
            ShowError(Vertaal(u"Het bestand "_s) + pad + Vertaal(u" kan niet geschreven worden: "_s) + fout);
            return;
        }
        // Reached only after the page was written, so a failed write does not leave loose files in
        // the chosen folder.
        kopieerMap(QFileInfo(pad).absolutePath(), true);
    });
}

// A file opened by hand gets mapModus 0 and counts as neither a report folder nor a whole folder
// to save: closing removes nothing and saving concerns the page alone.
void TFrmPreview::tbOpenClick()
{
    const QString pad = QFileDialog::getOpenFileName(this, Vertaal(u"Openen..."_s), QString(),
                                                     u"HTML (*.htm *.html *.shtm *.shtml)"_s);
    if (!pad.isEmpty())
        ToonBestand(pad, QFileInfo(pad).suffix(), 0, false, false);
}

// Treats the text as a path on disk, with the same modes as a file opened through the dialog.
void TFrmPreview::edtURLReturn()
{
    const QString pad = edtURL->text();
    ToonBestand(pad, QFileInfo(pad).suffix(), 0, false, false);
}

// Opens the file recorded by ToonBestand, not a page the user has since reached through links.
void TFrmPreview::ButBrowserClick()
{
    NsShell::open(QUrl::fromLocalFile(Bestandsmap + u'/' + Bestandsnaam));
}

// Made at first use and kept for the life of the window, so what is set in the page setup also
// applies to the next print. It is shared, because a print in progress holds on to it too.
QPrinter& TFrmPreview::printer()
{
    if (!m_printer)
        m_printer = std::make_shared<QPrinter>();
    return *m_printer;
}

void TFrmPreview::ButPrintClick()
{
    QPrintDialog dialoog(&printer(), this);
    if (dialoog.exec() != QDialog::Accepted)
        return;
    // The printer must live until the page has been printed, also when the window closes.
    connect(Browser, &QWebEngineView::printFinished, this, [houd = m_printer](bool) {}, Qt::SingleShotConnection);
    // Printing runs on after this call returns; the printer must stay valid until printFinished.
    Browser->print(m_printer.get());
}

void TFrmPreview::ButPrintSetupClick()
{
    QPageSetupDialog dialoog(&printer(), this);
    dialoog.exec();
}

// Cancelling and an empty text both leave the current search as it is.
void TFrmPreview::ButEditClick()
{
    bool gekozen = false;
    const QString tekst = QInputDialog::getText(this, Vertaal(u"Zoeken..."_s), Vertaal(u"Zoeken..."_s),
                                                QLineEdit::Normal, QString(), &gekozen);
    if (gekozen && !tekst.isEmpty())
        Browser->findText(tekst);
}

// Reads or writes the position with one list of fields, depending on richting, so that both
// directions use the same keys. The numbers at the end are the defaults: 130 from the top and
// left, 600 high and wide.
void TFrmPreview::bezoekPlaats(ClsIniVelden::Richting richting)
{
    Plaats& p = Vensterplaats();
    Nsprogrammasettings::BezoekLayout(Layoutbestand, richting, [&p](ClsIniVelden& v) {
        v.sectie(u"TextViewer");
        v.getal(u"ScreenTop", p.Top, 130);
        v.getal(u"ScreenLeft", p.Left, 130);
        v.getal(u"ScreenHeight", p.Height, 600);
        v.getal(u"ScreenWidth", p.Width, 600);
    });
}

void TFrmPreview::showEvent(QShowEvent* gebeurtenis)
{
    // A window restored by the window system keeps the place the user gave it.
    if (gebeurtenis->spontaneous()) {
        ClsVensterFrame::showEvent(gebeurtenis);
        return;
    }
    // The rest runs when the program itself shows the window. The position is read from the
    // settings first and applied before the base class handles the event.
    edtURL->hide();
    bezoekPlaats(ClsIniVelden::Richting::Lezen);
    const Plaats& p = Vensterplaats();
    move(p.Left, p.Top);
    resize(p.Width, p.Height);
    // Comes after the resize, so a stored size that is too small is corrected.
    EnsureMinimumClientSize(this);
    ButBack->setEnabled(Browser->history()->canGoBack());
    ButForward->setEnabled(Browser->history()->canGoForward());
    Browser->setFocus();
    ClsVensterFrame::showEvent(gebeurtenis);
}

void TFrmPreview::changeEvent(QEvent* gebeurtenis)
{
    // This event comes both when a window gains and when it loses activation; only the gain is of
    // interest here. The window list then marks this window as the selected one.
    if (gebeurtenis->type() == QEvent::ActivationChange && isActiveWindow()) {
        HoudOpScherm();
        if (Vensterlijst != nullptr)
            Vensterlijst->selecteerVenster(this);
    }
    ClsVensterFrame::changeEvent(gebeurtenis);
}

void TFrmPreview::keyPressEvent(QKeyEvent* gebeurtenis)
{
    // F9 is handled here and still passed on to the base class, like the other keys.
    if (gebeurtenis->key() == Qt::Key_F9)
        VensterNaarVoren(Vensterlijst);
    ClsVensterFrame::keyPressEvent(gebeurtenis);
}

// Stores the position while the window still has its geometry, then clears up, and leaves the
// closing itself to the base class.
void TFrmPreview::closeEvent(QCloseEvent* gebeurtenis)
{
    Plaats& p = Vensterplaats();
    p.Top = y();
    p.Left = x();
    p.Width = width();
    p.Height = height();
    bezoekPlaats(ClsIniVelden::Richting::Schrijven);
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponentTerug(this);
    // Only a window opened with mapModus 1 has a folder to remove. Clearing the name afterwards
    // keeps a second close event from trying to remove it again.
    if (!m_jobmap.isEmpty()) {
        Nsrapportmap::VerwijderJobmap(m_jobmap, uitvoermap());
        m_jobmap.clear();
    }
    ClsVensterFrame::closeEvent(gebeurtenis);
}
