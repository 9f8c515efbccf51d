// The main window's report commands, in one place: the report wizard, the reports
// overview and the command line's report. The five report actions (text and graphic
// ancestors and descendants, the person card) run through the Person menu's reports.

#include "app/ClsGroepEnRapportmenus.h"
#include "app/GetoondePersoon.h"
#include "app/TFrmPersoon.h"
#include "database/ClsDatabase.h"
#include "reports/Nsrapporthelper.h"
#include "reports/RapportParameters.h"
#include "ui/reports/NsrapporthelperMenus.h"
#include "ui/reports/TFrmRapport.h"
#include "ui/base/TFrmVensters.h"
#include "ui/reports/TFrmRapporten.h"
#include "ui/reports/TDlgWizardRapport.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>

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

bool TFrmPersoon::OpdrachtregelRapportMaken(const QString& sjabloon)
{
    struct Opdrachtregel {
        Opdrachtregel() { TFrmRapport::OpdrachtregelRapport = true; }
        ~Opdrachtregel() { TFrmRapport::OpdrachtregelRapport = false; }
    } opdrachtregel;
    const ClsPersoonRecord persoon = getoondePersoon(*this);
    TFrmRapport::LaatsteStatus = -1;
    TFrmRapport::LaatsteResultaatpad.clear();
    // A template path, or a report by the name the menus show.
    const QString pad = Nsrapporthelper::ReportByName(sjabloon);
    if (!Nsrapporthelper::RunReport(this, persoon, pad.isEmpty() ? sjabloon : pad, false, false, false, true))
        return false;
    if (TFrmRapport::LaatsteStatus != RapportParameters::Geslaagd)
        return false;
    // Where the report is, as the last word of the run: in the log and on the standard output.
    const QString resultaat = TFrmRapport::LaatsteResultaatpad;
    // A template that opens no output file leaves nothing on the disk: said so, not an empty path.
    const QString regel = resultaat.isEmpty() ? Vertaal(u"Rapport gemaakt; het sjabloon schreef geen bestand"_s)
                                              : Vertaal(u"Rapport gemaakt"_s) + u": "_s + resultaat;
    ClsLog::Instantie().Schrijf(regel);
    std::fputs((regel + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
    return true;
}
