// The main window: the parts other units make (the pages, the person and witness panels,
// the bookmarks, the reference person, the web searches, the commands of the File and
// Person menus and the windows of the View menu) are made and hooked in here, so that the
// window's own files keep only the few calls its build, open and close paths make.

#include "app/TFrmPersoon.h"
#include "app/ControlesKoppelen.h"

#include "app/ClsBladwijzerTabbalk.h"
#include "app/ClsOnlineKoppeling.h"
#include "app/ClsBladwijzers.h"
#include "app/ClsIdleOpbouwen.h"
#include "app/ClsReferentiepersoon.h"
#include "app/ClsWebzoeken.h"
#include "app/NsAutoAanvullen.h"
#include "app/NsMenuTags.h"
#include "app/NsStamboomEigenschappen.h"
#include "app/commands/ClsBestandsmenu.h"
#include "app/commands/ClsExtramenu.h"
#include "app/commands/ClsBestandsonderhoud.h"
#include "app/commands/ClsOpslaanAls.h"
#include "app/commands/ClsPersoonVerwijderen.h"
#include "app/commands/ClsRecenteBestanden.h"
#include "app/commands/ClsStamboomOpenen.h"
#include "app/commands/ClsStamboomSluiten.h"
#include "app/commands/ClsStamboomvenster.h"
#include "app/commands/ClsTonenmenu.h"
#include "app/commands/ClsVensteropeners.h"
#include "app/commands/NsBestandskeuzevensters.h"
#include "app/tabs/ClsBetrokkenenpaneel.h"
#include "app/tabs/ClsFamiliebewerkingen.h"
#include "app/tabs/ClsFeitCommandos.h"
#include "app/tabs/ClsGezinpaneel.h"
#include "app/tabs/ClsKinderenpaneel.h"
#include "app/tabs/ClsKoppeldialoog.h"
#include "app/tabs/ClsOuderpaneel.h"
#include "app/tabs/ClsPaginaDiversen.h"
#include "app/tabs/ClsPaginaFeiten.h"
#include "app/tabs/ClsPaginaGeboorte.h"
#include "app/tabs/ClsPaginaGroepen.h"
#include "app/tabs/ClsPaginaVerwanten.h"
#include "app/tabs/ClsPartnerpaneel.h"
#include "app/tabs/ClsPersoonpaneel.h"
#include "app/tabs/ClsStatusbalkTeksten.h"
#include "app/tabs/ClsTabKoppelingen.h"
#include "app/tabs/ClsTabOverlijden.h"
#include "app/tabs/ClsTabPersHuwelijk.h"
#include "app/tabs/ClsTabPersoon.h"
#include "database/ClsDatabase.h"
#include "store/ClsDataHistorie.h"
#include "online/ClsOnlineZoeken.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/database/TDlgNieuwBestand.h"
#include "ui/base/ClsSplitterpassing.h"
#include "ui/base/TFrmHint.h"
#include "ui/base/TFrmVensters.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/lists/NsLijsticonen.h"
#include "ui/kinship/TFrmVerwantschap.h"
#include "ui/media/TFrmAantekening.h"
#include "ui/lists/TFrmKalender.h"
#include "ui/lists/TFrmPersonenlijst.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/media/TDlgMateriaalNietInVoorkeurLokatie.h"
#include "ui/media/TFrmMateriaal.h"
#include "ui/media/TFrmViewerFoto.h"
#include "ui/person/TFrmKoppelen.h"
#include "ui/reports/TFrmPreview.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QPrinter>
#include <QPrintDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QApplication>
#include <QFileInfo>
#include <QFileDialog>
#include <QKeyEvent>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The add-or-link dialog, made for each request on the tree open at that moment.
class ClsKoppelvensterPerVerzoek final : public ClsKoppeldialoog {
public:
    // Keeps only the owner. The dialog itself is made in Toon, so this object can live as long as
    // the window's parts.
    explicit ClsKoppelvensterPerVerzoek(QObject* eigenaar) : m_eigenaar(eigenaar) {}
    int Toon(ClsPersoonNieuw& verzoek, int helpContext) override
    {
        // The dialog lives on the stack and is gone when Toon returns, so nothing typed or chosen
        // in one request is still there in the next.
        TFrmKoppelen dialoog(m_eigenaar);
        return ClsKoppelvenster(dialoog).Toon(verzoek, helpContext);
    }

private:
    QObject* m_eigenaar;
};

// A key released in a field with a completion table completes its text, unless the key
// only moves or deletes.
class ClsAanvulfilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        // The release is used and not the press, because by then the field already holds the typed
        // character and the completion can work on the whole text. While the window is being built
        // no field is completed.
        if (gebeurtenis->type() == QEvent::KeyRelease && !VensterWordtOpgebouwd) {
            auto* veld = qobject_cast<QWidget*>(object);
            // The static cast holds because the event type was tested as KeyRelease just above; do
            // not move this test out of that block.
            if (veld != nullptr && NsAutoAanvullen::ToetsVraagtAanvulling(*static_cast<QKeyEvent*>(gebeurtenis)))
                NsAutoAanvullen::AanvullenVoorVeld(veld);
        }
        // The event is passed on in every case, so the field still handles the key itself.
        return QObject::eventFilter(object, gebeurtenis);
    }
};

// Runs a step when a watched field takes the focus.
class ClsFocusfilter final : public QObject {
public:
    // The owner becomes the Qt parent and frees the filter, so the code that installs it need not
    // keep it.
    ClsFocusfilter(QObject* eigenaar, std::function<void()> stap) : QObject(eigenaar), m_stap(std::move(stap)) {}

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        // An event filter sees the event before the field does, so the step runs before the field
        // has handled its own focus change.
        if (gebeurtenis->type() == QEvent::FocusIn)
            m_stap();
        return QObject::eventFilter(object, gebeurtenis);
    }

private:
    std::function<void()> m_stap;
};

// The kinds of the window registry whose windows the View menu opens.
constexpr int32_t SoortPersonenlijst = int32_t(TFrmPersonenlijst::Vensterlijstsoort);
constexpr int32_t SoortKalender = int32_t(TFrmKalender::Vensterlijstsoort);

// The tab of a page takes the caption its content gives.
void paginakop(QTabWidget& paginas, const ClsPagina& pagina)
{
    // The page's parent widget is what the tab widget knows, so the search goes by that parent. A
    // page that is in no tab gives -1 and is passed over, and an empty title leaves the caption
    // that the tab already has.
    const int index = paginas.indexOf(pagina.parentWidget());
    if (index >= 0 && !pagina.Titel().isEmpty())
        paginas.setTabText(index, pagina.Titel());
}

} // namespace

// What the open, close and save commands use of the window.
class TFrmPersoon::Boomvenster final : public ClsStamboomvenster {
public:
    // Holds a reference to the window. The object is a member of the window's own parts, so it
    // does not outlive the window.
    explicit Boomvenster(TFrmPersoon& venster) : m_venster(venster) {}

