#pragma once
// What the material list and the list of unlinked files share: the tool bar with the
// overview and sort-lock buttons, the four-panel status bar, the pop-up menu (select all
// and the overview on a data row, the column chooser on the header) and the column tables
// of the settings that the column commands edit.

#include "ui/lists/TCmpGeneriekeTekstenLijst.h"

#include <QMenu>
#include <QString>
#include <QToolButton>
#include <cstdint>
#include <functional>

class ClsDatabase;
class ClsHtmlStatusbalk;

class TCmpMateriaallijstbasis : public TCmpGeneriekeTekstenLijst {
    Q_OBJECT
public:
    // A list's program-wide tables: order by grid column, visible and remembered widths by
    // kind, sort keys, and the sort lock.
    struct Kolommen {
        int aantal = 0;
        int32_t* volgorde = nullptr;
        int32_t* breedtes = nullptr;
        int32_t* onthouden = nullptr;
        int32_t* sleutels = nullptr;
        bool* slot = nullptr;
        void (*lees)(const QString& pad) = nullptr;   // fills the tables from the layout file
    };
    // What the list's own parts are called and say.
    struct Teksten {
        QString naam;                     // the list's object name
        QString lijstknop, slotknop;      // object names of the two buttons
        QString selecteerAlles, overzicht;   // the data-row items of the menu
        std::function<QString(int soort)> kolomnaam;   // the header menu's captions
    };

    QWidget* ControlBar1;
    ClsHtmlStatusbalk* StatusBar;
    QMenu* PopupMenu;

    // Builds the menu for a point of the grid's viewport (y < 0: the header row).
    void PopupMenuPopup(const QPoint& punt);
    void ColumnMenuItemClick(QAction* item);
    void ApplyColumnWidths();
    virtual void SelectAllClick() = 0;
    virtual void RestoreDefaultColumns() = 0;

protected:
    TCmpMateriaallijstbasis(QWidget* eigenaar, bool enkeleSelectie, const Kolommen& kolommen, Teksten teksten);

    // The overview of the selected rows.
    virtual void Overzicht() = 0;
    // The rows shown again after a column command.
    virtual void VernieuwNaKolommen() = 0;

    bool MaySort() override;
    bool HasToolbar() override { return true; }
    void ForwardKey(int toets) override;
    bool StamboomOpen() const override;

    ClsDatabase* database() const;
    // The grid's data cells: a column's kind by the column order, the text of that kind for
    // a row (0-based) as HTML; the rows from aantalRijen() on are empty.
    void ZetCelwaarden(std::function<size_t()> aantalRijen, std::function<QString(int soort, size_t rij)> waarde);
    // Only while a tree is open: the lock toggled and its button set.
    void WisselSlot();
    void ZetKnoppen();
    // After a font change: the tool bar and the search row take their new heights at once,
    // not at the next pass of the event loop.
    void Herindelen();

    QToolButton* m_lijstknop;
    QToolButton* m_slotknop;
    const Kolommen m_kolommen;

private:
    const Teksten m_teksten;
};
