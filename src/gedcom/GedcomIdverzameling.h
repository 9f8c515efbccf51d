#pragma once
// A set of record ids that the export names (the sources of its citations), held as one bit
// per id up to the highest id named: a tree's ids are numbered from 1 without large gaps,
// so the set of a million-person export takes some tens of kilobytes, not a node per id.

#include <algorithm>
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
        if (plek >= m_in.size())
            m_in.resize(std::max(plek + 1, m_in.size() * 2));
        if (m_in[plek])
            return false;
        m_in[plek] = true;
        ++m_aantal;
        return true;
    }
    bool contains(int32_t id) const { return id >= 0 && size_t(id) < m_in.size() && m_in[size_t(id)]; }
    size_t size() const { return m_aantal; }
    bool empty() const { return m_aantal == 0; }
    void clear()
    {
        m_in = {};
        m_aantal = 0;
    }
    // Takes the ids of the other set in; the other is emptied.
    void merge(GedcomIdverzameling& ander)
    {
        for (size_t i = 0; i < ander.m_in.size(); ++i) {
            if (ander.m_in[i])
                insert(int32_t(i));
        }
        ander.clear();
    }
    // The ids in ascending order.
    std::vector<int32_t> ids() const
    {
        std::vector<int32_t> uit;
        uit.reserve(m_aantal);
        for (size_t i = 0; i < m_in.size(); ++i) {
            if (m_in[i])
                uit.push_back(int32_t(i));
        }
        return uit;
    }

private:
    std::vector<bool> m_in;
    size_t m_aantal = 0;
};
