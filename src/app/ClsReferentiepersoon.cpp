/*
 * Fills a menu with the reference person and the persons on the visit stacks just before it opens.
 * The constructor ties MenuVullen to aboutToShow, so the entries follow the tree open at that
 * moment, and choosing one sends its id to GaNaarPersoon.
 */
#include "app/ClsReferentiepersoon.h"

#include "app/GetoondePersoon.h"
#include "database/ClsDatabase.h"
#include "settings/Nseigenschappen.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

ClsReferentiepersoon::ClsReferentiepersoon(ClsHoofdvensterToegang& venster, QMenu& pupReferentie,
                                           Stapelbron stapels, QObject* eigenaar)
    : QObject(eigenaar), m_venster(venster), m_menu(pupReferentie), m_stapels(std::move(stapels))
{
    connect(&m_menu, &QMenu::aboutToShow, this, [this] { MenuVullen(); });
}

void ClsReferentiepersoon::MenuVullen()
{
    MenuVullen(m_stapels ? m_stapels() : Bezoekstapels{});
}

void ClsReferentiepersoon::MenuVullen(const Bezoekstapels& stapels)
{
    // Clearing comes before the tree check, so that with no tree open the menu is empty rather
    // than stale.
    m_menu.clear();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr)
        return;
    const uint32_t getoond = GetoondePersoon(m_venster);
    QSet<uint32_t> opgenomen;
    const auto voegToe = [&](const ClsPersoonRecord& persoon) {
        const uint32_t id = persoon.Id;
        QAction* actie = m_menu.addAction(db->persoonWeergavenaam(persoon, false, false));
        actie->setData(id);
        actie->setCheckable(true);
        actie->setChecked(id == getoond);
        connect(actie, &QAction::triggered, this, [this, id] { m_venster.GaNaarPersoon(id, true, true); });
        opgenomen.insert(id);
    };

    // A negative setting counts as 0, which means no reference person.
    const uint32_t referentie = uint32_t(std::max<int32_t>(Nseigenschappen::ReferencePerson, 0));
    if (referentie != 0) {
        if (const auto persoon = db->zoekPersoonRecord(referentie); persoon && persoon->Id != 0) {
            voegToe(*persoon);
            m_menu.addSeparator();
        }
    }

    // Each stack is read from its top, forward before back: vooruit {5, 6} and terug {1, 2, 3}
    // give 6, 5, 3, 2, 1.
    QList<uint32_t> kandidaten;
    for (auto it = stapels.vooruit.crbegin(); it != stapels.vooruit.crend(); ++it)
        kandidaten.append(*it);
    for (auto it = stapels.terug.crbegin(); it != stapels.terug.crend(); ++it)
        kandidaten.append(*it);
    // Every candidate taken counts towards the limit, also one that is then skipped.
    for (qsizetype i = 0; i < kandidaten.size() && i < MaximumKandidaten; ++i) {
        const uint32_t id = kandidaten[i];
        // Visits to the same person recur in the stacks; the first occurrence wins.
        if (id == 0 || id == referentie || opgenomen.contains(id))
            continue;
        if (const auto persoon = db->zoekPersoonRecord(id); persoon && persoon->Id != 0)
            voegToe(*persoon);
    }
}

void ClsReferentiepersoon::Leegmaken()
{
    m_menu.clear();
}
