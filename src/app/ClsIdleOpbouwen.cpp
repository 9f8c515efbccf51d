/*
 * Does the main window's background work in short passes and decides what appears beside the
 * mouse. Aanmelden hooks IdleOpbouwen to the idle service; each pass handles the update dialog,
 * the help window and the online calls first, then reads the keys and the mouse and goes to
 * gridHints or zweven. Both find the grid through gridOnder in the registered list and get the
 * row's person or group from the callback stored with it. The hover fields carry state from one
 * pass to the next, and verbergPopups resets them. The static functions stand apart from the
 * passes and work from the settings.
 */
#include "app/ClsIdleOpbouwen.h"

#include "app/ActieId.h"
#include "app/ClsHoofdvensterToegang.h"
#include "app/ClsInstellingenToepassen.h"
#include "app/GetoondePersoon.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsIdleDienst.h"
#include "selection/ConditieBeschrijving.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "store/ClsConditieRecord.h"
#include "ui/base/TFrmHint.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/person/TFrmSamenvatting.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <array>

using namespace Qt::StringLiterals;

ClsIdleOpbouwen::ClsIdleOpbouwen(ClsHoofdvensterToegang& venster, TFrmSamenvatting* samenvatting, TFrmHint* hint,
                                 QObject* eigenaar)
    : QObject(eigenaar), m_venster(venster), m_samenvatting(samenvatting), m_hint(hint)
{
    // Asks the platform for the keys held at this moment. An idle pass has no event of its own to
    // read them from, and Ctrl may be pressed without any event reaching the window.
    toetsen = [] { return QGuiApplication::queryKeyboardModifiers(); };
    muispositie = [] { return QCursor::pos(); };
}

void ClsIdleOpbouwen::ZetSamenvatting(TFrmSamenvatting* samenvatting)
{
    m_samenvatting = samenvatting;
}

void ClsIdleOpbouwen::RegistreerGrid(QAbstractItemView* grid, Rijpersoon persoon, Hintsoort hint)
{
    // Registration order is search order: where two visible grids overlap, the one registered
    // first wins. The grid is held through a QPointer, so one that is destroyed later is skipped.
    m_grids.append({grid, std::move(persoon), {}, hint});
}

void ClsIdleOpbouwen::RegistreerGroepgrid(QAbstractItemView* grid, Rijgroep groep)
{
    // A group grid has no person callback and no hint kind. That is what makes gridHints pass it
    // by, while zweven recognises it by its groep callback.
    m_grids.append({grid, {}, std::move(groep), Hintsoort::Geen});
}

void ClsIdleOpbouwen::Aanmelden()
{
    ClsIdleDienst::Instantie().Aanmelden(this, [this] { IdleOpbouwen(); });
}

void ClsIdleOpbouwen::Afmelden()
{
    ClsIdleDienst::Instantie().Afmelden(this);
}

// Returns the first visible grid whose viewport contains the screen point, with the row in rij.
// The viewport leaves out headers and scroll bars. Below the last row indexAt gives an invalid
// index, so a grid can come back with rij -1; callers must test both. The pointer points into
// m_grids and must not be kept across a registration.
const ClsIdleOpbouwen::Grid* ClsIdleOpbouwen::gridOnder(const QPoint& scherm, int& rij) const
{
    for (const Grid& g : m_grids) {
        if (!g.grid || !g.grid->isVisible())
            continue;
        QWidget* vlak = g.grid->viewport();
        const QPoint punt = vlak->mapFromGlobal(scherm);
        if (!vlak->rect().contains(punt))
            continue;
        rij = g.grid->indexAt(punt).row();
        return &g;
    }
    rij = -1;
    return nullptr;
}

void ClsIdleOpbouwen::verbergPopups()
{
    if (m_samenvatting && m_samenvatting->isVisible())
        m_samenvatting->hide();
    if (m_hint && m_hint->isVisible())
        m_hint->hide();
    // Resetting the state along with the pop-ups makes the next Ctrl press start afresh. If the
    // separate-window flag stayed set, zweven would return early on every later pass.
    m_zweefVensterApart = false;
    m_vorigeCtrlStand = false;
    m_vorigeMuispositie = {};
}

