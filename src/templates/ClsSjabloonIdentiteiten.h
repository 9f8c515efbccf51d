#pragma once
// The identities present in a set (person or relation ids). A small set keeps them in a
// hash; a large one, whose ids a tree hands out from 1 without large gaps, in one bit per
// id, so that a set of a million persons and the loop's copy of it do not carry a hash node
// per element each. An id far beyond that stays in the hash.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

class ClsSjabloonIdentiteiten {
public:
    // False when the identity was present already.
    // Made in line where the bit is in the room kept: a fill inserts every element of a tree.
    [[gnu::always_inline]] bool insert(uint64_t id)
    {
        const size_t woord = size_t(id >> 6);
        if (m_dicht && id < Grens && woord < m_bits.size()) [[likely]] {
            const uint64_t bit = uint64_t(1) << (id & 63);
            if (m_bits[woord] & bit)
                return false;
            m_bits[woord] |= bit;
            ++m_aantalBits;
            return true;
        }
        return voegInDeRest(id);
    }
    void erase(uint64_t id)
    {
        if (m_dicht && id < Grens) {
            const size_t woord = size_t(id >> 6);
            const uint64_t bit = uint64_t(1) << (id & 63);
            if (woord < m_bits.size() && (m_bits[woord] & bit)) {
                m_bits[woord] &= ~bit;
                --m_aantalBits;
            }
            return;
        }
        m_los.erase(id);
    }
    bool contains(uint64_t id) const
    {
        if (m_dicht && id < Grens) {
            const size_t woord = size_t(id >> 6);
            return woord < m_bits.size() && (m_bits[woord] >> (id & 63)) & 1u;
        }
        return m_los.contains(id);
    }
    size_t size() const { return m_aantalBits + m_los.size(); }
    void clear()
    {
        m_los.clear();
        m_bits.clear();
        m_bits.shrink_to_fit();
        m_aantalBits = 0;
        m_dicht = false;
    }
    // Room for n identities in all.
    void reserve(size_t n)
    {
        if (n > Drempel) {
            if (!m_dicht)
                maakDicht();
        } else {
            m_los.reserve(n);
        }
    }

private:
    static constexpr uint64_t Grens = uint64_t(1) << 26;
    static constexpr size_t Drempel = 4096;

    [[gnu::noinline]] bool voegInDeRest(uint64_t id)
    {
        if (m_dicht && id < Grens) {
            const size_t woord = size_t(id >> 6);
            m_bits.resize(std::max(woord + 1, m_bits.size() * 2), 0);
            m_bits[woord] |= uint64_t(1) << (id & 63);
            ++m_aantalBits;
            return true;
        }
        if (!m_los.insert(id).second)
            return false;
        if (!m_dicht && m_los.size() > Drempel)
            maakDicht();
        return true;
    }
    void maakDicht()
    {
        m_dicht = true;
        std::unordered_set<uint64_t> los;
        for (const uint64_t id : m_los)
            if (id >= Grens)
                los.insert(id);
            else
                insert(id);
        m_los = std::move(los);
    }

    std::unordered_set<uint64_t> m_los;
    std::vector<uint64_t> m_bits;
    size_t m_aantalBits = 0;
    bool m_dicht = false;
};
