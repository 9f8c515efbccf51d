/*
 * Checks the 20-byte layout of a group record, which of its bits count for kind and equality, and
 * the order a comparer gives a list of groups. Names and member counts come from a fake tree
 * context. The comparer takes up every group before the sort, and the context's query counter
 * shows that sorting asks nothing more.
 */
#include "store/ClsGroepRecord.h"
#include "store/ClsGroepVergelijkRecord.h"
#include "store/NepStamboomContext.h"
#include "store/RecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using recordbytes::Zet32;

namespace {

ClsGroepRecord Groep(uint32_t id, uint32_t naamId)
{
    ClsGroepRecord g;
    g.Id = id;
    g.NaamId = naamId;
    g.zetSoort(ClsGroepRecord::Samengesteld);
    return g;
}

} // namespace

TEST(ClsGroepRecord, SerialisedByTheLayoutTable)
{
    std::array<uint8_t, 20> leeg{};
    EXPECT_EQ(ClsGroepRecord().naarBytes(), leeg);

    ClsGroepRecord g;
    g.Id = 0xF0000001u;
    g.NaamId = 4;
    g.Vlaggen = 0x80000001u;
    g.zetSoort(-3);
    g.Reserve = 16;
    std::array<uint8_t, 20> b{};
    Zet32(b, 0, 0xF0000001u);
    Zet32(b, 4, 4);
    Zet32(b, 8, 0x80000001u);
    // The kind word is stored whole, sign included, not reduced to what Soort() gives.
    Zet32(b, 12, uint32_t(-3));
    Zet32(b, 16, 16);
    EXPECT_EQ(g.naarBytes(), b);
    EXPECT_EQ(ClsGroepRecord::uitBytes(b.data()).naarBytes(), b);
}

TEST(ClsGroepRecord, KindAndEquality)
{
    struct Geval {
        int32_t woord, soort;
    };
    // The cases fit a kind held in the low four bits: 18 is 16 + 2 and gives 2, while 3 and -1
    // give 0.
    for (const Geval g : {Geval{1, 1}, Geval{2, 2}, Geval{17, 1}, Geval{18, 2}, Geval{3, 0}, Geval{0, 0}, Geval{-1, 0},
                          Geval{0x7FFFFFF2, 2}}) {
        ClsGroepRecord r;
        r.zetSoort(g.woord);
        EXPECT_EQ(r.Soort(), g.soort) << g.woord;
    }

    ClsGroepRecord a = Groep(1, 2);
    ClsGroepRecord b = a;
    // All flags but the lowest bit are set and the records stay equal.
    b.Vlaggen = 0xFFFFFFFEu;
    EXPECT_TRUE(a == b);
    b.zetHerberekenen(true);
    EXPECT_FALSE(a == b);
    b = a;
    b.Reserve = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.zetSoort(2 + 16);   // same kind, other word
    EXPECT_FALSE(a == b);
}

TEST(ClsGroepVergelijkRecord, OrderFromATableOfCases)
{
    NepStamboomContext boom;
    boom.zetTekst(Teksttabel::Groep, 1, QStringLiteral("Familie"));
    boom.zetTekst(Teksttabel::Groep, 2, QStringLiteral("familie"));
    boom.zetTekst(Teksttabel::Groep, 3, QStringLiteral("Buren"));
    boom.zetTekst(Teksttabel::Groep, 4, QStringLiteral("Oud"));
    boom.zetLink(Teksttabel::Groep, 4, 3);
    boom.groepsleden = {{10, 3}, {11, 1}, {12, 1}};

    std::vector<ClsGroepRecord> groepen = {Groep(10, 1), Groep(12, 2), Groep(11, 1), Groep(13, 3), Groep(14, 0),
                                           Groep(15, 4)};
    ClsGroepVergelijkRecord kleiner(&boom);
    for (const ClsGroepRecord& g : groepen)
        kleiner.neemOp(g);
    const int vragen = boom.vragen;
    std::sort(groepen.begin(), groepen.end(), kleiner);
    EXPECT_EQ(boom.vragen, vragen);   // no member count is asked during the sort

    // No name first; "Oud" reads as "Buren" through its link; same name (case ignored) by
    // members, then by id.
    std::vector<uint32_t> ids;
    for (const ClsGroepRecord& g : groepen)
        ids.push_back(g.Id);
    // 13 and 15 tie on "Buren" and go by id; 11 and 12 have one member each, 10 has three.
    EXPECT_EQ(ids, (std::vector<uint32_t>{14, 13, 15, 11, 12, 10}));

    // std::sort needs a strict order: equal records may not be less than each other.
    EXPECT_EQ(kleiner.Vergelijk(Groep(11, 1), Groep(11, 1)), 0);
    EXPECT_FALSE(kleiner(Groep(11, 1), Groep(11, 1)));
}
