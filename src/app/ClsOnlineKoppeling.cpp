/*
 * Ties the online search to the main window: search events, idle steps, button clicks and mouse
 * hover all end in refreshes of the tab, the family panels and the tab picture. The constructor
 * hands the search a set of callbacks and hooks the same object into the idle builder. From then
 * on IdleStap drives the work, noticing a change of tree, starting or stopping the search and
 * refreshing when another person is shown. The open tree, the shown person and the online mode are
 * globals that may be absent or change between calls, so methods check them anew.
 */
#include "app/ClsOnlineKoppeling.h"

#include "app/ActieId.h"
#include "app/ClsIdleOpbouwen.h"
#include "app/TFrmPersoon.h"
#include "database/ClsDatabase.h"
#include "online/ClsOnlineZoeken.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/base/TFrmHint.h"
#include "ui/online/ClsOnlineTab.h"
#include "ui/online/TFrmMyHeritageMonitor.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

ClsOnlineKoppeling::ClsOnlineKoppeling(TFrmPersoon& venster)
    : QObject(&venster), m_venster(venster), m_zoeken(std::make_unique<ClsOnlineZoeken>())
{
    setObjectName(u"OnlineKoppeling"_s);
    // The main window owns the monitor as its child. The QPointer turns null if the window deletes
    // it first, which is why later uses test it.
    m_monitor = new TFrmMyHeritageMonitor(&venster);
    m_monitor->hide();

    // The callbacks capture this object, which also owns the search, so the search is not meant to
    // be kept beyond the life of this object.
    ClsOnlineZoeken::Aanroepen aanroepen;
    aanroepen.weergaveBijwerken = [this](uint32_t persoonId) { OnlineWeergaveBijwerken(persoonId); };
    aanroepen.huidigePersoonTonen = [this] { OnlineMatchDetails(); };
    aanroepen.alleenLezen = [] { return AlleenLezenModus; };
    aanroepen.bezig = [] { return Nskestrum::Closing; };
    aanroepen.monitorLog = [this](const QString& tekst, bool metTijd) {
        if (m_monitor)
            m_monitor->Log(tekst, metTijd);
    };
    m_zoeken->zetAanroepen(std::move(aanroepen));

    // Without the page or its layout no tab is made and m_tab stays null; OnlineMatchDetails and
    // the event filter then do nothing for it, while the search and idle steps work on.
    if (QWidget* pagina = venster.Plaats(Deelplaats::TabOnlineInformatie); pagina && pagina->layout()) {
        m_tab = new ClsOnlineTab(pagina);
        ClsFormulierbouwer::inHouder(pagina, m_tab);
        m_tab->PlaatsIndicator(venster._NAMEPREF);
        m_tab->ButOnlineResult->installEventFilter(this);
        connect(m_tab->ButVeltaMatch, &QToolButton::clicked, this, [this] {
            ClsDatabase* db = Nskestrum::OpenDatabase;
            if (db == nullptr || !db->isGeopend || Nskestrum::PersonView == nullptr)
                return;
            // With Shift the queue works out the reason itself, and queues nothing when none applies.
            const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
            db->werkAfgeleideGegevensBij(Nskestrum::PersonView->persoon.Id, shift ? 1 : 6, 0, false);
            OnlineMatchDetails();
        });
        m_tab->ButOnlineResult->bijKlik = [this] {
            ClsDatabase* db = Nskestrum::OpenDatabase;
            if (db == nullptr || !db->isGeopend || Nskestrum::PersonView == nullptr)
                return;
            const ClsPersoonRecord& p = Nskestrum::PersonView->persoon;
            // A search that ended in an error takes precedence: the person is handed in again,
            // even if older matches are stored. Only without that flag are the matches used, and
            // with neither a click just refreshes the page.
            if (p.vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout))
                db->persoonGewijzigd(p.Id, 6, true);
            else if (Nskestrum::PersonView->onlineMatch.Count() > 0)
                db->onlineZoekUrl(Nskestrum::PersonView->onlineMatch);
            OnlineMatchDetails();
        };
    }

    // The command is always registered, but the switch is tested at each click, so changing the
    // test settings takes effect without registering it again.
    venster.ZetOpdracht(ActieId::ActTonenMyHeritageMonitor, [this] {
        if (Nskestrum::OnlineMonitor && m_monitor) {
            m_monitor->show();
            m_monitor->raise();
        }
    });
    // The idle builder is looked up among the window's children, so it must exist before this
    // object is constructed; otherwise none of these hooks is set and IdleStap is not called from
    // there.
    if (auto* idle = venster.findChild<ClsIdleOpbouwen*>()) {
        idle->onlineZoekenStarten = [this] { IdleStap(); };
        idle->onlineBerichtOpbouwen = [this] { IdleStap(); };
        idle->onlineMonitorBijwerken = [this] {
            if (m_monitor && m_monitor->isVisible())
                m_monitor->ToonStatus(m_zoeken->MonitorGegevens());
        };
    }
}

