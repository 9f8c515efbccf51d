/*
 * Builds the parts that the two material lists have in common and runs their column commands on
 * tables owned by the settings. A derived list passes pointers to its tables and its texts to the
 * constructor, then registers through ZetCelwaarden where the cell texts come from. Both the cells
 * and the widths go from grid column to kind by the order table, so moving a column means changing
 * that table alone. A choice in the column menu changes the tables, after which the widths and
 * header are redrawn and the derived list shows its rows again.
 */
#include "ui/lists/TCmpMateriaallijstbasis.h"

#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/lists/NsMateriaallijsten.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;
namespace M = NsMateriaallijsten;

namespace {

// Static, so the pointer handed to SetColumns stays valid after the constructor ends.
constexpr int32_t Geen[] = {0};

} // namespace

// The tables must outlive the list: the struct is copied, but its pointers still lead to the same
// arrays. For that reason the code can change widths and the lock although m_kolommen itself is
// const.
TCmpMateriaallijstbasis::TCmpMateriaallijstbasis(QWidget* eigenaar, bool enkeleSelectie, const Kolommen& kolommen,
                                                 Teksten teksten)
    : TCmpGeneriekeTekstenLijst(eigenaar, enkeleSelectie, {}), m_kolommen(kolommen), m_teksten(std::move(teksten))
{
    setObjectName(m_teksten.naam);
    // Filled before anything below hands the tables on.
    m_kolommen.lees(QString());
    // Every column can be sorted and searched.
    SetColumns(m_kolommen.aantal, m_kolommen.volgorde, m_kolommen.breedtes, m_kolommen.sleutels, Geen, Geen);

    ControlBar1 = new QWidget(PnlTop);
    ControlBar1->setObjectName(u"ControlBar1"_s);
    m_lijstknop = new QToolButton(ControlBar1);
    m_lijstknop->setObjectName(m_teksten.lijstknop);
    m_lijstknop->setText(u"≡"_s);
    m_slotknop = new QToolButton(ControlBar1);
    m_slotknop->setObjectName(m_teksten.slotknop);
    ClsFormulierbouwer(ControlBar1, ClsFormulierbouwer::Marges{2, 2, 2, 2, 0}).rij({m_lijstknop, m_slotknop}, 0);
    ZetWerkbalk(ControlBar1);

    StatusBar = new ClsHtmlStatusbalk(this);
    StatusBar->setObjectName(u"StatusBar"_s);
    StatusBar->zetPanelen({150, 150, 150, 300});
    ClsFormulierbouwer::voegOnderaan(this, StatusBar);
    PopupMenu = new QMenu(this);

    Grid->zetKolomAantal(m_kolommen.aantal);
    // Without this policy Qt does not send customContextMenuRequested, and the header is a widget
    // of its own that needs it separately.
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    Grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        PopupMenuPopup(punt);
        PopupMenu->popup(Grid->viewport()->mapToGlobal(punt));
    });
    connect(Grid->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        // The header reports points in its own coordinates; y = -1 marks the point as a header
        // point for PopupMenuPopup, while the real point still places the menu.
        PopupMenuPopup(QPoint(punt.x(), -1));
        PopupMenu->popup(Grid->horizontalHeader()->mapToGlobal(punt));
    });
    connect(m_slotknop, &QToolButton::clicked, this, &TCmpMateriaallijstbasis::WisselSlot);
    // Overzicht is virtual, so a click reaches the version of the derived list.
    connect(m_lijstknop, &QToolButton::clicked, this, &TCmpMateriaallijstbasis::Overzicht);
}

// Gives null both without a database object and with one that is not open, so callers need a
// single test.
ClsDatabase* TCmpMateriaallijstbasis::database() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

void TCmpMateriaallijstbasis::ZetCelwaarden(std::function<size_t()> aantalRijen,
                                            std::function<QString(int soort, size_t rij)> waarde)
{
    Grid->zetCeltekstfunctie([this, aantalRijen = std::move(aantalRijen), waarde = std::move(waarde)](int kolom, int rij) {
        // Grid row 1 is data row 0. The count is asked again for each cell, so a list that has
        // shrunk gives empty texts and no read past its end.
        if (rij < 1 || size_t(rij - 1) >= aantalRijen() || kolom < 0 || kolom >= m_kolommen.aantal)
            return QString();
        return Nsstringtool::TextToHtml(waarde(m_kolommen.volgorde[kolom], size_t(rij - 1)));
    });
}

