// Single commands on an open tree, each with the save after it, as a user makes them. Two
// trees of each size: one imported from a generated GEDCOM file (SynthetischeGedcom.h, the
// shape a user's tree has: relations, facts and places as the file gives them) and the
// synthetic tree of the other benches (SynthetischeStamboom.h). Each is written as a tree
// file and opened in direct mode as the program opens it (the open's wall and processor time
// and its peak memory), then each command runs 200 times, the first right after the open;
// the tree is then closed and opened again, and each command runs once more. Per command and
// per save: processor and wall time, bytes read (and of those, from the relation table) and
// written and flushes, counted through the file services, of the 1st and the 200th and of the
// first after the reopen: the journals grow with every command, and none of these may grow
// with them. Before the commands, the first save after the open, of the two texts they use.
// The commands: adding a person, linking a partner, changing a fact, deleting one, deleting
// 100 as a list and merging two persons as the merge window does. Then a long life on the
// reopened tree: the commands mixed, each with its save, the fold-ins of journals among the
// saves; per hundred commands and over the whole life the median, the 99th percentile and
// the slowest of the saves, and the most a save read: none of them may grow with the life.
//
//     bench_edits                 100,000 and 1,000,000 persons
//     bench_edits <N> ...         those sizes only
//     bench_edits gedcom <N>      the imported tree only
//     bench_edits synthetisch <N> the synthetic tree only
//     KESTRUM_BENCH_KEER=<k>      k commands of each kind instead of 200 (at most N / 400)
//     KESTRUM_BENCH_LEVEN=<k>     a life of k mixed commands instead of 1,000 (0: none)
//     KESTRUM_BENCH_LEZEN=<KB>    also the files each step read more than that of

#include "Benchhulp.h"
#include "GedcomStamboom.h"
#include "Stamboomstart.h"
#include "Telbestandsdiensten.h"

#include "checks/ClsSamenvoegen.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "platform/ClsBestandsdiensten.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsPersoonNieuw.h"
#include "util/Bestandsbewerkingen.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Telling {
    double wand = 0;
    double cpu = 0;
    uint64_t gelezen = 0;
    uint64_t geschreven = 0;
    int flushes = 0;
    uint64_t uitRelaties = 0;   // of the bytes read, those of the relation table
};

// The file name of the relation table, whose reads are printed apart.
QString relatiebestand;

Telling meet(const std::function<bool()>& doe, bool& gelukt, const std::string& wat = {})
{
    Telbestandsdiensten teller;
    const Stopwatch klok;
    const double c = processortijd();
    gelukt = doe() && gelukt;
    const Telling t{klok.s(), processortijd() - c, teller.gelezen, teller.geschreven, teller.flushes,
                    teller.gelezenUit.value(relatiebestand)};
    if (const int grens = qEnvironmentVariableIntValue("KESTRUM_BENCH_LEZEN"); grens > 0) {
        for (auto it = teller.gelezenUit.cbegin(); it != teller.gelezenUit.cend(); ++it)
            if (it.value() > uint64_t(grens) * 1000)
                std::printf("        %sgelezen %s: %.1f KB\n", wat.empty() ? "" : (wat + ": ").c_str(), qPrintable(it.key()),
                            double(it.value()) / 1e3);
    }
    return t;
}

void drukEen(const char* wat, const Telling& t)
{
    std::printf("      %-16s %7.2f ms processor %7.2f ms wand %8.1f KB gelezen (%7.1f KB relaties) %8.1f KB geschreven "
                "%3d flushes\n",
                wat, t.cpu * 1e3, t.wand * 1e3, double(t.gelezen) / 1e3, double(t.uitRelaties) / 1e3,
                double(t.geschreven) / 1e3, t.flushes);
}