void ClsIdleOpbouwen::IdleOpbouwen()
{
    // 1. An update found is offered once, when no question is up.
    if (UpdateGevonden && !(vraagZichtbaar && vraagZichtbaar())) {
        // Cleared before the dialog opens: a dialog runs its own event loop, and an idle pass
        // during it would otherwise offer the update again.
        UpdateGevonden = false;
        if (updateDialoogTonen)
            updateDialoogTonen();
    }
    // 2. The help window's place; a minimised help window ends the pass.
    if (helpvenster && helpvenster->isVisible()) {
        if (helpvenster->isMinimized())
            return;
        const QRect r = helpvenster->frameGeometry();
        // The order is top, left, height, width. A help window at x 100, y 50, 800 wide and 600
        // high is stored as {50, 100, 600, 800}. With its top above the screen's origin the
        // previous place is kept.
        if (r.top() >= 0)
            Nsprogrammasettings::Help = {r.top(), r.left(), r.height(), r.width()};
    }
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // 3 and 4. Online matching.
    if (db != nullptr) {
        // One of the two callbacks is chosen by the setting, and it may be empty. This needs a
        // database object but not an open tree; that test follows further down.
        const auto& online = Nsinstellingen::PreferencesOnlineServicesMyHeritage.CallMyHeritageFromKestrum
            ? onlineZoekenStarten
            : onlineBerichtOpbouwen;
        if (online)
            online();
    }
    if (Nskestrum::OnlineMonitor && onlineMonitorBijwerken)
        onlineMonitorBijwerken();
    // 5 to 10.
    const Qt::KeyboardModifiers mods = toetsen ? toetsen() : Qt::NoModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    if (db == nullptr || !db->isGeopend || db->aantalPersonen() == 0) {
        verbergPopups();
        return;
    }
    // Leaves before verbergPopups can be reached, since that would hide the summary the user is
    // holding open.
    if (samenvattingVastgehouden && samenvattingVastgehouden())
        return;
    const QPoint scherm = muispositie ? muispositie() : QPoint();
    // Without Ctrl the pop-ups go away on each pass. Shift alone also leaves the grid's tooltip as
    // it was.
    if (!ctrl) {
        if (!shift)
            gridHints(scherm);
        verbergPopups();
        return;
    }
    zweven(scherm, shift);
}

void ClsIdleOpbouwen::gridHints(const QPoint& scherm)
{
    m_vorigeMuispositie = scherm;
    int rij = -1;
    const Grid* g = gridOnder(scherm, rij);
    if (g == nullptr || g->hint == Hintsoort::Geen || !g->persoon)
        return;
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    ClsDatabase* db = Nskestrum::OpenDatabase;
    QString hint;
    // A parent grid is never marked, so its hints always follow the row. In a marked partner or
    // child grid both texts stay empty.
    const bool gemarkeerd = view != nullptr
        && ((g->hint == Hintsoort::Partner && view->persoon.vlag(ClsPersoonRecord::Partnerloos))
            || (g->hint == Hintsoort::Kind && view->persoon.vlag(ClsPersoonRecord::Kinderloos)));
    QString lang;
    if (!gemarkeerd) {
        // Three outcomes: no person for the row, such as rij -1 below the last one, gives "4"
        // without a tooltip; a person gives the tooltip and "3"; id 0 gives neither. The digits
        // are strings in the form StatusbeeldVoorHint reads.
        const std::optional<uint32_t> id = rij < 0 ? std::nullopt : g->persoon(rij);
        if (!id) {
            lang = u"4"_s;
        } else if (*id != 0 && db != nullptr) {
            hint = Vertaal(u"Gebruik rechtermuisknop voor het aanpassen / verwijderen van de koppeling met "_s)
                + db->naamTekst(db->leesPersoon(*id), 3, false);
            lang = u"3"_s;
        }
    }
    // Set even when empty, so that the text of a row visited earlier does not linger.
    g->grid->setToolTip(hint);
    g->grid->setStatusTip(lang);
}

