/*
 * Runs the GEDCOM import dialog and passes the tree it yields to the main window, and starts the
 * export with the ids of all persons in the open tree. During the import the main window is
 * disabled, with a scope guard to restore it.
 */
#include "app/commands/ClsGedcomCommandos.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/commands/ClsRecenteBestanden.h"
#include "app/commands/ClsStamboomSluiten.h"
#include "app/commands/ClsStamboomvenster.h"
#include "database/ClsDatabase.h"
#include "ui/gedcom/TDlgGedcomExport.h"
#include "ui/gedcom/TDlgGedcomImport.h"

#include <QDialog>
#include <QMainWindow>

namespace NsGedcomCommandos {

namespace {

// The window's enabled state comes back on every way out.
class Inschakelbewaker {
public:
    // Reads the state on construction, so the guard has to be made before the window is disabled.
    // A null window is left alone.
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

} // namespace

void GedcomImporteren(ClsStamboomvenster& venster)
{
    ClsHoofdvensterToegang& hoofd = venster.Hoofdvenster();
    // Stores the field being edited first, as the import may close the tree it belongs to.
    hoofd.VeldOpslaan();
    TDlgGedcomImport dialoog(hoofd.Venster());
    dialoog.SluitStamboom = [&venster] { return ClsStamboomSluiten(venster).SluitStamboom(false) != 0; };
    dialoog.MruBijwerken = [](const QString& stamboom) { ClsRecenteBestanden::MruBijwerken(stamboom); };
    // Declared after the dialog and so destroyed before it: the main window is enabled again by
    // the time the dialog goes.
    const Inschakelbewaker bewaker(hoofd.Venster());
    if (hoofd.Venster())
        hoofd.Venster()->setEnabled(false);
    const bool ok = dialoog.exec() == QDialog::Accepted;
    // Asked for whether or not the dialog was accepted, so a tree that was made is taken over in
    // both cases; ownership moves to the window.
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
    if (!database)
        return;
    std::vector<int32_t> personen;
    // Room for all ids is made at once, and the list is then moved into the export.
    personen.reserve(database->personen.aantal());
    database->personen.voorElk([&personen](const ClsPersoonRecord& p) { personen.push_back(static_cast<int32_t>(p.Id)); });
    TDlgGedcomExport::Exporteer(venster.Hoofdvenster().Venster(), *database, std::move(personen));
}

} // namespace NsGedcomCommandos
