/*
 * Keeps up the text tables of the open tree: one table at a time is listed in the left grid, and
 * the persons and fields that use a chosen text appear in the right grid. LaadLijst sets up the
 * window for the table that m_lijst points at; commands that change texts either call it again or
 * adjust the rows themselves. A grid row minus kopRijen() is a position in the table, and the
 * position yields the text id that searches, renames and deletions work with. Zoekresultaten feeds
 * the right grid, the status bar, the jump to a person and the result report. An index of users is
 * prepared beside all this while the window is visible, and it must be stopped before the tree
 * closes.
 */
#include "ui/media/TFrmOnderhoud.h"

#include "database/ClsDatabase.h"
#include "database/Nslijsthelper.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "reports/ClsRapportIntern.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsTekstvolgorde.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKolompassing.h"
#include "ui/base/ClsSplitterpassing.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/lists/Privacyvraag.h"
#include "ui/media/TFrmTekstEdit.h"
#include "util/BestandenOpenen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/NsParallel.h"
#include "util/Nsstringtool.h"
#include "util/Veldnamen.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Defaults of the window's layout. The same numbers stand in bezoek and in Standaardindeling, so a
// change belongs in all three places. ListWidth is the width of the right pane, with the results,
// as bewaarIndeling and leesIndeling use it, not that of the list of texts.
struct Indeling {
    int32_t Top = 50, Left = 50, Height = 600, Width = 600, ListWidth = 300, ColumnWidthList = 150,
            ColumnWidthResult = 100;
};

// Reads or writes the layout with one list of keys; richting decides which way the values go.
// Because both directions share the list, a key added here is stored and read back under the same
// name.
void bezoek(const QString& pad, ClsIniVelden::Richting richting, Indeling& w, int32_t& laatste)
{
    Nsprogrammasettings::BezoekLayout(pad, richting, [&](ClsIniVelden& v) {
        v.sectie(u"Maintenance");
        v.getal(u"ScreenTop", w.Top, 50);
        v.getal(u"ScreenLeft", w.Left, 50);
        v.getal(u"ScreenHeight", w.Height, 600);
        v.getal(u"ScreenWidth", w.Width, 600);
        v.getal(u"ListWidth", w.ListWidth, 300);
        v.getal(u"ColumnWidthList", w.ColumnWidthList, 150);
        v.getal(u"ColumnWidthResult", w.ColumnWidthResult, 100);
        v.getal(u"Last", laatste, 0);
    });
}

// ASCII letters only, as the search of the list compares.
QString hoofdletters(QString tekst)
{
    // Subtracting 32 turns a (97) into A (65). Other characters stay as they are, so "café"
    // becomes "CAFé", and é and É do not match each other. The length of the text does not change.
    for (QChar& c : tekst)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return tekst;
}

// A tool button whose caption is a single symbol; the hint is what tells the user its purpose.
QToolButton* gereedschap(QWidget* ouder, const char* naam, const QString& tekst, const QString& hint)
{
    QToolButton* knop = NsFormulier::knop(ouder, naam, tekst);
    knop->setToolTip(hint);
    return knop;
}

} // namespace

// The position in this array is the list's index: the item index of cmbBestand and the value of
// m_lijst. Several rules test that index directly: the header row up to 17, the case box for 0, 2
// and 3, the lookups in GrdLijstClickCell for 1, 3, 5, 6 and 7. Putting in or moving an entry
// shifts those rules. The number beside each name is the table's own number, which is what
// NsTekstverwijzingen is given.
const std::array<TFrmOnderhoud::Lijst, TFrmOnderhoud::AantalLijsten>& TFrmOnderhoud::Lijsten()
{
    static const std::array<Lijst, AantalLijsten> lijsten = {{
        {u"Code", 9},          {u"Voor- en roepnaam", 49}, {u"Tussenvoegsel", 50},      {u"Achternaam", 3},
        {u"Vermeld", 48},      {u"Straat", 45},            {u"Plaats", 39},             {u"Land", 23},
        {u"Heerlijkheid", 21}, {u"Onderscheiding", 32},    {u"Predikaat", 40},          {u"Titel", 46},
        {u"Opleiding", 33},    {u"Beroep", 4},             {u"Functie", 14},            {u"Religie", 44},
        {u"Oorzaak overlijden", 35}, {u"Reden scheiding", 41}, {u"Uitzoeken", 47},      {u"Bronnen", 5},
        {u"Notities", 31},     {u"Categorie", 8},          {u"Materiaal", 34},          {u"Groepen", 17},
    }};
    return lijsten;
}

