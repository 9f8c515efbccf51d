#pragma once
// What the start benchmarks share: the synthetic tree written as a tree file, and a line per
// measured step with its time and its cost per person.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>

namespace {

struct Meting {
    uint32_t aantal;

    void regel(const char* stap, double seconden) const
    {
        std::printf("  %-34s %8.3f s  %8.3f us/persoon\n", stap, seconden, seconden * 1e6 / aantal);
    }
    // The same with the processor seconds of every thread beside it.
    void regel(const char* stap, double seconden, double processor) const
    {
        std::printf("  %-34s %8.3f s  %8.3f us/persoon  processor %8.3f s\n", stap, seconden, seconden * 1e6 / aantal,
                    processor);
    }
};

// The synthetic tree of aantal persons, built in memory and written as the tree file pad.
bool schrijfStamboom(const QString& pad, uint32_t aantal)
{
    Stopwatch klok;
    auto db = nieuweGeheugenstamboom(pad);
    if (!db)
        return false;
    bouw(*db, aantal);
    db->sorteerPersonen();
    const bool geschreven = db->zetBulkModus(Directmodus, true) && db->bewaarStamboom();
    db->sluitStamboom();
    Nskestrum::OpenDatabase = nullptr;
    std::printf("N = %u: stamboom gemaakt en geschreven in %.1f s (%.1f MB)\n", aantal, klok.s(),
                double(QFile(pad).size()) / 1e6);
    return geschreven;
}

} // namespace
