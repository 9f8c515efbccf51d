// Kinship on a large tree: a fan of ancestors above one person, full except where cousin
// marriages collapse it, with full and half siblings of ancestors at every level and some
// of their descendants, adoptive and foster links, parents of unknown sex, certainties and
// one loop of parent links. Built at two sizes (fans of 17 and 20 generations, about eight
// times apart) in memory, then timed:
//
//   - the ancestor list of the person at limit 20 (cost per entry),
//   - the relatives thread with G = 20, run from a main loop, with the longest pause of the
//     main thread between two ticks of a 1 ms timer (cost per row),
//   - the lines between the person and a distant cousin with every path at limit 20,
//   - 10,000 single-line searches at limit 6 between relatives (cost per search),
//
// and the peak memory of the process after each size.
//
// The kinship window's case: full pedigrees behind two siblings and behind two second
// cousins (17 and 20 generations of ancestors), collapsed at several depths, with adoptive,
// foster and step links (never followed) and uncertain links, searched with every path at 21
// generations as the window does, then the total-and-detail overview built; and a pedigree
// collapsing over 63 generations that must end at the window's time limit. Given a tree file
// and two person ids (and optionally the generations) it prints their lines and times instead;
// with "venster" it runs the window's cases alone.

#include "Benchhulp.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "kinship/ClsThreadOndersteuningVerwanten.h"
#include "kinship/ClsVerwantschapslijn.h"
#include "kinship/ClsVoorouderslijst.h"
#include "kinship/NsKwartier.h"
#include "ui/kinship/ClsVerwantschapsstand.h"
#include "ui/kinship/NsVerwantschapsoverzichten.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QFile>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using P = ClsPersoonRecord;

class Opbouw {
public:
    explicit Opbouw(ClsDatabase& db) : m_db(db) {}

    uint32_t persoon(uint8_t geslacht, int jaar)
    {
        ClsPersoonRecord p;
        p.Id = m_volgend++;
        p.Geslacht = geslacht;
        p.DatumGeboorte = ClsDatum::Maak(1 + int(p.Id % 28), 1 + int(p.Id % 12), jaar);
        voegPersoonAchteraanToe(m_db, p);
        return p.Id;
    }

    void ouder(uint32_t kind, uint32_t ouder, int32_t soort = 0, int32_t zekerheid = 0)
    {
        voegKoppelpaarToe(m_links, kind, ouder, NsKoppelingrollen::Ouder, soort, zekerheid);
    }

    void sluit() { m_db.koppelingen.voegRecordsToe(m_links); }
    uint32_t aantalPersonen() const { return m_volgend - 1; }
    size_t aantalKoppelingen() const { return m_links.size(); }

private:
    ClsDatabase& m_db;
    uint32_t m_volgend = 1;
    std::vector<ClsKoppelingRecord> m_links;
};

struct Boom {
    uint32_t proband = 0;
    uint32_t verreNeef = 0;
    std::vector<std::pair<uint32_t, uint32_t>> paren;   // relatives for the single-line searches
};

