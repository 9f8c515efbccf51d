#pragma once
// The partners panel: one row per relation of the shown person. Selecting a row makes its
// relation the current one; the row menu unlinks, sets the relation form and the
// certainty and moves the partner in own order; the panel menu links a partner, marks the
// person unmarried and switches automatic and own order. Shift+Up/Down switches to own
// order first and moves the selected partner.

#include "app/tabs/ClsFamiliepaneel.h"

#include <array>

class ClsPartnerpaneel final : public ClsFamiliepaneel {
public:
    ClsPartnerpaneel(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen);

    void MenusBijwerken() override;

    QAction* Koppelen = nullptr;
    QAction* Ongehuwd = nullptr;
    QAction* Automatisch = nullptr;
    QAction* Handmatig = nullptr;
    std::array<QAction*, 6> Relatievormen{};   // Tag = relation form
    std::array<QAction*, 4> Zekerheden{};      // Tag = certainty
    std::array<QAction*, 4> Verplaatsingen{};  // Bovenaan, Naar boven, Naar onderen, Onderaan

protected:
    void vul(ClsPersoonHoofdvenster& view, ClsHtmlGrid& grid) override;
    void rijGekozen(int rij) override;
    void verplaatsToets(int richting) override;

};
