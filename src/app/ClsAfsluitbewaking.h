#pragma once
// The bound on the end after a signal. It holds the registry of running jobs (installed as
// ClsDiensten::lopendetaken for its lifetime), which the signal cancels; once started, it
// watches from a thread of its own that the program ends within Grens. A close that has not
// ended it by then (a job that tests no cancel, a wait that never returns) is cut short: the
// log says what still ran, and the unsaved edits stay in the tree's working folder, where
// the next open offers them back as after a crash. A job that must not be cut halfway (a
// save) gets up to Bewaartijd more to finish.

#include "platform/ClsLopendeTaken.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class ClsAfsluitbewaking {
public:
    using Beeindiging = std::function<void(int code)>;

    static constexpr std::chrono::milliseconds StandaardGrens{10000};
    static constexpr std::chrono::milliseconds StandaardBewaartijd{60000};

    // beeindig ends the process (std::_Exit unless a test gives its own).
    explicit ClsAfsluitbewaking(std::chrono::milliseconds grens = StandaardGrens,
                                std::chrono::milliseconds bewaartijd = StandaardBewaartijd,
                                Beeindiging beeindig = {});
    ~ClsAfsluitbewaking();
    ClsAfsluitbewaking(const ClsAfsluitbewaking&) = delete;
    ClsAfsluitbewaking& operator=(const ClsAfsluitbewaking&) = delete;

    ClsLopendeTaken& Taken() { return m_taken; }

    // Cancels every running job and starts the watch; a second call does nothing more.
    void Start();

private:
    void bewaak();

    ClsLopendeTaken m_taken;
    ClsLopendeTaken* m_vorige = nullptr;
    std::chrono::milliseconds m_grens;
    std::chrono::milliseconds m_bewaartijd;
    Beeindiging m_beeindig;
    std::mutex m_mutex;
    std::condition_variable m_conditie;
    bool m_einde = false;
    std::thread m_wachter;
};
