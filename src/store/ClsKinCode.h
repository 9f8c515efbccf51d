#pragma once
// How a relative is related to a reference person: the common ancestor's ahnentafel number
// seen from each of the two (1 the person itself, father 2n, mother 2n + 1), the weakest
// certainty on the line, a partner flag and the digit width of the text form. 0 as the
// first number means no code. Two of these ride in every person record, so the 32-byte
// layout is part of the person table's file format:
//
//   0-7    VoorouderNummer     u64
//   8-15   AfstammelingNummer  u64
//   16-19  Zekerheid           u32
//   20     Vlag                only bit 0 counts; written as 0 or 1
//   21-23  padding             written as 0
//   24-27  Breedte             u32
//   28-31  padding             written as 0

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class ClsKinCode {
public:
    static constexpr int Grootte = 32;

    uint64_t VoorouderNummer = 0;
    uint64_t AfstammelingNummer = 0;
    uint32_t Zekerheid = 0;
    // Only bit 0 counts: reads and copies keep that bit alone.
    uint8_t Vlag = 0;
    uint32_t Breedte = 0;

    ClsKinCode() = default;
    ClsKinCode(uint64_t voorouderNummer, uint64_t afstammelingNummer, uint32_t zekerheid, bool vlag,
               uint32_t breedte);
    // Inline: two ride in every person record copy.
    ClsKinCode(const ClsKinCode& ander)
        : VoorouderNummer(ander.VoorouderNummer), AfstammelingNummer(ander.AfstammelingNummer),
          Zekerheid(ander.Zekerheid), Vlag(uint8_t(ander.Vlag & 1u)), Breedte(ander.Breedte)
    {
    }
    ClsKinCode& operator=(const ClsKinCode& ander)
    {
        // Member-wise, so a self-assignment is harmless.
        VoorouderNummer = ander.VoorouderNummer;
        AfstammelingNummer = ander.AfstammelingNummer;
        Zekerheid = ander.Zekerheid;
        Vlag = uint8_t(ander.Vlag & 1u);
        Breedte = ander.Breedte;
        return *this;
    }

    bool vlagBit() const { return (Vlag & 1u) != 0; }
    bool isLeeg() const { return VoorouderNummer == 0; }

    void naarBytes(uint8_t* doel) const;
    std::array<uint8_t, Grootte> naarBytes() const;
    static ClsKinCode uitBytes(const uint8_t* bron);
};

static_assert(sizeof(ClsKinCode) == ClsKinCode::Grootte);
static_assert(alignof(ClsKinCode) == 8);
static_assert(std::is_standard_layout_v<ClsKinCode>);
static_assert(offsetof(ClsKinCode, AfstammelingNummer) == 8);
static_assert(offsetof(ClsKinCode, Zekerheid) == 16);
static_assert(offsetof(ClsKinCode, Vlag) == 20);
static_assert(offsetof(ClsKinCode, Breedte) == 24);
