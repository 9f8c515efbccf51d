#pragma once
// The ids of the dialog and form tokens, and the two readers of their parameter lists.

#include "templates/ClsSjabloonParameter.h"

#include <QString>
#include <cstdint>

namespace SjabloonDialoogtokens {

constexpr int32_t Dialdef = 215, Dialerr = 216, Dialadd = 217, Dialexp = 218, Dialclr = 219, Dialdel = 220,
                  Dialradio = 221, Dialcheck = 222, Dialedit = 223, Dialnedi = 224, Dialinfo = 488, Dialmemo = 573,
                  Dialimg = 574, Dialcolor = 575, Dialmultedit = 576;
constexpr int32_t Formdef = 564, Formtab = 565, Formbox = 566, Formitem = 567, Formexp = 568, Formclr = 569,
                  Formdel = 570;

// Whether the first parameter left is of the given kind.
inline bool volgendeIs(const ClsSjabloonParameters& p, int32_t soort)
{
    return !p.empty() && p.front().Soort == soort;
}

// Takes the first parameter's text off the list (empty when none is left).
inline QString neemTekst(ClsSjabloonParameters& p)
{
    if (p.empty())
        return {};
    QString tekst = p.front().Tekst;
    p.erase(p.begin());
    return tekst;
}

} // namespace SjabloonDialoogtokens