    ClsHoofdvensterToegang& Hoofdvenster() override { return m_venster; }
    // The window stays the owner. The pointer is null when no tree is open, and one fetched
    // earlier must not be used after ZetDatabase, which destroys the old database.
    ClsDatabase* Database() override { return m_venster.m_database.get(); }
    void ZetDatabase(std::unique_ptr<ClsDatabase> database) override
    {
        // The global pointer is cleared first, because the assignment below destroys the old
        // database and would leave it dangling. It is cleared only when it points at this window's
        // database; a pointer to another one stays as it is.
        if (Nskestrum::OpenDatabase == m_venster.m_database.get())
            Nskestrum::OpenDatabase = nullptr;
        // Qt warns when removePaths gets an empty list, hence the test. The old tree's file has to
        // leave the watcher before the new one is added, or changes to a closed file would still
        // be reported.
        if (!m_venster.m_wachter->files().isEmpty())
            m_venster.m_wachter->removePaths(m_venster.m_wachter->files());
        // Moving in the new database destroys the previous one. A null pointer is how a tree is
        // closed: the global then stays null and no file is watched.
        m_venster.m_database = std::move(database);
        if (m_venster.m_database) {
            Nskestrum::OpenDatabase = m_venster.m_database.get();
            m_venster.m_wachter->addPath(m_venster.m_database->stamboompad());
        }
    }
    void StopWerkthreads() override;
    void StopControlethread() override { m_venster.Bestandsonderhoud().ControleThreadStoppen(); }
    void SluitGereedschapvensters() override;
    void VensterLeegmaken() override { m_venster.VensterLeegmaken(); }
    void NaOpenenTonen(const QString& naam) override;
    void NaOpenenStarten() override { m_venster.stamboomNaOpenen(); }
    void ToonHtmlBestand(const QString& pad) override
    {
        // A new viewer for each file; it frees itself when closed.
        auto* viewer = new TFrmPreview(&m_venster);
        viewer->Vensterlijst = m_venster.m_vensterlijst.data();
        // The file type is the part after the last dot in lower case, so "Lijst.v2.HTML" is passed
        // as "html".
        viewer->ToonBestand(pad, QFileInfo(pad).suffix().toLower(), 0, false, false);
        viewer->show();
    }
    bool KiesVeiligheidskopieDoel(const QString& archief, QString& doel, QString& materiaalmap, bool& boomTerugzetten,
                                  bool& materiaalTerugzetten) override
    {
        (void)archief;
        // The target and the material folder go in as proposals for the dialog and come back as
        // the user's choice through the same two references.
        const auto dialoog = NsBestandskeuzevensters::MaakTerugzetvenster(&m_venster, doel, materiaalmap);
        ClsBestandskeuze keuze;
        // On cancel the method returns before the four assignments below, so the caller must look
        // at the result before using the two switches.
        if (!NsBestandskeuzevensters::Toon(*dialoog, keuze))
            return false;
        doel = keuze.stamboombestand;
        materiaalmap = keuze.materiaalmap;
        boomTerugzetten = keuze.stamboom;
        materiaalTerugzetten = keuze.materiaal;
        return true;
    }

private:
    TFrmPersoon& m_venster;
};

// The parts that are not pages or panels of their own, and plain pointers to those that
// are (m_delen owns them).
struct TFrmPersoon::Onderdelen {
    // Members are built in the order of their declaration, not of this list. The family commands
    // take a reference to the link dialog, so koppeldialoog must stay declared before familie. The
    // window reference is the last member, so in() cannot be used while this constructor is still
    // building the others.
    explicit Onderdelen(TFrmPersoon& eigenaar)
        : boomvenster(eigenaar), koppeldialoog(&eigenaar), familie(eigenaar, koppeldialoog), venster(eigenaar)
    {
    }

    Boomvenster boomvenster;
    ClsKoppelvensterPerVerzoek koppeldialoog;
    ClsFamiliebewerkingen familie;
    // The relation and death pages place these panels inside themselves; declared before
    // nothing that uses them, they go last.
    std::unique_ptr<ClsBetrokkenenpaneel> getuigenRelatie;
    std::unique_ptr<ClsBetrokkenenpaneel> getuigenOverlijden;
    ClsVensteropeners openers;
    // The File and View menus are made from boomvenster and openers. They are declared after those
    // two, so that they are destroyed before the objects they were given.
    std::unique_ptr<ClsBestandsmenu> bestandsmenu;
    std::unique_ptr<ClsTonenmenu> tonenmenu;

    ClsBladwijzers* bladwijzers = nullptr;
    ClsReferentiepersoon* referentie = nullptr;
    ClsWebzoeken* webzoeken = nullptr;
    // The menus are Qt children of the window, which frees them; deleting them here as well would
    // free them twice. They stay null until delenMaken has come to them.
    QMenu* pupTabPerson = nullptr;
    QMenu* pupReferentie = nullptr;
    QMenu* pupBestandenlijst = nullptr;

    // The parts in their places, looked up each time: ZetDeel may have replaced one.
    template <typename Deel>
    Deel* in(Deelplaats plaats) const
    {
        // The cast gives null both when the place is empty and when it holds a part of another
        // type, so callers test the result before using it.
        return dynamic_cast<Deel*>(venster.Deel(plaats));
    }
    ClsTabPersoon* tabPersoon() const { return in<ClsTabPersoon>(Deelplaats::TabPersoon); }
    ClsTabPersHuwelijk* relatie() const { return in<ClsTabPersHuwelijk>(Deelplaats::TabPersHuwelijk); }
    ClsPaginaFeiten* feiten() const { return in<ClsPaginaFeiten>(Deelplaats::TabFeit); }
    ClsPaginaVerwanten* verwanten() const { return in<ClsPaginaVerwanten>(Deelplaats::TabSheet1); }
    ClsPaginaGroepen* groepen() const { return in<ClsPaginaGroepen>(Deelplaats::TabGroep); }
    ClsOuderpaneel* ouders() const { return in<ClsOuderpaneel>(Deelplaats::PanelPersonenOuders); }
    ClsKinderenpaneel* kinderen() const { return in<ClsKinderenpaneel>(Deelplaats::PanelPersonenKinderen); }
    // The pages whose tab caption follows their content.
    std::vector<ClsPagina*> paginas() const
    {
        // A place whose part is not a ClsPagina is left out, so the list can be shorter than the
        // five places. The relation page is not among them: delenNaOpbouwen sets its caption from
        // Tabtekst.
        std::vector<ClsPagina*> uit;
        for (const Deelplaats plaats : {Deelplaats::TabGeboorte, Deelplaats::TabFeit, Deelplaats::TabSheet1,
                                        Deelplaats::TabGroep, Deelplaats::TabDiversen})
            if (auto* pagina = in<ClsPagina>(plaats))
                uit.push_back(pagina);
        return uit;
    }

    TFrmPersoon& venster;
};

void TFrmPersoon::OnderdelenWisser::operator()(Onderdelen* onderdelen) const
{
    // Here, where the parts are a complete type; the window's own files only name them.
    std::default_delete<Onderdelen>()(onderdelen);
}

void TFrmPersoon::Boomvenster::StopWerkthreads()
{
    // The window's own threads are stopped first and do not depend on the parts, so this also
    // works before delenMaken has run. The relatives and groups pages are then looked up in their
    // places, and one that is absent is skipped.
    m_venster.stamboomThreadsStoppen();
    if (!m_venster.m_onderdelen)
        return;
    if (ClsPaginaVerwanten* verwanten = m_venster.m_onderdelen->verwanten())
        verwanten->StopVerwanten();
    if (ClsPaginaGroepen* groepen = m_venster.m_onderdelen->groepen())
        groepen->StopGroepPersonen();
}

void TFrmPersoon::Boomvenster::SluitGereedschapvensters()
{
    // The list windows show the tree that closes; they are made again on the next open.
    for (const ClsVensterverwijzing& record : VensterRegister.records()) {
        // The settings dialog is the program's, not the tree's.
        if (record.soort == ClsExtramenu::Instellingensoort)
            continue;
        // The cast passes over a record whose window is already gone or is no widget. The main
        // window is excluded by address, since it must survive the closing of a tree.
        if (auto* venster = qobject_cast<QWidget*>(record.venster); venster != nullptr && venster != &m_venster) {
            // The window disappears at once, while deleteLater leaves its destruction to the event
            // loop. So no window is destroyed while this loop is still walking the records.
            venster->hide();
            venster->deleteLater();
        }
    }
}

