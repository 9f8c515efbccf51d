/*
 * Shows the installed components (mode 1) or plug-ins (mode 2) in a tree with their versions, and
 * updates, adds or removes them. The tree is a sorted view on PluginLijst: each node stores its
 * position in that list, and TreeChange uses it to fill the labels, buttons and browser. A new
 * plug-in first passes through BekijkInvoegtoepassing, which reads and judges its description and
 * enables the install button; Installeer then reads the same source again and runs the thread.
 * After a change VersiebeheerOpbouwen refills PluginLijst, and BoomOpbouwen must follow, because
 * the stored positions refer to the old contents.
 */
#include "ui/plugins/TFrmPluginNieuw.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsHttpClient.h"
#include "platform/ClsZipArchief.h"
#include "platform/NsShell.h"
#include "platform/widgets/NsKleuren.h"
#include "plugins/ClsPluginCallback.h"
#include "plugins/ClsThreadOndersteuningPlugin.h"
#include "plugins/NsPakketinstallatie.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVoortgangsbalk.h"
#include "ui/plugins/TDlgAutoUpdate.h"
#include "ui/plugins/TDlgWachtOpPlugin.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/ClsTijdelijkeMap.h"
#include "util/LeesRegelsInLijst.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// The position of the entry in PluginLijst, which differs from the position of the node in the
// sorted tree.
constexpr int IndexRol = Qt::UserRole;
constexpr int BeeldRol = Qt::UserRole + 1;
// 65536 bytes, the limit for a description from each of the three sources: an archive, a loose
// file and a web address.
constexpr int64_t MaxBeschrijving = 64 * 1024;

// The place of both modes' windows, in the section "Plugin" of the window-layout file.
constexpr char16_t Sectie[] = u"Plugin";
constexpr ClsVensterbasis::Schermplaats Standaardplaats{140, 140, 600, 600};

// The bar starts hidden; installeerMetVoortgang shows it for the length of an installation.
QProgressBar* balk(QWidget* ouder, const char* naam, int breedte)
{
    auto* b = NsFormulier::maak<QProgressBar>(ouder, naam);
    b->setRange(0, 100);
    b->setTextVisible(false);
    b->setMinimumWidth(breedte);
    b->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #808080; border-radius: 0px; }"
                                    "QProgressBar::chunk { background-color: %1; }")
                         .arg(NsKleuren::NaarQColor(TFrmVoortgangsbalk::Balkkleur).name()));
    b->setVisible(false);
    return b;
}

// Above 1 GiB both numbers are divided by 1024 to fit an int: 2 GiB gives a maximum of 2097152.
// The maximum is set before the value, because a value above the current maximum is ignored.
ClsPluginCallback::Balk naarBalk(QProgressBar* balk)
{
    return [balk](int64_t positie, int64_t maximum) {
        const int deler = maximum > (int64_t(1) << 30) ? 1024 : 1;
        balk->setMaximum(int(maximum / deler));
        balk->setValue(int(positie / deler));
    };
}

// The pairs are replaced before the single carriage returns. In the other order "a\r\nb" would
// yield an empty line between a and b; now "a\r\nb\rc" gives exactly a, b and c.
QStringList splitsRegels(QString tekst)
{
    tekst.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return tekst.split(u'\n');
}

// Goes by the first four bytes, not by the file name. They are the mark of a zip entry, so an
// archive without entries, which begins differently, is not recognised. An unreadable or shorter
// file gives false.
bool isZip(const QString& pad)
{
    QByteArray kop;
    return LeesBegin(pad, 4, kop) && kop == QByteArray("PK\x03\x04", 4);
}

// The name is pasted behind pluginmap() to form the folder of the plug-in. A separator, a colon or
// the names "." and ".." could make that path point outside the plug-in folder, and an empty name
// would mean the plug-in folder itself.
bool isMapnaam(const QString& naam)
{
    return !naam.isEmpty() && naam != u"."_s && naam != u".."_s && !naam.contains(u'\\') && !naam.contains(u'/')
           && !naam.contains(u':');
}

// Compares while ignoring case for A to Z alone: "Kaart" equals "KAART", since 'K' (75) plus 32 is
// 'k' (107), but "É" and "é" differ. Outside those 26 letters the characters must be identical.
bool gelijkAZ(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QChar x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z')
            x = QChar(x.unicode() + 32);
        if (y >= u'A' && y <= u'Z')
            y = QChar(y.unicode() + 32);
        if (x != y)
            return false;
    }
    return true;
}

// Number 7 marks an entry with a newer version, 8 to 10 follow from the position of a component,
// and 1 marks a plug-in that is checked automatically. Other numbers, 0 among them, get the
// default picture.
QIcon beeld(int index)
{
    QStyle* stijl = QApplication::style();
    switch (index) {
    case 7: return stijl->standardIcon(QStyle::SP_BrowserReload);
    case 8: return stijl->standardIcon(QStyle::SP_ComputerIcon);
    case 9: return stijl->standardIcon(QStyle::SP_DialogHelpButton);
    case 10: return stijl->standardIcon(QStyle::SP_FileIcon);
    case 1: return stijl->standardIcon(QStyle::SP_DriveNetIcon);
    default: return stijl->standardIcon(QStyle::SP_FileDialogContentsView);
    }
}

} // namespace

// The list stays the caller's and is held by reference: it must outlive the window, and
// VersiebeheerOpbouwen changes it in place.
TFrmPluginNieuw::TFrmPluginNieuw(QObject* eigenaar, int32_t modus, PluginInfoList& lijst)
    : ClsVensterFrame(eigenaar), Modus(modus), PluginLijst(lijst)
{
    bouwOntwerp();
    Construeer();
    setWindowFlag(Qt::Window, true);
    // The design's client size, at least; a larger font may need more.
    resize(sizeHint().expandedTo(QSize(719, 462)));
    if (modus == 1)
        zetHelponderwerp(11810000);
    else if (modus == 2)
        zetHelponderwerp(11820000);
}

