// The main window: the Edit, Extra and Help menus, the developer menu, the language and
// settings-profile menus, and the session count, donation and version items of the menu
// bar. The commands are units of their own; this file hooks them into the window's actions.

#include "app/ClsOnlineKoppeling.h"
#include "app/TFrmPersoon.h"

#include "app/ClsIdleOpbouwen.h"
#include "app/ClsInstellingenToepassen.h"
#include "app/ClsProgrammataal.h"
#include "app/ClsSessiesDonatieVersie.h"
#include "app/commands/ClsBewerkenExtraMenu.h"
#include "app/commands/ClsExtramenu.h"
#include "app/commands/ClsHelpmenu.h"
#include "app/commands/ClsOntwikkelaarsmenu.h"
#include "app/commands/ClsStamboomvenster.h"
#include "app/commands/ClsVensteropeners.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/settings/TDlgPrivacyFilter.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/TFrmLogViewer.h"
#include "ui/base/TFrmVensters.h"
#include "util/ClsSessieregister.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <QAction>
#include <QEvent>
#include <array>
#include <functional>
#include <utility>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Runs a step once, the first time the watched window is shown.
class ClsEersteTonen final : public QObject {
public:
    // The window becomes the parent, which serves two ends: it owns this object, and eventFilter
    // recognises the watched window by it.
    ClsEersteTonen(QObject* venster, std::function<void()> stap) : QObject(venster), m_stap(std::move(stap))
    {
        venster->installEventFilter(this);
    }

protected:
    // Sees the Show event before the window itself does, so the step runs ahead of the window's
    // own handling. The event is then passed on and not swallowed.
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() == QEvent::Show && object == parent()) {
            // Removed before the step runs, because the step may itself cause show events, for
            // instance by opening a dialog.
            object->removeEventFilter(this);
            if (m_stap)
                std::exchange(m_stap, {})();
        }
        return QObject::eventFilter(object, gebeurtenis);
    }

private:
    std::function<void()> m_stap;
};

// The value of Nskestrum::OnlineMode at which the command for dropping matches is hidden.
constexpr uint32_t OnlineUit = 3;

} // namespace

// Holds the command units behind these menus for as long as the window keeps them. The first three
// are built together with the struct; the pointers are filled later in menuExtraMaken, because
// those units need menus, actions and callbacks that are made there first.
struct TFrmPersoon::MenuExtra {
    // Asks the window for Stamboomvenster() straight away, so that must be available before
    // menuExtraMaken is called.
    explicit MenuExtra(TFrmPersoon& venster)
        : bewerken(venster.Stamboomvenster()), extra(venster.Stamboomvenster()), help(venster)
    {
    }

    ClsBewerkenExtraMenu bewerken;
    ClsExtramenu extra;
    ClsHelpmenu help;
    std::unique_ptr<ClsInstellingenToepassen> instellingen;
    std::unique_ptr<ClsProgrammataal> taal;
    std::unique_ptr<ClsSessiesDonatieVersie> sessies;
    // Does not own the viewer. The window deletes itself on closing and the QPointer then turns
    // null, which is how the log command knows that it must make a new one.
    QPointer<TFrmLogViewer> logviewer;
};

// Defined here because deleting needs the complete MenuExtra; elsewhere a forward declaration of
// it is enough.
void TFrmPersoon::MenuExtraWisser::operator()(MenuExtra* menu) const
{
    std::default_delete<MenuExtra>()(menu);
}

