#pragma once
// For a sorted table whose order is by one id of the record alone: the first position of
// every id's run, so that a key's run is two array reads instead of a binary search. Built
// from the table as it is at one change count of its lock, and used only at that count.
//
// Readers use it under the table's shared lock, on several threads at once: the first of
// them that finds it out of date builds it under a mutex of its own, the others wait for
// that build or, once it is done, read it without a lock. While readers hold the shared
// lock no change can begin, so a built array is never rebuilt under a reader that uses it.
//
// A table that changes between reads (an edit, then a look at the result, many times
// over) would pay a build per read; so a build waits until the reads at one change count
// have cost about what it costs. Ids far beyond the number of records get no array: the
// caller searches.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class ClsIdStartposities {
public:
    using Reeks = std::pair<size_t, size_t>;   // positions [from, to)

    // The run of id in a table of n records at change count stand, whose record at a
    // position has the id idVan(position), the ids rising; nullopt when the caller should
    // search itself. The caller holds the table's lock shared and no thread holds it
    // exclusively.
    template <class IdVan>
    std::optional<Reeks> reeks(uint32_t id, uint64_t stand, size_t n, IdVan idVan)
    {
        if (m_geldigVoor.load(std::memory_order_acquire) != stand + 1) {
            if (!waardOmTeBouwen(stand, n))
                return std::nullopt;
            std::lock_guard bouw(m_bouw);
            if (m_geldigVoor.load(std::memory_order_relaxed) != stand + 1) {
                bouwOp(n, idVan);
                m_geldigVoor.store(stand + 1, std::memory_order_release);
            }
        }
        if (!m_bruikbaar)
            return std::nullopt;
        if (size_t(id) + 1 >= m_start.size())
            return Reeks{n, n};
        return Reeks{m_start[id], m_start[size_t(id) + 1]};
    }

    // Where the first position of the id's run is kept, when the positions are built for
    // that change count; nullptr otherwise. Counts no read: for reads asked for ahead.
    const uint32_t* plaatsVan(uint32_t id, uint64_t stand) const
    {
        if (!klaarVoor(stand) || size_t(id) + 1 >= m_start.size())
            return nullptr;
        return &m_start[id];
    }

    // For checks: whether the positions are built for that change count and in use.
    bool klaarVoor(uint64_t stand) const
    {
        if (m_geldigVoor.load(std::memory_order_acquire) != stand + 1)
            return false;
        return m_bruikbaar;
    }

private:
    static constexpr uint64_t Telbits = 24;
    static constexpr uint64_t Telmasker = (uint64_t(1) << Telbits) - 1;

    // Counts a read at this change count; true once the reads there have come to about a
    // build's cost (a build reads every record once, a search some twenty of them).
    bool waardOmTeBouwen(uint64_t stand, size_t n)
    {
        const uint64_t merk = stand << Telbits;
        const uint64_t drempel = std::min<uint64_t>(n / 32 + 8, Telmasker / 2);
        uint64_t oud = m_lezingen.load(std::memory_order_relaxed);
        uint64_t nieuw = 0;
        do {
            nieuw = (oud & ~Telmasker) == merk ? oud + 1 : merk + 1;
        } while (!m_lezingen.compare_exchange_weak(oud, nieuw, std::memory_order_relaxed));
        return (nieuw & Telmasker) > drempel;
    }

    template <class IdVan>
    void bouwOp(size_t n, IdVan idVan)
    {
        m_bruikbaar = false;
        if (n == 0) {
            m_start.clear();
            m_bruikbaar = true;
            return;
        }
        const size_t lengte = size_t(idVan(n - 1)) + 2;
        if (lengte > 2 * n + 1024) {
            std::vector<uint32_t>().swap(m_start);
            return;
        }
        m_start.resize(lengte);
        size_t positie = 0;
        for (size_t id = 0; id < lengte; ++id) {
            while (positie < n && idVan(positie) < id)
                ++positie;
            m_start[id] = uint32_t(positie);
        }
        m_bruikbaar = true;
    }

    std::mutex m_bouw;
    std::atomic<uint64_t> m_geldigVoor{0};   // the change count it was built at, plus one
    std::atomic<uint64_t> m_lezingen{0};     // change count (high bits) and reads there
    std::vector<uint32_t> m_start;           // by id: the first position of an id not below it
    bool m_bruikbaar = false;
};
