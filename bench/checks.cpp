// The data checks over a large tree: every check of the wizard's run (the person check
// with all its rules and the age test, the duplicate search, the ancestor loops and the
// five database passes) at two sizes ten times apart, with each pass's wall time, its rows
// and its cost per person, the run's processor time and the peak memory.
//
// The tree: families of four with a relation each and remarriages, children of every link
// kind, hand-ordered children (some with equal numbers), facts (some with the end before
// the start), material linked twice, persons of unknown sex, stillborn children, living
// persons too old to be alive, duplicate candidates in surname groups of up to 2,000 with
// some pairs declared no duplicates, wrong relation codes, ancestor loops of 2 to 1,000
// persons and a chain of 100,000 generations.

#include "Benchhulp.h"
#include "Telbestandsdiensten.h"
#include "checks/ClsControlerun.h"
#include "database/ClsBulkinvoer.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "settings/ClsControleSchakelaars.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

using P = ClsPersoonRecord;

struct Bouw {
    explicit Bouw(ClsDatabase& d) : db(d) {}

    ClsDatabase& db;
    uint32_t volgend = 1;
    std::vector<ClsKoppelingRecord> links;
    std::vector<ClsRelatieIndexRecord> index;
    std::vector<int32_t> achternamen, voornamen;
    uint32_t relatie = 1;

    ClsDatum datum(uint32_t i, int basis) const { return ClsDatum::Maak(1 + int(i % 28), 1 + int(i % 12), basis + int(meng(i) % 150)); }

    uint32_t persoon(uint8_t geslacht, int geboren, uint32_t groep)
    {
        P p;
        p.Id = volgend++;
        p.Geslacht = p.Id % 97 == 0 ? P::GeslachtOnbekend : geslacht;
        p.AchternaamId = achternamen[groep % achternamen.size()];
        p.VoornaamId = voornamen[meng(p.Id) % voornamen.size()];
        p.DatumGeboorte = datum(p.Id, geboren);
        // Two in three have died; the others live on, far too old by now.
        if (p.Id % 3 != 0) {
            p.d_datumOverlijden = datum(p.Id, geboren + 60);
            p.zetVlag(P::Overleden, true);
        }
        if (p.Id % 101 == 0) {
            p.zetVlag(P::LevenloosGeboren, true);
            p.d_datumOverlijden = p.DatumGeboorte;
        }
        voegPersoonAchteraanToe(db, p);
        return p.Id;
    }

    uint32_t trouw(uint32_t a, uint32_t b, int jaar)
    {
        ClsRelatieRecord r;
        r.Init(relatie++);
        r.Persoon1Id = a;
        r.Persoon2Id = b;
        r.DatumAanvangRelatie = datum(a, jaar);
        index.emplace_back(a, b, db.relaties.aantal(), r.RelatieId);
        db.relaties.voegNieuwRecordToeAanHetEindeVanHetDatabestand(r, true);
        voegKoppelpaarToe(links, a, b, NsKoppelingrollen::Partner, 0, 0, r.RelatieId);
        return r.RelatieId;
    }

    void ouder(uint32_t kind, uint32_t ouder, int32_t soort, uint32_t code, int32_t volgorde = 0)
    {
        ClsKoppelingRecord k;
        k.Persoon1Id = kind;
        k.Persoon2Id = ouder;
        k.KoppelingRol = int16_t(NsKoppelingrollen::Ouder);
        k.Koppelingsoort = soort;
        k.RelatieId = code;
        links.push_back(k);
        ClsDatabase::keerKoppelingOm(k);
        k.Volgorde = volgorde;
        links.push_back(k);
    }
};

