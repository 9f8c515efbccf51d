/*
 * Carries changed preferences over to the main window in a fixed order of steps and keeps the
 * texts, pictures and profile menu of its settings controls in line with them. The settings are
 * read from shared global objects when a step runs, so they must hold their new values before
 * InstellingenToepassen is called. Choosing or removing a profile ends in naWissel, which runs the
 * same sequence with the old font size and the compatibility change reported by the switch. An
 * application-wide event filter works beside this and follows the hint setting at each event.
 */
#include "app/ClsInstellingenToepassen.h"

#include "app/ClsHoofdvensterToegang.h"
#include "database/ClsDatabase.h"
#include "settings/BrowserEmulatie.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsVensterbasis.h"
#include "util/BestandenOpenen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/Systeeminformatie.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <QAction>
#include <QEvent>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t RelatieKolom = 17;   // the person-list column of the field _RELA
constexpr int32_t VensterPersonenlijst = 2;

// The cast yields null for a null pointer and for a window not derived from ClsVensterbasis, so
// callers can pass in any registered window without checking its kind.
void kleurGrids(QObject* venster)
{
    if (auto* basis = dynamic_cast<ClsVensterbasis*>(venster))
        basis->KleurGrids();
}

} // namespace

ClsInstellingenToepassen::ClsInstellingenToepassen(ClsHoofdvensterToegang& venster, Vensterdelen delen,
                                                   QObject* eigenaar)
    : QObject(eigenaar), m_venster(venster), m_delen(std::move(delen))
{
    // A filter on the application object sees the events of all widgets, so one installation
    // covers every window. Qt drops it when this object is destroyed.
    if (qApp != nullptr)
        qApp->installEventFilter(this);
    // aboutToShow comes just before the menu appears, so the list reflects the profiles present at
    // that moment.
    if (m_delen.PupIniFile)
        connect(m_delen.PupIniFile, &QMenu::aboutToShow, this, &ClsInstellingenToepassen::ProfielMenuOpbouwen);
}

bool ClsInstellingenToepassen::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The setting is read at each tooltip event, so a change works at once without installing or
    // removing the filter. Returning true ends the event here; other events go on to the base
    // class.
    if (gebeurtenis->type() == QEvent::ToolTip && !Nsinstellingen::PreferencesScreenMain.ShowHint)
        return true;
    return QObject::eventFilter(object, gebeurtenis);
}

QString ClsInstellingenToepassen::Rapportnaam(const QString& sjabloon)
{
    QString naam = sjabloon;
    // QFileInfo splits at backslashes only on Windows, so they become slashes first.
    // completeBaseName then drops the folder and only the last suffix: "Map\Staat.kort.txt" gives
    // "Staat.kort", which is the text looked up for translation.
    naam.replace(u'\\', u'/');
    return Vertaal(QFileInfo(naam).completeBaseName());
}

