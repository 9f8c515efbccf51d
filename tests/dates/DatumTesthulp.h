/*
 * Both builders end in ClsDatum::Maak, and the printer stands outside the namespace of the short
 * names.
 */
#pragma once
// Short ways to write dates in test tables, and readable dates in failure messages.

#include "dates/ClsDatum.h"

#include <ostream>

namespace datumtest {

constexpr int GD = ClsDatum::GeenDag;
constexpr int OD = ClsDatum::OnbekendeDag;
constexpr int GM = ClsDatum::GeenMaand;
constexpr int OM = ClsDatum::OnbekendeMaand;
constexpr int OJ = ClsDatum::OnbekendJaar;
constexpr DatumKwalificatie EX = DatumKwalificatie::Exact;
constexpr DatumKwalificatie VOOR = DatumKwalificatie::Voor;
constexpr DatumKwalificatie CA = DatumKwalificatie::Omstreeks;
constexpr DatumKwalificatie NA = DatumKwalificatie::Na;
constexpr bool VC = true;

inline ClsDatum D(int dag, int maand, int jaar, DatumKwalificatie k = EX, bool vc = false)
{
    return ClsDatum::Maak(dag, maand, jaar, k, vc);
}

// A year only.
inline ClsDatum J(int jaar, DatumKwalificatie k = EX, bool vc = false)
{
    return D(GD, GM, jaar, k, vc);
}

} // namespace datumtest

// GoogleTest looks for a printer in the namespace of the printed type, so this one stands beside
// ClsDatum in the global namespace.
inline void PrintTo(const ClsDatum& d, std::ostream* os)
{
    if (d.isLeeg()) {
        *os << "(leeg)";
        return;
    }
    // Indexed by the number of the qualifier, so the order of these texts must follow the enum:
    // exact, before, about, after.
    static const char* const kwalificaties[] = {"", "voor ", "ca ", "na "};
    *os << kwalificaties[int(d.kwalificatie())] << "d" << d.dag() << " m" << d.maand() << " j"
        << d.jaar() << (d.voorChristus() ? " vc" : "");
}
