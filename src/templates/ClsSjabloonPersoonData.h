#pragma once
// A person as a template run carries it: a copy of the person record with what the walks
// learned on the way (the link that brought the person in, relation dates, generation,
// branch path, ahnentafel numbers, the kind of witness, child or relation).

#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

struct ClsSjabloonPersoonData {
    static constexpr int32_t Vakken = 100;

    // The branch path of a descendant (1.3.2 ...): Vakken numbers, of which a real tree
    // uses the first few. Those stand in the element itself, the rest only once one is
    // set, so that a set of a million descendants does not carry 200 bytes each.
    class Takpad {
    public:
        static constexpr size_t Binnen = 24;
        Takpad() = default;
        Takpad(const Takpad& ander)
            : m_binnen(ander.m_binnen), m_rest(ander.m_rest ? std::make_unique<Rest>(*ander.m_rest) : nullptr)
        {
        }
        Takpad& operator=(const Takpad& ander)
        {
            if (this != &ander) {
                m_binnen = ander.m_binnen;
                m_rest = ander.m_rest ? std::make_unique<Rest>(*ander.m_rest) : nullptr;
            }
            return *this;
        }
        Takpad(Takpad&&) noexcept = default;
        Takpad& operator=(Takpad&&) noexcept = default;

        uint16_t operator[](size_t i) const
        {
            return i < Binnen ? m_binnen[i] : m_rest ? (*m_rest)[i - Binnen] : uint16_t(0);
        }
        void zet(size_t i, uint16_t waarde)
        {
            if (i < Binnen) {
                m_binnen[i] = waarde;
                return;
            }
            if (!m_rest) {
                if (waarde == 0)
                    return;
                m_rest = std::make_unique<Rest>();
                m_rest->fill(0);
            }
            (*m_rest)[i - Binnen] = waarde;
        }
        void fill(uint16_t waarde)
        {
            m_binnen.fill(waarde);
            m_rest.reset();
            if (waarde != 0) {
                m_rest = std::make_unique<Rest>();
                m_rest->fill(waarde);
            }
        }

    private:
        using Rest = std::array<uint16_t, size_t(Vakken) - Binnen>;
        std::array<uint16_t, Binnen> m_binnen{};
        std::unique_ptr<Rest> m_rest;
    };

    ClsSjabloonPersoonData() = default;
    explicit ClsSjabloonPersoonData(const ClsPersoonRecord& record) : persoon(record) {}

    uint16_t Vak(int32_t i) const { return i >= 0 && i < Vakken ? vakken[static_cast<size_t>(i)] : 0; }
    uint16_t ZetVak(int32_t i, uint16_t waarde)
    {
        if (i >= 0 && i < Vakken)
            vakken.zet(static_cast<size_t>(i), waarde);
        return waarde;
    }

    ClsPersoonRecord persoon;
    int32_t aantalVakken = Vakken;
    uint32_t relatieStartdatum = 0;
    int32_t lusPositie = 0;
    uint32_t relatieEinddatum = 0;
    int32_t generatie = 0;
    Takpad vakken;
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
