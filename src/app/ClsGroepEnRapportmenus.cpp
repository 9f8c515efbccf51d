/*
 * Fills the group and report menus of the main window and carries out what is chosen in them.
 * Group items are built from the open tree and lead to ClsBestaandeGroep. Report items, whether
 * from the fixed lists here or from the report folders, all end in MenuRapportClick, which hands
 * them to rapportstarter when that is set and to Nsrapporthelper otherwise. What an item stands
 * for travels with it as properties, so the click needs no lookup by caption.
 */
#include "app/ClsGroepEnRapportmenus.h"

#include "app/ClsBestaandeGroep.h"
#include "app/ClsBladwijzers.h"
#include "app/ClsHoofdvensterToegang.h"
#include "app/GetoondePersoon.h"
#include "app/tabs/ClsPaginaGroepen.h"
#include "database/ClsDatabase.h"
#include "database/Nslijsthelper.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "reports/Nsrapporthelper.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/reports/NsrapporthelperMenus.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The property under which a report item keeps its untranslated names, submenu first when there is
// one; VulRapportknopmenu writes it and MenuRapportClick reads it.
constexpr const char* NamenEigenschap = "kestrumRapportnamen";

struct Rapportgroep {
    QString submenu;          // empty: the items stand in the menu itself
    QStringList items;
};

// The fixed reports of each button; an unknown number gives an empty list and so an empty menu.
// Buttons 1 and 4 hold the graphic ones, and VulRapportknopmenu tests for those same numbers.
QList<Rapportgroep> rapportknop(int knop)
{
    switch (knop) {
    case 0:
        return {{u"Kestrum-rapporten"_s,
                 {u"Afstammingsreeks"_s, u"Kwartierstaat"_s, u"Matrilineaire reeks"_s, u"Naamreeks"_s, u"Stamreeks"_s}},
                {u"ZOV-rapporten"_s,
                 {u"Afstammingsreeks (ZOV)"_s, u"Kwartierstaat (ZOV)"_s, u"Kwartierstaat in stamreeksen (ZOV)"_s,
                  u"Matrilineaire reeks (ZOV)"_s, u"Naamreeks (ZOV)"_s, u"Stamreeks (ZOV)"_s}}};
    case 1:
        return {{QString(),
                 {u"Afstammingsreeks (Grafisch)"_s, u"Kwartierstaat (Grafisch)"_s, u"Matrilineaire reeks (Grafisch)"_s,
                  u"Naamreeks (Grafisch)"_s, u"Stamreeks (Grafisch)"_s}}};
    case 2:
        return {{u"Kestrum-rapporten"_s, {u"Persoonskaart"_s}}, {u"ZOV-rapporten"_s, {u"Gezinsblad (ZOV)"_s}}};
    case 3:
        return {{u"Kestrum-rapporten"_s,
                 {u"Genealogie"_s, u"Naamgenealogie"_s, u"Nageslacht vrouwelijke lijn"_s, u"Parenteel"_s}},
                {u"ZOV-rapporten"_s,
                 {u"Genealogie (ZOV)"_s, u"Naamgenealogie (ZOV)"_s, u"Nageslacht vrouwelijke lijn (ZOV)"_s,
                  u"Parenteel (ZOV)"_s}}};
    case 4:
        return {{QString(),
                 {u"Genealogie (Grafisch)"_s, u"Naamgenealogie (Grafisch)"_s,
                  u"Nageslacht vrouwelijke lijn (Grafisch)"_s, u"Parenteel (Grafisch)"_s}}};
    default:
        return {};
    }
}

} // namespace

ClsGroepEnRapportmenus::ClsGroepEnRapportmenus(ClsHoofdvensterToegang& venster, ClsBladwijzers& bladwijzers,
                                               ClsBestaandeGroep& bestaandeGroep, QObject* eigenaar)
    : QObject(eigenaar), m_venster(venster), m_bladwijzers(bladwijzers), m_bestaandeGroep(bestaandeGroep)
{
}

void ClsGroepEnRapportmenus::VulGroepenMenu(QMenu& menu)
{
    menu.clear();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr) {
        for (const ClsDatabase::Groepmenuitem& item : db->vulGroepenMenu()) {
            QAction* actie = menu.addAction(item.Tekst);
            const uint32_t groep = item.GroepId;
            actie->setData(groep);
            // Set anew at each filling, so the items become available once the composition dialog
            // has been installed.
            actie->setEnabled(m_bestaandeGroep.KanToevoegen());
            connect(actie, &QAction::triggered, this, [this, groep] { m_bestaandeGroep.BestaandeGroepKlik(groep); });
        }
    }
    // Without an open tree, or with a tree that yields no items, the menu is disabled instead of
    // opening empty.
    menu.setEnabled(!menu.actions().isEmpty());
}

void ClsGroepEnRapportmenus::MenuPersoonClick(QMenu& mitSelectieAanBestaandeGroep)
{
    const uint32_t getoond = GetoondePersoon(m_venster);
    // Hovering over the tab row may have left the target on another tab; here it returns to the
    // person shown, so bookmark commands act on that person, or on none.
    m_bladwijzers.ZetDoelTab(getoond == 0 ? -1 : m_bladwijzers.ZoekBladwijzerTab(int32_t(getoond)));
    VulGroepenMenu(mitSelectieAanBestaandeGroep);
}

