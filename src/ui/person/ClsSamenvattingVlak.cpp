/*
 * Paints summary rows and turns a double click into a row index, both by regelHoogte. The lines
 * are held by reference, so the caller's list must outlive the widget.
 */
#include "ui/person/ClsSamenvattingVlak.h"

#include "ui/person/NsSamenvatting.h"

#include <QMouseEvent>
#include <QPainter>

ClsSamenvattingVlak::ClsSamenvattingVlak(QWidget* ouder, const SummaryLines& regels, bool metKleur, bool metRand)
    : QWidget(ouder), regels(regels), metKleur(metKleur), metRand(metRand)
{
    setAutoFillBackground(true);
}

int ClsSamenvattingVlak::RijOp(int y) const
{
    // Tested before dividing: -5 / 16 is 0 and would pass for the first row.
    if (y < 0 || regelHoogte <= 0)
        return -1;
    const int rij = y / regelHoogte;
    return rij < int(regels.size()) ? rij : -1;
}

void ClsSamenvattingVlak::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    NsSamenvatting::Teken(painter, regels, regelHoogte, width(), metKleur);
    if (metRand) {
        painter.setPen(Qt::black);
        // The outline falls one pixel outside the rectangle at right and bottom, hence the -1.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ClsSamenvattingVlak::mouseDoubleClickEvent(QMouseEvent* gebeurtenis)
{
    const int rij = RijOp(int(gebeurtenis->position().y()));
    if (rij >= 0 && bijDubbelklik)
        bijDubbelklik(rij);
}
