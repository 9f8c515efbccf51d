#pragma once
// The 36-byte record at the start of every current family-tree file. Stored little-endian
// and written field by field, so that a tree moves between machines unchanged:
//
//   offset  0  versiestempel     uint32
//   offset  4  gereserveerd      uint32, carried along unchanged
//   offset  8  stamboomId        16 bytes, a GUID in the Windows byte layout
//   offset 24  flag word         bit 0 testversie, bit 1 rcVersie
//   offset 28  programmaversie   uint32 (ClsProgrammaVersie::alsGetal)
//   offset 32  aantalPersonen    uint32

#include <QUuid>
#include <array>
#include <cstddef>
#include <cstdint>

struct Stamboomrecord {
    static constexpr uint32_t HuidigVersiestempel = 0xB7E4F100u;
    // The stamp of a tree file while a save in place writes its journal into it
    // (ClsContainerjournaal): below every stamp a reader recognises, so that the file
    // copied alone halfway is refused, by earlier builds too, and never read as a tree.
    static constexpr uint32_t JournaalWachtstempel = 0x00004A4Bu;
    // Whether the file begins with this record: a current stamp, or the wait mark, which
    // takes the stamp's place only (every reader of a tree file's first bytes asks here).
    static constexpr bool isHuidigeIndeling(uint32_t stempel)
    {
        return stempel >= HuidigVersiestempel || stempel == JournaalWachtstempel;
    }
    static constexpr int Grootte = 36;
    static constexpr uint32_t VlagTestversie = 1u;
    static constexpr uint32_t VlagRcVersie = 2u;

    uint32_t versiestempel = 0;
    uint32_t gereserveerd = 0;
    std::array<uint8_t, 16> stamboomId{};
    uint32_t vlaggen = 0;
    uint32_t programmaversie = 0;
    uint32_t aantalPersonen = 0;

    bool testversie() const { return (vlaggen & VlagTestversie) != 0; }
    bool rcVersie() const { return (vlaggen & VlagRcVersie) != 0; }
    // Only bits 0 and 1 have a meaning; the others are kept as read.
    void zetTestversie(bool aan);
    void zetRcVersie(bool aan);

    std::array<uint8_t, Grootte> naarBytes() const;
    static Stamboomrecord uitBytes(const std::array<uint8_t, Grootte>& bytes);
};

// The in-memory form mirrors the stored one; the byte conversion does not rely on it.
static_assert(sizeof(Stamboomrecord) == Stamboomrecord::Grootte);
static_assert(offsetof(Stamboomrecord, stamboomId) == 8);
static_assert(offsetof(Stamboomrecord, vlaggen) == 24);
static_assert(offsetof(Stamboomrecord, programmaversie) == 28);
static_assert(offsetof(Stamboomrecord, aantalPersonen) == 32);

// Clears everything but stamboomId.
void StamboomKopInit(Stamboomrecord& record);

// A GUID as Windows lays it out: the first 32-bit value and the next two 16-bit values
// little-endian, then the last 8 bytes as they are.
std::array<uint8_t, 16> GuidNaarWindowsBytes(const QUuid& guid);
QUuid GuidUitWindowsBytes(const std::array<uint8_t, 16>& bytes);
// A fresh tree id from the system's GUID generator.
std::array<uint8_t, 16> NieuweStamboomId();
