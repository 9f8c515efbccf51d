// Edits of a large tree in direct mode, each reaching the disk as in an open tree, at two
// sizes ten times apart: of the person-link index (100,000 and 1,000,000 links) one link
// insert, one removal and one change of certainty; of the person list (100,000 and 1,000,000
// persons) one person changed and one added. Then the fold-in at a save and a reopen that
// plays the journal back.
//
// The links are those of a tree: two records per partner, parent and child link, persons
// with zero to a dozen links, and edits spread over the whole table (old and new persons).
// A changed person moves in the list, as a changed name moves it.

#include "Benchhulp.h"
#include "store/ClsBestandMetGenericListRecords.h"
#include "store/ClsBestandMetIndexrecords.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Koppelingtabel = ClsBestandMetIndexrecords<ClsKoppelingRecord, ClsKoppelingRecordIdVergelijk>;

ClsKoppelingRecord koppeling(uint32_t van, uint32_t naar, int16_t rol, uint32_t relatie)
{
    ClsKoppelingRecord r(van);
    r.Persoon2Id = naar;
    r.KoppelingRol = rol;
    r.RelatieId = relatie;
    r.Zekerheid = 3;
    r.Koppelingsoort = rol == 1 ? 0 : 1;
    return r;
}

// About aantal links of a tree: couples with children, each link stored from both sides.
std::vector<ClsKoppelingRecord> boom(uint32_t aantal, std::mt19937& toeval)
{
    std::vector<ClsKoppelingRecord> links;
    links.reserve(aantal + 64);
    uint32_t persoon = 1;
    uint32_t relatie = 1;
    while (links.size() < aantal) {
        const uint32_t man = persoon++;
        const uint32_t vrouw = persoon++;
        links.push_back(koppeling(man, vrouw, 1, relatie));
        links.push_back(koppeling(vrouw, man, 1, relatie));
        const uint32_t kinderen = toeval() % 5;
        for (uint32_t k = 0; k < kinderen; ++k) {
            const uint32_t kind = persoon++;
            for (const uint32_t ouder : {man, vrouw}) {
                links.push_back(koppeling(ouder, kind, 2, relatie));
                links.push_back(koppeling(kind, ouder, 3, relatie));
            }
        }
        ++relatie;
    }
    links.resize(aantal);
    return links;
}

void meet(uint32_t aantal, const QString& map)
{
    constexpr int Bewerkingen = 300;
    const QString naam = map + u"/boom"_s + QString::number(aantal) + u"_kp.ksf"_s;
    std::mt19937 toeval(aantal);
    const std::vector<ClsKoppelingRecord> links = boom(aantal, toeval);
    const uint32_t personen = links.back().Persoon1Id + 1;
    std::printf("%u links (%u persons):\n", aantal, personen);
    {
        Koppelingtabel tabel(u"Koppelingen"_s, 17, 0);
        tabel.open(naam);
        tabel.leesBestand();
        tabel.voegRecordsToe(links);
        tabel.bewaar();
        tabel.zetModus(1);

        // A new link between an existing person and a new one, from both sides.
        Stopwatch invoegen;
        for (int i = 0; i < Bewerkingen; ++i) {
            const uint32_t bestaand = 1 + toeval() % personen;
            const uint32_t nieuw = personen + static_cast<uint32_t>(i);
            tabel.voegRecordToe(koppeling(bestaand, nieuw, 2, 0));
            tabel.voegRecordToe(koppeling(nieuw, bestaand, 3, 0));
        }
        const double perInvoeging = invoegen.ms() / Bewerkingen;

        Stopwatch zekerheid;
        for (int i = 0; i < Bewerkingen; ++i) {
            const auto p = static_cast<int32_t>(toeval() % tabel.aantal());
            ClsKoppelingRecord r = tabel.record(p);
            r.Zekerheid = i % 4;
            tabel.zetRecord(p, r);
            tabel.schrijfBestand(false);
        }
        const double perWijziging = zekerheid.ms() / Bewerkingen;

        Stopwatch verwijderen;
        for (int i = 0; i < Bewerkingen; ++i)
            tabel.verwijderOpPositie(static_cast<int32_t>(toeval() % tabel.aantal()), true);
        const double perVerwijdering = verwijderen.ms() / Bewerkingen;

        std::printf("  one link insert (both records)   %8.3f ms\n", perInvoeging);
        std::printf("  one change of certainty          %8.3f ms\n", perWijziging);
        std::printf("  one removal                      %8.3f ms\n", perVerwijdering);
        std::printf("  journal after %d edits            %8.1f KiB, file %lld KiB\n", 3 * Bewerkingen,
                    QFile(naam + u".journaal"_s).size() / 1024.0, static_cast<long long>(QFile(naam).size() / 1024));

        // Another object of the same table reads file and journal, as an open after a crash.
        Stopwatch heropenen;
        Koppelingtabel weer(u"Koppelingen"_s, 17, 1);
        weer.open(naam);
        weer.leesBestand();
        std::printf("  reopen with the journal played   %8.1f ms  (%u links)\n", heropenen.ms(), weer.aantal());

        Stopwatch invoegenIn;
        tabel.voegJournaalIn();
        std::printf("  fold-in at a save                %8.1f ms\n", invoegenIn.ms());

        // The share of an insert that the array in memory takes (it moves the records behind
        // the new one), without any write.
        tabel.zetModus(0);
        Stopwatch geheugen;
        for (int i = 0; i < Bewerkingen; ++i) {
            const uint32_t bestaand = 1 + toeval() % personen;
            const uint32_t nieuw = 2 * personen + static_cast<uint32_t>(i);
            tabel.voegRecordToe(koppeling(bestaand, nieuw, 2, 0));
            tabel.voegRecordToe(koppeling(nieuw, bestaand, 3, 0));
        }
        std::printf("  of which in memory (no write)    %8.3f ms\n", geheugen.ms() / Bewerkingen);
    }
    std::printf("  peak %ld MiB\n", piekMiB());
}

