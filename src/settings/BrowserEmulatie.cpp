/*
 * Turns a mode index into an emulation value by table lookup and logs that value in place of
 * setting it.
 */
#include "settings/BrowserEmulatie.h"

#include "util/ClsLog.h"

#include <array>

int32_t BrowserEmulatieWaarde(int32_t modusIndex)
{
    constexpr std::array<int32_t, 9> waarden{7000, 8000, 8888, 9000, 9999, 10000, 10001, 11000, 11001};
    // Checked before the cast, since a negative index would become a huge size_t: -1 and 9 give
    // 7000.
    if (modusIndex < 0 || modusIndex >= static_cast<int32_t>(waarden.size()))
        return waarden[0];
    return waarden[static_cast<size_t>(modusIndex)];
}

void BrowserEmulatieZetten(int32_t modusIndex)
{
    ClsLog::Instantie().Informatie(QStringLiteral("Browseremulatie %1 niet gezet: dit systeem heeft geen register")
                                       .arg(BrowserEmulatieWaarde(modusIndex)));
}
