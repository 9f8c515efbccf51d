#pragma once
// The main window: one person of the open tree at a time, with the person list on the left,
// the summary edits and the four person panels in the middle and the ten pages on the
// right. It goes from person to person with a visit history, builds its parts for the shown
// person, commits every edited field into the person view at once, keeps menus, actions and
// buttons in step with the program's state and handles the window-wide keys.
//
// The pages and the person panels are parts (ClsVensterdeel) that other units make; ZetDeel
// puts one into its place, and every build and reset calls their Opbouwen and Leegmaken. The
// window makes its pages, panels and the units of its menus itself (TFrmPersoonDelen.cpp).
// Commands of later units hook into the menu actions with ZetOpdracht and the action's
// symbol (app/ActieId.h); an action without a
// command stays disabled with a hint that it is not there yet.
//
// Main thread only.

#include "app/ActieId.h"
#include "app/ClsHoofdvensterToegang.h"
#include "ui/base/ClsVensterbasis.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/KleineTekstfuncties.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ClsDatabase;
class ClsHtmlStatusbalk;
class QCursor;
class ClsPersoonHoofdvenster;
class QAction;
class QCheckBox;
class QFileSystemWatcher;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class ClsSplitterpassing;
class QTabBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class TCmpPersonenlijst;
class TFrmVensters;
class ClsBladwijzers;
class ClsFamiliebewerkingen;
class ClsStamboomvenster;
class ClsVensteropeners;

// Where a part goes: the ten pages of PageMain in their order, then the four person panels.
enum class Deelplaats : int {
    TabPersoon,
    TabGeboorte,
    TabPersHuwelijk,
    TabOverlijden,
    TabFeit,
    TabSheet1,
    TabGroep,
    TabDiversen,
    TabKoppelingen,
    TabOnlineInformatie,
    PanelPersonenPartners,
    PanelPersonenKinderen,
    PanelPersonenOuders,
    PanelPersonenGezin,
};
inline constexpr int AantalDeelplaatsen = 14;
inline constexpr int AantalPaginas = 10;

// The actions that show and hide the nine toolbars, in the toolbars' order.
inline constexpr std::array<ActieId, 9> Knoppenbalkacties = {
    ActieId::ActTonenHoofdvensterKnoppenbalkBestand,   ActieId::ActTonenHoofdvensterKnoppenbalkOverig,
    ActieId::ActTonenHoofdvensterKnoppenbalkPersoon,   ActieId::ActTonenHoofdvensterKnoppenbalkGaNaar,
    ActieId::ActTonenHoofdvensterKnoppenbalkVensters,  ActieId::ActTonenHoofdvensterKnoppenbalkRapporten,
    ActieId::ActTonenHoofdvensterKnoppenbalkGaNaarGekoppeldePersonen, ActieId::ActTonenHoofdvensterKnoppenbalkZoek,
    ActieId::ActTonenHoofdvensterKnoppenbalkHelp};

// True while the main window is being built; change and click handlers ignore their events.
extern bool VensterWordtOpgebouwd;

class TFrmPersoon final : public ClsVensterHoofd, public ClsHoofdvensterToegang {
    Q_OBJECT
public:
    static constexpr int32_t Helpcontext = 10000000;

    explicit TFrmPersoon(QObject* eigenaar = nullptr);
    ~TFrmPersoon() override;

    // The one main window while it exists (the program's FrmPersoon).
    static TFrmPersoon* Instantie();