using Personenlijst = ClsBestandMetGenericListRecords<ClsPersoonRecord>;

// The list in the order of a key that a change moves (a stand-in for the name order).
struct OpSleutel {
    bool operator()(const ClsPersoonRecord& a, const ClsPersoonRecord& b) const
    {
        return a.AchternaamId != b.AchternaamId ? a.AchternaamId < b.AchternaamId : a.Id < b.Id;
    }
};

void meetPersonen(uint32_t aantal, const QString& map)
{
    constexpr int Bewerkingen = 200;
    const QString naam = map + u"/boom"_s + QString::number(aantal) + u"_sp.ksf"_s;
    std::mt19937 toeval(aantal);
    std::printf("%u persons:\n", aantal);
    Personenlijst lijst(u"Personen"_s, 38, 0);
    lijst.open(naam);
    lijst.leesBestand(OpSleutel());
    for (uint32_t id = 1; id <= aantal; ++id) {
        ClsPersoonRecord p;
        p.Id = id;
        p.AchternaamId = static_cast<int32_t>(toeval() % 40'000);
        p.VoornaamId = static_cast<int32_t>(toeval() % 8'000);
        p.Geslacht = static_cast<uint8_t>(1 + id % 2);
        lijst.voegAchteraanToe(p);
    }
    lijst.sorteer(OpSleutel());
    lijst.bewaar();
    lijst.zetModus(1);

    // As the database changes a person: out in memory, in again with the one write.
    Stopwatch wijzigen;
    for (int i = 0; i < Bewerkingen; ++i) {
        ClsPersoonRecord p = *lijst.zoekRecord(1 + toeval() % aantal);
        lijst.zetModus(0);
        lijst.verwijderRecord(p, OpSleutel());
        lijst.zetModus(1);
        p.AchternaamId = static_cast<int32_t>(toeval() % 40'000);
        lijst.voegRecordToe(p, OpSleutel());
    }
    std::printf("  one person changed               %8.3f ms\n", wijzigen.ms() / Bewerkingen);

    Stopwatch toevoegen;
    for (int i = 0; i < Bewerkingen; ++i) {
        ClsPersoonRecord p;
        p.Id = aantal + 1 + static_cast<uint32_t>(i);
        p.AchternaamId = static_cast<int32_t>(toeval() % 40'000);
        lijst.voegRecordToe(p, OpSleutel());
    }
    std::printf("  one person added                 %8.3f ms\n", toevoegen.ms() / Bewerkingen);

    Stopwatch heropenen;
    Personenlijst weer(u"Personen"_s, 38, 1);
    weer.open(naam);
    weer.leesBestand(OpSleutel());
    std::printf("  reopen with the journal played   %8.1f ms  (%u persons)\n", heropenen.ms(), weer.aantal());

    Stopwatch invoegen;
    lijst.voegJournaalIn();
    std::printf("  fold-in at a save                %8.1f ms\n", invoegen.ms());
    std::printf("  peak %ld MiB\n", piekMiB());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    for (const uint32_t aantal : {100'000u, 1'000'000u})
        meet(aantal, map.path());
    for (const uint32_t aantal : {100'000u, 1'000'000u})
        meetPersonen(aantal, map.path());
    return 0;
}
