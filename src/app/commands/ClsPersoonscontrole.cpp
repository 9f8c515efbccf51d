/*
 * Runs the installed check on the person shown, under a temporary set of the global check
 * switches, and shows either the finding or a message that there is none. The switches are held by
 * a scope object, so leaving the block puts them back.
 */
#include "app/commands/ClsPersoonscontrole.h"

#include "app/ClsHoofdvensterToegang.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

// The old switches are copied before the body changes the first one; the destructor depends on
// that full copy.
ClsPersoonscontroleSchakelaars::ClsPersoonscontroleSchakelaars() : m_vorige(Nsprogrammasettings::Check)
{
    // The tree-wide rules are off; "Double", "Loop", "MinimalSimilarity" and "AgeLimit" stay.
    ClsControleSchakelaars& s = Nsprogrammasettings::Check;
    s.NoRelation = false;
    s.Database = false;
    s.Age = false;
    s.Gender = true;
    s.Stillborn = true;
    s.DateOrder = true;
    s.Person = true;
    s.Partner = true;
    s.Child = true;
    s.Parent = true;
    s.Fact = true;
    s.Excluded = true;
    s.Mark = false;
    s.DoubleMaterial = true;
}

ClsPersoonscontroleSchakelaars::~ClsPersoonscontroleSchakelaars()
{
    Nsprogrammasettings::Check = m_vorige;
}

void ClsPersoonscontrole::Uitvoeren()
{
    ClsLog::Instantie().Actie(u"Persoon -> Controleer gegevens"_s);
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    if (!Beschikbaar() || view == nullptr || view->persoonId == 0)
        return;
    const auto persoon = uint32_t(view->persoonId);
    {
        // Needs its name: an unnamed temporary would restore the switches at once. It lives to the
        // end of the block, so the results are also shown under these switches, while the window
        // refresh below runs with the old ones.
        const ClsPersoonscontroleSchakelaars schakelaars;
        std::vector<ControleRegel> regels;
        const QString tekst = ControleerPersoon(persoon);
        if (!tekst.isEmpty()) {
            ClsLog::Instantie().Schrijf(u"Controle persoon ["_s + QString::number(persoon) + u"]: "_s + tekst);
            // The whole text becomes a single row, however many findings it holds.
            regels.push_back({int32_t(persoon), 0, 0, tekst});
        }
        if (!regels.empty())
            ToonResultaten(regels);
        else
            ShowInformation(Vertaal(u"Er zijn geen fouten gevonden."_s));
    }
    m_venster.VensterVerversen(false, 1, false);
}
