/*
 * Fills a tree from the template and plug-in folders and turns a chosen node back into a file, a
 * description page or a report run. Each node stores its kind and sort rank in two item roles; its
 * path is not stored but rebuilt from the labels, so the folder marker and the translations must
 * stay reversible. Selecting a node drives the browser and the button, while the button, a double
 * click and a page link all end in Nsrapporthelper::RunReport. The layout is read in the
 * constructor and written when the program hides the window.
 */
#include "ui/reports/TFrmRapporten.h"

#include "platform/ClsBestandsdiensten.h"
#include "reports/Nsrapporthelper.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/reports/NsrapporthelperMenus.h"
#include "ui/reports/TFrmPreview.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Snelkoppelingen.h"
#include "util/Vertaal.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// The kind is what Nsrapporthelper::ReportFileName gets with the path; the role after it holds the
// rank by which sorteer orders siblings.
constexpr int SoortRol = Qt::UserRole;
constexpr int DataRol = Qt::UserRole + 1;

// Lets the window judge each navigation. It keeps a plain reference to the window, and the
// constructor below makes the page a child of the browser view inside that window.
class Beschrijvingspagina final : public QWebEnginePage {
public:
    Beschrijvingspagina(QObject* ouder, TFrmRapporten& venster) : QWebEnginePage(ouder), m_venster(venster) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        return m_venster.BrowserBeforeNavigate2(url);
    }
    // Without a page to return, a link that asks for a new window or tab opens nothing.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    TFrmRapporten& m_venster;
};

// Lowers only A to Z by adding 32 (K, 75, becomes k, 107); other letters keep their code, so the
// order does not depend on the locale. "École" sorts after "Zeeland", since É is 201 and z is 122.
QString kleinAZ(const QString& tekst)
{
    QString uit = tekst;
    for (QChar& c : uit)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return uit;
}

// Decides which names a folder walk lists. Modes 0, 1 and 2 are the top levels of the three
// categories, and 2 refuses whatever 0 and 1 accept; any other mode (vulMap passes 5) is for the
// levels below. The contains tests are case-sensitive, unlike the compares.
bool voldoet(const QString& naam, int modus)
{
    switch (modus) {
    case 0: return naam.contains(u"Kestrum-rapporten"_s) || naam.contains(u"ZOV-rapporten"_s);
    case 1: return naam.contains(u"Grafische rapporten"_s);
    case 2:
        return naam.compare(u"lib User"_s, Qt::CaseInsensitive) != 0
            && naam.compare(u"Informatie.klnk"_s, Qt::CaseInsensitive) != 0
            && !naam.contains(u"Kestrum-rapporten"_s) && !naam.contains(u"Grafische rapporten"_s)
            && !naam.contains(u"ZOV-rapporten"_s);
    default: return naam.compare(u"lib User"_s, Qt::CaseInsensitive) != 0;
    }
}

// Greater data first; equal data by the lower-cased label.
void sorteer(QTreeWidgetItem* knoop)
{
    // The children are taken out before sorting, so the tree never shows a half-sorted level.
    // Ranks from high to low put folders (1) above reports (0), and at the top the text reports
    // (4) first and the Informatie item (0) last.
    QList<QTreeWidgetItem*> kinderen = knoop->takeChildren();
    std::stable_sort(kinderen.begin(), kinderen.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int da = a->data(0, DataRol).toInt(), db = b->data(0, DataRol).toInt();
        if (da != db)
            return da > db;
        return kleinAZ(a->text(0)) < kleinAZ(b->text(0));
    });
    knoop->addChildren(kinderen);
    for (QTreeWidgetItem* k : kinderen)
        sorteer(k);
}

// The tree shows translated names while the disk has the untranslated ones. Without a translation
// table the labels were not translated by it, and the text is used as it is.
QString vertaalTerug(const QString& tekst)
{
    return Nskestrum::Translations ? Nskestrum::Translations->VertaalTerug(tekst) : tekst;
}

QString binnenMappen(const QString& pad)
{
    // A "[REPORT]" link runs only a template inside the template or plug-in folders.
    const QString echt = Bestandsdiensten().echtPad(pad);
    // The added slash makes the folder name match as a whole: with /a/sjab as folder,
    // /a/sjab/x.ksj passes but /a/sjab2/x.ksj does not. Both sides are resolved first, and the
    // caller runs the resolved path, not the one written in the link.
    for (const QString& map : {Nskestrumfolder::TemplateFolder(), Nskestrumfolder::PluginFolder()}) {
        const QString m = Bestandsdiensten().echtPad(map);
        if (!m.isEmpty() && !echt.isEmpty() && echt.startsWith(m + u'/'))
            return echt;
    }
    return {};
}

} // namespace