    // ---- ClsHoofdvensterToegang
    QMainWindow* Venster() override { return this; }
    ClsPersoonHoofdvenster* HuidigePersoon() override { return m_view.get(); }
    void GaNaarPersoon(uint32_t persoonId, bool bezoekOnthouden, bool selecteren) override;
    void VensterVerversen(bool datumGewijzigd, int32_t modus, bool selecteren) override;
    // Takes in the field being edited of every window (ClsVensterbasis::NeemVeldenIn).
    void VeldOpslaan() override;
    void BijwerkenMenusEnKnoppen() override;
    // ---- ClsVensterbasis: the field of this window with the focus.
    bool VeldHoudtWijziging() const override;
    void VeldInnemen() override;
    // Opslaan is offered while the tree or the field being edited of a window holds a
    // change; a window's field calls it as it changes.
    void ZetOpslaanActief();
    void WijzigingGemeld() override { ZetOpslaanActief(); }
    bool WordtOpgebouwd() const override { return VensterWordtOpgebouwd; }
    int32_t HuidigePagina() const override;
    void ZetHuidigePagina(int32_t pagina) override;
    void ZetStatustekst(int32_t paneel, const QString& tekst) override;

    // ---- Parts and commands of other units
    // Puts the part into its place (a page or a person panel), replacing the one there, and
    // binds its field controls; a tree that is open is built into it at once.
    void ZetDeel(Deelplaats plaats, std::unique_ptr<ClsVensterdeel> deel);
    ClsVensterdeel* Deel(Deelplaats plaats) const;
    QWidget* Plaats(Deelplaats plaats) const;
    // Shows or hides the page's tab in PageMain; the one way to do so, as for its image.
    void ZetPaginaZichtbaar(int pagina, bool zichtbaar);
    void ZetPaginaafbeelding(int pagina, const QIcon& afbeelding);
    QIcon Paginaafbeelding(int pagina) const { return m_paginaafbeeldingen.at(size_t(pagina)); }
    // Makes the action run the command; an empty command disables it again. The window
    // commits the edited field before every command.
    void ZetOpdracht(ActieId actie, std::function<void()> opdracht);
    QAction* Actie(ActieId actie) const;
    // True when a command is bound to the action.
    bool HeeftOpdracht(ActieId actie) const;
    // The command bound to the action; empty when none is.
    const std::function<void()>& Opdracht(ActieId actie) const;
    // The list of open windows (the program's FrmVensters): the window enters it as kind 1,
    // Tonen > Vensters and F9 bring it to the front.
    void ZetVensterlijst(TFrmVensters* lijst);

    // ---- Start (the program start calls it once, before the message loop)
    // False: the program must end without a message loop.
    bool Starten(const QList<Opdrachtregelwoord>& opdrachtregel);
    void OpdrachtregelVerwerken(const QList<Opdrachtregelwoord>& opdrachtregel);
    // Once the window shows (the program start calls it): after a start from the command
    // line without a report, messages are shown again, first those the start held back.
    void NaTonen();
    // Set by OpdrachtregelVerwerken: a tree was opened or imported from the command line, a
    // report was asked for, and whether the run must end (and with which code).
    bool OpdrachtregelOpende() const { return m_opdrachtregelOpende; }
    bool RapportGevraagd() const { return m_rapportGevraagd; }
    int Afsluitcode() const { return m_afsluitcode; }
    // A signal asked the program to end: the window closes without a question as soon as no
    // job or dialog holds it; unsaved changes are set aside for the next open.
    void SluitNaSignaal(int signaal);

signals:
    // The close of the window was accepted: the program ends (the program start quits the
    // message loop on it); the other top-level windows are closed already.
    void Afgesloten();

public:

    // ---- Trees
    // Opens a tree file as the open tree (closing the one that is open); "Recent" becomes it.
    bool OpenBestand(const QString& bestand, bool metBouwvragen);
    // 0: the user cancelled the save question; 1: closed; 2: no tree was open.
    int SluitStamboom(bool metAnnuleren);
    // Saves the open tree; false when it could not be saved (the user was told).
    bool WijzigingenBewaard();
    // Resets the window when no tree is open.
    void VensterLeegmaken();
    // The tree file vanished while it was open: the window is reset and the user told.
    void StamboombestandVerdwenen();

    // ---- Building
    void VensterOpbouwen(bool datumGewijzigd, int32_t modus, bool selecteren);
    void VeldenVullen(QObject* container);
    void VeldenLeegmaken();
    void PersoonPanelenBijwerken();

