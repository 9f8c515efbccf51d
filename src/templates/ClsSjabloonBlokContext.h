#pragma once
// The context of one block run. The front end uses only the parameters visible in the
// block; the interpreter adds what a run needs.

#include "templates/ClsSjabloonParameter.h"

#include <cstdint>

struct ClsSjabloonBlokContext {
    ClsSjabloonParameters Parameters;
    int32_t WaardeContext = 0;
    int32_t BlokModus = 0;

    void Kopieer(const ClsSjabloonBlokContext& bron) { *this = bron; }
};
