#pragma once
// The sorted name index of tokens and template functions. Names sort by UTF-16 code unit
// (case counts); a failed lookup or an index out of range gives the sentinel "error", -1.

#include "templates/ClsSjabloonIdentifier.h"

#include <QStringView>
#include <array>
#include <vector>

class ClsSjabloonIdentifierlijst {
public:
    ClsSjabloonIdentifierlijst();

    // Index of the entry with exactly this name, or -1.
    int32_t Zoek(QStringView naam) const;
    // Inserts before any entry of an equal name; always 1.
    int32_t VoegToe(const ClsSjabloonIdentifier& item);
    const ClsSjabloonIdentifier& At(int32_t index) const;
    ClsSjabloonIdentifier& AtVoorWijziging(int32_t index);
    int32_t Aantal() const { return static_cast<int32_t>(m_items.size()); }
    const ClsSjabloonIdentifier& Fout() const { return m_fout; }
    // Replaces the entries by ones already in name order (the built-in table).
    void VulGesorteerd(std::vector<ClsSjabloonIdentifier> items);

private:
    size_t ondergrens(QStringView naam) const;
    void bouwBeginnen();

    std::vector<ClsSjabloonIdentifier> m_items;
    // Index of the first entry whose name begins with a code unit of at least k (k below
    // 128; 128 for every other code unit), so that a lookup bisects only the names with
    // its first letter.
    std::array<uint32_t, 129> m_beginVan{};
    ClsSjabloonIdentifier m_fout;
};
