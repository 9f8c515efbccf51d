/*
 * Adds, changes and deletes facts of the shown person and, where the user ticks it, of relatives
 * too. Each command checks the tree and the view, works through a TDlgFeit, lets Doelgroepen turn
 * the ticked boxes into lists of persons, and hands each list to one of the BijPersonen methods.
 * Relatives hold facts of their own without a reference to the original, so a change or deletion
 * finds them by comparing contents with the old values. A refresh of the window can replace the
 * view, so its lists have to be used before that or fetched again.
 */
#include "app/tabs/ClsFeitCommandos.h"

#include "app/ClsHoofdvensterToegang.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/person/TDlgFeit.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

// Static, so the kind last added or last selected is offered again for the next person; -1 until
// there is one.
int32_t ClsFeitCommandos::VorigeFeitSoort = -1;

namespace {

// Values of MateriaalGebeurtenis: with the first, GebeurtenisId holds the id of a fact, with the
// second the id of a person.
constexpr int32_t TokenFeit = 164;
constexpr int32_t TokenPersoon = 81;

// A tree that is set but not opened counts as no tree, so callers need to test only for null.
ClsDatabase* database()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

FeitVerwanten verwantenVan(const ClsPersoonHoofdvenster& view)
{
    FeitVerwanten v;
    v.ouders = view.ouders;
    v.kinderenVanOuders = view.broersEnZussen;
    v.partners = view.partners;
    // An index into partners, so both must be taken from the same state of the view.
    v.geselecteerdePartner = view.huidigePartner;
    v.kinderen = view.kinderen;
    return v;
}

// Returns the first fact of the person with the same contents. Of two equal facts only the first
// is found, so one call leads to one change. Without a match the result is an empty record, and
// only gevonden tells the two apart.
ClsFeitRecord eersteGelijke(ClsDatabase& db, uint32_t persoonId, const ClsFeitRecord& feit, bool& gevonden)
{
    for (const ClsFeitRecord& f : db.feitenVanPersoon(persoonId, 1, -1, true)) {
        if (f.IsGelijk(feit)) {
            gevonden = true;
            return f;
        }
    }
    gevonden = false;
    return ClsFeitRecord();
}

// The window's deferred building does not run under the modal dialog.
void zonderIdle(ClsHoofdvensterToegang& venster)
{
    ClsIdleDienst::Instantie().Afmelden(venster.Venster());
}

} // namespace

// After adding or deleting a fact of one of these kinds, the commands report the person through
// persoonGewijzigd.
bool ClsFeitCommandos::BepaaltOnlineZoeken(int32_t soort)
{
    return soort == ClsFeitRecord::Adres || soort == ClsFeitRecord::Beroep || soort == ClsFeitRecord::Religie
        || soort == ClsFeitRecord::Heerlijkheid || soort == ClsFeitRecord::Opleiding;
}

