#pragma once
// The three fact commands of the Person menu (also on the facts grid's pop-up menu): add,
// change and delete a fact of the person shown, each optionally also at the relatives the
// fact dialog ticks. The relatives' part works without widgets; the commands show the fact
// dialog and refresh the window.

#include "database/ClsPersoonKoppeling.h"
#include "store/ClsFeitRecord.h"
#include "ui/person/FeitDialoogRecord.h"

#include <utility>
#include <vector>

class ClsDatabase;
class ClsHoofdvensterToegang;
class ClsPersoonHoofdvenster;

class ClsFeitCommandos {
public:
    // The kind the add command offers first (-1 at program start).
    static int32_t VorigeFeitSoort;

    // The ticked groups of relatives, in the order of the command (toevoegen: add; else
    // change and delete): each with its flag and its persons. The person shown is never in
    // them; a selected-partner group is left out when "all" of its kind is ticked.
    static std::vector<std::pair<bool, PersoonKoppelingVector>>
    Doelgroepen(ClsDatabase& database, const ClsPersoonHoofdvenster& view, const FeitDialoogRecord& record, bool toevoegen);

    // Nothing when vlag is clear. Add: a copy of the fact with an id of its own to every
    // person. Change: the first fact equal to oud of each person takes the content of
    // nieuw, keeping its id. Delete: the first equal fact of each person goes, its media
    // linked to the fact now linked to the person; true when the fact changes the online
    // matching state (Adres, Beroep, Religie, Heerlijkheid, Opleiding).
    static void FeitToevoegenBijPersonen(ClsDatabase& database, bool vlag, const PersoonKoppelingVector& personen,
                                         const ClsFeitRecord& feit);
    static void FeitWijzigenBijPersonen(ClsDatabase& database, bool vlag, const PersoonKoppelingVector& personen,
                                        const ClsFeitRecord& nieuw, const ClsFeitRecord& oud);
    static void FeitVerwijderenBijPersonen(ClsDatabase& database, bool vlag, const PersoonKoppelingVector& personen,
                                           const ClsFeitRecord& feit);
    static bool BepaaltOnlineZoeken(int32_t soort);

    // The commands; geselecteerd is the index of the selected fact (-1 none).
    static void Toevoegen(ClsHoofdvensterToegang& venster, int geselecteerd);
    static void Wijzigen(ClsHoofdvensterToegang& venster, int geselecteerd);
    static void Verwijderen(ClsHoofdvensterToegang& venster, int geselecteerd);
};
