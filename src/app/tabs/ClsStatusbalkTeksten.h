#pragma once
// The texts of the main window's status bar for the person shown: when the record was
// added ("Nieuw", panel 0) and last changed ("Wijzig", 1), and the internal number ("ID",
// 2); the other panels are emptied. Also the online mark of panel 6 and whether the bar
// offers the visit history.

#include "store/ClsPersoonRecord.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <array>

class ClsHoofdvensterToegang;

class ClsStatusbalkTeksten {
public:
    static constexpr int AantalPanelen = 7;
    static constexpr int Hintpaneel = 3;
    static constexpr int Voortgangspaneel = 4;
    // "Info": no text, the bar's picture 3 from the start on.
    static constexpr int Infopaneel = 5;
    static constexpr int Infoafbeelding = 3;
    static constexpr int Onlinepaneel = 6;
    // The bar's pictures: 0 to 9 the pictures of the long hints (a mouse with the hint's
    // number), 10 the online mark with matches, 11 unused, 12 the online search running.
    static QList<QPixmap> Afbeeldingen();

    // Every panel's text; all empty when no person is shown (id 0).
    static std::array<QString, AantalPanelen> Panelen(const ClsPersoonRecord& persoon);
    // The image of the online mark: 10 with online matches, 12 while the search runs
    // (status 0), -1 for none.
    static int OnlineAfbeelding(bool heeftOnlineMatches, int onlineStatus);
    // Puts the texts on the window's status bar (every panel, 0 to 6).
    static void StatusbalkTonen(ClsHoofdvensterToegang& venster, const ClsPersoonRecord& persoon);
};
