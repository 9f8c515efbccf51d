#pragma once
// A named set of persons. The members are group joins (person id, 1, group id, 6); the
// name is a text of the group text table. 20 bytes, five little-endian words, mirrored in
// memory:
//
//   0 Id  4 NaamId  8 Vlaggen (bit 0 Herberekenen)  12 the kind word  16 Reserve

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class ClsGroepRecord {
public:
    static constexpr int Grootte = 20;

    static constexpr int32_t Selectiegroep = 1;      // members follow from its conditions
    static constexpr int32_t Samengesteld = 2;       // members added by hand or composed once
    static constexpr uint32_t VlagHerberekenen = 1u; // the group as a whole must be recomputed

    uint32_t Id = 0;
    uint32_t NaamId = 0;
    uint32_t Vlaggen = 0;
    int32_t SoortWoord = 0;
    uint32_t Reserve = 0;

    // The kind from the low four bits: 1 or 2, any other value 0.
    int32_t Soort() const;
    void zetSoort(int32_t soort) { SoortWoord = soort; }
    bool herberekenen() const { return (Vlaggen & VlagHerberekenen) != 0; }
    void zetHerberekenen(bool aan) { Vlaggen = aan ? (Vlaggen | VlagHerberekenen) : (Vlaggen & ~VlagHerberekenen); }

    // Bits 1-31 of the flag word do not count.
    bool operator==(const ClsGroepRecord& ander) const;

    void naarBytes(uint8_t* doel) const;
    std::array<uint8_t, Grootte> naarBytes() const;
    static ClsGroepRecord uitBytes(const uint8_t* bron);
};

static_assert(sizeof(ClsGroepRecord) == ClsGroepRecord::Grootte);
static_assert(std::is_standard_layout_v<ClsGroepRecord>);
static_assert(std::is_trivially_copyable_v<ClsGroepRecord>);
static_assert(offsetof(ClsGroepRecord, Vlaggen) == 8);
static_assert(offsetof(ClsGroepRecord, Reserve) == 16);
