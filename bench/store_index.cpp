// Index and join tables with 1,000,000 records: insert, save, reopen, search; the time of
// each step and the peak memory of the process.

#include "Benchhulp.h"
#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsBestandMetJoinrecords.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsIndexRecord.h"
#include "store/ClsKoppelingRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t Aantal = 1'000'000;

// A count of 0 selects the shorter line, so a step that reports zero hits prints no count at all.
// The peak covers the whole process and cannot fall, so later tables start from the peak of
// earlier ones.
void meld(const char* stap, double ms, uint64_t aantal = 0)
{
    if (aantal)
        std::printf("  %-44s %9.1f ms  (%llu)   piek %ld KiB\n", stap, ms, static_cast<unsigned long long>(aantal), piekKiB());
    else
        std::printf("  %-44s %9.1f ms   piek %ld KiB\n", stap, ms, piekKiB());
}

// Tabel supplies its record type as Tabel::Record, and maak builds one from the generator and a
// sequence number.
template <typename Tabel, typename Maak>
void meet(const char* titel, const QString& naam, Maak maak)
{
    using T = typename Tabel::Record;
    std::printf("%s: %u records of %zu bytes\n", titel, Aantal, sizeof(T));
    // The fixed seed gives each run the same sequence of draws.
    std::mt19937 toeval(12345);
    std::vector<T> records;
    // Reserving up front keeps regrowth of the vector out of the peak memory figures.
    records.reserve(Aantal);
    for (uint32_t i = 0; i < Aantal; ++i)
        records.push_back(maak(toeval, i));
    {
        Tabel tabel(u"Bench index"_s, 22, 0);
        Stopwatch s;
        tabel.open(naam);
        meld("create (open on a missing file)", s.ms());

        Stopwatch t;
        tabel.voegRecordsToe(records);
        meld("insert 1,000,000 in one batch", t.ms(), tabel.aantal());

        Stopwatch e;
        // The sequence number restarts at 0 here, but the generator carries on, so the random
        // fields are fresh draws.
        for (uint32_t i = 0; i < 1'000; ++i)
            tabel.voegRecordToe(maak(toeval, i));
        meld("insert 1,000 more one by one (memory mode)", e.ms(), tabel.aantal());

        Stopwatch b;
        tabel.bewaar();
        meld("save", b.ms(), static_cast<uint64_t>(QFile(naam).size()));

        // The switch comes after the save, so the single insert below is timed apart from the bulk
        // write.
        tabel.zetModus(1);
        Stopwatch d;
        tabel.voegRecordToe(maak(toeval, 0));
        meld("one insert in direct mode (full rewrite)", d.ms());
    }
    // The first table is gone by now; this second object has to get its records from the file.
    Tabel weer(u"Bench index"_s, 22, 1);
    Stopwatch o;
    weer.open(naam);
    weer.leesBestand();
    meld("reopen and load", o.ms(), weer.aantal());

    Stopwatch z;
    uint64_t gevonden = 0;
    // A negative position means not found, so each hit adds 1. The keys come in the order they
    // were drawn, not sorted.
    for (const T& r : records)
        gevonden += weer.zoek(r) >= 0;
    meld("search 1,000,000 keys", z.ms(), gevonden);

    Stopwatch k;
    const std::vector<T> kopie = weer.records();
    meld("read all (a copy)", k.ms(), kopie.size());
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir map;

    meet<ClsBestandMetIndexrecords<ClsIndexRecord, ClsIndexRecordVergelijk>>(
        "Key index (_gri)", map.filePath(u"bench_gri.ksf"_s),
        [](std::mt19937& toeval, uint32_t i) { return ClsIndexRecord(toeval(), i); });

    meet<ClsBestandMetIndexrecords<ClsKoppelingRecord, ClsKoppelingRecordIdVergelijk>>(
        "Person-link index (_kp)", map.filePath(u"bench_kp.ksf"_s), [](std::mt19937& toeval, uint32_t i) {
            // The remainder plus 1 gives ids 1 to 200,000, never 0; a million links average five
            // per first person.
            ClsKoppelingRecord r(toeval() % 200'000 + 1);
            r.Persoon2Id = toeval() % 200'000 + 1;
            r.KoppelingRol = static_cast<int16_t>(toeval() % 20);
            r.Volgorde = static_cast<int32_t>(i);
            return r;
        });

    meet<ClsBestandMetJoinrecords<ClsGroepJoinRecord>>(
        "Group joins (_grkp)", map.filePath(u"bench_grkp.ksf"_s), [](std::mt19937& toeval, uint32_t) {
            // There are 500,000 × 1,000 = 500 million possible pairs, so a million draws repeat
            // roughly a thousand.
            return ClsGroepJoinRecord(toeval() % 500'000 + 1, 1, toeval() % 1'000 + 1, 6);
        });
    return 0;
}
