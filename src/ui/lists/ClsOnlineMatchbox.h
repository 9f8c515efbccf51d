#pragma once
// The online-match box behind a person's name in a list: its link is the person's number.
// A click opens that person's matches; while the mouse is on it, and the window holding
// the list is the active one, a hint beside the mouse shows the stored results of a person
// who has any.

#include <QPointer>
#include <QString>

class QPoint;
class QWidget;
class TFrmHint;

class ClsOnlineMatchbox {
public:
    // lijst: the list whose window is asked to be active and owns the hint.
    explicit ClsOnlineMatchbox(QWidget& lijst) : m_lijst(lijst) {}

    void Klik(const QString& anker) const;
    // schermpunt: the mouse on the screen; the hint stands 15 pixels right of and below it.
    void Binnen(const QString& anker, const QPoint& schermpunt);
    void Buiten();
    // Null until the hint was first shown.
    TFrmHint* Hint() const;

private:
    QWidget& m_lijst;
    QPointer<TFrmHint> m_hint;   // child of the list's window
};
