#pragma once
// What bounds a walk over a tree beyond its generation limit: a stop request tested between
// steps and a cap on the steps taken. A walk that follows every path through a collapsed
// pedigree (or through a loop of parent links) grows with every collapse; the cap ends it
// with a warning in the log and a result marked incomplete.

#include <cstdint>
#include <functional>
#include <vector>

class ClsKoppelingRecord;
class ClsOudercache;

struct ClsWandelgrens {
    static constexpr uint64_t StandaardMaximum = 16'000'000;

    std::function<bool()> stopGevraagd;     // may be empty
    uint64_t maximum = StandaardMaximum;    // steps of walks that can meet a person again
    ClsOudercache* ouders = nullptr;        // shared parent reads; none: read each time
    // Without shared parent reads: given the links of every person whose parents the walk
    // reads (all roles, in the table's order) and the number it was entered under, so that a
    // caller who needs them too reads them once.
    std::function<void(uint32_t persoon, uint64_t nummer, const std::vector<ClsKoppelingRecord>& koppelingen)>
        koppelingenGelezen;

    bool isGestopt() const { return stopGevraagd && stopGevraagd(); }
};
