#include "app/commands/ClsGedcomCommandos.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/commands/ClsRecenteBestanden.h"
#include "app/commands/ClsStamboomSluiten.h"
#include "app/commands/ClsStamboomvenster.h"
#include "database/ClsDatabase.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/gedcom/TDlgGedcomExport.h"
#include "ui/gedcom/TDlgGedcomImport.h"
#include "ui/settings/TDlgPrivacyFilter.h"

#include <QDialog>
#include <QMainWindow>

namespace NsGedcomCommandos {

namespace {

// The window's enabled state comes back on every way out.
class Inschakelbewaker {
public:
    explicit Inschakelbewaker(QMainWindow* venster) : m_venster(venster), m_aan(!venster || venster->isEnabled()) {}
    ~Inschakelbewaker()
    {
        if (m_venster)
            m_venster->setEnabled(m_aan);
    }
    Inschakelbewaker(const Inschakelbewaker&) = delete;
    Inschakelbewaker& operator=(const Inschakelbewaker&) = delete;

private:
    QMainWindow* m_venster;
    bool m_aan;
};

// The calling thread's privacy mode as it was, on every way out.
class Privacybewaker {
public:
    Privacybewaker() : m_modus(PrivacyModusPerThread::HuidigeModus()) {}
    ~Privacybewaker() { PrivacyModusPerThread::ZetHuidigeModus(m_modus); }
    Privacybewaker(const Privacybewaker&) = delete;
    Privacybewaker& operator=(const Privacybewaker&) = delete;

private:
    int32_t m_modus;
};

} // namespace

void GedcomImporteren(ClsStamboomvenster& venster)
{
    ClsHoofdvensterToegang& hoofd = venster.Hoofdvenster();
    hoofd.VeldOpslaan();
    TDlgGedcomImport dialoog(hoofd.Venster());
    dialoog.SluitStamboom = [&venster] { return ClsStamboomSluiten(venster).SluitStamboom(false) != 0; };
    dialoog.MruBijwerken = [](const QString& stamboom) { ClsRecenteBestanden::MruBijwerken(stamboom); };
    const Inschakelbewaker bewaker(hoofd.Venster());
    if (hoofd.Venster())
        hoofd.Venster()->setEnabled(false);
    const bool ok = dialoog.exec() == QDialog::Accepted;
    if (std::unique_ptr<ClsDatabase> nieuw = dialoog.NeemNieuweStamboom())
        venster.ZetDatabase(std::move(nieuw));
    ClsDatabase* database = venster.Database();
    if (!ok || !database)
        return;
    venster.NaOpenenTonen(database->stamboomBestand);
    if (database->personen.aantal() > 0)
        hoofd.GaNaarPersoon(database->personen[0].Id, true, true);
}

void GedcomExporteren(ClsStamboomvenster& venster)
{
    ClsDatabase* database = venster.Database();
    TDlgPrivacyFilter* privacy = TDlgPrivacyFilter::Instantie();
    if (!database || !privacy)
        return;
    const Privacybewaker bewaker;
    // With the filter on the user is asked, and that answer holds for the whole export.
    const bool gevraagd = Nsinstellingen::PreferencesPrivacy.Active;
    if (privacy->Ask(QStringLiteral("Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het GEDCOM-bestand opgenomen. Moet bij het maken van het GEDCOM-bestand rekening gehouden worden met het privacyfilter?"),
                     PrivacyModusPerThread::GeenControle))
        return;
    std::vector<int32_t> personen;
    personen.reserve(database->personen.aantal());
    database->personen.voorElk([&personen](const ClsPersoonRecord& p) { personen.push_back(static_cast<int32_t>(p.Id)); });
    TDlgGedcomExport dialoog(venster.Hoofdvenster().Venster(), *database, std::move(personen));
    dialoog.PrivacyBeantwoord = gevraagd;
    dialoog.exec();
}

} // namespace NsGedcomCommandos
