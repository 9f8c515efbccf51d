#pragma once
// What every benchmark measures with: wall-clock seconds and the peak resident memory.

#include <sys/resource.h>

#include <chrono>

namespace {

class Stopwatch {
public:
    double s() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_begin).count(); }
    double ms() const { return s() * 1000.0; }

private:
    std::chrono::steady_clock::time_point m_begin = std::chrono::steady_clock::now();
};

inline long piekKiB()
{
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    return gebruik.ru_maxrss;
}

inline long piekMiB() { return piekKiB() / 1024; }

} // namespace
