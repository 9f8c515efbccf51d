#pragma once
// A set of record ids that the export names (the sources of its citations), held as one bit
// per id up to the highest id named: a tree's ids are numbered from 1 without large gaps,
// so the set of a million-person export takes some tens of kilobytes, not a node per id.
// A part writer's set names the few ids of its chunk; taking it over walks only the words
// between its lowest and highest id, so that thousands of chunks cost in proportion to
// what they named, not to the highest id each time.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class GedcomIdverzameling {
public:
    // False for an id below 0 or one already in the set.
    bool insert(int32_t id)
    {
        if (id < 0)
            return false;
        const auto plek = size_t(id);
        const size_t woord = plek / 64;
        if (woord >= m_woorden.size())
            m_woorden.resize(std::max(woord + 1, m_woorden.size() * 2));
        const uint64_t bit = uint64_t(1) << (plek % 64);
        if (m_woorden[woord] & bit)
            return false;
        m_woorden[woord] |= bit;
        if (m_aantal == 0) {
            m_laagsteWoord = m_hoogsteWoord = woord;
        } else {
            m_laagsteWoord = std::min(m_laagsteWoord, woord);
            m_hoogsteWoord = std::max(m_hoogsteWoord, woord);
        }
        ++m_aantal;
        return true;
    }
    bool contains(int32_t id) const
    {
        if (id < 0 || size_t(id) / 64 >= m_woorden.size())
            return false;
        return (m_woorden[size_t(id) / 64] >> (size_t(id) % 64)) & 1;
    }
    size_t size() const { return m_aantal; }
    bool empty() const { return m_aantal == 0; }
    // Keeps its words for the next chunk; only those that held ids are emptied.
    void clear()
    {
        if (m_aantal != 0)
            std::fill(m_woorden.begin() + std::ptrdiff_t(m_laagsteWoord), m_woorden.begin() + std::ptrdiff_t(m_hoogsteWoord) + 1, 0);
        m_aantal = 0;
    }
    // Takes the ids of the other set in; the other is emptied.
    void merge(GedcomIdverzameling& ander)
    {
        ander.voorElk([this](int32_t id) { insert(id); });
        ander.clear();
    }
    // The ids in ascending order.
    std::vector<int32_t> ids() const
    {
        std::vector<int32_t> uit;
        uit.reserve(m_aantal);
        voorElk([&uit](int32_t id) { uit.push_back(id); });
        return uit;
    }

private:
    template <typename Doe>
    void voorElk(Doe&& doe) const
    {
        if (m_aantal == 0)
            return;
        for (size_t w = m_laagsteWoord; w <= m_hoogsteWoord; ++w) {
            for (uint64_t rest = m_woorden[w]; rest != 0; rest &= rest - 1)
                doe(int32_t(w * 64 + size_t(std::countr_zero(rest))));
        }
    }

    std::vector<uint64_t> m_woorden;
    size_t m_aantal = 0;
    size_t m_laagsteWoord = 0;   // the words that hold ids, while there are any
    size_t m_hoogsteWoord = 0;
};
