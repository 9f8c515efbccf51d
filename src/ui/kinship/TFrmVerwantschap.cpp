/*
 * Computes how two persons, each picked in its own list, are related and shows the result as lines
 * of descent with a pair of kwartier lists. A changed selection or number of generations either
 * recomputes at once or only readies the compute button, depending on the automatic box. The
 * computation fills m_stand, and the labels, the drop-down, both grids and the reports read from
 * it, so the state has to be updated before the controls. Row 0 of a grid is the header, which
 * puts line n at row n + 1. Layout values are read when the window is shown and written when it
 * hides.
 */
#include "ui/kinship/TFrmVerwantschap.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "reports/ClsRapportIntern.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/kinship/NsVerwantschapsoverzichten.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/NsLijsticonen.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/lists/Privacyvraag.h"
#include "ui/settings/TDlgPrivacyFilter.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A lower bound: stelGridIn takes the font height plus 4 when that is more. A font of 12 pixels
// gives 16 and so keeps 18, one of 16 pixels gives 20.
constexpr int Rijhoogte = 18;
// The range that the field's handler, the two arrows and generaties() all keep; change it here and
// the three stay in step.
constexpr int MinimaleGeneraties = 1;
constexpr int MaximaleGeneraties = 63;

// The grid pictures: the state icons of person cells, the certainties 1 to 3 of a line or a
// step (0, certain, draws nothing) and 13, the person whose kwartier list it is.
QList<QPixmap> Gridbeelden()
{
    // The state icons keep their own index in the list; only 1, 2, 3 and 13 are replaced below, so
    // a cell picks its picture by number.
    QList<QPixmap> beelden = NsLijsticonen::Regeliconen();
    const auto teken = [](const QColor& kleur, bool rond) {
        QPixmap beeld(13, 13);
        beeld.fill(Qt::transparent);
        QPainter schilder(&beeld);
        schilder.setRenderHint(QPainter::Antialiasing);
        schilder.setBrush(kleur);
        schilder.setPen(kleur.darker(140));
        if (rond)
            schilder.drawEllipse(2, 2, 9, 9);
        else
            schilder.drawRect(2, 2, 8, 8);
        return beeld;
    };
    // Filling up to 14 entries makes index 13 exist. A shorter list would be written past its end
    // below.
    while (beelden.size() < 14)
        beelden.append(QPixmap());
    beelden[1] = teken(QColor(240, 200, 0), true);
    beelden[2] = teken(QColor(240, 130, 0), true);
    beelden[3] = teken(QColor(210, 40, 40), true);
    beelden[13] = teken(QColor(30, 90, 210), false);
    return beelden;
}

// The setup both grids share. Two rows are the header and one empty row, the same count
// wisUitkomst returns to. The horizontal scroll bar can stay off because pasKolommenAan fits the
// columns to the viewport.
void stelGridIn(ClsHtmlGrid* grid, int kolommen)
{
    grid->setColumnCount(kolommen);
    grid->setRowCount(2);
    grid->zetVasteRijen(1);
    const int hoogte = std::max(Rijhoogte, grid->fontMetrics().height() + 4);
    grid->zetStandaardRijhoogte(hoogte);
    grid->zetVasteRijhoogte(hoogte);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->zetAfbeeldingen(Gridbeelden());
}

QToolButton* knop(QWidget* ouder, const QString& naam, const QString& tekst, const QString& hint)
{
    auto* b = new QToolButton(ouder);
    b->setObjectName(naam);
    b->setText(tekst);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// Panels edge to edge with Qt's room between their rows, and the rim of the name and
// button bands.
const ClsFormulierbouwer::Marges Panelen{0, 0, 0, 0, 6, 6};
const ClsFormulierbouwer::Marges Paneelrand{4, 4, 4, 4, 6, 6};

} // namespace

// One set of layout values for the whole program, made on the first call. It outlives the window,
// and callers change it through the reference; bezoekIndeling moves it to and from the settings.
TFrmVerwantschap::Indeling& TFrmVerwantschap::Waarden()
{
    static Indeling waarden;
    return waarden;
}

// bouwOntwerp comes first because the later steps use the widgets it makes. The grids are gathered
// only after that, when those of the person lists exist as well.
TFrmVerwantschap::TFrmVerwantschap(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    setObjectName(u"FrmVerwantschap"_s);
    setWindowTitle(u"Verwantschap"_s);
    setProperty(HelpContextEigenschap, Helpcontext);
    // A tool window stays above its parent; without a parent the window remains an ordinary one.
    setWindowFlag(Qt::Tool, parentWidget() != nullptr);
    resize(809, 623);
    bouwOntwerp();
    zetVensterkind({.soort = Vensterlijstsoort, .vertalen = true});
    Construeer();
    lblVerwantschap->clear();
    cmbVerwantschap->setEnabled(false);
    // The two person lists' grids take the window's grid colours too.
    VerzamelGrids(this);
    KleurGrids();
    PlaatsComponenten();
}

// The idle service holds a callback with this window's pointer. hideEvent signs off too, but an
// override of this class is no longer reached once the base destructor runs, so a window destroyed
// while visible depends on this call.
TFrmVerwantschap::~TFrmVerwantschap()
{
    ClsIdleDienst::Instantie().Afmelden(this);
}

