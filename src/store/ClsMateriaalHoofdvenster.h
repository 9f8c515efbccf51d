#pragma once
// One row of a person's material as the person window shows it: the material record, with
// the description and public flag of the link, and the link's position and event. In
// memory only.

#include "store/ClsMateriaalRecord.h"

#include <cstdint>

struct ClsMateriaalHoofdvenster {
    // Event token numbers of the template language, stored in material joins.
    static constexpr int32_t GebeurtenisPersoon = 81;                 // _PERS
    static constexpr int32_t GebeurtenisGeboorte = 590;               // _BIRT
    static constexpr int32_t GebeurtenisGeboorteaangifte = 589;       // _BIRR
    static constexpr int32_t GebeurtenisDoop = 15;                    // _BAPT
    static constexpr int32_t GebeurtenisOverlijden = 73;              // _DEAT
    static constexpr int32_t GebeurtenisOverlijdensaangifte = 591;    // _DEAR
    static constexpr int32_t GebeurtenisLijkbezorging = 592;          // _DISP
    static constexpr int32_t GebeurtenisOndertrouw = 130;             // _MARL
    static constexpr int32_t GebeurtenisHuwelijk = 123;               // _MARR
    static constexpr int32_t GebeurtenisKerkelijkHuwelijk = 277;      // _MARC
    static constexpr int32_t GebeurtenisScheiding = 278;              // _DIV

    ClsMateriaalRecord Materiaal;
    int32_t Volgorde = 0;
    int32_t MateriaalGebeurtenis = 0;
    uint32_t GebeurtenisId = 0;

    explicit ClsMateriaalHoofdvenster(uint32_t materiaalId = 0) : Materiaal(materiaalId) {}

    bool IsGeboorteGebeurtenis() const
    {
        return MateriaalGebeurtenis == GebeurtenisGeboorte || MateriaalGebeurtenis == GebeurtenisGeboorteaangifte
            || MateriaalGebeurtenis == GebeurtenisDoop;
    }
    bool IsOverlijdenGebeurtenis() const
    {
        return MateriaalGebeurtenis == GebeurtenisOverlijden || MateriaalGebeurtenis == GebeurtenisOverlijdensaangifte
            || MateriaalGebeurtenis == GebeurtenisLijkbezorging;
    }
    bool IsRelatieGebeurtenis() const
    {
        return MateriaalGebeurtenis == GebeurtenisOndertrouw || MateriaalGebeurtenis == GebeurtenisHuwelijk
            || MateriaalGebeurtenis == GebeurtenisKerkelijkHuwelijk || MateriaalGebeurtenis == GebeurtenisScheiding;
    }
};

static_assert(sizeof(ClsMateriaalHoofdvenster) == 36);
