#include "ui/person/NsDatuminvoer.h"

#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace NsDatuminvoer {

std::optional<ClsDatum> LeesGetypt(const QString& tekst)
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
    ShowError(Vertaal(u"De datum '"_s) + tekst
              + Vertaal(u"' kan niet gelezen worden; de datum die er stond is niet gewijzigd."_s));
    return std::nullopt;
}

} // namespace NsDatuminvoer
