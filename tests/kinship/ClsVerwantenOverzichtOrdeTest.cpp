// The order of the relatives grid over lists shaped as the relatives thread leaves them (the
// leading keys ascending, each run of one key shuffled) and over lists that break that shape:
// the result must be what a stable sort of the kept rows by the grid's comparison gives.

#include "kinship/ClsVerwantenOverzicht.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Trekking {
    uint32_t zaad;
    uint32_t operator()(uint32_t n)
    {
        zaad = zaad * 1103515245u + 12345u;
        return (zaad >> 16) % n;
    }
};

ClsVerwantenlijstregel rij(uint32_t id, uint64_t a, uint64_t d, int jaar, uint32_t tijd = 0)
{
    ClsPersoonRecord p;
    p.Id = id;
    p.verwantschapCode.VoorouderNummer = a;
    p.verwantschapCode.AfstammelingNummer = d;
    if (jaar != 0)
        p.DatumGeboorte = ClsDatum::Maak(1, 1, jaar);
    p.TijdstipGeboorte = ClsTijd{tijd};
    return ClsVerwantenlijstregel(p, QString::number(id), ClsKoppelingRecord());
}

// The thread's shape: ancestors 1..n in number order, each with its own row and a few
// descendants, a mother's own row after her husband's descendants; few years, so many ties;
// some second codes and partner flags.
std::vector<ClsVerwantenlijstregel> draadlijst(uint32_t zaad, int voorouders)
{
    Trekking trek{zaad};
    std::vector<ClsVerwantenlijstregel> regels;
    uint32_t id = 1;
    for (int a = 1; a <= voorouders; ++a) {
        const size_t begin = regels.size();
        regels.push_back(rij(id++, uint64_t(a), 1, 1900 + int(trek(3))));
        const uint32_t nakomelingen = trek(6);
        for (uint32_t i = 0; i < nakomelingen; ++i) {
            ClsVerwantenlijstregel r = rij(id++, uint64_t(a), 2 + trek(4), trek(5) == 0 ? 0 : 1930 + int(trek(3)), trek(2));
            if (trek(4) == 0) {
                r.persoon.tweedeVerwantschapCode.VoorouderNummer = uint64_t(a) + 1;
                r.persoon.tweedeVerwantschapCode.AfstammelingNummer = r.persoon.verwantschapCode.AfstammelingNummer + 1;
            }
            r.persoon.verwantschapCode.Vlag = trek(7) == 0 ? 1 : 0;
            regels.push_back(r);
        }
        // The descendants shuffled; the ancestor's own row comes first.
        for (size_t i = regels.size(); i > begin + 2; --i)
            std::swap(regels[i - 1], regels[begin + 1 + trek(uint32_t(i - begin - 1))]);
    }
    return regels;
}

std::vector<uint32_t> ids(const std::vector<ClsVerwantenlijstregel>& regels)
{
    std::vector<uint32_t> uit;
    for (const ClsVerwantenlijstregel& r : regels) {
        EXPECT_EQ(r.tekst, QString::number(r.persoon.Id));   // each row moved whole
        uit.push_back(r.persoon.Id);
    }
    return uit;
}

std::vector<uint32_t> verwacht(std::vector<ClsVerwantenlijstregel> regels)
{
    std::erase_if(regels, [](const ClsVerwantenlijstregel& r) { return !r.isVerwantschapsregel(); });
    std::stable_sort(regels.begin(), regels.end(), ClsVerwantenOverzicht::VerwantRegelsVergelijk);
    return ids(regels);
}

} // namespace

TEST(ClsVerwantenOverzichtOrde, BloedverwantenOrdenenGivesTheStableSortForThreadShapedAndOtherLists)
{
    struct Geval {
        const char* naam;
        void (*wijzig)(std::vector<ClsVerwantenlijstregel>&);
    };
    const Geval gevallen[] = {
        {"as the thread leaves it", [](std::vector<ClsVerwantenlijstregel>&) {}},
        {"link rows at the end", [](std::vector<ClsVerwantenlijstregel>& r) {
             r.push_back(rij(9001, 0, 0, 1950));
             r.push_back(rij(9002, 0, 0, 1940));
         }},
        {"a link row in the middle", [](std::vector<ClsVerwantenlijstregel>& r) {
             r.insert(r.begin() + std::ptrdiff_t(r.size() / 2), rij(9003, 0, 0, 1950));
         }},
        {"a late row of a lower ancestor", [](std::vector<ClsVerwantenlijstregel>& r) {
             r.push_back(rij(9004, 3, 5, 1901));
         }},
        {"an early row of a higher ancestor", [](std::vector<ClsVerwantenlijstregel>& r) {
             r.insert(r.begin() + 1, rij(9005, 40, 2, 1950));
         }},
        {"one ancestor only", [](std::vector<ClsVerwantenlijstregel>& r) {
             std::erase_if(r, [](const ClsVerwantenlijstregel& x) { return x.persoon.verwantschapCode.VoorouderNummer > 1; });
         }},
        {"empty", [](std::vector<ClsVerwantenlijstregel>& r) { r.clear(); }},
    };
    for (const Geval& g : gevallen)
        for (const uint32_t zaad : {7u, 99u, 2024u}) {
            SCOPED_TRACE(testing::Message() << g.naam << ", seed " << zaad);
            std::vector<ClsVerwantenlijstregel> regels = draadlijst(zaad, 60);
            g.wijzig(regels);
            const std::vector<uint32_t> goed = verwacht(regels);
            ClsVerwantenOverzicht::BloedverwantenOrdenen(regels);
            EXPECT_EQ(ids(regels), goed);
        }
}
