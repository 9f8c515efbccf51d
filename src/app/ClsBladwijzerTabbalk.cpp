/*
 * Paints the whole tab row itself, without the style's own tab drawing. QTabBar keeps a current
 * index even when no tab fits the person shown, so zetActiefGetoond holds that fact apart and
 * paintEvent combines the two.
 */
#include "app/ClsBladwijzerTabbalk.h"

#include <QPainter>

ClsBladwijzerTabbalk::ClsBladwijzerTabbalk(QWidget* ouder) : QTabBar(ouder)
{
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setDrawBase(false);
}

void ClsBladwijzerTabbalk::zetActiefGetoond(bool getoond)
{
    if (getoond == m_actiefGetoond)
        return;
    m_actiefGetoond = getoond;
    update();
}

void ClsBladwijzerTabbalk::paintEvent(QPaintEvent*)
{
    QPainter tekenaar(this);
    const QFontMetrics maten(font());
    for (int i = 0; i < count(); ++i) {
        const QRect vak = tabRect(i);
        const bool actief = m_actiefGetoond && i == currentIndex();
        tekenaar.fillRect(vak, actief ? QColor(Qt::white) : palette().color(QPalette::Button));
        tekenaar.setPen(palette().color(QPalette::Mid));
        // One pixel less on the right and bottom, since drawRect puts its line just beyond the
        // rectangle's size.
        tekenaar.drawRect(vak.adjusted(0, 0, -1, -1));
        int x = actief ? 7 : 2;
        const int y = actief ? 5 : 0;
        if (const QIcon slot = tabIcon(i); !slot.isNull()) {
            const QSize maat = iconSize();
            tekenaar.drawPixmap(vak.left() + x, vak.top() + y + 1, slot.pixmap(maat));
            // The caption starts after the icon: with an icon 16 wide, at 7 + 16 + 2 = 25 on the
            // active tab and at 20 on the others.
            x += maat.width() + 2;
        }
        tekenaar.setPen(tabTextColor(i).isValid() ? tabTextColor(i) : palette().color(QPalette::WindowText));
        tekenaar.drawText(QRect(vak.left() + x, vak.top() + y, vak.width() - x, maten.height()),
                          Qt::AlignLeft | Qt::AlignTop, tabText(i));
    }
}
