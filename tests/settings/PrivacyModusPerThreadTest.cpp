#include "settings/PrivacyModusPerThread.h"

#include "platform/ClsThreadBasis.h"
#include "platform/NsThreadId.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

// A worker that notes the mode its publication checks would read.
class Werker : public ClsThreadBasis {
public:
    ~Werker() override { beeindig(); }
    std::atomic<int32_t> gezien{-1};

protected:
    void voerUit() override { gezien = PrivacyModusPerThread::HuidigeModus(); }
};

TEST(PrivacyModusPerThread, EenOnbekendeThreadWordtGecontroleerd)
{
    uint32_t ander = 0;
    std::thread([&] { ander = NsThreadId::huidig(); }).join();
    EXPECT_EQ(PrivacyModusPerThread::Modus(ander), PrivacyModusPerThread::Controle);
    // Asking makes no entry, so nothing is left behind for a later thread of that id.
    EXPECT_FALSE(Nskestrum::ThreadRoles.rol(ander).has_value());
}

TEST(PrivacyModusPerThread, DeStarterGeeftDeWerkerZijnModusEnDieVerdwijntMetHem)
{
    uint32_t id = 0;
    {
        Werker werker;
        id = werker.threadId();
        // The worker's entry exists before it runs and goes with the thread object.
        const ClsPrivacymodusVanWerker modus(id, PrivacyModusPerThread::GeenControleLijst);
        werker.start();
        werker.wachtOpEinde();
        EXPECT_EQ(werker.gezien, PrivacyModusPerThread::GeenControleLijst);
    }
    EXPECT_FALSE(Nskestrum::ThreadRoles.rol(id).has_value());
    EXPECT_EQ(PrivacyModusPerThread::Modus(id), PrivacyModusPerThread::Controle);

    // A later thread, whatever its id, starts checked.
    Werker later;
    later.start();
    later.wachtOpEinde();
    EXPECT_EQ(later.gezien, PrivacyModusPerThread::Controle);
}

TEST(PrivacyModusPerThread, TijdelijkeModusKomtTerugOokNaEenUitzondering)
{
    const uint32_t hier = NsThreadId::huidig();
    const auto vooraf = Nskestrum::ThreadRoles.rol(hier);

    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
    try {
        const ClsTijdelijkePrivacymodus tijdelijk(PrivacyModusPerThread::Controle);
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), PrivacyModusPerThread::Controle);
        throw std::runtime_error("onderweg");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), PrivacyModusPerThread::GeenControle);

    // A thread that had no entry has none afterwards.
    PrivacyModusPerThread::Verwijder(hier);
    {
        const ClsTijdelijkePrivacymodus tijdelijk(PrivacyModusPerThread::GeenControle);
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), PrivacyModusPerThread::GeenControle);
    }
    EXPECT_FALSE(Nskestrum::ThreadRoles.rol(hier).has_value());
    Nskestrum::ThreadRoles.herstel(hier, vooraf);
}

} // namespace
