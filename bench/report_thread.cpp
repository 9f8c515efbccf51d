// The sample Parenteel report over a generated tree at two sizes ten times apart, through
// the report thread (its log lines, progress steps and file output each a synchronized call
// on the main thread, which waits for the run as the report dialog does) and the same run
// on the calling thread without the thread's services. The tree is the shared synthetic
// tree (every structure the pages read) with the families joined into one line of descent,
// so that the first father's descendants are the whole tree.
//
// Prints per size: wall and processor time of both runs, the cost per person, the share the
// thread adds, the synchronized calls, the characters written, the peak memory and the steps
// the run spent of the step budget.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "reports/ClsRapportvensterdiensten.h"
#include "reports/ClsThreadRapport.h"
#include "reports/Nsrapportmap.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonBlokContext.h"
#include "templates/ClsSjabloonParser.h"
#include "util/Nskestrumfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// The report window as the thread sees it, counting what reaches it.
class Telvenster : public ClsRapportvensterdiensten {
public:
    void VoegLogToe(const QString& t) override
    {
        ++oproepen;
        logtekens += uint64_t(t.size());
        laatste = t;
    }
    void ZetVoortgangMaximum(int32_t) override { ++oproepen; }
    void ZetVoortgang(int32_t) override { ++oproepen; }
    void StapVoortgang() override { ++oproepen; }
    void ToonFout(const QString& t) override
    {
        ++oproepen;
        laatste = t;
    }
    void ToonInformatie(const QString&) override { ++oproepen; }
    bool ToonEenvoudigeDialoog(ClsSjabloonSetDialoogitems&, const QString&) override { return true; }
    bool ToonSamengesteldeDialoog(ClsSjabloonSetDialoogTabbladen&, const QString&, ClsSjabloonSetContainer&,
                                  const QString&) override
    {
        return true;
    }
    uint64_t oproepen = 0;
    uint64_t logtekens = 0;
    QString laatste;  // the last log line or error, printed when the run fails
};

class Stil : public ClsRapportRegeluitvoer {
public:
    void WriteOutputLine(const QString&) override {}
    bool Afbreken() const override { return false; }
};

int meet(uint32_t aantal)
{
    QTemporaryDir map;
    const auto db = nieuweGeheugenstamboom(map.filePath(u"Parenteel.kstf"_s));
    if (!db)
        return 1;
    bouw(*db, aantal);
    verbindGeneraties(*db, aantal);
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, map.filePath(u"uit"_s) + u'/');
    const ClsPersoonRecord eerste = db->kopieerPersoon(1);

    // Through the report thread.
    RapportParameters opdracht;
    opdracht.Sjabloonbestand = parenteel();
    opdracht.Personen.push_back(eerste);
    opdracht.Uitvoermap = Nsrapportmap::MaakJobmap(Nskestrumfolder::ReportOutputFolder());
    Telvenster venster;
    Stopwatch klok;
    double cpu = processortijd();
    {
        ClsThreadRapport thread(opdracht, &venster);
        opdracht.Status = RapportParameters::Gestart;
        thread.start();
        thread.wachtOpEinde();
    }
    const double draadS = klok.s();
    const double draadCpu = processortijd() - cpu;
    const qint64 grootte = QFileInfo(opdracht.Resultaatpad()).size();

    // The same run on this thread, without the thread's services.
    ClsSjabloonParser parser;
    Stil stil;
    parser.Draad = &stil;
    parser.Stamboom = db.get();
    parser.RapportMap = Nsrapportmap::MaakJobmap(Nskestrumfolder::ReportOutputFolder());
    Stopwatch klok2;
    cpu = processortijd();
    {
        ClsSjabloonBestand sjabloon(nullptr, parenteel(), 0);
        sjabloon.Open(true);
        QString meldingen;
        ClsSjabloonBestand uit(nullptr, &meldingen);
        uit.Open(false);
        ClsSjabloonBlokContext context;
        if (parser.Preprocess(sjabloon, uit, context))
            parser.Run(sjabloon, uit, eerste);
    }
    const double zonderS = klok2.s();
    const double zonderCpu = processortijd() - cpu;
    // What the run spends of its step budget (the default's and the room for the tree's persons).
    std::printf("%u persons: the run took %lld steps, %.4f %% of its budget of %lld\n", aantal,
                static_cast<long long>(parser.RunStappen()), 100.0 * double(parser.RunStappen()) / double(parser.Budget()),
                static_cast<long long>(parser.Budget()));
    std::printf("%u persons: status %d, thread %.3f s wall / %.3f s cpu (%.2f us per person), without thread %.3f s "
                "wall / %.3f s cpu; thread adds %+.1f %%; %llu synchronized calls, %lld bytes of HTML, peak %ld MiB\n",
                aantal, opdracht.Status.load(), draadS, draadCpu, draadS * 1e6 / aantal, zonderS, zonderCpu,
                zonderS > 0 ? (draadS / zonderS - 1) * 100 : 0.0, static_cast<unsigned long long>(venster.oproepen),
                static_cast<long long>(grootte), piekMiB());
    if (opdracht.Status.load() != RapportParameters::Geslaagd)
        std::printf("  last line: %s\n", qPrintable(venster.laatste));
    Nskestrum::OpenDatabase = nullptr;
    return opdracht.Status.load() == RapportParameters::Geslaagd ? 0 : 1;
}

int hoofd(int argc, char** argv)
{
    if (argc > 1)
        return meet(uint32_t(std::strtoul(argv[1], nullptr, 10)));
    for (const uint32_t n : {10'000u, 100'000u})
        if (const int fout = meet(n))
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
