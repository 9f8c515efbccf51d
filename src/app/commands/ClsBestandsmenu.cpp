/*
 * Runs the File menu commands as a chain: log the action, ask for a path through a hook, then pass
 * it to a command object made for that one call. The constructor fills the hooks with the real
 * dialogs, and koppel ties the menu actions to the handlers, so replacement hooks belong between
 * those two steps. The open tree is not kept here but asked from m_venster, since opening, closing
 * and the settings can change it. Chosen folders and the backup name go into program-wide
 * settings, where later commands find them.
 */
#include "app/commands/ClsBestandsmenu.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/ClsIdleOpbouwen.h"
#include "app/commands/ClsGedcomCommandos.h"
#include "app/commands/ClsOpslaanAls.h"
#include "app/commands/ClsStamboomOpenen.h"
#include "app/commands/ClsStamboomSluiten.h"
#include "app/commands/ClsStamboomvenster.h"
#include "app/commands/ClsVensteropeners.h"
#include "database/ClsDatabase.h"
#include "database/Stamboombestanden.h"
#include "maintenance/NsSchijfruimte.h"
#include "platform/ClsBestandsdiensten.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/database/TDlgNieuwBestand.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/settings/TDlgInstellingen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTabWidget>

namespace {

void actie(const QString& regel)
{
    ClsLog::Instantie().Actie(regel);
}

} // namespace

QString ClsBestandsmenu::OpenFilter()
{
    // Qt splits this string at ";;" into separate filter entries and takes the patterns from the
    // parentheses, so both must keep their form when the texts change.
    return QStringLiteral("Kestrum-bestanden (*.kstf *.kst);;Veiligheidskopie (*.ksx);;Overzicht (*.htm *.html *.shtm *.shtml)");
}

QString ClsBestandsmenu::VeiligheidskopieFilter()
{
    return QStringLiteral("Veiligheidskopie stamboom (*.ksx)");
}

QString ClsBestandsmenu::Archiefpad(const QString& gekozen)
{
    // An empty name, from a cancelled dialog, passes through unchanged: VeiligheidskopieMaken
    // tests for cancel only after this conversion.
    if (gekozen.isEmpty() || gekozen.endsWith(QStringLiteral(".ksx"), Qt::CaseInsensitive))
        return gekozen;
    // A tree's file name gives the archive beside it, never the tree file itself nor "x.kstf.ksx".
    const QString naam = NaamVanSysteempad(gekozen);
    // "C:/bomen/familie.KSTF" loses its last 5 characters and becomes "C:/bomen/familie.ksx". The
    // length test uses the bare file name, not the path: a file called just ".kst" has nothing
    // before the extension, so it falls through and gives ".kst.ksx" instead of an archive without
    // a name.
    for (const QString& extensie : {QStringLiteral(".kstf"), QStringLiteral(".kst")})
        if (naam.size() > extensie.size() && naam.endsWith(extensie, Qt::CaseInsensitive))
            return gekozen.chopped(extensie.size()) + QStringLiteral(".ksx");
    // Any other ending counts as part of the name: "familie.2" gives "familie.2.ksx".
    return gekozen + QStringLiteral(".ksx");
}

