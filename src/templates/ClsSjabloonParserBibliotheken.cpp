// The run-time side of _USES, the sort token that has no run-time effect, translated
// template text and characters by their code.

#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace {

enum : int32_t {
    Sort = 97,
    Tran = 368,
    Uses = 371,
    Unicode = 577,
};

}

int32_t ClsSjabloonParser::voerBibliotheekUit(Aanroep& a)
{
    switch (a.id) {
    case Sort: return -1;
    case Uses:
        // The name is this token's own; what the preprocessor found is the value.
        if (!a.parameters.empty())
            a.parameters.erase(a.parameters.begin());
        if (!BibliotheekResultaten.empty()) {
            a.getal = BibliotheekResultaten.front();
            BibliotheekResultaten.pop_front();
        }
        return 0;
    case Unicode: {
        int32_t n = 0;
        if (!a.parameters.empty())
            EvalueerParameters(a.parameters, n);
        const char16_t code = static_cast<char16_t>(static_cast<uint32_t>(n) & 0xFFFFu);
        // A null or a lone surrogate would be lost or break the output file.
        a.tekst = QString(QChar(code == 0 || QChar::isSurrogate(code) ? char16_t(0xFFFD) : code));
        a.parameters.clear();
        a.waardetype = 3;
        return 0;
    }
    case Tran: {
        a.escape = false;
        const QString tekst = a.parameters.empty() ? QString() : Vertaal(a.parameters.front().Tekst);
        if (tekst.isEmpty()) {
            Melding(u"Bestand  is niet geopend."_s, 1, a.bron, a.context);
            return 0;
        }
        a.tekst = voerTekstUit(tekst, a.persoon, a.context);
        a.parameters.clear();
        return 0;
    }
    default: return -1;
    }
}
