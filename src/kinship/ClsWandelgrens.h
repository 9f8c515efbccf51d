#pragma once
// What bounds a walk over a tree beyond its generation limit: a stop request tested between
// steps and a cap on the steps taken. A walk that follows every path through a collapsed
// pedigree (or through a loop of parent links) grows with every collapse; the cap ends it
// with a warning in the log and a result marked incomplete.

#include <cstdint>
#include <functional>

class ClsOudercache;

struct ClsWandelgrens {
    static constexpr uint64_t StandaardMaximum = 16'000'000;

    std::function<bool()> stopGevraagd;     // may be empty
    uint64_t maximum = StandaardMaximum;    // steps of walks that can meet a person again
    ClsOudercache* ouders = nullptr;        // shared parent reads; none: read each time

    bool isGestopt() const { return stopGevraagd && stopGevraagd(); }
};
