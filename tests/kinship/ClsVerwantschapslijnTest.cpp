/*
 * Checks the search for lines of kinship between two persons: which shared ancestors it reports,
 * with their numbers, flags, widths and certainties, and the consanguinity and texts drawn from
 * them. Expected lines are either written out for a small fixed family or computed by
 * directeLijnen, a slow search that serves as the reference. Both results are turned into Lijn
 * values, so one comparison covers every property. Each test builds its tree first and constructs
 * the line object after that; the last two tests let a walk limit cut the search short and check
 * that the result says so.
 */
#include "kinship/ClsVerwantschapslijn.h"

#include "kinship/ClsAfstammingslijst.h"
#include "kinship/ClsVoorouderslijst.h"
#include "settings/ClsLayout.h"

#include "Familieboom.h"
#include "util/BestandstestHulp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// One line in comparable form. The defaulted equality takes in all six members, so a wrong width
// or certainty fails a test just as a wrong ancestor does.
struct Lijn {
    uint64_t x, y;
    bool vlag;
    uint32_t breedte, zekerheid, voorouder;
    bool operator==(const Lijn&) const = default;
};

// GoogleTest finds this through the namespace of Lijn and uses it to print both lists when a
// comparison fails.
std::ostream& operator<<(std::ostream& uit, const Lijn& l)
{
    return uit << "(" << l.x << "," << l.y << (l.vlag ? " vlag" : "") << " b" << l.breedte << " z" << l.zekerheid << " @"
               << l.voorouder << ")";
}

std::vector<Lijn> lijnen(const std::vector<ClsKinCodeVerwantschap>& codes)
{
    std::vector<Lijn> uit;
    for (const ClsKinCodeVerwantschap& c : codes)
        uit.push_back({c.VoorouderNummer, c.AfstammelingNummer, c.vlagBit(), c.Breedte, c.Zekerheid, c.Voorouder});
    return uit;
}

// Reads by index through the public calls; for unrelated persons the count is 0 and the result is
// an empty list.
std::vector<Lijn> lijnen(const ClsVerwantschapslijn& v)
{
    std::vector<ClsKinCodeVerwantschap> codes;
    for (uint32_t i = 0; i < v.AantalCodes(); ++i)
        codes.push_back(v.Code(i));
    return lijnen(codes);
}

