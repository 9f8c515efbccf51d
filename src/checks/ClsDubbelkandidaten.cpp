#include "checks/ClsDubbelkandidaten.h"

#include "checks/VergelijkPersonen.h"
#include "database/ClsStamboomlezer.h"
#include "database/NsKoppelingrollen.h"
#include "util/NsParallel.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <cstdlib>
#include <tuple>
#include <unordered_map>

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

// The partners, parents and children of the persons of the runs, as the link query gives
// them: for each position three lists of the positions of those persons.
struct Verwantenlijsten {
    struct Lijsten {
        uint64_t begin = 0;
        std::array<uint32_t, 3> aantal{};
    };
    std::vector<Lijsten> perPositie;
    std::vector<uint32_t> posities;

    std::span<const uint32_t> lijst(uint32_t positie, size_t soort) const
    {
        const Lijsten& l = perPositie[positie];
        uint64_t begin = l.begin;
        for (size_t k = 0; k < soort; ++k)
            begin += l.aantal[k];
        return std::span<const uint32_t>(posities).subspan(begin, l.aantal[soort]);
    }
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
// once.
class Tekstnummers {
public:
    Tekstnummers(ClsStamboomlezer& db, Teksttabel tabel, bool volgLink, std::vector<int32_t> ids)
    {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        QHash<QString, int32_t> nummers;
        m_nummer.reserve(ids.size());
        m_eersteLetter.push_back(QChar());
        for (const int32_t id : ids) {
            const QString t = id != 0 ? db.geefTekst(tabel, uint32_t(id), volgLink) : QString();
            if (t.isEmpty()) {
                m_nummer.emplace(id, 0);
                continue;
            }
            auto plek = nummers.find(t);
            if (plek == nummers.end()) {
                plek = nummers.insert(t, int32_t(m_eersteLetter.size()));
                m_eersteLetter.push_back(t.front());
            }
            m_nummer.emplace(id, *plek);
        }
    }
    int32_t operator()(int32_t id) const
    {
        const auto plek = m_nummer.find(id);
        return plek != m_nummer.end() ? plek->second : 0;
    }
    QChar eersteLetter(int32_t nummer) const { return m_eersteLetter[size_t(nummer)]; }

private:
    std::unordered_map<int32_t, int32_t> m_nummer;
    std::vector<QChar> m_eersteLetter;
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

    // The pairs of the run [van, tot), in list order, appended to uit.
    void run(uint32_t van, uint32_t tot, std::vector<uint64_t>& uit)
    {
        m_uit = &uit;
        const size_t begin = uit.size();
        m_leden.clear();
        for (uint32_t p = van; p < tot; ++p)
            if (m_mee || !m_g[p].buiten)
                m_leden.push_back(p);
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
                    }, &Gegevens::overlijdensjaar, false, false, true, ver);
                } else {
                    groepen([this](uint32_t p) { return std::pair(m_g[p].voornaam, m_g[p].geslacht); }, geboren, true,
                            false, false, ver);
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
                        true, [&](uint32_t p, uint32_t q) { return m_g[p].geslacht != m_g[q].geslacht && overlijden(p, q); });
                groepen([&](uint32_t p) { return std::tuple(m_g[p].geslacht, plaatsen(p)); }, geboren, false, eenzijdigOk,
                        true, [&](uint32_t p, uint32_t q) { return m_g[p].voornaam != m_g[q].voornaam && overlijden(p, q); });
            }
        }
        // Two positions with one internal number: the comparison reports that itself.
        m_opId.clear();
        for (const uint32_t p : m_leden)
            m_opId.emplace_back(m_ids[p], p);
        std::sort(m_opId.begin(), m_opId.end());
        for (size_t a = 0; a < m_opId.size(); ++a)
            for (size_t b = a + 1; b < m_opId.size() && m_opId[b].first == m_opId[a].first; ++b)
                bewaar(m_opId[a].second, m_opId[b].second);
        std::sort(uit.begin() + ptrdiff_t(begin), uit.end());
        uit.erase(std::unique(uit.begin() + ptrdiff_t(begin), uit.end()), uit.end());
    }

    uint64_t vergeleken() const { return m_vergeleken; }

    // Members of a run from which its groups are worked out side by side.
    static constexpr size_t GroteGroep = 2048;
    // Set for a run worked out on the calling thread alone.
    bool BinnenNaast = false;

