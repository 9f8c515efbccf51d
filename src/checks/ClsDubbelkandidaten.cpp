#include "checks/ClsDubbelkandidaten.h"

#include "checks/VergelijkPersonen.h"
#include "database/ClsStamboomlezer.h"
#include "database/NsKoppelingrollen.h"
#include "util/NsParallel.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <mutex>
#include <cstdlib>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

// A person's own data as the comparison reads them, each text as a number: one number per
// distinct text of its table, 0 for none.
struct Gegevens {
    int32_t achternaam = 0;
    int32_t voornaam = 0;
    int32_t geboorteplaats = 0;
    int32_t overlijdensplaats = 0;
    int32_t geboortejaar = 0;
    int32_t overlijdensjaar = 0;
    uint32_t geslacht = 0;
    bool buiten = false;   // marked to stay out of the check
};

// The partners, parents and children of the persons, as the link query gives them: three
// lists of the positions of those persons per person, in the order of the internal number
// (the order of the link table), so that they are placed in one pass through memory.
struct Verwantenlijsten {
    struct Lijsten {
        uint64_t begin = 0;
        std::array<uint32_t, 3> aantal{};
    };
    std::vector<Lijsten> perRang;    // by the rank of the internal number
    std::vector<uint32_t> rangVan;   // per position
    std::vector<uint32_t> posities;

    const Lijsten& van(uint32_t positie) const { return perRang[rangVan[positie]]; }
};

int32_t jaarveld(ClsDatum eerste, ClsDatum tweede)
{
    return eerste.jaar() != 0 ? eerste.jaar() : tweede.jaar();
}

Gegevens ruw(const ClsPersoonRecord& p)
{
    Gegevens g;
    g.achternaam = p.AchternaamId;
    g.voornaam = p.VoornaamId != 0 ? p.VoornaamId : p.RoepnaamId;
    g.geboorteplaats = p.PlaatsIdGeboorte != 0 ? p.PlaatsIdGeboorte : p.PlaatsIdDoop;
    g.overlijdensplaats = p.PlaatsIdOverlijden != 0 ? p.PlaatsIdOverlijden : p.PlaatsIdLijkbezorging;
    g.geboortejaar = jaarveld(p.DatumGeboorte, p.DatumDoop);
    g.overlijdensjaar = jaarveld(p.d_datumOverlijden, p.DatumLijkbezorging);
    g.geslacht = p.Geslacht;
    g.buiten = p.vlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole);
    return g;
}

// The numbers of one table's texts: equal texts, equal numbers. Each text id is looked up
// once; ids that lie close together (as a table hands them out) are found in an array.
class Tekstnummers {
public:
    Tekstnummers(ClsStamboomlezer& db, Teksttabel tabel, bool volgLink, std::vector<int32_t> ids)
    {
        m_eersteLetter.push_back(QChar());
        QHash<QString, int32_t> nummers;
        const auto nummer = [&](int32_t id) {
            const QString t = id != 0 ? db.geefTekst(tabel, uint32_t(id), volgLink) : QString();
            if (t.isEmpty())
                return 0;
            auto plek = nummers.find(t);
            if (plek == nummers.end()) {
                plek = nummers.insert(t, int32_t(m_eersteLetter.size()));
                m_eersteLetter.push_back(t.front());
            }
            return *plek;
        };
        const auto [laagste, hoogste] = std::minmax_element(ids.begin(), ids.end());
        if (ids.empty() || (*laagste >= 0 && size_t(*hoogste) <= 4 * ids.size() + 1024)) {
            m_dicht.assign(ids.empty() ? 0 : size_t(*hoogste) + 1, -1);
            for (const int32_t id : ids)
                if (m_dicht[size_t(id)] < 0)
                    m_dicht[size_t(id)] = nummer(id);
            return;
        }
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        m_nummer.reserve(ids.size());
        for (const int32_t id : ids)
            m_nummer.emplace(id, nummer(id));
    }
    int32_t operator()(int32_t id) const
    {
        if (!m_dicht.empty() || m_nummer.empty())
            return id >= 0 && size_t(id) < m_dicht.size() ? std::max(m_dicht[size_t(id)], 0) : 0;
        const auto plek = m_nummer.find(id);
        return plek != m_nummer.end() ? plek->second : 0;
    }
    QChar eersteLetter(int32_t nummer) const { return m_eersteLetter[size_t(nummer)]; }

private:
    std::vector<int32_t> m_dicht;   // by id; -1 for an id not asked for
    std::unordered_map<int32_t, int32_t> m_nummer;
    std::vector<QChar> m_eersteLetter;
};

