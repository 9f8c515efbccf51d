// The GEDCOM export of a whole tree.
//
//     bench_gedcom_export                                 synthetic trees of 10,000, 100,000 and 1,000,000 persons
//     bench_gedcom_export <N>                             a synthetic tree of N persons
//     bench_gedcom_export --bestand <N> <file.ged>          writes the synthetic GEDCOM file of N persons
//     bench_gedcom_export <tree.kstf|file.ged> <5.5|5.5.1|7.0> <output.ged>
//                                                         that tree (a GEDCOM file is imported into a new tree
//                                                         first, kept beside the output) exported to the output path
//
// A synthetic tree is the import of the synthetic GEDCOM file of the import benchmark: one
// process makes the file, imports it into a new tree and saves it (the import's speed is
// printed beside the export's), a second process opens the saved tree and exports it in
// GEDCOM 7.0 and 5.5.1. Each export runs in a process of its own, started before anything
// was loaded, so that its peak memory is that of opening the tree and exporting it. Each
// export prints its wall and processor time (all threads), the cost per person and the
// peak memory it takes beyond the open tree (the peak is reset once the tree is open).

#include "Benchhulp.h"
#include "SynthetischeGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/GedcomSubstructuren.h"
#include "gedcom/NsGedcomBestand.h"
#include "gedcom/NsGedcomCodering.h"
#include "settings/Nseigenschappen.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// The program's settings with the GEDCOM settings of a new installation, UTF-8 without
// byte-order mark.
ClsGedcomExportInstellingen Instellingen(int versie)
{
    ClsGedcomExportInstellingen i = ClsGedcomExportInstellingen::VanProgramma();
    GedcomVoorkeuren& g = i.gedcom;
    g = {};
    g.ExportVersion = versie;
    g.CharacterSet = NsGedcomCodering::Utf8;
    g.ExportNonStandardTags = true;
    g.ExportSource = g.ExportCode = g.ExportWitness = g.ExportChild = g.ExportImage = g.ImagePublic = true;
    g.ExportNoteBirth = g.ExportNoteDeath = g.ExportNotePerson = g.ExportNotePublish = g.ExportNoteRelation = true;
    g.UseSpfx = true;
    g.ExportFactAddress = g.ExportFactOccupation = g.ExportFactFunction = g.ExportFactLordship = true;
    g.ExportFactDecoration = g.ExportFactEducation = g.ExportFactPredicate = g.ExportFactReligion = true;
    g.ExportFactTitle = g.ExportFactMention = g.ExportFactAdditional = true;
    return i;
}

const char* Versienaam(int versie)
{
    return versie == ClsGedcomSchrijver::Gedcom55 ? "5.5" : versie == ClsGedcomSchrijver::Gedcom551 ? "5.5.1" : "7.0";
}

// Makes a new tree and imports a GEDCOM file into it in memory mode, then saves it.
bool ImporteerInNieuweBoom(const QString& ged, const QString& boompad, double& seconden)
{
    {
        ClsDatabase nieuw(boompad, Directmodus);
        if (!nieuw.nieuweStamboom(QString())) {
            std::printf("de stamboom kan niet gemaakt worden\n");
            return false;
        }
    }
    ClsDatabase db(boompad, Geheugenmodus);
    if (!db.openStamboom(false)) {
        std::printf("de stamboom kan niet geopend worden\n");
        return false;
    }
    Stopwatch klok;
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    // A file the import cannot read ends the run with the message the dialog gives.
    QString tekst;
    try {
        tekst = NsGedcomBestand::LeesTekst(ged, lengte, codering);
    } catch (const std::exception& fout) {
        std::printf("GEDCOM-bestand %s kan niet gelezen worden: %s\n", qPrintable(ged), fout.what());
        return false;
    }
    if (codering == TekstCodering::Onleesbaar) {
        std::printf("GEDCOM-bestand %s kan niet gelezen worden.\n", qPrintable(ged));
        return false;
    }
    ClsGedcom import({}, [](const QString& t, int32_t niveau) {
        if (niveau == 1)
            std::printf("  import: %s\n", qPrintable(t));
    }, {});
    import.SetImportParameters(std::move(tekst), int32_t(codering));
    Nskestrum::OpenDatabase = &db;
    import.Execute();
    Nskestrum::OpenDatabase = nullptr;
    seconden = klok.s();
    if (import.Cancelled) {
        std::printf("het importeren is afgebroken\n");
        return false;
    }
    if (!db.zetBulkModus(Directmodus, true) || !db.bewaarStamboom()) {
        std::printf("de stamboom kan niet bewaard worden\n");
        return false;
    }
    db.sluitStamboom();
    return true;
}

