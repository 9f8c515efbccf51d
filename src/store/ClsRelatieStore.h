#pragma once
// The relations of a tree: the relation table and the relation index, which leads from a
// relation id to its slot and keeps the ids of both partners as they were when the
// relation was added. One record per relation id.

#include "store/ClsDatarecordsMetIndex.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsRelatieIndexRecord.h"
#include "store/ClsRelatieRecord.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

struct ClsRelatieStoreSoort {
    using Record = ClsRelatieRecord;
    using Indexrecord = ClsRelatieIndexRecord;
    using Vergelijk = ClsRelatieIndexRecordVergelijk;
    using Sleutel = uint32_t;
    static constexpr bool Uniek = true;

    static Sleutel sleutel(const Record& r) { return r.RelatieId; }
    static Indexrecord zoeksleutel(Sleutel id) { return Indexrecord(id); }
    static Indexrecord indexrecord(const Record& r, uint32_t n) { return Indexrecord(r.Persoon1Id, r.Persoon2Id, n, r.RelatieId); }
    static uint32_t recordnummer(const Indexrecord& ir) { return ir.Recordnummer; }
    static void zetRecordnummer(Record&, uint32_t) {}
    // Equal when every stored field agrees.
    static bool gelijk(const Record& a, const Record& b) { return a.naarBytes() == b.naarBytes(); }
    // The id a new relation stays above, of a slot live or damaged and of an index record the
    // open took out.
    static uint32_t gevolgdId(const Record& r) { return r.RelatieId; }
    static uint32_t gevolgdId(const Indexrecord& ir) { return ir.RelatieId; }
    // The relation as the open names it when it is damaged or left out.
    static QString beschrijf(const Indexrecord& ir)
    {
        return QStringLiteral("relatie ") + QString::number(ir.RelatieId) + QStringLiteral(" (persoon ")
            + QString::number(ir.Persoon1Id) + QStringLiteral(" en persoon ") + QString::number(ir.Persoon2Id)
            + QStringLiteral(")");
    }
};

class ClsRelatieStore : public ClsDatarecordsMetIndex<ClsRelatieStoreSoort> {
public:
    using Koppelingtabel = ClsBestandMetIndexrecords<ClsKoppelingRecord, ClsKoppelingRecordIdVergelijk>;

    // The links, when given, name relation ids too: those of a child of one parent have no
    // relation record, and a new id must not meet them.
    ClsRelatieStore(Datatabel& data, Indextabel& index, const Koppelingtabel* koppelingen = nullptr)
        : ClsDatarecordsMetIndex(data, index), m_koppelingen(koppelingen)
    {
    }

    // Stores a changed relation in its own slot; a relation id that is not indexed yet is
    // added. False when the stored relation is not live or the change was refused.
    bool werkBij(const ClsRelatieRecord& relatie, bool markeerDirty);

    // A relation id that no relation and no link holds and that was not given before: one
    // past the highest in use or given, so that nothing is searched. The ids stay within
    // the positive range of a signed 32-bit number, which the GEDCOM exchange counts in;
    // when the ids in use reach its top, the lowest free one above the last given is
    // looked for. 0 is never given; ClsTabelFout when no id is free.
    uint32_t nieuwRelatieId() const;

    static constexpr uint32_t HoogsteRelatieId = uint32_t(std::numeric_limits<int32_t>::max());

private:
    uint32_t vrijIdOnderDeTop() const;

    const Koppelingtabel* m_koppelingen = nullptr;
    mutable std::mutex m_nieuwSlot;
    mutable uint32_t m_hoogsteGegeven = 0;
    // The search below the top: the ids in use, sorted, as they stood at the counts kept
    // beside them, and the last id it gave.
    mutable std::vector<uint32_t> m_bezet;
    mutable std::pair<uint32_t, uint32_t> m_bezetBijAantallen{0, 0};
    mutable bool m_bezetGeteld = false;
    mutable uint32_t m_laatsteGezocht = 0;
};
