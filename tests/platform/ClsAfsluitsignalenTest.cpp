#include "platform/ClsAfsluitsignalen.h"

#include "Dienstvervanging.h"
#include "platform/ClsLopendeTaken.h"
#include "platform/ClsThreadBasis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <atomic>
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

// A program catches the signals from its first instant to its last: one held back across
// its start, before any object, reaches the first object's callback; one after the object
// ended leaves the process to end as it was ending (it is handed to a next object, here to
// the last one, made to take it).
TEST(ClsAfsluitsignalen, CaughtUntilTheProcessEndsASignalBeforeTheObjectReachesItAndOneAfterItEndsNothing)
{
    const int signalen[] = {SIGTERM, SIGHUP, SIGINT};
    std::vector<struct sigaction> vorige(3);
    for (size_t i = 0; i < 3; ++i)
        ASSERT_EQ(::sigaction(signalen[i], nullptr, &vorige[i]), 0);
    const auto terug = qScopeGuard([&] {
        for (size_t i = 0; i < 3; ++i)
            ::sigaction(signalen[i], &vorige[i], nullptr);
    });
    ClsAfsluitsignalen::HoudTegen();
    ASSERT_EQ(std::raise(SIGHUP), 0);
    ClsAfsluitsignalen::VangTotProcesEinde();
    EXPECT_TRUE(ClsAfsluitsignalen::Ontvangen());
    std::vector<int> ontvangen;
    {
        ClsAfsluitsignalen signalen([&ontvangen](int s) { ontvangen.push_back(s); });
        ASSERT_TRUE(signalen.IsActief());
        wachtOp(ontvangen, 1);
        EXPECT_EQ(ontvangen, std::vector<int>{SIGHUP});
    }
    // The process lives on.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(ontvangen.size(), 1u);
    std::vector<int> later;
    {
        ClsAfsluitsignalen volgende([&later](int s) { later.push_back(s); });
        wachtOp(later, 1);
    }
    EXPECT_EQ(later, std::vector<int>{SIGTERM});
}

// Once the run is over, its last object gone, a signal ends the process with the run's code:
// a hang in the teardown never holds it until SIGKILL, nor ends it by the default action.
TEST(ClsAfsluitsignalen, OnceTheRunIsOverASignalAfterTheLastObjectEndsTheProcessWithTheRunsCode)
{
    // A fork of this process, which makes no temporary folder of its own for its end to leave.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const int signaal : {SIGTERM, SIGHUP, SIGINT}) {
        EXPECT_EXIT(
            {
                ClsAfsluitsignalen::VangTotProcesEinde();
                ClsAfsluitsignalen::EindigVoortaanMet(7);
                std::raise(signaal);
                // Swallowed, the process would go on here.
                std::fprintf(stderr, "signaal genegeerd\n");
                std::_Exit(0);
            },
            testing::ExitedWithCode(7), "")
            << ClsAfsluitsignalen::Naam(signaal).toStdString();
    }
}

} // namespace

namespace {

// A job that raises the signal itself and then runs until it is asked to stop (bounded, so
// that a wait that never serves the signal fails the test instead of holding it).
class Signaalgever final : public ClsThreadBasis {
public:
    ~Signaalgever() override { beeindig(); }
    std::atomic<bool> gestopt{false};

protected:
    void voerUit() override
    {
        std::raise(SIGTERM);
        QElapsedTimer tijd;
        tijd.start();
        while (!isStopGevraagd() && tijd.elapsed() < 30000)
            QThread::msleep(5);
        gestopt = isStopGevraagd();
    }
};

} // namespace

TEST(ClsAfsluitsignalen, ASignalDuringTheWaitForAWorkerGetsTheProgramsHandlingThereOnceAndCancelsTheJob)
{
    ClsLopendeTaken taken;
    const Dienstvervanging<ClsLopendeTaken*> register_(&ClsDiensten::lopendetaken, &taken);
    int aanroepen = 0;
    bool opHoofdthread = false;
    bool tijdensWachten = false;
    Signaalgever taak;
    ClsAfsluitsignalen signalen([&](int) {
        ++aanroepen;
        opHoofdthread = QThread::currentThread() == QCoreApplication::instance()->thread();
        tijdensWachten = !taak.isKlaar();
        // As the program's own callback does: every running job is cancelled.
        taken.AllesAfbreken();
    });
    ASSERT_TRUE(signalen.IsActief());
    taak.start();
    // The wait serves no events, yet the callback runs in it.
    taak.wachtOpEinde();
    EXPECT_TRUE(taak.gestopt);
    EXPECT_EQ(aanroepen, 1);
    EXPECT_TRUE(opHoofdthread);
    EXPECT_TRUE(tijdensWachten);
    // The event loop finds nothing more to hand over: each signal is handled once.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(aanroepen, 1);
}
