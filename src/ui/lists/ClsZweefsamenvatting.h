#pragma once
// The summary shown while Ctrl is held over a person's row: it follows the mouse from
// person to person, Ctrl+Shift leaves a summary window of its own standing (and nothing
// changes until Ctrl is released), releasing Ctrl hides it. One idle pass at a time; the
// summary itself is the installed toonSamenvatting of the person-list calls.

#include <QPoint>
#include <cstdint>
#include <functional>

class QWidget;

class ClsZweefsamenvatting {
public:
    // persoonOp gives the person under a point of the viewport (0: none).
    void Stap(QWidget* viewport, const std::function<uint32_t(const QPoint&)>& persoonOp);
    void Wis();

    bool HoverCtrlDown = false;
    bool HoverShiftDown = false;
    int HoverX = 0;
    int HoverY = 0;
};
