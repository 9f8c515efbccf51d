// The whole GEDCOM import into a new tree, and saving that tree.
//
//     bench_gedcom_import              synthetic files of 100,000 and 1,000,000 persons
//     bench_gedcom_import <N>          a synthetic file of N persons
//     bench_gedcom_import <file.ged>   that file
//
// A synthetic file is made by this program and is the same on every run, with every
// structure the import reads in realistic shares (SynthetischeGedcom.h). It is written to a
// temporary folder and read back with the import's file reader, imported with the import
// dialog's default options into a new tree there (memory mode, as the import dialog's new
// tree) and the tree saved. Each size runs in its own process, so its peak memory is its
// own. The time per person is printed, which must not grow with the size. For a file of
// one's own the tree's counts and the import's messages are printed too.

#include "Benchhulp.h"
#include "SynthetischeGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/NsGedcomBestand.h"
#include "platform/NsGeheugen.h"
#include "settings/Nseigenschappen.h"
#include "util/Nskestrum.h"
#include "util/Tekstbestand.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The highest resident memory of each phase of the import, read from /proc/self/statm
// every few milliseconds on a thread of its own (the process's peak alone does not say
// which phase holds it).
class ClsFasepieken {
public:
    enum Fase { Lezen, EersteGang, TweedeGang, Afsluiten, Bewaren, Aantal };

