/*
 * Gives a fact record its display text, its comparisons and its byte form. The kind in Soort
 * decides which id fields count and which text table each id is looked up in. The texts hold no
 * words of their own: ids are resolved through the context, and without one the result is empty,
 * except for the fixed kind names and the period. naarBytes and uitBytes share one little-endian
 * layout and must change together.
 */
#include "store/ClsFeitRecord.h"

#include "platform/NsWindows1252.h"
#include "store/ClsStamboomContext.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// The text table of WaardeId for the kinds 4 to 10.
bool WaardeTabel(int32_t soort, Teksttabel& tabel)
{
    // On false tabel is left as it was, so AlsTekst, which passes it uninitialised, reads it only
    // after true. Categorie is absent: its WaardeId is the kind's own name, given by SoortNaam,
    // and AlsTekst yields empty text for it.
    switch (soort) {
    case ClsFeitRecord::Functie: tabel = Teksttabel::Functie; return true;
    case ClsFeitRecord::Heerlijkheid: tabel = Teksttabel::Heerlijkheid; return true;
    case ClsFeitRecord::Onderscheiding: tabel = Teksttabel::Onderscheiding; return true;
    case ClsFeitRecord::Opleiding: tabel = Teksttabel::Opleiding; return true;
    case ClsFeitRecord::Predikaat: tabel = Teksttabel::Predikaat; return true;
    case ClsFeitRecord::Titel: tabel = Teksttabel::Titel; return true;
    case ClsFeitRecord::Vermelding: tabel = Teksttabel::Vermeld; return true;
    default: return false;
    }
}

QString AlsHtml(const QString& tekst)
{
    return Nsstringtool::TextToHtml(tekst, 0, true, true);
}

qsizetype PostcodeLengte(const uint8_t* postcode)
{
    // Bounded search, as uitBytes takes the field over without demanding a closing zero. A field
    // with no zero in it counts at its full length.
    const uint8_t* einde = std::find(postcode, postcode + ClsFeitRecord::PostcodeGrootte, uint8_t(0));
    return einde - postcode;
}

} // namespace

QString ClsFeitRecord::postcodeTekst() const
{
    return NsWindows1252::naarUtf16(
        QByteArrayView(reinterpret_cast<const char*>(Postcode), PostcodeLengte(Postcode)));
}

void ClsFeitRecord::zetPostcode(const QString& postcode)
{
    QByteArray smal = NsWindows1252::vanUtf16(postcode);
    // Readers stop at the first zero, so text behind an embedded one would be stored yet not shown
    // or compared.
    const qsizetype nul = smal.indexOf('\0');
    if (nul >= 0)
        smal.truncate(nul);
    // Clears the tail too: naarBytes writes the whole field, and a shorter code would otherwise
    // leave the end of the old one in it.
    std::fill(std::begin(Postcode), std::end(Postcode), uint8_t(0));
    // Keeps the last byte zero; a longer code is cut without notice. Windows-1252 has one byte per
    // character, so the cut does not split one.
    const qsizetype lengte = std::min<qsizetype>(smal.size(), PostcodeGrootte - 1);
    std::memcpy(Postcode, smal.constData(), size_t(lengte));
}

QString ClsFeitRecord::SoortNaam(const ClsStamboomContext* context) const
{
    switch (Soort) {
    case Adres: return Vertaal(QStringLiteral("Adres"));
    case Beroep: return Vertaal(QStringLiteral("Beroep"));
    case Religie: return Vertaal(QStringLiteral("Religie"));
    case Categorie:
        return context != nullptr ? context->geefTekst(Teksttabel::Categorie, WaardeId, false) : QString();
    case Functie: return Vertaal(QStringLiteral("Functie"));
    case Heerlijkheid: return Vertaal(QStringLiteral("Heerlijkheid"));
    case Onderscheiding: return Vertaal(QStringLiteral("Onderscheiding"));
    case Opleiding: return Vertaal(QStringLiteral("Opleiding"));
    case Predikaat: return Vertaal(QStringLiteral("Predikaat"));
    case Titel: return Vertaal(QStringLiteral("Titel"));
    case Vermelding: return Vertaal(QStringLiteral("Vermelding"));
    default: return QString();
    }
}

QString ClsFeitRecord::JaarTekst(uint32_t gepakteDatum)
{
    // The qualifier sign comes before the minus: the year 50 before Christ ends in "-50".
    ClsDatum d;
    d.zetWaarde(gepakteDatum);
    return d.KwalificatieTeken() + (d.voorChristus() ? QStringLiteral("-") : QString()) + QString::number(d.jaar());
}