TFrmRapporten::TFrmRapporten(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    // Comes before the web view is created, because the browser engine takes its sandbox settings
    // when it starts.
    TFrmPreview::ZetSandboxVoorRoot();
    setObjectName(u"FrmRapporten"_s);
    setWindowTitle(Vertaal(u"Overzicht rapporten"_s));
    auto* splitser = new QSplitter(Qt::Horizontal, this);
    splitser->setObjectName(u"Splitter1"_s);
    auto* links = new QWidget(splitser);
    links->setObjectName(u"PnlLeft"_s);
    TreeViewRapporten = new QTreeWidget(links);
    TreeViewRapporten->setObjectName(u"TreeViewRapporten"_s);
    TreeViewRapporten->setHeaderHidden(true);
    TreeViewRapporten->setIndentation(19);
    TreeViewRapporten->setFrameShape(QFrame::NoFrame);
    ButRapport = new QPushButton(Vertaal(u"Toon rapport"_s), links);
    ButRapport->setObjectName(u"ButRapport"_s);
    ButRapport->setMinimumSize(121, 25);
    {
        ClsFormulierbouwer l(links, ClsFormulierbouwer::Marges{0, 0, 0, 8, 0, 6});
        l.ruim(TreeViewRapporten);
        l.rij({ButRapport}, 8);
    }
    Browser = new QWebEngineView(splitser);
    Browser->setObjectName(u"Browser"_s);
    Browser->setPage(new Beschrijvingspagina(Browser, *this));
    splitser->addWidget(links);
    splitser->addWidget(Browser);
    splitser->setStretchFactor(1, 1);
    links->setMinimumWidth(100);
    ClsFormulierbouwer(this, ClsFormulierbouwer::zonderMarges()).ruim(splitser);
    connect(TreeViewRapporten, &QTreeWidget::currentItemChanged, this, [this] { TreeViewRapportenChange(); });
    // A double click does not pass through the button's enabled state, so the same conditions are
    // tested here again: a leaf with a file that exists and is not empty. Rapportbestand accepts a
    // null node, so it may be called before the null test.
    connect(TreeViewRapporten, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* knoop) {
        const QString bestand = Rapportbestand(knoop);
        if (knoop && knoop->childCount() == 0 && !bestand.isEmpty() && Bestandsdiensten().grootte(bestand).value_or(0) > 0)
            VoerRapportUit(knoop);
    });
    connect(ButRapport, &QPushButton::clicked, this, [this] {
        QTreeWidgetItem* knoop = TreeViewRapporten->currentItem();
        if (knoop && knoop->childCount() == 0)
            VoerRapportUit(knoop);
    });
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true});
    Construeer();
    // The stored layout must be in the fields before the size and the splitter below use them. The
    // position is applied later, in showEvent.
    bezoekIndeling(false);
    resize(std::max(150, m_breedte), std::max(150, m_hoogte));
    // With the default width 600 and split 200 the panes get 200 and 400; a stored split of zero
    // or less gives the tree 200.
    splitser->setSizes({m_splitsing > 0 ? m_splitsing : 200, std::max(150, m_breedte) - m_splitsing});
}

TFrmRapporten::~TFrmRapporten()
{
    // The list may be null by now; if it is there, this window is taken out before it is
    // destroyed.
    if (Vensterlijst)
        Vensterlijst->verwijderVenster(this);
}

// Changes only the stored numbers; no widget is moved or resized here.
void TFrmRapporten::Standaardindeling(QObject*)
{
    m_top = m_left = 90;
    m_hoogte = m_breedte = 600;
}

// Reading and writing go through the same list of keys, so a new field needs one line here to take
// part in both. The last numbers equal the fields' initial values in the class and
// Standaardindeling.
void TFrmRapporten::bezoekIndeling(bool schrijven)
{
    Nsprogrammasettings::BezoekLayout(Layoutbestand,
                                      schrijven ? ClsIniVelden::Richting::Schrijven : ClsIniVelden::Richting::Lezen,
                                      [this](ClsIniVelden& v) {
                                          v.sectie(u"ReportScreen");
                                          v.getal(u"ScreenTop", m_top, 90);
                                          v.getal(u"ScreenLeft", m_left, 90);
                                          v.getal(u"ScreenHeight", m_hoogte, 600);
                                          v.getal(u"ScreenWidth", m_breedte, 600);
                                          v.getal(u"SplitHorizontal", m_splitsing, 200);
                                      });
}

