/*
 * Takes names and extensions out of stored paths and converts a material record to and from its 24
 * bytes. TypeVanPad relies on Extensie, which looks only at what Bestandsnaam leaves, so a dot
 * before the last backslash or colon does not count.
 */
#include "store/ClsMateriaalRecord.h"

#include "util/Materiaalpaden.h"

#include <QtEndian>
#include <algorithm>

QString ClsMateriaalRecord::Bestandsnaam(const QString& opgeslagenPad)
{
    const qsizetype scheiding = std::max(opgeslagenPad.lastIndexOf(u'\\'), opgeslagenPad.lastIndexOf(u':'));
    // Without a separator the index is -1 and the whole path is returned.
    return opgeslagenPad.mid(scheiding + 1);
}

QString ClsMateriaalRecord::Extensie(const QString& opgeslagenPad)
{
    const QString naam = Bestandsnaam(opgeslagenPad);
    const qsizetype punt = naam.lastIndexOf(u'.');
    // "scan.tar.gz" gives ".gz"; a name without a dot gives an empty string.
    return punt >= 0 ? naam.mid(punt) : QString();
}

int32_t ClsMateriaalRecord::TypeVanPad(const QString& opgeslagenPad)
{
    return MaterialTypeOfExtension(Extensie(opgeslagenPad));
}

void ClsMateriaalRecord::naarBytes(uint8_t* doel) const
{
    // Keeps padding bytes 13-15 zero.
    std::fill(doel, doel + Grootte, uint8_t(0));
    qToLittleEndian<uint32_t>(Id, doel);
    qToLittleEndian<uint32_t>(PadId, doel + 4);
    qToLittleEndian<uint32_t>(OmschrijvingId, doel + 8);
    // Written whole, so bits above bit 0 survive a round trip.
    doel[12] = Publiek;
    qToLittleEndian<int32_t>(Type, doel + 16);
    qToLittleEndian<uint32_t>(Gereserveerd, doel + 20);
}

std::array<uint8_t, ClsMateriaalRecord::Grootte> ClsMateriaalRecord::naarBytes() const
{
    std::array<uint8_t, Grootte> bytes{};
    naarBytes(bytes.data());
    return bytes;
}

ClsMateriaalRecord ClsMateriaalRecord::uitBytes(const uint8_t* bron)
{
    ClsMateriaalRecord m;
    m.Id = qFromLittleEndian<uint32_t>(bron);
    m.PadId = qFromLittleEndian<uint32_t>(bron + 4);
    m.OmschrijvingId = qFromLittleEndian<uint32_t>(bron + 8);
    m.Publiek = bron[12];
    m.Type = qFromLittleEndian<int32_t>(bron + 16);
    m.Gereserveerd = qFromLittleEndian<uint32_t>(bron + 20);
    return m;
}
