#pragma once
// The person panel at the top of the summary column: the font-scaled places of its rows
// of name and date fields, which of the baptism and burial rows are shown, and how the
// shown rows are stacked.

#include "app/tabs/ClsIndeling.h"
#include "store/ClsPersoonRecord.h"

class ClsPersoonPaneelIndeling {
public:
    // W: the panel's width; leeftijdTekst: the text of the age field.
    static ClsIndeling Schalen(int fontSize, int W, const QString& leeftijdTekst);

    // Row 14 scaled: the height of every row.
    static int Rijhoogte(int fontSize) { return ClsIndeling(fontSize).t(14); }

    // The baptism row: always with the setting on; else only for a shown person without a
    // birth date who has a baptism date or place. The burial row likewise with death and
    // disposal.
    static bool DoopregelZichtbaar(const ClsPersoonRecord& persoon, bool doopEnBegrafenisTonen);
    static bool BegrafenisregelZichtbaar(const ClsPersoonRecord& persoon, bool doopEnBegrafenisTonen);

    // The tops of the stacked rows below the first names, and the panel's height.
    struct Stapeling {
        int geboorte = 0;
        int doop = -1;        // -1: hidden
        int overlijden = 0;   // the check box _DEAT stands 2 higher
        int begrafenis = -1;  // -1: hidden
        int paneelhoogte = 0;
    };
    // voornamenOnder: bottom of _NAMEFIRS; h: the height of a date field; paneelBoven: the
    // panel's top.
    static Stapeling RijenPlaatsen(int voornamenOnder, int h, bool doop, bool begrafenis, int paneelBoven);
};