QString ClsFeitRecord::PeriodeTekst() const
{
    const bool begin = !DatumBegin.isLeeg();
    const bool eind = !DatumEind.isLeeg();
    if (begin && eind) {
        // Two dates in 1850 give one year, 1850 and 1855 give "1850 - 1855". The era is compared
        // as well, else 50 before and 50 after Christ would merge. When merged, the qualifier of
        // the end date is not shown.
        if (DatumBegin.jaar() == DatumEind.jaar() && DatumBegin.voorChristus() == DatumEind.voorChristus())
            return JaarTekst(DatumBegin.waarde());
        return JaarTekst(DatumBegin.waarde()) + QStringLiteral(" - ") + JaarTekst(DatumEind.waarde());
    }
    if (begin)
        return Vertaal(QStringLiteral("vanaf")) + u' ' + JaarTekst(DatumBegin.waarde());
    if (eind)
        return Vertaal(QStringLiteral("tot")) + u' ' + JaarTekst(DatumEind.waarde());
    return QString();
}

QString ClsFeitRecord::AlsTekst(const ClsStamboomContext* context) const
{
    if (context == nullptr)
        return QString();
    QString tekst;
    Teksttabel tabel;
    if (Soort == Adres) {
        // Only filled parts enter the list, so an address with just a street and a country reads
        // "street, country" without stray commas. For this kind WaardeId is the street.
        QStringList delen;
        if (WaardeId != 0)
            delen << context->geefTekst(Teksttabel::Straat, WaardeId, false);
        if (Postcode[0] != 0)
            delen << postcodeTekst();
        if (PlaatsId != 0)
            delen << context->geefTekst(Teksttabel::Plaats, PlaatsId, false);
        if (LandId != 0)
            delen << context->geefTekst(Teksttabel::Land, LandId, false);
        tekst = delen.join(QStringLiteral(", "));
    } else if (Soort == Beroep) {
        // Beroep and Religie have id fields of their own; WaardeId plays no part in their text.
        tekst = context->geefTekst(Teksttabel::Beroep, BeroepId, false);
    } else if (Soort == Religie) {
        tekst = context->geefTekst(Teksttabel::Religie, ReligieId, false);
    } else if (WaardeTabel(Soort, tabel)) {
        tekst = context->geefTekst(tabel, WaardeId, false);
    }
    return AlsHtml(tekst);
}

QString ClsFeitRecord::BronOmschrijving(const ClsStamboomContext* context) const
{
    if (context == nullptr || BronId == 0)
        return QString();
    QString tekst = context->geefTekst(Teksttabel::Bron, BronId, false);
    // Works on the string in place, on the plain text, before the conversion to HTML.
    Nsstringtool::MarkLinks(tekst);
    return AlsHtml(tekst);
}

QString ClsFeitRecord::NotitieTekst(const ClsStamboomContext* context) const
{
    if (context == nullptr || NotitieId == 0)
        return QString();
    QString tekst = context->geefTekst(Teksttabel::Notitie, NotitieId, false);
    Nsstringtool::MarkLinks(tekst);
    return AlsHtml(tekst);
}

bool ClsFeitRecord::OokToevoegenMogelijk() const
{
    return Soort == Adres || Soort == Beroep || Soort == Religie || Soort == Heerlijkheid || Soort == Opleiding;
}

bool ClsFeitRecord::IsGelijk(const ClsFeitRecord& ander) const
{
    // Id and Gereserveerd are left out: this asks whether two records state the same fact. The
    // lengths are compared first, which keeps std::equal within both fields, and bytes behind the
    // first zero do not count.
    const qsizetype lengte = PostcodeLengte(Postcode);
    return Soort == ander.Soort && DatumBegin == ander.DatumBegin && lengte == PostcodeLengte(ander.Postcode)
        && std::equal(Postcode, Postcode + lengte, ander.Postcode) && DatumEind == ander.DatumEind
        && BronId == ander.BronId && WaardeId == ander.WaardeId && PlaatsId == ander.PlaatsId
        && LandId == ander.LandId && BeroepId == ander.BeroepId && ReligieId == ander.ReligieId
        && NotitieId == ander.NotitieId;
}

