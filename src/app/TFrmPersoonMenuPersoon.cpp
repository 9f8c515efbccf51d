// The main window: the Person menu beyond its family, fact, file and bookmark commands (new
// person, the three standard reports, a new group, the person check, the online result,
// the summary, the reference person), the navigation of Stamboom > Ga naar, the groups
// pop-up of tab Groepen, the report toolbar with its menus, and the summary pop-up of the
// idle hover. The commands are units of commands/; here they are hooked in.

#include "app/TFrmPersoon.h"

#include "app/ClsBestaandeGroep.h"
#include "app/ClsGroepEnRapportmenus.h"
#include "app/ClsIdleOpbouwen.h"
#include "app/commands/ClsPersoonVerwijderen.h"
#include "app/commands/ClsPersoonmenu.h"
#include "app/commands/ClsStamboomvenster.h"
#include "app/tabs/ClsPaginaGeboorte.h"
#include "app/tabs/ClsPaginaGroepen.h"
#include "app/tabs/ClsPaginaVerwanten.h"
#include "app/tabs/ClsTabPersoon.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/base/TFrmVensters.h"
#include "ui/lists/TFrmPersonenlijst.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/person/TFrmKoppelen.h"
#include "ui/person/TFrmSamenvatting.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Caption and hint of the actions, as the menus show them.
struct Actietekst {
    // The key by which persoonmenuMaken looks up the action; an entry whose action is not found is
    // skipped.
    ActieId naam;
    // Source text in Dutch; it goes through Vertaal when the action gets its caption.
    const char16_t* bijschrift;
    // May be null: the tooltip is then left unset, and Qt falls back on a tooltip made from the
    // caption.
    const char16_t* hint;
};

// The size is written out, so it must move along with the list: an entry too many does not
// compile, while one too few leaves a zero-filled entry with null texts at the end.
constexpr std::array<Actietekst, 15> Actieteksten = {{
    {ActieId::ActPersoonNieuw, u"Nieuw... ", u"Voeg nieuwe persoon toe..."},
    {ActieId::ActPersoonVerwijder, u"Verwijder...", u"Persoon verwijderen..."},
    {ActieId::ActPersoonGroepToevoegenAanNieuweGroep, u"Toevoegen aan nieuwe groep...", nullptr},
    {ActieId::ActPersoonControleerGegevens, u"Controleer gegevens", nullptr},
    {ActieId::ActPersoonOnlineZoekresultaat, u"Online zoekresultaat", nullptr},
    {ActieId::ActPersoonSamenvatting, u"Samenvatting...", u"Samenvatting..."},
    {ActieId::ActPersoonReferentiepersoonMaakReferentiepersoon, u"Maak referentiepersoon", u"Maak referentiepersoon"},
    {ActieId::ActPersoonReferentieOpheffen, u"Referentie opheffen", u"Referentie opheffen"},
    {ActieId::ActStamboomGaNaarVorigePersoonInVenster, u"Vorige persoon in venster", u"Vorige persoon in venster"},
    {ActieId::ActStamboomGaNaarVolgendePersoonInVenster, u"Volgende persoon in venster", u"Volgende persoon"},
    {ActieId::ActStamboomGaNaarReferentiepersoon, u"Referentie", u"Ga naar referentiepersoon"},
    {ActieId::ActStamboomGaNaarVorigePersoonInPersonenlijst, u"Vorige persoon in personenlijst",
     u"Ga naar vorige persoon in personenlijst"},
    {ActieId::ActStamboomGaNaarVolgendePersoonInPersonenlijst, u"Volgende persoon in personenlijst",
     u"Ga naar volgende persoon in personenlijst"},
    {ActieId::ActStamboomGaNaarVader, u"Vader", u"Ga naar vader"},
    {ActieId::ActStamboomGaNaarMoeder, u"Moeder", u"Ga naar moeder"},
}};

