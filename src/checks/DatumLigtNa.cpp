#include "checks/DatumLigtNa.h"

namespace {

// The tie value of the qualifiers (rows a, columns b: exact, before, about, after); only +1
// puts a after b.
constexpr int Gelijkspel[4][4] = {
    {0, 1, 0, -1},
    {-1, 0, -1, -1},
    {0, 1, 0, -1},
    {1, 1, 1, 0},
};

// Differing numbers of one part: a number above the part's range on one side only counts
// as the smaller one; before Christ the order is reversed.
bool deelNa(int a, int b, int grens, bool voorChristus)
{
    const int ka = a > grens ? -1 : a;
    const int kb = b > grens ? -1 : b;
    return voorChristus ? ka < kb : ka > kb;
}

} // namespace

bool DatumLigtNa(ClsDatum a, ClsDatum b)
{
    if (a.isLeeg() || b.isLeeg())
        return false;
    if (a.jaar() == ClsDatum::OnbekendJaar || a.jaar() == ClsDatum::GeenJaar || b.jaar() == ClsDatum::OnbekendJaar
        || b.jaar() == ClsDatum::GeenJaar)
        return false;
    const int t = Gelijkspel[int(a.kwalificatie())][int(b.kwalificatie())];
    if (a.voorChristus() != b.voorChristus())
        return b.voorChristus();
    const bool vc = a.voorChristus();
    if (a.jaar() != b.jaar())
        return deelNa(a.jaar(), b.jaar(), ClsDatum::LaatsteJaar, vc);

    const auto onbekendeMaand = [](int m) { return m == ClsDatum::OnbekendeMaand || m == ClsDatum::GeenMaand; };
    if (onbekendeMaand(a.maand()))
        return onbekendeMaand(b.maand()) && t == 1;
    if (onbekendeMaand(b.maand()))
        return t == 1;
    if (a.maand() != b.maand())
        return deelNa(a.maand(), b.maand(), 12, vc);

    const auto onbekendeDag = [](int d) { return d == ClsDatum::OnbekendeDag || d == ClsDatum::GeenDag; };
    if (onbekendeDag(a.dag()))
        return onbekendeDag(b.dag()) && t == 1;
    if (onbekendeDag(b.dag()))
        return t == 1;
    if (a.dag() != b.dag())
        return deelNa(a.dag(), b.dag(), 31, vc);
    return t == 1;
}
