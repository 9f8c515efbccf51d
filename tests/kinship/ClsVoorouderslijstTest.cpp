#include "kinship/ClsAfstammingslijst.h"
#include "kinship/ClsVoorouderslijst.h"

#include "Familieboom.h"
#include "util/BestandstestHulp.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<uint64_t, uint32_t> nummers(const ClsVoorouderslijst& lijst)
{
    std::map<uint64_t, uint32_t> uit;
    uint64_t vorige = 0;
    for (const ClsVoorouderslijst::Ingang& i : lijst) {
        EXPECT_LT(vorige, i.nummer);
        vorige = i.nummer;
        uit[i.nummer] = i.persoon;
    }
    return uit;
}

} // namespace

class VoorouderslijstTest : public ::testing::Test {
protected:
    Familieboom boom;
};

TEST_F(VoorouderslijstTest, WalksBiologicalParentsOfKnownSexUpToTheLimit)
{
    using N = std::map<uint64_t, uint32_t>;
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.P, 1, false, nullptr)), (N{{1, boom.P}}));
    // The adoptive father is never walked.
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.P, 2, false, nullptr)), (N{{1, boom.P}, {2, boom.vaderB}, {3, boom.moederB}}));
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.P, 0, false, nullptr)),
              (N{{1, boom.P}, {2, boom.vaderB}, {3, boom.moederB}, {4, boom.gv}, {5, boom.gm}, {8, boom.ggv1},
                 {9, boom.ggm1}, {10, boom.ggv2}, {11, boom.ggm2}}));
    // A foster mother is not a mother: Z's line through her mother only.
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.Z, 2, false, nullptr)), (N{{1, boom.Z}, {2, boom.vaderB}, {3, boom.moederB}}));
    // A parent of unknown sex ends that line, her father included.
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.Ku, 0, false, nullptr)), (N{{1, boom.Ku}, {2, boom.F}}));
    // Of two biological fathers the one the parent query gives first.
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.T, 0, true, nullptr)), (N{{1, boom.T}, {2, boom.F1}}));
    EXPECT_EQ(ClsVoorouderslijst(0, 0, false, nullptr).Aantal(), 0u);
}

TEST_F(VoorouderslijstTest, CertaintyOfANumberIsTheWeakestLinkBelowIt)
{
    const ClsVoorouderslijst lijst(boom.CM, 0, false, nullptr);
    EXPECT_EQ(lijst.Zekerheid(1), 0u);
    EXPECT_EQ(lijst.Zekerheid(2), 0u);   // neefA
    EXPECT_EQ(lijst.Zekerheid(4), 1u);   // oomA, through neefA's link of certainty 1
    EXPECT_EQ(lijst.Zekerheid(8), 1u);
    EXPECT_EQ(lijst.Zekerheid(6), 2u);   // vaderB, through Z's link of certainty 2
    EXPECT_EQ(lijst.Zekerheid(7), 0u);
    EXPECT_EQ(lijst.Zekerheid(99), 0u);
    EXPECT_EQ(ClsVoorouderslijst(boom.CM, 0, true, nullptr).Zekerheid(13), 2u);
}

TEST_F(VoorouderslijstTest, ACollapsedPedigreeListsTheLowerNumberOnceOrEveryPath)
{
    // CM meets gv first as 8 (through his father) and then as 12, which is higher: the
    // second path ends there.
    using N = std::map<uint64_t, uint32_t>;
    const ClsVoorouderslijst eenmaal(boom.CM, 0, false, nullptr);
    EXPECT_EQ(nummers(eenmaal), (N{{1, boom.CM}, {2, boom.neefA}, {3, boom.Z}, {4, boom.oomA}, {5, boom.tanteA},
                                   {6, boom.vaderB}, {7, boom.moederB}, {8, boom.gv}, {9, boom.gm}, {16, boom.ggv1},
                                   {17, boom.ggm1}, {18, boom.ggv2}, {19, boom.ggm2}}));
    EXPECT_EQ(eenmaal.nummerVan(boom.gv), 8u);

    const ClsVoorouderslijst elkPad(boom.CM, 0, true, nullptr);
    EXPECT_EQ(elkPad.Aantal(), 19u);
    EXPECT_TRUE(elkPad.bevatNummer(27));
    EXPECT_EQ(elkPad.nummerVan(boom.gv), 12u);   // entered last
    EXPECT_TRUE(elkPad.isVolledig());
}

