#include "ui/base/ClsKolompassing.h"

#include "platform/widgets/ClsHtmlGrid.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>

ClsKolompassing::ClsKolompassing(ClsHtmlGrid& grid, int kolom, int startbreedte, QObject* ouder)
    : ClsKolompassing(grid,
                      Toegang{[&grid, kolom] { return grid.kolombreedte(kolom); },
                              [&grid, kolom](int breedte) { grid.zetKolombreedte(kolom, breedte); },
                              [&grid, kolom] { return NodigeBreedte(grid, kolom); }},
                      startbreedte, ouder)
{
}

ClsKolompassing::ClsKolompassing(QObject& grid, Toegang toegang, int startbreedte, QObject* ouder)
    : QObject(ouder), m_grid(&grid), m_toegang(std::move(toegang)), m_start(startbreedte)
{
}

int ClsKolompassing::NodigeBreedte(const ClsHtmlGrid& grid, int kolom, int vanRij, int maxRijen)
{
    int breedste = 0;
    const int tot = std::min(grid.rowCount(), vanRij + std::max(0, maxRijen));
    for (int rij = std::max(0, vanRij); rij < tot; ++rij) {
        const QString tekst = grid.weergavetekst(kolom, rij);
        if (tekst.isEmpty())
            continue;
        // Laid out without a width, as the grid draws a text that does not wrap; the size
        // holds the document's margins on both sides.
        const std::unique_ptr<QTextDocument> document(grid.maakDocument(tekst, grid.font(), 0));
        breedste = std::max(breedste, int(std::ceil(document->size().width())));
    }
    // The grid line at the cell's right edge.
    return breedste > 0 ? breedste + 2 : 0;
}

void ClsKolompassing::begin()
{
    if (!m_grid)
        return;
    m_gezet = -1;
    m_vanGebruiker = m_toegang.breedte() != m_start;
}

void ClsKolompassing::pasAan(int maximum)
{
    if (!m_grid || m_vanGebruiker)
        return;
    const int nu = m_toegang.breedte();
    if (nu != m_start && nu != m_gezet) {
        // Sized since the last fit: the user's from now on.
        m_vanGebruiker = true;
        return;
    }
    int nodig = m_toegang.nodig();
    if (maximum > 0)
        nodig = std::min(nodig, maximum);
    if (nodig <= nu)
        return;
    m_toegang.zetBreedte(nodig);
    m_gezet = m_toegang.breedte();
}
