#pragma once
// One link of a person as the link queries give it: the link record from the person's
// side, a copy of the linked person's record (as read, after the privacy filter) and, for
// a partner, what the relation says about the partnership. A plain value.

#include "dates/ClsDatum.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"

#include <cstdint>
#include <vector>

struct ClsPersoonKoppeling {
    ClsKoppelingRecord Koppeling;
    ClsPersoonRecord Persoon;
    ClsDatum DatumRelatie;            // partners: the date of the event that dates the relation
    ClsDatum DatumOntbintenis;        // partners: the end of the relation
    uint32_t AnderOuderId = 0;        // children: filled by the person window
    uint32_t NotitieIdRelatie = 0;
    uint32_t PlaatsIdRelatie = 0;
    uint32_t PlaatsIdOntbintenis = 0;
    uint32_t AnderOuderKoppelingsoort = 0;
    uint32_t Relatievorm = 0;         // partners: 0-4, 5 when the relation could not be read

    ClsPersoonKoppeling() = default;
    ClsPersoonKoppeling(const ClsKoppelingRecord& koppeling, const ClsPersoonRecord& persoon)
        : Koppeling(koppeling), Persoon(persoon)
    {
    }
    ClsPersoonKoppeling(const ClsPersoonRecord& persoon, const ClsKoppelingRecord& koppeling)
        : Koppeling(koppeling), Persoon(persoon)
    {
    }
};
static_assert(sizeof(ClsPersoonKoppeling) == 336);

using PersoonKoppelingVector = std::vector<ClsPersoonKoppeling>;