void ClsInstellingenToepassen::InstellingenToepassen(int32_t vorigeFontSize, bool browseremulatieGewijzigd,
                                                     bool verversen)
{
    // Calling an empty std::function throws std::bad_function_call, so the optional steps go
    // through this check.
    const auto stap = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    // 1. A new font size needs a new start, once the tree is closed.
    if (vorigeFontSize != Nsinstellingen::PreferencesMain.FontSize && m_delen.SluitStamboom
        && m_delen.SluitStamboom() == 2) {
        stap(m_delen.IndelingBewaren);
        if (m_delen.HerstartProgramma)
            m_delen.HerstartProgramma();
        else
            RestartProgram();
    }
    // 2 and 3.
    // The show-hint switch: the application filter below eats every tooltip while it is off.
    Nsstringtool::MarkUrl = Nsinstellingen::PreferencesScreenMain.MarkUrl;
    stap(m_delen.OnlineModusBepalen);
    stap(m_delen.HintsBijwerken);
    stap(m_delen.KleurenToepassen);
    // 4. The report actions.
    const auto& paden = Nsinstellingen::PreferencesReportPath;
    // The position links a template to its action: sjablonen[1], the tree root text, names
    // rapportacties[1]. Changing the order in one array means changing it in the other as well.
    const std::array<QString, 5> sjablonen{paden.TextAncestor, paden.TextTreeRoot, paden.TextDecendant,
                                           paden.GraphicAncestor, paden.GraphicDecendant};
    for (size_t i = 0; i < sjablonen.size(); ++i)
        if (m_delen.rapportacties[i])
            m_delen.rapportacties[i]->setText(Rapportnaam(sjablonen[i]));
    // 5. The online tab only with the services on and the developer switch given.
    if (m_delen.OnlineTabTonen)
        m_delen.OnlineTabTonen(Nsinstellingen::PreferencesOnlineServices.UseOnlineServices
                               && Nskestrum::DeveloperMode);
    // 6.
    stap(m_delen.MenuTaalClick);
    // 7. A person list sorted on the relation column is sorted again.
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db != nullptr && VensterRegister.zoekRecord(VensterPersonenlijst)) {
        // ColumnSort is read up to its first 0. With 3, 17, 0 the list is sorted again; with 3, 0,
        // 17 the loop stops at the 0 and the relation column has no effect. One hit is enough,
        // hence the break after sorting.
        for (const int32_t kolom : Nsprogrammasettings::Layout.PersonsList.Kolommen.ColumnSort) {
            if (kolom == 0)
                break;
            if (kolom == RelatieKolom) {
                db->sorteerPersonen();
                break;
            }
        }
    }
    // 8. The test switches, in a test or release-candidate build only.
    if (ClsProgrammaVersie::ditProgramma().isTestversie()) {
        const auto& test = Nsinstellingen::PreferencesTest;
        // Both conditions must hold: simulating production or running a release candidate turns
        // logging off. The next lines build on this result, so it has to be set first; with
        // logging off, OnlineMonitor is false whatever its own switch says.
        Nskestrum::DebugLogging = !test.SimulatieProduction && !Nskestrum::RcBuild;
        Nskestrum::BetaBuild = Nskestrum::DebugLogging;
        SimulateXP = test.SimulateXP;
        Nskestrum::OnlineMonitor = Nskestrum::DebugLogging && test.MyHeritageMonitor;
        // Runs after the switches are set, so that the menus and buttons are updated against the
        // new values.
        m_venster.BijwerkenMenusEnKnoppen();
    }
    // 9.
    if (db != nullptr)
        db->werkGroepVlaggenBij();
    // 10. The settings button drops the profiles down once there are two.
    if (m_delen.ButInstellingen) {
        // With one profile or none there is nothing to choose, so the button loses its arrow and
        // its menu. setMenu does not take ownership, so passing null only detaches PupIniFile and
        // it can be attached again later.
        const bool meer = Nsprogrammasettings::Profielen(programmamap).size() >= 2;
        m_delen.ButInstellingen->setPopupMode(meer ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
        m_delen.ButInstellingen->setMenu(meer ? m_delen.PupIniFile : nullptr);
        // The width is worked out after the popup mode and menu are set, because the arrow part
        // counts in the size hint. With two profiles and a hint of 30 the minimum is 38; with a
        // hint of 45 it is 45.
        m_delen.ButInstellingen->setMinimumWidth(std::max(meer ? 38 : 23, m_delen.ButInstellingen->sizeHint().width()));
        if (m_delen.KnoppenbalkOverig)
            m_delen.KnoppenbalkOverig->setMinimumWidth(meer ? 68 : 54);
    }
    // 11.
    if (browseremulatieGewijzigd)
        BrowserEmulatieZetten(Nsinstellingen::PreferencesReport.IECompatibilityMode);
    // 12 and 13.
    if (verversen) {
        // The main window's grids are coloured after the refresh and the panel step, and only when
        // a refresh was asked for.
        m_venster.VensterVerversen(true, 1, false);
        stap(m_delen.SplitLeftRightMoved);
        kleurGrids(m_venster.Venster());
    }
    // The other registered windows get their colours on every call, also without a refresh. The
    // main window is left out because the block above deals with it, and entries without a window
    // are passed over.
    for (const ClsVensterverwijzing& r : VensterRegister.records())
        if (r.venster != nullptr && r.venster != m_venster.Venster())
            kleurGrids(r.venster);
}

void ClsInstellingenToepassen::PrivacyMenuTeksten()
{
    PrivacyMenuTeksten(m_delen.ActExtraAlgemeenPrivacyfilterAanUitzetten,
                       m_delen.ActExtraPrivacyfilterMyHeritageAanUitzetten, m_delen.afbeelding);
}

void ClsInstellingenToepassen::PrivacyMenuTeksten(QAction* algemeen, QAction* online,
                                                  const std::function<QIcon(int32_t)>& afbeelding)
{
    // The caption names what a click will do, not the present state. With the filter on, the
    // "uitzetten" text and picture 94 are used; with it off, the "aanzetten" text and picture 95.
    const auto zet = [&afbeelding](QAction* actie, bool aan, const QString& uit, const QString& in) {
        if (actie == nullptr)
            return;
        actie->setText(Vertaal(aan ? uit : in));
        if (afbeelding)
            actie->setIcon(afbeelding(aan ? 94 : 95));
    };
    zet(algemeen, Nsinstellingen::PreferencesPrivacy.Active, u"Algemeen privacyfilter uitzetten"_s,
        u"Algemeen privacyfilter aanzetten"_s);
    zet(online, Nsinstellingen::PreferencesOnlineServices.PrivacyFilter, u"Online privacyfilter uitzetten"_s,
        u"Online privacyfilter aanzetten"_s);
}

