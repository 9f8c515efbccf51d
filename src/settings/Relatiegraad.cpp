/*
 * Turns text into a degree of at least 1; "3000000000" overflows toInt and so falls back on
 * vorige.
 */
#include "settings/Relatiegraad.h"

#include "util/Nsstringtool.h"

#include <algorithm>

int32_t RelatiegraadUitTekst(const QString& tekst, int32_t vorige)
{
    bool goed = false;
    const int32_t graad = tekst.toInt(&goed, 10);
    if (tekst.isEmpty() || !Nsstringtool::IsNumber(tekst) || !goed)
        return std::max(vorige, 1);
    return std::max(graad, 1);
}