TFrmPluginNieuw::~TFrmPluginNieuw() = default;

void TFrmPluginNieuw::bouwOntwerp()
{
    setObjectName(u"FrmPluginNieuw"_s);
    resize(719, 462);
    setMinimumSize(150, 150);

    auto* splitter = new QSplitter(this);
    splitter->setObjectName(u"Splitter1"_s);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(6);

    auto* links = NsFormulier::maak<QWidget>(splitter, "PnlLeft");
    links->setMinimumWidth(218);
    LblLocatie = NsFormulier::label(links, u"Mappen"_s, "LblLocatie");
    QFont vet = LblLocatie->font();
    vet.setBold(true);
    LblLocatie->setFont(vet);
    ButPluginDelete = NsFormulier::knop(links, "ButPluginDelete", QString());
    ButPluginDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    ButPluginDelete->setToolTip(u"Verwijder invoegtoepassing..."_s);
    ButPluginDelete->setAutoRaise(true);
    ButPluginDelete->setVisible(false);
    Tree = NsFormulier::maak<QTreeWidget>(links, "Tree");
    Tree->setHeaderHidden(true);
    Tree->setRootIsDecorated(false);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    Tree->setMinimumHeight(120);
    // The labels are created hidden; TreeChange shows all six once an entry is selected, and
    // showEvent hides them again.
    auto maakLabel = [&](const QString& tekst, const char* naam, bool isVet) {
        QLabel* l = NsFormulier::label(links, tekst, naam);
        if (isVet)
            l->setFont(vet);
        l->setVisible(false);
        return l;
    };
    LblLblNaam = maakLabel(u"Naam"_s, "LblLblNaam", true);
    LblLblGeinstalleerd = maakLabel(u"Geïnstalleerd"_s, "LblLblGeinstalleerd", true);
    LblLblNieuwsteVersie = maakLabel(u"Nieuwste versie"_s, "LblLblNieuwsteVersie", true);
    LblNaam = maakLabel(QString(), "LblNaam", false);
    LblGeinstalleerd = maakLabel(QString(), "LblGeinstalleerd", false);
    LblNieuwsteVersie = maakLabel(QString(), "LblNieuwsteVersie", false);
    ButBijwerken = NsFormulier::drukknop(links, "ButBijwerken", u"Bijwerken"_s);
    ButBijwerken->setEnabled(false);
    {
        ClsFormulierbouwer b(links, {4, 4, 4, 4, 8});
        b.breedRij({LblLocatie, ButPluginDelete}, 0);
        b.ruim(Tree);
        // One column, each heading above its value, so that a long name or version never
        // squeezes another.
        for (QLabel* l : {LblLblNaam, LblNaam, LblLblGeinstalleerd, LblGeinstalleerd, LblLblNieuwsteVersie, LblNieuwsteVersie})
            b.voeg(l, 0);
        b.knoppen({ButBijwerken});
    }
    // The heading takes the spare width of its row.
    LblLocatie->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* rechts = NsFormulier::maak<QWidget>(splitter, "PnlRight");
    Browser = NsFormulier::maak<QTextBrowser>(rechts, "Browser");
    // The browser opens nothing itself, so that a click ends in BrowserLink, which decides per
    // address what happens.
    Browser->setOpenLinks(false);
    Browser->setOpenExternalLinks(false);
    PnlRightClientBottom = NsFormulier::maak<QWidget>(rechts, "PnlRightClientBottom");
    URL = NsFormulier::invoerveld(PnlRightClientBottom, "URL");
    ButInformatie = NsFormulier::drukknop(PnlRightClientBottom, "ButInformatie", u"Bekijk"_s);
    ButInformatie->setEnabled(false);
    ButOpenDialoog = NsFormulier::drukknop(PnlRightClientBottom, "ButOpenDialoog", u"Bladeren..."_s);
    ButOpenDialoog->setToolTip(u"Open plugin van schijf..."_s);
    ButToevoegen = NsFormulier::drukknop(PnlRightClientBottom, "ButToevoegen", u"Installeer"_s);
    ButToevoegen->setEnabled(false);
    LabelPluginNaam = NsFormulier::label(PnlRightClientBottom, QString(), "LabelPluginNaam");
    {
        ClsFormulierbouwer onder(PnlRightClientBottom, {0, 0, 0, 0, 8});
        onder.kop(u"Invoegtoepassing"_s);
        onder.breedRij({URL, ButInformatie, ButOpenDialoog}, 0);
        onder.rij({ButToevoegen, LabelPluginNaam}, 0);
    }
    {
        ClsFormulierbouwer r(rechts, {4, 4, 4, 4, 8});
        r.kop(u"Informatie"_s);
        r.ruim(Browser);
        r.voeg(PnlRightClientBottom, 0);
    }
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    auto* statusbalk = new QStatusBar(this);
    statusbalk->setObjectName(u"Statusbar"_s);
    statusbalk->setSizeGripEnabled(false);
    ProgressDownload = balk(statusbalk, "ProgressDownload", 209);
    ProgressUnzip = balk(statusbalk, "ProgressUnzip", 300);
    statusbalk->addWidget(ProgressDownload);
    statusbalk->addWidget(ProgressUnzip, 1);

    {
        ClsFormulierbouwer hoofd(this, ClsFormulierbouwer::zonderMarges());
        hoofd.ruim(splitter);
        hoofd.breedRij({statusbalk}, 0);
    }
    zetVensterkind({.vertalen = true});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    MitBijwerken = PopupMenu1->addAction(beeld(7), u"Plug-in bijwerken"_s);
    MitBijwerken->setObjectName(u"MitBijwerken"_s);
    PopupMenu1->addSeparator();
    MitVerwijderen = PopupMenu1->addAction(style()->standardIcon(QStyle::SP_TrashIcon), u"Map verwijderen"_s);
    MitVerwijderen->setObjectName(u"MitVerwijderen"_s);

    // Clearing and filling the tree would also fire this signal, which is why BoomOpbouwen blocks
    // it meanwhile.
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nieuw) { TreeChange(nieuw); });
    connect(Tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punt) { PopupMenu1->popup(Tree->viewport()->mapToGlobal(punt)); });
    connect(ButBijwerken, &QPushButton::clicked, this, [this] { ButBijwerkenClick(); });
    connect(MitBijwerken, &QAction::triggered, this, [this] { ButBijwerkenClick(); });
    connect(ButPluginDelete, &QToolButton::clicked, this, [this] { ButVerwijderen1Click(); });
    connect(MitVerwijderen, &QAction::triggered, this, [this] { ButVerwijderen1Click(); });
    // Setting the text from code fires this signal too, so code that sets URL has to count on
    // URLChange running at once.
    connect(URL, &QLineEdit::textChanged, this, [this] { URLChange(); });
    connect(URL, &QLineEdit::returnPressed, this, [this] { BekijkInvoegtoepassing(URL->text()); });
    connect(ButInformatie, &QPushButton::clicked, this, [this] { BekijkInvoegtoepassing(URL->text()); });
    connect(ButOpenDialoog, &QPushButton::clicked, this, [this] { ButOpenDialoogClick(); });
    connect(ButToevoegen, &QPushButton::clicked, this, [this] { ButToevoegenClick(); });
    connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& adres) { BrowserLink(adres); });
}

