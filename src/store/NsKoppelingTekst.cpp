/*
 * Writes the fields of a person link as text, once as a labelled line and once as a
 * semicolon-separated row under a matching header.
 */
#include "store/NsKoppelingTekst.h"

namespace {

QString Getal(int32_t waarde)
{
    return QString::number(waarde);
}

} // namespace

namespace NsKoppelingTekst {

QString AlsTekst(const ClsKoppelingRecord& k)
{
    return QStringLiteral("Persoon 1: ") + Getal(int32_t(k.Persoon1Id)) + QStringLiteral(", Persoon 2: ")
        + Getal(int32_t(k.Persoon2Id)) + QStringLiteral(", RelatieId: ") + Getal(int32_t(k.RelatieId))
        + QStringLiteral(", Koppelingrol: ") + Getal(k.KoppelingRol) + QStringLiteral(", Koppelingsoort: ")
        + Getal(k.Koppelingsoort) + QStringLiteral(", Zekerheid: ") + Getal(k.Zekerheid)
        + QStringLiteral(", Volgorde: ") + Getal(k.Volgorde);
}

QString FieldNames()
{
    return QStringLiteral("Persoon1Id;Persoon2Id;RelatieId;KoppelingRol;Zekerheid;Koppelingsoort;Volgorde;");
}

QString FieldValues(const ClsKoppelingRecord& k)
{
    QString regel;
    // The order must stay that of FieldNames, certainty before kind, or values land under the
    // wrong heading. Each value is followed by a semicolon, the last too: persons 5 and 7 with
    // role 1 and zeros elsewhere give "5;7;0;1;0;0;0;".
    for (const int32_t w : {int32_t(k.Persoon1Id), int32_t(k.Persoon2Id), int32_t(k.RelatieId),
                            int32_t(k.KoppelingRol), k.Zekerheid, k.Koppelingsoort, k.Volgorde})
        regel += Getal(w) + u';';
    return regel;
}

} // namespace NsKoppelingTekst
