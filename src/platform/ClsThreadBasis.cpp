#include "platform/ClsThreadBasis.h"

#include "platform/ClsAfsluitsignalen.h"
#include "platform/ClsLopendeTaken.h"
#include "platform/NsThreadId.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace {

// A call handed to the main thread.
struct Verzoek {
    std::function<void()> werk;
    const ClsThreadBasis* eigenaar = nullptr;   // queued calls are dropped with their owner
    const ClsThreadBasis* bron = nullptr;       // the worker that waits for a synchronized call
    bool wacht = false;        // the caller waits until it has run
    bool klaar = false;
    std::exception_ptr fout;
};

// The one queue of calls for the main thread, shared by all worker threads, as the main
// thread serves them in one place. Its mutex and condition also guard the threads' states,
// so that the main thread can wait for "a call arrived or the thread ended" in one wait.
struct Synchronisatie {
    std::mutex mutex;
    std::condition_variable conditie;
    std::deque<std::shared_ptr<Verzoek>> wachtrij;
};

Synchronisatie& synchronisatie()
{
    static Synchronisatie s;
    return s;
}

// The worker whose body runs on this thread, if any.
thread_local const ClsThreadBasis* t_werker = nullptr;

// The workers whose synchronized calls the main thread is running now, innermost last;
// touched on the main thread only.
std::vector<const ClsThreadBasis*>& inDienst()
{
    static std::vector<const ClsThreadBasis*> lijst;
    return lijst;
}

class Dienstmerk {
public:
    explicit Dienstmerk(const ClsThreadBasis* bron) : m_bron(bron)
    {
        if (m_bron)
            inDienst().push_back(m_bron);
    }
    ~Dienstmerk()
    {
        if (!m_bron)
            return;
        auto& lijst = inDienst();
        lijst.erase(std::find(lijst.rbegin(), lijst.rend(), m_bron).base() - 1);
    }
    Dienstmerk(const Dienstmerk&) = delete;
    Dienstmerk& operator=(const Dienstmerk&) = delete;

private:
    const ClsThreadBasis* m_bron;
};

bool isHoofdthread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// With no application object, or on the main thread itself, a call cannot be handed over.
bool voerDirectUit()
{
    return !QCoreApplication::instance() || isHoofdthread();
}

void wekHoofdthread()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { ClsThreadBasis::verwerkSynchronisatie(); }, Qt::QueuedConnection);
}

void plaats(const std::shared_ptr<Verzoek>& verzoek)
{
    Synchronisatie& s = synchronisatie();
    {
        std::lock_guard slot(s.mutex);
        s.wachtrij.push_back(verzoek);
    }
    s.conditie.notify_all();
    wekHoofdthread();
}

void wachtOp(const std::shared_ptr<Verzoek>& verzoek)
{
    Synchronisatie& s = synchronisatie();
    std::unique_lock slot(s.mutex);
    s.conditie.wait(slot, [&] { return verzoek->klaar; });
}

void laatVallen(const ClsThreadBasis* eigenaar)
{
    Synchronisatie& s = synchronisatie();
    std::lock_guard slot(s.mutex);
    std::erase_if(s.wachtrij, [&](const auto& v) { return v->eigenaar == eigenaar && !v->wacht; });
}

} // namespace

ClsThreadBasis::ClsThreadBasis(QObject* ouder) : QObject(ouder)
{
    m_thread.reset(QThread::create([this] { draai(); }));
    m_thread->start();
    // The thread parks itself at once; its id is known from here on.
    Synchronisatie& s = synchronisatie();
    std::unique_lock slot(s.mutex);
    s.conditie.wait(slot, [&] { return m_threadId != 0; });
}

ClsThreadBasis::~ClsThreadBasis()
{
    {
        std::lock_guard slot(synchronisatie().mutex);
        m_bijEinde = nullptr;     // no event for an object that is going away
        m_wordtVernietigd = true;
    }
    laatVallen(this);
    afmelden();
    // A thread that never started leaves without running voerUit (the stop request).
    vraagStop();
    wachtOpEinde();
    laatVallen(this);
}

