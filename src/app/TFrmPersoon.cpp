/*
 * Builds the main window and routes its commands. The actions come first, from a table of menu
 * entries; the menus and toolbars then show them, beside summary fields, person panels and tabbed
 * pages that leave room for exchangeable parts. ZetDeel fills such a place, and ZetOpdracht binds
 * a function to an action, which is enabled when it is both bound and wanted active. A triggered
 * action reaches its function through voerUit, which first stores the field being edited, except
 * for the edit commands. Pages, panels and toolbars are found by number in parallel arrays, so the
 * orders of those arrays must agree.
 */
#include "app/TFrmPersoon.h"

#include "app/ClsBladwijzerTabbalk.h"
#include "app/tabs/ClsStatusbalkTeksten.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/ClsSplitterpassing.h"
#include "ui/base/TDlgVraag.h"
#include "ui/base/TFrmVensters.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

bool VensterWordtOpgebouwd = false;

namespace {

// The window that Instantie() hands out, without ownership. It is null until the constructor has
// built the design, and the destructor clears it again.
TFrmPersoon* g_instantie = nullptr;

// The hint of an action whose command a later part of the program brings.
const QString NietBeschikbaar = u"Deze opdracht is in deze versie nog niet beschikbaar."_s;

// The menu entries: an action with its caption and shortcut, a separator (no action, no
// submenu) or a submenu with its object name and caption.
struct Actieregel {
    std::optional<ActieId> actie;
    const char16_t* bijschrift;
    QKeySequence toets;
    // Null for an action or a separator. bouwMenus recognises MenuStamboomGaNaar by this name and
    // fills it with the navigation actions; another name gives an empty, disabled submenu.
    const char16_t* submenu = nullptr;
};

using T = QKeySequence;

// The table is built anew at each call: bouwActies reads it to create the actions and bouwMenus to
// place them, in the order written here. An ActieId may appear in one row only, because maakActie
// keeps one action per id: a second row would make a second QAction with the same name and
// shortcut and overwrite the first in m_acties. The captions are the untranslated texts; they pass
// through Vertaal when the action or submenu is made.
std::vector<std::pair<QString, std::vector<Actieregel>>> menutabel()
{
    // As plain ints the modifiers and the key are joined by an ordinary bitwise or, and
    // QKeySequence takes the result as one chord: ctrl | shift | Qt::Key_I is a single key press
    // with both modifiers, not a sequence of keys.
    const int ctrl = Qt::CTRL;
    const int shift = Qt::SHIFT;
    const int alt = Qt::ALT;
    return {
        {u"MenuBestand"_s,
         {{ActieId::ActBestandNieuw, u"Nieuw...", {}},
          {ActieId::ActBestandOpen, u"Open...", T(ctrl | Qt::Key_O)},
          {ActieId::ActBestandSluiten, u"Sluiten", {}},
          {{}, u"", {}},
          {ActieId::ActBestandOpslaan, u"Opslaan", T(ctrl | Qt::Key_S)},
          {ActieId::ActBestandOpslaanAls, u"Opslaan als...", {}},
          {ActieId::ActBestandVeiligheidskopieMaken, u"Veiligheidskopie maken...", T(ctrl | Qt::Key_B)},
          {{}, u"", {}},
          {ActieId::ActBestandImporteerGedcom, u"Importeer GEDCOM...", T(ctrl | shift | Qt::Key_I)},
          {ActieId::ActBestandExporteerGedcom, u"Exporteer GEDCOM...", T(ctrl | shift | Qt::Key_E)},
          {{}, u"", {}},
          {ActieId::ActBestandZoekKestrumBestanden, u"Zoek Kestrum-bestanden...", {}},
          {{}, u"", {}},
          {ActieId::ActBestandAfsluiten, u"Afsluiten", T(ctrl | Qt::Key_Q)}}},
        {u"MenuBewerken"_s,
         {{ActieId::ActBewerkenOngedaanMaken, u"Ongedaan maken", T(ctrl | Qt::Key_Z)},
          {{}, u"", {}},
          {ActieId::ActBewerkenKnippen, u"Knippen", T(ctrl | Qt::Key_X)},
          {ActieId::ActBewerkenKopieren, u"Kopiëren", T(ctrl | Qt::Key_C)},
          {ActieId::ActBewerkenPlakken, u"Plakken", T(ctrl | Qt::Key_V)},
          {ActieId::ActBewerkenVerwijderen, u"Verwijderen", {}},
          {{}, u"", {}},
          {ActieId::ActBewerkenAllesSelecteren, u"Alles selecteren", T(ctrl | Qt::Key_A)}}},
        {u"MenuStamboom"_s,
         {{{}, u"Ga naar", {}, u"MenuStamboomGaNaar"},
          {ActieId::ActStamboomZoeken, u"Zoeken...", T(ctrl | Qt::Key_F)},
          {{}, u"", {}},
          {ActieId::ActStamboomControleerGegevens, u"Controleer gegevens...", T(ctrl | shift | Qt::Key_C)},
          {ActieId::ActStamboomBestandOpschonen, u"Bestand opschonen", T(ctrl | shift | Qt::Key_S)},
          {ActieId::ActStamboomBestandscontroleEnReparatie, u"Bestandscontrole en reparatie",
           T(ctrl | shift | Qt::Key_T)},
          {ActieId::ActStamboomSamenvoegen, u"Personen samenvoegen...", {}},
          {ActieId::ActStamboomUitgeslotenDubbelen, u"Uitgesloten dubbelen...", {}},
          {ActieId::ActStamboomLijstUitgeslotenDubbelenVullen, u"Lijst uitgesloten dubbelen vullen", {}},
          {ActieId::ActStamboomTussenvoegselsConverteren, u"Tussenvoegsels converteren...", {}},
          {{}, u"Onderhoud", {}, u"MenuStamboomOnderhoud"},
          {{}, u"", {}},
          {ActieId::ActStamboomAlleBladwijzersVerwijderen, u"Alle bladwijzers verwijderen", {}},
          {{}, u"", {}},
          {ActieId::ActStamboomEigenschappen, u"Eigenschappen...", {}}}},
        {u"MenuPersoon"_s,
         {{ActieId::ActPersoonNieuw, u"Nieuw...", T(ctrl | Qt::Key_N)},
          {ActieId::ActPersoonVerwijder, u"Verwijderen...", {}},
          {{}, u"", {}},
          {ActieId::ActPersoonRapportenVoorgeslachtTekst, u"Kwartierstaat", T(alt | Qt::Key_F1)},
          {ActieId::ActPersoonRapportenPersoonskaart, u"Persoonskaart", T(alt | Qt::Key_F2)},
          {ActieId::ActPersoonRapportenNageslachtTekst, u"Parenteel", T(alt | Qt::Key_F3)},
          {ActieId::ActPersoonRapportenVoorgeslachtGrafisch, u"Kwartierstaat (Grafisch)", {}},
          {ActieId::ActPersoonRapportenNageslachtGrafisch, u"Parenteel (Grafisch)", {}},
          {{}, u"", {}},
          {ActieId::ActPersoonFeitToevoegen, u"Feit toevoegen...", {}},
          {ActieId::ActPersoonFeitWijzigen, u"Feit wijzigen...", {}},
          {ActieId::ActPersoonFeitVerwijderen, u"Feit verwijderen", {}},
          {ActieId::ActPersoonBestandKoppelen, u"Bestand koppelen...", {}},
          {ActieId::ActPersoonBestandOntkoppelen, u"Bestand ontkoppelen", {}},
          {ActieId::ActPersoonBestandVorigGekoppeldBestand, u"Vorig gekoppeld bestand", T(Qt::Key_Left)},
          {ActieId::ActPersoonBestandVolgendGekoppeldBestand, u"Volgend gekoppeld bestand", T(Qt::Key_Right)},
          {{}, u"", {}},
          {ActieId::ActPersoonGroepToevoegenAanNieuweGroep, u"Toevoegen aan nieuwe groep...", {}},
          {ActieId::ActPersoonReferentiepersoonMaakReferentiepersoon, u"Maak referentiepersoon", T(ctrl | Qt::Key_R)},
          {ActieId::ActPersoonReferentieOpheffen, u"Referentiepersoon opheffen", T(ctrl | alt | Qt::Key_R)},
          {{}, u"", {}},
          {ActieId::ActPersoonBladwijzerToevoegen, u"Bladwijzer toevoegen...", T(ctrl | Qt::Key_T)},
          {ActieId::ActPersoonBladwijzerVerwijderen, u"Bladwijzer verwijderen", T(ctrl | alt | Qt::Key_T)},
          {ActieId::ActPersoonBladwijzerNietVerwijderen, u"Bladwijzer niet verwijderen", T(ctrl | alt | Qt::Key_V)},
          {ActieId::ActPersoonBladwijzerBewerken, u"Bladwijzer bewerken...", T(ctrl | alt | Qt::Key_B)},
          {{}, u"", {}},
          {ActieId::ActPersoonControleerGegevens, u"Controleer gegevens...", T(ctrl | alt | Qt::Key_C)},
          {ActieId::ActPersoonOnlineZoekresultaat, u"Online zoekresultaat...", T(ctrl | alt | Qt::Key_F)},
          {ActieId::ActPersoonSamenvatting, u"Samenvatting", T(ctrl | Qt::Key_K)}}},
        {u"MenuTonen"_s,
         {{ActieId::ActTonenPersonenlijst, u"Personenlijst", T(ctrl | shift | Qt::Key_P)},
          {ActieId::ActTonenRapporten, u"Rapporten", T(ctrl | shift | Qt::Key_R)},
          {ActieId::ActTonenRapportageWizard, u"Rapportagewizard", T(ctrl | shift | Qt::Key_W)},
          {ActieId::ActTonenGroepen, u"Groepen", T(ctrl | shift | Qt::Key_G)},
          {ActieId::ActTonenKalender, u"Kalender", T(ctrl | shift | Qt::Key_K)},
          {ActieId::ActTonenVerwantschap, u"Verwantschap", {}},
          {ActieId::ActTonenAantekeningen, u"Aantekeningen", T(ctrl | shift | Qt::Key_A)},
          {ActieId::ActTonenMateriaal, u"Materiaal", T(ctrl | shift | Qt::Key_M)},
          {ActieId::ActTonenDebugvenster, u"Debugvenster", T(ctrl | shift | Qt::Key_D)},
          {ActieId::ActTonenMyHeritageMonitor, u"Online monitor", {}},
          {{}, u"", {}},
          {ActieId::ActTonenVensters, u"Vensters", T(ctrl | shift | Qt::Key_V)},
          {{}, u"", {}},
          {ActieId::ActTonenHoofdvensterLeeftijdoverzicht, u"Leeftijdoverzicht", T(shift | alt | Qt::Key_L)},
          {ActieId::ActTonenHoofdvensterPanelMateriaal, u"Materiaal bij persoon", T(shift | alt | Qt::Key_M)},
          {ActieId::ActTonenHoofdvensterNotitie, u"Notitie bij persoon", T(shift | alt | Qt::Key_N)},
          {ActieId::ActTonenHoofdvensterStandaardInstelling, u"Standaardindeling", T(Qt::Key_F11)},
          {ActieId::ActTonenStandaardInstellingAlleVensters, u"Standaardindeling alle vensters", T(shift | Qt::Key_F11)},
          {ActieId::ActTonenStandaardInstellingHuidigVenster, u"Standaardindeling huidig venster", T(ctrl | Qt::Key_F11)},
          {{}, u"", {}},
          {ActieId::ActTonenHoofdvensterKnoppenbalkBestand, u"Knoppenbalk Bestand", {}},
          {ActieId::ActTonenHoofdvensterKnoppenbalkOverig, u"Knoppenbalk Overig", {}},
          {ActieId::ActTonenHoofdvensterKnoppenbalkPersoon, u"Knoppenbalk Persoon", {}},
          {ActieId::ActTonenHoofdvensterKnoppenbalkGaNaar, u"Knoppenbalk Ga naar", {}},
          {ActieId::ActTonenHoofdvensterKnoppenbalkVensters, u"Knoppenbalk Vensters", {}},
          {ActieId::ActTonenHoofdvensterKnoppenbalkRapporten, u"Knoppenbalk Rapporten", {}},
          {ActieId::ActTonenHoofdvensterKnoppenbalkGaNaarGekoppeldePersonen, u"Knoppenbalk Gekoppelde personen", {}},
          {ActieId::ActTonenHoofdvensterKnoppenbalkZoek, u"Knoppenbalk Zoeken", {}},
          {ActieId::ActTonenHoofdvensterKnoppenbalkHelp, u"Knoppenbalk Help", {}}}},
        {u"MenuExtra"_s,
         {{ActieId::ActExtraTaal, u"Taal", {}},
          {{}, u"", {}},
          {ActieId::ActExtraAlgemeenPrivacyfilterAanUitzetten, u"Algemeen privacyfilter uitzetten",
           T(shift | alt | Qt::Key_P)},
          {ActieId::ActExtraPrivacyfilterMyHeritageAanUitzetten, u"Online privacyfilter uitzetten", {}},
          {ActieId::ActExtraAutomatischAanvullenAanUitzetten, u"Automatisch aanvullen uitzetten",
           T(shift | alt | Qt::Key_A)},
          {{}, u"", {}},
          {ActieId::ActExtraAlleenLezenModus, u"Alleen-lezen-modus", T(shift | alt | Qt::Key_R)},
          {{}, u"", {}},
          {ActieId::ActExtraInstellingen, u"Instellingen...", T(ctrl | Qt::Key_I)}}},
        {u"MenuHelp"_s,
         {{ActieId::ActHelpDocumentatie, u"Documentatie...", T(Qt::Key_F1)},
          {ActieId::ActHelpOnlineSupport, u"Online support...", {}},
          {{}, u"", {}},
          {ActieId::ActHelpVersiebeheerKestrum, u"Versiebeheer Kestrum...", {}},
          {ActieId::ActHelpVersiebeheerInvoegtoepassingen, u"Versiebeheer invoegtoepassingen...", {}},
          {{}, u"", {}},
          {ActieId::ActHelpInformatie, u"Informatie...", {}}}},
        {u"MenuKestrum"_s,
         {{ActieId::mitLog, u"Log", {}},
          {{}, u"", {}},
          {ActieId::ActKestrumDropMatches, u"Drop matches", {}},
          {ActieId::ActKestrumPauzeerMatches, u"Pauzeer matches", {}},
          {{}, u"", {}},
          {ActieId::ActKestrumDumpDataPersoon, u"Dump data persoon", {}},
          {ActieId::ActKestrumDumpDataKoppelingen, u"Dump data koppelingen", {}},
          {ActieId::ActKestrumDumpDataRelaties, u"Dump data relaties", {}}}},
    };
}

// The caption of a top-level menu, shown as it stands, without Vertaal. The letter after & is the
// Alt key of the menu and must stay unique in the bar, which is why Bewerken uses the w: the B
// belongs to Bestand. A name that is not in the table gives an empty caption.
QString menubijschrift(const QString& menu)
{
    static const QHash<QString, QString> namen = {
        {u"MenuBestand"_s, u"&Bestand"_s}, {u"MenuBewerken"_s, u"Be&werken"_s},
        {u"MenuStamboom"_s, u"&Stamboom"_s}, {u"MenuPersoon"_s, u"&Persoon"_s},
        {u"MenuTonen"_s, u"&Tonen"_s},       {u"MenuExtra"_s, u"E&xtra"_s},
        {u"MenuHelp"_s, u"&Help"_s},         {u"MenuKestrum"_s, u"[KESTRUM]"_s},
    };
    return namen.value(menu);
}

// The help context of each menu and page.
int32_t menuhelpcontext(const QString& menu)
{
    static const QHash<QString, int32_t> contexten = {
        {u"MenuBestand"_s, 11100000}, {u"MenuBewerken"_s, 11200000}, {u"MenuStamboom"_s, 11300000},
        {u"MenuPersoon"_s, 11400000}, {u"MenuTonen"_s, 11500000},    {u"MenuExtra"_s, 11600000},
        {u"MenuHelp"_s, 11700000},
    };
    // A menu without an entry gets 0, the default of int32_t; MenuKestrum is such a menu.
    return contexten.value(menu);
}

// The position in this list is the page number used throughout the class: in the captions and help
// contexts below, in m_plaatsen and in ZetPaginaZichtbaar, where 2 is the marriage page and 9 the
// online page. A new page needs an entry in all three lists at the same position. A list that is
// too short still compiles and ends in null pointers or zeros.
constexpr std::array<const char16_t*, AantalPaginas> Paginanamen = {
    u"TabPersoon", u"TabGeboorte", u"TabPersHuwelijk", u"TabOverlijden",  u"TabFeit",
    u"TabSheet1",  u"TabGroep",    u"TabDiversen",     u"TabKoppelingen", u"TabOnlineInformatie"};
constexpr std::array<const char16_t*, AantalPaginas> Paginabijschriften = {
    u"Persoon", u"Geboorte", u"Huwelijk", u"Overlijden", u"Feiten",
    u"Verwanten", u"Groepen", u"Diversen", u"Koppelingen", u"Online informatie"};
constexpr std::array<int32_t, AantalPaginas> Paginahelpcontexten = {
    10100000, 10200000, 10300000, 10400000, 10500000, 10600000, 10700000, 10800000, 10900000, 11000000};

// Panel i takes its name here and its caption from the next list. Its host follows the hosts of
// the pages in m_plaatsen, at AantalPaginas + i.
constexpr std::array<const char16_t*, 4> Panelnamen = {u"PanelPersonenPartners", u"PanelPersonenKinderen",
                                                       u"PanelPersonenOuders", u"PanelPersonenGezin"};
constexpr std::array<const char16_t*, 4> Panelbijschriften = {u"Partners", u"Kinderen", u"Ouders", u"Gezin"};

// In the order of Knoppenbalkacties, because bar i is shown and hidden by action i of that list.
// bouwKnoppenbalken also addresses the bars by number (0 file, 2 person, 3 navigation, 6 related
// persons, 8 help), so moving a name here moves the buttons to another bar.
constexpr std::array<const char16_t*, 9> Knoppenbalknamen = {
    u"KnoppenbalkBestand",     u"KnoppenbalkOverig",   u"KnoppenbalkPersoon",
    u"KnoppenbalkGaNaar",      u"KnoppenbalkVensters", u"KnoppenbalkRapporten",
    u"KnoppenbalkGaNaarGekoppeldePersonen", u"KnoppenbalkZoek", u"KnoppenbalkHelp"};

} // namespace

