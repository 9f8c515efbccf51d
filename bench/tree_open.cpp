// Opening a large tree as the program opens it: a synthetic tree (SynthetischeStamboom.h:
// families with relations of every form, parents of every kind, witnesses, facts, media,
// notes and online matches) is written as a tree file, then opened with
// ClsDatabase::openStamboom. At 100,000 and 1,000,000 persons it prints the whole open,
// then the same work step by step on a second, unbound database object: the version check,
// the unpacking of the container, the binding of every table to its file, and the reading
// of each table and index; per step the time, and the cost per person; and the peak memory.
//
//     bench_tree_open                     both sizes
//     bench_tree_open <n>                 one size
//     bench_tree_open --maak <tree> <n>   writes the tree file only
//     bench_tree_open --openen <tree> <n> opens that tree file (n: its persons, for the costs)

#include "Stamboomstart.h"
#include "database/ClsDatabase.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/Tabelcatalogus.h"
#include "util/Bestandsbewerkingen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The whole open, as the program does it.
bool heleOpening(const QString& pad, const Meting& m)
{
    Stopwatch klok;
    const double processor = processortijd();
    ClsDatabase db(pad, Directmodus);
    if (!db.openStamboom(false)) {
        std::printf("  de stamboom is niet geopend\n");
        return false;
    }
    m.regel("openen (geheel)", klok.s(), processortijd() - processor);
    std::printf("  personen %u, relaties %u, feiten %u, materialen %u, koppelingen %u\n", db.personen.aantal(),
                db.relatieIndex.aantal(), db.feiten.aantal(), db.materialen.aantal(), db.koppelingen.aantal());
    Stopwatch sluiten;
    db.sluitStamboom();
    m.regel("sluiten", sluiten.s());
    return true;
}

// The steps of the open one by one. The database object is never opened: its tables are
// bound and read here the way the open binds and reads them.
bool stappen(const QString& pad, const Meting& m)
{
    ClsDatabase db(pad, Directmodus);
    {
        Stopwatch klok;
        const uint32_t versie = db.controleerVersie(pad);
        m.regel("versiecontrole", klok.s());
        if (versie & (VersieControleVlag::NietHerkend | VersieControleVlag::NietConverteerbaar))
            return false;
    }
    if (!QDir().mkpath(db.werkMap))
        return false;
    {
        Stopwatch klok;
        if (!PakStamboomUit(&db, pad, db.naam, db.werkMap + u'/'))
            return false;
        m.regel("uitpakken", klok.s());
    }
    double binden = 0;
    for (const ClsTabelbeschrijving& t : NsTabelcatalogus::Tabellen()) {
        const QString a = QString::fromUtf16(t.achtervoegsel);
        Stopwatch klok;
        db.tabelMetAchtervoegsel(a)->open(db.componentbestand(a));
        const double s = klok.s();
        binden += s;
        // Only the tables whose binding costs something get a line of their own.
        if (s * 1e6 / m.aantal > 0.01)
            m.regel(qPrintable(u"  binden "_s + a + u" ("_s + QString::fromUtf16(t.lid) + u')'), s);
    }
    m.regel("binden van alle 44 tabellen", binden);

    const auto index = [&m](auto& tabel, const char* naam) {
        Stopwatch klok;
        tabel.leesBestand();
        m.regel(naam, klok.s());
    };
    index(db.materiaalkoppelingen, "lezen materiaalkoppelingen");
    index(db.feitenkoppelingen, "lezen feitenkoppelingen");
    index(db.groepkoppelingen, "lezen groepkoppelingen");
    index(db.koppelingen, "lezen koppelingen");
    index(db.relatieIndex, "lezen relatie-index");
    index(db.groepIndex, "lezen groep-index");
    index(db.conditieIndex, "lezen conditie-index");
    index(db.myHeritageMatchIndex, "lezen online-match-index");
    index(db.myHeritageValueAddIndex, "lezen online-value-add-index");
    {
        Stopwatch klok;
        using Basis = ClsBestandMetGenericListRecords<ClsMateriaalRecord>;
        static_cast<Basis&>(db.materialen).leesBestand(Basis::InBestandsvolgorde());
        m.regel("lezen materialen", klok.s());
    }
    {
        Stopwatch klok;
        const double processor = processortijd();
        db.feiten.leesBestand(ClsFeitVergelijkRecord(&db));
        m.regel("lezen en ordenen feiten", klok.s(), processortijd() - processor);
    }
    {
        Stopwatch klok;
        db.herbouwSorteersleutels();
        using Basis = ClsBestandMetGenericListRecords<ClsPersoonRecord>;
        static_cast<Basis&>(db.personen).leesBestand(Basis::InBestandsvolgorde());
        m.regel("lezen personen", klok.s());
    }
    {
        Stopwatch klok;
        const double processor = processortijd();
        db.sorteerPersonen();
        m.regel("ordenen personen", klok.s(), processortijd() - processor);
    }
    {
        Stopwatch klok;
        db.relatieStore.controleerVerwijzingen();
        db.groepStore.controleerVerwijzingen();
        db.conditieStore.controleerVerwijzingen();
        m.regel("verwijzingen controleren", klok.s());
    }
    for (const auto& [nummer, tabel] : db.tabellen) {
        (void)nummer;
        tabel->sluit();
    }
    db.personen.wisRecords();
    db.feiten.wisRecords();
    db.materialen.wisRecords();
    QDir(db.werkMap).removeRecursively();
    return true;
}

// The open runs in a process of its own, so that its peak memory is not that of building.
int openen(const QString& pad, uint32_t aantal)
{
    const Meting m{aantal};
    if (!heleOpening(pad, m))
        return 1;
    std::printf("  piekgeheugen na het openen %ld MB\n", piekMiB());
    if (!stappen(pad, m))
        return 1;
    std::printf("  piekgeheugen na de stappen %ld MB\n", piekMiB());
    std::fflush(stdout);
    return 0;
}

int draai(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"--openen"_s)
        return openen(args[2], args[3].toUInt());
    if (args.size() == 4 && args[1] == u"--maak"_s)
        return schrijfStamboom(args[2], args[3].toUInt()) ? 0 : 1;
    std::vector<uint32_t> aantallen{100000u, 1000000u};
    if (args.size() == 2)
        aantallen = {args[1].toUInt()};
    for (const uint32_t aantal : aantallen) {
        QTemporaryDir map;
        const QString pad = map.filePath(u"Groot.kstf"_s);
        if (!schrijfStamboom(pad, aantal))
            return 1;
        std::fflush(stdout);
        const std::string opdracht = std::string(argv[0]) + " --openen '" + pad.toStdString() + "' " + std::to_string(aantal);
        if (std::system(opdracht.c_str()) != 0)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return draai(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fout: %s\n", e.what());
        return 1;
    }
}
