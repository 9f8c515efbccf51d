#pragma once
// The frame of the relatives page (TabSheet1, "Verwanten"): the relatives overview grid on
// top and the two lists of the relationship line below, split by a splitter that keeps the
// first column of each list and gives the second the rest. The relatives are computed by
// the relatives thread and filled in by the relatives part; this frame only restarts that
// work on a refresh (verwantenResetten, installed by the window).

#include "app/ClsHoofdvensterToegang.h"

#include <QObject>
#include <functional>

class ClsHtmlGrid;
class QGroupBox;
class QSplitter;
struct ClsPersoonRecord;

class ClsVerwantentab final : public QObject, public ClsVensterdeel {
public:
    explicit ClsVerwantentab(ClsHoofdvensterToegang& venster);
    ~ClsVerwantentab() override;

    QWidget* Widget() override;
    // The build of the window restarts nothing by itself: see TabVerwantenStarten.
    void Opbouwen(bool getoond) override;
    void Leegmaken() override;

    // The window's panel refresh: with herstart the relatives work starts again for the
    // shown person (an empty record without one); without it the page keeps what it shows.
    void TabVerwantenStarten(bool herstart);
    // After the splitter between the two lists moved.
    void SplitVerwantschapMoved();

    std::function<void(const ClsPersoonRecord& persoon)> verwantenResetten;
    ClsHtmlGrid* GrdVerwanten = nullptr;
    ClsHtmlGrid* GrdVerwantenLeft = nullptr;    // Tag 0
    ClsHtmlGrid* GrdVerwantenRight = nullptr;   // Tag 1
    QSplitter* SplitVerwantschap = nullptr;

private:
    ClsHoofdvensterToegang& m_venster;
    QSplitter* m_widget = nullptr;
};
