#pragma once
// The value-add index record: the slot of one value-add item of a person's match. All
// items of one match stand together, those of the record-match list (type 1) before those
// of the smart-match list (type 2).

#include <bit>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "index records are stored as their little-endian memory image");

struct ClsMyHeritageValueAddIndexRecordMatchVergelijk;

struct ClsMyHeritageValueAddIndexRecord {
    // The order by which the items of one match are found, whatever their list.
    using Matchvolgorde = ClsMyHeritageValueAddIndexRecordMatchVergelijk;

    uint32_t PersoonId = 0;
    int32_t MatchSoort = 0;
    int32_t MatchType = -1;       // 1 record matches, 2 smart matches; -1 in a key for every list
    uint32_t Recordnummer = 0;    // slot in the value-add table

    // The search key for every value-add item of one match; it sorts before all of them.
    static ClsMyHeritageValueAddIndexRecord Init(uint32_t persoonId, int32_t matchSoort)
    {
        return InitAt(persoonId, matchSoort, -1, 0);
    }
    static ClsMyHeritageValueAddIndexRecord InitAt(uint32_t persoonId, int32_t matchSoort, int32_t matchType,
                                                   uint32_t recordnummer)
    {
        ClsMyHeritageValueAddIndexRecord r;
        r.PersoonId = persoonId;
        r.MatchSoort = matchSoort;
        r.MatchType = matchType;
        r.Recordnummer = recordnummer;
        return r;
    }
};
static_assert(sizeof(ClsMyHeritageValueAddIndexRecord) == 16);
static_assert(std::is_trivially_copyable_v<ClsMyHeritageValueAddIndexRecord>);
static_assert(std::is_standard_layout_v<ClsMyHeritageValueAddIndexRecord>);

// PersoonId unsigned, then MatchSoort and MatchType signed.
struct ClsMyHeritageValueAddIndexRecordVergelijk {
    bool operator()(const ClsMyHeritageValueAddIndexRecord& a, const ClsMyHeritageValueAddIndexRecord& b) const
    {
        if (a.PersoonId != b.PersoonId)
            return a.PersoonId < b.PersoonId;
        if (a.MatchSoort != b.MatchSoort)
            return a.MatchSoort < b.MatchSoort;
        return a.MatchType < b.MatchType;
    }
};

// The match prefix: PersoonId and MatchSoort only, for finding the first item of a match
// whatever its list.
struct ClsMyHeritageValueAddIndexRecordMatchVergelijk {
    bool operator()(const ClsMyHeritageValueAddIndexRecord& a, const ClsMyHeritageValueAddIndexRecord& b) const
    {
        if (a.PersoonId != b.PersoonId)
            return a.PersoonId < b.PersoonId;
        return a.MatchSoort < b.MatchSoort;
    }
};