Boom bouw(ClsDatabase& db, int diepte)
{
    Opbouw o(db);
    Boom boom;
    const uint64_t n = uint64_t(1) << diepte;
    std::vector<uint32_t> pers(n, 0);
    boom.proband = pers[1] = o.persoon(P::Man, 2000);
    // A cousin marriage at k: the fathers of k's parents are brothers, so the parents of
    // 4k + 2 are those of 4k and nothing new is made above it.
    const auto neefhuwelijk = [&](uint64_t m) {
        const uint64_t k = m / 8;
        const int g = NsKwartier::Generatie(k);
        return (m % 8 == 4 || m % 8 == 5) && g >= 3 && g <= diepte - 4 && meng(k) % 29 == 0 && pers[m - 4] != 0;
    };
    for (uint64_t m = 2; m < n; ++m) {
        const uint32_t kind = pers[m / 2];
        if (kind == 0)
            continue;
        const int g = NsKwartier::Generatie(m);
        if (neefhuwelijk(m)) {
            o.ouder(kind, pers[m - 4]);
            continue;
        }
        uint8_t geslacht = (m & 1u) ? P::Vrouw : P::Man;
        const uint64_t h = meng(m);
        if (g >= 10 && h % 701 == 0)
            geslacht = P::GeslachtOnbekend;   // its line ends here, as do its ancestors
        const uint32_t ouder = o.persoon(geslacht, 2000 - 27 * g - int(m & 1u));
        o.ouder(kind, ouder, 0, h % 53 == 0 ? 1 : 0);
        if (geslacht != P::GeslachtOnbekend)
            pers[m] = ouder;
    }
    // One loop: an ancestor of the top generation is recorded as a son of a much younger one.
    for (uint64_t m = n / 2; m < n; m += 2)
        if (pers[m]) {
            o.ouder(pers[m], pers[uint64_t(1) << (diepte / 2)]);
            break;
        }

    // Full and half siblings of ancestors, with descendants for some of them.
    for (uint64_t m = 1; 2 * m + 1 < n; ++m) {
        const uint32_t vader = pers[2 * m], moeder = pers[2 * m + 1];
        const int g = NsKwartier::Generatie(m);
        const uint64_t h = meng(m + 77);
        if (pers[m] == 0 || vader == 0 || moeder == 0 || (g > 6 && h % 24 != 0))
            continue;
        const int jaar = 2002 - 27 * g;
        const uint32_t broer = o.persoon(h % 2 ? P::Man : P::Vrouw, jaar);
        o.ouder(broer, vader);
        o.ouder(broer, moeder);
        if (h % 10 == 3)
            o.ouder(broer, o.persoon(P::Vrouw, jaar - 30), 1);
        const uint32_t half = o.persoon(h % 3 ? P::Man : P::Vrouw, jaar + 4);
        o.ouder(half, vader);
        o.ouder(half, o.persoon(P::Vrouw, jaar - 22));
        if (h % 15 == 4)
            o.ouder(half, o.persoon(P::Man, jaar - 25), 2);
        boom.paren.emplace_back(pers[m], broer);
        boom.paren.emplace_back(pers[m], half);
        if (g > 8 && h % 4 != 0)
            continue;
        const uint32_t partner = o.persoon(broer % 2 ? P::Vrouw : P::Man, jaar);
        for (int i = 0; i < 2; ++i) {
            const uint32_t kind = o.persoon(i == 1 && h % 7 == 0 ? P::GeslachtOnbekend : (i ? P::Vrouw : P::Man), jaar + 27 + i);
            o.ouder(kind, broer);
            o.ouder(kind, partner);
            const uint32_t kleinkind = o.persoon(P::Man, jaar + 54 + i);
            o.ouder(kleinkind, kind);
            boom.paren.emplace_back(pers[m], kleinkind);
            if (g == 5 && boom.verreNeef == 0)
                boom.verreNeef = kleinkind;
        }
    }
    o.sluit();
    std::printf("%d generaties: %u personen, %zu koppelrecords\n", diepte, o.aantalPersonen(), o.aantalKoppelingen());
    return boom;
}

