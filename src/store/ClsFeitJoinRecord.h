#pragma once
// A link between a person and a fact: the bare join key, (person id, 1, fact id, 4) and its
// reversed record.

#include "store/ClsJoinRecord.h"

struct ClsFeitJoinRecord : ClsJoinRecord {
    ClsFeitJoinRecord() = default;
    ClsFeitJoinRecord(uint32_t id1, int32_t soort1, uint32_t id2, int32_t soort2)
        : ClsJoinRecord{id1, soort1, id2, soort2}
    {
    }
};
static_assert(sizeof(ClsFeitJoinRecord) == 16);
static_assert(std::is_trivially_copyable_v<ClsFeitJoinRecord>);
static_assert(std::is_standard_layout_v<ClsFeitJoinRecord>);