// The report buttons of the report toolbar: button, action, pop-up menu, menu kind of
// ClsGroepEnRapportmenus::VulRapportknopmenu.
struct Rapportknop {
    // Object name given to the tool button; the name in menu does the same for its drop-down.
    const char16_t* knop;
    ActieId actie;
    const char16_t* menu;
    // Passed on unchanged as the second argument of VulRapportknopmenu, so the number must stay
    // paired with the right button. The personal card, for instance, goes with kind 2.
    int soort;
};

// The order of the entries is the order of the buttons from left to right, because the toolbar is
// filled by walking this table.
constexpr std::array<Rapportknop, 5> Rapportknoppen = {{
    {u"ButtonPersoonRapportenVoorgeslachtTekst", ActieId::ActPersoonRapportenVoorgeslachtTekst, u"PupVoorgeslacht", 0},
    {u"ButtonPersoonRapportenVoorgeslachtGrafisch", ActieId::ActPersoonRapportenVoorgeslachtGrafisch,
     u"PupGrafischVoorgeslacht", 1},
    {u"ButtonPersoonRapportenPersoonskaart", ActieId::ActPersoonRapportenPersoonskaart, u"PupPersoonskaart", 2},
    {u"ButtonPersoonRapportenNageslachtTekst", ActieId::ActPersoonRapportenNageslachtTekst, u"PupNageslacht", 3},
    {u"ButtonPersoonRapportenNageslachtGrafisch", ActieId::ActPersoonRapportenNageslachtGrafisch,
     u"PupGrafischNageslacht", 4},
}};

// Makes a menu owned by eigenaar and findable by its object name. Pop-ups that are opened by
// themselves get no caption; the ones hung into a menu as a submenu need one.
QMenu* maakMenu(QWidget* eigenaar, const QString& naam, const QString& bijschrift = QString())
{
    // The parent deletes the menu, so callers can keep plain pointers and capture them in lambdas
    // that live no longer than the window.
    auto* menu = new QMenu(Vertaal(bijschrift), eigenaar);
    menu->setObjectName(naam);
    return menu;
}

// Whether the add-or-link dialog is up: a summary then goes to no person.
bool koppelvensterOpen()
{
    // Visibility is tested as well as the type, because a dialog that has been closed or hidden
    // can still be among the top-level widgets.
    for (QWidget* venster : QApplication::topLevelWidgets())
        if (qobject_cast<TFrmKoppelen*>(venster) != nullptr && venster->isVisible())
            return true;
    return false;
}

} // namespace

// Deleter of the smart pointer that holds the menu object. default_delete needs the complete type,
// which is known here through the include of ClsPersoonmenu.h.
void TFrmPersoon::PersoonmenuWisser::operator()(ClsPersoonmenu* menu) const
{
    std::default_delete<ClsPersoonmenu>()(menu);
}

// Dereferences without a test, so it may be called only after persoonmenuMaken has made the
// object.
ClsPersoonmenu& TFrmPersoon::Persoonmenu() { return *m_persoonmenu; }

