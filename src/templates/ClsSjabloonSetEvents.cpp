/*
 * Compares two events for the sorted set, key by key. Vergelijk starts with the current order and,
 * when that order is the first sort key, passes ties on to the second and third key.
 * VergelijkOpSleutel compares by one key and flips the sign where its position is reversed.
 */
#include "templates/ClsSjabloonSetEvents.h"

namespace {

int teken(int waarde) { return (waarde > 0) - (waarde < 0); }

int vergelijkDatum(ClsDatum a, ClsDatum b)
{
    if (DatumVergelijkGroter(a, b))
        return 1;
    return ClsDatum::Kleiner(a, b) ? -1 : 0;
}

// A text that is not wholly a number, or does not fit, counts as 0, so "12a" ties with "0".
int32_t getalVan(const QString& tekst)
{
    bool goed = false;
    const int32_t getal = tekst.toInt(&goed);
    return goed ? getal : 0;
}

}

int ClsSjabloonSetEvents::VergelijkOpSleutel(const ClsSjabloonEvent& a, const ClsSjabloonEvent& b, int32_t sleutel,
                                             int positie) const
{
    int c = 0;
    switch (sleutel) {
    case 0:
        c = vergelijkDatum(a.datum, b.datum);
        if (c == 0)
            c = teken(QStringView(a.tekst).compare(QStringView(b.tekst)));
        break;
    case 246:   // _SORTCASE
        c = teken(QStringView(a.tekst).compare(QStringView(b.tekst)));
        break;
    case 247:   // _SORTNOCA
        c = teken(QStringView(a.tekst.toLower()).compare(QStringView(b.tekst.toLower())));
        break;
    case 248: {   // _SORTNUM
        const int32_t x = getalVan(a.tekst);
        const int32_t y = getalVan(b.tekst);
        c = (x > y) - (x < y);
        break;
    }
    case 249:   // _SORTDATE
        c = vergelijkDatum(a.datum, b.datum);
        break;
    // An unknown key ties, which leaves the decision to a following key.
    default:
        return 0;
    }
    return isOmgekeerd(positie) ? -c : c;
}

int ClsSjabloonSetEvents::Vergelijk(const ClsSjabloonEvent& a, const ClsSjabloonEvent& b) const
{
    int r = VergelijkOpSleutel(a, b, m_huidigeVolgorde, 1);
    // As a second or third key 0 means none, while as the current order it means date, then text.
    if (r == 0 && m_huidigeVolgorde == m_sleutel1 && m_sleutel2 != 0) {
        r = VergelijkOpSleutel(a, b, m_sleutel2, 2);
        if (r == 0 && m_sleutel3 != 0)
            r = VergelijkOpSleutel(a, b, m_sleutel3, 3);
    }
    return r;
}
