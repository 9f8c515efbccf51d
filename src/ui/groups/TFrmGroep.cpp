/*
 * Shows the groups of the open database in a left grid and, in a right grid, the persons that a
 * set operation yields for the chosen groups. Vul reads the groups into groepen and ends in
 * SelecteerGroep, which through ToonPersonen fills personen; the grids, the status bar, the
 * reports and the exports work from these two vectors. In both grids row 0 is the header and row n
 * stands for element n-1. Ticked groups are the chosen ones, and without ticks the selected rows
 * are. Commands that change groups call Vul afterwards, because the vectors are copies. Closing
 * hides the window, so its ticks and lists outlive a close.
 */
#include "ui/groups/TFrmGroep.h"

#include "platform/ClsDiensten.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/Nslijsthelper.h"
#include "platform/widgets/ClsHintLabel.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "platform/widgets/NsKleuren.h"
#include "reports/ClsRapportIntern.h"
#include "selection/ConditieBeschrijving.h"
#include "selection/NsGroepbewerkingen.h"
#include "selection/NsGroepcommandos.h"
#include "selection/NsGroepoverzicht.h"
#include "selection/NsGroepsledenvolgorde.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmHint.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/database/TDlgNieuwBestand.h"
#include "ui/gedcom/TDlgGedcomExport.h"
#include "ui/groups/TDlgWijzigGroepEigenschappen.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/NsLijsticonen.h"
#include "ui/lists/Privacyvraag.h"
#include "ui/settings/TDlgPrivacyFilter.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ExportBezig.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// Gives null both when there is no database and when there is one that is not open, so a caller
// needs one test. It is asked again in each method and not kept, since the database can be closed
// or replaced while this window stays alive.
ClsDatabase* open()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

// The grid's pictures: 0 a group to be recomputed, 1 a group up to date, 2 and 3 an
// unchecked and a checked box.
QList<QPixmap> groepafbeeldingen()
{
    // The position in this list is the number after "idx:" in the markup of GrdGroepGetDisplText.
    // The red and green dots must therefore come first and the unchecked box before the checked
    // one.
    QList<QPixmap> lijst;
    for (const QColor kleur : {QColor(200, 40, 40), QColor(40, 150, 60)}) {
        QPixmap p(13, 13);
        p.fill(Qt::transparent);
        QPainter s(&p);
        s.setRenderHint(QPainter::Antialiasing);
        s.setBrush(kleur);
        s.setPen(kleur.darker());
        s.drawEllipse(2, 2, 9, 9);
        lijst << p;
    }
    for (const bool aan : {false, true}) {
        QPixmap p(13, 13);
        p.fill(Qt::transparent);
        QPainter s(&p);
        QStyleOptionButton optie;
        optie.rect = QRect(0, 0, 13, 13);
        optie.state = QStyle::State_Enabled | (aan ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &optie, &s);
        lijst << p;
    }
    return lijst;
}

// The picture of a tool button: its sign or short word, drawn small.
QIcon knopbeeld(const QString& teken)
{
    // A sign of one or two characters is drawn at 16 pixels on a 20 wide picture; a longer word
    // such as "GRP" or "KST*" is drawn bold at 9 pixels on one 24 wide. Both fit the 24 by 20 icon
    // size set on ToolBar1.
    QPixmap p(teken.size() <= 2 ? 20 : 24, 20);
    p.fill(Qt::transparent);
    QPainter s(&p);
    QFont f = QApplication::font();
    f.setPixelSize(teken.size() <= 2 ? 16 : 9);
    f.setBold(teken.size() > 2);
    s.setFont(f);
    s.setPen(QApplication::palette().color(QPalette::ButtonText));
    s.drawText(p.rect(), Qt::AlignCenter, teken);
    return QIcon(p);
}

QColor selectiekleur()
{
    return NsKleuren::NaarQColor(Nsinstellingen::PreferencesScreen.ColorSelection);
}

// Section "Group" of the layout file; the values live here between a close and a show.
struct Groepindeling {
    // The same numbers stand as fallbacks in bezoek and as fixed values in Standaardindeling; a
    // change to one belongs in all three.
    int32_t top = 40, links = 40, hoogte = 600, breedte = 600, paneel = 300;
};
Groepindeling& indeling()
{
    // One set for the whole program: leesIndeling fills it from the layout file and bewaarIndeling
    // overwrites it with the window's present measures before writing.
    static Groepindeling waarden;
    return waarden;
}

// One list of keys serves both directions. The ClsIniVelden passed in was made for reading or for
// writing, so the names used by leesIndeling and bewaarIndeling cannot drift apart.
void bezoek(ClsIniVelden& b, Groepindeling& g)
{
    b.sectie(u"Group");
    b.getal(u"ScreenTop", g.top, 40);
    b.getal(u"ScreenLeft", g.links, 40);
    b.getal(u"ScreenHeight", g.hoogte, 600);
    b.getal(u"ScreenWidth", g.breedte, 600);
    // The key has to stay spelled as it is, or widths already stored in a layout file are no
    // longer found.
    b.getal(u"PanleLeftWidth", g.paneel, 300);
}

// ExportBezig for the length of a split-off or export.
struct Exportvlag {
    // A scope guard, so the flag also drops on an early return or an exception. The destructor
    // sets false and not the earlier value, so two of these should not be nested.
    Exportvlag() { Nskestrum::ExportBezig = true; }
    ~Exportvlag() { Nskestrum::ExportBezig = false; }
};

} // namespace

// Without installed callbacks this returns an empty set instead of null, so callers test just the
// one function they want to call. The lookup is done at each call, which lets the callbacks be
// installed after the window was made.
const TFrmGroep::Aanroepen& TFrmGroep::aanroepen()
{
    static const Aanroepen geen;
    const ClsGroepvensterAanroepen* geinstalleerd = Diensten()->groepvensteraanroepen;
    return geinstalleerd != nullptr ? *geinstalleerd : geen;
}

