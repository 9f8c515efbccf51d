#pragma once
// The duplicate comparison: are two persons of a tree possibly one person entered
// twice? Their own data are compared item by item, and, while the pair still looks alike,
// their partners, parents and children. The report text names both and gives the verdict;
// the empty text means no. Nothing is written to the tree. Main thread, or a helper thread
// (reading the partners leaves the correction of a link's kind to the main thread).

#include "checks/PersoonVergelijkInstellingen.h"
#include "database/ClsPersoonKoppeling.h"
#include "store/ClsPersoonRecord.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

class ClsDatabase;
class ClsStamboomlezer;

PersoonVergelijking VergelijkTekst(const PersoonVergelijkInstellingen& instellingen, const QString& a, const QString& b);
// Inline: the duplicate search weighs millions of pairs on them.
inline PersoonVergelijking VergelijkGeslacht(const PersoonVergelijkInstellingen&, uint32_t a, uint32_t b)
{
    return {1, a == b ? 1.0 : 0.0};
}
inline PersoonVergelijking VergelijkJaar(const PersoonVergelijkInstellingen& instellingen, int32_t a, int32_t b)
{
    if (a == 0 && b == 0)
        return {};
    if (a == 0 || b == 0)
        return {1, instellingen.EenzijdigeScore};
    const int32_t d = std::abs(a - b);
    if (d > instellingen.JaarTolerantie)
        return {1, 0.0};
    if (instellingen.JaarTolerantie == 0)
        return {1, 1.0};
    return {1, 1.0 - double(d) / double(instellingen.JaarTolerantie)};
}
PersoonVergelijking VergelijkPersoonsgegevens(const ClsStamboomlezer& boom, const PersoonVergelijkInstellingen& instellingen,
                                              const ClsPersoonRecord& a, const ClsPersoonRecord& b);
PersoonVergelijking VergelijkPersoonslijsten(const ClsStamboomlezer& boom, const PersoonVergelijkInstellingen& instellingen,
                                             const PersoonKoppelingVector& a, const PersoonKoppelingVector& b);

// drempel: MinimalSimilarity × 0.01. Reads the switch "Excluded"; a tree not (yet) open gives no verdict.
QString VergelijkPersonen(ClsDatabase& db, const PersoonVergelijkInstellingen& instellingen, uint32_t idA, uint32_t idB,
                          double drempel);
