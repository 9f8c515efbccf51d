#pragma once
// The INDI record of one person in a GEDCOM export (WriteIndividual, declared with the
// other record writers in GedcomSubstructuren.h) and its sections, in the order in which
// the record holds them. Each section works on the record as the privacy check left it.
//
// While the family links are written the person's families are registered in the
// writer's family table, from which the FAM records are written after all persons.

#include "gedcom/GedcomSubstructuren.h"

#include <cstdint>

class ClsDatabase;
class ClsGedcomSchrijver;
class ClsPersoonRecord;

namespace GedcomIndividu {

// Record line, RIN or EXID, REFN.
void WriteIdentity(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
// NAME with its sort-as lines, GIVN/SPFX/SURN, NICK; then SEX.
void WriteNames(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
void WriteSex(ClsGedcomSchrijver& schrijver, const ClsPersoonRecord& persoon);
// Birth, birth registration, baptism or circumcision, death, death registration, disposal.
void WriteVitalEvents(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
// Residence, occupation, religion and the other facts and attributes.
void WriteFacts(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
// The program's own flag tags, the privacy block and the person's note.
void WriteFlagTags(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
// Associations (5.5, 5.5.1), FAMS with the family registration, FAMC, creation and change.
void WriteLinks(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);

} // namespace GedcomIndividu
