#pragma once
// A person as a tree of the previous format stored it: 144 bytes, the first 144 bytes of
// the current person record (ClsPersoonRecord) with the same fields at the same offsets.
// Only the conversion reads it; to the table it is a block of bytes.

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

struct ClsPersoonRecord_Vervallen {
    static constexpr int Grootte = 144;

    std::array<uint8_t, Grootte> Bytes{};

    uint32_t Id() const
    {
        uint32_t id = 0;
        std::memcpy(&id, Bytes.data(), 4);
        return id;
    }
};

static_assert(sizeof(ClsPersoonRecord_Vervallen) == ClsPersoonRecord_Vervallen::Grootte);
static_assert(std::is_trivially_copyable_v<ClsPersoonRecord_Vervallen>);
static_assert(std::has_unique_object_representations_v<ClsPersoonRecord_Vervallen>);