// Builds the widgets first, then the actions, then the signal connections, and fills the lists
// last, when both grids and all buttons that Vul touches exist.
TFrmGroep::TFrmGroep(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    setObjectName(u"FrmGroep"_s);
    setProperty(HelpContextEigenschap, Helpcontext);
    setWindowFlag(Qt::Tool, true);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setIconSize(QSize(24, 20));
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(u"Splitter"_s);
    // Together with the minimum width of 100 on both panes this keeps either grid from being
    // dragged out of sight.
    Splitter->setChildrenCollapsible(false);
    PnlLeft = new QWidget(Splitter);
    PnlLeft->setObjectName(u"PnlLeft"_s);
    PnlLeft->setMinimumWidth(100);
    GrdGroep = new ClsLijstGrid(PnlLeft);
    GrdGroep->setObjectName(u"GrdGroep"_s);
    GrdGroep->zetKolomAantal(2);
    GrdGroep->zetStandaardRijhoogte(18);
    GrdGroep->zetAfbeeldingen(groepafbeeldingen());
    // The grid gets its text through these functions, cell by cell, so after a change in groepen
    // it needs a new row count and a refresh, not new contents. The header uses the same function
    // with row 0.
    GrdGroep->zetCeltekstfunctie([this](int kolom, int rij) { return GrdGroepGetDisplText(kolom, rij); });
    GrdGroep->zetKoptekstfunctie([this](int kolom) { return GrdGroepGetDisplText(kolom, 0); });
    GrdGroep->setContextMenuPolicy(Qt::CustomContextMenu);
    ClsFormulierbouwer(PnlLeft, ClsFormulierbouwer::zonderMarges()).ruim(GrdGroep);
    PnlRight = new QWidget(Splitter);
    PnlRight->setObjectName(u"PnlRight"_s);
    PnlRight->setMinimumWidth(100);
    GrdPersonen = new ClsLijstGrid(PnlRight);
    GrdPersonen->setObjectName(u"GrdPersonen"_s);
    GrdPersonen->zetKolomAantal(1);
    GrdPersonen->zetStandaardRijhoogte(18);
    GrdPersonen->zetAfbeeldingen(NsLijsticonen::Regeliconen());
    GrdPersonen->zetCeltekstfunctie([this](int kolom, int rij) { return GrdPersonenGetDisplText(kolom, rij); });
    GrdPersonen->zetKoptekstfunctie([this](int kolom) { return GrdPersonenGetDisplText(kolom, 0); });
    GrdPersonen->horizontalHeader()->setStretchLastSection(true);
    GrdPersonen->zetKopTerugloop(true);   // the operation's title in full, however narrow the pane
    ClsFormulierbouwer(PnlRight, ClsFormulierbouwer::zonderMarges()).ruim(GrdPersonen);
    Splitter->addWidget(PnlLeft);
    Splitter->addWidget(PnlRight);
    // The right pane has the stretch and the left one has none, so widening the window widens the
    // person list and leaves the group list as it is.
    Splitter->setStretchFactor(1, 1);
    StatusBar = new ClsHtmlStatusbalk(this);
    StatusBar->setObjectName(u"StatusBar"_s);
    // 301 is the default pane width of 300 plus 1, the same sum that Opmaak makes later from the
    // real width.
    StatusBar->zetPanelen({301, -1});
    {
        ClsFormulierbouwer b(this, ClsFormulierbouwer::zonderMarges());
        b.breedRij({ToolBar1}, 0);
        b.ruim(Splitter);
        b.breedRij({StatusBar}, 0);
    }
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true});
    PopGroep = new QMenu(this);
    PopGroep->setObjectName(u"PopGroep"_s);
    // Adds its actions to ToolBar1 and PopGroep, so both must exist before this call.
    maakActies();
    resize(600, 600);
    Construeer();
    m_hint = new TFrmHint(this);

    connect(GrdGroep, &ClsLijstGrid::selectieVeranderd, this, [this] {
        // The flag is off while SelecteerGroep changes the selection itself and while a key is
        // down; without it each of those steps would compute the person list again.
        if (m_selectieActief)
            ToonPersonen();
    });
    connect(GrdGroep, &ClsLijstGrid::celGeklikt, this, [this](int kolom, int rij) {
        // A click in the tick column changes ticks, with Shift those of all groups. The row test
        // keeps out the header and the blank row that an empty list shows.
        if (kolom == 0 && rij >= 1 && size_t(rij) <= groepen.size())
            GrdGroepCheckBoxClick(rij, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    connect(GrdGroep, &ClsLijstGrid::celDubbelGeklikt, this, [this](int kolom, int) {
        // With ticks present a double click does nothing, since the row under the mouse need not
        // be one of the ticked groups.
        if (kolom != 0 && AantalAangevinkt() == 0)
            ButWijzigClick();
    });
    // From key press to release the selection can move without the person list following; the
    // release fills it for the row where the selection ended. With no groups the flag stays off.
    connect(GrdGroep, &ClsLijstGrid::toetsNeer, this, [this](QKeyEvent*) { m_selectieActief = false; });
    connect(GrdGroep, &ClsLijstGrid::toetsOp, this, [this](QKeyEvent*) {
        m_selectieActief = !groepen.empty();
        ToonPersonen();
    });
    connect(GrdGroep, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punt) { PopGroep->popup(GrdGroep->viewport()->mapToGlobal(punt)); });
    connect(GrdPersonen, &ClsLijstGrid::celDubbelGeklikt, this, [this] { GrdPersonenDblClick(); });
    connect(GrdPersonen, &ClsLijstGrid::toetsNeer, this, [this](QKeyEvent* toets) {
        if (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter)
            GrdPersonenDblClick();
    });
    connect(GrdPersonen, &ClsLijstGrid::toetsOp, this, [this](QKeyEvent* toets) {
        // Handled on release, when the grid has already moved its current row; on the press
        // VolgPersoon could still read the old one.
        switch (toets->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home:
        case Qt::Key_End:
            VolgPersoon();
            break;
        default: break;
        }
    });
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { Opmaak(); });

    ButVereniging->setChecked(true);
    Vul(0);
    WisVinkjes();
    ButVereniging->setChecked(true);
    ZetKnoppen();
}

TFrmGroep::~TFrmGroep()
{
    // The idle service may still hold a callback that captures this window; it must be gone before
    // the window is.
    ClsIdleDienst::Instantie().Afmelden(this);
}

// Makes one action and leaves its place to the caller. An empty hint marks a menu item, which gets
// no picture. A null opdracht leaves the action unconnected, as the four mode buttons need:
// maakActies connects those to ZetBewerking with their own number.
QAction* TFrmGroep::actie(const QString& naam, const QString& hint, const QString& teken, void (TFrmGroep::*opdracht)())
{
    auto* a = new QAction(teken, this);
    if (!hint.isEmpty())
        a->setIcon(knopbeeld(teken));
    a->setObjectName(naam);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    if (opdracht != nullptr)
        connect(a, &QAction::triggered, this, [this, opdracht] { (this->*opdracht)(); });
    return a;
}