// Makes the units and hooks them to the actions. The actions, the menu bar and the second toolbar
// must exist already. The commands look up m_menuExtra when they run, so it has to outlive their
// use. menuExtraStarten is meant to follow, as it fills what is only created here.
void TFrmPersoon::menuExtraMaken()
{
    // release() is needed because the pointer from make_unique carries the default deleter, while
    // the member deletes through MenuExtraWisser.
    m_menuExtra.reset(std::make_unique<MenuExtra>(*this).release());
    MenuExtra& m = *m_menuExtra;
    // Either menu may be absent, in which case findChild gives null; the uses below test for that.
    QMenu* menuExtra = findChild<QMenu*>(u"MenuExtra"_s);
    QMenu* menuKestrum = findChild<QMenu*>(u"MenuKestrum"_s);

    // ---- Edit: the six commands on the focused field. They run outside the commit of
    // the field (voerUit), so that the field stays edited and is committed when left.
    QAction* alleenLezen = Actie(ActieId::ActExtraAlleenLezenModus);
    // The actions are passed by position, so their order must stay in step with what zetActies
    // expects; the read-only action comes last.
    m.bewerken.zetActies({Actie(ActieId::ActBewerkenOngedaanMaken), Actie(ActieId::ActBewerkenKnippen),
                          Actie(ActieId::ActBewerkenKopieren), Actie(ActieId::ActBewerkenPlakken),
                          Actie(ActieId::ActBewerkenVerwijderen), Actie(ActieId::ActBewerkenAllesSelecteren),
                          Actie(ActieId::ActExtraAlgemeenPrivacyfilterAanUitzetten),
                          Actie(ActieId::ActExtraPrivacyfilterMyHeritageAanUitzetten),
                          Actie(ActieId::ActExtraAutomatischAanvullenAanUitzetten), alleenLezen});
    m.bewerken.naBewerking = [this] { EditChange(); };
    // The window list is tested at the moment of the call and not here, so it may be set later or
    // disappear in the meantime.
    m.bewerken.stijlToepassen = [this] {
        if (m_vensterlijst)
            m_vensterlijst->StijlToepassen();
    };
    using B = ClsBewerkenExtraMenu::Bewerking;
    const std::array<std::pair<ActieId, B>, 6> bewerkingen = {{{ActieId::ActBewerkenOngedaanMaken, B::OngedaanMaken},
                                                                       {ActieId::ActBewerkenKnippen, B::Knippen},
                                                                       {ActieId::ActBewerkenKopieren, B::Kopieren},
                                                                       {ActieId::ActBewerkenPlakken, B::Plakken},
                                                                       {ActieId::ActBewerkenVerwijderen, B::Verwijderen},
                                                                       {ActieId::ActBewerkenAllesSelecteren, B::AllesSelecteren}}};
    // Copies the operation into the lambda under its own name: the loop variable is gone by the
    // time the action is triggered, and a structured binding cannot be captured directly in C++17.
    for (const auto& [naam, bewerking] : bewerkingen)
        ZetOpdracht(naam, [this, bewerking = bewerking] { m_menuExtra->bewerken.Bewerk(bewerking); });

    // ---- Extra: the switches.
    ZetOpdracht(ActieId::ActExtraAlgemeenPrivacyfilterAanUitzetten, [this] { m_menuExtra->bewerken.PrivacyfilterAanUit(); });
    ZetOpdracht(ActieId::ActExtraPrivacyfilterMyHeritageAanUitzetten,
                [this] { m_menuExtra->bewerken.OnlinePrivacyfilterAanUit(); });
    ZetOpdracht(ActieId::ActExtraAutomatischAanvullenAanUitzetten,
                [this] { m_menuExtra->bewerken.AutomatischAanvullenAanUit(); });
    ZetOpdracht(ActieId::ActExtraAlleenLezenModus, [this] { m_menuExtra->bewerken.AlleenLezenAanUit(); });
    // The read-only item is not in the menu; its shortcut works all the same.
    if (menuExtra != nullptr)
        menuExtra->removeAction(alleenLezen);
    // The captions are set again each time the menu is about to open, so that they follow switches
    // changed elsewhere.
    if (menuExtra != nullptr)
        connect(menuExtra, &QMenu::aboutToShow, this, [this] { MenuExtraClick(); });

    // ---- Extra: the languages.
    MenuExtraTaal = new QMenu(this);
    MenuExtraTaal->setObjectName(u"MenuExtraTaal"_s);
    // With a window list the open windows are translated along; without one only the table is
    // loaded. Both give the language unit a result to act on.
    m.taal = std::make_unique<ClsProgrammataal>(*this, *MenuExtraTaal, [this](const QString& programma, const QString& gebruiker) {
        return m_vensterlijst ? m_vensterlijst->VertaalVensters(programma, gebruiker)
                              : Vertaaltabel().Laad(programma, gebruiker);
    });
    // Whether there are languages is determined at the click, since the menu is still empty here
    // and is filled by MenuTaalClick.
    ZetOpdracht(ActieId::ActExtraTaal, [this] { m_menuExtra->extra.TaalClick(!MenuExtraTaal->isEmpty()); });

    // ---- Extra: an existing overview (the item is not in the menu) and the settings.
    maakActie(ActieId::ActExtraOpenBestaandOverzicht, u"Open bestaand overzicht..."_s);
    ZetOpdracht(ActieId::ActExtraOpenBestaandOverzicht, [this] { m_menuExtra->extra.OpenBestaandOverzicht(); });
    // Answers, for a window kind, whether such a window is open now. An unknown kind, a record
    // without a window and a hidden window all count as not open.
    m.extra.openVenstersOnthouden = [] {
        ClsVensteropeners::OpenVenstersOnthouden([](int32_t soort) {
            const auto record = VensterRegister.zoekRecord(VensterSoort(soort));
            const auto* venster = record ? qobject_cast<QWidget*>(record->venster) : nullptr;
            return venster != nullptr && venster->isVisible();
        });
    };
    ZetOpdracht(ActieId::ActExtraInstellingen, [this] { m_menuExtra->extra.Instellingen(); });

    // ---- The settings button with its profiles drop-down, and applying the preferences.
    QAction* instellingen = Actie(ActieId::ActExtraInstellingen);
    instellingen->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // The button goes on the second toolbar and takes its icon and its click from the settings
    // action, so enabling or disabling that action also affects the button.
    ButInstellingen = new QToolButton(Knoppenbalken[1]);
    ButInstellingen->setObjectName(u"ButInstellingen"_s);
    ButInstellingen->setDefaultAction(instellingen);
    ButInstellingen->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // At least 23 pixels wide, more if the style asks for it: a hint of 16 gives 23, a hint of 30
    // stays 30.
    ButInstellingen->setMinimumWidth(std::max(23, ButInstellingen->sizeHint().width()));
    Knoppenbalken[1]->addWidget(ButInstellingen);
    // Created empty and handed over below; it must exist before the parts are collected.
    PupIniFile = new QMenu(this);
    PupIniFile->setObjectName(u"PupIniFile"_s);

    // Collects the controls and callbacks that applying the settings needs. The struct is moved
    // into the unit at the end, so a part filled in after that would not arrive.
    ClsInstellingenToepassen::Vensterdelen delen;
    delen.rapportacties = {Actie(ActieId::ActPersoonRapportenVoorgeslachtTekst), Actie(ActieId::ActPersoonRapportenPersoonskaart),
                           Actie(ActieId::ActPersoonRapportenNageslachtTekst),
                           Actie(ActieId::ActPersoonRapportenVoorgeslachtGrafisch),
                           Actie(ActieId::ActPersoonRapportenNageslachtGrafisch)};
    delen.ActExtraAlgemeenPrivacyfilterAanUitzetten = Actie(ActieId::ActExtraAlgemeenPrivacyfilterAanUitzetten);
    delen.ActExtraPrivacyfilterMyHeritageAanUitzetten = Actie(ActieId::ActExtraPrivacyfilterMyHeritageAanUitzetten);
    delen.ActExtraAutomatischAanvullenAanUitzetten = Actie(ActieId::ActExtraAutomatischAanvullenAanUitzetten);
    delen.ButInstellingen = ButInstellingen;
    delen.KnoppenbalkOverig = Knoppenbalken[1];
    delen.PupIniFile = PupIniFile;
    // A profile chosen from the privacy question's image: the question shows the new
    // profile's conditions.
    delen.PrivacyLabelsVullen = [] {
        if (TDlgPrivacyFilter* vraag = TDlgPrivacyFilter::Instantie(); vraag && vraag->isVisible())
            vraag->FillLabels();
    };
    // Narrows the result of closing the family tree to two values: 0 stays 0, and another value,
    // such as 1, becomes 2.
    delen.SluitStamboom = [this] { return SluitStamboom(true) == 0 ? 0 : 2; };
    delen.IndelingBewaren = [this] { IndelingBewaren(); };
    delen.HintsBijwerken = [this] { ClsIdleOpbouwen::HintsBijwerken(*this); };
    delen.MenuTaalClick = [this] { MenuTaalClick(); };
    delen.SplitLeftRightMoved = [this] { dpGezinResize(); };
    // The online link is looked up at each call, so it may be created after this menu; as long as
    // there is none, nothing happens.
    delen.OnlineModusBepalen = [this] {
        if (auto* online = findChild<ClsOnlineKoppeling*>())
            online->OnlineModusBepalen();
    };
    delen.OnlineTabTonen = [this](bool aan) { ZetPaginaZichtbaar(int(Deelplaats::TabOnlineInformatie), aan); };
    m.instellingen = std::make_unique<ClsInstellingenToepassen>(*this, std::move(delen));

    // ---- Help.
    ZetOpdracht(ActieId::ActHelpDocumentatie, [this] { m_menuExtra->help.Documentatie(); });
    ZetOpdracht(ActieId::ActHelpOnlineSupport, [this] { m_menuExtra->help.OnlineSupport(); });
    ZetOpdracht(ActieId::ActHelpInformatie, [this] { m_menuExtra->help.Informatie(); });
    // Starts without a plugin manager, which leaves both version commands empty until
    // ZetPluginbeheer is called again with one.
    ZetPluginbeheer(nullptr);

    // ---- The developer menu.
    ZetOpdracht(ActieId::mitLog, [this] {
        // One viewer at a time: a second click brings the open one to the front, and after
        // closing, the pointer is null and a new viewer is made.
        if (!m_menuExtra->logviewer) {
            m_menuExtra->logviewer = new TFrmLogViewer(this);
            m_menuExtra->logviewer->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_menuExtra->logviewer->show();
        m_menuExtra->logviewer->raise();
    });
    // The menus and buttons are updated even when there is no database and nothing was dropped.
    ZetOpdracht(ActieId::ActKestrumDropMatches, [this] {
        if (m_database)
            ClsOntwikkelaarsmenu::DropMatches(*m_database);
        BijwerkenMenusEnKnoppen();
    });
    QAction* pauzeer = Actie(ActieId::ActKestrumPauzeerMatches);
    pauzeer->setProperty("Tag", 1);
    ZetOpdracht(ActieId::ActKestrumPauzeerMatches,
                [this] { ClsOntwikkelaarsmenu::PauzeerMatches(*Actie(ActieId::ActKestrumPauzeerMatches)); });
    ZetOpdracht(ActieId::ActKestrumDumpDataPersoon, [this] {
        if (m_database)
            ClsOntwikkelaarsmenu().DumpPersonen(*m_database);
    });
    ZetOpdracht(ActieId::ActKestrumDumpDataKoppelingen, [this] {
        if (m_database)
            ClsOntwikkelaarsmenu().DumpKoppelingen(*m_database);
    });
    ZetOpdracht(ActieId::ActKestrumDumpDataRelaties, [this] {
        if (m_database)
            ClsOntwikkelaarsmenu().DumpRelaties(*m_database);
    });
    // Dropping matches is offered only while online matching is not switched off.
    if (menuKestrum != nullptr)
        connect(menuKestrum, &QMenu::aboutToShow, this,
                [this] { zetZichtbaar(ActieId::ActKestrumDropMatches, Nskestrum::OnlineMode != OnlineUit); });

    // ---- The menu bar's version marker (first) and donation item (before the developer
    // menu, which is last), with the session count behind them.
    MenuVersieaanduiding = new QAction(u"Testversie"_s, this);
    MenuVersieaanduiding->setObjectName(u"MenuVersieaanduiding"_s);
    // value(0) gives null on an empty menu bar instead of failing, and insertAction then simply
    // appends.
    menuBar()->insertAction(menuBar()->actions().value(0), MenuVersieaanduiding);
    MenuDoneer = new QAction(this);
    MenuDoneer->setObjectName(u"MenuDoneer"_s);
    // Without a developer menu the null makes this an append, so the donation item ends up last.
    menuBar()->insertAction(menuKestrum != nullptr ? menuKestrum->menuAction() : nullptr, MenuDoneer);
    // Gets the bar and both items made above, so it comes after them. The first callback renews
    // the window titles, the second supplies the session count; there the counting must come
    // before the reading, or the number would be the previous one.
    m.sessies = std::make_unique<ClsSessiesDonatieVersie>(
        *menuBar(), *MenuDoneer, *MenuVersieaanduiding,
        [this] {
            if (m_vensterlijst)
                m_vensterlijst->ZetTitels();
        },
        [] {
            Nskestrum::TelSessies();
            return Nskestrum::SessionCount;
        });
    // No pointer is kept, as the window owns the object. The donation reminder waits for the first
    // show, so it is not decided while the window is still being built.
    new ClsEersteTonen(this, [this] { m_menuExtra->sessies->DonatieherinneringBepalen(); });
}

// Second half of the start, to be called once menuExtraMaken is done: it translates first and then
// fills the hints, the captions and the language menu, so that the translation does not overwrite
// them.
void TFrmPersoon::menuExtraStarten()
{
    // Dutch is the language of the texts themselves: no files for it.
    const QString taal = Nsprogrammasettings::Main.Language;
    // Compared in lower case, so "Nederlands" and "nederlands" both skip the loading.
    if (taal.toLower() != u"nederlands"_s) {
        const bool lijst = !m_vensterlijst.isNull();
        // The window list translates the windows itself. Without it the table is loaded here and
        // this window is translated separately, and only if loading succeeded.
        if (lijst)
            m_vensterlijst->VertaalVensters(Programmavertaalbestand(taal), Gebruikersvertaalbestand(taal));
        else if (Vertaaltabel().Laad(Programmavertaalbestand(taal), Gebruikersvertaalbestand(taal)))
            Vertaaltabel().VertaalComponent(this);
    }
    // The fixed hints and cursors of the controls, the status bar's among them, from the
    // start on, not only after the settings changed.
    ClsIdleOpbouwen::HintsBijwerken(*this);
    // Called directly because aboutToShow has not fired yet; shortcuts and captions would
    // otherwise wait for the first opening of the menu.
    MenuExtraClick();
    MenuTaalClick();
}

// Fills the language menu again and then attaches it to or detaches it from the language action.
// The order matters: isEmpty() must judge the newly filled menu. Before menuExtraMaken it does
// nothing, which matters because applying settings calls it as well.
void TFrmPersoon::MenuTaalClick()
{
    if (!m_menuExtra)
        return;
    m_menuExtra->taal->MenuTaalClick();
    // With languages the item opens them; without, a click on it says there are none.
    Actie(ActieId::ActExtraTaal)->setMenu(MenuExtraTaal->isEmpty() ? nullptr : MenuExtraTaal);
}

void TFrmPersoon::MenuExtraClick()
{
    if (m_menuExtra)
        m_menuExtra->bewerken.ZetBijschriften();
}

// Can be called repeatedly to attach or detach a manager; null takes the commands away again. It
// does not test m_menuExtra, so menuExtraMaken must have created it, which is why the call there
// comes after the reset.
void TFrmPersoon::ZetPluginbeheer(ClsPluginbeheer* beheer)
{
    m_menuExtra->help.zetPluginbeheer(beheer);
    for (const auto& [naam, modus] : {std::pair{ActieId::ActHelpVersiebeheerKestrum, ClsHelpmenu::ModusProgramma},
                                      std::pair{ActieId::ActHelpVersiebeheerInvoegtoepassingen, ClsHelpmenu::ModusPlugins}}) {
        const ActieId actie = naam;
        // An empty command replaces the earlier one, so that no action is left calling
        // Versiebeheer without a manager.
        if (beheer == nullptr)
            ZetOpdracht(actie, {});
        else
            ZetOpdracht(actie, [this, modus = modus] { m_menuExtra->help.Versiebeheer(modus); });
    }
}

// The reference is valid from menuExtraMaken until m_menuExtra is reset or destroyed; calling this
// earlier would dereference null.
ClsHelpmenu& TFrmPersoon::Helpmenu() { return m_menuExtra->help; }

// Passes the changed settings on to the unit once it exists. Menus and buttons are updated in
// either case, after the settings have been applied, so that they show the new state.
void TFrmPersoon::InstellingenToepassen(int32_t vorigeFontSize, bool browseremulatieGewijzigd, bool verversen)
{
    if (m_menuExtra && m_menuExtra->instellingen)
        m_menuExtra->instellingen->InstellingenToepassen(vorigeFontSize, browseremulatieGewijzigd, verversen);
    BijwerkenMenusEnKnoppen();
}