    // ---- Field binding
    void VeldEnter(QWidget* control);
    bool VeldOpslaan(QWidget* control, bool* datumVlag, bool* lijstVlag);
    void VeldExit(QWidget* control);
    // The six edit actions for the focused text input; all off when a field is left.
    void EditChange();
    void BewerkActiesUitzetten();
    void CheckClick(QWidget* control);
    void SexClick();
    // The choices of the pop-up menus: the sex, the relation form, the disposal, the birth
    // ritual, the marks childless and never married, the certainty and kind of a link.
    void GeslachtClick(QAction* item);
    void RelatievormClick(QAction* item);
    void MenuClick(QAction* item);
    void PartnerZekerClick(QAction* item);
    void KindZekerClick(QAction* item);
    void OuderZekerClick(QAction* item);
    // The chosen row of the children or parents grid (-1: none), read from its part.
    int RijKindGrid() const;
    int RijOuderGrid() const;
    // The current relation holds data or persons linked to its events.
    bool HuidigeRelatieHeeftGegevens() const;

    // ---- Visit history and going to relatives
    std::vector<uint32_t> TerugStapel;
    std::vector<uint32_t> VooruitStapel;
    void VorigePersoonInVenster();
    void VolgendePersoonInVenster();
    void GaNaarVader();
    void GaNaarMoeder();
    void GaNaarGezinslid();
    void GaNaarPositieInLijst(int32_t stap);
    // Persoon > Nieuw: the add dialog as long as the user asks for another one, then the last
    // person added.
    void NieuwePersoon();

    // ---- Person menu: reports, person check, groups, online result, summary, reference
    // person and navigation, the group tab's and the report toolbar's menus
    // (TFrmPersoonMenuPersoon.cpp).
    // The commands whose services later parts install; after installing one, call
    // PersoonmenuDienstenBijwerken so that its command is offered.
    struct ClsPersoonmenu& Persoonmenu();
    void PersoonmenuDienstenBijwerken();
    // A person left the tree: a reference person is cleared and its history menu item goes.
    void ReferentieVergeten(uint32_t persoonId);
    // A tree was opened: its reference person is applied, or forgotten when it is gone.
    void ReferentieNaOpenen();

private:
    struct PersoonmenuWisser {
        void operator()(ClsPersoonmenu* menu) const;
    };
    void persoonmenuMaken();
    std::unique_ptr<ClsPersoonmenu, PersoonmenuWisser> m_persoonmenu;

public:
    // ---- (end of the Person menu)

    // ---- Reports: the report wizard, the reports overview and the command line's report
    // (TFrmPersoonMenuRapporten.cpp). The five report commands are the Person menu's.
    void rapportopdrachtenZetten();
    // rapport= of the command line: runs it without windows and gives whether it succeeded;
    // reden says why it did not, in the user's words.
    bool OpdrachtregelRapportMaken(const QString& sjabloon, QString& reden);
    // The first person of the person list other than behalve that privacy lets a report
    // start from; 0 when there is none.
    uint32_t publiceerbarePersoon(uint32_t behalve);
    // Why persoon= of the command line names no person, with the number it takes and where
    // the program shows it (getal: the text was a number).
    static QString PersoonsnummerMelding(const QString& persoonTekst, bool getal);
    // A scripted run that failed with its tree open: why, as the last line of that tree's
    // log, once the close has written its lines (and said them, zegZonderVensters).
    void OpdrachtregelSlotSchrijven();
    // A run without windows (a report from the command line): the messages held back so far,
    // which a window would have shown, on standard error, one line each.
    void zegZonderVensters();
    // ---- (end of Reports)

    // ---- Layout
    void Standaardindeling(QObject* afzender) override;
    void IndelingToepassen();
    void IndelingBewaren();
    void dpGezinResize();
    // Gives the four person panels equal shares of their column (the default layout).
    void PersoonPanelenDelen();
    // The status bar's hint and cursor follow the visit history: with persons to go back
    // or forward to, the bar offers its hint and, with hints on, shows the program's
    // pointer to the right (Rechtscursor); without, neither.
    void StatusbalkGeschiedenisTonen();
    bool StatusbalkToontHints() const { return m_statusbalkHints; }
    static const QCursor& Rechtscursor();
    void PageMainChange(int index);

