#pragma once
// Keys and double clicks sent straight to a widget, and waiting until a window shows.

#include "ui/base/DialoogTesthulp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace Widgettest {

inline void toets(QWidget* w, int toets, Qt::KeyboardModifiers mods = {})
{
    QKeyEvent neer(QEvent::KeyPress, toets, mods);
    QApplication::sendEvent(w, &neer);
    QKeyEvent op(QEvent::KeyRelease, toets, mods);
    QApplication::sendEvent(w, &op);
}
inline void dubbelklik(QWidget* w, QPoint p)
{
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
inline bool getoond(QWidget& w)
{
    return Dialoogtest::wachtTot([&w] { QApplication::processEvents(); return w.isVisible(); });
}

} // namespace Widgettest
