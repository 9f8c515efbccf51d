#pragma once
// A growable sequence of bits from which a number is built bit by bit: the kinship
// computation records a line of ancestry as bits (a leading 1, then 0 for a father and 1
// for a mother per generation) and turns it into the ancestor's number.

#include <cstddef>
#include <cstdint>
#include <vector>

using ClsBitset = std::vector<bool>;

// The most bits a number holds.
inline constexpr std::size_t MaximaleBitsetlengte = 64;

// The number whose binary digits are the bits, the first most significant. Only the last
// 64 bits of a longer sequence remain, so callers refuse a sequence longer than
// MaximaleBitsetlengte.
uint64_t StdVectorBoolToUInt64(const ClsBitset& bits);