void ClsIdleOpbouwen::zweven(const QPoint& scherm, bool shift)
{
    // The first pass with Ctrl down forgets the old position, so a summary can appear although the
    // mouse has not moved since the last one.
    if (!m_vorigeCtrlStand)
        m_vorigeMuispositie = {};
    m_vorigeCtrlStand = true;
    // A mouse at rest needs no new pop-up, unless Shift has just been added: then the same
    // position goes on, to switch from the pop-up to the separate window.
    if (scherm == m_vorigeMuispositie && (m_zweefVensterApart || !shift))
        return;
    // Once the separate window has been asked for, moving the mouse changes nothing until
    // verbergPopups clears the flag, as happens when Ctrl is released.
    if (m_zweefVensterApart)
        return;
    m_zweefVensterApart = shift;
    m_vorigeMuispositie = scherm;

    int rij = -1;
    const Grid* g = gridOnder(scherm, rij);
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (g == nullptr || rij < 0 || db == nullptr) {
        verbergPopups();
        return;
    }
    // Keeps the pop-up off the point under the mouse: at (400, 300) it is placed at (410, 310).
    const QPoint plek = scherm + QPoint(10, 10);
    if (g->groep) {
        const std::optional<ClsGroepRecord> groep = g->groep(rij);
        if (!groep) {
            verbergPopups();
            return;
        }
        if (m_hint)
            m_hint->Toon(plek.x(), plek.y(), {this, [this] { IdleOpbouwen(); }}, GroepDefinitie(*db, *groep));
        return;
    }
    const std::optional<uint32_t> persoon = g->persoon ? g->persoon(rij) : std::nullopt;
    if (!persoon || *persoon == 0) {
        verbergPopups();
        return;
    }
    // Without an installed samenvattingsvenster, Ctrl with Shift falls through to the ordinary
    // pop-up. When there is one, the pop-up is hidden so that the two do not show the same person
    // together.
    if (m_zweefVensterApart && samenvattingsvenster) {
        if (TFrmSamenvatting* apart = samenvattingsvenster())
            apart->ToonSamenvatting(plek.x(), plek.y(), *persoon, true);
        if (m_samenvatting)
            m_samenvatting->hide();
    } else if (m_samenvatting) {
        m_samenvatting->ToonSamenvattingStandaard(plek.x(), plek.y(), *persoon);
    }
}

// A condition tied to a person is preceded by that person's name and a colon; other conditions
// stand alone. A group with two conditions gives three lines, one without conditions just its
// name.
QString ClsIdleOpbouwen::GroepDefinitie(ClsDatabase& db, const ClsGroepRecord& groep)
{
    QString tekst = db.groepteksten.geefTekst(groep.NaamId) + u"\r\n"_s;
    for (const ClsConditieRecord& conditie : db.groepLijstQuery(groep.Id)) {
        if (conditie.Soort == ClsConditieRecord::Persoonconditie)
            tekst += db.persoonWeergavenaam(db.leesPersoon(uint32_t(conditie.PersoonId)), false, false) + u": "_s;
        tekst += ConditieBeschrijving(conditie) + u"\r\n"_s;
    }
    return tekst;
}

