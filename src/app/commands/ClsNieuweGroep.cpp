/*
 * Adds the person shown to a group chosen in a dialog that is supplied from outside; the adding
 * itself is left to ClsBestaandeGroep::RegelToevoegen.
 */
#include "app/commands/ClsNieuweGroep.h"

#include "app/ClsHoofdvensterToegang.h"
#include "database/ClsDatabase.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <QMainWindow>

using namespace Qt::StringLiterals;

void ClsNieuweGroep::Uitvoeren()
{
    ClsLog::Instantie().Actie(u"Persoon -> Groep -> Toevoegen aan nieuwe groep"_s);
    ClsDatabase* database = Nskestrum::OpenDatabase;
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    // The action is logged by now, but without a dialog, a tree or a shown person nothing more
    // happens.
    if (!dialoog || database == nullptr || view == nullptr || view->persoonId == 0)
        return;
    const auto persoon = uint32_t(view->persoonId);
    const QString naam = database->persoonWeergavenaam(database->kopieerPersoon(persoon), true, false);
    m_venster.VensterVerversen(false, 1, true);
    if (groepvensterVerversen)
        groepvensterVerversen();
    const std::optional<Keuze> keuze = dialoog(m_venster.Venster(), naam);
    // No value means cancelled. A choice with groepId 0 is no cancel, yet adds nothing either.
    if (!keuze) {
        ClsLog::Instantie().Actie(u"Persoon -> Groep -> Toevoegen aan nieuwe groep geannuleerd"_s);
        return;
    }
    if (keuze->groepId != 0)
        ClsBestaandeGroep::RegelToevoegen(m_venster, *database, keuze->groepId, persoon, keuze->samenstelling,
                                          toonGroepvenster);
}
