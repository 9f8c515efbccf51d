#pragma once
// What every benchmark measures with: wall-clock and processor seconds and the peak resident
// memory; and
// what the synthetic trees are built with.

#include "database/ClsDatabase.h"
#include "util/Nskestrum.h"

#include <QString>

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace {

class Stopwatch {
public:
    double s() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_begin).count(); }
    double ms() const { return s() * 1000.0; }

private:
    std::chrono::steady_clock::time_point m_begin = std::chrono::steady_clock::now();
};

// Processor seconds of the whole process, every thread: on a shared machine the wall time
// alone says little.
inline double processortijd()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Wall and processor seconds since it was made.
class Klokken {
public:
    double wand() const { return m_wand.s(); }
    double cpu() const { return processortijd() - m_cpu; }

private:
    Stopwatch m_wand;
    double m_cpu = processortijd();
};

// The sizes on the command line, or the two a benchmark runs by default.
inline std::vector<uint32_t> groottesUitArgumenten(int argc, char** argv, std::vector<uint32_t> standaard = {100'000u, 1'000'000u})
{
    std::vector<uint32_t> groottes;
    for (int i = 1; i < argc; ++i)
        groottes.push_back(uint32_t(std::strtoul(argv[i], nullptr, 10)));
    return groottes.empty() ? standaard : groottes;
}

inline long piekKiB()
{
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    return gebruik.ru_maxrss;
}

inline long piekMiB() { return piekKiB() / 1024; }

// The resident memory now, in MiB.
inline long residentMiB()
{
    long paginas = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * 4096 / (1024 * 1024);
}

// A line of /proc/self/status ("VmHWM", "VmRSS") in KiB; -1 when it cannot be read.
inline long statusKiB(const char* veld)
{
    long waarde = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char regel[256];
        const size_t lengte = std::strlen(veld);
        while (std::fgets(regel, sizeof regel, f)) {
            if (std::strncmp(regel, veld, lengte) == 0 && regel[lengte] == ':') {
                waarde = std::strtol(regel + lengte + 1, nullptr, 10);
                break;
            }
        }
        std::fclose(f);
    }
    return waarde;
}

// Sets the peak resident memory (VmHWM) back to the memory resident now, where the kernel
// allows it; getrusage keeps the peaks of ended threads, so a peak from here on is read
// with statusKiB.
inline bool zetPiekTerug()
{
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool goed = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && goed;
}

// A fixed mix of the bits, for choices that look random but are the same every run.
inline uint64_t meng(uint64_t n)
{
    n ^= n >> 33;
    n *= 0xff51afd7ed558ccdULL;
    n ^= n >> 33;
    return n;
}

// Ids rise, so every person is appended at the end of the list.
inline void voegPersoonAchteraanToe(ClsDatabase& db, const ClsPersoonRecord& p)
{
    ClsBestandMetGenericListRecords<ClsPersoonRecord>& personen = db.personen;
    personen.voegRecordToe(p, [](const ClsPersoonRecord& a, const ClsPersoonRecord& b) { return a.Id < b.Id; });
}

// A link and its reverse, gathered to be stored in one go.
inline void voegKoppelpaarToe(std::vector<ClsKoppelingRecord>& links, uint32_t van, uint32_t naar, int rol,
                              int32_t soort, int32_t zekerheid, uint32_t relatie = 0)
{
    ClsKoppelingRecord k;
    k.Persoon1Id = van;
    k.Persoon2Id = naar;
    k.KoppelingRol = int16_t(rol);
    k.RelatieId = relatie;
    k.Koppelingsoort = soort;
    k.Zekerheid = zekerheid;
    links.push_back(k);
    ClsDatabase::keerKoppelingOm(k);
    links.push_back(k);
}

// A new tree in the file pad, opened in memory as the program's open tree; null when either fails.
inline std::unique_ptr<ClsDatabase> nieuweGeheugenstamboom(const QString& pad)
{
    {
        ClsDatabase nieuw(pad, Directmodus);
        if (!nieuw.nieuweStamboom(QString()))
            return nullptr;
    }
    auto db = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
    if (!db->openStamboom(false))
        return nullptr;
    Nskestrum::OpenDatabase = db.get();
    return db;
}

// Runs a benchmark's body; an exception is printed and ends the run with 1.
inline int draaiMetFoutmelding(int (*draai)(int, char**), int argc, char** argv)
{
    try {
        return draai(argc, argv);
    } catch (const std::exception& e) {
        std::printf("fout: %s\n", e.what());
        return 1;
    }
}

} // namespace