// The navigation actions of the Ga naar menu, which the keys and buttons share.
static const std::vector<Actieregel>& gaNaarActies()
{
    // Each row must have an action: bouwActies and bouwMenus dereference it without a test, unlike
    // the rows of menutabel. These actions are left out of menutabel, so that they are created
    // once.
    static const std::vector<Actieregel> acties = {
        {ActieId::ActStamboomGaNaarVorigePersoonInVenster, u"Vorige persoon", T(Qt::CTRL | Qt::Key_Left)},
        {ActieId::ActStamboomGaNaarVolgendePersoonInVenster, u"Volgende persoon", T(Qt::CTRL | Qt::Key_Right)},
        {ActieId::ActStamboomGaNaarReferentiepersoon, u"Referentiepersoon", T(Qt::CTRL | Qt::Key_Home)},
        {ActieId::ActStamboomGaNaarVorigePersoonInPersonenlijst, u"Vorige persoon in personenlijst",
         T(Qt::CTRL | Qt::Key_Up)},
        {ActieId::ActStamboomGaNaarVolgendePersoonInPersonenlijst, u"Volgende persoon in personenlijst",
         T(Qt::CTRL | Qt::Key_Down)},
        {ActieId::ActStamboomGaNaarVader, u"Vader", T(Qt::Key_F2)},
        {ActieId::ActStamboomGaNaarMoeder, u"Moeder", T(Qt::Key_F3)},
    };
    return acties;
}