void TFrmRapporten::vulMap(QTreeWidgetItem* ouder, const QString& map, int modus, int diepte)
{
    // Bounds the recursion: the category's own folder is depth 0 and a folder at depth 33 is no
    // longer read.
    if (diepte > 32)
        return;
    for (const ClsMapItem& item : MapInhoud(map, Mapvolgorde::NaamZonderHoofdletters, false)) {
        const QString naam = item.naam;
        if (naam.startsWith(u'-') || naam.compare(u"lib Kestrum"_s, Qt::CaseInsensitive) == 0 || !voldoet(naam, modus))
            continue;
        // Folder links are not followed (isMap is never set for one).
        if (!(item.isMap || item.isBestand))
            continue;
        const QString pad = QDir(map).filePath(naam);
        if (item.isMap) {
            // Folders of graphic reports get no node of their own: their contents hang directly
            // under the category. Beschrijving puts "Grafische rapporten/" back in front of the
            // path for that reason.
            if (modus == 1) {
                vulMap(ouder, pad, 5, diepte + 1);
                continue;
            }
            auto* knoop = new QTreeWidgetItem(ouder, {Vertaal(naam) + m_mapMarkering});
            // Subfolders take over the category's kind, so that a report at any depth still
            // resolves against the right base folder.
            knoop->setData(0, SoortRol, ouder->data(0, SoortRol));
            knoop->setData(0, DataRol, Map);
            vulMap(knoop, pad, 5, diepte + 1);
            // A folder without reports leaves no node. Deleting the item also takes it out of its
            // parent.
            if (knoop->childCount() == 0)
                delete knoop;
            continue;
        }
        const QString extensie = u'.' + QFileInfo(naam).suffix().toLower();
        if (extensie != u".ksj"_s && extensie != u".lnk"_s && extensie != u".klnk"_s)
            continue;
        auto* knoop = new QTreeWidgetItem(ouder, {Vertaal(QFileInfo(naam).completeBaseName())});
        // A template has its folder's kind, but a link is resolved by its own extension, wherever
        // it lies.
        int soort = ouder->data(0, SoortRol).toInt();
        if (extensie == u".lnk"_s)
            soort = Nsrapporthelper::SoortSnelkoppeling;
        else if (extensie == u".klnk"_s)
            soort = Nsrapporthelper::SoortKlnk;
        knoop->setData(0, SoortRol, soort);
        knoop->setData(0, DataRol, Informatie);
    }
}

void TFrmRapporten::VulBoom()
{
    // Clearing the tree would otherwise fire currentItemChanged and send the browser to another
    // page during the rebuild. As the handler does not run, the button is switched off by hand at
    // the end.
    const QSignalBlocker stil(TreeViewRapporten);
    TreeViewRapporten->clear();
    QTreeWidgetItem* wortel = TreeViewRapporten->invisibleRootItem();
    const QString sjablonen = Nskestrumfolder::TemplateFolder();
    // The item appears only when both the page and the link exist. Mode 2 in voldoet leaves out
    // Informatie.klnk, so it is not listed a second time.
    if (Bestandsdiensten().bestaat(sjablonen + u"Informatie.html"_s) && Bestandsdiensten().bestaat(sjablonen + u"Informatie.klnk"_s)) {
        auto* info = new QTreeWidgetItem(wortel, {u"Informatie"_s});
        info->setData(0, SoortRol, 0);
        info->setData(0, DataRol, Informatie);
    }
    const struct {
        const char16_t* naam;
        int data;
        int soort;
        QString map;
        int modus;
    } categorieen[] = {
        {u"Standaard tekstrapporten", Tekst, 0, sjablonen, 0},
        {u"Standaard grafische rapporten", Grafisch, 1, sjablonen, 1},
        {u"Overige rapporten", Overige, 2, Nskestrumfolder::PluginFolder(), 2},
    };
    for (const auto& c : categorieen) {
        auto* knoop = new QTreeWidgetItem(wortel, {Vertaal(QString::fromUtf16(c.naam)) + m_mapMarkering});
        knoop->setData(0, SoortRol, c.soort);
        knoop->setData(0, DataRol, c.data);
        vulMap(knoop, c.map, c.modus, 0);
        if (knoop->childCount() == 0)
            delete knoop;
    }
    sorteer(wortel);
    // Comes after sorting, because items that are taken out and put back lose their expanded
    // state.
    TreeViewRapporten->expandAll();
    ButRapport->setEnabled(false);
}