void druk(const char* wat, const std::vector<Telling>& t, const Telling& naHeropenen)
{
    Telling som;
    for (const Telling& x : t) {
        som.wand += x.wand;
        som.cpu += x.cpu;
        som.gelezen += x.gelezen;
        som.geschreven += x.geschreven;
        som.flushes += x.flushes;
        som.uitRelaties += x.uitRelaties;
    }
    const double k = double(t.size());
    std::printf("    %s\n", wat);
    drukEen("1e", t.front());
    drukEen(t.size() == 200 ? "200e" : "laatste", t.back());
    std::printf("      %-16s %7.2f ms processor %7.2f ms wand %8.1f KB gelezen (%7.1f KB relaties) %8.1f KB geschreven "
                "%5.1f flushes\n",
                "gemiddeld", som.cpu * 1e3 / k, som.wand * 1e3 / k, double(som.gelezen) / 1e3 / k, double(som.uitRelaties) / 1e3 / k,
                double(som.geschreven) / 1e3 / k, double(som.flushes) / k);
    drukEen("na heropenen", naHeropenen);
}

// The value below which a share q of the sorted values lies (the nearest rank).
double kwantiel(std::vector<double> waarden, double q)
{
    if (waarden.empty())
        return 0;
    std::sort(waarden.begin(), waarden.end());
    const size_t rang = size_t(std::ceil(q * double(waarden.size())));
    return waarden[std::min(waarden.size() - 1, rang == 0 ? 0 : rang - 1)];
}

// The sizes of the tables' journals in the working folder (the tree file's own left out).
QHash<QString, uint64_t> journaalgroottes(const QString& map)
{
    QHash<QString, uint64_t> groottes;
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(map, u"*.journaal"_s))
        if (!item.isMap && !item.naam.endsWith(u".kstf.journaal"_s))
            groottes.insert(item.naam, item.grootte);
    return groottes;
}

// A journal that went or shrank was folded in.
bool ingevoegd(const QHash<QString, uint64_t>& voor, const QHash<QString, uint64_t>& na)
{
    for (auto it = voor.cbegin(); it != voor.cend(); ++it)
        if (na.value(it.key(), 0) < it.value())
            return true;
    return false;
}

struct Levensstap {
    Telling commando;
    Telling bewaring;
    bool invoeging = false;   // the save folded a journal in
};

void drukLeven(const char* wat, std::span<const Levensstap> stappen)
{
    std::vector<double> cpu, wand, commandocpu;
    double gelezen = 0;
    uint64_t geschreven = 0;
    int flushes = 0;
    int flushsom = 0;
    int invoegingen = 0;
    double invoegcpu = 0;
    for (const Levensstap& s : stappen) {
        cpu.push_back(s.bewaring.cpu * 1e3);
        wand.push_back(s.bewaring.wand * 1e3);
        commandocpu.push_back(s.commando.cpu * 1e3);
        gelezen = std::max(gelezen, double(s.bewaring.gelezen) / 1e3);
        geschreven += s.bewaring.geschreven;
        flushes = std::max(flushes, s.bewaring.flushes);
        flushsom += s.bewaring.flushes;
        if (s.invoeging) {
            ++invoegingen;
            invoegcpu = std::max(invoegcpu, s.bewaring.cpu * 1e3);
        }
    }
    const double k = double(stappen.size());
    std::printf("      %-10s bewaren %6.2f / %6.2f / %6.2f ms processor, %6.2f / %6.2f / %6.2f ms wand, hoogstens %8.1f KB "
                "gelezen, %7.1f KB geschreven, hoogstens %2d flushes (gemiddeld %5.2f); %2d invoegingen (traagste %6.2f ms); "
                "commando %6.2f / %6.2f / %6.2f ms\n",
                wat, kwantiel(cpu, 0.5), kwantiel(cpu, 0.99), kwantiel(cpu, 1), kwantiel(wand, 0.5), kwantiel(wand, 0.99),
                kwantiel(wand, 1), gelezen, double(geschreven) / 1e3 / k, flushes, double(flushsom) / k, invoegingen, invoegcpu,
                kwantiel(commandocpu, 0.5), kwantiel(commandocpu, 0.99), kwantiel(commandocpu, 1));
}

std::unique_ptr<ClsDatabase> open(const QString& pad)
{
    auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
    if (!db->openStamboom(false))
        return nullptr;
    Nskestrum::OpenDatabase = db.get();
    return db;
}