// The list position of each internal number (the first, where one stands twice): in an
// array where the numbers lie close together, by bisection otherwise.
class Plekken {
public:
    explicit Plekken(const std::vector<uint32_t>& ids)
    {
        const uint32_t hoogste = ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end());
        if (size_t(hoogste) <= 4 * ids.size() + 1024) {
            m_dicht.assign(size_t(hoogste) + 1, Geen);
            for (size_t p = ids.size(); p-- > 0;)
                m_dicht[ids[p]] = uint32_t(p);
            return;
        }
        m_opId.resize(ids.size());
        for (size_t p = 0; p < ids.size(); ++p)
            m_opId[p] = uint64_t(ids[p]) << 32 | p;
        NsParallel::Sorteer(m_opId, std::less<>());
    }
    // The rank of the number among those of the list, below rangen(): the same for the
    // positions of a number that stands twice.
    std::optional<uint32_t> rang(uint32_t id) const
    {
        if (!m_opId.empty()) {
            const auto plek = std::lower_bound(m_opId.begin(), m_opId.end(), uint64_t(id) << 32);
            if (plek == m_opId.end() || *plek >> 32 != id)
                return std::nullopt;
            return uint32_t(plek - m_opId.begin());
        }
        if (id >= m_dicht.size() || m_dicht[id] == Geen)
            return std::nullopt;
        return id;
    }
    size_t rangen() const { return m_opId.empty() ? m_dicht.size() : m_opId.size(); }

    std::optional<uint32_t> operator()(uint32_t id) const
    {
        if (!m_opId.empty()) {
            const auto plek = std::lower_bound(m_opId.begin(), m_opId.end(), uint64_t(id) << 32);
            if (plek == m_opId.end() || *plek >> 32 != id)
                return std::nullopt;
            return uint32_t(*plek);
        }
        if (id >= m_dicht.size() || m_dicht[id] == Geen)
            return std::nullopt;
        return m_dicht[id];
    }

private:
    static constexpr uint32_t Geen = UINT32_MAX;
    std::vector<uint32_t> m_dicht;
    std::vector<uint64_t> m_opId;
};

// The pairs of the runs, found run by run; one per helper.
class Paarzoeker {
public:
    Paarzoeker(const std::vector<Gegevens>& gegevens, const std::vector<uint32_t>& ids, const Verwantenlijsten& verwanten,
               const PersoonVergelijkInstellingen& instellingen, double drempel, bool uitgeslotenMee)
        : m_g(gegevens), m_ids(ids), m_verwanten(verwanten), m_inst(instellingen), m_drempel(drempel),
          m_mee(uitgeslotenMee),
          // What a pair may lose of its own data's score and still reach the threshold, with
          // all seven items known and the three list items at their best.
          m_ruimte((1.0 - drempel) * 10.0 + 1e-9), m_eenzijdigVerlies(1.0 - instellingen.EenzijdigeScore)
    {
    }