// Builds the whole wiring once: a second run would add the toolbar buttons again. The menu bar,
// the toolbars, the pages and the idle object have to exist beforehand, since pages, Person menu
// or idle object not found here are passed over and their hooks are not made later.
void TFrmPersoon::persoonmenuMaken()
{
    // Comes first, because everything below fills this object or hooks commands that use it. The
    // stored lambdas reach it through m_persoonmenu when they run, not through the local
    // reference.
    m_persoonmenu.reset(new ClsPersoonmenu(*this));
    ClsPersoonmenu& p = *m_persoonmenu;

    for (const Actietekst& tekst : Actieteksten) {
        // The texts are set before the menus and buttons are built from the same actions, so these
        // show the translated captions from the start.
        QAction* actie = Actie(tekst.naam);
        if (actie == nullptr)
            continue;
        if (tekst.bijschrift != nullptr)
            actie->setText(Vertaal(QString::fromUtf16(tekst.bijschrift)));
        if (tekst.hint != nullptr)
            actie->setToolTip(Vertaal(QString::fromUtf16(tekst.hint)));
    }

    // ---- Navigation: back and forward log their own lines in the window.
    const auto metRegel = [this](ActieId actie, const QString& regel, std::function<void()> stap) {
        // The line and the step are held by value in the command, since it runs long after this
        // helper's arguments are gone. The line is logged before the step, so it is in the log
        // even if the step goes wrong.
        ZetOpdracht(actie, [regel, stap = std::move(stap)] {
            ClsLog::Instantie().Actie(regel);
            stap();
        });
    };
    metRegel(ActieId::ActStamboomGaNaarVader, u"Stamboom -> Ga naar -> Vader"_s, [this] { GaNaarVader(); });
    metRegel(ActieId::ActStamboomGaNaarMoeder, u"Stamboom -> Ga naar -> Moeder"_s, [this] { GaNaarMoeder(); });
    // The argument is a step relative to the current place in the list of persons: -1 for the
    // previous one, 1 for the next.
    metRegel(ActieId::ActStamboomGaNaarVorigePersoonInPersonenlijst,
             u"Stamboom -> Ga naar -> Vorige persoon in personenlijst"_s, [this] { GaNaarPositieInLijst(-1); });
    metRegel(ActieId::ActStamboomGaNaarVolgendePersoonInPersonenlijst,
             u"Stamboom -> Ga naar -> Volgende persoon in personenlijst"_s, [this] { GaNaarPositieInLijst(1); });

    // ---- The reference person.
    p.referentie.naReferentiewissel = [this] {
        // Without a view there is no person to rebuild the relatives page or the list around.
        if (!m_view)
            return;
        if (auto* verwanten = dynamic_cast<ClsPaginaVerwanten*>(Deel(Deelplaats::TabSheet1)))
            verwanten->VerwantenResetten(m_view->persoon);
        // The list of persons is refreshed only if its window is registered; a change of reference
        // does not open it.
        if (const auto lijst = VensterRegister.zoekRecord(TFrmPersonenlijst::Vensterlijstsoort))
            if (auto* venster = qobject_cast<TFrmPersonenlijst*>(lijst->venster))
                venster->LijstOpbouwen(m_view->persoon, true);
    };
    ZetOpdracht(ActieId::ActStamboomGaNaarReferentiepersoon,
                [this] { m_persoonmenu->referentie.GaNaarReferentiepersoonExecute(); });
    ZetOpdracht(ActieId::ActPersoonReferentiepersoonMaakReferentiepersoon,
                [this] { m_persoonmenu->referentie.MaakReferentiepersoonExecute(); });
    rapportopdrachtenZetten();
    ZetOpdracht(ActieId::ActPersoonReferentieOpheffen, [this] { m_persoonmenu->referentie.ReferentieOpheffenExecute(); });
    // The deletion changes the lines of descent: the reference is applied again after it.
    ZetOpdracht(ActieId::ActPersoonVerwijder, [this] {
        if (!m_view)
            return;
        // The id is copied before the deletion, because the view may no longer hold this person
        // afterwards, and the check below needs the same number.
        const auto persoon = uint32_t(m_view->persoonId);
        ClsPersoonVerwijderen::Verwijder(Stamboomvenster(), persoon);
        // Whether the deletion went through is read from the database itself. If the record is
        // still found, for whatever reason, neither the reference nor the window is touched.
        if (m_database && !m_database->zoekPersoonRecord(persoon)) {
            // The reference goes before the refresh, so that the window is redrawn with it already
            // applied.
            ReferentieNaOpenen();
            VensterVerversen(false, 1, true);
        }
    });

    // ---- The person's own commands.
    ZetOpdracht(ActieId::ActPersoonOnlineZoekresultaat, [this] {
        // Both are needed: the match comes from the view, the address from the database.
        if (m_database && m_view)
            m_database->onlineZoekUrl(m_view->onlineMatch);
    });
    ZetOpdracht(ActieId::ActPersoonSamenvatting, [this] {
        ClsLog::Instantie().Actie(u"Persoon -> Samenvatting"_s);
        // Id 0 stands for no person. The log line above is written before this test, so the choice
        // is logged even when no window follows.
        if (!m_view || m_view->persoonId == 0)
            return;
        // Each use of the command makes a new window, so several summaries can be open side by
        // side.
        auto* samenvatting = new TFrmSamenvatting(this, true, nullptr, m_vensterlijst.data());
        samenvatting->GaNaarPersoon = [this](uint32_t persoon) { GaNaarPersoon(persoon, true, true); };
        // Handed over as a function, not as a value, so the summary can ask at the moment it
        // matters whether the dialog is up.
        samenvatting->KoppelvensterOpen = koppelvensterOpen;
        samenvatting->ToonSamenvatting(5, 5, uint32_t(m_view->persoonId), true);
    });
    // The text and graphic variants of a report share a command and differ by their Tag.
    for (const auto& [actie, tag] : {std::pair{ActieId::ActPersoonRapportenPersoonskaart, 0},
                                     std::pair{ActieId::ActPersoonRapportenNageslachtTekst, 0},
                                     std::pair{ActieId::ActPersoonRapportenNageslachtGrafisch, 1},
                                     std::pair{ActieId::ActPersoonRapportenVoorgeslachtTekst, 0},
                                     std::pair{ActieId::ActPersoonRapportenVoorgeslachtGrafisch, 1}})
        Actie(actie)->setProperty("Tag", tag);

    // ---- Person > Groep and Person > Referentiepersoon as submenus.
    QMenu* menuPersoon = menuBar()->findChild<QMenu*>(u"MenuPersoon"_s);
    // One action serves in three roles: entry of the Groep submenu, anchor for the insertions
    // below, and entry of the groups pop-up. Caption and enabled state therefore agree everywhere.
    QAction* nieuweGroep = Actie(ActieId::ActPersoonGroepToevoegenAanNieuweGroep);
    QMenu* groep = maakMenu(this, u"MenuPersoonGroep"_s, u"Groep"_s);
    groep->addAction(nieuweGroep);
    // Starts empty; MenuPersoonClick receives it each time the Person menu is about to open.
    QMenu* bestaandeGroep = groep->addMenu(Vertaal(u"Toevoegen aan bestaande groep"_s));
    bestaandeGroep->setObjectName(u"MitSelectieAanBestaandeGroep"_s);
    QMenu* referentie = maakMenu(this, u"MenuPersoonReferentiepersoon"_s, u"Referentiepersoon"_s);
    referentie->addAction(Actie(ActieId::ActPersoonReferentiepersoonMaakReferentiepersoon));
    referentie->addAction(Actie(ActieId::ActPersoonReferentieOpheffen));
    if (menuPersoon != nullptr) {
        // Both submenus are inserted before the loose action, so they take its place in the order
        // Groep, Referentiepersoon. The action may be removed only after both insertions: without
        // its anchor, insertMenu appends at the end of the menu.
        menuPersoon->insertMenu(nieuweGroep, groep);
        menuPersoon->insertMenu(nieuweGroep, referentie);
        // removeAction only takes the action out of this menu and does not delete it; it lives on
        // in the submenu, as do the two reference actions below.
        menuPersoon->removeAction(nieuweGroep);
        menuPersoon->removeAction(Actie(ActieId::ActPersoonReferentiepersoonMaakReferentiepersoon));
        menuPersoon->removeAction(Actie(ActieId::ActPersoonReferentieOpheffen));
    }

    // ---- The group and report menus.
    p.bestaandeGroep = new ClsBestaandeGroep(*this, {}, {}, this);
    // Takes a reference to the object of the line above, which must therefore be made first, and
    // dereferences Bladwijzers(), so the bookmarks have to exist by now. It is also needed further
    // down to fill the report buttons.
    p.menus = new ClsGroepEnRapportmenus(*this, *Bladwijzers(), *p.bestaandeGroep, this);
    // Done on opening rather than once here, so the submenu can follow groups that were added or
    // removed in the meantime.
    if (menuPersoon != nullptr)
        connect(menuPersoon, &QMenu::aboutToShow, this,
                [this, bestaandeGroep] { m_persoonmenu->menus->MenuPersoonClick(*bestaandeGroep); });

    QMenu* pupGroep = maakMenu(this, u"PupGroep"_s);
    QAction* verversen = pupGroep->addAction(Vertaal(u"Groep vernieuwen"_s));
    verversen->setObjectName(u"MitGroepVerversen"_s);
    pupGroep->addSeparator();
    pupGroep->addAction(nieuweGroep);
    // Filled by PupGroepPopup when the pop-up is about to show, for the row that is current then.
    QMenu* groepBestaand = pupGroep->addMenu(Vertaal(u"Persoon toevoegen aan bestaande groep"_s));
    groepBestaand->setObjectName(u"MitToevoegenGroepBestaand"_s);
    const auto groepRij = [this] {
        // The page is looked up at each call; -1 means no row, also when the tab has no groups
        // page.
        auto* pagina = dynamic_cast<ClsPaginaGroepen*>(Deel(Deelplaats::TabGroep));
        return pagina != nullptr ? pagina->RijGroepGrid() : -1;
    };
    // The row is asked for twice, here on opening and again when the refresh is chosen, so each
    // handler works with the row of its own moment and must be able to take -1.
    connect(pupGroep, &QMenu::aboutToShow, this, [this, groepBestaand, verversen, groepRij] {
        m_persoonmenu->menus->PupGroepPopup(*groepBestaand, *verversen, groepRij());
    });
    connect(verversen, &QAction::triggered, this,
            [this, groepRij] { m_persoonmenu->menus->MitGroepVerversenClick(groepRij()); });
    if (auto* pagina = dynamic_cast<ClsPaginaGroepen*>(Deel(Deelplaats::TabGroep))) {
        ClsHtmlGrid* grid = pagina->GrdGroep();
        grid->setToolTip(Vertaal(u"Gebruik rechter muisknop voor groepopties"_s));
        // With this policy Qt sends the signal connected below instead of handling the context
        // menu itself.
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // In a scroll area the point of this signal is relative to the viewport, not to the widget
        // with its frame. Hence the mapping through viewport(), unlike the plain tool button
        // further down.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, pupGroep](const QPoint& punt) { pupGroep->popup(grid->viewport()->mapToGlobal(punt)); });
    }

    // The report toolbar: "Rapporten..." with its drop-down, then the five report buttons,
    // each with the menu of its kind of reports.
    QToolBar* balk = Knoppenbalken[5];
    // Its four submenus are made empty here and keep their place between the separators; only
    // their contents are rebuilt.
    QMenu* pupRapport = maakMenu(this, u"PupRapport"_s);
    QMenu* tekst = pupRapport->addMenu(Vertaal(u"Standaard tekstrapporten"_s));
    tekst->setObjectName(u"MenuOverzichtenTekst"_s);
    QMenu* grafisch = pupRapport->addMenu(Vertaal(u"Standaard grafische rapporten"_s));
    grafisch->setObjectName(u"MenuOverzichtenGrafisch"_s);
    pupRapport->addSeparator();
    QMenu* gebruiker = pupRapport->addMenu(Vertaal(u"Overige rapporten"_s));
    gebruiker->setObjectName(u"MenuGebruiker"_s);
    pupRapport->addSeparator();
    QMenu* recent = pupRapport->addMenu(Vertaal(u"Recente rapporten"_s));
    recent->setObjectName(u"MenuRecenteRapporten"_s);
    // Captures the four submenus as pointers. They belong to the pop-up, which the window owns, so
    // they last as long as the connection that uses them.
    const auto rapportMenusOpbouwen = [this, tekst, grafisch, gebruiker, recent] {
        m_persoonmenu->menus->RapportMenusOpbouwen(*tekst, *grafisch, *gebruiker, *recent);
    };
    // Rebuilding at each opening keeps the lists, such as the recent reports, up to date without a
    // signal from elsewhere.
    connect(pupRapport, &QMenu::aboutToShow, this, rapportMenusOpbouwen);
    auto* rapporten = new QToolButton(balk);
    rapporten->setObjectName(u"ButtonTonenRapporten"_s);
    // The button takes its text, tooltip and enabled state from the action and follows later
    // changes to it.
    rapporten->setDefaultAction(Actie(ActieId::ActTonenRapporten));
    rapporten->setMenu(pupRapport);
    // In this mode only the arrow opens the menu; a click on the button itself triggers the
    // default action.
    rapporten->setPopupMode(QToolButton::MenuButtonPopup);
    // The right button shows the menu at the pointer; the left one opens the reports window.
    rapporten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rapporten, &QWidget::customContextMenuRequested, this, [rapporten, pupRapport](const QPoint& punt) {
        pupRapport->popup(rapporten->mapToGlobal(punt));
    });
    balk->addWidget(rapporten);
    for (const Rapportknop& r : Rapportknoppen) {
        QMenu* menu = maakMenu(this, QString::fromUtf16(r.menu));
        // Filled once, here, and not on each opening as the general reports menu is. It needs
        // p.menus, which was made above.
        p.menus->VulRapportknopmenu(*menu, r.soort);
        auto* knop = new QToolButton(balk);
        knop->setObjectName(QString::fromUtf16(r.knop));
        // Triggers the same action as the menu, so the command hooked in
        // PersoonmenuDienstenBijwerken serves both.
        knop->setDefaultAction(Actie(r.actie));
        knop->setMenu(menu);
        knop->setPopupMode(QToolButton::MenuButtonPopup);
        balk->addWidget(knop);
    }

    // ---- The idle hover: the summary pop-up beside the mouse, a summary window of its own
    // with Shift, and the grids of the pages whose rows stand for persons or groups.
    if (auto* idle = findChild<ClsIdleOpbouwen*>()) {
        // One pop-up is made for all hovers and reused, in contrast with the separate windows the
        // factory below delivers.
        auto* popup = new TFrmSamenvatting(this, false);
        idle->ZetSamenvatting(popup);
        // Every hover shows it with its keep flag set; a summary shown without it stays.
        idle->samenvattingVastgehouden = [popup = QPointer<TFrmSamenvatting>(popup)] {
            // The QPointer turns null when the pop-up is destroyed, and is tested first, so a late
            // call from the idle object answers false instead of reaching a dead widget.
            return popup && popup->isVisible() && !popup->vasthouden;
        };
        // Makes a new window at each call and returns it unfilled; choosing the person and showing
        // it is left to the caller.
        idle->samenvattingsvenster = [this] {
            auto* venster = new TFrmSamenvatting(this, true, nullptr, m_vensterlijst.data());
            venster->GaNaarPersoon = [this](uint32_t persoon) { GaNaarPersoon(persoon, true, true); };
            venster->KoppelvensterOpen = koppelvensterOpen;
            return venster;
        };
        if (auto* pagina = dynamic_cast<ClsPaginaGroepen*>(Deel(Deelplaats::TabGroep))) {
            idle->RegistreerGroepgrid(pagina->GrdGroep(), [this](int rij) -> std::optional<ClsGroepRecord> {
                // This grid has no heading in the count: with three groups, rows 0 to 2 give a
                // group and row 3 gives nothing. The test runs at each hover, because the view can
                // have changed since the grid was registered.
                if (!m_view || rij < 0 || size_t(rij) >= m_view->groepen.size())
                    return std::nullopt;
                // Returned by value, so the hover keeps its own copy when the view is replaced.
                return m_view->groepen[size_t(rij)];
            });
            // The members while the job that collects them runs are the job's.
            idle->RegistreerGrid(pagina->GrdGroepPersonen(), [this, pagina](int rij) -> std::optional<uint32_t> {
                // IsBezig is tested before the size, so the list is not even measured while the
                // job is filling it.
                if (!m_view || pagina->IsBezig() || rij < 0 || size_t(rij) >= m_view->groepPersonen.size())
                    return std::nullopt;
                return m_view->groepPersonen[size_t(rij)].Id;
            });
        }
        // Both the page and its grid pointer can be null; either way the chronology gets no hover.
        if (auto* persoon = dynamic_cast<ClsTabPersoon*>(Deel(Deelplaats::TabPersoon)); persoon && persoon->GrdLevensloop) {
            // Row 0 is the heading; row r stands for chronology line r − 1.
            idle->RegistreerGrid(persoon->GrdLevensloop, [this](int rij) -> std::optional<uint32_t> {
                // The comparison is > and not >=, because the heading shifts the rows by one. With
                // four lines, rows 1 to 4 are valid and read entries 0 to 3; row 5 gives nothing.
                if (!m_view || rij < 1 || size_t(rij) > m_view->levensloop.size())
                    return std::nullopt;
                const uint32_t id = m_view->levensloop[size_t(rij) - 1].PersoonId;
                // A line that has no person carries id 0; it gives no summary rather than one for
                // person 0.
                return id != 0 ? std::optional<uint32_t>(id) : std::nullopt;
            });
        }
        if (auto* verwanten = dynamic_cast<ClsPaginaVerwanten*>(Deel(Deelplaats::TabSheet1))) {
            // Row 0 is the heading; the list is the thread's while it runs.
            idle->RegistreerGrid(verwanten->GrdVerwanten(), [verwanten](int rij) -> std::optional<uint32_t> {
                // Only a reference is bound here. The size is read after the busy test, which ends
                // the condition first while the thread still owns the list.
                const auto& regels = verwanten->Regels();
                if (verwanten->IsBezig() || rij < 1 || size_t(rij) > regels.size())
                    return std::nullopt;
                return regels[size_t(rij) - 1].persoon.Id;
            });
            // A line of descent is shown from its far end: row r is entry length − r.
            const auto lijnpersoon = [](const ClsAfstammingslijst& lijn, int rij) -> std::optional<uint32_t> {
                // Shared by the left and right grid. The lower bound also rules out the heading,
                // and must come before the cast to unsigned, which would turn a negative row into
                // a large number.
                if (rij < 1 || uint32_t(rij) > lijn.Aantal())
                    return std::nullopt;
                // With five persons in the line, row 1 gives entry 4 and row 5 gives entry 0. The
                // bounds above keep the subtraction from going below zero.
                return lijn.Persoon(lijn.Aantal() - uint32_t(rij));
            };
            // The line is fetched from the page at each hover, so a newly calculated line is used
            // without registering the grid again.
            idle->RegistreerGrid(verwanten->GrdVerwantenLeft(), [verwanten, lijnpersoon](int rij) {
                return lijnpersoon(verwanten->LinkerLijn(), rij);
            });
            idle->RegistreerGrid(verwanten->GrdVerwantenRight(), [verwanten, lijnpersoon](int rij) {
                return lijnpersoon(verwanten->RechterLijn(), rij);
            });
        }
        if (auto* geboorte = dynamic_cast<ClsPaginaGeboorte*>(Deel(Deelplaats::TabGeboorte))) {
            idle->RegistreerGrid(geboorte->GrdGetuigen(), [this](int rij) -> std::optional<uint32_t> {
                // The witnesses are counted from row 0 without a heading, as in the group grids,
                // so the row is the index itself.
                if (!m_view || rij < 0 || size_t(rij) >= m_view->getuigenGeboorte.size())
                    return std::nullopt;
                return m_view->getuigenGeboorte[size_t(rij)].Persoon.Id;
            });
        }
    }

    // Comes last, because it reads the Tag properties set above to hook the report commands, and
    // then brings the finished menus and buttons up to date.
    PersoonmenuDienstenBijwerken();
}

