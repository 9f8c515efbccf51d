#include "database/ClsVensteraanroepen.h"

#include <atomic>

namespace {

ClsVensteraanroepen& geen()
{
    static ClsVensteraanroepen aanroepen;
    return aanroepen;
}

std::atomic<ClsVensteraanroepen*> g_aanroepen{nullptr};

} // namespace

ClsVensteraanroepen& Vensteraanroepen()
{
    ClsVensteraanroepen* aanroepen = g_aanroepen.load(std::memory_order_acquire);
    return aanroepen ? *aanroepen : geen();
}

ClsVensteraanroepen* installeerVensteraanroepen(ClsVensteraanroepen* aanroepen)
{
    ClsVensteraanroepen* vorige = g_aanroepen.exchange(aanroepen, std::memory_order_acq_rel);
    return vorige ? vorige : &geen();
}