// Builds the controls from top to bottom, then the helpers that fit columns and pane, then the
// connections. No text is loaded here: the first showEvent reads the layout and fills the list.
TFrmOnderhoud::TFrmOnderhoud(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    setObjectName(u"FrmOnderhoud"_s);
    setWindowFlag(Qt::Tool, true);
    setWindowTitle(Vertaal(u"Onderhoud"_s));
    ClsFormulierbouwer b(this, ClsFormulierbouwer::Marges{4, 4, 4, 2, 6});
    ToolButton1 = gereedschap(this, "ToolButton1", u"Σ"_s, Vertaal(u"Totaaloverzicht..."_s));
    ToolButton2 = gereedschap(this, "ToolButton2", u"≡"_s, Vertaal(u"Overzicht..."_s));
    ButModify = gereedschap(this, "ButModify", u"✎"_s, Vertaal(u"Tekst wijzigen..."_s));
    butSort = gereedschap(this, "butSort", u"⇅"_s, Vertaal(u"Tekst sorteren als..."_s));
    ButOnderhoud = gereedschap(this, "ButOnderhoud", u"✂"_s, Vertaal(u"Overbodige teksten verwijderen"_s));
    butZoeken = gereedschap(this, "butZoeken", u"⌕"_s, Vertaal(u"Zoeken"_s));
    cmbBestand = NsFormulier::maak<QComboBox>(this, "cmbBestand");
    // Added in the order of Lijsten(), so that the index of an item can be used as m_lijst without
    // translation.
    for (const Lijst& l : Lijsten())
        cmbBestand->addItem(Vertaal(QString::fromUtf16(l.item)));
    chkCase = NsFormulier::vinkvak(this, "chkCase", Vertaal(u"Hoofdlettergevoelig"_s));
    b.rij({ToolButton1, ToolButton2, ButModify, butSort, ButOnderhoud, butZoeken, cmbBestand, chkCase}, 0);
    EdtZoek = NsFormulier::invoerveld(this, "EdtZoek");
    butRapport = gereedschap(this, "butRapport", u"≡"_s, Vertaal(u"Overzicht..."_s));
    butZoek = NsFormulier::drukknop(this, "butZoek", Vertaal(u"Zoek"_s));
    b.breedRij({EdtZoek, butRapport, butZoek}, 0);

    Splitter1 = NsFormulier::maak<QSplitter>(this, "Splitter1");
    GrdLijst = new ClsHtmlGrid(Splitter1);
    GrdLijst->setObjectName(u"GrdLijst"_s);
    GrdResultaat = new ClsHtmlGrid(Splitter1);
    GrdResultaat->setObjectName(u"GrdResultaat"_s);
    for (ClsHtmlGrid* grid : {GrdLijst, GrdResultaat}) {
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMinimumWidth(150);
        grid->zetStandaardRijhoogte(18);
        // Both grids exist by now, which eventFilter needs: it compares the object with both
        // viewports whichever of the two sends the event.
        grid->viewport()->installEventFilter(this);
    }
    // Catches row heights changed by something other than pasRijhoogteAan, such as a new default
    // height that flattens the taller rows again. Changes made by pasRijhoogteAan itself are told
    // apart by m_eigenHoogte.
    connect(GrdLijst->verticalHeader(), &QHeaderView::sectionResized, this, [this] { hoogtesTerugGezet(); });
    GrdLijst->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GrdResultaat->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GrdLijst->setColumnCount(2);
    GrdResultaat->setColumnCount(2);
    // The header and one blank row, the same shape toonZoekresultaten gives to an empty result.
    GrdResultaat->setRowCount(2);
    GrdResultaat->zetVasteRijen(1);
    // The cells hold no text of their own; the grid asks for it through this function. After a
    // change in the table a repaint of the viewport is therefore enough, together with a new row
    // count if the number of texts changed.
    GrdLijst->zetCeltekstfunctie([this](int kolom, int rij) { return GrdLijstGetDisplText(kolom, rij); });
    GrdLijst->zetTerugloop(true);
    GrdResultaat->zetCeltekstfunctie([this](int kolom, int rij) { return GrdResultaatGetDisplText(kolom, rij); });
    // Fits the person column of the results; toonZoekresultaten tells it how much room there is.
    m_persoonkolom = new ClsKolompassing(*GrdResultaat, 0, 100, this);
    // Fits the text column of the list. It gets its own three functions instead of the standard
    // ones because setting the width must also share out the rest of the row, and because the
    // needed width comes from the stored measures rather than from laying out the cells again.
    m_tekstkolom = new ClsKolompassing(
        *GrdLijst,
        ClsKolompassing::Toegang{[this] { return GrdLijst->kolombreedte(0); },
                                 [this](int breedte) {
                                     // The second column has to take what the first leaves, and
                                     // the row heights depend on the new width; indelenKolommen
                                     // sees to both.
                                     GrdLijst->zetKolombreedte(0, breedte);
                                     indelenKolommen();
                                 },
                                 [this] {
                                     // Measured once per fill: the widest line of every text,
                                     // the header's caption and the cell's margins.
                                     constexpr int Marges = 5;
                                     // Starts from the header's caption, so a list of very short
                                     // texts still shows it whole. Without measures (an empty or
                                     // very long list) this is also the final answer.
                                     int breedste = ClsKolompassing::NodigeBreedte(*GrdLijst, 0, 0, kopRijen());
                                     for (const Tekstmaat& maat : m_tekstmaten)
                                         breedste = std::max(breedste, maat.breedste + Marges);
                                     return breedste;
                                 }},
        150, this);
    // Fits the left pane to the texts. Returning 0 means that the list has no wish of its own.
    m_lijstpaneel = new ClsSplitterpassing(
        *Splitter1, 0,
        [this] {
            // A list of one column, or a column the user sized, asks nothing of the pane.
            if (GrdLijst->columnCount() != 2 || m_tekstkolom->isVanGebruiker())
                return 0;
            constexpr int Marges = 5;
            int breedste = 0;
            for (const Tekstmaat& maat : m_tekstmaten)
                breedste = std::max(breedste, maat.breedste + Marges);
            // The pane's own margins beside the grid's viewport, and "Sorteren als".
            const int rand = Splitter1->sizes().value(0) - GrdLijst->viewport()->width();
            // With a widest text of 235 pixels plus 5 of margin, a sort column of 75 and a pane 12
            // wider than its viewport, the list asks for 240 + 75 + 12 = 327 pixels. A negative
            // difference, possible before the panes are laid out, counts as 0.
            return breedste + sorteerkolomBreedte() + std::max(0, rand);
        },
        1.0 / 3, this);
    // Neither grid can be dragged away to nothing, so the list and the results both stay
    // reachable.
    Splitter1->setChildrenCollapsible(false);
    b.ruim(Splitter1);
    // The status bar takes the whole width; the progress of long commands shows beside it.
    auto* onderbalk = NsFormulier::maak<QWidget>(this, "pnlStatus");
    StatusBar1 = NsFormulier::maak<ClsHtmlStatusbalk>(onderbalk, "StatusBar1");
    StatusBar1->zetPanelen({300, -1});
    StatusBar1->setSizePolicy(QSizePolicy::Expanding, StatusBar1->sizePolicy().verticalPolicy());
    pbStatus = NsFormulier::maak<QProgressBar>(onderbalk, "pbStatus");
    pbStatus->setTextVisible(false);
    pbStatus->setMaximumHeight(14);
    pbStatus->setSizePolicy(QSizePolicy::Preferred, pbStatus->sizePolicy().verticalPolicy());
    pbStatus->hide();
    ClsFormulierbouwer(onderbalk, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 6}).breedRij({StatusBar1, pbStatus}, 0);
    b.breedRij({onderbalk}, 0);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    Tekstwijzigen1 = PopupMenu1->addAction(Vertaal(u"Tekst wijzigen..."_s), this, &TFrmOnderhoud::TekstWijzigen);
    Tekstsorterenals1 = PopupMenu1->addAction(Vertaal(u"Tekst sorteren als..."_s), this, &TFrmOnderhoud::TekstSorterenAls);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Vertaal(u"Overbodige teksten verwijderen"_s), this, &TFrmOnderhoud::ButOnderhoudClick);
    PopupMenu1->addSeparator();
    Zoekpersonen1 = PopupMenu1->addAction(Vertaal(u"Zoek bijbehorende personen..."_s), this, &TFrmOnderhoud::butZoekClick);
    Zoekpersonen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    GrdLijst->setContextMenuPolicy(Qt::CustomContextMenu);
    resize(600, 600);
    zetVensterkind({.soort = Vensterlijstsoort});
    Construeer();
    zetHelponderwerp(11511000);

    // For a scroll area Qt gives the point in coordinates of the viewport, so it is the viewport
    // and not the grid that maps it to the screen.
    connect(GrdLijst, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punt) { PopupMenu1->exec(GrdLijst->viewport()->mapToGlobal(punt)); });
    // The signal activated comes from a choice by the user, not from setCurrentIndex, so zetLijst
    // does not load by itself. The search field is emptied before the load, because LaadLijst runs
    // a search straight away when it finds text there.
    connect(cmbBestand, &QComboBox::activated, this, [this](int index) {
        zetLijst(index);
        EdtZoek->clear();
        LaadLijst(1);
    });
    connect(EdtZoek, &QLineEdit::textChanged, this, &TFrmOnderhoud::EdtZoekChange);
    // Searches on from the text after the selected one, so repeated clicks walk through the
    // matches and come round again.
    connect(butZoeken, &QToolButton::clicked, this, [this] { ZoekTekstInLijst(EdtZoek->text(), true); });
    connect(ButModify, &QToolButton::clicked, this, &TFrmOnderhoud::TekstWijzigen);
    connect(butSort, &QToolButton::clicked, this, &TFrmOnderhoud::TekstSorterenAls);
    connect(ButOnderhoud, &QToolButton::clicked, this, &TFrmOnderhoud::ButOnderhoudClick);
    connect(chkCase, &QCheckBox::clicked, this, &TFrmOnderhoud::chkCaseClick);
    connect(butZoek, &QPushButton::clicked, this, &TFrmOnderhoud::butZoekClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TFrmOnderhoud::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TFrmOnderhoud::ToolButton2Click);
    connect(butRapport, &QToolButton::clicked, this, &TFrmOnderhoud::butRapportClick);
    // Double-clicking a text edits it, double-clicking its sort text edits that. The header and
    // the blank row of an empty list are kept out by the test on the row and the selected
    // position.
    connect(GrdLijst, &QTableWidget::cellDoubleClicked, this, [this](int rij, int kolom) {
        if (rij < kopRijen() || !geselecteerdePositie())
            return;
        if (kolom == 0)
            TekstWijzigen();
        else
            TekstSorterenAls();
    });
    // The signal gives row and then column, the handler takes column and then row. The modifier
    // keys are read at this moment because the signal does not carry them.
    connect(GrdLijst, &QTableWidget::cellClicked, this, [this](int rij, int kolom) {
        GrdLijstClickCell(kolom, rij, QGuiApplication::keyboardModifiers());
    });
    // A double click brings the main window forward as well; moving through the rows, below, lets
    // it follow without that.
    connect(GrdResultaat, &QTableWidget::cellDoubleClicked, this, [this] { GaNaarResultaat(true); });
    // The focus test keeps changes made by the program, such as a refill of the grid while another
    // control has the focus, from sending the main window to another person.
    connect(GrdResultaat, &QTableWidget::currentCellChanged, this, [this](int rij, int, int vorige, int) {
        if (rij != vorige && rij >= 1 && GrdResultaat->hasFocus())
            GaNaarResultaat(false);
    });
    // The selected row shows the search text in bold, which can take another line.
    connect(GrdLijst, &QTableWidget::currentCellChanged, this, [this](int rij, int, int vorige, int) {
        if (rij != vorige) {
            // The row left behind loses its bold text and may need fewer lines again. A row of -1,
            // when there was no current cell, is turned away inside pasRijhoogteAan.
            pasRijhoogteAan(vorige);
            pasRijhoogteAan(rij);
        }
    });
    // When the user drags a first column, the second takes up the difference. indelenKolommen sets
    // widths itself and so sets off this signal again; its own flag ends that.
    for (ClsHtmlGrid* grid : {GrdLijst, GrdResultaat})
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int kolom) {
            if (kolom == 0)
                indelenKolommen();
        });
    auto* verwijder = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete), GrdLijst);
    // The key works while the list itself has the focus. In the search field Shift+Delete thus
    // keeps its editing meaning and does not delete a text from the tree.
    verwijder->setContext(Qt::WidgetShortcut);
    connect(verwijder, &QShortcut::activated, this, &TFrmOnderhoud::VerwijderGeselecteerdeTekst);
    auto* zoek = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(zoek, &QShortcut::activated, this, &TFrmOnderhoud::butZoekClick);
    // Keeps the index of users fresh while the window is open. The timer is started by
    // bereidGebruikersVoor and stopped on hiding and before the tree closes.
    m_bijhouden = new QTimer(this);
    m_bijhouden->setInterval(Bijhoudtijd);
    connect(m_bijhouden, &QTimer::timeout, this, [this] { bereidGebruikersVoor(true); });
}

// The register entry is taken away when it still points at this window. An entry that meanwhile
// belongs to another window of the same kind is left alone.
TFrmOnderhoud::~TFrmOnderhoud()
{
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    if (gevonden && gevonden->venster == this)
        VensterRegister.verwijderRecord(Vensterlijstsoort);
}

// Gives nullptr when nothing is registered under this kind, and also when the registered window is
// of another class.
TFrmOnderhoud* TFrmOnderhoud::Zoek()
{
    const auto gevonden = VensterRegister.zoekRecord(Vensterlijstsoort);
    return gevonden ? qobject_cast<TFrmOnderhoud*>(gevonden->venster) : nullptr;
}

// nieuw tells the caller whether the window was made just now. It is registered but not shown
// here, so the hooks can be filled in before the first showEvent loads the list.
TFrmOnderhoud* TFrmOnderhoud::ZoekOfMaak(QWidget* eigenaar, bool& nieuw)
{
    TFrmOnderhoud* venster = Zoek();
    nieuw = venster == nullptr;
    if (nieuw) {
        venster = new TFrmOnderhoud(eigenaar);
        VensterRegister.voegRecordToe({Vensterlijstsoort, venster});
    }
    return venster;
}

// Asked again on each use instead of being kept, because the tree can be closed or replaced while
// this window exists. Callers must be ready for nullptr.
ClsDatabase* TFrmOnderhoud::database() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

// Records the choice without loading it; LaadLijst has to follow. An index outside the array
// becomes 0, which is what lets tabelnummer index the array without a check: with 24 lists, 24 and
// -1 both give list 0.
void TFrmOnderhoud::zetLijst(int32_t lijst)
{
    m_lijst = lijst >= 0 && lijst < AantalLijsten ? lijst : 0;
    const QSignalBlocker stil(cmbBestand);
    cmbBestand->setCurrentIndex(m_lijst);
}

// Not the same number as m_lijst: list 13 (Beroep) is table 4, while list 4 (Vermeld) is table 48.
int32_t TFrmOnderhoud::tabelnummer() const
{
    return Lijsten()[size_t(m_lijst)].tabelnummer;
}

// The table behind the chosen list, or nullptr without an open tree. Methods ask for it at their
// start rather than keep it, for the same reason as database().
ClsBestandMetTekstrecords* TFrmOnderhoud::HuidigeTekstlijst() const
{
    ClsDatabase* db = database();
    return db != nullptr ? NsTekstverwijzingen::Tabel(*db, tabelnummer()) : nullptr;
}