    // The pairs of the run [van, tot), appended to uit (unsorted; a pair may stand twice).
    void run(uint32_t van, uint32_t tot, std::vector<uint64_t>& uit)
    {
        m_uit = &uit;
        m_leden.clear();
        for (uint32_t p = van; p < tot; ++p)
            if (m_mee || !m_g[p].buiten)
                m_leden.push_back(p);
        leesFamilie(van, tot);
        if (m_ruimte >= 2.0) {
            // First name and sex may both differ: every pair is compared.
            groepen([](uint32_t) { return 0; }, &Gegevens::geboortejaar, true, true, true,
                    [](uint32_t, uint32_t) { return true; });
        } else {
            const auto alle = [](uint32_t, uint32_t) { return true; };
            const auto geboren = &Gegevens::geboortejaar;
            // One first name and one sex, the birth years close or not known on both sides.
            groepen([this](uint32_t p) { return std::pair(m_g[p].voornaam, m_g[p].geslacht); }, geboren, false,
                    m_eenzijdigVerlies <= m_ruimte, true, alle);
            if (1.0 <= m_ruimte) {
                // The same, far apart in birth year: what room is left after that year.
                const double rest = m_ruimte - 1.0;
                const auto ver = [this](uint32_t p, uint32_t q) {
                    return m_g[p].geboortejaar != 0 && m_g[q].geboortejaar != 0
                        && std::abs(m_g[p].geboortejaar - m_g[q].geboortejaar) > m_inst.JaarTolerantie;
                };
                const bool strikt = rest < 1.0 && rest < m_eenzijdigVerlies;
                if (strikt) {
                    // No other item may be lost or known on one side only: the places are the
                    // same and the death years close, or not known on both sides.
                    groepen([this](uint32_t p) {
                        const Gegevens& x = m_g[p];
                        return std::tuple(x.voornaam, x.geslacht, x.geboorteplaats, x.overlijdensplaats);
                    }, &Gegevens::overlijdensjaar, false, false, true, ver, 1.0);
                } else {
                    groepen([this](uint32_t p) { return std::pair(m_g[p].voornaam, m_g[p].geslacht); }, geboren, true,
                            false, false, ver, 1.0);
                }
                // One of first name and sex differs: the birth years cannot differ as well, and
                // where no other item may be lost, the places are the same and the death years
                // close or unknown on both sides.
                const bool eenzijdigOk = 1.0 + m_eenzijdigVerlies <= m_ruimte;
                const auto overlijden = [this, strikt](uint32_t p, uint32_t q) {
                    if (!strikt)
                        return true;
                    const int32_t a = m_g[p].overlijdensjaar;
                    const int32_t b = m_g[q].overlijdensjaar;
                    return (a == 0) == (b == 0) && std::abs(a - b) <= m_inst.JaarTolerantie;
                };
                const auto plaatsen = [this, strikt](uint32_t p) {
                    return strikt ? std::pair(m_g[p].geboorteplaats, m_g[p].overlijdensplaats) : std::pair(0, 0);
                };
                groepen([&](uint32_t p) { return std::tuple(m_g[p].voornaam, plaatsen(p)); }, geboren, false, eenzijdigOk,
                        true, [&](uint32_t p, uint32_t q) { return m_g[p].geslacht != m_g[q].geslacht && overlijden(p, q); },
                        1.0);
                groepen([&](uint32_t p) { return std::tuple(m_g[p].geslacht, plaatsen(p)); }, geboren, false, eenzijdigOk,
                        true, [&](uint32_t p, uint32_t q) { return m_g[p].voornaam != m_g[q].voornaam && overlijden(p, q); },
                        1.0, Bekend::Voornaam);
            }
        }
        // Two positions with one internal number: the comparison reports that itself.
        m_opId.clear();
        for (const uint32_t p : m_leden)
            m_opId.emplace_back(m_ids[p], p);
        std::sort(m_opId.begin(), m_opId.end());
        for (size_t a = 0; a < m_opId.size(); ++a)
            for (size_t b = a + 1; b < m_opId.size() && m_opId[b].first == m_opId[a].first; ++b)
                m_uit->push_back(paar(m_opId[a].second, m_opId[b].second));
    }

    // The pairs weighed since the last call.
    uint64_t neemVergeleken() { return std::exchange(m_vergeleken, 0); }

    // First members of a group's block handed to a helper at a time.
    static constexpr size_t Stukgrootte = 256;
    // Set for a run worked out on the calling thread alone.
    bool BinnenNaast = false;

private:
    using Jaarveld = int32_t Gegevens::*;

    // The items a person knows (the list items: has any), the bits of a Bekend mask.
    struct Bekend {
        static constexpr uint16_t Achternaam = 1, Voornaam = 2, Geboorteplaats = 4, Overlijdensplaats = 8,
                                  Geboortejaar = 16, Overlijdensjaar = 32, Lijsten = 64;   // 64, 128, 256
    };
    uint16_t masker(uint32_t p) const { return m_maskers[p - m_van]; }

    // The members [van, tot) of m_leden with one mask, within one group.
    struct Blok {
        size_t van, tot;
        uint16_t masker;
        bool jaarBekend;   // the pass's year
    };
    // A piece of the first members [a, b) of block blok, paired with the members of that
    // block and the later blocks of its group, up to blokTot.
    struct Stuk {
        size_t blok, blokTot, a, b;
    };

    static uint64_t paar(uint32_t p, uint32_t q) { return uint64_t(std::min(p, q)) << 32 | std::max(p, q); }

    // The partners, parents and children of the run's members copied side by side, so that
    // weighing a pair reads the run's own memory rather than records spread over the tree.
    void leesFamilie(uint32_t van, uint32_t tot)
    {
        m_van = van;
        m_lijsten.resize(tot - van);
        m_maskers.resize(tot - van);
        uint64_t totaal = 0;
        for (uint32_t p = van; p < tot; ++p) {
            const Verwantenlijsten::Lijsten& l = m_verwanten.van(p);
            m_lijsten[p - van] = {totaal, l.aantal};
            totaal += uint64_t(l.aantal[0]) + l.aantal[1] + l.aantal[2];
            const Gegevens& x = m_g[p];
            uint16_t m = 0;
            const auto zet = [&m](bool bekend, uint16_t bit) { m |= bekend ? bit : 0; };
            zet(x.achternaam != 0, Bekend::Achternaam);
            zet(x.voornaam != 0, Bekend::Voornaam);
            zet(x.geboorteplaats != 0, Bekend::Geboorteplaats);
            zet(x.overlijdensplaats != 0, Bekend::Overlijdensplaats);
            zet(x.geboortejaar != 0, Bekend::Geboortejaar);
            zet(x.overlijdensjaar != 0, Bekend::Overlijdensjaar);
            for (size_t soort = 0; soort < 3; ++soort)
                zet(l.aantal[soort] != 0, uint16_t(Bekend::Lijsten << soort));
            m_maskers[p - van] = m;
        }
        m_familie.resize(totaal);
        const auto vul = [&](size_t x, size_t y) {
            for (size_t i = x; i < y; ++i) {
                const Verwantenlijsten::Lijsten& l = m_verwanten.van(uint32_t(van + i));
                Gegevens* doel = m_familie.data() + m_lijsten[i].begin;
                for (const uint32_t v : std::span<const uint32_t>(m_verwanten.posities).subspan(
                         l.begin, uint64_t(l.aantal[0]) + l.aantal[1] + l.aantal[2]))
                    *doel++ = m_g[v];
            }
        };
        if (BinnenNaast)
            NsParallel::VoorDelen(tot - van, vul, 4096);
        else
            vul(0, tot - van);
    }

