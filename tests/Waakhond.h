#pragma once
// Ends the test program with a message when the scope it guards takes longer than its
// bound: a wait that can never end (a deadlock on the main thread, where no timer of the
// test can run) fails the test instead of holding it.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Waakhond {
public:
    explicit Waakhond(std::string wat, std::chrono::seconds grens = std::chrono::seconds(30))
        : m_wacht([this, wat = std::move(wat), grens] {
              std::unique_lock slot(m_mutex);
              if (!m_conditie.wait_for(slot, grens, [this] { return m_klaar; })) {
                  std::fprintf(stderr, "Vastgelopen na %lld s: %s\n", static_cast<long long>(grens.count()), wat.c_str());
                  std::fflush(stderr);
                  std::abort();
              }
          })
    {
    }
    ~Waakhond()
    {
        {
            std::lock_guard slot(m_mutex);
            m_klaar = true;
        }
        m_conditie.notify_all();
        m_wacht.join();
    }
    Waakhond(const Waakhond&) = delete;
    Waakhond& operator=(const Waakhond&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_conditie;
    bool m_klaar = false;
    std::thread m_wacht;
};
