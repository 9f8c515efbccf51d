// The main window: the Family-tree menu ("Stamboom") beyond going to persons and the tree's
// properties. Text-list maintenance and search, the two file-maintenance jobs with the
// background check of the tables, the fill of excluded pairs, converting name prefixes, and
// the windows of other units (the check wizard, merging, excluded pairs) that open through
// the window's table of openers. An item whose window or service is not there stays
// disabled.

#include "app/TFrmPersoon.h"

#include "app/NsMenuTags.h"
#include "app/commands/ClsBestandsonderhoud.h"
#include "app/commands/ClsStamboomOpenen.h"
#include "app/commands/ClsStamboomSluiten.h"
#include "app/commands/ClsStamboomZoeken.h"
#include "app/commands/ClsStamboomvenster.h"
#include "app/commands/ClsTekstlijstOnderhoud.h"
#include "app/commands/ClsUitgeslotenDubbelenVullen.h"
#include "app/commands/ClsVensteropeners.h"
#include "database/ClsDatabase.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmVensters.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/TFrmZoekresultaat.h"
#include "ui/maintenance/TDlgBestandherstel.h"
#include "ui/maintenance/TFrmStamboomZoeker.h"
#include "ui/media/TFrmOnderhoud.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The window kinds of the registry that Family-tree items open.
constexpr int32_t SoortSamenvoegen = 24;

// What the commands use of the text-list upkeep window.
class Onderhoudadapter final : public ClsOnderhoudvenster {
public:
    // The adapter does not own the window; it only passes the calls of the text-list commands on
    // to it.
    explicit Onderhoudadapter(TFrmOnderhoud& venster) : m_venster(&venster) {}
    // A destroyed window counts as not visible, so the caller gets false rather than a dangling
    // pointer.
    bool isZichtbaar() const override { return m_venster && m_venster->isVisible(); }
    void zetBijschrift(const QString& tekst) override
    {
        if (m_venster)
            m_venster->setWindowTitle(tekst);
    }
    // The table argument is ignored: the window picks its content by the list number alone.
    void zetTabel(ClsBestandbasis*, int32_t lijst) override
    {
        if (m_venster)
            m_venster->zetLijst(lijst);
    }
    QString zoektekst() const override { return m_venster ? m_venster->EdtZoek->text() : QString(); }
    void zetZoektekst(const QString& tekst) override
    {
        if (m_venster)
            m_venster->EdtZoek->setText(tekst);
    }
    // The window takes a number where the interface has a bool: true becomes 1 and false becomes
    // 0.
    void laadLijst(bool opnieuw) override
    {
        if (m_venster)
            m_venster->LaadLijst(opnieuw ? 1 : 0);
    }
    // Showing a window that is already open does not bring it forward, so it is also raised and
    // activated.
    void toon() override
    {
        if (!m_venster)
            return;
        m_venster->show();
        m_venster->raise();
        m_venster->activateWindow();
    }

private:
    // Qt sets a QPointer to null when the window is destroyed. That is why the methods above test
    // it first and then do nothing or return an empty value.
    QPointer<TFrmOnderhoud> m_venster;
};

} // namespace

// The state behind the Family-tree menu, made by the first StamboommenuKoppelen and kept for later
// calls. The text-list upkeep gets a function that asks for the database at each use, so it
// follows a tree that is opened or closed later. That function and the search hold a reference to
// the window, which must outlive this struct.
struct TFrmPersoon::Stamboommenu {
    explicit Stamboommenu(TFrmPersoon& venster)
        : onderhoud(venster.Stamboomvenster()), tekstlijsten([&venster] { return venster.m_database.get(); }, {}),
          zoeken(venster)
    {
    }