// Lists 0 to 17 have a header row and a column for the sort text; 18 and up have neither. Going
// from row to position therefore goes through this value: row 5 is position 4 in list 6, but
// position 5 in list 20.
int TFrmOnderhoud::kopRijen() const
{
    return m_lijst <= 17 ? 1 : 0;
}

// Sets up the whole window for the current list: commands, columns, rows, measures, results and
// selection, in that order. It also serves to refresh the list after a change. With wisResultaten
// other than 0 the rows found earlier are dropped too. Without an open tree it runs through with a
// count of 0, which leaves the commands off and one blank row.
void TFrmOnderhoud::LaadLijst(int wisResultaten)
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    const uint32_t aantal = tabel != nullptr ? tabel->aantal() : 0;
    {
        const QSignalBlocker stil(chkCase);
        chkCase->setEnabled(false);
        chkCase->setChecked(false);
        // The choice about capitals exists for these three lists. isVisible is also false while
        // the window itself is hidden, so a load at that time leaves the box disabled and
        // unchecked; showEvent loads again and puts it right.
        chkCase->setVisible(m_lijst == 0 || m_lijst == 2 || m_lijst == 3);
        if (tabel != nullptr && chkCase->isVisible()) {
            chkCase->setEnabled(tabel->grootte() > 0);
            chkCase->setChecked(tabel->hoofdlettergevoelig() == 1);
        }
    }
    // Stays off until toonZoekresultaten has rows to report.
    butRapport->setEnabled(false);
    const bool teksten = aantal > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{butZoek, butSort, butZoeken, ToolButton1, ToolButton2, ButModify})
        w->setEnabled(teksten);
    for (QAction* a : {Tekstwijzigen1, Tekstsorterenals1, Zoekpersonen1})
        a->setEnabled(teksten);
    // Searching through the list needs something to search for as well as texts.
    butZoeken->setEnabled(teksten && !EdtZoek->text().isEmpty());
    // Emptied before the columns change: the new widths lead by way of indelenKolommen to
    // pasRijhoogtesAan, which would otherwise apply the measures of the previous list to these
    // rows. The width -1 equals no real column width, so the next layout counts as a change.
    m_tekstmaten.clear();
    m_maatbreedte = -1;
    const int kop = kopRijen();
    // A change of the column count resets the widths: the user's first width stays.
    const int breedte = std::max(75, GrdLijst->columnCount() > 0 ? GrdLijst->kolombreedte(0) : 150);
    GrdLijst->setColumnCount(kop == 1 ? 2 : 1);
    GrdLijst->zetKolombreedte(0, breedte);
    GrdLijst->zetVasteRijen(kop);
    indelenKolommen();
    // These lists have no sort column, so the command for it goes off even when there are texts.
    if (m_lijst >= 18) {
        butSort->setEnabled(false);
        Tekstsorterenals1->setEnabled(false);
    }
    // The texts of this table cannot be renamed from here; TekstWijzigen holds to the same rule
    // for a double click.
    if (tabelnummer() == 34) {
        ButModify->setEnabled(false);
        Tekstwijzigen1->setEnabled(false);
    }
    const QString alias = tabel != nullptr ? tabel->alias() : QString::fromUtf16(Lijsten()[size_t(m_lijst)].item);
    Venstertitel = Vertaal(u"Onderhoud"_s) + u" "_s + alias;
    setWindowTitle(Venstertitel);
    GrdLijst->beginUpdate();
    // An empty list gets one blank row below the header: 0 + 1 + 1 = 2 rows with a header, 0 + 0 +
    // 1 = 1 without. GrdLijstGetDisplText gives an empty text for it and geselecteerdePositie
    // gives no position.
    GrdLijst->setRowCount(int(aantal) + kop + (teksten ? 0 : 1));
    // A text of several lines, or wider than its column, gets a taller row. The widths are
    // measured once here; a change of the column's width then lays out only the texts
    // wider than the column.
    if (tabel != nullptr && aantal <= 100000)
        meetTeksten();
    GrdLijst->eindUpdate();
    // The rows found belong to an id of the table shown before, and the same id can stand for
    // another text in this one.
    if (wisResultaten != 0) {
        NsTekstverwijzingen::LaatLos(std::move(Zoekresultaten));
        GrdResultaat->setRowCount(2);
    }
    GrdLijst->viewport()->update();
    GrdResultaat->viewport()->update();
    werkStatusBij();
    // With text still in the search field, as after a rename or when the window is shown again,
    // the list goes back to that text and its users are looked up anew. Otherwise the first text
    // is selected.
    if (!EdtZoek->text().isEmpty()) {
        EdtZoekChange();
        butZoekClick();
    } else if (GrdLijst->rowCount() > kop) {
        GrdLijst->setCurrentCell(kop, 0);
    }
    // Done last, when the row count and selection are settled; the index is prepared for the table
    // now shown.
    bereidGebruikersVoor();
    if (Vensterlijst != nullptr)
        Vensterlijst->HertekenVensters();
}

// Has the index of users prepared for the current table, so that a later search need not go
// through the records. Nothing happens for a hidden window, a closed tree or an empty table. The
// timer asks for the variant at rest, other callers for the direct one.
void TFrmOnderhoud::bereidGebruikersVoor(bool inRust)
{
    ClsDatabase* db = database();
    const ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    if (db == nullptr || tabel == nullptr || !isVisible() || tabel->aantal() == 0)
        return;
    if (inRust)
        m_gebruikersindex.bereidVoorInRust(*db, tabelnummer());
    else
        m_gebruikersindex.bereidVoor(*db, tabelnummer());
    // Starting a running timer begins its interval again, so the next round is counted from the
    // latest preparation.
    m_bijhouden->start();
}

// To be called before the tree closes, because the preparation reads from the database. The timer
// has to stop as well, or its next timeout would begin the work again.
void TFrmOnderhoud::StopGebruikersvoorbereiding()
{
    m_bijhouden->stop();
    m_gebruikersindex.vergeet();
}

// Whether the index is ready for the table now shown; an index made for another table does not
// count.
bool TFrmOnderhoud::GebruikersVoorbereid() const
{
    ClsDatabase* db = database();
    return db != nullptr && m_gebruikersindex.klaarVoor(*db, tabelnummer());
}

// Records for each text the number of its own lines and the width of the widest, so that later
// changes of the column width need not measure again. "Jan\r\nPieter" gives 2 lines and the width
// of "Pieter". LaadLijst skips this above 100000 texts; m_tekstmaten is then empty and the rows
// keep the default height.
void TFrmOnderhoud::meetTeksten()
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    const uint32_t aantal = tabel != nullptr ? tabel->aantal() : 0;
    m_tekstmaten.assign(aantal, Tekstmaat{});
    // Kept to compare with later: after a change of font the widths stored here no longer hold,
    // and hoogtesTerugGezet measures anew.
    m_maatfont = GrdLijst->font();
    const QFontMetrics maat(m_maatfont);
    for (uint32_t p = 0; p < aantal; ++p) {
        uint32_t id = 0;
        const QString t = tabel->tekstOpPositie(p, id, false);
        Tekstmaat& m = m_tekstmaten[p];
        m.regels = 0;
        for (const QStringView regel : QStringView(t).tokenize(u'\n')) {
            ++m.regels;
            // The carriage return of a line ending is taken off, so that it adds nothing to the
            // width.
            m.breedste = std::max(m.breedste, maat.horizontalAdvance(regel.toString().remove(u'\r')));
        }
        // A row needs the height of at least one line, whatever the text holds.
        m.regels = std::max(1, m.regels);
    }
    // The column goes first, because its width decides which texts wrap and so how high their rows
    // become.
    pasTekstkolomAan();
    pasRijhoogtesAan();
}

// The pane is fitted before the column, since the column may take no more than the pane leaves
// beside the sort column. A viewport of 400 pixels with a sort column of 90 leaves 310 for the
// texts. A pane whose text column the user sized is left as it is.
void TFrmOnderhoud::pasTekstkolomAan()
{
    // With one column the text takes the whole width already.
    if (GrdLijst->columnCount() != 2)
        return;
    if (!m_tekstkolom->isVanGebruiker())
        m_lijstpaneel->pasAan();
    m_tekstkolom->pasAan(std::max(1, GrdLijst->viewport()->width() - sorteerkolomBreedte()));
}

int TFrmOnderhoud::sorteerkolomBreedte() const
{
    // "Sorteren als" keeps its caption and the sort texts in view, and at least 75.
    constexpr int Minstens = 75;
    // The measure covers the header and the rows up to 200; a wider sort text further down does
    // not widen the column.
    return std::max(Minstens, ClsKolompassing::NodigeBreedte(*GrdLijst, 1, 0, 200));
}

// Puts the heights right after something else has reset them. A reset signals row by row, and
// m_hoogtesGepland turns that whole series into one recalculation.
void TFrmOnderhoud::hoogtesTerugGezet()
{
    if (m_eigenHoogte || m_hoogtesGepland || m_tekstmaten.empty())
        return;
    m_hoogtesGepland = true;
    // After the walk, which sets the font first and the default height after it.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so that a later reset can plan a new round. The measures are
        // tested again because another list may have been loaded since the call was planned.
        m_hoogtesGepland = false;
        if (m_tekstmaten.empty())
            return;
        // Another font makes the stored widths useless, so the texts are measured again. With the
        // same font just the heights need to be set once more.
        if (GrdLijst->font() != m_maatfont) {
            meetTeksten();
        } else {
            m_maatbreedte = -1;
            pasRijhoogtesAan();
        }
    });
}

int TFrmOnderhoud::AantalRegels(const ClsHtmlGrid& grid, int breedte, const QString& tekst)
{
    // Laid out as the grid draws it, so that the row holds every line it shows.
    return grid.regels(tekst, breedte);
}

