/*
 * Fills the callback fields through which the main window's menus, the tree search, the person
 * list and the groups window reach each other's group functions. Installeer does little itself: it
 * leaves lambdas behind, and the work happens when a menu or list calls them. The lambdas that
 * need the main window hold it through a guarded pointer, and those that need the tree look up
 * Nskestrum::OpenDatabase at the moment of the call, so opening another tree needs no new wiring.
 * After a change to a group, toonGroepRij brings a groups window that already exists up to date.
 */
#include "app/ClsGroepkoppelingen.h"

#include "app/ClsBestaandeGroep.h"
#include "app/ClsGroepEnRapportmenus.h"
#include "app/TFrmPersoon.h"
#include "app/commands/ClsOpslaanAls.h"
#include "app/commands/ClsPersoonmenu.h"
#include "app/commands/ClsStamboomZoeken.h"
#include "app/commands/ClsVensteropeners.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "reports/Nsrapporthelper.h"
#include "selection/ClsSelectie.h"
#include "ui/base/TFrmVensters.h"
#include "ui/groups/TDlgGroepSelectie.h"
#include "ui/groups/TDlgSelectie.h"
#include "ui/groups/TDlgSelectiePersoonBewaar.h"
#include "ui/groups/TFrmGroep.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/Privacyvraag.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace ClsGroepkoppelingen {

