#pragma once
// Ahnentafel numbers: 1 is the person itself, the father of n is 2n and the mother 2n + 1;
// 0 is no number.

#include <bit>
#include <cstdint>

namespace NsKwartier {

// How often n is halved before it reaches 1 (0 for 0 and 1): at most 63.
inline int Generatie(uint64_t n)
{
    return n <= 1 ? 0 : std::bit_width(n) - 1;
}

// The larger of two certainties, compared unsigned as the links store them.
inline uint32_t Zwakste(uint32_t a, int32_t b)
{
    const uint32_t z = uint32_t(b);
    return z > a ? z : a;
}

} // namespace NsKwartier
