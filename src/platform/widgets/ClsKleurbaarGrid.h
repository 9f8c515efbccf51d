#pragma once
// What a window's grid colouring sets on a grid, whichever grid it is (the HTML grid of
// the person window and the dialogs, or the list grid of the long lists): the selection,
// its text, the grid lines and the background, between one begin and end of an update.

#include <QColor>

class ClsKleurbaarGrid {
public:
    virtual void beginUpdate() = 0;
    virtual void eindUpdate() = 0;
    virtual void zetSelectieKleur(const QColor& kleur) = 0;
    virtual void zetSelectieTekstkleur(const QColor& kleur) = 0;
    virtual void zetRasterkleur(const QColor& kleur) = 0;
    virtual void zetAchtergrondkleur(const QColor& kleur) = 0;

protected:
    ~ClsKleurbaarGrid() = default;
};
