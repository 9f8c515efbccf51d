#include "ui/person/NsDatuminvoer.h"

#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace NsDatuminvoer {

std::optional<ClsDatum> LeesGetypt(const QString& tekst, Veld veld, const ClsDatum& stond)
{
    ClsDatum datum;
    switch (datum.LeesGetypt(tekst, true)) {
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
