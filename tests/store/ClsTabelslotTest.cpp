#include "store/ClsTabelslot.h"

#include "Waakhond.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(ClsTabelslotTest, HolderMayTakeItAgainButNotUpgrade)
{
    ClsTabelslot slot;
    {
        MutexGrendel a(slot);
        MutexGrendel b(slot);
        LeesGrendel c(slot);   // a write that reads through the table's own reads
        EXPECT_TRUE(slot.heeftExclusief());
    }
    EXPECT_FALSE(slot.heeftExclusief());
    {
        LeesGrendel a(slot);
        LeesGrendel b(slot);
        EXPECT_THROW(slot.vergrendelExclusief(), std::logic_error);
    }
    // Everything was released: another thread gets it at once.
    auto ander = std::async(std::launch::async, [&] {
        MutexGrendel g(slot);
        return true;
    });
    ASSERT_EQ(ander.wait_for(2s), std::future_status::ready);
}

TEST(ClsTabelslotTest, ReadersShareAndWritersWaitForThem)
{
    ClsTabelslot slot;
    std::atomic<int> lezersBinnen = 0;
    std::atomic<bool> beideBinnen = false;
    auto lezer = [&] {
        LeesGrendel g(slot);
        ++lezersBinnen;
        const auto tot = std::chrono::steady_clock::now() + 2s;
        while (lezersBinnen < 2 && std::chrono::steady_clock::now() < tot)
            std::this_thread::yield();
        if (lezersBinnen == 2)
            beideBinnen = true;
        std::this_thread::sleep_for(20ms);
    };
    std::thread a(lezer), b(lezer);
    a.join();
    b.join();
    EXPECT_TRUE(beideBinnen);

    // A waiting writer goes before a reader that comes after it, and after the one before it.
    std::vector<int> volgorde;
    std::mutex volgordeMutex;
    auto noteer = [&](int wie) {
        std::lock_guard g(volgordeMutex);
        volgorde.push_back(wie);
    };
    // Each waits until the lock says that the one started before it is waiting; a later
    // reader let in past the writer would note itself before the holder does.
    auto wachtTot = [&](int aantal) {
        const auto tot = std::chrono::steady_clock::now() + 2s;
        while (slot.aantalWachtenden() < aantal && std::chrono::steady_clock::now() < tot)
            std::this_thread::yield();
    };
    slot.vergrendelGedeeld();
    std::thread schrijver([&] {
        MutexGrendel g(slot);
        noteer(2);
    });
    wachtTot(1);
    EXPECT_EQ(slot.aantalWachtenden(), 1);
    std::thread laterLezer([&] {
        LeesGrendel g(slot);
        noteer(3);
    });
    wachtTot(2);
    noteer(1);
    slot.ontgrendelGedeeld();
    schrijver.join();
    laterLezer.join();
    EXPECT_EQ(volgorde, (std::vector<int>{1, 2, 3}));
}

TEST(ClsTabelslotTest, AantalExclusieveHoudersCountsEachOuterWriteHoldAndNoRead)
{
    ClsTabelslot slot;
    EXPECT_EQ(slot.aantalExclusieveHouders(), 0u);
    {
        LeesGrendel lezen(slot);
    }
    EXPECT_EQ(slot.aantalExclusieveHouders(), 0u);
    {
        MutexGrendel a(slot);
        // Counted as the hold begins, before the holder changes anything.
        EXPECT_EQ(slot.aantalExclusieveHouders(), 1u);
        MutexGrendel b(slot);
        LeesGrendel c(slot);
    }
    EXPECT_EQ(slot.aantalExclusieveHouders(), 1u);
    std::async(std::launch::async, [&] { MutexGrendel g(slot); }).wait();
    EXPECT_EQ(slot.aantalExclusieveHouders(), 2u);
}

