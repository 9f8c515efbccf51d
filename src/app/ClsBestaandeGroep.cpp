/*
 * Adds the person on screen to an existing group and shows the result. BestaandeGroepKlik gathers
 * the person, the group and the user's choice; RegelToevoegen, static and so usable without an
 * object, stores that choice, runs the rule and refreshes the window. Nothing is written until the
 * dialog has returned a choice.
 */
#include "app/ClsBestaandeGroep.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/GetoondePersoon.h"
#include "database/ClsDatabase.h"
#include "selection/ClsSelectie.h"
#include "store/ClsConditiePersoon.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QMainWindow>

using namespace Qt::StringLiterals;

ClsBestaandeGroep::ClsBestaandeGroep(ClsHoofdvensterToegang& venster, Samenstelling samenstelling,
                                     Groepvenster toonGroepvenster, QObject* eigenaar)
    : QObject(eigenaar), m_venster(venster), m_samenstelling(std::move(samenstelling)),
      m_toonGroepvenster(std::move(toonGroepvenster))
{
}

void ClsBestaandeGroep::BestaandeGroepKlik(uint32_t groepId)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    const uint32_t persoon = GetoondePersoon(m_venster);
    if (db == nullptr || persoon == 0 || groepId == 0 || !m_samenstelling)
        return;
    const std::optional<ClsConditiePersoon> keuze = m_samenstelling(m_venster.Venster());
    if (!keuze)
        return;
    RegelToevoegen(m_venster, *db, groepId, persoon, *keuze, m_toonGroepvenster);
}

void ClsBestaandeGroep::RegelToevoegen(ClsHoofdvensterToegang& venster, ClsDatabase& database, uint32_t groepId,
                                       uint32_t persoonId, const ClsConditiePersoon& keuze,
                                       const Groepvenster& toonGroepvenster)
{
    // The existence test comes first, so no rule is stored for a group that is gone; either
    // failure gives the same message and ends here.
    if (!database.groepBestaat(groepId) || !database.voegConditieToe(groepId, persoonId, keuze)) {
        ShowError(Vertaal(u"Groepselectie niet bewaard"_s));
        return;
    }
    // The group's rules are loaded after the new choice is stored; the other way round the load
    // could not include it.
    ClsSelectie selectie(database);
    selectie.LoadGroupRules(groepId);
    selectie.RunPersonScopeRule(venster.Venster(), int32_t(persoonId));
    if (toonGroepvenster)
        toonGroepvenster(groepId);
    venster.VensterVerversen(false, 1, true);
}
