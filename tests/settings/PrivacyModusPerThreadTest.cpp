#include "settings/PrivacyModusPerThread.h"

#include "platform/ClsThreadBasis.h"
#include "platform/NsThreadId.h"
#include "settings/Nsinstellingen.h"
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

namespace {

// What a job says of privacy at its end, by the filter switch, the job's mode, the way a
// held-back person is shown and the count.
TEST(PrivacyModusPerThread, TheVerslagOfAJobSaysHowManyPersonsTheFilterHeldBackOrThatItWasNotApplied)
{
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    const auto vorige = privacy;
    struct Geval {
        bool aan;
        int32_t modus;
        bool niets;
        size_t aantal;
        const char16_t* verslag;
    };
    const Geval gevallen[] = {
        {true, PrivacyModusPerThread::Controle, true, 2551, u"2.551 personen niet opgenomen wegens privacy"},
        {true, PrivacyModusPerThread::Controle, true, 1, u"1 persoon niet opgenomen wegens privacy"},
        {true, PrivacyModusPerThread::Controle, true, 0, u"0 personen niet opgenomen wegens privacy"},
        {true, PrivacyModusPerThread::Controle, false, 551, u"551 personen afgeschermd wegens privacy"},
        {true, PrivacyModusPerThread::GeenControleLijst, true, 551, u"Privacyfilter niet toegepast"},
        {true, PrivacyModusPerThread::GeenControle, true, 0, u"Privacyfilter niet toegepast"},
        {false, PrivacyModusPerThread::Controle, true, 0,
         u"Privacyfilter niet toegepast (het privacyfilter staat uit)"},
    };
    for (const Geval& g : gevallen) {
        privacy.Active = g.aan;
        privacy.PublishNothing = g.niets;
        privacy.PublishName = !g.niets;
        EXPECT_EQ(ClsPrivacytelling::Verslag(g.modus, g.aantal), QString::fromUtf16(g.verslag))
            << g.aan << ' ' << g.modus << ' ' << g.aantal;
    }
    // A tally counts each person once.
    ClsPrivacytelling telling;
    for (const uint32_t id : {4u, 9u, 4u})
        telling.voegToe(id);
    privacy.Active = true;
    privacy.PublishNothing = true;
    EXPECT_EQ(telling.Verslag(PrivacyModusPerThread::Controle), u"2 personen niet opgenomen wegens privacy");
    privacy = vorige;
}

// A worker whose publication check holds person 7 back.
class Tellerwerker : public ClsThreadBasis {
public:
    ~Tellerwerker() override { beeindig(); }

protected:
    void voerUit() override { PrivacyModusPerThread::NoteerWeerhouden(7); }
};

// The worker's tally is its own from before it starts until the entry goes.
TEST(PrivacyModusPerThread, AWorkerCountsForTheTallyItWasEnteredWithUntilItsEntryGoes)
{
    const auto telling = std::make_shared<ClsPrivacytelling>();
    uint32_t id = 0;
    {
        Tellerwerker werker;
        const ClsPrivacymodusVanWerker entree(werker.threadId(), PrivacyModusPerThread::Controle, telling);
        id = werker.threadId();
        EXPECT_EQ(PrivacyModusPerThread::Telling(id), telling);
        werker.start();
        werker.wachtOpEinde();
    }
    EXPECT_TRUE(telling->bevat(7));
    EXPECT_EQ(PrivacyModusPerThread::Telling(id), nullptr);
    // NoteerWeerhouden on a thread of no job counts nowhere.
    PrivacyModusPerThread::NoteerWeerhouden(3);
    EXPECT_EQ(telling->aantal(), 1u);
}

} // namespace