// Installs the entries of lijst and returns when the thread is done. The outcome is in lijst
// itself: the caller reads the installatiefout of each entry, where empty means success. The bars
// and the label belong to the window, so the window must not go away during the call.
void TFrmPluginNieuw::installeerMetVoortgang(PluginInfoList& lijst)
{
    ProgressDownload->setVisible(true);
    ProgressUnzip->setVisible(true);
    QApplication::processEvents();
    {
        // Declared before the thread object and therefore destroyed after it, so the thread object
        // does not outlive the callbacks it was given.
        ClsPluginCallback download(naarBalk(ProgressDownload));
        ClsPluginCallback unzip(naarBalk(ProgressUnzip));
        ClsThreadOndersteuningPlugin ondersteuning;
        ondersteuning.mappen = huidigeMappen();
        // The folders are set first and the hook runs second, which lets the hook replace them.
        if (ondersteuningInstellen)
            ondersteuningInstellen(ondersteuning);
        QLabel* label = LabelPluginNaam;
        ondersteuning.statusLabel = [label](const QString& naam) { label->setText(naam); };
        // Mode 3 is also what the update dialog passes for installing. There is no bar for the
        // total here and no handler for the end, because WaitStop on the next line does the
        // waiting.
        ondersteuning.Start(&lijst, 3, {}, &download, &unzip, nullptr);
        ondersteuning.WaitStop();
    }
    ProgressDownload->setVisible(false);
    ProgressUnzip->setVisible(false);
}

// An empty pluginmap means that no folders were set, and then the standard set is used as a whole;
// the other folders in mappen are ignored in that case.
ClsThreadPlugin::Mappen TFrmPluginNieuw::huidigeMappen() const
{
    return mappen.pluginmap.isEmpty() ? ClsThreadPlugin::Mappen::Standaard() : mappen;
}

// The result ends in a slash, which callers rely on when they paste a plug-in name behind it.
QString TFrmPluginNieuw::pluginmap() const
{
    const QString map = huidigeMappen().pluginmap;
    return map.endsWith(u'/') ? map : map + u'/';
}

// The thread object is made for its settings alone and is never started. The hook thereby also
// applies to the download of a description in LeesBeschrijving.
NsPakketinstallatie::Instellingen TFrmPluginNieuw::instellingen() const
{
    ClsThreadOndersteuningPlugin proef;
    proef.mappen = huidigeMappen();
    if (ondersteuningInstellen)
        ondersteuningInstellen(proef);
    return proef.instellingen;
}

// Each showing starts afresh: stored place, texts for the mode, empty input, and a new tree. The
// tree comes last, because selecting its entry shows the labels and fills the browser that are
// cleared just before.
void TFrmPluginNieuw::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterFrame::showEvent(gebeurtenis);
    const Schermplaats w = LeesSchermplaats(Layoutbestand, Sectie, Standaardplaats);
    move(w.Left, w.Top);
    // Never below what the controls need at the font size in use.
    resize(QSize(w.Width > 0 ? w.Width : 600, w.Height > 0 ? w.Height : 600).expandedTo(minimumSizeHint()).expandedTo(QSize(150, 150)));
    const bool plugins = Modus == 2;
    PnlRightClientBottom->setVisible(plugins);
    MitVerwijderen->setVisible(plugins);
    ButPluginDelete->setVisible(false);
    setWindowTitle(Vertaal(plugins ? u"Versiebeheer invoegtoepassingen"_s : u"Versiebeheer Kestrum"_s));
    LblLocatie->setText(Vertaal(plugins ? u"Invoegtoepassingen"_s : u"Onderdelen"_s));
    const QString bijwerken = Vertaal(plugins ? u"Invoegtoepassing bijwerken"_s : u"Onderdeel bijwerken"_s);
    ButBijwerken->setToolTip(bijwerken);
    MitBijwerken->setToolTip(bijwerken);
    MitBijwerken->setText(bijwerken);
    {
        // The signal is blocked while the field is emptied; the lines after it reset the buttons
        // and KanInstalleren themselves.
        const QSignalBlocker stil(URL);
        URL->clear();
    }
    ButInformatie->setEnabled(false);
    ButToevoegen->setEnabled(false);
    KanInstalleren = false;
    for (QLabel* l : {LblLblNaam, LblLblGeinstalleerd, LblLblNieuwsteVersie, LblNaam, LblGeinstalleerd, LblNieuwsteVersie})
        l->setVisible(false);
    Browser->clear();
    BoomOpbouwen();
}

