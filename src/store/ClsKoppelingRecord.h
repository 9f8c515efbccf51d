#pragma once
// A link between two persons (partner, parent, child, witness, ...). Every link is stored
// twice, once from each person, so that the links of a person are the records whose
// Persoon1Id is that person. 32 bytes, stored as its memory image with the padding zero.

#include <bit>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "index records are stored as their little-endian memory image");

struct ClsKoppelingRecordVolledigVergelijk;

struct ClsKoppelingRecord {
    // The link index sorts and inserts in the full order, which refines its comparator:
    // the exact search, which finds a link by all its key fields, needs that order.
    using Sorteervolgorde = ClsKoppelingRecordVolledigVergelijk;

    uint32_t Persoon1Id = 0;
    uint32_t Persoon2Id = 0;
    uint32_t RelatieId = 0;
    int16_t KoppelingRol = 0;
    uint8_t opvulling[2] = {0, 0};
    int32_t Zekerheid = 0;
    int32_t Koppelingsoort = 0;
    int32_t Volgorde = 0;
    uint32_t Gereserveerd = 0;

    ClsKoppelingRecord() = default;
    // The search key for all links of a person.
    explicit ClsKoppelingRecord(uint32_t persoonId) : Persoon1Id(persoonId) {}

    void wisOpvulling() { opvulling[0] = opvulling[1] = 0; }
    // The link table keeps a bound above the relation ids its links name: a child of one
    // parent names a relation id that no relation record holds.
    static uint32_t gevolgdId(const ClsKoppelingRecord& r) { return r.RelatieId; }
};
static_assert(sizeof(ClsKoppelingRecord) == 32);
static_assert(std::is_trivially_copyable_v<ClsKoppelingRecord>);
static_assert(std::is_standard_layout_v<ClsKoppelingRecord>);

// The table's comparator: Persoon1Id unsigned; all links of one person are equivalent.
// Its order is by that id alone, which sleutelId names: the table finds a person's run of
// links through a start position per id.
struct ClsKoppelingRecordIdVergelijk {
    static uint32_t sleutelId(const ClsKoppelingRecord& r) { return r.Persoon1Id; }
    bool operator()(const ClsKoppelingRecord& a, const ClsKoppelingRecord& b) const
    {
        return a.Persoon1Id < b.Persoon1Id;
    }
};

// The full order of links: Persoon1Id, Persoon2Id (unsigned), KoppelingRol (signed 16-bit),
// Koppelingsoort (signed), RelatieId (unsigned). Certainty, order value and the reserved
// word take no part. It refines the table's comparator, so an array sorted by it is sorted
// by Persoon1Id too.
struct ClsKoppelingRecordVolledigVergelijk {
    bool operator()(const ClsKoppelingRecord& a, const ClsKoppelingRecord& b) const
    {
        if (a.Persoon1Id != b.Persoon1Id)
            return a.Persoon1Id < b.Persoon1Id;
        if (a.Persoon2Id != b.Persoon2Id)
            return a.Persoon2Id < b.Persoon2Id;
        if (a.KoppelingRol != b.KoppelingRol)
            return a.KoppelingRol < b.KoppelingRol;
        if (a.Koppelingsoort != b.Koppelingsoort)
            return a.Koppelingsoort < b.Koppelingsoort;
        return a.RelatieId < b.RelatieId;
    }
};