// Builds the widgets and connects them. Each gets a parent, so Qt deletes them with the window and
// no code here has to. Within a splitter the order of creation is the order on screen, and the
// setSizes calls elsewhere count on it: upper half first, left side first.
void TFrmVerwantschap::bouwOntwerp()
{
    splTop = new QSplitter(Qt::Vertical, this);
    splTop->setObjectName(u"splTop"_s);
    splTop->setChildrenCollapsible(false);
    ClsFormulierbouwer(this, ClsFormulierbouwer::Marges{0, 1, 0, 0, 0, 0}).ruim(splTop);

    // ---- Upper half: the two person lists, the names, compute and the automatic box.
    pnlTop = new QWidget(splTop);
    pnlTop->setObjectName(u"pnlTop"_s);
    pnlTop->setMinimumHeight(100);
    splTopLeft = new QSplitter(Qt::Horizontal, pnlTop);
    splTopLeft->setObjectName(u"splTopLeft"_s);
    splTopLeft->setChildrenCollapsible(false);
    pnlLeftTop = new QWidget(splTopLeft);
    pnlLeftTop->setObjectName(u"pnlLeftTop"_s);
    pnlLeftTop->setMinimumWidth(100);
    pnlRightTop = new QWidget(splTopLeft);
    pnlRightTop->setObjectName(u"pnlRightTop"_s);
    pnlRightTop->setMinimumWidth(100);
    LijstLinks = new TCmpPersonenlijst(pnlLeftTop, false);
    LijstRechts = new TCmpPersonenlijst(pnlRightTop, false);
    for (auto [paneel, lijst] : {std::pair{pnlLeftTop, LijstLinks}, std::pair{pnlRightTop, LijstRechts}}) {
        ClsFormulierbouwer(paneel, ClsFormulierbouwer::zonderMarges()).ruim(lijst);
        lijst->ControlBar1->hide();
        lijst->StatusBar->hide();
        // Both lists share this handler, whatever its name says, so it must not assume which side
        // changed.
        connect(lijst->Grid, &ClsLijstGrid::selectieVeranderd, this, [this] { lstLeftGrdPersonenSelectionChanged(); });
    }

    auto* pnlTopBottomBottom = new QWidget(pnlTop);
    pnlTopBottomBottom->setObjectName(u"pnlTopBottomBottom"_s);
    pnlTopBottomBottom->setMinimumHeight(64);
    lblNaamLinks = new QLabel(u"Kwartieren Proband - Voorouder"_s, pnlTopBottomBottom);
    lblNaamLinks->setObjectName(u"lblNaamLinks"_s);
    lblNaamRechts = new QLabel(u"Kwartieren Verwant - Voorouder"_s, pnlTopBottomBottom);
    lblNaamRechts->setObjectName(u"lblNaamRechts"_s);
    for (QLabel* label : {lblNaamLinks, lblNaamRechts}) {
        QFont vet = label->font();
        vet.setBold(true);
        label->setFont(vet);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setMinimumWidth(50);
        // Ignored drops the width of the text from the layout: a long name wraps within its half
        // instead of pushing the band wider.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    butBereken = new QPushButton(u"Bereken verwantschap"_s, pnlTopBottomBottom);
    butBereken->setObjectName(u"butBereken"_s);
    chkAutomatisch = new QCheckBox(u"Automatisch berekenen"_s, pnlTopBottomBottom);
    chkAutomatisch->setObjectName(u"chkAutomatisch"_s);
    {
        ClsFormulierbouwer namen(pnlTopBottomBottom, Paneelrand);
        // Each name over its list's half.
        ClsFormulierbouwer& helften = namen.kolommen();
        helften.breedRij({lblNaamLinks}, 0);
        helften.nieuweKolom();
        helften.breedRij({lblNaamRechts}, 0);
        namen.knoppen({butBereken, chkAutomatisch}, Qt::AlignHCenter);
    }
    {
        ClsFormulierbouwer boven(pnlTop, Panelen);
        boven.ruim(splTopLeft);
        boven.breedRij({pnlTopBottomBottom}, 0);
    }

    // ---- Lower half: report button, lines, views, generations, and the two grids.
    auto* pnlBottom = new QWidget(splTop);
    pnlBottom->setObjectName(u"pnlBottom"_s);
    pnlBottom->setMinimumHeight(100);
    auto* pnlBottomTop = new QWidget(pnlBottom);
    pnlBottomTop->setObjectName(u"pnlBottomTop"_s);
    pnlBottomTop->setMinimumHeight(57);
    butUitvoer = knop(pnlBottomTop, u"butUitvoer"_s, u"Rapport"_s, u"Rapport"_s);
    butUitvoer->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    butUitvoer->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The drop-down is hidden without lines; its place keeps the room.
    auto* plaatsLijnen = new QWidget(pnlBottomTop);
    plaatsLijnen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cmbVerwantschap = new QComboBox(plaatsLijnen);
    ClsFormulierbouwer(plaatsLijnen, ClsFormulierbouwer::zonderMarges()).breedRij({cmbVerwantschap}, 0);
    cmbVerwantschap->setObjectName(u"cmbVerwantschap"_s);
    cmbVerwantschap->setMinimumWidth(120);
    // The width hint follows from ten characters instead of the longest entry, so a long line
    // description cannot stretch the row of controls.
    cmbVerwantschap->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbVerwantschap->setMinimumContentsLength(10);
    butTotaal = knop(pnlBottomTop, u"butTotaal"_s, u"Totaal"_s, u"Totaal"_s);
    butDetail = knop(pnlBottomTop, u"butDetail"_s, u"Detail"_s, u"Detail"_s);
    for (QToolButton* b : {butTotaal, butDetail}) {
        b->setCheckable(true);
        // The two buttons share a parent, which makes them an exclusive pair: checking one
        // unchecks the other.
        b->setAutoExclusive(true);
    }
    butTotaal->setChecked(true);
    lblGeneraties = new QLabel(u"Generaties"_s, pnlBottomTop);
    lblGeneraties->setObjectName(u"lblGeneraties"_s);
    edtGeneraties = new QLineEdit(u"1"_s, pnlBottomTop);
    edtGeneraties->setObjectName(u"edtGeneraties"_s);
    // Four characters leave room for values outside the range, such as 9999 or -5;
    // edtGeneratiesChange brings those to 63 and 1.
    edtGeneraties->setMaxLength(4);
    edtGeneraties->setMinimumWidth(edtGeneraties->fontMetrics().horizontalAdvance(u"6666"_s) + 12);
    edtGeneraties->setMaximumWidth(edtGeneraties->minimumWidth() + 20);
    // Its widest; the lines' drop-down takes the width left.
    edtGeneraties->setSizePolicy(QSizePolicy::Fixed, edtGeneraties->sizePolicy().verticalPolicy());
    lblGeneraties->setBuddy(edtGeneraties);
    auto* udGeneraties = new QWidget(pnlBottomTop);
    udGeneraties->setObjectName(u"udGeneraties"_s);
    ClsFormulierbouwer pijlen(udGeneraties, ClsFormulierbouwer::zonderMarges());
    butGeneratiesOp = knop(udGeneraties, u"butGeneratiesOp"_s, QString(), QString());
    butGeneratiesOp->setArrowType(Qt::UpArrow);
    butGeneratiesNeer = knop(udGeneraties, u"butGeneratiesNeer"_s, QString(), QString());
    butGeneratiesNeer->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {butGeneratiesOp, butGeneratiesNeer}) {
        // A held arrow keeps clicking. At the end of the range the text no longer changes, so
        // textChanged stays silent and nothing is recomputed.
        b->setAutoRepeat(true);
        // Two arrows in the height of the field: small enough for half of it.
        b->setIconSize(QSize(7, 4));
        // A field of 24 pixels gives two arrows of 12; below 20 pixels the minimum of 10 applies
        // to each.
        b->setFixedHeight(std::max(10, edtGeneraties->sizeHint().height() / 2));
        pijlen.voeg(b, 0);
    }
    ClsFormulierbouwer(pnlBottomTop, Paneelrand)
        .breedRij({butUitvoer, plaatsLijnen, butTotaal, butDetail, lblGeneraties, edtGeneraties, udGeneraties}, 0);

    splBottomLeft = new QSplitter(Qt::Horizontal, pnlBottom);
    splBottomLeft->setObjectName(u"splBottomLeft"_s);
    splBottomLeft->setChildrenCollapsible(false);
    pnlLeftBottom = new QWidget(splBottomLeft);
    pnlLeftBottom->setObjectName(u"pnlLeftBottom"_s);
    pnlLeftBottom->setMinimumWidth(100);
    pnlRightBottom = new QWidget(splBottomLeft);
    pnlRightBottom->setObjectName(u"pnlRightBottom"_s);
    pnlRightBottom->setMinimumWidth(100);
    GrdLinks = new ClsHtmlGrid(pnlLeftBottom);
    GrdLinks->setObjectName(u"GrdLinks"_s);
    GrdRechts = new ClsHtmlGrid(pnlRightBottom);
    GrdRechts->setObjectName(u"GrdRechts"_s);
    // Three columns for the total view, the starting view of the buttons. ZetWeergave sets the
    // count again from the state whenever the view is applied.
    stelGridIn(GrdLinks, 3);
    stelGridIn(GrdRechts, 2);
    lblVerwantschap = new QLabel(pnlLeftBottom);
    lblVerwantschap->setObjectName(u"lblVerwantschap"_s);
    lblVerwantschap->setTextFormat(Qt::PlainText);
    lblVerwantschap->setWordWrap(true);
    lblVerwantschap->setMinimumHeight(26);
    QFont vet = lblVerwantschap->font();
    vet.setBold(true);
    lblVerwantschap->setFont(vet);
    {
        ClsFormulierbouwer links(pnlLeftBottom, Panelen);
        links.ruim(GrdLinks);
        links.breedRij({lblVerwantschap}, 0);
    }
    auto* panel2 = new QWidget(pnlRightBottom);
    panel2->setObjectName(u"Panel2"_s);
    panel2->setMinimumHeight(26);
    {
        ClsFormulierbouwer rechts(pnlRightBottom, Panelen);
        rechts.ruim(GrdRechts);
        rechts.breedRij({panel2}, 0);
    }
    {
        ClsFormulierbouwer onder(pnlBottom, Panelen);
        onder.breedRij({pnlBottomTop}, 0);
        onder.ruim(splBottomLeft);
    }
    splTop->setStretchFactor(0, 1);
    splTop->setStretchFactor(1, 1);

    // The grids get their texts from m_stand through these functions instead of from stored items.
    // After a change of the state the row counts must therefore be set and the viewports
    // repainted, or old cells stay on screen.
    GrdLinks->zetCeltekstfunctie(
        [this](int kolom, int rij) { return m_stand.CelLinks(kolom, rij, decimaalteken()); });
    GrdRechts->zetCeltekstfunctie([this](int kolom, int rij) { return m_stand.CelRechts(kolom, rij); });

    // ---- The report menu.
    PopupMenuRapport = new QMenu(this);
    PopupMenuRapport->setObjectName(u"PopupMenuRapport"_s);
    MitTotaaloverzicht = PopupMenuRapport->addAction(u"Totaaloverzicht"_s);
    MitTotaaloverzicht->setObjectName(u"MitTotaaloverzicht"_s);
    MitDetailoverzicht = PopupMenuRapport->addAction(u"Detailoverzicht"_s);
    MitDetailoverzicht->setObjectName(u"MitDetailoverzicht"_s);
    MitTotaalEnDetailoverzicht = PopupMenuRapport->addAction(u"Totaal- en detailoverzicht"_s);
    MitTotaalEnDetailoverzicht->setObjectName(u"MitTotaalEnDetailoverzicht"_s);
    PopupMenuRapport->addSeparator()->setObjectName(u"N1"_s);
    MitVerwantschapsbenamingen = PopupMenuRapport->addAction(u"Verwantschapsbenamingen"_s);
    MitVerwantschapsbenamingen->setObjectName(u"MitVerwantschapsbenamingen"_s);
    bindRapportmenu();

    // ---- The other controls.
    connect(edtGeneraties, &QLineEdit::textChanged, this, [this] { edtGeneratiesChange(); });
    // The arrows only set the text. The textChanged connection does the rest, exactly as for typed
    // input, so the checks and the recomputation live in one place.
    connect(butGeneratiesOp, &QToolButton::clicked, this,
            [this] { edtGeneraties->setText(QString::number(std::min<int>(MaximaleGeneraties, int(generaties()) + 1))); });
    connect(butGeneratiesNeer, &QToolButton::clicked, this,
            [this] { edtGeneraties->setText(QString::number(std::max<int>(MinimaleGeneraties, int(generaties()) - 1))); });
    connect(chkAutomatisch, &QCheckBox::clicked, this, [this] { chkAutomatischClick(); });
    connect(butBereken, &QPushButton::clicked, this, [this] { butBerekenClick(); });
    // activated comes only from a choice by the user. Setting the index from code, as Bereken and
    // GrdLinksSelectCell do, does not bring the window back into this handler.
    connect(cmbVerwantschap, &QComboBox::activated, this, [this] { cmbVerwantschapChange(); });
    connect(butTotaal, &QToolButton::clicked, this, [this] { butTotaalClick(); });
    connect(butDetail, &QToolButton::clicked, this, [this] { butDetailClick(); });
    connect(GrdLinks, &ClsHtmlGrid::celGekozen, this, [this](int, int rij) { GrdLinksSelectCell(rij); });
    // A click on the cell that is already current also reaches the handler this way. When one
    // click arrives through both connections, the second finds the line already shown and stops.
    connect(GrdLinks, &QTableWidget::cellClicked, this, [this](int rij, int) { GrdLinksSelectCell(rij); });
    connect(GrdLinks, &QTableWidget::cellDoubleClicked, this, [this] { GrdLinksDblClick(); });
    connect(GrdRechts, &QTableWidget::cellDoubleClicked, this, [this] { GrdRechtsDblClick(); });
    for (ClsHtmlGrid* grid : {GrdLinks, GrdRechts})
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this, grid] {
            // Only a column dragged by the user is handled here; while pasKolommenAan sets the
            // widths itself, the flag holds this back.
            if (!m_bezigMetIndeling)
                GridEndColumnSize(grid);
        });
    connect(splTopLeft, &QSplitter::splitterMoved, this, [this] { splitterBoven(); });
    connect(splBottomLeft, &QSplitter::splitterMoved, this, [this] { splitterOnder(); });
    connect(splTop, &QSplitter::splitterMoved, this, [this] {
        // The share of the upper half as a percentage of the window height: 300 pixels in a window
        // of 600 give 300 / 6 = 50. resizeEvent turns it back into pixels.
        HoogteVerhouding = double(pnlTop->height()) / (double(std::max(1, height())) / 100.0);
    });
}

