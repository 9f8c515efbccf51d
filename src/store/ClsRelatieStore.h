#pragma once
// The relations of a tree: the relation table and the relation index, which leads from a
// relation id to its slot and keeps the ids of both partners as they were when the
// relation was added. One record per relation id.

#include "store/ClsDatarecordsMetIndex.h"
#include "store/ClsRelatieIndexRecord.h"
#include "store/ClsRelatieRecord.h"

struct ClsRelatieStoreSoort {
    using Record = ClsRelatieRecord;
    using Indexrecord = ClsRelatieIndexRecord;
    using Vergelijk = ClsRelatieIndexRecordVergelijk;
    using Sleutel = uint32_t;
    static constexpr bool Uniek = true;

    static Sleutel sleutel(const Record& r) { return r.RelatieId; }
    static Indexrecord zoeksleutel(Sleutel id) { return Indexrecord(id); }
    static Indexrecord indexrecord(const Record& r, uint32_t n) { return Indexrecord(r.Persoon1Id, r.Persoon2Id, n, r.RelatieId); }
    static uint32_t recordnummer(const Indexrecord& ir) { return ir.Recordnummer; }
    static void zetRecordnummer(Record&, uint32_t) {}
    // Equal when every stored field agrees.
    static bool gelijk(const Record& a, const Record& b) { return a.naarBytes() == b.naarBytes(); }
};

class ClsRelatieStore : public ClsDatarecordsMetIndex<ClsRelatieStoreSoort> {
public:
    using ClsDatarecordsMetIndex::ClsDatarecordsMetIndex;

    // Stores a changed relation in its own slot; a relation id that is not indexed yet is
    // added. False when the stored relation is not live or the change was refused.
    bool werkBij(const ClsRelatieRecord& relatie, bool markeerDirty);

    // A relation id that the index does not hold: the next numbers of the process-wide
    // counter until one is free (0 is never given).
    uint32_t nieuwRelatieId() const;
};
