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

#include "Benchhulp.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "kinship/ClsThreadOndersteuningVerwanten.h"
#include "kinship/ClsVerwantschapslijn.h"
#include "kinship/ClsVoorouderslijst.h"
#include "kinship/NsKwartier.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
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

int draai(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstalleerStamboompakker();
    for (const int diepte : {17, 20}) {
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
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return draaiMetFoutmelding(draai, argc, argv);
}
