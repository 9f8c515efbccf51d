#pragma once
// The parents panel: one row per parent. The row menu unlinks and sets the kind and
// certainty of the parent link; the panel menu adds or links a parent, father or mother.

#include "app/tabs/ClsFamiliepaneel.h"

#include <array>

class ClsOuderpaneel final : public ClsFamiliepaneel {
public:
    ClsOuderpaneel(ClsHoofdvensterToegang& venster, ClsFamiliebewerkingen& bewerkingen);

    void MenusBijwerken() override;

    std::array<QAction*, 3> Koppelen{};   // Ouder, Vader, Moeder (Tag = sex 2, 1, 0)
    std::array<QAction*, 5> Soorten{};    // Biologisch ... Wettig
    std::array<QAction*, 4> Zekerheden{};

protected:
    void vul(ClsPersoonHoofdvenster& view, ClsHtmlGrid& grid) override;

};