TEST_F(VoorouderslijstTest, APersonMetAgainAlongALowerNumberIsListedUnderBothAndNotWalkedAgain)
{
    // X is Q's father's father's father (8) and Q's mother's father (6); X's parents xv, xm.
    Verwantenboom b;
    using M = Verwantenboom;
    const uint32_t xv = b.persoon(M::M), xm = b.persoon(M::V);
    const uint32_t x = b.kind(M::M, xv, xm);
    const uint32_t qff = b.persoon(M::M);
    b.ouder(qff, x, 0, 3);
    const uint32_t qf = b.kind(M::M, qff, 0);
    const uint32_t qm = b.kind(M::V, x, 0);
    const uint32_t q = b.kind(M::M, qf, qm);

    using N = std::map<uint64_t, uint32_t>;
    const ClsVoorouderslijst eenmaal(q, 0, false, nullptr);
    EXPECT_EQ(nummers(eenmaal), (N{{1, q}, {2, qf}, {3, qm}, {4, qff}, {6, x}, {8, x}, {16, xv}, {17, xm}}));
    EXPECT_EQ(eenmaal.nummerVan(x), 6u);
    EXPECT_EQ(eenmaal.Zekerheid(6), eenmaal.Zekerheid(8));
    EXPECT_EQ(eenmaal.Zekerheid(6), 3u);

    const ClsVoorouderslijst elkPad(q, 0, true, nullptr);
    EXPECT_EQ(nummers(elkPad), (N{{1, q}, {2, qf}, {3, qm}, {4, qff}, {6, x}, {8, x}, {12, xv}, {13, xm}, {16, xv},
                                  {17, xm}}));
    EXPECT_EQ(elkPad.Zekerheid(6), 0u);
}

TEST_F(VoorouderslijstTest, AnotherListKeepsOnlyCommonAncestorsAndStopsAtTheFirst)
{
    const ClsVoorouderslijst p(boom.P, 0, false, nullptr);
    using N = std::map<uint64_t, uint32_t>;
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.neefA, 0, false, &p)), (N{{4, boom.gv}, {5, boom.gm}}));
    // From Z the walk ends at her parents; with every path it goes on above them.
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.Z, 0, false, &p)), (N{{2, boom.vaderB}, {3, boom.moederB}}));
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.Z, 0, true, &p)),
              (N{{2, boom.vaderB}, {3, boom.moederB}, {4, boom.gv}, {5, boom.gm}, {8, boom.ggv1}, {9, boom.ggm1},
                 {10, boom.ggv2}, {11, boom.ggm2}}));
    EXPECT_FALSE(ClsVoorouderslijst(boom.Z, 0, false, &p).bevatPersoon(boom.Z));
}

TEST_F(VoorouderslijstTest, OwnGrandfatherEndsAtTheSecondMeetingOrAtTheLimit)
{
    using N = std::map<uint64_t, uint32_t>;
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.L, 0, false, nullptr)), (N{{1, boom.L}, {2, boom.LF}}));
    EXPECT_EQ(nummers(ClsVoorouderslijst(boom.L, 5, true, nullptr)),
              (N{{1, boom.L}, {2, boom.LF}, {4, boom.L}, {8, boom.LF}, {16, boom.L}}));
    // Without a limit every path stops at generation 63.
    const ClsVoorouderslijst tot63(boom.L, 0, true, nullptr);
    EXPECT_EQ(tot63.Aantal(), 64u);
    EXPECT_TRUE(tot63.bevatNummer(uint64_t(1) << 63));
}

TEST_F(VoorouderslijstTest, LoopsThroughBothParentsEndAtTheCapWithAWarning)
{
    Verwantenboom b;
    const uint32_t w = b.ouderlus().persoon;
    TijdelijkLog log(false);
    ClsWandelgrens grens;
    grens.maximum = 5000;
    const ClsVoorouderslijst lijst(w, 0, true, nullptr, grens);
    EXPECT_FALSE(lijst.isVolledig());
    EXPECT_LE(lijst.Aantal(), 5000u);
    EXPECT_GT(lijst.Aantal(), 1000u);
    ASSERT_EQ(log.regels().size(), 1);
    EXPECT_TRUE(log.regels()[0].startsWith(QStringLiteral("WAARSCHUWING|Voorouderslijst onvolledig")));

    // A stop request ends it too, without a warning.
    ClsWandelgrens stop;
    int stappen = 0;
    stop.stopGevraagd = [&stappen] { return ++stappen > 100; };
    const ClsVoorouderslijst gestopt(w, 0, true, nullptr, stop);
    EXPECT_FALSE(gestopt.isVolledig());
    EXPECT_LE(gestopt.Aantal(), 100u);
    EXPECT_EQ(log.regels().size(), 1);
}

