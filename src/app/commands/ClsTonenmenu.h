#pragma once
// The View menu: the tool windows through the table of window openers, the nine toolbars
// (by the Tag of their item, 1 to 9), the three panel switches and the default layout, whose
// scope the modifier keys give when the command runs. No action line.

#include <QList>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QToolBar;
class ClsStamboomvenster;
class ClsVensteropeners;

struct ClsTonenActies {
    QAction* aantekeningen = nullptr;
    QAction* groepen = nullptr;
    QAction* kalender = nullptr;
    QAction* materiaal = nullptr;
    QAction* personenlijst = nullptr;
    QAction* rapporten = nullptr;
    QAction* verwantschap = nullptr;
    QAction* leeftijdoverzicht = nullptr;
    QAction* panelMateriaal = nullptr;
    QAction* notitie = nullptr;
    // The three default-layout actions share one handler.
    QList<QAction*> standaardindeling;
    // The nine toolbar items; their Tag (data) 1 to 9 names their toolbar.
    QList<QAction*> knoppenbalkItems;
};

class ClsTonenmenu {
public:
    enum class Bereik { Hoofdvenster, HuidigVenster, AlleVensters };

    ClsTonenmenu(ClsStamboomvenster& venster, ClsVensteropeners& openers);

    // The toolbars by Tag: index 0 is Tag 1.
    void zetKnoppenbalken(const std::array<QToolBar*, 9>& balken);
    void koppel(const ClsTonenActies& acties);

    // The submenu opens: each item's check mark shows whether its toolbar is visible.
    void KnoppenbalkMenuOpenen();
    // An item toggles its toolbar; a Tag outside 1 to 9 does nothing.
    void KnoppenbalkItem(const QAction& item);
    // Inverts the preference of a panel switch and refreshes the main window.
    void PaneelSchakelen(bool& voorkeur);
    // Shift: every window; Ctrl without Shift: the active one; neither: the main window.
    static Bereik BereikVanToetsen();
    void Standaardindeling(QObject* afzender);

private:
    ClsStamboomvenster& m_venster;
    ClsVensteropeners& m_openers;
    std::array<QPointer<QToolBar>, 9> m_balken{};
    QList<QAction*> m_items;
};
