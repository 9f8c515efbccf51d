/*
 * Turns a group record into its 20 stored bytes and back, and reads the kind and equality from its
 * packed words.
 */
#include "store/ClsGroepRecord.h"

#include <QtEndian>

int32_t ClsGroepRecord::Soort() const
{
    // Higher bits are dropped: 0x12 gives 2, but 0x13 gives 3, no known kind, so 0.
    const int32_t laag = SoortWoord & 0xF;
    return laag == Selectiegroep || laag == Samengesteld ? laag : 0;
}

bool ClsGroepRecord::operator==(const ClsGroepRecord& ander) const
{
    // The kind word counts whole, so records with equal Soort() can still differ.
    return Id == ander.Id && NaamId == ander.NaamId && herberekenen() == ander.herberekenen()
        && SoortWoord == ander.SoortWoord && Reserve == ander.Reserve;
}

void ClsGroepRecord::naarBytes(uint8_t* doel) const
{
    // doel needs room for 20 bytes; the offsets must stay those of uitBytes.
    qToLittleEndian<uint32_t>(Id, doel);
    qToLittleEndian<uint32_t>(NaamId, doel + 4);
    qToLittleEndian<uint32_t>(Vlaggen, doel + 8);
    qToLittleEndian<int32_t>(SoortWoord, doel + 12);
    qToLittleEndian<uint32_t>(Reserve, doel + 16);
}

std::array<uint8_t, ClsGroepRecord::Grootte> ClsGroepRecord::naarBytes() const
{
    std::array<uint8_t, Grootte> bytes{};
    naarBytes(bytes.data());
    return bytes;
}

ClsGroepRecord ClsGroepRecord::uitBytes(const uint8_t* bron)
{
    ClsGroepRecord g;
    g.Id = qFromLittleEndian<uint32_t>(bron);
    g.NaamId = qFromLittleEndian<uint32_t>(bron + 4);
    g.Vlaggen = qFromLittleEndian<uint32_t>(bron + 8);
    g.SoortWoord = qFromLittleEndian<int32_t>(bron + 12);
    g.Reserve = qFromLittleEndian<uint32_t>(bron + 16);
    return g;
}