void TFrmPersoon::Boomvenster::NaOpenenTonen(const QString& naam)
{
    ClsDatabase* database = Database();
    if (database == nullptr)
        return;
    // The record of the opened tree takes the version number of the running program, whatever
    // version it held before.
    database->stamboomrecord().programmaversie = uint32_t(Nskestrum::VersionNumber);
    // The preference is stored as its opposite: NotAutoComplete true means that completion is
    // switched off, hence the negation.
    database->zetAutomatischAanvullen(!Nsprogrammasettings::Main.NotAutoComplete);
    ClsLog::Instantie().Informatie(u"Stamboom geopend: "_s + naam);
    if (m_venster.m_onderdelen && m_venster.m_onderdelen->bladwijzers)
        m_venster.m_onderdelen->bladwijzers->TabsOpbouwen();
    // The bookmarks and the reference person are put in place before the menus are updated at the
    // end, so that the menus are judged on the state of the new tree and not on that of the
    // previous one.
    m_venster.ReferentieNaOpenen();
    m_venster.zetBijschrift();
    m_venster.BijwerkenMenusEnKnoppen();
}

// Gives null before delenMaken has run, so callers that can come that early must test it.
ClsBladwijzers* TFrmPersoon::Bladwijzers() const { return m_onderdelen ? m_onderdelen->bladwijzers : nullptr; }

ClsFamiliebewerkingen* TFrmPersoon::Familiebewerkingen() const
{
    return m_onderdelen ? &m_onderdelen->familie : nullptr;
}

// Unlike Bladwijzers and Familiebewerkingen, this returns a reference without a test: it may only
// be called once delenMaken has made the parts. The same holds for Vensteropeners.
ClsStamboomvenster& TFrmPersoon::Stamboomvenster() { return m_onderdelen->boomvenster; }

ClsVensteropeners& TFrmPersoon::Vensteropeners() { return m_onderdelen->openers; }

void TFrmPersoon::PersoonVergeten(uint32_t persoonId)
{
    // Every place handled here remembers persons by id, and an id left behind would lead to a
    // person who no longer exists. A new part that keeps person ids should be cleared here too.
    ReferentieVergeten(persoonId);
    // All occurrences are removed, since a person can be visited more than once: the stack 5, 8, 5
    // becomes just 8 when person 5 is forgotten.
    std::erase(TerugStapel, persoonId);
    std::erase(VooruitStapel, persoonId);
    if (m_onderdelen && m_onderdelen->bladwijzers)
        m_onderdelen->bladwijzers->PersoonVergeten(int32_t(persoonId));
    // Comes last, because the state of menus and buttons can depend on the stacks and bookmarks
    // that were just shortened.
    BijwerkenMenusEnKnoppen();
}

void TFrmPersoon::VergeetGetoondePersoon()
{
    // The global is cleared before the view is destroyed, so that it never points at a view that
    // has been freed.
    Nskestrum::PersonView = nullptr;
    m_view.reset();
}

void TFrmPersoon::NaPersonenVerwijderd()
{
    // Without an open tree or a shown person there is nothing to refresh or replace.
    if (m_database == nullptr || !m_database->isGeopend || !m_view)
        return;
    // The id is copied out of the view, because the view is destroyed further down while its id is
    // still needed to forget the person.
    const auto getoond = uint32_t(m_view->persoonId);
    // When the shown person still exists only others were deleted, so the window stays on this
    // person and is just refreshed.
    if (getoond != 0 && m_database->zoekPersoonRecord(getoond)) {
        // Partners, children, counts and the title may all have changed.
        VensterVerversen(true, 1, true);
        return;
    }
    // The field being edited belonged to the deleted person: it goes with the view.
    VergeetGetoondePersoon();
    // The id is removed from the stacks, the bookmarks and the reference before the window goes to
    // another person, so that the navigation does not start from lists that still name the deleted
    // one.
    PersoonVergeten(getoond);
    ReferentieNaOpenen();
    // Goes to the first person in the tree: with ids 7 and 9 left that is 7. With nobody left the
    // id is 0, which stands for no person.
    GaNaarPersoon(m_database->personen.aantal() > 0 ? m_database->personen[0].Id : 0, false, true);
}