int bewerkingen(const QString& pad, uint32_t aantal, const char* soort, int keer)
{
    zetPiekTerug();
    const long voor = statusKiB("VmRSS");
    const Stopwatch openklok;
    const double opencpu = processortijd();
    std::unique_ptr<ClsDatabase> db = open(pad);
    if (!db) {
        std::printf("de stamboom kan niet geopend worden\n");
        return 1;
    }
    const uint32_t personen = db->personen.aantal();
    std::printf("  %s, N = %u (%u personen, %u relaties, %u feiten, %u koppelingen): openen %.3f s wand, %.3f s "
                "processor, piek %.0f MiB boven de %.0f MiB ervoor\n",
                soort, aantal, personen, db->relatieIndex.aantal(), db->feiten.aantal(), db->koppelingen.aantal(),
                openklok.s(), processortijd() - opencpu, double(statusKiB("VmHWM") - voor) / 1024.0, double(voor) / 1024.0);
    std::fflush(stdout);

    relatiebestand = BestandsnaamUitPad(db->relaties.bestandsnaam());
    bool gelukt = true;
    int32_t naam = 0;
    int32_t plaats = 0;
    // The first save after the open, of the two texts the commands use: what it costs beside
    // the little it has to write.
    {
        const Telling eerste = meet(
            [&] {
                naam = int32_t(db->voornamen.tekstId(u"Bewerkt"_s, true));
                plaats = int32_t(db->plaatsen.tekstId(u"Bewerktdorp"_s, true));
                return db->bewaarStamboom();
            },
            gelukt);
        std::printf("    eerste bewaren na het openen (twee teksten): %7.2f ms processor %7.2f ms wand %9.1f KB gelezen "
                    "%8.1f KB geschreven %3d flushes\n",
                    eerste.cpu * 1e3, eerste.wand * 1e3, double(eerste.gelezen) / 1e3, double(eerste.geschreven) / 1e3,
                    eerste.flushes);
    }
    // Persons spread over the tree, each used once.
    uint32_t volgende = 0;
    const auto kies = [&](auto&& past) {
        for (;;) {
            const ClsPersoonRecord p = db->personen[uint32_t(meng(++volgende) % db->personen.aantal())];
            if (past(p))
                return p;
        }
    };
    const auto bewaren = [&] { return db->bewaarStamboom(); };
    struct Commando {
        const char* naam;
        std::function<bool()> doe;
    };
    const std::vector<Commando> commandos = {
        {"toevoegen",
         [&] {
             ClsPersoonRecord p;
             p.AchternaamId = kies([](const ClsPersoonRecord&) { return true; }).AchternaamId;
             p.VoornaamId = naam;
             p.Geslacht = ClsPersoonRecord::Vrouw;
             return db->voegPersoonToe(p, false) != 0;
         }},
        {"partner koppelen",
         [&] {
             const ClsPersoonRecord man = kies([](const ClsPersoonRecord& p) {
                 return p.Geslacht == ClsPersoonRecord::Man && !p.vlag(ClsPersoonRecord::Partnerloos);
             });
             ClsPersoonNieuw verzoek;
             verzoek.actie = 1;
             verzoek.keuze = 5;
             verzoek.persoon = kies([](const ClsPersoonRecord& p) {
                 return p.Geslacht == ClsPersoonRecord::Vrouw && !p.vlag(ClsPersoonRecord::Partnerloos);
             });
             const uint32_t voor = db->koppelingen.aantal();
             db->maakRelatie(man, uint32_t(db->koppelingenVanPersoon(man.Id, NsKoppelingrollen::Partner, false).size()), verzoek, 2);
             return db->koppelingen.aantal() > voor;
         }},
        {"feit wijzigen",
         [&] {
             for (;;) {
                 const ClsPersoonRecord p = kies([](const ClsPersoonRecord&) { return true; });
                 std::vector<ClsFeitRecord> feiten = db->feitenVanPersoon(p.Id, Joinsoort::Persoon, -1, false);
                 if (feiten.empty())
                     continue;
                 feiten.front().PlaatsId = uint32_t(plaats);
                 return db->bewaarFeit(feiten.front());
             }
         }},
        {"persoon wijzigen",
         // A person's colour: the person table alone, one group in its journal.
         [&] {
             const ClsPersoonRecord oud = kies([](const ClsPersoonRecord&) { return true; });
             ClsPersoonRecord nieuw = oud;
             nieuw.Kleur = (oud.Kleur + 1) & 0xFFFFFF;
             return db->schrijfPersoon(oud, nieuw, false);
         }},
        {"een verwijderen",
         [&] { return db->verwijderPersoon(kies([](const ClsPersoonRecord&) { return true; })); }},
        {"100 als lijst",
         [&] {
             std::vector<ClsPersoonRecord> lijst;
             std::vector<uint32_t> ids;
             while (lijst.size() < 100) {
                 const ClsPersoonRecord p = kies([](const ClsPersoonRecord&) { return true; });
                 if (std::find(ids.begin(), ids.end(), p.Id) == ids.end()) {
                     ids.push_back(p.Id);
                     lijst.push_back(p);
                 }
             }
             const uint32_t voor = db->personen.aantal();
             return db->verwijderPersonenMetVoortgang(lijst) && db->personen.aantal() == voor - 100;
         }},
        {"samenvoegen",
         // Two persons of one sex, each with a partner, merged as the merge window applies
         // it: every tab confirmed with its default ticks, the second person deleted.
         [&] {
             const ClsPersoonRecord een
                 = kies([](const ClsPersoonRecord& p) { return !p.vlag(ClsPersoonRecord::Partnerloos); });
             const ClsPersoonRecord twee = kies([&](const ClsPersoonRecord& p) {
                 return p.Id != een.Id && p.Geslacht == een.Geslacht && !p.vlag(ClsPersoonRecord::Partnerloos);
             });
             const uint32_t voor = db->personen.aantal();
             ClsSamenvoegen m(*db);
             m.zetPersonen(een.Id, twee.Id);
             m.AllesVullen();
             for (int stap = 0; stap < AantalGridstappen; ++stap) {
                 if (m.TabZichtbaar(stap) && !m.Bevestig(stap).gelukt)
                     return false;
             }
             return m.VerwijderPersoon2() && db->personen.aantal() == voor - 1;
         }},
    };
    std::vector<std::vector<Telling>> commando(commandos.size());
    std::vector<std::vector<Telling>> bewaring(commandos.size());
    for (size_t c = 0; c < commandos.size(); ++c) {
        for (int i = 0; i < keer && gelukt; ++i) {
            const std::string wat = std::string(commandos[c].naam) + " " + std::to_string(i + 1);
            commando[c].push_back(meet(commandos[c].doe, gelukt, wat));
            bewaring[c].push_back(meet(bewaren, gelukt, wat + " bewaren"));
        }
        if (!gelukt) {
            std::printf("%s niet gelukt\n", commandos[c].naam);
            return 1;
        }
    }
    // Closed properly and opened again, as a user's next day begins: the journals the
    // commands grew come back with the tree file.
    db->sluitStamboom();
    db.reset();
    zetPiekTerug();
    const long voorHeropenen = statusKiB("VmRSS");
    const Stopwatch heropenklok;
    const double heropencpu = processortijd();
    db = open(pad);
    if (!db) {
        std::printf("de stamboom kan niet opnieuw geopend worden\n");
        return 1;
    }
    // The journals the commands grew are taken up: beside the fresh open, what they cost.
    std::printf("    opnieuw geopend in %.3f s wand, %.3f s processor, piek %.0f MiB boven de %.0f MiB ervoor\n",
                heropenklok.s(), processortijd() - heropencpu, double(statusKiB("VmHWM") - voorHeropenen) / 1024.0,
                double(voorHeropenen) / 1024.0);
    for (size_t c = 0; c < commandos.size(); ++c) {
        const Telling eerste = meet(commandos[c].doe, gelukt);
        const Telling eersteBewaring = meet(bewaren, gelukt);
        druk(commandos[c].naam, commando[c], eerste);
        druk("  en bewaren", bewaring[c], eersteBewaring);
        std::fflush(stdout);
        if (!gelukt) {
            std::printf("%s niet gelukt na heropenen\n", commandos[c].naam);
            return 1;
        }
    }
    // A long life of mixed commands on the reopened tree, each with its save.
    const int leven = qEnvironmentVariableIsSet("KESTRUM_BENCH_LEVEN") ? qEnvironmentVariableIntValue("KESTRUM_BENCH_LEVEN")
                                                                        : 1000;
    std::vector<Levensstap> stappen;
    stappen.reserve(size_t(std::max(leven, 0)));
    // Most commands add, link and change; a delete of 100 now and then.
    constexpr size_t Menging[] = {0, 1, 2, 0, 1, 2, 3, 5, 0, 2, 1, 4};
    for (int i = 0; i < leven; ++i) {
        const size_t c = Menging[meng(uint64_t(i) + 7) % std::size(Menging)];
        Levensstap stap;
        const std::string wat = "stap " + std::to_string(i + 1) + " " + commandos[c].naam;
        stap.commando = meet(commandos[c].doe, gelukt, wat);
        const QHash<QString, uint64_t> voor = journaalgroottes(db->werkMap);
        stap.bewaring = meet(bewaren, gelukt, wat + " bewaren");
        stap.invoeging = ingevoegd(voor, journaalgroottes(db->werkMap));
        if (!gelukt) {
            std::printf("%s niet gelukt in stap %d van het lange leven\n", commandos[c].naam, i + 1);
            // The tree's log says why; it goes with the temporary folder otherwise.
            QFile::copy(pad.chopped(5) + u".log"_s, u"bench_edits_fout.log"_s);
            return 1;
        }
        stappen.push_back(stap);
    }
    if (!stappen.empty()) {
        std::printf("    lang leven, %d gemengde bewerkingen elk met bewaren (mediaan / 99e percentiel / traagste):\n", leven);
        const std::span<const Levensstap> alle(stappen);
        for (size_t van = 0; van < alle.size(); van += 100) {
            const std::string wat = std::to_string(van + 1) + "-" + std::to_string(std::min(alle.size(), van + 100));
            drukLeven(wat.c_str(), alle.subspan(van, std::min<size_t>(100, alle.size() - van)));
        }
        drukLeven("alle", alle);
        const auto traagste = std::max_element(stappen.begin(), stappen.end(), [](const auto& a, const auto& b) {
            return a.bewaring.cpu < b.bewaring.cpu;
        });
        std::printf("      traagste bewaren: stap %zu%s\n", size_t(traagste - stappen.begin()) + 1,
                    traagste->invoeging ? " (met invoeging)" : "");
        drukEen("", traagste->bewaring);
    }
    std::fflush(stdout);
    db->sluitStamboom();
    Nskestrum::OpenDatabase = nullptr;
    return 0;
}

