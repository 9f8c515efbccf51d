/*
 * Holds a prepared index of the users of shared texts to one rule: a search with the index gives
 * the same rows in the same order as a search over the records. The plain search is therefore the
 * yardstick throughout. An index is prepared for one list of one database, waited for and then
 * asked whether it is ready; edits, a changed privacy setting or mode and another tree must each
 * end that readiness, after which the search must still give the right rows.
 */
#include "media/NsTekstverwijzingen.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "media/Plaatsenboom.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace NsTekstverwijzingen;
using Tekstlijsttest::Plaatsenboom;

namespace {

using Rij = std::tuple<int32_t, int32_t, QString>;

// Every field of every row, in order.
std::vector<Rij> rijen(const std::vector<Gebruiker>& gebruikers)
{
    std::vector<Rij> r;
    for (const Gebruiker& g : gebruikers)
        r.emplace_back(g.PersoonId, g.Veld, g.Tekst);
    return r;
}

// The index need not be ready here: several tests call this with a stale or forgotten one and
// expect the current rows all the same.
std::vector<Rij> uitIndex(ClsDatabase& db, int32_t lijst, uint32_t id, Gebruikersindex& index)
{
    return rijen(ZoekGebruikers(db, lijst, id, index));
}

std::vector<Rij> zonderIndex(ClsDatabase& db, int32_t lijst, uint32_t id)
{
    return rijen(ZoekGebruikers(db, lijst, id));
}

void bereidVoor(ClsDatabase& db, int32_t lijst, Gebruikersindex& index)
{
    // Preparation may still be running when this call returns, so the wait has to come before the
    // question whether the index is ready.
    index.bereidVoor(db, lijst);
    index.wacht();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(index.klaarVoor(db, lijst));
}

// The privacy settings as a test leaves them.
struct Privacyterug {
    // Runs on an early return from a failed ASSERT too, so no privacy setting leaks into a later
    // test. It puts back the defaults, not the values found before.
    ~Privacyterug() { Nsinstellingen::PreferencesPrivacy = {}; }
};

} // namespace

TEST(Gebruikersindex, APreparedIndexGivesEveryRowOfEveryTextAsTheSearchOverTheRecordsInTheSameOrder)
{
    Plaatsenboom b;
    ClsDatabase& d = b.db();
    // Persons of one name, so that the order of rows of equal texts shows; a fact of three
    // owners, a partner and a child in the names.
    std::vector<uint32_t> ids;
    for (int i = 0; i < 5; ++i) {
        ClsPersoonRecord p = Databasetest::maakPersoon(d, 0, u"Jansen"_s, i < 3 ? u"Kees"_s : u"Anna"_s);
        // Persons 0, 2 and 4 are born in Amsterdam, 1 and 3 in Leiden, while all five share one
        // baptism source.
        p.PlaatsIdGeboorte = int32_t(i % 2 == 0 ? b.amsterdam : b.leiden);
        p.BronIdDoop = int32_t(d.bronnen.tekstId(u"Akte"_s, true));
        ids.push_back(d.voegPersoonToe(p, false));
    }
    Databasetest::kind(d, ids[4], b.janId, b.relatie);
    ClsFeitRecord bron;
    bron.Soort = ClsFeitRecord::Beroep;
    bron.BronId = d.bronnen.tekstId(u"Akte"_s, true);
    const uint32_t feit = d.voegFeitToe(ids[0], Joinsoort::Persoon, bron, false);
    // The fact already belongs to ids[0]; these two joins bring it to three owners.
    for (const size_t i : {1u, 2u})
        ASSERT_TRUE(d.feitenkoppelingen.voegJoinpaarToe(ClsFeitJoinRecord(ids[i], Joinsoort::Persoon, feit, Joinsoort::Feit)));
    Privacyterug terug;
    for (const bool filter : {false, true}) {
        Nsinstellingen::PreferencesPrivacy.Active = filter;
        Nsinstellingen::PreferencesPrivacy.PublishNothing = filter;
        // ids[3] is excluded from publication only in the round with the filter on, so both rounds
        // compare different privacy conditions.
        d.personen.wijzigInGeheugen(ids[3], [filter](ClsPersoonRecord& p) {
            p.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, filter);
        });
        for (const int32_t lijst : {39, 5, 3, 49, 41, 4}) {
            Gebruikersindex index;
            bereidVoor(d, lijst, index);
            const ClsBestandMetTekstrecords* tabel = Tabel(d, lijst);
            ASSERT_NE(tabel, nullptr);
            // The range starts at 0 and includes volgendId() itself, so ids that name no text are
            // compared as well.
            for (uint32_t id = 0; id <= tabel->volgendId(); ++id)
                EXPECT_EQ(uitIndex(d, lijst, id, index), zonderIndex(d, lijst, id)) << "list " << lijst << " id " << id;
            EXPECT_TRUE(index.klaarVoor(d, lijst)) << "a search leaves the tree as it was";
        }
    }
    // A fact's source counts once per owner, so 5 baptisms + 3 owners of the one fact = 8 rows.
    EXPECT_EQ(zonderIndex(d, 5, d.bronnen.vindTekst(u"Akte"_s)).size(), 8u) << "five baptisms and three fact owners";
}