// Hooks the commands that depend on a service and hands over an empty function where that service
// is not there. It has to run again whenever one of these services is set or taken away, because
// availability is judged here and not when the command runs. m_persoonmenu must exist.
void TFrmPersoon::PersoonmenuDienstenBijwerken()
{
    ClsPersoonmenu& p = *m_persoonmenu;
    // One test covers the five report actions: they all run through the same RunReport function.
    const bool rapport = static_cast<bool>(p.rapporten.RunReport);
    for (const auto& [actie, soort] :
         {std::pair{ActieId::ActPersoonRapportenPersoonskaart, ClsPersoonRapporten::Rapport::Persoonskaart},
          std::pair{ActieId::ActPersoonRapportenNageslachtTekst, ClsPersoonRapporten::Rapport::Nageslacht},
          std::pair{ActieId::ActPersoonRapportenNageslachtGrafisch, ClsPersoonRapporten::Rapport::Nageslacht},
          std::pair{ActieId::ActPersoonRapportenVoorgeslachtTekst, ClsPersoonRapporten::Rapport::Voorgeslacht},
          std::pair{ActieId::ActPersoonRapportenVoorgeslachtGrafisch, ClsPersoonRapporten::Rapport::Voorgeslacht}}) {
        // Plain copies of the loop's structured bindings, since capturing such a binding directly
        // in a lambda is not allowed before C++20; soort gets its own copy in the capture.
        const ActieId naam = actie;
        // Read now and stored in the command, so a later change of the property has no effect
        // until this method runs again. A property that was not set would read as 0, the text
        // variant.
        const int32_t tag = Actie(naam)->property("Tag").toInt();
        // Five actions map to three kinds of report, and the tag tells the variants apart: graphic
        // descendants runs Uitvoeren(Nageslacht, 1), the text form Uitvoeren(Nageslacht, 0).
        ZetOpdracht(naam, rapport ? std::function<void()>([this, soort = soort, tag] {
            m_persoonmenu->rapporten.Uitvoeren(soort, tag);
        })
                                  : std::function<void()>());
    }
    // The data check has its own condition and can be present while the reports are not, or the
    // other way round.
    ZetOpdracht(ActieId::ActPersoonControleerGegevens, p.controle.Beschikbaar() ? std::function<void()>([this] {
        m_persoonmenu->controle.Uitvoeren();
    })
                                                                             : std::function<void()>());
    ZetOpdracht(ActieId::ActPersoonGroepToevoegenAanNieuweGroep, p.nieuweGroep.Beschikbaar() ? std::function<void()>([this] {
        m_persoonmenu->nieuweGroep.Uitvoeren();
    })
                                                                                          : std::function<void()>());
    // Called once, after all commands are set, so menus and buttons are updated from the final
    // state and not after each change.
    BijwerkenMenusEnKnoppen();
}

