#pragma once
// The commands of the main window's Person menu beyond its family, fact and file commands,
// with the navigation to the reference person: the three standard reports, the person
// check, adding the person to a new or an existing group, and the group and report menus
// of the group tab and the report toolbar. Their services (the report runner, the data
// check and its results window, the group dialog and the groups window) belong to later
// parts of the program, which install them here and then call
// TFrmPersoon::PersoonmenuDienstenBijwerken; a command whose service is missing is not
// offered.

#include "app/commands/ClsNieuweGroep.h"
#include "app/commands/ClsPersoonRapporten.h"
#include "app/commands/ClsPersoonscontrole.h"
#include "app/commands/ClsReferentiecommandos.h"

class ClsBestaandeGroep;
class ClsGroepEnRapportmenus;
class ClsHoofdvensterToegang;

struct ClsPersoonmenu {
    explicit ClsPersoonmenu(ClsHoofdvensterToegang& venster)
        : rapporten(venster), controle(venster), nieuweGroep(venster), referentie(venster)
    {
    }

    ClsPersoonRapporten rapporten;
    ClsPersoonscontrole controle;
    ClsNieuweGroep nieuweGroep;
    ClsReferentiecommandos referentie;
    // Children of the main window (QObjects), made with the menus.
    ClsBestaandeGroep* bestaandeGroep = nullptr;
    ClsGroepEnRapportmenus* menus = nullptr;
};