// Opens a tree and writes its export; prints the time, the speed and the peak memory.
bool Exporteer(const QString& boompad, int versie, const QString& uitvoer)
{
    Stopwatch openen;
    ClsDatabase db(boompad, Directmodus);
    if (!db.openStamboom(false)) {
        std::printf("de stamboom %s kan niet geopend worden\n", qPrintable(boompad));
        return false;
    }
    const double open = openen.s();
    const long open_mib = piekMiB();
    // What the export takes beyond the open tree: the peak from here on over what is
    // resident now (without a reset of the peak, over the peak of the opening).
    const bool teruggezet = zetPiekTerug();
    const long voor_kib = teruggezet ? statusKiB("VmRSS") : statusKiB("VmHWM");

    Stopwatch klok;
    const double cpu = processortijd();
    ClsGedcomSchrijver schrijver(Instellingen(versie));
    std::vector<int32_t> ids;
    ids.reserve(db.personen.aantal());
    db.personen.voorElk([&](const ClsPersoonRecord& p) { ids.push_back(int32_t(p.Id)); });
    schrijver.ZetPersonen(std::move(ids));
    const bool goed = WriteGedcomFile(schrijver, db, uitvoer, 2, GedcomRecordschrijvers(db));
    const double s = klok.s();
    const double processor = processortijd() - cpu;
    const long erbij_kib = statusKiB("VmHWM") - voor_kib;
    const double mb = double(QFileInfo(schrijver.Bestandspad()).size()) / 1e6;
    const double personen = double(db.personen.aantal());
    std::printf("  export %s: %u persons, %.1f MB in %.2f s wall, %.2f s processor (%.1f MB/s, %.2f us per person "
                "wall, %.2f us processor); tree opened in %.2f s at %ld MiB, peak %ld MiB with the export\n",
                Versienaam(versie), db.personen.aantal(), mb, s, processor, mb / s, s * 1e6 / personen,
                processor * 1e6 / personen, open, open_mib, piekMiB());
    std::printf("  export %s: peak memory beyond the open tree +%.1f MiB (%.1f bytes per person; peak %s)\n",
                Versienaam(versie), double(erbij_kib) / 1024, double(erbij_kib) * 1024 / personen,
                teruggezet ? "reset after opening" : "of opening and export together");
    if (!goed)
        std::printf("  de export is mislukt\n");
    std::fflush(stdout);
    db.sluitStamboom();
    return goed;
}

// Runs a step in a process of its own, so that its peak memory is its own.
int InKindproces(const std::function<bool()>& stap)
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

int Synthetisch(int personen)
{
    QTemporaryDir map;
    const QString ged = map.filePath(u"bench.ged"_s);
    const QString boom = map.filePath(u"Bench.kstf"_s);
    int code = InKindproces([&] {
        {
            const QByteArray bytes = synthetischegedcom::maakGedcom(personen);
            QFile f(ged);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return false;
        }
        double s = 0;
        if (!ImporteerInNieuweBoom(ged, boom, s))
            return false;
        const double mb = double(QFileInfo(ged).size()) / 1e6;
        std::printf("%d persons: import of %.1f MB in %.2f s (%.1f MB/s, %.0f persons/s), peak %ld MiB\n", personen, mb,
                    s, mb / s, double(personen) / s, piekMiB());
        return true;
    });
    if (code != 0)
        return code;
    for (const int versie : {ClsGedcomSchrijver::Gedcom70, ClsGedcomSchrijver::Gedcom551})
        code |= InKindproces([&] { return Exporteer(boom, versie, map.filePath(u"export.ged"_s)); });
    return code;
}

int Versiecode(const QString& tekst)
{
    if (tekst == u"5.5")
        return ClsGedcomSchrijver::Gedcom55;
    if (tekst == u"5.5.1")
        return ClsGedcomSchrijver::Gedcom551;
    if (tekst == u"7.0")
        return ClsGedcomSchrijver::Gedcom70;
    return -1;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nseigenschappen::SetDefaults();
    if (argc == 4 && std::string_view(argv[1]) == "--bestand") {
        const QByteArray bytes = synthetischegedcom::maakGedcom(QString::fromLocal8Bit(argv[2]).toInt());
        QFile f(QString::fromLocal8Bit(argv[3]));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? 0 : 1;
    }
    if (argc == 4) {
        const QString bron = QString::fromLocal8Bit(argv[1]);
        const int versie = Versiecode(QString::fromLocal8Bit(argv[2]));
        const QString uitvoer = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
        if (versie < 0 || !QFileInfo::exists(bron)) {
            std::printf("gebruik: %s <stamboom.kstf|bestand.ged> <5.5|5.5.1|7.0> <uitvoer.ged>\n", argv[0]);
            return 2;
        }
        if (bron.endsWith(u".ged"_s, Qt::CaseInsensitive)) {
            // The tree stays beside the output, so that a later run can export it without the import.
            const QString boom = uitvoer + u".kstf"_s;
            double s = 0;
            if (!ImporteerInNieuweBoom(QFileInfo(bron).absoluteFilePath(), boom, s))
                return 1;
            std::printf("  import in %.2f s\n", s);
            return Exporteer(boom, versie, uitvoer) ? 0 : 1;
        }
        return Exporteer(QFileInfo(bron).absoluteFilePath(), versie, uitvoer) ? 0 : 1;
    }
    if (argc == 2) {
        bool getal = false;
        const int personen = QString::fromLocal8Bit(argv[1]).toInt(&getal);
        if (getal && personen > 0)
            return Synthetisch(personen);
        std::printf("gebruik: %s [<personen> | <stamboom.kstf|bestand.ged> <5.5|5.5.1|7.0> <uitvoer.ged>]\n", argv[0]);
        return 2;
    }
    int code = 0;
    for (const int personen : {10'000, 100'000, 1'000'000})
        code |= Synthetisch(personen);
    return code;
}
