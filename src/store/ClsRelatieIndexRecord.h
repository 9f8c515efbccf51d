#pragma once
// The relation index record: where a relation of the relation table lives, found by its
// relation id, with the ids of both partners as they stood when the relation was added.

#include <bit>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "index records are stored as their little-endian memory image");

struct ClsRelatieIndexRecord {
    uint32_t Persoon1Id = 0;
    uint32_t Persoon2Id = 0;
    uint32_t Recordnummer = 0;   // slot in the relation table
    uint32_t RelatieId = 0;      // the key
    uint32_t Relatievorm = 0;    // set by the file recovery only; never read

    ClsRelatieIndexRecord() = default;
    // The search key for a relation id.
    explicit ClsRelatieIndexRecord(uint32_t relatieId) : RelatieId(relatieId) {}
    ClsRelatieIndexRecord(uint32_t persoon1Id, uint32_t persoon2Id, uint32_t recordnummer, uint32_t relatieId,
                          uint32_t relatievorm = 0)
        : Persoon1Id(persoon1Id), Persoon2Id(persoon2Id), Recordnummer(recordnummer), RelatieId(relatieId),
          Relatievorm(relatievorm)
    {
    }
    // The index keeps a bound above its relation ids, from which a new one is drawn.
    static uint32_t gevolgdId(const ClsRelatieIndexRecord& r) { return r.RelatieId; }
};
static_assert(sizeof(ClsRelatieIndexRecord) == 20);
static_assert(std::is_trivially_copyable_v<ClsRelatieIndexRecord>);
static_assert(std::is_standard_layout_v<ClsRelatieIndexRecord>);

// RelatieId unsigned, nothing else: the table finds a relation through a start position
// per id (sleutelId).
struct ClsRelatieIndexRecordVergelijk {
    static uint32_t sleutelId(const ClsRelatieIndexRecord& r) { return r.RelatieId; }
    bool operator()(const ClsRelatieIndexRecord& a, const ClsRelatieIndexRecord& b) const
    {
        return a.RelatieId < b.RelatieId;
    }
};