// Defined here because the unique_ptr needs the full type of ClsOnlineZoeken to delete it, and the
// header only declares that class.
ClsOnlineKoppeling::~ClsOnlineKoppeling() = default;

TFrmHint* ClsOnlineKoppeling::Hint() const
{
    return m_hint;
}

bool ClsOnlineKoppeling::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (m_tab && object == m_tab->ButOnlineResult.data()) {
        if (gebeurtenis->type() == QEvent::Enter) {
            ClsDatabase* db = Nskestrum::OpenDatabase;
            // The hint appears only for an active window and a person with at least one match, so
            // moving the mouse over a window in the background shows nothing.
            if (db != nullptr && db->isGeopend && Nskestrum::PersonView != nullptr && m_venster.isActiveWindow()
                && Nskestrum::PersonView->persoon.MyHeritageMatches > 0) {
                // The hint window is made at the first need and used again after that; leaving the
                // button closes it.
                if (m_hint.isNull())
                    m_hint = new TFrmHint(&m_venster);
                const QPoint muis = QCursor::pos();
                // The offset keeps the hint clear of the mouse: at 200, 300 it opens at 210, 310.
                m_hint->Toon(muis.x() + 10, muis.y() + 10, {},
                             db->onlineZoekresultaatTekst(Nskestrum::PersonView->persoon.Id, false));
            }
        } else if (gebeurtenis->type() == QEvent::Leave && !m_hint.isNull()) {
            m_hint->close();
        }
    }
    return QObject::eventFilter(object, gebeurtenis);
}

void ClsOnlineKoppeling::IdleStap()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    // A database object that is not open counts as no tree. An idle step while it is closed
    // therefore resets m_laatsteStamboom, and opening the same object again is seen as a new tree.
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    if (db != m_laatsteStamboom) {
        // Another tree: a request cancelled at the last close no longer holds the search back.
        m_laatsteStamboom = db;
        if (db != nullptr) {
            m_zoeken->Heropenen();
            OnlineModusBepalen();
        }
    }
    if (db == nullptr)
        return;
    // The mode can become 3 while a request is still running, so each idle step ends a thread that
    // is left over.
    if (Nskestrum::OnlineMode == 3 && m_zoeken->OnlineOndersteuning().Thread() != nullptr)
        m_zoeken->Stoppen();
    if (Nsinstellingen::PreferencesOnlineServicesMyHeritage.CallMyHeritageFromKestrum)
        m_zoeken->OnlineZoekenStarten();
    else
        m_zoeken->OnlineBerichtOpbouwen();
    const uint32_t getoond = Nskestrum::PersonView ? Nskestrum::PersonView->persoon.Id : 0;
    // Idle steps come often, so the page is filled again only when the shown person's number
    // changes; 0 stands for no person.
    if (getoond != m_getoond) {
        m_getoond = getoond;
        OnlineMatchDetails();
    }
    tabAfbeeldingBijwerken();
}

void ClsOnlineKoppeling::tabAfbeeldingBijwerken()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    // Without an open tree the picture is chosen as for an empty queue with the service off, mode
    // 3.
    const int index = ClsOnlineTab::TabAfbeelding(db != nullptr ? db->onlineLijst.size() : 0,
                                                  db != nullptr ? int32_t(Nskestrum::OnlineMode) : 3);
    // Remembering the last index avoids setting the same page picture at every idle step.
    if (index == m_tabAfbeelding)
        return;
    m_tabAfbeelding = index;
    m_venster.ZetPaginaafbeelding(int(Deelplaats::TabOnlineInformatie), ClsOnlineTab::Afbeelding(index));
}

