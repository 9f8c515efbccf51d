#pragma once
// Which relatives of a person a person-scope rule of a group brings in: twenty one-bit
// choices (bits 20-31 unused) and the degree of kinship for the "relatives" choice.
// 8 bytes inside the stored condition record.

#include <QString>
#include <cstdint>

struct ClsConditiePersoon {
    static constexpr uint32_t Keuzebits = 0x000FFFFFu;   // bits 0-19
    static constexpr uint32_t Persoon = 1u;              // bit 0: the person alone
    static constexpr int32_t StandaardGraad = 3;

    uint32_t Samenstelling = Persoon;
    int32_t Graad = StandaardGraad;

    // The bit numbers of the choices.
    enum Keuze : int {
        KeuzePersoon = 0,
        Voorgeslacht = 1,
        VoorEnNageslacht = 2,
        Nageslacht = 3,
        Verwanten = 4,
        OudersPartners = 5,
        Ouders = 6,
        BroersEnZusters = 7,
        Partners = 8,
        Kinderen = 9,
        PartnersKinderen = 10,
        OudersPartnersKinderen = 11,
        PartnersBroersEnZusters = 12,
        OudersPartnersBroersEnZusters = 13,
        Getuigen = 14,
        KoppelingenInclusief = 15,
        Stamreeks = 16,
        MatrilineaireReeks = 17,
        Genealogie = 18,
        NageslachtVrouwelijkeLijn = 19,
    };

    ClsConditiePersoon() = default;
    ClsConditiePersoon(const ClsConditiePersoon& bron) { *this = bron; }

    // Only the person, degree 3.
    void Standaard()
    {
        Samenstelling = Persoon;
        Graad = StandaardGraad;
    }

    // Copies the twenty choice bits and the degree; bits 20-31 end clear.
    ClsConditiePersoon& operator=(const ClsConditiePersoon& bron)
    {
        if (this != &bron) {
            Samenstelling = bron.Samenstelling & Keuzebits;
            Graad = bron.Graad;
        }
        return *this;
    }
    bool operator==(const ClsConditiePersoon& ander) const
    {
        return (Samenstelling & Keuzebits) == (ander.Samenstelling & Keuzebits) && Graad == ander.Graad;
    }

    bool heeft(Keuze keuze) const { return (Samenstelling & (1u << keuze)) != 0; }
    void zet(Keuze keuze, bool aan)
    {
        Samenstelling = aan ? (Samenstelling | (1u << keuze)) : (Samenstelling & ~(1u << keuze));
    }

    // The scope and the included kin in words, and the included kin alone.
    QString beschrijving() const;
    QString familieBeschrijving() const;
};
static_assert(sizeof(ClsConditiePersoon) == 8);
