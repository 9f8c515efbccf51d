#pragma once
// The sorted name index of tokens and template functions. Names sort by UTF-16 code unit
// (case counts); a failed lookup or an index out of range gives the sentinel "error", -1.

#include "templates/ClsSjabloonIdentifier.h"

#include <QStringView>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class ClsSjabloonIdentifierlijst {
public:
    ClsSjabloonIdentifierlijst();
    // The index holds views of the names, so a copy builds its own.
    ClsSjabloonIdentifierlijst(const ClsSjabloonIdentifierlijst& ander)
        : m_items(ander.m_items), m_fout(ander.m_fout)
    {
        bouwIndex();
    }
    ClsSjabloonIdentifierlijst& operator=(const ClsSjabloonIdentifierlijst& ander)
    {
        if (this != &ander) {
            m_items = ander.m_items;
            m_fout = ander.m_fout;
            bouwIndex();
        }
        return *this;
    }

    // Index of the entry with exactly this name, or -1.
    int32_t Zoek(QStringView naam) const;
    // Inserts before any entry of an equal name; always 1.
    int32_t VoegToe(const ClsSjabloonIdentifier& item);
    // Asked for every token read, so in line.
    const ClsSjabloonIdentifier& At(int32_t index) const
    {
        return index < 0 || index >= Aantal() ? m_fout : m_items[static_cast<size_t>(index)];
    }
    ClsSjabloonIdentifier& AtVoorWijziging(int32_t index);
    int32_t Aantal() const { return static_cast<int32_t>(m_items.size()); }
    const ClsSjabloonIdentifier& Fout() const { return m_fout; }
    // Replaces the entries by ones already in name order (the built-in table).
    void VulGesorteerd(std::vector<ClsSjabloonIdentifier> items);
    // This list as it is now: renewed by every change (and every copy), never given to
    // another list, so what a text's reader learned under it holds while it is the same.
    uint64_t Versie() const { return m_versie; }

private:
    void bouwIndex();

    std::vector<ClsSjabloonIdentifier> m_items;
    ClsSjabloonIdentifier m_fout;
    uint64_t m_versie = 0;
    // Name to index, the first of equal names; rebuilt on every insertion (they are rare:
    // the template's functions), so the tokenizer's lookup of every word is one hash.
    std::unordered_map<std::u16string_view, int32_t> m_index;
    // Per first code unit below 128, a bit for each length (the last bit: 63 and longer) that
    // a name of the index has: most words of a template (its HTML text) are no name, and
    // this answers them without a hash.
    std::array<uint64_t, 128> m_lengtes{};
};
