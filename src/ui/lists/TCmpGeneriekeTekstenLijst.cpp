/*
 * Places a row of search edits over the columns of a grid and keeps typing, sorting, dragging and
 * scrolling in step with them. SetColumns comes first: until then the column count is 0 and the
 * edit row stays empty. A header click rewrites the sort keys in place, has the subclass sort
 * again and rebuilds the edits, since they follow the keys. Typing restarts a timer, whose timeout
 * resets the later edits, asks the subclass for the first match and makes that the current row.
 * The column tables are shared with the subclass, so each change made here is at once visible
 * there.
 */
#include "ui/lists/TCmpGeneriekeTekstenLijst.h"

#include "platform/widgets/ClsIdleDienst.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollBar>

using namespace Qt::StringLiterals;

// The row of the search edits: each edit stands over its grid column, so its left edge and
// width follow the columns; its height is what its font needs, and so is the row's.
class ClsZoekrijIndeling : public QLayout {
public:
    // QLayout leaves its items to the subclass that stores them, so they are deleted here. takeAt
    // gives null once the vector is empty, which ends the loop.
    ~ClsZoekrijIndeling() override
    {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }
    // A new item has width 0 until zetPlaats is called for its widget, so adding an edit takes
    // both calls.
    void addItem(QLayoutItem* item) override { m_plaatsen.push_back({item, 0, 0}); }
    int count() const override { return int(m_plaatsen.size()); }
    QLayoutItem* itemAt(int i) const override
    {
        return i >= 0 && size_t(i) < m_plaatsen.size() ? m_plaatsen[size_t(i)].item : nullptr;
    }
    // Ownership of the item passes to the caller. QLayout also comes through here when a widget in
    // the row is deleted, so no entry is left behind for a deleted edit. An index out of range
    // gives null, as Qt's layout protocol expects.
    QLayoutItem* takeAt(int i) override
    {
        if (i < 0 || size_t(i) >= m_plaatsen.size())
            return nullptr;
        QLayoutItem* item = m_plaatsen[size_t(i)].item;
        m_plaatsen.erase(m_plaatsen.begin() + i);
        invalidate();
        return item;
    }
    // The edit's place over its column: x from the row's left edge.
    void zetPlaats(QWidget* edit, int x, int breedte)
    {
        for (Plaats& plaats : m_plaatsen) {
            if (plaats.item->widget() == edit) {
                plaats.x = x;
                plaats.breedte = breedte;
            }
        }
        // Without this the layout would keep its old geometry as valid and the edit would not
        // move.
        invalidate();
    }
    QSize sizeHint() const override { return minimumSize(); }
    // No width of its own: the edits beyond the list's right edge are cut off as the columns are.
    QSize minimumSize() const override
    {
        int hoogte = 0;
        // A hidden widget counts as empty unless its size policy retains its size. The search
        // edits do retain it, so the row keeps its height while some of them are hidden.
        for (const Plaats& plaats : m_plaatsen)
            hoogte = std::max(hoogte, plaats.item->isEmpty() ? 0 : plaats.item->sizeHint().height());
        return {0, hoogte};
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rechthoek) override
    {
        // The base class records the rectangle that geometry() returns; the items then get their
        // own x and width inside it, and the full height.
        QLayout::setGeometry(rechthoek);
        for (const Plaats& plaats : m_plaatsen)
            plaats.item->setGeometry(QRect(rechthoek.x() + plaats.x, rechthoek.y(), plaats.breedte, rechthoek.height()));
    }

private:
    // The item is owned by the layout; x is relative to the row, so moving the whole row needs no
    // new places.
    struct Plaats {
        QLayoutItem* item;
        int x;
        int breedte;
    };
    std::vector<Plaats> m_plaatsen;
};