    ClsBestandsonderhoud onderhoud;
    ClsTekstlijstOnderhoud tekstlijsten;
    ClsStamboomZoeken zoeken;
    // Not owned here. While it is null, the command that fills the excluded pairs is connected
    // without an action.
    ClsDubbelenvergelijker* vergelijker = nullptr;
    // An empty function means that there is no check wizard, and the menu item then gets no
    // command.
    std::function<void()> controlewizard;
    // Belongs to the upkeep window found last. The commands receive a bare pointer to it, so it
    // has to stay here between their calls.
    std::unique_ptr<Onderhoudadapter> onderhoudvenster;
    // Becomes true once the submenu is filled. StamboommenuKoppelen runs more than once, and
    // without this flag each run would add the items again.
    bool gemaakt = false;
};

// The deleter is written in this file because Stamboommenu is complete only here, and deleting
// needs the complete type.
void TFrmPersoon::StamboommenuWisser::operator()(Stamboommenu* menu) const
{
    std::default_delete<Stamboommenu>()(menu);
}

// These three accessors dereference m_stamboommenu without a test, so StamboommenuKoppelen must
// have run before they are called.
ClsBestandsonderhoud& TFrmPersoon::Bestandsonderhoud() { return m_stamboommenu->onderhoud; }
ClsTekstlijstOnderhoud& TFrmPersoon::Tekstlijstonderhoud() { return m_stamboommenu->tekstlijsten; }
ClsStamboomZoeken& TFrmPersoon::Stamboomzoeken() { return m_stamboommenu->zoeken; }

// Stores the comparer and connects the menu again, because availability is worked out only while
// connecting. The first StamboommenuKoppelen must come earlier, since the struct is dereferenced
// before the call below.
void TFrmPersoon::ZetDubbelenvergelijker(ClsDubbelenvergelijker* vergelijker)
{
    m_stamboommenu->vergelijker = vergelijker;
    StamboommenuKoppelen();
}

// Works as the setter above: an empty function withdraws the wizard, and connecting again brings
// the menu item into line.
void TFrmPersoon::ZetControlewizard(std::function<void()> wizard)
{
    m_stamboommenu->controlewizard = std::move(wizard);
    StamboommenuKoppelen();
}

// Ends the background work that belongs to the open tree: the check thread, the repair dialog with
// its job, and the preparation in the upkeep window. Does nothing when the menu was never
// connected.
void TFrmPersoon::stamboomThreadsStoppen()
{
    if (!m_stamboommenu)
        return;
    m_stamboommenu->onderhoud.ControleThreadStoppen();
    if (TDlgBestandherstel* dialoog = m_stamboommenu->onderhoud.Dialoog())
        delete dialoog;   // stops its job, which reads the tree
    if (TFrmOnderhoud* onderhoud = TFrmOnderhoud::Zoek())
        onderhoud->StopGebruikersvoorbereiding();
}

void TFrmPersoon::stamboomNaOpenen()
{
    if (!m_stamboommenu)
        return;
    // The search question of the previous tree is dropped first; after that the check of the new
    // tree starts and the windows are opened again.
    m_stamboommenu->zoeken.ZoekvraagWissen();
    m_stamboommenu->onderhoud.ControleThreadStarten();
    Vensteropeners().VenstersHeropenen();
}

