/*
 * Runs a check-only worker on the open tree in the background and, on request, a repair or
 * clean-up job under a dialog. ControleerBestandStatus stops the worker, tests the file sizes,
 * settles unsaved changes, switches to read-only and starts the dialog, whose callback ends in
 * BestandsonderhoudGereed. That method saves and refreshes after a success, or reopens the tree
 * after a failed repair. m_dialoog doubles as the busy flag: while it points to a dialog, no
 * second job starts. The hooks are optional and are tested before they are called.
 */
#include "app/commands/ClsBestandsonderhoud.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/commands/ClsStamboomvenster.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "maintenance/ClsThreadBestandherstel.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/maintenance/TDlgBestandherstel.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QMainWindow>

QString ClsBestandsonderhoud::VeiligheidskopieBestand;
bool ClsBestandsonderhoud::BestandOcr = false;

ClsBestandsonderhoud::ClsBestandsonderhoud(ClsStamboomvenster& venster) : m_venster(venster) {}

ClsBestandsonderhoud::~ClsBestandsonderhoud()
{
    // The worker's end callback holds this object, so the worker has to be stopped before the
    // members go.
    ControleThreadStoppen();
    // The QPointer is null once the dialog has deleted itself on closing, which rules out a second
    // delete here.
    if (m_dialoog)
        delete m_dialoog.data();   // stops its job first
}

TDlgBestandherstel* ClsBestandsonderhoud::Dialoog() const
{
    return m_dialoog.data();
}

void ClsBestandsonderhoud::ControleThreadStarten()
{
    ControleThreadStoppen();
    ClsDatabase* database = m_venster.Database();
    if (database == nullptr)
        return;
    m_controle = std::make_unique<ClsThreadBestandherstel>(*database, true);
    // Set before start(), so that even a very short run finds its callback in place.
    m_controle->zetBijEinde([this](ClsThreadBasis&) { controleKlaar(); });
    m_controle->start();
}

void ClsBestandsonderhoud::ControleThreadStoppen()
{
    if (!m_controle)
        return;
    // The end event of a stopped check advises nothing.
    m_controle->wisBijEinde();
    // The worker has to be finished before reset() frees the object its thread runs on.
    m_controle->beeindig();
    m_controle.reset();
}

void ClsBestandsonderhoud::controleKlaar()
{
    // The finished worker stays in m_controle, so its advice can be read here; the next start or
    // stop frees it.
    if (m_controle && m_controle->isOpschonenAangeraden())
        ShowInformation(Vertaal(QStringLiteral("U wordt geadviseerd Stamboom -> Bestand opschonen uit te voeren")));
}

void ClsBestandsonderhoud::ControleerBestandStatus(bool opschonen, bool veiligheidskopieNa)
{
    // Comes before the tests below, so a call that is turned away because a dialog is open has
    // still ended the background check.
    ControleThreadStoppen();
    ClsDatabase* database = m_venster.Database();
    if (database == nullptr || m_dialoog)
        return;
    const QString taak = opschonen ? QStringLiteral("Bestand opschonen") : QStringLiteral("Bestandscontrole en -reparatie");
    int groottefout = 0;
    // Three outcomes: no value when the sizes could not be read (groottefout then goes into the
    // message), false when they do not match, true when they do. BestandOcr gives true without
    // looking at the files.
    const std::optional<bool> groottesGoed = BestandOcr ? std::optional<bool>(true) : database->controleerBestandsgroottes(groottefout);
    if (!groottesGoed) {
        const QString melding = Vertaal(taak) + QStringLiteral(" ") + Vertaal(QStringLiteral("kan niet uitgevoerd worden")) + QStringLiteral(": ")
                                + Vertaal(QStringLiteral("de grootte van de bestanden van de stamboom kon niet worden gelezen."));
        ShowError(ClsBewerkingsblok::metOorzaak(melding, groottefout, database->werkMap));
        return;
    }
    if (!*groottesGoed) {
        ShowInformation(Vertaal(QStringLiteral("Dit bestand is de vorige keer niet goed opgeslagen")) + QStringLiteral(". ") + Vertaal(taak) +
                        QStringLiteral(" ") + Vertaal(QStringLiteral("kan niet uitgevoerd worden")) + QStringLiteral("."));
        return;
    }
    if (database->isGewijzigd()) {
        const QString vraag = Vertaal(QStringLiteral("Voor het uitvoeren van deze actie dient u eerst de wijzigingen op te slaan. Als u dit "
                                                     "niet doet verliest u de wijzigingen.")) +
                              QStringLiteral("\r\n\r\n") + Vertaal(QStringLiteral("Wijzigingen opslaan?"));
        // Answer 2 gives up the job, 0 drops the changes, anything else saves them first.
        switch (AskQuestion(vraag, 1)) {
        case 2:
            return;
        case 0: {
            // The changes go: the tree is opened again from its file.
            const QString pad = database->stamboompad();
            ClsLog::Instantie().Schrijf(QStringLiteral("***** Wijzigingen zijn NIET bewaard *****"));
            database->zetGewijzigd(0);
            m_venster.VensterLeegmaken();
            if (hooks.openBestand)
                hooks.openBestand(pad);
            // Opening a tree starts a new background check, which must not run beside the job.
            ControleThreadStoppen();
            break;
        }
        // A missing hook counts as a failed save, so the job does not start.
        default:
            // A job on a tree whose changes could not be saved would drop them at its end.
            if (!hooks.wijzigingenBewaard || !hooks.wijzigingenBewaard())
                return;
            break;
        }
        // The pointer fetched at the top may belong to the tree that was just closed. It is asked
        // for again, and is null when the reopening gave no tree.
        database = m_venster.Database();
        if (database == nullptr)
            return;
    }
    // The window stays usable during the job, so read-only goes on before the dialog starts, and
    // the menus are updated after the flag to reflect it.
    AlleenLezenModus = true;
    m_venster.Hoofdvenster().BijwerkenMenusEnKnoppen();
    auto* dialoog = new TDlgBestandherstel(m_venster.Hoofdvenster().Venster(), *database, veiligheidskopieNa, opschonen,
                                           [this] { BestandsonderhoudGereed(); });
    dialoog->setAttribute(Qt::WA_DeleteOnClose);
    // Set before Start(): BestandsonderhoudGereed finds the dialog through this pointer and would
    // ignore the end of a job without it.
    m_dialoog = dialoog;
    dialoog->show();
    dialoog->Start();
}

