/*
 * Builds the GEDCOM text of a packed date from its parts. GedcomDateText either writes what is
 * stored or, with standardOnly, first lets isStandaard decide whether the date can be expressed.
 * GedcomDateFallbackText is meant for a refused date: it clears the unusable parts in its own copy
 * and then uses the same composer.
 */
#include "gedcom/GedcomDatum.h"

#include <QStringList>

#include <array>

namespace {

bool isEchteDag(int dag)
{
    return dag >= 1 && dag <= 31;
}

bool isEchteMaand(int maand)
{
    return maand >= 1 && maand <= 12;
}

// A standard text needs a month for its day, and a real year; a day or month that is
// undetermined, absent or out of range is left out of it.
bool isStandaard(ClsDatum datum)
{
    const int dag = datum.dag();
    const int maand = datum.maand();
    // An unknown month passes only together with an unknown day; month 0 is refused whatever the
    // day is.
    if (maand == 0 || (maand == ClsDatum::OnbekendeMaand && dag != ClsDatum::OnbekendeDag))
        return false;
    if (datum.jaar() >= ClsDatum::LaatsteJaar)
        return false;
    // "5 1900" is no GEDCOM date.
    return !isEchteDag(dag) || isEchteMaand(maand);
}

}

QString GedcomMonthWord(int maand, bool hasDay)
{
    static const std::array<const char16_t*, 12> woorden = {
        u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC",
    };
    // The check keeps the index within 0 to 11: month 3 takes element 2, "MAR".
    if (isEchteMaand(maand))
        return QString::fromUtf16(woorden[static_cast<std::size_t>(maand - 1)]);
    switch (maand) {
    case 0:
        return QStringLiteral("0");
    case ClsDatum::GeenMaand:
        return hasDay ? QStringLiteral("EMPTY") : QString();
    default:
        return QStringLiteral("UNKNOWN");
    }
}

bool GedcomDateText(ClsDatum datum, bool standardOnly, QString& tekst)
{
    QStringList delen;
    switch (datum.kwalificatie()) {
    case DatumKwalificatie::Voor:
        delen.append(QStringLiteral("BEF"));
        break;
    case DatumKwalificatie::Omstreeks:
        delen.append(QStringLiteral("ABT"));
        break;
    case DatumKwalificatie::Na:
        delen.append(QStringLiteral("AFT"));
        break;
    case DatumKwalificatie::Exact:
        break;
    }

    // A refusal leaves the caller's tekst as it was, since that is assigned only once all parts
    // are known.
    if (standardOnly && !isStandaard(datum))
        return false;

    const int dag = datum.dag();
    const int maand = datum.maand();
    const bool heeftDag = isEchteDag(dag);
    // The extended text also writes a stored day 0 as "0"; the standard text leaves it out.
    if (standardOnly ? heeftDag : dag <= 31)
        delen.append(QString::number(dag));

    // Passing heeftDag matters for GeenMaand: day 5 in 1900 gives "5 EMPTY 1900", but day 0 gives
    // "0 1900".
    const QString woord = GedcomMonthWord(maand, heeftDag);
    if (!woord.isEmpty() && (!standardOnly || isEchteMaand(maand)))
        delen.append(woord);

    delen.append(QString::number(datum.jaar()));
    tekst = delen.join(u' ');
    if (datum.voorChristus())
        tekst += QStringLiteral(" BC");
    return true;
}

bool GedcomDateFallbackText(ClsDatum datum, QString& tekst)
{
    const int jaar = datum.jaar();
    if (jaar == ClsDatum::OnbekendJaar || jaar == ClsDatum::GeenJaar)
        return false;
    ClsDatum benadering(datum.waarde(), true);
    // Without a real month the day has to go too: day 5 of an unknown month in 1900 becomes
    // "1900".
    if (!isEchteMaand(benadering.maand())) {
        benadering.zetMaand(ClsDatum::GeenMaand);
        benadering.zetDag(ClsDatum::GeenDag);
    }
    // Here a real month may remain: day 0 of March 1900 becomes "MAR 1900".
    if (!isEchteDag(benadering.dag()))
        benadering.zetDag(ClsDatum::GeenDag);
    return GedcomDateText(benadering, false, tekst);
}
