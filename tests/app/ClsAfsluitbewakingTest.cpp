#include "app/ClsAfsluitbewaking.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// What the bound did in place of ending the process.
struct Einde {
    std::mutex mutex;
    std::condition_variable conditie;
    std::optional<int> code;
    bool opslaanWasKlaar = false;
    std::atomic<bool> opslaanKlaar{false};

    ClsAfsluitbewaking::Beeindiging functie()
    {
        return [this](int c) {
            std::lock_guard slot(mutex);
            code = c;
            opslaanWasKlaar = opslaanKlaar;
            conditie.notify_all();
        };
    }
    bool wacht()
    {
        std::unique_lock slot(mutex);
        return conditie.wait_for(slot, 30s, [this] { return code.has_value(); });
    }
};

TEST(ClsAfsluitbewaking, AnEndThatOutrunsItsBoundIsCutShortAndASaveFinishesFirst)
{
    {
        // A job that tests no cancel: the end is cut short once the bound has passed.
        Einde einde;
        ClsAfsluitbewaking bewaking(50ms, 30s, einde.functie());
        EXPECT_EQ(LopendeTaken(), &bewaking.Taken());
        bool gevraagd = false;
        const ClsLopendeTaak doof(u"Controle"_s, [&] { gevraagd = true; });
        bewaking.Start();
        EXPECT_TRUE(gevraagd);
        ASSERT_TRUE(einde.wacht());
        EXPECT_EQ(einde.code, 1);
    }
    {
        // A save under way is left to finish; only then is the rest cut short.
        Einde einde;
        ClsAfsluitbewaking bewaking(50ms, 30s, einde.functie());
        std::optional<ClsLopendeTaak> opslaan(std::in_place, u"Opslaan"_s, std::function<void()>{});
        bewaking.Start();
        std::this_thread::sleep_for(300ms);
        einde.opslaanKlaar = true;
        opslaan.reset();
        ASSERT_TRUE(einde.wacht());
        EXPECT_TRUE(einde.opslaanWasKlaar);
    }
    EXPECT_EQ(LopendeTaken(), nullptr);
}

TEST(ClsAfsluitbewaking, AnEndWithinItsBoundEndsTheWatchWithoutCuttingIt)
{
    Einde einde;
    {
        ClsAfsluitbewaking bewaking(ClsAfsluitbewaking::StandaardGrens, ClsAfsluitbewaking::StandaardBewaartijd,
                                    einde.functie());
        bewaking.Start();
        bewaking.Start();
    }
    EXPECT_FALSE(einde.code.has_value());
}

} // namespace
