/*
 * Hands the main window the callbacks, openers and comparison object through which its menus reach
 * the check windows. ControlesKoppelen only stores them; the open database and the window list are
 * looked up when a callback runs, so a tree opened later is used without binding again. The
 * callbacks keep a reference to the main window, which must therefore outlive them.
 * ControlevenstersVerversen works on windows that are already registered and opens none.
 */
#include "app/ControlesKoppelen.h"

#include "app/TFrmPersoon.h"
#include "app/commands/ClsPersoonmenu.h"
#include "app/commands/ClsUitgeslotenDubbelenVullen.h"
#include "app/commands/ClsVensteropeners.h"
#include "checks/ControlePersonen.h"
#include "checks/VergelijkPersonen.h"
#include "settings/ClsControleSchakelaars.h"
#include "ui/checks/TDlgWizardControle.h"
#include "ui/checks/TFrmControle.h"
#include "ui/checks/TFrmSamenvoegIngang.h"
#include "ui/checks/TFrmSamenvoegen.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/checks/TFrmUitsluitenDubbelen.h"
#include "util/Nskestrum.h"

namespace {

// The duplicate comparison as the fill of excluded pairs uses it: the program-wide
// switches and the open tree.
class ClsControleDubbelenvergelijker final : public ClsDubbelenvergelijker {
public:
    // These four keep no copy: a value set here changes the program-wide check settings and stays
    // until it is set again.
    bool uitgeslotenMeenemen() const override { return Nsprogrammasettings::Check.Excluded; }
    void zetUitgeslotenMeenemen(bool aan) override { Nsprogrammasettings::Check.Excluded = aan; }
    int32_t minimaleGelijkenis() const override { return Nsprogrammasettings::Check.MinimalSimilarity; }
    void zetMinimaleGelijkenis(int32_t procent) override { Nsprogrammasettings::Check.MinimalSimilarity = procent; }
    QString VergelijkPersonen(const ClsPersoonRecord& a, const ClsPersoonRecord& b, double drempel) override
    {
        const PersoonVergelijkInstellingen instellingen;
        ClsDatabase* db = Nskestrum::OpenDatabase;
        // The leading colons are needed, since the member of the same name hides the free
        // function. Without an open tree the result is an empty text.
        return db != nullptr ? ::VergelijkPersonen(*db, instellingen, a.Id, b.Id, drempel) : QString();
    }
};

} // namespace

void ControlesKoppelen(TFrmPersoon& venster, std::function<TFrmVensters*()> vensterlijst)
{
    // Static because the window receives its address, which must stay valid after this function
    // returns.
    static ClsControleDubbelenvergelijker vergelijker;
    ClsPersoonmenu& menu = venster.Persoonmenu();
    menu.controle.ControleerPersoon = [](uint32_t persoonId) {
        PersoonVergelijkInstellingen instellingen;
        ClsDatabase* db = Nskestrum::OpenDatabase;
        return db != nullptr ? ControleerPersoon(*db, instellingen, persoonId) : QString();
    };
    // The function vensterlijst is captured by value, as the parameter is gone by the time the
    // menu calls this.
    menu.controle.ToonResultaten = [&venster, vensterlijst](const std::vector<ControleRegel>& regels) {
        TFrmControle* resultaten = TFrmControle::ToonPersoonscontrole(&venster, regels);
        resultaten->Vensterlijst = vensterlijst();
    };
    venster.PersoonmenuDienstenBijwerken();
    venster.ZetControlewizard([&venster, vensterlijst] { TDlgWizardControle::Openen(&venster, vensterlijst()); });
    venster.ZetDubbelenvergelijker(&vergelijker);
    venster.Vensteropeners().zetOpener(ClsVensteropeners::UitgeslotenDubbelen, [&venster, vensterlijst] {
        TFrmUitsluitenDubbelen::Openen(&venster, vensterlijst());
    });
    // The merge window: from the menu with the person shown (the person to delete is asked
    // for), and from the merge entrance with the pair it shows.
    venster.Vensteropeners().zetOpener(TFrmSamenvoegen::Vensterlijstsoort, [&venster, vensterlijst] {
        // HuidigePersoon can be null, and the id is then 0. The second 0 leaves the person to
        // delete open.
        TFrmSamenvoegen::Openen(&venster, venster.HuidigePersoon() ? uint32_t(venster.HuidigePersoon()->persoonId) : 0u, 0, vensterlijst());
    });
    TFrmSamenvoegIngang::ZetSamenvoegvenster(
        [&venster, vensterlijst](QWidget*, const ClsPersoonRecord& behouden, const ClsPersoonRecord& verwijderen) {
            TFrmSamenvoegen::Openen(&venster, behouden.Id, verwijderen.Id, vensterlijst());
        });
    venster.Vensteropeners().werkBij();
    venster.StamboommenuKoppelen();
}

void ControlevenstersVerversen()
{
    // Geregistreerd gives null when there is no such window, and that refresh is then skipped.
    if (TFrmUitsluitenDubbelen* lijst = TFrmUitsluitenDubbelen::Geregistreerd())
        lijst->Ververs();
    if (TFrmSamenvoegen* samenvoegen = TFrmSamenvoegen::Geregistreerd())
        samenvoegen->PersonenHerladen();
}
