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
// Partner links carry kind 0, as a tree stores them for relations without dates: a kind
// that disagrees with its relation is rewritten at its first reading.

#include "Benchhulp.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"

#include <QString>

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

    explicit GroteFamilieOpbouw(ClsDatabase& db) : m_db(db)
    {
        for (const char16_t* naam : {u"Jansen", u"de Vries", u"Bakker", u"Visser", u"Smit", u"Meijer", u"Mulder"})
            m_achternamen.push_back(int32_t(db.achternamen.tekstId(QString::fromUtf16(naam), false)));
        for (const char16_t* naam : {u"Jan", u"Marie", u"Piet", u"Anna", u"Klaas", u"Sara", u"Kees", u"Els"})
            m_voornamen.push_back(int32_t(db.voornamen.tekstId(QString::fromUtf16(naam), false)));
        for (const char16_t* naam : {u"Delft", u"Gouda", u"Leiden", u"Ede"})
            m_plaatsen.push_back(int32_t(db.plaatsen.tekstId(QString::fromUtf16(naam), false)));
    }

    uint32_t persoon(uint8_t geslacht, int jaar, bool levenloos = false)
    {
        P p;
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
            const uint32_t kind = persoon(i % 2 ? P::Vrouw : P::Man, jaar + 2 * i, h % 97 == 0);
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

// Generations of couples until the tree holds about n persons; returns the id of the
// person with 200 partners and 2,000 children.
inline uint32_t bouwGroteFamilieboom(ClsDatabase& db, uint32_t n)
{
    using P = ClsPersoonRecord;
    GroteFamilieOpbouw o(db);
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
