#pragma once
// The context of one check run: the duplicate comparison's year tolerance and the score of
// a value known on one side only, both taken from "MinimalSimilarity" when the object is
// made, and the ids of the persons of the ancestor loops reported so far.

#include "dates/ClsDatum.h"

#include <cstdint>
#include <optional>
#include <vector>

using IdVector = std::vector<int32_t>;

struct PersoonVergelijkInstellingen {
    PersoonVergelijkInstellingen();

    IdVector Personen;
    int32_t JaarTolerantie = 0;
    double EenzijdigeScore = 0.0;
    // The date the checks take as today; the clock's date, read per person, when unset.
    std::optional<ClsDatum> Vandaag;

    ClsDatum vandaag() const;
};

// The count of the items that took part and the sum of their scores.
struct PersoonVergelijking {
    int32_t Aantal = 0;
    double Score = 0.0;

    PersoonVergelijking& operator+=(const PersoonVergelijking& ander)
    {
        Aantal += ander.Aantal;
        Score += ander.Score;
        return *this;
    }
};
