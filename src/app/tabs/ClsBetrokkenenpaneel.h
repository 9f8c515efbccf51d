#pragma once
// A witness panel ("Betrokkenen (o.a. Getuigen)"): the persons involved in the birth
// events, the current relation's events or the death events of the shown person, with
// the menu that links new ones per event and role, unlinks, sets the certainty and
// changes the role. Made by Geboorte (placed in the birth page), Relatie (the relation
// page) or Overlijden (the death page). A double click shows the involved person on the
// Feiten page.

#include "app/ClsHoofdvensterToegang.h"
#include "app/tabs/ClsFamiliebewerkingen.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class ClsHtmlGrid;
class ClsPersoonHoofdvenster;
struct ClsPersoonKoppeling;
class QAction;
class QGroupBox;
class QMenu;

class ClsBetrokkenenpaneel final : public QObject, public ClsVensterdeel {
public:
    using Soort = ClsFamiliebewerkingen::Betrokkenheid;

    static std::unique_ptr<ClsBetrokkenenpaneel> Geboorte(ClsHoofdvensterToegang& venster,
                                                          ClsFamiliebewerkingen& bewerkingen);
    static std::unique_ptr<ClsBetrokkenenpaneel> Relatie(ClsHoofdvensterToegang& venster,
                                                         ClsFamiliebewerkingen& bewerkingen);
    static std::unique_ptr<ClsBetrokkenenpaneel> Overlijden(ClsHoofdvensterToegang& venster,
                                                            ClsFamiliebewerkingen& bewerkingen);
    ~ClsBetrokkenenpaneel() override;

    QWidget* Widget() override;
    void Opbouwen(bool getoond) override;
    void Leegmaken() override;

    Soort soort() const { return m_soort; }
    ClsHtmlGrid& Grid() { return *m_grid; }
    QMenu* Menu() { return m_menu; }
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
    // The double click on an event the shown person took part in (the Feiten page; the
    // entry is taken by value, the person change replaces the list holding it): goes
    // to the event's person, makes the event's relation current and shows the page of the
    // event. The page, -1 when the role is no event's.
    static int PaginaVanRol(int rol);
    static void WasBetrokkenDubbelklik(ClsHoofdvensterToegang& venster, ClsPersoonKoppeling entry);
    // The first row whose person is persoonId, -1 for none.
    static int RijVanPersoon(const std::vector<ClsPersoonKoppeling>& lijst, uint32_t persoonId);

private:
    ClsBetrokkenenpaneel(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen, Soort soort);
    void maakMenu();
    ClsPersoonHoofdvenster* view() const;
    const ClsPersoonKoppeling* gekozen() const;

    ClsHoofdvensterToegang& m_venster;
    ClsFamiliebewerkingen& m_bewerkingen;
    Soort m_soort;
    QGroupBox* m_widget = nullptr;
    ClsHtmlGrid* m_grid = nullptr;
    QMenu* m_menu = nullptr;
    std::map<int, QAction*> m_toevoegen;
    std::map<int, QAction*> m_rollen;
    std::map<int, QMenu*> m_gebeurtenismenus;
};
