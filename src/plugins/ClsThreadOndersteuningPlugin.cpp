/*
 * Holds at most one plug-in thread and settles who deletes it. Start makes a thread that frees
 * itself, and Stop(true) simply lets go of it. Stop(false) and WaitStop take ownership back, wait
 * for the end and then delete it. Whether a new Start is accepted depends on m_gestopt, not on the
 * thread pointer.
 */
#include "plugins/ClsThreadOndersteuningPlugin.h"

#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <memory>

using namespace Qt::StringLiterals;

ClsThreadOndersteuningPlugin::~ClsThreadOndersteuningPlugin()
{
    if (!m_gestopt)
        Stop(false);
}

QString ClsThreadOndersteuningPlugin::threadTekst() const
{
    // The id is shown as eight hexadecimal digits: 0x1a2b gives "00001A2B", and no thread gives
    // zeros.
    const uint32_t id = m_thread ? m_thread->threadId() : 0;
    return u" auto-update-thread ["_s + QStringLiteral("%1").arg(id, 8, 16, QChar(u'0')).toUpper() + u']';
}

void ClsThreadOndersteuningPlugin::Start(PluginInfoList* lijst, int32_t mode, Klaar klaar, ClsPluginCallback* download,
                                         ClsPluginCallback* unzip, ClsPluginCallback* totaal)
{
    if (!m_gestopt) {
        if (Nskestrum::DebugLogging)
            ClsLog::Instantie().Debug(u"00:00:00:00 start"_s + threadTekst() + u": [FOUT] thread loopt nog"_s);
        return;
    }
    auto thread = std::make_unique<ClsThreadPlugin>(lijst, mode, download, unzip, totaal,
                                                    mappen.pluginmap.isEmpty() ? ClsThreadPlugin::Mappen::Standaard() : mappen,
                                                    instellingen);
    // The label and the end handler are set before start(), because afterwards the thread may
    // already be using them.
    thread->statusLabel = statusLabel;
    if (klaar)
        thread->zetBijEinde(std::move(klaar));
    // A thread forgotten by a normal stop frees itself once it has ended.
    thread->zetVrijBijEinde(true);
    // The thread now frees itself, so the unique_ptr has to give it up or it would be deleted
    // twice.
    m_thread = thread.release();
    m_gestopt = false;
    m_thread->start();
    if (Nskestrum::DebugLogging) {
        ClsLog::Instantie().Debug(u"00:00:00:00 start"_s + threadTekst());
        // Set only with debug logging on; the log lines of Stop and WaitStop are what read it.
        m_starttijd = ClsTijd(ClsTijd::NuWaarde());
    }
}

void ClsThreadOndersteuningPlugin::Stop(bool normaal)
{
    if (Nskestrum::DebugLogging) {
        // Worked out before the state changes below, since m_gestopt must still tell how things
        // stood before this call.
        const QString einde = normaal ? u": normaal gestopt"_s : (m_gestopt ? u": thread was niet gestart"_s : u": afgebroken"_s);
        ClsLog::Instantie().Debug(m_starttijd.Verstreken().Tekst(3) + u" stop"_s + threadTekst() + einde);
    }
    if (normaal) {
        m_gestopt = true;
        m_thread = nullptr;
        return;
    }
    if (m_gestopt)
        return;
    m_gestopt = true;
    if (ClsThreadPlugin* lopend = m_thread) {
        // Deletes the thread at the end of this block, after the wait. Self-freeing is therefore
        // switched off first, and the end handler is cleared so that an aborted run does not
        // report itself as done.
        const std::unique_ptr<ClsThreadPlugin> eigen(lopend);
        lopend->wisBijEinde();
        lopend->zetVrijBijEinde(false);
        lopend->vraagStop();
        lopend->wachtOpEinde();
    }
    m_thread = nullptr;
}

void ClsThreadOndersteuningPlugin::WaitStop()
{
    if (ClsThreadPlugin* lopend = m_thread) {
        // The same takeover as in Stop, but without asking the thread to stop. The end handler is
        // cleared here too, so whoever waits must deal with the result itself.
        const std::unique_ptr<ClsThreadPlugin> eigen(lopend);
        lopend->wisBijEinde();
        lopend->zetVrijBijEinde(false);
        lopend->wachtOpEinde();
    }
    m_gestopt = true;
    m_thread = nullptr;
    if (Nskestrum::DebugLogging)
        ClsLog::Instantie().Debug(m_starttijd.Verstreken().Tekst(3) + u" stop auto-update-thread: normaal gestopt"_s);
}
