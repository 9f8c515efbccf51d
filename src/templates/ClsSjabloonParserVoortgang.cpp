// The progress bar driven by the template's own units, and the message switches.

#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonParser.h"

#include <algorithm>
#include <cstdint>

namespace {

// Switches messages and warnings on or off, and drives the progress bar: a call with one parameter
// sets the total, after which calls without parameters each count one unit.
enum : int32_t {
    Progress = 390,
    Infooff = 579,
    Infoon = 580,
    Warnoff = 581,
    Warnon = 582,
};

}

int32_t ClsSjabloonParser::voerVoortgangUit(Aanroep& a)
{
    switch (a.id) {
    case Infooff: InformatieAan = false; return -1;
    case Infoon: InformatieAan = true; return -1;
    case Warnoff: WaarschuwingenAan = false; return -1;
    case Warnon: WaarschuwingenAan = true; return -1;
    default: break;
    }
    if (a.parameters.size() == 1) {
        int32_t n = 0;
        const QString fout = EvalueerParameters(a.parameters, n);
        if (!fout.isEmpty()) {
            MeldingTekst(fout, 1, a.bron, a.context);
            return -1;
        }
        // A total of ten or fewer changes nothing. A larger one is stored together with
        // GeenVoortgang, which the counting below requires before it divides by the total.
        if (n > 10) {
            GeenVoortgang = true;
            VoortgangMaximum = n;
            VoortgangPositie = 0;
            if (Draad)
                Draad->ZetVoortgang(0);
        }
        return -1;
    }
    if (!a.parameters.empty() || !GeenVoortgang)
        return -1;
    // One step of the bar for every whole percent the count passes.
    const int64_t p = static_cast<int64_t>(VoortgangPositie) + 1;
    VoortgangPositie = static_cast<int32_t>(std::min<int64_t>(p, INT32_MAX));
    // With a total of 40 the third unit gives 7 - 5 = 2 steps; with 250 many units give none.
    const int64_t k = p * 100 / VoortgangMaximum - (p - 1) * 100 / VoortgangMaximum;
    for (int64_t i = 0; i < k && Draad; ++i)
        Draad->Voortgangsstap();
    return -1;
}
