// Saving a tree after edits, and the fixed cost of a new tree.
//
//     bench_store_save              trees of 100,000 and 1,000,000 persons; imports of 1,000
//                                   and 10,000 persons into a new tree
//     bench_store_save <N>          a tree of N persons only
//     bench_store_save personen <N> persons added and deleted in a tree of N persons only
//     bench_store_save samenvoegen <N> two persons merged in a tree of N persons only
//     bench_store_save verwijderen <N> persons deleted one at a time and as a list, in a tree of
//                                   N persons only
//     bench_store_save blok <N>     a command of 10,000 edits in a tree of N persons only
//     bench_store_save tekstlijst <N> a place renamed that 10,000 persons use, in a tree of N
//                                   persons only
//     bench_store_save tussenvoegsels <N> the prefixes of a tree of N persons converted
//     bench_store_save generatievolgorde <N> single edits and an addition in a tree of N persons
//                                   whose person list is sorted by the generation column
//
// The synthetic tree (SynthetischeStamboom.h: every structure the tables hold) is written
// as a tree file and opened as the program opens it. Then 1, 100 and 10,000 persons are
// edited in a session of their own and the tree saved: a changed first name or call name
// (a record changed in place) and every tenth a note of its own (a text table grows); then
// the same with a new person for every hundred edited (the person tables and their indexes
// grow), so that the save meets records that change in place, tables that grow and indexes
// that shift. For each: wall and processor
// time of the save, bytes written and flushes, and the whole save (a pack into a new file)
// beside it. The import of a synthetic GEDCOM file into a new tree runs as the import
// dialog runs it (a new tree opened in memory, its tables written at the end and the tree
// saved once): wall time, flushes, opens and file look-ups, at two sizes ten times apart.
// Last, a command that edits 10,000 persons in direct mode (the edits above), each edit
// durable on its own and then as one block made durable at its end: wall and processor
// time of the command, bytes written and flushes, at both sizes. And a text-list command
// that rewrites 10,000 persons: a place they were born in renamed onto a new form (they
// move to a new text, the old one goes), as the command runs (one block) and, beside it,
// with the tree held in memory mode around it and every table written at its end. Last,
// the conversion of the prefixes that every fourth person carries in the surname.

#include "Benchhulp.h"
#include "Telbestandsdiensten.h"
#include "Stamboomstart.h"
#include "SynthetischeGedcom.h"

#include "checks/ClsSamenvoegen.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/NsGedcomBestand.h"
#include "media/NsTekstverwijzingen.h"
#include "platform/ClsBestandsdiensten.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nseigenschappen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nskestrum.h"
#include "util/Tekstbestand.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <ctime>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The tree file opened in direct mode as the open tree, as the program opens it; nothing
// when it does not open.
std::unique_ptr<ClsDatabase> openDirect(const QString& pad)
{
    auto db = std::make_unique<ClsDatabase>(pad, Directmodus);
    if (!db->openStamboom(false))
        return nullptr;
    Nskestrum::OpenDatabase = db.get();
    return db;
}

// Edits aantal persons spread over the tree, as described above.
void bewerk(ClsDatabase& db, uint32_t aantal, bool toevoegen)
{
    const uint32_t personen = db.personen.aantal();
    const uint32_t stap = std::max<uint32_t>(1, personen / aantal);
    const int32_t naam = int32_t(db.voornamen.tekstId(u"Bewerkt"_s, true));
    for (uint32_t i = 0; i < aantal; ++i) {
        const uint32_t index = (i * stap + 13) % personen;
        // One record, not a copy of the whole list per edit.
        const ClsPersoonRecord oud = db.personen[index];
        ClsPersoonRecord nieuw = oud;
        if (i % 2)
            nieuw.RoepnaamId = naam;
        else
            nieuw.VoornaamId = naam;
        if (i % 10 == 0)
            nieuw.NotitieIdPersoon = int32_t(db.notities.tekstId(u"Nagezocht in het archief, stuk "_s + QString::number(i), true));
        db.schrijfPersoon(oud, nieuw, true);
        if (toevoegen && i % 100 == 0) {
            ClsPersoonRecord p;
            p.AchternaamId = oud.AchternaamId;
            p.VoornaamId = naam;
            p.Geslacht = ClsPersoonRecord::Vrouw;
            db.voegPersoonToe(p, false);
        }
    }
}

