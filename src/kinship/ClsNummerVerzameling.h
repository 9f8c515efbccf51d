#pragma once
// A set of Ahnentafel numbers for walks that take millions of them: one flat array probed in
// place, so that adding a number costs no allocation of its own and dropping the set is one
// free, even when a stop request drops it in the middle of a walk. Numbers are only added;
// 0 is no number and is never held.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class ClsNummerVerzameling {
public:
    bool bevat(uint64_t nummer) const
    {
        if (nummer == 0 || m_vakken.empty())
            return false;
        for (size_t i = plek(nummer);; i = (i + 1) & (m_vakken.size() - 1)) {
            if (m_vakken[i] == nummer)
                return true;
            if (m_vakken[i] == 0)
                return false;
        }
    }

    void voegToe(uint64_t nummer)
    {
        if (nummer == 0)
            return;
        if (2 * (m_aantal + 1) > m_vakken.size())
            herverdeel(m_vakken.empty() ? 64 : 2 * m_vakken.size());
        for (size_t i = plek(nummer);; i = (i + 1) & (m_vakken.size() - 1)) {
            if (m_vakken[i] == nummer)
                return;
            if (m_vakken[i] == 0) {
                m_vakken[i] = nummer;
                ++m_aantal;
                return;
            }
        }
    }

    size_t aantal() const { return m_aantal; }

private:
    // The numbers of one walk differ in their low bits by the path: the high bits of the
    // product spread them over the whole table.
    size_t plek(uint64_t nummer) const { return size_t((nummer * 0x9E3779B97F4A7C15ull) >> m_verschuiving); }

    void herverdeel(size_t vakken)
    {
        std::vector<uint64_t> oud(vakken, 0);
        oud.swap(m_vakken);
        m_verschuiving = 64 - std::countr_zero(vakken);
        m_aantal = 0;
        for (const uint64_t n : oud)
            if (n != 0)
                voegToe(n);
    }

    std::vector<uint64_t> m_vakken;
    size_t m_aantal = 0;
    int m_verschuiving = 64;
};