TEST(ClsTabelslotTest, ManyReadersShareItANestedReadNeverWaitsAndTheWriterWaitsForAll)
{
    // More readers at once than the lock keeps places for: some hold it through its mutex.
    constexpr int Lezers = 12;
    ClsTabelslot slot;
    std::atomic<int> binnen = 0;
    std::atomic<bool> schrijverKlaar = false;
    std::atomic<bool> schrijverTeVroeg = false;
    std::atomic<bool> geneste = true;
    std::vector<std::thread> lezers;
    for (int i = 0; i < Lezers; ++i)
        lezers.emplace_back([&] {
            LeesGrendel g(slot);
            ++binnen;
            // Hold it until the writer waits, then read again inside the hold: that read
            // must not wait for the writer, which waits for this one.
            const auto tot = std::chrono::steady_clock::now() + 5s;
            while (slot.aantalWachtenden() < 1 && std::chrono::steady_clock::now() < tot)
                std::this_thread::yield();
            {
                LeesGrendel genest(slot);
                geneste = geneste && !schrijverKlaar;
            }
            std::this_thread::sleep_for(10ms);
            schrijverTeVroeg = schrijverTeVroeg || schrijverKlaar;
        });
    const auto tot = std::chrono::steady_clock::now() + 5s;
    while (binnen < Lezers && std::chrono::steady_clock::now() < tot)
        std::this_thread::yield();
    ASSERT_EQ(binnen, Lezers);
    std::thread schrijver([&] {
        MutexGrendel g(slot);
        schrijverKlaar = true;
    });
    for (std::thread& t : lezers)
        t.join();
    schrijver.join();
    EXPECT_TRUE(schrijverKlaar);
    EXPECT_FALSE(schrijverTeVroeg);
    EXPECT_TRUE(geneste);
    // Everything was released: a writer and then a reader get it at once.
    auto ander = std::async(std::launch::async, [&] {
        { MutexGrendel g(slot); }
        LeesGrendel l(slot);
        return true;
    });
    ASSERT_EQ(ander.wait_for(2s), std::future_status::ready);
}

TEST(ClsTabelslotTest, ThreadsThatReadSideBySideHaveDifferentDraadnummersAndAnEndedThreadsNumberIsTakenAgain)
{
    // The helpers of a pass start anew for each round beside the thread that started them:
    // numbered in the order of their first read, a new round's helper would meet an older
    // thread's place.
    const size_t eigen = ClsTabelslot::draadnummer();
    EXPECT_EQ(ClsTabelslot::draadnummer(), eigen);
    std::vector<size_t> eerste;
    for (int ronde = 0; ronde < 3; ++ronde) {
        constexpr size_t Helpers = 7;
        std::vector<size_t> nummers(Helpers);
        std::atomic<size_t> genummerd = 0;
        std::vector<std::thread> helpers;
        for (size_t i = 0; i < Helpers; ++i)
            helpers.emplace_back([&, i] {
                nummers[i] = ClsTabelslot::draadnummer();
                // All hold theirs at once.
                ++genummerd;
                while (genummerd < Helpers)
                    std::this_thread::yield();
            });
        for (auto& h : helpers)
            h.join();
        std::sort(nummers.begin(), nummers.end());
        EXPECT_EQ(std::adjacent_find(nummers.begin(), nummers.end()), nummers.end()) << ronde;
        EXPECT_FALSE(std::binary_search(nummers.begin(), nummers.end(), eigen)) << ronde;
        if (ronde == 0)
            eerste = nummers;
        else
            EXPECT_EQ(nummers, eerste) << ronde;
    }
}

TEST(ClsTabelslotTest, WritersWithoutTheMutexAndReadersWithAndWithoutPlacesNeverMeet)
{
    // More threads than reader places, so that readers also take the way through the
    // mutex, and writers that find it free take it without; each hold checks what the
    // others are doing, and nested holds and reads inside a write are mixed in.
    Waakhond waakhond("writers and readers side by side");
    ClsTabelslot slot;
    std::atomic<int> schrijvers{0};
    std::atomic<int> lezers{0};
    std::atomic<int> fouten{0};
    int gedeeld = 0;   // changed only under the exclusive hold
    constexpr int Draden = 12;
    constexpr int Rondes = 4000;
    std::vector<std::thread> draden;
    for (int d = 0; d < Draden; ++d) {
        draden.emplace_back([&, d] {
            for (int r = 0; r < Rondes; ++r) {
                if ((r + d) % 3 == 0) {
                    MutexGrendel g(slot);
                    if (schrijvers.fetch_add(1) != 0 || lezers.load() != 0)
                        fouten.fetch_add(1);
                    {
                        MutexGrendel genest(slot);
                        LeesGrendel lezend(slot);
                        ++gedeeld;
                        if (slot.eigenSchrijfdiepte() != 3)
                            fouten.fetch_add(1);
                    }
                    schrijvers.fetch_sub(1);
                } else {
                    LeesGrendel g(slot);
                    lezers.fetch_add(1);
                    if (schrijvers.load() != 0)
                        fouten.fetch_add(1);
                    LeesGrendel genest(slot);
                    lezers.fetch_sub(1);
                }
            }
        });
    }
    for (std::thread& t : draden)
        t.join();
    EXPECT_EQ(fouten.load(), 0);
    int verwacht = 0;
    for (int d = 0; d < Draden; ++d)
        for (int r = 0; r < Rondes; ++r)
            verwacht += (r + d) % 3 == 0 ? 1 : 0;
    EXPECT_EQ(gedeeld, verwacht);
    EXPECT_EQ(slot.aantalExclusieveHouders(), uint64_t(verwacht));
    EXPECT_FALSE(slot.exclusiefBezet());
    EXPECT_EQ(slot.aantalWachtenden(), 0);
}