void TFrmPersoon::delenMaken()
{
    // The owner uses its own deleter, so a plain unique_ptr cannot be assigned to it and the raw
    // pointer is handed over. This comes first because the commands below reach the parts through
    // m_onderdelen. They fetch it when they run instead of keeping the local reference d.
    m_onderdelen.reset(std::make_unique<Onderdelen>(*this).release());
    Onderdelen& d = *m_onderdelen;

    // ---- The person panels (they replace the plain grids the window starts with).
    auto ouders = std::make_unique<ClsOuderpaneel>(*this, d.familie);
    auto partners = std::make_unique<ClsPartnerpaneel>(*this, d.familie);
    auto kinderen = std::make_unique<ClsKinderenpaneel>(*this, d.familie);
    auto gezin = std::make_unique<ClsGezinpaneel>(*this);
    // ZetDeel takes the panel over and the local pointer is null from here on. Later code
    // therefore asks for panels and pages through d, not through these locals.
    ZetDeel(Deelplaats::PanelPersonenOuders, std::move(ouders));
    ZetDeel(Deelplaats::PanelPersonenPartners, std::move(partners));
    ZetDeel(Deelplaats::PanelPersonenKinderen, std::move(kinderen));
    ZetDeel(Deelplaats::PanelPersonenGezin, std::move(gezin));

    // ---- The pages. The birth page has the involved-persons grid of its own.
    d.getuigenRelatie = ClsBetrokkenenpaneel::Relatie(*this, d.familie);
    // Both witness panels must exist before the relation and death pages are made, as those take
    // them by reference. They stay owned by the parts and not by the pages.
    d.getuigenOverlijden = ClsBetrokkenenpaneel::Overlijden(*this, d.familie);
    auto tabPersoon = std::make_unique<ClsTabPersoon>(*this);
    auto geboorte = std::make_unique<ClsPaginaGeboorte>(*this, d.familie, PageMain);
    auto relatie = std::make_unique<ClsTabPersHuwelijk>(*this, *d.getuigenRelatie);
    auto overlijden = std::make_unique<ClsTabOverlijden>(*this, *d.getuigenOverlijden);
    auto feiten = std::make_unique<ClsPaginaFeiten>(*this, PageMain);
    auto verwanten = std::make_unique<ClsPaginaVerwanten>(*this, PageMain);
    auto groepen = std::make_unique<ClsPaginaGroepen>(*this, PageMain);
    auto diversen = std::make_unique<ClsPaginaDiversen>(*this, PageMain);
    auto koppelingen = std::make_unique<ClsTabKoppelingen>(*this);

    // The hooks of the person and relatives pages are set while the local pointers still own the
    // pages; after the ZetDeel calls below these locals are null.
    tabPersoon->kiesBestanden = [this] {
        // Starts in the folder last used for material and falls back on the general material
        // folder when none is remembered. Both are read at each request, so a changed setting
        // counts at once.
        const QString map = Nseigenschappen::RecentMaterialFolder.isEmpty() ? Nseigenschappen::MaterialFolder
                                                                             : Nseigenschappen::RecentMaterialFolder;
        // Cancelling the file dialog gives an empty list.
        return QFileDialog::getOpenFileNames(this, Vertaal(u"Bestand koppelen"_s), map, TFrmViewerFoto::Bestandsfilter());
    };
    tabPersoon->vraagLocatie = [this] { return TDlgMateriaalNietInVoorkeurLokatie::Vraag(this); };

    // The life course of the person page takes its cell texts from the relatives part.
    tabPersoon->GrdLevensloop->zetCeltekstfunctie([this](int kolom, int rij) {
        // The view is fetched for each cell and not captured, because it is replaced when another
        // person is shown and can be null in between. The reliability preference is also read each
        // time, so a change shows when the cells are next drawn.
        return ClsPaginaVerwanten::LevensloopCeltekst(m_view.get(), kolom, rij,
                                                      Nsinstellingen::PreferencesScreenMain.ShowReliability, false);
    });
    verwanten->levensloopGewijzigd = [this] {
        // This can be called at a moment when the parts, the page or a shown person are absent, so
        // all three are tested.
        ClsTabPersoon* persoon = m_onderdelen ? m_onderdelen->tabPersoon() : nullptr;
        if (persoon != nullptr && m_view) {
            // The grid has one row more than the life course has entries: 4 entries give 5 rows.
            // The row count is set before LevensloopGevuld tells the page that its content is
            // there.
            persoon->GrdLevensloop->setRowCount(int(m_view->levensloop.size()) + 1);
            persoon->LevensloopGevuld();
        }
    };
    verwanten->voortgangsmodus = [this](bool aan) {
        // Only switching off acts here: it wipes the last percentage. The text itself is written
        // by the progress hook below.
        if (!aan)
            StatusBar->zetPaneeltekst(ClsStatusbalkTeksten::Voortgangspaneel, QString());
    };
    verwanten->voortgang = [this](int32_t maximum, int32_t positie) {
        // Whole percentages, rounded down: position 1 of 3 gives "33 %". A maximum of 0 gives an
        // empty text and so avoids a division by zero, and reaching the maximum also empties the
        // panel.
        StatusBar->zetPaneeltekst(ClsStatusbalkTeksten::Voortgangspaneel,
                                  maximum > 0 && positie < maximum ? QString::number(positie * 100 / maximum) + u" %"_s
                                                                   : QString());
    };

    ZetDeel(Deelplaats::TabPersoon, std::move(tabPersoon));
    ZetDeel(Deelplaats::TabGeboorte, std::move(geboorte));
    ZetDeel(Deelplaats::TabPersHuwelijk, std::move(relatie));
    ZetDeel(Deelplaats::TabOverlijden, std::move(overlijden));
    ZetDeel(Deelplaats::TabFeit, std::move(feiten));
    ZetDeel(Deelplaats::TabSheet1, std::move(verwanten));
    ZetDeel(Deelplaats::TabGroep, std::move(groepen));
    ZetDeel(Deelplaats::TabDiversen, std::move(diversen));
    ZetDeel(Deelplaats::TabKoppelingen, std::move(koppelingen));
    // The window's grids draw the state pictures that person cells carry; none of them has
    // a picture list of its own.
    const QList<QPixmap> regeliconen = NsLijsticonen::Regeliconen();
    // This search must come after the parts are in their places, as it finds only the grids that
    // are in the window at that moment. A grid with pictures of its own keeps them.
    for (ClsHtmlGrid* grid : findChildren<ClsHtmlGrid*>())
        if (grid->afbeeldingen().isEmpty())
            grid->zetAfbeeldingen(regeliconen);
    // BijwerkenMenusEnKnoppen shows the links page while it is in use and a tree with persons is open.
    ZetPaginaZichtbaar(int(Deelplaats::TabKoppelingen), false);
    // The pages that lay themselves out for the font-size preference.
    if (auto* pagina = d.in<ClsPaginaGeboorte>(Deelplaats::TabGeboorte))
        pagina->TabGeboorteIndelen();
    if (auto* pagina = d.in<ClsPaginaDiversen>(Deelplaats::TabDiversen))
        pagina->TabDiversenSchalen();
    if (auto* pagina = d.relatie())
        pagina->Schalen();
    if (auto* pagina = d.in<ClsTabOverlijden>(Deelplaats::TabOverlijden))
        pagina->Schalen();
    // A birth or baptism field of the summary that takes the focus brings its page forward.
    auto* geboortefocus = new ClsFocusfilter(this, [this] {
        // The page is looked up when the focus arrives. Nothing happens while the window is being
        // built or when no person is shown, because focus can move then without the user asking
        // for a page.
        if (auto* pagina = m_onderdelen->in<ClsPaginaGeboorte>(Deelplaats::TabGeboorte);
            pagina != nullptr && m_view && !VensterWordtOpgebouwd) {
            // The page is brought forward first and filled after that.
            ZetHuidigePagina(ClsPaginaGeboorte::Pagina);
            pagina->TabGeboorteOpbouwen();
        }
    });
    // One filter object serves all four fields, since the step is the same for each.
    for (QLineEdit* veld : {_BIRTDATE, _BIRTPLAC, _BAPTDATE, _BAPTPLAC})
        veld->installEventFilter(geboortefocus);
    for (ClsPagina* pagina : d.paginas())
        connect(pagina, &ClsPagina::kopGewijzigd, this, [this, pagina] { paginakop(*PageMain, *pagina); });

    // ---- Facts: the Person menu, the grid's double click and Delete key, the page menu.
    const auto feitIndex = [this] {
        // The selected fact is asked for when a command runs, not when it is hooked in. Without a
        // facts page the commands get -1, meaning no selection.
        const ClsPaginaFeiten* feiten = m_onderdelen->feiten();
        return feiten != nullptr ? feiten->GeselecteerdFeitIndex() : -1;
    };
    ZetOpdracht(ActieId::ActPersoonFeitToevoegen, [this, feitIndex] { ClsFeitCommandos::Toevoegen(*this, feitIndex()); });
    ZetOpdracht(ActieId::ActPersoonFeitWijzigen, [this, feitIndex] { ClsFeitCommandos::Wijzigen(*this, feitIndex()); });
    ZetOpdracht(ActieId::ActPersoonFeitVerwijderen, [this, feitIndex] { ClsFeitCommandos::Verwijderen(*this, feitIndex()); });
    // Used without a test because the facts page was put in its place a few steps earlier in this
    // method.
    ClsPaginaFeiten* feitenpagina = d.feiten();
    if (QMenu* pupFeit = feitenpagina->PupFeit()) {
        // The page menu gets the very same action objects as the Person menu, so enabling or
        // disabling one shows in both menus.
        pupFeit->addSeparator();
        for (ActieId naam : {ActieId::ActPersoonFeitToevoegen, ActieId::ActPersoonFeitWijzigen, ActieId::ActPersoonFeitVerwijderen})
            pupFeit->addAction(Actie(naam));
    }
    // The double click runs the action and not the command directly, so it takes the same road as
    // the menu item.
    connect(feitenpagina->GrdFeit(), &QAbstractItemView::doubleClicked, this,
            [this] { voerUit(ActieId::ActPersoonFeitWijzigen); });
    feitenpagina->FeitKolomMenuBijwerken();

    // ---- Linked files of the person page.
    ZetOpdracht(ActieId::ActPersoonBestandKoppelen, [this] {
        if (ClsTabPersoon* persoon = m_onderdelen->tabPersoon())
            persoon->KoppelBestanden();
    });
    ZetOpdracht(ActieId::ActPersoonBestandOntkoppelen, [this] {
        if (ClsTabPersoon* persoon = m_onderdelen->tabPersoon())
            persoon->Bewerkingen().Ontkoppel();
    });
    for (const auto& [naam, stap] : {std::pair{ActieId::ActPersoonBestandVorigGekoppeldBestand, -1},
                                     std::pair{ActieId::ActPersoonBestandVolgendGekoppeldBestand, 1}}) {
        // The step is copied into the command, because the list of pairs is gone when the loop
        // ends while the command lives on.
        ZetOpdracht(naam, [this, stap = stap] {
            // The position is read when the command runs: with file 2 shown, "previous" asks for 1
            // and "next" asks for 3.
            if (ClsTabPersoon* persoon = m_onderdelen->tabPersoon(); persoon != nullptr && m_view)
                persoon->Bewerkingen().Kies(m_view->huidigMateriaal + stap);
        });
    }

    // ---- Family: the Person menu's "Gezin" submenu runs the panels' commands.
    if (QMenu* menuPersoon = menuBar()->findChild<QMenu*>(u"MenuPersoon"_s)) {
        // The submenu and its eight commands exist only if a menu with the object name MenuPersoon
        // is found. Renaming that menu would leave them out without any message.
        QMenu* gezinMenu = new QMenu(Vertaal(u"Gezin"_s), menuPersoon);
        gezinMenu->setObjectName(u"MenuPersoonGezin"_s);
        // The number given to KoppelOuder and KoppelKind is the sex asked for: 1 for a father or
        // son, 0 for a mother or daughter.
        const std::array<std::tuple<ActieId, const char16_t*, std::function<void()>>, 8> familie = {{
            {ActieId::ActPersoonGezinKoppelenPartner, u"Partner koppelen...", [this] { m_onderdelen->familie.KoppelPartner(); }},
            {ActieId::ActPersoonGezinOntkoppelenPartner, u"Partner ontkoppelen", [this] { m_onderdelen->familie.OntkoppelPartner(); }},
            {ActieId::ActPersoonGezinKoppelenVader, u"Vader koppelen...", [this] { m_onderdelen->familie.KoppelOuder(1); }},
            {ActieId::ActPersoonGezinKoppelenMoeder, u"Moeder koppelen...", [this] { m_onderdelen->familie.KoppelOuder(0); }},
            {ActieId::ActPersoonGezinOntkoppelenOuder, u"Ouder ontkoppelen",
             [this] {
                 // The row is the one current at the moment of the command; without a parents
                 // panel nothing is unlinked.
                 if (const ClsOuderpaneel* ouders = m_onderdelen->ouders())
                     m_onderdelen->familie.OntkoppelOuder(ouders->HuidigeRij());
             }},
            {ActieId::ActPersoonGezinKoppelenZoon, u"Zoon koppelen...", [this] { m_onderdelen->familie.KoppelKind(1); }},
            {ActieId::ActPersoonGezinKoppelenDochter, u"Dochter koppelen...", [this] { m_onderdelen->familie.KoppelKind(0); }},
            {ActieId::ActPersoonGezinOntkoppelenKind, u"Kind ontkoppelen",
             [this] {
                 if (const ClsKinderenpaneel* kinderen = m_onderdelen->kinderen())
                     m_onderdelen->familie.OntkoppelKind(kinderen->HuidigeRij());
             }},
        }};
        for (const auto& [naam, bijschrift, opdracht] : familie) {
            gezinMenu->addAction(maakActie(naam, QString::fromUtf16(bijschrift)));
            ZetOpdracht(naam, opdracht);
        }
        // Both insertions go directly before the "add fact" action, so the order of the two calls
        // decides the result: first the submenu, then the separator, then the fact commands.
        QAction* voor = Actie(ActieId::ActPersoonFeitToevoegen);
        menuPersoon->insertMenu(voor, gezinMenu);
        menuPersoon->insertSeparator(voor);
    }

    // ---- Person > Verwijderen.
    ZetOpdracht(ActieId::ActPersoonVerwijder, [this] {
        // The person is the one shown when the command runs. The command works through
        // boomvenster, the same access that the File menu uses.
        if (m_view)
            ClsPersoonVerwijderen::Verwijder(m_onderdelen->boomvenster, uint32_t(m_view->persoonId));
    });

    // ---- Bookmarks: the tab row below the person area and its menu.
    d.pupTabPerson = new QMenu(this);
    d.pupTabPerson->setObjectName(u"pupTabPerson"_s);
    // The tab menu is made first because the bookmarks take it by reference.
    d.bladwijzers = new ClsBladwijzers(*this, *pagTabPersoon, *d.pupTabPerson, this);
    // Gives 0 when no person is shown. It is evaluated at each command, so the bookmark of the
    // current person is meant and not that of the person shown at start-up.
    const auto getoond = [this] { return m_view ? int32_t(m_view->persoonId) : 0; };
    ZetOpdracht(ActieId::ActPersoonBladwijzerToevoegen, [this] {
        m_onderdelen->bladwijzers->BladwijzerToevoegen();
        // The other bookmark commands depend on whether this person has a bookmark, so menus and
        // buttons are updated after each change.
        BijwerkenMenusEnKnoppen();
    });
    ZetOpdracht(ActieId::ActPersoonBladwijzerBewerken, [this] {
        ClsLog::Instantie().Actie(u"Persoon -> Bladwijzer -> Bewerken"_s);
        // Editing works on the tab that DoelTab gives, while the keep and delete commands below
        // look up the tab of the person shown.
        m_onderdelen->bladwijzers->BladwijzerBewerken(m_onderdelen->bladwijzers->DoelTab());
    });
    ZetOpdracht(ActieId::ActPersoonBladwijzerNietVerwijderen, [this, getoond] {
        ClsLog::Instantie().Actie(u"Persoon -> Bladwijzer -> Niet verwijderen"_s);
        m_onderdelen->bladwijzers->NietVerwijderenWisselen(m_onderdelen->bladwijzers->ZoekBladwijzerTab(getoond()));
        BijwerkenMenusEnKnoppen();
    });
    ZetOpdracht(ActieId::ActPersoonBladwijzerVerwijderen, [this, getoond] {
        ClsLog::Instantie().Actie(u"Persoon -> Bladwijzer -> Verwijderen"_s);
        m_onderdelen->bladwijzers->VerwijderTab(m_onderdelen->bladwijzers->ZoekBladwijzerTab(getoond()));
        BijwerkenMenusEnKnoppen();
    });
    ZetOpdracht(ActieId::ActStamboomAlleBladwijzersVerwijderen, [this] {
        m_onderdelen->bladwijzers->AlleBladwijzersVerwijderen();
        BijwerkenMenusEnKnoppen();
    });

    // ---- Reference person: the status bar's menu.
    d.pupReferentie = new QMenu(this);
    d.pupReferentie->setObjectName(u"pupReferentie"_s);
    d.referentie = new ClsReferentiepersoon(
        *this, *d.pupReferentie,
        [this] {
            // The visit stacks are copied at each request, so the receiver sees them as they are
            // now and cannot change the window's own stacks.
            ClsReferentiepersoon::Bezoekstapels stapels;
            stapels.terug = QList<uint32_t>(TerugStapel.begin(), TerugStapel.end());
            stapels.vooruit = QList<uint32_t>(VooruitStapel.begin(), VooruitStapel.end());
            return stapels;
        },
        this);
    // Without this policy Qt does not send the signal that the next connection listens to.
    StatusBar->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a point relative to the status bar and a popup needs screen coordinates,
    // hence the conversion.
    connect(StatusBar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punt) { m_onderdelen->pupReferentie->popup(StatusBar->mapToGlobal(punt)); });

    // ---- Web searches and completion on the fields of the summary and the pages. The
    // fields carry their tag names; the completion table of each kind is its Tag.
    d.webzoeken = new ClsWebzoeken(*this, this);
    d.webzoeken->KoppelNaamvelden(_SURN, _NAMEPREF);
    d.webzoeken->KoppelVoornaamveld(_NAMEFIRS);
    d.webzoeken->KoppelVoornaamveld(_NAMENICK);
    const auto eindigtOp = [](const QString& naam, std::initializer_list<const char16_t*> einden) {
        for (const char16_t* einde : einden)
            if (naam.endsWith(QStringView(einde)))
                return true;
        return false;
    };
    // The search runs after the pages are in place, so their fields are found together with those
    // of the summary.
    for (QWidget* veld : findChildren<QWidget*>()) {
        const QString naam = veld->objectName();
        // Only widgets whose name starts with an underscore count as data fields. A new field
        // needs that prefix, and the right ending, to get its search and its completion table.
        if (!naam.startsWith(u'_'))
            continue;
        auto* regel = qobject_cast<QLineEdit*>(veld);
        // Only single-line fields become place fields. For example _BIRTPLAC gets the place search
        // and completion table 4.
        if (regel != nullptr && (naam.endsWith(u"PLAC") || naam.endsWith(u"PLAC2"))) {
            d.webzoeken->KoppelPlaatsveld(regel);
            veld->setProperty("Tag", 4);
        } else if (eindigtOp(naam, {u"NOTE", u"SOUR"})) {
            // Notes and sources both get the link handling, but only sources get a completion
            // table: _BIRTSOUR would receive Tag 8 and _BIRTNOTE no Tag at all.
            d.webzoeken->KoppelLinkveld(veld, true);
            if (naam.endsWith(u"SOUR"))
                veld->setProperty("Tag", 8);
        }
    }
    // Fields with the same kind of content share a table: first name and nickname both use 3, and
    // the three category fields use 7. None of these names has an ending that the loop above
    // treats, so neither step overwrites the Tag of the other.
    const std::array<std::pair<const char16_t*, int>, 10> tags = {{{u"_SURN", 1},
                                                                    {u"_NAMEPREF", 2},
                                                                    {u"_NAMEFIRS", 3},
                                                                    {u"_NAMENICK", 3},
                                                                    {u"_DIVREAS", 5},
                                                                    {u"_DEATCAUS", 6},
                                                                    {u"_INQUVAR1CAT", 7},
                                                                    {u"_INQUVAR2CAT", 7},
                                                                    {u"_INQUVAR3CAT", 7},
                                                                    {u"_CODE", 10}}};
    for (const auto& [naam, tag] : tags)
        for (QWidget* veld : findChildren<QWidget*>(QString::fromUtf16(naam)))
            veld->setProperty("Tag", tag);
    auto* aanvullen = new ClsAanvulfilter(this);
    // Must follow both steps that set the Tag, because a field without one is skipped here and
    // would never be completed. Only line edits get the filter; a tagged field of another widget
    // kind does not.
    for (QLineEdit* veld : findChildren<QLineEdit*>())
        if (veld->objectName().startsWith(u'_') && veld->property("Tag").isValid())
            veld->installEventFilter(aanvullen);

    // ---- Tree properties.
    ZetOpdracht(ActieId::ActStamboomEigenschappen, [this] { NsStamboomEigenschappen::ActStamboomEigenschappenExecute(*this); });

    // ---- File menu: the one way to open, close and save.
    d.bestandsmenu = std::make_unique<ClsBestandsmenu>(d.boomvenster);
    // These hooks let the File menu reach dialogs and commands of the window without knowing the
    // window itself.
    d.bestandsmenu->hooks.importeerGedcom = [this] { openGedcomImport(); };
    d.bestandsmenu->hooks.exporteerGedcom = [this] { openGedcomExport(); };
    d.bestandsmenu->hooks.nieuwePersoon = [this] { voerUit(ActieId::ActPersoonNieuw); };
    d.bestandsmenu->hooks.reparatieEnVeiligheidskopie = [this](const QString& archief) {
        // The archive path travels through a static member, so it is set before the check is
        // started.
        ClsBestandsonderhoud::VeiligheidskopieBestand = archief;
        Bestandsonderhoud().ControleerBestandStatus(false, true);
    };
    // Each action is paired with a method of the File menu, so a new file command that fits this
    // pattern needs just one more row and a larger array size.
    const std::array<std::pair<ActieId, void (ClsBestandsmenu::*)()>, 8> bestand = {{
        {ActieId::ActBestandNieuw, &ClsBestandsmenu::Nieuw},
        {ActieId::ActBestandOpen, &ClsBestandsmenu::Open},
        {ActieId::ActBestandSluiten, &ClsBestandsmenu::Sluiten},
        {ActieId::ActBestandOpslaan, &ClsBestandsmenu::Opslaan},
        {ActieId::ActBestandOpslaanAls, &ClsBestandsmenu::OpslaanAls},
        {ActieId::ActBestandVeiligheidskopieMaken, &ClsBestandsmenu::VeiligheidskopieMaken},
        {ActieId::ActBestandImporteerGedcom, &ClsBestandsmenu::ImporteerGedcom},
        {ActieId::ActBestandExporteerGedcom, &ClsBestandsmenu::ExporteerGedcom},
    }};
    for (const auto& [naam, handler] : bestand) {
        // The method is called on the menu object that the parts hold at that moment. Menus and
        // buttons are updated afterwards, since each of these commands can change whether a tree
        // is open and what may be done with it.
        ZetOpdracht(naam, [this, handler = handler] {
            (m_onderdelen->bestandsmenu.get()->*handler)();
            BijwerkenMenusEnKnoppen();
        });
    }
    // The recent files under File > Open's button.
    d.pupBestandenlijst = new QMenu(this);
    d.pupBestandenlijst->setObjectName(u"PupBestandenlijst"_s);
    // The menu is filled anew each time it opens, so it shows the current file history and the
    // tree that is open now.
    connect(d.pupBestandenlijst, &QMenu::aboutToShow, this, [this] {
        ClsRecenteBestanden::BouwMenu(*m_onderdelen->pupBestandenlijst, Nsprogrammasettings::Path.FileHistory,
                                      m_database.get(), [this](const QString& pad) {
                                          // The text still being edited belongs to the open tree,
                                          // so it is stored before another file takes that tree's
                                          // place.
                                          VeldOpslaan();
                                          OpenBestand(pad, true);
                                      });
    });
    Actie(ActieId::ActBestandOpen)->setMenu(d.pupBestandenlijst);

    // ---- The list windows of the View menu.
    d.openers.zetOpener(SoortPersonenlijst, [this] {
        // The list opens on the person shown; without one the command does nothing.
        if (m_view)
            TFrmPersonenlijst::Openen(this, m_view->persoon);
    });
    d.openers.zetOpener(SoortKalender, [this] { TFrmKalender::Openen(this); });
    // Kinship (kind 13): the current person and the relative selected on the relatives page
    // when that page is shown, else the reference person (or the current one) and the
    // current person.
    d.openers.zetOpener(ClsVensteropeners::Aantekeningen, [this] {
        if (m_database)
            TFrmAantekening::Openen(this, m_vensterlijst);
    });
    // The media window (kind 19), made once; what it asks of the main window goes through
    // the person shown.
    d.openers.zetOpener(ClsVensteropeners::Materiaal, [this] {
        if (!m_database)
            return;
        // This must be asked before Openen, because afterwards an instance exists in either case.
        // If the window was already there, its hooks have been set and the opener is finished.
        const bool nieuw = TFrmMateriaal::Instantie() == nullptr;
        TFrmMateriaal* venster = TFrmMateriaal::Openen(this, m_vensterlijst);
        if (!nieuw)
            return;
        // An id of 0 tells the media window that no person, or no file, is current.
        venster->HoofdvensterPersoon = [this]() -> uint32_t { return m_view ? uint32_t(m_view->persoonId) : 0; };
        venster->HoofdvensterMateriaal = [this]() -> uint32_t { return m_view ? m_view->HuidigMateriaalRecord() : 0; };
        venster->VensterVerversen = [this](bool selecteren) { VensterVerversen(false, 1, selecteren); };
        venster->GaNaarMateriaalVanPersoon = [this](uint32_t persoonId, uint32_t materiaalId) {
            // Going to the person renews the view, so the view is tested again and its list of
            // files searched only after that.
            GaNaarPersoon(persoonId, true, true);
            if (!m_view)
                return;
            // The media window knows a file by its record id and the main window by its row, so
            // the row is looked up. With record ids 4, 9 and 12, asking for 9 selects row 1. An id
            // that is not found leaves the row unchanged.
            for (size_t i = 0; i < m_view->materiaal.size(); ++i)
                if (m_view->materiaal[i].Materiaal.Id == materiaalId) {
                    m_view->zetRij(int32_t(i));
                    VensterVerversen(false, 1, true);
                    break;
                }
            raise();
            activateWindow();
        };
        venster->ToonLaatsteMateriaal = [this](uint32_t persoonId) {
            GaNaarPersoon(persoonId, true, true);
            if (m_view && m_database) {
                // Rows count from 0, so the last one is the number of linked files minus one: 3
                // files give row 2, and no files give -1.
                m_view->zetRij(int32_t(m_database->materiaalVanRecord(persoonId, 1).size()) - 1);
                VensterVerversen(false, 1, true);
            }
        };
    });
    d.openers.zetOpener(ClsVensteropeners::Verwantschap, [this] {
        if (!m_view || !m_database)
            return;
        const ClsPersoonRecord& huidig = m_view->persoon;
        auto* verwanten = m_onderdelen->verwanten();
        // The selection counts only when the relatives page is in front and its calculation has
        // ended, so that no row is taken from a list that is still being made.
        if (verwanten && PageMain->currentIndex() == int(Deelplaats::TabSheet1) && !verwanten->IsBezig()) {
            const int rij = verwanten->GeselecteerdeVerwant();
            const auto& regels = verwanten->Regels();
            // No selection, a row outside the list, or the shown person in person falls through to
            // the reference person below.
            if (rij >= 0 && size_t(rij) < regels.size() && regels[size_t(rij)].persoon.Id != huidig.Id) {
                TFrmVerwantschap::Openen(this, huidig, m_database->leesPersoon(regels[size_t(rij)].persoon.Id));
                return;
            }
        }
        // Only a positive setting is looked up. The default record stands for "no reference
        // person" and is recognised by its Id of 0.
        const ClsPersoonRecord referentie = Nseigenschappen::ReferencePerson > 0
            ? m_database->leesPersoon(uint32_t(Nseigenschappen::ReferencePerson))
            : ClsPersoonRecord();
        // When the reference cannot be used, the window opens with the shown person on both sides.
        TFrmVerwantschap::Openen(this, referentie.Id != 0 ? referentie : huidig, huidig);
    });
    ZetOpdracht(ActieId::ActTonenPersonenlijst, [this] {
        ClsLog::Instantie().Actie(u"Beeld -> Personenlijst"_s);
        m_onderdelen->openers.open(SoortPersonenlijst);
    });
    ZetOpdracht(ActieId::ActTonenKalender, [this] {
        ClsLog::Instantie().Actie(u"Beeld -> Kalender"_s);
        m_onderdelen->openers.open(SoortKalender);
    });
    ZetOpdracht(ActieId::ActTonenVerwantschap, [this] {
        ClsLog::Instantie().Actie(u"Beeld -> Verwantschap"_s);
        m_onderdelen->openers.open(ClsVensteropeners::Verwantschap);
    });
    ZetOpdracht(ActieId::ActTonenMateriaal, [this] {
        ClsLog::Instantie().Actie(u"Beeld -> Materiaal"_s);
        m_onderdelen->openers.open(ClsVensteropeners::Materiaal);
    });
    ZetOpdracht(ActieId::ActTonenAantekeningen, [this] {
        ClsLog::Instantie().Actie(u"Beeld -> Aantekeningen"_s);
        m_onderdelen->openers.open(ClsVensteropeners::Aantekeningen);
    });
    // The three panel switches: each inverts its preference, then the window is built and
    // its person panels laid out again.
    d.tonenmenu = std::make_unique<ClsTonenmenu>(d.boomvenster, d.openers);
    auto& scherm = Nsinstellingen::PreferencesScreenMain;
    for (const auto& [naam, voorkeur] :
         {std::pair{ActieId::ActTonenHoofdvensterLeeftijdoverzicht, &scherm.ChronologyVisible},
          std::pair{ActieId::ActTonenHoofdvensterPanelMateriaal, &scherm.ShowImages},
          std::pair{ActieId::ActTonenHoofdvensterNotitie, &scherm.ShowNote}}) {
        // The command keeps a pointer to the preference field, so switching changes the setting
        // itself and not a copy of it.
        ZetOpdracht(naam, [this, voorkeur = voorkeur] {
            m_onderdelen->tonenmenu->PaneelSchakelen(*voorkeur);
            dpGezinResize();
        });
    }

    // ---- The Edit, Extra and Help menus and the developer menu.
    menuExtraMaken();

    // ---- Idle work: the hints of the person panels under the mouse while the program is
    // the active one.
    auto* idle = new ClsIdleOpbouwen(*this, nullptr, new TFrmHint(this), this);
    // Turns a panel's row into a person id for the hints; id 0, a row without a person, becomes an
    // empty result. The function keeps the panel pointer itself, so another panel needs its own
    // registration.
    const auto rijpersoon = [](ClsPersoonpaneel* paneel) {
        return [paneel](int rij) -> std::optional<uint32_t> {
            const uint32_t id = paneel->PersoonOpRij(rij);
            return id != 0 ? std::optional<uint32_t>(id) : std::nullopt;
        };
    };
    for (const auto& [plaats, soort] : {std::pair{Deelplaats::PanelPersonenOuders, ClsIdleOpbouwen::Hintsoort::Ouder},
                                        std::pair{Deelplaats::PanelPersonenPartners, ClsIdleOpbouwen::Hintsoort::Partner},
                                        std::pair{Deelplaats::PanelPersonenKinderen, ClsIdleOpbouwen::Hintsoort::Kind},
                                        std::pair{Deelplaats::PanelPersonenGezin, ClsIdleOpbouwen::Hintsoort::Geen}}) {
        if (auto* paneel = d.in<ClsPersoonpaneel>(plaats))
            idle->RegistreerGrid(&paneel->Grid(), rijpersoon(paneel), soort);
    }
    // The witness grids: row r is entry r of the list the grid was filled from.
    const auto koppelingpersoon = [this](auto lijst) {
        // The given function picks the list from the view that is current at that moment, so the
        // grids follow the person shown without being registered again.
        return [this, lijst](int rij) -> std::optional<uint32_t> {
            const PersoonKoppelingVector* koppelingen = m_view ? lijst(*m_view) : nullptr;
            // The row comes from the grid and the list from the view, and the two can briefly
            // differ, so the row is checked against the list before it is used.
            if (koppelingen == nullptr || rij < 0 || size_t(rij) >= koppelingen->size())
                return std::nullopt;
            const uint32_t id = (*koppelingen)[size_t(rij)].Persoon.Id;
            return id != 0 ? std::optional<uint32_t>(id) : std::nullopt;
        };
    };
    // The witnesses are those of the selected partner's relation: with partner 1 selected they
    // come from relation 1. The return type is written out because the function returns either
    // null or the address of a list.
    idle->RegistreerGrid(&d.getuigenRelatie->Grid(),
                         koppelingpersoon([](const ClsPersoonHoofdvenster& v) -> const PersoonKoppelingVector* {
                             if (v.partners.empty() || v.huidigePartner < 0
                                 || size_t(v.huidigePartner) >= v.relaties.size())
                                 return nullptr;
                             return &v.relaties[size_t(v.huidigePartner)].getuigen;
                         }));
    idle->RegistreerGrid(&d.getuigenOverlijden->Grid(),
                         koppelingpersoon([](const ClsPersoonHoofdvenster& v) { return &v.getuigenOverlijden; }));
    if (ClsPaginaFeiten* feiten = d.feiten())
        idle->RegistreerGrid(feiten->GrdWasGetuige(),
                             koppelingpersoon([](const ClsPersoonHoofdvenster& v) { return &v.alsGetuige; }));
    // The idle object is the context of the connection, so the connection ends when that object is
    // destroyed.
    connect(qApp, &QGuiApplication::applicationStateChanged, idle, [idle](Qt::ApplicationState staat) {
        if (staat == Qt::ApplicationActive)
            idle->Aanmelden();
        else
            idle->Afmelden();
    });

    // These last steps work on menus, actions and controls in the window, so they come after the
    // parts above have been made. Something added below them would be missed by them.
    persoonmenuMaken();
    StamboommenuKoppelen();
    // The window list is passed as a function and not as a pointer, so its value is read at each
    // use.
    ControlesKoppelen(*this, [this] { return m_vensterlijst.data(); });
    NsMenuTags::TagsZetten(*this);
}

