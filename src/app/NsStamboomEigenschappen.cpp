#include "app/NsStamboomEigenschappen.h"

#include "app/ClsHoofdvensterToegang.h"
#include "ui/database/TDlgEigenschappen.h"
#include "util/Nskestrum.h"

#include <QMainWindow>

namespace NsStamboomEigenschappen {

void ActStamboomEigenschappenExecute(ClsHoofdvensterToegang& venster)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr)
        return;
    TDlgEigenschappen dialoog(*db, venster.Venster());
    venster.VensterVerversen(false, 1, true);
    bool graadGewijzigd = false;
    try {
        graadGewijzigd = dialoog.Execute();
    } catch (...) {
        // The window is refreshed on every way out; the error goes on to the caller.
        venster.VensterVerversen(false, 1, false);
        throw;
    }
    venster.VensterVerversen(graadGewijzigd, 1, false);
}

} // namespace NsStamboomEigenschappen
