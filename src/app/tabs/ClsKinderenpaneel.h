#pragma once
// The children panel: one row per child. Selecting a child makes the relation it was born
// in the current one; the row menu unlinks, sets the kind and certainty of the child link
// and moves the child in own order; the panel menu links a child, son or daughter, marks
// the person childless and switches automatic and own order. Shift+Up/Down switches to
// own order first and moves the selected child.

#include "app/tabs/ClsFamiliepaneel.h"

#include <array>

class ClsKinderenpaneel final : public ClsFamiliepaneel {
public:
    ClsKinderenpaneel(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen);

    void MenusBijwerken() override;
    // Runs a move on the selected row and selects the row the move ends on.
    void Verplaats(ClsFamiliebewerkingen::Zet zet);

    std::array<QAction*, 3> Koppelen{};        // Kind, Zoon, Dochter (Tag = sex 2, 1, 0)
    QAction* Kinderloos = nullptr;
    QAction* Automatisch = nullptr;
    QAction* Handmatig = nullptr;
    std::array<QAction*, 5> Soorten{};         // Biologisch ... Wettig
    std::array<QAction*, 4> Zekerheden{};
    std::array<QAction*, 4> Verplaatsingen{};

protected:
    void vul(ClsPersoonHoofdvenster& view, ClsHtmlGrid& grid) override;
    void rijGekozen(int rij) override;
    void verplaatsToets(int richting) override;

private:
    void kiesRij(int rij);
};
