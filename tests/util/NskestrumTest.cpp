/*
 * Tests the process-wide build flags, the table of roles per thread, the register of windows and
 * the path of the layout INI file. The flags are globals that other tests in the same process can
 * read, so a fixture saves them before a test and restores them afterwards. The role table and the
 * register are local objects in their tests and need no such care. The threaded test joins its
 * workers before it inspects the final state.
 */
#include "util/Nskestrum.h"

#include "util/Nskestrumfolder.h"

#include <QObject>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

class VlaggenTest : public ::testing::Test {
protected:
    void SetUp() override { bewaar(); }
    void TearDown() override { zet(m_bewaard); }

    // The table below and the functions here fill this by position, so a change in the order of
    // the fields must be made in each of them. The defaulted comparison covers all five.
    struct Vlaggen {
        bool beta, rc, developer, debug, monitor;
        bool operator==(const Vlaggen&) const = default;
    };
    static Vlaggen huidig()
    {
        return {Nskestrum::BetaBuild, Nskestrum::RcBuild, Nskestrum::DeveloperMode, Nskestrum::DebugLogging,
                Nskestrum::OnlineMonitor};
    }
    static void zet(const Vlaggen& v)
    {
        Nskestrum::BetaBuild = v.beta;
        Nskestrum::RcBuild = v.rc;
        Nskestrum::DeveloperMode = v.developer;
        Nskestrum::DebugLogging = v.debug;
        Nskestrum::OnlineMonitor = v.monitor;
    }
    void bewaar() { m_bewaard = huidig(); }
    Vlaggen m_bewaard{};
};

TEST_F(VlaggenTest, StartVolgordeGeeftDeBouwsoort)
{
    // The fields rc, test and schakelaar go to ZetBouwsoort; showTestInfo, simulatie and monitor
    // go to PasTestvoorkeurenToe.
    struct Geval {
        const char* naam;
        uint32_t rc;
        bool test, schakelaar, showTestInfo, simulatie, monitor;
        Vlaggen verwacht;   // beta, rc, developer, debug, monitor
    };
    // A nonzero rc wins over test: with 3 and true the result is rc without beta. In a test build
    // simulatie clears beta and debug, and the requested monitor stays off too.
    const Geval gevallen[] = {
        {"release", 0, false, false, false, false, false, {false, false, false, false, false}},
        {"release, ontwikkelaar", 0, false, true, false, false, false, {false, false, true, false, false}},
        // Test preferences are not read outside a test build.
        {"release met ShowTestInfo", 0, false, false, true, true, true, {true, false, false, true, false}},
        {"RC met ShowTestInfo", 3, false, false, true, false, false, {true, true, false, true, false}},
        {"RC zonder ShowTestInfo", 3, true, false, false, false, true, {false, true, false, false, false}},
        {"test", 0, true, false, false, false, true, {true, false, false, true, true}},
        {"test met SimulatieProduction", 0, true, false, false, true, true, {false, false, false, false, false}},
    };
    for (const Geval& g : gevallen) {
        // Every row starts from cleared flags, so a value left by the previous row cannot make
        // this one pass.
        zet({false, false, false, false, false});
        // The build kind must be set first, because it decides which of the preferences in the
        // next call have any effect.
        Nskestrum::ZetBouwsoort(g.rc, g.test, g.schakelaar);
        Nskestrum::PasTestvoorkeurenToe(g.showTestInfo, g.simulatie, g.monitor);
        EXPECT_EQ(huidig(), g.verwacht) << g.naam;
    }
}

TEST(ThreadRollen, ZetEnHerstelGevenDeVorigeRolTerug)
{
    Nskestrum::ClsThreadRollen rollen;
    EXPECT_FALSE(rollen.rol(7).has_value());
    // zet returns the role it replaces, or an empty optional when the thread had none. Role 0 is a
    // real role and differs from having none.
    EXPECT_FALSE(rollen.zet(7, 2).has_value());
    const auto vorige = rollen.zet(7, 0);
    ASSERT_TRUE(vorige.has_value());
    EXPECT_EQ(*vorige, 2);
    rollen.herstel(7, vorige);
    EXPECT_EQ(rollen.rol(7), 2);

    const auto geen = rollen.zet(8, 0);
    // Restoring an empty optional removes the entry; storing 0 instead would leave thread 8 with a
    // role.
    rollen.herstel(8, geen);
    EXPECT_FALSE(rollen.rol(8).has_value());
}

