#pragma once
// Which relatives of a person a person-scope rule of a group brings in: twenty one-bit
// choices (bits 20-31 unused) and the degree of kinship for the "relatives" choice.
// 8 bytes inside the stored condition record.

#include <cstdint>

struct ClsConditiePersoon {
    static constexpr uint32_t Keuzebits = 0x000FFFFFu;   // bits 0-19
    static constexpr uint32_t Persoon = 1u;              // bit 0: the person alone
    static constexpr int32_t StandaardGraad = 3;

    uint32_t Samenstelling = Persoon;
    int32_t Graad = StandaardGraad;

    ClsConditiePersoon() = default;
    ClsConditiePersoon(const ClsConditiePersoon& bron) { *this = bron; }

    // Only the person, degree 3.
    void Standaard()
    {
        Samenstelling = Persoon;
        Graad = StandaardGraad;
    }

    // Copies the twenty choice bits and the degree; the target's bits 20-31 stay as they
    // were.
    ClsConditiePersoon& operator=(const ClsConditiePersoon& bron)
    {
        if (this != &bron) {
            Samenstelling = (Samenstelling & ~Keuzebits) | (bron.Samenstelling & Keuzebits);
            Graad = bron.Graad;
        }
        return *this;
    }
};
static_assert(sizeof(ClsConditiePersoon) == 8);
