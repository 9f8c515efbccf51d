#include "platform/ClsAfsluitsignalen.h"

#include <QSocketNotifier>
#include <QThread>
#include <QString>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::array<int, 3> Signalen = {SIGTERM, SIGHUP, SIGINT};

// The one thing the handler may reach: the write end of the active object's pipe. A lock-free
// atomic is safe to read in a signal handler.
std::atomic<int> schrijfEinde{-1};
static_assert(std::atomic<int>::is_always_lock_free);
// Set by the handler, for a wait that serves no events in their order (Ontvangen).
std::atomic<bool> ontvangen{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// A signal that came while no object lived, for the next one (VangTotProcesEinde).
std::atomic<int> zonderObject{0};
static_assert(std::atomic<int>::is_always_lock_free);
// From the end of the program's run on (EindigVoortaanMet): the code a signal that finds no
// object ends the process with.
std::atomic<bool> eindigen{false};
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<int> eindcode{0};
// The active object, for Bedien.
std::atomic<ClsAfsluitsignalen*> actief{nullptr};

extern "C" void opSignaal(int signaal)
{
    // Only async-signal-safe calls here; errno is kept for the code the signal interrupted.
    const int bewaard = errno;
    ontvangen.store(true, std::memory_order_relaxed);
    const int fd = schrijfEinde.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signaal);
        // A full pipe already holds signals enough to end the program.
        if (::write(fd, &byte, 1) < 0) {
        }
    } else if (eindigen.load(std::memory_order_relaxed)) {
        // No object comes after the run's last one: a hang in the end would hold the process.
        ::_exit(eindcode.load(std::memory_order_relaxed));
    } else {
        int geen = 0;
        zonderObject.compare_exchange_strong(geen, signaal, std::memory_order_relaxed);
    }
    errno = bewaard;
}

struct sigaction eigenActie()
{
    struct sigaction actie {};
    actie.sa_handler = opSignaal;
    sigemptyset(&actie.sa_mask);
    for (const int signaal : Signalen)
        sigaddset(&actie.sa_mask, signaal);
    actie.sa_flags = SA_RESTART;
    return actie;
}

sigset_t eigenSignalen()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signaal : Signalen)
        sigaddset(&set, signaal);
    return set;
}

} // namespace

void ClsAfsluitsignalen::HoudTegen()
{
    const sigset_t set = eigenSignalen();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void ClsAfsluitsignalen::VangTotProcesEinde()
{
    const struct sigaction actie = eigenActie();
    for (const int signaal : Signalen)
        ::sigaction(signaal, &actie, nullptr);
    // One held back meanwhile comes now, to the handler.
    const sigset_t set = eigenSignalen();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

struct ClsAfsluitsignalen::Vorige {
    std::array<struct sigaction, Signalen.size()> acties{};
};

ClsAfsluitsignalen::ClsAfsluitsignalen(std::function<void(int)> bijSignaal, QObject* ouder)
    : QObject(ouder), m_bijSignaal(std::move(bijSignaal)), m_vorige(std::make_unique<Vorige>())
{
    std::array<int, 2> pijp{-1, -1};
    if (::pipe2(pijp.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    int vrij = -1;
    if (!schrijfEinde.compare_exchange_strong(vrij, pijp[1])) {
        ::close(pijp[0]);
        ::close(pijp[1]);
        return;
    }
    m_lezen = pijp[0];
    m_schrijven = pijp[1];
    const struct sigaction actie = eigenActie();
    for (size_t i = 0; i < Signalen.size(); ++i)
        ::sigaction(Signalen[i], &actie, &m_vorige->acties[i]);
    m_melder = new QSocketNotifier(qintptr(m_lezen), QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, [this] { leesPijp(); });
    m_actief = true;
    actief.store(this);
    // What came before this object is served as what comes now.
    if (const int eerder = zonderObject.exchange(0); eerder != 0) {
        const unsigned char byte = static_cast<unsigned char>(eerder);
        if (::write(m_schrijven, &byte, 1) < 0) {
        }
    }
}

ClsAfsluitsignalen::~ClsAfsluitsignalen()
{
    if (!m_actief)
        return;
    actief.store(nullptr);
    bool blijft = false;
    for (size_t i = 0; i < Signalen.size(); ++i) {
        ::sigaction(Signalen[i], &m_vorige->acties[i], nullptr);
        blijft = blijft || m_vorige->acties[i].sa_handler == opSignaal;
    }
    schrijfEinde.store(-1);
    // The next object starts with none received.
    ontvangen.store(false);
    delete m_melder;
    // A handler that stays may have read the write end just before; the pipe stays open
    // until the process ends, so that its write never lands in a file opened later.
    if (blijft)
        return;
    ::close(m_lezen);
    ::close(m_schrijven);
}

void ClsAfsluitsignalen::leesPijp()
{
    std::vector<int> ontvangen;
    std::array<unsigned char, 16> bytes{};
    for (;;) {
        const ssize_t gelezen = ::read(m_lezen, bytes.data(), bytes.size());
        if (gelezen > 0) {
            ontvangen.insert(ontvangen.end(), bytes.begin(), bytes.begin() + gelezen);
            continue;
        }
        if (gelezen < 0 && errno == EINTR)
            continue;
        break;
    }
    // The callback may end the program's work; it gets a copy of what was read.
    const std::function<void(int)> bijSignaal = m_bijSignaal;
    for (const int signaal : ontvangen)
        if (bijSignaal)
            bijSignaal(signaal);
}

int ClsAfsluitsignalen::EindigVoortaanMet(int code)
{
    // What the run wrote is out before a signal may end the process without its teardown.
    std::fflush(nullptr);
    eindcode.store(code & 0xff, std::memory_order_relaxed);
    eindigen.store(true, std::memory_order_relaxed);
    return code;
}

QString ClsAfsluitsignalen::Naam(int signaal)
{
    switch (signaal) {
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGHUP: return QStringLiteral("SIGHUP");
    case SIGINT: return QStringLiteral("SIGINT");
    default: return QString::number(signaal);
    }
}

void ClsAfsluitsignalen::Bedien()
{
    if (!Ontvangen())
        return;
    ClsAfsluitsignalen* object = actief.load();
    // The pipe holds each signal once: what the event loop already read is not served again.
    if (object != nullptr && QThread::currentThread() == object->thread())
        object->leesPijp();
}

bool ClsAfsluitsignalen::Ontvangen()
{
    return ontvangen.load(std::memory_order_relaxed);
}
