#pragma once
// The INDI record of one person in a GEDCOM export (WriteIndividual, declared with the
// other record writers in GedcomSubstructuren.h) and its sections, in the order in which
// the record holds them. Each section works on the record as the privacy check left it.
//
// While the family links are written the person's families are registered in the
// writer's family table, from which the FAM records are written after all persons. What
// those lines say depends on the persons before (the numbers of the families, the places
// their partners took), so they are found in two steps: the steps read from the tree
// (PlanLinks, on any thread), then applied to the table in person order (WriteLinkSteps).

#include "gedcom/GedcomSubstructuren.h"

#include <cstdint>
#include <span>
#include <vector>

class ClsDatabase;
class ClsGedcomSchrijver;
class ClsPersoonRecord;

namespace GedcomIndividu {

// Record line, RIN or EXID, REFN.
void WriteIdentity(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
// NAME with its sort-as lines, GIVN/SPFX/SURN, NICK; then SEX.
void WriteNames(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
void WriteSex(ClsGedcomSchrijver& schrijver, const ClsPersoonRecord& persoon);
// Birth, birth registration, baptism or circumcision, death, death registration, disposal;
// the ids of the media written below them.
std::vector<uint32_t> WriteVitalEvents(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
// Residence, occupation, religion and the other facts and attributes; the ids of the media
// written below them.
std::vector<uint32_t> WriteFacts(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
// The later marriages of a couple, which the partners hold as the same fact of each: MARR
// lines of the family, after the marriages its relation holds. WriteFacts leaves them out.
void WriteLaterMarriages(ClsGedcomSchrijver& schrijver, ClsDatabase& db, int32_t husband, int32_t wife,
                         int32_t relatieId);
// The program's own flag tags, the privacy block and the person's note.
void WriteFlagTags(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
// Associations (5.5, 5.5.1), FAMS with the family registration, FAMC, creation and change.
void WriteLinks(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon);
// The steps of the associations, FAMS and FAMC; reads the tree and the persons of the file only.
void PlanLinks(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const ClsPersoonRecord& persoon,
               std::vector<GedcomKoppelstap>& stappen);
// The lines of those steps, registering the families in the writer's table.
void WriteLinkSteps(ClsGedcomSchrijver& schrijver, int32_t persoonId, std::span<const GedcomKoppelstap> stappen);
// Creation and change.
void WriteStamps(ClsGedcomSchrijver& schrijver, const ClsPersoonRecord& persoon);
// Fills what the part writers read of the main writer: the relations of one partner.
void PrepareParts(ClsGedcomSchrijver& schrijver, ClsDatabase& db);

} // namespace GedcomIndividu
