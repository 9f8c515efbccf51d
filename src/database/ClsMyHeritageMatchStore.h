#pragma once
// The stored online matches of a tree: the online-match table and its index, which leads
// from a match key (person id, provider) to the slot of the match. One match per key.

#include "database/ClsMyHeritageMatchRecord.h"
#include "store/ClsDatarecordsMetIndex.h"
#include "store/ClsMyHeritageMatchIndexRecord.h"

#include <utility>

struct ClsMyHeritageMatchStoreSoort {
    using Record = ClsMyHeritageMatchRecord;
    using Indexrecord = ClsMyHeritageMatchIndexRecord;
    using Vergelijk = ClsMyHeritageMatchIndexRecordVergelijk;
    using Sleutel = std::pair<uint32_t, int32_t>;
    static constexpr bool Uniek = true;

    static Sleutel sleutel(const Record& r) { return {r.PersoonId, r.MatchSoort}; }
    static Indexrecord zoeksleutel(const Sleutel& k) { return Indexrecord(k.first, k.second, 0); }
    static Indexrecord indexrecord(const Record& r, uint32_t n) { return Indexrecord(r.PersoonId, r.MatchSoort, n); }
    static uint32_t recordnummer(const Indexrecord& ir) { return ir.Recordnummer; }
    static void zetRecordnummer(Record&, uint32_t) {}
    static bool gelijk(const Record& a, const Record& b) { return a.IsGelijk(b); }
    static QString beschrijf(const Indexrecord& ir)
    {
        return QStringLiteral("de onlinematch van persoon ") + QString::number(ir.PersoonId);
    }
};

using ClsMyHeritageMatchStore = ClsDatarecordsMetIndex<ClsMyHeritageMatchStoreSoort>;
