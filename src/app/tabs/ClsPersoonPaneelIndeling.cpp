/*
 * Calculates the places of the person panel's controls and which of its rows are shown, without
 * touching a widget. Schalen gives every control a place, the baptism and burial rows included,
 * and RijenPlaatsen later stacks the rows that are really visible.
 */
#include "app/tabs/ClsPersoonPaneelIndeling.h"

#include <algorithm>

using namespace Qt::StringLiterals;

ClsIndeling ClsPersoonPaneelIndeling::Schalen(int fontSize, int W, const QString& leeftijdTekst)
{
    ClsIndeling l(fontSize);
    const int g = 3;
    const int h = l.t(14);
    const int m = l.t(8), wl = l.t(42), wsex = l.t(40), wimg = l.t(17);
    // An age of 5 or more characters gets the wide field: 60 before scaling instead of 21.
    const int wage = leeftijdTekst.size() > 4 ? l.t(60) : l.t(21);
    const int wpref = l.t(120), wdate = l.t(83), wte = l.t(14);
    // The code, name and place fields take the width that is left, so each row with its gaps ends
    // at W. On a very narrow panel they stop at 1 and the row runs past W.
    const int wcode = std::max(1, W - m - wl - wsex - wimg - wage - 4 * g);
    const int wname = std::max(1, W - m - wl - wpref - 2 * g);
    const int wplace = std::max(1, W - m - wl - wdate - wte - 3 * g);

    const auto rij = [&](int y, int x, std::initializer_list<std::pair<QString, int>> controls) {
        for (const auto& [naam, breedte] : controls) {
            l.zet(naam, x, y, h, breedte);
            x += breedte + g;
        }
    };
    int y = 3;
    rij(y, m, {{u"LblCode"_s, wl}, {u"_CODE"_s, wcode}, {u"_SEX"_s, wsex}, {u"imgGeslacht"_s, wimg}, {u"_AGE"_s, wage}});
    y += h + 2 * g;
    rij(y, m, {{u"LblNaam"_s, wl}, {u"_SURN"_s, wname}, {u"_NAMEPREF"_s, wpref}});
    y += h + g;
    // This row has no label, so it starts one label width and gap further to keep both fields
    // under those of the row above.
    rij(y, m + wl + g, {{u"_NAMEFIRS"_s, wname}, {u"_NAMENICK"_s, wpref}});
    y += h + 2 * g;
    rij(y, m, {{u"LblGeboorte"_s, wl}, {u"_BIRTDATE"_s, wdate}, {u"LblGeboorteTe"_s, wte}, {u"_BIRTPLAC"_s, wplace}});
    y += h + g;
    rij(y, m, {{u"LblGedoopt"_s, wl}, {u"_BAPTDATE"_s, wdate}, {u"LblGedooptTe"_s, wte}, {u"_BAPTPLAC"_s, wplace}});
    y += h + 2 * g;
    l.zet(u"_DEAT"_s, int(std::trunc(m + 2 * g * l.s())), y - 2, l.t(19), l.t(15));
    rij(y, m, {{u"LblOverlijden"_s, wl}, {u"_DEATDATE"_s, wdate}, {u"LblOverlijdenTe"_s, wte}, {u"_DEATPLAC"_s, wplace}});
    y += h + g;
    rij(y, m, {{u"LblBegraven"_s, wl}, {u"_BURIDATE"_s, wdate}, {u"LblBegravenTe"_s, wte}, {u"_BURIPLAC"_s, wplace}});
    return l;
}

bool ClsPersoonPaneelIndeling::DoopregelZichtbaar(const ClsPersoonRecord& p, bool doopEnBegrafenisTonen)
{
    if (doopEnBegrafenisTonen)
        return true;
    // The baptism row stands in for a missing birth date, and a known place alone is enough to
    // show it.
    return p.Id != 0 && p.DatumGeboorte.isLeeg() && (!p.DatumDoop.isLeeg() || p.PlaatsIdDoop != 0);
}

bool ClsPersoonPaneelIndeling::BegrafenisregelZichtbaar(const ClsPersoonRecord& p, bool doopEnBegrafenisTonen)
{
    if (doopEnBegrafenisTonen)
        return true;
    return p.Id != 0 && p.d_datumOverlijden.isLeeg() && (!p.DatumLijkbezorging.isLeeg() || p.PlaatsIdLijkbezorging != 0);
}

// With voornamenOnder 50, h 20, baptism shown, burial hidden and paneelBoven 0, birth is at 56,
// baptism at 79, death at 105 and the height is 135. Without baptism, death moves up to 82.
ClsPersoonPaneelIndeling::Stapeling ClsPersoonPaneelIndeling::RijenPlaatsen(int voornamenOnder, int h, bool doop,
                                                                           bool begrafenis, int paneelBoven)
{
    const int g = 6;
    Stapeling s;
    int y = voornamenOnder + g;
    s.geboorte = y;
    y += h;
    if (doop) {
        y += g / 2;
        s.doop = y;
        y += h;
    }
    y += g;
    s.overlijden = y;
    y += h;
    if (begrafenis) {
        y += 3;
        s.begrafenis = y;
        y += h;
    }
    s.paneelhoogte = y + 10 - paneelBoven;
    return s;
}
