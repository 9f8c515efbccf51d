#pragma once
// A person-window grid as the person view fills it. The cell scroll bars are noted per
// cell; the HTML grid draws a long note clipped either way.

#include "ui/person/ClsGridDoel.h"

#include <QSet>
#include <utility>

class ClsHtmlGrid;

class ClsHtmlGridDoel final : public ClsGridDoel {
public:
    explicit ClsHtmlGridDoel(ClsHtmlGrid& grid) : m_grid(grid) {}

    void zetAantalRijen(int aantal) override;
    int aantalRijen() const override;
    void zetCel(int kolom, int rij, const QString& tekst) override;
    QString cel(int kolom, int rij) const override;
    void zetGetal(int kolom, int rij, int getal) override;
    int getal(int kolom, int rij) const override;
    int standaardRijhoogte() const override;
    void zetRijhoogte(int rij, int hoogte) override;
    int rijhoogte(int rij) const override;
    int kolombreedte(int kolom) const override;
    void voegSamen(int kolom, int rij, int aantalKolommen) override;
    void splits(int kolom, int rij) override;
    void zetCelScrollbalk(int kolom, int rij, bool aan) override;
    bool celScrollbalk(int kolom, int rij) const override;
    void kiesRij(int rij) override;
    void zetSelectieGebeurtenisActief(bool actief) override;
    bool selectieGebeurtenisActief() const override;

private:
    ClsHtmlGrid& m_grid;
    QSet<std::pair<int, int>> m_scrollbalken;
};
