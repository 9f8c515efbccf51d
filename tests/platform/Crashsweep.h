#pragma once
// The sweep of a crash test: a piece of file work run once without a failure, which counts
// its changing steps (CrashBestandsdiensten), then once with each step failing and once with
// each step crashing the process, each run from the old state in a folder of its own. The
// test judges what each run left on disk.
//
//     Crashwerk werk;
//     werk.maakOud = [&](const QString& map) { ... };            // under the real services
//     werk.voerUit = [&](const QString& map) { return bewaar(map); };
//     werk.ruimOp = [&] { db.reset(); };
//     QTemporaryDir map;
//     const Crashrun schoon = voerCrashrunUit(werk, map.path());
//     ASSERT_TRUE(schoon.gelukt);
//     crashsweep(werk, schoon.stappen, [&](const Crashrun& run, const QString& map) { ... });

#include "platform/CrashBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

struct Crashwerk {
    // The state before the work, in the folder, under the real services.
    std::function<void(const QString& map)> maakOud;
    // The work under the double: whether it says it succeeded.
    std::function<bool(const QString& map)> voerUit;
    // Ends what the work left open, still under the double (a process that dies ends it too).
    std::function<void()> ruimOp = [] {};
    // After a run whose step failed, or none, before ruimOp: the session goes on with what
    // the work left in memory (its step failed once; the disk works again).
    std::function<void()> naWerk;
};

enum class Crashstap { Geen, Fout, Crash };

struct Crashrun {
    Crashstap soort = Crashstap::Geen;
    bool oudGemaakt = true;   // false: the old state could not be made, and nothing ran
    int stap = 0;          // the changing step that failed or crashed
    bool gelukt = false;   // what the work answered
    int stappen = 0;       // the changing steps counted until the work ended
};

// Whether stap ran without a fatal failure of its own. An ASSERT in a fixture step only returns
// from that step: the work must then not run on what it left (a database not opened, a copy
// half made), or the sweep crashes instead of failing with the fixture's reason.
inline bool zonderFataleFout(const std::function<void()>& stap)
{
    const ::testing::TestResult* uitslag = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int voor = uitslag->total_part_count();
    stap();
    for (int i = voor; i < uitslag->total_part_count(); ++i) {
        if (uitslag->GetTestPartResult(i).fatally_failed())
            return false;
    }
    return true;
}

// One run in map: the old state, then the work under the double with step stap failing or
// crashing, then what it left open ended; after a crash only what was safe on disk is put
// back, as a machine that lost its power finds it. voorWerk runs between the old state and
// the work, under the real services.
inline Crashrun voerCrashrunUit(const Crashwerk& werk, const QString& map, Crashstap soort = Crashstap::Geen,
                                int stap = 0, const std::function<void()>& voorWerk = {})
{
    Crashrun run;
    run.soort = soort;
    run.stap = stap;
    if (!zonderFataleFout([&] {
            werk.maakOud(map);
            if (voorWerk)
                voorWerk();
        })) {
        ADD_FAILURE() << "the old state could not be made in " << map.toStdString() << "; the work did not run";
        run.oudGemaakt = false;
        werk.ruimOp();
        return run;
    }
    CrashBestandsdiensten diensten(map);
    if (soort == Crashstap::Crash)
        diensten.crashBij(stap);
    else if (soort == Crashstap::Fout)
        diensten.faalBij(stap);
    {
        TijdelijkeBestandsdiensten actief(diensten);
        run.gelukt = werk.voerUit(map);
        run.stappen = diensten.aantalStappen();
        if (soort != Crashstap::Crash && werk.naWerk)
            werk.naWerk();
        werk.ruimOp();
    }
    if (soort == Crashstap::Crash)
        diensten.herstelNaCrash();
    return run;
}

// Each of the steps failing, then each crashing (or only the kinds soorten names, so that a
// long sweep can be split over tests), every run in a new folder; beoordeel judges a run by
// what it left in its folder, under a trace that names the run. A run whose old state could
// not be made ends the sweep, failed.
inline void crashsweep(const Crashwerk& werk, int stappen,
                       const std::function<void(const Crashrun& run, const QString& map)>& beoordeel,
                       std::initializer_list<Crashstap> soorten = {Crashstap::Fout, Crashstap::Crash})
{
    for (const Crashstap soort : soorten) {
        for (int n = 1; n <= stappen; ++n) {
            SCOPED_TRACE(testing::Message() << (soort == Crashstap::Crash ? "crash" : "fout") << " bij stap " << n);
            QTemporaryDir map;
            if (!map.isValid()) {
                ADD_FAILURE() << "no folder for the run: " << map.errorString().toStdString();
                return;
            }
            const Crashrun run = voerCrashrunUit(werk, map.path(), soort, n);
            // A fixture that cannot be made once is no machine state the rest would judge.
            if (!run.oudGemaakt)
                return;
            beoordeel(run, map.path());
        }
    }
}