TFrmPersoon* TFrmPersoon::Instantie() { return g_instantie; }

// The design comes first, because it creates the actions that ZetOpdracht looks up and the hosts
// in which ZetDeel places a part. Code that runs during bouwOntwerp or Construeer still finds
// Instantie() null.
TFrmPersoon::TFrmPersoon(QObject* eigenaar) : ClsVensterHoofd(eigenaar)
{
    setObjectName(u"FrmPersoon"_s);
    bouwOntwerp();
    Construeer();
    g_instantie = this;
    ClsVensterbasis::ZetHoofdvenster(this);
    // The window sees every event of its controls first: keys, focus, mouse and resizes.
    qApp->installEventFilter(this);
    delenMaken();
    VensterLeegmaken();
}

// The order matters. The event filter goes first, since the application would otherwise go on
// passing events to a window that is being taken apart. Then the threads stop, the view goes, the
// database is closed and released, and after that the parts are destroyed. Each global pointer is
// cleared only when it points to an object of this window, so that one set by another owner stays.
TFrmPersoon::~TFrmPersoon()
{
    qApp->removeEventFilter(this);
    stamboomThreadsStoppen();
    if (Nskestrum::PersonView == m_view.get())
        Nskestrum::PersonView = nullptr;
    m_view.reset();
    if (m_database) {
        // The tree is closed while Nskestrum::OpenDatabase still points to it, so code reached
        // from the closing can find the database through the global. The pointer is cleared before
        // the object is destroyed and so never dangles.
        m_database->sluitStamboom();
        if (Nskestrum::OpenDatabase == m_database.get())
            Nskestrum::OpenDatabase = nullptr;
        m_database.reset();
    }
    OpdrachtregelSlotSchrijven();
    // The parts are destroyed here, while the child widgets of the window still exist: Qt deletes
    // those in the base class destructor, which runs after this body.
    for (auto& deel : m_delen)
        deel.reset();
    // The question dialog is the window's; the message functions must not find it after.
    if (Nskestrum::QuestionDialog != nullptr && Nskestrum::QuestionDialog->parent() == this) {
        // Deleting a child by hand also takes it out of the child list of its parent, so the
        // window does not delete it a second time. A dialog with another parent is left alone.
        delete Nskestrum::QuestionDialog;
        Nskestrum::QuestionDialog = nullptr;
    }
    if (g_instantie == this)
        g_instantie = nullptr;
    if (ClsVensterbasis::Hoofdvenster() == this)
        ClsVensterbasis::ZetHoofdvenster(nullptr);
}

// ---- Layout of the form

