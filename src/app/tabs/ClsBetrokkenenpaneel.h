#pragma once
// A witness panel ("Betrokkenen (o.a. Getuigen)") of the relation page or the death page:
// the persons involved in the current relation's events or in the death events of the
// shown person, in a grid with the menu of involved persons (ClsBetrokkenenmenu). The
// birth page shows its own grid with the same menu. A double click shows the involved
// person on the Feiten page.

#include "app/ClsHoofdvensterToegang.h"
#include "app/tabs/ClsBetrokkenenmenu.h"

#include <memory>
#include <vector>

class ClsHtmlGrid;
struct ClsPersoonKoppeling;
class QGroupBox;

class ClsBetrokkenenpaneel final : public ClsVensterdeel {
public:
    using Soort = ClsBetrokkenenmenu::Soort;

    static std::unique_ptr<ClsBetrokkenenpaneel> Relatie(ClsHoofdvensterToegang& venster,
                                                         ClsFamiliebewerkingen& bewerkingen);
    static std::unique_ptr<ClsBetrokkenenpaneel> Overlijden(ClsHoofdvensterToegang& venster,
                                                            ClsFamiliebewerkingen& bewerkingen);
    ~ClsBetrokkenenpaneel() override;

    QWidget* Widget() override;
    void Opbouwen(bool getoond) override;
    void Leegmaken() override;

    Soort soort() const { return m_menu->soort(); }
    ClsHtmlGrid& Grid() { return *m_grid; }
    ClsBetrokkenenmenu& Betrokkenen() { return *m_menu; }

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

    ClsHoofdvensterToegang& m_venster;
    QGroupBox* m_widget = nullptr;
    ClsHtmlGrid* m_grid = nullptr;
    std::unique_ptr<ClsBetrokkenenmenu> m_menu;
};