// The menu's commands are bound here, in one place.
void TFrmVerwantschap::bindRapportmenu()
{
    connect(butUitvoer, &QToolButton::clicked, this, [this] { butUitvoerClick(); });
    connect(MitTotaaloverzicht, &QAction::triggered, this, [this] { MitTotaaloverzichtClick(); });
    connect(MitDetailoverzicht, &QAction::triggered, this, [this] { MitDetailoverzichtClick(); });
    connect(MitTotaalEnDetailoverzicht, &QAction::triggered, this, [this] { MitTotaalEnDetailoverzichtClick(); });
    connect(MitVerwantschapsbenamingen, &QAction::triggered, this, [this] { MitVerwantschapsbenamingenClick(); });
}

// Keeps one window of this kind: a registered one is reused, otherwise a new one is made and
// registered. The persons are set before show() because showEvent reads them from the lists and
// may compute with them right away.
TFrmVerwantschap* TFrmVerwantschap::Openen(QWidget* eigenaar, const ClsPersoonRecord& proband,
                                           const ClsPersoonRecord& verwant, TFrmVensters* vensterlijst)
{
    TFrmVerwantschap* venster = nullptr;
    if (const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort))
        venster = qobject_cast<TFrmVerwantschap*>(gevonden->venster);
    if (venster == nullptr) {
        venster = new TFrmVerwantschap(eigenaar);
        VensterRegister.voegRecordToe({Vensterlijstsoort, venster});
        // Takes the entry out when the window is destroyed, so that a later call makes a new
        // window instead of finding this one.
        connect(venster, &QObject::destroyed, [] { VensterRegister.verwijderRecord(Vensterlijstsoort); });
    }
    venster->Vensterlijst = vensterlijst;
    venster->ZetProband(proband);
    venster->ZetVerwant(verwant);
    venster->show();
    venster->raise();
    venster->activateWindow();
    return venster;
}

