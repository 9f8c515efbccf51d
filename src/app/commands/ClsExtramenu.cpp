/*
 * Handles three items of the Extra menu: a notice when there are no translations, an HTML report
 * picked by the user and shown in a viewer, and the settings dialog. That dialog lives on between
 * uses in the global VensterRegister under Instellingensoort; Instellingen looks it up through
 * Instellingendialoog and makes and enters a new one only when that gives null.
 */
#include "app/commands/ClsExtramenu.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/commands/ClsStamboomvenster.h"
#include "ui/settings/TDlgInstellingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QFileDialog>
#include <QMainWindow>

using namespace Qt::StringLiterals;

const QString ClsExtramenu::Overzichtfilter = u"HTML bestand (*.htm *.html *.shtm *.shtml)"_s;

ClsExtramenu::ClsExtramenu(ClsStamboomvenster& venster) : m_venster(venster)
{
    // Captures this object, so a copy of the menu would still go through the first one.
    kiesOverzicht = [this](const QString& startmap) {
        return QFileDialog::getOpenFileName(m_venster.Hoofdvenster().Venster(), QString(), startmap,
                                            Vertaal(Overzichtfilter));
    };
}

void ClsExtramenu::TaalClick(bool heeftTalen)
{
    if (heeftTalen)
        return;
    ShowInformation(Vertaal(u"Er zijn geen vertalingen aanwezig."_s) + u"\r\n"_s
                    + Vertaal(u"Controleer of de Bonusrapporten zijn geïnstalleerd."_s));
}

void ClsExtramenu::OpenBestaandOverzicht()
{
    ClsLog::Instantie().Actie(u"Extra -> Open bestaand overzicht"_s);
    // With no chooser set the path stays empty, which is treated as a cancelled choice.
    const QString bestand = kiesOverzicht ? kiesOverzicht(Nskestrumfolder::ReportOutputFolder()) : QString();
    if (bestand.isEmpty()) {
        ClsLog::Instantie().Actie(u"Extra -> Open bestaand overzicht geannuleerd"_s);
        return;
    }
    m_venster.ToonHtmlBestand(bestand);
}

TDlgInstellingen* ClsExtramenu::Instellingendialoog()
{
    const auto record = VensterRegister.zoekRecord(Instellingensoort);
    // Also null when the registered window is of another type.
    return record ? qobject_cast<TDlgInstellingen*>(record->venster) : nullptr;
}

bool ClsExtramenu::Instellingen()
{
    ClsLog::Instantie().Actie(u"Extra -> Instellingen"_s);
    TDlgInstellingen* dialoog = Instellingendialoog();
    if (dialoog == nullptr) {
        // The main window becomes the parent and so owns the dialog. The handler for its end
        // captures nothing, and therefore still works after this menu object has gone.
        dialoog = new TDlgInstellingen(m_venster.Hoofdvenster().Venster());
        VensterRegister.voegRecordToe({Instellingensoort, dialoog});
        // The registry holds no dangling entry once the window is gone.
        QObject::connect(dialoog, &QObject::destroyed, [] { VensterRegister.verwijderRecord(Instellingensoort); });
    }
    // Refresh and hook both come before Uitvoeren, which may apply settings before it returns.
    m_venster.Hoofdvenster().VensterVerversen(false, 1, true);
    if (openVenstersOnthouden)
        openVenstersOnthouden();
    // Fills the dialog from the preferences, shows it, and on OK saves and applies them.
    if (dialoog->Uitvoeren(-1, true, true))
        return true;
    ClsLog::Instantie().Actie(u"Extra -> Instellingen geannuleerd"_s);
    return false;
}
