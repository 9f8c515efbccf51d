// The family-tree database with 1,000,000 persons in families (a couple and two children
// each, with their relations and links): build, save, close and open again; the time of
// each step, the size of the tree file and the peak memory of the process.
//
//     bench_database                 the built tree, in a temporary folder
//     bench_database --maak <tree>   the same, and the tree file is kept at that path
//     bench_database <tree>          opens that tree file and prints its counts
//
// The tree is built through the tables' batch operations in memory mode (as an import
// does); saving writes every table and packs the working folder into the tree file.

#include "Benchhulp.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "settings/Lijstindelingen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t Aantal = 1'000'000;
constexpr uint32_t Achternamen = 2000;
constexpr uint32_t Voornamen = 100;

long piekgeheugenMb()
{
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    return gebruik.ru_maxrss / 1024;
}

void meld(const char* stap, double seconden)
{
    std::printf("%-34s %8.2f s   piek %6ld MB\n", stap, seconden, piekgeheugenMb());
    std::fflush(stdout);
}

void tellingen(ClsDatabase& db)
{
    std::printf("personen %u, relaties %u, materialen %u, koppelingen %u\n", db.personen.aantal(), db.relatieIndex.aantal(),
                db.materialen.aantal(), db.koppelingen.aantal());
}

int openBestaande(const QString& pad)
{
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Stopwatch klok;
    ClsDatabase db(pad, Directmodus);
    if (!db.openStamboom(false)) {
        std::printf("%s kan niet geopend worden\n", qPrintable(pad));
        return 1;
    }
    meld("openen", klok.s());
    tellingen(db);
    return 0;
}

// Persons whose surname and first names rise with their ids, so that the id order is
// the order of the person list and every person is appended at its end.
void bouw(ClsDatabase& db)
{
    std::vector<int32_t> achternaam(Achternamen);
    for (uint32_t i = 0; i < Achternamen; ++i)
        achternaam[i] = int32_t(db.achternamen.tekstId(u"Achternaam "_s + QString::number(i + 1), true));
    std::vector<int32_t> voornaam(Voornamen);
    for (uint32_t i = 0; i < Voornamen; ++i)
        voornaam[i] = int32_t(db.voornamen.tekstId(u"Voornaam "_s + QString::number(i + 1), true));
    const int32_t plaats = int32_t(db.plaatsen.tekstId(u"Amsterdam"_s, true));

    const auto opId = [](const ClsPersoonRecord& a, const ClsPersoonRecord& b) { return a.Id < b.Id; };
    ClsBestandMetGenericListRecords<ClsPersoonRecord>& personen = db.personen;
    const uint32_t perNaam = Aantal / Achternamen;
    for (uint32_t id = 1; id <= Aantal; ++id) {
        ClsPersoonRecord p;
        p.Id = id;
        p.RecordGemaaktDoor = 1;
        const uint32_t binnen = (id - 1) % perNaam;
        p.AchternaamId = achternaam[(id - 1) / perNaam];
        p.VoornaamId = voornaam[binnen * Voornamen / perNaam];
        p.Geslacht = id % 2 == 1 ? ClsPersoonRecord::Man : ClsPersoonRecord::Vrouw;
        p.DatumGeboorte = ClsDatum::Maak(1 + int(id % 28), 1 + int(id % 12), 1800 + int(id % 200));
        p.PlaatsIdGeboorte = plaats;
        personen.voegRecordToe(p, opId);
    }

    // Families of four: father, mother and two children, one relation each.
    std::vector<ClsKoppelingRecord> links;
    std::vector<ClsRelatieIndexRecord> index;
    links.reserve(Aantal / 4 * 10);
    index.reserve(Aantal / 4);
    const auto paar = [&links](uint32_t a, uint32_t b, int rol, uint32_t relatie) {
        voegKoppelpaarToe(links, a, b, rol, 0, 0, relatie);
    };
    for (uint32_t vader = 1; vader + 3 <= Aantal; vader += 4) {
        const uint32_t moeder = vader + 1;
        const uint32_t relatieId = vader;
        ClsRelatieRecord r;
        r.Init(relatieId);
        r.Persoon1Id = vader;
        r.Persoon2Id = moeder;
        r.DatumAanvangRelatie = ClsDatum::Maak(1, 5, 1850 + int(vader % 100));
        r.PlaatsIdAanvangRelatie = uint32_t(plaats);
        index.emplace_back(vader, moeder, db.relaties.aantal(), relatieId);
        db.relaties.voegNieuwRecordToeAanHetEindeVanHetDatabestand(r, true);
        paar(vader, moeder, NsKoppelingrollen::Partner, relatieId);
        for (const uint32_t kind : {vader + 2, vader + 3}) {
            paar(kind, vader, NsKoppelingrollen::Ouder, relatieId);
            paar(kind, moeder, NsKoppelingrollen::Ouder, relatieId);
        }
    }
    db.koppelingen.voegRecordsToe(links);
    db.relatieIndex.voegRecordsToe(index);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool maak = argc > 2 && QByteArray(argv[1]) == "--maak";
    if (argc > 1 && !maak)
        return openBestaande(QString::fromLocal8Bit(argv[1]));

    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    QTemporaryDir map;
    const QString pad = maak ? QString::fromLocal8Bit(argv[2]) : map.filePath(u"Miljoen.kstf"_s);
    {
        ClsDatabase nieuw(pad, Directmodus);
        if (!nieuw.nieuweStamboom(QString())) {
            std::printf("de stamboom kan niet gemaakt worden\n");
            return 1;
        }
    }
    auto db = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
    if (!db->openStamboom(false))
        return 1;
    {
        Stopwatch klok;
        bouw(*db);
        meld("opbouwen in het geheugen", klok.s());
    }
    {
        Stopwatch klok;
        if (!db->zetBulkModus(Directmodus, true)) {
            std::printf("de tabellen kunnen niet weggeschreven worden\n");
            return 1;
        }
        meld("tabellen wegschrijven", klok.s());
    }
    {
        Stopwatch klok;
        if (!db->bewaarStamboom())
            return 1;
        meld("bewaren (inpakken)", klok.s());
    }
    std::printf("stamboombestand %.1f MB\n", double(QFileInfo(pad).size()) / (1024.0 * 1024.0));
    {
        Stopwatch klok;
        db.reset();
        meld("sluiten", klok.s());
    }
    {
        Stopwatch klok;
        db = std::make_unique<ClsDatabase>(pad, Directmodus);
        if (!db->openStamboom(false))
            return 1;
        meld("openen", klok.s());
    }
    tellingen(*db);
    {
        Stopwatch klok;
        if (!db->bewaarStamboom())
            return 1;
        meld("bewaren na openen (inpakken)", klok.s());
    }
    return 0;
}