void bouw(ClsDatabase& db, uint32_t aantal)
{
    Bouw b(db);
    // Surname groups of 20 on average, as in a large tree of many families, and one of 2,000
    // (the first ids); first names of 20 initials.
    const uint32_t groepen = std::max<uint32_t>(2, aantal / 20);
    for (uint32_t i = 0; i < groepen; ++i)
        b.achternamen.push_back(int32_t(db.achternamen.tekstId(u"Achternaam "_s + QString::number(i), true)));
    for (uint32_t i = 0; i < 2000; ++i)
        b.voornamen.push_back(int32_t(db.voornamen.tekstId(QChar(u'A' + i % 20) + u"naam "_s + QString::number(i), true)));
    const auto groep = [groepen](uint32_t id) { return id <= 2000 ? 0 : 1 + uint32_t(meng(id) % (groepen - 1)); };

    const uint32_t keten = aantal / 10;   // 100,000 generations at a million
    const uint32_t lussen = 2 + 10 + 100 + 1000;
    const uint32_t gezinnen = aantal - keten - lussen;   // the persons the families take
    for (uint32_t g = 0; b.volgend + 6 <= gezinnen; ++g) {
        const uint32_t vader = b.persoon(P::Man, 1750, groep(b.volgend));
        const uint32_t moeder = b.persoon(P::Vrouw, 1752, groep(b.volgend));
        const uint32_t r = b.trouw(vader, moeder, 1775);
        const bool handmatig = g % 20 == 0;
        for (int k = 0; k < 2; ++k) {
            const uint32_t kind = b.persoon(k ? P::Vrouw : P::Man, 1780, groep(b.volgend));
            // Every kind of parenthood; some wrong relation codes.
            const int32_t soort = kind % 13 == 0 ? int32_t(1 + kind % 4) : 0;
            b.ouder(kind, vader, soort, soort != 0 && kind % 2 ? r : (g % 500 == 0 ? r + 1000000 : r),
                    handmatig ? (g % 40 == 0 ? 3 : k + 1) : 0);
            b.ouder(kind, moeder, 0, r, handmatig ? k + 1 : 0);
        }
        if (handmatig) {
            P p = db.kopieerPersoon(vader);
            p.zetVlag(P::HandmatigeSorteringKinderen, true);
            db.personen.wijzigInGeheugen(vader, [&p](P& r) { r = p; });
        }
        // A remarriage of every tenth father; a duplicate of every hundredth child.
        const uint32_t extra = g % 10 == 0 ? b.persoon(P::Vrouw, 1755, groep(b.volgend)) : 0;
        if (extra != 0)
            b.trouw(vader, extra, 1790);
        else if (g % 100 == 5) {
            const P bron = db.kopieerPersoon(b.volgend - 1);
            P kopie = bron;
            kopie.Id = b.volgend++;
            kopie.zetVlag(P::Overleden, bron.vlag(P::Overleden));
            voegPersoonAchteraanToe(db, kopie);
            if (g % 1000 == 5)
                voegKoppelpaarToe(b.links, bron.Id, kopie.Id, NsKoppelingrollen::GeenDubbel, 0, 0);
        }
    }
    // Loops of 2, 10, 100 and 1,000 persons, and the chain of generations.
    for (const uint32_t lengte : {2u, 10u, 100u, 1000u}) {
        const uint32_t eerste = b.volgend;
        for (uint32_t i = 0; i < lengte; ++i)
            b.persoon(i % 2 ? P::Vrouw : P::Man, 1800, groep(b.volgend));
        for (uint32_t i = 0; i < lengte; ++i)
            b.ouder(eerste + i, eerste + (i + 1) % lengte, 0, 0);
    }
    const uint32_t begin = b.volgend;
    while (b.volgend < aantal + 1 && b.volgend - begin < keten)
        b.persoon(P::Man, 1700, groep(b.volgend));
    for (uint32_t i = begin; i + 1 < b.volgend; ++i)
        b.ouder(i, i + 1, 0, 0);
    db.koppelingen.voegRecordsToe(b.links);
    db.relatieIndex.voegRecordsToe(b.index);

    // Facts, some ending before they begin, and material, some linked twice.
    ClsBulkinvoer bulk(db);
    for (uint32_t id = 1; id < b.volgend; id += 2) {
        ClsFeitRecord f;
        f.Soort = int32_t(id % 11);
        f.DatumBegin = b.datum(id, 1770);
        f.DatumEind = id % 7 == 0 ? b.datum(id, 1760) : ClsDatum();
        db.voegFeitToe(id, 1, f, false);
        if (id % 50 == 1) {
            ClsMateriaalRecord m;
            m.Id = m.PadId = db.materiaalteksten.tekstId(u"foto"_s + QString::number(id) + u".jpg"_s, true);
            m.Type = ClsMateriaalRecord::Afbeelding;
            for (int keer = 0; keer < (id % 100 == 1 ? 2 : 1); ++keer) {
                ClsMateriaalJoinRecord k;
                k.Volgorde = keer + 1;
                k.MateriaalGebeurtenis = keer == 0 ? 81 : 590;
                k.GebeurtenisId = id;
                db.controleerMateriaalId(id, 1, m, k, false);
            }
        }
    }
}

