#pragma once
// The order of the members of a group (ClsPersonenInGroepVergelijk: surname, prefix, given
// name or else call name, birth or else baptism date, birth time, death or else disposal
// date, id) for many persons at once: the texts of each name field are ranked together
// once (texts the comparison calls equal share a rank), each person's key is taken once,
// and the sort compares those small keys instead of reading records and collating texts.

#include "store/ClsPersoonRecord.h"

#include <cstdint>
#include <vector>

class ClsDatabase;
class ClsStamboomContext;

namespace NsGroepsledenvolgorde {

// Person records, sorted in place; equal keys keep their order.
void Sorteer(const ClsStamboomContext& context, std::vector<ClsPersoonRecord>& personen);
// Person ids of the open tree, sorted in place by their records; an id without a record
// sorts by its id alone, after the persons that have one.
void SorteerIds(const ClsDatabase& database, std::vector<uint32_t>& ids);
// The records of these persons of the open tree in member order, each copied once out of
// the table; ids without a record are left out. For readers that pass no privacy filter: a
// filtered record may sort elsewhere (filter first, then Sorteer).
std::vector<ClsPersoonRecord> GesorteerdeRecords(const ClsDatabase& database, std::vector<uint32_t> ids);

} // namespace NsGroepsledenvolgorde
