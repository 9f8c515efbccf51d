#include "gedcom/GedcomSubstructuren.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomIndividu.h"

using namespace Qt::StringLiterals;

ClsGedcomRecordschrijvers GedcomRecordschrijvers(ClsDatabase& db)
{
    ClsGedcomRecordschrijvers schrijvers;
    schrijvers.WriteIndividual = [&db](ClsGedcomSchrijver& s, int32_t persoonId) { WriteIndividual(s, db, persoonId); };
    schrijvers.WriteIndividualApart = [&db](ClsGedcomSchrijver& deel, int32_t persoonId,
                                            std::vector<GedcomKoppelstap>& stappen, qsizetype& koppelingenOp) {
        return WriteIndividualApart(deel, db, persoonId, stappen, koppelingenOp);
    };
    schrijvers.WriteIndividualLinks = [](ClsGedcomSchrijver& s, int32_t persoonId,
                                         std::span<const GedcomKoppelstap> stappen) {
        GedcomIndividu::WriteLinkSteps(s, persoonId, stappen);
    };
    schrijvers.VoorIndividuen = [&db](ClsGedcomSchrijver& s) { GedcomIndividu::PrepareParts(s, db); };
    schrijvers.WriteFamilies = [&db](ClsGedcomSchrijver& s) { WriteFamilies(s, db); };
    schrijvers.WriteSources = [&db](ClsGedcomSchrijver& s) { WriteSources(s, db); };
    schrijvers.WriteNotes = [&db](ClsGedcomSchrijver& s) { WriteNotes(s, db); };
    schrijvers.WriteMediaRecords = [&db](ClsGedcomSchrijver& s) { WriteMediaRecords(s, db); };
    return schrijvers;
}

bool WriteGedcomFile(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const QString& pad, int overwriteAnswer,
                     const ClsGedcomRecordschrijvers& records)
{
    // The records read the tables in the mode the tree is open in: a switch to memory mode
    // would copy every table the export reads into memory for its length. The relations
    // are read person by person, all over their table: one page at a time rather than the
    // whole table into memory.
    const ClsDatarecordbestand::LosLezen los(db.relaties);
    return schrijver.WriteFile(pad, overwriteAnswer, records);
}