int draai(int argc, char** argv)
{
    const bool alleenGedcom = argc > 1 && std::string_view(argv[1]) == "gedcom";
    const bool alleenSynthetisch = argc > 1 && std::string_view(argv[1]) == "synthetisch";
    if (alleenGedcom || alleenSynthetisch) {
        --argc;
        ++argv;
    }
    const int keer = qEnvironmentVariableIntValue("KESTRUM_BENCH_KEER") > 0 ? qEnvironmentVariableIntValue("KESTRUM_BENCH_KEER")
                                                                             : 200;
    for (const uint32_t n : groottesUitArgumenten(argc, argv)) {
        // Each round deletes about 102 persons: the rounds leave at least three quarters of
        // the tree, so that a small tree is not emptied before the commands that need persons.
        const int rondes = std::min(keer, std::max(1, int(n / 400)));
        QTemporaryDir map;
        if (!alleenSynthetisch) {
            const QString ged = map.filePath(u"Bewerken.ged"_s);
            const QString uitGedcom = map.filePath(u"UitGedcom.kstf"_s);
            Stopwatch klok;
            if (!importeerSynthetischeGedcom(ged, uitGedcom, int(n), false)) {
                std::printf("de import van %u personen is niet gelukt\n", n);
                return 1;
            }
            std::printf("N = %u: stamboom uit GEDCOM gemaakt in %.1f s\n", n, klok.s());
            if (bewerkingen(uitGedcom, n, "uit GEDCOM", rondes) != 0)
                return 1;
            QFile::remove(uitGedcom);
        }
        if (alleenGedcom)
            continue;
        const QString synthetisch = map.filePath(u"Synthetisch.kstf"_s);
        if (!schrijfStamboom(synthetisch, n))
            return 1;
        if (bewerkingen(synthetisch, n, "synthetisch", rondes) != 0)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nseigenschappen::SetDefaults();
    return draaiMetFoutmelding(draai, argc, argv);
}
