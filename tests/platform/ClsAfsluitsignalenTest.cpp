#include "platform/ClsAfsluitsignalen.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

int eigenHandlerTeller = 0;
extern "C" void eigenHandler(int) { ++eigenHandlerTeller; }

// Runs the event loop until the callback got n signals (the signals are in the pipe
// already: raise() returns after the handler ran).
void wachtOp(const std::vector<int>& ontvangen, size_t n)
{
    for (int ronde = 0; ronde < 1000 && ontvangen.size() < n; ++ronde)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

TEST(ClsAfsluitsignalen, EachSignalReachesTheCallbackFromTheEventLoopNotFromTheHandler)
{
    std::vector<int> ontvangen;
    {
        ClsAfsluitsignalen signalen([&ontvangen](int signaal) { ontvangen.push_back(signaal); });
        ASSERT_TRUE(signalen.IsActief());
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_EQ(std::raise(SIGHUP), 0);
        ASSERT_EQ(std::raise(SIGINT), 0);
        // The process lives on, and nothing ran inside the handler.
        EXPECT_TRUE(ontvangen.empty());
        wachtOp(ontvangen, 3);
        EXPECT_EQ(ontvangen, (std::vector<int>{SIGTERM, SIGHUP, SIGINT}));
        ASSERT_EQ(std::raise(SIGTERM), 0);
        wachtOp(ontvangen, 4);
        EXPECT_EQ(ontvangen.size(), 4u);
    }
    EXPECT_EQ(ClsAfsluitsignalen::Naam(SIGTERM), QStringLiteral("SIGTERM"));
    EXPECT_EQ(ClsAfsluitsignalen::Naam(SIGHUP), QStringLiteral("SIGHUP"));
    EXPECT_EQ(ClsAfsluitsignalen::Naam(SIGINT), QStringLiteral("SIGINT"));
}

TEST(ClsAfsluitsignalen, OneObjectAtATimeAndItsEndPutsBackTheHandlersBefore)
{
    struct sigaction eigen {};
    eigen.sa_handler = eigenHandler;
    sigemptyset(&eigen.sa_mask);
    std::vector<struct sigaction> vorige(3);
    const int signalen[] = {SIGTERM, SIGHUP, SIGINT};
    for (size_t i = 0; i < 3; ++i)
        ASSERT_EQ(::sigaction(signalen[i], &eigen, &vorige[i]), 0);
    {
        std::vector<int> eerste;
        std::vector<int> tweede;
        ClsAfsluitsignalen a([&eerste](int s) { eerste.push_back(s); });
        ClsAfsluitsignalen b([&tweede](int s) { tweede.push_back(s); });
        EXPECT_TRUE(a.IsActief());
        EXPECT_FALSE(b.IsActief());
        ASSERT_EQ(std::raise(SIGHUP), 0);
        wachtOp(eerste, 1);
        EXPECT_EQ(eerste, std::vector<int>{SIGHUP});
        EXPECT_TRUE(tweede.empty());
        EXPECT_EQ(eigenHandlerTeller, 0);
    }
    for (const int signaal : signalen)
        ASSERT_EQ(std::raise(signaal), 0);
    EXPECT_EQ(eigenHandlerTeller, 3);
    // Once the first is gone, another can take the signals.
    std::vector<int> later;
    {
        ClsAfsluitsignalen c([&later](int s) { later.push_back(s); });
        EXPECT_TRUE(c.IsActief());
    }
    for (size_t i = 0; i < 3; ++i)
        ::sigaction(signalen[i], &vorige[i], nullptr);
}

} // namespace
