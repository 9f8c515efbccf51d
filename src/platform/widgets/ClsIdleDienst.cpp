#include "platform/widgets/ClsIdleDienst.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <algorithm>

ClsIdleDienst& ClsIdleDienst::Instantie()
{
    static ClsIdleDienst* dienst = new ClsIdleDienst();   // lives as long as the application object
    return *dienst;
}

ClsIdleDienst::ClsIdleDienst() : QObject(QCoreApplication::instance())
{
    // The handlers run from a zero-time timer armed when the queue runs empty, not inside
    // the dispatcher's own step, so that a handler may open a modal window. The timer's
    // own event does not arm it again, or the loop would never rest.
    m_uitvoering.setSingleShot(true);
    m_uitvoering.setInterval(0);
    connect(&m_uitvoering, &QTimer::timeout, this, [this] {
        VoerUit();
        m_netGedraaid = true;
    });
    if (QAbstractEventDispatcher* verdeler = QAbstractEventDispatcher::instance(thread()))
        connect(verdeler, &QAbstractEventDispatcher::aboutToBlock, this, &ClsIdleDienst::bijBlokkeren);
}

void ClsIdleDienst::bijBlokkeren()
{
    if (m_netGedraaid) {
        m_netGedraaid = false;
        return;
    }
    if (!m_abonnementen.empty() && !m_uitvoering.isActive())
        m_uitvoering.start();
}

void ClsIdleDienst::Aanmelden(QObject* eigenaar, Handler handler)
{
    if (eigenaar == nullptr || !handler)
        return;
    for (Abonnement& abonnement : m_abonnementen) {
        if (abonnement.eigenaar == eigenaar) {
            abonnement.handler = std::move(handler);
            return;
        }
    }
    m_abonnementen.push_back({eigenaar, std::move(handler)});
    if (!m_uitvoering.isActive())
        m_uitvoering.start();
}

void ClsIdleDienst::Afmelden(QObject* eigenaar)
{
    for (Abonnement& abonnement : m_abonnementen) {
        if (abonnement.eigenaar == eigenaar) {
            abonnement.eigenaar = nullptr;   // removed after a running pass
            abonnement.handler = nullptr;
        }
    }
    if (!m_bezig) {
        std::erase_if(m_abonnementen, [](const Abonnement& a) { return a.eigenaar.isNull(); });
    }
}

bool ClsIdleDienst::IsAangemeld(const QObject* eigenaar) const
{
    return eigenaar != nullptr
           && std::any_of(m_abonnementen.begin(), m_abonnementen.end(),
                          [eigenaar](const Abonnement& a) { return a.eigenaar == eigenaar && a.handler; });
}

int ClsIdleDienst::aantal() const
{
    return static_cast<int>(std::count_if(m_abonnementen.begin(), m_abonnementen.end(),
                                          [](const Abonnement& a) { return !a.eigenaar.isNull() && a.handler; }));
}

void ClsIdleDienst::VoerUit()
{
    if (m_bezig)
        return;
    m_bezig = true;
    // Index, not iterator: a handler may subscribe others, which grows the list.
    for (std::size_t i = 0; i < m_abonnementen.size(); ++i) {
        if (m_abonnementen[i].eigenaar.isNull() || !m_abonnementen[i].handler)
            continue;
        const Handler handler = m_abonnementen[i].handler;   // a copy: the handler may replace itself
        handler();
    }
    m_bezig = false;
    std::erase_if(m_abonnementen, [](const Abonnement& a) { return a.eigenaar.isNull() || !a.handler; });
}