private:
    using Jaarveld = int32_t Gegevens::*;

    // The pairs of each group of members with one sleutel, each group in the order of a
    // year.
    template <class Sleutel, class Filter>
    void groepen(Sleutel sleutel, Jaarveld jaar, bool verOk, bool eenzijdigOk, bool beideOnbekend, Filter filter)
    {
        std::sort(m_leden.begin(), m_leden.end(), [&](uint32_t p, uint32_t q) {
            const auto sp = sleutel(p);
            const auto sq = sleutel(q);
            if (sp != sq)
                return sp < sq;
            if (m_g[p].*jaar != m_g[q].*jaar)
                return m_g[p].*jaar < m_g[q].*jaar;
            return p < q;
        });
        for (size_t van = 0; van < m_leden.size();) {
            size_t tot = van + 1;
            while (tot < m_leden.size() && sleutel(m_leden[tot]) == sleutel(m_leden[van]))
                ++tot;
            groep(van, tot, jaar, verOk, eenzijdigOk, beideOnbekend, filter);
            van = tot;
        }
    }

    // The pairs of m_leden[van, tot), sorted by the year (an unknown year, 0, first): both
    // years unknown when beideOnbekend; one unknown when eenzijdigOk; both known within the
    // tolerance, or any two when verOk.
    template <class Filter>
    void groep(size_t van, size_t tot, Jaarveld jaar, bool verOk, bool eenzijdigOk, bool beideOnbekend,
               const Filter& filter)
    {
        size_t bekend = van;
        while (bekend < tot && m_g[m_leden[bekend]].*jaar == 0)
            ++bekend;
        const auto vanaf = [&](size_t a, Uitvoer& uit) {
            if (a < bekend) {
                if (beideOnbekend)
                    for (size_t b = a + 1; b < bekend; ++b)
                        toets(m_leden[a], m_leden[b], filter, uit);
                if (eenzijdigOk)
                    for (size_t b = bekend; b < tot; ++b)
                        toets(m_leden[a], m_leden[b], filter, uit);
                return;
            }
            const int32_t eigen = m_g[m_leden[a]].*jaar;
            for (size_t b = a + 1; b < tot; ++b) {
                if (!verOk && m_g[m_leden[b]].*jaar - eigen > m_inst.JaarTolerantie)
                    break;
                toets(m_leden[a], m_leden[b], filter, uit);
            }
        };
        if (!BinnenNaast || tot - van < GroteGroep / 2) {
            Uitvoer uit{*m_uit, m_vergeleken};
            for (size_t a = van; a < tot; ++a)
                vanaf(a, uit);
            return;
        }
        // A large group of a large run: its members side by side.
        std::mutex slot;
        NsParallel::VoorStukkenOpHelpers(tot - van, GroteGroep / 16, [&](size_t x, size_t y) {
            std::vector<uint64_t> paren;
            uint64_t vergeleken = 0;
            Uitvoer uit{paren, vergeleken};
            for (size_t a = van + x; a < van + y; ++a)
                vanaf(a, uit);
            const std::lock_guard vast(slot);
            m_uit->insert(m_uit->end(), paren.begin(), paren.end());
            m_vergeleken += vergeleken;
        });
    }

    struct Uitvoer {
        std::vector<uint64_t>& paren;
        uint64_t& vergeleken;
    };

    template <class Filter>
    void toets(uint32_t p, uint32_t q, const Filter& filter, Uitvoer& uit) const
    {
        if (!filter(p, q))
            return;
        ++uit.vergeleken;
        if (magGelijkZijn(p, q))
            uit.paren.push_back(uint64_t(std::min(p, q)) << 32 | std::max(p, q));
    }

    void bewaar(uint32_t p, uint32_t q) { m_uit->push_back(uint64_t(std::min(p, q)) << 32 | std::max(p, q)); }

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
        const std::span<const uint32_t> a = m_verwanten.lijst(p, soort);
        const std::span<const uint32_t> b = m_verwanten.lijst(q, soort);
        if (a.empty() && b.empty())
            return {};
        if (a.empty() || b.empty())
            return {1, m_inst.EenzijdigeScore};
        double beste = 0.0;
        for (const uint32_t x : a)
            for (const uint32_t y : b) {
                const PersoonVergelijking v = gegevens(m_g[x], m_g[y]);
                if (v.Aantal > 0 && v.Score / v.Aantal > beste)
                    beste = v.Score / v.Aantal;
            }
        return {1, beste};
    }

    // The comparison's verdict on its numbers, the same items summed in the same order and
    // the same stages left out; the pair declared no duplicates is the comparison's to tell.
    bool magGelijkZijn(uint32_t p, uint32_t q) const
    {
        const PersoonVergelijking v = gegevens(m_g[p], m_g[q]);
        double som = v.Score;
        int32_t aantal = v.Aantal;
        if ((som + double(3.0f)) / (aantal + 3) < m_drempel)
            return false;
        for (size_t soort = 0; soort < 3; ++soort) {
            const double nog = double(3 - soort);
            if ((som + nog) / (aantal + int32_t(nog)) < m_drempel)
                continue;
            const PersoonVergelijking l = lijsten(p, q, soort);
            som += l.Score;
            aantal += l.Aantal;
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
    std::vector<std::pair<uint32_t, uint32_t>> m_opId;
    std::vector<uint64_t>* m_uit = nullptr;
    uint64_t m_vergeleken = 0;
};

} // namespace