// Every command of the window is bound here, the buttons and the menu items alike.
void TFrmGroep::maakActies()
{
    ButLijstGroep = actie(u"ButLijstGroep"_s, u"Overzicht groepen"_s, u"GRP"_s, &TFrmGroep::ButLijstGroepClick);
    ButLijstPersonen =
        actie(u"ButLijstPersonen"_s, u"Overzicht personen"_s, u"PRS"_s, &TFrmGroep::ButLijstPersonenClick);
    ButSplitst = actie(u"ButSplitst"_s, u"Bewaar als nieuw stamboombestand"_s, u"KST"_s, &TFrmGroep::ButSplitstClick);
    ButGedcom = actie(u"ButGedcom"_s, u"Bewaar als nieuw GEDCOM-bestand"_s, u"GED"_s, &TFrmGroep::ButGedcomClick);
    ButVereniging = actie(u"ButVereniging"_s, u"Toon personen in geselecteerde groepen"_s, u"∪"_s, nullptr);
    ButDoorsnede = actie(u"ButDoorsnede"_s, u"Toon personen die in alle geselecteerde groepen voorkomen"_s, u"∩"_s, nullptr);
    ButSymmetrischVerschil = actie(u"ButSymmetrischVerschil"_s,
                                   u"Toon personen die slechts in één van de geselecteerde groepen voorkomen"_s, u"⊕"_s,
                                   nullptr);
    ButComplement =
        actie(u"ButComplement"_s, u"Toon personen die in geen van de geselecteerde groepen voorkomen"_s, u"∁"_s, nullptr);
    // The numbers are the operation codes kept in Groepsbewerking and passed to
    // NsGroepbewerkingen: 3 union, 1 intersection, 2 in exactly one group, 0 in none. ZetBewerking
    // has the same table, and the two must agree.
    const std::pair<QAction*, int32_t> modi[] = {{ButVereniging, 3}, {ButDoorsnede, 1}, {ButSymmetrischVerschil, 2},
                                                 {ButComplement, 0}};
    for (const auto& [knop, nummer] : modi) {
        knop->setCheckable(true);
        // Connected to triggered, which Qt sends for a user's click but not for setChecked.
        // ModusKnoppenUit and ZetBewerking can therefore set the check marks without starting an
        // operation.
        connect(knop, &QAction::triggered, this, [this, n = nummer] { ZetBewerking(n); });
    }
    ButRefresh = actie(u"ButRefresh"_s, u"Vernieuwen"_s, u"↻"_s, &TFrmGroep::ButRefreshClick);
    ButNieuw = actie(u"ButNieuw"_s, u"Groep toevoegen..."_s, u"+"_s, &TFrmGroep::ButNieuwClick);
    ButWijzig = actie(u"ButWijzig"_s, u"Groepeigenschappen..."_s, u"✎"_s, &TFrmGroep::ButWijzigClick);
    ButKopieer = actie(u"ButKopieer"_s, u"Geselecteerde groepen kopiëren..."_s, u"⊞"_s, &TFrmGroep::ButKopieerClick);
    ButVerwijder = actie(u"ButVerwijder"_s, u"Groep verwijderen..."_s, u"✕"_s, &TFrmGroep::ButVerwijderClick);
    for (QAction* a : {ButLijstGroep, ButLijstPersonen})
        ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction* a : {ButSplitst, ButGedcom})
        ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction* a : {ButVereniging, ButDoorsnede, ButSymmetrischVerschil, ButComplement})
        ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction* a : {ButRefresh, ButNieuw, ButWijzig, ButKopieer, ButVerwijder})
        ToolBar1->addAction(a);

    Nieuwegroep1 = actie(u"Nieuwegroep1"_s, QString(), u"Nieuwe groep..."_s, &TFrmGroep::ButNieuwClick);
    MitGroepEigenschappen =
        actie(u"MitGroepEigenschappen"_s, QString(), u"Groepeigenschappen..."_s, &TFrmGroep::ButWijzigClick);
    MitGroepKopieren = actie(u"MitGroepKopieren"_s, QString(), u"Groep kopiëren..."_s, &TFrmGroep::ButKopieerClick);
    MitGroepVerwijderen =
        actie(u"MitGroepVerwijderen"_s, QString(), u"Groep verwijderen..."_s, &TFrmGroep::ButVerwijderClick);
    MitRefresh = actie(u"MitRefresh"_s, QString(), u"Vernieuwen"_s, &TFrmGroep::ButRefreshClick);
    MitRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    MitRefresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut works through the widget its action was added to; in the popup menu alone F5
    // would not reach the window. A disabled action ignores its shortcut, so the state ZetKnoppen
    // gives MitRefresh also decides whether F5 works.
    addAction(MitRefresh);
    MitLijstGroep = actie(u"MitLijstGroep"_s, QString(), u"Overzicht groepen..."_s, &TFrmGroep::ButLijstGroepClick);
    MitLijstPersonen = actie(u"MitLijstPersonen"_s, QString(), u"Overzicht personen..."_s, &TFrmGroep::ButLijstPersonenClick);
    MitSplits = actie(u"MitSplits"_s, QString(), u"Bewaar als nieuw stamboombestand..."_s, &TFrmGroep::ButSplitstClick);
    MitGEDCOM = actie(u"MitGEDCOM"_s, QString(), u"Bewaar als nieuw GEDCOM-bestand..."_s, &TFrmGroep::ButGedcomClick);
    for (QAction* a : {Nieuwegroep1, MitGroepEigenschappen, MitGroepKopieren, MitGroepVerwijderen, MitRefresh})
        PopGroep->addAction(a);
    PopGroep->addSeparator();
    for (QAction* a : {MitLijstGroep, MitLijstPersonen, MitSplits, MitGEDCOM})
        PopGroep->addAction(a);
}

// Keeps to one window by looking it up in VensterRegister under Vensterlijstsoort. With maken
// false the result can be null, which lets a caller reach an existing window without creating one.
TFrmGroep* TFrmGroep::Instantie(QWidget* eigenaar, bool maken)
{
    if (const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort))
        if (auto* venster = qobject_cast<TFrmGroep*>(gevonden->venster))
            return venster;
    if (!maken)
        return nullptr;
    auto* venster = new TFrmGroep(eigenaar);
    VensterRegister.voegRecordToe({Vensterlijstsoort, venster});
    // Without this the register would go on handing out a pointer to a deleted window. The signal
    // comes from the QObject destructor, when the TFrmGroep part is already gone, so the handler
    // must not use the window; it needs just the constant.
    QObject::connect(venster, &QObject::destroyed, [] { VensterRegister.verwijderRecord(Vensterlijstsoort); });
    return venster;
}

// Also serves a window that is already visible: it is refilled, brought to the front and
// activated. A groepId of 0 selects the first group, and a null vensterlijst leaves the one set
// earlier in place.
TFrmGroep* TFrmGroep::Openen(QWidget* eigenaar, uint32_t groepId, TFrmVensters* vensterlijst)
{
    TFrmGroep* venster = Instantie(eigenaar, true);
    if (vensterlijst != nullptr)
        venster->Vensterlijst = vensterlijst;
    venster->Vul(groepId);
    venster->show();
    venster->raise();
    venster->activateWindow();
    return venster;
}

// ---- Filling

void TFrmGroep::Vul(uint32_t groepId)
{
    ClsDatabase* db = open();
    // Without an open database the list becomes empty and the rest still runs, so the grids and
    // the status bar are cleared too.
    groepen = db != nullptr ? db->gesorteerdeGroepen() : std::vector<ClsGroepRecord>();
    // A tick of a group that is gone goes with it.
    std::erase_if(m_vinkjes, [this](uint32_t id) {
        // Ticks are kept by group id and not by row, so they survive a refill in another order.
        // Ids without a group must go, or AantalAangevinkt would count ticks that no row can show
        // and IsGroepGekozen would then ignore the selection.
        return std::none_of(groepen.begin(), groepen.end(), [id](const ClsGroepRecord& g) { return g.Id == id; });
    });
    // One header row plus at least one row below it: five groups give 6 rows, none gives 2. The
    // display functions return empty text for that spare row.
    GrdGroep->zetRijAantal(std::max<int>(1, int(groepen.size())) + 1);
    GrdGroep->ververs();
    ZetStatus();
    SelecteerGroep(groepId);
}