void ClsThreadBasis::draai()
{
    Synchronisatie& s = synchronisatie();
    {
        std::unique_lock slot(s.mutex);
        m_threadId = NsThreadId::huidig();
        s.conditie.notify_all();
        s.conditie.wait(slot, [&] { return m_vrijgegeven; });
    }
    t_werker = this;
    if (!m_stopGevraagd) {
        // An exception may not leave a thread's function (that ends the process); it is kept
        // for the termination event, which runs next.
        std::exception_ptr fout;
        QString tekst;
        try {
            voerUit();
        } catch (const std::exception& e) {
            fout = std::current_exception();
            tekst = QString::fromUtf8(e.what());
        } catch (...) {
            fout = std::current_exception();
            tekst = QStringLiteral("Onbekende fout in thread");
        }
        if (fout) {
            std::lock_guard slot(s.mutex);
            m_fout = fout;
            m_foutTekst = tekst;
        }
    }
    afmelden();
    t_werker = nullptr;
    if (!QCoreApplication::instance()) {
        // No main thread to hand the event to: it runs here, as every call does.
        roepBijEinde();
        {
            std::lock_guard slot(s.mutex);
            m_klaar = true;
        }
        s.conditie.notify_all();
        return;
    }
    // The event is handed over with the end itself, so that a waiter that sees the end also
    // finds the event in the queue; the thread does not wait for it.
    {
        auto verzoek = std::make_shared<Verzoek>();
        verzoek->werk = [this] { naEinde(); };
        verzoek->eigenaar = this;
        std::lock_guard slot(s.mutex);
        m_klaar = true;
        s.wachtrij.push_back(std::move(verzoek));
    }
    s.conditie.notify_all();
    wekHoofdthread();
}

void ClsThreadBasis::naEinde()
{
    const QPointer<ClsThreadBasis> zelf(this);
    roepBijEinde();
    if (!zelf)
        return;
    bool weg = false;
    {
        std::lock_guard slot(synchronisatie().mutex);
        weg = m_wordtVernietigd;
    }
    // Decided here, after the event, for the owner may have changed its mind meanwhile.
    // Handed to the event loop, so that the deletion also comes where the queue was served
    // outside any event (a deleteLater made there waits for an event loop to be entered).
    if (m_vrijBijEinde && !weg)
        QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
}

void ClsThreadBasis::start()
{
    if (m_gestart.exchange(true))
        return;
    if (ClsLopendeTaken* register_ = LopendeTaken()) {
        QString naam = objectName();
        if (naam.isEmpty())
            naam = QString::fromUtf8(metaObject()->className());
        // A cancel of everything that came first stops the thread before it runs.
        const uint64_t id = register_->Aanmelden(naam, [this] { annuleer(); });
        std::lock_guard slot(m_taakMutex);
        m_taakregister = register_;
        m_taakId = id;
    }
    Synchronisatie& s = synchronisatie();
    {
        std::lock_guard slot(s.mutex);
        m_vrijgegeven = true;
    }
    s.conditie.notify_all();
}

bool ClsThreadBasis::isGestart() const
{
    return m_gestart;
}

void ClsThreadBasis::vraagStop()
{
    m_stopGevraagd = true;
}

bool ClsThreadBasis::isStopGevraagd() const
{
    return m_stopGevraagd;
}

bool ClsThreadBasis::isKlaar() const
{
    std::lock_guard slot(synchronisatie().mutex);
    return m_klaar && (m_eindeGemeld || !m_bijEinde);
}

void ClsThreadBasis::wachtOpEinde()
{
    if (QThread::currentThread() == m_thread.get())
        return;
    start();
    Synchronisatie& s = synchronisatie();
    if (isHoofdthread()) {
        if (std::find(inDienst().begin(), inDienst().end(), this) != inDienst().end()) {
            // The thread waits for a call that runs below this wait on the main thread's
            // stack; the wait could never end. Stopping says where; a freeze says nothing.
            qFatal("ClsThreadBasis: het einde van thread '%s' wordt afgewacht in een gesynchroniseerde "
                   "aanroep van diezelfde thread; dat wachten kan nooit eindigen",
                   qPrintable(naam()));
        }
        // A plain join would never return while the thread waits for a synchronized call.
        // A signal to end the program gets its handling also while the main thread waits
        // here, serving no other events: the program's callback cancels the running jobs
        // and starts the bound on the end, looked for every tenth of a second.
        // What is served may delete this object (its termination event among them): then
        // there is nothing left to wait for.
        const QPointer<ClsThreadBasis> zelf(this);
        bool signaalGezien = false;
        for (;;) {
            {
                std::unique_lock slot(s.mutex);
                s.conditie.wait_for(slot, std::chrono::milliseconds(100),
                                    [&] { return !s.wachtrij.empty() || m_klaar; });
                if (s.wachtrij.empty() && m_klaar)
                    break;
            }
            if (!signaalGezien && ClsAfsluitsignalen::Ontvangen()) {
                signaalGezien = true;
                ClsAfsluitsignalen::Bedien();
                // Also without a program's callback (or with one that keeps a job running)
                // the job waited for is cancelled.
                if (ClsLopendeTaken* register_ = LopendeTaken())
                    register_->AllesAfbreken();
                annuleer();
            }
            verwerkSynchronisatie();
            if (!zelf)
                return;
        }
        m_thread->wait();
        // The queue was served to its end, the termination event with it; this covers an
        // event taken out of the queue by a call that is still running further down.
        roepBijEinde();
        return;
    }
    {
        std::unique_lock slot(s.mutex);
        s.conditie.wait(slot, [&] { return m_klaar; });
    }
    m_thread->wait();
}

