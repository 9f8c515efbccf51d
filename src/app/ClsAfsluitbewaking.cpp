/*
 * Bounds how long a close may take. Start tells the registered jobs to abort and starts one
 * watcher thread, which calls m_beeindig with code 1 once the deadline has passed. Destroying the
 * object before then calls the watcher off.
 */
#include "app/ClsAfsluitbewaking.h"

#include "platform/ClsDiensten.h"
#include "util/ClsLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

ClsAfsluitbewaking::ClsAfsluitbewaking(std::chrono::milliseconds grens, std::chrono::milliseconds bewaartijd,
                                       Beeindiging beeindig)
    : m_grens(grens), m_bewaartijd(bewaartijd), m_beeindig(std::move(beeindig))
{
    if (!m_beeindig)
        m_beeindig = [](int code) {
            // _Exit runs no destructors or exit handlers, so the log is closed by hand first.
            ClsLog::Instantie().Sluit();
            std::_Exit(code);
        };
    m_vorige = vervangDienst(&ClsDiensten::lopendetaken, &m_taken);
}

ClsAfsluitbewaking::~ClsAfsluitbewaking()
{
    {
        // Set under the mutex, so that the watcher cannot miss it between its check and its sleep.
        std::lock_guard slot(m_mutex);
        m_einde = true;
    }
    m_conditie.notify_all();
    if (m_wachter.joinable())
        m_wachter.join();
    vervangDienst(&ClsDiensten::lopendetaken, m_vorige);
}

void ClsAfsluitbewaking::Start()
{
    m_taken.AllesAfbreken();
    // A second call aborts the jobs again but leaves the running deadline as it is.
    if (m_wachter.joinable())
        return;
    m_wachter = std::thread([this] { bewaak(); });
}

void ClsAfsluitbewaking::bewaak()
{
    const auto bezig = [this] {
        const QStringList namen = m_taken.Namen();
        return namen.isEmpty() ? u"geen taak meer"_s : namen.join(u", "_s);
    };
    using Klok = std::chrono::steady_clock;
    Klok::time_point grens = Klok::now() + m_grens;
    const Klok::time_point uiterst = grens + m_bewaartijd;
    bool gemeld = false;
    std::unique_lock slot(m_mutex);
    for (;;) {
        // The registry says nothing when a job ends: asked again every tenth of a second.
        if (m_conditie.wait_for(slot, std::chrono::milliseconds(100), [this] { return m_einde; }))
            return;
        const Klok::time_point nu = Klok::now();
        if (nu < grens)
            continue;
        // With a bound of 10 s and 30 s extra, a job that cannot be aborted moves the deadline
        // from 10 to 20, 30 and at last 40 s, where the wait ends even if the job still runs.
        if (nu < uiterst && m_taken.HeeftOnafbreekbare()) {
            if (!gemeld)
                ClsLog::Instantie().Waarschuwing(u"Afsluiten na signaal wacht op het einde van: "_s + bezig());
            gemeld = true;
            // Once it has finished, the rest of the close gets the bound once more.
            grens = std::min(uiterst, nu + m_grens);
            continue;
        }
        break;
    }
    const QString regel = u"Afsluiten na signaal duurt te lang (nog bezig: "_s + bezig()
                          + u"): Kestrum stopt zonder verder te wachten; niet bewaarde wijzigingen blijven in de werkmap"_s;
    ClsLog::Instantie().Fout(regel);
    // The log lives beside the open tree: without one the line would reach no one.
    std::fputs((regel + u'\n').toUtf8().constData(), stderr);
    // Flushed here because _Exit need not write out buffered output.
    std::fflush(stderr);
    m_beeindig(1);
}