void TFrmPluginNieuw::closeEvent(QCloseEvent* gebeurtenis)
{
    // Installeer and ButBijwerkenClick use the window again after the thread has ended, so closing
    // is refused until they reset this flag.
    if (BezigMetInstalleren) {
        gebeurtenis->ignore();
        return;
    }
    SchrijfSchermplaats(Layoutbestand, Sectie, Standaardplaats);
    ClsVensterFrame::closeEvent(gebeurtenis);
}

// Searches by the stored position, since the sorting gives node 0 and list entry 0 no fixed
// relation. Gives null when no node has that position, as with an empty list.
QTreeWidgetItem* TFrmPluginNieuw::KnoopVan(qsizetype index) const
{
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        if (Tree->topLevelItem(i)->data(0, IndexRol).toLongLong() == index)
            return Tree->topLevelItem(i);
    return nullptr;
}

// Builds the tree anew from PluginLijst and selects the entry at position 0 of the list. Nodes
// from before the call are gone afterwards, so callers must look theirs up again with KnoopVan.
void TFrmPluginNieuw::BoomOpbouwen()
{
    const QSignalBlocker stil(Tree);
    Tree->clear();
    // A row of positions is sorted, not the list, so the positions stored in the nodes remain
    // valid. For the names C, A, B the order becomes 1, 2, 0. Equal names keep their order in the
    // list.
    std::vector<qsizetype> volgorde(size_t(PluginLijst.size()));
    std::iota(volgorde.begin(), volgorde.end(), qsizetype(0));
    // Ordinal by UTF-16 code units: "Zeta" before "alpha".
    std::stable_sort(volgorde.begin(), volgorde.end(),
                     [this](qsizetype a, qsizetype b) { return PluginLijst[a].pluginname < PluginLijst[b].pluginname; });
    for (const qsizetype index : volgorde) {
        const ClsPlugin& plugin = PluginLijst[index];
        auto* knoop = new QTreeWidgetItem(Tree, QStringList{plugin.pluginname});
        int beeldIndex = 0;
        // vergelijk is true when the left version is the higher one, so this means that something
        // newer exists. That picture goes before the others: a component at position 1 normally
        // gets 9, but 7 when it can be updated.
        if (plugin.currentversion.vergelijk(plugin.version))
            beeldIndex = 7;
        else if (Modus == 2)
            beeldIndex = plugin.checkautoupdate ? 1 : 0;
        else
            beeldIndex = 8 + int(index);
        knoop->setData(0, IndexRol, qlonglong(index));
        knoop->setData(0, BeeldRol, beeldIndex);
        knoop->setIcon(0, beeld(beeldIndex));
        if (beeldIndex == 7) {
            QFont vet = knoop->font(0);
            vet.setBold(true);
            knoop->setFont(0, vet);
        }
    }
    // This is entry 0 of the list, not the top node: with the names C, A, B the node C is
    // selected, although it stands last.
    QTreeWidgetItem* eerste = KnoopVan(0);
    if (eerste) {
        // Unblocked by hand, because the blocker would hold the signals until the end of the
        // method. TreeChange is called as well, since setCurrentItem signals only when the current
        // node really changes.
        Tree->blockSignals(false);
        Tree->setCurrentItem(eerste);
        TreeChange(eerste);
    } else {
        // Has to come before the message is written, because TreeChange empties the browser.
        TreeChange(nullptr);
        // An empty list is said, not left as an empty window.
        const QString melding = LegeLijstMelding();
        if (Modus == 2)
            ClsLog::Instantie().Schrijf(melding);   // no plug-ins is an everyday state
        else
            ClsLog::Instantie().Waarschuwing(melding);
        Browser->setHtml(u"<p>"_s + melding.toHtmlEscaped() + u"</p>"_s);
    }
}

// The message names the folder that was searched, so that the user can check it: the plug-in
// folder in mode 2, otherwise the program folder.
QString TFrmPluginNieuw::LegeLijstMelding() const
{
    if (Modus == 2)
        return Vertaal(u"Er zijn geen invoegtoepassingen geïnstalleerd in"_s) + u' ' + QDir::toNativeSeparators(pluginmap())
               + u'.';
    const QString map = huidigeMappen().programmamap;
    return Vertaal(u"Er zijn geen onderdelen van Kestrum gevonden: naast het programma in"_s) + u' '
           + QDir::toNativeSeparators(map.endsWith(u'/') ? map : map + u'/') + u' '
           + Vertaal(u"staat geen kestrum.kplg, help.kplg of rapporten.kplg. Installeer Kestrum opnieuw om de versies te kunnen vergelijken."_s);
}

// Returns a copy, which stays usable after PluginLijst is refilled. Without a node, or with a
// position outside the list, the result is an entry with default values, so a caller that must not
// act on such an entry has to check the position itself.
ClsPlugin TFrmPluginNieuw::PluginVanKnoop(QTreeWidgetItem* knoop) const
{
    if (knoop) {
        const qsizetype index = knoop->data(0, IndexRol).toLongLong();
        if (index >= 0 && index < PluginLijst.size())
            return PluginLijst[index];
    }
    return ClsPlugin();
}

