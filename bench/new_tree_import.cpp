// A GEDCOM file imported into a new tree, as a start with stamboom=<file.ged> does it: the
// tree made in its working folder, the import, the save that puts the tree file in place
// and the close. Printed: wall and processor time, and the flushes, opens and stats the job
// asks of the system (counted by running the job once more under strace, when it is there).
//
//     bench_new_tree_import                 synthetic files of 3,000 and 30,000 persons
//     bench_new_tree_import <N>...          synthetic files of N persons
//     bench_new_tree_import schrijf <N> <file.ged>   only writes the synthetic file
//
// The synthetic file (SynthetischeGedcom.h) holds every structure the import reads in
// realistic shares; 3,000 persons give about half a megabyte.

#include "Benchhulp.h"
#include "SynthetischeGedcom.h"

#include "database/ClsDatabase.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/NsGedcomBestand.h"
#include "settings/Nseigenschappen.h"
#include "util/Nskestrum.h"
#include "util/Tekstbestand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool schrijfGedcom(int personen, const QString& pad)
{
    const QByteArray ged = synthetischegedcom::maakGedcom(personen);
    QFile f(pad);
    return f.open(QIODevice::WriteOnly) && f.write(ged) == ged.size();
}

// The import of ged into a new tree beside it, saved and closed. False when any step failed.
bool importeerInNieuweStamboom(const QString& ged)
{
    const QFileInfo info(ged);
    const QString doel = info.path() + u'/' + info.completeBaseName() + u".kstf"_s;
    auto db = std::make_unique<ClsDatabase>(doel, Directmodus);
    if (!db->maakImportstamboom(QString()))
        return false;
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    QString tekst = NsGedcomBestand::LeesTekst(ged, lengte, codering);
    if (codering == TekstCodering::Onleesbaar)
        return false;
    Nskestrum::OpenDatabase = db.get();
    ClsGedcom import([](int32_t, int32_t) {}, [](const QString&, int32_t) {}, [](const QString&) {});
    import.SetImportParameters(std::move(tekst), int32_t(codering));
    import.ConvertPrefix = true;
    const bool bulk = db->zetBulkModus(Geheugenmodus, true);
    import.Execute();
    const bool gelukt = !import.Cancelled.load() && (!bulk || db->zetBulkModus(Directmodus, true)) && db->bewaarStamboom();
    Nskestrum::OpenDatabase = nullptr;
    db->sluitStamboom();
    return gelukt;
}

// The system calls of one import, from strace's summary: name -> count.
std::map<QString, int> telAanroepen(const QString& ged)
{
    std::map<QString, int> tellingen;
    const QString samenvatting = QFileInfo(ged).path() + u"/strace.txt"_s;
    QProcess strace;
    // The leak check of a sanitizer build does not run under a tracer.
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0"_s);
    strace.setProcessEnvironment(omgeving);
    strace.start(u"strace"_s, {u"-f"_s, u"-c"_s, u"-o"_s, samenvatting, QCoreApplication::applicationFilePath(),
                               u"alleen"_s, ged});
    if (!strace.waitForFinished(600000) || strace.exitCode() != 0)
        return tellingen;
    QFile f(samenvatting);
    if (!f.open(QIODevice::ReadOnly))
        return tellingen;
    static const QRegularExpression regel(uR"(^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?(\w+)\s*$)"_s);
    for (const QByteArray& r : f.readAll().split('\n')) {
        const auto treffer = regel.match(QString::fromUtf8(r));
        if (treffer.hasMatch())
            tellingen[treffer.captured(2)] = treffer.captured(1).toInt();
    }
    QFile::remove(samenvatting);
    return tellingen;
}

int meet(int personen)
{
    QTemporaryDir map;
    const QString ged = map.filePath(u"import.ged"_s);
    if (!schrijfGedcom(personen, ged))
        return 1;
    const double mb = double(QFileInfo(ged).size()) / 1e6;
    const Klokken klokken;
    const bool gelukt = importeerInNieuweStamboom(ged);
    const double wand = klokken.wand();
    const double cpu = klokken.cpu();
    if (!gelukt) {
        std::printf("%d persons: the import into a new tree failed\n", personen);
        return 1;
    }
    std::printf("%d persons (%.2f MB): %.3f s wall, %.3f s processor, %.1f us per person\n", personen, mb, wand, cpu,
                wand * 1e6 / personen);
    // The second run imports into a tree of another name.
    const QString tweede = map.filePath(u"geteld.ged"_s);
    QFile::copy(ged, tweede);
    const std::map<QString, int> t = telAanroepen(tweede);
    if (t.empty()) {
        std::printf("  (no strace: system calls not counted)\n");
    } else {
        const auto n = [&](const char* naam) {
            const auto i = t.find(QString::fromLatin1(naam));
            return i == t.end() ? 0 : i->second;
        };
        std::printf("  flushes %d (fsync %d, fdatasync %d, syncfs %d), opens %d, stats %d\n",
                    n("fsync") + n("fdatasync") + n("syncfs"), n("fsync"), n("fdatasync"), n("syncfs"),
                    n("openat") + n("open"), n("statx") + n("newfstatat") + n("stat") + n("lstat") + n("fstat"));
    }
    std::fflush(stdout);
    return 0;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nseigenschappen::SetDefaults();
    const QStringList argumenten = app.arguments().mid(1);
    if (argumenten.size() == 3 && argumenten[0] == u"schrijf")
        return schrijfGedcom(argumenten[1].toInt(), argumenten[2]) ? 0 : 1;
    if (argumenten.size() == 2 && argumenten[0] == u"alleen")
        return importeerInNieuweStamboom(argumenten[1]) ? 0 : 1;
    int code = 0;
    const std::vector<uint32_t> groottes = groottesUitArgumenten(argc, argv, {3'000u, 30'000u});
    for (const uint32_t personen : groottes)
        code |= meet(int(personen));
    return code;
}