TEST(ThreadRollen, GelijktijdigWijzigenEnLezen)
{
    Nskestrum::ClsThreadRollen rollen;
    std::vector<std::thread> threads;
    for (uint32_t t = 1; t <= 4; ++t) {
        threads.emplace_back([&rollen, t] {
            for (int i = 0; i < 5000; ++i) {
                // Each worker writes its own 50 keys, 1000 to 1049 for t = 1, so no other worker
                // disturbs its pair of calls. The reads use keys 0 to 6, which nobody writes,
                // while the table changes under them.
                const auto vorige = rollen.zet(t * 1000 + uint32_t(i % 50), i % 3);
                rollen.herstel(t * 1000 + uint32_t(i % 50), vorige);
                (void)rollen.rol(uint32_t(i % 7));
            }
        });
    }
    for (auto& t : threads)
        t.join();
    // Each zet found no earlier role, so each herstel must have removed the key again.
    for (uint32_t t = 1; t <= 4; ++t)
        EXPECT_FALSE(rollen.rol(t * 1000).has_value());
}

TEST(VensterRegister, HoudtPerSoortDeEersteVerwijzing)
{
    ClsVensterRegister reg;
    QObject a, b, c;
    EXPECT_EQ(reg.voegRecordToe({14, &a}), 0);
    // Position 0 again: kind 2 sorts before kind 14 and moves it to position 1, which the next
    // call reports.
    EXPECT_EQ(reg.voegRecordToe({2, &b}), 0);
    // A second window of a kind that is present: the stored one stays, its position comes back.
    EXPECT_EQ(reg.voegRecordToe({14, &c}), 1);
    ASSERT_TRUE(reg.zoekRecord(14).has_value());
    EXPECT_EQ(reg.zoekRecord(14)->venster, &a);
    EXPECT_FALSE(reg.zoekRecord(5).has_value());
    EXPECT_EQ(reg.aantal(), 2);
    // grootte counts bytes, not records.
    EXPECT_EQ(reg.grootte(), 2 * int32_t(sizeof(ClsVensterverwijzing)));
    EXPECT_TRUE(reg.bewaar());

    EXPECT_TRUE(reg.verwijderRecord(2));
    EXPECT_FALSE(reg.verwijderRecord(2));
    reg.wisRecords();
    EXPECT_EQ(reg.grootte(), 0);
}

TEST(LayoutIniPath, ExtensieVervangenOfToegevoegd)
{
    struct Geval {
        const char* programma;
        const char* verwacht;
    };
    // Only the last extension of the file name is replaced, so k.2.bin keeps ".2". The dot in the
    // folder kestrum.d does not count as one.
    const Geval gevallen[] = {
        {"/opt/kestrum/kestrum", "/cfg/kestrum.iniprogram"},
        {"/opt/kestrum/Kestrum.exe", "/cfg/Kestrum.iniprogram"},
        {"/opt/kestrum.d/kestrum", "/cfg/kestrum.iniprogram"},
        {"/opt/k/k.2.bin", "/cfg/k.2.iniprogram"},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(Nskestrum::LayoutIniPathVoor(QString::fromUtf8(g.programma), QStringLiteral("/cfg/")),
                  QString::fromUtf8(g.verwacht))
            << g.programma;
    EXPECT_TRUE(Nskestrum::LayoutIniPath().startsWith(Nskestrumfolder::ProgramFolder()));
    EXPECT_TRUE(Nskestrum::LayoutIniPath().endsWith(QStringLiteral(".iniprogram")));
}

} // namespace