// One function for both directions: the same keys and defaults serve reading and writing, so the
// two cannot drift apart. A new setting needs only one line here.
void TFrmVerwantschap::bezoekIndeling(ClsIniVelden::Richting richting)
{
    Nsprogrammasettings::BezoekLayout(Layoutbestand, richting, [](ClsIniVelden& v) {
        Indeling& w = Waarden();
        v.sectie(u"Relationship");
        // The four placement values travel through a local structure and are copied back after the
        // visit. Without that copy, values read from the settings would be lost.
        Schermplaats plaats{w.ScreenTop, w.ScreenLeft, w.ScreenHeight, w.ScreenWidth};
        BezoekSchermplaats(v, plaats, {70, 70, 600, 600});
        w.ScreenTop = plaats.Top;
        w.ScreenLeft = plaats.Left;
        w.ScreenHeight = plaats.Height;
        w.ScreenWidth = plaats.Width;
        // The same sizes as in Standaardindeling; change them in both places.
        v.getal(u"SplitHorizontal", w.SplitHorizontal, 325);
        v.getal(u"SplitVertical", w.SplitVertical, 300);
        v.vlag(u"AutomaticCalculation", w.AutomaticCalculation, false);
        // In seconds. Bereken multiplies by 1000, so 10 becomes 10000 milliseconds, and 3600
        // becomes 3600000, well within 32 bits.
        v.getal(u"CalculationTimeLimit", w.CalculationTimeLimit, 10, 1, 3600);
    });
}

void TFrmVerwantschap::LeesIndeling() { bezoekIndeling(ClsIniVelden::Richting::Lezen); }

void TFrmVerwantschap::SchrijfIndeling() { bezoekIndeling(ClsIniVelden::Richting::Schrijven); }

void TFrmVerwantschap::ZetProband(const ClsPersoonRecord& persoon)
{
    LijstLinks->Rebuild(persoon, true);
}

void TFrmVerwantschap::ZetVerwant(const ClsPersoonRecord& persoon)
{
    LijstRechts->Rebuild(persoon, true);
}

// The number of generations to compute with, within 1 to 63 whatever the field holds: an empty
// text or "abc" gives 1, "17" gives 17, "200" gives 63. The clamp also keeps a negative number
// away from the unsigned cast.
uint32_t TFrmVerwantschap::generaties() const
{
    bool goed = false;
    const int waarde = edtGeneraties->text().toInt(&goed);
    return uint32_t(goed ? std::clamp(waarde, MinimaleGeneraties, MaximaleGeneraties) : MinimaleGeneraties);
}

// A character set on the window takes precedence over the one of the locale. The locale gives a
// string, of which the first character is used, or a point when it is empty.
QChar TFrmVerwantschap::decimaalteken() const
{
    if (!Decimaalteken.isNull())
        return Decimaalteken;
    const QString teken = QLocale().decimalPoint();
    return teken.isEmpty() ? QChar(u'.') : teken.front();
}

// Fills the field without raising edtGeneratiesChange, so a value put there by the program is not
// reported as a change and starts no computation. It also skips that handler's correction of the
// range; generaties() still clamps.
void TFrmVerwantschap::zetGeneratiesStil(const QString& tekst)
{
    const QSignalBlocker stil(edtGeneraties);
    edtGeneraties->setText(tekst);
}

// Moves the current row while the grid's signals are blocked. Otherwise the move could come back
// through GrdLinksSelectCell and build the kwartier lists a second time.
void TFrmVerwantschap::selecteerLinksStil(int rij)
{
    const QSignalBlocker stil(GrdLinks);
    GrdLinks->setCurrentCell(rij, 0);
}

