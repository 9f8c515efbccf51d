/*
 * Reads bits as a number: 1, 0, 1 gives 5.
 */
#include "selection/ClsBitset.h"

uint64_t StdVectorBoolToUInt64(const ClsBitset& bits)
{
    uint64_t waarde = 0;
    for (const bool bit : bits)
        waarde = (waarde << 1) | (bit ? 1u : 0u);
    return waarde;
}