void ClsThreadBasis::beeindig()
{
    vraagStop();
    wachtOpEinde();
}

void ClsThreadBasis::afmelden()
{
    std::lock_guard slot(m_taakMutex);
    if (m_taakregister)
        m_taakregister->Afmelden(m_taakId);
    m_taakregister = nullptr;
}

void ClsThreadBasis::zetBijEinde(std::function<void(ClsThreadBasis&)> bijEinde)
{
    std::lock_guard slot(synchronisatie().mutex);
    m_bijEinde = std::move(bijEinde);
}

void ClsThreadBasis::wisBijEinde()
{
    zetBijEinde(nullptr);
}

void ClsThreadBasis::zetVrijBijEinde(bool vrij)
{
    m_vrijBijEinde = vrij;
}

bool ClsThreadBasis::vrijBijEinde() const
{
    return m_vrijBijEinde;
}

std::exception_ptr ClsThreadBasis::fout() const
{
    std::lock_guard slot(synchronisatie().mutex);
    return m_fout;
}

QString ClsThreadBasis::foutTekst() const
{
    std::lock_guard slot(synchronisatie().mutex);
    return m_foutTekst;
}

uint32_t ClsThreadBasis::threadId() const
{
    return m_threadId;
}

void ClsThreadBasis::zetNaam(const QString& naam)
{
    {
        std::lock_guard slot(synchronisatie().mutex);
        m_naam = naam;
    }
    setObjectName(naam);
    m_thread->setObjectName(naam);
    // The system keeps 15 bytes; cut whole characters only. Written through /proc by the
    // thread's id rather than by its pthread handle, which is gone once the thread has ended.
    QString kort = naam;
    while (kort.toUtf8().size() > 15)
        kort.chop(1);
    std::lock_guard slot(synchronisatie().mutex);
    if (m_klaar)
        return;
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(m_threadId));
    if (comm.open(QIODevice::WriteOnly))
        comm.write(kort.toUtf8());
}

QString ClsThreadBasis::naam() const
{
    std::lock_guard slot(synchronisatie().mutex);
    return m_naam;
}

void ClsThreadBasis::synchroniseer(const std::function<void()>& werk)
{
    if (voerDirectUit()) {
        werk();
        return;
    }
    auto verzoek = std::make_shared<Verzoek>();
    verzoek->werk = werk;
    verzoek->wacht = true;
    verzoek->bron = t_werker;
    plaats(verzoek);
    wachtOp(verzoek);
    if (verzoek->fout)
        std::rethrow_exception(verzoek->fout);
}

bool ClsThreadBasis::verwerkSynchronisatie()
{
    if (!isHoofdthread())
        return false;
    Synchronisatie& s = synchronisatie();
    bool gedaan = false;
    for (;;) {
        std::shared_ptr<Verzoek> verzoek;
        {
            std::lock_guard slot(s.mutex);
            if (s.wachtrij.empty())
                break;
            verzoek = std::move(s.wachtrij.front());
            s.wachtrij.pop_front();
        }
        gedaan = true;
        try {
            const Dienstmerk merk(verzoek->wacht ? verzoek->bron : nullptr);
            verzoek->werk();
        } catch (...) {
            // A queued call has no caller to take its exception: the main thread's handling does.
            const bool doorgeven = !verzoek->wacht;
            if (!doorgeven)
                verzoek->fout = std::current_exception();
            {
                std::lock_guard slot(s.mutex);
                verzoek->klaar = true;
            }
            s.conditie.notify_all();
            if (doorgeven) {
                // The rest of the queue is served on the next round of the event loop.
                wekHoofdthread();
                throw;
            }
            continue;
        }
        {
            std::lock_guard slot(s.mutex);
            verzoek->klaar = true;
        }
        s.conditie.notify_all();
    }
    return gedaan;
}

void ClsThreadBasis::naarHoofdthread(std::function<void()> werk)
{
    if (voerDirectUit()) {
        werk();
        return;
    }
    auto verzoek = std::make_shared<Verzoek>();
    verzoek->werk = std::move(werk);
    plaats(verzoek);
}

void ClsThreadBasis::inWachtrij(std::function<void()> werk)
{
    if (voerDirectUit()) {
        werk();
        return;
    }
    auto verzoek = std::make_shared<Verzoek>();
    verzoek->werk = std::move(werk);
    verzoek->eigenaar = this;
    plaats(verzoek);
}

void ClsThreadBasis::roepBijEinde()
{
    std::function<void(ClsThreadBasis&)> bijEinde;
    {
        std::lock_guard slot(synchronisatie().mutex);
        if (m_eindeGemeld || !m_bijEinde)
            return;
        m_eindeGemeld = true;
        bijEinde = m_bijEinde;
    }
    bijEinde(*this);
}