int bewaarNaBewerkingen(uint32_t aantal)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"Bewaren.kstf"_s);
    if (!schrijfStamboom(pad, aantal))
        return 1;
    const double mb = double(QFileInfo(pad).size()) / 1e6;
    // Edits alone, then edits with a person added for every hundred.
    for (const auto& [bewerkt, toevoegen] : {std::pair{1u, false}, {100u, false}, {10'000u, false}, {100u, true},
                                             {10'000u, true}}) {
        auto db = openDirect(pad);
        if (!db)
            return 1;
        // The edits themselves: each a write in direct mode, as the person window makes it.
        const Stopwatch bewerkklok;
        bewerk(*db, bewerkt, toevoegen);
        const double bewerken = bewerkklok.s();
        double wand = 0, cpu = 0;
        uint64_t bytes = 0;
        uint64_t boombytes = 0;
        int flushes = 0;
        {
            Telbestandsdiensten teller;
            const Stopwatch klok;
            const double c = processortijd();
            if (!db->bewaarStamboom())
                return 1;
            wand = klok.s();
            cpu = processortijd() - c;
            bytes = teller.geschreven;
            boombytes = teller.naarBoom;
            flushes = teller.flushes;
        }
        // The whole save of the same tree beside it: a pack into a new file.
        double heel = 0;
        uint64_t heelBytes = 0;
        {
            Telbestandsdiensten teller;
            const Stopwatch klok;
            if (!db->pakStamboomIn(map.filePath(u"Heel.kstf"_s)))
                return 1;
            heel = klok.s();
            heelBytes = teller.geschreven;
        }
        QFile::remove(map.filePath(u"Heel.kstf"_s));
        std::printf("  N = %7u, %5u bewerkt%s: bewaren %.3f s wand, %.3f s processor, %9.1f KB geschreven (%9.1f KB "
                    "in het stamboombestand), %2d flushes, %.2f us/bewerkte persoon; heel %.3f s, %.1f MB (boom %.1f MB); "
                    "bewerken %.1f us per persoon\n",
                    aantal, bewerkt, toevoegen ? " (+1%)" : "      ", wand, cpu, double(bytes) / 1e3,
                    double(boombytes) / 1e3, flushes, wand * 1e6 / bewerkt, heel, double(heelBytes) / 1e6, mb,
                    bewerken * 1e6 / bewerkt);
        std::fflush(stdout);
        db->sluitStamboom();
        Nskestrum::OpenDatabase = nullptr;
    }
    return 0;
}

// Persons added and deleted, each through the person window's calls, then one save: what
// the save writes beside the tree's size. An added person is a child of a person spread
// over the tree, with that one's surname (which many share) and a note; a deleted one is a person spread over the tree with their
// links, facts and media links. Each case starts from the tree as the previous save left it.
int bewaarNaToevoegenEnVerwijderen(uint32_t aantal)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"Personen.kstf"_s);
    if (!schrijfStamboom(pad, aantal))
        return 1;
    const uint64_t boomgrootte = uint64_t(QFileInfo(pad).size());
    for (const bool toevoegen : {true, false}) {
        for (const uint32_t n : {1u, 100u}) {
            auto db = openDirect(pad);
            if (!db)
                return 1;
            const uint32_t personen = db->personen.aantal();
            const uint32_t stap = std::max<uint32_t>(1, personen / n);
            const int32_t naam = int32_t(db->voornamen.tekstId(u"Nieuw"_s, true));
            // What the edits write themselves (journals, tables written whole) counts too.
            Telbestandsdiensten bijBewerken;
            const Stopwatch bewerkklok;
            for (uint32_t i = 0; i < n; ++i) {
                const uint32_t index = (i * stap + 17) % personen;
                const ClsPersoonRecord bestaand = db->personen[index];
                if (toevoegen) {
                    ClsPersoonRecord p;
                    p.AchternaamId = bestaand.AchternaamId;
                    p.VoornaamId = naam;
                    p.Geslacht = ClsPersoonRecord::Man;
                    p.NotitieIdPersoon = int32_t(db->notities.tekstId(u"Toegevoegd "_s + QString::number(i), true));
                    const uint32_t id = db->voegPersoonToe(p, false);
                    ClsKoppelingRecord ouder;
                    ouder.Persoon1Id = id;
                    ouder.Persoon2Id = bestaand.Id;
                    ouder.KoppelingRol = 2;
                    db->voegKoppelingToe(ouder, false, false, true);
                } else if (!db->verwijderPersoon(bestaand)) {
                    std::printf("persoon %u kan niet verwijderd worden\n", bestaand.Id);
                    return 1;
                }
            }
            const double bewerkwand = bewerkklok.s();
            Telbestandsdiensten teller;
            const Stopwatch klok;
            const double c = processortijd();
            if (!db->bewaarStamboom())
                return 1;
            const double wand = klok.s();
            const double cpu = processortijd() - c;
            std::printf("  N = %7u, %3u personen %s: %.3f s en %9.1f KB geschreven bij het bewerken; bewaren %.3f s wand, "
                        "%.3f s processor, %9.1f KB geschreven (%9.1f KB in het stamboombestand, %.3f %% ervan), %2d flushes\n",
                        aantal, n, toevoegen ? "toegevoegd " : "verwijderd", bewerkwand,
                        double(bijBewerken.geschreven - teller.geschreven) / 1e3, wand, cpu, double(teller.geschreven) / 1e3,
                        double(teller.naarBoom) / 1e3, 100.0 * double(teller.naarBoom) / double(boomgrootte),
                        teller.flushes);
            std::fflush(stdout);
            db->sluitStamboom();
            Nskestrum::OpenDatabase = nullptr;
        }
    }
    return 0;
}

