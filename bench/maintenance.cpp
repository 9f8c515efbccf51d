// Splitting off half of a tree, backing it up, cleaning it up, checking and repairing it,
// and restoring the backup: time, processor time, cost per person and peak memory at
// 100,000 and 1,000,000 persons. The tree is the synthetic GEDCOM
// file of the GEDCOM benchmarks imported into a new tree, so it holds every structure the
// import makes: names, events, facts, notes and sources, relations of every form and end,
// children's pedigrees of every kind, witnesses and associations, media on persons and
// events. Before the clean-up and the repair one person in a hundred gets a link pair to a
// person who is not there and a group membership twice, the damage the two jobs mend. The
// backup is made once without and once with media files.
// Each size runs in a child process of its own, so that its peak is its own.

#include "Benchhulp.h"
#include "SynthetischeGedcom.h"

#include "database/ClsDatabase.h"
#include "database/NsStamboomAfsplitsen.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/NsGedcomBestand.h"
#include "maintenance/ClsThreadBestandherstel.h"
#include "maintenance/ClsThreadBestandreparatie.h"
#include "maintenance/ClsVeiligheidskopie.h"
#include "maintenance/NsVeiligheidskopieUitpakken.h"
#include "settings/Nseigenschappen.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Runs stap in a forked child and turns its outcome into an exit code: 0 when it returned true, 1
// when it returned false. A fork or wait that fails, or a child that ends by a signal (an uncaught
// exception ends in abort), also counts as 1.
int inKindproces(const std::function<bool()>& stap)
{
    // fork copies the unwritten output buffer as well; without this flush the child would print
    // the parent's pending text a second time.
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool goed = stap();
        // _exit skips the flushing that exit does, so the figures would be lost without this line,
        // for instance when the output goes to a pipe. The objects local to stap, such as the
        // temporary folder of meet, are already destroyed here.
        std::fflush(stdout);
        ::_exit(goed ? 0 : 1);
    }
    int status = 0;
    // The pid is tested first, because waitpid with -1 would wait for whichever child comes along.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}

