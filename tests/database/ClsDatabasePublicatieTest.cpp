// The publication check: the verdict for kinds of persons in each privacy mode of the
// reading thread, and the rules that look at relatives and testimonies.

#include "database/ClsDatabase.h"

#include "database/DatabaseTesthulp.h"
#include "platform/NsThreadId.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

using P = ClsPersoonRecord;

// Dates in these tests are offsets from the current year, so the limits of 75 and 100 years stay
// exactly on the edge as time passes.
int huidigJaar()
{
    ClsDatum vandaag;
    vandaag.Vandaag();
    return vandaag.jaar();
}

// Gives each test its own database and the same privacy limits. The settings are global, so they
// are set anew before each test and cleared after it.
class PublicatieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        auto& privacy = Nsinstellingen::PreferencesPrivacy;
        privacy.Active = true;
        privacy.YearsAfterDeath = 0;
        privacy.YearsAfterRelation = 75;
        privacy.YearsAfterBirth = 100;
        // Under this mode a person who may not be published is read as a record with Id 0, which
        // the tests use as the sign of a refusal.
        privacy.PublishNothing = true;
    }
    // GoogleTest calls this even after a fatal assertion, which would skip a reset at the end of a
    // test body.
    void TearDown() override { Nsinstellingen::PreferencesPrivacy = {}; }

    // A birth year of 0 means no birth date at all, which the rules about relatives need: the
    // person then has nothing of their own to be judged by.
    uint32_t persoon(int geboren = 0, uint8_t geslacht = P::Man)
    {
        ClsPersoonRecord p = maakPersoon(*db, 0, u"Visser"_s, u"N"_s, geslacht);
        if (geboren)
            p.DatumGeboorte = ClsDatum::Maak(1, 1, geboren);
        return db->voegPersoonToe(p, false);
    }
    // The link runs from the child or the baptised person to the parent or witness, so swapping
    // the first two arguments reverses the relationship. The assertion leaves only this helper on
    // failure; the calling test carries on.
    void koppel(uint32_t van, uint32_t naar, int rol, uint32_t relatie = 0)
    {
        ASSERT_TRUE(db->voegKoppelingToe(koppeling(van, naar, rol, relatie), false, true, true));
    }

    const int Y = huidigJaar();
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