void ClsGroepEnRapportmenus::PupGroepPopup(QMenu& mitToevoegenGroepBestaand, QAction& mitGroepVerversen, int rij)
{
    VulGroepenMenu(mitToevoegenGroepBestaand);
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    // The sign is tested before the cast, as -1 would become a huge index. The next line relies on
    // this result before it uses view or the row.
    const bool geldig = view != nullptr && rij >= 0 && size_t(rij) < view->groepen.size();
    mitGroepVerversen.setEnabled(geldig && view->groepen[size_t(rij)].herberekenen() && groepHerberekenen);
}

void ClsGroepEnRapportmenus::MitGroepVerversenClick(int rij)
{
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    // The same row limits as in PupGroepPopup, so a call with no row chosen (-1) or without a
    // groepHerberekenen does nothing.
    if (view == nullptr || rij < 0 || size_t(rij) >= view->groepen.size() || !groepHerberekenen)
        return;
    groepHerberekenen(view->groepen[size_t(rij)].Id);
    m_venster.VensterVerversen(false, 1, true);
}

// The members count as busy only if the groups page can be found under the main window and says
// so; without window or page the answer is false.
bool ClsGroepEnRapportmenus::ledenBezig() const
{
    const QMainWindow* venster = m_venster.Venster();
    const auto* pagina = venster != nullptr ? venster->findChild<ClsPaginaGroepen*>() : nullptr;
    return pagina != nullptr && pagina->IsBezig();
}

void ClsGroepEnRapportmenus::GrdGroepPersonenDblClick(int rij)
{
    ClsPaginaGroepen::LidTonen(m_venster, rij, ledenBezig());
}

void ClsGroepEnRapportmenus::GrdGroepPersonenGetDisplText(int kolom, int rij, QString& tekst)
{
    ClsPaginaGroepen::LidCeltekst(m_venster, kolom, rij, ledenBezig(), tekst);
}

void ClsGroepEnRapportmenus::VulRapportknopmenu(QMenu& menu, int knop)
{
    menu.clear();
    const bool grafisch = knop == 1 || knop == 4;
    for (const Rapportgroep& groep : rapportknop(knop)) {
        QMenu* doel = &menu;
        if (!groep.submenu.isEmpty())
            doel = menu.addMenu(Vertaal(groep.submenu));
        for (const QString& item : groep.items) {
            QAction* actie = doel->addAction(Vertaal(item));
            actie->setData(grafisch ? 1 : 0);
            // The caption is translated but the names are not, so the starter gets the same names
            // in each language. Button 0 gives, for example, Kestrum-rapporten and Kwartierstaat;
            // button 1 has no submenu and gives just Kwartierstaat (Grafisch).
            QStringList namen;
            if (!groep.submenu.isEmpty())
                namen << groep.submenu;
            namen << item;
            actie->setProperty(NamenEigenschap, namen);
            actie->setProperty(Nsrapporthelper::TagEigenschap,
                               grafisch ? Nsrapporthelper::SoortGrafisch : Nsrapporthelper::SoortSjabloonmap);
            connect(actie, &QAction::triggered, this, [this, actie] { MenuRapportClick(*actie); });
        }
    }
}

void ClsGroepEnRapportmenus::RapportMenusOpbouwen(QMenu& tekst, QMenu& grafisch, QMenu& gebruiker, QMenu& recent)
{
    // Handed to all four menus, so their items end in the same handler as those of the report
    // buttons. It holds a pointer to this object, which must therefore still exist when an item is
    // clicked.
    const Nsrapporthelper::Menuklik klik = [this](QAction& item) { MenuRapportClick(item); };
    gebruiker.setProperty(Nsrapporthelper::TagEigenschap, Nsrapporthelper::SoortPlugin);
    tekst.setProperty(Nsrapporthelper::TagEigenschap, Nsrapporthelper::SoortSjabloonmap);
    grafisch.setProperty(Nsrapporthelper::TagEigenschap, Nsrapporthelper::SoortGrafisch);
    Nsrapporthelper::BuildReportMenu(gebruiker, klik, Nskestrumfolder::PluginFolder(), Nsrapporthelper::ModusOverig);
    Nsrapporthelper::BuildReportMenu(tekst, klik, Nskestrumfolder::TemplateFolder(), Nsrapporthelper::ModusTekst);
    // The graphic reports' folder is poured into its menu; the kind gives the folder back.
    Nsrapporthelper::BuildReportMenu(grafisch, klik, Nskestrumfolder::TemplateFolder(), Nsrapporthelper::ModusGrafisch);
    Nsrapporthelper::BuildRecentReportsMenu(recent, klik);
    gebruiker.setEnabled(!gebruiker.actions().isEmpty());
    tekst.setEnabled(!tekst.actions().isEmpty());
}

void ClsGroepEnRapportmenus::MenuRapportClick(QAction& item)
{
    // Comes first, so that an edit still open in a field is stored before the person is read for
    // the report.
    m_venster.VeldOpslaan();
    if (rapportstarter) {
        // An item without the names property gives an empty list, and the person id is 0 when
        // nobody is shown; the starter has to handle both.
        rapportstarter(item.property(NamenEigenschap).toStringList(), GetoondePersoon(m_venster));
        return;
    }
    const uint32_t id = GetoondePersoon(m_venster);
    // Stays a default record when no person is shown or no tree is open, and is passed on as such.
    ClsPersoonRecord persoon;
    if (id != 0 && Nskestrum::OpenDatabase)
        persoon = Nskestrum::OpenDatabase->leesPersoon(id);
    Nsrapporthelper::ReportMenuItemClick(ClsVensterbasis::Hoofdvenster(), persoon, item);
}
