/*
 * Computes the places on the birth tab: a thumbnail strip, the data panel below it, and eight
 * lines of fields whose tops y1 to y8 each build on the one before. Changing one line's height
 * therefore shifts all later ones. The rows count from 3 again rather than from the panel's top.
 */
#include "app/tabs/ClsTabGeboorteIndeling.h"

#include <algorithm>

using namespace Qt::StringLiterals;

ClsIndeling ClsTabGeboorteIndeling::Schalen(int fontSize, int W, int strookHoogte)
{
    ClsIndeling l(fontSize);
    const double s = l.s();
    const int h = l.t(14);
    const int A = l.t(35), B = l.t(60), C = l.t(83);
    // The wide fields grow with W but keep a minimum: unscaled, a W of 400 makes X1 347, while 280
    // would give 227 and is raised to 242.
    const int X1 = std::max(l.t(242), W - A - 18);
    const int X2 = std::max(l.t(169), W - 2 * A - C - 27);
    const int breed = int(std::trunc(W - 7 * s));
    // The strip's height is the constant StrookHoogte; the panel's top follows the parameter
    // strookHoogte.
    l.zet(u"ThumbnailListGeboorte"_s, 3, 3, StrookHoogte, breed);
    l.zet(u"PnlGeboorteGegevens"_s, 3, strookHoogte + 6, l.t(170), breed);
    const int y1 = 3;
    l.zet(u"lblGeboorteGeboorte"_s, 3, y1, h, B);
    const int y2 = y1 + h + 3;
    l.zet(u"LblTGTijd"_s, 3, y2, h, A);
    l.zet(u"_BIRTTIME"_s, A + 6, y2, h, l.t(33));
    const int x1 = A + 6 + l.t(33) + 6;
    l.zet(u"LblTGLengte"_s, x1, y2, h, l.t(67));
    // Each position builds on the truncated one before it; unscaled, x1 to x4 are 80, 150, 189 and
    // 256.
    const int x2 = int(std::trunc(x1 + 67 * s + 3));
    l.zet(u"_BIRTLENG"_s, x2, y2, h, l.t(33));
    const int x3 = int(std::trunc(x2 + 33 * s + 6));
    l.zet(u"LblTGGewicht"_s, x3, y2, h, l.t(64));
    const int x4 = int(std::trunc(x3 + 64 * s + 3));
    l.zet(u"_BIRTWEIG"_s, x4, y2, h, l.t(41));
    l.zet(u"_STIL"_s, int(std::trunc(x4 + 41 * s + 6)), y2 - 6, l.t(19), l.t(110));
    const int y3 = y2 + h + 3;
    l.zet(u"LblTGBron1"_s, 3, y3, h, A);
    l.zet(u"_BIRTSOUR"_s, A + 6, y3, h, X1);
    // The doubled h leaves a blank line between groups.
    const int y4 = y3 + 2 * h + 3;
    l.zet(u"lblGeboorteAangifte"_s, 3, y4, h, B);
    const int y5 = y4 + h + 3;
    const int x5 = C + 6 + A + 6;
    l.zet(u"LblAGDatum"_s, 3, y5, h, A);
    l.zet(u"_BIRRDATE"_s, A + 6, y5, h, C);
    l.zet(u"LblTGBron2"_s, x5, y5, h, A);
    l.zet(u"_BIRRSOUR"_s, x5 + A + 3, y5, h, X2);
    const int y6 = y5 + 2 * h + 3;
    l.zet(u"lblGeboorteDoop"_s, 3, y6, h, B);
    const int y7 = y6 + h + 3;
    l.zet(u"LblTGDatum1"_s, 3, y7, h, A);
    l.zet(u"_BAPTDATE2"_s, A + 6, y7, h, C);
    l.zet(u"LblTGPlaats"_s, x5, y7, h, A);
    l.zet(u"_BAPTPLAC2"_s, x5 + A + 3, y7, h, X2);
    const int y8 = y7 + h + 3;
    l.zet(u"LblTGBron3"_s, 3, y8, h, A);
    l.zet(u"_BAPTSOUR"_s, A + 6, y8, h, X1);
    return l;
}

const QStringList& ClsTabGeboorteIndeling::Tabvolgorde()
{
    static const QStringList volgorde{u"_BIRTTIME"_s, u"_BIRTLENG"_s, u"_BIRTWEIG"_s, u"_STIL"_s,
                                      u"_BIRTSOUR"_s, u"_BIRRDATE"_s, u"_BIRRSOUR"_s, u"_BAPTDATE2"_s,
                                      u"_BAPTPLAC2"_s, u"_BAPTSOUR"_s, u"pnlGeboorteGetuigen"_s, u"_BIRTNOTE"_s};
    return volgorde;
}
