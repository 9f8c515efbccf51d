#pragma once
// Tab Diversen: its font-scaled layout, its tab image and the heading colour of the
// research marks.

#include "app/tabs/ClsIndeling.h"
#include "store/ClsPersoonRecord.h"

#include <QStringList>

class ClsTabDiversenIndeling {
public:
    // W and H: the size of the panel that fills the tab.
    static ClsIndeling Schalen(int fontSize, int W, int H);
    // The controls in tab order.
    static const QStringList& Tabvolgorde();

    // The tab image from the stored marks: 21 excluded from publication, 22 permission,
    // 5 research marks, -1 none (also when the marks are not shown as a tab image).
    static int TabAfbeelding(const ClsPersoonRecord& persoon, bool markeringenTonen);

    // The marks as ticked in the check boxes now.
    struct Vinkjes {
        bool priv = false;
        bool toestemming = false;
        bool uitzoeken = false;   // any of the seven research marks
    };
    struct Markering {
        bool afbeeldingWijzigen = false;   // false: the tab keeps its image
        int afbeelding = -1;
        bool kopWijzigen = false;          // false: the heading keeps its colour
        bool kopRood = false;              // else the window-text colour
    };
    static Markering Markeringen(const Vinkjes& vinkjes, bool markeringenTonen);
};
