#pragma once
// One stored rule of a group: a field condition (kind 1) or a person-scope condition
// (kind 2), kept in the condition table and found through the condition index by the id of
// its group. 172 bytes, little-endian, mirrored in memory:
//
//   0 GroepId  4 PersoonId  8 Id (its own record number)  12 Soort  13-15 reserved
//   16 Conditie (148 bytes)  164 ConditiePersoon (8 bytes)
//
// A copy starts from the reset condition and the standard person part and then takes the
// source's fields as the parts' own assignments copy them; the reserved bytes are never
// copied and are written as zero.

#include "store/ClsConditie.h"
#include "store/ClsConditiePersoon.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct ClsConditieRecord {
    static constexpr int Grootte = 172;

    static constexpr uint8_t GeenConditie = 0;
    static constexpr uint8_t Veldconditie = 1;
    static constexpr uint8_t Persoonconditie = 2;

    int32_t GroepId = 0;
    int32_t PersoonId = 0;
    int32_t Id = 0;
    uint8_t Soort = GeenConditie;
    uint8_t gereserveerd[3] = {0, 0, 0};
    ClsConditie Conditie;
    ClsConditiePersoon ConditiePersoon;

    ClsConditieRecord() = default;
    ClsConditieRecord(int32_t groepId, int32_t persoonId) : GroepId(groepId), PersoonId(persoonId) {}
    ClsConditieRecord(const ClsConditieRecord& bron) { *this = bron; }

    // A field rule of a group, and a person-scope rule.
    static ClsConditieRecord ClsConditieRecordVeld(int32_t groepId, const ClsConditie& conditie)
    {
        ClsConditieRecord r(groepId, 0);
        r.Soort = Veldconditie;
        r.Conditie = conditie;
        return r;
    }
    static ClsConditieRecord ClsConditieRecordPersoon(int32_t groepId, int32_t persoonId, const ClsConditiePersoon& persoon)
    {
        ClsConditieRecord r(groepId, persoonId);
        r.Soort = Persoonconditie;
        r.ConditiePersoon = persoon;
        return r;
    }

    // The kind and the part it makes meaningful; the other fields stay.
    void ZetVeldconditie(const ClsConditie& conditie)
    {
        Soort = Veldconditie;
        Conditie.toewijzing(conditie);
    }
    void ZetPersoonconditie(const ClsConditiePersoon& persoon)
    {
        Soort = Persoonconditie;
        ConditiePersoon = persoon;
    }

    // Both parts reset, then the three words, the kind and each part by its own assignment.
    ClsConditieRecord& operator=(const ClsConditieRecord& bron)
    {
        if (this == &bron)
            return *this;
        Conditie.reset();
        ConditiePersoon.Standaard();
        GroepId = bron.GroepId;
        PersoonId = bron.PersoonId;
        Id = bron.Id;
        Soort = bron.Soort;
        Conditie = bron.Conditie;
        ConditiePersoon = bron.ConditiePersoon;
        return *this;
    }
    bool operator==(const ClsConditieRecord& ander) const
    {
        return GroepId == ander.GroepId && PersoonId == ander.PersoonId && Id == ander.Id && Soort == ander.Soort
            && Conditie == ander.Conditie && ConditiePersoon == ander.ConditiePersoon;
    }

    void naarBytes(uint8_t* doel) const;
    std::array<uint8_t, Grootte> naarBytes() const;
    static ClsConditieRecord uitBytes(const uint8_t* bron);
};

static_assert(sizeof(ClsConditieRecord) == ClsConditieRecord::Grootte);
static_assert(std::is_standard_layout_v<ClsConditieRecord>);
static_assert(offsetof(ClsConditieRecord, Soort) == 12);
static_assert(offsetof(ClsConditieRecord, Conditie) == 16);
static_assert(offsetof(ClsConditieRecord, ConditiePersoon) == 164);

// The kind of a stored condition: 1 field condition, 2 person condition.
inline int ConditieSoort(const ClsConditieRecord& conditie)
{
    return conditie.Soort;
}
