#pragma once
// One value-add item of a person's online match: a piece of data that a match could add.
// 28 bytes, seven little-endian words, kept as they lie in memory.

#include <bit>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "value-add records are stored as their little-endian memory image");

struct ClsMyHeritageValueAddRecord {
    static constexpr int Grootte = 28;

    uint32_t PersoonId = 0;
    int32_t MatchSoort = 0;
    int32_t MatchType = 0;       // 1 record match, 2 smart match
    int32_t VeldSoort = 0;       // 1 "Vader" ... 17 "Kind"
    uint32_t Aanvulling = 0;     // 0: new to the person
    uint32_t Gegevens[2] = {};
};
static_assert(sizeof(ClsMyHeritageValueAddRecord) == ClsMyHeritageValueAddRecord::Grootte);
static_assert(std::is_trivially_copyable_v<ClsMyHeritageValueAddRecord>);
static_assert(std::has_unique_object_representations_v<ClsMyHeritageValueAddRecord>);
