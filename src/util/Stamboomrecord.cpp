/*
 * Converts the head record of a tree file and its GUID to and from stored bytes. naarBytes and
 * uitBytes mirror each other offset by offset, so a change to one needs the same change in the
 * other and in the asserts of the header. stamboomId is copied as raw bytes, because the GUID
 * functions have already put it in its stored order.
 */
#include "util/Stamboomrecord.h"

#include <QtEndian>
#include <algorithm>

void Stamboomrecord::zetTestversie(bool aan)
{
    // Touches its own bit only, so unknown flags survive reading, changing and writing.
    vlaggen = aan ? (vlaggen | VlagTestversie) : (vlaggen & ~VlagTestversie);
}

void Stamboomrecord::zetRcVersie(bool aan)
{
    vlaggen = aan ? (vlaggen | VlagRcVersie) : (vlaggen & ~VlagRcVersie);
}

std::array<uint8_t, Stamboomrecord::Grootte> Stamboomrecord::naarBytes() const
{
    std::array<uint8_t, Grootte> bytes{};
    qToLittleEndian<uint32_t>(versiestempel, bytes.data());
    qToLittleEndian<uint32_t>(gereserveerd, bytes.data() + 4);
    std::copy(stamboomId.begin(), stamboomId.end(), bytes.begin() + 8);
    qToLittleEndian<uint32_t>(vlaggen, bytes.data() + 24);
    qToLittleEndian<uint32_t>(programmaversie, bytes.data() + 28);
    qToLittleEndian<uint32_t>(aantalPersonen, bytes.data() + 32);
    return bytes;
}

// Accepts any content: whether the bytes are such a record at all is told by isHuidigeIndeling on
// the stamp.
Stamboomrecord Stamboomrecord::uitBytes(const std::array<uint8_t, Grootte>& bytes)
{
    Stamboomrecord record;
    record.versiestempel = qFromLittleEndian<uint32_t>(bytes.data());
    record.gereserveerd = qFromLittleEndian<uint32_t>(bytes.data() + 4);
    std::copy(bytes.begin() + 8, bytes.begin() + 24, record.stamboomId.begin());
    record.vlaggen = qFromLittleEndian<uint32_t>(bytes.data() + 24);
    record.programmaversie = qFromLittleEndian<uint32_t>(bytes.data() + 28);
    record.aantalPersonen = qFromLittleEndian<uint32_t>(bytes.data() + 32);
    return record;
}

// The stamp becomes 0, which isHuidigeIndeling does not accept, so it has to be set before the
// record can pass as a current one.
void StamboomKopInit(Stamboomrecord& record)
{
    record.versiestempel = 0;
    record.gereserveerd = 0;
    record.vlaggen = 0;
    record.programmaversie = 0;
    record.aantalPersonen = 0;
}

std::array<uint8_t, 16> GuidNaarWindowsBytes(const QUuid& guid)
{
    std::array<uint8_t, 16> bytes{};
    // A first value of 0x00112233 is stored as 33 22 11 00, whatever the byte order of the
    // machine.
    qToLittleEndian<uint32_t>(guid.data1, bytes.data());
    qToLittleEndian<uint16_t>(guid.data2, bytes.data() + 4);
    qToLittleEndian<uint16_t>(guid.data3, bytes.data() + 6);
    std::copy(std::begin(guid.data4), std::end(guid.data4), bytes.begin() + 8);
    return bytes;
}

QUuid GuidUitWindowsBytes(const std::array<uint8_t, 16>& bytes)
{
    const uint8_t* d = bytes.data();
    return QUuid(qFromLittleEndian<uint32_t>(d), qFromLittleEndian<uint16_t>(d + 4),
                 qFromLittleEndian<uint16_t>(d + 6), d[8], d[9], d[10], d[11], d[12], d[13],
                 d[14], d[15]);
}

std::array<uint8_t, 16> NieuweStamboomId()
{
    return GuidNaarWindowsBytes(QUuid::createUuid());
}
