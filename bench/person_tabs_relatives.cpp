// The relatives tab and the life course on large trees: a fan of ancestors above one
// person (full except where a share of the lines end), each couple married with a dated
// relation in the person's lifetime for the near generations, siblings and half siblings of
// the ancestors with children of every parent kind (biological, adoptive, foster, step),
// partners and children of the person, and one person with 200 partners and 2,000 children
// of several relations. Every couple has a relation record, most of them dated. Built in
// memory at two sizes ten times apart (fans of 104,858 and 1,048,576 ancestor numbers, the
// smaller one ending within its seventeenth generation), then timed:
//
//   - the relatives thread with G = 20 from a main loop, and the completion of the list
//     (nearest non-blood family, life course, pruning and order) (cost per row); and the
//     thread's ancestor walk alone,
//   - the same for the giant family with G = 3,
//   - showing a person: the person view and the five pages built offscreen, for the person
//     and for the giant family,
//
// and the peak memory of the process after each size. A fingerprint of the completed list and
// of the life course (every row's id, both codes, the life course's fields) is printed beside
// the figures: a cheaper build must print the same.

#include "Benchhulp.h"
#include "app/ClsHoofdvensterToegang.h"
#include "app/tabs/ClsFamiliebewerkingen.h"
#include "app/tabs/ClsKoppeldialoog.h"
#include "app/tabs/ClsPaginaDiversen.h"
#include "app/tabs/ClsPaginaFeiten.h"
#include "app/tabs/ClsPaginaGeboorte.h"
#include "app/tabs/ClsPaginaGroepen.h"
#include "app/tabs/ClsPaginaVerwanten.h"
#include "database/NsKoppelingrollen.h"
#include "kinship/ClsLevensloopOpbouw.h"
#include "kinship/ClsThreadOndersteuningVerwanten.h"
#include "kinship/ClsVerwantenOverzicht.h"
#include "kinship/ClsVoorouderslijst.h"
#include "platform/NsGeheugen.h"
#include "selection/ClsThreadOndersteuningPersonenInGroep.h"
#include "settings/Nseigenschappen.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using P = ClsPersoonRecord;

// FNV-1a over 64-bit words and over the UTF-16 units of texts.
struct Vingerafdruk {
    uint64_t h = 1469598103934665603ull;
    void woord(uint64_t w) { h = (h ^ w) * 1099511628211ull; }
    void tekst(const QString& t)
    {
        woord(uint64_t(t.size()));
        for (const QChar c : t)
            woord(c.unicode());
    }
};

uint64_t vingerafdruk(const std::vector<ClsVerwantenlijstregel>& regels, const std::vector<ClsLevensloop>& levensloop)
{
    Vingerafdruk v;
    for (const ClsVerwantenlijstregel& r : regels) {
        const ClsKinCode& c = r.persoon.verwantschapCode;
        const ClsKinCode& t = r.persoon.tweedeVerwantschapCode;
        for (const uint64_t w : {uint64_t(r.persoon.Id), c.VoorouderNummer, c.AfstammelingNummer, uint64_t(c.Zekerheid),
                                 t.VoorouderNummer, t.AfstammelingNummer, uint64_t(t.Zekerheid)})
            v.woord(w);
    }
    for (const ClsLevensloop& l : levensloop) {
        for (const uint64_t w : {uint64_t(l.PersoonId), uint64_t(l.Datum.waarde()), uint64_t(uint32_t(l.Volgorde)),
                                 uint64_t(l.RelatieId), uint64_t(uint32_t(l.KoppelingRol)), uint64_t(l.Extra),
                                 uint64_t(l.Graad), uint64_t(l.Markering)})
            v.woord(w);
        for (const QString* t : {&l.LeeftijdTekst, &l.Omschrijving, &l.Naam, &l.Gebeurtenis})
            v.tekst(*t);
    }
    return v.h;
}

class Opbouw {
public:
    explicit Opbouw(ClsDatabase& db) : m_db(db) {}

