#pragma once
// One anniversary of the calendar: a packed date, the person and the event type (0 to 8).

#include <cstdint>

struct KalenderItem {
    uint32_t Datum = 0;
    int32_t PersoonId = 0;
    uint32_t Soort = 0;
};