void TFrmPersoon::bouwOntwerp()
{
    setWindowTitle(u"Kestrum"_s);
    setProperty(HelpContextEigenschap, Helpcontext);
    resize(1000, 724);
    // Before the menus and the toolbars, which add the result of Actie(id) and would otherwise get
    // null pointers.
    bouwActies();
    bouwMenus();

    auto* centraal = new QWidget(this);
    centraal->setObjectName(u"PnlCentraal"_s);
    bouwKnoppenbalken();

    PnlInvisible = new QWidget(centraal);
    PnlInvisible->setObjectName(u"PnlInvisible"_s);
    PnlInvisible->setAutoFillBackground(true);

    SplitLeftRight = new QSplitter(Qt::Horizontal, centraal);
    SplitLeftRight->setObjectName(u"SplitLeftRight"_s);

    PnlLinks = new QWidget(SplitLeftRight);
    PnlLinks->setObjectName(u"PnlLinks"_s);
    PersonenlijstLinks = new TCmpPersonenlijst(PnlLinks, false);
    PersonenlijstLinks->setObjectName(u"PersonenlijstLinks"_s);
    PersonenlijstLinks->ControlBar1->hide();
    PersonenlijstLinks->StatusBar->hide();
    ClsFormulierbouwer::vul(PnlLinks, PersonenlijstLinks);
    SplitLeftRight->addWidget(PnlLinks);

    PnlAlignRechts = new QWidget(SplitLeftRight);
    PnlAlignRechts->setObjectName(u"PnlAlignRechts"_s);
    SplitMidden = new QSplitter(Qt::Horizontal, PnlAlignRechts);
    ClsFormulierbouwer::vul(PnlAlignRechts, SplitMidden);
    SplitLeftRight->addWidget(PnlAlignRechts);
    // The right side takes the width that a larger window brings, and the person list keeps its
    // own. The index counts the panes, so this must follow both addWidget calls.
    SplitLeftRight->setStretchFactor(1, 1);

    PnlMidden = new QWidget(SplitMidden);
    PnlMidden->setObjectName(u"PnlMidden"_s);
    PnlLeftTop = bouwSamenvatting();
    bouwKeuzemenus();
    PnlLeftBottom = new QWidget(PnlMidden);
    PnlLeftBottom->setObjectName(u"PnlLeftBottom"_s);
    {
        ClsFormulierbouwer midden(PnlMidden, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 2});
        midden.band(PnlLeftTop);
        midden.band(PnlLeftBottom, 1);
    }
    bouwPersoonPanelen();
    SplitMidden->addWidget(PnlMidden);

    PnlRechts = new QWidget(SplitMidden);
    PnlRechts->setObjectName(u"PnlRechts"_s);
    PageMain = new QTabWidget(PnlRechts);
    PageMain->setObjectName(u"PageMain"_s);
    // The empty page is the host that ZetDeel later fills with the widget of a part. The page is
    // remembered in m_plaatsen because it can leave the tab widget for a while, see
    // ZetPaginaZichtbaar.
    for (int i = 0; i < AantalPaginas; ++i) {
        auto* pagina = new QWidget(PageMain);
        pagina->setObjectName(QString::fromUtf16(Paginanamen[size_t(i)]));
        pagina->setProperty(HelpContextEigenschap, Paginahelpcontexten[size_t(i)]);
        ClsFormulierbouwer::houder(pagina, 2);
        PageMain->addTab(pagina, Vertaal(QString::fromUtf16(Paginabijschriften[size_t(i)])));
        m_plaatsen[size_t(i)] = pagina;
    }
    ClsFormulierbouwer::vul(PnlRechts, PageMain);
    SplitMidden->addWidget(PnlRechts);
    SplitMidden->setStretchFactor(1, 1);
    // What the widest place lacks in its field; the pages keep at least half the row.
    Plaatspassing = new ClsSplitterpassing(
        *SplitMidden, 0,
        [this] {
            // Gives the width wanted for the middle pane: its present width plus the largest
            // shortage, but never more than leaves the tab row whole. With panes of 300 and 700, a
            // place that needs 142 in a field of 100 and pages that need 568, it is min(300 + 42,
            // 1000 - 568) = 342. If the pages need 688, it is min(342, 312) = 312. The second
            // limit can also fall below the present width, and the pane is then asked to shrink.
            int tekort = 0;
            for (QLineEdit* plaats : {_BIRTPLAC, _BAPTPLAC, _DEATPLAC, _BURIPLAC}) {
                // isVisible() is also false while a parent or the window itself is hidden, so
                // before the window shows no place counts and the shortage stays 0.
                if (!plaats->isVisible() || plaats->text().isEmpty())
                    continue;
                const QMargins marges = plaats->textMargins();
                const int nodig = plaats->fontMetrics().horizontalAdvance(plaats->text()) + marges.left()
                    + marges.right() + 12;
                // The start value 0 keeps a field with room to spare, whose difference is
                // negative, from lowering the result.
                tekort = std::max(tekort, nodig - plaats->width());
            }
            // The pages keep the room for every tab of their row, so that none scrolls away.
            const QList<int> maten = SplitMidden->sizes();
            // The tab row at its preferred width, plus what PnlRechts has around the tab widget,
            // plus 8 pixels. value() in the next line gives 0 for a pane that is not there, where
            // an index would be out of range.
            const int paginas = PageMain->tabBar()->sizeHint().width() + (PnlRechts->width() - PageMain->width()) + 8;
            return std::min(maten.value(0) + tekort, maten.value(0) + maten.value(1) - paginas);
        },
        0.5, this);
    // Connected after the pages were added: the first addTab already makes its page current and
    // emits currentChanged, which would call PageMainChange in a window that is half built.
    connect(PageMain, &QTabWidget::currentChanged, this, &TFrmPersoon::PageMainChange);

    pagTabPersoon = new ClsBladwijzerTabbalk(centraal);
    pagTabPersoon->setObjectName(u"pagTabPersoon"_s);
    pagTabPersoon->hide();

    StatusBar = new ClsHtmlStatusbalk(centraal);
    StatusBar->setObjectName(u"StatusBar"_s);
    StatusBar->setMinimumHeight(24);
    StatusBar->zetPanelen({300, 200, 200, 50, 50, 150, 16});
    StatusBar->zetAfbeeldingen(ClsStatusbalkTeksten::Afbeeldingen());
    StatusBar->zetPaneelafbeelding(ClsStatusbalkTeksten::Infopaneel, ClsStatusbalkTeksten::Infoafbeelding);

    {
        // Toolbars, the body (the hidden panel or the splitters), the bookmark tabs and the
        // status bar, edge to edge.
        ClsFormulierbouwer kolom(centraal, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 0, 0});
        kolom.band(PnlToolbar);
        kolom.ruimRij({PnlInvisible, SplitLeftRight});
        kolom.band(pagTabPersoon);
        kolom.band(StatusBar);
    }
    setCentralWidget(centraal);

    // The tab of the relation page shows only while a relation is shown; the online page
    // only in the developer mode.
    ZetPaginaZichtbaar(2, false);
    // Page 9 is the last one, so without the developer mode its tab is taken out of the bar
    // altogether, while page 2 above is merely hidden between its neighbours.
    ZetPaginaZichtbaar(9, Nskestrum::DeveloperMode);
    PageMain->setCurrentIndex(0);

    // The summary fields belong to the window and are bound once, here. ZetDeel does the same for
    // the widget of a part when it is placed.
    bindVelden(PnlLeftTop);

    // The application becoming active: the persons whose derived data wait are done first.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState staat) {
        if (staat == Qt::ApplicationActive && !Nskestrum::Silent)
            drainWachtrij();
    });
    // The session ends (log-off, shut-down): the window closes as when the user closes it,
    // with its questions; a cancel keeps the session from ending.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& sessie) {
        // Closing is true for the whole of close(), so that code reached from it can see that the
        // session is ending. It goes back to false only when the close is refused and the window
        // stays. The lambda runs within the signal, as it must: cancel() has to be called before
        // the session manager gets its answer.
        Nskestrum::Closing = true;
        if (!close()) {
            Nskestrum::Closing = false;
            sessie.cancel();
        }
    });
    // The watcher starts without a path, so nothing is reported until one is added. The path that
    // the signal passes is ignored; volgBestand gets no argument.
    m_wachter = new QFileSystemWatcher(this);
    connect(m_wachter, &QFileSystemWatcher::fileChanged, this, [this](const QString&) { volgBestand(); });
}

void TFrmPersoon::Datumbreedte(QLineEdit* datum)
{
    // A maximum, so the field can still be narrower, and a longer text can be typed and scrolls.
    // The sample is a full date with one sign before it, 11 characters: at 7 pixels each and
    // without text margins the limit is 77 + 16 = 93. It is measured in the font the field has at
    // the time of the call.
    const QMargins marges = datum->textMargins();
    datum->setMaximumWidth(datum->fontMetrics().horizontalAdvance(u"<00-00-0000"_s) + marges.left() + marges.right() + 16);
}

