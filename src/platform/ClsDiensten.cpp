#include "platform/ClsDiensten.h"

#include <atomic>
#include <mutex>

namespace {

// Readers take the snapshot without a lock; writers are serialised so that two one-service
// replacements never lose each other's change.
struct Register {
    std::mutex schrijven;
    std::atomic<std::shared_ptr<const ClsDiensten>> huidig{std::make_shared<const ClsDiensten>()};
    // The current snapshot's translation lookup, kept beside it by every writer: texts are
    // translated many times per row, and a plain load is far cheaper than the snapshot's.
    std::atomic<Vertaalfunctie> vertaling{nullptr};
};

// The snapshot's file services, kept the same way; constant-initialised, so that a file step
// at static initialisation or at exit still finds the operating system's.
constinit std::atomic<ClsBestandsdiensten*> g_bestandsdiensten{nullptr};

// Reached from static initialisation on.
Register& reg()
{
    static Register r;
    return r;
}

} // namespace

std::shared_ptr<const ClsDiensten> Diensten()
{
    return reg().huidig.load(std::memory_order_acquire);
}

Vertaalfunctie geinstalleerdeVertaling()
{
    return reg().vertaling.load(std::memory_order_acquire);
}

ClsBestandsdiensten* geinstalleerdeBestandsdiensten()
{
    return g_bestandsdiensten.load(std::memory_order_acquire);
}

ClsDiensten installeerDiensten(ClsDiensten diensten)
{
    Register& r = reg();
    const std::lock_guard grendel(r.schrijven);
    const Vertaalfunctie vertaling = diensten.vertaling;
    ClsBestandsdiensten* const bestanden = diensten.bestandsdiensten;
    const std::shared_ptr<const ClsDiensten> vorige =
        r.huidig.exchange(std::make_shared<const ClsDiensten>(std::move(diensten)), std::memory_order_acq_rel);
    r.vertaling.store(vertaling, std::memory_order_release);
    g_bestandsdiensten.store(bestanden, std::memory_order_release);
    return *vorige;
}

void wijzigDiensten(const std::function<void(ClsDiensten&)>& wijziging)
{
    Register& r = reg();
    const std::lock_guard grendel(r.schrijven);
    auto nieuw = std::make_shared<ClsDiensten>(*r.huidig.load(std::memory_order_acquire));
    wijziging(*nieuw);
    const Vertaalfunctie vertaling = nieuw->vertaling;
    ClsBestandsdiensten* const bestanden = nieuw->bestandsdiensten;
    r.huidig.store(std::move(nieuw), std::memory_order_release);
    r.vertaling.store(vertaling, std::memory_order_release);
    g_bestandsdiensten.store(bestanden, std::memory_order_release);
}
