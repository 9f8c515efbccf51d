// Person summaries on a large tree: families of two to five children of parents of every
// kind (biological, adoptive, foster, step, legal), one in six persons with a second
// partner and children of both relations, witnesses at events, persons excluded from
// publication, unknown and qualified dates, stillborn children, and one person with 200
// partners and 2,000 children. Built at two sizes ten times apart (100,000 and 1,000,000
// persons) in memory, then timed:
//
//   - the summary of every person (cost per summary),
//   - the summary of the giant family's person,
//   - opening the add-or-link dialog on the tree, positioned at a typed name,
//
// and the peak memory of the process after each size.

#include "Benchhulp.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "ui/person/NsSamenvatting.h"
#include "ui/person/TFrmKoppelen.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using P = ClsPersoonRecord;

class Opbouw {
public:
    explicit Opbouw(ClsDatabase& db) : m_db(db)
    {
        for (const char16_t* naam : {u"Jansen", u"de Vries", u"Bakker", u"Visser", u"Smit", u"Meijer", u"Mulder"})
            m_achternamen.push_back(int32_t(db.achternamen.tekstId(QString::fromUtf16(naam), false)));
        for (const char16_t* naam : {u"Jan", u"Marie", u"Piet", u"Anna", u"Klaas", u"Sara", u"Kees", u"Els"})
            m_voornamen.push_back(int32_t(db.voornamen.tekstId(QString::fromUtf16(naam), false)));
        for (const char16_t* naam : {u"Delft", u"Gouda", u"Leiden", u"Ede"})
            m_plaatsen.push_back(int32_t(db.plaatsen.tekstId(QString::fromUtf16(naam), false)));
    }

    uint32_t persoon(uint8_t geslacht, int jaar)
    {
        ClsPersoonRecord p;
        p.Id = m_volgend++;
        const uint64_t h = meng(p.Id);
        p.Geslacht = geslacht;
        p.AchternaamId = m_achternamen[h % m_achternamen.size()];
        p.VoornaamId = m_voornamen[(h >> 8) % m_voornamen.size()];
        if (h % 9 == 0)
            p.DatumGeboorte = ClsDatum::Maak(ClsDatum::OnbekendeDag, ClsDatum::OnbekendeMaand, jaar,
                                             DatumKwalificatie::Omstreeks);
        else if (h % 9 != 1)
            p.DatumGeboorte = ClsDatum::Maak(1 + int(h % 28), 1 + int(h % 12), jaar);
        if (h % 3 == 0)
            p.PlaatsIdGeboorte = m_plaatsen[(h >> 16) % m_plaatsen.size()];
        if (h % 5 == 0)
            p.DatumDoop = ClsDatum::Maak(8, 1 + int(h % 12), jaar);
        if (jaar < 1940) {
            p.d_datumOverlijden = ClsDatum::Maak(1, 1, jaar + 60 + int(h % 30));
            p.DatumLijkbezorging = ClsDatum::Maak(5, 1, jaar + 60 + int(h % 30));
            p.Lijkbezorgingvorm = uint8_t(h % 6);
            p.zetVlag(P::Overleden, true);
        }
        if (h % 41 == 0)
            p.zetVlag(P::UitsluitenVanPublicatie, true);
        if (h % 17 == 0)
            p.zetVlag(P::HandmatigeSorteringKinderen, true);
        voegPersoonAchteraanToe(m_db, p);
        return p.Id;
    }

    void paar(uint32_t van, uint32_t naar, int rol, int32_t soort = 0, int32_t zekerheid = 0)
    {
        voegKoppelpaarToe(m_links, van, naar, rol, soort, zekerheid);
    }

    // Children of a couple; soort is the kind of the second parent's link.
    void kinderen(uint32_t vader, uint32_t moeder, int aantal, int jaar)
    {
        for (int i = 0; i < aantal; ++i) {
            const uint32_t kind = persoon(i % 2 ? P::Vrouw : P::Man, jaar + 2 * i);
            const uint64_t h = meng(kind + 5);
            paar(kind, vader, NsKoppelingrollen::Ouder, h % 11 == 0 ? int32_t(1 + h % 4) : 0, int32_t(h % 4));
            paar(kind, moeder, NsKoppelingrollen::Ouder, h % 13 == 0 ? int32_t(1 + h % 4) : 0);
        }
    }