void TFrmPersoon::Plaatsbreedte(QLineEdit* plaats)
{
    // The counterpart of Datumbreedte: a minimum, from which the place may grow. The margins and
    // the 12 pixels are the same as in the measure of Plaatspassing, so a field at its minimum
    // width shows this sample with a shortage of exactly 0. Change the two together.
    const QMargins marges = plaats->textMargins();
    plaats->setMinimumWidth(plaats->fontMetrics().horizontalAdvance(u"Leiden"_s) + marges.left() + marges.right() + 12);
}

// Creates the summary panel and sets the field members, such as _BIRTPLAC, that Plaatspassing and
// bindVelden use later in bouwOntwerp; it must therefore run before them. The panel is a child of
// the window at first and gets its place in PnlMidden from the caller.
QWidget* TFrmPersoon::bouwSamenvatting()
{
    auto* paneel = new QWidget(this);
    paneel->setObjectName(u"PnlLeftTop"_s);
    // The object name is the name of the member and identifies the field. The tag does not: the
    // four dates share 0, the four places share 4, and _NAMEFIRS and _NAMENICK share 3.
    const auto invoer = [paneel](const QString& naam, int tag) {
        auto* edit = new QLineEdit(paneel);
        edit->setObjectName(naam);
        edit->setProperty("Tag", tag);
        return edit;
    };
    const auto label = [paneel](const QString& naam, const QString& tekst) {
        auto* l = new QLabel(Vertaal(tekst), paneel);
        l->setObjectName(naam);
        return l;
    };
    _CODE = invoer(u"_CODE"_s, 10);
    _CODE->setToolTip(Vertaal(u"Eigen code van de persoon"_s));
    _SURN = invoer(u"_SURN"_s, 1);
    _SURN->setToolTip(Vertaal(u"Achternaam"_s));
    _NAMEPREF = invoer(u"_NAMEPREF"_s, 2);
    _NAMEPREF->setToolTip(Vertaal(u"Tussenvoegsel(s)"_s));
    _NAMEFIRS = invoer(u"_NAMEFIRS"_s, 3);
    _NAMEFIRS->setToolTip(Vertaal(u"Voornamen"_s));
    _NAMENICK = invoer(u"_NAMENICK"_s, 3);
    _NAMENICK->setToolTip(Vertaal(u"Roepnaam"_s));
    _SEX = new QLabel(paneel);
    _SEX->setObjectName(u"_SEX"_s);
    _SEX->setCursor(Qt::PointingHandCursor);
    // A label takes no focus by itself. With this policy a click gives it the focus, while the Tab
    // key still passes it by.
    _SEX->setFocusPolicy(Qt::ClickFocus);
    _AGE = new QLabel(paneel);
    _AGE->setObjectName(u"_AGE"_s);
    _BIRTDATE = invoer(u"_BIRTDATE"_s, 0);
    _BIRTPLAC = invoer(u"_BIRTPLAC"_s, 4);
    _BAPTDATE = invoer(u"_BAPTDATE"_s, 0);
    _BAPTPLAC = invoer(u"_BAPTPLAC"_s, 4);
    _DEATDATE = invoer(u"_DEATDATE"_s, 0);
    _DEATPLAC = invoer(u"_DEATPLAC"_s, 4);
    _BURIDATE = invoer(u"_BURIDATE"_s, 0);
    _BURIPLAC = invoer(u"_BURIPLAC"_s, 4);
    _DEAT = new QCheckBox(Vertaal(u"Overleden"_s), paneel);
    _DEAT->setObjectName(u"_DEAT"_s);

    ClsFormulierbouwer b(paneel, ClsFormulierbouwer::Marges{4, 4, 4, 4, 0});
    // The first two numbers of a cell are its row and column. Rows 0 to 2 are fixed here, and the
    // loop below appends the rows of the events. Within the name row the first names, prefix and
    // surname share the width as 3 : 1 : 3.
    QList<ClsFormulierbouwer::Cel> cellen{
        {0, 0, {label(u"LblCode"_s, u"Code"_s)}},
        {0, 1, {{_CODE, 1}, {_SEX}, {_AGE}}, 3, {}, 0, false, 4},
        {1, 0, {label(u"LblNaam"_s, u"Naam"_s)}},
        {1, 1, {{_NAMEFIRS, 3}, {_NAMEPREF, 1}, {_SURN, 3}}, 3, {}, 0, false, 0},
        {2, 0, {label(u"LblRoepnaam"_s, u"Roepnaam"_s)}},
        {2, 1, {_NAMENICK}, 3}};
    const std::array<std::tuple<const char16_t*, const char16_t*, QLineEdit*, const char16_t*, QLineEdit*>, 4> regels = {
        {{u"LblGeboorte", u"Geboren", _BIRTDATE, u"LblGeboorteTe", _BIRTPLAC},
         {u"LblGedoopt", u"Gedoopt", _BAPTDATE, u"LblGedooptTe", _BAPTPLAC},
         {u"LblOverlijden", u"Overleden", _DEATDATE, u"LblOverlijdenTe", _DEATPLAC},
         {u"LblBegraven", u"Begraven", _BURIDATE, u"LblBegravenTe", _BURIPLAC}}};
    // Continues after the three fixed rows: the four events take rows 3 to 6, and the counter then
    // stands at 7, the row of the _DEAT check box. An event added to the list moves the check box
    // down by itself.
    int rij = 3;
    for (const auto& [naam, tekst, datum, teNaam, plaats] : regels) {
        cellen << ClsFormulierbouwer::Cel{rij, 0, {label(QString::fromUtf16(naam), QString::fromUtf16(tekst))}}
               << ClsFormulierbouwer::Cel{rij, 1, {datum}}
               << ClsFormulierbouwer::Cel{rij, 2, {label(QString::fromUtf16(teNaam), u"te"_s)}}
               << ClsFormulierbouwer::Cel{rij, 3, {plaats}};
        ++rij;
    }
    cellen << ClsFormulierbouwer::Cel{rij, 1, {_DEAT}};
    // The dates are as wide as a date; the places after "te" take the width left.
    b.raster(cellen, {.kolomrek = {0, 0, 0, 1}, .kolomafstand = 4, .regelafstand = 2});
    b.geenRuimteOnder();
    for (QLineEdit* datum : {_BIRTDATE, _BAPTDATE, _DEATDATE, _BURIDATE})
        Datumbreedte(datum);
    for (QLineEdit* plaats : {_BIRTPLAC, _BAPTPLAC, _DEATPLAC, _BURIPLAC})
        Plaatsbreedte(plaats);
    return paneel;
}

// Each panel is a caption, a host that takes the height left, and a status line. The host, not the
// panel, goes into m_plaatsen, so that ZetDeel puts a list between the caption and the status
// line. With ten pages the parents panel (i = 2) has place 12.
void TFrmPersoon::bouwPersoonPanelen()
{
    for (size_t i = 0; i < 4; ++i) {
        auto* paneel = new QFrame(PnlLeftBottom);
        paneel->setObjectName(QString::fromUtf16(Panelnamen[i]));
        paneel->setFrameShape(QFrame::StyledPanel);
        auto* kop = new QLabel(u"<b>"_s + Vertaal(QString::fromUtf16(Panelbijschriften[i])) + u"</b>"_s, paneel);
        kop->setObjectName(paneel->objectName() + u"Kop"_s);
        kop->setMinimumHeight(18);
        auto* gastheer = new QWidget(paneel);
        gastheer->setObjectName(paneel->objectName() + u"Inhoud"_s);
        ClsFormulierbouwer::houder(gastheer, 0);
        // A low panel shortens its list, never its caption or status line.
        gastheer->setMinimumHeight(1);
        auto* status = new QLabel(paneel);
        status->setObjectName(paneel->objectName() + u"Status"_s);
        status->setMinimumHeight(14);
        ClsFormulierbouwer b(paneel, ClsFormulierbouwer::Marges{1, 1, 1, 1, 0, 0});
        b.band(kop);
        b.band(gastheer, 1);
        b.band(status);
        PersoonPanelen[i] = paneel;
        PanelStatus[i] = status;
        m_plaatsen[size_t(AantalPaginas) + i] = gastheer;
        // PnlLeftBottom gets no layout here, so the panels need a position of their own to start
        // with: stacked 75 pixels apart, with panel 2 at y = 150. Whatever arranges them later has
        // to set their geometry as well.
        paneel->setGeometry(0, int(i) * 75, 200, 75);
    }
}