    uint32_t persoon(uint8_t geslacht, int jaar, int overleden = 0)
    {
        ClsPersoonRecord p;
        p.Id = m_volgend++;
        p.Geslacht = geslacht;
        p.DatumGeboorte = ClsDatum::Maak(1 + int(p.Id % 28), 1 + int(p.Id % 12), jaar);
        if (overleden) {
            p.d_datumOverlijden = ClsDatum::Maak(1 + int(p.Id % 27), 1 + int(p.Id % 11), overleden);
            p.zetVlag(P::Overleden, true);
        }
        voegPersoonAchteraanToe(m_db, p);
        return p.Id;
    }
    void ouder(uint32_t kind, uint32_t ouder, int32_t soort = 0, uint32_t relatie = 0)
    {
        voegKoppelpaarToe(m_links, kind, ouder, NsKoppelingrollen::Ouder, soort, 0, relatie);
    }
    // A relation with a dated begin (and an end for some) when jaar is positive, an undated
    // one for 0, the partner links alone (no relation record) when it is negative.
    uint32_t partners(uint32_t a, uint32_t b, int jaar, bool einde = false)
    {
        uint32_t id = 0;
        if (jaar >= 0) {
            ClsRelatieRecord r;
            r.Init(m_volgendeRelatie++);
            r.Persoon1Id = a;
            r.Persoon2Id = b;
            if (jaar > 0)
                r.DatumAanvangRelatie = ClsDatum::Maak(1, 1 + int(a % 12), jaar);
            if (einde && jaar > 0)
                r.DatumOntbintenis = ClsDatum::Maak(1, 1, jaar + 9);
            m_relaties.push_back(r);
            id = r.RelatieId;
        }
        voegKoppelpaarToe(m_links, a, b, NsKoppelingrollen::Partner, 0, 0, id);
        return id;
    }
    void sluit()
    {
        m_db.koppelingen.voegRecordsToe(m_links);
        for (const ClsRelatieRecord& r : m_relaties)
            m_db.schrijfRelatie(r, false);
    }

private:
    ClsDatabase& m_db;
    uint32_t m_volgend = 1;
    uint32_t m_volgendeRelatie = 1;
    std::vector<ClsKoppelingRecord> m_links;
    std::vector<ClsRelatieRecord> m_relaties;
};

struct Boom {
    uint32_t proband = 0;
    uint32_t reus = 0;
    uint32_t personen = 0;
    uint32_t groep = 0;
};

// grootte: the ancestor numbers of the fan, 2 .. grootte - 1.
Boom bouw(ClsDatabase& db, uint64_t grootte)
{
    Opbouw o(db);
    Boom boom;
    const uint64_t n = grootte;
    std::vector<uint32_t> pers(n, 0);
    boom.proband = pers[1] = o.persoon(P::Man, 1950);
    for (uint64_t m = 2; m < n; ++m) {
        const uint32_t kind = pers[m / 2];
        if (kind == 0)
            continue;
        int g = 0;
        for (uint64_t x = m; x > 1; x >>= 1)
            ++g;
        if (g > 3 && meng(m) % 97 == 0)
            continue;   // this line ends
        const int jaar = 1950 - 27 * g - int(m & 1u);
        pers[m] = o.persoon((m & 1u) ? P::Vrouw : P::Man, jaar, jaar + 70 + int(meng(m) % 20));
        o.ouder(kind, pers[m]);
        if ((m & 1u) && pers[m - 1] != 0) {
            // Most couples married, some without a date, a few with no relation record.
            const uint64_t h = meng(m + 11) % 50;
            o.partners(pers[m - 1], pers[m], h == 0 ? -1 : (h < 10 ? 0 : jaar + 22), g == 2 && m == 3);
        }
    }
    // Siblings of ancestors: full, half, adopted, fostered, step; some with children.
    for (uint64_t m = 1; 2 * m + 1 < n; ++m) {
        const uint32_t vader = pers[2 * m], moeder = pers[2 * m + 1];
        const uint64_t h = meng(m + 5);
        if (vader == 0 || moeder == 0 || h % 3 != 0)
            continue;
        int g = 0;
        for (uint64_t x = m; x > 1; x >>= 1)
            ++g;
        const int jaar = 1952 - 27 * g;
        const uint32_t broer = o.persoon(h % 2 ? P::Man : P::Vrouw, jaar);
        o.ouder(broer, vader);
        o.ouder(broer, moeder);
        const uint32_t anders = o.persoon(h % 5 ? P::Man : P::Vrouw, jaar + 3);
        o.ouder(anders, vader, int32_t(1 + h % 3));
        if (h % 4 == 0) {
            const uint32_t partner = o.persoon(broer % 2 ? P::Vrouw : P::Man, jaar);
            o.partners(broer, partner, jaar + 25);
            for (int i = 0; i < 2; ++i) {
                const uint32_t kind = o.persoon(i ? P::Vrouw : P::Man, jaar + 28 + i);
                o.ouder(kind, broer);
                o.ouder(kind, partner, i == 1 ? 3 : 0);
            }
        }
    }
    // The person's own family: two wives, children of each, a step-child and an adopted one.
    const uint32_t vrouw1 = o.persoon(P::Vrouw, 1951, 1990);
    const uint32_t vrouw2 = o.persoon(P::Vrouw, 1955);
    const uint32_t r1 = o.partners(boom.proband, vrouw1, 1975);
    const uint32_t r2 = o.partners(boom.proband, vrouw2, 1992);
    for (int i = 0; i < 4; ++i) {
        const uint32_t kind = o.persoon(i % 2 ? P::Man : P::Vrouw, 1976 + 4 * i);
        o.ouder(kind, boom.proband, 0, i < 2 ? r1 : r2);
        o.ouder(kind, i < 2 ? vrouw1 : vrouw2, 0, i < 2 ? r1 : r2);
        o.ouder(o.persoon(P::Man, 2005 + i), kind);
    }
    o.ouder(o.persoon(P::Man, 1985), boom.proband, 3);
    o.ouder(o.persoon(P::Vrouw, 1999), boom.proband, 1);

    // The giant family: 200 partners, 2,000 children of every parent kind.
    boom.reus = o.persoon(P::Man, 1900, 1999);
    std::vector<uint32_t> relaties;
    for (int i = 0; i < 200; ++i) {
        const uint32_t partner = o.persoon(P::Vrouw, 1900 + i % 40);
        relaties.push_back(o.partners(boom.reus, partner, 1920 + i % 70, i % 3 == 0));
        for (int k = 0; k < 10; ++k) {
            const uint32_t kind = o.persoon(k % 2 ? P::Man : P::Vrouw, 1921 + (i + k) % 75);
            o.ouder(kind, boom.reus, k == 9 ? int32_t(1 + i % 4) : 0, relaties.back());
            o.ouder(kind, partner, 0, relaties.back());
        }
    }
    o.sluit();
    boom.personen = db.aantalPersonen();
    // A group of every tenth person, the person and the giant family's father among them.
    ClsGroepRecord groep;
    groep.NaamId = db.groepteksten.tekstId(u"Tiende"_s, true);
    groep.zetSoort(ClsGroepRecord::Samengesteld);
    db.voegGroepToe(groep);
    std::vector<ClsGroepJoinRecord> leden;
    for (uint32_t id = 1; id <= boom.personen; ++id)
        if (id % 10 == 1 || id == boom.reus)
            leden.emplace_back(id, Joinsoort::Persoon, groep.Id, Joinsoort::Groep);
    db.voegGroepLedenToe(leden);
    boom.groep = groep.Id;
    return boom;
}

