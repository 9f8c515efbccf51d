/*
 * Converts a relation record to and from its 72-byte stored form, and to text for the dump and for
 * display. Two templates hold the byte offset of each stored field, one for the plain words and
 * one for the dates, and both writing and reading run through them, so the two directions cannot
 * drift apart. The text side goes through the flag accessors of the record instead, and looks up
 * names by the number they return.
 */
#include "store/ClsRelatieRecord.h"

#include "util/Vertaal.h"

#include <QtEndian>

namespace {

QString Getal(uint32_t waarde)
{
    // The cast prints the word as signed: 4294967295 comes out as -1.
    return QString::number(int32_t(waarde));
}

QString DatumTekst(ClsDatum d)
{
    return d.AlsTekst(Numeriek, false, true);
}

// The eighteen words in stored order.
template <typename Record, typename Functie>
void VoorElkWoord(Record& r, Functie&& f)
{
    f(0, r.Persoon1Id);
    f(4, r.Persoon2Id);
    f(8, r.RelatieId);
    f(12, r.Vlaggen);
    f(20, r.PlaatsIdOndertrouwOfAangifteRegistratie);
    f(24, r.BronIdOndertrouwOfAangifteRegistratie);
    f(32, r.PlaatsIdAanvangRelatie);
    f(36, r.BronIdAanvangRelatie);
    f(44, r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract);
    f(48, r.BronIdKerkelijkHuwelijkOfSamenlevingscontract);
    f(56, r.PlaatsIdOntbintenis);
    f(60, r.RedenIdOntbintenis);
    f(64, r.BronIdOntbintenis);
    f(68, r.NotitieIdRelatie);
}

// Dates have their own type and so their own visitor. Its offsets 16, 28, 40 and 52 are the gaps
// VoorElkWoord leaves; a field missing from both would be neither written nor read.
template <typename Record, typename Functie>
void VoorElkeDatum(Record& r, Functie&& f)
{
    f(16, r.DatumOndertrouwOfAangifteRegistratie);
    f(28, r.DatumAanvangRelatie);
    f(40, r.DatumKerkelijkHuwelijkOfSamenlevingscontract);
    f(52, r.DatumOntbintenis);
}

} // namespace

void ClsRelatieRecord::Init(uint32_t relatieId)
{
    *this = ClsRelatieRecord();
    RelatieId = relatieId;
}

QString ClsRelatieRecord::FieldNames()
{
    return QStringLiteral(
        "Persoon1Id;Persoon2Id;RelatieId;Relatievorm;OntbintenisType;Kinderloos;"
        "DatumOndertrouwOfAangifteRegistratie;PlaatsIdOndertrouwOfAangifteRegistratie;"
        "BronIdOndertrouwOfAangifteRegistratie;DatumAanvangRelatie;PlaatsIdAanvangRelatie;BronIdAanvangRelatie;"
        "DatumKerkelijkHuwelijkOfSamenlevingscontract;PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract;"
        "BronIdKerkelijkHuwelijkOfSamenlevingscontract;DatumOntbintenis;PlaatsIdOntbintenis;RedenIdOntbintenis;"
        "BronIdOntbintenis;Gescheiden;NotitieIdRelatie;");
}

QString ClsRelatieRecord::FieldValues() const
{
    // The order must follow FieldNames, as only position ties a value to its name. The flag word
    // is split over four columns: 0x000A0002 gives Relatievorm 2, OntbintenisType 2, Kinderloos 0
    // and Gescheiden 1.
    const QString waarden[] = {
        Getal(Persoon1Id),
        Getal(Persoon2Id),
        Getal(RelatieId),
        QString::number(Relatievorm()),
        QString::number(OntbintenisType()),
        Kinderloos() ? QStringLiteral("1") : QStringLiteral("0"),
        DatumTekst(DatumOndertrouwOfAangifteRegistratie),
        Getal(PlaatsIdOndertrouwOfAangifteRegistratie),
        Getal(BronIdOndertrouwOfAangifteRegistratie),
        DatumTekst(DatumAanvangRelatie),
        Getal(PlaatsIdAanvangRelatie),
        Getal(BronIdAanvangRelatie),
        DatumTekst(DatumKerkelijkHuwelijkOfSamenlevingscontract),
        Getal(PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract),
        Getal(BronIdKerkelijkHuwelijkOfSamenlevingscontract),
        DatumTekst(DatumOntbintenis),
        Getal(PlaatsIdOntbintenis),
        Getal(RedenIdOntbintenis),
        Getal(BronIdOntbintenis),
        Beeindigd() ? QStringLiteral("1") : QStringLiteral("0"),
        Getal(NotitieIdRelatie),
    };
    QString regel;
    for (const QString& w : waarden)
        regel += w + u';';
    return regel;
}

QString ClsRelatieRecord::RelationFormName() const
{
    // Indexed by the values of Vorm, so the order here must follow that enum.
    static const char16_t* const namen[] = {u"Huwelijk", u"Geregistreerd partnerschap", u"Samenleven",
                                            u"Relatie", u"Geen relatie", u"Onbekende relatie"};
    const uint16_t vorm = Relatievorm();
    return vorm < std::size(namen) ? Vertaal(QString::fromUtf16(namen[vorm])) : QString();
}

QString ClsRelatieRecord::EndTypeName() const
{
    static const char16_t* const namen[] = {u"Onbekend", u"Uitgesproken", u"Geregistreerd"};
    // Two bits can hold 3, which has no name and gives an empty string.
    const uint32_t type = OntbintenisType();
    return type < std::size(namen) ? Vertaal(QString::fromUtf16(namen[type])) : QString();
}

// Needs room for 72 bytes at doel; the fourteen words and four dates together fill them all.
void ClsRelatieRecord::naarBytes(uint8_t* doel) const
{
    VoorElkWoord(*this, [doel](int offset, uint32_t w) { qToLittleEndian<uint32_t>(w, doel + offset); });
    VoorElkeDatum(*this, [doel](int offset, ClsDatum d) { qToLittleEndian<uint32_t>(d.waarde(), doel + offset); });
}

std::array<uint8_t, ClsRelatieRecord::Grootte> ClsRelatieRecord::naarBytes() const
{
    std::array<uint8_t, Grootte> bytes{};
    naarBytes(bytes.data());
    return bytes;
}

ClsRelatieRecord ClsRelatieRecord::uitBytes(const uint8_t* bron)
{
    ClsRelatieRecord r;
    // The flag word is taken whole, so bits without an accessor survive reading and writing back.
    VoorElkWoord(r, [bron](int offset, uint32_t& w) { w = qFromLittleEndian<uint32_t>(bron + offset); });
    VoorElkeDatum(r, [bron](int offset, ClsDatum& d) { d.zetWaarde(qFromLittleEndian<uint32_t>(bron + offset)); });
    return r;
}