TEST_F(PublicatieTest, SoortenPersonenInElkePrivacymodus)
{
    ClsPersoonRecord levend = maakPersoon(*db, 0, u"Visser"_s, u"Levend"_s);
    levend.DatumGeboorte = ClsDatum::Maak(1, 1, Y - 30);
    ClsPersoonRecord overleden = maakPersoon(*db, 0, u"Visser"_s, u"Overleden"_s);
    overleden.DatumGeboorte = ClsDatum::Maak(1, 1, Y - 60);
    overleden.d_datumOverlijden = ClsDatum::Maak(1, 1, Y - 1);
    overleden.zetVlag(P::Overleden, true);
    ClsPersoonRecord prive = maakPersoon(*db, 0, u"Visser"_s, u"Prive"_s);
    // Born 150 years ago, this person would pass on age alone, so the refusal must come from the
    // exclusion flag.
    prive.DatumGeboorte = ClsDatum::Maak(1, 1, Y - 150);
    prive.zetVlag(P::UitsluitenVanPublicatie, true);
    prive.zetVlag(P::ToestemmingVoorPublicatie, true);   // exclusion wins
    const ClsPersoonRecord onbekend = maakPersoon(*db, 0, u"Visser"_s, u"Onbekend"_s);

    // The verdict and reason stored here hold for a thread that is checked; the loop works out
    // what the other modes should give.
    struct Persoon {
        const char* naam;
        uint32_t id;
        bool gecontroleerdPubliceren;
        QString gecontroleerdeReden;
    };
    const Persoon personen[] = {
        {"levend", db->voegPersoonToe(levend, false), false,
         u"Niet publiceren: (aangifte) geboorte is nog geen 100 jaar geleden"_s},
        {"overleden", db->voegPersoonToe(overleden, false), true, u"Publiceren: persoon is overleden"_s},
        {"privé", db->voegPersoonToe(prive, false), false,
         u"Uitsluiten van publicatie: optie 'uitsluiten van publicatie' is aangevinkt"_s},
        {"onbekend", db->voegPersoonToe(onbekend, false), false,
         u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"_s},
    };

    // The modes of the reading thread; "none" is a thread that nobody gave a mode.
    struct Modus {
        const char* naam;
        // Left empty for a thread without an entry, which is not the same as any of the modes.
        std::optional<int32_t> modus;
        bool filterAan;
    };
    const Modus modi[] = {
        {"controle", PrivacyModusPerThread::Controle, true},
        {"lijst zonder controle", PrivacyModusPerThread::GeenControleLijst, true},
        {"hoofdthread", PrivacyModusPerThread::GeenControle, true},
        {"onbekende thread", std::nullopt, true},
        {"filter uit", PrivacyModusPerThread::Controle, false},
    };

    for (const Modus& m : modi) {
        Nsinstellingen::PreferencesPrivacy.Active = m.filterAan;
        for (const Persoon& p : personen) {
            // A thread without a mode is treated like one that is checked, so forgetting to set a
            // mode withholds persons instead of showing them. Switching the filter off overrides
            // every mode.
            const bool gecontroleerd = m.filterAan && (!m.modus || *m.modus == PrivacyModusPerThread::Controle);
            const bool publiceren = gecontroleerd ? p.gecontroleerdPubliceren : true;
            // The order of the choices matters: when the filter is off, that is the reason given,
            // even on a thread whose mode asks for the check.
            const QString reden = !m.filterAan ? u"Publiceren: privacyfilter staat uit"_s
                : gecontroleerd                ? p.gecontroleerdeReden
                                               : u"Publiceren: geen controle op privacyfilter"_s;
            PublicatieUitslag uitslag;
            uint32_t gelezenId = 0;
            std::optional<int32_t> modusNa;
            // Runs either here or on a new thread and writes its results by reference. They are
            // read only after the call returns or the thread is joined, so there is no race.
            const auto controleer = [&] {
                // The unfiltered copy is needed because leesPersoon would hand over an empty
                // record for a withheld person, leaving nothing to judge.
                ClsPersoonRecord record = db->kopieerPersoon(p.id);
                uitslag = db->bepaalPublicatie(record, false);
                gelezenId = db->leesPersoon(p.id).Id;
                modusNa = Nskestrum::ThreadRoles.rol(NsThreadId::huidig());
            };
            if (m.modus) {
                // Sets the mode for this block only, so the next round starts from the thread's
                // earlier state.
                const ClsTijdelijkePrivacymodus modus(*m.modus);
                controleer();
            } else {
                // A new thread is used because it starts without a mode, while this one may
                // already have been given one.
                std::thread(controleer).join();
            }
            EXPECT_EQ(uitslag.Publiceren, publiceren) << m.naam << ' ' << p.naam;
            EXPECT_EQ(uitslag.Reden, reden) << m.naam << ' ' << p.naam;
            // A reading gives the full record exactly when the person may be published
            // (nothing is kept of one who may not).
            EXPECT_EQ(gelezenId, publiceren ? p.id : 0u) << m.naam << ' ' << p.naam;
            // The inner queries gave the thread its mode back; an unknown thread got no entry.
            EXPECT_EQ(modusNa, m.modus) << m.naam << ' ' << p.naam;
        }
    }
}

TEST_F(PublicatieTest, RegelsVanVerwantenEnGetuigenissen)
{
    struct Geval {
        const char* naam;
        // Being a function, it delays the building until the loop runs. The persons of earlier
        // cases stay in the database, so each case links only persons it made itself.
        std::function<uint32_t()> bouw;   // the person to check
        bool publiceren;
        QString reden;
    };
    const Geval gevallen[] = {
        {"getuige bij een doop Y-82",
         [&] {
             const uint32_t getuige = persoon();
             ClsPersoonRecord dopeling = maakPersoon(*db, 0, u"Visser"_s, u"D"_s);
             // The witness has no dates, so the birth is estimated from the baptism. Counting 18
             // years for the witness at that time, 82 + 18 gives exactly 100 and the person may be
             // published.
             dopeling.DatumDoop = ClsDatum::Maak(1, 1, Y - 82);
             koppel(db->voegPersoonToe(dopeling, false), getuige, 11);
             return getuige;
         },
         true, u"Publiceren: geschatte geboorte (op basis van een getuigenis) is 100 jaar of langer geleden"_s},
        {"getuige bij een doop Y-81",
         [&] {
             const uint32_t getuige = persoon();
             ClsPersoonRecord dopeling = maakPersoon(*db, 0, u"Visser"_s, u"D"_s);
             // One year later the same estimate gives 81 + 18 = 99, just under the limit.
             dopeling.DatumDoop = ClsDatum::Maak(1, 1, Y - 81);
             koppel(db->voegPersoonToe(dopeling, false), getuige, 11);
             return getuige;
         },
         false, u"Niet publiceren: geschatte geboorte (op basis van een getuigenis) is nog geen 100 jaar geleden"_s},
        {"kind geboren Y-75",
         [&] {
             const uint32_t ouder = persoon();
             // The child, at 75, is itself below the limit of 100 years, but its birth is old
             // enough to clear the undated parent.
             koppel(persoon(Y - 75), ouder, 2);
             return ouder;
         },
         true, u"Publiceren: op basis van de gegevens van de kinderen."_s},
        {"ouder geboren Y-130",
         [&] {
             const uint32_t kind = persoon();
             // The reverse direction: the undated child is the one checked, and the parent's birth
             // decides.
             koppel(kind, persoon(Y - 130), 2);
             return kind;
         },
         true, u"Publiceren: op basis van de gegevens van de ouders."_s},
        {"partner geboren Y-129, relatie zonder datum",
         [&] {
             const uint32_t p = persoon();
             // A partner's birth alone does not help when the relation has no date, so the verdict
             // falls back to the reason for a person without known dates.
             const uint32_t partner = persoon(Y - 129, P::Vrouw);
             EXPECT_NE(trouw(*db, p, partner), 0u);
             return p;
         },
         false, u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"_s},
        {"relaties Y-80 en Y-60",
         [&] {
             // Birth would allow publication, and so would the relation of 80 years ago. The
             // latest one, 60 years ago, is under the limit of 75 and decides.
             const uint32_t p = persoon(Y - 150);
             EXPECT_NE(trouw(*db, p, persoon(0, P::Vrouw), ClsDatum::Maak(1, 1, Y - 80)), 0u);
             EXPECT_NE(trouw(*db, p, persoon(0, P::Vrouw), ClsDatum::Maak(1, 1, Y - 60)), 0u);
             return p;
         },
         false, u"Niet publiceren: laatste relatie is nog geen 75 jaar geleden"_s},
        {"vier generaties nageslacht",
         [&] {
             const uint32_t stamvader = persoon();
             uint32_t ouder = stamvader;
             // Each round makes a child of the previous person, giving a chain of four generations
             // below the ancestor, who is not counted. Nobody has a date, so only the depth can
             // decide.
             for (int g = 0; g < 4; ++g) {
                 const uint32_t kind = persoon();
                 koppel(kind, ouder, 2);
                 ouder = kind;
             }
             return stamvader;
         },
         true, u"Publiceren: nageslacht bestaat uit minstens 4 generaties"_s},
    };

    const ClsTijdelijkePrivacymodus controle(PrivacyModusPerThread::Controle);
    for (const Geval& g : gevallen) {
        const uint32_t id = g.bouw();
        ClsPersoonRecord record = db->kopieerPersoon(id);
        const PublicatieUitslag uitslag = db->bepaalPublicatie(record, false);
        EXPECT_EQ(uitslag.Publiceren, g.publiceren) << g.naam;
        EXPECT_EQ(uitslag.Reden, g.reden) << g.naam;
        EXPECT_EQ(record.Id, id) << g.naam;   // without toepassen the record stays as it was
        // The check reads relatives along the way, and the thread must still be in the checking
        // mode when it is done.
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), PrivacyModusPerThread::Controle) << g.naam;
    }

    // With toepassen a negative verdict reduces the record as the settings say.
    ClsPersoonRecord jong = db->kopieerPersoon(persoon(Y - 20));
    EXPECT_FALSE(db->bepaalPublicatie(jong, true).Publiceren);
    EXPECT_EQ(jong.Id, 0u);
}

} // namespace

