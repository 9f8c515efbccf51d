#pragma once
// Starts, stops and awaits the plug-in thread, one run at a time: a second Start while a run
// goes on is refused. Stop(true) is called from the end-of-work handler and lets the thread
// end and free itself; Stop(false) removes the handler, asks the thread to stop and waits
// for it; WaitStop lets the run finish. With debug logging on, every start, refused start
// and stop is logged as "auto-update-thread".
//
// All operations belong to the main thread. Going away aborts a running thread, so that no
// thread is left writing into a list whose owner is gone.

#include "dates/ClsTijd.h"
#include "plugins/ClsThreadPlugin.h"

#include <QPointer>
#include <functional>

class ClsThreadOndersteuningPlugin {
public:
    using Klaar = std::function<void(ClsThreadBasis&)>;

    ClsThreadOndersteuningPlugin() = default;
    ~ClsThreadOndersteuningPlugin();
    ClsThreadOndersteuningPlugin(const ClsThreadOndersteuningPlugin&) = delete;
    ClsThreadOndersteuningPlugin& operator=(const ClsThreadOndersteuningPlugin&) = delete;

    void Start(PluginInfoList* lijst, int32_t mode, Klaar klaar, ClsPluginCallback* download = nullptr,
               ClsPluginCallback* unzip = nullptr, ClsPluginCallback* totaal = nullptr);
    void Stop(bool normaal);
    void WaitStop();
    bool IsGestopt() const { return m_gestopt; }

    // Handed to every new thread.
    std::function<void(const QString&)> statusLabel;
    // Empty: the folders of the settings at each start.
    ClsThreadPlugin::Mappen mappen;
    NsPakketinstallatie::Instellingen instellingen;

private:
    QString threadTekst() const;

    bool m_gestopt = true;
    // Guarded: a thread that ended after a normal stop frees itself.
    QPointer<ClsThreadPlugin> m_thread;
    ClsTijd m_starttijd{0};
};