void TFrmPluginNieuw::toonBeschrijving(const ClsPlugin& plugin, const QString& opmerking)
{
    // The heading is escaped here, but waarde is inserted as HTML, because it may hold a link;
    // callers must pass it escaped. An empty value leaves out the whole row.
    auto regel = [](const QString& kop, const QString& waarde) {
        return waarde.isEmpty() ? QString()
                                : u"<tr><td><b>"_s + kop.toHtmlEscaped() + u"</b></td><td>"_s + waarde + u"</td></tr>"_s;
    };
    auto koppeling = [](const QString& adres) {
        // Web addresses become links, anything else is shown as escaped text. An empty address
        // stays empty, and so its row disappears.
        if (!NsPakketinstallatie::IsHttps(adres) && !adres.startsWith(u"http://"_s, Qt::CaseInsensitive))
            return adres.toHtmlEscaped();
        return u"<a href=\""_s + adres.toHtmlEscaped() + u"\">"_s + adres.toHtmlEscaped() + u"</a>"_s;
    };
    QString html = u"<h3>"_s + plugin.pluginname.toHtmlEscaped() + u"</h3><table>"_s;
    html += regel(Vertaal(u"Versie"_s), plugin.version.alsKorteTekst().toHtmlEscaped());
    html += regel(Vertaal(u"Maker"_s), plugin.author.toHtmlEscaped());
    html += regel(Vertaal(u"Informatie"_s), koppeling(plugin.info));
    html += regel(Vertaal(u"Pakket"_s), koppeling(plugin.download));
    html += u"</table>"_s;
    if (!opmerking.isEmpty())
        html += u"<p>"_s + opmerking.toHtmlEscaped() + u"</p>"_s;
    Browser->setHtml(html);
}

// Brings the labels, buttons and browser in line with the selected node. Without a node the update
// and delete actions are disabled and the method stops, leaving the browser empty.
void TFrmPluginNieuw::TreeChange(QTreeWidgetItem* knoop)
{
    ButPluginDelete->setVisible(false);
    Browser->clear();
    if (!knoop) {
        ButBijwerken->setEnabled(false);
        MitBijwerken->setEnabled(false);
        MitVerwijderen->setEnabled(false);
        return;
    }
    // The browser now describes an installed entry and no longer the package that was viewed, so
    // the install button goes off until a description is viewed again.
    ButToevoegen->setEnabled(false);
    ButPluginDelete->setVisible(Modus == 2);
    MitVerwijderen->setText(Vertaal(u"Invoegtoepassing verwijderen"_s));
    MitVerwijderen->setEnabled(Modus == 2);
    const ClsPlugin p = PluginVanKnoop(knoop);
    const ClsProgrammaVersie r = ClsProgrammaVersie::ditProgramma();
    const bool nieuwer = p.currentversion.vergelijk(p.version);
    // A newer version alone is not enough: the running program must also be at least the version
    // that the entry asks for. When it is not, the label still shows the newer version, with the
    // required one behind it.
    ButBijwerken->setEnabled(nieuwer && r.groterOfGelijk(p.kestrumversion));
    MitBijwerken->setEnabled(ButBijwerken->isEnabled());
    LblNaam->setText(p.pluginname);
    LblGeinstalleerd->setText(p.version.alsKorteTekst());
    const QString normaal = QString();
    const QString rood = u"color: #ff0000;"_s;
    if (p.checkautoupdate) {
        // Here a lookup was expected but gave no version, so "Onbekend" is shown in red while its
        // heading keeps the normal colour. For a newer version both turn red.
        if (p.nieuwsteOnbekend || !p.geenVerbinding.isEmpty()) {
            LblNieuwsteVersie->setText(Vertaal(u"Onbekend"_s));
            LblNieuwsteVersie->setStyleSheet(rood);
            LblLblNieuwsteVersie->setStyleSheet(normaal);
        } else {
            QString tekst = p.currentversion.alsKorteTekst();
            if (nieuwer)
                tekst += u" ("_s + Vertaal(u"vanaf"_s) + u' ' + p.kestrumversion.alsKorteTekst() + u')';
            LblNieuwsteVersie->setText(tekst);
            LblNieuwsteVersie->setStyleSheet(nieuwer ? rood : normaal);
            LblLblNieuwsteVersie->setStyleSheet(nieuwer ? rood : normaal);
        }
    } else {
        // Without automatic checking, the newest version is shown only when it is above the
        // installed one: 1.4 beside an installed 1.3 appears, while an equal or lower number is
        // shown as unknown.
        LblNieuwsteVersie->setText(p.currentversion.vergelijk(p.version) ? p.currentversion.alsKorteTekst()
                                                                         : Vertaal(u"Onbekend"_s));
        LblNieuwsteVersie->setStyleSheet(normaal);
        LblLblNieuwsteVersie->setStyleSheet(normaal);
    }
    for (QLabel* l : {LblLblNaam, LblLblGeinstalleerd, LblLblNieuwsteVersie, LblNaam, LblGeinstalleerd, LblNieuwsteVersie})
        l->setVisible(true);
    // Without an answer from its server the newest version is unknown: the window says why.
    toonBeschrijving(p, p.geenVerbinding.isEmpty() ? QString() : ClsThreadPlugin::GeenVerbindingMelding({p}));
}

// An edit makes the earlier judgement void, because that belonged to another source. The button
// can be enabled again only by viewing the description of the new text.
void TFrmPluginNieuw::URLChange()
{
    ButInformatie->setEnabled(!URL->text().isEmpty());
    KanInstalleren = false;
    ButToevoegen->setEnabled(false);
    Browser->clear();
}

