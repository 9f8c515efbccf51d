/*
 * Moves a condition's value between QString and its fixed UTF-16 array, and builds the two kinds
 * of group rule.
 */
#include "database/ClsConditieRecord.h"

#include <algorithm>

QString ClsConditie::Waarde() const
{
    // The terminator may be missing in a damaged record; the field is read no further.
    const char16_t* einde = std::find(std::begin(WaardeTekst), std::end(WaardeTekst), u'\0');
    return QString::fromUtf16(WaardeTekst, einde - std::begin(WaardeTekst));
}

void ClsConditie::zetWaarde(const QString& tekst)
{
    // Cleared whole first, since the record is stored as its memory image: no rest of a longer old
    // value may stay behind the new one.
    std::fill(std::begin(WaardeTekst), std::end(WaardeTekst), u'\0');
    // A text of 70 units keeps 64, so the last of the 65 stays zero.
    const qsizetype n = std::min<qsizetype>(tekst.size(), MaximaleWaardelengte);
    std::copy_n(reinterpret_cast<const char16_t*>(tekst.utf16()), n, WaardeTekst);
}

ClsConditieRecord ClsConditieRecord::ClsConditieRecordVeld(int32_t groepId, const ClsConditie& conditie)
{
    ClsConditieRecord r(groepId, 0);
    r.Soort = Veldconditie;
    r.Conditie = conditie;
    return r;
}

ClsConditieRecord ClsConditieRecord::ClsConditieRecordPersoon(int32_t groepId, int32_t persoonId, const ClsConditiePersoon& persoon)
{
    ClsConditieRecord r(groepId, persoonId);
    r.Soort = Persoonconditie;
    r.ConditiePersoon = persoon;
    return r;
}
