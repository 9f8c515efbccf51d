#pragma once
// The groups of a tree: the group table and the group index, which leads from a group id
// to its slot. One record per group id; new ids follow the highest one in use.

#include "store/ClsBestandMetJoinrecords.h"
#include "store/ClsDatarecordsMetIndex.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsGroepRecord.h"
#include "store/ClsIndexRecord.h"

struct ClsGroepStoreSoort {
    using Record = ClsGroepRecord;
    using Indexrecord = ClsIndexRecord;
    using Vergelijk = ClsIndexRecordVergelijk;
    using Sleutel = uint32_t;
    static constexpr bool Uniek = true;

    static Sleutel sleutel(const Record& r) { return r.Id; }
    static Indexrecord zoeksleutel(Sleutel id) { return Indexrecord(id, 0); }
    static Indexrecord indexrecord(const Record& r, uint32_t n) { return Indexrecord(r.Id, n); }
    static uint32_t recordnummer(const Indexrecord& ir) { return ir.Recordnummer; }
    static void zetRecordnummer(Record&, uint32_t) {}
    // The group's own equality: of the flag word only the recompute bit counts.
    static bool gelijk(const Record& a, const Record& b) { return a == b; }
    // The id a new group stays above, of a slot live or damaged and of an index record the
    // open took out.
    static uint32_t gevolgdId(const Record& r) { return r.Id; }
    static uint32_t gevolgdId(const Indexrecord& ir) { return ir.SleutelId; }
    static QString beschrijf(const Indexrecord& ir) { return QStringLiteral("groep ") + QString::number(ir.SleutelId); }
};

class ClsGroepStore : public ClsDatarecordsMetIndex<ClsGroepStoreSoort> {
public:
    using Ledentabel = ClsBestandMetJoinrecords<ClsGroepJoinRecord>;
    using Voorwaardenindex = ClsBestandMetIndexrecords<ClsIndexRecord, ClsIndexRecordVergelijk>;

    // The members and the condition index, when given, name group ids too: an id they name
    // is not given to a new group, which would take a lost group's members or conditions.
    ClsGroepStore(Datatabel& data, Indextabel& index, const Ledentabel* leden = nullptr,
                  const Voorwaardenindex* voorwaarden = nullptr)
        : ClsDatarecordsMetIndex(data, index), m_leden(leden), m_voorwaarden(voorwaarden)
    {
    }

    // One past the highest group id in the index and of what the open left out of the group
    // table (hoogsteVerlorenId), past the ids members or conditions still name; 1 for none.
    // So the id of the highest group deleted is given again, as its members and conditions
    // went with it. 0 when the ids are used up (logged).
    uint32_t nieuwGroepId() const;

    // Gives the group a new id (stored in groep) and adds it. False when no id is left or
    // the addition was refused.
    bool voegNieuweToe(ClsGroepRecord& groep, bool markeerDirty);

private:
    const Ledentabel* m_leden = nullptr;
    const Voorwaardenindex* m_voorwaarden = nullptr;
};
