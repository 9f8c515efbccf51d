#pragma once
// A person as a template run carries it: a copy of the person record with what the walks
// learned on the way (the link that brought the person in, relation dates, generation,
// branch path, ahnentafel numbers, the kind of witness, child or relation).

#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"

#include <QString>
#include <array>
#include <cstdint>

struct ClsSjabloonPersoonData {
    static constexpr int32_t Vakken = 100;

    ClsSjabloonPersoonData() = default;
    explicit ClsSjabloonPersoonData(const ClsPersoonRecord& record) : persoon(record) {}

    uint16_t Vak(int32_t i) const { return i >= 0 && i < Vakken ? vakken[static_cast<size_t>(i)] : 0; }
    uint16_t ZetVak(int32_t i, uint16_t waarde)
    {
        if (i >= 0 && i < Vakken)
            vakken[static_cast<size_t>(i)] = waarde;
        return waarde;
    }

    ClsPersoonRecord persoon;
    int32_t aantalVakken = Vakken;
    uint32_t relatieStartdatum = 0;
    int32_t lusPositie = 0;
    uint32_t relatieEinddatum = 0;
    int32_t generatie = 0;
    std::array<uint16_t, Vakken> vakken{};
    ClsKoppelingRecord koppeling;
    QString kwartierNummer;
    QString kwartierNummerVrouw;
    QString kwartierNummerMan;
    int32_t relatieGebeurtenis = 0;
    int32_t getuigeGebeurtenis = 0;
    int32_t kindRelatie = 0;
    int32_t relatieSoort = 0;
    int32_t nummerInGeneratie = 0;
};