// Selects one group and fills the person list once. Id 0 stands for the first group. An id that is
// not in the list leaves the selection and the persons as they were, but turns the reaction to
// selection changes back on.
void TFrmGroep::SelecteerGroep(uint32_t groepId)
{
    m_selectieActief = false;
    if (groepen.empty()) {
        personen.clear();
        GrdPersonen->zetRijAantal(2);
        GrdPersonen->ververs();
        ZetStatus();
        ZetKnoppen();
        return;
    }
    if (groepId == 0)
        groepId = groepen.front().Id;
    const auto plek = std::find_if(groepen.begin(), groepen.end(), [&](const ClsGroepRecord& g) { return g.Id == groepId; });
    m_selectieActief = true;
    if (plek == groepen.end())
        return;
    const int rij = int(plek - groepen.begin()) + 1;
    // Clearing and selecting can each report a change, which would compute the persons for a
    // half-changed selection. The flag holds that back until the one call to ToonPersonen below.
    m_selectieActief = false;
    GrdGroep->wisSelectie();
    GrdGroep->selecteerRijen(rij, rij);
    GrdGroep->zetHuidigeRij(rij);
    m_selectieActief = true;
    ToonPersonen();
}

// Returns copies in the order of the rows, so the result stays usable while a command refills
// groepen.
std::vector<ClsGroepRecord> TFrmGroep::gekozenGroepen() const
{
    std::vector<ClsGroepRecord> gekozen;
    for (int rij = 1; rij <= int(groepen.size()); ++rij)
        if (IsGroepGekozen(rij))
            gekozen.push_back(groepen[size_t(rij - 1)]);
    return gekozen;
}

QString TFrmGroep::groepenvraag(const QString& vraag, const std::vector<ClsGroepRecord>& lijst) const
{
    ClsDatabase* db = open();
    QString tekst = vraag + u"\n"_s;
    // A screenful; the rest is counted.
    constexpr size_t Getoond = 20;
    // With 25 groups the question lists 20 names and closes with a line that counts the other 5.
    for (size_t i = 0; db != nullptr && i < lijst.size() && i < Getoond; ++i)
        tekst += u"\n- "_s + db->groepteksten.geefTekst(lijst[i].NaamId);
    if (lijst.size() > Getoond)
        tekst += u"\n- "_s + Vertaal(u"en nog %1"_s).arg(lijst.size() - Getoond);
    return tekst;
}

// Applies the current operation to the chosen groups and shows the outcome. Without an open
// database, or with one that holds no persons, it returns before touching anything, so the buttons
// are not updated either.
void TFrmGroep::ToonPersonen()
{
    ClsDatabase* db = open();
    if (db == nullptr || db->personen.aantal() == 0)
        return;
    GrdPersonen->wisSelectie();
    std::vector<uint32_t> nieuw;
    // The result goes into a separate vector and replaces personen only on success; a failed
    // operation leaves the earlier list standing.
    if (NsGroepbewerkingen::Bewerking(*db, Groepsbewerking, gekozenGroepen(), nieuw))
        personen = std::move(nieuw);
    GrdPersonen->zetRijAantal(std::max<int>(1, int(personen.size())) + 1);
    GrdPersonen->ververs();
    // The header holds the title of the operation, which may have changed along with the rows.
    GrdPersonen->verversKop();
    ZetStatus();
    ZetKnoppen();
}

// Refills both lists after a change in the data while keeping the user's place: the same group,
// the same person or the nearest one after it, at the same height in the grid.
void TFrmGroep::ToonGroepRij()
{
    ClsDatabase* db = open();
    if (db == nullptr || Nskestrum::NietBewaren || groepen.empty())
        return;
    // Row, top row and person id must be read before Vul, which replaces personen and clears the
    // selection.
    const int oudeRij = GrdPersonen->huidigeRij();
    const int oudeBoven = GrdPersonen->bovensteRij();
    uint32_t onthouden = 0;
    if (oudeRij >= 1 && size_t(oudeRij) <= personen.size())
        onthouden = personen[size_t(oudeRij - 1)];
    const int groepsrij = GrdGroep->huidigeRij();
    // The id is taken from the old list before Vul replaces it, so the group is found again even
    // if its row moved; without a valid current row 0 asks for the first group.
    Vul(groepsrij >= 1 && size_t(groepsrij) <= groepen.size() ? groepen[size_t(groepsrij - 1)].Id : 0);
    if (onthouden == 0 || personen.empty())
        return;
    int nieuweRij = 0;
    // The cheap case first: if the person is still on the same row, no search is needed.
    if (size_t(oudeRij) <= personen.size() && personen[size_t(oudeRij - 1)] == onthouden) {
        nieuweRij = oudeRij;
    } else {
        const auto plek = std::find(personen.begin(), personen.end(), onthouden);
        if (plek != personen.end()) {
            nieuweRij = int(plek - personen.begin()) + 1;
        } else if (db->personen.bevat(onthouden)) {
            // Gone from the list: the person that now follows it in the member order.
            std::vector<uint32_t> metOnthouden = personen;
            // The missing person is added to a copy and sorted in; its index there is the index in
            // personen of the one that follows. With 4, 9, 7 in member order and 5 belonging after
            // 4, the copy becomes 4, 5, 9, 7: index 1, so row 2, person 9. This relies on personen
            // being in member order. If the person sorts last, nobody follows and no row is
            // selected.
            metOnthouden.push_back(onthouden);
            NsGroepsledenvolgorde::SorteerIds(*db, metOnthouden);
            const auto plaats = std::find(metOnthouden.begin(), metOnthouden.end(), onthouden);
            const auto index = size_t(plaats - metOnthouden.begin());
            if (index < personen.size())
                nieuweRij = int(index) + 1;
        }
    }
    if (nieuweRij >= 1) {
        GrdPersonen->selecteerRijen(nieuweRij, nieuweRij);
        GrdPersonen->zetHuidigeRij(nieuweRij);
        // Keeps the row at its old distance from the top: old row 14 with top row 10 and new row
        // 20 gives 20 + 10 - 14 = 16. The minimum keeps the top from passing the row itself when
        // the old row had been scrolled out above, and the maximum keeps it off the header.
        GrdPersonen->zetBovensteRij(std::max(1, std::min(nieuweRij, nieuweRij + oudeBoven - oudeRij)));
    }
}

// The second panel counts the persons listed as the result of the operation, so it need not match
// the member counts shown behind the group names.
void TFrmGroep::ZetStatus()
{
    StatusBar->zetPaneeltekst(0, QString());
    StatusBar->zetPaneeltekst(0, Vertaal(u"Groepen"_s) + u": "_s + QString::number(groepen.size()));
    StatusBar->zetPaneeltekst(1, QString());
    StatusBar->zetPaneeltekst(1, Vertaal(u"Personen"_s) + u": "_s + QString::number(personen.size()));
}

