#pragma once
// Byte images of records built by hand from their layout tables.

#include <array>
#include <cstdint>

namespace recordbytes {

template <std::size_t N>
void Zet32(std::array<uint8_t, N>& b, std::size_t offset, uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = uint8_t(w >> (8 * i));
}

template <std::size_t N>
void Zet64(std::array<uint8_t, N>& b, std::size_t offset, uint64_t w)
{
    for (int i = 0; i < 8; ++i)
        b[offset + i] = uint8_t(w >> (8 * i));
}

} // namespace recordbytes
