#pragma once
// The frame behind every long list: a grid over the list's rows, a row of search edits
// above it and a delayed search. The frame keeps no rows; a subclass gives the texts and
// what the columns mean through twelve operations. What the frame adds:
//
//   - a column model of kinds in an order the user drags, with a width per kind;
//   - sorting by a header click, Shift+click adding or removing a key, and a sort lock;
//   - one search edit above the column of each leading searchable key; the search runs
//     333 ms after the last keystroke and selects the first matching row;
//   - the keys of the search edits forwarded to the grid.
//
// The column tables belong to the subclass (the settings keep them); the frame edits
// them in place. Idle work goes through the idle service while the frame is attached.

#include "ui/lists/ClsLijstGrid.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QKeyEvent;
class ClsZoekrijIndeling;

class TCmpGeneriekeTekstenLijst : public QWidget {
    Q_OBJECT
public:
    TCmpGeneriekeTekstenLijst(QWidget* eigenaar, bool enkeleSelectie, std::function<void()> enterActie);
    ~TCmpGeneriekeTekstenLijst() override;

    // The toolbar row of a subclass (when it has one) above the search row, both laid out.
    QWidget* PnlTop;
    QLineEdit* Zoek;
    QWidget* PnlCenter;
    ClsLijstGrid* Grid;
    QTimer* Timer;

    // The tables: order by grid column, widths by kind, sort keys (kind + 1, 0 ends),
    // and the zero-terminated kinds that cannot be sorted or searched.
    void SetColumns(int aantal, int32_t* volgorde, int32_t* breedtes, int32_t* sorteersleutels,
                    const int32_t* nietSorteerbaar, const int32_t* nietDoorzoekbaar);
    void InitGridOptions();
    // Puts a subclass's toolbar in the top row, above the search edits.
    void ZetWerkbalk(QWidget* balk);
    void PositionSearchEdits(bool opnieuw);
    void RebuildSearchEdits();
    void SaveColumnWidths();
    bool IsSortable(int soort) const;
    bool IsSearchable(int soort) const;
    // The header's hint for the mouse at that screen point: "Deze kolom is niet
    // doorzoekbaar" over the header of a column that cannot be searched, none elsewhere on
    // the header; nothing when the mouse is not on it.
    void ToonKolomhint(const QPoint& muis);
    int SearchEditCount() const;
    QLineEdit* SearchEditAt(int i) const;
    void RefreshGrid();
    void AttachIdleHandler();
    void DetachIdleHandler();
    void SortOnColumn(int kolom, bool shift);
    void IdleHandler();

    // The delayed search at once (what the timer does after 333 ms).
    void TimerTimer();
    void GridColumnMoved(int van, int naar);
    void GridEndColumnSize();

    int ColumnCount = 0;
    bool SkipHeaderSort = false;
    bool HoverCtrlDown = false;
    bool HoverShiftDown = false;
    int HoverX = 0;
    int HoverY = 0;
    int LayoutSize = 10;

    // The table pointers, for the subclass.
    int32_t* ColumnOrder = nullptr;
    int32_t* ColumnWidths = nullptr;
    int32_t* SortKeys = nullptr;

signals:
    // The selection changed through the program (a search moved the current row).
    void selectieVeranderd();

protected:
    // ---- The twelve operations of a list
    virtual void LookUpCell(int rij, int kolom) = 0;
    virtual void RememberPosition() = 0;
    virtual void RestorePosition() = 0;
    virtual bool MaySort() = 0;
    virtual bool HasToolbar() = 0;
    virtual void ColumnsChanged() = 0;
    virtual void ForwardKey(int toets) = 0;
    virtual void IdleWork() = 0;
    virtual void Resort() = 0;
    virtual void ShowSearchStatistics(int rij, const std::vector<QLineEdit*>& edits) = 0;
    virtual int FindFirstMatch(const std::vector<QLineEdit*>& edits) = 0;
    virtual void AutoCompleteSearch(QLineEdit* edit, int soort) = 0;

    // Whether a tree is open (the search and the keys need one).
    virtual bool StamboomOpen() const = 0;

    // The search statistics again, of the rows as they are now (after rows went): for the
    // search typed, else none. The rows themselves stay where they are.
    void VerversZoekstatistiek();

    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    // A hidden list has no idle work.
    void hideEvent(QHideEvent* gebeurtenis) override;

    bool SingleSelection;
    std::function<void()> EnterAction;

private:
    void SearchEditChange(QLineEdit* edit);
    void ZoekKeyDown(QLineEdit* edit, QKeyEvent* toets);
    void ZoekKeyUp(QLineEdit* edit, QKeyEvent* toets);
    void GridTopLeftChanged();

    const int32_t* NonSortableKinds = nullptr;
    const int32_t* NonSearchableKinds = nullptr;
    std::vector<QLineEdit*> SearchEdits;   // children of PnlTop
    ClsZoekrijIndeling* m_zoekrij = nullptr;   // PnlTop's row of the search edits
    QPointer<QLineEdit> ChangedSearchEdit;
};
