#pragma once
// The 16-byte key that every join record begins with: two pairs of (id, kind). A link
// between two objects is stored as a record and as its reversed record, so that one search
// on the first pair finds the links of either side.

#include <bit>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "join records are stored as their little-endian memory image");

// The kinds of object a pair can name.
namespace Joinsoort {
constexpr int32_t Persoon = 1;
constexpr int32_t Feit = 4;
constexpr int32_t Materiaal = 5;
constexpr int32_t Groep = 6;
}

struct ClsJoinRecord {
    uint32_t Id1 = 0;
    int32_t Soort1 = 0;
    uint32_t Id2 = 0;
    int32_t Soort2 = 0;

    // Exchanges the two pairs; whatever follows the key stays.
    void keerOm()
    {
        const uint32_t id = Id1;
        Id1 = Id2;
        Id2 = id;
        const int32_t soort = Soort1;
        Soort1 = Soort2;
        Soort2 = soort;
    }
    // A stored link has no zero word.
    bool isVolledig() const { return Id1 != 0 && Soort1 != 0 && Id2 != 0 && Soort2 != 0; }
    bool heeftEerstePaar(uint32_t id, int32_t soort) const { return Id1 == id && Soort1 == soort; }
    bool heeftTweedePaar(uint32_t id, int32_t soort) const { return Id2 == id && Soort2 == soort; }
    bool sleutelGelijk(const ClsJoinRecord& ander) const
    {
        return Id1 == ander.Id1 && Soort1 == ander.Soort1 && Id2 == ander.Id2 && Soort2 == ander.Soort2;
    }
};
static_assert(sizeof(ClsJoinRecord) == 16);
static_assert(std::is_trivially_copyable_v<ClsJoinRecord>);

// The full join order: word 0 unsigned, word 1 signed, word 2 unsigned, word 3 signed.
// The data after the key takes no part.
struct ClsJoinRecordVergelijk {
    bool operator()(const ClsJoinRecord& a, const ClsJoinRecord& b) const
    {
        if (a.Id1 != b.Id1)
            return a.Id1 < b.Id1;
        if (a.Soort1 != b.Soort1)
            return a.Soort1 < b.Soort1;
        if (a.Id2 != b.Id2)
            return a.Id2 < b.Id2;
        return a.Soort2 < b.Soort2;
    }
};

// Pair 1 only: the order in which the run of one object is found.
struct JoinEerstePaarVergelijk {
    bool operator()(const ClsJoinRecord& a, const ClsJoinRecord& b) const
    {
        if (a.Id1 != b.Id1)
            return a.Id1 < b.Id1;
        return a.Soort1 < b.Soort1;
    }
};

// Pair 2 only.
struct JoinTweedePaarVergelijk {
    bool operator()(const ClsJoinRecord& a, const ClsJoinRecord& b) const
    {
        if (a.Id2 != b.Id2)
            return a.Id2 < b.Id2;
        return a.Soort2 < b.Soort2;
    }
};