void TFrmPersoon::delenNaOpbouwen()
{
    // The window can be built before the parts exist or while no person is shown; there is nothing
    // to follow then.
    if (!m_onderdelen || !m_view)
        return;
    Onderdelen& d = *m_onderdelen;
    // The captions and images of the pages follow their content.
    for (ClsPagina* pagina : d.paginas())
        paginakop(*PageMain, *pagina);
    const int relatiepagina = int(Deelplaats::TabPersHuwelijk);
    if (const ClsTabPersHuwelijk* relatie = d.relatie()) {
        // An empty text means the page has no caption to give, so the tab keeps the one it has.
        if (!relatie->Tabtekst().isEmpty())
            PageMain->setTabText(relatiepagina, relatie->Tabtekst());
        // Acts only when the visibility really changes, so an ordinary refresh does not disturb
        // the tabs.
        if (PageMain->isTabVisible(relatiepagina) != relatie->Zichtbaar()) {
            // If the relation page is in front when it has to disappear, the first page is brought
            // forward before it is hidden, instead of leaving that choice to the tab widget.
            if (!relatie->Zichtbaar() && PageMain->currentIndex() == relatiepagina)
                PageMain->setCurrentIndex(0);
            ZetPaginaZichtbaar(relatiepagina, relatie->Zichtbaar());
        }
    }
    ClsStatusbalkTeksten::StatusbalkTonen(*this, m_view->persoon);
    // The online mark of the developer mode; without it the panel keeps what it showed.
    if (Nskestrum::DebugLogging && m_database != nullptr && m_database->isGeopend) {
        ClsOnlineKoppeling* online = findChild<ClsOnlineKoppeling*>();
        // Without an online part the status is taken as 3, so the image can still be chosen.
        const int status = online != nullptr ? online->zoeken().MonitorGegevens().ServerStatus : 3;
        StatusBar->zetPaneelafbeelding(ClsStatusbalkTeksten::Onlinepaneel,
                                       ClsStatusbalkTeksten::OnlineAfbeelding(!m_database->onlineLijst.empty(), status));
    }
    StatusbalkGeschiedenisTonen();
    // The bookmark tabs show names, and the name of the person shown may just have been changed.
    d.bladwijzers->BladwijzerNamenBijwerken();
    if (ClsTabPersoon* persoon = d.tabPersoon(); persoon != nullptr && persoon->GrdLevensloop != nullptr) {
        // Keeps at least two rows, so an empty life course still has a row below the first: 0 or 1
        // entries give 2 rows, 5 entries give 6.
        persoon->GrdLevensloop->setRowCount(std::max<int>(2, int(m_view->levensloop.size()) + 1));
        persoon->LevensloopGevuld();
    }
    if (Plaatspassing != nullptr)
        Plaatspassing->pasAan();
    // A calendar that is open follows the person shown, unless the person list leads.
    if (!TFrmPersonenlijst::Actief()) {
        // Does nothing when no calendar is registered, and the cast skips a record whose window
        // has already gone.
        if (const auto kalender = VensterRegister.zoekRecord(TFrmKalender::Vensterlijstsoort))
            if (auto* venster = qobject_cast<TFrmKalender*>(kalender->venster))
                venster->Ververs();
    }
}

