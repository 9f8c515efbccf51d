/*
 * Sorts the rows in place; rows with equal texts may end in either order.
 */
#include "ui/person/ClsPersoonRegel.h"

#include <algorithm>

void PersoonRegelVector::sorteer()
{
    std::sort(m_regels.begin(), m_regels.end(), ClsPersoonRegelVergelijk());
}
