#pragma once
// The anniversary calendar: on its first page every person's complete birth-side and
// death-side dates in calendar order, today's in bold and the first of today or later
// current at the first fill; on its second page the holidays of the years 4098 down to
// 326. Both grids hold no texts: each painted cell is made from the entry or the year.
// A double click, or moving with the keys, shows the row's person in the main window;
// Ctrl over a row shows the person's summary; the button makes an HTML report.

#include "dates/ClsDatum.h"
#include "reports/KalenderItem.h"
#include "ui/lists/ClsZweefsamenvatting.h"

#include <QWidget>
#include <vector>

class ClsLijstGrid;
class QKeyEvent;
class QTabWidget;
class QToolButton;
class QStatusBar;

class TCmpKalender : public QWidget {
    Q_OBJECT
public:
    static constexpr int EersteJaar = 326;
    static constexpr int LaatsteJaar = 4098;

    explicit TCmpKalender(QWidget* eigenaar);
    ~TCmpKalender() override;

    QToolButton* butUitvoer;
    QTabWidget* PageControl1;
    QWidget* TabPersonen;
    ClsLijstGrid* GrdKalender;
    QWidget* TabFeestdagen;
    ClsLijstGrid* GrdFeestdagen;
    QStatusBar* StatusBar1;

    // The sorted anniversaries of the open tree; needs no frame.
    static void CollectEntries(std::vector<KalenderItem>& entries);
    void Fill();
    void RememberRow();
    void Repaint();
    void IdleHandler();
    void GoToRowPerson();
    void FollowPerson(uint32_t persoonId);

    QString GrdKalenderGetDisplText(int kolom, int rij) const;
    QString GrdFeestdagenGetDisplText(int kolom, int rij) const;
    void GrdKalenderClick();
    void GrdKalenderResize();
    void butUitvoerClick();

    const std::vector<KalenderItem>& Entries() const { return m_entries; }
    int RememberedRow = -1;
    ClsDatum Today;
    // Set while the frame moves the main window to a person itself: the main window's
    // rebuild then leaves the calendar alone.
    bool Volgend = false;

protected:
    void resizeEvent(QResizeEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void GrdKalenderKeyUp(QKeyEvent* toets);
    bool heeftEntry(int rij) const;
    std::vector<KalenderItem> m_entries;
    ClsZweefsamenvatting m_zweef;
};
