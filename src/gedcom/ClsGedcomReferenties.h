#pragma once
// The import's map from a record's cross-reference id to its entry. A large file has a
// million ids and more, spread over the whole text. Most programs number their ids: an id
// of a few letters and a number ("@I123@", no leading zero) is found by its number in a
// table per letters, which reads no text and, as records point to records numbered near
// the ones before, mostly memory read just before. Any other id goes to a hash table that
// keeps a hash beside every entry, so that a lookup reads the text of an id only when the
// hashes agree.

#include "gedcom/ClsGedcomLine.h"
#include "gedcom/ClsGedcomXReference.h"
#include "store/ClsTekstzoektabel.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ClsGedcomReferenties {
public:
    // Room for n ids without growing, and for numbered tables of 2n + 65,536 numbers in all.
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
    // Copies the text of the ids that are found by their text (those of the hash table) into
    // the table's own memory, so that the file's text may go before the table does (an id
    // entered later is a view into its own text again). An id found by its number needs no
    // text: its entry's Id is empty from then on (a million ids of a large file are 25 MB).
    void HoudIdsZelf();
    // Sets every entry's Tag to the tag code of its record's line (0 for a line not there).
    void NoteerSoorten(const std::vector<ClsGedcomLine>& regels);
    // Every entry, in the order its id was first entered.
    const std::vector<ClsGedcomXReference>& Entries() const { return m_entries; }

    // The hash an id is filed under; serves any short text.
    static uint32_t Hash(QStringView text);

private:
    int64_t Index(QStringView id, uint32_t hash) const;
    // The slot of a numbered id in its letters' table; nullptr for an id of another form
    // or past the table's end.
    const uint32_t* NumberSlot(QStringView id) const;
    // The same, the table made or grown to hold it within the budget; nullptr past it.
    uint32_t* MakeNumberSlot(QStringView id);
    int64_t Lookup(QStringView id) const;

    struct Nummertabel {
        uint64_t letters = 0;
        // Entry index plus one; 0 where no record has the number.
        std::vector<uint32_t> entries;
    };

    std::vector<ClsGedcomXReference> m_entries;
    // The ids' text once HoudIdsZelf copied it.
    std::unique_ptr<char16_t[]> m_idTekst;
    ClsTekstzoektabel m_index;
    std::vector<Nummertabel> m_numbered;
    uint32_t m_numberBudget = 65536;
    uint32_t m_numberSlots = 0;
};