    std::span<const Gegevens> familie(uint32_t p, size_t soort) const
    {
        const Verwantenlijsten::Lijsten& l = m_lijsten[p - m_van];
        uint64_t begin = l.begin;
        for (size_t k = 0; k < soort; ++k)
            begin += l.aantal[k];
        return std::span<const Gegevens>(m_familie).subspan(begin, l.aantal[soort]);
    }

    struct Uitvoer {
        std::vector<uint64_t>& paren;
        uint64_t& vergeleken;
    };

    // The pairs of each group of members with one sleutel, each group in blocks of one
    // Bekend mask, each block in the order of a year; in a large run the groups side by side.
    // vast: what every pair of the pass loses besides (for one that has the items of
    // vastAlsBeide on both sides).
    template <class Sleutel, class Filter>
    void groepen(Sleutel sleutel, Jaarveld jaar, bool verOk, bool eenzijdigOk, bool beideOnbekend, Filter filter,
                 double vast = 0.0, uint16_t vastAlsBeide = 0)
    {
        const auto kleiner = [&](uint32_t p, uint32_t q) {
            const auto sp = sleutel(p);
            const auto sq = sleutel(q);
            if (sp != sq)
                return sp < sq;
            if (masker(p) != masker(q))
                return masker(p) < masker(q);
            if (m_g[p].*jaar != m_g[q].*jaar)
                return m_g[p].*jaar < m_g[q].*jaar;
            return p < q;
        };
        const Pas pas{jaar, verOk, eenzijdigOk, beideOnbekend, vast, vastAlsBeide};
        m_stukken.clear();
        m_blokken.clear();
        const auto maakStukken = [&] {
            for (size_t van = 0; van < m_leden.size();) {
                size_t tot = van + 1;
                const auto s = sleutel(m_leden[van]);
                while (tot < m_leden.size() && sleutel(m_leden[tot]) == s)
                    ++tot;
                if (tot - van >= 2) {
                    const size_t eerste = m_blokken.size();
                    for (size_t b = van; b < tot;) {
                        size_t e = b + 1;
                        while (e < tot && masker(m_leden[e]) == masker(m_leden[b]))
                            ++e;
                        m_blokken.push_back({b, e, masker(m_leden[b]), m_g[m_leden[b]].*jaar != 0});
                        b = e;
                    }
                    for (size_t k = eerste; k < m_blokken.size(); ++k)
                        for (size_t a = m_blokken[k].van; a < m_blokken[k].tot; a += Stukgrootte)
                            m_stukken.push_back({k, m_blokken.size(), a, std::min(m_blokken[k].tot, a + Stukgrootte)});
                }
                van = tot;
            }
        };
        if (!BinnenNaast) {
            std::sort(m_leden.begin(), m_leden.end(), kleiner);
            maakStukken();
            Uitvoer uit{*m_uit, m_vergeleken};
            for (const Stuk& s : m_stukken)
                groep(s, pas, filter, uit);
            return;
        }
        NsParallel::Sorteer(m_leden, kleiner, 4096);
        maakStukken();
        std::mutex slot;
        NsParallel::VoorStukkenOpHelpers(m_stukken.size(), 4, [&](size_t x, size_t y) {
            std::vector<uint64_t> paren;
            uint64_t vergeleken = 0;
            Uitvoer uit{paren, vergeleken};
            for (size_t k = x; k < y; ++k)
                groep(m_stukken[k], pas, filter, uit);
            const std::lock_guard vast(slot);
            m_uit->insert(m_uit->end(), paren.begin(), paren.end());
            m_vergeleken += vergeleken;
        });
    }

    struct Pas {
        Jaarveld jaar;
        bool verOk, eenzijdigOk, beideOnbekend;
        double vast;
        uint16_t vastAlsBeide;
    };

