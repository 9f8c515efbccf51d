#pragma once
// The start-and-stop companion of the online request thread: at most one request runs at a
// time. It starts the thread with its end handler, lets go of it when it ended normally,
// stops it by force (waiting while it serves the thread's calls to the main thread), and
// cancels it when the tree is closed. It keeps the rate-limit record that every thread
// shares and the request data of the last start (the match request that waits for a
// token). All operations run on the main thread.

#include "dates/ClsTijd.h"
#include "online/ClsThreadVelta.h"

#include <QByteArray>
#include <QPointer>
#include <functional>
#include <memory>

struct VeltaRequest {
    QByteArray PendingId;     // token request: the id of the match request that waits
    QByteArray PendingJson;   // and its body
    int32_t Mode = -1;
    std::shared_ptr<ClsMyHeritageAccessToken> AccessToken;

    void Init() { *this = VeltaRequest(); }
};

class ClsThreadOndersteuningVelta {
public:
    using Eindhandler = std::function<void(ClsThreadVelta&)>;

    ClsThreadOndersteuningVelta();
    ~ClsThreadOndersteuningVelta();
    ClsThreadOndersteuningVelta(const ClsThreadOndersteuningVelta&) = delete;
    ClsThreadOndersteuningVelta& operator=(const ClsThreadOndersteuningVelta&) = delete;

    // A thread that ended without being let go leaves the object idle as well.
    bool IsIdle() const { return m_idle || m_thread.isNull(); }
    // Starts a thread unless one is held; the request is kept in either case.
    void Start(const QByteArray& adres, QByteArray body, const VeltaRequest& request, Eindhandler handler,
               const ClsThreadVelta::Verbinding& verbinding);
    // normal: called from the end handler of the thread that just finished.
    void Stop(bool normal);
    // Gives up the running request: its stop flag ends a rate wait or the transfer, and the
    // thread finishes on its own.
    void Cancel();

    bool Cancelled() const { return m_cancelled; }
    void ZetCancelled(bool aan) { m_cancelled = aan; }
    VeltaRequest& Request() { return m_request; }
    const std::shared_ptr<ClsMyHeritageRateLimitingRecord>& RateLimits() const { return m_rateLimits; }
    // The held thread, null once it ended.
    ClsThreadVelta* Thread() const { return m_thread.data(); }

private:
    QString threadIdTekst() const;
    QString verstreken() const;

    bool m_idle = true;
    QPointer<ClsThreadVelta> m_thread;
    // Every thread started, still running after it was let go (cancelled threads).
    QList<QPointer<ClsThreadVelta>> m_losgelaten;
    std::shared_ptr<ClsMyHeritageRateLimitingRecord> m_rateLimits;
    ClsTijd m_startTime{0u};
    VeltaRequest m_request;
    bool m_cancelled = false;
};