// Persons deleted as the program deletes them, each case from the tree file as written:
// 1 and 100 persons one command each (verwijderPersoon, as the person menu deletes one),
// and 1, 100 and 10,000 as one command ("Geselecteerde personen verwijderen uit stamboom").
// Wall and processor time a person, bytes written and flushes of the commands themselves.
int verwijderen(uint32_t aantal)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"Verwijderen.kstf"_s);
    if (!schrijfStamboom(pad, aantal))
        return 1;
    for (const auto& [n, alsLijst] : {std::pair{1u, false}, {100u, false}, {1u, true}, {100u, true}, {10'000u, true}}) {
        auto db = openDirect(pad);
        if (!db)
            return 1;
        const uint32_t personen = db->personen.aantal();
        const uint32_t stap = std::max<uint32_t>(1, personen / n);
        std::vector<ClsPersoonRecord> lijst;
        QSet<uint32_t> gekozen;
        for (uint32_t i = 0; i < n; ++i) {
            const ClsPersoonRecord p = db->personen[(i * stap + 17) % personen];
            if (!gekozen.contains(p.Id)) {
                gekozen.insert(p.Id);
                lijst.push_back(p);
            }
        }
        Telbestandsdiensten teller;
        const Stopwatch klok;
        const double c = processortijd();
        if (alsLijst) {
            db->verwijderPersonenMetVoortgang(lijst);
        } else {
            for (const ClsPersoonRecord& p : lijst) {
                if (!db->verwijderPersoon(p)) {
                    std::printf("persoon %u kan niet verwijderd worden\n", p.Id);
                    return 1;
                }
            }
        }
        const double wand = klok.s();
        const double cpu = processortijd() - c;
        if (db->personen.aantal() != personen - lijst.size()) {
            std::printf("niet alle personen verwijderd\n");
            return 1;
        }
        const auto k = double(lijst.size());
        std::printf("  N = %7u, %5zu personen %s: %.3f s wand, %.3f s processor; per persoon %.3f ms wand, %.3f ms "
                    "processor, %.1f KB geschreven, %.1f KB gelezen, %.2f flushes; samen %.1f KB geschreven, %.1f KB "
                    "gelezen waarvan %.1f KB relaties, %d flushes\n",
                    aantal, lijst.size(), alsLijst ? "als lijst  " : "elk apart  ", wand, cpu, wand * 1e3 / k,
                    cpu * 1e3 / k, double(teller.geschreven) / 1e3 / k, double(teller.gelezen) / 1e3 / k,
                    double(teller.flushes) / k, double(teller.geschreven) / 1e3, double(teller.gelezen) / 1e3,
                    double(teller.gelezenUit.value(BestandsnaamUitPad(db->relaties.bestandsnaam()))) / 1e3,
                    teller.flushes);
        std::fflush(stdout);
        db->sluitStamboom();
        Nskestrum::OpenDatabase = nullptr;
    }
    return 0;
}

// A merge as the merge window applies it: every tab of two persons that share a surname,
// each with parents, partners and children, confirmed with its default ticks, the second
// person deleted, the tree saved. Wall time, bytes written and flushes of each part.
int samenvoegen(uint32_t aantal)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"Samenvoegen.kstf"_s);
    if (!schrijfStamboom(pad, aantal))
        return 1;
    const uint64_t boomgrootte = uint64_t(QFileInfo(pad).size());
    auto db = openDirect(pad);
    if (!db)
        return 1;
    // Two persons a third into the tree with the most links among a few neighbours.
    const auto metVeelKoppelingen = [&](uint32_t van) {
        uint32_t beste = 0;
        size_t meeste = 0;
        for (uint32_t i = van; i < van + 200 && i < db->personen.aantal(); ++i) {
            const uint32_t id = db->personen[i].Id;
            const size_t n = db->koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(id)).size();
            if (n > meeste) {
                meeste = n;
                beste = id;
            }
        }
        return beste;
    };
    const uint32_t een = metVeelKoppelingen(db->personen.aantal() / 3);
    const uint32_t twee = metVeelKoppelingen(db->personen.aantal() / 3 + 500);
    const size_t koppelingen = db->koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(een)).size()
        + db->koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(twee)).size();
    ClsSamenvoegen m(*db);
    m.zetPersonen(een, twee);
    m.AllesVullen();
    struct Deel {
        const char* naam;
        double wand = 0;
        double cpu = 0;
        uint64_t bytes = 0;
        int flushes = 0;
        uint64_t gelezen = 0;
        uint64_t uitRelaties = 0;
    };
    std::vector<Deel> delen;
    std::vector<double> stappen;
    const QString relatiebestand = BestandsnaamUitPad(db->relaties.bestandsnaam());
    const auto meet = [&](const char* naam, auto&& doe) {
        Telbestandsdiensten teller;
        const Stopwatch klok;
        const double c = processortijd();
        const bool gelukt = doe();
        delen.push_back({naam, klok.s(), processortijd() - c, teller.geschreven, teller.flushes, teller.gelezen,
                         teller.gelezenUit.value(relatiebestand)});
        return gelukt;
    };
    if (!meet("toepassen", [&] {
            for (int stap = 0; stap < AantalGridstappen; ++stap) {
                const Stopwatch stapklok;
                if (m.TabZichtbaar(stap) && !m.Bevestig(stap).gelukt)
                    return false;
                stappen.push_back(stapklok.s());
            }
            return true;
        })
        || !meet("verwijderen", [&] { return m.VerwijderPersoon2(); })
        || !meet("bewaren", [&] { return db->bewaarStamboom(); })) {
        std::printf("samenvoegen van %u en %u niet gelukt\n", een, twee);
        return 1;
    }
    double wand = 0;
    double cpu = 0;
    uint64_t bytes = 0;
    int flushes = 0;
    uint64_t gelezen = 0;
    uint64_t uitRelaties = 0;
    std::printf("  N = %7u, %zu koppelingen van de twee personen:", aantal, koppelingen);
    for (const Deel& d : delen) {
        std::printf(" %s %.3f s (%.3f s processor, %.1f KB, %d flushes, %.1f KB gelezen waarvan %.1f KB relaties);",
                    d.naam, d.wand, d.cpu, double(d.bytes) / 1e3, d.flushes, double(d.gelezen) / 1e3,
                    double(d.uitRelaties) / 1e3);
        wand += d.wand;
        cpu += d.cpu;
        bytes += d.bytes;
        flushes += d.flushes;
        gelezen += d.gelezen;
        uitRelaties += d.uitRelaties;
    }
    std::printf(" tabbladen");
    for (const double t : stappen)
        std::printf(" %.3f", t);
    std::printf(" s;");
    std::printf(" samen %.3f s wand, %.3f s processor, %.1f KB (%.4f %% van de boom), %d flushes, %.1f KB gelezen waarvan "
                "%.1f KB relaties\n",
                wand, cpu, double(bytes) / 1e3, 100.0 * double(bytes) / double(boomgrootte), flushes,
                double(gelezen) / 1e3, double(uitRelaties) / 1e3);
    std::fflush(stdout);
    db->sluitStamboom();
    Nskestrum::OpenDatabase = nullptr;
    return 0;
}

