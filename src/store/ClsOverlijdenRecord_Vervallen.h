#pragma once
// The death details of a person in a tree of the previous format, which kept them in a
// table of their own: 40 bytes, little-endian, naming the person by id. The current format
// holds them in the person record. The words at 8, 16 and 28 are not read.

#include <cstdint>
#include <type_traits>

struct ClsOverlijdenRecord_Vervallen {
    int32_t PersoonId = 0;                  //  0
    uint32_t TijdstipOverlijden = 0;        //  4: packed ClsTijd
    uint32_t Woord8 = 0;                    //  8
    uint32_t DatumOverlijdenaangifte = 0;   // 12: packed ClsDatum
    uint32_t Woord16 = 0;                   // 16
    int32_t OorzaakIdOverlijden = 0;        // 20
    int32_t BronIdOverlijden = 0;           // 24
    uint32_t Woord28 = 0;                   // 28
    int32_t BronIdLijkbezorging = 0;        // 32
    int32_t BronIdOverlijdenaangifte = 0;   // 36
};

static_assert(sizeof(ClsOverlijdenRecord_Vervallen) == 40);
static_assert(std::is_trivially_copyable_v<ClsOverlijdenRecord_Vervallen>);
static_assert(std::has_unique_object_representations_v<ClsOverlijdenRecord_Vervallen>);
