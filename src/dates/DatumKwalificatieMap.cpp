/*
 * Supplies the lookup table from the qualifier words and signs of a date text to DatumKwalificatie
 * values, held as plain int.
 */
#include "dates/DatumKwalificatieMap.h"

#include "dates/ClsDatum.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int exact = int(DatumKwalificatie::Exact);
constexpr int voor = int(DatumKwalificatie::Voor);
constexpr int omstreeks = int(DatumKwalificatie::Omstreeks);
constexpr int na = int(DatumKwalificatie::Na);
}

const QHash<QString, int>& DatumKwalificatieMap()
{
    // Built on the first call and shared by later ones. "from" and "to" are listed although they
    // add no qualifier: a lookup finds them as known words and the date stays exact.
    static const QHash<QString, int> tabel{
        {u"from"_s, exact}, {u"to"_s, exact},
        {u"<"_s, voor}, {u"bef"_s, voor}, {u"voor"_s, voor},
        {u"\u00B1"_s, omstreeks}, {u"~"_s, omstreeks}, {u"about"_s, omstreeks},
        {u"abt"_s, omstreeks}, {u"ca"_s, omstreeks}, {u"cal"_s, omstreeks},
        {u"circa"_s, omstreeks}, {u"est"_s, omstreeks}, {u"omstreeks"_s, omstreeks},
        {u"ongeveer"_s, omstreeks}, {u"rond"_s, omstreeks},
        {u">"_s, na}, {u"aft"_s, na}, {u"na"_s, na},
    };
    return tabel;
}
