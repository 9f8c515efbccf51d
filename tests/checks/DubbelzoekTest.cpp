/*
 * Holds the search for duplicate persons to three demands: it reports the same pairs in the same
 * order as the plain pairwise search, it weighs few pairs when the threshold is high, and its
 * side-by-side path agrees with its ordinary one. Random trees from a seeded generator feed the
 * first and third tests, a regular tree of one shared name the second. The tests set the global
 * check switches before they search, since the plain search reads its threshold from them.
 */
#include "Controleboom.h"
#include "Dubbelorakel.h"

#include "checks/ClsControlerun.h"
#include "checks/ClsDubbelkandidaten.h"
#include "database/NsKoppelingrollen.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Keeps the result lines of a check run, in the order they are reported, and drops log and
// progress.
class Opname : public ClsControleUitvoer {
public:
    void regel(const ControleRegel& r) override { regels.push_back(r); }
    void log(const QString&) override {}
    void voortgangMaximum(int) override {}
    void voortgangStap() override {}
    void verwerkGebeurtenissen() override {}

    std::vector<ControleRegel> regels;
};

// A tree whose names are as skewed as real ones: most persons share a handful of surnames
// and first names that share first letters, with copies of persons entered again with a
// year, a first name, the sex or a place off, partners, parents and children, persons left
// out of the check and pairs declared no duplicates.
void vulScheef(Controleboom& boom, int personen, unsigned zaad)
{
    // All draws come from this one engine, so within one build a seed gives the same tree again;
    // an added or moved draw changes everything after it.
    std::mt19937 toeval(zaad);
    // Gives 0 up to and including n - 1, so n must be at least 1.
    const auto kies = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(toeval)); };
    const auto kans = [&](int procent) { return kies(100) < procent; };
    // Index k drawn with a weight of 1 / (k + 1).
    const auto scheef = [&](const std::vector<QString>& lijst) {
        // For the ten surnames the weights add up to about 2.93, so the first is drawn some 34 %
        // of the time and the last, the empty one, about 3 %.
        std::vector<double> gewichten;
        for (size_t k = 0; k < lijst.size(); ++k)
            gewichten.push_back(1.0 / double(k + 1));
        return lijst[size_t(std::discrete_distribution<int>(gewichten.begin(), gewichten.end())(toeval))];
    };
    const std::vector<QString> achternamen = {u"Jansen"_s, u"de Vries"_s, u"Bakker"_s, u"Visser"_s, u"Smit"_s,
                                              u"Meijer"_s, u"Mulder"_s, u"Bos"_s,      u"Vos"_s,    QString()};
    const std::vector<QString> voornamen = {u"Johannes"_s, u"Maria"_s,  u"Jan"_s,    u"Johanna"_s, u"Pieter"_s,
                                            u"Petronella"_s, u"Jacob"_s, u"Marie"_s, u"Hendrik"_s, u"Hendrika"_s,
                                            u"jan"_s,      u"Cornelis"_s, QString()};
    const std::vector<QString> plaatsen = {u"Amsterdam"_s, u"Leiden"_s, u"Delft"_s, u"Haarlem"_s, u"Zwolle"_s};
    ClsDatabase& db = boom.db();
    const auto plaats = [&](int procent) {
        // 0 stands for no place, as the test on PlaatsIdGeboorte further down relies on.
        return kans(procent) ? int32_t(db.plaatsen.tekstId(plaatsen[size_t(kies(int(plaatsen.size())))], true)) : 0;
    };
    const uint8_t geslachten[] = {Controleboom::M, Controleboom::V, Controleboom::O};
    std::vector<uint32_t> ids;
    // Filled for the first person of a link only: a copy of the other partner does not take the
    // partnership over.
    std::map<uint32_t, std::vector<std::pair<uint32_t, int>>> verwanten;   // partners (-1) and parents (kind)
    std::map<uint32_t, std::vector<uint32_t>> kinderen;
    // Pairs with the lower id first, so two persons get at most one link of whatever sort,
    // whichever is named first.
    std::set<std::pair<uint32_t, uint32_t>> gekoppeld;
    // A negative soort makes a and b partners; otherwise a is the child, b the parent and soort
    // the kind of parenthood.
    const auto koppel = [&](uint32_t a, uint32_t b, int soort) {
        if (a == b || !gekoppeld.insert(std::minmax(a, b)).second)
            return;
        verwanten[a].emplace_back(b, soort);
        if (soort < 0) {
            boom.trouw(a, b);
        } else {
            boom.ouder(a, b, soort);
            kinderen[b].push_back(a);
        }
    };
    // Leaves out the last id, that of the person just added: with four ids it picks index 0, 1 or
    // 2. It needs at least two ids.
    const auto ander = [&] { return ids[size_t(kies(int(ids.size()) - 1))]; };
    for (int k = 0; k < personen; ++k) {
        const bool kopie = !ids.empty() && kans(25);
        ClsPersoonRecord p;
        uint32_t origineel = 0;
        if (kopie) {
            // The original may itself be a copy, so groups of more than two lookalikes arise.
            origineel = ids[size_t(kies(int(ids.size())))];
            p = db.kopieerPersoon(origineel);
            // One detail at most is changed. Case 0 moves the birth year up by 1 to 12, and the
            // default leaves an exact copy.
            switch (kies(6)) {
            case 0: p.DatumGeboorte = Controleboom::jaar(p.DatumGeboorte.jaar() + 1 + kies(12)); break;
            case 1: p.VoornaamId = int32_t(db.voornamen.tekstId(scheef(voornamen), true)); break;
            case 2: p.Geslacht = geslachten[kies(3)]; break;
            case 3: p.PlaatsIdGeboorte = plaats(50); break;
            case 4: p.DatumGeboorte = ClsDatum(); break;
            default: break;
            }
            // The copied record still carries the original's id; it is cleared so that the copy is
            // stored as a new person.
            p.Id = 0;
            p.Id = db.voegPersoonToe(p, false);
            ASSERT_NE(p.Id, 0u);
        } else {
            const int geboren = 1700 + kies(250);
            p.Id = boom.persoon(scheef(achternamen), scheef(voornamen), geslachten[kies(3)],
                                kans(75) ? Controleboom::jaar(geboren) : ClsDatum(),
                                kans(50) ? Controleboom::jaar(geboren + kies(90)) : ClsDatum());
            p = db.kopieerPersoon(p.Id);
            // A person without a birth date may get a baptism in the drawn year instead.
            if (p.DatumGeboorte.jaar() == 0 && kans(40))
                p.DatumDoop = Controleboom::jaar(geboren);
            p.PlaatsIdGeboorte = plaats(50);
            p.PlaatsIdDoop = p.PlaatsIdGeboorte == 0 ? plaats(30) : 0;
            p.PlaatsIdOverlijden = plaats(30);
            p.zetVlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole, kans(3));
            boom.schrijf(p);
        }
        // Must come before the linking below, because ander counts on the new person being last.
        ids.push_back(p.Id);
        if (kopie) {
            // Mostly with the original's partners, parents and children.
            const std::vector<std::pair<uint32_t, int>> vanOrigineel = verwanten[origineel];
            for (const auto& [verwant, soort] : vanOrigineel)
                if (kans(90))
                    koppel(p.Id, verwant, soort);
            const std::vector<uint32_t> kinderenVanOrigineel = kinderen[origineel];
            // kinderen does not hold the kind of parenthood, so the copy becomes a parent of kind
            // 0 even where the original was of kind 1.
            for (const uint32_t kind : kinderenVanOrigineel)
                if (kans(90))
                    koppel(kind, p.Id, 0);
            // A pair already linked as family is not declared as well: the insert fails for it.
            if (kans(10) && gekoppeld.insert(std::minmax(p.Id, origineel)).second) {
                EXPECT_TRUE(db.voegKoppelingToe(Databasetest::koppeling(p.Id, origineel, NsKoppelingrollen::GeenDubbel),
                                                false, true, true));
            }
        } else if (ids.size() > 3) {
            if (kans(30))
                koppel(p.Id, ander(), -1);
            if (kans(40))
                koppel(p.Id, ander(), kans(10) ? 1 : 0);
        }
    }
}

