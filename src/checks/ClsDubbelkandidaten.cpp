#include "checks/ClsDubbelkandidaten.h"

#include "checks/VergelijkPersonen.h"
#include "database/ClsDatabase.h"
#include "util/NsParallel.h"

#include <QHash>

#include <algorithm>
#include <atomic>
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

int32_t jaarveld(ClsDatum eerste, ClsDatum tweede)
{
    return eerste.jaar() != 0 ? eerste.jaar() : tweede.jaar();
}

Gegevens ruw(const ClsPersoonRecord& p)
{
    Gegevens g;
    g.achternaam = p.AchternaamId;
    g.voornaam = p.VoornaamId;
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
    Tekstnummers(ClsDatabase& db, Teksttabel tabel, bool volgLink, std::vector<int32_t> ids)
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
    Paarzoeker(const std::vector<Gegevens>& gegevens, const std::vector<uint32_t>& ids,
               const PersoonVergelijkInstellingen& instellingen, double drempel, bool uitgeslotenMee)
        : m_g(gegevens), m_ids(ids), m_inst(instellingen), m_drempel(drempel), m_mee(uitgeslotenMee),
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
            const auto alle = [](uint32_t, uint32_t) { return true; };
            for (size_t a = 0; a < m_leden.size(); ++a)
                for (size_t b = a + 1; b < m_leden.size(); ++b)
                    toets(m_leden[a], m_leden[b], alle);
        } else {
            const bool verOk = 1.0 <= m_ruimte;
            // One first name, one sex.
            groepen([this](uint32_t p) { return std::pair(m_g[p].voornaam, m_g[p].geslacht); }, verOk,
                    m_eenzijdigVerlies <= m_ruimte, [](uint32_t, uint32_t) { return true; });
            if (verOk) {
                // One of the two differs: the birth years cannot differ as well.
                const bool eenzijdigOk = 1.0 + m_eenzijdigVerlies <= m_ruimte;
                groepen([this](uint32_t p) { return m_g[p].voornaam; }, false, eenzijdigOk,
                        [this](uint32_t p, uint32_t q) { return m_g[p].geslacht != m_g[q].geslacht; });
                groepen([this](uint32_t p) { return m_g[p].geslacht; }, false, eenzijdigOk,
                        [this](uint32_t p, uint32_t q) { return m_g[p].voornaam != m_g[q].voornaam; });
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

private:
    // The pairs of each group of members with one sleutel, the groups in birth-year order.
    template <class Sleutel, class Filter>
    void groepen(Sleutel sleutel, bool verOk, bool eenzijdigOk, Filter filter)
    {
        std::sort(m_leden.begin(), m_leden.end(), [&](uint32_t p, uint32_t q) {
            const auto sp = sleutel(p);
            const auto sq = sleutel(q);
            if (sp != sq)
                return sp < sq;
            if (m_g[p].geboortejaar != m_g[q].geboortejaar)
                return m_g[p].geboortejaar < m_g[q].geboortejaar;
            return p < q;
        });
        for (size_t van = 0; van < m_leden.size();) {
            size_t tot = van + 1;
            while (tot < m_leden.size() && sleutel(m_leden[tot]) == sleutel(m_leden[van]))
                ++tot;
            groep(van, tot, verOk, eenzijdigOk, filter);
            van = tot;
        }
    }

    // The pairs of m_leden[van, tot), sorted by birth year (an unknown year, 0, first):
    // both years unknown always; one unknown when eenzijdigOk; both known within the
    // tolerance, or any two when verOk.
    template <class Filter>
    void groep(size_t van, size_t tot, bool verOk, bool eenzijdigOk, const Filter& filter)
    {
        size_t bekend = van;
        while (bekend < tot && m_g[m_leden[bekend]].geboortejaar == 0)
            ++bekend;
        for (size_t a = van; a < bekend; ++a)
            for (size_t b = a + 1; b < (eenzijdigOk ? tot : bekend); ++b)
                toets(m_leden[a], m_leden[b], filter);
        for (size_t a = bekend; a < tot; ++a) {
            const int32_t jaar = m_g[m_leden[a]].geboortejaar;
            for (size_t b = a + 1; b < tot; ++b) {
                if (!verOk && m_g[m_leden[b]].geboortejaar - jaar > m_inst.JaarTolerantie)
                    break;
                toets(m_leden[a], m_leden[b], filter);
            }
        }
    }

    template <class Filter>
    void toets(uint32_t p, uint32_t q, const Filter& filter)
    {
        if (!filter(p, q))
            return;
        ++m_vergeleken;
        if (magGelijkZijn(m_g[p], m_g[q]))
            bewaar(p, q);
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

    // The comparison's first test, on the same items in the same order, so the same sum.
    bool magGelijkZijn(const Gegevens& a, const Gegevens& b) const
    {
        PersoonVergelijking v;
        v += tekstpaar(a.achternaam, b.achternaam);
        v += tekstpaar(a.voornaam, b.voornaam);
        v += tekstpaar(a.geboorteplaats, b.geboorteplaats);
        v += tekstpaar(a.overlijdensplaats, b.overlijdensplaats);
        v += VergelijkGeslacht(m_inst, a.geslacht, b.geslacht);
        v += VergelijkJaar(m_inst, a.geboortejaar, b.geboortejaar);
        v += VergelijkJaar(m_inst, a.overlijdensjaar, b.overlijdensjaar);
        return !((v.Score + double(3.0f)) / (v.Aantal + 3) < m_drempel);
    }

    const std::vector<Gegevens>& m_g;
    const std::vector<uint32_t>& m_ids;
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

ClsDubbelkandidaten::ClsDubbelkandidaten(ClsDatabase& db, const PersoonVergelijkInstellingen& instellingen,
                                         double drempel, bool uitgeslotenMee)
{
    m_stand = db.personen.wijzigingsstand();
    const size_t n = db.personen.aantal();
    std::vector<Gegevens> g;
    g.reserve(n);
    m_ids.reserve(n);
    // The runs go by the names of the record at each position.
    std::vector<std::pair<int32_t, int32_t>> namen;
    namen.reserve(n);
    db.personen.voorElk([&](const ClsPersoonRecord& p) {
        m_ids.push_back(p.Id);
        g.push_back(ruw(p));
        namen.emplace_back(p.AchternaamId, p.VoornaamId);
    });
    // The comparison reads a person by number: where a number stands twice, the record it
    // reads stands for both.
    {
        std::vector<uint64_t> opId(n);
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

    constexpr size_t Stuk = 64;
    std::vector<std::vector<uint64_t>> perStuk((runs.size() + Stuk - 1) / Stuk);
    std::atomic<uint64_t> vergeleken{0};
    NsParallel::VoorStukkenOpHelpers(runs.size(), Stuk, [&](size_t van, size_t tot) {
        Paarzoeker zoeker(g, m_ids, instellingen, drempel, uitgeslotenMee);
        std::vector<uint64_t>& uit = perStuk[van / Stuk];
        for (size_t r = van; r < tot; ++r)
            zoeker.run(runs[r].first, runs[r].second, uit);
        vergeleken += zoeker.vergeleken();
    });
    m_vergeleken = vergeleken;

    // The runs lie in list order, and each run's pairs are sorted: together they are too.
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