void TFrmVerwantschap::vernieuwGrids()
{
    GrdLinks->viewport()->update();
    GrdRechts->viewport()->update();
}

// ---- Persons, generations and the computation.

void TFrmVerwantschap::lstLeftGrdPersonenSelectionChanged()
{
    // With the box checked a new person in either list is computed at once. Bereken clears the old
    // result first, also when it then finds no complete pair.
    if (chkAutomatisch->isChecked()) {
        Bereken();
        const QSignalBlocker stil(cmbVerwantschap);
        if (cmbVerwantschap->count() > 0)
            cmbVerwantschap->setCurrentIndex(0);
    } else {
        // The result of the pair before would stand beside the new pair's names; the
        // generations the user chose stay for the next computation.
        wisUitkomst();
        butBereken->setEnabled(true);
    }
    PlaatsComponenten();
}

// Keeps the text within the range while the user types: "0" or an emptied field becomes "1" and
// "200" becomes "63". The call that corrects stops there and leaves the rest to the nested one.
void TFrmVerwantschap::edtGeneratiesChange()
{
    const QString tekst = edtGeneraties->text().trimmed();
    bool goed = false;
    const int waarde = tekst.toInt(&goed);
    if (tekst.isEmpty() || !goed || waarde < MinimaleGeneraties) {
        // Setting the text raises this handler again with a value in range.
        edtGeneraties->setText(QString::number(MinimaleGeneraties));
        return;
    }
    if (waarde > MaximaleGeneraties) {
        edtGeneraties->setText(QString::number(MaximaleGeneraties));
        return;
    }
    // Only a value from 1 to 63 gets here, so a corrected entry reports its change once.
    MeldWijziging();
    if (chkAutomatisch->isChecked()) {
        Bereken();
        PlaatsComponenten();
    } else {
        butBereken->setEnabled(true);
    }
}

// Only the layout changes: the compute button hides or returns. Checking the box does not compute
// by itself; the next change of person or generations does.
void TFrmVerwantschap::chkAutomatischClick()
{
    PlaatsComponenten();
}

// The button goes off until there is a reason to compute again: another selection, another number
// of generations, or the window becoming active. ZetWeergave follows the computation because the
// columns and row counts depend on the view and on the new result.
void TFrmVerwantschap::butBerekenClick()
{
    butBereken->setEnabled(false);
    Bereken();
    ZetWeergave(m_stand.Totaalweergave);
    PlaatsComponenten();
}

// Empties the state first and then everything that displays it, so no control can refer to a line
// that is gone. The name labels are cleared as well, so a caller that wants them must set them
// afterwards.
void TFrmVerwantschap::wisUitkomst()
{
    m_stand.Wis();
    cmbVerwantschap->clear();
    GrdLinks->setRowCount(2);
    GrdRechts->setRowCount(2);
    vernieuwGrids();
    lblVerwantschap->clear();
    lblNaamLinks->clear();
    lblNaamRechts->clear();
    cmbVerwantschap->setEnabled(false);
}

// Starts from a cleared window and fills it as far as it gets. Without a pair of persons it stays
// empty, an aborted or fruitless computation leaves the names and a message, and only a result
// with lines fills the drop-down and the grids.
void TFrmVerwantschap::Bereken()
{
    wisUitkomst();

    const std::optional<ClsPersoonRecord> links = LijstLinks->CurrentPerson();
    const std::optional<ClsPersoonRecord> rechts = LijstRechts->CurrentPerson();
    if (!links || !rechts)
        return;
    m_stand.ProbandId = links->Id;
    m_stand.VerwantId = rechts->Id;
    // Id 0 stands for no person, as in showEvent.
    if (m_stand.ProbandId == 0 || m_stand.VerwantId == 0)
        return;
    lblNaamLinks->setText(ClsVerwantschapsstand::Weergavenaam(m_stand.ProbandId));
    lblNaamRechts->setText(ClsVerwantschapsstand::Weergavenaam(m_stand.VerwantId));

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the cleared window and the wait cursor be drawn before the long call. User input is
    // excluded, since a click handled here could start a second computation inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const uint32_t n = generaties();
    // A positive limit set on the window, here and for the steps below, takes precedence over the
    // setting and the built-in maximum.
    const int32_t limiet = TijdlimietMs > 0 ? TijdlimietMs : Waarden().CalculationTimeLimit * 1000;
    const uint64_t maximum = Stappenmaximum > 0 ? Stappenmaximum : ClsVerwantschapsstand::Stappenmaximum;
    ClsVerwantschapsstand::Uitkomst uitkomst = ClsVerwantschapsstand::Uitkomst::Afgebroken;
    try {
        uitkomst = m_stand.Bereken(n, limiet, maximum);
    } catch (...) {
        // Override cursors form a stack, so each set needs its own restore, also when the
        // computation throws; otherwise the wait cursor would remain for the whole application.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (uitkomst == ClsVerwantschapsstand::Uitkomst::Afgebroken) {
        lblVerwantschap->setText(ClsVerwantschapsstand::AfgebrokenMelding(n));
        return;
    }
    if (!m_stand.HeeftLijnen()) {
        lblVerwantschap->setText(ClsVerwantschapsstand::GeenLijnMelding(n));
        return;
    }
    lblVerwantschap->setText(m_stand.Samenvatting(decimaalteken()));
    cmbVerwantschap->addItems(m_stand.Keuzelijst());
    cmbVerwantschap->setEnabled(true);
    {
        const QSignalBlocker stil(cmbVerwantschap);
        cmbVerwantschap->setCurrentIndex(0);
    }
    // Set before the lists are built, so that the selected line in the state agrees with the first
    // entry of the drop-down.
    m_stand.GeselecteerdeLijn = 0;
    BouwKwartierlijsten();
}

// Rebuilds the kwartier lists in the state and then fits the window to them. The row counts come
// after the rebuild because the state derives them from its current contents.
void TFrmVerwantschap::BouwKwartierlijsten()
{
    m_stand.BouwKwartierlijsten();
    PlaatsComponenten();
    GrdLinks->setRowCount(m_stand.RijenLinks());
    GrdRechts->setRowCount(m_stand.RijenRechts());
    // The detail view starts at the first row below the header in both grids. In the total view
    // the left selection marks the chosen line and has to stay.
    if (!m_stand.Totaalweergave) {
        selecteerLinksStil(1);
        GrdRechts->setCurrentCell(1, 0);
    }
    vernieuwGrids();
}

