#pragma once
// What work beyond a token costs the run's step budget, in steps of a plain token's cost
// (about 0.01 us where these were measured), so that a runaway of any body spends the budget
// of a small tree within about a minute (a loop of plain tokens in 2 to 3 s).

#include <cstdint>

namespace SjabloonKosten {

// The budget's room for each person of the run's tree, beside the setting's: about twice what
// a website of the whole tree spends a person.
constexpr int64_t StappenPerPersoon = 1000;

// A person a whole-file fill takes: reading him as the tree's read gives him (0.25 us a person
// in a tree opened from its file, a fill of 5,000 persons again and again).
constexpr int64_t StappenPerBestandspersoon = 20;
// A person a fill with relatives takes: finding him through the links of the one before
// (a set of 756 descendants filled again and again took 1.9 us a person).
constexpr int64_t StappenPerVerwant = 100;
// An output file handed to the writer: a new file takes it about 75 us, so a runaway that
// writes a new file on every pass spends the budget of a small tree in about a minute. A
// website of 1,000,000 persons (one page a person, some 150 tokens a page, its files and the
// fill of the whole tree) then spends some 570 M steps of its budget of 1,300 M.
constexpr int64_t StappenPerBestand = 400;
// An output file written over the one the run wrote just before, which waits for that write
// and replaces it (about 2 ms a write).
constexpr int64_t StappenPerHerschrijving = 100'000;

}