void ClsIdleOpbouwen::HintsBijwerken(QObject& venster)
{
    // These must equal the widgets' object names exactly. A widget that is renamed without
    // changing this list loses its cursor silently, because findChildren then returns an empty
    // list. Several widgets may share a name, and all of them are treated.
    static const char* const MetCursor[] = {
        "_DIV", "_DIVSPOK", "_DIVREG", "ButKleur", "pnlGroep", "ControlBar1", "GrdFeit", "GrdGetuigen",
        "pnlGeboorteGetuigen", "pnlHuwelijkGetuigen", "lblHuwelijk", "GrdHuwGetuigen", "pnlOverlijdenGetuigen",
        "GrdOvlGetuigen", "ButInstellingen", "ButtonPersoonNieuw", "ButtonPersoonVerwijder", "ButHelp",
        "ButGotoVader", "ButtonTonenRapporten", "ButGotoMoeder", "ButGotoPartner", "ButGotoKind", "ButGotoGezin",
        "ButtonBestandNieuw", "ButtonBestandOpen", "ButPrev", "ButHome", "ButNext", "ButtonTonenPersonenlijst",
        "ButtonTonenGroepen", "ButZoek", "ButtonTonenVerwantschap", "ButtonTonenKalender", "pagTabPersoon", "_SEX",
        "LblNaam", "LblGeboorte", "LblOverlijden", "LblGedoopt", "LblBegraven", "Foto", "ButVeiligheidskopie",
        "ButtonPersoonRapportenVoorgeslachtTekst", "ButtonPersoonRapportenVoorgeslachtGrafisch",
        "ButtonPersoonRapportenPersoonskaart", "ButtonPersoonRapportenNageslachtTekst",
        "ButtonPersoonRapportenNageslachtGrafisch", "GrdLevensloop", "GrdVerwanten", "GrdVerwantenLeft",
        "GrdVerwantenRight", "GrdGroepPersonen", "GrdOuder", "GrdPartner", "GrdKind", "GrdGroep",
        "PanelPersonenOuders", "PanelPersonenPartners", "PanelPersonenKinderen"};
    // Read once per call, so after the setting changes this function has to run again. With hints
    // off, unsetCursor gives the widget back its parent's cursor.
    const bool aan = Nsinstellingen::PreferencesScreenMain.ShowHint;
    const auto zetCursor = [aan](QWidget* w) {
        if (aan)
            w->setCursor(Qt::WhatsThisCursor);
        else
            w->unsetCursor();
    };
    for (const char* naam : MetCursor)
        for (QWidget* w : venster.findChildren<QWidget*>(QString::fromLatin1(naam)))
            zetCursor(w);

    const auto& paden = Nsinstellingen::PreferencesReportPath;
    const std::array<std::pair<ActieId, QString>, 5> rapporten{{
        {ActieId::ActPersoonRapportenVoorgeslachtTekst, paden.TextAncestor},
        {ActieId::ActPersoonRapportenPersoonskaart, paden.TextTreeRoot},
        {ActieId::ActPersoonRapportenNageslachtTekst, paden.TextDecendant},
        {ActieId::ActPersoonRapportenVoorgeslachtGrafisch, paden.GraphicAncestor},
        {ActieId::ActPersoonRapportenNageslachtGrafisch, paden.GraphicDecendant},
    }};
    // Each report action takes its tooltip from the template now set for it, so a changed template
    // shows after the next call. An action marked as unavailable keeps the status tip it already
    // has.
    for (const auto& [id, sjabloon] : rapporten)
        for (QAction* actie : venster.findChildren<QAction*>(Actienaam(id))) {
            actie->setToolTip(ClsInstellingenToepassen::Rapportnaam(sjabloon));
            if (!actie->property(NietBeschikbaarEigenschap).toBool())
                actie->setStatusTip(u"3"_s);
        }
    for (QWidget* w : venster.findChildren<QWidget*>(u"pagTabPersoon"_s))
        w->setToolTip(Vertaal(u"Gebruik rechtermuisknop voor bladwijzermenu"_s));
    for (QWidget* w : venster.findChildren<QWidget*>(u"StatusBar"_s))
        w->setToolTip(Vertaal(u"Gebruik rechtermuisknop om naar eerder geselecteerde persoon te gaan"_s));
}

// Tells a picture number from ordinary text: "3" gives 3, while "12" is out of range and a
// sentence fails the conversion, so both give -1.
int ClsIdleOpbouwen::StatusbeeldVoorHint(const QString& langeHint)
{
    if (!Nsinstellingen::PreferencesScreenMain.ShowHint || langeHint.isEmpty())
        return -1;
    bool getal = false;
    const int beeld = langeHint.toInt(&getal);
    return getal && beeld >= 0 && beeld <= 9 ? beeld : -1;
}