void ClsOnlineKoppeling::OnlineModusBepalen()
{
    const auto& online = Nsinstellingen::PreferencesOnlineServices;
    // Both switches must be on for 0; if either is off the result is 3, and the pause test below
    // is then passed over.
    uint32_t status = online.UseOnlineServices && online.UseMyHeritage ? 0 : 3;
    QAction* pauze = m_venster.Actie(ActieId::ActKestrumPauzeerMatches);
    // A Tag of 0 means paused. An action without that property also reads as 0, so in developer
    // mode matching starts paused.
    if (status == 0 && Nskestrum::DeveloperMode && pauze != nullptr && pauze->property("Tag").toInt() == 0)
        status = 2;
    // The mode is stored before the tree is checked, so it is right even when no tree is open. The
    // queue belongs to the tree and is adjusted only when there is one.
    Nskestrum::OnlineMode = status;
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || !db->isGeopend)
        return;
    if (status == 3) {
        m_zoeken->Stoppen();
        db->onlineActief = false;
        db->onlineLijst.clear();
    } else {
        db->onlineActief = true;
    }
}

void ClsOnlineKoppeling::OnlineWeergaveBijwerken(uint32_t persoonId)
{
    // The view holds its own copy of the person, so both the online data and the record are read
    // again before OnlineMatchDetails shows them. For another person the view stays as it is, but
    // the family rows may still need the update.
    if (Nskestrum::PersonView != nullptr && Nskestrum::PersonView->persoon.Id == persoonId) {
        Nskestrum::PersonView->LeesOnlineGegevens();
        if (ClsDatabase* db = Nskestrum::OpenDatabase; db != nullptr && db->isGeopend)
            Nskestrum::PersonView->persoon = db->leesPersoon(persoonId);
    }
    OnlineMatchDetails();
    familieBijwerken(persoonId);
    tabAfbeeldingBijwerken();
    m_venster.BijwerkenMenusEnKnoppen();
}

bool ClsOnlineKoppeling::familieBijwerken(uint32_t persoonId)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    ClsPersoonHoofdvenster* view = Nskestrum::PersonView;
    if (db == nullptr || !db->isGeopend || view == nullptr || persoonId == 0)
        return false;
    // Starts true for the main person, so the panels are refilled even if no family row holds that
    // number.
    bool getoond = view->persoon.Id == persoonId;
    const ClsPersoonRecord gelezen = db->leesPersoon(persoonId);
    // Every row of the person takes the new state; only ordinary parent, child and sibling
    // links, and any partner, make the grids refill.
    const auto bijwerken = [&](PersoonKoppelingVector& rijen, bool alleGewoon) {
        // The loop goes on after a hit because one person can fill several rows. A child row with
        // Koppelingsoort 2 gets the new record but does not cause a refill by itself; a partner
        // row with the same value does.
        for (ClsPersoonKoppeling& k : rijen) {
            if (k.Persoon.Id != persoonId)
                continue;
            k.Persoon = gelezen;
            if (!alleGewoon || k.Koppeling.Koppelingsoort == 0)
                getoond = true;
        }
    };
    bijwerken(view->partners, false);
    bijwerken(view->ouders, true);
    bijwerken(view->kinderen, true);
    bijwerken(view->broersEnZussen, true);
    if (!getoond)
        return false;
    for (const Deelplaats plaats : {Deelplaats::PanelPersonenPartners, Deelplaats::PanelPersonenKinderen,
                                    Deelplaats::PanelPersonenOuders, Deelplaats::PanelPersonenGezin})
        if (ClsVensterdeel* deel = m_venster.Deel(plaats))
            deel->Opbouwen(true);
    return true;
}

void ClsOnlineKoppeling::OnlineMatchDetails()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (!m_tab || db == nullptr || !db->isGeopend || Nskestrum::PersonView == nullptr)
        return;
    const ClsPersoonHoofdvenster& view = *Nskestrum::PersonView;
    ClsOnlineTab::Gegevens g;
    g.persoon = view.persoon;
    g.match = view.onlineMatch;
    g.recordMatches = view.aanvullingenRecordMatches;
    g.smartMatches = view.aanvullingenSmartMatches;
    g.serverStatus = int32_t(Nskestrum::OnlineMode);
    g.wachtrijPositie = db->onlineMatchTelling(view.persoon.Id);
    g.wachtrijGrootte = db->onlineLijst.size();
    // Id 0 means that the match has no prefix, so the table is not consulted and the prefix stays
    // empty.
    g.urlPrefix = g.match.UrlPrefixId() == 0 ? QString() : db->myHeritageMatchUrlPrefixen.geefTekst(g.match.UrlPrefixId());
    m_tab->OnlineMatchDetails(g);
}