class Benchvenster final : public ClsHoofdvensterToegang {
public:
    void toon(uint32_t id)
    {
        Nskestrum::PersonView = nullptr;
        view = std::make_unique<ClsPersoonHoofdvenster>(id, true);
        Nskestrum::PersonView = view.get();
    }
    QMainWindow* Venster() override { return &venster; }
    ClsPersoonHoofdvenster* HuidigePersoon() override { return view.get(); }
    void GaNaarPersoon(uint32_t, bool, bool) override {}
    void VensterVerversen(bool, int32_t, bool) override {}
    void VeldOpslaan() override {}
    void BijwerkenMenusEnKnoppen() override {}
    bool WordtOpgebouwd() const override { return false; }
    int32_t HuidigePagina() const override { return pagina; }
    void ZetHuidigePagina(int32_t p) override { pagina = p; }
    void ZetStatustekst(int32_t, const QString&) override {}

    QMainWindow venster;
    std::unique_ptr<ClsPersoonHoofdvenster> view;
    int32_t pagina = 0;
};

// Relatives thread, completion and life course; rows of the thread, rows kept, life-course rows.
void verwanten(ClsDatabase& db, uint32_t persoon, int32_t generaties, const char* naam)
{
    std::vector<ClsVerwantenlijstregel> regels;
    ClsThreadOndersteuningVerwanten steun;
    const Stopwatch draad;
    const double cpuBegin = processortijd();
    steun.Start(db.leesPersoon(persoon), &regels, generaties, {}, {});
    steun.WachtOpEinde();
    const double tDraad = draad.s();
    const double cpuDraad = processortijd() - cpuBegin;
    const size_t rijen = regels.size();
    const Stopwatch aanvulling;
    const ClsPersoonRecord p = db.leesPersoon(persoon);
    ClsVerwantenOverzicht overzicht(db, regels, generaties);
    overzicht.NaasteVerwantenToevoegen(p);
    const double tNaaste = aanvulling.s();
    const auto levensloop = ClsLevensloopOpbouw::Opbouwen(
        db, p, db.koppelingenVanPersoon(persoon, NsKoppelingrollen::Partner, false), regels, true);
    const double tLevensloop = aanvulling.s() - tNaaste;
    ClsVerwantenOverzicht::BloedverwantenOrdenen(regels);
    const double tAanvulling = aanvulling.s();
    const double cpuAanvulling = processortijd() - cpuBegin - cpuDraad;
    const auto perRij = [rijen](double t) { return 1e6 * t / double(std::max<size_t>(1, rijen)); };
    std::printf("  %s, G = %d: thread %zu rows in %.3f s (%.2f us/row); completion %.3f s (%.2f us/row): nearest "
                "family %.3f s, life course of %zu rows %.3f s (%.2f us/row), order %.3f s (%.2f us/row); %zu kept\n",
                naam, generaties, rijen, tDraad, perRij(tDraad), tAanvulling, perRij(tAanvulling), tNaaste,
                levensloop.size(), tLevensloop, perRij(tLevensloop), tAanvulling - tNaaste - tLevensloop,
                perRij(tAanvulling - tNaaste - tLevensloop), regels.size());
    std::printf("    processor time: thread %.3f s (%.2f us/row), completion %.3f s (%.2f us/row)\n", cpuDraad,
                perRij(cpuDraad), cpuAanvulling, perRij(cpuAanvulling));
    std::printf("    fingerprint of the rows and the life course %016llx\n",
                (unsigned long long)vingerafdruk(regels, levensloop));
    // The thread's first part alone, the ancestor walk that reads every ancestor's links
    // (the fastest of three, for a change of the walk to stand out of a busy machine).
    ClsWandelgrens grens;
    grens.koppelingenGelezen = [](uint32_t, uint64_t, const std::vector<ClsKoppelingRecord>&) {};
    double snelste = 1e9;
    for (int i = 0; i < 3; ++i) {
        const Stopwatch klok;
        const ClsVoorouderslijst lijst(persoon, uint32_t(generaties) + 1, false, nullptr, grens);
        snelste = std::min(snelste, klok.s());
    }
    std::printf("    of the thread, the ancestor walk alone (fastest of three): %.3f s\n", snelste);
}

