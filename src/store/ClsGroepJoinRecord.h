#pragma once
// A membership of a person in a group: the bare join key, (person id, 1, group id, 6) and
// its reversed record.

#include "store/ClsJoinRecord.h"

struct ClsGroepJoinRecord : ClsJoinRecord {
    ClsGroepJoinRecord() = default;
    ClsGroepJoinRecord(uint32_t id1, int32_t soort1, uint32_t id2, int32_t soort2)
        : ClsJoinRecord{id1, soort1, id2, soort2}
    {
    }
    bool operator==(const ClsGroepJoinRecord& ander) const { return sleutelGelijk(ander); }
};
static_assert(sizeof(ClsGroepJoinRecord) == 16);
static_assert(std::is_trivially_copyable_v<ClsGroepJoinRecord>);
static_assert(std::is_standard_layout_v<ClsGroepJoinRecord>);