    // ---- The parts of the window (TFrmPersoonDelen.cpp)
    // The bookmarks, the family commands, the open/close/save commands' view of this window
    // and the table of the windows the menus open; null before the parts are made.
    ClsBladwijzers* Bladwijzers() const;
    ClsFamiliebewerkingen* Familiebewerkingen() const;
    ClsStamboomvenster& Stamboomvenster();
    ClsVensteropeners& Vensteropeners();
    // Applies changed preferences (the settings dialog, a profile switch); a new font size
    // restarts the program once the tree is closed.
    void InstellingenToepassen(int32_t vorigeFontSize, bool browseremulatieGewijzigd, bool verversen);
    // A person left the tree: its bookmark and its place in the visit history go.
    void PersoonVergeten(uint32_t persoonId);
    // After persons were deleted: a person still there is shown again as the tree now is;
    // when the person shown went, the window goes to the first person of the list (none
    // when the tree is empty) without storing a field of the deleted one.
    void NaPersonenVerwijderd();
    void VergeetGetoondePersoon() override;

    // ---- Thumbnails: a picture scaled into the size, or the file's icon for other files
    // and for pictures that cannot be read.
    static QPixmap LaadMiniatuur(const QString& pad, const QSize& maat);

    // ---- Keys
    // The window-wide keys; never consumes the key.
    void FormKeyDown(int toets, Qt::KeyboardModifiers modifiers);
    // Ctrl+L (developer runs only): the shown person's data-history time stamps appended to
    // the note field, one line each.
    void DataHistorieTonen();
    // F12: the print dialog; confirmed, the window's picture is printed on one page.
    void VensterAfdrukken();

    // ---- Controls (names as the form gives them)
    QWidget* PnlToolbar;
    std::array<QToolBar*, 9> Knoppenbalken{};
    QToolButton* ButPrev;
    QToolButton* ButNext;
    QToolButton* ButGotoVader;
    QToolButton* ButGotoMoeder;
    QToolButton* ButGotoPartner;
    QToolButton* ButGotoKind;
    QToolButton* ButGotoGezin;
    QMenu* PupGotoVader;
    QMenu* PupGotoMoeder;
    QMenu* PupGotoPartner;
    QMenu* PupGotoKind;
    QMenu* PupGotoGezin;
    QMenu* PupPartner;
    QMenu* pupHuwelijk;
    QMenu* pupBegrafenis;
    QMenu* pupGeboorteritueel;
    QMenu* PupKindKop;
    QMenu* PupPartnerKop;
    QMenu* pupGeslacht;
    QMenu* PupKind;
    QMenu* pupOuder;
    QMenu* MenuStamboomGaNaarPartner;
    QMenu* MenuStamboomGaNaarKind;
    QMenu* MenuStamboomGaNaarGezin;
    ClsHtmlStatusbalk* StatusBar;
    QTabBar* pagTabPersoon;
    QWidget* PnlInvisible;
    QWidget* PnlAlignRechts;
    QWidget* PnlLinks;
    TCmpPersonenlijst* PersonenlijstLinks = nullptr;
    QWidget* PnlMidden;
    QWidget* PnlLeftTop;
    QWidget* PnlLeftBottom;
    std::array<QFrame*, 4> PersoonPanelen{};   // Partners, Kinderen, Ouders, Gezin
    std::array<QLabel*, 4> PanelStatus{};
    std::array<bool, 4> PanelIngeklapt{};
    // Set until the person panels have a stacking of their own (stored or shared).
    bool m_panelenDelen = true;
    bool m_statusbalkHints = false;
    QWidget* PnlRechts;
    QTabWidget* PageMain;
    QSplitter* SplitLeftRight;
    QSplitter* SplitMidden;
    // The person panel widens beside the pages so that its place fields show their places.
    ClsSplitterpassing* Plaatspassing = nullptr;
    QLineEdit* _CODE;
    QLineEdit* _SURN;
    QLineEdit* _NAMEPREF;
    QLineEdit* _NAMEFIRS;
    QLineEdit* _NAMENICK;
    QLabel* _SEX;
    QLabel* _AGE;
    QLineEdit* _BIRTDATE;
    QLineEdit* _BIRTPLAC;
    QLineEdit* _BAPTDATE;
    QLineEdit* _BAPTPLAC;
    QLineEdit* _DEATDATE;
    QLineEdit* _DEATPLAC;
    QLineEdit* _BURIDATE;
    QLineEdit* _BURIPLAC;
    QCheckBox* _DEAT;