// Can be called repeatedly. The struct, its hooks and the submenu's items are made once, while the
// commands are connected anew on each call so that they follow the services that are there at that
// moment.
void TFrmPersoon::StamboommenuKoppelen()
{
    if (!m_stamboommenu) {
        // The hooks below are set only in this branch. They capture the window itself and read its
        // members when they run, so they need no renewal when another tree is opened.
        m_stamboommenu.reset(new Stamboommenu(*this));
        // The jobs' steps that only the window takes.
        ClsBestandsonderhoud::Hooks& hooks = m_stamboommenu->onderhoud.hooks;
        hooks.wijzigingenBewaard = [this] { return WijzigingenBewaard(); };
        hooks.openBestand = [this](const QString& pad) { ClsStamboomOpenen(Stamboomvenster()).OpenBestand(pad, true); };
        hooks.veiligheidskopieMaken = [this](const QString& archief) {
            ClsStamboomSluiten(Stamboomvenster()).VeiligheidskopieMaken(archief);
        };
        hooks.toonGeldigePersoon = [this] { VensterVerversen(true, 1, true); };
        hooks.verversOnderhoud = [this] {
            if (m_vensterlijst)
                m_vensterlijst->VerversOnderhoud(VensterSoort(ClsVensteropeners::Onderhoud));
        };
        m_stamboommenu->zoeken.toonResultaat = [this](const QString& titel, const ClsConditie& zoekvraag,
                                                      const std::vector<ClsPersoonRecord>& personen) {
            TFrmZoekresultaat::Toon(this, titel, zoekvraag, personen, m_vensterlijst);
        };
    }
    Stamboommenu& m = *m_stamboommenu;
    // Tested first so that a later call does not replace a finder that already serves the upkeep.
    if (!m.tekstlijsten.isBeschikbaar()) {
        m.tekstlijsten.zetVenstervinder([this](bool& nieuw) -> ClsOnderhoudvenster* {
            TFrmOnderhoud* venster = TFrmOnderhoud::ZoekOfMaak(this, nieuw);
            if (nieuw) {
                venster->Vensterlijst = m_vensterlijst;
                venster->NaWijziging = [this] { VensterVerversen(true, 1, true); };
                // The person is shown before the page is chosen, so that the page and its marriage
                // part are picked with that person already in the window.
                venster->GaNaarPersoon = [this](uint32_t persoonId, int32_t veld, bool toonHoofdvenster) {
                    // The person list's call can be empty; the page is then still chosen for the
                    // person now shown.
                    if (PersonenlijstAanroepen().toonPersoon)
                        PersonenlijstAanroepen().toonPersoon(persoonId);
                    // A negative page means that the field has no page of its own, and the current
                    // page stays.
                    if (const int32_t pagina = TFrmOnderhoud::PaginaVanVeld(veld); pagina >= 0)
                        ZetHuidigePagina(pagina);
                    // A relation field also opens its part of the marriage page.
                    if (const QString deel = TFrmOnderhoud::HuwelijkspaginaVanVeld(veld); !deel.isEmpty()) {
                        auto* huwelijk = findChild<QTabWidget*>(u"PageHuwelijk"_s);
                        if (QWidget* tab = huwelijk != nullptr ? huwelijk->findChild<QWidget*>(deel) : nullptr)
                            huwelijk->setCurrentWidget(tab);
                    }
                    if (toonHoofdvenster) {
                        raise();
                        activateWindow();
                    }
                };
                // A new window needs a new adapter, because the old one still points at the
                // earlier window or at null.
                m_stamboommenu->onderhoudvenster = std::make_unique<Onderhoudadapter>(*venster);
            }
            // Covers an upkeep window that already existed before this finder was first asked and
            // therefore has no adapter yet.
            if (!m_stamboommenu->onderhoudvenster)
                m_stamboommenu->onderhoudvenster = std::make_unique<Onderhoudadapter>(*venster);
            return m_stamboommenu->onderhoudvenster.get();
        });
    }
    // Connects a command when it is available and an empty function when it is not. Passing the
    // empty one also removes a command that an earlier call had set.
    const auto koppel = [this](ActieId actie, bool beschikbaar, std::function<void()> opdracht) {
        ZetOpdracht(actie, beschikbaar ? std::move(opdracht) : std::function<void()>());
    };

    // ---- Search.
    Actie(ActieId::ActStamboomZoeken)->setToolTip(Vertaal(u"Zoeken..."_s));
    koppel(ActieId::ActStamboomZoeken, m.zoeken.isBeschikbaar(),
           [this] { m_stamboommenu->zoeken.Zoeken(m_database.get()); });

    // ---- Text-list maintenance: "Huidige veld..." and the 24 lists of the submenu.
    if (!m.gemaakt) {
        // Set before the items are made, so this block runs once for the life of the struct.
        m.gemaakt = true;
        // Looked up by object name. If it is not found, the actions are still made and get their
        // commands; they are just not put in a menu.
        QMenu* submenu = menuBar()->findChild<QMenu*>(u"MenuStamboomOnderhoud"_s);
        QAction* huidig = maakActie(ActieId::ActStamboomOnderhoudHuidigeveld, u"Huidige veld..."_s,
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
        huidig->setProperty(ClsVertaaltabel::TagEigenschap, 0);
        if (submenu != nullptr) {
            submenu->addAction(huidig);
            submenu->addSeparator();
        }
        const auto namen = NsMenuTags::Onderhoud();
        // One index ties three things together: the action id, the tag from NsMenuTags and the
        // caption from Lijsten. Their order must stay the same, and Lijsten must have at least as
        // many entries as namen.
        for (size_t i = 0; i < namen.size(); ++i) {
            QAction* item = maakActie(Onderhoudsactie(int(i)), QString::fromUtf16(ClsTekstlijstOnderhoud::Lijsten()[i].item) + u"..."_s);
            item->setProperty(ClsVertaaltabel::TagEigenschap, namen[i].tag);
            if (submenu != nullptr)
                submenu->addAction(item);
        }
        // The captions and hints the Family-tree items carry.
        Actie(ActieId::ActStamboomBestandOpschonen)->setText(Vertaal(u"Bestandsherstel"_s));
        Actie(ActieId::ActStamboomBestandOpschonen)->setToolTip(Vertaal(u"Bestand opschonen"_s));
        Actie(ActieId::ActStamboomBestandscontroleEnReparatie)->setText(Vertaal(u"Bestandscontrole en -reparatie"_s));
        Actie(ActieId::ActStamboomSamenvoegen)->setText(Vertaal(u"Samenvoegen..."_s));
        Actie(ActieId::ActStamboomSamenvoegen)->setToolTip(Vertaal(u"Samenvoegen..."_s));
    }
    const bool onderhoudBeschikbaar = m.tekstlijsten.isBeschikbaar();
    // Kept in a member because BijwerkenMenusEnKnoppen sets the same submenu again later and
    // combines this value with whether the tree has persons.
    m_tekstlijstenBeschikbaar = onderhoudBeschikbaar;
    if (QMenu* submenu = menuBar()->findChild<QMenu*>(u"MenuStamboomOnderhoud"_s))
        submenu->setEnabled(onderhoudBeschikbaar);
    koppel(ActieId::ActStamboomOnderhoudHuidigeveld, onderhoudBeschikbaar, [this] {
        // The focus can be in another window or nowhere when the command runs. The field that
        // VeldEnter recorded last then stands in for it.
        QWidget* veld = QApplication::focusWidget();
        if (veld == nullptr || veld->window() != this)
            veld = m_actiefVeld;
        m_stamboommenu->tekstlijsten.HuidigeVeld(veld, 0);
    });
    const auto onderhoud = NsMenuTags::Onderhoud();
    // Each command captures its own tag by value, since the local array is gone by the time the
    // user picks an item.
    for (size_t i = 0; i < onderhoud.size(); ++i)
        koppel(Onderhoudsactie(int(i)), onderhoudBeschikbaar,
               [this, tag = onderhoud[i].tag] { m_stamboommenu->tekstlijsten.Item(tag); });
    Vensteropeners().zetOpener(ClsVensteropeners::Onderhoud,
                               onderhoudBeschikbaar ? ClsVensteropeners::Opener([this] { m_stamboommenu->tekstlijsten.Item(std::nullopt); })
                                                    : ClsVensteropeners::Opener());

    // ---- Checks and merging: windows of other units.
    koppel(ActieId::ActStamboomControleerGegevens, bool(m.controlewizard), [this] {
        ClsLog::Instantie().Actie(u"Stamboom -> Controleer gegevens"_s);
        m_stamboommenu->controlewizard();
    });
    koppel(ActieId::ActStamboomSamenvoegen, Vensteropeners().heeftOpener(SoortSamenvoegen), [this] {
        ClsLog::Instantie().Actie(u"Stamboom -> Samenvoegen"_s);
        Vensteropeners().open(SoortSamenvoegen);
    });
    koppel(ActieId::ActStamboomUitgeslotenDubbelen, Vensteropeners().heeftOpener(ClsVensteropeners::UitgeslotenDubbelen), [this] {
        ClsLog::Instantie().Actie(u"Stamboom -> Uitgesloten dubbelen"_s);
        Vensteropeners().open(ClsVensteropeners::UitgeslotenDubbelen);
    });
    koppel(ActieId::ActStamboomLijstUitgeslotenDubbelenVullen, m.vergelijker != nullptr, [this] {
        // Tested again at the moment of use: the tree or the comparer can have gone since the
        // command was connected.
        if (!m_database || m_stamboommenu->vergelijker == nullptr)
            return;
        // Without a shown person the id is 0.
        const uint32_t getoond = m_view ? m_view->persoon.Id : 0;
        ClsUitgeslotenDubbelenVullen(*m_stamboommenu->vergelijker, Nskestrum::LayoutIniPath())
            .Vullen(*m_database, getoond, [this] { VensterVerversen(true, 1, true); });
    });

    // ---- File maintenance.
    koppel(ActieId::ActStamboomBestandOpschonen, true, [this] {
        ClsLog::Instantie().Actie(u"Stamboom -> Bestandopschonen"_s);
        // The two file jobs share this method and differ in its first argument: true here, false
        // for check and repair. The menu states are worked out again afterwards, as the job may
        // have changed the tree.
        m_stamboommenu->onderhoud.ControleerBestandStatus(true, false);
        BijwerkenMenusEnKnoppen();
    });
    koppel(ActieId::ActStamboomBestandscontroleEnReparatie, TDlgBestandherstel::Reparatiebeschikbaar, [this] {
        ClsLog::Instantie().Actie(u"Stamboom -> Bestandsontrole en -reparatie"_s);
        m_stamboommenu->onderhoud.ControleerBestandStatus(false, false);
        BijwerkenMenusEnKnoppen();
    });

    // ---- The tree finder: a tool window of its own, which opens what the user picks.
    koppel(ActieId::ActBestandZoekKestrumBestanden, true, [this] {
        ClsLog::Instantie().Actie(u"Bestand -> Zoek Kestrum-bestanden"_s);
        // Each use of the command makes another finder window. Its callback builds a short-lived
        // opener for the path that was picked.
        auto* zoeker = new TFrmStamboomZoeker(this, [this](const QString& pad) {
            ClsStamboomOpenen(Stamboomvenster()).OpenBestand(pad, true);
        });
        zoeker->Vensterlijst = m_vensterlijst.data();
        zoeker->show();
    });

    // ---- Name prefixes.
    koppel(ActieId::ActStamboomTussenvoegselsConverteren, true, [this] {
        ClsLog::Instantie().Actie(u"Stamboom -> Tussenvoegsels converteren"_s);
        if (!m_database)
            return;
        const int8_t antwoord =
            AskRememberedQuestion(8, Vertaal(u"Tussenvoegsels converteren? Dit kan niet ongedaan gemaakt worden."_s));
        // Only the answers 1 and 6 continue. Any other value leaves the tree as it was, which
        // matters because the conversion cannot be undone.
        if (antwoord != 1 && antwoord != 6)
            return;
        {
        // Puts the window's enabled state back at the end of this block, also when the conversion
        // throws. It keeps the earlier state instead of assuming true, and it is filled before
        // setEnabled(false) changes that state.
        struct Terugzetten {
            QWidget& venster;
            bool actief;
            ~Terugzetten() { venster.setEnabled(actief); }
        } terugzetten{*this, isEnabled()};
        // A disabled window takes no input, so the user cannot edit fields while the prefixes are
        // being converted.
        setEnabled(false);
        m_database->converteerTussenvoegsels();
        }
        // Stands outside the block on purpose: the window is enabled again before it is rebuilt.
        VensterVerversen(false, 1, true);
    });
}