bool TCmpMateriaallijstbasis::StamboomOpen() const
{
    return database() != nullptr;
}

// Sorting is allowed as long as the lock is off.
bool TCmpMateriaallijstbasis::MaySort()
{
    return !*m_kolommen.slot;
}

// Passes a key on to the grid as if it had been pressed there. sendEvent handles it before
// returning, so the event can live on the stack.
void TCmpMateriaallijstbasis::ForwardKey(int toets)
{
    Grid->setFocus();
    QKeyEvent neer(QEvent::KeyPress, toets, Qt::NoModifier);
    QApplication::sendEvent(Grid, &neer);
}

// From the inside out: the tool bar, then the panel that holds it, then the whole list, so that
// each layout measures children that are already up to date.
void TCmpMateriaallijstbasis::Herindelen()
{
    ControlBar1->layout()->activate();
    PnlTop->layout()->activate();
    layout()->activate();
}

void TCmpMateriaallijstbasis::WisselSlot()
{
    if (!StamboomOpen())
        return;
    *m_kolommen.slot = !*m_kolommen.slot;
    M::ZetSlotknop(m_slotknop, *m_kolommen.slot);
}

void TCmpMateriaallijstbasis::ZetKnoppen()
{
    m_lijstknop->setToolTip(Vertaal(u"Overzicht..."_s));
    M::ZetSlotknop(m_slotknop, *m_kolommen.slot);
}

void TCmpMateriaallijstbasis::ApplyColumnWidths()
{
    // Widths are kept by kind: if the order table has 3 in place 0, the first column takes the
    // width of kind 3. The search fields are placed again afterwards because they stand above the
    // columns.
    for (int i = 0; i < m_kolommen.aantal; ++i)
        Grid->zetKolombreedte(i, m_kolommen.breedtes[m_kolommen.volgorde[i]]);
    PositionSearchEdits(true);
    Grid->ververs();
}

void TCmpMateriaallijstbasis::PopupMenuPopup(const QPoint& punt)
{
    SkipHeaderSort = true;
    PopupMenu->clear();
    int kolom = 0;
    int rij = 0;
    // A negative y settles it without asking the grid. A point below the last row hits no cell and
    // gets the menu of the data rows.
    const bool kop = punt.y() < 0 || (Grid->celOp(punt, kolom, rij) && rij == 0);
    if (!kop) {
        QAction* alles = PopupMenu->addAction(Vertaal(m_teksten.selecteerAlles), this,
                                              &TCmpMateriaallijstbasis::SelectAllClick);
        alles->setProperty("Tag", 1);
        PopupMenu->addSeparator();
        PopupMenu->addAction(Vertaal(m_teksten.overzicht) + u"..."_s, this, &TCmpMateriaallijstbasis::Overzicht);
        return;
    }
    M::VulKolommenu(PopupMenu, m_kolommen.aantal, m_kolommen.volgorde, m_kolommen.breedtes, m_kolommen.sleutels,
                    m_teksten.kolomnaam, [this](QAction* item) { ColumnMenuItemClick(item); });
}

// The tags 0 up to the column count switch a column on or off, the count itself does nothing, and
// one more restores the defaults. With nine columns those are 0 to 8, 9 and 10.
void TCmpMateriaallijstbasis::ColumnMenuItemClick(QAction* item)
{
    if (item == nullptr)
        return;
    const int aantal = m_kolommen.aantal;
    const int tag = item->property("Tag").toInt();
    if (tag == aantal)
        return;
    if (tag == aantal + 1)
        RestoreDefaultColumns();
    else if (tag >= 0 && tag < aantal)
        M::WisselKolom(tag, m_kolommen.breedtes, m_kolommen.onthouden);
    // Runs after the defaults too, so the grid shows the changed tables in both cases.
    ApplyColumnWidths();
    Grid->verversKop();
    VernieuwNaKolommen();
}