namespace {

void toonGroepRij()
{
    // The false asks for an existing window without making one, so the result may be null and a
    // refresh then does nothing.
    if (TFrmGroep* groepen = TFrmGroep::Instantie(nullptr, false))
        groepen->ToonGroepRij();
}

// The composition dialog for an existing group: the choice, or nothing after Cancel.
std::optional<ClsConditiePersoon> samenstelling(QWidget* eigenaar)
{
    TDlgGroepSelectie dialoog(eigenaar, true, false, true, QString());
    if (dialoog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialoog.LeesKeuze();
}

} // namespace

void Installeer(TFrmPersoon& venster, TFrmVensters* vensterlijst, ClsPersonenlijstAanroepen& p,
                ClsGroepvensterAanroepen& a)
{
    // QPointer turns null when its object is destroyed. The lambdas below are stored outside this
    // function and may be called late, so each tests the pointer it captured before using it; a
    // plain reference would dangle.
    QPointer<TFrmPersoon> hoofd(&venster);
    QPointer<TFrmVensters> lijst(vensterlijst);
    const auto openGroepen = [hoofd, lijst](uint32_t groepId) {
        if (hoofd)
            TFrmGroep::Openen(hoofd, groepId, lijst);
    };

    // What the groups window asks of the main window.
    a.gaNaarPersoon = [hoofd](uint32_t persoonId, bool voorgrond) {
        if (!hoofd)
            return;
        hoofd->GaNaarPersoon(persoonId, true, true);
        if (voorgrond) {
            hoofd->show();
            hoofd->raise();
            hoofd->activateWindow();
        }
    };
    a.stamboomOpslaanAls = [hoofd](const QString& doel, const QString& materiaal, const std::vector<uint32_t>& ids) {
        ClsDatabase* db = Nskestrum::OpenDatabase;
        if (!hoofd || db == nullptr || !db->isGeopend)
            return;
        // The ids become full records here, because the save command takes persons. An id for
        // which the tree gives a record with Id 0 is dropped, so the list can be shorter than ids.
        std::vector<ClsPersoonRecord> personen;
        personen.reserve(ids.size());
        for (const uint32_t id : ids)
            if (ClsPersoonRecord p = db->kopieerPersoon(id); p.Id != 0)
                personen.push_back(std::move(p));
        ClsOpslaanAls(hoofd->Stamboomvenster()).StamboomOpslaanAls(doel, materiaal, personen, true);
    };
    a.toonSamenvatting = [](uint32_t persoonId, int x, int y, bool apart) {
        // The registry is consulted at each call and not copied here, so a summary function that
        // is installed later, or taken out again, is followed. With none installed the request is
        // dropped.
        if (PersonenlijstAanroepen().toonSamenvatting)
            PersonenlijstAanroepen().toonSamenvatting(persoonId, x, y, apart);
    };
    a.verbergSamenvatting = [] {
        if (PersonenlijstAanroepen().verbergSamenvatting)
            PersonenlijstAanroepen().verbergSamenvatting();
    };

    // View > Groepen.
    venster.Vensteropeners().zetOpener(ClsVensteropeners::Groepen, [openGroepen] { openGroepen(0); });
    // Comes after the opener is set, so that the update already finds the groups window's opener
    // in place.
    venster.Vensteropeners().werkBij();
    venster.ZetOpdracht(ActieId::ActTonenGroepen, [hoofd] {
        ClsLog::Instantie().Actie(u"Beeld -> Groepen"_s);
        if (hoofd)
            hoofd->Vensteropeners().open(ClsVensteropeners::Groepen);
    });

    // Person > Groep and the groups tab.
    ClsPersoonmenu& menu = venster.Persoonmenu();
    menu.nieuweGroep.dialoog = [](QWidget* eigenaar, const QString& naam) -> std::optional<ClsNieuweGroep::Keuze> {
        TDlgGroepSelectie dialoog(eigenaar, true, true, true, naam);
        // An accepted dialog without a group counts as cancelled: Keuze always carries a group id
        // other than 0 together with a condition.
        if (dialoog.exec() != QDialog::Accepted || dialoog.groep.Id == 0)
            return std::nullopt;
        const std::optional<ClsConditiePersoon> keuze = dialoog.LeesKeuze();
        if (!keuze)
            return std::nullopt;
        return ClsNieuweGroep::Keuze{dialoog.groep.Id, *keuze};
    };
    menu.nieuweGroep.toonGroepvenster = openGroepen;
    menu.nieuweGroep.groepvensterVerversen = toonGroepRij;
    // Both members can be null, so each part of the menu is wired by itself and a missing one does
    // not hold up the rest.
    if (menu.bestaandeGroep != nullptr)
        menu.bestaandeGroep->ZetDiensten(samenstelling, openGroepen);
    if (menu.menus != nullptr)
        menu.menus->groepHerberekenen = [hoofd, lijst](uint32_t groepId) {
            if (!hoofd)
                return;
            TFrmGroep* groepen = TFrmGroep::Instantie(hoofd, true);
            // The window may have been made just now by the call above, so it gets the window list
            // before the recompute. Opmaak comes last, to lay out the recomputed group.
            if (lijst)
                groepen->Vensterlijst = lijst;
            groepen->HerberekenGroep(groepId);
            groepen->Opmaak();
        };
    // Follows the assignments to the menu's fields above; keep new ones before this call.
    venster.PersoonmenuDienstenBijwerken();

    // Family tree > Zoeken.
    ClsStamboomZoeken& zoeken = venster.Stamboomzoeken();
    zoeken.kiesConditie = [hoofd](ClsConditie& conditie) {
        TDlgSelectie dialoog(hoofd, conditie);
        // The dialog works from the condition passed in, and the caller's condition is overwritten
        // after acceptance alone. Returning false therefore leaves the earlier search condition as
        // it was.
        if (dialoog.exec() != QDialog::Accepted)
            return false;
        conditie = dialoog.Criterion;
        return true;
    };
    zoeken.groepenVerversen = toonGroepRij;
    venster.StamboommenuKoppelen();

    // The person list.
    p.overzicht = [](const std::vector<uint32_t>& ids) {
        ClsDatabase* db = Nskestrum::OpenDatabase;
        if (db == nullptr || !db->isGeopend)
            return;
        QList<int32_t> lijst;
        lijst.reserve(qsizetype(ids.size()));
        for (const uint32_t id : ids)
            lijst.append(int32_t(id));
        MetPrivacyvraag([&] { Nsrapporthelper::PersonsListHtml(*db, lijst, true, QString()); });
    };
    p.groepDialoog = [](QWidget* eigenaar, const QString& voorstel, uint32_t groepId,
                        const std::vector<uint32_t>& ids) -> uint32_t {
        ClsDatabase* db = Nskestrum::OpenDatabase;
        if (db == nullptr || !db->isGeopend || ids.empty())
            return 0;
        // Group id 0 asks for a new group. With groepId 0 the dialog opens with the proposed name
        // and the id comes from dialoog.groep; with groepId 7 the name stays empty and 7 itself is
        // used. The return value is the group's id, or 0 when nothing was chosen.
        const bool nieuw = groepId == 0;
        TDlgGroepSelectie dialoog(eigenaar, true, nieuw, true, nieuw ? voorstel : QString());
        if (dialoog.exec() != QDialog::Accepted)
            return 0;
        const std::optional<ClsConditiePersoon> keuze = dialoog.LeesKeuze();
        const uint32_t groep = nieuw ? dialoog.groep.Id : groepId;
        if (!keuze || groep == 0)
            return 0;
        {
            // A rule per selected person and the members they give reach the disk together.
            ClsBewerkingsblok blok(*db);
            for (const uint32_t id : ids)
                if (!db->voegConditieToe(groep, id, *keuze)) {
                    ShowError(Vertaal(u"Groepselectie niet bewaard"_s));
                    break;
                }
            // The rules are loaded after the loop, so that the run includes those just added. This
            // has to stay inside the block's scope, before voltooi, for the members to belong to
            // the same edit.
            ClsSelectie selectie(*db);
            selectie.LoadGroupRules(groep);
            selectie.RunPersonScopeRule(eigenaar, 0);
            if (!blok.voltooi())
                ShowError(Vertaal(u"Groepselectie niet bewaard"_s));
        }
        // Runs after the scope above has closed the edit block, so the groups window is refreshed
        // outside it.
        toonGroepRij();
        return groep;
    };
    p.toonGroep = openGroepen;
}

} // namespace ClsGroepkoppelingen