// The line search done the plain way: every pair of the two lists, a sorted insert, and the
// crossing test on lines of descent read from the tree.
std::vector<ClsKinCodeVerwantschap> directeLijnen(uint32_t proband, uint32_t verwant, uint32_t limiet, bool enkele)
{
    std::vector<ClsKinCodeVerwantschap> uit;
    // One person compared with himself gives the single line (1,1). It returns before the widths
    // are set, so its width stays 0, as the table below expects.
    if (proband == verwant) {
        uit.emplace_back(ClsKinCode(1, 1, 0, false, 0), proband);
        return uit;
    }
    // a comes first because b is handed its address; being declared earlier, it is also destroyed
    // later.
    const ClsVoorouderslijst a(proband, limiet, !enkele, nullptr);
    const ClsVoorouderslijst b(verwant, limiet, !enkele, &a);
    // The binary search needs uit to stay in ClsKinCodeVergelijken order, so codes go in only at
    // the place found here until the final sort.
    const auto plaats = [&](const ClsKinCode& c) { return std::lower_bound(uit.begin(), uit.end(), c, ClsKinCodeVergelijken()); };
    const auto bevat = [&](uint64_t x, uint64_t y) {
        const ClsKinCode c(x, y, 0, false, 0);
        const auto it = plaats(c);
        return it != uit.end() && ClsKinCodeVerwantschap::IsGelijk(*it, c);
    };
    bool zoeken = true;
    for (const auto& ib : b) {
        if (!zoeken)
            break;
        for (const auto& ia : a) {
            if (!zoeken)
                break;
            if (ia.persoon != ib.persoon)
                continue;
            const uint64_t x = ia.nummer, y = ib.nummer;
            // In single mode the next match after the first line ends the search either way. It is
            // kept only if it is the partner of that line, one higher in both numbers: after (4,4)
            // a (5,5) is added, but a (7,7) is dropped. The result has at most two lines.
            if (enkele && uit.size() == 1) {
                zoeken = false;
                if (x != uit[0].VoorouderNummer + 1 || y != uit[0].AfstammelingNummer + 1)
                    break;
            }
            // A line is as uncertain as its worse half, hence the maximum. The flag marks a mother
            // whose husband's line is already in the list, as (3,3) after (2,2) for full siblings,
            // so the father has to be found first.
            const ClsKinCodeVerwantschap code(
                ClsKinCode(x, y, std::max(a.Zekerheid(x), b.Zekerheid(y)), (x & 1u) && bevat(x - 1, y - 1), 0), ia.persoon);
            const auto it = plaats(code);
            if (it != uit.end() && ClsKinCodeVerwantschap::IsGelijk(*it, code))
                continue;
            if (!enkele) {
                bool weg = false;
                // Steps both numbers down towards the two persons together. (12,4) halves to
                // (6,2); if that pair is already a line, the far ancestor is reached only through
                // the nearer one and adds nothing.
                for (uint64_t hx = x & ~uint64_t(1), hy = y & ~uint64_t(1); hx && hy && !weg;)
                    weg = bevat(hx >>= 1, hy >>= 1);
                const ClsAfstammingslijst la(proband, x), lb(verwant, y);
                // The last person of each line is the shared ancestor, who would match every time,
                // so both loops stop before the end. Anyone else on both lines means that they
                // cross. Writing i + 1 < Aantal() also keeps an empty list from wrapping below
                // zero.
                for (uint32_t i = 0; i + 1 < la.Aantal(); ++i)
                    for (uint32_t j = 0; j + 1 < lb.Aantal(); ++j)
                        weg = weg || la.Persoon(i) == lb.Persoon(j);
                if (weg)
                    continue;
            }
            // The position is still valid because uit has not changed since it was looked up.
            uit.insert(it, code);
        }
    }
    uint64_t vorige = 0;
    uint32_t breedte = 0;
    // Lines with the same ancestor number share one width, taken from the first descendant number
    // of the group and at least 2. The groups are adjacent only in the present order, so this has
    // to come before the sort below. Starting from 0 makes the first code open a group, since
    // ancestor numbers begin at 1.
    for (ClsKinCodeVerwantschap& c : uit) {
        if (c.VoorouderNummer != vorige) {
            breedte = std::max<uint32_t>(2, uint32_t(QString::number(c.AfstammelingNummer).size()));
            vorige = c.VoorouderNummer;
        }
        c.Breedte = breedte;
    }
    std::stable_sort(uit.begin(), uit.end(), ClsKinCodeMateVergelijken());
    return uit;
}

} // namespace

// GoogleTest builds a new fixture for each test, so each one gets its own family tree.
class VerwantschapslijnTest : public ::testing::Test {
protected:
    Familieboom boom;
};