// Call this once for an id, because the slot in m_acties is overwritten. The object name comes
// from Actienaam, whose prefix voerUit also uses to recognise the edit commands.
QAction* TFrmPersoon::maakActie(ActieId id, const QString& bijschrift, const QKeySequence& toets)
{
    auto* actie = new QAction(Vertaal(bijschrift), this);
    actie->setObjectName(Actienaam(id));
    if (!toets.isEmpty()) {
        actie->setShortcut(toets);
        // The save key saves the tree from every window of it, the tool windows too.
        actie->setShortcutContext(id == ActieId::ActBestandOpslaan ? Qt::ApplicationShortcut : Qt::WindowShortcut);
    }
    // The lambda holds the id and not the command, so the command is looked up at the moment of
    // the click. ZetOpdracht can therefore bind or replace it at any time without a new
    // connection.
    connect(actie, &QAction::triggered, this, [this, id] { voerUit(id); });
    m_acties[size_t(id)] = actie;
    // Every action waits for its command (ZetOpdracht), which a later part may bring.
    actie->setEnabled(false);
    actie->setStatusTip(Vertaal(NietBeschikbaar));
    actie->setProperty(NietBeschikbaarEigenschap, true);
    // A shortcut works only for an action that belongs to a widget. Adding it to the window itself
    // keeps the key working for an action that is in no menu or toolbar.
    addAction(actie);
    return actie;
}

void TFrmPersoon::bouwActies()
{
    for (const auto& [menu, acties] : menutabel()) {
        (void)menu;
        for (const Actieregel& regel : acties) {
            if (regel.actie)
                maakActie(*regel.actie, QString::fromUtf16(regel.bijschrift), regel.toets);
        }
    }
    for (const Actieregel& regel : gaNaarActies())
        maakActie(*regel.actie, QString::fromUtf16(regel.bijschrift), regel.toets);
    // Only the toolbar actions carry a check mark, which the commands at the end of this method
    // read.
    for (ActieId id : Knoppenbalkacties)
        Actie(id)->setCheckable(true);

    // The commands of this window (the File menu's open, close and save are the commands
    // units'; TFrmPersoonDelen.cpp hooks them in).
    ZetOpdracht(ActieId::ActPersoonNieuw, [this] { NieuwePersoon(); });
    ZetOpdracht(ActieId::ActBestandAfsluiten, [this] {
        ClsLog::Instantie().Actie(u"Bestand -> Sluiten"_s);
        close();
    });
    ZetOpdracht(ActieId::ActStamboomGaNaarVorigePersoonInVenster, [this] { VorigePersoonInVenster(); });
    ZetOpdracht(ActieId::ActStamboomGaNaarVolgendePersoonInVenster, [this] { VolgendePersoonInVenster(); });
    ZetOpdracht(ActieId::ActStamboomGaNaarVader, [this] { GaNaarVader(); });
    ZetOpdracht(ActieId::ActStamboomGaNaarMoeder, [this] { GaNaarMoeder(); });
    ZetOpdracht(ActieId::ActStamboomGaNaarVorigePersoonInPersonenlijst, [this] { GaNaarPositieInLijst(-1); });
    ZetOpdracht(ActieId::ActStamboomGaNaarVolgendePersoonInPersonenlijst, [this] { GaNaarPositieInLijst(1); });
    ZetOpdracht(ActieId::ActTonenHoofdvensterStandaardInstelling, [this] { Standaardindeling(this); });
    // The toolbars do not exist yet at this point, since bouwKnoppenbalken runs later. The lambda
    // keeps the number of the bar and takes the pointer from Knoppenbalken when the command runs.
    for (size_t i = 0; i < Knoppenbalkacties.size(); ++i) {
        ZetOpdracht(Knoppenbalkacties[i], [this, i] {
            // Qt flips the check mark before it reports the click, so isChecked() is already the
            // new state: a click on a checked entry arrives here as false and hides the bar.
            Knoppenbalken[i]->setVisible(Actie(Knoppenbalkacties[i])->isChecked());
        });
    }
}

void TFrmPersoon::bouwMenus()
{
    for (const auto& [menunaam, acties] : menutabel()) {
        QMenu* menu = menuBar()->addMenu(menubijschrift(menunaam));
        menu->setObjectName(menunaam);
        menu->setProperty(HelpContextEigenschap, menuhelpcontext(menunaam));
        // The action that stands for the menu in the menu bar gets the same name as the menu, so a
        // search by name has to state the type it wants.
        menu->menuAction()->setObjectName(menunaam);
        for (const Actieregel& regel : acties) {
            const QString naam = regel.submenu != nullptr ? QString::fromUtf16(regel.submenu) : QString();
            // The kind of entry follows from the order of these tests: an action wins, a row with
            // neither an action nor a name is a separator, and a name makes a submenu. The rows
            // hold no separate field for it.
            if (regel.actie) {
                menu->addAction(Actie(*regel.actie));
            } else if (naam.isEmpty()) {
                menu->addSeparator();
            } else if (naam == u"MenuStamboomGaNaar") {
                QMenu* gaNaar = menu->addMenu(Vertaal(QString::fromUtf16(regel.bijschrift)));
                gaNaar->setObjectName(naam);
                for (const Actieregel& g : gaNaarActies())
                    gaNaar->addAction(Actie(*g.actie));
                gaNaar->addSeparator();
                // This submenu and the two after it start empty and are kept in members, so that
                // other code can reach them to fill them.
                MenuStamboomGaNaarPartner = gaNaar->addMenu(Vertaal(u"Partner"_s));
                MenuStamboomGaNaarPartner->setObjectName(u"MenuStamboomGaNaarPartner"_s);
                MenuStamboomGaNaarKind = gaNaar->addMenu(Vertaal(u"Kind"_s));
                MenuStamboomGaNaarKind->setObjectName(u"MenuStamboomGaNaarKind"_s);
                MenuStamboomGaNaarGezin = gaNaar->addMenu(Vertaal(u"Gezin"_s));
                MenuStamboomGaNaarGezin->setObjectName(u"MenuStamboomGaNaarGezin"_s);
            } else {
                QMenu* sub = menu->addMenu(Vertaal(QString::fromUtf16(regel.bijschrift)));
                sub->setObjectName(naam);
                // Nothing is in it yet. Whoever fills the submenu must also enable it.
                sub->setEnabled(false);
            }
        }
        if (menunaam == u"MenuKestrum")
            menu->menuAction()->setVisible(Nskestrum::DebugLogging);
    }
    // The popup menus also start empty. They have the window as parent, which deletes them, and
    // are not attached to a button here.
    PupGotoVader = new QMenu(this);
    PupGotoVader->setObjectName(u"PupGotoVader"_s);
    PupGotoMoeder = new QMenu(this);
    PupGotoMoeder->setObjectName(u"PupGotoMoeder"_s);
    PupGotoPartner = new QMenu(this);
    PupGotoPartner->setObjectName(u"PupGotoPartner"_s);
    PupGotoKind = new QMenu(this);
    PupGotoKind->setObjectName(u"PupGotoKind"_s);
    PupGotoGezin = new QMenu(this);
    PupGotoGezin->setObjectName(u"PupGotoGezin"_s);
}

