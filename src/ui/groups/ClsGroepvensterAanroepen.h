#pragma once
// What the groups window asks of the main window. The program start fills it and installs
// it in the registry (ClsDiensten::groepvensteraanroepen); without it the window's calls do
// nothing.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct ClsGroepvensterAanroepen {
    // The main window makes the person current; voorgrond: and comes forward.
    std::function<void(uint32_t persoonId, bool voorgrond)> gaNaarPersoon;
    // Writes a new tree of only these persons (tree file, media folder or empty).
    std::function<void(const QString& doel, const QString& materiaalmap, const std::vector<uint32_t>& personen)>
        stamboomOpslaanAls;
    // The summary of a person at a screen point; apart: a window of its own.
    std::function<void(uint32_t persoonId, int x, int y, bool apart)> toonSamenvatting;
    std::function<void()> verbergSamenvatting;
    std::function<bool()> samenvattingElders;   // a summary opened by something else is visible
};
