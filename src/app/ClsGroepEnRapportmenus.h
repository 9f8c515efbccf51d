#pragma once
// The main window's menus that lead to groups and reports: the Person menu's list of
// groups and its bookmark target, the pop-up menu of the person's groups on tab Groepen,
// the grid of the selected group's members, and the report menus of the report toolbar.
//
// The report menus name their templates; running one belongs to the report subsystem,
// which installs the runner. Until then, and for lists the reports have not built, the
// items are offered disabled. Renewing a group goes through the groups window, likewise
// installed by its subsystem.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class ClsBestaandeGroep;
class ClsBladwijzers;
class ClsHoofdvensterToegang;
class QAction;
class QMenu;

class ClsGroepEnRapportmenus : public QObject {
    Q_OBJECT
public:
    // Runs the report whose template the item's captions name (the submenu captions, then
    // the item's) for the person shown (0: an empty person).
    using Rapportstarter = std::function<void(const QStringList& namen, uint32_t persoonId)>;
    using Groepherberekening = std::function<void(uint32_t groepId)>;

    ClsGroepEnRapportmenus(ClsHoofdvensterToegang& venster, ClsBladwijzers& bladwijzers,
                           ClsBestaandeGroep& bestaandeGroep, QObject* eigenaar = nullptr);

    Rapportstarter rapportstarter;
    Groepherberekening groepHerberekenen;

    // Fills a menu with the person-scope groups of the open tree (items carry the group id).
    void VulGroepenMenu(QMenu& menu);
    // The Person menu opens: the bookmark commands act on the shown person's own tab.
    void MenuPersoonClick(QMenu& mitSelectieAanBestaandeGroep);
    // The groups pop-up opens; rij is the selected row of the person's groups.
    void PupGroepPopup(QMenu& mitToevoegenGroepBestaand, QAction& mitGroepVerversen, int rij);
    void MitGroepVerversenClick(int rij);
    void GrdGroepPersonenDblClick(int rij);
    void GrdGroepPersonenGetDisplText(int kolom, int rij, QString& tekst);

    // The fixed items of the five report buttons' menus, in the order of the buttons:
    // Voorgeslacht, GrafischVoorgeslacht, Persoonskaart, Nageslacht, GrafischNageslacht.
    void VulRapportknopmenu(QMenu& menu, int knop);
    // The four submenus of "Rapporten...": text, graphic, other and recent reports.
    void RapportMenusOpbouwen(QMenu& tekst, QMenu& grafisch, QMenu& gebruiker, QMenu& recent);
    void MenuRapportClick(QAction& item);

private:
    bool ledenBezig() const;

    ClsHoofdvensterToegang& m_venster;
    ClsBladwijzers& m_bladwijzers;
    ClsBestaandeGroep& m_bestaandeGroep;
};
