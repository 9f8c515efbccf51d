/*
 * Deletes a person after a question and moves the main window to a neighbour in the sorted list.
 * The order matters: the workers stop, the record is read again, its position is noted, the view
 * lets go of it, and only then is it deleted.
 */
#include "app/commands/ClsPersoonVerwijderen.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/GetoondePersoon.h"
#include "app/commands/ClsStamboomvenster.h"
#include "database/ClsDatabase.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

// The list has already closed up, so the follower now stands at the old index. With 5 persons,
// deleting position 2 leaves 4 and index 2 is the follower; deleting position 4 fails the test 4 <
// 4 and gives index 3, the new last one.
uint32_t ClsPersoonVerwijderen::VolgendePersoon(ClsDatabase& database, int32_t positie)
{
    const uint32_t aantal = database.personen.aantal();
    // A negative position is caught before the cast below, which would turn -1 into a huge index
    // and so pick the last person.
    if (positie < 0 || aantal == 0)
        return 0;
    if (static_cast<uint32_t>(positie) < aantal)
        return database.personen[static_cast<uint32_t>(positie)].Id;
    return database.personen[aantal - 1].Id;
}

void ClsPersoonVerwijderen::Verwijder(ClsStamboomvenster& venster, uint32_t persoonId)
{
    ClsLog& log = ClsLog::Instantie();
    log.Actie(QStringLiteral("Persoon -> Verwijderen"));
    ClsDatabase* database = venster.Database();
    if (!database || persoonId == 0)
        return;
    std::optional<ClsPersoonRecord> persoon = database->zoekPersoonRecord(persoonId);
    if (!persoon)
        return;
    // The question names whom it deletes.
    const QString naam = database->naamTekst(*persoon, 3, false) + u" (Intern#: "_s + QString::number(persoonId) + u')';
    if (AskYesNo(Vertaal(QStringLiteral("Bent u zeker dat u de persoon in het hoofdvenster, %1, uit uw bestand wilt "
                                        "verwijderen? Dit kan niet ongedaan gemaakt worden."))
                     .arg(naam))
        != 1) {
        log.Actie(QStringLiteral("Persoon -> Verwijderen geannuleerd"));
        return;
    }
    // The workers that read the person go first.
    venster.StopWerkthreads();
    // Read again, because the first copy dates from before the question and the stopping of the
    // workers.
    persoon = database->zoekPersoonRecord(persoonId);
    if (!persoon)
        return;
    ClsPersoonRecord kopie = *persoon;
    // Must be asked before the deletion, while the person is still in the list.
    const int32_t positie = database->positieInPersonenlijst(kopie);
    ClsHoofdvensterToegang& hoofdvenster = venster.Hoofdvenster();
    // The view goes first: what its fields hold belongs to the person deleted, and the
    // window chooses the next person itself below.
    if (GetoondePersoon(hoofdvenster) == persoonId)
        hoofdvenster.VergeetGetoondePersoon();
    // On failure the person is shown again, as the view may already have let go of it.
    if (!database->verwijderPersoon(kopie)) {
        hoofdvenster.GaNaarPersoon(persoonId, false, true);
        return;
    }
    hoofdvenster.GaNaarPersoon(VolgendePersoon(*database, positie), false, true);
}