void meet(ClsDatabase& db, const Boom& boom)
{
    {
        Stopwatch klok;
        const ClsVoorouderslijst lijst(boom.proband, 20, false, nullptr);
        const double s = klok.s();
        std::printf("  voorouderslijst (limiet 20): %u voorouders in %.3f s, %.3f us per voorouder\n", lijst.Aantal(), s,
                    s * 1e6 / lijst.Aantal());
    }
    {
        std::vector<ClsVerwantenlijstregel> regels;
        ClsThreadOndersteuningVerwanten ondersteuning;
        QEventLoop lus;
        QTimer tik;
        tik.setTimerType(Qt::PreciseTimer);
        Stopwatch klok;
        double vorige = 0, langste = 0;
        QObject::connect(&tik, &QTimer::timeout, [&] {
            const double nu = klok.ms();
            langste = std::max(langste, nu - vorige);
            vorige = nu;
        });
        tik.start(1);
        ondersteuning.Start(db.leesPersoon(boom.proband), &regels, 20, nullptr, [&](ClsThreadBasis&) {
            ondersteuning.Stop(true);
            lus.quit();
        });
        lus.exec();
        const double s = klok.s();
        std::printf("  verwanten (G = 20): %zu rijen in %.3f s, %.3f us per rij, langste pauze hoofdthread %.1f ms\n",
                    regels.size(), s, s * 1e6 / double(regels.size()), langste);
    }
    {
        Stopwatch klok;
        const ClsVerwantschapslijn lijn(boom.proband, boom.verreNeef, 20, false);
        std::printf("  lijnen met elk pad (limiet 20) naar een verre neef: %u lijnen, %s, in %.3f s\n", lijn.AantalCodes(),
                    lijn.IsVolledig() ? "volledig" : "onvolledig", klok.s());
    }
    {
        Stopwatch klok;
        constexpr int Aantal = 10000;
        uint32_t lijnen = 0;
        for (int i = 0; i < Aantal; ++i) {
            const auto& [p, q] = boom.paren[size_t(meng(uint64_t(i)) % boom.paren.size())];
            lijnen += ClsVerwantschapslijn(p, q, 6, true).AantalCodes();
        }
        const double s = klok.s();
        std::printf("  %d enkele lijnen (limiet 6): %u lijnen in %.3f s, %.1f us per zoektocht\n", Aantal, lijnen, s,
                    s * 1e6 / Aantal);
    }
    std::printf("  piekgeheugen %ld MB\n", piekMiB());
    std::fflush(stdout);
}


// The peak resident size (VmHWM) in MiB.
long piekNuMiB() { return std::max(0L, statusKiB("VmHWM") / 1024); }

class Processorklok {
public:
    double s() const { return processortijd() - m_begin; }

private:
    double m_begin = processortijd();
};

struct Vensterboom {
    uint32_t broer = 0, zus = 0, achterneef1 = 0, achterneef2 = 0;
    uint64_t voorouders = 0;
};

// Ancestors under the numbers 2 .. 2^diepte - 1 of a couple's children: every number a
// person except where a cousin marriage collapses the pedigree (then the parents of 4k + 2
// are those of 4k, so a person stands under several numbers), at several depths.
Vensterboom bouwVolledig(ClsDatabase& db, int diepte)
{
    Opbouw o(db);
    Vensterboom boom;
    const uint64_t n = uint64_t(1) << diepte;
    std::vector<uint32_t> pers(n, 0);
    pers[1] = 1;   // the children's place; the children are made below
    const auto samengevallen = [&](uint64_t m) {
        const uint64_t k = m / 8;
        const int g = NsKwartier::Generatie(k);
        return (m % 8 == 4 || m % 8 == 5) && (g == 3 || g == 7 || g == 11 || g == 15) && meng(k) % 5 == 0
            && pers[m - 4] != 0;
    };
    std::vector<bool> samen(n, false);   // the number repeats a person met before
    for (uint64_t m = 2; m < n; ++m) {
        if (pers[m / 2] == 0 || samen[m / 2])
            continue;
        if (samengevallen(m)) {
            pers[m] = pers[m - 4];
            samen[m] = true;
            continue;
        }
        const int g = NsKwartier::Generatie(m);
        pers[m] = o.persoon((m & 1u) ? P::Vrouw : P::Man, 2000 - 27 * g);
        ++boom.voorouders;
    }
    // The links from each person to its parents, once per person (a collapsed person's
    // parents are linked under its first number).
    for (uint64_t m = 2; 2 * m + 1 < n; ++m) {
        if (pers[m] == 0 || samen[m] || pers[2 * m] == 0)
            continue;
        const uint64_t h = meng(m);
        o.ouder(pers[m], pers[2 * m], 0, h % 41 == 0 ? 1 : 0);
        o.ouder(pers[m], pers[2 * m + 1], 0, h % 67 == 0 ? 2 : 0);
        // Links that are never followed: adoptive, foster and step parents among the ancestors.
        if (h % 97 == 0 && m > 8)
            o.ouder(pers[m], pers[m / 4], 1 + int(h % 3));
    }
    const auto kind = [&](uint8_t geslacht, uint32_t vader, uint32_t moeder, int jaar) {
        const uint32_t k = o.persoon(geslacht, jaar);
        o.ouder(k, vader);
        o.ouder(k, moeder, 0, jaar % 2);
        return k;
    };
    boom.broer = kind(P::Man, pers[2], pers[3], 2000);
    boom.zus = kind(P::Vrouw, pers[2], pers[3], 2002);
    o.ouder(boom.zus, o.persoon(P::Vrouw, 1975), 2);   // a foster mother
    // Second cousins: grandchildren of two of the couple's other children.
    const uint32_t oom = kind(P::Man, pers[2], pers[3], 1998);
    const uint32_t tante = kind(P::Vrouw, pers[2], pers[3], 1999);
    const uint32_t neef = kind(P::Man, oom, o.persoon(P::Vrouw, 1998), 2025);
    const uint32_t nicht = kind(P::Vrouw, o.persoon(P::Man, 1997), tante, 2026);
    boom.achterneef1 = kind(P::Man, neef, o.persoon(P::Vrouw, 2025), 2050);
    boom.achterneef2 = kind(P::Vrouw, o.persoon(P::Man, 2024), nicht, 2051);
    o.sluit();
    std::printf("%d generaties voorouders: %llu voorouders, %u personen, %zu koppelrecords\n", diepte,
                static_cast<unsigned long long>(boom.voorouders), o.aantalPersonen(), o.aantalKoppelingen());
    return boom;
}

