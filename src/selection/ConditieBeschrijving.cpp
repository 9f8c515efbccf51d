/*
 * Builds the one-line text of a stored rule. ConditieBeschrijving picks the branch by the kind of
 * record; a field rule is then assembled from left to right as group, field, operator, value and
 * options. Captions and value words come from ClsSelectieVocabulaire, and each part brings its own
 * trailing space, so the next can be appended directly.
 */
#include "selection/ConditieBeschrijving.h"

#include "selection/ClsSelectieVocabulaire.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace {

// Rows of this kind are the groups; the valueType of such a row is the kind under which the fields
// of that group are listed.
constexpr int32_t GroepenKind = 3;

// The field's caption in the group's own field list, so that a field that shares its id
// with a group or with a field of another group reads as the user chose it.
QString veldCaption(const ClsSelectieVocabulaire& vocabulaire, int32_t rubriek, int32_t veld)
{
    // Two steps: the group row gives the kind of its fields, and the field is sought within that
    // kind. If either is missing, the first row with the id supplies the caption, whatever its
    // kind.
    if (const RuleVocabularyEntry* groep = vocabulaire.ZoekOpKindEnId(GroepenKind, rubriek))
        if (const RuleVocabularyEntry* rij = vocabulaire.ZoekOpKindEnId(groep->valueType, veld))
            return rij->caption;
    return vocabulaire.CaptionOf(veld);
}

// Each known operator ends in a space, ready for the value. An unknown id gives an empty string,
// so the value then follows the field name directly.
QString operatorWoord(int32_t operatorId)
{
    const auto woord = [](const char16_t* w) { return Vertaal(QString::fromUtf16(w)) + u' '; };
    switch (operatorId) {
    case -1999: return woord(u"nee");
    case -1998: return woord(u"ja");
    case -1997: return u"= "_s;
    case -1996: return u"<> "_s;
    case -1995: return u"> "_s;
    case -1994: return u">= "_s;
    case -1993: return u"< "_s;
    case -1992: return u"<= "_s;
    case -1991:
    case -1982: return woord(u"bevat");
    case -1990:
    case -1981: return woord(u"bevat geen");
    case -1989: return woord(u"leeg");
    case -1988: return woord(u"niet leeg");
    case -1986: return woord(u"begint met");
    case -1985: return woord(u"begint niet met");
    case -1984: return woord(u"eindigt op");
    case -1983: return woord(u"eindigt niet op");
    case -1980: return woord(u"bevat alle");
    case -1979: return woord(u"bevat reeks");
    default: return QString();
    }
}

} // namespace

QString beschrijving(const ClsConditie& conditie)
{
    const ClsSelectieVocabulaire& vocabulaire = ClsSelectieVocabulaire::Instance();
    QString tekst = Vertaal(vocabulaire.CaptionOf(conditie.Rubriek)) + u": "_s;
    tekst += Vertaal(veldCaption(vocabulaire, conditie.Rubriek, conditie.Veld)).toLower() + u' ';
    const int32_t op = conditie.Operator();
    tekst += operatorWoord(op);
    // Yes, no, empty and not empty are complete without a value; printing one would add a
    // meaningless number.
    if (op != -1999 && op != -1998 && op != -1989 && op != -1988) {
        const QString waarde = conditie.Waarde();
        // A text value takes precedence and is quoted. Without one, the number in TweedeWaarde is
        // worded according to the field: field 46 with 1 reads "man".
        if (!waarde.isEmpty())
            tekst += u'"' + waarde + u"\" "_s;
        else
            tekst += ClsSelectieVocabulaire::ValueText(conditie.Veld, int32_t(conditie.TweedeWaarde));
    }
    QStringList opties;
    if (conditie.Hoofdlettergevoelig())
        opties << Vertaal(u"hlg"_s);
    if (conditie.HeelWoord())
        opties << Vertaal(u"hw"_s);
    if (conditie.Combineer())
        opties << Vertaal(u"gc"_s);
    if (!opties.isEmpty())
        tekst += u'[' + opties.join(u", "_s) + u']';
    return tekst;
}

QString ConditieBeschrijving(const ClsConditieRecord& conditie)
{
    switch (ConditieSoort(conditie)) {
    case ClsConditieRecord::Persoonconditie: return conditie.ConditiePersoon.beschrijving();
    case ClsConditieRecord::Veldconditie: return beschrijving(conditie.Conditie);
    default: return u"Onbekend"_s;
    }
}
