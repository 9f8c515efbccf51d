#pragma once
// The conditions of the groups: the condition table and the condition index, which leads
// from a group id to the slots of that group's conditions (one index record per
// condition). A condition carries its own slot number, set when it is added.

#include "store/ClsConditieRecord.h"
#include "store/ClsDatarecordsMetIndex.h"
#include "store/ClsIndexRecord.h"

#include <vector>

struct ClsConditieStoreSoort {
    using Record = ClsConditieRecord;
    using Indexrecord = ClsIndexRecord;
    using Vergelijk = ClsIndexRecordVergelijk;
    using Sleutel = uint32_t;
    static constexpr bool Uniek = false;

    static Sleutel sleutel(const Record& r) { return static_cast<uint32_t>(r.GroepId); }
    static Indexrecord zoeksleutel(Sleutel groepId) { return Indexrecord(groepId, 0); }
    static Indexrecord indexrecord(const Record& r, uint32_t n) { return Indexrecord(sleutel(r), n); }
    static uint32_t recordnummer(const Indexrecord& ir) { return ir.Recordnummer; }
    static void zetRecordnummer(Record& r, uint32_t n) { r.Id = static_cast<int32_t>(n); }
    static QString beschrijf(const Indexrecord& ir)
    {
        return QStringLiteral("een voorwaarde van groep ") + QString::number(ir.SleutelId);
    }
};

class ClsConditieStore : public ClsDatarecordsMetIndex<ClsConditieStoreSoort> {
public:
    using ClsDatarecordsMetIndex::ClsDatarecordsMetIndex;

    // The live conditions of a group in index order; of every group for group id 0.
    std::vector<ClsConditieRecord> condities(uint32_t groepId) const
    {
        return groepId == 0 ? leesAlle() : leesMetSleutel(groepId);
    }
};