    // The edit state of the field being edited.
    QString OrigineleVeldtekst;
    int32_t OrigineleVeldwaarde = 0;
    bool VeldOpgeslagen = true;
    bool RelatieTabVerlaten = false;

    // Test seams: the file watcher of the open tree.
    QFileSystemWatcher* Bestandswachter() const { return m_wachter; }

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;

private:
    struct Onderdelen;
    struct OnderdelenWisser {
        void operator()(Onderdelen* onderdelen) const;
    };
    class Boomvenster;
    void delenMaken();
    void delenNaOpbouwen();
    void delenLeegmaken();
    void bouwOntwerp();
    void bouwActies();
    void bouwMenus();
    void bouwKnoppenbalken();
    QWidget* bouwSamenvatting();
    void bouwPersoonPanelen();
    // A date field of the summary: as wide as a date in its font.
    static void Datumbreedte(QLineEdit* datum);
    // A place field after "te": never narrower than a short place name in its font, so that
    // the column's minimum keeps the places readable.
    static void Plaatsbreedte(QLineEdit* plaats);
    void bouwKeuzemenus();
    void spiegel(QLineEdit* bron);
    void bindVelden(QWidget* wortel);
    void bindVeld(QWidget* control);
    QAction* maakActie(ActieId actie, const QString& bijschrift, const QKeySequence& toets = {});
    void zetActief(ActieId actie, bool actief);
    void zetZichtbaar(ActieId actie, bool zichtbaar);
    void voerUit(ActieId actie);
    void zetNavigatietoetsen(bool aan);
    void vulGaNaarMenus();
    void vulGaNaarMenu(QMenu* menu, int32_t lijst, int32_t soort, int32_t geslachtfilter);
    void gaNaarLijstItem(int32_t lijst, int32_t index);
    void gaNaarKind(size_t n);
    void gaNaarPartner(size_t n);
    void stapPagina(bool terug);
    void bouwDelen(bool leeg);
    void drainWachtrij();
    void zetBijschrift();
    void volgBestand();
    void openGedcomImport();
    void openGedcomExport();
    int kestrumAfsluitenVraag();
    void probeerSignaalAfsluiten();
    void sluitZonderVragen();
    bool opdrachtregelImport(const QString& stamboom);
    // Checks each Tonen > Knoppenbalk item whose bar shows.
    void knoppenbalkVinkjes();