// Rebuilds the path below the category from the labels: a report "Lijst" in folder
// "Kestrum-rapporten..." gives "Kestrum-rapporten\Lijst". A category's own label is left out for
// its descendants, because the loop stops at an ancestor without a parent; for the category itself
// it is the result.
QString TFrmRapporten::KnooppuntPad(const QTreeWidgetItem* knoop) const
{
    if (!knoop)
        return {};
    QString label = knoop->text(0);
    label.remove(m_mapMarkering);
    QString pad = vertaalTerug(label);
    for (const QTreeWidgetItem* ouder = knoop->parent(); ouder && ouder->parent(); ouder = ouder->parent()) {
        QString t = ouder->text(0);
        t.remove(m_mapMarkering);
        if (!t.isEmpty())
            pad = vertaalTerug(t) + u'\\' + pad;
    }
    pad.remove(u'&');
    return pad;
}

QString TFrmRapporten::Rapportbestand(const QTreeWidgetItem* knoop) const
{
    if (!knoop)
        return {};
    return Nsrapporthelper::ReportFileName(KnooppuntPad(knoop), knoop->data(0, SoortRol).toInt(), 0);
}

// Picks a page by kind, then tries the variant for the current language, the plain page, the
// general "no information" page and at last a blank one. A null node has kind -1 and gets no query
// on the general page.
QUrl TFrmRapporten::Beschrijving(const QTreeWidgetItem* knoop) const
{
    const QString sjablonen = Nskestrumfolder::TemplateFolder();
    const QString plugins = Nskestrumfolder::PluginFolder();
    const int soort = knoop ? knoop->data(0, SoortRol).toInt() : -1;
    QString pad = KnooppuntPad(knoop);
    const QString relatief = QString(pad).replace(u'\\', u'/');
    QString f;
    // Rank 0 marks both report leaves and the Informatie item at the top; only the latter has no
    // parent. For a report the page lies beside its file under the same base name.
    if (knoop && knoop->data(0, DataRol).toInt() == Informatie) {
        f = knoop->parent() ? Rapportbestand(knoop) : sjablonen + u"Informatie.html"_s;
    } else if (soort == 0) {
        f = pad.toLower() == kleinAZ(Vertaal(u"Standaard tekstrapporten"_s)).toLower()
            ? sjablonen + u"Standaard rapporten.html"_s
            : sjablonen + relatief + u'/' + relatief + u".html"_s;
    } else if (soort == 1) {
        f = pad.toLower() == Vertaal(u"Standaard grafische rapporten"_s).toLower()
            ? sjablonen + u"Grafische rapporten.html"_s
            : sjablonen + u"Grafische rapporten/"_s + relatief + u".html"_s;
    } else {
        f = pad.toLower() == Vertaal(u"Overige rapporten"_s).toLower() ? plugins + u"Overige rapporten.html"_s
                                                                        : plugins + relatief + u".html"_s;
    }
    const QFileInfo info(f);
    const int taal = Nskestrum::Translations ? Nskestrum::Translations->taalnummer() : 0;
    const QString basis = info.path() + u'/' + info.completeBaseName();
    // For Lijst.ksj and language 2 this tries Lijst(2).html first and then Lijst.html; the
    // extension of f is dropped either way.
    const QString metTaal = basis + u'(' + QString::number(taal) + u")"_s + u".html"_s;
    if (Bestandsdiensten().bestaat(metTaal))
        return QUrl::fromLocalFile(metTaal);
    if (Bestandsdiensten().bestaat(basis + u".html"_s))
        return QUrl::fromLocalFile(basis + u".html"_s);
    if (Bestandsdiensten().bestaat(sjablonen + u"noreportinfo.html"_s)) {
        QUrl url = QUrl::fromLocalFile(sjablonen + u"noreportinfo.html"_s);
        if (soort == 0 || soort == 1)
            url.setQuery(u"info=kestrum"_s);
        else if (soort >= 2 && soort <= 4)
            url.setQuery(u"info=eigen"_s);
        return url;
    }
    return QUrl(u"about:blank"_s);
}

