#pragma once
// What the person view needs of a grid it fills: rows, cell texts and integers, row
// heights, merged cells, cell scroll bars, the selected row and the selection event. The
// person window hands its HTML grids through ClsHtmlGridDoel; tests use a recorder.
// Cells are addressed (column, row).

#include <QString>

class ClsGridDoel {
public:
    virtual ~ClsGridDoel() = default;
    virtual void zetAantalRijen(int aantal) = 0;
    virtual int aantalRijen() const = 0;
    virtual void zetCel(int kolom, int rij, const QString& tekst) = 0;
    virtual QString cel(int kolom, int rij) const = 0;
    virtual void zetGetal(int kolom, int rij, int getal) = 0;
    virtual int getal(int kolom, int rij) const = 0;
    virtual int standaardRijhoogte() const = 0;
    virtual void zetRijhoogte(int rij, int hoogte) = 0;
    virtual int rijhoogte(int rij) const = 0;
    virtual int kolombreedte(int kolom) const = 0;
    // Merges the cell with the next aantalKolommen - 1 cells of its row; splits undoes it.
    virtual void voegSamen(int kolom, int rij, int aantalKolommen) = 0;
    virtual void splits(int kolom, int rij) = 0;
    virtual void zetCelScrollbalk(int kolom, int rij, bool aan) = 0;
    virtual bool celScrollbalk(int kolom, int rij) const = 0;
    virtual void kiesRij(int rij) = 0;
    virtual void zetSelectieGebeurtenisActief(bool actief) = 0;
    virtual bool selectieGebeurtenisActief() const = 0;
};
