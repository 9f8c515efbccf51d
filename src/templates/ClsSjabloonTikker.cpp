#include "templates/ClsSjabloonTikker.h"

#include "templates/ClsRapportRegeluitvoer.h"

#include <algorithm>
#include <atomic>

namespace {

// Execution steps of the whole process, across runs and report threads.
std::atomic<uint64_t> g_stappen{0};

}

uint64_t ClsSjabloonTikker::Stappen()
{
    return g_stappen.load();
}

void ClsSjabloonTikker::neem()
{
    constexpr uint64_t Blok = 256;
    m_volgende = g_stappen.fetch_add(Blok, std::memory_order_relaxed);
    m_einde = m_volgende + Blok;
}

void ClsSjabloonTikker::aanGrens(ClsRapportRegeluitvoer* draad)
{
    if (m_volgende == m_einde)
        neem();
    if (++m_volgende % 5000 == 0 && draad)
        draad->Voortgangsstap();
    // The first number from here that ends the block or whose next moves progress.
    m_grens = std::min(m_einde, m_volgende + (4999 - m_volgende % 5000));
}

void ClsSjabloonTikker::GeefTerug()
{
    uint64_t verwacht = m_einde;
    if (m_volgende != m_einde)
        g_stappen.compare_exchange_strong(verwacht, m_volgende, std::memory_order_relaxed);
    m_volgende = m_einde = m_grens = 0;
}