TEST(Gebruikersindex, AfterEveryKindOfEditTheSearchWithTheIndexEqualsTheSearchWithoutIt)
{
    // Each case gets its own tree and index. An empty vooraf is skipped; where it is set, its
    // changes are part of what the index is prepared from.
    struct Geval {
        const char* wat;
        std::function<void(Plaatsenboom&)> vooraf;   // before the preparation
        std::function<void(Plaatsenboom&)> wijzig;
    };
    // A scope of another privacy mode that the edit enters and the searches run in.
    std::optional<ClsTijdelijkePrivacymodus> modus;
    // The write takes the old record beside the new one, so the copy is made before the edit is
    // applied.
    const auto schrijf = [](Plaatsenboom& b, const std::function<void(ClsPersoonRecord&)>& doe) {
        const ClsPersoonRecord oud = b.db().kopieerPersoon(b.janId);
        ClsPersoonRecord nieuw = oud;
        doe(nieuw);
        ASSERT_TRUE(b.db().schrijfPersoon(oud, nieuw, false));
    };
    // Used before the preparation: on its own it is not the edit under test, but it gives the
    // filter a person to act on.
    const auto uitgesloten = [&schrijf](Plaatsenboom& b) {
        schrijf(b, [](ClsPersoonRecord& p) { p.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, true); });
    };
    const auto filterAan = [] {
        Nsinstellingen::PreferencesPrivacy.Active = true;
        Nsinstellingen::PreferencesPrivacy.PublishNothing = true;
    };
    const Geval gevallen[] = {
        {"a person's place", {},
         [&](Plaatsenboom& b) { schrijf(b, [&b](ClsPersoonRecord& p) { p.PlaatsIdGeboorte = int32_t(b.leiden); }); }},
        {"a person's name", {},
         [&](Plaatsenboom& b) {
             schrijf(b, [&b](ClsPersoonRecord& p) { p.VoornaamId = int32_t(b.db().voornamen.tekstId(u"Johannes"_s, true)); });
         }},
        {"a fact's place", {},
         [](Plaatsenboom& b) {
             ClsFeitRecord adres = *b.db().feiten.zoekRecord(b.adresId);
             adres.PlaatsId = b.leiden;
             ASSERT_TRUE(b.db().bewaarFeit(adres));
         }},
        {"a fact join", {},
         [](Plaatsenboom& b) {
             ASSERT_TRUE(b.db().feitenkoppelingen.voegJoinpaarToe(
                 ClsFeitJoinRecord(b.janId, Joinsoort::Persoon, b.adresId, Joinsoort::Feit)));
         }},
        {"a child in the name", {},
         [](Plaatsenboom& b) {
             // The new child has no place of its own; the rows change because Jan's displayed name
             // does.
             const uint32_t kind = b.db().voegPersoonToe(Databasetest::maakPersoon(b.db(), 0, u"Jansen"_s, u"Klaas"_s), false);
             Databasetest::kind(b.db(), kind, b.janId, b.relatie);
         }},
        {"a merge of texts", {},
         [](Plaatsenboom& b) {
             QString fout;
             // Leiden goes and Amsterdam stays, because the searches below ask for Amsterdam,
             // which must gain Leiden's users.
             ASSERT_TRUE(TekstSamenvoegen(b.db(), 39, b.leiden, b.amsterdam, fout)) << fout.toStdString();
         }},
        {"the privacy filter switched on", uitgesloten, [&](Plaatsenboom&) { filterAan(); }},
        {"the privacy filter's mode", [&](Plaatsenboom& b) {
             // Exclusion and filter are both in place before the preparation, so the privacy mode
             // is the only thing that changes afterwards.
             uitgesloten(b);
             filterAan();
         },
         [&](Plaatsenboom&) { modus.emplace(PrivacyModusPerThread::GeenControle); }},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.wat);
        Privacyterug terug;
        Plaatsenboom b;
        ClsDatabase& d = b.db();
        if (geval.vooraf)
            geval.vooraf(b);
        Gebruikersindex index;
        bereidVoor(d, 39, index);
        const std::vector<Rij> voor = uitIndex(d, 39, b.amsterdam, index);
        EXPECT_EQ(voor, zonderIndex(d, 39, b.amsterdam));
        geval.wijzig(b);
        const std::vector<Rij> na = zonderIndex(d, 39, b.amsterdam);
        // Without a visible difference the comparisons below would also pass on stale rows.
        EXPECT_NE(na, voor) << "the edit shows in the users";
        EXPECT_FALSE(index.klaarVoor(d, 39));
        // The index is out of date at this point, so these rows have to come from the tree as it
        // now stands.
        EXPECT_EQ(uitIndex(d, 39, b.amsterdam, index), na);
        // Made again, it answers the tree as it stands.
        bereidVoor(d, 39, index);
        EXPECT_EQ(uitIndex(d, 39, b.amsterdam, index), na);
        // modus lives outside the loop, so its scope must be ended here or the next case would
        // start in the changed mode.
        modus.reset();
    }
}

