// The person panels and pages on the large family tree of GroteFamilieboom.h (every parent
// kind, second relations, witnesses and officials in every role, one person with 200
// partners and 2,000 children), with material files on every event code for the sample
// persons, some shared by two of them.
// Built at two sizes ten times apart (100,000 and 1,000,000 persons) in memory, then timed:
//
//   - showing a person with all panels and pages (parents, partners, children, family,
//     the three witness panels, the person, relation, death and raw-link pages; the
//     relation and death pages also as the page shown), per person over a fixed sample,
//     and per part,
//   - the same for the giant family,
//
// and the peak memory of the process after each size.

#include "Benchhulp.h"
#include "GroteFamilieboom.h"
#include "app/ClsHoofdvensterToegang.h"
#include "app/tabs/ClsBetrokkenenpaneel.h"
#include "app/tabs/ClsFamiliebewerkingen.h"
#include "app/tabs/ClsGezinpaneel.h"
#include "app/tabs/ClsKinderenpaneel.h"
#include "app/tabs/ClsKoppeldialoog.h"
#include "app/tabs/ClsOuderpaneel.h"
#include "app/tabs/ClsPaginaGeboorte.h"
#include "app/tabs/ClsPartnerpaneel.h"
#include "app/tabs/ClsTabKoppelingen.h"
#include "app/tabs/ClsTabOverlijden.h"
#include "app/tabs/ClsTabPersHuwelijk.h"
#include "app/tabs/ClsTabPersoon.h"
#include "database/ClsDatabase.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class Nepvenster final : public ClsHoofdvensterToegang {
public:
    QMainWindow* Venster() override { return &m_venster; }
    ClsPersoonHoofdvenster* HuidigePersoon() override { return view.get(); }
    void GaNaarPersoon(uint32_t id, bool, bool) override { view = std::make_unique<ClsPersoonHoofdvenster>(id, true); }
    void VensterVerversen(bool, int32_t, bool) override
    {
        if (view)
            view->Vul(false);
    }
    void VeldOpslaan() override {}
    void BijwerkenMenusEnKnoppen() override {}
    bool WordtOpgebouwd() const override { return false; }
    int32_t HuidigePagina() const override { return pagina; }
    void ZetHuidigePagina(int32_t p) override { pagina = p; }
    void ZetStatustekst(int32_t, const QString&) override {}

    std::unique_ptr<ClsPersoonHoofdvenster> view;
    int32_t pagina = 0;

private:
    QMainWindow m_venster;
};

class Geendialoog final : public ClsKoppeldialoog {
public:
    int Toon(ClsPersoonNieuw&, int) override { return 2; }
};

// The time to show a person: reading the person view, then building every part; the
// parts' share is added to delenMs.
double toon(Nepvenster& venster, std::vector<ClsVensterdeel*>& delen, uint32_t id, std::vector<double>* perDeel = nullptr)
{
    Stopwatch klok;
    venster.GaNaarPersoon(id, true, true);
    // One build of the window with every part, then the relation and the death page each
    // built again as the page shown.
    for (size_t i = 0; i < delen.size(); ++i) {
        Stopwatch deel;
        delen[i]->Opbouwen(true);
        if (perDeel)
            (*perDeel)[i] += deel.ms();
    }
    for (const auto& [pagina, deel] : {std::pair{2, size_t(6)}, std::pair{3, size_t(7)}}) {
        venster.pagina = pagina;
        Stopwatch klokDeel;
        delen[deel]->Opbouwen(true);
        if (perDeel)
            (*perDeel)[deel] += klokDeel.ms();
    }
    venster.pagina = 0;
    return klok.ms();
}

void meet(ClsDatabase& db, uint32_t reus)
{
    const uint32_t n = db.personen.aantal();
    std::vector<uint32_t> steekproef;
    for (uint32_t i = 0; i < 300; ++i)
        steekproef.push_back(db.personen[uint32_t(meng(i + 11) % n)].Id);
    voegMateriaalToe(db, steekproef);

    Nepvenster venster;
    Geendialoog dialoog;
    ClsFamiliebewerkingen familie(venster, dialoog);
    ClsPaginaGeboorte geboorte(venster, familie);
    auto relatieGetuigen = ClsBetrokkenenpaneel::Relatie(venster, familie);
    auto overlijdenGetuigen = ClsBetrokkenenpaneel::Overlijden(venster, familie);
    ClsOuderpaneel ouders(venster, familie);
    ClsPartnerpaneel partners(venster, familie);
    ClsKinderenpaneel kinderen(venster, familie);
    ClsGezinpaneel gezin(venster);
    ClsTabPersoon persoon(venster);
    ClsTabPersHuwelijk relatie(venster, *relatieGetuigen);
    ClsTabOverlijden overlijden(venster, *overlijdenGetuigen);
    ClsTabKoppelingen koppelingen(venster);
    std::vector<ClsVensterdeel*> delen{&ouders, &partners, &kinderen, &gezin, &geboorte,
                                       &persoon, &relatie, &overlijden, &koppelingen};
    Nskestrum::DebugLogging = true;   // the raw link view is filled only then
    double totaal = 0;
    double langste = 0;
    std::vector<double> perDeel(delen.size());
    for (const uint32_t id : steekproef) {
        const double ms = toon(venster, delen, id, &perDeel);
        totaal += ms;
        langste = std::max(langste, ms);
    }
    const char* namen[] = {"ouders", "partners", "kinderen", "gezin", "geboorte",
                           "persoon", "relatie", "overlijden", "koppelingen"};
    double delenTotaal = 0;
    for (size_t i = 0; i < delen.size(); ++i) {
        std::printf("    %-17s %.3f ms per persoon\n", namen[i], perDeel[i] / double(steekproef.size()));
        delenTotaal += perDeel[i];
    }
    std::printf("    persoonsgegevens lezen %.3f ms per persoon\n", (totaal - delenTotaal) / double(steekproef.size()));
    std::printf("  een persoon tonen (alle panelen en pagina's): %.2f ms gemiddeld, %.2f ms hoogstens (%zu personen)\n",
                totaal / double(steekproef.size()), langste, steekproef.size());
    std::printf("  de grote familie (200 partners, 2000 kinderen): %.2f ms\n", toon(venster, delen, reus));
    venster.view.reset();
    Nskestrum::DebugLogging = false;
    std::printf("  piekgeheugen %ld MB\n", piekMiB());
    std::fflush(stdout);
}

int draai(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nsinstellingen::PreferencesMain.FontSize = 12;
    auto& scherm = Nsinstellingen::PreferencesScreenMain;
    scherm.ShowThumbnail = scherm.ShowNote = scherm.ChronologyVisible = scherm.ShowImages = true;
    for (const uint32_t aantal : {100000u, 1000000u}) {
        QTemporaryDir map;
        const auto db = nieuweGeheugenstamboom(map.filePath(u"Panelen.kstf"_s));
        if (!db)
            return 1;
        Nseigenschappen::MaterialFolder = map.path() + u'/';
        Stopwatch klok;
        const uint32_t reus = bouwGroteFamilieboom(*db, aantal);
        db->sorteerPersonen();
        std::printf("%u personen, opgebouwd in het geheugen in %.2f s\n", db->personen.aantal(), klok.s());
        meet(*db, reus);
        Nskestrum::OpenDatabase = nullptr;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return draaiMetFoutmelding(draai, argc, argv);
}
