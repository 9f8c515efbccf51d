// The main window's report commands, in one place: the report wizard, the reports
// overview and the command line's report. The five report actions (text and graphic
// ancestors and descendants, the person card) run through the Person menu's reports.

#include "app/ClsGroepEnRapportmenus.h"
#include "app/GetoondePersoon.h"
#include "app/TFrmPersoon.h"
#include "database/ClsDatabase.h"
#include "reports/ClsThreadRapport.h"
#include "reports/Nsrapporthelper.h"
#include "reports/RapportParameters.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/reports/NsrapporthelperMenus.h"
#include "ui/reports/TFrmRapport.h"
#include "ui/base/TFrmVensters.h"
#include "ui/reports/TFrmRapporten.h"
#include "ui/reports/TDlgWizardRapport.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>

#include <cerrno>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

ClsPersoonRecord getoondePersoon(ClsHoofdvensterToegang& venster)
{
    const uint32_t id = GetoondePersoon(venster);
    if (id == 0 || !Nskestrum::OpenDatabase)
        return {};
    return Nskestrum::OpenDatabase->leesPersoon(id);
}

} // namespace

void TFrmPersoon::rapportopdrachtenZetten()
{
    // The report wizard writes a template that the report menus offer when they are next shown.
    ZetOpdracht(ActieId::ActTonenRapportageWizard, [this] {
        VensterVerversen(false, 1, true);
        TDlgWizardRapport::Openen(this);
    });
    // The reports overview: one window, made at its first showing, hidden when closed.
    ZetOpdracht(ActieId::ActTonenRapporten, [this] {
        auto* overzicht = findChild<TFrmRapporten*>(QString(), Qt::FindDirectChildrenOnly);
        if (!overzicht) {
            overzicht = new TFrmRapporten(this);
            overzicht->Vensterlijst = m_vensterlijst.data();
            overzicht->HuidigePersoon = [this] { return getoondePersoon(*this); };
        }
        overzicht->show();
        overzicht->raise();
        overzicht->activateWindow();
    });
}

bool TFrmPersoon::OpdrachtregelRapportMaken(const QString& sjabloon, QString& reden)
{
    struct Opdrachtregel {
        Opdrachtregel() { TFrmRapport::OpdrachtregelRapport = true; }
        ~Opdrachtregel() { TFrmRapport::OpdrachtregelRapport = false; }
    } opdrachtregel;
    const ClsPersoonRecord persoon = getoondePersoon(*this);
    TFrmRapport::LaatsteStatus = -1;
    TFrmRapport::LaatsteResultaatpad.clear();
    TFrmRapport::LaatsteReden.clear();
    // A template path, or a report by the name the menus show.
    const QString pad = Nsrapporthelper::ReportByName(sjabloon);
    const QString bestand = pad.isEmpty() ? sjabloon : pad;
    if (m_signaalAfsluiten) {
        reden = Vertaal(u"het rapport is niet gestart"_s);
        return false;
    }
    if (!IsBestand(bestand)) {
        reden = Vertaal(u"Rapport niet gevonden"_s) + u": "_s + sjabloon + u" ("_s
                + Vertaal(u"rapport= neemt het pad van een sjabloon of de naam van een rapport zoals een menu die toont"_s)
                + u')';
        return false;
    }
    if (!Nsrapporthelper::RunReport(this, persoon, bestand, false, false, false, true)) {
        reden = Vertaal(u"het rapport is niet gestart"_s);
        return false;
    }
    if (TFrmRapport::LaatsteStatus != RapportParameters::Geslaagd) {
        reden = !TFrmRapport::LaatsteReden.isEmpty() ? TFrmRapport::LaatsteReden
                : m_signaalAfsluiten                  ? Vertaal(u"het maken van het rapport is afgebroken"_s)
                                                      : Vertaal(u"het rapport is niet gelukt"_s);
        // The person the report would start from is withheld: which one would not be.
        if (TFrmRapport::LaatsteStatus == RapportParameters::Geweigerd && m_database) {
            const uint32_t ander = publiceerbarePersoon(persoon.Id);
            reden += ander != 0 ? u" (persoon="_s + QString::number(ander) + Vertaal(u" kiest een ander)"_s)
                                : Vertaal(u" (geen persoon van de stamboom mag gepubliceerd worden)"_s);
        }
        return false;
    }
    // Where the report is, as the last word of the run: in the log and on the standard output.
    const QString resultaat = TFrmRapport::LaatsteResultaatpad;
    // A template that opens no output file leaves nothing on the disk: said so, not an empty path.
    const QString regel = resultaat.isEmpty() ? Vertaal(u"Rapport gemaakt; het sjabloon schreef geen bestand"_s)
                                              : Vertaal(u"Rapport gemaakt"_s) + u": "_s + resultaat;
    // A reader that is gone before this line failed the run as well: the script never
    // learns where the report is.
    errno = 0;
    if (std::fputs((regel + u'\n').toUtf8().constData(), stdout) < 0 || std::fflush(stdout) != 0) {
        reden = ClsThreadRapport::StandaarduitvoerMelding(errno != 0 ? errno : EIO);
        return false;
    }
    ClsLog::Instantie().Schrijf(regel);
    return true;
}

uint32_t TFrmPersoon::publiceerbarePersoon(uint32_t behalve)
{
    // Read as the report's thread read its person, with the filter; in the order of the
    // person list, as a run without persoon= takes the first one.
    struct Filtermodus {
        int32_t vorige = PrivacyModusPerThread::HuidigeModus();
        Filtermodus() { PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::Controle); }
        ~Filtermodus() { PrivacyModusPerThread::ZetHuidigeModus(vorige); }
    } filter;
    for (uint32_t i = 0; i < m_database->personen.aantal(); ++i) {
        const uint32_t id = m_database->personen[i].Id;
        if (id != behalve && m_database->leesPersoon(id).Id != 0)
            return id;
    }
    return 0;
}
