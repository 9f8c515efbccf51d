#pragma once
// A partnership between two persons with up to four dated events: intention to marry or
// notice of registration, start, church wedding or cohabitation contract, and end. 72 bytes
// after the status word of its slot in the relation table; eighteen little-endian words,
// mirrored in memory. The flag word at 12: bits 0-15 Relatievorm, 16-17 OntbintenisType,
// 18 Kinderloos, 19 Gescheiden; bits 20-31 kept as they are.

#include "dates/ClsDatum.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class ClsRelatieRecord {
public:
    static constexpr int Grootte = 72;

    // Values of Relatievorm.
    enum Vorm : uint16_t {
        Huwelijk = 0,
        GeregistreerdPartnerschap = 1,
        Samenleven = 2,
        Relatie = 3,
        GeenRelatie = 4,
        OnbekendeRelatie = 5,
    };

    uint32_t Persoon1Id = 0;
    uint32_t Persoon2Id = 0;
    uint32_t RelatieId = 0;
    uint32_t Vlaggen = 0;
    ClsDatum DatumOndertrouwOfAangifteRegistratie;
    uint32_t PlaatsIdOndertrouwOfAangifteRegistratie = 0;
    uint32_t BronIdOndertrouwOfAangifteRegistratie = 0;
    ClsDatum DatumAanvangRelatie;
    uint32_t PlaatsIdAanvangRelatie = 0;
    uint32_t BronIdAanvangRelatie = 0;
    ClsDatum DatumKerkelijkHuwelijkOfSamenlevingscontract;
    uint32_t PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract = 0;
    uint32_t BronIdKerkelijkHuwelijkOfSamenlevingscontract = 0;
    ClsDatum DatumOntbintenis;
    uint32_t PlaatsIdOntbintenis = 0;
    uint32_t RedenIdOntbintenis = 0;
    uint32_t BronIdOntbintenis = 0;
    uint32_t NotitieIdRelatie = 0;

    // Everything 0 (a marriage without events), and the relation id.
    void Init(uint32_t relatieId);

    uint16_t Relatievorm() const { return uint16_t(Vlaggen & 0xFFFFu); }
    void zetSoort(uint16_t vorm) { Vlaggen = (Vlaggen & ~0xFFFFu) | vorm; }
    uint32_t OntbintenisType() const { return (Vlaggen >> 16) & 0x3u; }
    void ZetEindeSoort(uint32_t type) { Vlaggen = (Vlaggen & ~(0x3u << 16)) | ((type & 0x3u) << 16); }
    bool Kinderloos() const { return (Vlaggen & (1u << 18)) != 0; }
    void ZetKinderloos(bool aan) { zetBit(18, aan); }
    bool Beeindigd() const { return (Vlaggen & (1u << 19)) != 0; }
    void ZetBeeindigd(bool aan) { zetBit(19, aan); }

    // The dump: 21 field names and the 21 values, each followed by ";".
    static QString FieldNames();
    QString FieldValues() const;
    // The translated names of the form and of the way it ended; empty for unknown values.
    QString RelationFormName() const;
    QString EndTypeName() const;

    void naarBytes(uint8_t* doel) const;
    std::array<uint8_t, Grootte> naarBytes() const;
    static ClsRelatieRecord uitBytes(const uint8_t* bron);

private:
    void zetBit(int bit, bool aan) { Vlaggen = aan ? (Vlaggen | (1u << bit)) : (Vlaggen & ~(1u << bit)); }
};

static_assert(sizeof(ClsRelatieRecord) == ClsRelatieRecord::Grootte);
static_assert(std::is_standard_layout_v<ClsRelatieRecord>);
static_assert(std::is_trivially_copyable_v<ClsRelatieRecord>);
static_assert(offsetof(ClsRelatieRecord, Vlaggen) == 12);
static_assert(offsetof(ClsRelatieRecord, DatumKerkelijkHuwelijkOfSamenlevingscontract) == 40);
static_assert(offsetof(ClsRelatieRecord, RedenIdOntbintenis) == 60);
static_assert(offsetof(ClsRelatieRecord, NotitieIdRelatie) == 68);