// The import dialog's way into a new tree: made, opened in memory, its working files
// written without flushes, the tables written at the end and the tree saved once.
int nieuweStamboom(int personen)
{
    QTemporaryDir map;
    const QString ged = map.filePath(u"nieuw.ged"_s);
    {
        const QByteArray tekst = synthetischegedcom::maakGedcom(personen);
        QFile f(ged);
        if (!f.open(QIODevice::WriteOnly) || f.write(tekst) != tekst.size())
            return 1;
    }
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    QString tekst = NsGedcomBestand::LeesTekst(ged, lengte, codering);
    const QString pad = map.filePath(u"Nieuw.kstf"_s);
    Telbestandsdiensten teller;
    const Stopwatch klok;
    const double c = processortijd();
    {
        ClsDatabase nieuw(pad, Directmodus);
        if (!nieuw.nieuweStamboom(QString())) {
            std::printf("de stamboom kan niet gemaakt worden\n");
            return 1;
        }
    }
    auto db = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
    if (!db->openStamboom(false) || !db->stelVastleggenUit()) {
        std::printf("de stamboom kan niet geopend worden\n");
        return 1;
    }
    const double gemaakt = klok.s();
    const int flushesGemaakt = teller.flushes;
    ClsGedcom import({}, {}, {});
    import.SetImportParameters(std::move(tekst), int32_t(codering));
    import.ConvertName = false;
    import.ConvertPrefix = true;
    Nskestrum::OpenDatabase = db.get();
    import.Execute();
    const bool bewaard = db->zetBulkModus(Directmodus, true) && db->bewaarStamboom();
    const double wand = klok.s();
    const double cpu = processortijd() - c;
    db->sluitStamboom();
    Nskestrum::OpenDatabase = nullptr;
    if (!bewaard) {
        std::printf("de stamboom kan niet bewaard worden\n");
        return 1;
    }
    std::printf("  import van %6d personen in een nieuwe stamboom: %.3f s wand, %.3f s processor (%.1f us/persoon); "
                "nieuwe stamboom %.3f s; %d flushes (%d bij het maken), %d keer geopend, %d keer opgezocht\n",
                personen, wand, cpu, wand * 1e6 / personen, gemaakt, teller.flushes, flushesGemaakt, teller.openen,
                teller.opzoeken);
    std::fflush(stdout);
    return 0;
}