    ClsFasepieken() : m_meter([this] { meet(); }) {}
    ~ClsFasepieken()
    {
        m_klaar = true;
        m_meter.join();
    }
    void zet(Fase fase) { m_fase = fase; }
    // In MiB; 0 for a phase that was never reached.
    long piekMiB(Fase fase) const { return m_pieken[size_t(fase)].load(); }

private:
    void meet()
    {
        while (!m_klaar) {
            const long resident = residentMiB();
            std::atomic<long>& piek = m_pieken[size_t(m_fase.load())];
            if (resident > piek)
                piek = resident;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic<Fase> m_fase{Lezen};
    std::array<std::atomic<long>, Aantal> m_pieken{};
    std::atomic<bool> m_klaar{false};
    std::thread m_meter;
};

struct Uitkomst {
    bool goed = false;
    double lezen = 0;
    double importeren = 0;
    double bewaren = 0;
    double bewarenProcessor = 0;
    double importProcessor = 0;
    double mb = 0;
    // Wall and processor time at the end of each phase, from the import's start: the first
    // pass (with the open phase), the second pass, the closing sorts.
    struct Stand {
        double wand = 0;
        double processor = 0;
    };
    Stand eerstePas, tweedePas, einde;
    double lezenProcessor = 0;
    std::array<long, ClsFasepieken::Aantal> pieken{};
};

// Imports the file into a new tree in map and saves it; with toonAlles the counts and
// messages too.
Uitkomst importeer(const QString& bestand, const QString& map, bool toonAlles)
{
    Uitkomst u;
    u.mb = double(QFileInfo(bestand).size()) / 1e6;
    ClsFasepieken fasen;
    const QString pad = map + u"/Import.kstf"_s;
    {
        ClsDatabase nieuw(pad, Directmodus);
        if (!nieuw.nieuweStamboom(QString())) {
            std::printf("de stamboom kan niet gemaakt worden\n");
            return u;
        }
    }
    auto db = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
    if (!db->openStamboom(false)) {
        std::printf("de stamboom kan niet geopend worden\n");
        return u;
    }

    Stopwatch lezen;
    const double lezenBegin = processortijd();
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    // A file the import cannot read ends the run with the message the dialog gives.
    QString tekst;
    try {
        tekst = NsGedcomBestand::LeesTekst(bestand, lengte, codering);
    } catch (const std::exception& fout) {
        std::printf("GEDCOM-bestand %s kan niet gelezen worden: %s\n", qPrintable(bestand), fout.what());
        return u;
    }
    if (codering == TekstCodering::Onleesbaar) {
        std::printf("GEDCOM-bestand %s kan niet gelezen worden.\n", qPrintable(bestand));
        return u;
    }
    u.lezen = lezen.s();
    u.lezenProcessor = processortijd() - lezenBegin;

    QStringList meldingen;
    const QString eersteGang = u"GEDCOM-bestand controleren"_s;
    const QString tweedeGang = u"GEDCOM-bestand verwerken"_s;
    const QString eersteGangGereed = u"GEDCOM-bestand controleren gereed"_s;
    const QString tweedeGangGereed = u"GEDCOM-bestand verwerken gereed"_s;
    Stopwatch importeren;
    double processor = 0;
    const auto stand = [&] { return Uitkomst::Stand{importeren.s(), processortijd() - processor}; };
    // The phases end at the import's own log lines.
    ClsGedcom import({}, [&](const QString& t, int32_t niveau) {
        if (t == eersteGang)
            fasen.zet(ClsFasepieken::EersteGang);
        else if (t == eersteGangGereed)
            u.eerstePas = stand();
        else if (t == tweedeGang)
            fasen.zet(ClsFasepieken::TweedeGang);
        else if (t == tweedeGangGereed) {
            u.tweedePas = stand();
            fasen.zet(ClsFasepieken::Afsluiten);
        }
        if (toonAlles)
            meldingen.append((niveau == 1 ? u"FOUT "_s : u"     "_s) + t);
    }, {});
    import.SetImportParameters(std::move(tekst), int32_t(codering));
    // The import dialog's options on a new installation.
    import.ConvertName = false;
    import.ConvertPrefix = true;
    import.UnknownToNote = false;
    import.ImportUserSettings = false;
    Nskestrum::OpenDatabase = db.get();
    importeren = Stopwatch();
    processor = processortijd();
    import.Execute();
    u.einde = stand();
    u.importeren = u.einde.wand;
    u.importProcessor = u.einde.processor;
    Nskestrum::OpenDatabase = nullptr;
    if (import.Cancelled)
        std::printf("het importeren is afgebroken\n");

    fasen.zet(ClsFasepieken::Bewaren);
    Stopwatch bewaren;
    const double bewarenBegin = processortijd();
    const bool bewaard = db->zetBulkModus(Directmodus, true) && db->bewaarStamboom();
    u.bewaren = bewaren.s();
    u.bewarenProcessor = processortijd() - bewarenBegin;
    if (!bewaard)
        std::printf("de stamboom kan niet bewaard worden\n");

    if (toonAlles) {
        for (const QString& m : meldingen)
            std::printf("%s\n", qPrintable(m));
        std::printf("personen %u, relaties %u, feiten %u, bronteksten %u, notities %u, materiaalkoppelingen %u, "
                    "persoonkoppelingen %u\n",
                    db->personen.aantal(), db->relatieIndex.aantal(), db->feiten.aantal(), db->bronnen.aantal(),
                    db->notities.aantal(), db->materiaalkoppelingen.aantal(), db->koppelingen.aantal());
    }
    u.goed = bewaard && !import.Cancelled;
    for (size_t f = 0; f < u.pieken.size(); ++f)
        u.pieken[f] = fasen.piekMiB(ClsFasepieken::Fase(f));
    return u;
}

void meldTijden(const Uitkomst& u, int personen)
{
    std::printf("  file %.1f MB: read %.2f s (%.2f s processor), import %.2f s wall, %.2f s processor (%.1f MB/s", u.mb, u.lezen,
                u.lezenProcessor, u.importeren, u.importProcessor, u.mb / u.importeren);
    if (personen > 0)
        std::printf(", %.0f persons/s, %.2f us per person", double(personen) / u.importeren,
                    u.importeren * 1e6 / double(personen));
    std::printf("), read and import %.1f MB/s, save %.2f s, peak %ld MiB (%.1fx the file)\n",
                u.mb / (u.lezen + u.importeren), u.bewaren, piekMiB(), double(piekMiB()) * 1.048576 / u.mb);
    const auto fase = [](const char* naam, const Uitkomst::Stand& van, const Uitkomst::Stand& tot) {
        std::printf(" %s %.2f s wall, %.2f s processor;", naam, tot.wand - van.wand, tot.processor - van.processor);
    };
    std::printf(" ");
    fase("first pass", {}, u.eerstePas);
    fase("second pass", u.eerstePas, u.tweedePas);
    fase("closing", u.tweedePas, u.einde);
    std::printf(" save %.2f s wall, %.2f s processor\n", u.bewaren, u.bewarenProcessor);
    std::printf("  resident peak per phase: read %ld MiB, first pass %ld, second pass %ld, closing %ld, save %ld\n",
                u.pieken[ClsFasepieken::Lezen], u.pieken[ClsFasepieken::EersteGang], u.pieken[ClsFasepieken::TweedeGang],
                u.pieken[ClsFasepieken::Afsluiten], u.pieken[ClsFasepieken::Bewaren]);
    std::fflush(stdout);
}

int synthetisch(int personen)
{
    QTemporaryDir map;
    Stopwatch maken;
    {
        const QByteArray ged = synthetischegedcom::maakGedcom(personen);
        QFile f(map.filePath(u"bench.ged"_s));
        if (!f.open(QIODevice::WriteOnly) || f.write(ged) != ged.size())
            return 1;
    }
    std::printf("%d persons: synthetic GEDCOM made in %.2f s\n", personen, maken.s());
    const Uitkomst u = importeer(map.filePath(u"bench.ged"_s), map.path(), false);
    meldTijden(u, personen);
    return u.goed ? 0 : 1;
}

// Each size in a process of its own, so that its peak memory is its own.
int inKindproces(int personen)
{
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int code = synthetisch(personen);
        std::fflush(stdout);
        ::_exit(code);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}

}

int main(int argc, char** argv)
{
    // Measured as the program runs: with its heap on large pages where the system has them,
    // which changes what stays resident of memory given back.
    NsGeheugen::GroteBladzijdenBijStart(argv);
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nseigenschappen::SetDefaults();
    if (argc > 1) {
        const QString argument = QString::fromLocal8Bit(argv[1]);
        bool getal = false;
        const int personen = argument.toInt(&getal);
        if (getal && personen > 0)
            return synthetisch(personen);
        QTemporaryDir map;
        const Uitkomst u = importeer(argument, map.path(), true);
        meldTijden(u, 0);
        return u.goed ? 0 : 1;
    }
    int code = 0;
    for (const int personen : {100'000, 1'000'000})
        code |= inKindproces(personen);
    return code;
}
