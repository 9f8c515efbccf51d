#include "selection/ClsThreadOndersteuningPersonenInGroep.h"

#include "selection/ClsThreadPersonenInGroep.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

using namespace Qt::StringLiterals;

ClsThreadOndersteuningPersonenInGroep::ClsThreadOndersteuningPersonenInGroep() = default;

ClsThreadOndersteuningPersonenInGroep::~ClsThreadOndersteuningPersonenInGroep()
{
    Stop(false);
}

QString ClsThreadOndersteuningPersonenInGroep::threadTekst() const
{
    const uint32_t id = m_thread ? m_thread->threadId() : 0;
    return u" groep-thread ["_s + QStringLiteral("%1").arg(id, 8, 16, QChar(u'0')).toUpper() + u']';
}

void ClsThreadOndersteuningPersonenInGroep::Start(uint32_t groepId, Voltooid onVoltooid)
{
    // A job that still runs would fill the list after the new one: it goes first.
    if (m_thread) {
        if (Nskestrum::DebugLogging)
            ClsLog::Instantie().Fout(u" start"_s + threadTekst() + u": thread loopt nog"_s);
        Stop(false);
    }
    m_thread = std::make_unique<ClsThreadPersonenInGroep>(groepId);
    ClsThreadPersonenInGroep* thread = m_thread.get();
    m_thread->zetBijEinde([this, thread, klaar = std::move(onVoltooid)](ClsThreadBasis&) {
        std::vector<ClsPersoonRecord> personen = thread->neemPersonenOver();
        if (klaar)
            klaar(std::move(personen));
        // The window releases the job in its completion event; when it did not, it is done here.
        if (m_thread.get() == thread)
            Stop(true);
    });
    m_thread->start();
    if (Nskestrum::DebugLogging)
        ClsLog::Instantie().Debug(u" start"_s + threadTekst());
}

void ClsThreadOndersteuningPersonenInGroep::Stop(bool normaal)
{
    if (!m_thread) {
        if (Nskestrum::DebugLogging && !normaal)
            ClsLog::Instantie().Debug(u" stop"_s + threadTekst() + u": thread was niet gestart"_s);
        return;
    }
    if (Nskestrum::DebugLogging)
        ClsLog::Instantie().Debug(u" stop"_s + threadTekst() + (normaal ? u": normaal gestopt"_s : u": afgebroken"_s));
    std::unique_ptr<ClsThreadPersonenInGroep> thread = std::move(m_thread);
    if (normaal) {
        // Called from the completion event, which runs inside the thread object: it may
        // not be destroyed here.
        thread->zetVrijBijEinde(true);
        thread.release();
        return;
    }
    thread->wisBijEinde();
    thread->vraagStop();
    thread->wachtOpEinde();
}
