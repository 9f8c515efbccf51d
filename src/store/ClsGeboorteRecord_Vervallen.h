#pragma once
// The birth details of a person in a tree of the previous format, which kept them in a
// table of their own: 40 bytes, little-endian, naming the person by id. The current format
// holds them in the person record. The words at 8 and 24 are not read.

#include <cstdint>
#include <type_traits>

struct ClsGeboorteRecord_Vervallen {
    int32_t PersoonId = 0;                  //  0
    uint32_t DatumGeboorteaangifte = 0;     //  4: packed ClsDatum
    uint32_t Woord8 = 0;                    //  8
    int32_t GewichtBijGeboorte = 0;         // 12
    int32_t LengteBijGeboorte = 0;          // 16
    uint32_t TijdstipGeboorte = 0;          // 20: packed ClsTijd
    uint32_t Woord24 = 0;                   // 24
    int32_t BronIdGeboorteaangifte = 0;     // 28
    int32_t BronIdgeboorte = 0;             // 32
    int32_t BronIdDoop = 0;                 // 36
};

static_assert(sizeof(ClsGeboorteRecord_Vervallen) == 40);
static_assert(std::is_trivially_copyable_v<ClsGeboorteRecord_Vervallen>);
static_assert(std::has_unique_object_representations_v<ClsGeboorteRecord_Vervallen>);