// Sets the height of one row to its number of lines times the default height: 3 lines at 18 pixels
// make 54. The stored line count serves as long as the widest line fits the column; a wider text,
// or the current row with its bold search text, is laid out for real. Rows without a measure, such
// as the header or -1, are passed over.
void TFrmOnderhoud::pasRijhoogteAan(int rij)
{
    const int positie = rij - kopRijen();
    if (positie < 0 || size_t(positie) >= m_tekstmaten.size() || rij >= GrdLijst->rowCount())
        return;
    // The text's two margins of 2 pixels, and one for the rounding of the widths.
    constexpr int Marges = 5;
    const int breedte = GrdLijst->kolombreedte(0);
    const Tekstmaat& maat = m_tekstmaten[size_t(positie)];
    int regels = maat.regels;
    const bool vet = rij == GrdLijst->currentRow() && !EdtZoek->text().isEmpty();
    if (vet || maat.breedste + Marges > breedte) {
        // The text as the cell shows it, bold part included, because bold letters are wider and
        // can push a word to the next line. The closing tag of 7 characters is cut off before
        // counting; every path of GrdLijstGetDisplText ends with it.
        QString tekst = GrdLijstGetDisplText(0, rij);
        tekst.chop(7);   // "</FONT>"
        regels = AantalRegels(*GrdLijst, breedte, tekst);
    }
    const int hoogte = GrdLijst->standaardRijhoogte() * regels;
    if (GrdLijst->rijhoogte(rij) != hoogte) {
        // While this is set, hoogtesTerugGezet ignores the signal that zetRijhoogte sets off. The
        // old value comes back at the end of the block, also on an early exit.
        const QScopedValueRollback eigen(m_eigenHoogte, true);
        GrdLijst->zetRijhoogte(rij, hoogte);
    }
}

// Shares the width of each grid between its columns: the second gets what the first leaves, with a
// minimum of 75. In a viewport of 300 with a first column of 260, the first shrinks to 225 and the
// second gets 75. A single column takes everything. No width goes below 1, however narrow the pane
// is.
void TFrmOnderhoud::indelenKolommen()
{
    if (m_kolommenIndelen)
        return;
    // Setting a width signals a resized section, which leads back here; the flag ends that circle.
    m_kolommenIndelen = true;
    for (ClsHtmlGrid* grid : {GrdLijst, GrdResultaat}) {
        const int breedte = grid->viewport()->width();
        if (grid->columnCount() == 1) {
            grid->zetKolombreedte(0, std::max(1, breedte));
        } else if (grid->columnCount() == 2) {
            if (breedte - grid->kolombreedte(0) < 75)
                grid->zetKolombreedte(0, std::max(1, breedte - 75));
            grid->zetKolombreedte(1, std::max(1, breedte - grid->kolombreedte(0)));
        }
    }
    m_kolommenIndelen = false;
    // Heights depend on the first column alone, so they are worked out again just when its width
    // differs from the one last used.
    if (GrdLijst->kolombreedte(0) != m_maatbreedte)
        pasRijhoogtesAan();
}

// A viewport changes size with the window, with the splitter and when a scroll bar comes or goes;
// the columns follow in each case. The event is passed on and not used up.
bool TFrmOnderhoud::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::Resize && (object == GrdLijst->viewport() || object == GrdResultaat->viewport()))
        indelenKolommen();
    return ClsVensterFrame::eventFilter(object, gebeurtenis);
}

void TFrmOnderhoud::pasRijhoogtesAan()
{
    if (m_tekstmaten.empty())
        return;
    // Noted before the rows change: taller rows can bring up the scroll bar, whose resize runs
    // indelenKolommen, and that compares with this width.
    m_maatbreedte = GrdLijst->kolombreedte(0);
    const int kop = kopRijen();
    GrdLijst->beginUpdate();
    for (size_t p = 0; p < m_tekstmaten.size(); ++p)
        pasRijhoogteAan(int(p) + kop);
    GrdLijst->eindUpdate();
}

void TFrmOnderhoud::werkStatusBij()
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    const QString teksten = Vertaal(u"Teksten"_s) + u": "_s + QString::number(tabel != nullptr ? tabel->aantal() : 0);
    StatusBar1->zetPaneeltekst(0, teksten);
    StatusBar1->zetPaneeltekst(1, Vertaal(u"Gevonden"_s) + u": "_s + QString::number(Zoekresultaten.size()));
}

// Binary search for the first position whose text does not come before the given one. With Assen,
// Breda and Delft, "C" passes Breda and ends at position 2, Delft. When all texts come before it
// the result is the number of texts, so the caller must check the range. This rests on the table's
// positions following the same order, with the same rule for capitals, as the comparison here.
uint32_t TFrmOnderhoud::PositieVanTekst(const QString& tekst) const
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    if (tabel == nullptr || tabel->aantal() == 0)
        return 0;
    const ClsTekstvolgorde volgorde(tabel->hoofdlettergevoelig() != 1);
    uint32_t laag = 0;
    uint32_t hoog = tabel->aantal();
    while (laag < hoog) {
        // Written as a distance from the lower bound, so that the sum of two large positions
        // cannot overflow.
        const uint32_t midden = laag + (hoog - laag) / 2;
        uint32_t id = 0;
        if (volgorde.vergelijk(tabel->tekstOpPositie(midden, id, false), tekst) < 0)
            laag = midden + 1;
        else
            hoog = midden;
    }
    return laag;
}

// Selects the text and puts its row at the top of the list, with the texts that follow it in view.
// A position without a row changes nothing.
void TFrmOnderhoud::selecteerPositie(uint32_t positie)
{
    const int rij = int(positie) + kopRijen();
    if (rij >= GrdLijst->rowCount())
        return;
    GrdLijst->setCurrentCell(rij, 0);
    GrdLijst->scrollTo(GrdLijst->model()->index(rij, 0), QAbstractItemView::PositionAtTop);
}

// Runs on each change of the search field and jumps to the first text at or after what was typed.
// When that lies past the last text, the selection goes to the first one.
void TFrmOnderhoud::EdtZoekChange()
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    butZoeken->setEnabled(!EdtZoek->text().isEmpty() && tabel != nullptr && tabel->aantal() > 0);
    if (tabel == nullptr || tabel->aantal() == 0)
        return;
    GrdLijst->beginUpdate();
    const uint32_t positie = PositieVanTekst(EdtZoek->text());
    selecteerPositie(positie < tabel->aantal() ? positie : 0);
    // When more letters lead to the same row, the current cell does not change and its signal does
    // not adjust the height, while the bold part did change.
    pasRijhoogteAan(GrdLijst->currentRow());
    GrdLijst->eindUpdate();
    GrdLijst->viewport()->update();
}

// Gives no position for the header, for the blank row of an empty list, without a current row and
// without a table. A value given here is below aantal() and can be used as a position straight
// away.
std::optional<uint32_t> TFrmOnderhoud::geselecteerdePositie() const
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    const int rij = GrdLijst->currentRow() - kopRijen();
    if (tabel == nullptr || rij < 0 || uint32_t(rij) >= tabel->aantal())
        return std::nullopt;
    return uint32_t(rij);
}

// Looks for a text that contains the search text anywhere, unlike EdtZoekChange, which goes by the
// beginning in the order of the list. With doorgaan the search starts after the selected text,
// otherwise at the first. Finding nothing gives a beep and leaves the selection.
void TFrmOnderhoud::ZoekTekstInLijst(const QString& zoektekst, bool doorgaan)
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    if (zoektekst.isEmpty() || tabel == nullptr || tabel->aantal() == 0)
        return;
    const uint32_t aantal = tabel->aantal();
    uint32_t start = 0;
    if (doorgaan) {
        const uint32_t huidig = geselecteerdePositie().value_or(0);
        // At the last text the beep tells the user that the search begins again at the top.
        if (huidig + 1 >= aantal)
            QApplication::beep();
        else
            start = huidig + 1;
    }
    const QString zoek = hoofdletters(zoektekst);
    for (uint32_t i = 0; i < aantal; ++i) {
        // Goes round the end, so each text is tried once. With 5 texts and position 3 selected the
        // order is 4, 0, 1, 2, 3: the selected text comes last and is found again if it is the
        // sole match.
        const uint32_t positie = (start + i) % aantal;
        uint32_t id = 0;
        if (hoofdletters(tabel->tekstOpPositie(positie, id, false)).contains(zoek)) {
            selecteerPositie(positie);
            return;
        }
    }
    QApplication::beep();
}

// Gives the cell's text as HTML within FONT tags. pasRijhoogteAan cuts the closing tag off by its
// length, so a change of this wrapping has to be made there too.
QString TFrmOnderhoud::GrdLijstGetDisplText(int kolom, int rij) const
{
    const int kop = kopRijen();
    if (rij < kop)
        return u"<FONT>"_s + (kolom == 0 ? Vertaal(u"Tekst"_s) : Vertaal(u"Sorteren als"_s)) + u"</FONT>"_s;
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    if (tabel == nullptr || uint32_t(rij - kop) >= tabel->aantal())
        return u"<FONT></FONT>"_s;
    uint32_t id = 0;
    if (kolom == 1) {
        const QString sorteer = tabel->tekstOpPositie(uint32_t(rij - kop), id, true);
        // A null text means that no sort text was set; the cell then stays empty.
        return u"<FONT>"_s + (sorteer.isNull() ? QString() : Nsstringtool::TextToHtml(sorteer)) + u"</FONT>"_s;
    }
    QString html = Nsstringtool::TextToHtml(tabel->tekstOpPositie(uint32_t(rij - kop), id, false));
    const QString zoek = EdtZoek->text();
    // In the current row the first match of the search text becomes bold: "ster" in Amsterdam
    // gives Am<b>ster</b>dam. The search text goes through the same conversion to HTML as the
    // cell, so that special characters are written alike on both sides.
    if (rij == GrdLijst->currentRow() && !zoek.isEmpty()) {
        const QString gezocht = Nsstringtool::TextToHtml(zoek);
        const qsizetype i = html.toLower().indexOf(gezocht.toLower());
        if (i >= 0)
            html = html.left(i) + u"<b>"_s + html.mid(i, gezocht.size()) + u"</b>"_s + html.mid(i + gezocht.size());
    }
    return u"<FONT>"_s + html + u"</FONT>"_s;
}

