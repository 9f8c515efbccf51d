#pragma once
// One anniversary of the calendar: a packed date, the person, the event type (0 to 8) and
// whether its day and month are today's at the moment the calendar was collected.

#include <cstdint>

struct KalenderItem {
    uint32_t Datum = 0;
    int32_t PersoonId = 0;
    uint32_t Soort = 0;
    bool Vandaag = false;
};
