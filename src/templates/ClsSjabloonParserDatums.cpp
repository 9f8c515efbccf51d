// The date-part tokens that read the block's current date, the age and the interval.

#include "dates/ClsDatum.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"

#include <algorithm>

namespace {

enum : int32_t {
    Age = 57,
    D = 394,
    Wd = 395,
    W = 396,
    M = 397,
    Y = 398,
    E = 399,
    S = 400,
    Diffdate = 401,
};

}

// Age and Diffdate first obtain a date by running the token in their first parameter; the other
// tokens take one part out of the block's HuidigeDatum.
int32_t ClsSjabloonParser::voerDatumUit(Aanroep& a)
{
    if (a.id == Age || a.id == Diffdate) {
        // The date of the token named in the parameters, run with values of its own.
        uint32_t datum = 0;
        const bool metToken = !a.parameters.empty();
        if (metToken) {
            const ClsSjabloonParameter& p = a.parameters.front();
            // A separate call record keeps the inner token's results out of a; only its datum is
            // taken over.
            Aanroep b{a.bron, a.uit, a.persoon, a.context};
            if (p.Soort == ClsSjabloonParameter::SoortToken) {
                b.index = p.Index;
                b.id = p.TokenId;
                const ClsSjabloonIdentifier& item = m_tokens.Lijst().At(p.Index);
                b.waardetype = item.Waardetype;
                b.soort = item.Soort;
            }
            VoerTokenUit(b);
            datum = b.datum;
        }
        // Diffdate writes no value of its own but replaces HuidigeDatum with the interval, so D, M
        // and Y read after it in this context give the parts of that interval.
        if (a.id == Diffdate) {
            ClsDatum interval(a.context.HuidigeDatum, true);
            interval.Interval(ClsDatum(datum, true));
            a.context.HuidigeDatum = interval.waarde();
            return -1;
        }
        // With a parameter the age is the one at that date; without one it is the age now or at
        // death.
        a.tekst = metToken ? a.persoon.persoon->LeeftijdTekst(ClsDatum(datum, true), false, true)
                           : a.persoon.persoon->LeeftijdNuOfBijOverlijden(true);
        return 0;
    }
    const ClsDatum d(a.context.HuidigeDatum, true);
    switch (a.id) {
    case S: a.getal = d.voorChristus() ? 1 : 0; break;
    case E: {
        // Exact, after, before, about.
        static constexpr int32_t volgorde[] = {0, 2, 3, 1};
        // Kwalificatie indexes the table and has to stay within 0 to 3: 0 gives 0, 1 gives 2, 2
        // gives 3 and 3 gives 1.
        a.getal = volgorde[static_cast<int>(d.kwalificatie())];
        break;
    }
    // Values from OnbekendeDag upward mean the day is not known and become 0; month and year below
    // follow the same rule, and a negative weekday or week number is raised to 0.
    case D: a.getal = d.dag() >= ClsDatum::OnbekendeDag ? 0 : d.dag(); break;
    case Wd: a.getal = std::max(0, d.DagVanDeWeek()); break;
    case W: a.getal = std::max(0, d.Weeknummer()); break;
    case M: a.getal = d.maand() >= ClsDatum::OnbekendeMaand ? 0 : d.maand(); break;
    case Y: a.getal = d.jaar() >= ClsDatum::OnbekendJaar ? 0 : d.jaar(); break;
    default: break;
    }
    return 0;
}