void ClsInstellingenToepassen::AanvullenMenuTekst()
{
    AanvullenMenuTekst(m_delen.ActExtraAutomatischAanvullenAanUitzetten, m_delen.afbeelding);
}

void ClsInstellingenToepassen::AanvullenMenuTekst(QAction* actie, const std::function<QIcon(int32_t)>& afbeelding)
{
    if (actie == nullptr)
        return;
    // Stored negated: with the switch on, completion is off and the action offers it.
    const bool uit = Nsprogrammasettings::Main.NotAutoComplete;
    actie->setText(Vertaal(uit ? u"Automatisch aanvullen aanzetten"_s : u"Automatisch aanvullen uitzetten"_s));
    if (afbeelding)
        actie->setIcon(afbeelding(uit ? 90 : 89));
}

void ClsInstellingenToepassen::ProfielMenuOpbouwen()
{
    QMenu* menu = m_delen.PupIniFile;
    if (menu == nullptr)
        return;
    // Clearing deletes the actions the menu owns, and their connections with them, so repeated
    // openings neither pile up entries nor run a click twice.
    menu->clear();
    for (const Nsprogrammasettings::ClsProfiel& profiel : Nsprogrammasettings::Profielen(programmamap)) {
        QAction* item = menu->addAction(profiel.naam);
        item->setCheckable(true);
        // The check mark needs the exact name, letter case included.
        item->setChecked(profiel.naam + u".ini"_s == Nsprogrammasettings::PreferencesFileName);
        // The lambda keeps its own copy of the name, because the loop variable is gone by the time
        // the user clicks.
        const QString bijschrift = profiel.naam;
        connect(item, &QAction::triggered, this, [this, bijschrift] { pupIniFileClick(bijschrift); });
    }
    if (Nsprogrammasettings::KanProfielVerwijderen()) {
        menu->addSeparator();
        connect(menu->addAction(Vertaal(u"Profiel verwijderen"_s)), &QAction::triggered, this,
                &ClsInstellingenToepassen::pupIniFileVerwijderenClick);
    }
}

// Common end of a switch and a removal. It asks for a full refresh, since another profile can
// change any of the displayed settings.
void ClsInstellingenToepassen::naWissel(int32_t vorigeFontSize, bool browseremulatieGewijzigd)
{
    if (m_delen.PrivacyLabelsVullen)
        m_delen.PrivacyLabelsVullen();
    InstellingenToepassen(vorigeFontSize, browseremulatieGewijzigd, true);
}

void ClsInstellingenToepassen::pupIniFileClick(const QString& bijschrift)
{
    QString bestandsnaam;
    for (const Nsprogrammasettings::ClsProfiel& profiel : Nsprogrammasettings::Profielen(programmamap))
        if (profiel.naam == bijschrift)
            bestandsnaam = profiel.bestandsnaam;
    // The caption is looked up again at the click, as the profiles may have changed since the menu
    // was built. If it is no longer listed, the name is formed from the caption, so "Jan" becomes
    // "Jan.ini".
    if (bestandsnaam.isEmpty())
        bestandsnaam = bijschrift + u".ini"_s;
    // Applying the new settings lies inside the try as well, so a std::exception from either part
    // becomes a message and does not escape into Qt's event loop. When gewisseld is false, nothing
    // is applied.
    try {
        const auto wissel = Nsprogrammasettings::KiesProfiel(bestandsnaam, programmamap, layoutpad);
        if (wissel.gewisseld)
            naWissel(wissel.vorigeFontSize, wissel.ieCompatibiliteitGewijzigd);
    } catch (const std::exception& fout) {
        ShowError(Vertaal(u"Profiel niet gewisseld: "_s) + QString::fromUtf8(fout.what()));
    }
}

void ClsInstellingenToepassen::pupIniFileVerwijderenClick()
{
    try {
        const auto wissel = Nsprogrammasettings::ProfielVerwijderen(programmamap, layoutpad);
        if (wissel.gewisseld)
            naWissel(wissel.vorigeFontSize, wissel.ieCompatibiliteitGewijzigd);
    } catch (const std::exception& fout) {
        ShowError(Vertaal(u"Profiel niet verwijderd: "_s) + QString::fromUtf8(fout.what()));
    }
}
