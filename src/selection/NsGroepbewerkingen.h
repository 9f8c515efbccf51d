#pragma once
// The four set operations over a list of groups, numbered as the groups window keeps its
// current operation: 0 the persons of the tree in none of the groups, 1 in each of them,
// 2 in exactly one of them, 3 in at least one of them.
//
// They work on person ids: each group's members are read once from the group joins
// (sorted, repeats dropped), combined by a count per person over a dense table, and the
// result is sorted once in the order of a group's members. No person record is copied and
// the person table's own order is never touched. A join whose person is not in the tree
// (a damaged tree) is skipped with a CORRUPT line.
//
// Main thread; the tables are read under their own locks.

#include "store/ClsBestandMetJoinrecords.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsGroepRecord.h"

#include <QString>
#include <cstdint>
#include <vector>

class ClsDatabase;

namespace NsGroepbewerkingen {

constexpr int32_t Complement = 0;
constexpr int32_t Doorsnede = 1;
constexpr int32_t SymmetrischVerschil = 2;
constexpr int32_t Vereniging = 3;

// The linked ids of the joins with key (groepId, rol) in table order; false (ids empty)
// when there is none.
bool GroepZoekLid(const ClsBestandMetJoinrecords<ClsGroepJoinRecord>& tabel, uint32_t groepId, int32_t rol,
                  std::vector<uint32_t>& ids);

std::vector<uint32_t> GroepenVereniging(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen);
std::vector<uint32_t> GroepenDoorsnede(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen);
std::vector<uint32_t> GroepenSymmetrischVerschil(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen);
std::vector<uint32_t> GroepenComplement(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen);

// The persons of the operation of that number in id order, before their sort in member
// order: the id-set part of Bewerking. False (ids untouched) for a number outside 0 to 3.
bool Idset(ClsDatabase& database, int32_t nummer, const std::vector<ClsGroepRecord>& groepen, std::vector<uint32_t>& ids);

// The operation of that number; false (personen untouched) for a number outside 0 to 3.
bool Bewerking(ClsDatabase& database, int32_t nummer, const std::vector<ClsGroepRecord>& groepen,
               std::vector<uint32_t>& personen);
// The untranslated heading of the persons of an operation; empty outside 0 to 3.
QString Bewerkingstitel(int32_t nummer);

// The stored members of one group that are persons of the tree, ascending by id, each
// once; the missing ones are logged.
std::vector<uint32_t> Leden(ClsDatabase& database, uint32_t groepId);

} // namespace NsGroepbewerkingen
