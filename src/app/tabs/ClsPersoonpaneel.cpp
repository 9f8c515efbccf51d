/*
 * Runs a three-column grid in a bare widget: column 1 shows the text, and column 2, at width zero,
 * carries the person id that ties a row to its person. Opbouwen asks view() for the person window,
 * lets the subclass fill the rows through vul, and then fits the text column. Clicks and keys go
 * the other way, from row to PersoonOpRij to the window or a menu. While rows are being filled,
 * m_vullen and the grid's own selection switch keep rijGekozen from running. Cell calls on the
 * grid take the column before the row.
 */
#include "app/tabs/ClsPersoonpaneel.h"

#include "app/tabs/NsPaneelteksten.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/ClsKolompassing.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

ClsPersoonpaneel::ClsPersoonpaneel(ClsHoofdvensterToegang& venster, int rol) : m_venster(venster), m_rol(rol)
{
    m_widget = new QWidget;
    m_grid = new ClsHtmlGrid(m_widget);
    m_grid->setColumnCount(3);
    m_grid->setRowCount(1);
    m_grid->zetStandaardRijhoogte(16);
    m_grid->zetVasteRijhoogte(18);
    m_grid->zetRasterlijnen(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // With the bar always there, the viewport width measured in pasKolomAan does not change with
    // the number of rows.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One column wider than the panel scrolls by the pixel, not by the (one) column.
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setWordWrap(true);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->zetKolombreedte(0, 0);
    m_grid->zetKolombreedte(2, 0);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both objects are watched: eventFilter takes key presses from the grid and size changes from
    // its viewport.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    ClsFormulierbouwer(m_widget, ClsFormulierbouwer::zonderMarges()).ruim(m_grid);

    m_kopmenu = new QMenu(m_widget);
    // With rol -1, m_rijmenu and m_ontkoppel both stay null; RechterklikOp tests the menu before
    // it touches the action.
    if (rol >= 0) {
        m_rijmenu = new QMenu(m_widget);
        m_ontkoppel = voegToe(m_rijmenu, QString());
        m_rijmenu->addSeparator();
    }
    QObject::connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int rij, int) { DubbelklikOp(rij); });
    QObject::connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& punt) {
        int kolom = -1;
        int rij = -1;
        // A miss becomes row -1, which leads to the panel's own menu. A hit selects the row first,
        // so HuidigeRij already gives the clicked row when MenusBijwerken runs.
        if (!m_grid->celOp(punt, kolom, rij))
            rij = -1;
        else
            m_grid->selectRow(rij);
        if (QMenu* menu = RechterklikOp(rij)) {
            MenusBijwerken();
            menu->popup(m_grid->viewport()->mapToGlobal(punt));
        }
    });
    QObject::connect(m_grid, &ClsHtmlGrid::celGekozen, this, [this](int, int rij) {
        if (!m_vullen)
            rijGekozen(rij);
    });
}

ClsPersoonpaneel::~ClsPersoonpaneel()
{
    // A panel the window never placed still owns its widget.
    if (m_widget != nullptr && m_widget->parent() == nullptr)
        delete m_widget;
}

QAction* ClsPersoonpaneel::voegToe(QMenu* menu, const QString& tekst, int tag)
{
    // Tag 0 is stored as data; only a negative tag leaves the action without any.
    QAction* actie = menu->addAction(tekst);
    if (tag >= 0)
        actie->setData(tag);
    return actie;
}

QWidget* ClsPersoonpaneel::Widget()
{
    return m_widget;
}

ClsPersoonHoofdvenster* ClsPersoonpaneel::view() const
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? m_venster.HuidigePersoon() : nullptr;
}

bool ClsPersoonpaneel::alleenLezen() const
{
    return TabellenBeperkt.load();
}