void TFrmVerwantschap::cmbVerwantschapChange()
{
    // An index of -1 means that nothing is chosen and must not end up in the state as a line.
    if (!m_stand.HeeftLijnen() || cmbVerwantschap->currentIndex() < 0)
        return;
    m_stand.GeselecteerdeLijn = cmbVerwantschap->currentIndex();
    // In the total view the left grid lists the lines, so its selection follows the drop-down:
    // entry 2 is row 3. In the detail view its rows are not lines.
    if (m_stand.Totaalweergave)
        selecteerLinksStil(m_stand.GeselecteerdeLijn + 1);
    BouwKwartierlijsten();
}

// Switches the state, the columns and the buttons between the two views. It does not rebuild the
// kwartier lists; the click handlers do that afterwards.
void TFrmVerwantschap::ZetWeergave(bool totaal)
{
    m_stand.Totaalweergave = totaal;
    // Changing columns and rows can move the current cell; with the signals blocked that does not
    // count as choosing another line.
    const QSignalBlocker stil(GrdLinks);
    GrdLinks->beginUpdate();
    GrdRechts->beginUpdate();
    // The column count must match the view before pasKolommenAan runs, because that sets a third
    // column in the total view.
    GrdLinks->setColumnCount(m_stand.KolommenLinks());
    if (totaal) {
        GrdRechts->setRowCount(m_stand.RijenRechts());
        GrdLinks->setRowCount(m_stand.RijenLinks());
    }
    pasKolommenAan();
    GrdRechts->eindUpdate();
    GrdLinks->eindUpdate();
    // Qt refuses to uncheck the checked button of an exclusive pair, so going to detail this call
    // has no effect and the next one, which checks the other button, does the work.
    butTotaal->setChecked(totaal);
    butDetail->setChecked(!totaal);
}

// The view changes first, so that the left grid has a row per line again before the row of the
// chosen line is selected.
void TFrmVerwantschap::butTotaalClick()
{
    ZetWeergave(true);
    selecteerLinksStil(m_stand.GeselecteerdeLijn + 1);
    BouwKwartierlijsten();
}

void TFrmVerwantschap::butDetailClick()
{
    ZetWeergave(false);
    BouwKwartierlijsten();
}

// ---- The grids.

void TFrmVerwantschap::GrdLinksSelectCell(int rij)
{
    // A row stands for a line only in the total view, from row 1 up to the number of lines. The
    // header and the empty row of a window without a result fall outside that.
    if (!m_stand.Totaalweergave || rij < 1 || !m_stand.HeeftLijnen() || uint32_t(rij) > m_stand.AantalLijnen())
        return;
    // The same line is skipped only when its kwartier list exists; without one it is still built.
    if (m_stand.GeselecteerdeLijn == rij - 1 && m_stand.KwartierlijstProband)
        return;
    m_stand.GeselecteerdeLijn = rij - 1;
    {
        const QSignalBlocker stil(cmbVerwantschap);
        cmbVerwantschap->setCurrentIndex(rij - 1);
    }
    BouwKwartierlijsten();
}

void TFrmVerwantschap::GrdLinksDblClick()
{
    // The state decides which person belongs to the row and gives 0 for none. The hook that shows
    // the person can be unset, hence the second test.
    const uint32_t persoon = m_stand.DubbelklikLinks(GrdLinks->currentRow());
    if (persoon != 0 && PersonenlijstAanroepen().toonPersoon)
        PersonenlijstAanroepen().toonPersoon(persoon);
}

void TFrmVerwantschap::GrdRechtsDblClick()
{
    const uint32_t persoon = m_stand.PersoonRechts(GrdRechts->currentRow());
    if (persoon != 0 && PersonenlijstAanroepen().toonPersoon)
        PersonenlijstAanroepen().toonPersoon(persoon);
}

// Gives the last column what the others leave: in a viewport of 500 with 120 in use it gets 380,
// and never less than 20. The header's signals are blocked because this change would otherwise
// call the method again.
void TFrmVerwantschap::GridEndColumnSize(ClsHtmlGrid* grid)
{
    const int laatste = grid->columnCount() - 1;
    if (laatste < 0)
        return;
    int overig = 0;
    for (int k = 0; k < laatste; ++k)
        overig += grid->columnWidth(k);
    const QSignalBlocker stil(grid->horizontalHeader());
    grid->setColumnWidth(laatste, std::max(20, grid->viewport()->width() - overig));
}

// Sets the widths from the fonts and the viewport: with 500 pixels and columns of 90 and 130 the
// third gets 280. PlaatsComponenten runs this each time, so a width dragged by the user lasts only
// until the next call.
void TFrmVerwantschap::pasKolommenAan()
{
    // Without the flag each width set below would trigger GridEndColumnSize while the other
    // columns still have their old widths.
    m_bezigMetIndeling = true;
    const int breedte = GrdLinks->viewport()->width();
    const int eerste = std::max(64, GrdLinks->fontMetrics().horizontalAdvance(u"8888.8888"_s) + 24);
    GrdLinks->setColumnWidth(0, eerste);
    if (m_stand.Totaalweergave) {
        GrdLinks->setColumnWidth(1, std::max(100, GrdLinks->fontMetrics().horizontalAdvance(Vertaal(u"Consanguïniteit %"_s)) + 8));
        GrdLinks->setColumnWidth(2, std::max(20, breedte - GrdLinks->columnWidth(0) - GrdLinks->columnWidth(1)));
    } else {
        GrdLinks->setColumnWidth(1, std::max(20, breedte - GrdLinks->columnWidth(0)));
    }
    GrdRechts->setColumnWidth(0, eerste);
    GridEndColumnSize(GrdRechts);
    m_bezigMetIndeling = false;
}

// Brings the visible controls in line with the automatic box and the state. It can be called at
// any moment, also without a result, and is needed after each change of either.
void TFrmVerwantschap::PlaatsComponenten()
{
    butBereken->setVisible(!chkAutomatisch->isChecked());
    const bool lijnen = m_stand.HeeftLijnen();
    butTotaal->setEnabled(lijnen);
    butDetail->setEnabled(lijnen);
    butTotaal->setVisible(lijnen);
    butDetail->setVisible(lijnen);
    cmbVerwantschap->setVisible(lijnen);
    pasKolommenAan();
}

