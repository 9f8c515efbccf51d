/*
 * Takes the open tree through its close and makes backup archives. SluitStamboom asks through
 * VraagOpslaanEnSluiten, which saves or gives up the changes, calls stopWerk and may offer a
 * backup; then the window is emptied. SluitZonderVragen goes straight to stopWerk, without
 * questions. The static flag StamboomWordtGesloten is set in stopWerk, and VeiligheidskopieMaken
 * reads it to decide whether to wait and whether to leave out the material.
 */
#include "app/commands/ClsStamboomSluiten.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/commands/ClsStamboomvenster.h"
#include "database/ClsDatabase.h"
#include "maintenance/ClsVeiligheidskopie.h"
#include "ui/maintenance/TDlgVeiligheidskopie.h"
#include "online/ClsOnlineZoeken.h"
#include "settings/Nsinstellingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

bool ClsStamboomSluiten::StamboomWordtGesloten = false;

namespace {
const QString NietBewaard = QStringLiteral("***** Wijzigingen zijn NIET bewaard *****");
}

int ClsStamboomSluiten::SluitStamboom(bool metAnnuleren)
{
    ClsDatabase* database = m_venster.Database();
    if (!database || !database->isGeopend)
        return 2;
    // On 0 the window is not emptied, so the tree stays as it was for the user.
    if (VraagOpslaanEnSluiten(metAnnuleren) != 1)
        return 0;
    m_venster.VensterLeegmaken();
    // Cleared after the emptying, so that whatever runs during it still sees a tree being closed.
    StamboomWordtGesloten = false;
    return 2;
}

int ClsStamboomSluiten::VraagOpslaanEnSluiten(bool metAnnuleren)
{
    ClsDatabase* database = m_venster.Database();
    ClsLog& log = ClsLog::Instantie();
    // An unchanged tree skips the questions and goes straight to stopping the work.
    if (database && database->isGeopend && database->isGewijzigd()) {
        const QString vraag = Vertaal(QStringLiteral("Bestand")) + QLatin1Char(' ') + database->stamboomBestand + QLatin1Char(' ') +
                              Vertaal(QStringLiteral("is aangepast")) + QStringLiteral(".\r\n\r\n") +
                              Vertaal(QStringLiteral("Wijzigingen opslaan?"));
        switch (AskQuestion(vraag, metAnnuleren ? 1 : 0)) {
        case 2:
            return 0;
        case 0:
            log.Schrijf(NietBewaard);
            // Clearing the mark makes these changes given up by choice. After a failed save the
            // mark is not cleared here, so the close can still set the changes aside.
            database->zetGewijzigd(0);
            break;
        default:
            if (!WijzigingenBewaard()) {
                // The changes are still only in the working folder: they are not given up
                // where the user may still choose.
                // Closed all the same, the tree sets its working folder aside with the
                // changes and offers it at the next open.
                if (metAnnuleren) {
                    const int8_t sluiten = AskQuestion(
                        Vertaal(QStringLiteral("De wijzigingen zijn niet bewaard. Wilt u de stamboom toch sluiten? De "
                                               "wijzigingen worden dan opzij gezet en bij het volgende openen aangeboden.")));
                    // Either value counts as yes. Any other answer returns before stopWerk, so the
                    // tool windows stay and the tree is not marked as closing.
                    if (sluiten != 1 && sluiten != Antwoord::Ja)
                        return 0;
                }
                log.Schrijf(NietBewaard);
            }
            break;
        }
    }
    // Also runs without a database: workers and tool windows belong to the window, not just to a
    // tree.
    stopWerk();
    if (!database)
        return 1;
    log.Debug(QStringLiteral("Files dirty: ") + database->BladwijzerTekst());
    // Offered only for a tree whose isBewaard is set, and after stopWerk, so the workers have been
    // told to stop before the archive is made.
    if (database->isBewaard && Nsinstellingen::Voorkeuren.PreferencesBackup.BackupOnExit) {
        const int8_t antwoord = AskRememberedQuestion(2, Vertaal(QStringLiteral("Veiligheidskopie maken?")));
        if (antwoord == 1 || antwoord == 6) {
            // The content is asked for without material, which keeps the backup at close to the
            // tree itself.
            NsVeiligheidskopie::VeiligheidskopieBijSluiten(NsVeiligheidskopie::InhoudVan(*database, false), database->naam,
                                                           Nskestrumfolder::BackupFolder(),
                                                           Nsinstellingen::Voorkeuren.PreferencesBackup.BackupMaximum,
                                                           m_moment.isValid() ? m_moment : QDateTime::currentDateTime());
        }
    }
    return 1;
}