void TFrmPersoon::delenLeegmaken()
{
    // The threads are stopped before anything is emptied, and also when the parts were never made.
    stamboomThreadsStoppen();
    if (!m_onderdelen)
        return;
    if (m_onderdelen->bladwijzers)
        m_onderdelen->bladwijzers->Leegmaken();
    if (m_onderdelen->referentie)
        m_onderdelen->referentie->Leegmaken();
    // Without a person there is no relation to show. delenNaOpbouwen makes the page visible again
    // when its content asks for it.
    ZetPaginaZichtbaar(int(Deelplaats::TabPersHuwelijk), false);
}

void TFrmPersoon::DataHistorieTonen()
{
    ClsTabPersoon* persoon = m_onderdelen ? m_onderdelen->tabPersoon() : nullptr;
    // Needs an open tree that keeps a history, a person shown and the note field of the person
    // page; if one of these is absent the command does nothing.
    if (!m_database || !m_view || !m_database->dataHistorie || persoon == nullptr || persoon->Notitie == nullptr)
        return;
    std::vector<ClsDataHistorie> items;
    m_database->dataHistorie->GeefItems(uint32_t(m_view->persoonId), 1, items);
    // The lines are added below the text already in the note field and do not replace it, so a
    // second call shows them twice until the field is filled again.
    for (const ClsDataHistorie& item : items)
        persoon->Notitie->appendPlainText(item.TijdstipTekst());
}

