#pragma once
// The person panel at the top of the summary column (PnlLeftTop), laid out on whatever
// panel the window gives: its controls are found by their names (_CODE, _SURN, _BIRTDATE,
// LblGedoopt, ...). The font-scaled places, the shown and hidden baptism and burial rows
// with their stacking, and the texts of those two rows.

#include "store/ClsPersoonRecord.h"

class QWidget;

class ClsPersoonPaneelBoven {
public:
    // Every named control gets its scaled place; the panel's font becomes FontSize pixels.
    static void PersoonPaneelSchalen(QWidget* paneel);
    // Shows or hides the baptism and burial rows for the person and stacks the rows below
    // the first names; the panel's height follows. The texts of a shown row are set afresh.
    static void PersoonPaneelRijenPlaatsen(QWidget* paneel, const ClsPersoonRecord& persoon,
                                           bool doopEnBegrafenisTonen);
    static void GeboorteritueelTeksten(QWidget* paneel, const ClsPersoonRecord& persoon);
    static void LijkbezorgingTeksten(QWidget* paneel, const ClsPersoonRecord& persoon);
};
