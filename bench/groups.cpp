// Groups over a synthetic tree of N persons (every structure of the selection bench's tree:
// names, dates, facts, relations, media, witnesses, parent links of every kind). Six groups
// of up to N/2 members: A the first half, B the middle half (overlapping A), C every third
// person of A (nested in A), D the last quarter (disjoint from A), E empty and F every
// person; A holds 1 % repeated joins and 1,000 joins to persons that are not in the tree.
//
// For N = 200,000 and 2,000,000 (or the N given) it runs the four set operations over A, B,
// C and D (wall and processor time; then its two parts again, each timed alone: the id sets
// and the sort in member order), the persons-in-group
// listing of A on its worker thread, and a descendants rule from the first person, and
// prints each with its cost per member and the peak memory.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "database/ClsDatabase.h"
#include "platform/NsGeheugen.h"
#include "selection/ClsPersoonsbereik.h"
#include "selection/ClsThreadPersonenInGroep.h"
#include "selection/Selectieregels.h"
#include "selection/NsGroepbewerkingen.h"
#include "selection/NsGroepsledenvolgorde.h"
#include "util/ClsLog.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

ClsGroepRecord groep(ClsDatabase& db, const QString& naam, uint32_t van, uint32_t tot, uint32_t stap)
{
    ClsGroepRecord g;
    g.zetSoort(ClsGroepRecord::Samengesteld);
    g.NaamId = db.groepteksten.tekstId(naam, true);
    db.voegGroepToe(g);
    std::vector<ClsGroepJoinRecord> leden;
    for (uint32_t id = van; id < tot; id += stap)
        leden.emplace_back(id, Joinsoort::Persoon, g.Id, Joinsoort::Groep);
    if (!leden.empty())
        db.voegGroepLedenToe(leden);
    return g;
}

void bewerking(ClsDatabase& db, const char* naam, int32_t nummer, const std::vector<ClsGroepRecord>& groepen)
{
    const long voor = piekMiB();
    const double p0 = processortijd();
    Stopwatch klok;
    std::vector<uint32_t> personen;
    NsGroepbewerkingen::Bewerking(db, nummer, groepen, personen);
    const double s = klok.s();
    const double p = processortijd() - p0;
    // Its two parts again, each timed alone: the id sets (the persons in id order) and
    // the sort of that result in member order.
    std::vector<uint32_t> ids;
    Stopwatch idklok;
    NsGroepbewerkingen::Idset(db, nummer, groepen, ids);
    const double idsets = idklok.s();
    Stopwatch sorteerklok;
    NsGroepsledenvolgorde::SorteerIds(db, ids);
    const double sorteren = sorteerklok.s();
    if (ids != personen)
        std::printf("  (%s: the parts give another result)\n", naam);
    std::printf("  %-22s %9zu personen %7.3f s (processor %6.3f s; id-sets %6.3f s, volgorde %6.3f s) %6.0f ns/persoon"
                "   piek %5ld -> %5ld MB\n",
                naam, personen.size(), s, p, idsets, sorteren,
                personen.empty() ? 0.0 : s * 1e9 / double(personen.size()), voor, piekMiB());
    std::fflush(stdout);
}

int meet(uint32_t aantal)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"Groepen.kstf"_s);
    {
        ClsDatabase nieuw(pad, Directmodus);
        if (!nieuw.nieuweStamboom(QString()))
            return 1;
    }
    auto db = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
    if (!db->openStamboom(false))
        return 1;
    Nskestrum::OpenDatabase = db.get();
    Stopwatch bouwklok;
    bouw(*db, aantal);
    const uint32_t n = db->personen.aantal();
    const ClsGroepRecord a = groep(*db, u"A"_s, 1, n / 2 + 1, 1);
    const ClsGroepRecord b = groep(*db, u"B"_s, n / 4, 3 * n / 4, 1);
    const ClsGroepRecord c = groep(*db, u"C"_s, 3, n / 2 + 1, 3);
    const ClsGroepRecord d = groep(*db, u"D"_s, 3 * n / 4 + 1, n + 1, 1);
    const ClsGroepRecord e = groep(*db, u"E"_s, 0, 0, 1);
    const ClsGroepRecord f = groep(*db, u"F"_s, 1, n + 1, 1);
    std::vector<ClsGroepJoinRecord> extra;
    for (uint32_t id = 1; id <= n / 2; id += 100)
        extra.emplace_back(id, Joinsoort::Persoon, a.Id, Joinsoort::Groep);
    for (uint32_t i = 1; i <= 1000; ++i)
        extra.emplace_back(n + 1000 + i, Joinsoort::Persoon, a.Id, Joinsoort::Groep);
    db->groepkoppelingen.voegJoinparenToe(extra);
    std::printf("N = %u: opgebouwd in %.1f s (%u groepskoppelingen), piek %ld MB\n", n, bouwklok.s(),
                db->groepkoppelingen.aantal(), piekMiB());
    // The members that are not persons are logged once per listing; not part of the figures.
    ClsLog::Instantie().Sluit();
    const std::vector<ClsGroepRecord> vier{a, b, c, d};
    bewerking(*db, "vereniging A-D", NsGroepbewerkingen::Vereniging, vier);
    bewerking(*db, "doorsnede A-D", NsGroepbewerkingen::Doorsnede, vier);
    bewerking(*db, "precies een A-D", NsGroepbewerkingen::SymmetrischVerschil, vier);
    bewerking(*db, "complement A-D", NsGroepbewerkingen::Complement, vier);
    bewerking(*db, "doorsnede A,B", NsGroepbewerkingen::Doorsnede, {a, b});
    bewerking(*db, "vereniging E,F", NsGroepbewerkingen::Vereniging, {e, f});

    {
        const double p0 = processortijd();
        Stopwatch klok;
        ClsThreadPersonenInGroep lijst(a.Id);
        lijst.start();
        lijst.wachtOpEinde();
        const size_t leden = lijst.neemPersonenOver().size();
        const double s = klok.s();
        std::printf("  %-22s %9zu personen %7.3f s (processor %6.3f s) %6.0f ns/persoon   piek %5ld MB\n",
                    "personen in groep A", leden, s, processortijd() - p0, leden ? s * 1e9 / double(leden) : 0.0,
                    piekMiB());
    }
    {
        ClsPersoonsbereikVoortgang voortgang;
        ClsPersoonsbereik bereik(*db, voortgang);
        ClsConditiePersoon nageslacht;
        nageslacht.Samenstelling = 1u << ClsConditiePersoon::Nageslacht;
        SelectieResultaat resultaat;
        const double p0 = processortijd();
        Stopwatch klok;
        bereik.VoerPersoonconditieUit(1, nageslacht, resultaat);
        const double s = klok.s();
        std::printf("  %-22s %9zu personen %7.3f s (processor %6.3f s) %6.0f ns/persoon   piek %5ld MB\n",
                    "nageslacht persoon 1", resultaat.size(), s, processortijd() - p0,
                    resultaat.empty() ? 0.0 : s * 1e9 / double(resultaat.size()), piekMiB());
    }
    Nskestrum::OpenDatabase = nullptr;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Measured as the program runs: with its heap on large pages where the system has them.
    NsGeheugen::GroteBladzijdenBijStart(argv);
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    vervangDienst(&ClsDiensten::selectiediensten, &Selectieregels());
    if (argc > 1)
        return meet(uint32_t(std::strtoul(argv[1], nullptr, 10)));
    for (const uint32_t n : {200'000u, 2'000'000u})
        if (const int fout = meet(n))
            return fout;
    return 0;
}
