#pragma once
// A stored selection rule of a group: one slot of the condition table, 172 bytes kept as
// they lie in memory. Kind 1 is a field condition (ClsConditie), kind 2 a person-scope
// condition (a person and ClsConditiePersoon). The selections interpret the rules; the
// database stores them, finds them by group and removes them.

#include <QString>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "condition records are stored as their little-endian memory image");

struct ClsConditie {
    static constexpr int16_t GeenOperator = -2000;
    static constexpr int MaximaleWaardelengte = 64;

    int32_t Rubriek = 0;
    int32_t Veld = 0;                        // -999: "Publiceren volgens privacyfilter"
    int16_t OperatorId = GeenOperator;
    char16_t WaardeTekst[MaximaleWaardelengte + 1] = {};
    uint32_t TweedeWaarde = 0;
    uint32_t Opties = 0;                     // bit 0 case, bit 1 whole word, bit 2 combine

    void reset() { *this = ClsConditie(); }
    QString Waarde() const;
    void zetWaarde(const QString& tekst);    // the first 64 units
    int32_t Operator() const { return OperatorId; }
    bool Hoofdlettergevoelig() const { return (Opties & 1u) != 0; }
    bool HeelWoord() const { return (Opties & 2u) != 0; }
    bool Combineer() const { return (Opties & 4u) != 0; }
};
static_assert(sizeof(ClsConditie) == 148);

struct ClsConditiePersoon {
    uint32_t Samenstelling = 1;   // only the person
    int32_t Graad = 3;
};
static_assert(sizeof(ClsConditiePersoon) == 8);

struct ClsConditieRecord {
    static constexpr int Grootte = 172;
    static constexpr uint8_t Veldconditie = 1;
    static constexpr uint8_t Persoonconditie = 2;

    int32_t GroepId = 0;
    int32_t PersoonId = 0;
    int32_t Id = 0;              // its own record number in the condition table
    uint8_t Soort = 0;
    uint8_t gereserveerd[3] = {0, 0, 0};
    ClsConditie Conditie;
    ClsConditiePersoon ConditiePersoon;

    ClsConditieRecord() = default;
    ClsConditieRecord(int32_t groepId, int32_t persoonId) : GroepId(groepId), PersoonId(persoonId) {}
    static ClsConditieRecord ClsConditieRecordVeld(int32_t groepId, const ClsConditie& conditie);
    static ClsConditieRecord ClsConditieRecordPersoon(int32_t groepId, int32_t persoonId, const ClsConditiePersoon& persoon);
};
static_assert(sizeof(ClsConditieRecord) == ClsConditieRecord::Grootte);
static_assert(offsetof(ClsConditieRecord, Conditie) == 16);
static_assert(offsetof(ClsConditieRecord, ConditiePersoon) == 164);
static_assert(std::is_trivially_copyable_v<ClsConditieRecord>);
static_assert(std::has_unique_object_representations_v<ClsConditieRecord>);

// The kind of a stored condition: 1 field condition, 2 person condition.
inline int ConditieSoort(const ClsConditieRecord& conditie)
{
    return conditie.Soort;
}
