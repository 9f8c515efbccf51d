#pragma once
// The groups of a tree: the group table and the group index, which leads from a group id
// to its slot. One record per group id; new ids follow the highest one in use.

#include "store/ClsDatarecordsMetIndex.h"
#include "store/ClsGroepRecord.h"
#include "store/ClsIndexRecord.h"

struct ClsGroepStoreSoort {
    using Record = ClsGroepRecord;
    using Indexrecord = ClsIndexRecord;
    using Vergelijk = ClsIndexRecordVergelijk;
    using Sleutel = uint32_t;
    static constexpr bool Uniek = true;

    static Sleutel sleutel(const Record& r) { return r.Id; }
    static Indexrecord zoeksleutel(Sleutel id) { return Indexrecord(id, 0); }
    static Indexrecord indexrecord(const Record& r, uint32_t n) { return Indexrecord(r.Id, n); }
    static uint32_t recordnummer(const Indexrecord& ir) { return ir.Recordnummer; }
    static void zetRecordnummer(Record&, uint32_t) {}
    // The group's own equality: of the flag word only the recompute bit counts.
    static bool gelijk(const Record& a, const Record& b) { return a == b; }
};

class ClsGroepStore : public ClsDatarecordsMetIndex<ClsGroepStoreSoort> {
public:
    using ClsDatarecordsMetIndex::ClsDatarecordsMetIndex;

    // The highest group id in the index plus one; 1 for an empty index. 0 when the ids are
    // used up (logged).
    uint32_t nieuwGroepId() const;

    // Gives the group a new id (stored in groep) and adds it. False when no id is left or
    // the addition was refused.
    bool voegNieuweToe(ClsGroepRecord& groep, bool markeerDirty);
};
