#pragma once
// One entry of the template language's name index: a built-in token or a template function.

#include "templates/ClsSjabloonBestandMarkeerpunt.h"
#include "templates/ClsSjabloonParameter.h"

#include <QString>
#include <cstdint>

struct ClsSjabloonIdentifier {
    QString Naam;
    int32_t Id = 0;
    int32_t Soort = 0;
    int32_t Vlaggen = 0;
    int32_t Waardetype = 3;
    int32_t Extra = 0;
    ClsSjabloonBestandMarkeerpunt Definitie;
    ClsSjabloonParameters Parameters;
};

// Flag bits.
namespace TokenVlag {
constexpr int32_t GeenTest = 1;
constexpr int32_t Waarde = 2;
constexpr int32_t GeenParameterlijst = 4;
constexpr int32_t ParametersNodig = 8;
constexpr int32_t BlokEinde = 16;
constexpr int32_t Argument = 32;
}