// Fits the columns and the first status panel to the two panes; showing, resizing and moving the
// splitter all lead here. The name column gets the pane width less 25, of which 20 is for the tick
// column: 275 in a pane of 300. Below 40 the columns do not shrink further.
void TFrmGroep::Opmaak()
{
    GrdGroep->zetKolombreedte(0, 20);
    GrdGroep->zetKolombreedte(1, std::max(40, PnlLeft->width() - 25));
    GrdPersonen->zetKolombreedte(0, std::max(40, PnlRight->width() - 5));
    if (QWidget* paneel = StatusBar->paneel(0))
        paneel->setFixedWidth(PnlLeft->width() + 1);
    ZetStatus();
}

bool TFrmGroep::IsAangevinkt(int rij) const
{
    return rij >= 1 && size_t(rij) <= groepen.size() && m_vinkjes.contains(groepen[size_t(rij - 1)].Id);
}

void TFrmGroep::ZetVinkje(int rij, bool aan)
{
    if (rij < 1 || size_t(rij) > groepen.size())
        return;
    if (aan)
        m_vinkjes.insert(groepen[size_t(rij - 1)].Id);
    else
        m_vinkjes.erase(groepen[size_t(rij - 1)].Id);
}

// Can return the size of the id set because Vul drops the ids of vanished groups, so the number
// equals the ticked rows.
int TFrmGroep::AantalAangevinkt() const
{
    if (groepen.empty())
        return 0;
    return int(m_vinkjes.size());
}

// One tick is enough to set the selection aside: with row 2 ticked and row 5 selected, row 2 is
// chosen and row 5 is not.
bool TFrmGroep::IsGroepGekozen(int rij) const
{
    if (groepen.empty() || rij < 1 || size_t(rij) > groepen.size())
        return false;
    if (AantalAangevinkt() > 0)
        return IsAangevinkt(rij);
    return GrdGroep->isGeselecteerd(rij);
}

void TFrmGroep::ModusKnoppenUit()
{
    for (QAction* knop : {ButVereniging, ButDoorsnede, ButSymmetrischVerschil, ButComplement})
        knop->setChecked(false);
}

// Takes the selection colour back from grey to normal, since the selection decides again once no
// tick is left. The person list is not refilled here; ButNieuwClick and ButKopieerClick call Vul
// after it for that.
void TFrmGroep::WisVinkjes()
{
    m_vinkjes.clear();
    GrdGroep->zetSelectieKleur(selectiekleur());
    GrdGroep->ververs();
    ModusKnoppenUit();
}

// Derives the state of the buttons and menu items from the lists, the ticks, the selection and
// whether writing is allowed. It must run after any of those change; ToonPersonen ends with it.
void TFrmGroep::ZetKnoppen()
{
    const bool alleenLezen = ClsBestandbasis::schrijfwachtHoudtTegen() || AlleenLezenModus;
    const bool heeftGroepen = !groepen.empty();
    const bool heeftPersonen = !personen.empty();
    const int geselecteerd = heeftGroepen ? GrdGroep->aantalGeselecteerd() : 0;
    const int aangevinkt = AantalAangevinkt();
    // True as soon as one chosen group is out of date; groups outside the choice do not enable the
    // refresh.
    bool herberekenen = false;
    for (int rij = 1; rij <= int(groepen.size()); ++rij)
        if (IsGroepGekozen(rij) && groepen[size_t(rij - 1)].herberekenen())
            herberekenen = true;
    ButNieuw->setEnabled(!alleenLezen);
    Nieuwegroep1->setEnabled(!alleenLezen);
    ButLijstGroep->setEnabled(heeftGroepen);
    ButWijzig->setEnabled(!alleenLezen && heeftGroepen && geselecteerd == 1 && aangevinkt <= 1);
    MitGroepEigenschappen->setEnabled(heeftGroepen && geselecteerd == 1 && aangevinkt <= 1);
    ButVerwijder->setEnabled(!alleenLezen && heeftGroepen);
    MitGroepVerwijderen->setEnabled(!alleenLezen && heeftGroepen);
    ButKopieer->setEnabled(!alleenLezen && heeftGroepen && geselecteerd >= 1);
    MitGroepKopieren->setEnabled(ButKopieer->isEnabled());
    // The operations depend on ticks, not on selected rows. Intersection and symmetric difference
    // need two: for a single group both would give just its members, as the union does.
    ButVereniging->setEnabled(heeftGroepen && aangevinkt >= 1);
    ButComplement->setEnabled(heeftGroepen && aangevinkt >= 1);
    ButSymmetrischVerschil->setEnabled(heeftGroepen && aangevinkt >= 2);
    ButDoorsnede->setEnabled(heeftGroepen && aangevinkt >= 2);
    ButRefresh->setEnabled(heeftGroepen && herberekenen);
    MitRefresh->setEnabled(!alleenLezen && ButRefresh->isEnabled());
    for (QAction* a : {ButLijstPersonen, ButSplitst, ButGedcom, MitSplits, MitGEDCOM, MitLijstGroep, MitLijstPersonen})
        a->setEnabled(heeftPersonen);
    if (!heeftGroepen || aangevinkt == 0) {
        ModusKnoppenUit();
    } else if (aangevinkt == 1 && !ButComplement->isChecked() && !ButVereniging->isChecked()) {
        ModusKnoppenUit();
        ButVereniging->setChecked(true);
        GrdPersonen->ververs();
    }
    // The export pictures say whether the privacy filter is on.
    const bool filter = Nsinstellingen::PreferencesPrivacy.Active;
    ButSplitst->setIcon(knopbeeld(filter ? u"KST*"_s : u"KST"_s));
    ButGedcom->setIcon(knopbeeld(filter ? u"GED*"_s : u"GED"_s));
}

QString TFrmGroep::GrdGroepGetDisplText(int kolom, int rij) const
{
    if (groepen.empty())
        return QString();
    // Comes after the test for an empty list, so without groups the header is blank as well.
    if (rij == 0)
        return kolom == 1 ? Vertaal(u"Groep"_s) : QString();
    if (size_t(rij) > groepen.size())
        return QString();
    if (kolom == 0)
        return IsAangevinkt(rij) ? u"<IMG src=\"idx:3\">"_s : u"<IMG src=\"idx:2\">"_s;
    ClsDatabase* db = open();
    if (db == nullptr)
        return QString();
    const ClsGroepRecord& g = groepen[size_t(rij - 1)];
    // The cell is markup, so the name is escaped to keep a character such as < from being read as
    // a tag. The number between brackets is the count of stored links for this group, so an
    // out-of-date group, with picture 0, shows the count of its last computation.
    return u"<FONT>"_s + (g.herberekenen() ? u"<IMG src=\"idx:0\">"_s : u"<IMG src=\"idx:1\">"_s)
        + Nsstringtool::TextToHtml(db->groepteksten.geefTekst(g.NaamId)) + u" ("_s
        + QString::number(db->groepkoppelingen.aantalMetSleutel(g.Id, Joinsoort::Groep)) + u")"_s + u"</FONT>"_s;
}