ClsBestandsmenu::ClsBestandsmenu(ClsStamboomvenster& venster) : m_venster(venster)
{
    // The parent window is read once and its pointer copied into the dialog hooks, so the window
    // must exist before this object and still be there whenever such a hook runs.
    QWidget* eigenaar = m_venster.Hoofdvenster().Venster();
    hooks.kiesOpenBestand = [eigenaar](const QString& map) {
        return QFileDialog::getOpenFileName(eigenaar, Vertaal(QStringLiteral("Open Kestrum-bestand")), map, OpenFilter());
    };
    // The command asks before an existing archive is replaced, about the name it writes:
    // the dialog would ask about the name as typed, before ".ksx" is added.
    hooks.kiesVeiligheidskopie = [eigenaar](const QString& voorstel) {
        return QFileDialog::getSaveFileName(eigenaar, Vertaal(QStringLiteral("Veiligheidskopie maken")), voorstel,
                                            VeiligheidskopieFilter(), nullptr, QFileDialog::DontConfirmOverwrite);
    };
    hooks.nieuwBestand = [eigenaar](const QString& doel, const QString& materiaal, ClsBestandskeuze& keuze) {
        auto dialoog = NsBestandskeuzevensters::MaakNieuwBestandVenster(eigenaar, doel, materiaal);
        return NsBestandskeuzevensters::Toon(*dialoog, keuze);
    };
    // The GEDCOM hooks capture this object, not the window: copied to another menu object they
    // would still work on this one's m_venster.
    hooks.importeerGedcom = [this] { NsGedcomCommandos::GedcomImporteren(m_venster); };
    hooks.exporteerGedcom = [this] { NsGedcomCommandos::GedcomExporteren(m_venster); };
    hooks.opslaanAls = [eigenaar](const QString& doel, const QString& materiaal, ClsBestandskeuze& keuze) {
        auto dialoog = NsBestandskeuzevensters::MaakOpslaanAlsVenster(eigenaar, doel, materiaal);
        return NsBestandskeuzevensters::Toon(*dialoog, keuze);
    };
    hooks.instellingen = [eigenaar](Instellingenpagina pagina) {
        TDlgInstellingen dialoog(eigenaar);
        if (pagina == Instellingenpagina::Veiligheidskopie)
            return dialoog.Uitvoeren(dialoog.PageMain->indexOf(dialoog.TabVeiligheidskopie), true, true);
        // The output settings hold for this export: neither saved nor applied to the windows.
        Nsinstellingen::PreferencesMain.Tab = dialoog.PageMain->indexOf(dialoog.TabUitvoer);
        dialoog.SettingsToControls();
        // ControlsToSettings runs only after OK. When it returns false the result is the same as
        // Cancel, and the export does not start.
        if (dialoog.exec() != QDialog::Accepted || !dialoog.ControlsToSettings())
            return false;
        if (eigenaar)
            ClsIdleOpbouwen::HintsBijwerken(*eigenaar);
        return true;
    };
    // queryKeyboardModifiers asks the window system for the keys held now; keyboardModifiers would
    // give the state of the last event Qt received.
    hooks.toetsen = [] { return QGuiApplication::queryKeyboardModifiers(); };
}

bool ClsBestandsmenu::shift() const
{
    // Without a toetsen hook Shift counts as not held.
    return hooks.toetsen && hooks.toetsen().testFlag(Qt::ShiftModifier);
}

void ClsBestandsmenu::toonPersoonOpnieuw()
{
    ClsHoofdvensterToegang& hoofd = m_venster.Hoofdvenster();
    // The id must be above 0 before the cast, as a negative one would turn into a large unsigned
    // number. Without a current person nothing happens.
    if (const ClsPersoonHoofdvenster* persoon = hoofd.HuidigePersoon(); persoon != nullptr && persoon->persoonId > 0)
        hoofd.GaNaarPersoon(uint32_t(persoon->persoonId), true, true);
}

// Call this once, after the hooks are set. Availability is judged here, so a zoekBestanden hook
// filled in later leaves its item disabled, and a second call would make each click run its
// handler twice.
void ClsBestandsmenu::koppel(const ClsBestandsmenuActies& acties)
{
    const auto verbind = [](QAction* a, auto handler, bool beschikbaar = true) {
        if (!a)
            return;
        // The action is the connection's context, so the connection ends with the action and not
        // with this menu object. The handlers capture this, so the menu object has to outlive the
        // actions.
        QObject::connect(a, &QAction::triggered, a, handler);
        if (!beschikbaar) {
            a->setEnabled(false);
            a->setStatusTip(ClsVensteropeners::NietBeschikbaarHint());
        }
    };
    verbind(acties.nieuw, [this] { Nieuw(); });
    verbind(acties.open, [this] { Open(); });
    verbind(acties.sluiten, [this] { Sluiten(); });
    verbind(acties.opslaan, [this] { Opslaan(); });
    verbind(acties.opslaanAls, [this] { OpslaanAls(); });
    verbind(acties.veiligheidskopie, [this] { VeiligheidskopieMaken(); });
    verbind(acties.importeer, [this] { ImporteerGedcom(); }, bool(hooks.importeerGedcom));
    verbind(acties.exporteer, [this] { ExporteerGedcom(); }, bool(hooks.exporteerGedcom));
    verbind(acties.zoek, [this] { ZoekBestanden(); }, bool(hooks.zoekBestanden));
    verbind(acties.afsluiten, [this] { Afsluiten(); });
}