    static constexpr int64_t Geen = -1;
    static constexpr int64_t Alle = INT64_MAX;

    // How far apart in the pass's year the members of two blocks may be and still reach the
    // threshold: a pair counts each item known on either side (and the sex), and loses at
    // least a value known on one side's loss on each item known on one side only, and the
    // pass's own loss. Geen: no pair of the blocks; Alle: every pair.
    int64_t venster(const Blok& x, const Blok& y, const Pas& pas) const
    {
        const double vast = (x.masker & y.masker & pas.vastAlsBeide) == pas.vastAlsBeide ? pas.vast : 0.0;
        const double rest = (1.0 - m_drempel) * double(1 + std::popcount(unsigned(x.masker | y.masker)))
                          - m_eenzijdigVerlies * double(std::popcount(unsigned(x.masker ^ y.masker))) - vast + 1e-6;
        if (rest < 0.0)
            return Geen;
        if (!x.jaarBekend && !y.jaarBekend)
            return pas.beideOnbekend ? Alle : Geen;
        if (x.jaarBekend != y.jaarBekend)
            return pas.eenzijdigOk ? Alle : Geen;
        if (pas.verOk)
            return Alle;
        // Within the tolerance a year loses its distance over the tolerance.
        const int32_t t = m_inst.JaarTolerantie;
        return t <= 0 ? 0 : std::min<int64_t>(t, int64_t(std::floor(double(t) * rest)));
    }

    // The pairs whose first member lies in the piece, the other in its block or a later one
    // of its group: within a year's reach where both know the year, every pair where the
    // pass takes them all.
    template <class Filter>
    void groep(const Stuk& stuk, const Pas& pas, const Filter& filter, Uitvoer& uit) const
    {
        const Blok& eigen = m_blokken[stuk.blok];
        for (size_t k = stuk.blok; k < stuk.blokTot; ++k) {
            const Blok& ander = m_blokken[k];
            const int64_t bereik = venster(eigen, ander, pas);
            if (bereik == Geen)
                continue;
            for (size_t i = stuk.a; i < stuk.b; ++i) {
                const uint32_t p = m_leden[i];
                size_t j = k == stuk.blok ? i + 1 : ander.van;
                if (bereik == Alle) {
                    for (; j < ander.tot; ++j)
                        toets(p, m_leden[j], filter, uit);
                    continue;
                }
                const int64_t jaar = m_g[p].*pas.jaar;
                if (k != stuk.blok)
                    j = size_t(std::partition_point(m_leden.begin() + ptrdiff_t(ander.van), m_leden.begin() + ptrdiff_t(ander.tot),
                                                    [&](uint32_t q) { return m_g[q].*pas.jaar < jaar - bereik; })
                               - m_leden.begin());
                for (; j < ander.tot && m_g[m_leden[j]].*pas.jaar <= jaar + bereik; ++j)
                    toets(p, m_leden[j], filter, uit);
            }
        }
    }

    template <class Filter>
    void toets(uint32_t p, uint32_t q, const Filter& filter, Uitvoer& uit) const
    {
        if (!filter(p, q))
            return;
        ++uit.vergeleken;
        if (magGelijkZijn(p, q))
            uit.paren.push_back(paar(p, q));
    }

    PersoonVergelijking tekstpaar(int32_t a, int32_t b) const
    {
        if (a == 0 && b == 0)
            return {};
        if (a != 0 && b != 0)
            return {1, a == b ? 1.0 : 0.0};
        return {1, m_inst.EenzijdigeScore};
    }

    // One person's own data against another's, as the comparison takes them.
    PersoonVergelijking gegevens(const Gegevens& a, const Gegevens& b) const
    {
        PersoonVergelijking v;
        v += tekstpaar(a.achternaam, b.achternaam);
        v += tekstpaar(a.voornaam, b.voornaam);
        v += tekstpaar(a.geboorteplaats, b.geboorteplaats);
        v += tekstpaar(a.overlijdensplaats, b.overlijdensplaats);
        v += VergelijkGeslacht(m_inst, a.geslacht, b.geslacht);
        v += VergelijkJaar(m_inst, a.geboortejaar, b.geboortejaar);
        v += VergelijkJaar(m_inst, a.overlijdensjaar, b.overlijdensjaar);
        return v;
    }

