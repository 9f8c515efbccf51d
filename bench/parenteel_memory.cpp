// The memory of one large report: the sample Parenteel of the first father of a generated tree
// whose families form one line of descent (so his descendants are the whole tree), through the
// report thread, at two sizes ten times apart (by default 100,000 and 1,000,000 persons). The
// tree is the shared synthetic tree (parents of every kind, witnesses, shared media, names as
// skewed as real ones).
//
// Prints per size: the resident memory of the tree before the run, the peak the run adds to it
// (the high-water mark, reset before the run), per person, the bytes of the HTML written, and
// the run's wall and processor time.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "reports/ClsThreadRapport.h"
#include "reports/Nsrapportmap.h"
#include "util/Nskestrumfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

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

    RapportParameters opdracht;
    opdracht.Sjabloonbestand = parenteel();
    opdracht.Personen.push_back(eerste);
    opdracht.Uitvoermap = Nsrapportmap::MaakJobmap(Nskestrumfolder::ReportOutputFolder());
    const double boom = double(statusKiB("VmRSS")) / 1024.0;
    zetPiekTerug();
    const Klokken klok;
    {
        ClsThreadRapport thread(opdracht, nullptr);
        opdracht.Status = RapportParameters::Gestart;
        thread.start();
        thread.wachtOpEinde();
    }
    const double wand = klok.wand();
    const double cpu = klok.cpu();
    const double piek = double(statusKiB("VmHWM")) / 1024.0;
    const qint64 grootte = QFileInfo(opdracht.Resultaatpad()).size();
    std::printf("%u persons: status %d; tree %.0f MiB resident before the run; the run's peak %.0f MiB (+%.0f MiB, "
                "%.0f bytes per person); %lld bytes of HTML; %.2f s wall / %.2f s cpu (%.1f us per person)\n",
                aantal, opdracht.Status.load(), boom, piek, piek - boom, (piek - boom) * 1048576.0 / aantal,
                static_cast<long long>(grootte), wand, cpu, wand * 1e6 / aantal);
    std::fflush(stdout);
    Nskestrum::OpenDatabase = nullptr;
    return opdracht.Status.load() == RapportParameters::Geslaagd ? 0 : 1;
}

int hoofd(int argc, char** argv)
{
    for (const uint32_t n : groottesUitArgumenten(argc, argv))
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
