#pragma once
// The scale of a page laid out for the font-size setting: s = FontSize × 0.1, the row
// height r = ⌊14 s⌋ and the width w(k) = ⌊k s⌋ of a constant, both truncated.

#include <cmath>

struct ClsTabschaal {
    double s = 1.2;
    int r = 16;

    static ClsTabschaal VanLettergrootte(int lettergrootte)
    {
        ClsTabschaal schaal;
        schaal.s = lettergrootte * 0.1;
        schaal.r = int(14 * schaal.s);
        return schaal;
    }
    int w(int k) const { return int(k * s); }
    int w(double k) const { return int(k * s); }
};
