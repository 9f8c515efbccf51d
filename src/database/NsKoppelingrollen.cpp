#include "database/NsKoppelingrollen.h"

#include <utility>

namespace NsKoppelingrollen {

int positieInGebeurtenis(int rol)
{
    // Per event, its roles in their order.
    static constexpr std::pair<int, int> posities[] = {
        {21, 1}, {23, 2}, {9, 3},  {25, 1}, {27, 2}, {11, 3}, {29, 1}, {31, 2}, {33, 3},
        {35, 1}, {37, 2}, {10, 3}, {41, 1}, {39, 2}, {12, 3}, {43, 1}, {45, 1}, {7, 2},
        {51, 1}, {49, 2}, {47, 1}, {8, 2},  {53, 1},
    };
    const int eigen = (rol >= 13 && rol <= 18) || (rol >= 22 && rol <= 54 && rol % 2 == 0) ? omgekeerdeRol(rol) : rol;
    for (const auto& [r, positie] : posities)
        if (r == eigen)
            return positie;
    return 0;
}

} // namespace NsKoppelingrollen
