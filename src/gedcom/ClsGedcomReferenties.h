#pragma once
// The import's map from a record's cross-reference id to its entry. A large file has a
// million ids and more, spread over the whole text; the map keeps a hash beside every entry,
// so that a lookup reads the text of an id only when the hashes agree.

#include "gedcom/ClsGedcomXReference.h"
#include "store/ClsTekstzoektabel.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

class ClsGedcomReferenties {
public:
    // Room for n ids without growing.
    void Reserve(qsizetype n);
    // Enters the entry under its Id; replaces the entry an earlier record had under it.
    void Insert(const ClsGedcomXReference& entry);
    // The entry of the id; nullptr when no record has it. Valid until the next Insert.
    ClsGedcomXReference* Find(QStringView id);
    const ClsGedcomXReference* Find(QStringView id) const;
    bool Contains(QStringView id) const { return Find(id) != nullptr; }
    qsizetype Size() const { return qsizetype(m_entries.size()); }
    // The ids' text was moved by delta characters.
    void MoveIds(std::ptrdiff_t delta);
    // Every entry, in the order its id was first entered.
    const std::vector<ClsGedcomXReference>& Entries() const { return m_entries; }

    // The hash an id is filed under; serves any short text.
    static uint32_t Hash(QStringView text);

private:
    int64_t Index(QStringView id, uint32_t hash) const;

    std::vector<ClsGedcomXReference> m_entries;
    ClsTekstzoektabel m_index;
};