// Reads the lines of a description from an archive, a loose file or a web address. No value means
// that a local file gave none; an empty list means that the download failed, and then
// m_geenVerbinding holds the host if there was no answer at all. Lines that were read can still
// turn out to be no description, which the caller finds by parsing them.
std::optional<QStringList> TFrmPluginNieuw::LeesBeschrijving(const QString& bron, bool* viaHttps)
{
    if (viaHttps)
        *viaHttps = false;
    m_geenVerbinding.clear();
    // An existing file goes before a web address; text that names no file is taken as an address.
    if (!bron.isEmpty() && IsBestand(bron)) {
        if (isZip(bron)) {
            ClsZipArchief zip;
            if (!zip.openLezen(bron))
                return std::nullopt;
            for (int64_t i = 0; i < zip.aantal(); ++i) {
                // The first entry with this extension decides: if it is too large or cannot be
                // unpacked, the search does not go on to the next one.
                if (!zip.naam(i).toLower().endsWith(u".kplg"_s))
                    continue;
                // The declared size is the archive's word: a description is small.
                if (zip.grootte(i) > uint64_t(MaxBeschrijving)) {
                    ClsLog::Instantie().Waarschuwing(u"Beschrijving in het pakket te groot: "_s + bron);
                    return std::nullopt;
                }
                const ClsTijdelijkeMap map;
                // The unpacked file gets a fixed name in a temporary folder, so the path that the
                // archive gives its entry has no influence on where it lands.
                const QString doel = map.bestandspad(u"beschrijving.kplg"_s);
                if (!map.isGeldig() || zip.pakUitNaar(i, doel) != Uitpakuitslag::Uitgepakt)
                    return std::nullopt;
                QStringList regels;
                LeesRegelsInLijst(doel, regels);
                // A carriage return left at the end of a line would otherwise become part of the
                // value on that line.
                for (QString& r : regels)
                    if (r.endsWith(u'\r'))
                        r.chop(1);
                return regels;
            }
            return std::nullopt;
        }
        // The size is checked before reading, so that a large file picked by mistake is not read
        // into memory.
        if (BestandsGrootte(bron) > uint64_t(MaxBeschrijving))
            return std::nullopt;
        QStringList regels;
        LeesRegelsInLijst(bron, regels);
        for (QString& r : regels)
            if (r.endsWith(u'\r'))
                r.chop(1);
        return regels;
    }
    const QString adres = NsPakketinstallatie::MetSchema(bron);
    ClsHttpClient client;
    ClsHttpClient::Opties opties;
    // The same limit as for files. An answer above it counts as a failed download and not as a
    // missing connection.
    opties.maxBytes = MaxBeschrijving;
    opties.caBestand = instellingen().caBestand;
    const ClsHttpClient::Antwoord antwoord = client.haal(adres.toUtf8(), opties);
    if (!antwoord.gelukt || antwoord.status != 200) {
        // A server that answers with 404 did respond, so the host is not recorded and the user is
        // told that the address holds no description. With no answer, the host is kept for the
        // message about the connection.
        if (!antwoord.gelukt && !antwoord.afgebroken && !antwoord.teGroot)
            m_geenVerbinding = QUrl(adres).host();
        ClsLog::Instantie().Waarschuwing(u"Beschrijving niet gelezen van "_s + adres + u": "_s
                                         + (antwoord.fout.isEmpty() ? u"status "_s + QString::number(antwoord.status) : antwoord.fout));
        return QStringList();
    }
    if (viaHttps)
        *viaHttps = NsPakketinstallatie::IsHttps(adres);
    return splitsRegels(QString::fromUtf8(antwoord.body));
}

// Decides whether an installed entry of exactly the same name may be replaced, and tells the user
// why not. The order of the checks sets the message: automatic updating first, then another
// origin, then the version. With 1.3 installed from the same origin, 1.3 and 1.2 are refused and
// 1.4 passes. A name that is not installed passes at once.
bool TFrmPluginNieuw::VergelijkMetGeinstalleerd(const ClsPlugin& nieuw)
{
    for (const ClsPlugin& geinstalleerd : PluginLijst) {
        if (geinstalleerd.pluginname != nieuw.pluginname)
            continue;
        if (geinstalleerd.checkautoupdate) {
            ShowInformation(nieuw.pluginname + Vertaal(u" is reeds geïnstalleerd en wordt automatisch bijgewerkt."_s));
            return false;
        }
        if (geinstalleerd.versionfile != nieuw.versionfile) {
            ShowError(nieuw.pluginname + u' ' + Vertaal(u"komt van een andere locatie dan de geïnstalleerde versie."_s)
                      + u"\r\n"_s + Vertaal(u"Uit veiligheidsoverweging wordt de geïnstalleerde invoegtoepassing niet overschreven."_s));
            return false;
        }
        if (geinstalleerd.version.gelijk(nieuw.version)) {
            ShowError(nieuw.pluginname + u' ' + nieuw.version.alsKorteTekst() + u' ' + Vertaal(u"is al geïnstalleerd."_s));
            return false;
        }
        if (geinstalleerd.version.vergelijk(nieuw.version)) {
            ShowError(nieuw.pluginname + u' ' + nieuw.version.alsKorteTekst() + u' '
                      + Vertaal(u"is ouder dan de geïnstalleerde versie."_s));
            return false;
        }
        return true;
    }
    return true;
}

// Judges whether the described plug-in may take its folder, from cheap to specific: a usable name,
// the required program version, the installed entry, and last the folder on disk. Apart from an
// unusable name, each refusal comes with a message, so the caller shows none.
bool TFrmPluginNieuw::ControleerInstallatie(const QStringList& regels)
{
    ClsPlugin e;
    e.LeesBeschrijving(regels);
    if (!isMapnaam(e.pluginname))
        return false;
    const ClsProgrammaVersie r = ClsProgrammaVersie::ditProgramma();
    if (e.kestrumversion.vergelijk(r)) {
        ShowError(Vertaal(u"Deze invoegtoepassing is alleen geschikt vanaf Kestrumversie"_s) + u' '
                  + e.kestrumversion.alsKorteTekst());
        return false;
    }
    if (!VergelijkMetGeinstalleerd(e))
        return false;
    // A folder that does not exist yet is free. An existing one may be reused only when a known
    // plug-in with that name and the same author has it; names and authors are compared here
    // without regard to the case of A to Z.
    const QString f = pluginmap() + e.pluginname;
    if (!Bestandsdiensten().isMap(f))
        return true;
    for (const ClsPlugin& p : PluginLijst) {
        if (!gelijkAZ(p.pluginname, e.pluginname))
            continue;
        if (gelijkAZ(p.author, e.author))
            return true;
        ShowError(Vertaal(u"De map"_s) + u' ' + f + u' ' + Vertaal(u"bevat een invoegtoepassing die door iemand anders is gemaakt."_s)
                  + u"\r\n\r\n"_s + Vertaal(u"Hernoem of verwijder deze map om de invoegtoepassing te kunnen installeren."_s));
        return false;
    }
    // Reached when the folder exists but no entry in PluginLijst has its name, so its contents are
    // not known to come from a plug-in.
    ShowError(Vertaal(u"De map"_s) + u' ' + f + u' ' + Vertaal(u"is in gebruik, maar bevat geen invoegtoepassing."_s) + u"\r\n\r\n"_s
              + Vertaal(u"Hernoem of verwijder deze map om de invoegtoepassing te kunnen installeren."_s));
    return false;
}