    PersoonVergelijking lijsten(uint32_t p, uint32_t q, size_t soort) const
    {
        const std::span<const Gegevens> a = familie(p, soort);
        const std::span<const Gegevens> b = familie(q, soort);
        if (a.empty() && b.empty())
            return {};
        if (a.empty() || b.empty())
            return {1, m_inst.EenzijdigeScore};
        double beste = 0.0;
        for (const Gegevens& x : a)
            for (const Gegevens& y : b) {
                const PersoonVergelijking v = gegevens(x, y);
                if (v.Aantal > 0 && v.Score / v.Aantal > beste) {
                    beste = v.Score / v.Aantal;
                    if (beste >= 1.0)
                        return {1, beste};   // no pair of the lists scores higher
                }
            }
        return {1, beste};
    }

    // The best a pair can still reach from som over aantal with the lists from soort on:
    // a list empty on both sides takes no part, one empty on one side scores as a value
    // known on one side, two full lists at most 1.
    bool kanNog(uint32_t p, uint32_t q, size_t soort, double som, int32_t aantal) const
    {
        const Verwantenlijsten::Lijsten& lp = m_lijsten[p - m_van];
        const Verwantenlijsten::Lijsten& lq = m_lijsten[q - m_van];
        for (size_t k = soort; k < 3; ++k) {
            const bool a = lp.aantal[k] != 0;
            const bool b = lq.aantal[k] != 0;
            if (a || b) {
                som += a && b ? 1.0 : m_inst.EenzijdigeScore;
                ++aantal;
            }
        }
        // A margin for rounding, as below.
        return aantal > 0 && som / aantal >= m_drempel - 1e-9;
    }

    // The comparison's verdict on its numbers, the same items summed in the same order and
    // the same stages left out; the pair declared no duplicates is the comparison's to tell.
    // Where the lists cannot lift the score to the threshold, they are not weighed.
    bool magGelijkZijn(uint32_t p, uint32_t q) const
    {
        const PersoonVergelijking v = gegevens(m_g[p], m_g[q]);
        double som = v.Score;
        int32_t aantal = v.Aantal;
        if (!kanNog(p, q, 0, som, aantal))
            return false;
        for (size_t soort = 0; soort < 3; ++soort) {
            const double nog = double(3 - soort);
            if ((som + nog) / (aantal + int32_t(nog)) < m_drempel)
                continue;
            const PersoonVergelijking l = lijsten(p, q, soort);
            som += l.Score;
            aantal += l.Aantal;
            if (soort < 2 && !kanNog(p, q, soort + 1, som, aantal))
                return false;
        }
        // A margin for rounding: the comparison itself has the last word.
        return aantal > 0 && som / aantal >= m_drempel - 1e-9;
    }

    const std::vector<Gegevens>& m_g;
    const std::vector<uint32_t>& m_ids;
    const Verwantenlijsten& m_verwanten;
    const PersoonVergelijkInstellingen& m_inst;
    const double m_drempel;
    const bool m_mee;
    const double m_ruimte;
    const double m_eenzijdigVerlies;
    std::vector<uint32_t> m_leden;
    uint32_t m_van = 0;                                   // the run's first position
    std::vector<Verwantenlijsten::Lijsten> m_lijsten;     // per member of the run, into m_familie
    std::vector<Gegevens> m_familie;
    std::vector<Stuk> m_stukken;
    std::vector<Blok> m_blokken;
    std::vector<uint16_t> m_maskers;   // per member of the run
    std::vector<std::pair<uint32_t, uint32_t>> m_opId;
    std::vector<uint64_t>* m_uit = nullptr;
    uint64_t m_vergeleken = 0;
};

} // namespace