void meetVenstergeval(const char* naam, uint32_t proband, uint32_t verwant, uint32_t generaties, int32_t limietMs,
                      uint64_t voorouders)
{
    zetPiekTerug();
    const long voor = piekNuMiB();
    ClsVerwantschapsstand stand;
    stand.ProbandId = proband;
    stand.VerwantId = verwant;
    Stopwatch klok;
    Processorklok processor;
    const auto uitkomst = stand.Bereken(generaties, limietMs, ClsVerwantschapsstand::Stappenmaximum);
    const double zoeken = klok.s();
    const double zoekenCpu = processor.s();
    if (uitkomst == ClsVerwantschapsstand::Uitkomst::Afgebroken) {
        std::printf("  %s: afgebroken na %.3f s (limiet %.3f s, %.3f s erna), processor %.3f s, piek +%ld MB\n", naam,
                    zoeken, limietMs / 1000.0, zoeken - limietMs / 1000.0, zoekenCpu, std::max(0L, piekNuMiB() - voor));
        return;
    }
    Stopwatch overzichtklok;
    QString pagina;
    stand.OverzichtSoort = 2;
    if (stand.HeeftLijnen())
        NsVerwantschapsoverzichten::MaakTotaalEnDetailoverzicht(pagina, stand, u'.');
    const double overzicht = overzichtklok.s();
    std::printf("  %s: %u lijnen (%s), zoeken %.3f s (processor %.3f s, %.3f us per voorouder), "
                "overzicht %.3f s (%lld tekens), piek +%ld MB\n",
                naam, stand.AantalLijnen(), qPrintable(stand.Samenvatting(u'.')), zoeken, zoekenCpu,
                voorouders ? zoeken * 1e6 / double(voorouders) : 0.0, overzicht, static_cast<long long>(pagina.size()),
                std::max(0L, piekNuMiB() - voor));
}

