#pragma once
// The stored online match of a person: one slot of the online-match table, 124 bytes kept
// as they lie in memory. The database reads only the key (person id and match kind); the
// online matching fills and reads the rest.

#include <bit>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "online-match records are stored as their little-endian memory image");

struct ClsMyHeritageMatchRecord {
    static constexpr int Grootte = 124;

    uint32_t PersoonId = 0;          // 0 in an empty record
    int32_t MatchSoort = 0;          // 1 in every record the program makes
    uint8_t Gegevens[116] = {};      // request times, request id, counters, settings word
};
static_assert(sizeof(ClsMyHeritageMatchRecord) == ClsMyHeritageMatchRecord::Grootte);
static_assert(std::is_trivially_copyable_v<ClsMyHeritageMatchRecord>);
static_assert(std::has_unique_object_representations_v<ClsMyHeritageMatchRecord>);
