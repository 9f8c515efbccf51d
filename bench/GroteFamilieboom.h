#pragma once
// A large family tree for the person benchmarks (summaries, panels and pages): generations
// of couples with two to five children each, parents of every kind (biological, adoptive,
// foster, step, legal) and certainty, one in six men with a second partner and children
// of both relations, a witness or official at one in four marriages with the roles in
// turn, unknown and qualified dates, birth places, stillborn children, persons excluded
// from publication, children ordered by hand, and one person with 200 partners and 2,000 children. Material
// files (missing, as a moved tree has them) can be added for chosen persons, on every
// event code, a share of them linked to two persons.
//
// Names are as skewed as a real tree's: surnames and first names drawn with a weight of
// 1 / rank from one surname per ten persons and a few hundred first names per sex (so that
// the most common surname is borne by about one in eleven persons at a million), three in
// five children bear their father's surname; birth and death places from some hundreds.
//
// Partner links carry kind 0, as a tree stores them for relations without dates: a kind
// that disagrees with its relation is rewritten at its first reading.

#include "Benchhulp.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// The forward roles of every witness and official.
constexpr int GetuigeRollen[] = {9, 21, 23, 11, 25, 27, 33, 29, 31, 43, 7, 45, 49, 51, 8, 47, 53, 10, 35, 37, 12, 39, 41};
constexpr int32_t Gebeurteniscodes[] = {81, 590, 589, 15, 73, 591, 592, 130, 123, 277, 278};

class GroteFamilieOpbouw {
public:
    using P = ClsPersoonRecord;

    // n: about the persons the tree will hold, for the count of surnames.
    explicit GroteFamilieOpbouw(ClsDatabase& db, uint32_t n = 100000) : m_db(db)
    {
        const auto reeks = [](std::initializer_list<const char16_t*> echt, const QString& stam, int aantal) {
            QStringList namen;
            for (const char16_t* naam : echt)
                namen.append(QString::fromUtf16(naam));
            static const char16_t* const begin[] = {u"B", u"D", u"H", u"J", u"K", u"M", u"P", u"S", u"V", u"W"};
            for (int i = 0; namen.size() < aantal; ++i)
                namen.append(QString::fromUtf16(begin[i % 10]) + stam + QString::number(i));
            return namen;
        };
        const QStringList achternamen = reeks({u"Jansen", u"de Vries", u"van den Berg", u"van Dijk", u"Bakker", u"Janssen",
                                               u"Visser", u"Smit", u"Meijer", u"de Boer", u"Mulder", u"de Groot", u"Bos",
                                               u"Vos", u"Peters", u"Hendriks", u"van Leeuwen", u"Dekker", u"Brouwer", u"de Wit"},
                                              u"oerman"_qs, int(std::max<uint32_t>(n / 10, 100)));
        for (const QString& naam : achternamen)
            m_achternamen.push_back(int32_t(db.achternamen.tekstId(naam, false)));
        const QStringList mannen = reeks({u"Johannes", u"Jan", u"Hendrik", u"Cornelis", u"Willem", u"Pieter", u"Jacob",
                                          u"Gerrit", u"Dirk", u"Jacobus", u"Klaas", u"Adrianus", u"Hendrikus", u"Petrus"},
                                         u"ert"_qs, 300);
        const QStringList vrouwen = reeks({u"Maria", u"Johanna", u"Anna", u"Cornelia", u"Hendrika", u"Elisabeth",
                                           u"Wilhelmina", u"Geertruida", u"Grietje", u"Jannetje", u"Adriana", u"Catharina"},
                                          u"ina"_qs, 300);
        for (const QString& naam : mannen)
            m_mannennamen.push_back(int32_t(db.voornamen.tekstId(naam, false)));
        for (const QString& naam : vrouwen)
            m_vrouwennamen.push_back(int32_t(db.voornamen.tekstId(naam, false)));
        m_achternaamGewicht = zipf(m_achternamen.size());
        m_voornaamGewicht = zipf(m_mannennamen.size());
        for (const QString& naam : reeks({u"Delft", u"Gouda", u"Leiden", u"Ede"}, u"dorp"_qs, 400))
            m_plaatsen.push_back(int32_t(db.plaatsen.tekstId(naam, false)));
        m_plaatsGewicht = zipf(m_plaatsen.size());
    }