void TFrmRapporten::TreeViewRapportenChange()
{
    QTreeWidgetItem* knoop = TreeViewRapporten->currentItem();
    Browser->setUrl(Beschrijving(knoop));
    const QString bestand = Rapportbestand(knoop);
    // A missing file counts as size 0, so the button stays off for folders, unresolved links and
    // empty templates.
    ButRapport->setEnabled(knoop && knoop->childCount() == 0 && !bestand.isEmpty() && Bestandsdiensten().grootte(bestand).value_or(0) > 0);
}

void TFrmRapporten::VoerRapportUit(const QTreeWidgetItem* knoop)
{
    const QString bestand = Rapportbestand(knoop);
    // Asks the system for the keys held at this moment, not those of the last event handled.
    // Without an installed HuidigePersoon the report gets an empty person.
    const Qt::KeyboardModifiers toetsen = QGuiApplication::queryKeyboardModifiers();
    const ClsPersoonRecord persoon = HuidigePersoon ? HuidigePersoon() : ClsPersoonRecord();
    Nsrapporthelper::RunReport(this, persoon, bestand, toetsen.testFlag(Qt::ControlModifier),
                               toetsen.testFlag(Qt::ShiftModifier), false, false);
}

bool TFrmRapporten::BrowserBeforeNavigate2(const QUrl& url)
{
    const Qt::KeyboardModifiers toetsen = QGuiApplication::queryKeyboardModifiers();
    QString tekst = url.toString(QUrl::FullyEncoded);
    // The marker may arrive plain or percent-encoded, in either case of letters, so both forms are
    // tested.
    if (!tekst.toUpper().contains(u"[REPORT]"_s) && !tekst.toUpper().contains(u"%5BREPORT%5D"_s)) {
        // Description pages are local; nothing else is followed here.
        return url.isLocalFile() || url.scheme() == u"about"_s || url.scheme() == u"data"_s;
    }
    tekst = url.toString(QUrl::PreferLocalFile);
    tekst.remove(u"[REPORT]"_s, Qt::CaseInsensitive);
    tekst.replace(u"%20"_s, u" "_s);
    // A file URL with a query or fragment is not shortened to a path by PreferLocalFile and still
    // needs converting here.
    if (tekst.startsWith(u"file://"_s))
        tekst = QUrl(tekst).toLocalFile();
    // The link is resolved before the folder test, so the test applies to its target: a .klnk
    // inside the template folder that points elsewhere is refused. A link that cannot be resolved
    // is logged and starts nothing.
    if (QFileInfo(tekst).suffix().toUpper() == u"KLNK"_s) {
        try {
            tekst = LosSnelkoppelingOp(tekst);
        } catch (const std::runtime_error& fout) {
            ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
            return false;
        }
    }
    const QString toegestaan = binnenMappen(tekst);
    if (toegestaan.isEmpty()) {
        ClsLog::Instantie().Waarschuwing(u"Rapportkoppeling geweigerd: "_s + tekst
                                         + u" ligt niet in de sjablonen- of invoegtoepassingenmap"_s);
        return false;
    }
    const ClsPersoonRecord persoon = HuidigePersoon ? HuidigePersoon() : ClsPersoonRecord();
    Nsrapporthelper::RunReport(this, persoon, toegestaan, toetsen.testFlag(Qt::ControlModifier),
                               toetsen.testFlag(Qt::ShiftModifier), false, false);
    // False also after a started report: the link was a command, and the browser stays on its
    // description page.
    return false;
}

void TFrmRapporten::showEvent(QShowEvent* gebeurtenis)
{
    // Spontaneous events come from the window system, such as restoring a minimised window; those
    // must not rebuild the tree and lose the selection.
    if (!gebeurtenis->spontaneous()) {
        move(m_left, m_top);
        VulBoom();
    }
    ClsVensterFrame::showEvent(gebeurtenis);
}

void TFrmRapporten::hideEvent(QHideEvent* gebeurtenis)
{
    if (!gebeurtenis->spontaneous()) {
        m_top = y();
        m_left = x();
        m_hoogte = height();
        m_breedte = width();
        // The splitter is found by the object name given in the constructor; under another name
        // its position would silently no longer be saved.
        if (auto* splitser = findChild<QSplitter*>(u"Splitter1"_s); splitser && !splitser->sizes().isEmpty())
            m_splitsing = splitser->sizes().front();
        bezoekIndeling(true);
    }
    ClsVensterFrame::hideEvent(gebeurtenis);
}
