#pragma once
// The base of the program's worker threads, on QThread, with the manners of the thread
// class that the program was written for:
// - created suspended: the operating-system thread exists at once (its id is known), but
//   voerUit runs only after start(); a stop asked before start() means voerUit never runs;
// - vraagStop() is a request that voerUit tests through isStopGevraagd();
// - synchroniseer() runs a callable on the main thread while the caller waits (at once when
//   the caller is the main thread); an exception thrown inside is thrown again in the caller;
//   inWachtrij() hands a callable to the main thread without waiting;
// - wachtOpEinde() on the main thread keeps serving synchronized calls, so a worker that is
//   waiting for the main thread can still finish;
// - the termination event (bijEinde) runs once on the main thread when voerUit has ended,
//   also when it ended with an exception, whose text foutTekst() then gives. It runs after
//   the thread is done, never while the thread waits for it: it may show a window, and the
//   thread object may be deleted while it runs (in a window's event loop, or by the event
//   itself), without a wait that can never end. A wait for the end (wachtOpEinde) on the main
//   thread runs it before it returns when it has not run yet;
// - with vrijBijEinde the object deletes itself (deleteLater) once the termination event ran.
//
// A synchronized call blocks its thread: a window it shows must not lead to the deletion of
// that thread's object, whose wait could never end. Such a wait stops the program with a
// line in the log rather than freezing it.
//
// - from start() to the end of voerUit the thread is one of the running jobs
//   (ClsLopendeTaken), which a cancel of them all cancels with annuleer().
//
// A derived class whose voerUit uses its own members must end the thread in its own
// destructor (beeindig()): by the time the base destructor runs, those members are gone.

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class ClsLopendeTaken;
class QThread;

class ClsThreadBasis : public QObject {
    Q_OBJECT
public:
    explicit ClsThreadBasis(QObject* ouder = nullptr);
    ~ClsThreadBasis() override;

    ClsThreadBasis(const ClsThreadBasis&) = delete;
    ClsThreadBasis& operator=(const ClsThreadBasis&) = delete;

    // Lets the suspended thread run voerUit; only the first call counts.
    void start();
    bool isGestart() const;
    void vraagStop();
    bool isStopGevraagd() const;
    // What the job's own Annuleer does; a stop request unless the thread has a flag of its
    // own. Only asks, never waits (it may run under the running jobs' lock).
    virtual void annuleer() { vraagStop(); }
    // True once voerUit has ended and the termination event has run (or is running).
    bool isKlaar() const;

    // Blocks until the thread has ended. On the main thread it serves synchronized and
    // queued calls meanwhile and runs the termination event when it has not run yet; the
    // object may be gone when it returns, when that event or a window it served deleted it.
    // A thread that was never started is started first, for it could never end otherwise;
    // called by the thread itself it returns at once.
    void wachtOpEinde();
    // Asks for a stop, starts the thread when needed and waits for its end.
    void beeindig();

    // The termination event; called on the main thread with this thread.
    void zetBijEinde(std::function<void(ClsThreadBasis&)> bijEinde);
    void wisBijEinde();
    void zetVrijBijEinde(bool vrij);
    bool vrijBijEinde() const;

    // The exception that ended voerUit, if any (valid once isKlaar, and in the termination event).
    std::exception_ptr fout() const;
    QString foutTekst() const;

    uint32_t threadId() const;   // the operating system's id (gettid), known from construction
    // The name of the thread, also as seen by the operating system (at most 15 bytes there).
    void zetNaam(const QString& naam);
    QString naam() const;

    // Runs werk on the main thread and waits for it. From the main thread itself it runs at
    // once. Without an application object there is no main thread, and werk runs here.
    static void synchroniseer(const std::function<void()>& werk);
    // Serves the pending synchronized and queued calls; only the main thread serves them.
    // Returns whether there were any. Called by the event loop and by wachtOpEinde.
    static bool verwerkSynchronisatie();

    // Hands werk to the main thread without waiting (from the main thread it runs at once).
    // Calls still pending when this object is deleted are dropped. An exception thrown inside
    // leaves the main thread's event handling, where the application reports it.
    void inWachtrij(std::function<void()> werk);
    // The same without an owner: for what must reach the user whatever becomes of the
    // thread that asked, such as a message that the thread does not wait for.
    static void naarHoofdthread(std::function<void()> werk);

protected:
    // The thread's body.
    virtual void voerUit() = 0;

private:
    void draai();
    // On the main thread once the thread is done: the termination event, then the free.
    void naEinde();
    void roepBijEinde();
    void afmelden();

    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stopGevraagd{false};
    std::atomic<bool> m_gestart{false};
    std::atomic<bool> m_vrijBijEinde{false};
    // The registration among the running jobs, from start() to the end of voerUit.
    std::mutex m_taakMutex;
    ClsLopendeTaken* m_taakregister = nullptr;
    uint64_t m_taakId = 0;
    // Guarded by the synchronisation's mutex:
    bool m_vrijgegeven = false;       // may leave the parked state
    bool m_klaar = false;
    bool m_eindeGemeld = false;
    bool m_wordtVernietigd = false;
    std::function<void(ClsThreadBasis&)> m_bijEinde;
    std::exception_ptr m_fout;
    QString m_foutTekst;
    uint32_t m_threadId = 0;
    QString m_naam;
};
