/*
 * Reads the system's monotonic clock, the coarse one where defined, in whole milliseconds.
 */
#include "platform/NsGrofKlok.h"

#include <ctime>

int64_t NsGrofKlok::ms()
{
    timespec t{};
#ifdef CLOCK_MONOTONIC_COARSE
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
#else
    clock_gettime(CLOCK_MONOTONIC, &t);
#endif
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
