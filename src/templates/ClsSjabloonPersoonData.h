#pragma once
// A person as a template run carries it: the person record with what the walks learned on
// the way (the link that brought the person in, relation dates, generation, branch path,
// ahnentafel numbers, the kind of witness, child or relation). What only some walks give is
// held apart, once given: an element of a set of a million persons is small.

#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"

#include <QString>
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
        // A copy of a record lent by a walk (Leen) is parked as it was: the loan is the walk's.
        Record(const Record& ander) : m_record(ander.eigenRecord()), m_bron(ander.m_bron), m_id(ander.m_id) {}
        Record(Record&& ander) noexcept
            : m_record(ander.geleend() ? nullptr : std::move(ander.m_record)), m_bron(ander.m_bron), m_id(ander.m_id)
        {
        }
        Record& operator=(const Record& ander)
        {
            m_record = ander.eigenRecord();
            m_bron = ander.m_bron;
            m_id = ander.m_id;
            return *this;
        }
        Record& operator=(Record&& ander) noexcept
        {
            m_record = ander.geleend() ? nullptr : std::move(ander.m_record);
            m_bron = ander.m_bron;
            m_id = ander.m_id;
            return *this;
        }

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
        // Where a parked record is read again.
        ClsStamboomlezer* Bron() const { return m_bron; }
        // A parked record answered from gelezen, which holds what the tree's read gives for its
        // id, as long as this element lives: a walk's copy of an element for one pass, read
        // into a record of the walk's, without an allocation or a count of owners. A copy of
        // this element is parked again.
        void Leen(const ClsPersoonRecord& gelezen)
        {
            if (Geparkeerd())
                m_record = std::shared_ptr<ClsPersoonRecord>(std::shared_ptr<ClsPersoonRecord>(),
                                                             const_cast<ClsPersoonRecord*>(&gelezen));
        }
        // A parked record read into plek, and lent from there (Leen).
        void LeesIn(ClsPersoonRecord& plek);

    private:
        const ClsPersoonRecord& geef() const;
        // Lent: held without an owner.
        bool geleend() const { return m_record && m_record.use_count() == 0; }
        // The record a copy holds: none for a lent one.
        std::shared_ptr<ClsPersoonRecord> eigenRecord() const { return geleend() ? nullptr : m_record; }

        mutable std::shared_ptr<ClsPersoonRecord> m_record;
        // Where a parked record is read again.
        ClsStamboomlezer* m_bron = nullptr;
        uint32_t m_id = 0;
    };

    static constexpr int32_t Vakken = 100;

    // The branch path of a descendant (1.3.2 ...): Vakken numbers, of which a real tree uses
    // the first few. Held once one is set, as many as the highest set one needs (a few more
    // for the next generations), and shared by the copies of an element until one writes.
    class Takpad {
    public:
        uint16_t operator[](size_t i) const { return i < lengte() ? m_vakken[i + 1] : uint16_t(0); }
        void zet(size_t i, uint16_t waarde);
        bool leeg() const { return !m_vakken; }

    private:
        // The first holds how many follow.
        size_t lengte() const { return m_vakken ? m_vakken[0] : 0; }
        std::shared_ptr<uint16_t[]> m_vakken;
    };

    ClsSjabloonPersoonData() = default;
    explicit ClsSjabloonPersoonData(const ClsPersoonRecord& record) : persoon(record) {}
    explicit ClsSjabloonPersoonData(Record record) : persoon(std::move(record)) {}

    // The branch path and the ahnentafel numbers, which only the walks of ancestors and
    // descendants give: an element without them holds none of it, and copies of an element
    // share them until one side writes.
    uint16_t Vak(int32_t i) const
    {
        return m_apart && i >= 0 && i < Vakken ? m_apart->vakken[static_cast<size_t>(i)] : uint16_t(0);
    }
    uint16_t ZetVak(int32_t i, uint16_t waarde)
    {
        if (i >= 0 && i < Vakken && (waarde != 0 || m_apart))
            apart().vakken.zet(static_cast<size_t>(i), waarde);
        return waarde;
    }
    const QString& KwartierNummer() const { return kwartierVan() ? kwartierVan()->eigen : geenTekst(); }
    const QString& KwartierNummerVrouw() const { return kwartierVan() ? kwartierVan()->vrouw : geenTekst(); }
    const QString& KwartierNummerMan() const { return kwartierVan() ? kwartierVan()->man : geenTekst(); }
    void ZetKwartierNummer(const QString& nummer) { zetTekst(&Kwartiernummers::eigen, nummer); }
    void ZetKwartierNummerVrouw(const QString& nummer) { zetTekst(&Kwartiernummers::vrouw, nummer); }
    void ZetKwartierNummerMan(const QString& nummer) { zetTekst(&Kwartiernummers::man, nummer); }
    // Every slot of the other's branch path that is set, set here too.
    void NeemVakkenOver(const ClsSjabloonPersoonData& ander);
    // The branch path and own ahnentafel number of the other; the parents' numbers stay.
    void NeemTakEnKwartierOver(const ClsSjabloonPersoonData& ander);
    // No branch path and no own ahnentafel number; the parents' numbers stay.
    void WisTakEnKwartier();

    // What a walk of relations, children or witnesses learned of the person: the link that
    // brought him in, the relation's dates and the kinds of relation, child or witness.
    struct Verbandgegevens {
        ClsKoppelingRecord koppeling;
        uint32_t relatieStartdatum = 0;
        uint32_t relatieEinddatum = 0;
        int32_t relatieGebeurtenis = 0;
        int32_t getuigeGebeurtenis = 0;
        int32_t kindRelatie = 0;
        int32_t relatieSoort = 0;
    };
    // Held like the numbering: a person a whole-file fill took has none.
    const Verbandgegevens& Verband() const { return m_apart && m_apart->verband ? *m_apart->verband : geenVerband(); }
    Verbandgegevens& WijzigVerband();

    Record persoon;
    int32_t aantalVakken = Vakken;
    int32_t lusPositie = 0;
    int32_t generatie = 0;
    int32_t nummerInGeneratie = 0;

private:
    // The person's own ahnentafel number and those of his mother and father.
    struct Kwartiernummers {
        QString eigen;
        QString vrouw;
        QString man;
    };
    static const QString& geenTekst();
    // In line: a walk asks it of every element.
    static const Verbandgegevens& geenVerband()
    {
        static const Verbandgegevens geen;
        return geen;
    }
    // This element's own numbers, for writing: made, or copied first while shared.
    Kwartiernummers& kwartier();
    void zetTekst(QString Kwartiernummers::* veld, const QString& nummer)
    {
        if (!nummer.isEmpty() || kwartierVan())
            kwartier().*veld = nummer;
    }

    // The parts only some walks give, behind one pointer: none for an element that has none
    // of them, as every element of a whole-file fill. Each part is shared on its own, as the
    // whole is, by the copies of an element until one side writes it.
    struct Apart {
        Takpad vakken;
        std::shared_ptr<Kwartiernummers> kwartier;
        std::shared_ptr<Verbandgegevens> verband;
    };
    const Kwartiernummers* kwartierVan() const { return m_apart ? m_apart->kwartier.get() : nullptr; }
    // This element's own parts, for writing: made, or copied first while shared.
    Apart& apart();
    // No parts left: the element holds none.
    void laatLegeDelenGaan()
    {
        if (m_apart && m_apart->vakken.leeg() && !m_apart->kwartier && !m_apart->verband)
            m_apart.reset();
    }

    std::shared_ptr<Apart> m_apart;
};
