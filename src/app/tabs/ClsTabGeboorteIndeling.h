#pragma once
// Tab Geboorte: its font-scaled layout, the tab image, the note panel's height and the
// birth events whose media show as thumbnails.

#include "app/tabs/ClsIndeling.h"

#include <QStringList>
#include <array>

class ClsTabGeboorteIndeling {
public:
    // The event codes of birth (590), birth registration (589) and baptism (15).
    static constexpr std::array<int, 3> Gebeurtenissen{590, 589, 15};
    static constexpr int StrookHoogte = 120;

    // W: the width of the tab; strookHoogte: the height of the thumbnail strip now.
    static ClsIndeling Schalen(int fontSize, int W, int strookHoogte);
    static const QStringList& Tabvolgorde();
    // 1 when the note is shown as a tab image and the note is not empty, else -1.
    static int TabAfbeelding(bool notitieMarkeren, const QString& notitie) { return notitieMarkeren && !notitie.isEmpty() ? 1 : -1; }
    // The upper panel's height when the note panel is shown again.
    static int BovenpaneelHoogte(int panelLeftHeight) { return 2 * panelLeftHeight / 3; }
    static bool IsGeboortegebeurtenis(int code) { return code == 590 || code == 589 || code == 15; }
};