void ClsBestandsonderhoud::BestandsonderhoudGereed()
{
    TDlgBestandherstel* dialoog = m_dialoog.data();
    if (dialoog == nullptr)
        return;
    // All results are copied out before close(), because the dialog has WA_DeleteOnClose and must
    // not be read after it.
    const bool fout = dialoog->isFoutOpgetreden();
    const QString foutTekst = dialoog->foutTekst();
    const bool veiligheidskopieNa = dialoog->isVeiligheidskopieNa();
    const bool reparatie = !dialoog->isOpschonen();
    const QStringList hersteld = dialoog->hersteld();
    dialoog->close();
    // Qt deletes a closed dialog later, from the event loop. Clearing the pointer by hand ends the
    // busy state at once.
    m_dialoog.clear();
    ClsHoofdvensterToegang& hoofd = m_venster.Hoofdvenster();
    if (fout) {
        ShowError(foutTekst);
        // The tree was saved before the repair began: what the failed run changed goes, and
        // the tree is opened again as it was.
        ClsDatabase* database = m_venster.Database();
        // Only a failed repair takes this way; after a failed clean-up just the message and the
        // menus follow.
        if (reparatie && database != nullptr && hooks.openBestand) {
            const QString pad = database->stamboompad();
            ClsLog::Instantie().Schrijf(QStringLiteral("Bestandscontrole en -reparatie mislukt: de stamboom wordt opnieuw geopend"));
            // Marks the tree as unchanged before it is let go, since the half-done repair is not
            // to be kept.
            database->zetGewijzigd(0);
            m_venster.VensterLeegmaken();
            hooks.openBestand(pad);
        }
        hoofd.BijwerkenMenusEnKnoppen();
        return;
    }
    // Without the hook this is false, and the report then tells the user to save by hand.
    const bool bewaard = hooks.wijzigingenBewaard && hooks.wijzigingenBewaard();
    if (ClsDatabase* database = m_venster.Database()) {
        // The person shown may have gone with the repair.
        const ClsPersoonHoofdvenster* getoond = hoofd.HuidigePersoon();
        const uint32_t huidig = getoond != nullptr ? getoond->persoon.Id : 0;
        // If person 7 was shown and the repair removed it, bevat(7) is false and the first person
        // is shown instead. The count is tested first because personen[0] does not exist in an
        // empty tree.
        if (database->personen.aantal() > 0 && (huidig == 0 || !database->personen.bevat(huidig)))
            hoofd.GaNaarPersoon(database->personen[0].Id, true, true);
    }
    if (hooks.verversOnderhoud)
        hooks.verversOnderhoud();
    if (hooks.toonGeldigePersoon)
        hooks.toonGeldigePersoon();
    hoofd.BijwerkenMenusEnKnoppen();
    // The job asked for from its menu item says what it did; before a backup only the log
    // has it, and the backup goes on.
    const QString verslag = Verslag(!reparatie, hersteld, bewaard);
    if (veiligheidskopieNa)
        ClsLog::Instantie().Schrijf(verslag);
    else
        ShowInformation(verslag);
    if (veiligheidskopieNa && hooks.veiligheidskopieMaken)
        hooks.veiligheidskopieMaken(VeiligheidskopieBestand);
}

QString ClsBestandsonderhoud::Verslag(bool opschonen, const QStringList& hersteld, bool bewaard)
{
    // For a repair that mended two things the text is the title, "Gevonden en hersteld:", two
    // lines starting with "- " and the line about saving. The entries of hersteld are added as
    // they come, without translation.
    QString tekst = Vertaal(opschonen ? QStringLiteral("Bestand opschonen is gereed.") : QStringLiteral("Bestandscontrole en -reparatie is gereed.")) +
                    QStringLiteral("\r\n\r\n");
    if (hersteld.isEmpty()) {
        tekst += Vertaal(opschonen ? QStringLiteral("Er was niets op te schonen.") : QStringLiteral("Er is niets gevonden dat hersteld moest worden."));
    } else {
        tekst += Vertaal(opschonen ? QStringLiteral("Opgeschoond:") : QStringLiteral("Gevonden en hersteld:"));
        for (const QString& regel : hersteld)
            tekst += QStringLiteral("\r\n- ") + regel;
    }
    tekst += QStringLiteral("\r\n\r\n") +
             Vertaal(bewaard ? QStringLiteral("De stamboom is opgeslagen.")
                             : QStringLiteral("De stamboom kon niet worden opgeslagen; sla hem op via Bestand > Opslaan."));
    return tekst;
}
