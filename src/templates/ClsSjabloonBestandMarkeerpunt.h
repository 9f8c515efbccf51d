#pragma once
// A saved reader position: taken from a template reader and put back into it later.

#include <cstdint>

class ClsSjabloonBestand;

struct ClsSjabloonBestandMarkeerpunt {
    int32_t Positie = 0;
    int32_t Regel = 1;

    static ClsSjabloonBestandMarkeerpunt VanBestand(const ClsSjabloonBestand& bestand);
    bool operator==(const ClsSjabloonBestandMarkeerpunt&) const = default;
};