// With Ctrl held, a click looks the text up outside the program. A click in the second column uses
// the sort text; an empty text does nothing.
void TFrmOnderhoud::GrdLijstClickCell(int kolom, int rij, Qt::KeyboardModifiers toetsen)
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    const int kop = kopRijen();
    if (!(toetsen & Qt::ControlModifier) || tabel == nullptr || rij < kop || uint32_t(rij - kop) >= tabel->aantal())
        return;
    uint32_t id = 0;
    const QString tekst = tabel->tekstOpPositie(uint32_t(rij - kop), id, kolom == 1);
    if (tekst.isEmpty())
        return;
    // These are indexes in Lijsten(), not table numbers: 3 is the surname and 1 the first name.
    switch (m_lijst) {
    case 5:   // street
    case 6:   // place
    case 7:   // country
        SearchPlaceOnMap(tekst);
        break;
    case 3: SearchFamilyName(tekst, QString()); break;
    case 1: SearchNameDistribution(tekst); break;
    default: break;
    }
}

void TFrmOnderhoud::keyPressEvent(QKeyEvent* gebeurtenis)
{
    if (gebeurtenis->key() == Qt::Key_F9) {
        VensterNaarVoren(Vensterlijst);
        return;
    }
    ClsVensterFrame::keyPressEvent(gebeurtenis);
}

// Finds the persons and fields that use the selected text and shows them in the right grid.
// Without a selected text it returns before anything changes, so earlier results stay.
void TFrmOnderhoud::butZoekClick()
{
    ClsDatabase* db = database();
    const std::optional<uint32_t> positie = geselecteerdePositie();
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    if (db == nullptr || tabel == nullptr || !positie)
        return;
    pbStatus->show();
    uint32_t id = 0;
    // Called for the id it fills in; the text itself is not needed.
    tabel->tekstOpPositie(*positie, id, false);
    // Kept for the heading of the result report, since the selection in the list can move on while
    // these results stay.
    GeselecteerdeTekstId = id;
    // The old rows go first: the search then takes the room they leave.
    NsTekstverwijzingen::LaatLos(std::move(Zoekresultaten));
    Zoekresultaten = NsTekstverwijzingen::ZoekGebruikers(*db, tabelnummer(), id, m_gebruikersindex,
                                                         [this](uint64_t gedaan, uint64_t totaal) {
        // The counts are 64 bits wide and the bar takes an int, so larger values are held at the
        // highest int.
        pbStatus->setMaximum(int(std::min<uint64_t>(totaal, INT32_MAX)));
        pbStatus->setValue(int(std::min<uint64_t>(gedaan, INT32_MAX)));
    });
    // A search over the records (the tree changed since the index was made) makes it again.
    bereidGebruikersVoor();
    toonZoekresultaten();
    pbStatus->hide();
}

// Adapts everything that depends on Zoekresultaten: row count, person column, report button and
// status bar. Result i stands in row i + 1 below the header; 7 results make 8 rows. Whoever fills
// Zoekresultaten has to call this afterwards.
void TFrmOnderhoud::toonZoekresultaten()
{
    GrdResultaat->setRowCount(Zoekresultaten.empty() ? 2 : int(Zoekresultaten.size()) + 1);
    // The field column keeps at least the 75 pixels the layout leaves it.
    m_persoonkolom->pasAan(GrdResultaat->viewport()->width() - 75);
    GrdResultaat->viewport()->update();
    butRapport->setEnabled(!Zoekresultaten.empty());
    werkStatusBij();
}

// Row 0 is the header, row r shows Zoekresultaten[r - 1]. The name comes from the result itself;
// colour and the rest of the line come from a copy of the person read at the time of drawing. When
// the tree is no longer open an empty record takes its place.
QString TFrmOnderhoud::GrdResultaatGetDisplText(int kolom, int rij) const
{
    if (rij == 0)
        return kolom == 0 ? Vertaal(u"Persoon"_s) : Vertaal(u"Veld"_s);
    if (size_t(rij) > Zoekresultaten.size())
        return QString();
    const NsTekstverwijzingen::Gebruiker& g = Zoekresultaten[size_t(rij - 1)];
    if (kolom == 1)
        return Nsstringtool::TextToHtml(Vertaal(Nsstringtool::FieldName(uint32_t(g.Veld))));
    if (g.PersoonId == 0)
        return Vertaal(u"[onbekend]"_s);
    ClsDatabase* db = database();
    const ClsPersoonRecord p = db != nullptr ? db->kopieerPersoon(uint32_t(g.PersoonId)) : ClsPersoonRecord();
    return Nslijsthelper::FontColor(p) + Nsstringtool::TextToHtml(g.Tekst) + Nslijsthelper::PersonLine(p, false) + u"</FONT>"_s;
}

// Tells on which page a field is found, or -1 when it is on none of them. Each field stands under
// one page. The fields of page 2 also have to be listed in HuwelijkspaginaVanVeld, which names the
// inner page: field 71 gives 2 here and TabTHHKHuwelijk there.
int32_t TFrmOnderhoud::PaginaVanVeld(int32_t veld)
{
    static const std::pair<int32_t, std::vector<int32_t>> paginas[] = {
        {1, {1, 16, 18, 34, 38, 70}},
        {0, {3, 25, 26, 69, 96, 104, 105, 106}},
        {3, {8, 10, 72, 74, 76, 77, 115}},
        {4, {143, 144, 145, 147, 148, 150, 151, 152, 153, 154, 156, 157, 158, 159}},
        {7, {259, 260, 261}},
        {2, {275, 276, 71, 93, 132, 133, 273, 279, 280, 284}},
    };
    for (const auto& [pagina, velden] : paginas)
        if (std::find(velden.begin(), velden.end(), veld) != velden.end())
            return pagina;
    return -1;
}

// A null text means that the field is not on one of these inner pages.
QString TFrmOnderhoud::HuwelijkspaginaVanVeld(int32_t veld)
{
    static const std::pair<const char16_t*, std::vector<int32_t>> paginas[] = {
        {u"TabTHHOndertrouw", {275, 276}},
        {u"TabTHHKHuwelijk", {71, 93, 132, 133, 273}},
        {u"TabTHHOntbintenis", {279, 280, 284}},
    };
    for (const auto& [pagina, velden] : paginas)
        if (std::find(velden.begin(), velden.end(), veld) != velden.end())
            return QString::fromUtf16(pagina);
    return QString();
}

// Takes the current row of the results to the main window by way of the hook GaNaarPersoon, and
// does nothing when that is not filled. A result without a person gives a message, as there is
// nowhere to go.
void TFrmOnderhoud::GaNaarResultaat(bool toonHoofdvenster)
{
    const int rij = GrdResultaat->currentRow() - 1;
    if (Zoekresultaten.empty() || rij < 0 || size_t(rij) >= Zoekresultaten.size())
        return;
    const NsTekstverwijzingen::Gebruiker& g = Zoekresultaten[size_t(rij)];
    if (g.PersoonId == 0) {
        ShowError(Vertaal(u"Onbekend persoon"_s));
        return;
    }
    if (GaNaarPersoon)
        GaNaarPersoon(uint32_t(g.PersoonId), g.Veld, toonHoofdvenster);
}

// Asks for a new text; no value means that the user cancelled, which differs from an empty answer.
// The hook Tekstvraag, when filled, takes the place of the dialog.
std::optional<QString> TFrmOnderhoud::vraagTekst(const QString& titel, const QString& tekst)
{
    if (Tekstvraag)
        return Tekstvraag(titel, tekst);
    return TFrmTekstEdit::Vraag(this, titel, tekst);
}

// Renames the selected text by its id. If the new text already exists under another id, the user
// is first asked whether the two may be joined. Finding the same id again, for instance when just
// a capital changes in a list that ignores them, is a plain rename and asks nothing.
void TFrmOnderhoud::TekstWijzigen()
{
    ClsDatabase* db = database();
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    const std::optional<uint32_t> positie = geselecteerdePositie();
    if (db == nullptr || tabel == nullptr || !positie || tabelnummer() == 34)
        return;
    uint32_t oudId = 0;
    const QString oud = tabel->tekstOpPositie(*positie, oudId, false);
    const std::optional<QString> antwoord = vraagTekst(Vertaal(u"Tekst wijzigen"_s), oud);
    if (!antwoord)
        return;
    // Spaces around the answer are dropped. An answer that is then empty changes nothing; removing
    // a text has its own command.
    const QString nieuw = antwoord->trimmed();
    if (nieuw.isEmpty())
        return;
    // A rename onto another text of the list joins the two for good: asked first, so that a
    // typo does not merge two real places.
    if (const uint32_t bestaand = tabel->vindTekst(nieuw); bestaand != 0 && bestaand != oudId) {
        // Gathered for their number in the question, then released at once, as the list can be
        // long.
        std::vector<NsTekstverwijzingen::Gebruiker> gebruikers =
            NsTekstverwijzingen::ZoekGebruikers(*db, tabelnummer(), bestaand, m_gebruikersindex);
        const size_t aantal = gebruikers.size();
        NsTekstverwijzingen::LaatLos(std::move(gebruikers));
        const QString vraag = Vertaal(u"Samenvoegen met '%1' (%2 gebruikers)?"_s).arg(tabel->geefTekst(bestaand)).arg(aantal);
        if (AskYesNo(vraag) != 1) {
            // A refusal is logged as well, so the log tells why the text was left as it was.
            ClsLog::Instantie().Schrijf(u"Tekst niet gewijzigd: "_s + oud + u" ->  "_s + nieuw + u" (niet samengevoegd)."_s);
            return;
        }
    }
    QString fout;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const NsTekstverwijzingen::Wijziging w = NsTekstverwijzingen::TekstWijzigen(*db, tabelnummer(), oudId, nieuw, fout);
    QApplication::restoreOverrideCursor();
    if (w == NsTekstverwijzingen::Wijziging::Fout)
        ShowError(fout);
    // This and the reload follow an error too, so that the windows show what the table holds at
    // this point.
    if (NaWijziging)
        NaWijziging();
    LaadLijst(1);
    ZoekTekstInLijst(nieuw, false);
}

