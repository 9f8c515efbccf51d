#pragma once
// A hash table of record offsets, for finding a text of a text table by its value without
// a search through the text order. It stores no texts: each entry is a 32-bit hash and the
// offset of the record in the table's image; the caller computes the hashes and decides,
// per candidate offset, whether the record holds the text sought. Several entries may
// share a hash (and even a text, in a damaged file).
//
// Open addressing with linear probing; removal shifts the entries behind back, so no
// tombstones pile up. Not thread-safe: the owning table's lock guards it.

#include <cstdint>
#include <optional>
#include <vector>

class ClsTekstzoektabel {
public:
    void wis();
    // Room for n entries without growing.
    void reserveer(uint32_t n);
    uint32_t aantal() const { return m_aantal; }

    void voegToe(uint32_t hash, uint32_t offset);
    // Removes the entry with exactly this hash and offset; false when there is none.
    bool verwijder(uint32_t hash, uint32_t offset);

    // The lowest offset with this hash for which isGelijk(offset) holds, or none.
    template <typename F>
    std::optional<uint32_t> zoek(uint32_t hash, F&& isGelijk) const
    {
        std::optional<uint32_t> gevonden;
        if (m_slots.empty())
            return gevonden;
        for (size_t i = hash & m_masker;; i = (i + 1) & m_masker) {
            const Slot& s = m_slots[i];
            if (s.offsetPlusEen == 0)
                return gevonden;
            const uint32_t offset = s.offsetPlusEen - 1;
            if (s.hash == hash && (!gevonden || offset < *gevonden) && isGelijk(offset))
                gevonden = offset;
        }
    }

private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t offsetPlusEen = 0;   // 0: empty
    };

    void groei(size_t capaciteit);
    void plaats(Slot slot);

    std::vector<Slot> m_slots;
    size_t m_masker = 0;
    uint32_t m_aantal = 0;
};
