#pragma once
// The layout check of the window tests: in a shown window no control with a caption or a
// field is smaller than Qt says it needs (a cut caption, a field too narrow for a letter) and
// no two visible controls of one parent overlap. Controls inside a list, a memo or another
// scrolled area, Qt's own parts ("qt_..."), and the pages a tab or stack hides are left out.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

namespace Indelingscontrole {

inline bool overgeslagen(const QWidget* w)
{
    if (w->objectName().startsWith(QStringLiteral("qt_")))
        return true;
    for (const QWidget* o = w->parentWidget(); o != nullptr && !o->isWindow(); o = o->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(o) != nullptr || qobject_cast<const QComboBox*>(o) != nullptr
            || qobject_cast<const QAbstractSpinBox*>(o) != nullptr)
            return true;
    }
    return false;
}

inline QString naam(const QWidget* w)
{
    const QString eigen = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const auto* label = qobject_cast<const QLabel*>(w);
    const auto* knop = qobject_cast<const QAbstractButton*>(w);
    const QString tekst = label != nullptr ? label->text() : knop != nullptr ? knop->text() : QString();
    return tekst.isEmpty() ? eigen : eigen + QStringLiteral(" \"") + tekst.left(30) + u'"';
}

// What is wrong with the window's layout, one line per fault; empty when nothing is.
inline QStringList Fouten(QWidget& venster)
{
    QStringList fouten;
    const QList<QWidget*> alle = venster.findChildren<QWidget*>();
    for (QWidget* w : alle) {
        if (w->isWindow() || !w->isVisibleTo(&venster) || overgeslagen(w))
            continue;
        const QSize nodig = [w] {
            const auto* label = qobject_cast<const QLabel*>(w);
            // A label that wraps needs its height for its width, not its one-line width.
            if (label != nullptr && label->wordWrap())
                return QSize(0, label->heightForWidth(label->width()));
            if (label != nullptr || qobject_cast<const QAbstractButton*>(w) != nullptr)
                return w->sizeHint();
            return w->minimumSizeHint();
        }();
        if (qobject_cast<QLabel*>(w) != nullptr || qobject_cast<QAbstractButton*>(w) != nullptr
            || qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr
            || qobject_cast<QAbstractSpinBox*>(w) != nullptr) {
            if (w->width() < nodig.width() || w->height() < nodig.height())
                fouten << QStringLiteral("%1 is %2x%3, needs %4x%5")
                              .arg(naam(w))
                              .arg(w->width())
                              .arg(w->height())
                              .arg(nodig.width())
                              .arg(nodig.height());
        }
        // Siblings: a stack shows one page, so its pages are no siblings.
        if (qobject_cast<QStackedWidget*>(w->parentWidget()) != nullptr)
            continue;
        for (QObject* ander : w->parentWidget()->children()) {
            auto* b = qobject_cast<QWidget*>(ander);
            if (b == nullptr || b == w || b->isWindow() || !b->isVisibleTo(&venster) || overgeslagen(b)
                || alle.indexOf(b) < alle.indexOf(w))
                continue;
            const QRect samen = w->geometry().intersected(b->geometry());
            // A frame line or a shared border pixel is no overlap.
            if (samen.width() > 1 && samen.height() > 1)
                fouten << QStringLiteral("%1 overlaps %2").arg(naam(w), naam(b));
        }
    }
    return fouten;
}

} // namespace Indelingscontrole
