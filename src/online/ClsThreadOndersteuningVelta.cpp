#include "online/ClsThreadOndersteuningVelta.h"

#include "util/ClsLog.h"
#include "util/Nskestrum.h"

using namespace Qt::StringLiterals;

ClsThreadOndersteuningVelta::ClsThreadOndersteuningVelta()
    : m_rateLimits(std::make_shared<ClsMyHeritageRateLimitingRecord>())
{
}

ClsThreadOndersteuningVelta::~ClsThreadOndersteuningVelta()
{
    // No thread may run its end handler into an owner that is gone.
    m_losgelaten.append(m_thread);
    for (const QPointer<ClsThreadVelta>& thread : m_losgelaten) {
        if (thread) {
            thread->ZetStop();
            thread->wisBijEinde();
            thread->zetVrijBijEinde(false);
            thread->beeindig();
            delete thread.data();
        }
    }
}

QString ClsThreadOndersteuningVelta::threadIdTekst() const
{
    const uint32_t id = m_thread ? m_thread->threadId() : 0;
    return QString::number(id, 16).toUpper().rightJustified(8, u'0');
}

QString ClsThreadOndersteuningVelta::verstreken() const
{
    const ClsTijd e = m_startTime.Verstreken();
    return e.waarde() == 0 ? QString() : e.Tekst(3);   // hours to hundredths
}

void ClsThreadOndersteuningVelta::Start(const QByteArray& adres, QByteArray body, const VeltaRequest& request,
                                        Eindhandler handler, const ClsThreadVelta::Verbinding& verbinding)
{
    m_request = request;
    if (!IsIdle()) {
        if (Nskestrum::DebugLogging)
            ClsLog::Instantie().Debug(u"00:00:00:00 start velta-thread ["_s + threadIdTekst() + u"]: [FOUT] "_s
                                      + (m_idle ? u"thread niet correct afgesloten"_s : u"thread loopt nog"_s));
        return;
    }
    auto* thread = new ClsThreadVelta(adres, std::move(body), m_request.Mode, m_rateLimits, m_request.AccessToken,
                                      verbinding);
    m_thread = thread;
    m_losgelaten.removeAll(nullptr);
    m_losgelaten.append(m_thread);
    thread->zetBijEinde([handler = std::move(handler)](ClsThreadBasis& t) { handler(static_cast<ClsThreadVelta&>(t)); });
    m_idle = false;
    thread->start();
    if (Nskestrum::DebugLogging) {
        ClsLog::Instantie().Debug(u"00:00:00:00 start velta-thread ["_s + threadIdTekst() + u"]"_s);
        m_startTime = ClsTijd(ClsTijd::NuWaarde());
    }
}

void ClsThreadOndersteuningVelta::Stop(bool normal)
{
    if (Nskestrum::DebugLogging) {
        const QString soort = normal ? u"normaal gestopt"_s : (m_idle ? u"thread was niet gestart"_s : u"afgebroken"_s);
        ClsLog::Instantie().Schrijf(verstreken() + u" stop velta-thread ["_s + threadIdTekst() + u"]: "_s + soort);
    }
    if (normal || m_cancelled) {
        m_idle = true;
        m_thread = nullptr;
        return;
    }
    if (m_idle)
        return;
    m_idle = true;
    if (ClsThreadVelta* thread = m_thread.data()) {
        thread->ZetStop();
        thread->wisBijEinde();
        thread->zetVrijBijEinde(false);
        thread->beeindig();
        m_losgelaten.removeAll(m_thread);
        delete thread;
    }
    m_thread = nullptr;
}

void ClsThreadOndersteuningVelta::Cancel()
{
    if (m_idle || m_cancelled)
        return;
    m_cancelled = true;
    if (m_thread)
        m_thread->ZetStop();
    Stop(false);
}