void ClsPersoonpaneel::Opbouwen(bool)
{
    ClsPersoonHoofdvenster* v = view();
    if (v == nullptr) {
        Leegmaken();
        return;
    }
    // Selection events stay off until the last row is in, so rijGekozen never sees a half-filled
    // grid. The column is fitted last because its width depends on the new rows.
    m_vullen = true;
    m_grid->zetSelectieGebeurtenisActief(false);
    m_grid->beginUpdate();
    vul(*v, *m_grid);
    m_grid->eindUpdate();
    m_grid->zetSelectieGebeurtenisActief(true);
    m_vullen = false;
    pasKolomAan();
}

void ClsPersoonpaneel::pasKolomAan()
{
    // The column fills the panel, but never cuts a row's text: a panel narrower than the
    // longest row scrolls sideways instead.
    QHeaderView* kop = m_grid->horizontalHeader();
    // A row needing 240 in a viewport of 200 gets a fixed column of 240; once the viewport is 260,
    // the column stretches again. Interactive mode comes first, since a stretched section ignores
    // a width set by hand.
    const int nodig = ClsKolompassing::NodigeBreedte(*m_grid, 1, 0);
    if (nodig > m_grid->viewport()->width()) {
        kop->setSectionResizeMode(1, QHeaderView::Interactive);
        m_grid->zetKolombreedte(1, nodig);
    } else if (kop->sectionResizeMode(1) != QHeaderView::Stretch) {
        kop->setSectionResizeMode(1, QHeaderView::Stretch);
    }
}

void ClsPersoonpaneel::Leegmaken()
{
    m_vullen = true;
    m_grid->zetSelectieGebeurtenisActief(false);
    m_grid->setRowCount(1);
    m_grid->zetCel(1, 0, QString());
    // Id 0 marks the one remaining row as holding nobody, so a double click on it does nothing.
    m_grid->zetGetal(2, 0, 0);
    m_grid->zetSelectieGebeurtenisActief(true);
    m_vullen = false;
    pasKolomAan();
}

int ClsPersoonpaneel::HuidigeRij() const
{
    // currentRow is -1 without a current cell; callers then get row 0.
    return std::max(0, m_grid->currentRow());
}

uint32_t ClsPersoonpaneel::PersoonOpRij(int rij) const
{
    if (rij < 0 || rij >= m_grid->rowCount())
        return 0;
    return uint32_t(m_grid->getal(2, rij));
}

QMenu* ClsPersoonpaneel::RechterklikOp(int rij)
{
    if (alleenLezen())
        return nullptr;
    if (rij < 0)
        return m_kopmenu;
    if (m_rijmenu == nullptr)
        return nullptr;
    ClsDatabase* db = Nskestrum::OpenDatabase;
    const ClsPersoonRecord persoon = db != nullptr ? db->leesPersoon(PersoonOpRij(rij)) : ClsPersoonRecord();
    // The caption is made from the record as read at this click, so it follows the clicked row. A
    // row with id 0 opens no menu.
    if (db != nullptr)
        m_ontkoppel->setText(NsPaneelteksten::OntkoppelMenuTekst(m_rol, persoon.Geslacht, db->naamTekst(persoon, 3, false)));
    return persoon.Id != 0 ? m_rijmenu : nullptr;
}

void ClsPersoonpaneel::DubbelklikOp(int rij)
{
    if (const uint32_t id = PersoonOpRij(rij); id != 0)
        m_venster.GaNaarPersoon(id, true, true);
}

bool ClsPersoonpaneel::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The viewport's own size: the grid's resize event comes before the viewport follows.
    if (object == m_grid->viewport() && gebeurtenis->type() == QEvent::Resize)
        pasKolomAan();
    if (object == m_grid && gebeurtenis->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        // The Shift key as it is now, not as the event says.
        const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)
            || toets->modifiers().testFlag(Qt::ShiftModifier);
        if (shift && !alleenLezen() && (toets->key() == Qt::Key_Up || toets->key() == Qt::Key_Down))
            verplaatsToets(toets->key() == Qt::Key_Up ? -1 : +1);
    }
    // The event is passed on rather than consumed, so the grid still handles the arrow key after
    // verplaatsToets.
    return QObject::eventFilter(object, gebeurtenis);
}
