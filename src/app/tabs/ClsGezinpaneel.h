#pragma once
// The family panel ("Gezin"): the brothers and sisters of the shown person; a double
// click shows one. No row menu.

#include "app/tabs/ClsPersoonpaneel.h"

class ClsGezinpaneel final : public ClsPersoonpaneel {
public:
    explicit ClsGezinpaneel(ClsHoofdvensterToegang& venster) : ClsPersoonpaneel(venster, -1) {}

protected:
    void vul(ClsPersoonHoofdvenster& view, ClsHtmlGrid& grid) override;
};
