#include "platform/NsGrofKlok.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(NsGrofKlok, MsFollowsTheTimePassedWithinOneTick)
{
    // The clock may lag the time passed by one timer tick (at most 10 ms), never more, and
    // never goes back.
    const int64_t begin = NsGrofKlok::ms();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const int64_t einde = NsGrofKlok::ms();
    EXPECT_GE(einde - begin, 20);
    EXPECT_GE(NsGrofKlok::ms(), einde);
}