void TFrmPersoon::bouwKnoppenbalken()
{
    // Runs after bouwActies, as the bars take their actions from Actie. The bars are plain widgets
    // in a row of this panel and are not docked by QMainWindow, so the window does not move or
    // save them as its own toolbars.
    PnlToolbar = new QWidget(this);
    PnlToolbar->setObjectName(u"PnlToolbar"_s);
    PnlToolbar->setMinimumHeight(30);
    QList<ClsFormulierbouwer::Deel> rij;
    for (size_t i = 0; i < Knoppenbalknamen.size(); ++i) {
        auto* balk = new QToolBar(PnlToolbar);
        balk->setObjectName(QString::fromUtf16(Knoppenbalknamen[i]));
        balk->setIconSize(QSize(16, 16));
        balk->setToolButtonStyle(Qt::ToolButtonTextOnly);
        Knoppenbalken[i] = balk;
        rij.emplaceBack(balk);
    }
    // An empty part that stretches takes the width left over, which keeps the bars together on the
    // left.
    rij.emplaceBack(nullptr, 1);
    {
        ClsFormulierbouwer b(PnlToolbar, ClsFormulierbouwer::Marges{2, 0, 2, 0, 0, 0, 2});
        b.delenRij(rij);
        b.geenRuimteOnder();
    }
    const auto knop = [this](QToolBar* balk, const QString& naam, const QString& tekst, const QString& hint) {
        auto* b = new QToolButton(balk);
        b->setObjectName(naam);
        b->setText(tekst);
        b->setToolTip(Vertaal(hint));
        balk->addWidget(b);
        return b;
    };
    Knoppenbalken[0]->addAction(Actie(ActieId::ActBestandOpen));
    Knoppenbalken[0]->addAction(Actie(ActieId::ActBestandOpslaan));
    Knoppenbalken[2]->addAction(Actie(ActieId::ActPersoonNieuw));
    ButPrev = knop(Knoppenbalken[3], u"ButPrev"_s, u"◀"_s, u"Vorige persoon"_s);
    ButNext = knop(Knoppenbalken[3], u"ButNext"_s, u"▶"_s, u"Volgende persoon"_s);
    // Through voerUit and not straight to the method, so the button behaves like the menu entry:
    // the field being edited is stored first, and nothing happens while no command is bound.
    connect(ButPrev, &QToolButton::clicked, this, [this] { voerUit(ActieId::ActStamboomGaNaarVorigePersoonInVenster); });
    connect(ButNext, &QToolButton::clicked, this, [this] { voerUit(ActieId::ActStamboomGaNaarVolgendePersoonInVenster); });
    QToolBar* familie = Knoppenbalken[6];
    ButGotoMoeder = knop(familie, u"ButGotoMoeder"_s, u"M"_s, u"Ga naar moeder (F3)"_s);
    ButGotoVader = knop(familie, u"ButGotoVader"_s, u"V"_s, u"Ga naar vader (F2)"_s);
    ButGotoGezin = knop(familie, u"ButGotoGezin"_s, u"G"_s, u"Ga naar gezinslid"_s);
    ButGotoPartner = knop(familie, u"ButGotoPartner"_s, u"P"_s, u"Ga naar partner (Ctrl+F1)"_s);
    ButGotoKind = knop(familie, u"ButGotoKind"_s, u"K"_s, u"Ga naar kind (Shift+F1)"_s);
    // A crowded toolbar row gives its buttons no less than their letters need.
    for (QToolButton* b : {ButGotoMoeder, ButGotoVader, ButGotoGezin, ButGotoPartner, ButGotoKind})
        b->setMinimumWidth(std::max(23, b->sizeHint().width()));
    connect(ButGotoVader, &QToolButton::clicked, this, [this] { GaNaarVader(); });
    connect(ButGotoMoeder, &QToolButton::clicked, this, [this] { GaNaarMoeder(); });
    connect(ButGotoPartner, &QToolButton::clicked, this, [this] { gaNaarPartner(1); });
    connect(ButGotoKind, &QToolButton::clicked, this, [this] { gaNaarKind(1); });
    connect(ButGotoGezin, &QToolButton::clicked, this, [this] { GaNaarGezinslid(); });
    Knoppenbalken[8]->addAction(Actie(ActieId::ActHelpDocumentatie));

    // The toolbar menu: each toolbar's action checked while it shows.
    auto* pupKnoppenbalk = new QMenu(this);
    pupKnoppenbalk->setObjectName(u"PupKnoppenbalk"_s);
    // These are the same QAction objects as in the Tonen menu, so both menus share one check mark
    // and one command.
    for (ActieId id : Knoppenbalkacties)
        pupKnoppenbalk->addAction(Actie(id));
    connect(pupKnoppenbalk, &QMenu::aboutToShow, this, [this] { knoppenbalkVinkjes(); });
    // The marks of Tonen > Knoppenbalk follow every change of a bar, whoever makes it.
    for (QToolBar* balk : Knoppenbalken)
        connect(balk, &QToolBar::visibilityChanged, this, [this] { knoppenbalkVinkjes(); });
    // Without this policy Qt does not emit the signal connected below. The signal gives the point
    // in coordinates of the panel, while popup() expects screen coordinates, hence the conversion.
    PnlToolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PnlToolbar, &QWidget::customContextMenuRequested, this,
            [this, pupKnoppenbalk](const QPoint& punt) { pupKnoppenbalk->popup(PnlToolbar->mapToGlobal(punt)); });
}

// isHidden() is true only for a bar that was hidden itself. isVisible() would also be false while
// the window is not shown yet, and would clear every mark then. setChecked() does not emit
// triggered, so setting a mark never runs the command that shows or hides the bar, and the two
// cannot call each other endlessly.
void TFrmPersoon::knoppenbalkVinkjes()
{
    for (size_t i = 0; i < Knoppenbalkacties.size(); ++i)
        if (QAction* actie = Actie(Knoppenbalkacties[i]))
            actie->setChecked(!Knoppenbalken[i]->isHidden());
}

// ---- Parts and commands

void TFrmPersoon::ZetDeel(Deelplaats plaats, std::unique_ptr<ClsVensterdeel> deel)
{
    // Puts a part in its place and destroys the one that was there; a null part just empties the
    // place. The window takes ownership, so a pointer obtained earlier from Deel for this place is
    // invalid afterwards.
    const auto index = size_t(plaats);
    QWidget* gastheer = m_plaatsen[index];
    if (m_delen[index]) {
        // Hidden before its part goes, so that the host does not keep showing the old widget next
        // to the new one should it outlive the part.
        if (QWidget* oud = m_delen[index]->Widget())
            oud->hide();
        m_delen[index].reset();
    }
    if (!deel)
        return;
    QWidget* widget = deel->Widget();
    // A part may come without a widget; it is then stored and built like the others, but its host
    // stays as it is.
    if (widget != nullptr) {
        ClsFormulierbouwer::inHouder(gastheer, widget);
        widget->show();
        bindVelden(widget);
    }
    // Stored before it is built or emptied, so code called from Opbouwen or Leegmaken finds the
    // new part through Deel.
    m_delen[index] = std::move(deel);
    // With a person on view the part is built at once, otherwise it is emptied. The argument tells
    // whether its place is in sight: true for a panel, and for a page only when it is the current
    // one. Page 4 placed while page 0 is current gets false.
    if (m_view)
        m_delen[index]->Opbouwen(index >= size_t(AantalPaginas) || int(index) == PageMain->currentIndex());
    else
        m_delen[index]->Leegmaken();
}

// Null for an empty place. The window remains the owner.
ClsVensterdeel* TFrmPersoon::Deel(Deelplaats plaats) const { return m_delen[size_t(plaats)].get(); }

QWidget* TFrmPersoon::Plaats(Deelplaats plaats) const { return m_plaatsen[size_t(plaats)]; }

