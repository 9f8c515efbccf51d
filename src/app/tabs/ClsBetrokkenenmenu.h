#pragma once
// The pop-up menu of a grid of involved persons (the birth page's, the relation page's and
// the death page's): link a new one per event and role, unlink the selected one, set its
// certainty, change its role; the menu state for the selected row when it opens, and the
// double click that shows the involved person on the Feiten page. The grid itself and its
// rows belong to the page that shows it.

#include "app/ClsHoofdvensterToegang.h"
#include "app/tabs/ClsFamiliebewerkingen.h"

#include <QObject>
#include <map>
#include <vector>

class ClsHtmlGrid;
class ClsPersoonHoofdvenster;
struct ClsPersoonKoppeling;
class QAction;
class QMenu;
class QWidget;

class ClsBetrokkenenmenu final : public QObject {
public:
    using Soort = ClsFamiliebewerkingen::Betrokkenheid;

    // The menu is a child of menuOuder; the grid gets it as its context menu.
    ClsBetrokkenenmenu(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen, Soort soort,
                       ClsHtmlGrid& grid, QWidget* menuOuder);

    Soort soort() const { return m_soort; }
    QMenu* Menu() const { return m_menu; }
    // The list the grid shows (empty without a view or a current relation).
    const std::vector<ClsPersoonKoppeling>& Lijst() const;
    int HuidigeRij() const;

    // Menu state for the selected row, as the menu has it when it opens.
    void MenusBijwerken();
    // Relation page: the add sub-menus and role items the relation form offers.
    void ZetRelatievorm(uint32_t vorm);
    // The add item of a role (its sub-menu by event), the role-change item of a role.
    QAction* ToevoegActie(int rol) const;
    QAction* RolActie(int rol) const;
    QMenu* Toevoegmenu(int gebeurtenis) const;   // the event kind of WitnessEventName
    QAction* Ontkoppelen = nullptr;
    QMenu* RolWijzigen = nullptr;
    QAction* Zekerheden[4]{};

    void DubbelklikOp(int rij);

private:
    void maakMenu();
    ClsPersoonHoofdvenster* view() const;
    const ClsPersoonKoppeling* gekozen() const;

    ClsHoofdvensterToegang& m_venster;
    ClsFamiliebewerkingen& m_bewerkingen;
    Soort m_soort;
    ClsHtmlGrid& m_grid;
    QMenu* m_menu = nullptr;
    std::map<int, QAction*> m_toevoegen;
    std::map<int, QAction*> m_rollen;
    std::map<int, QMenu*> m_gebeurtenismenus;
};
