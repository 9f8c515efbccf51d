/*
 * Converts a rule record to and from its stored bytes, field by field at fixed offsets, so the
 * result does not depend on the machine's byte order. The writer and uitBytes must keep the same
 * offsets: those of the field condition count from byte 16, those of the person part from the
 * record's start. The caller provides Grootte bytes at the pointer.
 */
#include "store/ClsConditieRecord.h"

#include <QtEndian>
#include <algorithm>

void ClsConditieRecord::naarBytes(uint8_t* doel) const
{
    // Must come first: the writes below skip bytes 13-15 and stop at the text's terminator, so
    // those zeros come from here.
    std::fill(doel, doel + Grootte, uint8_t(0));
    qToLittleEndian<int32_t>(GroepId, doel);
    qToLittleEndian<int32_t>(PersoonId, doel + 4);
    qToLittleEndian<int32_t>(Id, doel + 8);
    doel[12] = Soort;
    uint8_t* c = doel + 16;
    qToLittleEndian<int32_t>(Conditie.Rubriek, c);
    qToLittleEndian<int32_t>(Conditie.Veld, c + 4);
    qToLittleEndian<int16_t>(Conditie.OperatorId, c + 8);
    // Up to the terminator; what follows it carries nothing and is written as zero.
    for (int i = 0; i < ClsConditie::MaximaleWaardelengte + 1 && Conditie.WaardeTekst[i] != u'\0'; ++i)
        qToLittleEndian<uint16_t>(uint16_t(Conditie.WaardeTekst[i]), c + 10 + 2 * i);
    // The 65 text units of two bytes fill c + 10 up to c + 140, where the value word begins.
    qToLittleEndian<uint32_t>(Conditie.TweedeWaarde, c + 140);
    qToLittleEndian<uint32_t>(Conditie.Opties, c + 144);
    qToLittleEndian<uint32_t>(ConditiePersoon.Samenstelling, doel + 164);
    qToLittleEndian<int32_t>(ConditiePersoon.Graad, doel + 168);
}

std::array<uint8_t, ClsConditieRecord::Grootte> ClsConditieRecord::naarBytes() const
{
    std::array<uint8_t, Grootte> bytes{};
    naarBytes(bytes.data());
    return bytes;
}

ClsConditieRecord ClsConditieRecord::uitBytes(const uint8_t* bron)
{
    ClsConditieRecord r;
    r.GroepId = qFromLittleEndian<int32_t>(bron);
    r.PersoonId = qFromLittleEndian<int32_t>(bron + 4);
    r.Id = qFromLittleEndian<int32_t>(bron + 8);
    r.Soort = bron[12];
    // Bytes 13-15 are not read; gereserveerd keeps the zeros of a new record.
    const uint8_t* c = bron + 16;
    r.Conditie.Rubriek = qFromLittleEndian<int32_t>(c);
    r.Conditie.Veld = qFromLittleEndian<int32_t>(c + 4);
    r.Conditie.OperatorId = qFromLittleEndian<int16_t>(c + 8);
    for (int i = 0; i < ClsConditie::MaximaleWaardelengte + 1; ++i)
        r.Conditie.WaardeTekst[i] = char16_t(qFromLittleEndian<uint16_t>(c + 10 + 2 * i));
    // A stored text always ends inside its field.
    r.Conditie.WaardeTekst[ClsConditie::MaximaleWaardelengte] = u'\0';
    r.Conditie.TweedeWaarde = qFromLittleEndian<uint32_t>(c + 140);
    r.Conditie.Opties = qFromLittleEndian<uint32_t>(c + 144);
    r.ConditiePersoon.Samenstelling = qFromLittleEndian<uint32_t>(bron + 164);
    r.ConditiePersoon.Graad = qFromLittleEndian<int32_t>(bron + 168);
    return r;
}
