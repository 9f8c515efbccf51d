// The website that the report wizard describes, made over a generated tree at two sizes ten
// times apart: the default template (a plain name list) and variant A (surname index with
// initial-letter level), each run twice through the report thread: the first run writes the
// whole site, the second finds every page up to date ("ifNewer") and writes only what its
// write mode always writes. The tree is the shared synthetic tree (every structure the pages
// read: events, relations, parent kinds, witnesses, facts, media, notes, privacy flags), its
// surnames spread over every initial letter, with letters outside ASCII and markup among them.
//
// Prints per size and template: wall and processor time of both runs, the cost per person,
// the pages and bytes of the site, the peak memory and the interpreter steps of each run.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "Websitebench.h"
#include "database/ClsDatabase.h"
#include "database/ClsTijdelijkeGeheugenmodus.h"
#include "reports/ClsThreadRapport.h"
#include "reports/NsWebpublicatie.h"
#include "reports/Nsrapportmap.h"
#include "templates/ClsSjabloonParser.h"
#include "util/Nskestrumfolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

struct Site {
    int pagina = 0;
    qint64 bytes = 0;
    QByteArray vingerafdruk;
};

// Pages, bytes and a fingerprint of every page's name and bytes (in name order), so that two
// builds' sites can be compared.
Site telSite(const QString& map)
{
    Site s;
    QStringList namen;
    for (QDirIterator it(map, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        ++s.pagina;
        s.bytes += it.fileInfo().size();
        namen.push_back(it.filePath().mid(map.size()));
    }
    namen.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& naam : namen) {
        QFile bestand(map + naam);
        hash.addData(naam.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        if (bestand.open(QIODevice::ReadOnly))
            hash.addData(bestand.readAll());
    }
    s.vingerafdruk = hash.result().toHex().left(16);
    return s;
}

struct Run {
    double wand = 0;
    double cpu = 0;
    int32_t status = -1;
    uint64_t stappen = 0;
};

Run draai(const QString& sjabloon, const ClsPersoonRecord& eerste)
{
    RapportParameters opdracht;
    opdracht.Sjabloonbestand = sjabloon;
    opdracht.Personen.push_back(eerste);
    opdracht.Uitvoermap = Nsrapportmap::MaakJobmap(Nskestrumfolder::ReportOutputFolder());
    Run r;
    const uint64_t stappen = ClsSjabloonParser::Stappen();
    Stopwatch klok;
    const double cpu = processortijd();
    {
        ClsThreadRapport thread(opdracht, nullptr);
        opdracht.Status = RapportParameters::Gestart;
        thread.start();
        thread.wachtOpEinde();
    }
    r.wand = klok.s();
    r.cpu = processortijd() - cpu;
    r.status = opdracht.Status.load();
    r.stappen = ClsSjabloonParser::Stappen() - stappen;
    return r;
}

int meet(uint32_t aantal, bool spreiden)
{
    QTemporaryDir map;
    const auto db = nieuweGeheugenstamboom(map.filePath(u"Website.kstf"_s));
    if (!db)
        return 1;
    bouw(*db, aantal);
    if (spreiden)
        spreidAchternamen(*db, aantal);
    const QString uitvoer = map.filePath(u"uit"_s) + u'/';
    QDir().mkpath(uitvoer);
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, uitvoer);
    const ClsPersoonRecord eerste = db->kopieerPersoon(1);
    for (const bool variantA : {false, true}) {
        const QString sjabloon = map.filePath(u"Website.ksj"_s);
        if (!maakWebsitesjabloon(variantA, uitvoer, sjabloon))
            return 1;
        const QString site = Nskestrumfolder::WizardFolder();
        QDir(site).removeRecursively();
        const Run eerst = draai(sjabloon, eerste);
        const Site s = telSite(site);
        QFile index(site + u"index.html"_s);
        const int letters = index.open(QIODevice::ReadOnly) ? int(index.readAll().count("<h2 id=\"l-")) : -1;
        const Run weer = draai(sjabloon, eerste);
        const Site nogmaals = telSite(site);
        std::printf("%u persons%s, %s: status %d/%d; first run %.2f s wall / %.2f s cpu (%.1f us per person); "
                    "second run (ifNewer) %.2f s wall / %.2f s cpu (%.1f us per person); %d pages, %lld bytes, %d initial-letter groups, site %s (after the second run %s); peak %ld MiB\n",
                    aantal, spreiden ? "" : " (one initial letter)", variantA ? "variant A (surname and letter index)" : "default (variant C)", eerst.status,
                    weer.status, eerst.wand, eerst.cpu, eerst.wand * 1e6 / aantal, weer.wand, weer.cpu,
                    weer.wand * 1e6 / aantal, s.pagina, static_cast<long long>(s.bytes), letters, s.vingerafdruk.constData(),
                    nogmaals.vingerafdruk.constData(), piekMiB());
        std::printf("  steps: first run %llu, second run %llu (default budget %lld)\n",
                    static_cast<unsigned long long>(eerst.stappen), static_cast<unsigned long long>(weer.stappen),
                    static_cast<long long>(ClsSjabloonParser().MaximaleStappen));
        if (eerst.status != RapportParameters::Geslaagd || weer.status != RapportParameters::Geslaagd)
            return 1;
    }
    Nskestrum::OpenDatabase = nullptr;
    return 0;
}

// Arguments: a size (both sizes without), and "gelijk" to keep the tree's own surnames (all
// of one initial letter), which spares the set-up's rewrite of every person.
int hoofd(int argc, char** argv)
{
    const bool spreiden = !(argc > 2 && std::string_view(argv[2]) == "gelijk");
    if (argc > 1)
        return meet(uint32_t(std::strtoul(argv[1], nullptr, 10)), spreiden);
    for (const uint32_t n : {10'000u, 100'000u})
        if (const int fout = meet(n, spreiden))
            return fout;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    return draaiMetFoutmelding(hoofd, argc, argv);
}
