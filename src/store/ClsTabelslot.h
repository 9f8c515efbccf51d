#pragma once
// The lock of one table: readers share it, a writer has it alone. Both kinds are
// re-entrant for the thread that holds them, and the thread that holds it exclusively may
// also take it shared (a write that reads through the table's own read operations). A
// thread that only holds it shared must not ask for it exclusively: that would wait for
// itself, so it is refused with std::logic_error. Waiting writers go before new readers.
//
// A shared hold is the common case (every read of a record): while no writer waits or
// holds it, a reader takes one of a few places of its own with one atomic step and no
// mutex, and a nested hold only counts in that place. Readers beyond those places, and
// every reader while a writer waits or holds it, go through the mutex. An exclusive hold
// that no one else wants (an import stores millions of records, each under its hold) is
// taken and released with a few atomic steps and no mutex too; the mutex is only taken
// where someone waits.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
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

    void vergrendelExclusief()
    {
        if (m_schrijver.load(std::memory_order_relaxed) == eigenTeken()) {
            ++m_schrijfdiepte;
            return;
        }
        vergrendelExclusiefEerst();
    }
    void ontgrendelExclusief()
    {
        if (m_schrijfdiepte > 1) {
            --m_schrijfdiepte;
            return;
        }
        geefSchrijverVrij();
    }
    // Taken and released around nearly every read of a record, dozens of times per
    // summary: the hold of a free place is made here, inline, the rest out of line.
    void vergrendelGedeeld()
    {
        Lezerplaats& plaats = m_plaatsen[eigenNummer()];
        const void* bezet = plaats.draad.load(std::memory_order_relaxed);
        if (bezet == eigenTeken()) {
            // A reader that already holds it never waits, also not for a waiting writer:
            // that writer waits for this reader.
            ++plaats.diepte;
            return;
        }
        if (bezet == nullptr && m_schrijfwens.load() == 0 && m_aantalTraag.load(std::memory_order_relaxed) == 0
            && plaats.draad.compare_exchange_strong(bezet, eigenTeken())) {
            plaats.diepte = 1;
            if (m_schrijfwens.load() == 0)
                return;
            wijkVoorSchrijver(plaats);
        }
        vergrendelGedeeldTraag(std::this_thread::get_id());
    }
    void ontgrendelGedeeld()
    {
        Lezerplaats& plaats = m_plaatsen[eigenNummer()];
        if (plaats.draad.load(std::memory_order_relaxed) != eigenTeken()) {
            ontgrendelGedeeldTraag();
            return;
        }
        if (--plaats.diepte > 0)
            return;
        // Freed before the writers are looked at (see vergrendelExclusief).
        plaats.draad.store(nullptr);
        if (m_schrijfwens.load() != 0)
            wekSchrijver();
    }

    // The calling thread's number, the same for its whole life: the smallest that no other
    // running thread had when it first read a table. Threads that read side by side have
    // different numbers, so that places of their own elsewhere (numbered modulo a count of
    // places) differ.
    static size_t draadnummer()
    {
        if (t_nummer == 0) [[unlikely]]
            t_nummer = kiesNummer();
        return t_nummer - 1;
    }

    // For checks: whether the calling thread holds it exclusively.
    bool heeftExclusief() const;
    // How deep the calling thread holds it exclusively (0 when it does not).
    int eigenSchrijfdiepte() const;
    // Whether some thread holds it exclusively, without a wait: for a thread that holds it
    // shared, true means that it is itself that thread (a read inside its own write).
    bool exclusiefBezet() const { return m_schrijver.load(std::memory_order_relaxed) != nullptr; }
    // For checks: how many threads wait for it, writers and readers.
    int aantalWachtenden() const;
    // How often it was taken exclusively (nested holds not counted): every change of the
    // table is made under such a hold, so a reader that keeps values derived from the
    // table can tell that it may have changed since.
    uint64_t aantalExclusieveHouders() const { return m_exclusieveHouders.load(std::memory_order_acquire); }

private:
    // A reader's place: its thread while it holds the lock shared (none when free), and
    // how often, which only that thread reads and changes. Each on a cache line of its own,
    // and a thread only ever takes the place of its own number (eigenNummer), so readers
    // on several cores do not pull one line between them.
    // The thread is named in its place by its token (eigenTeken).
    struct alignas(64) Lezerplaats {
        std::atomic<const void*> draad{nullptr};
        int diepte = 0;
    };
    static constexpr size_t Lezerplaatsen = 8;

    // The calling thread's number plus one, 0 until it first reads a table; its address is
    // the thread's token, unique among the running threads.
    static inline constinit thread_local size_t t_nummer = 0;
    static size_t kiesNummer();
    // The thread's place in every lock.
    static size_t eigenNummer() { return draadnummer() % Lezerplaatsen; }
    static const void* eigenTeken() { return &t_nummer; }

    std::vector<std::pair<std::thread::id, int>>::iterator lezer(std::thread::id id);
    bool heeftEigenPlaats() const { return m_plaatsen[eigenNummer()].draad.load(std::memory_order_relaxed) == eigenTeken(); }
    bool plaatsenVrij() const;
    // A writer came in between the place's hold and the look at the writers: it goes first.
    void wijkVoorSchrijver(Lezerplaats& plaats);
    // The first exclusive hold of the calling thread, and the release of its last.
    void vergrendelExclusiefEerst();
    void geefSchrijverVrij();
    // Under the mutex: waits until no one holds it and takes it (announced in m_schrijfwens).
    void wachtOpSchrijfbeurt(std::unique_lock<std::mutex>& slot);
    // Wakes whoever waits for the mutex's condition, when anyone does.
    void wekWachtenden();
    void vergrendelGedeeldTraag(std::thread::id ik);
    void ontgrendelGedeeldTraag();
    // Wakes a writer that may wait for the places to empty.
    void wekSchrijver();

    // Writers waiting or holding it: while not 0 no reader takes a place.
    std::atomic<int> m_schrijfwens{0};
    std::atomic<int> m_aantalTraag{0};   // m_lezers.size(), readable without the mutex
    std::array<Lezerplaats, Lezerplaatsen> m_plaatsen{};
    mutable std::mutex m_mutex;
    std::condition_variable m_vrij;
    // The token of the thread that holds it exclusively (none when no one does), and how
    // deep, which only that thread reads and changes.
    std::atomic<const void*> m_schrijver{nullptr};
    int m_schrijfdiepte = 0;
    // Changed under the mutex; a writer's release reads them without it, to see whether
    // anyone is to be woken.
    std::atomic<int> m_wachtendeSchrijvers{0};
    std::atomic<int> m_wachtendeLezers{0};
    std::atomic<uint64_t> m_exclusieveHouders{0};
    std::vector<std::pair<std::thread::id, int>> m_lezers;   // readers without a place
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
