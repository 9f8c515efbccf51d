#pragma once
// A link between a person and a material (a media file): the join key, (person id, 1,
// material id, 5) or reversed, followed by the link's own data, the same in both records
// of a pair. 36 bytes, stored as its memory image with the padding written as zero.

#include "store/ClsJoinRecord.h"

struct ClsMateriaalJoinRecord : ClsJoinRecord {
    int32_t Volgorde = 0;               // position in the person's list of material, from 1
    uint32_t OmschrijvingId = 0;        // the link's description, a text id of the material texts
    uint8_t Publiek = 0;                // bit 0: the link may be published
    uint8_t opvulling[3] = {0, 0, 0};
    int32_t MateriaalGebeurtenis = 0;   // the event the material shows, a token number; 0 none
    uint32_t GebeurtenisId = 0;         // the person or relation that event belongs to

    ClsMateriaalJoinRecord() = default;
    ClsMateriaalJoinRecord(uint32_t id1, int32_t soort1, uint32_t id2, int32_t soort2)
        : ClsJoinRecord{id1, soort1, id2, soort2}
    {
    }

    void wisOpvulling() { opvulling[0] = opvulling[1] = opvulling[2] = 0; }
};
static_assert(sizeof(ClsMateriaalJoinRecord) == 36);
static_assert(alignof(ClsMateriaalJoinRecord) == 4);
static_assert(std::is_trivially_copyable_v<ClsMateriaalJoinRecord>);
