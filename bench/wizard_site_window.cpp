// The wizard's website (variant A: surname and letter index) of a generated tree at two sizes
// ten times apart, made twice: by the report thread alone, and through the report window as
// the user starts it (TFrmRapport, offscreen, its details log shown, the run's messages and
// progress delivered to it by its event loop). The window's way should cost little more than
// the thread's: the log appends in constant time per line, progress does not reach the main
// thread per page.
//
// Prints per size: wall and processor time of both ways, the cost per person, their ratio,
// the lines of the details log and the peak memory.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "Websitebench.h"
#include "database/ClsDatabase.h"
#include "reports/ClsThreadRapport.h"
#include "reports/Nsrapportmap.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/reports/TFrmRapport.h"
#include "util/Nskestrumfolder.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    double wand = 0;
    double cpu = 0;
    int32_t status = -1;
    int logregels = 0;
};

Run draaiThread(const QString& sjabloon, const ClsPersoonRecord& eerste)
{
    RapportParameters opdracht;
    opdracht.Sjabloonbestand = sjabloon;
    opdracht.Personen.push_back(eerste);
    opdracht.Uitvoermap = Nsrapportmap::MaakJobmap(Nskestrumfolder::ReportOutputFolder());
    Run r;
    const Klokken klok;
    {
        ClsThreadRapport thread(opdracht, nullptr);
        opdracht.Status = RapportParameters::Gestart;
        thread.start();
        thread.wachtOpEinde();
    }
    r.wand = klok.wand();
    r.cpu = klok.cpu();
    r.status = opdracht.Status.load();
    return r;
}

// As the report menus run it: the modal window, started as it shows, kept open at the end
// (as with Ctrl) so that no preview opens; closed by its owner once it is done.
Run draaiVenster(const QString& sjabloon, const ClsPersoonRecord& eerste)
{
    Run r;
    TFrmRapport venster(nullptr, QString(), PrivacyModusPerThread::GeenControleLijst);
    venster.DetailsClick();
    QTimer sluiter;
    sluiter.setInterval(20);
    QObject::connect(&sluiter, &QTimer::timeout, [&venster] {
        if (venster.IsKlaar())
            venster.done(0);
    });
    sluiter.start();
    const Klokken klok;
    venster.Start({eerste}, false, true, sjabloon);
    r.wand = klok.wand();
    r.cpu = klok.cpu();
    r.status = venster.Opdracht().Status.load();
    r.logregels = venster.Log->document()->blockCount();
    return r;
}

int meet(uint32_t aantal)
{
    QTemporaryDir map;
    const auto db = nieuweGeheugenstamboom(map.filePath(u"Website.kstf"_s));
    if (!db)
        return 1;
    bouw(*db, aantal);
    spreidAchternamen(*db, aantal);
    const QString uitvoer = map.filePath(u"uit"_s) + u'/';
    QDir().mkpath(uitvoer);
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, uitvoer);
    TFrmRapport::Layoutbestand = map.filePath(u"indeling.iniprogram"_s);
    const QString sjabloon = map.filePath(u"Website.ksj"_s);
    if (!maakWebsitesjabloon(true, uitvoer, sjabloon))
        return 1;
    const ClsPersoonRecord eerste = db->kopieerPersoon(1);
    const QString site = Nskestrumfolder::WizardFolder();
    // Each way writes the whole site: the folder is emptied before each.
    QDir(site).removeRecursively();
    const Run thread = draaiThread(sjabloon, eerste);
    QDir(site).removeRecursively();
    const Run venster = draaiVenster(sjabloon, eerste);
    std::printf("%u persons: thread alone %.2f s wall / %.2f s cpu (%.1f us per person), status %d; "
                "through the report window %.2f s wall / %.2f s cpu (%.1f us per person), status %d, %d lines "
                "in its details log; window / thread %.2f (wall) %.2f (cpu); peak %ld MiB\n",
                aantal, thread.wand, thread.cpu, thread.wand * 1e6 / aantal, thread.status, venster.wand, venster.cpu,
                venster.wand * 1e6 / aantal, venster.status, venster.logregels, venster.wand / thread.wand,
                venster.cpu / thread.cpu, piekMiB());
    std::fflush(stdout);
    Nskestrum::OpenDatabase = nullptr;
    return thread.status == RapportParameters::Geslaagd && venster.status == RapportParameters::Geslaagd ? 0 : 1;
}

int hoofd(int argc, char** argv)
{
    for (const uint32_t n : groottesUitArgumenten(argc, argv, {10'000u, 100'000u}))
        if (const int fout = meet(n))
            return fout;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    return draaiMetFoutmelding(hoofd, argc, argv);
}
