#pragma once
// Work on large arrays in memory spread over the processor's cores: a loop over index
// ranges, and a sort (runs sorted side by side, then merged in rounds, the merges of one
// round side by side too). Under a strict total order (no two items equal) the sort gives
// the result std::sort gives; items the order calls equal may end in another order. For
// data that is in memory already: the work must take no lock that the calling thread may
// hold or wait for, since a helper waiting for a table's lock could wait for the thread that
// waits for it. An exception of the work is raised on the calling thread once every helper
// has ended (the first one caught; the others' work may be left half done).

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

namespace NsParallel {

// How many threads at most (each merge round of the sort is a pass over the array): the
// cores this process may run on, not all the machine has, so that a process held to one
// core works on one thread. Asked of the system once: it reads a system file for it.
inline size_t Werkers()
{
    static const size_t werkers = std::clamp<size_t>(size_t(std::max(QThread::idealThreadCount(), 1)), 1, 8);
    return werkers;
}

// Keeps the first exception of work on several threads, to raise it on the calling thread.
class Uitzondering {
public:
    template <class Werk>
    void vang(Werk&& werk) noexcept
    {
        try {
            werk();
        } catch (...) {
            const std::lock_guard slot(m_slot);
            if (!m_eerste)
                m_eerste = std::current_exception();
        }
    }
    void werpOpnieuw() const
    {
        if (m_eerste)
            std::rethrow_exception(m_eerste);
    }

private:
    std::mutex m_slot;
    std::exception_ptr m_eerste;
};

// doe(begin, end) for consecutive ranges that together cover [0, n), side by side when n
// holds at least two ranges of kleinsteDeel (the first range on the calling thread); on the
// calling thread alone otherwise.
template <class Doe>
void VoorDelen(size_t n, Doe&& doe, size_t kleinsteDeel = size_t(1) << 16)
{
    const size_t stukken = n / std::max<size_t>(kleinsteDeel, 1);
    const size_t delen = stukken < 2 ? stukken : std::min(Werkers(), stukken);
    if (delen < 2) {
        doe(size_t(0), n);
        return;
    }
    Uitzondering fout;
    {
        std::vector<std::jthread> werkers;
        werkers.reserve(delen - 1);
        for (size_t i = 1; i < delen; ++i)
            werkers.emplace_back([&doe, &fout, n, delen, i] { fout.vang([&] { doe(n * i / delen, n * (i + 1) / delen); }); });
        fout.vang([&] { doe(size_t(0), n / delen); });
    }
    fout.werpOpnieuw();
}

// doe(begin, end) for consecutive ranges that together cover [0, n), each on a helper
// thread, while the calling thread only waits: for work that must not run on the calling
// thread (the main thread writes where a helper only reads). One helper when n holds fewer
// than two ranges of kleinsteDeel.
template <class Doe>
void VoorDelenOpHelpers(size_t n, Doe&& doe, size_t kleinsteDeel = size_t(1) << 16)
{
    if (n == 0)
        return;
    const size_t stukken = n / std::max<size_t>(kleinsteDeel, 1);
    const size_t delen = std::max<size_t>(1, std::min(Werkers(), stukken));
    Uitzondering fout;
    {
        std::vector<std::jthread> werkers;
        werkers.reserve(delen);
        for (size_t i = 0; i < delen; ++i)
            werkers.emplace_back([&doe, &fout, n, delen, i] { fout.vang([&] { doe(n * i / delen, n * (i + 1) / delen); }); });
    }
    fout.werpOpnieuw();
}

// doe(begin, end) for pieces of stuk items that together cover [0, n), handed out in turn
// to helper threads as each is done with its last, while the calling thread only waits:
// for work of uneven cost per item, or on a busy machine where one helper may wait for a
// core, so that no helper is left with a share the others finished long ago.
// With doe(begin, end, ruimte): each helper makes one Ruimte and passes it to each of its
// pieces, scratch room kept from piece to piece.
template <class Ruimte, class Doe>
void VoorStukkenOpHelpers(size_t n, size_t stuk, Doe&& doe)
{
    stuk = std::max<size_t>(stuk, 1);
    std::atomic<size_t> volgende{0};
    VoorDelenOpHelpers(std::min(Werkers(), (n + stuk - 1) / stuk), [&](size_t, size_t) {
        Ruimte ruimte;
        for (size_t begin = volgende.fetch_add(stuk); begin < n; begin = volgende.fetch_add(stuk))
            doe(begin, std::min(n, begin + stuk), ruimte);
    }, 1);
}
template <class Doe>
void VoorStukkenOpHelpers(size_t n, size_t stuk, Doe&& doe)
{
    struct Geen {};
    VoorStukkenOpHelpers<Geen>(n, stuk, [&doe](size_t begin, size_t eind, Geen&) { doe(begin, eind); });
}

template <class T, class Kleiner>
void Sorteer(std::vector<T>& items, Kleiner kleiner, size_t kleinsteRun = size_t(1) << 16)
{
    const size_t n = items.size();
    const size_t stukken = n / std::max<size_t>(kleinsteRun, 1);
    const size_t runs = stukken < 2 ? stukken : std::min(Werkers(), stukken);
    if (runs < 2) {
        std::sort(items.begin(), items.end(), kleiner);
        return;
    }
    // The bounds of the runs: run i is [grenzen[i], grenzen[i + 1]).
    std::vector<size_t> grenzen(runs + 1);
    for (size_t i = 0; i <= runs; ++i)
        grenzen[i] = n * i / runs;
    VoorDelen(runs, [&](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i)
            std::sort(items.begin() + std::ptrdiff_t(grenzen[i]), items.begin() + std::ptrdiff_t(grenzen[i + 1]), kleiner);
    }, 1);
    std::vector<T> buffer(n);
    std::vector<T>* van = &items;
    std::vector<T>* naar = &buffer;
    while (grenzen.size() > 2) {
        // Run i of this round pairs with run i + 1; a run without a partner moves over as it is.
        const size_t paren = grenzen.size() / 2;   // half the runs (grenzen.size() - 1), rounded up
        VoorDelen(paren, [&](size_t eerste, size_t laatste) {
            for (size_t p = eerste; p < laatste; ++p) {
                const size_t i = 2 * p;
                const auto b = std::ptrdiff_t(grenzen[i]);
                const auto m = std::ptrdiff_t(grenzen[i + 1]);
                if (i + 2 < grenzen.size()) {
                    const auto e = std::ptrdiff_t(grenzen[i + 2]);
                    std::merge(std::make_move_iterator(van->begin() + b), std::make_move_iterator(van->begin() + m),
                               std::make_move_iterator(van->begin() + m), std::make_move_iterator(van->begin() + e),
                               naar->begin() + b, kleiner);
                } else {
                    std::move(van->begin() + b, van->begin() + m, naar->begin() + b);
                }
            }
        }, 1);
        std::vector<size_t> nieuw;
        for (size_t i = 0; i + 1 < grenzen.size(); i += 2)
            nieuw.push_back(grenzen[i]);
        nieuw.push_back(n);
        grenzen = std::move(nieuw);
        std::swap(van, naar);
    }
    if (van != &items)
        items = std::move(*van);
}

} // namespace NsParallel