void ClsStamboomSluiten::SluitZonderVragen()
{
    ClsDatabase* database = m_venster.Database();
    if (!database || !database->isGeopend)
        return;
    // The program ends: the tree's close sets aside what it holds unsaved.
    Nskestrum::Closing = true;
    if (database->isGewijzigd())
        ClsLog::Instantie().Schrijf(NietBewaard);
    stopWerk();
}

void ClsStamboomSluiten::stopWerk()
{
    // Every step works without a tree, except clearing the online list, which lives in the
    // database and has its own test.
    ClsDatabase* database = m_venster.Database();
    m_venster.StopWerkthreads();
    // The request under way is given up: no person data leaves once the tree is closed.
    if (auto* online = dynamic_cast<ClsOnlineZoeken*>(Onlinediensten()))
        online->Cancel();
    if (database) {
        database->onlineLijst.clear();
        database->onlineActief = false;
    }
    // Set before the tool windows close, so code that runs because of their closing already sees
    // it.
    StamboomWordtGesloten = true;
    m_venster.SluitGereedschapvensters();
}

bool ClsStamboomSluiten::WijzigingenBewaard()
{
    ClsDatabase* database = m_venster.Database();
    if (!database)
        return false;
    // The check thread is stopped first, so that it does not run alongside the save. The return
    // value comes from bewaarStamboom, and the log line is written only on success.
    m_venster.StopControlethread();
    if (!database->bewaarStamboom())
        return false;
    ClsLog::Instantie().Schrijf(QStringLiteral("***** Wijzigingen zijn bewaard *****"));
    return true;
}

bool ClsStamboomSluiten::VeiligheidskopieMaken(const QString& archief)
{
    ClsDatabase* database = m_venster.Database();
    if (!database)
        return false;
    ClsLog::Instantie().Schrijf(QStringLiteral("Veiligheidskopie maken"));
    // Read once and captured below: the flag may have changed by the time the job reports back.
    const bool wachten = StamboomWordtGesloten;
    const bool metMateriaal = Nsinstellingen::Voorkeuren.PreferencesBackup.Files && !wachten;
    const QString naam = database->naam;
    // The archive holds the tree file: edits not saved now are not in it.
    const bool zonderWijzigingen = database->isGewijzigd();
    // Shared with the callback, because without waiting this method returns before the job ends
    // and a local variable would be gone. For the same reason the callback captures naam and the
    // other values by copy and does not use the database.
    auto gelukt = std::make_shared<bool>(false);
    auto* dialoog = new TDlgVeiligheidskopie(m_venster.Hoofdvenster().Venster(), wachten, archief,
                                             NsVeiligheidskopie::InhoudVan(*database, metMateriaal), {});
    dialoog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on closing, so the callback may find it gone; the pointer is then
    // null, and the count is 0 and the list empty.
    QPointer<TDlgVeiligheidskopie> bewaakt(dialoog);
    dialoog->zetKlaar([bewaakt, gelukt, naam, archief, metMateriaal, wachten, zonderWijzigingen](NsVeiligheidskopie::Kopieuitslag uitslag,
                                                                             const QString& fout) {
        // Read before close(), after which the dialog and its thread may no longer be used.
        const int32_t aantalMateriaal = bewaakt && bewaakt->kopieThread() ? bewaakt->kopieThread()->aantalMateriaal() : 0;
        const std::vector<NsVeiligheidskopie::WeggelatenMateriaal> weggelaten =
            bewaakt && bewaakt->kopieThread() ? bewaakt->kopieThread()->weggelatenMateriaal()
                                              : std::vector<NsVeiligheidskopie::WeggelatenMateriaal>();
        if (bewaakt)
            bewaakt->close();
        ClsLog& log = ClsLog::Instantie();
        switch (uitslag) {
        case NsVeiligheidskopie::Kopieuitslag::Geschreven:
            *gelukt = true;
            log.Schrijf(QStringLiteral("Handmatige veiligheidskopie maken gereed"));
            log.Schrijf(QStringLiteral("=== START LOG STAMBOOM ") + naam + QStringLiteral(" ==="));
            // The user hears what the archive holds, the media above all; a backup while
            // the tree closes says nothing more.
            if (!wachten)
                ShowInformation(
                    NsVeiligheidskopie::Eindmelding(archief, metMateriaal, aantalMateriaal, weggelaten, zonderWijzigingen));
            break;
        // A stopped backup shows no message, and *gelukt stays false.
        case NsVeiligheidskopie::Kopieuitslag::Gestopt:
            break;
        case NsVeiligheidskopie::Kopieuitslag::Mislukt:
            ShowError(Vertaal(QStringLiteral("De veiligheidskopie kan niet worden gemaakt: ")) + fout);
            break;
        }
    });
    dialoog->show();
    dialoog->Start();
    // While the tree closes, a stopped or failed job gives false. Otherwise the outcome is not
    // known yet: true is returned even if the callback later reports a failure.
    return wachten ? *gelukt : true;
}
