/*
 * Answers where the mouse is and how large the screen is, straight from Qt at each call, and
 * enlarges a window that is too small. No state is kept between calls.
 */
#include "ui/base/Vensterinformatie.h"

#include "util/Systeeminformatie.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool CursorInWindow(const QWidget* venster, QPoint& punt)
{
    if (!venster || !QGuiApplication::primaryScreen())
        return false;
    punt = QCursor::pos();
    QRect rechthoek;
    int rand = 0;
    if (venster->isWindow()) {
        rechthoek = venster->frameGeometry();
        // A child widget has no frame of its own, so rand stays 0 for it.
        rand = venster->geometry().left() - rechthoek.left();
    } else {
        rechthoek = QRect(venster->mapToGlobal(QPoint(0, 0)), venster->size());
    }
    if (!PointInRect(punt, rechthoek))
        return false;
    // With the frame at (100, 50), a side frame of 8 and the cursor at (150, 140), punt becomes
    // (42, 82).
    punt -= QPoint(rechthoek.left() + rand, rechthoek.top() + rand);
    return true;
}

void ScreenSize(int& breedte, int& hoogte)
{
    const QScreen* scherm = QGuiApplication::primaryScreen();
    const QSize grootte = scherm ? scherm->geometry().size() : QSize(0, 0);
    breedte = grootte.width();
    hoogte = grootte.height();
}

void EnsureMinimumClientSize(QWidget* venster)
{
    if (!venster)
        return;
    if (venster->width() < 150)
        venster->resize(150, venster->height());
    if (venster->height() < 150)
        venster->resize(venster->width(), 150);
}
