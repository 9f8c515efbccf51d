#include "gedcom/GedcomSubstructuren.h"

#include "database/ClsDatabase.h"
#include "gedcom/GedcomIndividu.h"
#include "store/ClsTabelFout.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"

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

namespace {

// Puts the tables back in their mode; false (shown and logged) when that failed.
bool herstelModus(ClsDatabase& db, Tabelmodus modus)
{
    if (db.zetBulkModus(modus, false) && db.modus == modus)
        return true;
    ShowError(u"De stamboom kon na de GEDCOM-export niet in zijn oude modus teruggezet worden."_s);
    return false;
}

}

bool WriteGedcomFile(ClsGedcomSchrijver& schrijver, ClsDatabase& db, const QString& pad, int overwriteAnswer,
                     const ClsGedcomRecordschrijvers& records)
{
    const Tabelmodus oud = db.modus;
    if (!db.zetBulkModus(Geheugenmodus, true)) {
        herstelModus(db, oud);
        ShowError(u"De GEDCOM-export kan niet beginnen: de tabellen van de stamboom konden niet gewisseld worden."_s);
        return false;
    }
    bool geschreven = false;
    try {
        geschreven = schrijver.WriteFile(pad, overwriteAnswer, records);
    } catch (...) {
        herstelModus(db, oud);
        throw;
    }
    const bool hersteld = herstelModus(db, oud);
    return geschreven && hersteld;
}