// Returns all six groups, each with its flag; groups that are off are included too, and the
// BijPersonen methods skip them.
std::vector<std::pair<bool, PersoonKoppelingVector>>
ClsFeitCommandos::Doelgroepen(ClsDatabase& db, const ClsPersoonHoofdvenster& view, const FeitDialoogRecord& r,
                              bool toevoegen)
{
    const uint32_t zelf = uint32_t(view.persoonId);
    PersoonKoppelingVector gezin;
    // The list of siblings may include the shown person, whose own fact is handled separately;
    // without this test that person would be treated twice.
    for (const ClsPersoonKoppeling& k : view.broersEnZussen)
        if (k.Persoon.Id != zelf)
            gezin.push_back(k);
    const bool heeftPartner = view.huidigePartner >= 0 && size_t(view.huidigePartner) < view.partners.size();
    PersoonKoppelingVector partner;
    PersoonKoppelingVector kinderenVanPartner;
    if (heeftPartner) {
        const ClsPersoonKoppeling& p = view.partners[size_t(view.huidigePartner)];
        partner.push_back(p);
        for (const ClsPersoonKoppeling& kind : view.kinderen) {
            // The children shown may come from several partners, so the parents of each child are
            // looked up. If the selected partner is a parent of the first and third of three
            // children, only those two are kept.
            const PersoonKoppelingVector ouders = db.koppelingenVanPersoon(kind.Persoon.Id, NsKoppelingrollen::Ouder, false);
            if (std::any_of(ouders.begin(), ouders.end(), [&](const ClsPersoonKoppeling& o) { return o.Persoon.Id == p.Persoon.Id; }))
                kinderenVanPartner.push_back(kind);
        }
    }
    // The wider choice wins: with both partner boxes ticked only the list of all partners is used,
    // otherwise the selected partner would get the fact twice. The children follow the same rule.
    const bool ookPartner = r.OokGeselecteerdePartner && !r.OokAllePartners && heeftPartner;
    const bool ookKinderenPartner = r.OokKinderenVanGeselecteerdePartner && !r.OokAlleKinderen && heeftPartner
        && !view.kinderen.empty();
    // Both results hold the same six groups; only the order differs, and with it the order of the
    // writes.
    if (toevoegen)
        return {{r.OokOuders, view.ouders}, {r.OokGezin, gezin},      {ookPartner, partner},
                {ookKinderenPartner, kinderenVanPartner}, {r.OokAllePartners, view.partners},
                {r.OokAlleKinderen, view.kinderen}};
    return {{r.OokOuders, view.ouders},     {r.OokGezin, gezin},   {r.OokAllePartners, view.partners},
            {r.OokAlleKinderen, view.kinderen}, {ookPartner, partner}, {ookKinderenPartner, kinderenVanPartner}};
}

void ClsFeitCommandos::FeitToevoegenBijPersonen(ClsDatabase& db, bool vlag, const PersoonKoppelingVector& personen,
                                                const ClsFeitRecord& feit)
{
    if (!vlag)
        return;
    ClsBewerkingsblok blok(db, ClsBewerkingsblok::Foutmelding());
    for (const ClsPersoonKoppeling& k : personen) {
        ClsFeitRecord kopie = feit;
        // feit may already carry the id of the shown person's fact, so each copy starts without
        // one.
        kopie.Id = 0;
        db.voegFeitToe(k.Persoon.Id, 1, kopie, true);
    }
}

void ClsFeitCommandos::FeitWijzigenBijPersonen(ClsDatabase& db, bool vlag, const PersoonKoppelingVector& personen,
                                               const ClsFeitRecord& nieuw, const ClsFeitRecord& oud)
{
    if (!vlag)
        return;
    ClsBewerkingsblok blok(db, ClsBewerkingsblok::Foutmelding());
    for (const ClsPersoonKoppeling& k : personen) {
        bool gevonden = false;
        // The search needs the contents from before the edit, as the relative's fact still has
        // those. A relative without an equal fact is skipped and gets no new one.
        ClsFeitRecord f = eersteGelijke(db, k.Persoon.Id, oud, gevonden);
        if (!gevonden)
            continue;
        f.kopieerGegevens(nieuw);
        db.bewaarFeit(f);
    }
}

void ClsFeitCommandos::FeitVerwijderenBijPersonen(ClsDatabase& db, bool vlag, const PersoonKoppelingVector& personen,
                                                  const ClsFeitRecord& feit)
{
    if (!vlag)
        return;
    // Inside a deletion that includes relatives this block lies within the caller's; when only the
    // shown person is handled it is the outer one.
    ClsBewerkingsblok blok(db, ClsBewerkingsblok::Foutmelding());
    for (const ClsPersoonKoppeling& k : personen) {
        const uint32_t id = k.Persoon.Id;
        bool gevonden = false;
        const ClsFeitRecord f = eersteGelijke(db, id, feit, gevonden);
        if (!gevonden)
            continue;
        // Media shown with the fact stay with the person.
        for (ClsMateriaalJoinRecord m : db.materiaalKoppelingen(id, Joinsoort::Persoon)) {
            // Both fields are compared, because the same number can also be the id of another kind
            // of event. For person 12 and fact 40, a link (164, 40) becomes (81, 12), while (164,
            // 41) stays as it is.
            if (m.MateriaalGebeurtenis != TokenFeit || m.GebeurtenisId != f.Id)
                continue;
            m.MateriaalGebeurtenis = TokenPersoon;
            m.GebeurtenisId = id;
            db.vervangMateriaal(db.materiaalkoppelingen, m);
        }
        // Comes after the media have been moved, so that none of them still refers to the fact
        // when its link goes.
        db.verwijderFeitKoppeling(id, 1, f.Id);
        if (BepaaltOnlineZoeken(f.Soort))
            db.persoonGewijzigd(id, 2, false);
    }
}

