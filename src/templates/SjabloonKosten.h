#pragma once
// What work beyond a token costs the run's step budget, in steps of a plain token's cost
// (about 0.01 us on an 8-core machine of 2026), so that a runaway of any body spends the
// budget in about the same time: a loop of plain tokens in 2 to 3 s.

#include <cstdint>

namespace SjabloonKosten {

// A person a fill with relatives takes: finding him through the links of the one before
// (a set of 756 descendants filled again and again took 1.9 us a person).
constexpr int64_t StappenPerVerwant = 100;
// An output file handed to the writer: a new file takes it about 75 us.
constexpr int64_t StappenPerBestand = 50;
// An output file written over the one the run wrote just before, which waits for that write
// and replaces it (about 2 ms a write).
constexpr int64_t StappenPerHerschrijving = 100'000;

}