// Links the selected text to another text of the same table, under which it is sorted. An empty
// answer passes 0 as target, which stands for no sort text. The persons are sorted again
// afterwards, because their order can depend on these texts.
void TFrmOnderhoud::TekstSorterenAls()
{
    ClsDatabase* db = database();
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    const std::optional<uint32_t> positie = geselecteerdePositie();
    const int32_t nummer = tabelnummer();
    if (db == nullptr || tabel == nullptr || !positie || m_lijst > 17 || nummer == 34 || nummer == 31 || nummer == 5)
        return;
    uint32_t id = 0;
    tabel->tekstOpPositie(*positie, id, false);
    uint32_t linkId = 0;
    // The text linked now, offered as the starting point of the answer.
    QString oud = tabel->tekstOpPositie(*positie, linkId, true);
    const std::optional<QString> antwoord = vraagTekst(Vertaal(u"Sorteren als"_s), oud);
    if (!antwoord)
        return;
    const QString nieuw = antwoord->trimmed();
    const uint32_t doel = nieuw.isEmpty() ? 0 : db->tekstIdZonderEigenaar(*tabel, nieuw, true);
    // An id of 0 for an answer that is not empty means that the sort text could not be stored.
    // Nothing is linked then and the user gets a message.
    if ((!nieuw.isEmpty() && doel == 0) || !tabel->ZetDoorverwijzing(id, doel, true)) {
        ShowError(Vertaal(u"Er is een fout geconstateerd bij het aanpassen van de tekst. Probeer het nogmaals."_s));
        return;
    }
    ClsLog::Instantie().Schrijf(u"Tekst sortering gewijzigd: "_s + oud + u" ->  "_s + nieuw + u"."_s);
    const uint32_t behouden = *positie;
    // The sort text is an entry of this same table, so the number of rows can have changed.
    GrdLijst->setRowCount(int(tabel->aantal()) + kopRijen());
    GrdLijst->viewport()->update();
    db->sorteerPersonen();
    if (NaWijziging)
        NaWijziging();
    selecteerPositie(behouden);
}

// Deletes the selected text if nothing refers to it any more. If something does, the users are
// shown in the right grid and a message says why the text stays.
void TFrmOnderhoud::VerwijderGeselecteerdeTekst()
{
    ClsDatabase* db = database();
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    const std::optional<uint32_t> positie = geselecteerdePositie();
    if (db == nullptr || tabel == nullptr || !positie)
        return;
    uint32_t id = 0;
    tabel->tekstOpPositie(*positie, id, false);
    std::vector<NsTekstverwijzingen::Gebruiker> gebruikers =
        NsTekstverwijzingen::ZoekGebruikers(*db, tabelnummer(), id, m_gebruikersindex);
    // Counted over the records as well: a fact without persons or a group without members
    // gives no row, yet deleting its text would leave its field pointing at nothing.
    const uint64_t verwijzingen = NsTekstverwijzingen::AantalVerwijzingen(*db, tabelnummer(), id);
    if (!gebruikers.empty() || verwijzingen > 0) {
        // The users stay in view beside the list, as a search shows them.
        NsTekstverwijzingen::LaatLos(std::move(Zoekresultaten));
        Zoekresultaten = std::move(gebruikers);
        GeselecteerdeTekstId = id;
        toonZoekresultaten();
        // The higher of the two counts is named: 0 rows found with 3 references in the records
        // gives 3, so the message does not say 0 for a text that is in use.
        ShowError(InGebruikMelding(Zoekresultaten, std::max<uint64_t>(verwijzingen, Zoekresultaten.size())));
        return;
    }
    // No value in place of a text removes the entry.
    tabel->zetTekst(id, std::nullopt, true);
    if (Vensterlijst != nullptr)
        Vensterlijst->HertekenVensters();
    const bool leeg = tabel->aantal() == 0;
    GrdLijst->setRowCount(int(tabel->aantal()) + kopRijen() + (leeg ? 1 : 0));
    GrdLijst->viewport()->update();
    // The selection stays at the same position, now holding the next text. After deleting the last
    // of 10 texts, position 9 becomes 8.
    if (!leeg)
        selecteerPositie(std::min(*positie, tabel->aantal() - 1));
    werkStatusBij();
}

// Names the first 10 users and counts the rest: 13 users give 10 lines and "en nog 3". The number
// of references is passed separately, as it can be higher than the number of users listed.
QString TFrmOnderhoud::InGebruikMelding(const std::vector<NsTekstverwijzingen::Gebruiker>& gebruikers,
                                        uint64_t verwijzingen)
{
    constexpr size_t Genoemd = 10;
    QString melding = Vertaal(u"De tekst is in gebruik en kan daarom niet verwijderd worden."_s) + u'\n'
                      + Vertaal(u"Aantal verwijzingen"_s) + u": "_s + QString::number(verwijzingen) + u'.';
    if (!gebruikers.empty())
        melding += u'\n' + Vertaal(u"Gebruikt door"_s) + u':';
    for (size_t i = 0; i < std::min(gebruikers.size(), Genoemd); ++i) {
        const NsTekstverwijzingen::Gebruiker& g = gebruikers[i];
        const QString naam = g.PersoonId == 0 || g.Tekst.isEmpty() ? Vertaal(u"[onbekend]"_s) : g.Tekst;
        melding += u"\n- "_s + naam + u" ("_s + Vertaal(Nsstringtool::FieldName(uint32_t(g.Veld))) + u')';
    }
    if (gebruikers.size() > Genoemd)
        melding += u"\n"_s + Vertaal(u"en nog %1"_s).arg(gebruikers.size() - Genoemd);
    return melding;
}

// Removes the texts of the current list that are not in use and reports how many went. The rows
// and the other windows are brought up to date when at least one was removed; the message appears
// in either case.
void TFrmOnderhoud::ButOnderhoudClick()
{
    ClsDatabase* db = database();
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    if (db == nullptr || tabel == nullptr)
        return;
    const int rij = GrdLijst->currentRow();
    pbStatus->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const uint32_t aantal = NsTekstverwijzingen::OverbodigeTekstenVerwijderen(*db, tabelnummer());
    QApplication::restoreOverrideCursor();
    pbStatus->hide();
    if (aantal > 0) {
        // The same count as in LaadLijst: an empty table keeps one blank row, so a list with a
        // header ends at 2 rows.
        GrdLijst->setRowCount(std::max(1, int(tabel->aantal()) + kopRijen() + (tabel->aantal() == 0 ? 1 : 0)));
        if (NaWijziging)
            NaWijziging();
    }
    // The old row is selected again if it still exists, otherwise the first text. The upper limit
    // keeps this within the grid when there is no row below the header.
    GrdLijst->setCurrentCell(rij < GrdLijst->rowCount() ? rij : std::min(kopRijen(), GrdLijst->rowCount() - 1), 0);
    GrdLijst->viewport()->update();
    werkStatusBij();
    ShowInformation(NsTekstverwijzingen::Verwijdermelding(aantal));
}

// Applies to the three lists that show the box. The row is remembered first, because the reload at
// the end selects the first text.
void TFrmOnderhoud::chkCaseClick()
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    if (tabel == nullptr || !(m_lijst == 0 || m_lijst == 2 || m_lijst == 3))
        return;
    const int rij = GrdLijst->currentRow();
    if (tabel->hoofdlettergevoelig() == 1) {
        QString paar;
        if (tabel->controleerDubbeleTeksten(paar)) {
            ShowInformation(Vertaal(u"Er zijn dubbele namen gevonden"_s) + u" ("_s + paar + u"). "_s
                            + Vertaal(u"Het uitschakelen van de hoofdlettergevoeligheid is nog niet mogelijk"_s));
            // The click has already cleared the box, while the table still tells capitals apart;
            // the box is set back to match.
            const QSignalBlocker stil(chkCase);
            chkCase->setChecked(true);
        }
    } else {
        tabel->zetHoofdlettergevoeligheid(1);
    }
    // The order of the list and the state of the box follow the table's setting, so both are read
    // again.
    LaadLijst(1);
    if (rij >= 0 && rij < GrdLijst->rowCount())
        GrdLijst->setCurrentCell(rij, 0);
}

// The positions a report covers. One selected row, or none, stands for the whole list, because a
// single row is merely the current one; two or more are a real choice. They are put in list order,
// since the selection gives them in the order of clicking: rows 7, 3 and 5 below a header become
// positions 2, 4 and 6.
std::vector<uint32_t> TFrmOnderhoud::gekozenPositiesLijst() const
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    std::vector<uint32_t> posities;
    if (tabel == nullptr)
        return posities;
    const int kop = kopRijen();
    QList<int> rijen;
    for (const QModelIndex& i : GrdLijst->selectionModel()->selectedRows())
        if (i.row() >= kop && uint32_t(i.row() - kop) < tabel->aantal())
            rijen.append(i.row());
    std::sort(rijen.begin(), rijen.end());
    if (rijen.size() <= 1) {
        for (uint32_t p = 0; p < tabel->aantal(); ++p)
            posities.push_back(p);
    } else {
        for (const int r : rijen)
            posities.push_back(uint32_t(r - kop));
    }
    return posities;
}

// The same rule for the results: up to one selected row means all of them. Row r is index r - 1,
// and the blank row of an empty result falls outside the range.
std::vector<size_t> TFrmOnderhoud::gekozenResultaten() const
{
    QList<int> rijen;
    for (const QModelIndex& i : GrdResultaat->selectionModel()->selectedRows())
        if (i.row() >= 1 && size_t(i.row()) <= Zoekresultaten.size())
            rijen.append(i.row());
    std::sort(rijen.begin(), rijen.end());
    std::vector<size_t> gekozen;
    if (rijen.size() <= 1) {
        for (size_t i = 0; i < Zoekresultaten.size(); ++i)
            gekozen.push_back(i);
    } else {
        for (const int r : rijen)
            gekozen.push_back(size_t(r - 1));
    }
    return gekozen;
}

// The heading of a report: window title, file name of the tree without its extension and, if
// given, a second line. A null extra leaves that line out; an empty one that is not null still
// gives the line break.
QString TFrmOnderhoud::kop(const QString& extra) const
{
    ClsDatabase* db = database();
    const QString naam = db != nullptr ? QFileInfo(db->stamboompad()).completeBaseName() : QString();
    QString html = u"<p><b>"_s + Nsstringtool::TextToHtml(Venstertitel + u" "_s + naam);
    if (!extra.isNull())
        html += u"<br />"_s + Nsstringtool::TextToHtml(extra);
    return html + u"</b></p>"_s;
}