// A command of 10,000 edits in direct mode, without and with a block around it.
int blok(uint32_t aantal)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"Blok.kstf"_s);
    if (!schrijfStamboom(pad, aantal))
        return 1;
    constexpr uint32_t Bewerkt = 10'000;
    for (const bool metBlok : {false, true}) {
        auto db = openDirect(pad);
        if (!db)
            return 1;
        Telbestandsdiensten teller;
        const Stopwatch klok;
        const double c = processortijd();
        {
            std::optional<ClsBewerkingsblok> b;
            if (metBlok)
                b.emplace(*db);
            bewerk(*db, Bewerkt, false);
            if (b && !b->voltooi())
                return 1;
        }
        const double wand = klok.s();
        const double cpu = processortijd() - c;
        std::printf("  N = %7u, %u bewerkt %s: %.3f s wand, %.3f s processor, %9.1f KB geschreven, %5d flushes, "
                    "%.2f us/bewerkte persoon\n",
                    aantal, Bewerkt, metBlok ? "in een blok  " : "elk apart    ", wand, cpu, double(teller.geschreven) / 1e3,
                    teller.flushes, wand * 1e6 / Bewerkt);
        if (metBlok) {
            // What the block itself costs: one without edits.
            Telbestandsdiensten leeg;
            const Stopwatch k;
            const double c2 = processortijd();
            if (!ClsBewerkingsblok(*db).voltooi())
                return 1;
            std::printf("  N = %7u, leeg blok: %.3f s wand, %.3f s processor, %.1f KB geschreven, %d flushes\n", aantal,
                        k.s(), processortijd() - c2, double(leeg.geschreven) / 1e3, leeg.flushes);
        }
        std::fflush(stdout);
        // The session ends without its save: the next one starts from the tree file again.
        db->sluitStamboom();
        Nskestrum::OpenDatabase = nullptr;
    }
    return 0;
}

