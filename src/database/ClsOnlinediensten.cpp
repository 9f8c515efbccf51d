#include "database/ClsOnlinediensten.h"

#include <atomic>

namespace {
std::atomic<ClsOnlinediensten*> g_onlinediensten{nullptr};
}

ClsOnlinediensten* Onlinediensten()
{
    return g_onlinediensten.load(std::memory_order_acquire);
}

ClsOnlinediensten* installeerOnlinediensten(ClsOnlinediensten* diensten)
{
    return g_onlinediensten.exchange(diensten, std::memory_order_acq_rel);
}