QString TFrmGroep::GrdPersonenGetDisplText(int kolom, int rij) const
{
    if (kolom != 0)
        return QString();
    // Answered before the database is asked for, so the title also stands above an empty list.
    if (rij == 0)
        return Vertaal(NsGroepbewerkingen::Bewerkingstitel(Groepsbewerking));
    ClsDatabase* db = open();
    if (db == nullptr || rij < 1 || size_t(rij) > personen.size())
        return QString();
    // The person is read when the cell is drawn, so a changed name appears after a refresh of the
    // grid without a new person list. The closing FONT tag below counts on FontColor to have
    // opened one.
    const ClsPersoonRecord p = db->kopieerPersoon(personen[size_t(rij - 1)]);
    return Nslijsthelper::FontColor(p) + Nsstringtool::TextToHtml(db->persoonWeergavenaam(p, true, false))
        + Nslijsthelper::PersonLine(p, false) + u"</FONT>"_s;
}

// Builds the hint from the group's name and then a line for each rule. A rule about a person
// starts with that person's name and a colon, as its description would not say whom it concerns.
QString TFrmGroep::Groephint(int rij) const
{
    ClsDatabase* db = open();
    if (db == nullptr || rij < 1 || size_t(rij) > groepen.size())
        return QString();
    const ClsGroepRecord& g = groepen[size_t(rij - 1)];
    QString tekst = db->groepteksten.geefTekst(g.NaamId) + u"\r\n"_s;
    for (const ClsConditieRecord& regel : db->groepLijstQuery(g.Id)) {
        if (regel.Soort == ClsConditieRecord::Persoonconditie) {
            const ClsPersoonRecord p = db->leesPersoon(uint32_t(regel.PersoonId));
            tekst += db->persoonWeergavenaam(p, false, false) + u": "_s;
        }
        tekst += ConditieBeschrijving(regel) + u"\r\n"_s;
    }
    return tekst;
}

// ---- Commands

void TFrmGroep::HerberekenGroep(uint32_t groepId)
{
    ClsDatabase* db = open();
    if (db == nullptr)
        return;
    NsGroepcommandos::HerberekenGroep(*db, groepId, this);
    // The records in groepen still carry the old state, so they are read again; the recomputed
    // group is also selected. ButRefreshClick has to allow for both effects.
    Vul(groepId);
    GrdGroep->ververs();
}

void TFrmGroep::ButNieuwClick()
{
    ClsDatabase* db = open();
    if (db == nullptr || ClsBestandbasis::schrijfwachtHoudtTegen())
        return;
    std::vector<ClsConditieRecord> regels;
    TDlgWijzigGroepEigenschappen dialoog(this, nullptr, &regels);
    if (dialoog.exec() == QDialog::Accepted && dialoog.groep.Id != 0) {
        // Old ticks would outrank the selection, and then the persons shown would not be those of
        // the new group that Vul selects.
        WisVinkjes();
        const uint32_t id = dialoog.groep.Id;
        Vul(id);
        HerberekenGroep(id);
    }
    VensterVerversen();
}

void TFrmGroep::ButWijzigClick()
{
    ClsDatabase* db = open();
    const int rij = GrdGroep->huidigeRij();
    if (db == nullptr || groepen.empty() || rij < 1 || size_t(rij) > groepen.size())
        return;
    // The record is read again from the database because the copy in the list may be outdated; an
    // id of 0 means the group no longer exists.
    ClsGroepRecord groep = db->groepOpId(groepen[size_t(rij - 1)].Id);
    if (groep.Id == 0)
        return;
    std::vector<ClsConditieRecord> regels = db->groepLijstQuery(groep.Id);
    {
        TDlgWijzigGroepEigenschappen dialoog(this, &groep, &regels);
        // The dialog closes with OK only when the rules changed, so a change of name alone does
        // not lead to a recomputation. The call to Vul below picks up the new name in that case.
        if (dialoog.exec() == QDialog::Accepted)
            HerberekenGroep(groep.Id);
    }
    Vul(groep.Id);
    VensterVerversen();
}

void TFrmGroep::ButKopieerClick()
{
    ClsDatabase* db = open();
    const int rij = GrdGroep->huidigeRij();
    if (db == nullptr || groepen.empty() || rij < 1 || size_t(rij) > groepen.size())
        return;
    if (const int8_t antwoord = AskQuestion(groepenvraag(Vertaal(u"Geselecteerde groepen kopiëren?"_s), gekozenGroepen()));
        antwoord != Antwoord::Ja && antwoord != 1)
        return;
    uint32_t eerste = 0;
    for (const ClsGroepRecord& g : gekozenGroepen()) {
        const uint32_t nieuw = NsGroepcommandos::KopieerGroep(*db, g, this);
        // Remembers the first copy that got an id, so that Vul can select it. If no copy was made
        // the value stays 0 and the first group is selected.
        if (eerste == 0)
            eerste = nieuw;
    }
    WisVinkjes();
    Vul(eerste);
    VensterVerversen();
}

void TFrmGroep::ButVerwijderClick()
{
    ClsDatabase* db = open();
    const int rij = GrdGroep->huidigeRij();
    if (db == nullptr || groepen.empty() || rij < 1 || size_t(rij) > groepen.size())
        return;
    // The ticked groups, else the one of the current row: the groups the delete takes.
    std::vector<ClsGroepRecord> weg;
    // Does not use IsGroepGekozen, because without ticks just the current row is deleted: with
    // rows 2 to 4 selected and 4 current, only the group on row 4 goes. The list is made before
    // the question, so the question names exactly the groups that will go.
    for (int r = 1; r <= int(groepen.size()); ++r)
        if (AantalAangevinkt() > 0 ? IsAangevinkt(r) : r == rij)
            weg.push_back(groepen[size_t(r - 1)]);
    if (AskYesNo(groepenvraag(Vertaal(u"Geselecteerde groepen verwijderen?"_s), weg)) != 1)
        return;
    bool gelukt = true;
    if (AantalAangevinkt() > 0) {
        // The ticked groups go from the disk together.
        ClsBewerkingsblok blok(*db);
        // The call stands before the && on purpose: with gelukt first, one failure would skip the
        // deletion of all groups after it. The same holds for voltooi below, which must run
        // whatever happened in the loop.
        for (const ClsGroepRecord& g : weg)
            gelukt = db->verwijderGroep(g.Id) && gelukt;
        gelukt = blok.voltooi() && gelukt;
        GrdGroep->zetSelectieKleur(selectiekleur());
    } else {
        gelukt = db->verwijderGroep(groepen[size_t(rij - 1)].Id);
    }
    if (!gelukt)
        ShowError(Vertaal(u"Niet alle groepen zijn verwijderd."_s));
    // Done after a failure too: Vul then shows which groups are really left, and those that remain
    // lose their tick.
    m_vinkjes.clear();
    Vul(0);
    VensterVerversen();
}

void TFrmGroep::ButRefreshClick()
{
    // The ids are collected first because HerberekenGroep calls Vul, which replaces groepen and
    // moves the selection to the group just done. Testing the rows during that loop would lose the
    // later ones when the selection makes the choice.
    std::vector<uint32_t> ids;
    for (int rij = 1; rij <= int(groepen.size()); ++rij)
        if (IsGroepGekozen(rij) && groepen[size_t(rij - 1)].herberekenen())
            ids.push_back(groepen[size_t(rij - 1)].Id);
    for (const uint32_t id : ids)
        HerberekenGroep(id);
    GrdGroep->ververs();
    ToonPersonen();
    VensterVerversen();
}

