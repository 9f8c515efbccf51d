// The first partner link of a new run on a tree imported from a generated GEDCOM file
// (SynthetischeGedcom.h) moments before. The import runs in this process; the tree is then
// opened by a new process of this program, as a user opens it the next time, which links a
// partner (drawing the run's first relation id) and saves, links a second partner and
// saves, and draws one more id alone. Per step: processor and wall time, bytes read and
// written, flushes. Then the same on the tree with its relations numbered from the clock,
// past the current second, as the import of an earlier version numbered them. The line
// before says how many relation ids of the tree lie past the current second: the ids a
// draw from the clock would have had to pass.
//
//     bench_relation_ids                 100,000 and 1,000,000 persons
//     bench_relation_ids <N> ...         those sizes
//     bench_relation_ids --run <tree>    the new run on a tree (started by the above)

#include "Benchhulp.h"
#include "GedcomStamboom.h"
#include "Telbestandsdiensten.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsPersoonNieuw.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// Numbers the tree's relations anew from the clock, past the current second, as the
// import of an earlier version did: the relation records, their index and the links.
bool nummerVanafDeKlok(const QString& pad)
{
    auto db = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
    if (!db->openStamboom(false))
        return false;
    const uint32_t basis = uint32_t(QDateTime::currentSecsSinceEpoch()) + 1000;
    const auto nieuw = [basis](uint32_t id) { return id == 0 ? 0 : basis + id; };
    for (uint32_t n = 0; n < db->relaties.aantal(); ++n) {
        ClsRelatieRecord r;
        if (db->relaties.leesRecord(r, n) != ClsDatarecordbestand::RecordLevend)
            continue;
        r.RelatieId = nieuw(r.RelatieId);
        if (!db->relaties.schrijfRecord(r, n, true))
            return false;
    }
    std::vector<ClsRelatieIndexRecord> index = db->relatieIndex.records();
    for (ClsRelatieIndexRecord& r : index)
        r.RelatieId = nieuw(r.RelatieId);
    std::vector<ClsKoppelingRecord> koppelingen = db->koppelingen.records();
    for (ClsKoppelingRecord& k : koppelingen)
        k.RelatieId = nieuw(k.RelatieId);
    if (!db->relatieIndex.voegJournaalIn() || !db->koppelingen.voegJournaalIn())
        return false;
    db->relatieIndex.vervangAlles(std::move(index));
    db->koppelingen.vervangAlles(std::move(koppelingen));
    const bool bewaard = db->bewaarStamboom();
    db->sluitStamboom();
    return bewaard;
}

struct Telling {
    double wand = 0;
    double cpu = 0;
    uint64_t gelezen = 0;
    uint64_t geschreven = 0;
    int flushes = 0;
};

Telling meet(const std::function<bool()>& doe, bool& gelukt)
{
    Telbestandsdiensten teller;
    const Klokken klokken;
    gelukt = doe() && gelukt;
    return {klokken.wand(), klokken.cpu(), teller.gelezen, teller.geschreven, teller.flushes};
}

void druk(const char* wat, const Telling& t)
{
    std::printf("    %-30s %8.3f ms processor %8.3f ms wand %9.1f KB gelezen %8.1f KB geschreven %3d flushes\n", wat,
                t.cpu * 1e3, t.wand * 1e3, double(t.gelezen) / 1e3, double(t.geschreven) / 1e3, t.flushes);
}

// The new run: opens the tree, links two partners, each with its save.
int nieuweRun(const QString& pad)
{
    auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
    if (!db->openStamboom(false)) {
        std::printf("de stamboom kan niet geopend worden\n");
        return 1;
    }
    Nskestrum::OpenDatabase = db.get();
    const uint32_t nu = uint32_t(QDateTime::currentSecsSinceEpoch());
    uint32_t voorbij = 0;
    for (const ClsRelatieIndexRecord& r : db->relatieIndex.records())
        voorbij += r.RelatieId > nu ? 1 : 0;
    std::printf("  %u personen, %u relaties, %u koppelingen; %u relatienummers voorbij de huidige seconde\n",
                db->personen.aantal(), db->relatieIndex.aantal(), db->koppelingen.aantal(), voorbij);

    uint32_t volgende = 0;
    const auto kies = [&](uint8_t geslacht) {
        for (;;) {
            const ClsPersoonRecord p = db->personen[uint32_t(meng(++volgende) % db->personen.aantal())];
            if (p.Geslacht == geslacht && !p.vlag(ClsPersoonRecord::Partnerloos))
                return p;
        }
    };
    const auto koppel = [&] {
        const ClsPersoonRecord man = kies(ClsPersoonRecord::Man);
        ClsPersoonNieuw verzoek;
        verzoek.actie = 1;
        verzoek.keuze = 5;
        verzoek.persoon = kies(ClsPersoonRecord::Vrouw);
        const uint32_t voor = db->koppelingen.aantal();
        db->maakRelatie(man, uint32_t(db->koppelingenVanPersoon(man.Id, NsKoppelingrollen::Partner, false).size()),
                        verzoek, 2);
        return db->koppelingen.aantal() > voor;
    };
    const auto bewaar = [&] { return db->bewaarStamboom(); };
    bool gelukt = true;
    // The first link draws the run's first relation id.
    druk("eerste partner koppelen", meet(koppel, gelukt));
    druk("  en bewaren", meet(bewaar, gelukt));
    druk("tweede partner koppelen", meet(koppel, gelukt));
    druk("  en bewaren", meet(bewaar, gelukt));
    druk("een relatienummer daarna", meet([&] { return db->nieuwRelatieRecord() != 0; }, gelukt));
    std::fflush(stdout);
    db->sluitStamboom();
    Nskestrum::OpenDatabase = nullptr;
    if (!gelukt)
        std::printf("het koppelen is niet gelukt\n");
    return gelukt ? 0 : 1;
}

int draai(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "--run")
        return nieuweRun(QString::fromLocal8Bit(argv[2]));
    for (const uint32_t n : groottesUitArgumenten(argc, argv)) {
        QTemporaryDir map;
        const QString pad = map.filePath(u"Relaties.kstf"_s);
        const Klokken klokken;
        if (!importeerSynthetischeGedcom(pad + u".ged"_s, pad, int(n), true)) {
            std::printf("de import van %u personen is niet gelukt\n", n);
            return 1;
        }
        std::printf("N = %u: stamboom uit GEDCOM gemaakt in %.1f s wand, %.1f s processor\n", n, klokken.wand(),
                    klokken.cpu());
        // As imported, and as an earlier version's import numbered it.
        for (const bool klok : {false, true}) {
            if (klok && !nummerVanafDeKlok(pad)) {
                std::printf("de relaties konden niet opnieuw genummerd worden\n");
                return 1;
            }
            std::printf(klok ? "  relaties genummerd vanaf de klok:\n" : "  relaties genummerd door de import:\n");
            std::fflush(stdout);
            QProcess run;
            run.setProcessChannelMode(QProcess::ForwardedChannels);
            run.start(QCoreApplication::applicationFilePath(), {u"--run"_s, pad});
            if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
                std::printf("de nieuwe run is niet gelukt\n");
                return 1;
            }
        }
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
