// Selections over a synthetic tree of N persons that holds every structure the
// evaluators read: all name parts, qualified dates, facts of all eleven kinds, relations
// of every form with their events and endings, media linked with events (some twice),
// witnesses and other persons at events, parent links of every kind and certainty,
// online matches, persons excluded from publication and a pedigree loop.
//
// For N = 100,000 and 1,000,000 (or the N given) it evaluates five selections over every
// person: a surname, a birth date, a combined occupation rule, a relation place, and
// "Minimaal één van de tekstvelden" with a value that never matches, which walks
// everything. It prints persons per second, the members found and the peak memory before
// and after; then the upkeep of 100 condition groups after one person write.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "database/ClsBulkinvoer.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "selection/ClsSelectie.h"
#include "selection/Selectieregels.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

ClsConditie tekstregel(int32_t rubriek, int32_t veld, int32_t op, const QString& waarde, bool combineer = false)
{
    ClsConditie c;
    c.ZetTekst(rubriek, veld, int16_t(op), waarde, false, false, combineer ? 1 : 0);
    return c;
}

ClsConditie datumregel(int32_t rubriek, int32_t veld, int32_t op, ClsDatum d, bool combineer = false)
{
    ClsConditie c;
    c.ZetWaarde(rubriek, veld, int16_t(op), d.waarde(), false, false, combineer ? 1 : 0);
    return c;
}

void selecteer(ClsDatabase& db, uint32_t aantal, const char* naam, std::initializer_list<ClsConditie> regels)
{
    ClsSelectie selectie(db);
    for (const ClsConditie& c : regels)
        selectie.AddCondition(c);
    const long voor = piekMiB();
    Stopwatch klok;
    uint32_t leden = 0;
    for (uint32_t id = 1; id <= aantal; ++id)
        if (selectie.Matches(db.personen.kopieerRecord(id)))
            ++leden;
    const double s = klok.s();
    std::printf("  %-28s %8.3f s %11.0f personen/s %8.0f ns/persoon %8u leden   piek %5ld -> %5ld MB\n", naam, s,
                aantal / s, s * 1e9 / aantal, leden, voor, piekMiB());
    std::fflush(stdout);
}

void onderhoud(ClsDatabase& db)
{
    // 100 condition groups of several kinds of rule.
    const ClsConditie regels[] = {
        tekstregel(81, 3, -1997, u"Achternaam 17"_s),
        datumregel(-982, 35, -1993, ClsDatum::Maak(1, 1, 1850)),
        tekstregel(165, 150, -1991, u"smid"_s),
        tekstregel(86, 93, -1991, u"Leiden"_s),
        tekstregel(-982, 38, -1997, u"Delft"_s),
    };
    for (int g = 0; g < 100; ++g) {
        ClsGroepRecord groep;
        groep.zetSoort(ClsGroepRecord::Selectiegroep);
        groep.NaamId = db.groepteksten.tekstId(u"Groep "_s + QString::number(g), true);
        db.voegGroepToe(groep);
        ClsConditieRecord r = ClsConditieRecord::ClsConditieRecordVeld(int32_t(groep.Id), regels[g % 5]);
        db.voegConditieRecordToe(r);
    }
    const int keren = 200;
    ClsPersoonRecord oud = db.personen.kopieerRecord(12);
    Stopwatch klok;
    for (int i = 0; i < keren; ++i) {
        ClsPersoonRecord nieuw = oud;
        nieuw.PlaatsIdGeboorte = i % 2 ? oud.PlaatsIdGeboorte : 0;
        db.werkGroepLidmaatschapBij(oud, nieuw);
        oud = nieuw;
    }
    std::printf("  bijwerken van 100 groepen na een persoon: %.3f ms per schrijfactie\n", klok.ms() / keren);
}

int meet(uint32_t aantal)
{
    QTemporaryDir map;
    const QString pad = map.filePath(u"Selectie.kstf"_s);
    {
        ClsDatabase nieuw(pad, Directmodus);
        if (!nieuw.nieuweStamboom(QString()))
            return 1;
    }
    auto db = std::make_unique<ClsDatabase>(pad, Geheugenmodus);
    if (!db->openStamboom(false))
        return 1;
    Stopwatch klok;
    bouw(*db, aantal);
    std::printf("N = %u: opgebouwd in %.1f s (%u feiten, %u koppelingen), piek %ld MB\n", aantal, klok.s(),
                db->feiten.aantal(), db->koppelingen.aantal(), piekMiB());
    selecteer(*db, aantal, "achternaam", {tekstregel(81, 3, -1997, u"Achternaam 17"_s)});
    selecteer(*db, aantal, "geboortedatum", {datumregel(-982, 35, -1993, ClsDatum::Maak(1, 1, 1850))});
    selecteer(*db, aantal, "beroep gecombineerd",
              {tekstregel(165, 150, -1991, u"smid"_s, true), datumregel(165, 141, -1993, ClsDatum::Maak(1, 1, 1850), true)});
    selecteer(*db, aantal, "plaats relatie", {tekstregel(86, 93, -1991, u"Leiden"_s)});
    selecteer(*db, aantal, "alle tekstvelden (mis)", {tekstregel(-980, -983, -1991, u"qqzzxx"_s)});
    onderhoud(*db);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    vervangDienst(&ClsDiensten::selectiediensten, &Selectieregels());
    if (argc > 1)
        return meet(uint32_t(std::strtoul(argv[1], nullptr, 10)));
    for (const uint32_t n : {100'000u, 1'000'000u})
        if (const int fout = meet(n))
            return fout;
    return 0;
}