namespace {

const QString Gekleurd = u"<td bgcolor=\"#F0F0F0\">"_s;

} // namespace

namespace {

using PerTekst = std::unordered_map<uint32_t, std::vector<NsTekstverwijzingen::Gebruiker>>;

// Whether a filtered read shows each person of the rows: by id, 1 shown, 0 not (or no
// person). The reads are spread over helpers in the caller's privacy mode; an id past any
// the table can hold (a damaged field) is read apart, so no array grows to it.
class Zichtbaarheid {
public:
    // Marks each person that occurs once, then reads the marked ones. The limit leaves room above
    // the table's count: 500 persons give 2024. Ids below it go in the array, the others in the
    // small map.
    Zichtbaarheid(ClsDatabase& db, const PerTekst& gebruikers)
        : m_db(db), m_grens(size_t(db.personen.aantal()) * 2 + 1024)
    {
        std::vector<uint8_t> gezien;
        for (const auto& [tekst, rijen] : gebruikers) {
            (void)tekst;
            for (const NsTekstverwijzingen::Gebruiker& g : rijen) {
                // Users without a person need no reading; operator() answers false for them.
                if (g.PersoonId <= 0)
                    continue;
                const size_t id = size_t(g.PersoonId);
                if (id >= m_grens) {
                    m_buiten.try_emplace(g.PersoonId, false);
                    continue;
                }
                // Grows at least twofold and not past the limit: with 100 entries, id 150 makes it
                // 200. A series of rising ids thus does not copy the array each time.
                if (id >= gezien.size())
                    gezien.resize(std::min(m_grens, std::max(id + 1, gezien.size() * 2)), 0);
                gezien[id] = 1;
            }
        }
        std::vector<uint32_t> ids;
        for (size_t id = 1; id < gezien.size(); ++id)
            if (gezien[id] != 0)
                ids.push_back(uint32_t(id));
        // Given its full size before the helpers start, so nothing moves while they write. Each id
        // occurs once in ids and has a byte of its own, so the helpers need no lock; the packed
        // bits of a vector<bool> would not allow that.
        m_zichtbaar.assign(gezien.size(), 0);
        // The privacy mode belongs to a thread. It is read here, on the caller's, and set in each
        // helper; without that the helpers would filter by a mode of their own.
        const int32_t modus = PrivacyModusPerThread::HuidigeModus();
        NsParallel::VoorDelenOpHelpers(ids.size(), [&](size_t van, size_t tot) {
            const ClsTijdelijkePrivacymodus privacy(modus);
            ClsPersoonRecord p;
            for (size_t i = van; i < tot; ++i) {
                m_db.leesPersoonIn(ids[i], p);
                // A read that leaves the id at 0 means that the person does not exist or may not
                // be shown.
                m_zichtbaar[ids[i]] = p.Id != 0 ? 1 : 0;
            }
        }, size_t(1) << 12);
        for (auto& [id, zichtbaar] : m_buiten)
            zichtbaar = m_db.leesPersoon(uint32_t(id)).Id != 0;
    }

    // Answers from the results of the constructor without reading anything, so several helpers can
    // ask at the same time. An id that was not among the rows gives false.
    bool operator()(int32_t id) const
    {
        if (id <= 0)
            return false;
        if (size_t(id) < m_zichtbaar.size())
            return m_zichtbaar[size_t(id)] != 0;
        const auto buiten = m_buiten.find(id);
        return buiten != m_buiten.end() && buiten->second;
    }

private:
    ClsDatabase& m_db;
    size_t m_grens;
    std::vector<uint8_t> m_zichtbaar;
    std::unordered_map<int32_t, bool> m_buiten;
};

// A run of one text's rows in the page: its heading before the first, the closing row
// after the last.
struct Stuk {
    // tekst is the index in the list of texts; van and tot are a half-open range of that text's
    // users, so van equal to tot is a text without users.
    uint32_t tekst;
    uint32_t van, tot;
};

} // namespace

// Makes the page with each chosen text and the persons that use it. First the users are collected,
// then it is settled who may be shown and how the fields are called, and after that helpers build
// the page in parts. What the helpers share is complete by then and is just read. Without an open
// tree the result is empty, which toonRapport passes over.
QString TFrmOnderhoud::TotaaloverzichtHtml()
{
    ClsDatabase* db = database();
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    if (db == nullptr || tabel == nullptr)
        return QString();
    const std::vector<uint32_t> posities = gekozenPositiesLijst();
    pbStatus->setRange(0, 3);
    pbStatus->setValue(0);
    pbStatus->show();
    // The users of the whole list in one pass, instead of a pass per text.
    const PerTekst gebruikers = NsTekstverwijzingen::GebruikersPerTekst(*db, tabelnummer());
    pbStatus->setValue(1);
    // rijen points into gebruikers, which therefore has to stay unchanged until the page is done;
    // nullptr means that nobody uses the text.
    struct Tekst {
        QString html;
        const std::vector<NsTekstverwijzingen::Gebruiker>* rijen;
    };
    std::vector<Tekst> teksten;
    teksten.reserve(posities.size());
    for (const uint32_t p : posities) {
        uint32_t id = 0;
        const QString tekst = tabel->tekstOpPositie(p, id, false);
        GeselecteerdeTekstId = id;
        const auto gevonden = gebruikers.find(id);
        teksten.push_back({Nsstringtool::TextToHtml(tekst), gevonden == gebruikers.end() ? nullptr : &gevonden->second});
    }
    const Zichtbaarheid zichtbaar(*db, gebruikers);
    // Field names translated once, here: the page's parts are made on helpers.
    std::unordered_map<int32_t, QString> veldnamen;
    // Covers each field that occurs in the chosen texts, so the lookup with at() in the helpers
    // finds its name and the map is no longer changed by then.
    for (const Tekst& t : teksten)
        if (t.rijen != nullptr)
            for (const NsTekstverwijzingen::Gebruiker& g : *t.rijen)
                if (!veldnamen.contains(g.Veld))
                    veldnamen.emplace(g.Veld, Nsstringtool::TextToHtml(Vertaal(Nsstringtool::FieldName(uint32_t(g.Veld)))));
    const QString geenPersonen = u"<tr><td>"_s + Vertaal(u"[Geen personen]"_s) + u"</td><td></td></tr>"_s;
    pbStatus->setValue(2);

    // The page in parts of about as many rows each, a text of many users split over parts,
    // made side by side and joined in order.
    constexpr uint32_t Deelrijen = 1u << 14;
    std::vector<Stuk> stukken;
    std::vector<size_t> grenzen{0};
    uint32_t gewicht = 0;
    for (uint32_t t = 0; t < teksten.size(); ++t) {
        const uint32_t n = teksten[t].rijen == nullptr ? 0 : uint32_t(teksten[t].rijen->size());
        uint32_t van = 0;
        // Runs at least once, so that a text without users also gets a piece, with its heading and
        // the line that says there are no persons.
        do {
            // Fills the current part up to 16384 rows. A text of 20000 users at the start of a
            // part gives the pieces 0 to 16384 and 16384 to 20000; the second leaves a weight of
            // 3616 in the next part. The weight is below the limit here each time, so the range
            // moves on and the loop ends.
            const uint32_t tot = std::min(n, van + (Deelrijen - gewicht));
            stukken.push_back({t, van, tot});
            // A text without users counts as one row, so a long series of them also gets divided
            // into parts.
            gewicht += std::max<uint32_t>(tot - van, 1);
            if (gewicht >= Deelrijen) {
                grenzen.push_back(stukken.size());
                gewicht = 0;
            }
            van = tot;
        } while (van < n);
    }
    // Closes the last part if it was not full. Without texts there is one boundary and so no part
    // at all.
    if (grenzen.back() != stukken.size())
        grenzen.push_back(stukken.size());
    std::vector<QString> delen(grenzen.size() - 1);
    // Each part is written by one helper into its own entry of delen. werk is scratch space for
    // the conversion to HTML and is separate for each call.
    NsParallel::VoorStukkenOpHelpers(delen.size(), 1, [&](size_t eerste, size_t laatste) {
        QString werk;
        for (size_t d = eerste; d < laatste; ++d) {
            QString& deel = delen[d];
            deel.reserve(qsizetype(Deelrijen) * 128);
            for (size_t s = grenzen[d]; s < grenzen[d + 1]; ++s) {
                const Stuk& stuk = stukken[s];
                const Tekst& t = teksten[stuk.tekst];
                const uint32_t n = t.rijen == nullptr ? 0 : uint32_t(t.rijen->size());
                if (stuk.van == 0) {
                    deel += u"<tr>"_s;
                    deel += Gekleurd;
                    deel += t.html;
                    deel += u"</td>"_s;
                    deel += Gekleurd;
                    deel += u"&nbsp;</td></tr>"_s;
                    if (n == 0)
                        deel += geenPersonen;
                }
                for (uint32_t r = stuk.van; r < stuk.tot; ++r) {
                    const NsTekstverwijzingen::Gebruiker& g = (*t.rijen)[r];
                    // Hidden persons are left out while the heading and closing row of the text
                    // stay. If that hides all users, the line for no persons does not appear,
                    // since that goes by n.
                    if (!zichtbaar(g.PersoonId))
                        continue;
                    // The id's digits without a text of their own: a page has millions of rows.
                    std::array<char16_t, 10> cijfers{};
                    size_t begin = cijfers.size();
                    // Fills the digits from the back: 507 puts 7 in place 9, 0 in 8 and 5 in 7,
                    // and the view then takes 3 characters from place 7. Ten places are enough for
                    // the largest 32-bit number.
                    for (uint32_t v = uint32_t(g.PersoonId); v != 0 || begin == cijfers.size(); v /= 10)
                        cijfers[--begin] = char16_t(u'0' + v % 10);
                    const QStringView id(cijfers.data() + begin, qsizetype(cijfers.size() - begin));
                    deel += u"<tr><td><a href=\"[JUMP]"_s;
                    deel += id;
                    deel += u"\">"_s;
                    deel += id;
                    deel += u"</a> "_s;
                    deel += Nsstringtool::TextToHtml(werk, g.Tekst, 0, false, false);
                    deel += u"</td><td>"_s;
                    deel += veldnamen.at(g.Veld);
                    deel += u"</td></tr>"_s;
                }
                if (stuk.tot == n)
                    deel += u"<tr><td>&nbsp;</td><td>&nbsp;</td></tr>"_s;
            }
            // Gives back the room reserved too generously, as all parts are in memory together
            // until they are joined.
            deel.squeeze();
        }
    });
    // The parts copied into place side by side: one copy of a page of hundreds of
    // megabytes takes a good share of the time its making takes.
    const QString begin = kop(QString()) + u"<table>"_s;
    const QString einde = u"</table>"_s;
    // The starting place of each part, with the end of the last as an extra entry. A beginning of
    // 60 characters and parts of 100 and 80 give 60, 160 and 240; the closing tag goes at 240.
    std::vector<qsizetype> plek(delen.size() + 1, begin.size());
    for (size_t d = 0; d < delen.size(); ++d)
        plek[d + 1] = plek[d] + delen[d].size();
    QString html;
    // The spare room lets the report add its closing lines without moving the whole page to a
    // larger block.
    html.reserve(plek.back() + einde.size() + 1024);
    html.resize(plek.back() + einde.size());
    std::copy(begin.cbegin(), begin.cend(), html.begin());
    std::copy(einde.cbegin(), einde.cend(), html.begin() + plek.back());
    // Taken once, before the helpers start, because this call may make the text's data its own.
    // The helpers then write through the bare pointer into ranges that do not overlap.
    QChar* doel = html.data();
    NsParallel::VoorDelen(delen.size(), [&](size_t van, size_t tot) {
        for (size_t d = van; d < tot; ++d) {
            std::copy(delen[d].cbegin(), delen[d].cend(), doel + plek[d]);
            // Each part is released as soon as it is copied, which keeps the page from being in
            // memory twice at the end.
            delen[d] = QString();
        }
    }, 1);
    pbStatus->hide();
    return html;
}

