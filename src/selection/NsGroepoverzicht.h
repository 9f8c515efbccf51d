#pragma once
// The HTML overviews of groups: the groups with their rules, and after them the persons of
// a set operation under a heading that names it. Both only append to the given text; the
// caller's report writes its own head and foot. Group names and rule descriptions are
// escaped like person names: they can hold what a user typed or another program wrote.
//
// Main thread (they read the open tree with the calling thread's privacy answer).

#include "store/ClsGroepRecord.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class ClsDatabase;

namespace NsGroepoverzicht {

void GroepenOverzichtHtml(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen, QString& uit);

// The persons (ids, in the order given) after the group overview; stap, when given, is
// called with the number of persons written so far.
void GroepPersonenHtml(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen,
                       const std::vector<uint32_t>& personen, int32_t bewerking, QString& uit,
                       const std::function<void(int)>& stap = {});

// The untranslated heading of the persons for the number of groups and the operation;
// empty where there is none.
QString Kop(size_t aantalGroepen, int32_t bewerking);

} // namespace NsGroepoverzicht
