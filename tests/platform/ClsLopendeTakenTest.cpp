#include "platform/ClsAfsluitsignalen.h"
#include "platform/ClsLopendeTaken.h"
#include "platform/ClsThreadBasis.h"
#include "Dienstvervanging.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <csignal>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// A job that runs until it is stopped, as a long job tests its stop between steps.
class EindelozeThread final : public ClsThreadBasis {
public:
    ~EindelozeThread() override { beeindig(); }
    std::atomic<bool> begonnen{false};

protected:
    void voerUit() override
    {
        begonnen = true;
        while (!isStopGevraagd())
            std::this_thread::yield();
    }
};

class ClsLopendeTakenTest : public ::testing::Test {
protected:
    ClsLopendeTaken taken;
    const Dienstvervanging<ClsLopendeTaken*> register_{&ClsDiensten::lopendetaken, &taken};
};

TEST_F(ClsLopendeTakenTest, ACancelOfAllCancelsEveryRunningJobAndEachLaterOneButLeavesASaveToFinish)
{
    bool controleGestopt = false;
    std::optional<ClsLopendeTaak> controle(std::in_place, u"Controle"_s, [&] { controleGestopt = true; });
    std::optional<ClsLopendeTaak> opslaan(std::in_place, u"Opslaan"_s, std::function<void()>{});
    EindelozeThread thread;
    thread.zetNaam(u"Verwanten"_s);
    thread.start();
    EXPECT_EQ(taken.Namen(), (QStringList{u"Controle"_s, u"Opslaan"_s, u"Verwanten"_s}));
    EXPECT_TRUE(taken.HeeftOnafbreekbare());

    taken.AllesAfbreken();
    EXPECT_TRUE(controleGestopt);
    thread.wachtOpEinde();   // ends: its stop was asked
    EXPECT_TRUE(thread.isStopGevraagd());
    // Each job leaves the list when it ends; the save is still there until it has.
    controle.reset();
    EXPECT_EQ(taken.Namen(), QStringList{u"Opslaan"_s});
    opslaan.reset();
    EXPECT_FALSE(taken.HeeftOnafbreekbare());
    EXPECT_TRUE(taken.Namen().isEmpty());

    // A job that starts after the cancel is cancelled as it starts; a thread never runs.
    bool laterGestopt = false;
    const ClsLopendeTaak later(u"Zoeken"_s, [&] { laterGestopt = true; });
    EXPECT_TRUE(laterGestopt);
    EindelozeThread laat;
    laat.start();
    laat.wachtOpEinde();
    EXPECT_FALSE(laat.begonnen);
}

TEST_F(ClsLopendeTakenTest, TheMainThreadWaitingForAWorkerCancelsTheRunningJobsOnceASignalHasArrived)
{
    EindelozeThread thread;
    bool anderGestopt = false;
    const ClsLopendeTaak ander(u"Controle"_s, [&] { anderGestopt = true; });
    {
        // The signal comes while the main thread waits and serves no events.
        const ClsAfsluitsignalen signalen([](int) {});
        ASSERT_TRUE(signalen.IsActief());
        thread.start();
        ASSERT_EQ(std::raise(SIGTERM), 0);
        thread.wachtOpEinde();
        EXPECT_TRUE(ClsAfsluitsignalen::Ontvangen());
    }
    EXPECT_TRUE(thread.isStopGevraagd());
    EXPECT_TRUE(anderGestopt);
    EXPECT_TRUE(taken.IsAfgebroken());
    // The end of the signals' object forgets the signal.
    EXPECT_FALSE(ClsAfsluitsignalen::Ontvangen());
}

// A walk on the main thread serves no events: the question it asks its job between two
// steps hands a signal that came meanwhile to the program's handling (once), which cancels
// the job there. A save asked the same is left to finish.
TEST_F(ClsLopendeTakenTest, AWalkThatAsksItsJobHearsASignalThatCameWhileItServedNoEvents)
{
    int behandeld = 0;
    const ClsAfsluitsignalen signalen([&](int) {
        ++behandeld;
        taken.AllesAfbreken();
    });
    ASSERT_TRUE(signalen.IsActief());
    ClsLopendeTaak zoeken(u"Zoeken"_s, [] {});
    ClsLopendeTaak opslaan(u"Opslaan"_s, std::function<void()>{});
    EXPECT_FALSE(zoeken.Afgebroken());
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(zoeken.Afgebroken());
    EXPECT_EQ(behandeld, 1);
    EXPECT_TRUE(zoeken.Afgebroken());
    EXPECT_FALSE(opslaan.Afgebroken());
    EXPECT_EQ(behandeld, 1);
    EXPECT_TRUE(taken.HeeftOnafbreekbare());
}

TEST(ClsLopendeTaken, WithoutARegistryAJobRegistersNowhere)
{
    const Dienstvervanging<ClsLopendeTaken*> geen(&ClsDiensten::lopendetaken, nullptr);
    bool gestopt = false;
    const ClsLopendeTaak taak(u"Controle"_s, [&] { gestopt = true; });
    EindelozeThread thread;
    thread.start();
    thread.beeindig();
    EXPECT_FALSE(gestopt);
}

} // namespace