ClsDubbelkandidaten::ClsDubbelkandidaten(ClsStamboomlezer& db, const PersoonVergelijkInstellingen& instellingen,
                                         double drempel, bool uitgeslotenMee, size_t groteRun)
{
    const ClsPersoonStore& lijst = db.personenlijst();
    m_stand = lijst.wijzigingsstand();
    const size_t n = lijst.aantal();
    std::vector<Gegevens> g(n);
    m_ids.resize(n);
    // The runs go by the names of the record at each position.
    std::vector<std::pair<int32_t, int32_t>> namen(n);
    NsParallel::VoorDelen(n, [&](size_t van, size_t tot) {
        size_t p = van;
        lijst.voorElkTussen(van, tot, [&](const ClsPersoonRecord& r) {
            m_ids[p] = r.Id;
            g[p] = ruw(r);
            namen[p] = {r.AchternaamId, r.VoornaamId};
            ++p;
        });
    });
    // The comparison reads a person by number: where a number stands twice, the record it
    // reads stands for both.
    const Plekken plekVan(m_ids);
    for (size_t p = 0; p < n; ++p)
        if (const uint32_t eerste = *plekVan(m_ids[p]); eerste != p)
            g[eerste] = g[p] = ruw(db.leesPersoon(m_ids[p]));
    const auto idsVan = [&g](int32_t Gegevens::*veld) {
        std::vector<int32_t> ids(g.size());
        std::transform(g.begin(), g.end(), ids.begin(), [veld](const Gegevens& x) { return x.*veld; });
        return ids;
    };
    std::vector<int32_t> achternaamids = idsVan(&Gegevens::achternaam);
    std::vector<int32_t> voornaamids = idsVan(&Gegevens::voornaam);
    for (const auto& [achternaam, voornaam] : namen) {
        achternaamids.push_back(achternaam);
        voornaamids.push_back(voornaam);
    }
    const Tekstnummers achternamen(db, Teksttabel::Achternaam, true, std::move(achternaamids));
    const Tekstnummers voornamen(db, Teksttabel::Voornaam, true, std::move(voornaamids));
    std::vector<int32_t> plaatsids = idsVan(&Gegevens::geboorteplaats);
    const std::vector<int32_t> overlijdensplaatsen = idsVan(&Gegevens::overlijdensplaats);
    plaatsids.insert(plaatsids.end(), overlijdensplaatsen.begin(), overlijdensplaatsen.end());
    const Tekstnummers plaatsen(db, Teksttabel::Plaats, false, std::move(plaatsids));
    NsParallel::VoorDelen(n, [&](size_t van, size_t tot) {
        for (size_t p = van; p < tot; ++p) {
            Gegevens& x = g[p];
            x.achternaam = achternamen(x.achternaam);
            x.voornaam = voornamen(x.voornaam);
            x.geboorteplaats = plaatsen(x.geboorteplaats);
            x.overlijdensplaats = plaatsen(x.overlijdensplaats);
            namen[p] = {achternamen(namen[p].first), voornamen(namen[p].second)};
        }
    });

    // The runs of two or more with one surname and one first letter.
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    const auto inRun = [&](size_t p, size_t q) {
        const auto& [ap, vp] = namen[p];
        const auto& [aq, vq] = namen[q];
        return ap != 0 && vp != 0 && vq != 0 && ap == aq && voornamen.eersteLetter(vp) == voornamen.eersteLetter(vq);
    };
    for (size_t van = 0; van < n;) {
        size_t tot = van + 1;
        while (tot < n && inRun(van, tot))
            ++tot;
        if (tot - van >= 2)
            runs.emplace_back(uint32_t(van), uint32_t(tot));
        van = tot;
    }

    // The partners, parents and children of every person, from one walk of the link table
    // (ordered by the first person, so that each person's links lie in one part of it):
    // counted, then placed, the parts side by side.
    Verwantenlijsten verwanten;
    verwanten.perRang.resize(plekVan.rangen());
    verwanten.rangVan.resize(n);
    for (size_t p = 0; p < n; ++p)
        verwanten.rangVan[p] = *plekVan.rang(m_ids[p]);
    const auto soortVan = [](const ClsKoppelingRecord& k) -> size_t {
        const int rol = k.KoppelingRol;
        return rol == NsKoppelingrollen::Partner ? 0 : rol == NsKoppelingrollen::Ouder ? 1 : rol == NsKoppelingrollen::Kind ? 2 : 3;
    };
    db.metAlleKoppelingen([&](std::span<const ClsKoppelingRecord> alle) {
        const size_t delen = std::max<size_t>(1, std::min<size_t>(NsParallel::Werkers(), alle.size() >> 12));
        std::vector<size_t> grens(delen + 1, alle.size());
        grens[0] = 0;
        for (size_t d = 1; d < delen; ++d) {
            size_t k = std::max(grens[d - 1], alle.size() * d / delen);
            while (k > grens[d - 1] && k < alle.size() && alle[k].Persoon1Id == alle[k - 1].Persoon1Id)
                ++k;
            grens[d] = k;
        }
        NsParallel::VoorDelen(delen, [&](size_t x, size_t y) {
            for (size_t k = grens[x]; k < grens[y]; ++k) {
                const ClsKoppelingRecord& r = alle[k];
                const size_t soort = soortVan(r);
                if (soort < 3)
                    if (const std::optional<uint32_t> rang = plekVan.rang(r.Persoon1Id))
                        if (plekVan(r.Persoon2Id))
                            ++verwanten.perRang[*rang].aantal[soort];
            }
        }, 1);
        uint64_t totaal = 0;
        for (Verwantenlijsten::Lijsten& l : verwanten.perRang) {
            l.begin = totaal;
            totaal += uint64_t(l.aantal[0]) + l.aantal[1] + l.aantal[2];
        }
        verwanten.posities.resize(totaal);
        NsParallel::VoorDelen(delen, [&](size_t x, size_t y) {
            // Where the next of each kind goes, for the person whose links are being placed.
            std::optional<uint32_t> persoon;
            std::array<uint64_t, 3> volgende{};
            for (size_t k = grens[x]; k < grens[y]; ++k) {
                const ClsKoppelingRecord& r = alle[k];
                const size_t soort = soortVan(r);
                if (soort >= 3)
                    continue;
                const std::optional<uint32_t> rang = plekVan.rang(r.Persoon1Id);
                const std::optional<uint32_t> ander = plekVan(r.Persoon2Id);
                if (!rang || !ander)
                    continue;
                if (persoon != r.Persoon1Id) {
                    const Verwantenlijsten::Lijsten& l = verwanten.perRang[*rang];
                    persoon = r.Persoon1Id;
                    volgende = {l.begin, l.begin + l.aantal[0], l.begin + l.aantal[0] + l.aantal[1]};
                }
                verwanten.posities[volgende[soort]++] = *ander;
            }
        }, 1);
    });

    // A run whose pairs alone would outweigh a helper's share (the pairs grow with the
    // square of a run) is worked out in turn, its groups side by side; the others side by
    // side, the largest first and one piece of runs at a time, so that no helper is left
    // with a large run when the others are done.
    const auto gewicht = [](const std::pair<uint32_t, uint32_t>& r) { return double(r.second - r.first) * (r.second - r.first); };
    double alleGewicht = 0.0;
    for (const auto& r : runs)
        alleGewicht += gewicht(r);
    const double deel = alleGewicht / double(NsParallel::Werkers());
    std::vector<std::pair<uint32_t, uint32_t>> groot;
    std::erase_if(runs, [&](const std::pair<uint32_t, uint32_t>& r) {
        const size_t leden = r.second - r.first;
        if (groteRun != 0 ? leden < groteRun : leden < GroteRun || gewicht(r) <= deel)
            return false;
        groot.push_back(r);
        return true;
    });
    std::sort(runs.begin(), runs.end(), [&](const auto& x, const auto& y) {
        return gewicht(x) != gewicht(y) ? gewicht(x) > gewicht(y) : x < y;
    });
    std::vector<size_t> stukBegin{0};
    {
        double stuk = 0.0;
        for (size_t r = 0; r < runs.size(); ++r) {
            stuk += gewicht(runs[r]);
            if (stuk >= deel / 64 || r + 1 - stukBegin.back() >= 64) {
                stukBegin.push_back(r + 1);
                stuk = 0.0;
            }
        }
        if (stukBegin.back() != runs.size())
            stukBegin.push_back(runs.size());
    }
    std::vector<std::vector<uint64_t>> perStuk(stukBegin.size());
    std::atomic<uint64_t> vergeleken{0};
    struct Helper {
        std::optional<Paarzoeker> zoeker;
    };
    NsParallel::VoorStukkenOpHelpers<Helper>(stukBegin.size() - 1, 1, [&](size_t van, size_t tot, Helper& helper) {
        if (!helper.zoeker)
            helper.zoeker.emplace(g, m_ids, verwanten, instellingen, drempel, uitgeslotenMee);
        for (size_t k = van; k < tot; ++k)
            for (size_t r = stukBegin[k]; r < stukBegin[k + 1]; ++r)
                helper.zoeker->run(runs[r].first, runs[r].second, perStuk[k]);
        vergeleken += helper.zoeker->neemVergeleken();
    });
    {
        Paarzoeker zoeker(g, m_ids, verwanten, instellingen, drempel, uitgeslotenMee);
        zoeker.BinnenNaast = true;
        for (const auto& [van, tot] : groot)
            zoeker.run(van, tot, perStuk.back());
        vergeleken += zoeker.neemVergeleken();
    }
    m_vergeleken = vergeleken;
    std::vector<uint64_t> alle;
    {
        size_t totaal = 0;
        for (const std::vector<uint64_t>& stuk : perStuk)
            totaal += stuk.size();
        alle.reserve(totaal);
    }
    for (std::vector<uint64_t>& stuk : perStuk) {
        alle.insert(alle.end(), stuk.begin(), stuk.end());
        std::vector<uint64_t>().swap(stuk);
    }
    NsParallel::Sorteer(alle, std::less<>());
    alle.erase(std::unique(alle.begin(), alle.end()), alle.end());

    m_begin.assign(n + 1, 0);
    m_paren.reserve(alle.size());
    for (const uint64_t paar : alle) {
        ++m_begin[size_t(paar >> 32) + 1];
        m_paren.push_back(uint32_t(paar));
    }
    for (size_t p = 0; p < n; ++p)
        m_begin[p + 1] += m_begin[p];
}

std::span<const uint32_t> ClsDubbelkandidaten::bij(uint32_t positie) const
{
    if (size_t(positie) + 1 >= m_begin.size())
        return {};
    return std::span<const uint32_t>(m_paren).subspan(m_begin[positie], m_begin[positie + 1] - m_begin[positie]);
}
