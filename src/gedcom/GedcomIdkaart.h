#pragma once
// A number per record id of an export (0: none). Relation ids are drawn at random, so the
// map is a flat table of id and number pairs, found by a hash of the id: a million-person
// export holds eight bytes a slot instead of a node per id.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class GedcomIdkaart {
public:
    uint32_t geef(int32_t id) const
    {
        if (m_vakken.empty())
            return 0;
        for (size_t i = plek(id);; i = (i + 1) & (m_vakken.size() - 1)) {
            const Vak& v = m_vakken[i];
            if (v.waarde == 0)
                return 0;
            if (v.id == id)
                return v.waarde;
        }
    }
    // Gives the id its number (not 0).
    void zet(int32_t id, uint32_t waarde)
    {
        // At most three quarters full, so that a search ends soon.
        if (4 * (m_aantal + 1) > 3 * m_vakken.size())
            herverdeel(m_vakken.empty() ? 1024 : 2 * m_vakken.size());
        for (size_t i = plek(id);; i = (i + 1) & (m_vakken.size() - 1)) {
            Vak& v = m_vakken[i];
            if (v.waarde == 0) {
                v = {id, waarde};
                ++m_aantal;
                return;
            }
            if (v.id == id) {
                v.waarde = waarde;
                return;
            }
        }
    }
    size_t size() const { return m_aantal; }
    void clear()
    {
        m_vakken = {};
        m_aantal = 0;
    }

private:
    struct Vak {
        int32_t id = 0;
        uint32_t waarde = 0;   // 0: free
    };
    size_t plek(int32_t id) const
    {
        return size_t((uint64_t(uint32_t(id)) * 0x9E3779B97F4A7C15ull) >> m_verschuiving);
    }
    void herverdeel(size_t vakken)
    {
        std::vector<Vak> oud(vakken);
        oud.swap(m_vakken);
        m_verschuiving = 64 - std::countr_zero(vakken);
        m_aantal = 0;
        for (const Vak& v : oud)
            if (v.waarde != 0)
                zet(v.id, v.waarde);
    }

    std::vector<Vak> m_vakken;
    size_t m_aantal = 0;
    int m_verschuiving = 64;
};