// Times each pass by the progress steps that mark its bounds.
class Meting : public ClsControleUitvoer {
public:
    Meting(uint32_t n, uint32_t l)
    {
        static const char* const namen[] = {"personen", "dubbelen", "kwartierlussen", "relatiecodes ouders",
                                            "niet-biologische kinderen", "relatiecodes uniek", "interne nummers",
                                            "volgnummers kinderen"};
        uint64_t grens = 0;
        for (int i = 0; i < 8; ++i) {
            grens += i == 5 ? l : (i == 6 ? n - 1 : n);
            m_passen.push_back({namen[i], grens, 0.0, 0});
        }
    }
    void regel(const ControleRegel&) override { ++m_passen[m_huidig].rijen; }
    void log(const QString&) override {}
    void voortgangMaximum(int) override { m_klok = Stopwatch(); }
    void voortgangStap() override
    {
        ++m_stap;
        while (m_huidig + 1 < m_passen.size() && m_stap > m_passen[m_huidig].grens) {
            m_passen[m_huidig].seconden = m_klok.s();
            m_klok = Stopwatch();
            ++m_huidig;
        }
    }
    void verwerkGebeurtenissen() override {}
    void einde() { m_passen[m_huidig].seconden = m_klok.s(); }

    struct Pas {
        const char* naam;
        uint64_t grens;
        double seconden;
        uint64_t rijen;
    };
    const std::vector<Pas>& passen() const { return m_passen; }

private:
    std::vector<Pas> m_passen;
    size_t m_huidig = 0;
    uint64_t m_stap = 0;
    Stopwatch m_klok;
};

void meet(uint32_t aantal)
{
    QTemporaryDir map;
    std::unique_ptr<ClsDatabase> db = nieuweGeheugenstamboom(map.filePath(u"Controle.kstf"_s));
    if (!db)
        throw std::runtime_error("geen stamboom");
    Nskestrum::OpenDatabase = db.get();
    const Stopwatch opbouw;
    bouw(*db, aantal);
    db->sorteerPersonen();
    const uint32_t n = db->personen.aantal();
    std::printf("%u personen, %u koppelingen: opgebouwd in %.2f s\n", n, db->koppelingen.aantal(), opbouw.s());

    ClsControleSchakelaars& s = Nsprogrammasettings::Check;
    s = ClsControleSchakelaars{};
    s.NoRelation = s.Double = s.Loop = s.Database = s.Age = s.Gender = s.Stillborn = s.DateOrder = true;
    s.Person = s.Partner = s.Child = s.Parent = s.Fact = s.DoubleMaterial = true;
    s.MinimalSimilarity = 85;
    s.AgeLimit = 100;
    Meting meting(n, db->koppelingen.aantal());
    ClsControlerun run(meting);
    const Stopwatch wand;
    const double cpu = processortijd();
    run.Uitvoeren(*db);
    meting.einde();
    const double totaal = wand.s();
    for (const auto& pas : meting.passen())
        std::printf("  %-28s %8.3f s  %8.3f µs/persoon  %8llu rijen\n", pas.naam, pas.seconden,
                    pas.seconden * 1e6 / double(n), static_cast<unsigned long long>(pas.rijen));
    std::printf("  alle controles: wand %.2f s, processor %.2f s (%.2f µs/persoon); piek %ld MiB\n", totaal,
                processortijd() - cpu, totaal * 1e6 / double(n), piekMiB());

    // The age check marking the persons too old to be alive as deceased, on the tree saved
    // and taken on in direct mode, where every edit reaches the disk: what the marks cost
    // in flushes and bytes.
    if (!db->zetBulkModus(Directmodus, true) || !db->bewaarStamboom())
        throw std::runtime_error("niet bewaard");
    s = ClsControleSchakelaars{};
    s.Age = s.Mark = true;
    s.AgeLimit = 100;
    {
        Meting markering(n, db->koppelingen.aantal());
        ClsControlerun leeftijd(markering);
        Telbestandsdiensten teller;
        const Stopwatch klok;
        const double c = processortijd();
        leeftijd.Uitvoeren(*db);
        const double wandMarkeren = klok.s();
        uint64_t gemarkeerd = 0;
        for (const auto& pas : markering.passen())
            gemarkeerd += pas.rijen;
        std::printf("  leeftijd met markeren (directe modus): %llu gemarkeerd, wand %.2f s, processor %.2f s, "
                    "%.1f KB geschreven, %d flushes\n",
                    static_cast<unsigned long long>(gemarkeerd), wandMarkeren, processortijd() - c,
                    double(teller.geschreven) / 1e3, teller.flushes);
    }
    Nskestrum::OpenDatabase = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    // As the program's main thread: its reads pass no publication check.
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
    try {
        for (const uint32_t aantal : {100000u, 1000000u}) {
            if (argc > 1 && std::strtoul(argv[1], nullptr, 10) < aantal)
                break;
            meet(aantal);
        }
    } catch (const std::exception& fout) {
        std::fprintf(stderr, "%s\n", fout.what());
        return 1;
    }
    return 0;
}