// Runs the whole check and puts its lines in the oracle's form, so that both lists can be compared
// directly.
std::vector<Dubbelorakel::Bevinding> zoek(ClsDatabase& db, bool vooruit)
{
    Opname opname;
    ClsControlerun run(opname);
    run.Vooruit = vooruit;
    run.Uitvoeren(db);
    std::vector<Dubbelorakel::Bevinding> gevonden;
    for (const ControleRegel& r : opname.regels)
        gevonden.emplace_back(uint32_t(r.persoon1), uint32_t(r.persoon2), r.tekst);
    return gevonden;
}

} // namespace

TEST(ClsDubbelkandidaten, TheSearchFindsWhatComparingEveryPairOfARunFindsAtEveryThreshold)
{
    for (const unsigned zaad : {1u, 2u}) {
        Controleboom boom;
        vulScheef(boom, 2200, zaad);
        for (const int gelijkenis : {60, 85, 92, 100}) {
            for (const bool uitgesloten : {false, true}) {
                // Excluded is tried at 85 alone, which makes five settings per tree, each searched
                // with both values of vooruit.
                if (uitgesloten && gelijkenis != 85)
                    continue;
                SCOPED_TRACE(testing::Message() << "zaad " << zaad << ", " << gelijkenis << " %, Excluded " << uitgesloten);
                // The switches are global, so each round starts from fresh ones. zoek takes over
                // every reported line, and one from another check would upset the comparison.
                Nsprogrammasettings::Check = ClsControleSchakelaars{};
                Nsprogrammasettings::Check.Double = true;
                Nsprogrammasettings::Check.MinimalSimilarity = gelijkenis;
                Nsprogrammasettings::Check.Excluded = uitgesloten;
                const std::vector<Dubbelorakel::Bevinding> verwacht = Dubbelorakel::AlleParen(boom.db());
                // Keeps the comparison from passing on two nearly empty lists; the higher
                // thresholds make no such demand.
                if (gelijkenis <= 85) {
                    EXPECT_GT(verwacht.size(), 20u);
                }
                for (const bool vooruit : {true, false}) {
                    const std::vector<Dubbelorakel::Bevinding> gevonden = zoek(boom.db(), vooruit);
                    // Must stop here on a difference, as the loop below uses the same index in
                    // both lists.
                    ASSERT_EQ(gevonden.size(), verwacht.size()) << vooruit;
                    for (size_t k = 0; k < gevonden.size(); ++k)
                        ASSERT_TRUE(gevonden[k] == verwacht[k]) << k << ' ' << std::get<2>(verwacht[k]).toStdString();
                }
            }
        }
    }
}

