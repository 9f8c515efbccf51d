#include "ui/person/ClsHtmlGridDoel.h"

#include "platform/widgets/ClsHtmlGrid.h"

void ClsHtmlGridDoel::zetAantalRijen(int aantal) { m_grid.setRowCount(aantal); }
int ClsHtmlGridDoel::aantalRijen() const { return m_grid.rowCount(); }
void ClsHtmlGridDoel::zetCel(int kolom, int rij, const QString& tekst) { m_grid.zetCel(kolom, rij, tekst); }
QString ClsHtmlGridDoel::cel(int kolom, int rij) const { return m_grid.cel(kolom, rij); }
void ClsHtmlGridDoel::zetGetal(int kolom, int rij, int getal) { m_grid.zetGetal(kolom, rij, getal); }
int ClsHtmlGridDoel::getal(int kolom, int rij) const { return m_grid.getal(kolom, rij); }
int ClsHtmlGridDoel::standaardRijhoogte() const { return m_grid.standaardRijhoogte(); }
void ClsHtmlGridDoel::zetRijhoogte(int rij, int hoogte) { m_grid.zetRijhoogte(rij, hoogte); }
int ClsHtmlGridDoel::rijhoogte(int rij) const { return m_grid.rijhoogte(rij); }
int ClsHtmlGridDoel::kolombreedte(int kolom) const { return m_grid.kolombreedte(kolom); }
void ClsHtmlGridDoel::voegSamen(int kolom, int rij, int aantalKolommen) { m_grid.voegSamen(kolom, rij, aantalKolommen, 1); }
void ClsHtmlGridDoel::splits(int kolom, int rij) { m_grid.splits(kolom, rij); }

void ClsHtmlGridDoel::zetCelScrollbalk(int kolom, int rij, bool aan)
{
    if (aan)
        m_scrollbalken.insert({kolom, rij});
    else
        m_scrollbalken.remove({kolom, rij});
}

bool ClsHtmlGridDoel::celScrollbalk(int kolom, int rij) const { return m_scrollbalken.contains({kolom, rij}); }

void ClsHtmlGridDoel::kiesRij(int rij)
{
    if (rij >= 0 && rij < m_grid.rowCount())
        m_grid.selectRow(rij);
}

void ClsHtmlGridDoel::zetSelectieGebeurtenisActief(bool actief) { m_grid.zetSelectieGebeurtenisActief(actief); }
bool ClsHtmlGridDoel::selectieGebeurtenisActief() const { return m_grid.selectieGebeurtenisActief(); }
