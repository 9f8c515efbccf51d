/*
 * A centred label that calls bijKlik, when set, for a left button released inside it; releasing
 * elsewhere does nothing.
 */
#include "ui/online/ClsOnlineIndicator.h"

#include <QMouseEvent>

ClsOnlineIndicator::ClsOnlineIndicator(QWidget* ouder) : QLabel(ouder)
{
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void ClsOnlineIndicator::mouseReleaseEvent(QMouseEvent* gebeurtenis)
{
    QLabel::mouseReleaseEvent(gebeurtenis);
    if (gebeurtenis->button() == Qt::LeftButton && rect().contains(gebeurtenis->position().toPoint()) && bijKlik)
        bijKlik();
}

bool ClsOnlineIndicator::event(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == QEvent::ToolTip) {
        // Accepting the event also keeps it from passing to the parent, whose tooltip would
        // otherwise appear.
        gebeurtenis->accept();
        return true;
    }
    return QLabel::event(gebeurtenis);
}
