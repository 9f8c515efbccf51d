#include "database/ClsSelectiediensten.h"

#include <atomic>

namespace {
std::atomic<ClsSelectiediensten*> g_selectiediensten{nullptr};
}

ClsSelectiediensten* Selectiediensten()
{
    return g_selectiediensten.load(std::memory_order_acquire);
}

ClsSelectiediensten* installeerSelectiediensten(ClsSelectiediensten* diensten)
{
    return g_selectiediensten.exchange(diensten, std::memory_order_acq_rel);
}