    // vader: whose surname the person bears (0: one drawn).
    uint32_t persoon(uint8_t geslacht, int jaar, bool levenloos = false, uint32_t vader = 0)
    {
        P p;
        p.Id = m_volgend++;
        const uint64_t h = meng(p.Id);
        p.Geslacht = geslacht;
        p.AchternaamId = vader != 0 && vader <= m_achternaamVan.size() && h % 5 < 3
                             ? m_achternaamVan[vader - 1]
                             : m_achternamen[trek(m_achternaamGewicht, meng(h ^ 0x5EED))];
        m_achternaamVan.push_back(p.AchternaamId);
        p.VoornaamId = (geslacht == P::Vrouw ? m_vrouwennamen : m_mannennamen)[trek(m_voornaamGewicht, meng(h ^ 0xF00D))];
        if (h % 9 == 0)
            p.DatumGeboorte = ClsDatum::Maak(ClsDatum::OnbekendeDag, ClsDatum::OnbekendeMaand, jaar,
                                             DatumKwalificatie::Omstreeks);
        else if (h % 9 != 1)
            p.DatumGeboorte = ClsDatum::Maak(1 + int(h % 28), 1 + int(h % 12), jaar);
        if (h % 3 == 0)
            p.PlaatsIdGeboorte = m_plaatsen[trek(m_plaatsGewicht, meng(h ^ 0x91ACE))];
        if (h % 5 == 0)
            p.DatumDoop = ClsDatum::Maak(8, 1 + int(h % 12), jaar);
        if (jaar < 1940) {
            const int leeftijd = 1 + int((h >> 24) % 95);
            p.d_datumOverlijden = ClsDatum::Maak(1, 1, jaar + leeftijd);
            p.DatumLijkbezorging = ClsDatum::Maak(5, 1, jaar + leeftijd);
            p.Lijkbezorgingvorm = uint8_t(h % 6);
            if (h % 4 < 2)
                p.PlaatsIdOverlijden = m_plaatsen[trek(m_plaatsGewicht, meng(h ^ 0xDEAD))];
            p.zetVlag(P::Overleden, true);
        }
        if (levenloos) {
            p.zetVlag(P::LevenloosGeboren, true);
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

    // Children of a couple; a share of them with a parent of another kind than biological.
    void kinderen(uint32_t vader, uint32_t moeder, int aantal, int jaar)
    {
        for (int i = 0; i < aantal; ++i) {
            const uint64_t h = meng(m_volgend + 5);
            const uint32_t kind = persoon(i % 2 ? P::Vrouw : P::Man, jaar + 2 * i + int(meng(vader) % 15), h % 97 == 0, vader);
            paar(kind, vader, NsKoppelingrollen::Ouder, h % 11 == 0 ? int32_t(1 + h % 4) : 0, int32_t(h % 4));
            paar(kind, moeder, NsKoppelingrollen::Ouder, h % 13 == 0 ? int32_t(1 + h % 4) : 0);
        }
    }

    void sluit() { m_db.koppelingen.voegRecordsToe(m_links); }
    uint32_t aantal() const { return m_volgend - 1; }
    size_t aantalKoppelingen() const { return m_links.size(); }

private:
    // The running sums of the weights 1 / rank.
    static std::vector<double> zipf(size_t n)
    {
        std::vector<double> som(n);
        double totaal = 0.0;
        for (size_t k = 0; k < n; ++k)
            som[k] = totaal += 1.0 / double(k + 1);
        for (double& s : som)
            s /= totaal;
        return som;
    }
    static size_t trek(const std::vector<double>& som, uint64_t h)
    {
        const double u = double(h >> 11) * 0x1.0p-53;
        return std::min(size_t(std::upper_bound(som.begin(), som.end(), u) - som.begin()), som.size() - 1);
    }

    ClsDatabase& m_db;
    uint32_t m_volgend = 1;
    std::vector<ClsKoppelingRecord> m_links;
    std::vector<int32_t> m_achternamen, m_mannennamen, m_vrouwennamen, m_plaatsen;
    std::vector<double> m_achternaamGewicht, m_voornaamGewicht, m_plaatsGewicht;
    std::vector<int32_t> m_achternaamVan;   // per id - 1
};

// Generations of couples until the tree holds about n persons; returns the id of the
// person with 200 partners and 2,000 children.
inline uint32_t bouwGroteFamilieboom(ClsDatabase& db, uint32_t n)
{
    using P = ClsPersoonRecord;
    GroteFamilieOpbouw o(db, n);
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
    size_t rol = 0;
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
                o.paar(man, tweede, NsKoppelingrollen::Partner);
                o.kinderen(man, tweede, 2, jaar + 10);
            }
            if (h % 4 == 0)   // a witness or official, the roles in turn
                o.paar(man, generatie[(i + 7) % generatie.size()], GetuigeRollen[rol++ % std::size(GetuigeRollen)]);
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

// Three material files for each of the persons on the event codes in turn; the first file
// of every second person is also linked to the next person (a photograph of both).
inline void voegMateriaalToe(ClsDatabase& db, const std::vector<uint32_t>& personen)
{
    uint32_t nummer = 0;
    for (size_t p = 0; p < personen.size(); ++p) {
        const uint32_t id = personen[p];
        for (int i = 0; i < 3; ++i) {
            ClsMateriaalRecord m;
            m.Id = m.PadId = db.materiaalteksten.tekstId(QStringLiteral("foto%1.jpg").arg(++nummer), false);
            m.Type = 0;
            ClsMateriaalJoinRecord k;
            db.controleerMateriaalId(id, 1, m, k, false);
            ClsMateriaalJoinRecord j(id, 1, m.Id, 5);
            j.Volgorde = i;
            j.MateriaalGebeurtenis = Gebeurteniscodes[(id + uint32_t(i)) % std::size(Gebeurteniscodes)];
            j.GebeurtenisId = id;
            db.vervangMateriaal(db.materiaalkoppelingen, j);
            if (i == 0 && p % 2 == 0 && p + 1 < personen.size()) {
                ClsMateriaalJoinRecord gedeeld(personen[p + 1], 1, m.Id, 5);
                gedeeld.Volgorde = 3;
                gedeeld.MateriaalGebeurtenis = Gebeurteniscodes[0];
                gedeeld.GebeurtenisId = personen[p + 1];
                db.vervangMateriaal(db.materiaalkoppelingen, gedeeld);
            }
        }
    }
}

} // namespace
