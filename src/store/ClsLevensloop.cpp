/*
 * Orders two chronology lines by the first key that differs; lines alike in all four are
 * equivalent.
 */
#include "store/ClsLevensloop.h"

bool LevensloopVergelijk(const ClsLevensloop& a, const ClsLevensloop& b)
{
    const int r = ClsDatum::Vergelijk(a.Datum, b.Datum);
    if (r != 0)
        return r < 0;
    if (a.Volgorde != b.Volgorde)
        return a.Volgorde < b.Volgorde;
    if (a.RelatieId != b.RelatieId)
        return a.RelatieId < b.RelatieId;
    return a.KoppelingRol < b.KoppelingRol;
}