// A place that 10,000 persons spread over the tree were born in, renamed onto a new form,
// with and without the tree held in memory mode around the command.
int tekstlijst(uint32_t aantal)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"Tekstlijst.kstf"_s);
    if (!schrijfStamboom(pad, aantal))
        return 1;
    constexpr uint32_t Geraakt = 10'000;
    {
        auto db = openDirect(pad);
        if (!db)
            return 1;
        ClsBewerkingsblok b(*db);
        const int32_t plaats = int32_t(db->plaatsen.tekstId(u"Samenvoegdorp"_s, true));
        const uint32_t personen = db->personen.aantal();
        const uint32_t stap = std::max<uint32_t>(1, personen / Geraakt);
        // Ids first: each write moves the person in the list.
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < Geraakt; ++i)
            ids.push_back(db->personen[(i * stap + 7) % personen].Id);
        for (const uint32_t id : ids) {
            const ClsPersoonRecord oud = db->kopieerPersoon(id);
            ClsPersoonRecord nieuw = oud;
            nieuw.PlaatsIdGeboorte = plaats;
            db->schrijfPersoon(oud, nieuw, false);
        }
        if (!b.voltooi() || !db->bewaarStamboom())
            return 1;
        db->sluitStamboom();
        Nskestrum::OpenDatabase = nullptr;
    }
    for (const bool inGeheugen : {false, true}) {
        auto db = openDirect(pad);
        if (!db)
            return 1;
        const uint32_t oud = db->plaatsen.vindTekst(u"Samenvoegdorp"_s);
        Telbestandsdiensten teller;
        const Stopwatch klok;
        const double c = processortijd();
        QString fout;
        bool gelukt = !inGeheugen || db->zetBulkModus(Geheugenmodus, true);
        gelukt = gelukt
            && NsTekstverwijzingen::TekstWijzigen(*db, 39, oud, u"Samenvoegstad"_s, fout)
                == NsTekstverwijzingen::Wijziging::Samengevoegd;
        gelukt = (!inGeheugen || db->zetBulkModus(Directmodus, true)) && gelukt;
        const double wand = klok.s();
        const double cpu = processortijd() - c;
        if (!gelukt) {
            std::printf("hernoemen niet gelukt: %s\n", qPrintable(fout));
            return 1;
        }
        const uint32_t nieuw = db->plaatsen.vindTekst(u"Samenvoegstad"_s);
        uint32_t geraakt = 0;
        db->personen.voorElk([&](const ClsPersoonRecord& p) { geraakt += uint32_t(p.PlaatsIdGeboorte) == nieuw; });
        std::printf("  N = %7u, plaats van %u personen hernoemd %s: %.3f s wand, %.3f s processor, %9.1f KB geschreven, "
                    "%3d flushes, %.2f us/geraakte persoon\n",
                    aantal, geraakt, inGeheugen ? "in geheugenmodus" : "in een blok     ", wand, cpu,
                    double(teller.geschreven) / 1e3, teller.flushes, wand * 1e6 / std::max<uint32_t>(1, geraakt));
        std::fflush(stdout);
        db->sluitStamboom();
        Nskestrum::OpenDatabase = nullptr;
    }
    return 0;
}

