#pragma once
// A person as a template run carries it: the person record with what the walks learned on
// the way (the link that brought the person in, relation dates, generation, branch path,
// ahnentafel numbers, the kind of witness, child or relation).

#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

class ClsStamboomlezer;

struct ClsSjabloonPersoonData {
    // The person's record, shared by the copies of an element until one writes it. A large
    // fill keeps only the id of a person whose record the tree gives unchanged (Parkeer), so
    // that a set of a million persons does not hold the tree a second time; such a record is
    // read again from the tree when it is first asked for.
    class Record {
    public:
        Record() = default;
        Record(const ClsPersoonRecord& record) : m_record(std::make_shared<ClsPersoonRecord>(record)) {}
        // Parked from the start: the person as the tree's read gives him, read when first asked for.
        Record(ClsStamboomlezer& boom, uint32_t id) : m_bron(&boom), m_id(id) {}

        const ClsPersoonRecord& operator*() const { return geef(); }
        const ClsPersoonRecord* operator->() const { return &geef(); }
        operator const ClsPersoonRecord&() const { return geef(); }
        // Without reading a parked record again.
        uint32_t Id() const { return m_record ? m_record->Id : m_id; }
        // The record as this element's own, for writing.
        ClsPersoonRecord& Wijzig();
        // Keeps only the id where the tree gives this very record for it (so reading it
        // again gives the same); false where the record stays held.
        bool Parkeer(ClsStamboomlezer& boom);
        // Whether only the id is held now.
        bool Geparkeerd() const { return !m_record && m_bron; }
        // Reads a parked record as its first ask would, into plek's record where plek alone
        // holds it, else into a new one that plek then holds: a walk whose element copies
        // each live for one pass reads them all into one record.
        void LeesIn(std::shared_ptr<ClsPersoonRecord>& plek);

    private:
        const ClsPersoonRecord& geef() const;

        mutable std::shared_ptr<ClsPersoonRecord> m_record;
        // Where a parked record is read again.
        ClsStamboomlezer* m_bron = nullptr;
        uint32_t m_id = 0;
    };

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
    explicit ClsSjabloonPersoonData(Record record) : persoon(std::move(record)) {}

    uint16_t Vak(int32_t i) const { return i >= 0 && i < Vakken ? vakken[static_cast<size_t>(i)] : 0; }
    uint16_t ZetVak(int32_t i, uint16_t waarde)
    {
        if (i >= 0 && i < Vakken)
            vakken.zet(static_cast<size_t>(i), waarde);
        return waarde;
    }

    Record persoon;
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
