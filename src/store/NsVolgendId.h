#pragma once
// The next id of a table, the same rule for every kind (text, list, relation and group
// tables): one above the highest id it holds and every bound it keeps (ids of records lost
// to damage, ids that other tables name), past the ids that are still named elsewhere.
// 0 when no id is left up to top: the caller says so or searches below.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace NsVolgendId {

constexpr uint32_t Top = std::numeric_limits<uint32_t>::max();

template <class Genoemd>
uint32_t na(std::initializer_list<uint32_t> hoogste, uint32_t top, Genoemd&& genoemd)
{
    uint32_t id = std::max(hoogste);
    do {
        if (id >= top)
            return 0;
        ++id;
    } while (genoemd(id));
    return id;
}

inline uint32_t na(std::initializer_list<uint32_t> hoogste, uint32_t top = Top)
{
    return na(hoogste, top, [](uint32_t) { return false; });
}

// Raises a bound that new ids stay above, never lowering it. Without a table's exclusive
// hold, which would count as a change of the table and have the next save write it.
inline void verhoog(std::atomic<uint32_t>& grens, uint32_t id)
{
    uint32_t nu = grens.load(std::memory_order_relaxed);
    while (nu < id && !grens.compare_exchange_weak(nu, id, std::memory_order_relaxed)) {
    }
}

} // namespace NsVolgendId
