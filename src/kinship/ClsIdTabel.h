#pragma once
// A map from person id to a small value for walks that meet a million persons: one flat
// array probed in place, so an entry costs no allocation of its own and a lookup touches
// one spot of memory. Entries are only added or changed, never removed.
//
// The ids of a tree are mostly dense, so an id is first placed at its own number (modulo the
// size): persons met in id order are then met in memory order. Ids that crowd together
// under that rule (all multiples of a power of two) switch the table to a scrambled place.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

template <class W>
class ClsIdTabel {
public:
    // Room for this many entries without growing.
    void reserveer(size_t aantal)
    {
        size_t nodig = 16;
        while (nodig < aantal + aantal / 2 + 1)
            nodig *= 2;
        if (nodig > m_vakken.size())
            herverdeel(nodig);
    }

    const W* zoek(uint32_t id) const
    {
        if (id == 0)
            return m_nul ? &*m_nul : nullptr;
        if (m_vakken.empty())
            return nullptr;
        for (size_t i = plek(id);; i = (i + 1) & (m_vakken.size() - 1)) {
            const Vak& v = m_vakken[i];
            if (v.id == id)
                return &v.waarde;
            if (v.id == 0)
                return nullptr;
        }
    }
    W* zoek(uint32_t id) { return const_cast<W*>(std::as_const(*this).zoek(id)); }
    bool bevat(uint32_t id) const { return zoek(id) != nullptr; }

    // Adds the entry unless the id has one; the entry of the id either way.
    W& voegToe(uint32_t id, const W& waarde)
    {
        if (id == 0) {
            if (!m_nul)
                m_nul = waarde;
            return *m_nul;
        }
        if (2 * (m_aantal + 1) > m_vakken.size())
            herverdeel(m_vakken.empty() ? 16 : 2 * m_vakken.size());
        size_t stappen = 0;
        for (size_t i = plek(id);; i = (i + 1) & (m_vakken.size() - 1)) {
            Vak& v = m_vakken[i];
            if (v.id == id)
                return v.waarde;
            if (v.id == 0) {
                v = {id, waarde};
                ++m_aantal;
                return v.waarde;
            }
            if (++stappen == MaxStappen && !m_verspreid) {
                m_verspreid = true;
                herverdeel(m_vakken.size());
                return voegToe(id, waarde);
            }
        }
    }

    size_t aantal() const { return m_aantal + (m_nul ? 1 : 0); }

private:
    struct Vak {
        uint32_t id = 0;
        W waarde{};
    };

    static constexpr size_t MaxStappen = 16;

    size_t plek(uint32_t id) const
    {
        if (!m_verspreid)
            return id & (m_vakken.size() - 1);
        return size_t((uint64_t(id) * 0x9E3779B97F4A7C15ull) >> 32) & (m_vakken.size() - 1);
    }

    void herverdeel(size_t vakken)
    {
        std::vector<Vak> oud(vakken);
        oud.swap(m_vakken);
        m_aantal = 0;
        for (const Vak& v : oud)
            if (v.id != 0)
                voegToe(v.id, v.waarde);
    }

    std::vector<Vak> m_vakken;
    size_t m_aantal = 0;
    bool m_verspreid = false;
    std::optional<W> m_nul;
};