// ---- Layout: the two vertical splitters move together and the splits keep their shares.

void TFrmVerwantschap::zetLinkerbreedte(int breedte)
{
    for (QSplitter* s : {splTopLeft, splBottomLeft}) {
        const QSignalBlocker stil(s);
        // The right side keeps at least 100 pixels. A splitter of 600 with a left side of 325 and
        // a handle of 5 leaves 270; one of 380 would leave too little and is reckoned as 425,
        // after which the minimum of 100 applies.
        const int totaal = std::max(s->width(), breedte + 100);
        s->setSizes({breedte, std::max(100, totaal - breedte - s->handleWidth())});
    }
}

// Passes the new position on to the lower splitter and records it as a share of the window width:
// 325 of 600 pixels is about 54.17 percent. resizeEvent works from that share, so a position that
// is not recorded is lost at the next resize.
void TFrmVerwantschap::splitterBoven()
{
    zetLinkerbreedte(pnlLeftTop->width());
    BreedteVerhouding = double(pnlLeftTop->width()) / (double(std::max(1, width())) / 100.0);
    PlaatsComponenten();
}

void TFrmVerwantschap::splitterOnder()
{
    zetLinkerbreedte(pnlLeftBottom->width());
    BreedteVerhouding = double(pnlLeftBottom->width()) / (double(std::max(1, width())) / 100.0);
    PlaatsComponenten();
}

void TFrmVerwantschap::resizeEvent(QResizeEvent* gebeurtenis)
{
    ClsVensterFrame::resizeEvent(gebeurtenis);
    // Until the shares are known there is nothing to divide by, and the splitters keep their own
    // layout.
    if (Nskestrum::Opening || BreedteVerhouding <= 0.0 || HoogteVerhouding <= 0.0)
        return;
    // Pixels from the stored share: about 54.17 percent of 1200 gives 650. The share itself is not
    // recomputed here, so rounding does not add up over many resizes.
    zetLinkerbreedte(int(std::lround(double(width()) / 100.0 * BreedteVerhouding)));
    const int boven = int(std::lround(double(height()) / 100.0 * HoogteVerhouding));
    const QSignalBlocker stil(splTop);
    splTop->setSizes({boven, std::max(100, height() - boven - splTop->handleWidth())});
    PlaatsComponenten();
}

// The window state is reset first, since a maximized window has no free place and size. The resize
// can still run resizeEvent with the old shares; the splitter sizes set after it overrule that.
void TFrmVerwantschap::Standaardindeling(QObject*)
{
    setWindowState(Qt::WindowNoState);
    move(70, 70);
    resize(600, 600);
    zetLinkerbreedte(325);
    splTop->setSizes({300, std::max(100, 600 - 300 - splTop->handleWidth())});
    // A window of 600 pixels has 6 pixels per percent, so these are the shares of 325 and 300
    // pixels.
    BreedteVerhouding = 325.0 / 6.0;
    HoogteVerhouding = 300.0 / 6.0;
    PlaatsComponenten();
}

// ---- Showing, activation, hiding.