void TFrmPersoon::ZetPaginaZichtbaar(int pagina, bool zichtbaar)
{
    if (pagina < 0 || pagina >= AantalPaginas)
        return;
    // Recorded before the bar is changed, because the steps below derive the whole bar from this
    // array and not just the tab of this page.
    m_paginaZichtbaar[size_t(pagina)] = zichtbaar;
    // A tab bar whose last tab is hidden takes that empty tab for its end: every current tab
    // but the first is scrolled to the bar's right edge, leaving an empty band before the
    // first tab. So the hidden pages at the end leave the bar, and come back in their place,
    // which keeps the index of every page.
    int aantal = AantalPaginas;
    // The number of tabs up to and including the last visible page. With pages 2 and 9 hidden it
    // is 9: page 9 leaves the bar and page 2 stays in it as a hidden tab. If page 8 is hidden too,
    // it becomes 8. At least one tab remains, even if all pages are hidden.
    while (aantal > 1 && !m_paginaZichtbaar[size_t(aantal - 1)])
        --aantal;
    while (PageMain->count() > aantal) {
        const int laatste = PageMain->count() - 1;
        // The text is kept because removeTab forgets it and it may have changed since the page was
        // made. The icon needs no such step, as ZetPaginaafbeelding records it. removeTab does not
        // delete the page, so its part lives on in m_plaatsen's widget.
        m_paginateksten[size_t(laatste)] = PageMain->tabText(laatste);
        PageMain->removeTab(laatste);
    }
    while (PageMain->count() < aantal) {
        // Pages leave from the end only, so the count is also the number of the first page that is
        // missing: with 9 tabs left, page 9 returns at index 9.
        const int volgende = PageMain->count();
        PageMain->insertTab(volgende, m_plaatsen[size_t(volgende)], m_paginaafbeeldingen[size_t(volgende)],
                            m_paginateksten[size_t(volgende)]);
    }
    // Settles the tabs inside the bar, including one that just came back but is itself hidden,
    // such as page 8 when only page 9 was made visible.
    for (int i = 0; i < aantal; ++i)
        if (PageMain->isTabVisible(i) != m_paginaZichtbaar[size_t(i)])
            PageMain->setTabVisible(i, m_paginaZichtbaar[size_t(i)]);
}

void TFrmPersoon::ZetPaginaafbeelding(int pagina, const QIcon& afbeelding)
{
    if (pagina < 0 || pagina >= AantalPaginas)
        return;
    // Kept for a page that is out of the bar as well: ZetPaginaZichtbaar gives it this icon when
    // the tab returns.
    m_paginaafbeeldingen[size_t(pagina)] = afbeelding;
    if (pagina < PageMain->count())
        PageMain->setTabIcon(pagina, afbeelding);
}

void TFrmPersoon::ZetOpdracht(ActieId id, std::function<void()> opdracht)
{
    // Binds a command to an action, or takes it away when the function is empty. An id without an
    // action is ignored, and its function is then not stored.
    QAction* actie = Actie(id);
    if (actie == nullptr)
        return;
    // Tested before the move, since the contents of a moved-from function are unspecified.
    const bool gebonden = bool(opdracht);
    m_opdrachten[size_t(id)] = std::move(opdracht);
    actie->setStatusTip(gebonden ? QString() : Vertaal(NietBeschikbaar));
    actie->setProperty(NietBeschikbaarEigenschap, !gebonden);
    if (!gebonden)
        actie->setEnabled(false);
    // Applies the wish that zetActief remembered. An action that was asked to be active while it
    // had no command becomes enabled here, at the moment it gets one.
    zetActief(id, m_gewenstActief[size_t(id)]);
}

// May be null, which is why the methods that use it with an id from outside test the result.
QAction* TFrmPersoon::Actie(ActieId id) const { return m_acties[size_t(id)]; }

bool TFrmPersoon::HeeftOpdracht(ActieId id) const { return bool(m_opdrachten[size_t(id)]); }

// A reference to the stored function itself, so a later ZetOpdracht for the same id changes what
// the caller holds. Copy it before running a command that may rebind itself, as voerUit does.
const std::function<void()>& TFrmPersoon::Opdracht(ActieId id) const { return m_opdrachten[size_t(id)]; }

// With a list, binds the three commands that work on it and enters this window in it. With null,
// unbinds them, which also disables their actions. The list remains the property of its owner.
void TFrmPersoon::ZetVensterlijst(TFrmVensters* lijst)
{
    m_vensterlijst = lijst;
    if (lijst == nullptr) {
        ZetOpdracht(ActieId::ActTonenVensters, {});
        ZetOpdracht(ActieId::ActTonenStandaardInstellingAlleVensters, {});
        ZetOpdracht(ActieId::ActTonenStandaardInstellingHuidigVenster, {});
        return;
    }
    // The default layout of every listed window, or of the active one only. The action
    // decides the scope (a menu click holds no key).
    const auto standaardindeling = [this](bool alleenActief) {
        // The lambda reads the member when it runs, not the list passed above, so it follows a
        // later change of list and does nothing once that is gone.
        if (!m_vensterlijst)
            return;
        for (const VensterLijstItem& item : m_vensterlijst->lijst()) {
            QWidget* venster = item.form;
            // If no window of the program is active, activeWindow() is null, and the command for
            // the current window then changes nothing.
            if (venster == nullptr || (alleenActief && venster != QApplication::activeWindow()))
                continue;
            // The list holds plain widgets; one that is not a ClsVensterbasis has no default
            // layout and is passed over.
            if (auto* basis = dynamic_cast<ClsVensterbasis*>(venster))
                basis->Standaardindeling(this);
        }
    };
    ZetOpdracht(ActieId::ActTonenStandaardInstellingAlleVensters, [standaardindeling] { standaardindeling(false); });
    ZetOpdracht(ActieId::ActTonenStandaardInstellingHuidigVenster, [standaardindeling] { standaardindeling(true); });
    // The main window is in its own list, so the two layout commands above can reach it like the
    // other windows.
    lijst->voegVensterToe(this, 1);
    ZetOpdracht(ActieId::ActTonenVensters, [this] {
        if (m_vensterlijst)
            VensterNaarVoren(m_vensterlijst);
    });
}

void TFrmPersoon::zetActief(ActieId id, bool actief)
{
    // The wish is kept even when there is no command yet; the action is enabled only when both are
    // there. So zetActief and ZetOpdracht may be called in either order with the same result.
    m_gewenstActief[size_t(id)] = actief;
    if (QAction* actie = Actie(id))
        actie->setEnabled(actief && HeeftOpdracht(id));
}

void TFrmPersoon::zetZichtbaar(ActieId id, bool zichtbaar)
{
    // Acts on the shared action, so the entry disappears from each menu and toolbar that holds it.
    // Its command and the remembered wish stay as they are.
    if (QAction* actie = Actie(id))
        actie->setVisible(zichtbaar);
}

void TFrmPersoon::voerUit(ActieId id)
{
    // The action is disabled without a command, but the buttons for the previous and next person
    // call this method directly and rely on this test.
    if (!HeeftOpdracht(id))
        return;
    // The edit commands work on the field being edited itself: it stays being edited.
    if (Actienaam(id).startsWith(u"ActBewerken")) {
        // A copy, because the command may call ZetOpdracht for its own id, and that would destroy
        // the stored function while it is running.
        const std::function<void()> bewerken = m_opdrachten[size_t(id)];
        bewerken();
        return;
    }
    // A command reads or changes the tree: the field being edited is stored first, and the
    // field that keeps the focus is entered again after it.
    VeldOpslaan();
    // A copy for the same reason, taken after the field was stored, so a command that was rebound
    // during the storing is the one that runs.
    const std::function<void()> uitvoeren = m_opdrachten[size_t(id)];
    uitvoeren();
    // The focus is asked for again after the command, which may have moved it, closed the window
    // or opened another one. Without a focus, or with the focus in another window, no field is
    // entered.
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focus->window() == this)
        VeldEnter(focus);
}