// The prefixes of a tree converted as the menu command does it (one block), in direct
// mode: every fourth person that has no prefix carries one in the surname ("de ...").
int tussenvoegsels(uint32_t aantal)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"Tussenvoegsels.kstf"_s);
    if (!schrijfStamboom(pad, aantal))
        return 1;
    {
        auto db = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
        if (!db->openStamboom(false))
            return 1;
        Nskestrum::OpenDatabase = db.get();
        std::unordered_map<int32_t, int32_t> metVoorvoegsel;
        db->personen.voorElk([&](const ClsPersoonRecord& p) {
            if (p.AchternaamId != 0 && !metVoorvoegsel.contains(p.AchternaamId))
                metVoorvoegsel[p.AchternaamId] = 0;
        });
        for (auto& [id, nieuw] : metVoorvoegsel)
            nieuw = int32_t(db->achternamen.tekstId(u"de "_s + db->achternamen.geefTekst(uint32_t(id)), true));
        db->personen.wijzigAllesInGeheugen([&](ClsPersoonRecord& p) {
            if (p.Id % 4 != 1 || p.TussenvoegselId != 0 || p.AchternaamId == 0)
                return false;
            p.AchternaamId = metVoorvoegsel[p.AchternaamId];
            return true;
        });
        db->sorteerPersonen();
        if (!db->zetBulkModus(Directmodus, true) || !db->bewaarStamboom())
            return 1;
        db->sluitStamboom();
        Nskestrum::OpenDatabase = nullptr;
    }
    auto db = openDirect(pad);
    if (!db)
        return 1;
    uint32_t voor = 0;
    db->personen.voorElk([&](const ClsPersoonRecord& p) { voor += p.TussenvoegselId != 0; });
    Telbestandsdiensten teller;
    const Stopwatch klok;
    const double c = processortijd();
    db->converteerTussenvoegsels();
    const double wand = klok.s();
    const double cpu = processortijd() - c;
    uint32_t na = 0;
    db->personen.voorElk([&](const ClsPersoonRecord& p) { na += p.TussenvoegselId != 0; });
    std::printf("  N = %7u, %u tussenvoegsels geconverteerd: %.3f s wand, %.3f s processor, %9.1f KB geschreven, "
                "%3d flushes, %.2f us/persoon\n",
                aantal, na - voor, wand, cpu, double(teller.geschreven) / 1e3, teller.flushes, wand * 1e6 / aantal);
    std::fflush(stdout);
    db->sluitStamboom();
    Nskestrum::OpenDatabase = nullptr;
    return 0;
}

// Single edits of a person and an addition, in direct mode, with the person list sorted by
// the generation column first: what one edit costs when the order reads the links.
int generatievolgorde(uint32_t aantal)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"Generaties.kstf"_s);
    if (!schrijfStamboom(pad, aantal))
        return 1;
    auto db = openDirect(pad);
    if (!db)
        return 1;
    const auto oudeSortering = Nsprogrammasettings::PersonsListColumnSort;
    Nsprogrammasettings::PersonsListColumnSort.fill(0);
    Nsprogrammasettings::PersonsListColumnSort[0] = 18;   // the generation column
    Nsprogrammasettings::PersonsListColumnSort[1] = 3;
    Stopwatch klok;
    db->sorteerPersonen();
    const double sorteren = klok.s();
    constexpr int Bewerkingen = 5;
    klok = Stopwatch();
    double cpu = processortijd();
    for (int i = 0; i < Bewerkingen; ++i) {
        const ClsPersoonRecord oud = db->kopieerPersoon(uint32_t(1 + i * (aantal / Bewerkingen)));
        ClsPersoonRecord nieuw = oud;
        nieuw.RoepnaamId = nieuw.VoornaamId;
        nieuw.LengteBijGeboorte = oud.LengteBijGeboorte + 1;
        if (!db->schrijfPersoon(oud, nieuw, true))
            return 1;
    }
    const double bewerking = klok.s() / Bewerkingen;
    const double bewerkingCpu = (processortijd() - cpu) / Bewerkingen;
    klok = Stopwatch();
    cpu = processortijd();
    ClsPersoonRecord nieuw;
    nieuw.VoornaamId = int32_t(db->voornamen.tekstId(u"Nieuw"_s, true));
    if (db->voegPersoonToe(nieuw, false) == 0)
        return 1;
    const double toevoegen = klok.s();
    const double toevoegenCpu = processortijd() - cpu;
    std::printf("  N = %7u, gesorteerd op generatie in %.3f s; een bewerking: %.3f ms wand, %.3f ms processor; "
                "een toevoeging: %.3f s wand, %.3f s processor\n",
                aantal, sorteren, bewerking * 1e3, bewerkingCpu * 1e3, toevoegen, toevoegenCpu);
    std::fflush(stdout);
    Nsprogrammasettings::PersonsListColumnSort = oudeSortering;
    db->sluitStamboom();
    Nskestrum::OpenDatabase = nullptr;
    return 0;
}

