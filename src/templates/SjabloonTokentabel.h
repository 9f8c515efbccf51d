#pragma once
// The built-in tokens as data: name, id, kind, flags and value type, in no particular order.

#include <cstdint>
#include <span>

struct SjabloonTokenDefinitie {
    const char16_t* naam;
    int32_t id;
    int32_t soort;
    int32_t vlaggen;
    int32_t waardetype;
};

std::span<const SjabloonTokenDefinitie> SjabloonTokentabel();