// Reads the description at bron, shows it, and sets KanInstalleren. GekozenBron records the
// source, and Installeer later works from that instead of from the text in URL.
void TFrmPluginNieuw::BekijkInvoegtoepassing(const QString& bron)
{
    GekozenBron = bron;
    const bool isBestand = !bron.isEmpty() && IsBestand(bron);
    // Viewing a local file records it as chosen by the user, by absolute path so that different
    // spellings of a relative path match. Installeer and BrowserLink consult this set.
    if (isBestand)
        m_gekozenBestanden.insert(QFileInfo(bron).absoluteFilePath());
    bool viaHttps = false;
    const std::optional<QStringList> regels = LeesBeschrijving(bron, &viaHttps);
    ClsPlugin e;
    const bool beschrijving = regels && e.LeesBeschrijving(*regels);
    if (!beschrijving) {
        if (isBestand) {
            ShowInformation(Vertaal(u"Het gekozen bestand bevat geen invoegtoepassing."_s));
        } else if (!m_geenVerbinding.isEmpty()) {
            // No answer is no statement about the address: the user is told what happened.
            const QString melding = Vertaal(u"Er is geen verbinding met"_s) + u' ' + m_geenVerbinding + u". "_s
                + Vertaal(u"Controleer de internetverbinding en het adres en probeer het opnieuw."_s);
            Browser->setHtml(melding.toHtmlEscaped());
            ShowError(melding);
        } else {
            Browser->setHtml(Vertaal(u"Op dit adres staat geen beschrijving van een invoegtoepassing:"_s).toHtmlEscaped()
                             + u" "_s + NsPakketinstallatie::MetSchema(bron).toHtmlEscaped());
        }
        return;
    }
    QString opmerking;
    bool veilig = true;
    // A local file skips these demands, as the user picked it. From the web, three things are
    // needed together: the description came over https, the package address is https, and the
    // digest has 64 characters. If one is missing, the description is still shown, with the reason
    // below it.
    if (!isBestand && !(viaHttps && NsPakketinstallatie::IsHttps(e.download) && e.sha256.size() == 64)) {
        veilig = false;
        opmerking = Vertaal(u"Deze invoegtoepassing kan niet worden geïnstalleerd: de beschrijving en het pakket komen niet beide van een https-adres met een gepubliceerde controlesom (sha256). Download het pakket van de pagina van de maker en kies het bestand hier."_s);
    }
    toonBeschrijving(e, opmerking);
    // The check runs only if the source qualifies, which spares the user a second message about a
    // package that cannot be installed anyway.
    KanInstalleren = veilig && ControleerInstallatie(*regels);
    ButToevoegen->setEnabled(KanInstalleren);
}

// kiesBestand, when set, takes the place of the file dialog. An empty result means cancelled and
// changes nothing.
void TFrmPluginNieuw::ButOpenDialoogClick()
{
    const QString bestand = kiesBestand ? kiesBestand() : QFileDialog::getOpenFileName(this);
    if (bestand.isEmpty())
        return;
    // The text goes first: it fires URLChange, which empties the browser and disables the install
    // button. After the viewing it would wipe the result.
    URL->setText(bestand);
    BekijkInvoegtoepassing(bestand);
}

// The controls that could choose another source are disabled during the installation. ButToevoegen
// is left out of the second loop: a further installation asks for a new viewing.
void TFrmPluginNieuw::ButToevoegenClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget* w : std::initializer_list<QWidget*>{URL, ButOpenDialoog, ButInformatie, ButToevoegen, Tree})
        w->setEnabled(false);
    Installeer(GekozenBron);
    for (QWidget* w : std::initializer_list<QWidget*>{Tree, ButInformatie, ButOpenDialoog, URL})
        w->setEnabled(true);
    KanInstalleren = false;
    QApplication::restoreOverrideCursor();
}

// Installs the plug-in at bron, then rebuilds the list and selects the new entry. The description
// is read again here, so what is installed follows from the source as it is now. A source without
// a readable description ends the method without a message.
void TFrmPluginNieuw::Installeer(const QString& bron)
{
    bool viaHttps = false;
    const std::optional<QStringList> regels = LeesBeschrijving(bron, &viaHttps);
    if (!regels)
        return;
    ClsPlugin e;
    if (!e.LeesBeschrijving(*regels))
        return;
    const QFileInfo info(bron);
    if (!bron.isEmpty() && IsBestand(bron)) {
        // For a local file the name comes from the file and not from the description:
        // "Kaart.v2.zip" gives "Kaart.v2". The file itself serves as the download.
        e.pluginname = info.completeBaseName();
        e.download = bron;
        e.doorGebruikerGekozen = m_gekozenBestanden.contains(info.absoluteFilePath());
    } else if (!viaHttps) {
        // Nothing fetched over plain http is installed.
        e.sha256.clear();
    }
    // Checked once more, because the name may have changed just above and now becomes a folder
    // name.
    if (!isMapnaam(e.pluginname))
        return;
    e.map = pluginmap() + e.pluginname;
    PluginInfoList lijst{e};
    BezigMetInstalleren = true;
    installeerMetVoortgang(lijst);
    LabelPluginNaam->clear();
    // The list holds a copy of e, so the outcome is in lijst; e.installatiefout is not touched by
    // the installation.
    const ClsPlugin& uitslag = lijst.first();
    const bool gelukt = uitslag.installatiefout.isEmpty();
    if (gelukt)
        ShowInformation(e.pluginname + u' ' + Vertaal(u"is geïnstalleerd."_s));
    else
        ShowError(uitslag.installatiefout);
    BezigMetInstalleren = false;
    if (gelukt && e.pluginname == u"Bonus rapporten"_s && menuTaalVernieuwen)
        menuTaalVernieuwen();
    VersiebeheerOpbouwen();
    BoomOpbouwen();
    // The node is looked up by name, because positions may have shifted when the list was
    // refilled. If the name is not found, the selection made by BoomOpbouwen stays.
    for (qsizetype i = 0; i < PluginLijst.size(); ++i)
        if (PluginLijst[i].pluginname == e.pluginname)
            if (QTreeWidgetItem* knoop = KnoopVan(i)) {
                Tree->setCurrentItem(knoop);
                break;
            }
}

