#include "templates/Sjabloonversie.h"

#include <atomic>

uint64_t NieuweSjabloonversie()
{
    // Process-wide so that two objects, also of two threads, never share a number.
    static std::atomic<uint64_t> volgende{1};
    return volgende.fetch_add(1, std::memory_order_relaxed);
}