TEST_F(VerwantschapslijnTest, LinesOfEveryPairWithFlagsWidthsCertaintiesAndConsanguinity)
{
    const Familieboom& f = boom;
    struct Geval {
        const char* naam;
        uint32_t proband, verwant, limiet;
        bool enkele;
        std::vector<Lijn> lijnen;
        double consanguiniteit;
        const char16_t* omschrijving;   // line 0, form 0
    };
    const Geval gevallen[] = {
        {"same person", f.P, f.P, 0, false, {{1, 1, false, 0, 0, f.P}}, 1.0, u"proband"},
        {"full siblings", f.P, f.Z, 0, false, {{2, 2, false, 2, 2, f.vaderB}, {3, 3, true, 2, 0, f.moederB}}, 0.5, u"zus"},
        {"full siblings, limit 2", f.Z, f.P, 2, false, {{2, 2, false, 2, 2, f.vaderB}, {3, 3, true, 2, 0, f.moederB}}, 0.5, u"broer"},
        {"half siblings by the mother", f.P, f.H, 0, false, {{3, 3, false, 2, 0, f.moederB}}, 0.25, u"[half] broer"},
        // (8,8) and (9,9) go through nearer ancestors, (10,10) and (11,11) through gm.
        {"first cousins", f.P, f.neefA, 0, false, {{4, 4, false, 2, 1, f.gv}, {5, 5, true, 2, 1, f.gm}}, 0.125, u"neef "},
        {"first cousins, limit 2", f.P, f.neefA, 2, false, {}, 0.0, u""},
        {"father seen from the son", f.P, f.vaderB, 0, false, {{2, 1, false, 2, 0, f.vaderB}}, 0.5, u"vader"},
        {"son seen from the father", f.vaderB, f.P, 0, false, {{1, 2, false, 2, 0, f.vaderB}}, 0.5, u"zoon"},
        {"child of a cousin marriage", f.CM, f.P, 0, false,
         {{6, 2, false, 2, 2, f.vaderB}, {7, 3, true, 2, 0, f.moederB}, {8, 4, false, 2, 1, f.gv}, {9, 5, true, 2, 1, f.gm}},
         0.3125, u"oom"},
        {"double cousins", f.d1, f.d2, 0, false,
         {{4, 4, false, 2, 0, f.x1}, {5, 5, true, 2, 0, f.y1}, {6, 6, false, 2, 0, f.x2}, {7, 7, true, 2, 0, f.y2}}, 0.25,
         u"nicht "},
        {"single line, cousins", f.P, f.neefA, 6, true, {{4, 4, false, 2, 1, f.gv}, {5, 5, true, 2, 1, f.gm}}, 0.125, u"neef "},
        {"single line, cousin marriage", f.CM, f.P, 6, true, {{6, 2, false, 2, 2, f.vaderB}, {7, 3, true, 2, 0, f.moederB}},
         0.25, u"oom"},
        {"adoptive father", f.P, f.adoptief, 0, false, {}, 0.0, u""},
        {"foster mother", f.Z, f.pleeg, 0, false, {}, 0.0, u""},
        {"father through a parent of unknown sex", f.Ku, f.UV, 0, false, {}, 0.0, u""},
        {"second biological father", f.T, f.F2, 0, false, {}, 0.0, u""},
        {"first biological father", f.T, f.F1, 0, false, {{2, 1, false, 2, 0, f.F1}}, 0.5, u"vader"},
        {"no person", f.P, 0, 0, false, {}, 0.0, u""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const ClsVerwantschapslijn v(g.proband, g.verwant, g.limiet, g.enkele);
        EXPECT_EQ(lijnen(v), g.lijnen);
        // Each line adds one half to the power of its steps on both sides. For the child of a
        // cousin marriage (6,2) and (7,3) take 3 steps and (8,4) and (9,5) take 5: 2/8 + 2/32 =
        // 0.3125.
        EXPECT_DOUBLE_EQ(v.Consanguiniteit(), g.consanguiniteit);
        EXPECT_TRUE(v.IsVolledig());
        EXPECT_EQ(v.IsVerwant(), !g.lijnen.empty());
        // Without a line there is nothing to describe, so the empty text in the rows of unrelated
        // persons is a filler and is not compared.
        if (v.IsVerwant()) {
            EXPECT_EQ(v.Omschrijving(0, 0), QString::fromUtf16(g.omschrijving));
        }
        // The single-line rows rest on the written-out lines alone here; the random pedigrees
        // further down compare that mode with the reference as well.
        if (!g.enkele) {
            EXPECT_EQ(lijnen(v), lijnen(directeLijnen(g.proband, g.verwant, g.limiet, false)));
        }
    }
}

TEST_F(VerwantschapslijnTest, TextsDescriptionsAndReadsOfTheLines)
{
    const ClsVerwantschapslijn broers(boom.Z, boom.P, 0, false);
    // The descendant number is padded with zeros to the width of the line, so (2,2) at width 2
    // reads "2.02".
    EXPECT_EQ(broers.LijnTekst(0, false), u"2.02"_s);
    EXPECT_EQ(broers.LijnTekst(1, false), u"3.03"_s);
    // With true the text gets a second code, one higher in both numbers.
    EXPECT_EQ(broers.LijnTekst(1, true), u"3.03 4.04"_s);
    EXPECT_EQ(broers.Omschrijving(1, 0), u"broer"_s);
    // Full brothers have no path text, so form 1 is empty; form 3 lies outside the forms 0 to 2
    // and gives an empty text instead of an exception.
    EXPECT_EQ(broers.Omschrijving(0, 1), QString());
    EXPECT_EQ(broers.Omschrijving(0, 3), QString());
    EXPECT_EQ(broers.VoorouderNummer(1), 3u);
    EXPECT_EQ(broers.AfstammelingNummer(1), 3u);
    EXPECT_EQ(broers.CodeVlag(0), 2);
    EXPECT_EQ(broers.LijnZekerheid(0), 2);

    const ClsVerwantschapslijn half(boom.P, boom.H, 0, false);
    EXPECT_EQ(half.Omschrijving2(0), u"[half] broer (halfbroer van moederskant)"_s);

    // The proband of unknown sex has no entry: the degree stands for it.
    const ClsVerwantschapslijn zelf(boom.U, boom.U, 0, false);
    EXPECT_EQ(zelf.LijnTekst(0, false), u"1"_s);
    EXPECT_EQ(zelf.Omschrijving(0, 0), u"0de gr."_s);

    // Limit 2 reaches the parents but not the grandparents, so these first cousins come out as
    // unrelated.
    const ClsVerwantschapslijn geen(boom.P, boom.neefA, 2, false);
    EXPECT_EQ(geen.AantalCodes(), 0u);
    // Each of these reads has to throw the same message on an empty result. They are wrapped in
    // functions so that one try block can test them in turn.
    for (const auto& lees : std::vector<std::function<void()>>{
             [&] { geen.VoorouderNummer(0); }, [&] { geen.AfstammelingNummer(0); }, [&] { geen.CodeVlag(0); },
             [&] { geen.LijnZekerheid(0); }, [&] { geen.LijnTekst(0, false); }}) {
        try {
            lees();
            // Reached only if the read returned normally; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Geen verwantschap tussen de personen.");
        }
    }
}

TEST(Verwantschapslijn, LinesToOneGrandfatherAlongTwoPathsShareTheWidth)
{
    // The relative R reaches the proband's father's father G as 6 and as 122.
    Verwantenboom b;
    using M = Verwantenboom;
    const uint32_t g = b.persoon(M::M);
    const uint32_t pf = b.kind(M::M, g, 0);
    const uint32_t pa = b.kind(M::M, pf, 0);
    // p61, p30 and p15 carry the number they have for R: 61 is the mother of 30, 30 the father of
    // 15, and G as the father of 61 becomes 122.
    const uint32_t p61 = b.kind(M::V, g, 0);
    const uint32_t p30 = b.kind(M::M, 0, p61);
    const uint32_t p15 = b.kind(M::V, p30, 0);
    const uint32_t rmm = b.kind(M::V, 0, p15);
    const uint32_t rm = b.kind(M::V, g, rmm);
    const uint32_t r = b.kind(M::M, 0, rm);
    const ClsVerwantschapslijn v(pa, r, 0, false);
    ASSERT_EQ(v.AantalCodes(), 2u);
    EXPECT_EQ(v.LijnTekst(0, false), u"4.06"_s);
    EXPECT_EQ(v.LijnTekst(1, false), u"4.122"_s);
    // The width comes from the first line of the pair, 6, raised to the minimum of 2. It also
    // holds for 122, which is longer and is printed in full.
    EXPECT_EQ(v.Code(1).Breedte, 2u);
    // (4,6) is 2 + 2 steps, 1/16, and (4,122) is 2 + 6 steps, 1/256.
    EXPECT_DOUBLE_EQ(v.Consanguiniteit(), 1.0 / 16 + 1.0 / 256);
    EXPECT_EQ(lijnen(v), lijnen(directeLijnen(pa, r, 0, false)));
}

TEST(Verwantschapslijn, SingleLineModeStopsAtTheFirstLineWhenItsPartnerDoesNotFollow)
{
    Verwantenboom b;
    using M = Verwantenboom;
    const uint32_t gm = b.persoon(M::V);
    const uint32_t a = b.kind(M::V, 0, gm);
    const uint32_t c = b.kind(M::V, 0, gm);
    // A second, unrelated common ancestor further up, through the fathers.
    const uint32_t verre = b.persoon(M::M);
    const uint32_t av = b.kind(M::M, verre, 0);
    const uint32_t cv = b.kind(M::M, verre, 0);
    const uint32_t p = b.kind(M::M, av, a);
    const uint32_t q = b.kind(M::V, cv, c);
    const ClsVerwantschapslijn enkel(p, q, 6, true);
    // After (4,4) the partner would be (5,5), but the next match is gm at (7,7), which ends the
    // search and is left out.
    EXPECT_EQ(lijnen(enkel), (std::vector<Lijn>{{4, 4, false, 2, 0, verre}}));
    const ClsVerwantschapslijn alle(p, q, 6, false);
    // The full search keeps gm, without a flag because her partner line (6,6) is missing.
    EXPECT_EQ(lijnen(alle), (std::vector<Lijn>{{4, 4, false, 2, 0, verre}, {7, 7, false, 2, 0, gm}}));
}

// Small generations of persons who marry among themselves and across generations, with
// missing, adoptive, double and unknown-sex parents and a loop of parent links: the fast
// search gives exactly the lines of the plain one.
TEST(Verwantschapslijn, MatchesTheDirectSearchOnCollapsedPedigrees)
{
    Verwantenboom b;
    using M = Verwantenboom;
    // A fixed seed, so each run of the same build draws the same pedigree and a failure can be
    // repeated.
    std::mt19937 kans(19);
    constexpr int Generaties = 8, Breed = 8;
    std::vector<std::vector<uint32_t>> gen(Generaties);
    std::vector<std::vector<uint8_t>> geslacht(Generaties);
    for (int g = 0; g < Generaties; ++g) {
        for (int i = 0; i < Breed; ++i) {
            // Even columns are men and odd ones women, except for one person of unknown sex in
            // generation 3.
            const uint8_t s = (g == 3 && i == 7) ? M::O : (i % 2 == 0 ? M::M : M::V);
            gen[g].push_back(b.persoon(s, 1700 + 25 * g + i));
            geslacht[g].push_back(s);
        }
    }
    // A parent from the generation before, or now and then from the one before that, so that
    // paths meet persons at different depths.
    const auto willekeurig = [&](int g, bool vrouw) {
        // Going back one more generation is possible only from generation 1 on; otherwise the
        // index would fall below zero.
        if (g >= 1 && kans() % 3 == 0)
            --g;
        for (;;) {
            const int i = int(kans() % Breed);
            // Draws again until the column has the wanted sex. The person of unknown sex passes
            // for both, so he or she can become a father as well as a mother.
            if ((i % 2 == 1) == vrouw || (g == 3 && i == 7))
                return gen[g][i];
        }
    };
    for (int g = 1; g < Generaties; ++g) {
        for (int i = 0; i < Breed; ++i) {
            const uint32_t k = gen[g][i];
            // About one person in ten gets no father here, and the same goes for the mother below.
            // The last argument varies the certainty from 0 to 2.
            if (kans() % 10 != 0)
                b.probeerOuder(k, willekeurig(g - 1, false), 0, int32_t(kans() % 3));
            if (kans() % 10 != 0)
                b.probeerOuder(k, willekeurig(g - 1, true), 0, int32_t(kans() % 3));
            if (kans() % 8 == 0)
                b.probeerOuder(k, willekeurig(g - 1, false), int32_t(1 + kans() % 2));
            if (kans() % 12 == 0)
                b.probeerOuder(k, willekeurig(g - 1, false));
        }
    }
    // Makes someone of generation 5 a parent of someone in generation 0. The limits of 4 and 7
    // below bound both searches where they enter such a loop.
    b.ouder(gen[0][0], gen[5][0]);
    int vergeleken = 0, metLijnen = 0;
    for (const uint32_t limiet : {4u, 7u}) {
        for (int i = 0; i < Breed; ++i) {
            for (const int g : {5, 6, 7}) {
                const uint32_t p = gen[7][i];
                // For a fixed g, i * 3 + g modulo 8 visits each of the eight persons once. In
                // generation 7 it never picks p itself, as 2 * i + 7 is odd and so no multiple of
                // 8.
                const uint32_t q = gen[g][(i * 3 + g) % Breed];
                for (const bool enkele : {false, true}) {
                    const ClsVerwantschapslijn v(p, q, limiet, enkele);
                    ASSERT_EQ(lijnen(v), lijnen(directeLijnen(p, q, limiet, enkele)))
                        << p << " " << q << " limit " << limiet << (enkele ? " single" : "");
                    ++vergeleken;
                    metLijnen += v.AantalCodes() > 1 ? 1 : 0;
                }
            }
        }
    }
    // 2 limits, 8 probands, 3 generations and 2 modes make 96 comparisons.
    EXPECT_EQ(vergeleken, 96);
    // Guards the test itself: if the draws gave hardly any related pairs, equal empty lists would
    // prove nothing.
    EXPECT_GT(metLijnen, 20);
}

TEST(Verwantschapslijn, ALoopOfParentLinksEndsAtTheCapMarkedIncomplete)
{
    Verwantenboom b;
    const Verwantenboom::Ouderlus lus = b.ouderlus();
    // Has to exist before the line object, because the warnings are written while that is being
    // constructed.
    TijdelijkLog log(false);
    ClsWandelgrens grens;
    grens.maximum = 20000;
    const ClsVerwantschapslijn v(lus.persoon, lus.moeder, 0, false, grens);
    EXPECT_FALSE(v.IsVolledig());
    // Reaching the cap does not throw away what was found: the persons still count as related,
    // with an incomplete mark.
    EXPECT_TRUE(v.IsVerwant());
    ASSERT_FALSE(log.regels().isEmpty());
    for (const QString& regel : log.regels())
        EXPECT_TRUE(regel.startsWith(u"WAARSCHUWING|"_s)) << regel.toStdString();
}

TEST(Verwantschapslijn, AHeavilyCollapsedPedigreeEndsAtTheCapMarkedIncomplete)
{
    // Two founders whose descendants marry brother and sister in every generation: every
    // person of generation g has 2^g paths to the founders.
    Verwantenboom b;
    using M = Verwantenboom;
    uint32_t man = b.persoon(M::M), vrouw = b.persoon(M::V);
    for (int g = 0; g < 30; ++g) {
        // Both children are made from the old pair before man and vrouw are replaced; otherwise
        // the daughter would get her brother as father.
        const uint32_t zoon = b.kind(M::M, man, vrouw, 1000 + g);
        const uint32_t dochter = b.kind(M::V, man, vrouw, 1000 + g);
        man = zoon;
        vrouw = dochter;
    }
    TijdelijkLog log(false);
    ClsWandelgrens grens;
    // Parents double at each step back, so 15 generations already hold more than 65000 places and
    // the cap is passed long before the founders.
    grens.maximum = 50000;
    const ClsVerwantschapslijn v(man, vrouw, 0, false, grens);
    EXPECT_FALSE(v.IsVolledig());
    // The shared parents are the nearest ancestors, so the first line is found even though the
    // walk is cut short.
    EXPECT_EQ(v.LijnTekst(0, false), u"2.02"_s);
    // An ASSERT, because the next line reads element 0 of the log.
    ASSERT_FALSE(log.regels().isEmpty());
    EXPECT_TRUE(log.regels()[0].startsWith(u"WAARSCHUWING|Voorouderslijst onvolledig"_s));
    // A stop request ends it as well.
    ClsWandelgrens stop;
    // Answers yes from the first question on, so the search is told to stop whatever its size.
    stop.stopGevraagd = [] { return true; };
    EXPECT_FALSE(ClsVerwantschapslijn(man, vrouw, 0, false, stop).IsVolledig());
}
