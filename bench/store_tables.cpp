// Data-record and generic-list tables with 1,000,000 records: create, save, reopen, read;
// the time of each step and the peak memory of the process.

#include "Benchhulp.h"
#include "store/ClsBestandMetDatarecords.h"
#include "store/ClsBestandMetGenericListRecords.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t Aantal = 1'000'000;

// The sizes of a relation (72 bytes, 76 per slot) and a material (24 bytes).
struct Relatie {
    // Eighteen words of 4 bytes make the 72 bytes. The benchmark fills woord[0] only, and the
    // other seventeen stay zero from the empty initialiser.
    uint32_t woord[18];
};
struct Materiaal {
    uint32_t Id;
    uint32_t woord[5];
};

// Orders on Id alone and ignores the other words. genericList passes it both when adding records
// and when loading the file, so one order holds on both sides.
struct OpId {
    bool operator()(const Materiaal& a, const Materiaal& b) const { return a.Id < b.Id; }
};

// The controle value is a count, a size or a sum from the step, so a wrong result shows beside its
// time. Printing it also keeps the read loops' results in use.
void meld(const char* stap, const Stopwatch& klok, uint64_t controle = 0)
{
    std::printf("%-44s %9.1f ms   peak %8ld KiB   (%llu)\n", stap, klok.ms(), piekKiB(), static_cast<unsigned long long>(controle));
}

void datarecords(const QString& naam)
{
    {
        // The last argument is the mode, 0 for memory and 1 for direct, as the labels further down
        // show. The inner block destroys this table before the file is opened again.
        ClsBestandMetDatarecords<Relatie> tabel(u"Relatie"_s, 42, 0);
        tabel.open(naam);
        Stopwatch klok;
        Relatie r{};
        for (uint32_t i = 0; i < Aantal; ++i) {
            r.woord[0] = i;
            tabel.voegNieuwRecordToeAanHetEindeVanHetDatabestand(r, true);
        }
        meld("data-record: append 1,000,000 (memory mode)", klok, tabel.aantal());
        Stopwatch bewaren;
        tabel.bewaar();
        meld("data-record: save", bewaren, tabel.grootte());
    }
    for (const int32_t modus : {0, 1}) {
        // Started before the constructor, so the reopen time covers construction as well as
        // open().
        Stopwatch klok;
        ClsBestandMetDatarecords<Relatie> tabel(u"Relatie"_s, 42, modus);
        tabel.open(naam);
        meld(modus == 0 ? "data-record: reopen (memory mode, loads file)" : "data-record: reopen (direct mode)", klok,
             tabel.aantal());
        Stopwatch lezen;
        uint64_t som = 0;
        Relatie r{};
        // Positions run from 0 here. When every record comes back live, the sum is 0 + 1 + ... +
        // 999,999 = 499,999,500,000 in both modes.
        for (uint32_t i = 0; i < Aantal; ++i) {
            if (tabel.leesRecord(r, i) == ClsDatarecordbestand::RecordLevend)
                som += r.woord[0];
        }
        meld(modus == 0 ? "data-record: read 1,000,000 (memory mode)" : "data-record: read 1,000,000 (direct mode)", lezen, som);
    }
}

void genericList(const QString& naam)
{
    {
        ClsBestandMetGenericListRecords<Materiaal> tabel(u"Materiaal"_s, 29, 0);
        tabel.open(naam);
        Stopwatch klok;
        Materiaal m{};
        // Ids start at 1 and rise, so every new record belongs after the ones already there.
        for (uint32_t i = 1; i <= Aantal; ++i) {
            m.Id = i;
            tabel.voegRecordToe(m, OpId());
        }
        meld("generic list: add 1,000,000 (memory mode)", klok, tabel.aantal());
        Stopwatch bewaren;
        tabel.bewaar();
        meld("generic list: save", bewaren, tabel.grootte());
    }
    ClsBestandMetGenericListRecords<Materiaal> tabel(u"Materiaal"_s, 29, 0);
    // Starts after construction and covers both open() and leesBestand(), which together make the
    // records available.
    Stopwatch klok;
    tabel.open(naam);
    tabel.leesBestand(OpId());
    meld("generic list: reopen and load", klok, tabel.aantal());
    Stopwatch lezen;
    uint64_t som = 0;
    // Looks up by Id, not by position, so the range is 1 up to and including Aantal. The expected
    // sum is 500,000,500,000.
    for (uint32_t i = 1; i <= Aantal; ++i)
        som += tabel.kopieerRecord(i).Id;
    meld("generic list: look up 1,000,000 by id", lezen, som);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Removes the folder and both table files when main returns; by then both functions have
    // destroyed their tables.
    QTemporaryDir map;
    datarecords(map.filePath(u"bench_sh.ksf"_s));
    genericList(map.filePath(u"bench_ma.ksf"_s));
    return 0;
}