void TFrmVerwantschap::showEvent(QShowEvent* gebeurtenis)
{
    // The settings come first because the placement, the automatic box and the splitters below all
    // take their values from them.
    LeesIndeling();
    const Indeling& w = Waarden();
    move(w.ScreenLeft, w.ScreenTop);
    resize(w.ScreenWidth, w.ScreenHeight);
    EnsureMinimumClientSize(this);
    {
        const QSignalBlocker stil(chkAutomatisch);
        chkAutomatisch->setChecked(w.AutomaticCalculation);
    }
    zetLinkerbreedte(std::max(100, w.SplitHorizontal));
    splTop->setSizes({std::max(100, w.SplitVertical), std::max(100, height() - w.SplitVertical - splTop->handleWidth())});
    // Computed from the width the window has now, after the minimum size was enforced, so that the
    // next resize keeps the division just made.
    BreedteVerhouding = double(std::max(100, w.SplitHorizontal)) / (double(std::max(1, width())) / 100.0);
    HoogteVerhouding = double(std::max(100, w.SplitVertical)) / (double(std::max(1, height())) / 100.0);
    const std::optional<ClsPersoonRecord> links = LijstLinks->CurrentPerson();
    const std::optional<ClsPersoonRecord> rechts = LijstRechts->CurrentPerson();
    m_stand.ProbandId = links ? links->Id : 0;
    m_stand.VerwantId = rechts ? rechts->Id : 0;
    // The number belongs to the opened tree. It is set silently because showing it is not a change
    // by the user.
    zetGeneratiesStil(QString::number(Nseigenschappen::MaxRelationScreen));
    if (chkAutomatisch->isChecked()) {
        butBerekenClick();
        ZetWeergave(m_stand.Totaalweergave);
    }
    PlaatsComponenten();
    GrdLinks->setFocus();
    setWindowTitle(Vertaal(u"Verwantschap"_s) + Nskestrum::CaptionSuffix);
    ClsVensterFrame::showEvent(gebeurtenis);
    // The chosen persons in view once the lists have their size.
    QTimer::singleShot(0, this, [this] {
        for (TCmpPersonenlijst* lijst : {LijstLinks, LijstRechts})
            lijst->Grid->scrollTo(lijst->Grid->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
}

void TFrmVerwantschap::changeEvent(QEvent* gebeurtenis)
{
    // Qt sends this event both when the window becomes active and when it stops being so; only the
    // first case counts here, and not while the program closes.
    if (gebeurtenis->type() == QEvent::ActivationChange && isActiveWindow() && !Nskestrum::Closing) {
        HoudOpScherm();
        butBereken->setEnabled(true);
        // From now on the idle service drives the hover summary, until hideEvent or the destructor
        // signs the window off.
        ClsIdleDienst::Instantie().Aanmelden(this, [this] { ToonZweefSamenvatting(); });
        if (Vensterlijst != nullptr)
            Vensterlijst->selecteerVenster(this);
        PlaatsComponenten();
        KleurGrids();
    }
    ClsVensterFrame::changeEvent(gebeurtenis);
}

// Tells whether the field holds a number that the tree does not have yet; VeldInnemen uses it to
// decide whether there is something to take over.
bool TFrmVerwantschap::VeldHoudtWijziging() const
{
    // A hidden window shows the generations of the tree it was last shown for.
    return isVisible() && Nskestrum::OpenDatabase != nullptr && Nskestrum::OpenDatabase->isGeopend
        && int32_t(generaties()) != Nseigenschappen::MaxRelationScreen;
}

void TFrmVerwantschap::VeldInnemen()
{
    if (VeldHoudtWijziging())
        neemGeneratiesIn();
}

// Copies the number into the tree's properties and marks the tree as changed. It tests the
// database itself because hideEvent calls it directly: the window is no longer visible by then, so
// VeldHoudtWijziging would be false.
void TFrmVerwantschap::neemGeneratiesIn()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || !db->isGeopend || int32_t(generaties()) == Nseigenschappen::MaxRelationScreen)
        return;
    // A property of the tree, saved with it: the tree holds a change until then.
    Nseigenschappen::MaxRelationScreen = int32_t(generaties());
    db->gewijzigd = true;
    MeldWijziging();
}

void TFrmVerwantschap::hideEvent(QHideEvent* gebeurtenis)
{
    // The sizes are put into the shared values before SchrijfIndeling, which writes whatever those
    // hold.
    Indeling& w = Waarden();
    w.ScreenTop = y();
    w.ScreenLeft = x();
    w.ScreenWidth = width();
    w.ScreenHeight = height();
    w.SplitHorizontal = pnlLeftTop->width();
    w.SplitVertical = pnlTop->height();
    w.AutomaticCalculation = chkAutomatisch->isChecked();
    neemGeneratiesIn();
    try {
        SchrijfIndeling();
    } catch (const std::exception& fout) {
        // The save has logged its cause; the window still hides.
        ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
    }
    ClsIdleDienst::Instantie().Afmelden(this);
    m_zweef.Wis();
    ClsVensterFrame::hideEvent(gebeurtenis);
}

void TFrmVerwantschap::closeEvent(QCloseEvent* gebeurtenis)
{
    if (Nskestrum::Translations)
        Nskestrum::Translations->VertaalComponentTerug(this);
    ClsVensterFrame::closeEvent(gebeurtenis);
}

// ---- Hover summary.

void TFrmVerwantschap::ToonZweefSamenvatting()
{
    // No reads of the tree while an import or a file-maintenance job writes it: both run
    // behind a modal dialog, and a maintenance job holds the one thread the tables serve.
    if (Nskestrum::VrijgesteldeThreadId.load() != 0 || QApplication::activeModalWidget() != nullptr
        || Nskestrum::OpenDatabase == nullptr) {
        m_zweef.Wis();
        return;
    }
    // Null when the cursor is over no widget of this program; then none of the comparisons below
    // matches and the summary gets no grid.
    QWidget* onder = QApplication::widgetAt(QCursor::pos());
    for (TCmpPersonenlijst* lijst : {LijstLinks, LijstRechts})
        if (onder == lijst->Grid->viewport()) {
            // The person lists handle hovering themselves. The window's own summary goes first, so
            // that two are not shown together.
            m_zweef.Wis();
            lijst->IdleHandler();
            return;
        }
    ClsHtmlGrid* grid = onder == GrdLinks->viewport() ? GrdLinks : onder == GrdRechts->viewport() ? GrdRechts : nullptr;
    // The function turns a point into a person id, with 0 when there is no cell or no grid under
    // it. Which side the row is looked up on depends on the grid.
    m_zweef.Stap(grid ? grid->viewport() : nullptr, [this, grid](const QPoint& punt) -> uint32_t {
        int kolom = 0;
        int rij = 0;
        if (grid == nullptr || !grid->celOp(punt, kolom, rij))
            return 0;
        return grid == GrdLinks ? m_stand.PersoonLinks(rij) : m_stand.PersoonRechts(rij);
    });
}

// ---- The report menu.

void TFrmVerwantschap::butUitvoerClick()
{
    PopupMenuRapport->popup(QCursor::pos());
}

// The common route of the three reports of a result: 1 is the total, 0 the detail, 2 both. Without
// lines nothing happens, which keeps the builders' condition that the state has lines.
void TFrmVerwantschap::rapportMetPrivacyvraag(int32_t soort)
{
    if (!m_stand.HeeftLijnen())
        return;
    // The block refers to soort by reference and so has to run before this method returns.
    MetPrivacyvraag([&] {
        m_stand.OverzichtSoort = soort;
        switch (soort) {
        case 1: MaakTotaaloverzicht(); break;
        case 0: MaakDetailoverzicht(uint32_t(std::max(0, m_stand.GeselecteerdeLijn))); break;
        case 2: MaakTotaalEnDetailoverzicht(); break;
        default: break;
        }
    });
}

void TFrmVerwantschap::MitTotaaloverzichtClick()
{
    rapportMetPrivacyvraag(1);
}

void TFrmVerwantschap::MitDetailoverzichtClick()
{
    rapportMetPrivacyvraag(0);
}

void TFrmVerwantschap::MitTotaalEnDetailoverzichtClick()
{
    rapportMetPrivacyvraag(2);
}

// The table of names takes nothing from the state, so it works without a result and asks no
// privacy question.
void TFrmVerwantschap::MitVerwantschapsbenamingenClick()
{
    MaakBenamingenoverzicht();
}

// The text is appended to the report object, and finish() comes last because it completes what was
// built. The other report methods follow the same order.
void TFrmVerwantschap::MaakTotaaloverzicht()
{
    ClsRapportIntern rapport(Vertaal(u"Verwantschap"_s), QString());
    NsVerwantschapsoverzichten::MaakTotaaloverzicht(rapport.tekst, m_stand, decimaalteken());
    rapport.finish();
}

void TFrmVerwantschap::MaakDetailoverzicht(uint32_t lijn)
{
    ClsRapportIntern rapport(Vertaal(u"Verwantschap"_s), QString());
    NsVerwantschapsoverzichten::MaakDetailoverzicht(rapport.tekst, m_stand, lijn, decimaalteken());
    rapport.finish();
}

void TFrmVerwantschap::MaakTotaalEnDetailoverzicht()
{
    ClsRapportIntern rapport(Vertaal(u"Verwantschap"_s), QString());
    NsVerwantschapsoverzichten::MaakTotaalEnDetailoverzicht(rapport.tekst, m_stand, decimaalteken());
    rapport.finish();
}

void TFrmVerwantschap::MaakBenamingenoverzicht()
{
    ClsRapportIntern rapport(Vertaal(u"Verwantschap"_s), QString());
    NsVerwantschapsoverzichten::MaakBenamingenoverzicht(rapport.tekst);
    rapport.finish();
}