// Removes a person from both places that remember references: the reference commands and the
// entries of the reference menu.
void TFrmPersoon::ReferentieVergeten(uint32_t persoonId)
{
    // Can be called before persoonmenuMaken has run; there is nothing to forget then.
    if (!m_persoonmenu)
        return;
    m_persoonmenu->referentie.PersoonVergeten(persoonId);
    // Looked up by name at each call; if the menu does not exist, only the reference commands are
    // updated.
    if (auto* menu = findChild<QMenu*>(u"pupReferentie"_s)) {
        // actions() returns a list of its own, so taking an item out of the menu does not disturb
        // the loop.
        for (QAction* item : menu->actions()) {
            // Items carry the person's id as data. A separator without data would read as 0 and
            // match id 0, so separators are excluded explicitly.
            if (item->data().toUInt() == persoonId && !item->isSeparator()) {
                menu->removeAction(item);
                // Taking the item out of the menu does not delete it. The deletion waits for the
                // event loop, in case this call was started from the item's own signal.
                item->deleteLater();
                // Stops at the first match, on the rule that a person has at most one entry in
                // this menu.
                break;
            }
        }
    }
}

// Applies the reference to the data as it now stands; the delete command calls it too, once the
// person is gone.
void TFrmPersoon::ReferentieNaOpenen()
{
    // Without an open database there is no reference to apply, and the pointer could not be
    // dereferenced.
    if (m_database)
        ClsReferentiecommandos::ToonGeldigePersoon(*m_database);
}