// Writes the GEDCOM text to ged, creates an empty tree at boompad, then opens that tree in memory
// mode, imports into it and saves it. The first stage that fails ends it with false. On success
// the tree is closed again, so meet opens it from disk.
bool maakBoom(const QString& ged, const QString& boompad, int personen)
{
    {
        // The block ends before the import: that closes the file, so its last bytes are on disk
        // for LeesTekst, and frees the generated text, which would otherwise weigh on the peak.
        const QByteArray bytes = synthetischegedcom::maakGedcom(personen);
        QFile f(ged);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
    }
    {
        // A separate object creates the file and is gone before the same path is opened again
        // below.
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
    // The import is handed no database; this global names the one to fill. It is cleared after
    // Execute, before db goes out of scope.
    Nskestrum::OpenDatabase = &db;
    import.Execute();
    Nskestrum::OpenDatabase = nullptr;
    // The order counts: a cancelled import is not saved, and the switch to direct mode must
    // succeed before the save is tried.
    const bool goed = !import.Cancelled && db.zetBulkModus(Directmodus, true) && db.bewaarStamboom();
    db.sluitStamboom();
    return goed;
}

// Runs the jobs in turn on one tree and prints a line for each. A job that fails is marked FAILED
// and the next still runs; only a tree or media file that cannot be made or opened stops the run
// early.
bool meet(int personen)
{
    QTemporaryDir map;
    const QString boompad = map.filePath(u"Bench.kstf"_s);
    if (!maakBoom(map.filePath(u"bench.ged"_s), boompad, personen)) {
        std::printf("%d persons: the tree cannot be made\n", personen);
        return false;
    }
    // A peak never falls, so what making the tree took is the floor under each later figure. It is
    // printed beside the peak of the split to show whether the split itself raised it.
    const long piekNaMaken = piekMiB();
    auto db = std::make_unique<ClsDatabase>(boompad, Directmodus);
    if (!db->openStamboom(false))
        return false;
    Nskestrum::OpenDatabase = db.get();
    // Turns seconds into microseconds per person: at 100,000 persons the factor is 10, so 2.5 s is
    // 25 us per person.
    const double perPersoon = 1e6 / personen;

    // The persons with an even id, copied before the clock starts so that collecting them is not
    // measured.
    std::vector<ClsPersoonRecord> helft;
    db->personen.voorElk([&helft](const ClsPersoonRecord& p) {
        if (p.Id % 2 == 0)
            helft.push_back(p);
    });
    Stopwatch splitsen;
    const double splitsenCpu0 = processortijd();
    const bool gesplitst = NsStamboomAfsplitsen::StamboomAfsplitsen(*db, map.filePath(u"Helft.kstf"_s), QString(), helft).bewaard;
    const double splitsenS = splitsen.s();
    const double splitsenCpu = processortijd() - splitsenCpu0;
    std::printf("%d persons: split off %zu in %.2f s, cpu %.2f s (%.2f / %.2f us per person of the tree), peak %ld MiB (%ld after making it)%s\n",
                personen, helft.size(), splitsenS, splitsenCpu, splitsenS * perPersoon, splitsenCpu * perPersoon, piekMiB(), piekNaMaken,
                gesplitst ? "" : " FAILED");

    // Made before the damage is added and kept to the end, where the restore unpacks it.
    const QString archief = map.filePath(u"Bench_202612270900.ksx"_s);
    Stopwatch kopie;
    QString fout;
    const bool gekopieerd = NsVeiligheidskopie::SchrijfVeiligheidskopie(archief, NsVeiligheidskopie::InhoudVan(*db, false), fout);
    const double kopieS = kopie.s();
    std::printf("%d persons: backup of %.1f MB into %.1f MB in %.2f s (%.2f us per person), peak %ld MiB%s\n", personen,
                double(QFileInfo(boompad).size()) / 1e6, double(QFileInfo(archief).size()) / 1e6, kopieS, kopieS * perPersoon,
                piekMiB(), gekopieerd ? "" : " FAILED");

    // The same backup with media: one file in a hundred persons (10,000 at a million) of
    // 32 KB each, bytes that do not compress, as photographs do not.
    {
        const QString mediamap = map.filePath(u"materiaal"_s);
        QDir().mkpath(mediamap);
        ClsVeiligheidskopieInhoud inhoud = NsVeiligheidskopie::InhoudVan(*db, false);
        inhoud.materiaalmap = mediamap;
        // State of a xorshift generator. It must not start at zero, since shifts and xors would
        // then give zero for ever. The fixed start makes the same bytes in every run.
        uint64_t toestand = 0x9E3779B97F4A7C15ull;
        QByteArray bytes(32 * 1024, Qt::Uninitialized);
        // Bytes offered to the backup, the tree file plus the media, for the MB/s figure; 10,000
        // media of 32,768 bytes add about 328 MB.
        double invoer = double(QFileInfo(boompad).size());
        for (int i = 0; i < personen / 100; ++i) {
            // The buffer starts uninitialised and is filled completely, as 32,768 is a multiple of
            // 8: 4,096 steps per file. The state runs on from file to file, so the files differ
            // from each other.
            for (qsizetype j = 0; j + 8 <= bytes.size(); j += 8) {
                toestand ^= toestand << 13;
                toestand ^= toestand >> 7;
                toestand ^= toestand << 17;
                std::memcpy(bytes.data() + j, &toestand, 8);
            }
            const QString naam = u"foto"_s + QString::number(i) + u".jpg"_s;
            QFile f(mediamap + u'/' + naam);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return false;
            // The path is relative to materiaalmap.
            inhoud.materiaalpaden << naam;
            invoer += double(bytes.size());
        }
        const QString archiefMetMedia = map.filePath(u"Bench_202612270901.ksx"_s);
        Stopwatch klok;
        const double cpu0 = processortijd();
        QString fout2;
        const bool goed = NsVeiligheidskopie::SchrijfVeiligheidskopie(archiefMetMedia, inhoud, fout2);
        const double s = klok.s();
        std::printf("%d persons: verified backup with %d media, %.1f MB of input into %.1f MB in %.2f s, cpu %.2f s (%.1f MB/s), peak %ld MiB%s\n",
                    personen, personen / 100, invoer / 1e6, double(QFileInfo(archiefMetMedia).size()) / 1e6, s, processortijd() - cpu0,
                    invoer / 1e6 / s, piekMiB(), goed ? "" : " FAILED");
        QFile::remove(archiefMetMedia);
        QDir(mediamap).removeRecursively();
    }

    // The damage: links to a person who is gone, memberships twice.
    {
        db->koppelingen.voegJournaalIn();
        db->groepkoppelingen.voegJournaalIn();
        // Both tables are copied, extended and put back whole after the loop, so neither changes
        // while the persons are walked.
        std::vector<ClsKoppelingRecord> links = db->koppelingen.records();
        std::vector<ClsGroepJoinRecord> leden = db->groepkoppelingen.records();
        uint32_t n = 0;
        db->personen.voorElk([&](const ClsPersoonRecord& p) {
            // n counts persons from 1, so the 100th, 200th and so on are hit: 1,000 of 100,000,
            // which adds 2,000 links and 2,000 memberships.
            if (++n % 100 != 0)
                return;
            ClsKoppelingRecord k;
            k.Persoon1Id = p.Id;
            // Counts down from near the top of the signed 32-bit range, far above the number of
            // persons; n = 100 gives 0x7FFFFF8C. Each damaged person thus gets a missing partner
            // and relation of its own.
            k.Persoon2Id = 0x7FFFFFF0u - n;
            k.KoppelingRol = 1;
            k.RelatieId = 0x7FFFFFF0u - n;
            links.push_back(k);
            // Turns k round in place; the vector already holds a copy of the first direction, so
            // both halves of the pair are stored.
            ClsDatabase::keerKoppelingOm(k);
            links.push_back(k);
            const ClsGroepJoinRecord lid(p.Id, 1, 1, 6);
            leden.push_back(lid);
            leden.push_back(lid);
        });
        db->koppelingen.vervangAlles(std::move(links));
        db->groepkoppelingen.vervangAlles(std::move(leden));
    }
    Stopwatch opschonen;
    const double opschonenCpu0 = processortijd();
    bool opgeschoond = false;
    {
        // The clean-up works on its own thread, so the error flag is read only after wachtOpEinde.
        // The time includes starting and joining it.
        ClsThreadBestandherstel herstel(*db, false);
        herstel.start();
        herstel.wachtOpEinde();
        opgeschoond = !herstel.isFoutOpgetreden();
    }
    const double opschonenS = opschonen.s();
    const double opschonenCpu = processortijd() - opschonenCpu0;
    std::printf("%d persons: clean-up in %.2f s, cpu %.2f s (%.2f / %.2f us per person), peak %ld MiB%s\n", personen, opschonenS,
                opschonenCpu, opschonenS * perPersoon, opschonenCpu * perPersoon, piekMiB(), opgeschoond ? "" : " FAILED");

    // The twelve checks one by one on this thread, each with its own figures.
    Stopwatch repareren;
    const double reparerenCpu0 = processortijd();
    bool gerepareerd = true;
    {
        // Never started as a thread: its checks are called directly, all on this one object. They
        // see the tree as the clean-up left it.
        ClsThreadBestandreparatie reparatie(*db);
        using Controle = void (ClsThreadBestandreparatie::*)();
        const std::pair<const char*, Controle> controles[] = {
            {"persons", &ClsThreadBestandreparatie::controleerPersonen},
            {"relations", &ClsThreadBestandreparatie::controleerRelaties},
            {"media", &ClsThreadBestandreparatie::controleerMateriaal},
            {"media order", &ClsThreadBestandreparatie::controleerMateriaalVolgorde},
            {"links", &ClsThreadBestandreparatie::controleerKoppelingen},
            {"matches", &ClsThreadBestandreparatie::controleerMatches},
            {"match values", &ClsThreadBestandreparatie::controleerMatchValues},
            {"group links", &ClsThreadBestandreparatie::controleerGroepkoppelingen},
            {"conditions", &ClsThreadBestandreparatie::controleerCondities},
            {"case", &ClsThreadBestandreparatie::controleerHoofdlettergevoeligheid},
            {"non-biological", &ClsThreadBestandreparatie::controleerNietBiologischeOuderKind},
            {"biological", &ClsThreadBestandreparatie::controleerBiologischeOuderKind},
        };
        for (const auto& [naam, controle] : controles) {
            Stopwatch klok;
            const double cpu0 = processortijd();
            // An exception fails the whole repair but not the run; the remaining checks still get
            // their turn and their figures.
            try {
                (reparatie.*controle)();
            } catch (const std::exception& fout) {
                std::printf("%s: %s\n", naam, fout.what());
                gerepareerd = false;
            }
            const double wand = klok.s();
            const double cpu = processortijd() - cpu0;
            std::printf("%d persons:   check %-15s %.2f s, cpu %.2f s (%.2f / %.2f us per person)\n", personen, naam, wand, cpu,
                        wand * perPersoon, cpu * perPersoon);
        }
    }
    const double reparerenS = repareren.s();
    const double reparerenCpu = processortijd() - reparerenCpu0;
    std::printf("%d persons: check and repair in %.2f s, cpu %.2f s (%.2f / %.2f us per person), %u links left, peak %ld MiB%s\n",
                personen, reparerenS, reparerenCpu, reparerenS * perPersoon, reparerenCpu * perPersoon, db->koppelingen.aantal(),
                piekMiB(), gerepareerd ? "" : " FAILED");

    // The restore runs with no tree open and writes to a new file beside the original.
    db->sluitStamboom();
    db.reset();
    Nskestrum::OpenDatabase = nullptr;

    Stopwatch terug;
    const auto uitslag = NsVeiligheidskopieUitpakken::HerstelVeiligheidskopie(archief, map.filePath(u"Hersteld.kstf"_s), QString(), true, false);
    const double terugS = terug.s();
    const bool teruggezet = uitslag == NsVeiligheidskopieUitpakken::Terugzetuitslag::Uitgepakt;
    std::printf("%d persons: restore in %.2f s (%.2f us per person), peak %ld MiB%s\n", personen, terugS, terugS * perPersoon,
                piekMiB(), teruggezet ? "" : " FAILED");
    return gesplitst && gekopieerd && opgeschoond && gerepareerd && teruggezet;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set up once before the forks, so each child inherits the application object, this service
    // and the default settings.
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nseigenschappen::SetDefaults();
    std::vector<int> groottes{100'000, 1'000'000};
    // A single argument replaces both sizes. Text that is no number, or one too large for int,
    // becomes 0, which the test in the loop below turns into a failure.
    if (argc == 2)
        groottes = {QString::fromLocal8Bit(argv[1]).toInt()};
    int code = 0;
    // The codes are 0 or 1 and are joined with |=, so a size that fails does not keep the next
    // from running and the program still ends with 1.
    for (const int personen : groottes)
        code |= inKindproces([personen] { return personen > 0 && meet(personen); });
    return code;
}