TEST_F(VoorouderslijstTest, LineOfDescentFollowsTheBitsOfTheNumber)
{
    struct Geval {
        uint32_t persoon;
        uint64_t doel;
        std::vector<uint32_t> personen;
        std::vector<uint64_t> nummers;
        std::vector<uint64_t> zekerheden;
    };
    const Geval gevallen[] = {
        {boom.P, 1, {boom.P}, {1}, {0}},
        {boom.P, 0, {boom.P}, {1}, {0}},
        {boom.P, 2, {boom.P, boom.vaderB}, {1, 2}, {0, 0}},
        {boom.P, 5, {boom.P, boom.vaderB, boom.gm}, {1, 2, 5}, {0, 0, 0}},
        {boom.CM, 6, {boom.CM, boom.Z, boom.vaderB}, {1, 3, 6}, {0, 0, 2}},
        {boom.CM, 13, {boom.CM, boom.Z, boom.vaderB, boom.gm}, {1, 3, 6, 13}, {0, 0, 2, 2}},
        {boom.CM, 8, {boom.CM, boom.neefA, boom.oomA, boom.gv}, {1, 2, 4, 8}, {0, 0, 1, 1}},
        // The adoptive father is no father: the line ends at once.
        {boom.P, 4, {boom.P, boom.vaderB, boom.gv}, {1, 2, 4}, {0, 0, 0}},
        {boom.Ku, 3, {boom.Ku}, {1}, {0}},
        {boom.T, 2, {boom.T, boom.F1}, {1, 2}, {0, 0}},
        {boom.L, uint64_t(1) << 63, {}, {}, {}},
        {0, 1, {}, {}, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.doel);
        const ClsAfstammingslijst lijn(g.persoon, g.doel);
        if (g.doel == uint64_t(1) << 63) {
            // 63 generations of L and LF in turn.
            ASSERT_EQ(lijn.Aantal(), 64u);
            EXPECT_EQ(lijn.Persoon(63), boom.LF);
            EXPECT_EQ(lijn.Nummer(63), uint64_t(1) << 63);
            continue;
        }
        std::vector<uint32_t> personen;
        std::vector<uint64_t> nummers, zekerheden;
        for (uint32_t i = 0; i < lijn.Aantal(); ++i) {
            personen.push_back(lijn.Persoon(i));
            nummers.push_back(lijn.Nummer(i));
            zekerheden.push_back(lijn.Zekerheid(i));
        }
        EXPECT_EQ(personen, g.personen);
        EXPECT_EQ(nummers, g.nummers);
        EXPECT_EQ(zekerheden, g.zekerheden);
    }
    // Z's foster mother is not followed.
    EXPECT_EQ(ClsAfstammingslijst(boom.Z, 3).Aantal(), 2u);
    EXPECT_EQ(ClsAfstammingslijst(boom.Ku, 3).Aantal(), 1u);
}

TEST_F(VoorouderslijstTest, ASecondFatherTakesTheNumberTheFirstDidNotTake)
{
    // R's father A is the son of F1; R's mother C has two biological fathers, F1 (met before
    // under 4, so 6 stays free) and F2, who then takes 6. Above F2 stands his father G.
    Verwantenboom b;
    using M = Verwantenboom;
    const uint32_t g = b.persoon(M::M);
    const uint32_t f1 = b.persoon(M::M), f2 = b.kind(M::M, g, 0);
    const uint32_t a = b.kind(M::M, f1, 0);
    const uint32_t c = b.kind(M::V, f1, 0);
    b.ouder(c, f2);
    const uint32_t r = b.kind(M::M, a, c);
    using N = std::map<uint64_t, uint32_t>;
    const N verwacht{{1, r}, {2, a}, {3, c}, {4, f1}, {6, f2}, {12, g}};
    EXPECT_EQ(nummers(ClsVoorouderslijst(r, 0, false, nullptr)), verwacht);
    // With another list that holds F1 and G but not F2: the walk goes through F2 to G under
    // 12. With every path F1 is entered under 6 as well, which leaves F2 out.
    const uint32_t sm = b.kind(M::V, g, 0);
    const uint32_t s = b.kind(M::M, f1, sm);
    const ClsVoorouderslijst andere(s, 0, false, nullptr);
    EXPECT_EQ(nummers(ClsVoorouderslijst(r, 0, false, &andere)), (N{{4, f1}, {12, g}}));
    EXPECT_EQ(nummers(ClsVoorouderslijst(r, 0, true, &andere)), (N{{4, f1}, {6, f1}}));
}
