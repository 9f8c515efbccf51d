#pragma once
// The order of one owner's material rows as the person window lists them: by the link's
// position value, compared unsigned.

#include "store/ClsMateriaalHoofdvenster.h"

#include <cstdint>

struct MateriaalVolgordeVergelijk {
    bool operator()(const ClsMateriaalHoofdvenster& a, const ClsMateriaalHoofdvenster& b) const
    {
        return static_cast<uint32_t>(a.Volgorde) < static_cast<uint32_t>(b.Volgorde);
    }
};
