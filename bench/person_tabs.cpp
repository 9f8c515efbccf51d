// The person panels and pages on a large tree: families of two to five children of
// parents of every kind, one in six persons with a second partner and children of both,
// witnesses and officials in every role, material files on every event code (missing
// files, as a moved tree has them), and one person with 200 partners and 2,000 children.
// Partner links carry kind 0, as stored for relations without a church wedding: a kind that
// disagrees with its relation is rewritten at every partner query.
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
#include "database/NsKoppelingrollen.h"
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

using P = ClsPersoonRecord;

// The forward roles of every witness and official.
constexpr int Rollen[] = {9, 21, 23, 11, 25, 27, 33, 29, 31, 43, 7, 45, 49, 51, 8, 47, 53, 10, 35, 37, 12, 39, 41};
constexpr int32_t Gebeurteniscodes[] = {81, 590, 589, 15, 73, 591, 592, 130, 123, 277, 278};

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

class Opbouw {
public:
    explicit Opbouw(ClsDatabase& db) : m_db(db)
    {
        for (const char16_t* naam : {u"Jansen", u"de Vries", u"Bakker", u"Visser", u"Smit", u"Meijer", u"Mulder"})
            m_achternamen.push_back(int32_t(db.achternamen.tekstId(QString::fromUtf16(naam), false)));
        for (const char16_t* naam : {u"Jan", u"Marie", u"Piet", u"Anna", u"Klaas", u"Sara", u"Kees", u"Els"})
            m_voornamen.push_back(int32_t(db.voornamen.tekstId(QString::fromUtf16(naam), false)));
    }

    uint32_t persoon(uint8_t geslacht, int jaar)
    {
        ClsPersoonRecord p;
        p.Id = m_volgend++;
        const uint64_t h = meng(p.Id);
        p.Geslacht = geslacht;
        p.AchternaamId = m_achternamen[h % m_achternamen.size()];
        p.VoornaamId = m_voornamen[(h >> 8) % m_voornamen.size()];
        p.DatumGeboorte = ClsDatum::Maak(1 + int(h % 28), 1 + int(h % 12), jaar);
        if (h % 5 == 0)
            p.DatumDoop = ClsDatum::Maak(8, 1 + int(h % 12), jaar);
        if (jaar < 1940) {
            p.d_datumOverlijden = ClsDatum::Maak(1, 1, jaar + 60 + int(h % 30));
            p.DatumLijkbezorging = ClsDatum::Maak(5, 1, jaar + 60 + int(h % 30));
            p.Lijkbezorgingvorm = uint8_t(h % 6);
            p.zetVlag(P::Overleden, true);
        }
        if (h % 17 == 0)
            p.zetVlag(P::HandmatigeSorteringKinderen, true);
        voegPersoonAchteraanToe(m_db, p);
        return p.Id;
    }
    void paar(uint32_t van, uint32_t naar, int rol, int32_t soort = 0, int32_t zekerheid = 0)
    {
        voegKoppelpaarToe(m_links, van, naar, rol, soort, zekerheid);
    }
    void kinderen(uint32_t vader, uint32_t moeder, int aantal, int jaar)
    {
        for (int i = 0; i < aantal; ++i) {
            const uint32_t kind = persoon(i % 2 ? P::Vrouw : P::Man, jaar + 2 * i);
            const uint64_t h = meng(kind + 5);
            paar(kind, vader, NsKoppelingrollen::Ouder, h % 11 == 0 ? int32_t(1 + h % 4) : 0, int32_t(h % 4));
            paar(kind, moeder, NsKoppelingrollen::Ouder, h % 13 == 0 ? int32_t(1 + h % 4) : 0);
        }
    }
    void sluit() { m_db.koppelingen.voegRecordsToe(m_links); }
    uint32_t aantal() const { return m_volgend - 1; }

private:
    ClsDatabase& m_db;
    uint32_t m_volgend = 1;
    std::vector<ClsKoppelingRecord> m_links;
    std::vector<int32_t> m_achternamen, m_voornamen;
};

uint32_t bouw(ClsDatabase& db, uint32_t n)
{
    Opbouw o(db);
    const uint32_t reus = o.persoon(P::Man, 1900);
    for (int i = 0; i < 200; ++i) {
        const uint32_t partner = o.persoon(P::Vrouw, 1902);
        o.paar(reus, partner, NsKoppelingrollen::Partner);
        o.kinderen(reus, partner, 10, 1925);
    }
    std::vector<uint32_t> generatie;
    for (int i = 0; i < 1000; ++i)
        generatie.push_back(o.persoon(i % 2 ? P::Vrouw : P::Man, 1850));
    int jaar = 1850;
    int rol = 0;
    while (o.aantal() < n) {
        std::vector<uint32_t> volgende;
        jaar += 28;
        for (size_t i = 0; i + 1 < generatie.size() && o.aantal() < n; i += 2) {
            const uint32_t man = generatie[i], vrouw = generatie[i + 1];
            const uint64_t h = meng(man);
            o.paar(man, vrouw, NsKoppelingrollen::Partner);
            const int aantal = 2 + int(h % 4);
            const uint32_t eerste = o.aantal() + 1;
            o.kinderen(man, vrouw, aantal, jaar);
            for (uint32_t k = eerste; k <= o.aantal(); ++k)
                volgende.push_back(k);
            if (h % 6 == 0) {
                const uint32_t tweede = o.persoon(P::Vrouw, jaar - 25);
                o.paar(man, tweede, NsKoppelingrollen::Partner, 0);
                o.kinderen(man, tweede, 2, jaar + 10);
            }
            if (h % 4 == 0)   // a witness or official, the roles in turn
                o.paar(man, generatie[(i + 7) % generatie.size()], Rollen[rol++ % std::size(Rollen)]);
        }
        if (volgende.size() < 2)
            break;
        generatie = std::move(volgende);
        if (generatie.size() > 400000)
            generatie.resize(400000);
    }
    o.sluit();
    return reus;
}

// Material on every event code for the sample persons: a few files each.
void voegMateriaalToe(ClsDatabase& db, const std::vector<uint32_t>& personen)
{
    uint32_t nummer = 0;
    for (const uint32_t id : personen) {
        for (int i = 0; i < 3; ++i) {
            ClsMateriaalRecord m;
            m.Id = m.PadId = db.materiaalteksten.tekstId(u"foto%1.jpg"_s.arg(++nummer), false);
            m.Type = 0;
            ClsMateriaalJoinRecord k;
            db.controleerMateriaalId(id, 1, m, k, false);
            ClsMateriaalJoinRecord j(id, 1, m.Id, 5);
            j.Volgorde = i;
            j.MateriaalGebeurtenis = Gebeurteniscodes[(id + uint32_t(i)) % std::size(Gebeurteniscodes)];
            j.GebeurtenisId = id;
            db.vervangMateriaal(db.materiaalkoppelingen, j);
        }
    }
}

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
    InstalleerStamboompakker();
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
        const uint32_t reus = bouw(*db, aantal);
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