// Each couple a brother and sister, children of the couple above them: 2^g paths to the
// couple g generations up.
void meetBewaking()
{
    QTemporaryDir map;
    const auto db = nieuweGeheugenstamboom(map.filePath(u"Ineenstorting.kstf"_s));
    if (!db)
        return;
    Opbouw o(*db);
    uint32_t man = o.persoon(P::Man, 1000);
    uint32_t vrouw = o.persoon(P::Vrouw, 1000);
    for (int g = 1; g < 63; ++g) {
        const uint32_t zoon = o.persoon(P::Man, 1000 + 20 * g);
        const uint32_t dochter = o.persoon(P::Vrouw, 1001 + 20 * g);
        for (uint32_t k : {zoon, dochter}) {
            o.ouder(k, man);
            o.ouder(k, vrouw);
        }
        man = zoon;
        vrouw = dochter;
    }
    o.sluit();
    std::printf("ineenstortende stamboom van 63 generaties:\n");
    for (const int32_t limiet : {1000, 10000})
        meetVenstergeval(limiet == 1000 ? "broer en zus, 63 generaties, limiet 1 s" : "broer en zus, 63 generaties, limiet 10 s",
                         man, vrouw, 63, limiet, 0);
    Nskestrum::OpenDatabase = nullptr;
}

// A tree file and two persons: their lines and the times.
int meetBestand(const QString& pad, uint32_t proband, uint32_t verwant, uint32_t generaties)
{
    auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
    Stopwatch klok;
    if (!db->openStamboom(false)) {
        std::printf("fout: %s kan niet geopend worden\n", qPrintable(pad));
        return 1;
    }
    Nskestrum::OpenDatabase = db.get();
    std::printf("%s geopend in %.2f s\n", qPrintable(pad), klok.s());
    ClsVerwantschapsstand stand;
    stand.ProbandId = proband;
    stand.VerwantId = verwant;
    Stopwatch zoekklok;
    const auto uitkomst = stand.Bereken(generaties, 10000, ClsVerwantschapsstand::Stappenmaximum);
    std::printf("zoeken (%u generaties, elk pad): %.3f s\n", generaties, zoekklok.s());
    if (uitkomst == ClsVerwantschapsstand::Uitkomst::Afgebroken)
        std::printf("%s\n", qPrintable(ClsVerwantschapsstand::AfgebrokenMelding(generaties)));
    else if (!stand.HeeftLijnen())
        std::printf("geen gemeenschappelijke voorouder\n");
    else
        std::printf("%s\n", qPrintable(stand.Samenvatting(u'.')));
    for (const QString& item : stand.Keuzelijst())
        std::printf("  %s\n", qPrintable(item));
    Nskestrum::OpenDatabase = nullptr;
    db->sluitStamboom();
    return 0;
}

int draai(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    if (argc >= 4)
        return meetBestand(QString::fromLocal8Bit(argv[1]), uint32_t(std::strtoul(argv[2], nullptr, 10)),
                           uint32_t(std::strtoul(argv[3], nullptr, 10)),
                           argc >= 5 ? uint32_t(std::strtoul(argv[4], nullptr, 10)) : 21);
    // "venster" alone: only the kinship window's cases.
    const bool alleenVenster = argc == 2 && qstrcmp(argv[1], "venster") == 0;
    for (const int diepte : {17, 20}) {
        if (alleenVenster)
            break;
        QTemporaryDir map;
        const auto db = nieuweGeheugenstamboom(map.filePath(u"Verwanten.kstf"_s));
        if (!db)
            return 1;
        Stopwatch klok;
        const Boom boom = bouw(*db, diepte);
        std::printf("  opbouwen in het geheugen %.2f s\n", klok.s());
        meet(*db, boom);
        Nskestrum::OpenDatabase = nullptr;
    }
    std::printf("verwantschapsvenster (elk pad, 21 generaties, limiet 10 s):\n");
    for (const int diepte : {17, 20}) {
        QTemporaryDir map;
        const auto db = nieuweGeheugenstamboom(map.filePath(u"Venster.kstf"_s));
        if (!db)
            return 1;
        const Vensterboom boom = bouwVolledig(*db, diepte);
        meetVenstergeval("broer en zus", boom.broer, boom.zus, 21, 10000, boom.voorouders);
        meetVenstergeval("achterneven", boom.achterneef1, boom.achterneef2, 21, 10000, boom.voorouders);
        Nskestrum::OpenDatabase = nullptr;
    }
    meetBewaking();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return draaiMetFoutmelding(draai, argc, argv);
}