void ClsFeitCommandos::Toevoegen(ClsHoofdvensterToegang& venster, int geselecteerd)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* view = venster.HuidigePersoon();
    if (db == nullptr || view == nullptr || view->persoonId == 0)
        return;
    TDlgFeit dialoog(venster.Venster(), *db, uint32_t(view->persoonId), verwantenVan(*view));
    venster.VensterVerversen(false, 1, true);
    // Fetched again because the refresh may have replaced the view; the selected row is then
    // checked against the new list of facts.
    view = venster.HuidigePersoon();
    if (view == nullptr)
        return;
    dialoog.LblToevoegen->setText(Vertaal(u"Ook toevoegen bij:"_s));
    if (geselecteerd >= 0 && size_t(geselecteerd) < view->feiten.size()) {
        const ClsFeitRecord& f = view->feiten[size_t(geselecteerd)];
        // A selected row decides the kind the dialog opens with, ahead of the kind used last.
        VorigeFeitSoort = f.Soort;
        if (f.Soort == ClsFeitRecord::Categorie)
            dialoog.CmbCategorie->setCurrentText(db->categorieen.geefTekst(f.WaardeId));
    }
    zonderIdle(venster);
    FeitDialoogRecord vorige;
    bool online = false;
    // Result 1 stores the fact and ends, 4 stores it and opens the dialog again for the next one,
    // and anything else ends without storing. The starting value 4 only serves to enter the loop.
    int resultaat = 4;
    while (resultaat == 4) {
        // Each round starts with a new record; only the kind and the six boxes for relatives carry
        // over. Someone who ticked the parents for the first fact finds them ticked for the
        // second.
        FeitDialoogRecord r;
        r.Feit.Id = 0;
        r.Feit.Soort = VorigeFeitSoort;
        r.Toevoegen = true;
        r.OokOuders = vorige.OokOuders;
        r.OokGezin = vorige.OokGezin;
        r.OokGeselecteerdePartner = vorige.OokGeselecteerdePartner;
        r.OokKinderenVanGeselecteerdePartner = vorige.OokKinderenVanGeselecteerdePartner;
        r.OokAllePartners = vorige.OokAllePartners;
        r.OokAlleKinderen = vorige.OokAlleKinderen;
        dialoog.Load(r);
        resultaat = dialoog.exec();
        if (resultaat != 1 && resultaat != 4)
            break;
        dialoog.Store(r);
        VorigeFeitSoort = r.Feit.Soort;
        vorige = r;
        ClsFeitRecord feit = r.Feit;
        {
            // The fact of the person and of the relatives it goes to: one unit on disk.
            ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
            db->voegFeitToe(uint32_t(view->persoonId), 1, feit, true);
            // Stays true once a single round added such a kind, so the person is reported once
            // after the loop and not per fact.
            online = online || BepaaltOnlineZoeken(feit.Soort);
            for (const auto& [vlag, personen] : Doelgroepen(*db, *view, r, true))
                FeitToevoegenBijPersonen(*db, vlag, personen, feit);
        }
        // Comes after the block's scope has ended and after Doelgroepen has read the view, which
        // may be replaced here.
        venster.VensterVerversen(false, 1, true);
        view = venster.HuidigePersoon();
        if (view == nullptr)
            break;
    }
    if (online && view != nullptr)
        db->persoonGewijzigd(uint32_t(view->persoonId), 2, false);
}