ClsDubbelkandidaten::ClsDubbelkandidaten(ClsStamboomlezer& db, const PersoonVergelijkInstellingen& instellingen,
                                         double drempel, bool uitgeslotenMee)
{
    m_stand = db.personenlijst().wijzigingsstand();
    const size_t n = db.personenlijst().aantal();
    std::vector<Gegevens> g;
    g.reserve(n);
    m_ids.reserve(n);
    // The runs go by the names of the record at each position.
    std::vector<std::pair<int32_t, int32_t>> namen;
    namen.reserve(n);
    db.personenlijst().voorElk([&](const ClsPersoonRecord& p) {
        m_ids.push_back(p.Id);
        g.push_back(ruw(p));
        namen.emplace_back(p.AchternaamId, p.VoornaamId);
    });
    // The comparison reads a person by number: where a number stands twice, the record it
    // reads stands for both.
    std::vector<uint64_t> opId(n);
    {
        for (size_t p = 0; p < n; ++p)
            opId[p] = uint64_t(m_ids[p]) << 32 | p;
        NsParallel::Sorteer(opId, std::less<>());
        for (size_t k = 1; k < n; ++k)
            if (opId[k] >> 32 == opId[k - 1] >> 32) {
                const Gegevens gelezen = ruw(db.leesPersoon(uint32_t(opId[k] >> 32)));
                g[uint32_t(opId[k - 1])] = g[uint32_t(opId[k])] = gelezen;
            }
    }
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

    // The lists of the persons of the runs, in pieces side by side, each piece's positions
    // kept apart and joined in order afterwards.
    Verwantenlijsten verwanten;
    verwanten.perPositie.resize(n);
    {
        const auto positieVan = [&opId](uint32_t id) -> std::optional<uint32_t> {
            const auto plek = std::lower_bound(opId.begin(), opId.end(), uint64_t(id) << 32);
            if (plek == opId.end() || *plek >> 32 != id)
                return std::nullopt;
            return uint32_t(*plek);
        };
        const size_t stukken = std::min<size_t>(runs.size(), NsParallel::Werkers() * 8);
        std::vector<std::vector<uint32_t>> perStuk(stukken);
        NsParallel::VoorDelen(stukken, [&](size_t van, size_t tot) {
            std::array<std::vector<uint32_t>, 3> soorten;
            for (size_t s = van; s < tot; ++s) {
                std::vector<uint32_t>& uit = perStuk[s];
                for (size_t r = runs.size() * s / stukken; r < runs.size() * (s + 1) / stukken; ++r)
                    for (uint32_t p = runs[r].first; p < runs[r].second; ++p) {
                        for (std::vector<uint32_t>& soort : soorten)
                            soort.clear();
                        for (const ClsKoppelingRecord& k : db.koppelingenVan(m_ids[p])) {
                            const int rol = k.KoppelingRol;
                            const size_t soort = rol == NsKoppelingrollen::Partner ? 0
                                               : rol == NsKoppelingrollen::Ouder   ? 1
                                               : rol == NsKoppelingrollen::Kind    ? 2
                                                                                   : 3;
                            if (soort < 3)
                                if (const std::optional<uint32_t> plek = positieVan(k.Persoon2Id))
                                    soorten[soort].push_back(*plek);
                        }
                        Verwantenlijsten::Lijsten& l = verwanten.perPositie[p];
                        l.begin = uit.size();
                        for (size_t soort = 0; soort < 3; ++soort) {
                            l.aantal[soort] = uint32_t(soorten[soort].size());
                            uit.insert(uit.end(), soorten[soort].begin(), soorten[soort].end());
                        }
                    }
            }
        }, 1);
        std::vector<uint64_t> basis(stukken, 0);
        for (size_t s = 1; s < stukken; ++s)
            basis[s] = basis[s - 1] + perStuk[s - 1].size();
        for (size_t s = 0; s < stukken; ++s) {
            for (size_t r = runs.size() * s / stukken; r < runs.size() * (s + 1) / stukken; ++r)
                for (uint32_t p = runs[r].first; p < runs[r].second; ++p)
                    verwanten.perPositie[p].begin += basis[s];
            verwanten.posities.insert(verwanten.posities.end(), perStuk[s].begin(), perStuk[s].end());
        }
    }

    // The small runs side by side; then each large one in turn, its groups side by side.
    std::vector<std::pair<uint32_t, uint32_t>> groot;
    std::erase_if(runs, [&groot](const std::pair<uint32_t, uint32_t>& r) {
        if (r.second - r.first < 2 * Paarzoeker::GroteGroep)
            return false;
        groot.push_back(r);
        return true;
    });
    constexpr size_t Stuk = 64;
    std::vector<std::vector<uint64_t>> perStuk((runs.size() + Stuk - 1) / Stuk + 1);
    std::atomic<uint64_t> vergeleken{0};
    NsParallel::VoorStukkenOpHelpers(runs.size(), Stuk, [&](size_t van, size_t tot) {
        Paarzoeker zoeker(g, m_ids, verwanten, instellingen, drempel, uitgeslotenMee);
        std::vector<uint64_t>& uit = perStuk[van / Stuk];
        for (size_t r = van; r < tot; ++r)
            zoeker.run(runs[r].first, runs[r].second, uit);
        vergeleken += zoeker.vergeleken();
    });
    {
        Paarzoeker zoeker(g, m_ids, verwanten, instellingen, drempel, uitgeslotenMee);
        zoeker.BinnenNaast = true;
        for (const auto& [van, tot] : groot)
            zoeker.run(van, tot, perStuk.back());
        vergeleken += zoeker.vergeleken();
    }
    m_vergeleken = vergeleken;
    std::vector<uint64_t> alle;
    for (std::vector<uint64_t>& stuk : perStuk) {
        alle.insert(alle.end(), stuk.begin(), stuk.end());
        std::vector<uint64_t>().swap(stuk);
    }
    NsParallel::Sorteer(alle, std::less<>());
    perStuk.assign(1, std::move(alle));

    m_begin.assign(n + 1, 0);
    size_t totaal = 0;
    for (const std::vector<uint64_t>& stuk : perStuk)
        totaal += stuk.size();
    m_paren.reserve(totaal);
    for (const std::vector<uint64_t>& stuk : perStuk)
        for (const uint64_t paar : stuk) {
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