TEST(Gebruikersindex, AStoppedOrForgottenIndexHoldsNothingAndNeverAnswersForTheNextTree)
{
    // Declared outside the block so that it outlives the first tree.
    Gebruikersindex index;
    std::vector<Rij> eerste;
    {
        Plaatsenboom b;
        bereidVoor(b.db(), 39, index);
        eerste = uitIndex(b.db(), 39, b.amsterdam, index);
        // Asked to stop as the window hides, then waited for before the tree goes.
        index.bereidVoor(b.db(), 3);
        // Asking for list 3 gave up the rows of list 39, and the stop is not followed by a wait;
        // list 39 must not count as ready after it.
        index.stop();
        EXPECT_FALSE(index.klaarVoor(b.db(), 39));
        // A stopped preparation holds up no new one.
        bereidVoor(b.db(), 3, index);
        index.vergeet();
        EXPECT_FALSE(index.klaarVoor(b.db(), 3));
        EXPECT_EQ(uitIndex(b.db(), 39, b.amsterdam, index), eerste);
        // The first tree goes while the index is prepared for it, so rows wrongly kept would show
        // in the checks on the next tree.
        bereidVoor(b.db(), 39, index);
    }
    // The next tree, likely at the same place, differs by one name.
    Plaatsenboom ander;
    ClsDatabase& d = ander.db();
    const ClsPersoonRecord oud = d.kopieerPersoon(ander.janId);
    ClsPersoonRecord nieuw = oud;
    // The changed first name makes the right rows differ from those of the first tree; with equal
    // trees an old answer would go unnoticed.
    nieuw.VoornaamId = int32_t(d.voornamen.tekstId(u"Johannes"_s, true));
    ASSERT_TRUE(d.schrijfPersoon(oud, nieuw, false));
    EXPECT_FALSE(index.klaarVoor(d, 39));
    const std::vector<Rij> nu = zonderIndex(d, 39, ander.amsterdam);
    EXPECT_NE(nu, eerste);
    EXPECT_EQ(uitIndex(d, 39, ander.amsterdam, index), nu);
}

TEST(Gebruikersindex, bereidVoorInRustPreparesOnlyWhenTheTreeStoodStillSinceTheLastSuchCall)
{
    Plaatsenboom b;
    ClsDatabase& d = b.db();
    Gebruikersindex index;
    // Waiting after the call makes the outcome certain: ready means that the call started a
    // preparation or that an earlier one still holds.
    const auto roep = [&] {
        index.bereidVoorInRust(d, 39);
        index.wacht();
        return index.klaarVoor(d, 39);
    };
    // Each call passes a different place, so every write really changes Marie's record.
    const auto wijzig = [&](uint32_t plaats) {
        const ClsPersoonRecord oud = d.leesPersoon(b.marieId);
        ClsPersoonRecord nieuw = oud;
        nieuw.PlaatsIdOverlijden = int32_t(plaats);
        ASSERT_TRUE(d.schrijfPersoon(oud, nieuw, false));
    };
    EXPECT_FALSE(roep()) << "the first call has seen nothing before";
    EXPECT_TRUE(roep());
    // Written between every two calls, it is not read again until it rests.
    wijzig(b.amsterdam);
    // This call finds the tree changed since the previous one and prepares nothing; only a second
    // call without a write in between does, as the last of these checks shows.
    EXPECT_FALSE(roep());
    wijzig(b.leiden);
    EXPECT_FALSE(roep());
    EXPECT_TRUE(roep());
    // Being ready is not enough: the rows must include the last write, which put Marie's death in
    // Leiden.
    EXPECT_EQ(uitIndex(d, 39, b.leiden, index), zonderIndex(d, 39, b.leiden));
}
