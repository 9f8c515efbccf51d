/*
 * Puts pairs of dates to DatumLigtNa and expects true just where the first certainly lies after
 * the second. Each pair is a table row with its expected answer; a helper builds the dates known
 * by year alone, and one loop runs through the rows.
 */
#include "checks/DatumLigtNa.h"

#include <gtest/gtest.h>

namespace {

using K = DatumKwalificatie;

// With vc the year counts before Christ, so a higher j lies earlier: 200 comes before 100.
ClsDatum jaar(int j, K k = K::Exact, bool vc = false)
{
    return ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, j, k, vc);
}

} // namespace

TEST(DatumLigtNa, AnswersTrueOnlyWhenTheDatesLeaveNoDoubt)
{
    const ClsDatum maart5 = ClsDatum::Maak(5, 3, 1900);
    // The order of a and b matters, and false covers equal, earlier and doubtful alike: 1900
    // against about 1900 is false both ways round.
    const struct {
        const char* geval;
        ClsDatum a, b;
        bool na;
    } gevallen[] = {
        {"empty a", ClsDatum(), jaar(1900), false},
        {"empty b", jaar(1900), ClsDatum(), false},
        {"unknown year a", jaar(ClsDatum::OnbekendJaar), jaar(1900), false},
        {"invalid year b", jaar(1900), jaar(ClsDatum::GeenJaar), false},
        {"1900 after 1899", jaar(1900), jaar(1899), true},
        {"1899 after 1900", jaar(1899), jaar(1900), false},
        {"1900 after 1900", jaar(1900), jaar(1900), false},
        {"before vs exact", jaar(1900, K::Voor), jaar(1900), false},
        {"exact vs before", jaar(1900), jaar(1900, K::Voor), true},
        {"after vs exact", jaar(1900, K::Na), jaar(1900), true},
        {"about vs exact", jaar(1900, K::Omstreeks), jaar(1900), false},
        {"exact vs about", jaar(1900), jaar(1900, K::Omstreeks), false},
        {"day vs year, exact", maart5, jaar(1900), false},
        {"day vs year qualified before", maart5, jaar(1900, K::Voor), true},
        {"year vs day", jaar(1900), maart5, false},
        {"year after vs day", jaar(1900, K::Na), maart5, false},
        {"100 BC vs 50 AD", jaar(100, K::Exact, true), jaar(50), false},
        {"50 AD vs 100 BC", jaar(50), jaar(100, K::Exact, true), true},
        {"100 BC vs 200 BC", jaar(100, K::Exact, true), jaar(200, K::Exact, true), true},
        {"equal exact days", maart5, maart5, false},
        {"later day", ClsDatum::Maak(6, 3, 1900), maart5, true},
        {"later month", ClsDatum::Maak(1, 4, 1900), maart5, true},
        {"earlier day before Christ lies after", ClsDatum::Maak(4, 3, 1900, K::Exact, true),
         ClsDatum::Maak(5, 3, 1900, K::Exact, true), true},
    };
    // EXPECT_EQ lets the remaining rows run after a failure, and geval names the row that failed.
    for (const auto& g : gevallen)
        EXPECT_EQ(DatumLigtNa(g.a, g.b), g.na) << g.geval;
}