void ClsBestandsmenu::Nieuw()
{
    actie(QStringLiteral("Bestand -> Nieuw"));
    ClsBestandskeuze keuze;
    // The open tree's material folder is proposed only while a tree is open; otherwise the
    // proposal is empty.
    const QString materiaal = m_venster.Database() ? Nseigenschappen::MaterialFolder : QString();
    // The proposal is joined without a separator, so FamilyTreeFolder has to end with one.
    if (!hooks.nieuwBestand(Nskestrumfolder::FamilyTreeFolder() + QStringLiteral("familie.kstf"), materiaal, keuze)) {
        actie(QStringLiteral("Bestand -> Nieuw geannuleerd"));
        return;
    }
    // The folders are remembered before the space check, so they also stay when the creation stops
    // further on.
    Nsprogrammasettings::Path.FileNew = MapVanSysteempad(keuze.stamboombestand);
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::FamilyTree, Nsprogrammasettings::Path.FileNew);
    Nseigenschappen::RecentMaterialFolder = keuze.materiaalmap;
    const int64_t vrij = VrijeSchijfruimte(MapVanSysteempad(keuze.stamboombestand));
    // A negative result does not block the creation; values from 0 up to, but not including,
    // MinimaleRuimte do.
    if (vrij >= 0 && vrij < NsSchijfruimte::MinimaleRuimte) {
        ShowError(QStringLiteral("Er is onvoldoende ruimte om een nieuwe stamboom te maken.") +
                  QStringLiteral(" Maak ruimte op de schijf of maak de nieuwe stamboom op een schijf met minimaal ") +
                  NsSchijfruimte::BenodigdeMegabytes(0) + QStringLiteral(" Mb beschikbare ruimte."));
        return;
    }
    // The inner block destroys the creating database object before OpenBestand opens the same
    // file. Widening its scope would leave two database objects on one file.
    bool gemaakt = false;
    {
        ClsDatabase nieuw(keuze.stamboombestand, Directmodus);
        gemaakt = nieuw.nieuweStamboom(keuze.materiaal ? keuze.materiaalmap : QString());
    }
    if (!gemaakt)
        return;
    ClsStamboomOpenen(m_venster).OpenBestand(keuze.stamboombestand, false);
    // OpenBestand gives no result that is used here, so Database() is asked again before persons
    // are added.
    if (hooks.nieuwePersoon && m_venster.Database())
        hooks.nieuwePersoon();
}

void ClsBestandsmenu::Open()
{
    actie(QStringLiteral("Bestand -> Open"));
    // The folder of the last opened file goes before the general tree folder.
    const QString map = Nsprogrammasettings::Path.FileOpen.isEmpty() ? Nskestrumfolder::FamilyTreeFolder() : Nsprogrammasettings::Path.FileOpen;
    const QString pad = hooks.kiesOpenBestand(map);
    if (pad.isEmpty()) {
        actie(QStringLiteral("Bestand -> Open geannuleerd"));
        return;
    }
    // Only a tree file is held by a session: a backup archive of the same name is not (its
    // restore looks at the tree it restores).
    if (ClsStamboomOpenen::SoortVan(pad) == ClsStamboomOpenen::Soort::Stamboom
        && IsStamboomInGebruikVoorDatabase(m_venster.Database(), pad)) {
        ShowInformation(Vertaal(QStringLiteral("Het bestand")) + QLatin1Char(' ') + pad + QLatin1Char(' ') +
                        Vertaal(QStringLiteral("is al in een andere Kestrum-sessie geopend")));
        return;
    }
    // Reached only after a choice that passed the session check: a cancelled or refused open
    // leaves the current field and the remembered folder alone. The field is stored before
    // OpenBestand can replace the tree it belongs to.
    m_venster.Hoofdvenster().VeldOpslaan();
    Nsprogrammasettings::Path.FileOpen = MapVanSysteempad(pad);
    ClsStamboomOpenen(m_venster).OpenBestand(pad, true);
}

void ClsBestandsmenu::Sluiten()
{
    actie(QStringLiteral("Bestand -> Sluiten"));
    // Only 0 means that the closing was called off; Recent is then kept, and any other result
    // clears it.
    if (ClsStamboomSluiten(m_venster).SluitStamboom(true) == 0) {
        actie(QStringLiteral("Bestand -> Sluiten geannuleerd"));
        return;
    }
    Nsprogrammasettings::Main.Recent.clear();
}

void ClsBestandsmenu::Opslaan()
{
    actie(QStringLiteral("Bestand -> Opslaan"));
    ClsStamboomSluiten(m_venster).WijzigingenBewaard();
    // Refreshed after WijzigingenBewaard, so that the menus and buttons follow the state after
    // saving.
    m_venster.Hoofdvenster().BijwerkenMenusEnKnoppen();
}

