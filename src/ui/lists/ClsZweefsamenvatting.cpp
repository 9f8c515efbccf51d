/*
 * Shows a person's summary while Ctrl is held: Stap compares keys and mouse with the state kept
 * from the step before, and Wis hides the summary and clears that state.
 */
#include "ui/lists/ClsZweefsamenvatting.h"

#include "ui/lists/ClsPersonenlijstAanroepen.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

void ClsZweefsamenvatting::Wis()
{
    if (HoverCtrlDown && PersonenlijstAanroepen().verbergSamenvatting)
        PersonenlijstAanroepen().verbergSamenvatting();
    HoverCtrlDown = HoverShiftDown = false;
    HoverX = HoverY = 0;
}

void ClsZweefsamenvatting::Stap(QWidget* viewport, const std::function<uint32_t(const QPoint&)>& persoonOp)
{
    const Qt::KeyboardModifiers toetsen = QGuiApplication::queryKeyboardModifiers();
    const bool ctrl = toetsen & Qt::ControlModifier;
    const bool shift = toetsen & Qt::ShiftModifier;
    const auto& aanroepen = PersonenlijstAanroepen();
    if (!ctrl || !aanroepen.toonSamenvatting) {
        Wis();
        return;
    }
    if (!HoverCtrlDown)
        HoverX = HoverY = 0;
    HoverCtrlDown = true;
    const QPoint muis = QCursor::pos();
    // A resting mouse changes nothing until Shift comes down; once Shift was taken, the summary
    // stays as it is, wherever the mouse goes, until Ctrl is released.
    if ((muis == QPoint(HoverX, HoverY) && (HoverShiftDown || !shift)) || HoverShiftDown)
        return;
    HoverShiftDown = shift;
    HoverX = muis.x();
    HoverY = muis.y();
    // Another widget covering the viewport counts as no person.
    const uint32_t id = QApplication::widgetAt(muis) == viewport ? persoonOp(viewport->mapFromGlobal(muis)) : 0;
    if (id == 0) {
        Wis();
        return;
    }
    aanroepen.toonSamenvatting(id, muis.x() + 10, muis.y() + 10, HoverShiftDown);
}