void ClsFeitCommandos::Wijzigen(ClsHoofdvensterToegang& venster, int geselecteerd)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* view = venster.HuidigePersoon();
    if (db == nullptr || view == nullptr || view->feiten.empty() || geselecteerd < 0
        || size_t(geselecteerd) >= view->feiten.size())
        return;
    // A copy, not a reference: it must keep the old values for matching the relatives' facts after
    // the shown person's fact has been saved.
    const ClsFeitRecord oud = view->feiten[size_t(geselecteerd)];
    FeitDialoogRecord r;
    r.Feit = oud;
    r.Wijzigen = true;
    {
        TDlgFeit dialoog(venster.Venster(), *db, uint32_t(view->persoonId), verwantenVan(*view));
        dialoog.Load(r);
        dialoog.LblToevoegen->setText(Vertaal(u"Ook wijzigen bij:"_s));
        zonderIdle(venster);
        if (dialoog.exec() == 1) {
            dialoog.Store(r);
            ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
            db->bewaarFeit(r.Feit);
            // Uses the view from before the refresh, so the groups match the relatives the dialog
            // was given.
            for (const auto& [vlag, personen] : Doelgroepen(*db, *view, r, false))
                FeitWijzigenBijPersonen(*db, vlag, personen, r.Feit, oud);
        }
    }
    // Also runs after a cancelled dialog.
    venster.VensterVerversen(false, 1, true);
}

void ClsFeitCommandos::Verwijderen(ClsHoofdvensterToegang& venster, int geselecteerd)
{
    ClsDatabase* db = database();
    ClsPersoonHoofdvenster* view = venster.HuidigePersoon();
    if (db == nullptr || view == nullptr || view->feiten.empty() || geselecteerd < 0
        || size_t(geselecteerd) >= view->feiten.size())
        return;
    const ClsFeitRecord feit = view->feiten[size_t(geselecteerd)];
    const QString vraag = Vertaal(u"Feit verwijderen?"_s) + u"\r\n("_s + feit.SoortNaam(db) + u' ' + feit.AlsTekst(db) + u')';
    const int8_t antwoord = AskQuestionWithRememberMode(3, 6, vraag);
    // Answers 1 and 6 both go ahead; any other answer leaves everything as it was.
    if (antwoord != 1 && antwoord != 6)
        return;
    FeitDialoogRecord r;
    r.Feit = feit;
    r.Verwijderen = true;
    // Wraps the shown person as a list entry, so that the same routine deletes the fact here and
    // at the relatives, including the move of its media.
    ClsPersoonKoppeling zelf;
    zelf.Persoon = view->persoon;
    {
        TDlgFeit dialoog(venster.Venster(), *db, uint32_t(view->persoonId), verwantenVan(*view));
        dialoog.Load(r);
        // The dialog is loaded first because the label's state is read afterwards. When it is
        // disabled, the fact is deleted for the shown person only, without a second question.
        if (!dialoog.LblToevoegen->isEnabled()) {
            FeitVerwijderenBijPersonen(*db, true, {zelf}, feit);
        } else {
            // Only the relatives part of the dialog is asked.
            QWidget* const verbergen[] = {dialoog.Bevel1, dialoog.CmbSoort, dialoog.EdtBron, dialoog.EdtTot,
                                           dialoog.PageControl1};
            for (QWidget* w : verbergen)
                if (w != nullptr)
                    w->hide();
            dialoog.EdtVan->setFixedHeight(0);
            dialoog.LblToevoegen->setText(Vertaal(u"Ook verwijderen bij:"_s));
            zonderIdle(venster);
            // Cancelling here drops the whole deletion, also for the shown person, even though the
            // first question was confirmed.
            if (dialoog.exec() != 1)
                return;
            dialoog.Store(r);
            // Opened before the shown person's deletion, so that it covers that one and those of
            // the relatives together.
            ClsBewerkingsblok blok(*db, ClsBewerkingsblok::Foutmelding());
            FeitVerwijderenBijPersonen(*db, true, {zelf}, feit);
            for (const auto& [vlag, personen] : Doelgroepen(*db, *view, r, false))
                FeitVerwijderenBijPersonen(*db, vlag, personen, feit);
        }
    }
    venster.VensterVerversen(false, 1, true);
}
