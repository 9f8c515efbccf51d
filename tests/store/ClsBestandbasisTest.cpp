/*
 * Checks the state a table base class keeps for its derived tables: identity, file name, dirty
 * flag and two thread-dependent guards. A minimal derived table makes the base constructible, and
 * the log lines collected by the fixture show what each dirty call did. The guards are static and
 * follow two globals, so the last test sets those before each check.
 */
#include "store/ClsBestandbasis.h"

#include "platform/NsThreadId.h"
#include "store/IndextabelTesthulp.h"

#include <thread>

namespace {

class Proeftabel final : public ClsBestandbasis {
public:
    using ClsBestandbasis::ClsBestandbasis;
    bool maakAan() override { return false; }
    uint32_t grootte() override { return 0; }
    void sluit() override {}
    bool bewaar() override { return true; }
    // Passes the mode on to the base, which holds the value that modus() reports.
    void zetModus(int32_t modus) override { zetModusWaarde(modus); }
};

using BestandbasisTest = IndextabelTest;

} // namespace

TEST_F(BestandbasisTest, ConstructionAndOpenKeepIdentity)
{
    Proeftabel t(QStringLiteral("Groep"), 17, 1);
    EXPECT_EQ(t.alias(), QStringLiteral("Groep"));
    EXPECT_EQ(t.nummer(), 17);
    EXPECT_EQ(t.modus(), 1);
    EXPECT_FALSE(t.dirty());
    EXPECT_TRUE(t.bestandsnaam().isEmpty());
    t.open(QStringLiteral("/ergens/boom_gr.ksf"));
    EXPECT_EQ(t.bestandsnaam(), QStringLiteral("/ergens/boom_gr.ksf"));
}

TEST_F(BestandbasisTest, DirtyStaysSetUntilTheDatabaseClearsIt)
{
    Proeftabel t(QStringLiteral("Groep"), 17, 1);
    t.zetDirty(false);
    EXPECT_FALSE(t.dirty());
    t.zetDirty(true);
    // Clearing through zetDirty has no effect once the flag is set, so the third log line reads
    // "dirty true": it reports the resulting state, not the argument.
    t.zetDirty(false);
    EXPECT_TRUE(t.dirty());
    EXPECT_EQ(regels(), (QStringList{QStringLiteral("DEBUG|Groep: dirty false"), QStringLiteral("DEBUG|Groep: dirty true"),
                                     QStringLiteral("DEBUG|Groep: dirty true")}));
    // Really clears the flag and logs nothing, hence still three lines below.
    t.zetDirtyDirect(false);
    EXPECT_FALSE(t.dirty());
    EXPECT_EQ(regels().size(), 3);
}

TEST_F(BestandbasisTest, WriteGuardAndMaintenanceExclusion)
{
    struct Geval {
        bool beperkt;
        bool jobIsAnder;   // a job thread other than the caller is registered
        bool jobIsIk;
        bool schrijfwacht;
        bool onderhoud;
    };
    const uint32_t ik = NsThreadId::huidig();
    uint32_t ander = 0;
    // The calling thread is still alive, so this id differs from ik even after the join.
    std::thread([&] { ander = NsThreadId::huidig(); }).join();
    for (const Geval g : {Geval{false, false, false, false, false},   // normal work
                          Geval{true, false, false, true, false},     // read-only mode: writes stop, sizes answer
                          Geval{true, true, false, true, true},       // a job runs on another thread
                          Geval{true, false, true, false, false},     // the job's own thread
                          Geval{false, true, false, false, false}}) { // job ended, id left behind
        TabellenBeperkt = g.beperkt;
        // Zero registers no job: with beperkt set, writes are then held but maintenance is not.
        Nskestrum::VrijgesteldeThreadId = g.jobIsAnder ? ander : g.jobIsIk ? ik : 0;
        EXPECT_EQ(ClsBestandbasis::schrijfwachtHoudtTegen(), g.schrijfwacht) << g.beperkt << g.jobIsAnder << g.jobIsIk;
        EXPECT_EQ(ClsBestandbasis::onderhoudHoudtTegen(), g.onderhoud) << g.beperkt << g.jobIsAnder << g.jobIsIk;
    }
}
