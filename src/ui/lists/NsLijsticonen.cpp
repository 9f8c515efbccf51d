/*
 * Paints the small state pictures at run time and hands them out in two index orders. Iconen
 * builds the base pictures; Regeliconen calls it and only rearranges the result, so a changed
 * drawing shows up in both lists.
 */
#include "ui/lists/NsLijsticonen.h"

#include <QColor>
#include <QPainter>

namespace NsLijsticonen {

namespace {

constexpr int Blanco = 4;

} // namespace

QList<QPixmap> Iconen()
{
    const QColor kleuren[] = {QColor(220, 120, 0), QColor(240, 200, 0), QColor(60, 120, 200), QColor(40, 160, 80),
                              QColor(0, 0, 0, 0), QColor(30, 90, 210), QColor(210, 60, 120), QColor(200, 30, 30),
                              QColor(30, 160, 30)};
    QList<QPixmap> uit;
    for (int i = 0; i < 9; ++i) {
        QPixmap beeld(13, 13);
        beeld.fill(Qt::transparent);
        // The blank picture stays transparent but is still appended, so the indexes after it keep
        // their place.
        if (i != Blanco) {
            QPainter schilder(&beeld);
            schilder.setRenderHint(QPainter::Antialiasing);
            schilder.setBrush(kleuren[i]);
            schilder.setPen(kleuren[i].darker(140));
            if (i == 5 || i == 6)
                schilder.drawEllipse(1, 1, 10, 10);
            else
                schilder.drawRoundedRect(1, 1, 11, 11, 2, 2);
        }
        uit.append(beeld);
    }
    return uit;
}

QList<QPixmap> Regeliconen()
{
    const QList<QPixmap> eigen = Iconen();
    // PersonLine's index -> the person list's picture of the same state.
    constexpr struct {
        int regel;
        int lijst;
    } paren[] = {{7, 1}, {8, 2}, {9, 3}, {10, 0}, {15, 7}, {17, 8}};
    // Size 18 makes 17 the highest valid index; a higher regel in paren needs a longer list first.
    QList<QPixmap> uit(18, eigen[Blanco]);
    for (const auto& paar : paren)
        uit[paar.regel] = eigen[paar.lijst];
    return uit;
}

} // namespace NsLijsticonen
