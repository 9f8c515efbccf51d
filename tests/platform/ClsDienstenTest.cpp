/*
 * Installs sets of services for the process and checks what Diensten() and the NsShell calls then
 * answer. ClsDienstenInstallatie puts a complete set in force for its scope, while vervangDienst
 * exchanges a single member of the current set. The last test lets one thread read while another
 * installs, to show that a set is exchanged as a unit.
 */
#include "platform/ClsDiensten.h"
#include "platform/Dienstvervanging.h"
#include "platform/NsShell.h"

#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(ClsDiensten, AnInstallationReplacesTheWholeSetAndPutsThePreviousSetBackWhenItEnds)
{
    const Dienstvervanging<NsShell::Opener> opener(&ClsDiensten::opener, [](const QUrl&) { return true; });
    {
        ClsDiensten alleenStarter;
        alleenStarter.starter = [](const QString&, const QStringList&) { return true; };
        const ClsDienstenInstallatie installatie(alleenStarter);
        EXPECT_FALSE(Diensten()->opener);
        EXPECT_FALSE(NsShell::open(QUrl(QStringLiteral("https://example.org"))));   // no GUI application
        // This starter exists only in the inner set, so the same call answers false once the block
        // has ended and the outer set is back.
        EXPECT_TRUE(NsShell::start(QString()));
    }
    EXPECT_TRUE(NsShell::open(QUrl(QStringLiteral("https://example.org"))));
    EXPECT_FALSE(NsShell::start(QString()));
}

TEST(ClsDiensten, VervangDienstReplacesOneServiceAndLeavesTheOthers)
{
    ClsDiensten beide;
    beide.opener = [](const QUrl&) { return true; };
    beide.shiftbron = [] { return true; };
    const ClsDienstenInstallatie installatie(beide);

    // The displaced service is handed back and stays callable: vorige() still answers true while
    // the shell already gets false.
    NsShell::Shiftbron vorige = vervangDienst(&ClsDiensten::shiftbron, NsShell::Shiftbron([] { return false; }));
    ASSERT_TRUE(vorige);
    EXPECT_TRUE(vorige());
    EXPECT_FALSE(NsShell::isShiftIngedrukt());
    EXPECT_TRUE(NsShell::open(QUrl(QStringLiteral("https://example.org"))));
}

// A reader on another thread never sees half of a replacement: the two services installed
// together always come together.
TEST(ClsDiensten, AReaderSeesEachSetWholeWhileAnotherThreadReplacesIt)
{
    // Both services answer the same bool, so a mixed set betrays itself by two different answers.
    auto paar = [](bool waarde) {
        ClsDiensten diensten;
        diensten.opener = [waarde](const QUrl&) { return waarde; };
        diensten.shiftbron = [waarde] { return waarde; };
        return diensten;
    };
    const ClsDienstenInstallatie installatie(paar(false));
    std::atomic<bool> klaar{false};
    std::atomic<int> gescheurd{0};
    std::thread lezer([&] {
        while (!klaar.load()) {
            // Both answers must come from this one result; asking Diensten() twice could straddle
            // a replacement and count a tear that is none.
            const auto diensten = Diensten();
            if (diensten->opener(QUrl()) != diensten->shiftbron())
                ++gescheurd;
        }
    });
    for (int i = 0; i < 2000; ++i)
        installeerDiensten(paar(i % 2 == 0));
    klaar = true;
    lezer.join();
    EXPECT_EQ(gescheurd.load(), 0);
}

} // namespace
