#pragma once
// The lock of one table: readers share it, a writer has it alone. Both kinds are
// re-entrant for the thread that holds them, and the thread that holds it exclusively may
// also take it shared (a write that reads through the table's own read operations). A
// thread that only holds it shared must not ask for it exclusively: that would wait for
// itself, so it is refused with std::logic_error. Waiting writers go before new readers.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class ClsTabelslot {
public:
    ClsTabelslot() = default;
    ClsTabelslot(const ClsTabelslot&) = delete;
    ClsTabelslot& operator=(const ClsTabelslot&) = delete;

    void vergrendelExclusief();
    void ontgrendelExclusief();
    void vergrendelGedeeld();
    void ontgrendelGedeeld();

    // For checks: whether the calling thread holds it exclusively.
    bool heeftExclusief() const;
    // Whether some thread holds it exclusively, without a wait: for a thread that holds it
    // shared, true means that it is itself that thread (a read inside its own write).
    bool exclusiefBezet() const { return m_exclusiefBezet.load(std::memory_order_relaxed); }
    // For checks: how many threads wait for it, writers and readers.
    int aantalWachtenden() const;
    // How often it was taken exclusively (nested holds not counted): every change of the
    // table is made under such a hold, so a reader that keeps values derived from the
    // table can tell that it may have changed since.
    uint64_t aantalExclusieveHouders() const { return m_exclusieveHouders.load(std::memory_order_acquire); }

private:
    std::vector<std::pair<std::thread::id, int>>::iterator lezer(std::thread::id id);

    mutable std::mutex m_mutex;
    std::condition_variable m_vrij;
    std::thread::id m_schrijver;
    int m_schrijfdiepte = 0;
    int m_wachtendeSchrijvers = 0;
    int m_wachtendeLezers = 0;
    std::atomic<uint64_t> m_exclusieveHouders{0};
    std::atomic<bool> m_exclusiefBezet{false};   // m_schrijfdiepte > 0, readable without the mutex
    std::vector<std::pair<std::thread::id, int>> m_lezers;   // few at a time
};

// Scoped exclusive hold of a table's lock; released also when an exception leaves the scope.
class MutexGrendel {
public:
    explicit MutexGrendel(ClsTabelslot& slot) : m_slot(slot) { m_slot.vergrendelExclusief(); }
    ~MutexGrendel() { m_slot.ontgrendelExclusief(); }
    MutexGrendel(const MutexGrendel&) = delete;
    MutexGrendel& operator=(const MutexGrendel&) = delete;

private:
    ClsTabelslot& m_slot;
};

// Scoped shared hold, for operations that only read.
class LeesGrendel {
public:
    explicit LeesGrendel(ClsTabelslot& slot) : m_slot(slot) { m_slot.vergrendelGedeeld(); }
    ~LeesGrendel() { m_slot.ontgrendelGedeeld(); }
    LeesGrendel(const LeesGrendel&) = delete;
    LeesGrendel& operator=(const LeesGrendel&) = delete;

private:
    ClsTabelslot& m_slot;
};