void ClsBestandsmenu::OpslaanAls()
{
    actie(QStringLiteral("Bestand -> Opslaan als"));
    ClsDatabase* database = m_venster.Database();
    if (!database)
        return;
    // The field is stored before the dialog opens, so this also holds when the user then cancels.
    m_venster.Hoofdvenster().VeldOpslaan();
    ClsBestandskeuze keuze;
    if (!hooks.opslaanAls(database->stamboomMap + database->naam, Nseigenschappen::MaterialFolder, keuze))
        return;
    std::vector<ClsPersoonRecord> geen;
    ClsOpslaanAls(m_venster).StamboomOpslaanAls(keuze.stamboombestand, keuze.materiaal ? keuze.materiaalmap : QString(), geen, false);
}

void ClsBestandsmenu::VeiligheidskopieMaken()
{
    actie(QStringLiteral("Bestand -> Veiligheidskopie maken"));
    if (!m_venster.Database())
        return;
    if (shift()) {
        // An empty instellingen hook counts as Cancel and ends the backup.
        if (!hooks.instellingen || !hooks.instellingen(Instellingenpagina::Veiligheidskopie)) {
            actie(QStringLiteral("Bestand -> Veiligheidskopie maken geannuleerd"));
            return;
        }
        toonPersoonOpnieuw();
    }
    // The settings may have rebuilt the window: the tree is asked for again.
    ClsDatabase* database = m_venster.Database();
    if (!database)
        return;
    // Comes before isGewijzigd, so that a change still in the edit field counts in the question
    // below.
    m_venster.Hoofdvenster().VeldOpslaan();
    ClsStamboomSluiten sluiten(m_venster);
    if (database->isGewijzigd()) {
        const int8_t antwoord = AskQuestion(Vertaal(QStringLiteral("Wijzigingen eerst opslaan?")));
        // Only the answers 1 and 6 save first. Any other answer does not stop the command: the
        // backup goes on without that save.
        if (antwoord == 1 || antwoord == 6)
            sluiten.WijzigingenBewaard();
    }
    // Nee to replacing an archive goes back to the dialog with that name.
    QString voorstel = Nskestrumfolder::BackupFolder() + database->naam;
    QString pad;
    // Ends on cancel, on a name not yet in use, or on consent to replace. Typing "familie" gives
    // "familie.ksx"; if that exists and the user declines, the dialog returns with "familie.ksx",
    // which Archiefpad then leaves as it is. Converting before the check makes the question
    // concern the file really written.
    for (;;) {
        pad = Archiefpad(hooks.kiesVeiligheidskopie(voorstel));
        if (pad.isEmpty())
            return;
        if (!Bestandsdiensten().bestaat(pad)
            || AskYesNo(pad + Vertaal(QStringLiteral(" bestaat al.")) + QStringLiteral("\r\n\r\n")
                        + Vertaal(QStringLiteral("Wilt u het vervangen?"))) == 1)
            break;
        voorstel = pad;
    }
    Nskestrum::BackupFileName = pad;
    // The repair hook makes the backup itself, hence the return: going on would write the archive
    // twice. With Reindex on but no hook, the plain backup below is made.
    if (Nsinstellingen::PreferencesBackup.Reindex && hooks.reparatieEnVeiligheidskopie) {
        hooks.reparatieEnVeiligheidskopie(pad);
        return;
    }
    sluiten.VeiligheidskopieMaken(pad);
}

void ClsBestandsmenu::ImporteerGedcom()
{
    actie(QStringLiteral("Bestand -> Import GEDCOM"));
    if (hooks.importeerGedcom)
        hooks.importeerGedcom();
}

void ClsBestandsmenu::ExporteerGedcom()
{
    actie(QStringLiteral("Bestand -> Export GEDCOM"));
    // Read once, so that the Shift and Ctrl tests see the same moment. Shift alone shows the
    // settings first, and only with a tree open; Ctrl+Shift goes straight to the export.
    const Qt::KeyboardModifiers toetsen = hooks.toetsen ? hooks.toetsen() : Qt::NoModifier;
    if (toetsen.testFlag(Qt::ShiftModifier) && !toetsen.testFlag(Qt::ControlModifier) && m_venster.Database()) {
        if (!hooks.instellingen || !hooks.instellingen(Instellingenpagina::Uitvoer))
            return;
        toonPersoonOpnieuw();
    }
    if (hooks.exporteerGedcom)
        hooks.exporteerGedcom();
}

void ClsBestandsmenu::ZoekBestanden()
{
    actie(QStringLiteral("Bestand -> Zoek Kestrumbestanden"));
    if (hooks.zoekBestanden)
        hooks.zoekBestanden();
}

void ClsBestandsmenu::Afsluiten()
{
    actie(QStringLiteral("Bestand -> Sluiten"));
    // close() sends a close event that the window can refuse, so the program may still be running
    // afterwards.
    if (QMainWindow* venster = m_venster.Hoofdvenster().Venster())
        venster->close();
}
