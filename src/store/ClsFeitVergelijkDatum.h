#pragma once
// The order of facts by their dates alone: start date, then end date; empty dates keep the
// place that the date order gives them.

#include "store/ClsFeitRecord.h"

struct ClsFeitVergelijkDatum {
    bool operator()(const ClsFeitRecord& a, const ClsFeitRecord& b) const
    {
        const int r = ClsDatum::Vergelijk(a.DatumBegin, b.DatumBegin);
        if (r != 0)
            return r < 0;
        return ClsDatum::Vergelijk(a.DatumEind, b.DatumEind) < 0;
    }
};
