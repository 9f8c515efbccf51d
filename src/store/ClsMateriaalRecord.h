#pragma once
// One media file of the tree: its stored path and description (texts of the material text
// table), a public flag and a media type. 24 bytes in the material table, little-endian,
// mirrored in memory:
//
//   0 Id  4 PadId  8 OmschrijvingId  12 Publiek (bit 0)  13-15 padding  16 Type  20 reserved

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class ClsMateriaalRecord {
public:
    static constexpr int Grootte = 24;

    // Values of Type.
    static constexpr int32_t Afbeelding = 0;
    static constexpr int32_t Video = 2;
    static constexpr int32_t Geluid = 3;
    static constexpr int32_t Overig = 4;

    uint32_t Id = 0;
    uint32_t PadId = 0;
    uint32_t OmschrijvingId = 0;
    uint8_t Publiek = 0;
    int32_t Type = Overig;
    uint32_t Gereserveerd = 0;

    explicit ClsMateriaalRecord(uint32_t id = 0) : Id(id) {}

    bool isPubliek() const { return (Publiek & 1u) != 0; }

    // The part of a stored path after its last backslash or colon (a forward slash does
    // not separate), and that name's extension from its last dot, the dot included.
    static QString Bestandsnaam(const QString& opgeslagenPad);
    static QString Extensie(const QString& opgeslagenPad);
    // The media type of a stored path, by its extension.
    static int32_t TypeVanPad(const QString& opgeslagenPad);

    void naarBytes(uint8_t* doel) const;
    std::array<uint8_t, Grootte> naarBytes() const;
    static ClsMateriaalRecord uitBytes(const uint8_t* bron);
};

static_assert(sizeof(ClsMateriaalRecord) == ClsMateriaalRecord::Grootte);
static_assert(std::is_standard_layout_v<ClsMateriaalRecord>);
static_assert(std::is_trivially_copyable_v<ClsMateriaalRecord>);
static_assert(offsetof(ClsMateriaalRecord, Publiek) == 12);
static_assert(offsetof(ClsMateriaalRecord, Type) == 16);
static_assert(offsetof(ClsMateriaalRecord, Gereserveerd) == 20);