class Geendialoog final : public ClsKoppeldialoog {
public:
    int Toon(ClsPersoonNieuw&, int) override { return 2; }
};

void tonen(uint32_t persoon, const char* naam)
{
    Benchvenster venster;
    Geendialoog dialoog;
    ClsFamiliebewerkingen bewerkingen(venster, dialoog);
    ClsPaginaGeboorte geboorte(venster, bewerkingen);
    ClsPaginaFeiten feiten(venster);
    ClsPaginaVerwanten verwanten(venster);
    ClsPaginaGroepen groepen(venster);
    ClsPaginaDiversen diversen(venster);
    double totaal = 0;
    double viewTijd = 0;
    for (int pagina : {1, 4, 6, 7}) {
        venster.pagina = pagina;
        const Stopwatch klok;
        venster.toon(persoon);
        viewTijd += klok.ms();
        geboorte.Opbouwen(true);
        feiten.Opbouwen(true);
        verwanten.StopVerwanten();
        groepen.Opbouwen(true);
        diversen.Opbouwen(true);
        totaal += klok.ms();
        groepen.StopGroepPersonen();
    }
    std::printf("  show %s with every page (view and pages, relatives thread not included): %.2f ms, of which the "
                "person view %.2f ms\n",
                naam, totaal / 4, viewTijd / 4);
}

} // namespace

int main(int argc, char** argv)
{
    // Measured as the program runs: with its heap on large pages where the system has them.
    NsGeheugen::GroteBladzijdenBijStart(argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nseigenschappen::MaxMainScreen = 3;
    for (const uint64_t grootte : {uint64_t(104858), uint64_t(1) << 20}) {
        QTemporaryDir map;
        std::unique_ptr<ClsDatabase> db = nieuweGeheugenstamboom(map.filePath(u"boom.kstf"_s));
        if (!db) {
            std::fprintf(stderr, "cannot make a tree\n");
            return 1;
        }
        const Stopwatch opbouw;
        const Boom boom = bouw(*db, grootte);
        std::printf("fan of %llu ancestor numbers: %u persons, built in %.1f s\n", (unsigned long long)grootte,
                    boom.personen, opbouw.s());
        verwanten(*db, boom.proband, 20, "person");
        verwanten(*db, boom.reus, 3, "giant family");
        {
            ClsThreadOndersteuningPersonenInGroep steun;
            size_t leden = 0;
            const double cpuBegin = processortijd();
            const Stopwatch klok;
            steun.Start(boom.groep, [&](std::vector<ClsPersoonRecord> personen) { leden = personen.size(); });
            while (!steun.IsIdle())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::printf("  persons in a group of %zu members (read and sorted on the worker): %.3f s (%.2f us/member)\n",
                        leden, klok.s(), 1e6 * klok.s() / double(std::max<size_t>(1, leden)));
            const double cpu = processortijd() - cpuBegin;
            std::printf("    processor time %.3f s (%.2f us/member)\n", cpu, 1e6 * cpu / double(std::max<size_t>(1, leden)));
        }
        tonen(boom.proband, "the person");
        tonen(boom.reus, "the giant family");
        std::printf("  peak memory %ld MiB\n", piekMiB());
        Nskestrum::OpenDatabase = nullptr;
    }
    return 0;
}
