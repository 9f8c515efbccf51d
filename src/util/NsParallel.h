#pragma once
// Work on large arrays in memory spread over the processor's cores: a loop over index
// ranges, and a sort (runs sorted side by side, then merged in rounds, each merge of a
// round cut into pieces merged side by side). Under a strict total order (no two items
// equal) the sort gives the result std::sort gives; items the order calls equal may end
// in another order. The stable sort gives what std::stable_sort gives under any order. For data that is in memory
// already: the work must take no lock that the calling thread may hold or wait for, since a
// helper waiting for a table's lock could wait for the thread that waits for it. An
// exception of the work is raised on the calling thread once every helper has ended (the
// first one caught; the others' work may be left half done).

#include <QThread>

#include <algorithm>
#include <atomic>
#include <bit>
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

namespace Detail {

// How many of the first k items that std::merge makes of the sorted [a, a + m) and
// [b, b + n) come from the first range: the merge's own choice, an item of the second range
// first only where it is smaller, so that a merge cut at output places gives the whole
// merge's result piece by piece.
template <class It, class Kleiner>
size_t UitEerste(It a, size_t m, It b, size_t n, size_t k, Kleiner& kleiner)
{
    size_t laag = k > n ? k - n : 0;
    size_t hoog = std::min(k, m);
    while (laag < hoog) {
        const size_t i = laag + (hoog - laag) / 2;
        const size_t j = k - i;
        // The second range's item before place j goes before the first range's item i: no
        // more than i come from the first range.
        if (kleiner(*(b + std::ptrdiff_t(j - 1)), *(a + std::ptrdiff_t(i))))
            hoog = i;
        else
            laag = i + 1;
    }
    return laag;
}

} // namespace Detail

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
        // Each merge is cut into pieces at places of its output, so that the last rounds,
        // with fewer merges than threads, still keep every thread at work.
        const size_t paren = grenzen.size() / 2;   // half the runs (grenzen.size() - 1), rounded up
        const size_t stukPerPaar = (runs + paren - 1) / paren;
        // Where each piece begins in the first run of its pair, found before any item moves
        // (a move may change the item another piece's search reads).
        std::vector<size_t> snede(paren * (stukPerPaar + 1), 0);
        for (size_t p = 0; p < paren; ++p) {
            const size_t i = 2 * p;
            if (i + 2 >= grenzen.size())
                continue;
            const auto eersteRun = van->begin() + std::ptrdiff_t(grenzen[i]);
            const auto tweedeRun = van->begin() + std::ptrdiff_t(grenzen[i + 1]);
            const size_t m = grenzen[i + 1] - grenzen[i];
            const size_t lengte = grenzen[i + 2] - grenzen[i];
            for (size_t stuk = 0; stuk <= stukPerPaar; ++stuk)
                snede[p * (stukPerPaar + 1) + stuk] =
                    Detail::UitEerste(eersteRun, m, tweedeRun, lengte - m, lengte * stuk / stukPerPaar, kleiner);
        }
        VoorDelen(paren * stukPerPaar, [&](size_t eerste, size_t laatste) {
            for (size_t s = eerste; s < laatste; ++s) {
                const size_t p = s / stukPerPaar;
                const size_t stuk = s % stukPerPaar;
                const size_t i = 2 * p;
                const auto b = std::ptrdiff_t(grenzen[i]);
                const auto m = std::ptrdiff_t(grenzen[i + 1]);
                if (i + 2 < grenzen.size()) {
                    const size_t lengte = grenzen[i + 2] - grenzen[i];
                    const auto k0 = std::ptrdiff_t(lengte * stuk / stukPerPaar);
                    const auto k1 = std::ptrdiff_t(lengte * (stuk + 1) / stukPerPaar);
                    const auto i0 = std::ptrdiff_t(snede[p * (stukPerPaar + 1) + stuk]);
                    const auto i1 = std::ptrdiff_t(snede[p * (stukPerPaar + 1) + stuk + 1]);
                    const auto eersteRun = van->begin() + b;
                    const auto tweedeRun = van->begin() + m;
                    std::merge(std::make_move_iterator(eersteRun + i0), std::make_move_iterator(eersteRun + i1),
                               std::make_move_iterator(tweedeRun + (k0 - i0)), std::make_move_iterator(tweedeRun + (k1 - i1)),
                               naar->begin() + b + k0, kleiner);
                } else if (stuk == 0) {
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

namespace Detail {

// Merges the sorted [begin, midden) and [midden, end) in place, stably: the first part is
// moved to ruimte (room for it), then both merged forward, the first part's item first of
// two alike.
template <class It, class Ruimte, class Kleiner>
void VoegStabielSamen(It begin, It midden, It end, Ruimte ruimte, Kleiner& kleiner)
{
    if (begin == midden || midden == end || !kleiner(*midden, *(midden - 1)))
        return;
    const Ruimte ruimteEind = std::move(begin, midden, ruimte);
    Ruimte a = ruimte;
    It b = midden;
    It uit = begin;
    while (a != ruimteEind && b != end) {
        if (kleiner(*b, *a))
            *uit++ = std::move(*b++);
        else
            *uit++ = std::move(*a++);
    }
    std::move(a, ruimteEind, uit);
}

// Sorts [begin, end) stably with room for half of it at ruimte.
template <class It, class Ruimte, class Kleiner>
void SorteerStabielMet(It begin, It end, Ruimte ruimte, Kleiner& kleiner)
{
    const auto n = end - begin;
    if (n <= 32) {
        for (It i = begin + (n > 0 ? 1 : 0); i < end; ++i) {
            auto item = std::move(*i);
            It j = i;
            for (; j != begin && kleiner(item, *(j - 1)); --j)
                *j = std::move(*(j - 1));
            *j = std::move(item);
        }
        return;
    }
    const It midden = begin + n / 2;
    SorteerStabielMet(begin, midden, ruimte, kleiner);
    SorteerStabielMet(midden, end, ruimte, kleiner);
    VoegStabielSamen(begin, midden, end, ruimte, kleiner);
}

} // namespace Detail

// The result std::stable_sort gives (items the order calls equal keep their order): runs
// sorted stably side by side, then each run merged in place with the next in rounds, the
// merges of one round side by side. The room they merge through is taken once here, about
// half the items as std::stable_sort takes, and not on the helpers: what a helper takes
// and gives back stays with the allocator's room of that thread, out of reach of the rest.
template <class T, class Kleiner>
void SorteerStabiel(std::vector<T>& items, Kleiner kleiner, size_t kleinsteRun = size_t(1) << 16)
{
    const size_t n = items.size();
    const size_t stukken = n / std::max<size_t>(kleinsteRun, 1);
    // A power of two, so that every merge joins two parts of nearly one length.
    const size_t runs = stukken < 2 ? stukken : std::bit_floor(std::min(Werkers(), stukken));
    if (runs < 2) {
        std::stable_sort(items.begin(), items.end(), kleiner);
        return;
    }
    std::vector<size_t> grenzen(runs + 1);
    for (size_t i = 0; i <= runs; ++i)
        grenzen[i] = n * i / runs;
    const auto plek = [&items](size_t i) { return items.begin() + std::ptrdiff_t(i); };
    // Where each run's room begins, and where each first part of a merge round's does: the
    // room is the most any of them needs in all.
    std::vector<size_t> runruimte(runs + 1, 0);
    for (size_t i = 0; i < runs; ++i)
        runruimte[i + 1] = runruimte[i] + (grenzen[i + 1] - grenzen[i]) / 2;
    size_t nodig = runruimte[runs];
    for (size_t stap = 1; stap < runs; stap *= 2) {
        size_t samen = 0;
        for (size_t i = 0; i + stap < runs; i += 2 * stap)
            samen += grenzen[i + stap] - grenzen[i];
        nodig = std::max(nodig, samen);
    }
    std::vector<T> ruimte(nodig);
    VoorDelen(runs, [&](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i)
            Detail::SorteerStabielMet(plek(grenzen[i]), plek(grenzen[i + 1]), ruimte.begin() + std::ptrdiff_t(runruimte[i]),
                                      kleiner);
    }, 1);
    for (size_t stap = 1; stap < runs; stap *= 2) {
        // Merge p joins the runs from 2p * stap with those from (2p + 1) * stap.
        const size_t paren = runs / (2 * stap);
        std::vector<size_t> begin(paren + 1, 0);
        for (size_t p = 0; p < paren; ++p)
            begin[p + 1] = begin[p] + grenzen[(2 * p + 1) * stap] - grenzen[2 * p * stap];
        VoorDelen(paren, [&](size_t eerste, size_t laatste) {
            for (size_t p = eerste; p < laatste; ++p)
                Detail::VoegStabielSamen(plek(grenzen[2 * p * stap]), plek(grenzen[(2 * p + 1) * stap]),
                                         plek(grenzen[(2 * p + 2) * stap]), ruimte.begin() + std::ptrdiff_t(begin[p]), kleiner);
        }, 1);
    }
}

} // namespace NsParallel
