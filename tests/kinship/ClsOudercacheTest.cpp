/*
 * Compares narrower database reads with the result of the plain read, and checks two id containers
 * against ids chosen to strain them. The first test sets the global privacy preferences and the
 * thread's role through a scoped object, then compares leesGeslacht, leesPersoonIn and the parents
 * from ClsOudercache with what leesPersoon returns under the same rule. Both settings are shared
 * state, so each case builds its own filter and drops it before the next. The container tests add
 * their ids first and then look up both those and absent ones.
 */
#include "kinship/ClsIdTabel.h"
#include "kinship/ClsIdVerzameling.h"
#include "kinship/ClsOudercache.h"

#include "Verwantenboom.h"
#include "platform/NsThreadId.h"
#include "settings/Nsinstellingen.h"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

namespace {

using Privacy = std::remove_reference_t<decltype(Nsinstellingen::PreferencesPrivacy)>;

// The privacy filter on for the test's thread, with the publish rule given; off again after.
class Privacyfilter {
public:
    // A null regel leaves the preferences at their defaults. Otherwise the rule runs last, so it
    // can still change Active or the 100 years set here.
    explicit Privacyfilter(void (*regel)(Privacy&))
        : m_thread(NsThreadId::huidig()), m_vorige(Nskestrum::ThreadRoles.zet(m_thread, 0))
    {
        auto& privacy = Nsinstellingen::PreferencesPrivacy;
        privacy = {};
        if (regel != nullptr) {
            privacy.Active = true;
            privacy.YearsAfterBirth = 100;
            regel(privacy);
        }
    }
    ~Privacyfilter()
    {
        // Puts back the defaults, not the preferences that stood before, so nesting two filters
        // would end the outer one's rule here.
        Nsinstellingen::PreferencesPrivacy = {};
        Nskestrum::ThreadRoles.herstel(m_thread, m_vorige);
    }
    // A copy would restore the role and clear the preferences a second time.
    Privacyfilter(const Privacyfilter&) = delete;
    Privacyfilter& operator=(const Privacyfilter&) = delete;

private:
    // Must stay declared before m_vorige: members are initialised in this order and m_vorige needs
    // the thread id.
    uint32_t m_thread;
    std::optional<int32_t> m_vorige;
};

} // namespace

