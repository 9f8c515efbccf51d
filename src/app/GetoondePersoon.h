#pragma once
// The id of the person the main window shows; 0 while none is shown.

#include "app/ClsHoofdvensterToegang.h"
#include "ui/person/ClsPersoonHoofdvenster.h"

#include <cstdint>

inline uint32_t GetoondePersoon(ClsHoofdvensterToegang& venster)
{
    ClsPersoonHoofdvenster* view = venster.HuidigePersoon();
    return view == nullptr ? 0 : uint32_t(view->persoonId);
}
