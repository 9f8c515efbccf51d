/*
 * Checks the table from mode index to emulation number, with index 0 as the fallback on both
 * sides, and that setting a mode only logs where the system has no registry.
 */
#include "settings/BrowserEmulatie.h"

#include "util/BestandstestHulp.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserEmulatie, WaardenPerModusEnEenGelogdeNoOp)
{
    const int32_t verwacht[] = {7000, 8000, 8888, 9000, 9999, 10000, 10001, 11000, 11001};
    for (int32_t index = 0; index < 9; ++index)
        EXPECT_EQ(BrowserEmulatieWaarde(index), verwacht[index]) << index;
    EXPECT_EQ(BrowserEmulatieWaarde(9), 7000);
    EXPECT_EQ(BrowserEmulatieWaarde(-1), 7000);

    TijdelijkLog log;
    BrowserEmulatieZetten(8);
    EXPECT_EQ(log.regels(), QStringList{QStringLiteral("INFORMATIE|Browseremulatie 11001 niet gezet: dit systeem heeft geen register")});
}

} // namespace
