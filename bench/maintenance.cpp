// Splitting off half of a tree, backing it up and restoring the backup: time, cost per
// person and peak memory at 100,000 and 1,000,000 persons. The tree is the synthetic GEDCOM
// file of the GEDCOM benchmarks imported into a new tree, so it holds every structure the
// import makes: names, events, facts, notes and sources, relations of every form and end,
// children's pedigrees of every kind, witnesses and associations, media on persons and
// events. Each size runs in a child process of its own, so that its peak is its own.

#include "Benchhulp.h"
#include "SynthetischeGedcom.h"

#include "database/ClsDatabase.h"
#include "database/NsStamboomAfsplitsen.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/NsGedcomBestand.h"
#include "maintenance/ClsVeiligheidskopie.h"
#include "maintenance/NsVeiligheidskopieUitpakken.h"
#include "settings/Nseigenschappen.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Processor seconds of the whole process (every thread): on a shared machine the wall time
// also holds the waits for the disk and for other processes.
double cpuSeconden()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

int inKindproces(const std::function<bool()>& stap)
{
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool goed = stap();
        std::fflush(stdout);
        ::_exit(goed ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}

bool maakBoom(const QString& ged, const QString& boompad, int personen)
{
    {
        const QByteArray bytes = synthetischegedcom::maakGedcom(personen);
        QFile f(ged);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
    }
    {
        ClsDatabase nieuw(boompad, Directmodus);
        if (!nieuw.nieuweStamboom(QString()))
            return false;
    }
    ClsDatabase db(boompad, Geheugenmodus);
    if (!db.openStamboom(false))
        return false;
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    QString tekst;
    try {
        tekst = NsGedcomBestand::LeesTekst(ged, lengte, codering);
    } catch (const std::exception&) {
        return false;
    }
    ClsGedcom import({}, [](const QString&, int32_t) {}, {});
    import.SetImportParameters(std::move(tekst), int32_t(codering));
    Nskestrum::OpenDatabase = &db;
    import.Execute();
    Nskestrum::OpenDatabase = nullptr;
    const bool goed = !import.Cancelled && db.zetBulkModus(Directmodus, true) && db.bewaarStamboom();
    db.sluitStamboom();
    return goed;
}

bool meet(int personen)
{
    QTemporaryDir map;
    const QString boompad = map.filePath(u"Bench.kstf"_s);
    if (!maakBoom(map.filePath(u"bench.ged"_s), boompad, personen)) {
        std::printf("%d persons: the tree cannot be made\n", personen);
        return false;
    }
    const long piekNaMaken = piekMiB();
    auto db = std::make_unique<ClsDatabase>(boompad, Directmodus);
    if (!db->openStamboom(false))
        return false;
    Nskestrum::OpenDatabase = db.get();
    const double perPersoon = 1e6 / personen;

    std::vector<ClsPersoonRecord> helft;
    db->personen.voorElk([&helft](const ClsPersoonRecord& p) {
        if (p.Id % 2 == 0)
            helft.push_back(p);
    });
    Stopwatch splitsen;
    const double splitsenCpu0 = cpuSeconden();
    const bool gesplitst = NsStamboomAfsplitsen::StamboomAfsplitsen(*db, map.filePath(u"Helft.kstf"_s), QString(), helft);
    const double splitsenS = splitsen.s();
    const double splitsenCpu = cpuSeconden() - splitsenCpu0;
    std::printf("%d persons: split off %zu in %.2f s, cpu %.2f s (%.2f / %.2f us per person of the tree), peak %ld MiB (%ld after making it)%s\n",
                personen, helft.size(), splitsenS, splitsenCpu, splitsenS * perPersoon, splitsenCpu * perPersoon, piekMiB(), piekNaMaken,
                gesplitst ? "" : " FAILED");

    const QString archief = map.filePath(u"Bench_202612270900.ksx"_s);
    Stopwatch kopie;
    QString fout;
    const bool gekopieerd = NsVeiligheidskopie::SchrijfVeiligheidskopie(archief, NsVeiligheidskopie::InhoudVan(*db, false), fout);
    const double kopieS = kopie.s();
    std::printf("%d persons: backup of %.1f MB into %.1f MB in %.2f s (%.2f us per person), peak %ld MiB%s\n", personen,
                double(QFileInfo(boompad).size()) / 1e6, double(QFileInfo(archief).size()) / 1e6, kopieS, kopieS * perPersoon,
                piekMiB(), gekopieerd ? "" : " FAILED");
    db->sluitStamboom();
    db.reset();
    Nskestrum::OpenDatabase = nullptr;

    Stopwatch terug;
    const auto uitslag = NsVeiligheidskopieUitpakken::HerstelVeiligheidskopie(archief, map.filePath(u"Hersteld.kstf"_s), QString(), true, false);
    const double terugS = terug.s();
    const bool teruggezet = uitslag == NsVeiligheidskopieUitpakken::Terugzetuitslag::Uitgepakt;
    std::printf("%d persons: restore in %.2f s (%.2f us per person), peak %ld MiB%s\n", personen, terugS, terugS * perPersoon,
                piekMiB(), teruggezet ? "" : " FAILED");
    return gesplitst && gekopieerd && teruggezet;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstalleerStamboompakker();
    Nseigenschappen::SetDefaults();
    std::vector<int> groottes{100'000, 1'000'000};
    if (argc == 2)
        groottes = {QString::fromLocal8Bit(argv[1]).toInt()};
    int code = 0;
    for (const int personen : groottes)
        code |= inKindproces([personen] { return personen > 0 && meet(personen); });
    return code;
}