int draai(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nseigenschappen::SetDefaults();
    if (argc > 2 && std::string_view(argv[1]) == "personen")
        return bewaarNaToevoegenEnVerwijderen(uint32_t(std::atoi(argv[2])));
    if (argc > 2 && std::string_view(argv[1]) == "verwijderen")
        return verwijderen(uint32_t(std::atoi(argv[2])));
    if (argc > 2 && std::string_view(argv[1]) == "samenvoegen")
        return samenvoegen(uint32_t(std::atoi(argv[2])));
    if (argc > 2 && std::string_view(argv[1]) == "blok")
        return blok(uint32_t(std::atoi(argv[2])));
    if (argc > 2 && std::string_view(argv[1]) == "tekstlijst")
        return tekstlijst(uint32_t(std::atoi(argv[2])));
    if (argc > 2 && std::string_view(argv[1]) == "tussenvoegsels")
        return tussenvoegsels(uint32_t(std::atoi(argv[2])));
    if (argc > 2 && std::string_view(argv[1]) == "generatievolgorde")
        return generatievolgorde(uint32_t(std::atoi(argv[2])));
    if (argc > 1)
        return bewaarNaBewerkingen(uint32_t(std::atoi(argv[1])));
    std::printf("Nieuwe stamboom (vaste kosten):\n");
    for (const int n : {1'000, 10'000}) {
        if (nieuweStamboom(n) != 0)
            return 1;
    }
    std::printf("Bewaren na bewerkingen:\n");
    for (const uint32_t n : {100'000u, 1'000'000u}) {
        if (bewaarNaBewerkingen(n) != 0)
            return 1;
    }
    std::printf("Bewaren na toevoegen en verwijderen van personen:\n");
    for (const uint32_t n : {100'000u, 1'000'000u}) {
        if (bewaarNaToevoegenEnVerwijderen(n) != 0)
            return 1;
    }
    std::printf("Personen verwijderen:\n");
    for (const uint32_t n : {100'000u, 1'000'000u}) {
        if (verwijderen(n) != 0)
            return 1;
    }
    std::printf("Samenvoegen van twee personen:\n");
    for (const uint32_t n : {100'000u, 1'000'000u}) {
        if (samenvoegen(n) != 0)
            return 1;
    }
    std::printf("Een bewerking van 10.000 personen:\n");
    for (const uint32_t n : {100'000u, 1'000'000u}) {
        if (blok(n) != 0)
            return 1;
    }
    std::printf("Een plaats van 10.000 personen hernoemd:\n");
    for (const uint32_t n : {100'000u, 1'000'000u}) {
        if (tekstlijst(n) != 0)
            return 1;
    }
    std::printf("Tussenvoegsels geconverteerd:\n");
    for (const uint32_t n : {100'000u, 1'000'000u}) {
        if (tussenvoegsels(n) != 0)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return draaiMetFoutmelding(draai, argc, argv);
}
