/*
 * Keeps at most one relatives run at a time, tracked by m_idle and a guarded pointer to the
 * thread. Start hands the thread over to itself. From there a run is either released by
 * Stop(true), which only forgets it, or taken back by Stop(false) or WachtOpEinde, which wait for
 * its end and delete it.
 */
#include "kinship/ClsThreadOndersteuningVerwanten.h"

#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <memory>

using namespace Qt::StringLiterals;

ClsThreadOndersteuningVerwanten::~ClsThreadOndersteuningVerwanten()
{
    if (!m_idle)
        Stop(false);
}

QString ClsThreadOndersteuningVerwanten::threadTekst() const
{
    // The guard is null once the thread has freed itself, which gives id 0; an id of 6700 is shown
    // as 00001A2C.
    const uint32_t id = m_thread ? m_thread->threadId() : 0;
    return u" verwanten-thread ["_s + QStringLiteral("%1").arg(id, 8, 16, QChar(u'0')).toUpper() + u']';
}

void ClsThreadOndersteuningVerwanten::Start(const ClsPersoonRecord& persoon, std::vector<ClsVerwantenlijstregel>* regels,
                                            int32_t maxGeneraties, ClsThreadVerwanten::Voortgang onVoortgang,
                                            Voltooid onVoltooid)
{
    // A thread that frees itself clears the guard but not m_idle, so a new run is refused until
    // Stop or WachtOpEinde has closed the last one.
    if (!m_idle || m_thread) {
        if (Nskestrum::DebugLogging)
            ClsLog::Instantie().Fout(u"00:00:00:00 start"_s + threadTekst() + u": thread loopt nog"_s);
        return;
    }
    // Owned by itself once started: it frees itself at its end unless Stop or WachtOpEinde
    // takes it back.
    auto thread = std::make_unique<ClsThreadVerwanten>(persoon, regels, ClsThreadVerwanten::Regelindex(),
                                                       maxGeneraties, std::move(onVoortgang));
    if (onVoltooid)
        thread->zetBijEinde(std::move(onVoltooid));
    m_thread = thread.release();
    m_idle = false;
    m_thread->start();
    if (Nskestrum::DebugLogging) {
        ClsLog::Instantie().Schrijf(u"00:00:00:00 start"_s + threadTekst());
        m_startTijd = ClsTijd();
    }
}

void ClsThreadOndersteuningVerwanten::Stop(bool normaal)
{
    if (Nskestrum::DebugLogging) {
        // Chosen before m_idle changes below, as the text depends on the state on entry.
        const QString einde = normaal ? u": normaal gestopt"_s : (m_idle ? u": thread was niet gestart"_s : u": afgebroken"_s);
        ClsLog::Instantie().Debug(m_startTijd.Verstreken().Tekst(3) + u" stop"_s + threadTekst() + einde);
    }
    if (normaal) {
        m_idle = true;
        m_thread = nullptr;
        return;
    }
    if (m_idle)
        return;
    m_idle = true;
    if (ClsThreadVerwanten* lopend = m_thread) {
        // Deletes the thread at the end of this block, after the wait. Self-freeing is switched
        // off first, or it would be deleted twice.
        const std::unique_ptr<ClsThreadVerwanten> eigen(lopend);
        lopend->wisBijEinde();
        lopend->zetVrijBijEinde(false);
        lopend->vraagStop();
        lopend->wachtOpEinde();
    }
    m_thread = nullptr;
}

void ClsThreadOndersteuningVerwanten::WachtOpEinde()
{
    if (m_idle)
        return;
    if (ClsThreadVerwanten* lopend = m_thread) {
        const std::unique_ptr<ClsThreadVerwanten> eigen(lopend);
        // The completion is dropped here too: the caller carries on itself after the wait.
        lopend->wisBijEinde();
        lopend->zetVrijBijEinde(false);
        lopend->wachtOpEinde();
    }
    m_idle = true;
    m_thread = nullptr;
}