void TFrmPersoon::VensterAfdrukken()
{
    QPrinter printer;
    QPrintDialog dialoog(&printer, this);
    if (dialoog.exec() != QDialog::Accepted)
        return;
    // The picture is taken after the print dialog has closed, and grab draws only this window with
    // its child widgets, so other windows lying over it are not printed.
    const QPixmap beeld = grab();
    QPainter schilder;
    // The painter is started by hand because begin tells whether the printer accepts the job; on
    // failure the user gets a message and nothing is drawn.
    if (!schilder.begin(&printer)) {
        ShowError(Vertaal(u"Het venster kan niet afgedrukt worden."_s));
        return;
    }
    const QRect pagina = schilder.viewport();
    // The picture is made as large as the page allows without distortion: 1600 by 900 on a page of
    // 4800 by 6800 becomes 4800 by 2700.
    const QSize maat = beeld.size().scaled(pagina.size(), Qt::KeepAspectRatio);
    // The viewport is the area on paper and the window is the picture in its own pixels. Together
    // they make the painter do the scaling, so the picture can be drawn at 0,0 in its own size.
    schilder.setViewport(pagina.x(), pagina.y(), maat.width(), maat.height());
    schilder.setWindow(beeld.rect());
    // The painter was declared after the printer and is therefore destroyed first, which ends the
    // print job while the printer still exists.
    schilder.drawPixmap(0, 0, beeld);
}
