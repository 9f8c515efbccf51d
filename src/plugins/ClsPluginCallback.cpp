/*
 * Clamps each report, compares it with the last one passed on, and calls the bar function through
 * synchroniseer when they differ.
 */
#include "plugins/ClsPluginCallback.h"

#include "platform/ClsThreadBasis.h"

#include <algorithm>

ClsPluginCallback::ClsPluginCallback(Balk balk) : m_balk(std::move(balk)) {}

void ClsPluginCallback::OnProgress(int64_t positie, int64_t maximum)
{
    if (!m_balk)
        return;
    positie = std::max<int64_t>(positie, 0);
    maximum = std::max<int64_t>(maximum, 0);
    // 5 of 200 gives 2 and 6 of 200 gives 3; a position past the maximum stays at 100.
    const int64_t procent = maximum == 0 ? 0 : std::min<int64_t>(100, positie * 100 / maximum);
    // Both fields start at -1, which no clamped value equals, so the first report gets through.
    if (maximum == m_maximum && procent == m_procent)
        return;
    m_maximum = maximum;
    m_procent = procent;
    ClsThreadBasis::synchroniseer([this, positie, maximum] { m_balk(std::min(positie, maximum), maximum); });
}
