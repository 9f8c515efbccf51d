#include "ui/person/NsDatuminvoer.h"

#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace NsDatuminvoer {

namespace {

// Whether the year of a date with a day or a month was typed with one or two digits ("12-1",
// "3-4-17"): read as it stands that is the year 1 or 17, which is seldom what was meant, so
// it is asked about as a text read in part is. A year typed alone, or with more digits
// ("3-4-0017"), is taken as typed.
bool heeftKortJaar(const QString& tekst, const ClsDatum& datum)
{
    const bool dagOfMaand = (datum.dag() >= 1 && datum.dag() <= 31) || (datum.maand() >= 1 && datum.maand() <= 12);
    if (!dagOfMaand || datum.jaar() >= 100)
        return false;
    QStringList woorden;
    ClsDatum::SplitsDatumtekst(tekst, woorden);
    // Day, month and year written together: the year is what follows the first four digits.
    if (woorden.size() == 1 && woorden.front().size() > 4)
        woorden = QStringList{woorden.front().mid(4)};
    for (const QString& woord : std::as_const(woorden)) {
        bool getal = false;
        if (woord.size() > 2 && woord.toInt(&getal) == datum.jaar() && getal)
            return false;
    }
    return true;
}

} // namespace

std::optional<ClsDatum> LeesGetypt(const QString& tekst, Veld veld, const ClsDatum& stond)
{
    ClsDatum datum;
    Datumlezing lezing = datum.LeesGetypt(tekst, true);
    if (lezing == Datumlezing::Geheel && heeftKortJaar(tekst, datum))
        lezing = Datumlezing::Deels;
    switch (lezing) {
    case Datumlezing::Leeg: return ClsDatum();
    case Datumlezing::Geheel: return datum;
    case Datumlezing::Deels:
        if (AskYesNo(Vertaal(u"De datum '"_s) + tekst + Vertaal(u"' is gelezen als "_s) + datum.AlsTekst()
                     + Vertaal(u"; klopt dat?"_s))
            == 1)
            return datum;
        return std::nullopt;
    case Datumlezing::Geen: break;
    }
    // The consequence said is the one that holds: only a stored date "stood" there.
    QString gevolg;
    if (veld == Veld::Invoer)
        gevolg = Vertaal(u"' kan niet gelezen worden; er is nog niets opgeslagen: verbeter de datum of maak het veld leeg."_s);
    else if (stond.isLeeg())
        gevolg = Vertaal(u"' kan niet gelezen worden; er is geen datum opgeslagen."_s);
    else
        gevolg = Vertaal(u"' kan niet gelezen worden; de datum die er stond is niet gewijzigd."_s);
    ShowError(Vertaal(u"De datum '"_s) + tekst + gevolg);
    return std::nullopt;
}

} // namespace NsDatuminvoer