TEST(ClsDubbelkandidaten, OneNameSharedByAllComparesInProportionToTheTreeAboveTheLowThresholds)
{
    // Everyone one surname and one first name, births spread over two centuries: only the
    // pairs close in birth year, or of one sex, are looked at.
    Controleboom boom;
    // 7 and 200 share no factor, so each of the 200 years gets 15 persons. An even k gives a man
    // and an even year, an odd k a woman and an odd year: k = 1 is a woman of 1757.
    for (int k = 0; k < 3000; ++k)
        boom.persoon(u"Jansen"_s, u"Jan"_s, k % 2 == 0 ? Controleboom::M : Controleboom::V,
                     Controleboom::jaar(1750 + (k * 7) % 200));
    const auto vergeleken = [&](int gelijkenis) {
        Nsprogrammasettings::Check.MinimalSimilarity = gelijkenis;
        const PersoonVergelijkInstellingen instellingen;
        return ClsDubbelkandidaten(boom.db(), instellingen, gelijkenis * 0.01, false).aantalVergeleken();
    };
    // 4,498,500 pairs, of which 2,248,500 are of one sex, just under half. A thirtieth is 149,950,
    // the room left for pairs close in birth year.
    const uint64_t allePaar = 3000ull * 2999 / 2;
    EXPECT_EQ(vergeleken(60), allePaar);
    EXPECT_LT(vergeleken(95), allePaar / 30);
    // Same first name and sex may differ in birth year; across the sexes they may not.
    EXPECT_LT(vergeleken(85), allePaar / 2 + allePaar / 30);
}

TEST(ClsDubbelkandidaten, RunsWorkedOutSideBySideGiveThePairsOfRunsWorkedOutAlone)
{
    // The oracle's trees have no run large enough for the side-by-side path: here every run
    // takes it, and must hand on the same pairs after weighing the same number.
    Controleboom boom;
    vulScheef(boom, 2200, 3);
    for (const int gelijkenis : {60, 85, 92}) {
        SCOPED_TRACE(gelijkenis);
        Nsprogrammasettings::Check = ClsControleSchakelaars{};
        Nsprogrammasettings::Check.MinimalSimilarity = gelijkenis;
        const PersoonVergelijkInstellingen instellingen;
        const ClsDubbelkandidaten alleen(boom.db(), instellingen, gelijkenis * 0.01, false);
        // Differs from alleen in the last argument only, so a difference in outcome comes from the
        // path taken.
        const ClsDubbelkandidaten naast(boom.db(), instellingen, gelijkenis * 0.01, false, 2);
        // Without pairs the comparison below would prove nothing.
        ASSERT_GT(alleen.aantalParen(), 0u);
        EXPECT_EQ(naast.aantalVergeleken(), alleen.aantalVergeleken());
        ASSERT_EQ(naast.aantalParen(), alleen.aantalParen());
        // p runs over positions from 0, not over person ids.
        for (uint32_t p = 0; p < boom.db().personen.aantal(); ++p) {
            const std::span<const uint32_t> a = alleen.bij(p);
            const std::span<const uint32_t> b = naast.bij(p);
            // With both ends given, std::equal also fails on unequal lengths, so a missing or
            // extra partner shows.
            ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << p;
        }
    }
}