TCmpGeneriekeTekstenLijst::TCmpGeneriekeTekstenLijst(QWidget* eigenaar, bool enkeleSelectie,
                                                     std::function<void()> enterActie)
    : QWidget(eigenaar), SingleSelection(enkeleSelectie), EnterAction(std::move(enterActie))
{
    PnlTop = new QWidget(this);
    PnlTop->setObjectName(u"PnlTop"_s);
    // Must exist before the first PositionSearchEdits, which adds its edits to this layout.
    m_zoekrij = new ClsZoekrijIndeling;
    {
        ClsFormulierbouwer boven(PnlTop, ClsFormulierbouwer::Marges{0, 3, 0, 2, 0, 2, 0});
        boven.eigenIndeling(m_zoekrij);
        boven.geenRuimteOnder();
    }
    Zoek = new QLineEdit(PnlTop);
    Zoek->setObjectName(u"Zoek"_s);
    // Zoek stays out of the row's layout and hidden here; the edits that are typed in are made by
    // PositionSearchEdits.
    Zoek->hide();
    PnlCenter = new QWidget(this);
    PnlCenter->setObjectName(u"PnlCenter"_s);
    Grid = new ClsLijstGrid(PnlCenter);
    Grid->setObjectName(u"Grid"_s);
    // The design's colours; a window that collects its grids gives them the preferences'.
    const QPalette systeem = QGuiApplication::palette();
    Grid->zetAchtergrondkleur(systeem.color(QPalette::Button));
    Grid->zetSelectieKleur(systeem.color(QPalette::Highlight));
    Grid->zetSelectieTekstkleur(systeem.color(QPalette::HighlightedText));
    ClsFormulierbouwer::vul(PnlCenter, Grid);
    {
        ClsFormulierbouwer indeling(this, ClsFormulierbouwer::zonderMarges());
        indeling.band(PnlTop);
        indeling.band(PnlCenter, 1);
    }
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(333);

    connect(Timer, &QTimer::timeout, this, &TCmpGeneriekeTekstenLijst::TimerTimer);
    connect(Grid, &ClsLijstGrid::kopGeklikt, this, [this](int kolom) {
        // Works for one click: whoever sets SkipHeaderSort suppresses the next header click, and
        // the flag clears itself.
        if (SkipHeaderSort) {
            SkipHeaderSort = false;
            return;
        }
        SortOnColumn(kolom, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    connect(Grid, &ClsLijstGrid::kolomVerplaatst, this, &TCmpGeneriekeTekstenLijst::GridColumnMoved);
    connect(Grid, &ClsLijstGrid::kolomGrootteGewijzigd, this, &TCmpGeneriekeTekstenLijst::GridEndColumnSize);
    connect(Grid, &ClsLijstGrid::linksGescrold, this, &TCmpGeneriekeTekstenLijst::GridTopLeftChanged);
    connect(Grid, &ClsLijstGrid::celGeklikt, this, [this](int kolom, int rij) {
        // Row 0 is the header. The grid reports column then row, while LookUpCell takes row then
        // column.
        if (rij != 0)
            LookUpCell(rij, kolom);
    });
    InitGridOptions();
}

TCmpGeneriekeTekstenLijst::~TCmpGeneriekeTekstenLijst()
{
    // The idle service holds a lambda with this pointer, so it must be dropped before the object
    // is gone.
    ClsIdleDienst::Instantie().Afmelden(this);
}

void TCmpGeneriekeTekstenLijst::InitGridOptions()
{
    // A font size of 0 or less counts as 10. The row height is 1.8 times the size in whole
    // numbers: size 10 gives 18, size 12 gives 216 / 10 = 21.
    const int grootte = Nsinstellingen::PreferencesMain.FontSize > 0 ? Nsinstellingen::PreferencesMain.FontSize : 10;
    Grid->zetStandaardRijhoogte(18 * grootte / 10);
    LayoutSize = grootte;
    Grid->zetEnkeleSelectie(SingleSelection);
}

void TCmpGeneriekeTekstenLijst::ZetWerkbalk(QWidget* balk)
{
    ClsFormulierbouwer::voegBovenaan(PnlTop, balk);
}

// Only the pointers are kept, so the tables must outlive their use here. Order and sort keys need
// room for aantal entries; widths are indexed by kind, so that table must reach the highest kind
// in the order. Sort keys carry a closing 0 only when fewer than aantal are in use, which is why
// loops over them also test the count.
void TCmpGeneriekeTekstenLijst::SetColumns(int aantal, int32_t* volgorde, int32_t* breedtes, int32_t* sleutels,
                                           const int32_t* nietSorteerbaar, const int32_t* nietDoorzoekbaar)
{
    ColumnCount = aantal;
    ColumnOrder = volgorde;
    ColumnWidths = breedtes;
    SortKeys = sleutels;
    NonSortableKinds = nietSorteerbaar;
    NonSearchableKinds = nietDoorzoekbaar;
}

namespace {

// A null list counts as empty, and the search stops at the first 0 or after max entries. With {5,
// 7, 0} kind 7 is found; kind 0 is never found, because the 0 ends the list before it is compared.
bool staatIn(const int32_t* lijst, int soort, int max)
{
    for (int i = 0; lijst != nullptr && i < max && lijst[i] != 0; ++i)
        if (lijst[i] == soort)
            return true;
    return false;
}

} // namespace

bool TCmpGeneriekeTekstenLijst::IsSortable(int soort) const
{
    return !staatIn(NonSortableKinds, soort, ColumnCount);
}

bool TCmpGeneriekeTekstenLijst::IsSearchable(int soort) const
{
    return !staatIn(NonSearchableKinds, soort, ColumnCount);
}

void TCmpGeneriekeTekstenLijst::ToonKolomhint(const QPoint& muis)
{
    QHeaderView* kop = Grid->horizontalHeader();
    // The header's viewport covers the header, so that is the widget found under the mouse.
    if (QApplication::widgetAt(muis) != kop->viewport())
        return;
    const int kolom = kop->logicalIndexAt(kop->mapFromGlobal(muis));
    // Past the last column logicalIndexAt gives -1. That, and a column without a kind, counts as
    // searchable, so that an earlier hint is cleared instead of left standing.
    const bool doorzoekbaar = kolom < 0 || ColumnOrder == nullptr || kolom >= ColumnCount || IsSearchable(ColumnOrder[kolom]);
    kop->setToolTip(doorzoekbaar ? QString() : Vertaal(u"Deze kolom is niet doorzoekbaar"_s));
}

int TCmpGeneriekeTekstenLijst::SearchEditCount() const
{
    return int(SearchEdits.size());
}

QLineEdit* TCmpGeneriekeTekstenLijst::SearchEditAt(int i) const
{
    return i >= 0 && size_t(i) < SearchEdits.size() ? SearchEdits[size_t(i)] : nullptr;
}

// With opnieuw the edits are deleted and made again, so their texts are lost; without it the
// present edits only move. Example: order {4, 0, 2}, widths 50, 80, 120 and sort keys {3, 5, 0},
// not scrolled. Key 3 is kind 2 in column 2, so its edit gets x = 3 + 50 + 80 = 133 and width 117.
// Key 5 is kind 4 in column 0, so x = 3 and width 47.
void TCmpGeneriekeTekstenLijst::PositionSearchEdits(bool opnieuw)
{
    if (opnieuw) {
        for (QLineEdit* edit : SearchEdits)
            delete edit;
        SearchEdits.clear();
    }
    size_t volgende = 0;
    for (int i = 0; i < ColumnCount && SortKeys != nullptr && SortKeys[i] != 0; ++i) {
        int x = 3;
        int kolom = -1;
        bool stoppen = false;
        // Starts at the leftmost column in view, so x is measured from the visible edge of the
        // grid.
        for (int k = Grid->linkerKolom(); k < ColumnCount; ++k) {
            const int soort = ColumnOrder[k];
            if (soort + 1 == SortKeys[i]) {
                if (IsSortable(soort) && IsSearchable(soort))
                    kolom = k;
                else
                    stoppen = true;
                break;
            }
            x += Grid->kolombreedte(k);
        }
        // The first key that cannot be sorted or searched ends the row: keys after it get no edit,
        // even when they are searchable themselves.
        if (stoppen)
            break;
        if (kolom < 0)
            continue;
        const int breedte = std::max(1, Grid->kolombreedte(kolom) - 3);
        if (opnieuw) {
            auto* edit = new QLineEdit(PnlTop);
            const int tag = int(SearchEdits.size());
            edit->setProperty("Tag", tag);
            edit->setObjectName(u"ZoekEdit"_s + QString::number(tag));
            edit->setFrame(false);
            // A hidden edit keeps its column; the next key's edit shows once this one has text.
            QSizePolicy beleid = edit->sizePolicy();
            // Without this Qt treats a hidden edit as an empty item and gives it no geometry, so
            // it would not be in place when TimerTimer shows it.
            beleid.setRetainSizeWhenHidden(true);
            edit->setSizePolicy(beleid);
            m_zoekrij->addWidget(edit);
            m_zoekrij->zetPlaats(edit, x, breedte);
            edit->setEnabled(tag == 0);
            edit->setVisible(tag == 0);
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { SearchEditChange(edit); });
            SearchEdits.push_back(edit);
        } else if (volgende < SearchEdits.size()) {
            QLineEdit* edit = SearchEdits[volgende];
            m_zoekrij->zetPlaats(edit, x, breedte);
            edit->setProperty("Tag", int(volgende));
            ++volgende;
        }
    }
    Grid->verversKop();
}

// Rebuilds the edits without losing what was typed. Texts are collected up to the first empty edit
// and put back by position, as far as there are new edits for them.
void TCmpGeneriekeTekstenLijst::RebuildSearchEdits()
{
    QStringList teksten;
    for (QLineEdit* edit : SearchEdits) {
        if (edit->text().isEmpty())
            break;
        teksten.append(edit->text());
    }
    PositionSearchEdits(true);
    for (qsizetype i = 0; i < teksten.size() && size_t(i) < SearchEdits.size(); ++i) {
        QLineEdit* edit = SearchEdits[size_t(i)];
        const QSignalBlocker stil(edit);   // putting the text back starts no search
        edit->setEnabled(true);
        edit->setVisible(true);
        edit->setText(teksten[i]);
    }
    if (SearchEdits.empty()) {
        const int rij = Grid->huidigeRij();
        const int boven = Grid->bovensteRij();
        if (rij > 0 && rij < boven)
            Grid->zetBovensteRij(rij);
        else if (rij > boven + Grid->zichtbareRijen())
            Grid->zetBovensteRij(rij - (Grid->zichtbareRijen() - 1));
    }
}

// Stores the widths by kind, not by position: with kind 4 in column 0 at 60 wide, ColumnWidths[4]
// becomes 60. It also removes the search edits and their texts; they return only through
// PositionSearchEdits(true).
void TCmpGeneriekeTekstenLijst::SaveColumnWidths()
{
    for (QLineEdit* edit : SearchEdits)
        delete edit;
    SearchEdits.clear();
    for (int k = 0; k < ColumnCount && k < Grid->kolomAantal(); ++k)
        ColumnWidths[ColumnOrder[k]] = Grid->kolombreedte(k);
}

void TCmpGeneriekeTekstenLijst::RefreshGrid()
{
    Grid->beginUpdate();
    Grid->ververs();
    Grid->eindUpdate();
}

// Signs on for idle work, realigns the edits and puts the focus in the first one. hideEvent signs
// off again, so a list that was hidden has to be attached anew.
void TCmpGeneriekeTekstenLijst::AttachIdleHandler()
{
    ClsIdleDienst::Instantie().Aanmelden(this, [this] { IdleHandler(); });
    PositionSearchEdits(false);
    if (!SearchEdits.empty())
        SearchEdits.front()->setFocus();
}

void TCmpGeneriekeTekstenLijst::DetachIdleHandler()
{
    ClsIdleDienst::Instantie().Afmelden(this);
}

void TCmpGeneriekeTekstenLijst::hideEvent(QHideEvent* gebeurtenis)
{
    DetachIdleHandler();
    QWidget::hideEvent(gebeurtenis);
}

void TCmpGeneriekeTekstenLijst::IdleHandler()
{
    IdleWork();
}

// Each change restarts the full wait, so a run of quick keystrokes gives one search, for the edit
// changed last.
void TCmpGeneriekeTekstenLijst::SearchEditChange(QLineEdit* edit)
{
    if (!StamboomOpen())
        return;
    ChangedSearchEdit = edit;
    Timer->stop();
    Timer->setInterval(333);
    Timer->start();
}

void TCmpGeneriekeTekstenLijst::TimerTimer()
{
    Timer->stop();
    // The guarded pointer becomes null when the edits are rebuilt during the wait, and the search
    // then lapses.
    if (ChangedSearchEdit.isNull())
        return;
    // k is the index of the edit after the changed one. With three edits and text in edit 0, k is
    // 1: edits 1 and 2 are cleared, 1 is shown and 2 hidden. If edit 0 was emptied, both are
    // hidden.
    const int k = ChangedSearchEdit->property("Tag").toInt() + 1;
    const bool gevuld = !ChangedSearchEdit->text().isEmpty();
    for (size_t j = size_t(k); j < SearchEdits.size(); ++j) {
        QLineEdit* edit = SearchEdits[j];
        {
            // Clearing would otherwise emit textChanged, which would start the timer again with
            // the wrong edit as the changed one.
            const QSignalBlocker stil(edit);
            edit->clear();
        }
        const bool tonen = int(j) == k && gevuld;
        edit->setEnabled(tonen);
        edit->setVisible(tonen);
    }
    const int rij = FindFirstMatch(SearchEdits);
    Grid->beginUpdate();
    // Matches count from 0 while row 0 of the grid is the header, so match 0 is grid row 1 and -1
    // gives row 0.
    Grid->zetHuidigeRij(rij + 1);
    Grid->zetBovensteRij(rij + 1);
    Grid->eindUpdate();
    emit selectieVeranderd();
    ShowSearchStatistics(rij, SearchEdits);
}

void TCmpGeneriekeTekstenLijst::VerversZoekstatistiek()
{
    // The first edit decides, because the later ones are only opened once it has text. -1 stands
    // for no search.
    const bool gezocht = !SearchEdits.empty() && !SearchEdits.front()->text().isEmpty() && StamboomOpen();
    ShowSearchStatistics(gezocht ? FindFirstMatch(SearchEdits) : -1, SearchEdits);
}

void TCmpGeneriekeTekstenLijst::ZoekKeyDown(QLineEdit*, QKeyEvent* toets)
{
    if ((toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter) && EnterAction)
        EnterAction();
}

// Runs on key release because the event filter sees a press before the edit does; by the release
// the text holds the new character. Lists with single selection neither forward keys nor complete.
void TCmpGeneriekeTekstenLijst::ZoekKeyUp(QLineEdit* edit, QKeyEvent* toets)
{
    if (!StamboomOpen() || SingleSelection)
        return;
    const int key = toets->key();
    // Copy, cut, paste and undo are the edit's own; the moving keys go to the grid.
    if (!(toets->modifiers() & Qt::ControlModifier)
        && (key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up))
        ForwardKey(key);
    if (key != Qt::Key_Backspace && key != Qt::Key_Clear && key != Qt::Key_Delete && key != Qt::Key_End) {
        const int tag = edit->property("Tag").toInt();
        // A sort key is kind + 1, so key 5 passes kind 4 to the subclass.
        AutoCompleteSearch(edit, SortKeys[tag] - 1);
    }
}

bool TCmpGeneriekeTekstenLijst::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (edit != nullptr && (gebeurtenis->type() == QEvent::KeyPress || gebeurtenis->type() == QEvent::KeyRelease)) {
        auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        if (gebeurtenis->type() == QEvent::KeyPress)
            ZoekKeyDown(edit, toets);
        else
            ZoekKeyUp(edit, toets);
    }
    // Nothing is swallowed: the edit still handles each key itself after the calls above.
    return QWidget::eventFilter(object, gebeurtenis);
}

// Without shift the column becomes the only key. With shift it is added at the end, or removed
// when already present; with {3, 5, 0, 0} kind 2 gives {5, 0, 0, 0} and kind 0 gives {3, 5, 1, 0}.
// A sole key is not removed, so at least one stays. The search texts are dropped, as the edits are
// rebuilt.
void TCmpGeneriekeTekstenLijst::SortOnColumn(int kolom, bool shift)
{
    if (!MaySort()) {
        ShowInformation(Vertaal(u"De sortering is vastgezet."_s));
        return;
    }
    if (kolom < 0 || kolom >= ColumnCount)
        return;
    const int soort = ColumnOrder[kolom];
    if (!IsSortable(soort)) {
        ShowInformation(Vertaal(u"Deze kolom kan niet gesorteerd worden."_s));
        return;
    }
    // Has to come before the rows change order; RestorePosition is its counterpart, after the new
    // order and the new edits are in place.
    RememberPosition();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (shift) {
        int aantal = 0;
        int gevonden = -1;
        while (aantal < ColumnCount && SortKeys[aantal] != 0) {
            if (SortKeys[aantal] == soort + 1)
                gevonden = aantal;
            ++aantal;
        }
        if (gevonden >= 0 && aantal > 1) {
            for (int i = gevonden; i + 1 < ColumnCount; ++i)
                SortKeys[i] = SortKeys[i + 1];
            // The shift to the left leaves the last slot with its old value, so it is emptied to
            // keep the closing 0.
            SortKeys[ColumnCount - 1] = 0;
        } else if (gevonden < 0 && aantal < ColumnCount) {
            SortKeys[aantal] = soort + 1;
        }
    } else {
        std::fill(SortKeys, SortKeys + ColumnCount, 0);
        SortKeys[0] = soort + 1;
    }
    Grid->beginUpdate();
    Resort();
    Grid->ververs();
    Grid->eindUpdate();
    PositionSearchEdits(true);
    QApplication::restoreOverrideCursor();
    RestorePosition();
}

// Moves one kind within the order and shifts those in between: {4, 0, 2} from 0 to 2 becomes {0,
// 2, 4}, and from 2 to 0 becomes {2, 4, 0}.
void TCmpGeneriekeTekstenLijst::GridColumnMoved(int van, int naar)
{
    van = std::clamp(van, 0, ColumnCount - 1);
    naar = std::clamp(naar, 0, ColumnCount - 1);
    const int32_t soort = ColumnOrder[van];
    if (naar < van) {
        for (int i = van; i > naar; --i)
            ColumnOrder[i] = ColumnOrder[i - 1];
    } else {
        for (int i = van; i < naar; ++i)
            ColumnOrder[i] = ColumnOrder[i + 1];
    }
    ColumnOrder[naar] = soort;
    // Widths belong to kinds, so each grid column takes the width of the kind it now shows.
    for (int k = 0; k < ColumnCount; ++k)
        Grid->zetKolombreedte(k, ColumnWidths[ColumnOrder[k]]);
    Grid->ververs();
    PositionSearchEdits(true);
    ColumnsChanged();
}

void TCmpGeneriekeTekstenLijst::GridEndColumnSize()
{
    for (int k = 0; k < ColumnCount && k < Grid->kolomAantal(); ++k)
        ColumnWidths[ColumnOrder[k]] = Grid->kolombreedte(k);
    PositionSearchEdits(false);
}

// Scrolling sideways changes the first visible column, from which the places of the edits are
// measured; their texts stay.
void TCmpGeneriekeTekstenLijst::GridTopLeftChanged()
{
    PositionSearchEdits(false);
    Grid->ververs();
}
