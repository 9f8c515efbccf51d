/*
 * Stores a kinship code as 32 little-endian bytes at fixed offsets and reads it back. The array
 * form goes through the pointer form, and neither pointer is checked, so the caller supplies 32
 * bytes.
 */
#include "store/ClsKinCode.h"

#include <QtEndian>
#include <algorithm>

ClsKinCode::ClsKinCode(uint64_t voorouderNummer, uint64_t afstammelingNummer, uint32_t zekerheid, bool vlag,
                       uint32_t breedte)
    : VoorouderNummer(voorouderNummer), AfstammelingNummer(afstammelingNummer), Zekerheid(zekerheid),
      Vlag(vlag ? 1 : 0), Breedte(breedte)
{
}

void ClsKinCode::naarBytes(uint8_t* doel) const
{
    // Bytes 21-23 and 28-31 are not written below; without this they would keep whatever doel
    // held.
    std::fill(doel, doel + Grootte, uint8_t(0));
    qToLittleEndian<uint64_t>(VoorouderNummer, doel);
    qToLittleEndian<uint64_t>(AfstammelingNummer, doel + 8);
    qToLittleEndian<uint32_t>(Zekerheid, doel + 16);
    doel[20] = Vlag & 1u;
    qToLittleEndian<uint32_t>(Breedte, doel + 24);
}

std::array<uint8_t, ClsKinCode::Grootte> ClsKinCode::naarBytes() const
{
    std::array<uint8_t, Grootte> bytes{};
    naarBytes(bytes.data());
    return bytes;
}

ClsKinCode ClsKinCode::uitBytes(const uint8_t* bron)
{
    ClsKinCode code;
    code.VoorouderNummer = qFromLittleEndian<uint64_t>(bron);
    code.AfstammelingNummer = qFromLittleEndian<uint64_t>(bron + 8);
    code.Zekerheid = qFromLittleEndian<uint32_t>(bron + 16);
    // Drops the other bits of the stored byte: 3 reads as 1.
    code.Vlag = bron[20] & 1u;
    code.Breedte = qFromLittleEndian<uint32_t>(bron + 24);
    return code;
}