TEST(ClsDatabaseLichtLezen, LeesGeslachtAndLeesPersoonInGiveWhatLeesPersoonGivesForAHiddenAVisibleAndAnAbsentPerson)
{
    Verwantenboom boom;
    ClsDatum vandaag;
    vandaag.Vandaag();
    // Birth years count back from today, so the cases do not age: jong (10) and kind (1) fall
    // within the filter's 100 years, oud (150) outside them.
    const uint32_t jong = boom.persoon(Verwantenboom::V, vandaag.jaar() - 10);
    const uint32_t oud = boom.persoon(Verwantenboom::M, vandaag.jaar() - 150);
    const uint32_t kind = boom.kind(Verwantenboom::V, oud, jong, vandaag.jaar() - 1);
    const uint32_t afwezig = kind + 100;

    struct Geval {
        const char* naam;
        void (*regel)(Privacy&);
        bool jongZichtbaar;
    };
    // Only publishing nothing hides jong; an active filter without a publish flag is expected to
    // show her.
    const Geval gevallen[] = {
        {"filter off", nullptr, true},
        {"nothing published", [](Privacy& p) { p.PublishNothing = true; }, false},
        {"name only", [](Privacy& p) { p.PublishName = true; }, true},
        {"name and birth", [](Privacy& p) { p.PublishNameBirth = true; }, true},
        {"a text", [](Privacy& p) { p.PublishText = true; }, true},
        {"no rule", [](Privacy&) {}, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const Privacyfilter filter(g.regel);
        for (const uint32_t id : {jong, oud, kind, afwezig, 0u}) {
            const ClsPersoonRecord volledig = boom.db().leesPersoon(id);
            // leesPersoon answers Id 0 for a hidden and an absent person alike, and both must give
            // nullopt here.
            const std::optional<uint8_t> verwacht =
                volledig.Id == 0 ? std::nullopt : std::optional<uint8_t>(volledig.Geslacht);
            EXPECT_EQ(boom.db().leesGeslacht(id), verwacht) << "person " << id;
            // Into a record that held another person: nothing of that one may be left.
            ClsPersoonRecord in = boom.db().kopieerPersoon(oud);
            // The 5 must be gone after the read. The code is compared separately below, so the
            // check does not rely on naarBytes including it.
            in.verwantschapCode.VoorouderNummer = 5;
            boom.db().leesPersoonIn(id, in);
            EXPECT_EQ(in.naarBytes(), volledig.naarBytes()) << "person " << id;
            EXPECT_EQ(in.verwantschapCode.VoorouderNummer, volledig.verwantschapCode.VoorouderNummer);
        }
        EXPECT_EQ(boom.db().leesGeslacht(jong).has_value(), g.jongZichtbaar);
        // The walks see the same parents: a withheld mother is no parent.
        const BiologischeOuders ouders = ClsOudercache::lees(boom.db(), kind);
        // An ASSERT, because ouders[0] is read next. oud is visible under every rule, so he stays
        // first and only the mother's entry comes and goes.
        ASSERT_EQ(ouders.size(), g.jongZichtbaar ? 2u : 1u);
        EXPECT_EQ(ouders[0].persoon, oud);
        if (g.jongZichtbaar) {
            EXPECT_TRUE(ouders[1].vrouw);
        }
    }
}

TEST(ClsIdTabel, FindsEveryEntryForDenseCrowdedAndZeroIds)
{
    struct Reeks {
        const char* naam;
        uint32_t stap;
        uint32_t aantal;
    };
    // Multiples of a power of two all fall on one place under the plain rule.
    for (const Reeks r : {Reeks{"dense", 1, 5000}, Reeks{"crowded", 1u << 16, 5000}, Reeks{"mixed", 977, 3000}}) {
        SCOPED_TRACE(r.naam);
        ClsIdTabel<uint32_t> tabel;
        // Id 0 has to work as an ordinary key. It counts in the size, so 5000 further ids give
        // 5001, and the repeated add of r.stap adds nothing.
        tabel.voegToe(0, 7);
        for (uint32_t i = 1; i <= r.aantal; ++i)
            tabel.voegToe(i * r.stap, i);
        // A second add keeps the first value.
        tabel.voegToe(r.stap, 99);
        EXPECT_EQ(tabel.aantal(), size_t(r.aantal) + 1);
        ASSERT_NE(tabel.zoek(0), nullptr);
        EXPECT_EQ(*tabel.zoek(0), 7u);
        for (uint32_t i = 1; i <= r.aantal; ++i) {
            const uint32_t* w = tabel.zoek(i * r.stap);
            ASSERT_NE(w, nullptr) << i;
            EXPECT_EQ(*w, i);
            // With step 1 the next id is in the table itself; with a larger step i * stap + 1 is
            // never a multiple, such as 978 for step 977.
            if (r.stap > 1) {
                EXPECT_FALSE(tabel.bevat(i * r.stap + 1));
            }
        }
        // The first multiple past the last entry. For the crowded series 5001 * 65536 =
        // 327,745,536 still fits in 32 bits, so it does not wrap onto a stored id.
        EXPECT_FALSE(tabel.bevat((r.aantal + 1) * r.stap));
    }
}

TEST(ClsIdVerzameling, HoldsDenseIdsInBitsAndLargeOrEarlierIdsBesideThem)
{
    // Dense ids around the word edges, id 0, ids beyond the bound and the largest id; a
    // bound raised after large ids were added must still find them.
    struct Geval {
        const char* naam;
        size_t reserveer;
        bool laterReserveren;
    };
    // 63 and 64 lie on either side of a 64-bit word edge, as do 127 and 128; 1'000'003 lies just
    // past the largest bound reserved below.
    const std::vector<uint32_t> ids{0, 1, 63, 64, 65, 127, 128, 4095, 65535, 65536, 1'000'003, 4'000'000'000u, 0xFFFFFFFFu};
    for (const Geval g : {Geval{"small bound", 0, false}, Geval{"large bound", 1'000'000, false},
                          Geval{"bound raised afterwards", 1'000'000, true}}) {
        SCOPED_TRACE(g.naam);
        ClsIdVerzameling set;
        if (!g.laterReserveren)
            set.reserveer(g.reserveer);
        for (const uint32_t id : ids)
            set.voegToe(id);
        if (g.laterReserveren)
            set.reserveer(g.reserveer);
        for (const uint32_t id : ids)
            EXPECT_TRUE(set.bevat(id)) << id;
        // Mostly direct neighbours of stored ids, where a bit set one place off would show.
        for (const uint32_t id : {2u, 62u, 66u, 129u, 65534u, 65537u, 1'000'002u, 1'000'004u, 3'999'999'999u, 0xFFFFFFFEu})
            EXPECT_FALSE(set.bevat(id)) << id;
    }
}