// Refills PluginLijst through the thread and blocks until the waiting window closes. The result of
// exec() is not used, so after a cancel the callers rebuild the tree from whatever the list then
// holds.
void TFrmPluginNieuw::VersiebeheerOpbouwen()
{
    ClsThreadOndersteuningPlugin ondersteuning;
    ondersteuning.mappen = huidigeMappen();
    if (ondersteuningInstellen)
        ondersteuningInstellen(ondersteuning);
    // Declared after the thread object and therefore destroyed before it, which matters because
    // the destructor of the dialog may still stop the thread.
    TDlgWachtOpPlugin wacht(this, ondersteuning, Modus, PluginLijst);
    wacht.exec();
}

void TFrmPluginNieuw::Standaardindeling(QObject*)
{
    // The normal state comes first, so that moving and sizing apply to the ordinary window and not
    // to a maximised one.
    setWindowState(Qt::WindowNoState);
    move(140, 140);
    resize(QSize(600, 600).expandedTo(minimumSizeHint()));
}

void TFrmPluginNieuw::Vernieuwen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    VersiebeheerOpbouwen();
    BoomOpbouwen();
    QApplication::restoreOverrideCursor();
}

void TFrmPluginNieuw::ButVerwijderen1Click()
{
    QTreeWidgetItem* knoop = Tree->currentItem();
    if (!knoop || Modus != 2)
        return;
    if (AskYesNo(MitVerwijderen->text() + u'?') != 1)
        return;
    // The position is checked here instead of through PluginVanKnoop, which would turn a wrong
    // position into an entry with default values; nothing may be deleted on the strength of that.
    const qsizetype index = knoop->data(0, IndexRol).toLongLong();
    if (index < 0 || index >= PluginLijst.size())
        return;
    // A copy, since the entry is still needed around the point where PluginLijst is refilled.
    const ClsPlugin p = PluginLijst[index];
    QString reden;
    // On failure reden holds the text for the user, and the list and tree stay as they are.
    if (!NsPakketinstallatie::VerwijderPlugin(p.map, pluginmap(), reden)) {
        ShowError(reden);
        return;
    }
    if (p.pluginname == u"Bonus rapporten"_s && menuTaalVernieuwen)
        menuTaalVernieuwen();
    VersiebeheerOpbouwen();
    BoomOpbouwen();
}

// Updates the selected entry, from the button as well as from the menu. The entry is copied into a
// list of its own, so a failure is read from that copy, and Vernieuwen afterwards reads the real
// state for success and failure alike.
void TFrmPluginNieuw::ButBijwerkenClick()
{
    QTreeWidgetItem* knoop = Tree->currentItem();
    if (!knoop)
        return;
    const ClsPlugin p = PluginVanKnoop(knoop);
    if (p.type == 0) {
        // The program comes from the system's package manager, which checks it; the running
        // program is never replaced from here. Its help and reports install into the user's
        // data folder, like the plug-ins.
        ShowInformation(Vertaal(u"Er is een nieuwe versie van"_s) + u' ' + p.pluginname + u": "_s
                        + p.currentversion.alsKorteTekst() + u". "_s
                        + Vertaal(u"Installeer haar via het pakketbeheer van uw systeem, of download haar van"_s) + u' '
                        + TDlgAutoUpdate::Downloadadres);
        return;
    }
    PluginInfoList lijst{p};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BezigMetInstalleren = true;
    installeerMetVoortgang(lijst);
    BezigMetInstalleren = false;
    QApplication::restoreOverrideCursor();
    if (!lijst.first().installatiefout.isEmpty())
        ShowError(lijst.first().installatiefout);
    else
        ShowInformation(p.pluginname + u' ' + Vertaal(u"is geïnstalleerd."_s));
    Vernieuwen();
}

// Handles each click on a link in the browser. A link with the mark [PLUGIN] points to a plug-in
// and is viewed in this window; other links are opened outside it if they are web addresses, and
// ignored if not.
void TFrmPluginNieuw::BrowserLink(const QUrl& adres)
{
    const QString tekst = adres.toString();
    // The search runs on a copy in capitals, so "[plugin]" is found too. The mark is 8 characters
    // long: found at position 5, the reference begins at 13.
    const qsizetype p = tekst.toUpper().indexOf(u"[PLUGIN]"_s);
    if (p < 0) {
        if (adres.scheme() == u"https"_s || adres.scheme() == u"http"_s)
            NsShell::open(adres);
        return;
    }
    QString verwijzing = tekst.mid(p + 8);
    verwijzing.replace(u"%20"_s, u" "_s);
    // A link may lead to an https address or to a file the user has already viewed. Any other
    // local path is refused, because viewing it would record it as chosen by the user.
    const bool gekozen = m_gekozenBestanden.contains(QFileInfo(verwijzing).absoluteFilePath());
    if (!NsPakketinstallatie::IsHttps(verwijzing) && !gekozen) {
        ClsLog::Instantie().Waarschuwing(u"Koppeling naar een invoegtoepassing genegeerd: "_s + verwijzing);
        return;
    }
    BekijkInvoegtoepassing(verwijzing);
}
