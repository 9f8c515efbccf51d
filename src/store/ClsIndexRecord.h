#pragma once
// A key-index record: a key id tied to the record number (slot) of one record of a data
// table. The condition index and the group index hold these, ordered by key alone, so one
// key may occur more than once.

#include <bit>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "index records are stored as their little-endian memory image");

struct ClsIndexRecord {
    uint32_t SleutelId = 0;
    uint32_t Recordnummer = 0;

    ClsIndexRecord() = default;
    ClsIndexRecord(uint32_t sleutelId, uint32_t recordnummer) : SleutelId(sleutelId), Recordnummer(recordnummer) {}
};
static_assert(sizeof(ClsIndexRecord) == 8);
static_assert(std::is_trivially_copyable_v<ClsIndexRecord>);
static_assert(std::is_standard_layout_v<ClsIndexRecord>);

// The key order: SleutelId unsigned; the record number takes no part.
struct ClsIndexRecordVergelijk {
    bool operator()(const ClsIndexRecord& a, const ClsIndexRecord& b) const { return a.SleutelId < b.SleutelId; }
};