void TFrmGroep::ZetBewerking(int32_t bewerking)
{
    const std::pair<QAction*, int32_t> modi[] = {{ButVereniging, 3}, {ButDoorsnede, 1}, {ButSymmetrischVerschil, 2},
                                                 {ButComplement, 0}};
    // Makes the four buttons exclusive. A click on the button that was already on has switched it
    // off by now, and this loop switches it on again, so the operation is repeated and not left
    // without a mark.
    for (const auto& [knop, nummer] : modi)
        knop->setChecked(nummer == bewerking);
    Groepsbewerking = bewerking;
    ToonPersonen();
}

void TFrmGroep::GrdGroepCheckBoxClick(int rij, bool metShift)
{
    if (groepen.empty() || rij < 1 || size_t(rij) > groepen.size())
        return;
    // The clicked row decides the new state, and with Shift all rows take it: if row 3 was
    // unticked, everything becomes ticked, whatever the other rows were.
    const bool aan = !IsAangevinkt(rij);
    if (metShift) {
        for (int r = 1; r <= int(groepen.size()); ++r)
            ZetVinkje(r, aan);
    } else {
        ZetVinkje(rij, aan);
    }
    if (AantalAangevinkt() > 0) {
        // With ticks the selection no longer decides which persons are shown, and the button
        // colour makes it less prominent.
        GrdGroep->zetSelectieKleur(QGuiApplication::palette().color(QPalette::Button));
    } else {
        GrdGroep->zetSelectieKleur(selectiekleur());
        ModusKnoppenUit();
    }
    GrdGroep->ververs();
    // ToonPersonen also calls this at its end, but not when it returns early, and the buttons must
    // follow the ticks in that case too.
    ZetKnoppen();
    ToonPersonen();
}

void TFrmGroep::GrdPersonenDblClick()
{
    const int rij = GrdPersonen->huidigeRij();
    // The range test also covers the spare row of an empty list. Double click and Enter pass true
    // here, while moving with the arrow keys goes through VolgPersoon, which passes false.
    if (rij >= 1 && size_t(rij) <= personen.size() && aanroepen().gaNaarPersoon)
        aanroepen().gaNaarPersoon(personen[size_t(rij - 1)], true);
}

void TFrmGroep::VolgPersoon()
{
    const int rij = GrdPersonen->huidigeRij();
    if (rij >= 1 && size_t(rij) <= personen.size() && aanroepen().gaNaarPersoon)
        aanroepen().gaNaarPersoon(personen[size_t(rij - 1)], false);
}

void TFrmGroep::ButLijstGroepClick()
{
    ClsDatabase* db = open();
    if (db == nullptr)
        return;
    ClsRapportIntern rapport(Vertaal(u"Groepen"_s), QString());
    // Reports all groups in the list, whatever is ticked or selected.
    NsGroepoverzicht::GroepenOverzichtHtml(*db, groepen, rapport.tekst);
    rapport.finish();
}

void TFrmGroep::ButLijstPersonenClick()
{
    ClsDatabase* db = open();
    if (db == nullptr)
        return;
    MetPrivacyvraag([&] {
        ClsRapportIntern rapport(Vertaal(u"Groepen"_s), QString());
        StartVoortgang(u"Overzicht groepen"_s, int(personen.size()));
        // Ends the progress display on leaving the block, also when building the report throws.
        struct Einde {
            ~Einde() { EindeVoortgang(); }
        } einde;
        NsGroepoverzicht::GroepPersonenHtml(*db, gekozenGroepen(), personen, Groepsbewerking, rapport.tekst,
                                            [](int n) { StapVoortgang(n); });
        rapport.finish();
    });
}

QString TFrmGroep::SplitsVoorstel(const QString& stamboompad)
{
    const QFileInfo info(stamboompad);
    return info.absolutePath() + u'/' + info.completeBaseName() + u" ["_s + Vertaal(u"selectie"_s) + u"].kstf"_s;
}

void TFrmGroep::ButSplitstClick()
{
    ClsDatabase* db = open();
    if (db == nullptr || personen.empty())
        return;
    const Exportvlag bezig;
    // The log stays closed during the split-off, and the guard below reopens it on every way out.
    // Its path is worked out now, from the present file, so it does not depend on which database
    // is open at the end.
    ClsLog::Instantie().Sluit();
    struct Log {
        QString pad;
        ~Log() { ClsLog::Instantie().Open(pad); }
    } log{QFileInfo(db->stamboompad()).absolutePath() + u'/' + QFileInfo(db->stamboompad()).completeBaseName()};
    const QString vraag = u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in de af te "
                          u"splitsen stamboom opgenomen. Moet bij het maken van de af te splitsen stamboom rekening "
                          u"gehouden worden met het privacyfilter?"_s;
    // A result of true from Ask ends the command. Without a filter dialog there is no question and
    // the split-off goes on.
    if (TDlgPrivacyFilter* filter = TDlgPrivacyFilter::Instantie();
        filter != nullptr && filter->Ask(vraag, PrivacyModusPerThread::GeenControle))
        return;
    // From here on the privacy mode of this thread returns to GeenControle however the method
    // ends. Guards are undone in reverse order: first the mode, then the log, and the export flag
    // last.
    struct Terug {
        ~Terug() { PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle); }
    } terug;
    TDlgNieuwBestand dialoog(this);
    dialoog.stamboombestand = SplitsVoorstel(db->stamboompad());
    dialoog.materiaalmap = db->materiaalLokatie();
    dialoog.zetStamboomKeuze(false);
    if (dialoog.exec() != QDialog::Accepted || !aanroepen().stamboomOpslaanAls)
        return;
    QString materiaal;
    // Stays empty unless a folder was chosen; otherwise it ends in exactly the slash the folder
    // already had or one added here.
    if (dialoog.materiaalGekozen && !dialoog.materiaalmap.isEmpty())
        materiaal = dialoog.materiaalmap.endsWith(u'/') ? dialoog.materiaalmap : dialoog.materiaalmap + u'/';
    aanroepen().stamboomOpslaanAls(dialoog.stamboombestand, materiaal, personen);
}

void TFrmGroep::ButGedcomClick()
{
    ClsDatabase* db = open();
    if (db == nullptr || personen.empty())
        return;
    const Exportvlag bezig;
    // A copy with signed ids, which is handed over by move; personen itself stays intact for the
    // grid.
    std::vector<int32_t> ids(personen.begin(), personen.end());
    if (TDlgGedcomExport::Exporteer(this, *db, std::move(ids)))
        GrdPersonen->ververs();
}

// ---- Hints while Ctrl is held