bool ClsFeitRecord::ZelfdeInhoud(const ClsFeitRecord& a, const ClsFeitRecord& b)
{
    // Stricter than IsGelijk: Id and Gereserveerd count too, and dates are compared by packed
    // value. Postcode bytes behind the first zero are still ignored.
    if (a.Id != b.Id || a.Soort != b.Soort || a.DatumBegin.waarde() != b.DatumBegin.waarde())
        return false;
    const qsizetype lengte = PostcodeLengte(a.Postcode);
    if (lengte != PostcodeLengte(b.Postcode) || !std::equal(a.Postcode, a.Postcode + lengte, b.Postcode))
        return false;
    return a.Gereserveerd == b.Gereserveerd && a.DatumEind.waarde() == b.DatumEind.waarde() && a.BronId == b.BronId
        && a.WaardeId == b.WaardeId && a.PlaatsId == b.PlaatsId && a.LandId == b.LandId && a.BeroepId == b.BeroepId
        && a.ReligieId == b.ReligieId && a.NotitieId == b.NotitieId;
}

void ClsFeitRecord::kopieerGegevens(const ClsFeitRecord& bron)
{
    // The assignment overwrites every field, so the record's own identity is set aside first and
    // put back after it.
    const uint32_t id = Id;
    const uint32_t gereserveerd = Gereserveerd;
    *this = bron;
    Id = id;
    Gereserveerd = gereserveerd;
}

bool ClsFeitRecord::BestaatBijPersonen(const std::vector<uint32_t>& persoonIds,
                                       const ClsStamboomContext* context) const
{
    if (context == nullptr)
        return false;
    for (const uint32_t persoonId : persoonIds) {
        for (const ClsFeitRecord& feit : context->feitenVanPersoon(persoonId)) {
            // The record's own Id is skipped, or a fact already linked to one of these persons
            // would match itself. A fact with another Id and equal content is enough; an empty
            // list gives false.
            if (feit.Id != Id && IsGelijk(feit))
                return true;
        }
    }
    return false;
}

void ClsFeitRecord::naarBytes(uint8_t* d) const
{
    // The caller provides Grootte writable bytes. Bytes that no field covers come out as zero, so
    // equal fields give equal output.
    std::fill(d, d + Grootte, uint8_t(0));
    qToLittleEndian<uint32_t>(Id, d);
    qToLittleEndian<int32_t>(Soort, d + 4);
    qToLittleEndian<uint32_t>(DatumBegin.waarde(), d + 8);
    std::copy(std::begin(Postcode), std::end(Postcode), d + 12);
    qToLittleEndian<uint32_t>(Gereserveerd, d + 28);
    qToLittleEndian<uint32_t>(DatumEind.waarde(), d + 32);
    // Seven ids in a row from offset 36: BronId at 36, WaardeId at 40, up to NotitieId at 60.
    const uint32_t ids[] = {BronId, WaardeId, PlaatsId, LandId, BeroepId, ReligieId, NotitieId};
    for (size_t i = 0; i < std::size(ids); ++i)
        qToLittleEndian<uint32_t>(ids[i], d + 36 + 4 * i);
}

std::array<uint8_t, ClsFeitRecord::Grootte> ClsFeitRecord::naarBytes() const
{
    std::array<uint8_t, Grootte> bytes{};
    naarBytes(bytes.data());
    return bytes;
}

ClsFeitRecord ClsFeitRecord::uitBytes(const uint8_t* b)
{
    // Nothing is validated: an unknown Soort is kept and later gives empty texts. The postcode is
    // copied with its tail, so writing the record back reproduces it.
    ClsFeitRecord f;
    f.Id = qFromLittleEndian<uint32_t>(b);
    f.Soort = qFromLittleEndian<int32_t>(b + 4);
    f.DatumBegin.zetWaarde(qFromLittleEndian<uint32_t>(b + 8));
    std::copy(b + 12, b + 28, f.Postcode);
    f.Gereserveerd = qFromLittleEndian<uint32_t>(b + 28);
    f.DatumEind.zetWaarde(qFromLittleEndian<uint32_t>(b + 32));
    // Same order as the list in naarBytes; a swap in only one of them would exchange ids without
    // any error.
    uint32_t* const ids[] = {&f.BronId, &f.WaardeId, &f.PlaatsId, &f.LandId, &f.BeroepId, &f.ReligieId, &f.NotitieId};
    for (size_t i = 0; i < std::size(ids); ++i)
        *ids[i] = qFromLittleEndian<uint32_t>(b + 36 + 4 * i);
    return f;
}