    // Declared first: the parts in m_delen use the commands and panels held here.
    std::unique_ptr<Onderdelen, OnderdelenWisser> m_onderdelen;
    std::unique_ptr<ClsPersoonHoofdvenster> m_view;
    std::unique_ptr<ClsDatabase> m_database;
    std::array<std::unique_ptr<ClsVensterdeel>, AantalDeelplaatsen> m_delen;
    std::array<QWidget*, AantalDeelplaatsen> m_plaatsen{};
    // The pages whose tab is to show, their images, and the texts of the tabs taken out of
    // the bar.
    std::array<bool, AantalPaginas> m_paginaZichtbaar = [] {
        std::array<bool, AantalPaginas> a{};
        a.fill(true);
        return a;
    }();
    std::array<QIcon, AantalPaginas> m_paginaafbeeldingen;
    std::array<QString, AantalPaginas> m_paginateksten;
    std::array<QAction*, AantalActies> m_acties{};
    std::array<std::function<void()>, AantalActies> m_opdrachten;
    // The enabled state the window's own rules want; an action without a command stays off.
    std::array<bool, AantalActies> m_gewenstActief = [] {
        std::array<bool, AantalActies> a{};
        a.fill(true);
        return a;
    }();
    QFileSystemWatcher* m_wachter = nullptr;
    QPointer<TFrmVensters> m_vensterlijst;
    QPointer<QWidget> m_actiefVeld;
    QPointer<QWidget> m_focusVeld;   // the control of this window that has the focus
    bool m_opdrachtregelOpende = false;
    bool m_opdrachtregelBoom = false;   // the command line named a tree (opened or refused)
    std::unique_ptr<ClsAchtergehoudenMeldingen> m_achtergehouden;
    std::pair<QString, QString> m_opdrachtregelSlot;   // the tree and the line (OpdrachtregelSlotSchrijven)
    bool m_rapportGevraagd = false;
    int m_afsluitcode = 0;
    bool m_sluitenGoedgekeurd = false;
    bool m_signaalAfsluiten = false;    // a signal asked for the end; the close asks nothing

    // ---- Edit, Extra and Help menus, the developer menu, the language and profile menus,
    // the session count and the donation and version items (TFrmPersoonMenuExtra.cpp).
public:
    QMenu* MenuExtraTaal = nullptr;
    QMenu* PupIniFile = nullptr;
    QToolButton* ButInstellingen = nullptr;
    QAction* MenuDoneer = nullptr;
    QAction* MenuVersieaanduiding = nullptr;
    // Rebuilds the language items; sets the captions of the Extra menu's switches.
    void MenuTaalClick();
    void MenuExtraClick();
    // The plug-in subsystem's part of the version management (null: the items stay off).
    void ZetPluginbeheer(class ClsPluginbeheer* beheer);
    class ClsHelpmenu& Helpmenu();

private:
    struct MenuExtra;
    struct MenuExtraWisser {
        void operator()(MenuExtra* menu) const;
    };
    void menuExtraMaken();
    void menuExtraStarten();
    // Declared last: its commands use the parts above.
    std::unique_ptr<MenuExtra, MenuExtraWisser> m_menuExtra;
    // ---- end of the Edit, Extra and Help menus
    // ---- Family-tree menu (TFrmPersoonMenuStamboom.cpp) ----
public:
    // Makes the units of the Family-tree menu once and links its actions; called again after
    // a later unit installed a window or service that an item needs (the items without one
    // stay disabled).
    void StamboommenuKoppelen();
    // (The elaborated names declare the classes at namespace scope.)
    class ClsBestandsonderhoud& Bestandsonderhoud();
    class ClsTekstlijstOnderhoud& Tekstlijstonderhoud();
    class ClsStamboomZoeken& Stamboomzoeken();
    // The duplicate comparison of the checks, for the fill of excluded pairs (not owned).
    void ZetDubbelenvergelijker(class ClsDubbelenvergelijker* vergelijker);
    // The check wizard of the checks, for "Controleer gegevens...".
    void ZetControlewizard(std::function<void()> wizard);

private:
    // The background check and a maintenance job stopped (before a close, at destruction),
    // and the steps after an open: the check started, the search reset, the tool windows.
    void stamboomThreadsStoppen();
    void stamboomNaOpenen();
    struct Stamboommenu;
    struct StamboommenuWisser {
        void operator()(Stamboommenu* menu) const;
    };
    // Whether the text-list window is installed: the Onderhoud submenu works while a tree is open.
    bool m_tekstlijstenBeschikbaar = false;
    // Declared last: it goes first, while the tree its threads read is still there.
    std::unique_ptr<Stamboommenu, StamboommenuWisser> m_stamboommenu;
    // ---- end of the Family-tree menu ----
};