    void sluit() { m_db.koppelingen.voegRecordsToe(m_links); }
    uint32_t aantal() const { return m_volgend - 1; }
    size_t aantalKoppelingen() const { return m_links.size(); }

private:
    ClsDatabase& m_db;
    uint32_t m_volgend = 1;
    std::vector<ClsKoppelingRecord> m_links;
    std::vector<int32_t> m_achternamen, m_voornamen, m_plaatsen;
};

// Generations of couples until the tree holds about n persons; returns the giant's id.
// Partner links are stored as a tree keeps them: their kind follows the relation's dates
// (none here, so 0). A link of another kind would be rewritten at its first reading.
uint32_t bouw(ClsDatabase& db, uint32_t n)
{
    Opbouw o(db);
    const uint32_t reus = o.persoon(P::Man, 1900);
    for (int i = 0; i < 200; ++i) {
        const uint32_t partner = o.persoon(P::Vrouw, 1902);
        o.paar(reus, partner, NsKoppelingrollen::Partner);
        o.kinderen(reus, partner, 10, 1925);
    }
    std::vector<uint32_t> generatie;
    for (int i = 0; i < 1000; ++i)
        generatie.push_back(o.persoon(i % 2 ? P::Vrouw : P::Man, 1850));
    int jaar = 1850;
    while (o.aantal() < n) {
        std::vector<uint32_t> volgende;
        jaar += 28;
        for (size_t i = 0; i + 1 < generatie.size() && o.aantal() < n; i += 2) {
            const uint32_t man = generatie[i], vrouw = generatie[i + 1];
            const uint64_t h = meng(man);
            o.paar(man, vrouw, NsKoppelingrollen::Partner);
            const int aantal = 2 + int(h % 4);
            const uint32_t eerste = o.aantal() + 1;
            o.kinderen(man, vrouw, aantal, jaar);
            for (uint32_t k = eerste; k <= o.aantal(); ++k)
                volgende.push_back(k);
            if (h % 6 == 0) {   // a second relation with children
                const uint32_t tweede = o.persoon(P::Vrouw, jaar - 25);
                o.paar(man, tweede, NsKoppelingrollen::Partner, 0);
                o.kinderen(man, tweede, 2, jaar + 10);
            }
            if (h % 8 == 0)   // a witness at the marriage
                o.paar(man, generatie[(i + 7) % generatie.size()], 7);
        }
        if (volgende.size() < 2)
            break;
        generatie = std::move(volgende);
        if (generatie.size() > 400000)
            generatie.resize(400000);
    }
    o.sluit();
    std::printf("%u personen, %zu koppelrecords\n", o.aantal(), o.aantalKoppelingen());
    return reus;
}

void meet(ClsDatabase& db, uint32_t reus)
{
    const uint32_t n = db.personen.aantal();
    {
        Stopwatch klok;
        size_t regels = 0;
        for (uint32_t i = 0; i < n; ++i)
            regels += NsSamenvatting::Bouw(db, db.personen[i].Id).size();
        const double s = klok.s();
        std::printf("  alle samenvattingen: %zu regels in %.3f s, %.2f us per persoon\n", regels, s, s * 1e6 / n);
    }
    {
        Stopwatch klok;
        const size_t regels = NsSamenvatting::Bouw(db, reus).size();
        std::printf("  samenvatting van de grote familie: %zu regels in %.2f ms\n", regels, klok.ms());
    }
    {
        Stopwatch klok;
        TFrmKoppelen dlg(nullptr, &db);
        ClsPersoonNieuw verzoek;
        verzoek.actie = 1;
        dlg.Voorbereiden(verzoek);
        dlg.show();
        dlg.EdtNaam->setText(u"Mulder"_s);
        dlg.zoekInLijst();
        QApplication::processEvents();
        std::printf("  koppelvenster geopend en geplaatst in %.2f ms\n", klok.ms());
        dlg.hide();
    }
    std::printf("  piekgeheugen %ld MB\n", piekMiB());
    std::fflush(stdout);
}

int draai(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstalleerStamboompakker();
    for (const uint32_t aantal : {100000u, 1000000u}) {
        QTemporaryDir map;
        const auto db = nieuweGeheugenstamboom(map.filePath(u"Samenvatting.kstf"_s));
        if (!db)
            return 1;
        Stopwatch klok;
        const uint32_t reus = bouw(*db, aantal);
        db->sorteerPersonen();
        std::printf("  opbouwen in het geheugen %.2f s\n", klok.s());
        meet(*db, reus);
        Nskestrum::OpenDatabase = nullptr;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return draaiMetFoutmelding(draai, argc, argv);
}