void TFrmGroep::IdleToonHint()
{
    // Runs repeatedly from the idle service while the window is active, so it compares with the
    // previous call to avoid showing the same hint again. queryKeyboardModifiers asks for the
    // present state of the keys, which also notices a Ctrl released without a key event reaching
    // this program.
    const Qt::KeyboardModifiers toetsen = QGuiApplication::queryKeyboardModifiers();
    const bool ctrl = toetsen & Qt::ControlModifier;
    const bool shift = toetsen & Qt::ShiftModifier;
    const auto verberg = [this] {
        if (m_hint->isVisible())
            m_hint->hide();
        if (aanroepen().verbergSamenvatting)
            aanroepen().verbergSamenvatting();
        shiftIngedrukt = false;
        ctrlIngedrukt = false;
        laatsteMuisX = laatsteMuisY = 0;
    };
    if (!ctrl) {
        // Without Ctrl there is work just once, on the call after its release; later idle calls
        // fall through.
        if (ctrlIngedrukt || m_hint->isVisible())
            verberg();
        return;
    }
    if (aanroepen().samenvattingElders && aanroepen().samenvattingElders())
        return;
    // The first call with Ctrl down forgets the old position, so a hint appears even when the
    // mouse has not moved since the last one.
    if (!ctrlIngedrukt)
        laatsteMuisX = laatsteMuisY = 0;
    ctrlIngedrukt = true;
    const QPoint muis = QCursor::pos();
    // An unmoved mouse needs nothing new, except when Shift has just been added.
    if (muis.x() == laatsteMuisX && muis.y() == laatsteMuisY && (shiftIngedrukt || !shift))
        return;
    // Once Shift was held along with Ctrl the hint is pinned: moving the mouse no longer changes
    // it, until letting go of Ctrl resets the flag through verberg.
    if (shiftIngedrukt)
        return;
    shiftIngedrukt = shift;
    laatsteMuisX = muis.x();
    laatsteMuisY = muis.y();
    // Gives 0 for a point outside the grid or not on a cell. That is also the header row, so the
    // one test for rij >= 1 rejects both.
    const auto rijOnder = [&](ClsLijstGrid* grid) {
        const QPoint punt = grid->viewport()->mapFromGlobal(muis);
        int kolom = 0;
        int rij = 0;
        if (!grid->viewport()->rect().contains(punt) || !grid->celOp(punt, kolom, rij))
            return 0;
        return rij;
    };
    if (const int rij = rijOnder(GrdGroep); rij >= 1 && size_t(rij) <= groepen.size()) {
        m_hint->Toon(muis.x() + 10, muis.y() + 10, {this, [this] { IdleToonHint(); }}, Groephint(rij));
        return;
    }
    if (const int rij = rijOnder(GrdPersonen); rij >= 1 && size_t(rij) <= personen.size()) {
        if (aanroepen().toonSamenvatting)
            aanroepen().toonSamenvatting(personen[size_t(rij - 1)], muis.x() + 10, muis.y() + 10, shift);
        return;
    }
    // Over neither list the hint goes away. This also clears the key flags, so the next call with
    // Ctrl still down starts afresh.
    verberg();
}

// ---- Window events

void TFrmGroep::leesIndeling()
{
    Groepindeling& g = indeling();
    Nsprogrammasettings::BezoekLayout(Nsprogrammasettings::LayoutPad(Layoutbestand), ClsIniVelden::Richting::Lezen,
                                      [&](ClsIniVelden& b) { bezoek(b, g); });
}

void TFrmGroep::bewaarIndeling()
{
    Groepindeling& g = indeling();
    // In Qt x and y include the window frame while width and height do not, and move and resize in
    // showEvent use the same measures, so the window comes back where it was.
    g.top = y();
    g.links = x();
    g.hoogte = height();
    g.breedte = width();
    g.paneel = PnlLeft->width();
    Nsprogrammasettings::BezoekLayout(Nsprogrammasettings::LayoutPad(Layoutbestand), ClsIniVelden::Richting::Schrijven,
                                      [&](ClsIniVelden& b) { bezoek(b, g); });
}

void TFrmGroep::showEvent(QShowEvent* gebeurtenis)
{
    leesIndeling();
    const Groepindeling& g = indeling();
    move(g.links, g.top);
    // Small or damaged values from the layout file are raised to a usable size. The splitter is
    // set after this, since its right part is computed from the new width.
    resize(std::max(150, g.breedte), std::max(150, g.hoogte));
    EnsureMinimumClientSize(this);
    Splitter->setSizes({std::max(100, g.paneel), std::max(100, width() - g.paneel)});
    // The window can be hidden with ticks in place, so the colour must follow them and not simply
    // return to normal. Reading it here also picks up settings changed while the window was
    // hidden.
    GrdGroep->zetSelectieKleur(AantalAangevinkt() > 0 ? QGuiApplication::palette().color(QPalette::Button)
                                                      : selectiekleur());
    GrdPersonen->zetSelectieKleur(selectiekleur());
    ZetKnoppen();
    Opmaak();
    setWindowTitle(Vertaal(u"Groepen"_s) + Nskestrum::CaptionSuffix);
    ClsVensterFrame::showEvent(gebeurtenis);
}

void TFrmGroep::hideEvent(QHideEvent* gebeurtenis)
{
    ClsIdleDienst::Instantie().Afmelden(this);
    if (m_hint->isVisible())
        m_hint->hide();
    ClsVensterFrame::hideEvent(gebeurtenis);
}

void TFrmGroep::closeEvent(QCloseEvent* gebeurtenis)
{
    // Position and pane width are saved while the window is still shown. Ignoring the event after
    // hide keeps the object alive, so Instantie finds the same window next time.
    bewaarIndeling();
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponentTerug(this);
    hide();
    gebeurtenis->ignore();
}

void TFrmGroep::changeEvent(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::ActivationChange && !Nskestrum::Closing) {
        if (isActiveWindow()) {
            HoudOpScherm();
            // Hints are polled for just while this window is active, so Ctrl in another window
            // does not bring them up.
            ClsIdleDienst::Instantie().Aanmelden(this, [this] { IdleToonHint(); });
        } else if (!m_hint->isActiveWindow()) {
            // If the hint itself took the activation the callback stays signed on; otherwise
            // nothing would hide the hint when Ctrl is released.
            ClsIdleDienst::Instantie().Afmelden(this);
        }
    }
    ClsVensterFrame::changeEvent(gebeurtenis);
}

void TFrmGroep::resizeEvent(QResizeEvent* gebeurtenis)
{
    ClsVensterFrame::resizeEvent(gebeurtenis);
    Opmaak();
}

void TFrmGroep::Standaardindeling(QObject*)
{
    // A maximised or minimised window is first made normal, so that the position and size below
    // apply to what the user sees.
    setWindowState(Qt::WindowNoState);
    move(40, 40);
    resize(600, 600);
    Splitter->setSizes({300, 300});
}

void TFrmGroep::NaConstructie()
{
    // Does nothing when no window is registered under this number or when the registered object is
    // not a widget.
    if (const auto lijst = VensterRegister.zoekRecord(2))
        if (auto* w = qobject_cast<QWidget*>(lijst->venster))
            VernieuwStatusPersonenlijst(w);
}
