/*
 * Each resize of the watched splitter queues a call of pasAan, which compares the width the
 * callback asks for with the width the pane has and moves the difference over from the other pane.
 * The sum of the two widths stays as it was, so further panes keep theirs. The first drag sets a
 * flag that stops both the queueing and the fitting.
 */
#include "ui/base/ClsSplitterpassing.h"

#include <QEvent>
#include <QSplitter>

#include <algorithm>
#include <cmath>

ClsSplitterpassing::ClsSplitterpassing(QSplitter& splitter, int paneel, std::function<int()> nodig, double ander,
                                       QObject* ouder)
    : QObject(ouder), m_splitter(&splitter), m_paneel(paneel), m_nodig(std::move(nodig)), m_ander(ander)
{
    // Only a drag by the user moves the splitter with this signal; setSizes does not.
    connect(&splitter, &QSplitter::splitterMoved, this, [this] { m_vanGebruiker = true; });
    splitter.installEventFilter(this);
}

bool ClsSplitterpassing::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // After the splitter has shared out its new width itself.
    if (object == m_splitter && gebeurtenis->type() == QEvent::Resize && !m_vanGebruiker)
        QMetaObject::invokeMethod(this, [this] { pasAan(); }, Qt::QueuedConnection);
    return QObject::eventFilter(object, gebeurtenis);
}

void ClsSplitterpassing::pasAan()
{
    if (!m_splitter || m_vanGebruiker || !m_nodig)
        return;
    QList<int> maten = m_splitter->sizes();
    const int ander = m_paneel == 0 ? 1 : 0;
    if (maten.size() < 2 || m_paneel >= maten.size() || maten[m_paneel] <= 0 || maten[ander] <= 0)
        return;   // not laid out yet
    const int samen = maten[m_paneel] + maten[ander];
    const QWidget* buur = m_splitter->widget(ander);
    const int minst = buur != nullptr ? std::max(buur->minimumSizeHint().width(), buur->minimumWidth()) : 0;
    // The other pane keeps the larger of its own least width and its share. With 1000 for both, a
    // least width of 200 and a share of 0.25 it keeps 250, so a request for 900 yields 750.
    const int grootste = samen - std::max(minst, int(std::ceil(samen * m_ander)));
    const int nieuw = std::min(m_nodig(), grootste);
    if (nieuw <= maten[m_paneel])
        return;
    maten[ander] = samen - nieuw;
    maten[m_paneel] = nieuw;
    m_splitter->setSizes(maten);
}
