#pragma once
// The online-match index record: the slot of a person's stored match of one match kind.

#include <bit>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "index records are stored as their little-endian memory image");

struct ClsMyHeritageMatchIndexRecord {
    uint32_t PersoonId = 0;
    int32_t MatchSoort = 0;       // 1 in every record the program makes
    uint32_t Recordnummer = 0;    // slot in the online-match table

    ClsMyHeritageMatchIndexRecord() = default;
    ClsMyHeritageMatchIndexRecord(uint32_t persoonId, int32_t matchSoort, uint32_t recordnummer = 0)
        : PersoonId(persoonId), MatchSoort(matchSoort), Recordnummer(recordnummer)
    {
    }
};
static_assert(sizeof(ClsMyHeritageMatchIndexRecord) == 12);
static_assert(std::is_trivially_copyable_v<ClsMyHeritageMatchIndexRecord>);
static_assert(std::is_standard_layout_v<ClsMyHeritageMatchIndexRecord>);

// PersoonId unsigned, then MatchSoort signed.
struct ClsMyHeritageMatchIndexRecordVergelijk {
    bool operator()(const ClsMyHeritageMatchIndexRecord& a, const ClsMyHeritageMatchIndexRecord& b) const
    {
        if (a.PersoonId != b.PersoonId)
            return a.PersoonId < b.PersoonId;
        return a.MatchSoort < b.MatchSoort;
    }
};