namespace {

// The persons a job's threads read through the filter, each counted once in the job's tally;
// a verdict only asked (the reason shown) is not counted, nor what a thread reads while it
// works for no job or without the check.
TEST_F(PublicatieTest, TheTallyOfAJobCountsEachPersonTheFilterHeldBackOnceOnEveryThreadOfTheJob)
{
    const uint32_t levend = persoon(Y - 30);
    const uint32_t jong = persoon(Y - 5);
    const uint32_t oud = persoon(Y - 150);
    const uint32_t kind = persoon(Y - 2);
    // Shared by the guards on both threads and by the test, which still reads the counts after the
    // job's guard is gone.
    const auto telling = std::make_shared<ClsPrivacytelling>();
    {
        const ClsTijdelijkePrivacymodus job(PrivacyModusPerThread::Controle, telling);
        // The second round must add nothing: the count below is still 1, for levend. The person
        // born 150 years ago passes and is not counted.
        for (int keer = 0; keer < 2; ++keer) {
            EXPECT_EQ(db->leesPersoon(levend).Id, 0u);
            EXPECT_EQ(db->leesPersoon(oud).Id, oud);
        }
        // Asked only: not held back from anything yet.
        ClsPersoonRecord gevraagd = db->kopieerPersoon(jong);
        EXPECT_FALSE(db->bepaalPublicatie(gevraagd, false).Publiceren);
        EXPECT_EQ(telling->aantal(), 1u);
        // Its facts read through the filter hold it back.
        EXPECT_TRUE(db->feitenVanPersoon(jong, 1, -1, false).empty());
        EXPECT_EQ(telling->aantal(), 2u);
        // A helper lent the job's mode and tally counts for the job, and only while lent.
        std::thread helper([&] {
            {
                const ClsTijdelijkePrivacymodus geleend(PrivacyModusPerThread::Controle, telling);
                EXPECT_EQ(db->leesPersoon(kind).Id, 0u);
            }
            // Once the lent guard is destroyed the helper has no tally left, so its later reads
            // would not count for this job.
            EXPECT_EQ(PrivacyModusPerThread::HuidigeTelling(), nullptr);
        });
        // Joined before the total is checked, so the helper's person is certain to be in it.
        helper.join();
        // The inner reads of the check itself, without the check, count nothing.
        const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
        EXPECT_EQ(db->leesPersoon(levend).Id, levend);
    }
    // The three are levend, jong and kind, the last one counted from the helper thread.
    EXPECT_EQ(telling->aantal(), 3u);
    EXPECT_TRUE(telling->bevat(levend) && telling->bevat(jong) && telling->bevat(kind) && !telling->bevat(oud));
    // After the job the thread counts for none.
    EXPECT_EQ(PrivacyModusPerThread::HuidigeTelling(), nullptr);
    // Checks again but without a tally, so the read that follows may withhold levend while the
    // finished job's count stays at 3.
    const ClsTijdelijkePrivacymodus later(PrivacyModusPerThread::Controle);
    db->leesPersoon(levend);
    EXPECT_EQ(telling->aantal(), 3u);
}

} // namespace