// The chosen texts with, for lists that have one, their sort text. No persons appear in it, which
// is why ToolButton2Click runs it without the privacy question.
QString TFrmOnderhoud::OverzichtHtml()
{
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    if (tabel == nullptr)
        return QString();
    const bool twee = kopRijen() == 1;
    QString html = kop(QString()) + u"<table><tr><td><i>"_s + Vertaal(u"Tekst"_s) + u"</i></td>"_s;
    if (twee)
        html += u"<td><i>"_s + Vertaal(u"Sorteren als"_s) + u"</i></td>"_s;
    html += u"</tr>"_s;
    for (const uint32_t p : gekozenPositiesLijst()) {
        uint32_t id = 0;
        const QString tekst = tabel->tekstOpPositie(p, id, false);
        html += u"<tr><td>"_s + Nsstringtool::TextToHtml(tekst) + u"</td>"_s;
        if (twee) {
            const uint32_t link = tabel->linkId(id);
            // A text linked to itself has no separate sort text; the cell then stays empty.
            html += link == id ? u"<td></td>"_s : u"<td>"_s + Nsstringtool::TextToHtml(tabel->geefTekst(link)) + u"</td>"_s;
        }
        html += u"</tr>"_s;
    }
    return html + u"</table>"_s;
}

// The report of the last search. The heading names the text that was searched for, by
// GeselecteerdeTekstId, and not the one now selected in the list.
QString TFrmOnderhoud::ResultaatoverzichtHtml()
{
    ClsDatabase* db = database();
    ClsBestandMetTekstrecords* tabel = HuidigeTekstlijst();
    if (db == nullptr || tabel == nullptr)
        return QString();
    QString html = kop(tabel->geefTekst(GeselecteerdeTekstId)) + u"<table><tr><td><i>"_s + Vertaal(u"Persoon"_s)
        + u"</i></td><td><i>"_s + Vertaal(u"Veld"_s) + u"</i></td></tr>"_s;
    for (const size_t i : gekozenResultaten()) {
        const NsTekstverwijzingen::Gebruiker& g = Zoekresultaten[i];
        if (g.PersoonId != 0) {
            // The read follows the privacy mode in force, and an id of 0 means that the person may
            // not be shown. A row without any person is kept and marked as unknown.
            if (db->leesPersoon(uint32_t(g.PersoonId)).Id == 0)
                continue;
            html += u"<tr><td>"_s + Nsstringtool::TextToHtml(g.Tekst);
        } else {
            html += u"<tr><td>[onbekend]"_s;
        }
        html += u"</td><td>"_s + Nsstringtool::TextToHtml(Vertaal(Nsstringtool::FieldName(uint32_t(g.Veld)))) + u"</td></tr>"_s;
    }
    return html + u"</table>"_s;
}

// Shows a finished page as a report. An empty page, which the makers return without an open tree,
// opens nothing; a runtime_error from the report becomes a message.
void TFrmOnderhoud::toonRapport(QString html)
{
    if (html.isEmpty())
        return;
    try {
        ClsRapportIntern rapport(Vertaal(u"Teksten"_s), QString());
        // Moved, so that the report's closing lines are added in place: the page can hold
        // hundreds of megabytes.
        rapport.tekst = std::move(html);
        rapport.finish();
    } catch (const std::runtime_error& fout) {
        ShowError(QString::fromUtf8(fout.what()));
    }
}

void TFrmOnderhoud::ToolButton1Click()
{
    // The page is made inside the call, so that its filtered reads run in the mode the question
    // sets. Made beforehand, it would follow the mode from before the answer.
    MetPrivacyvraag([this] { toonRapport(TotaaloverzichtHtml()); });
}

void TFrmOnderhoud::ToolButton2Click()
{
    toonRapport(OverzichtHtml());
}

void TFrmOnderhoud::butRapportClick()
{
    MetPrivacyvraag([this] { toonRapport(ResultaatoverzichtHtml()); });
}

// Puts the stored layout in place. The left pane gets what the right one leaves and each has at
// least 150: a width of 600 with ListWidth 300 gives 300 and 300, with ListWidth 500 it gives 150
// and 500.
void TFrmOnderhoud::leesIndeling()
{
    Indeling w;
    int32_t laatste = m_lijst;
    bezoek(Layoutbestand, ClsIniVelden::Richting::Lezen, w, laatste);
    move(w.Left, w.Top);
    resize(std::max(150, w.Width), std::max(150, w.Height));
    Splitter1->setSizes({std::max(150, w.Width - w.ListWidth), std::max(150, w.ListWidth)});
    GrdLijst->zetKolombreedte(0, w.ColumnWidthList);
    GrdResultaat->zetKolombreedte(0, w.ColumnWidthResult);
    m_persoonkolom->begin();
    m_tekstkolom->begin();
}

// Stores the present layout under the keys that leesIndeling reads. The width of the right pane
// goes in ListWidth, with 300 when the splitter does not report two panes.
void TFrmOnderhoud::bewaarIndeling()
{
    Indeling w;
    w.Top = y();
    w.Left = x();
    w.Width = width();
    w.Height = height();
    const QList<int> maten = Splitter1->sizes();
    w.ListWidth = maten.size() == 2 ? maten[1] : 300;
    w.ColumnWidthList = GrdLijst->kolombreedte(0);
    w.ColumnWidthResult = GrdResultaat->kolombreedte(0);
    int32_t laatste = m_lijst;
    bezoek(Layoutbestand, ClsIniVelden::Richting::Schrijven, w, laatste);
}

void TFrmOnderhoud::Standaardindeling(QObject*)
{
    // Comes first, because a maximized or minimized window does not take on the position and size
    // set next.
    showNormal();
    move(50, 50);
    resize(600, 600);
    Splitter1->setSizes({300, 300});
    GrdLijst->zetKolombreedte(0, 150);
    GrdResultaat->zetKolombreedte(0, 100);
    m_persoonkolom->begin();
    m_tekstkolom->begin();
}

// The stored layout is applied the first time only, so a window shown again stays where the user
// left it. The list is loaded each time, since the tree can have changed while the window was
// hidden, and after the layout, because LaadLijst builds on the present column width.
void TFrmOnderhoud::showEvent(QShowEvent* gebeurtenis)
{
    ClsVensterFrame::showEvent(gebeurtenis);
    if (!m_ingedeeld) {
        m_ingedeeld = true;
        leesIndeling();
    }
    LaadLijst(1);
    EdtZoek->setFocus();
    ClsIdleDienst::Instantie().Aanmelden(this, [this] { IdleHandler(); });
}

// Tells the hover summary which person lies under the mouse in the results. The header, the blank
// row and a result without a person give 0, for no summary.
void TFrmOnderhoud::IdleHandler()
{
    m_zweef.Stap(GrdResultaat->viewport(), [this](const QPoint& punt) -> uint32_t {
        int kolom = 0;
        int rij = 0;
        if (!GrdResultaat->celOp(punt, kolom, rij) || rij < 1 || size_t(rij) > Zoekresultaten.size())
            return 0;
        return uint32_t(std::max(0, Zoekresultaten[size_t(rij - 1)].PersoonId));
    });
}

// Ends what runs for a visible window: the timer, the index and the idle handler that showEvent
// signed up. A summary still on screen is cleared, as no further step would do so.
void TFrmOnderhoud::hideEvent(QHideEvent* gebeurtenis)
{
    // Without waiting: the tree's close waits for it (StopGebruikersvoorbereiding).
    m_bijhouden->stop();
    m_gebruikersindex.stop();
    ClsIdleDienst::Instantie().Afmelden(this);
    m_zweef.Wis();
    ClsVensterFrame::hideEvent(gebeurtenis);
}

void TFrmOnderhoud::closeEvent(QCloseEvent* gebeurtenis)
{
    // Stored before the base class handles the close, while the window still has the size and
    // place the user gave it.
    bewaarIndeling();
    ClsVensterFrame::closeEvent(gebeurtenis);
}
