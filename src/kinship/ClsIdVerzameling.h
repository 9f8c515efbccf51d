#pragma once
// A set of person ids for lists of a million relatives: one bit per id below a bound set by
// the expected size (the ids of a tree are mostly dense, so the bits of a million persons
// fit in a fraction of a megabyte and stay in the cache), a flat table for the ids above it,
// so that a few large ids in a small set cost no more than their entries. Ids are only added.

#include "kinship/ClsIdTabel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class ClsIdVerzameling {
public:
    // For about this many ids: the bits then take at most eight bytes per id.
    void reserveer(size_t aantal) { m_bitgrens = std::max<uint64_t>(m_bitgrens, 64 * uint64_t(std::max<size_t>(aantal, 1024))); }

    bool bevat(uint32_t id) const
    {
        if (id < m_bitgrens) {
            const size_t woord = id / 64;
            if (woord < m_bits.size() && ((m_bits[woord] >> (id % 64)) & 1u) != 0)
                return true;
            // An id added before the bound was raised stands in the table.
            if (m_overig.aantal() == 0)
                return false;
        }
        return m_overig.bevat(id);
    }

    void voegToe(uint32_t id)
    {
        if (id >= m_bitgrens) {
            m_overig.voegToe(id, true);
            return;
        }
        const size_t woord = id / 64;
        if (woord >= m_bits.size())
            m_bits.resize(std::min<uint64_t>(std::max(woord + 1, m_bits.size() + m_bits.size() / 2), m_bitgrens / 64 + 1), 0);
        m_bits[woord] |= uint64_t(1) << (id % 64);
    }

private:
    uint64_t m_bitgrens = 64 * 1024;
    std::vector<uint64_t> m_bits;
    ClsIdTabel<bool> m_overig;
};
