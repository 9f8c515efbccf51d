#include "media/NsTekstverwijzingen.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/NsTekstvelden.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/ClsTabelFout.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/ClsLog.h"
#include "util/GedcomBronvermelding.h"
#include "util/NsParallel.h"
#include "util/Tekstrangen.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <bit>
#include <list>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_set>
#include <utility>

using namespace Qt::StringLiterals;

namespace NsTekstverwijzingen {

namespace {

using P = ClsPersoonRecord;
using R = ClsRelatieRecord;
using F = ClsFeitRecord;
using NsTekstvelden::Elk;
using NsTekstvelden::Feitveld;
using NsTekstvelden::Lijstvelden;
using NsTekstvelden::Persoonveld;
using NsTekstvelden::Relatieveld;
using NsTekstvelden::past;
using NsTekstvelden::velden;

// A record field that holds a text id, before its persons are known.
enum class Bron { Persoonrecord, Persoon, Feit, Materiaal, Groep };
struct Treffer {
    uint32_t tekstId;
    int32_t code;
    Bron bron;
    uint32_t id;   // person, fact, material or group
};

// The sources' list. A citation of a person or a family is a line of the person's or the
// relation's note that names its source by the text (GedcomBronvermelding): a use of that
// source as much as an event's source field.
constexpr int32_t Bronnenlijst = 5;
constexpr int32_t VeldNotitiePersoon = 69;
constexpr int32_t VeldNotitieRelatie = 71;

// Per note that holds citation lines, the sources they name (each once); with filter only
// that source.
std::unordered_map<uint32_t, std::vector<uint32_t>> bronnenInNotities(ClsDatabase& db, uint32_t filter)
{
    // The texts are copied under the notes' lock, their sources looked up after it.
    std::vector<std::pair<uint32_t, QString>> teksten;
    for (const uint32_t id : db.notities.ids())
        db.notities.bezoekTekst(id, [&](QStringView tekst) {
            if (tekst.contains(u" GEDCOM"))
                teksten.emplace_back(id, tekst.toString());
        });
    std::unordered_map<uint32_t, std::vector<uint32_t>> uit;
    for (const auto& [id, tekst] : teksten)
        for (const GedcomBronvermelding::Vermelding& v : GedcomBronvermelding::Alle(tekst)) {
            const uint32_t bron = db.bronnen.vindTekst(v.bron);
            if (bron == 0 || (filter != 0 && bron != filter))
                continue;
            std::vector<uint32_t>& bronnen = uit[id];
            if (std::find(bronnen.begin(), bronnen.end(), bron) == bronnen.end())
                bronnen.push_back(bron);
        }
    return uit;
}

// Every person's and relation's citation of the source oud names nieuweTekst instead: the
// note with the lines renamed is a note of its own, as an edit of a note makes one. False
// when a relation's write was refused.
bool bronInVermeldingen(ClsDatabase& db, uint32_t oud, const QString& nieuweTekst)
{
    const std::unordered_map<uint32_t, std::vector<uint32_t>> vermeld = bronnenInNotities(db, oud);
    if (vermeld.empty())
        return true;
    std::unordered_map<uint32_t, uint32_t> nieuwVoor;
    for (const auto& [id, bronnen] : vermeld) {
        QString tekst = db.notities.geefTekst(id);
        if (GedcomBronvermelding::VervangBron(
                tekst, [&](const QString& bron) { return db.bronnen.vindTekst(bron) == oud; }, nieuweTekst))
            nieuwVoor[id] = db.notities.tekstId(tekst, true);
    }
    const auto nieuw = [&nieuwVoor](uint32_t id) {
        const auto gevonden = nieuwVoor.find(id);
        return gevonden == nieuwVoor.end() ? 0 : gevonden->second;
    };
    db.personen.wijzigAllesInGeheugen([&](P& p) {
        const uint32_t n = nieuw(uint32_t(p.NotitieIdPersoon));
        if (n == 0)
            return false;
        p.NotitieIdPersoon = int32_t(n);
        return true;
    });
    bool gelukt = true;
    for (const ClsRelatieIndexRecord& index : db.relatieIndex.records()) {
        R r;
        if (db.relaties.leesRecord(r, index.Recordnummer) != ClsDatarecordbestand::RecordLevend)
            continue;
        if (const uint32_t n = nieuw(r.NotitieIdRelatie); n != 0) {
            r.NotitieIdRelatie = n;
            gelukt = db.relaties.schrijfRecord(r, index.Recordnummer, true) && gelukt;
        }
    }
    return gelukt;
}

// The rules of the condition groups that read the list and name the old text take the new
// one; the other groups whose rules of the list answer otherwise are marked for a recompute.
void groepregelsVolgen(ClsDatabase& db, const ClsBestandMetTekstrecords& tabel, const QString& oudeTekst,
                       const QString& nieuweTekst)
{
    const std::optional<Teksttabel> lijst = db.soortVanTeksttabel(&tabel);
    if (!lijst)
        return;
    db.markeerGroepenNaTekstwijziging(*lijst, oudeTekst, nieuweTekst, true,
                                      db.vervangTekstInCondities(*lijst, oudeTekst, nieuweTekst));
}

// Runs naast on a thread of its own while the calling thread runs hier: two passes over
// different tables, each under its own table's lock. An exception of either comes out here,
// once both have ended.
template <class Naast, class Hier>
void naastElkaar(Naast&& naast, Hier&& hier)
{
    std::exception_ptr fout;
    {
        std::jthread draad([&] {
            try {
                naast();
            } catch (...) {
                fout = std::current_exception();
            }
        });
        hier();
    }
    if (fout)
        std::rethrow_exception(fout);
}

// Every search field of the list that holds a text id (only) when filter is 0 or that id,
// in the order of the passes: persons, relations, facts, materials, groups. The walks are
// cut in pieces that the helpers and this thread take in turn (a single walk of one table
// on a core the machine shares would keep the others waiting); each piece's hits are kept
// apart and joined in piece order, so that the hits come as one walk gives them. Progress
// is reported from this thread, after each piece it walks.
std::vector<Treffer> zoekTreffers(ClsDatabase& db, const Lijstvelden& l, uint32_t filter,
                                  const std::function<void(uint64_t, uint64_t)>& voortgang)
{
    const auto neem = [filter](uint32_t id) { return id != 0 && (filter == 0 || id == filter); };
    constexpr size_t Deel = size_t(1) << 15;
    const auto stukkenVan = [](size_t n) { return (n + Deel - 1) / Deel; };
    const size_t aantalPersonen = l.persoon.empty() ? 0 : size_t(db.personen.aantal());
    // The relations' places in their file, copied at once: each piece then reads its records
    // without the index.
    const std::vector<ClsRelatieIndexRecord> relatieIndex =
        l.relatie.empty() ? std::vector<ClsRelatieIndexRecord>() : db.relatieIndex.records();
    const size_t aantalFeiten = l.feit.empty() ? 0 : size_t(db.feiten.aantal());
    const size_t persoonstukken = stukkenVan(aantalPersonen);
    const size_t relatiestukken = stukkenVan(relatieIndex.size());
    const size_t feitstukken = stukkenVan(aantalFeiten);
    // Then one piece for the materials and one for the groups, small tables.
    const size_t eersteFeitstuk = persoonstukken + relatiestukken;
    const size_t materiaalstuk = eersteFeitstuk + feitstukken;
    const size_t groepstuk = materiaalstuk + 1;
    std::vector<std::vector<Treffer>> delen(groepstuk + 1);
    const uint64_t totaal = aantalPersonen + relatieIndex.size() + aantalFeiten;
    const std::unordered_map<uint32_t, std::vector<uint32_t>> vermeld =
        l.nummer == Bronnenlijst ? bronnenInNotities(db, filter) : std::unordered_map<uint32_t, std::vector<uint32_t>>();
    const auto vermeldIn = [&vermeld](uint32_t notitie) -> const std::vector<uint32_t>* {
        if (vermeld.empty() || notitie == 0)
            return nullptr;
        const auto gevonden = vermeld.find(notitie);
        return gevonden == vermeld.end() ? nullptr : &gevonden->second;
    };

    // The piece's hits; gives how many records of the total it walked.
    const auto doeStuk = [&](size_t stuk) -> uint64_t {
        std::vector<Treffer>& uit = delen[stuk];
        if (stuk < persoonstukken) {
            const size_t van = stuk * Deel, tot = std::min(aantalPersonen, van + Deel);
            db.personen.voorElkTussen(van, tot, [&](const P& p) {
                for (const Persoonveld& v : l.persoon)
                    if (neem(uint32_t(p.*v.veld)))
                        uit.push_back({uint32_t(p.*v.veld), v.code, l.persoonViaId ? Bron::Persoon : Bron::Persoonrecord, p.Id});
                if (const std::vector<uint32_t>* bronnen = vermeldIn(uint32_t(p.NotitieIdPersoon)))
                    for (const uint32_t bron : *bronnen)
                        uit.push_back({bron, VeldNotitiePersoon, l.persoonViaId ? Bron::Persoon : Bron::Persoonrecord, p.Id});
            });
            return tot - van;
        }
        if (stuk < eersteFeitstuk) {
            const size_t van = (stuk - persoonstukken) * Deel, tot = std::min(relatieIndex.size(), van + Deel);
            db.relaties.bezoekLevendeRecords(tot - van, [&](size_t i) { return relatieIndex[van + i].Recordnummer; },
                                             [&](size_t, const R& r) {
                for (const Relatieveld& v : l.relatie) {
                    if (!neem(r.*v.veld))
                        continue;
                    uit.push_back({r.*v.veld, v.code, Bron::Persoon, r.Persoon1Id});
                    if (!v.alleenEerste)
                        uit.push_back({r.*v.veld, v.code, Bron::Persoon, r.Persoon2Id});
                }
                if (const std::vector<uint32_t>* bronnen = vermeldIn(r.NotitieIdRelatie))
                    for (const uint32_t bron : *bronnen) {
                        uit.push_back({bron, VeldNotitieRelatie, Bron::Persoon, r.Persoon1Id});
                        uit.push_back({bron, VeldNotitieRelatie, Bron::Persoon, r.Persoon2Id});
                    }
            });
            return tot - van;
        }
        if (stuk < materiaalstuk) {
            const size_t van = (stuk - eersteFeitstuk) * Deel, tot = std::min(aantalFeiten, van + Deel);
            db.feiten.voorElkTussen(van, tot, [&](const F& f) {
                for (const Feitveld& v : l.feit)
                    if (past(v.soort, f.Soort) && neem(f.*v.veld))
                        uit.push_back({f.*v.veld, v.code, Bron::Feit, f.Id});
            });
            return tot - van;
        }
        if (stuk == materiaalstuk) {
            if (l.materiaal) {
                db.materialen.voorElk([&](const ClsMateriaalRecord& m) {
                    if (neem(m.PadId))
                        uit.push_back({m.PadId, 26, Bron::Materiaal, m.Id});
                });
                for (const ClsMateriaalJoinRecord& k : db.materiaalkoppelingen.records())
                    if (k.Soort1 == Joinsoort::Persoon && neem(k.OmschrijvingId))
                        uit.push_back({k.OmschrijvingId, 25, Bron::Persoon, k.Id1});
            }
            return 0;
        }
        if (l.groep) {
            // Of each name only the first group with it.
            std::unordered_set<uint32_t> gezien;
            for (const ClsIndexRecord& index : db.groepIndex.records()) {
                ClsGroepRecord g;
                if (db.groepen.leesRecord(g, index.Recordnummer) != ClsDatarecordbestand::RecordLevend)
                    continue;
                if (neem(g.NaamId) && gezien.insert(g.NaamId).second)
                    uit.push_back({g.NaamId, 0, Bron::Groep, g.Id});
            }
        }
        return 0;
    };
    // The first relation piece is taken first: its first read may load the whole relation
    // file, which the other pieces of that table then wait for; meanwhile the others walk
    // the persons.
    std::vector<size_t> volgorde;
    volgorde.reserve(delen.size());
    if (relatiestukken > 0)
        volgorde.push_back(persoonstukken);
    for (size_t stuk = 0; stuk < delen.size(); ++stuk)
        if (relatiestukken == 0 || stuk != persoonstukken)
            volgorde.push_back(stuk);
    std::atomic<size_t> volgende{0};
    std::atomic<uint64_t> gedaan{0};
    // The first of the ranges runs on this thread: it alone reports.
    NsParallel::VoorDelen(std::min(NsParallel::Werkers(), delen.size()), [&](size_t eerste, size_t) {
        for (size_t beurt = volgende.fetch_add(1); beurt < volgorde.size(); beurt = volgende.fetch_add(1)) {
            const uint64_t gewandeld = doeStuk(volgorde[beurt]);
            const uint64_t klaar = gedaan.fetch_add(gewandeld, std::memory_order_relaxed) + gewandeld;
            if (eerste == 0 && voortgang)
                voortgang(klaar, totaal);
        }
    }, 1);

    size_t aantal = 0;
    for (const std::vector<Treffer>& deel : delen)
        aantal += deel.size();
    std::vector<Treffer> alle;
    alle.reserve(aantal);
    for (const std::vector<Treffer>& deel : delen)
        alle.insert(alle.end(), deel.begin(), deel.end());
    return alle;
}

// The rows of the hits, in hit order; each person's name is made once, all names side by
// side once the rows are known, and the names are ranked once so that the rows can be put
// in the order of their names without comparing strings per row.
class Rijenbouwer {
public:
    struct Rij {
        int32_t veld;
        // Until opNaam the read that gives the name (the person's id, the filtered read in
        // the top bit), then the index into the names.
        uint32_t naam;
    };

    explicit Rijenbouwer(ClsDatabase& db)
        : m_db(db),
          // Without a working privacy filter (off, or not checked on this thread) the
          // filtered read gives the stored record: one name serves both reads.
          m_eenLezing(!ClsDatabase::privacyfilterWerkt())
    {
    }

    template <class Voeg>
    void voegToe(const Treffer& t, Voeg&& voeg)
    {
        bezoekRijen(t, m_eigenaars, [&](const Rij& r) {
            markeer(r);
            voeg(r);
        });
    }

    // The rows of all hits, in hit order, as voegToe gives them: made in parts side by side
    // (a fact's owners are looked up per hit), the persons marked after.
    std::vector<Rij> rijenVan(const std::vector<Treffer>& treffers)
    {
        constexpr size_t Deel = size_t(1) << 14;
        std::vector<Rij> rijen;
        if (treffers.size() < 2 * Deel) {
            rijen.reserve(treffers.size());
            for (const Treffer& t : treffers)
                voegToe(t, [&rijen](const Rij& r) { rijen.push_back(r); });
            return rijen;
        }
        std::vector<std::vector<Rij>> delen((treffers.size() + Deel - 1) / Deel);
        NsParallel::VoorStukkenOpHelpers<std::vector<uint32_t>>(delen.size(), 1, [&](size_t van, size_t tot,
                                                                                    std::vector<uint32_t>& eigenaars) {
            for (size_t d = van; d < tot; ++d) {
                std::vector<Rij>& uit = delen[d];
                uit.reserve(Deel);
                for (size_t i = d * Deel; i < std::min(treffers.size(), (d + 1) * Deel); ++i)
                    bezoekRijen(treffers[i], eigenaars, [&uit](const Rij& r) { uit.push_back(r); });
            }
        });
        size_t aantal = 0;
        for (const std::vector<Rij>& deel : delen)
            aantal += deel.size();
        rijen.reserve(aantal);
        for (const std::vector<Rij>& deel : delen) {
            rijen.insert(rijen.end(), deel.begin(), deel.end());
            for (const Rij& r : deel)
                markeer(r);
        }
        return rijen;
    }

    // Reads the persons of the rows and makes their names, spread over the cores, in the
    // order of the persons' ids: their records, links and relations then lie side by side
    // in memory, where the order of the hits would jump through all of it per name.
    void maakNamen()
    {
        // The reads numbered in id order, a block of ids at a time side by side: counted,
        // then numbered from where the blocks before end; the rooms for the names meanwhile.
        const size_t hoogste = std::max(m_perPersoon[0].size(), m_perPersoon[1].size());
        constexpr size_t Idblok = size_t(1) << 16;
        const size_t blokken = (hoogste + Idblok - 1) / Idblok;
        const auto gevraagd = [this](uint32_t g, size_t id) { return id < m_perPersoon[g].size() && m_perPersoon[g][id] != 0; };
        const auto perBlok = [blokken, hoogste](auto&& doe) {
            NsParallel::VoorDelen(blokken, [&doe, hoogste](size_t van, size_t tot) {
                for (size_t b = van; b < tot; ++b)
                    doe(b * Idblok, std::min((b + 1) * Idblok, hoogste));
            }, 1);
        };
        std::vector<uint32_t> eerste(blokken + 1, 0);
        perBlok([&](size_t van, size_t tot) {
            uint32_t n = 0;
            for (size_t id = van; id < tot; ++id)
                n += uint32_t(gevraagd(0, id)) + uint32_t(gevraagd(1, id));
            eerste[van / Idblok + 1] = n;
        });
        for (size_t b = 1; b <= blokken; ++b)
            eerste[b] += eerste[b - 1];
        const size_t aantal = eerste[blokken];
        m_teLezen.resize(aantal);
        naastElkaar([&] { m_namen.resize(aantal); }, [&] {
            perBlok([&](size_t van, size_t tot) {
                uint32_t k = eerste[van / Idblok];
                for (size_t id = van; id < tot; ++id)
                    for (uint32_t g = 0; g < 2; ++g)
                        if (gevraagd(g, id)) {
                            m_teLezen[k] = {uint32_t(id), g == 1};
                            m_perPersoon[g][id] = ++k;
                        }
            });
            m_beginnen.resize(aantal);
            m_ids.resize(aantal);
        });
        // The publication check reads the privacy mode of the thread that reads: the
        // helpers take the caller's.
        const int32_t modus = PrivacyModusPerThread::HuidigeModus();
        // Handed out a piece at a time: on a busy machine a helper may wait for a core.
        using Ruimte = ClsDatabase::Weergavenaamruimte;
        NsParallel::VoorStukkenOpHelpers<Ruimte>(m_teLezen.size(), size_t(1) << 12, [this, modus](size_t van, size_t tot,
                                                                                             Ruimte& ruimte) {
            const ClsTijdelijkePrivacymodus privacy(modus);
            if (m_eenLezing) {
                // The stored records a block at a time, under one hold of the person table
                // and asked of memory ahead, not one hold and one wait per person.
                constexpr size_t Blok = 256;
                std::vector<uint32_t> ids;
                std::vector<ClsPersoonRecord> records(Blok);
                for (size_t begin = van; begin < tot; begin += Blok) {
                    const size_t eind = std::min(tot, begin + Blok);
                    ids.clear();
                    for (size_t i = begin; i < eind; ++i)
                        ids.push_back(m_teLezen[i].persoonId);
                    for (ClsPersoonRecord& p : records)
                        p.Id = 0;
                    m_db.personen.bezoekRecords(ids, [&records](size_t k, const ClsPersoonRecord& p) { records[k] = p; });
                    for (size_t i = begin; i < eind; ++i) {
                        const ClsPersoonRecord& p = records[i - begin];
                        if (p.Id != 0)
                            maakNaam(i, p, ruimte);
                        m_ids[i] = int32_t(p.Id);
                    }
                }
                return;
            }
            for (size_t i = van; i < tot; ++i) {
                const Lezing& t = m_teLezen[i];
                ClsPersoonRecord p;
                if (t.gefilterd)
                    m_db.leesPersoonIn(t.persoonId, p);
                else
                    p = m_db.kopieerPersoon(t.persoonId);
                if (p.Id != 0)
                    maakNaam(i, p, ruimte);
                m_ids[i] = int32_t(p.Id);
            }
        });
    }

    // After maakNamen: the id the read of a row's person gave (0: no person) and its name.
    int32_t persoonId(uint32_t naam) const { return m_ids[naam]; }

    // The rank of every name, in the order of a string sort of the names, and the count of
    // distinct names.
    std::pair<std::vector<uint32_t>, uint32_t> rangen() const
    {
        std::vector<uint32_t> rang = Tekstrangen(m_namen, m_beginnen);
        const uint32_t aantal = rang.empty() ? 0 : *std::max_element(rang.begin(), rang.end()) + 1;
        return {std::move(rang), aantal};
    }
    const QString& naam(uint32_t index) const { return m_namen[index]; }

    // After opNaam, before the rows are filled with naamVoorRij: how many rows each name
    // serves (one, or more).
    template <class T, class Naam>
    void telGebruik(std::vector<T>& rijen, Naam&& naamVan)
    {
        m_gebruik.assign(m_namen.size(), 0);
        for (T& r : rijen) {
            uint8_t& g = m_gebruik[naamVan(r)];
            g = g == 0 ? 1 : 2;
        }
    }
    // The name for a row, once per row, side by side for different rows: a name that serves
    // one row only is taken over, not shared, so that no count of its holders is raised now
    // and lowered when the names go (each a read of the name's text from memory).
    QString naamVoorRij(uint32_t index) { return m_gebruik[index] == 1 ? std::move(m_namen[index]) : m_namen[index]; }

    // The rows in the order of their names' ranks, rows of one rank in their own order
    // (a stable counting sort: linear in the rows and the ranks); naamVan(row) is the row's
    // Rij::naam, which becomes the index into the names.
    template <class T, class Naam>
    std::vector<T> opNaam(std::vector<T>&& rijen, Naam&& naamVan)
    {
        const size_t n = rijen.size();
        NsParallel::VoorDelen(n, [&](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i) {
                uint32_t& naam = naamVan(rijen[i]);
                naam = m_perPersoon[naam >> 31][naam & Sleutelid] - 1;
            }
        });
        const auto [rang, aantal] = rangen();
        std::vector<Tekstbegin>().swap(m_beginnen);
        // Consecutive parts of the rows counted and placed side by side: part d's rows of a
        // rank go after those of the parts before it. A count per part and rank, so the parts
        // are as many as keep that table within a few times the rows.
        const size_t delen = std::max<size_t>(
            1, std::min({NsParallel::Werkers(), n >> 15, 4 * n / std::max<size_t>(aantal, 1)}));
        const auto deel = [n, delen](size_t d) { return n * d / delen; };
        // By part, then rank: each part counts in lines of its own.
        std::vector<uint32_t> plaats(size_t(aantal) * delen, 0);
        const auto tel = [&](size_t d) {
            uint32_t* eigen = plaats.data() + d * aantal;
            for (size_t i = deel(d); i < deel(d + 1); ++i)
                ++eigen[rang[naamVan(rijen[i])]];
        };
        std::vector<T> uit(n);
        const auto leg = [&](size_t d) {
            uint32_t* eigen = plaats.data() + d * aantal;
            for (size_t i = deel(d); i < deel(d + 1); ++i) {
                T& r = rijen[i];
                uit[eigen[rang[naamVan(r)]]++] = std::move(r);
            }
        };
        const auto langs = [delen](auto&& doe) {
            NsParallel::VoorDelen(delen, [&doe](size_t van, size_t tot) {
                for (size_t d = van; d < tot; ++d)
                    doe(d);
            }, 1);
        };
        langs(tel);
        uint32_t voor = 0;
        for (size_t k = 0; k < aantal; ++k)
            for (size_t d = 0; d < delen; ++d)
                voor += std::exchange(plaats[d * aantal + k], voor);
        langs(leg);
        return uit;
    }

private:
    struct Lezing {
        uint32_t persoonId;
        bool gefilterd;
    };
    static constexpr uint32_t Sleutelid = 0x7FFFFFFF;

    // With the beginning of the name for its rank, while the name is at hand (a name
    // without a person is empty, and so is its beginning as it was made).
    void maakNaam(size_t i, const ClsPersoonRecord& p, ClsDatabase::Weergavenaamruimte& ruimte)
    {
        m_namen[i] = m_db.persoonWeergavenaam(p, false, false, ruimte);
        m_beginnen[i] = TekstbeginVan(m_namen[i]);
    }

    // voeg(row) for each row of the hit, in order; eigenaars is room for a fact's owners,
    // used again for every fact. Reads the tree only, changes nothing.
    template <class Voeg>
    void bezoekRijen(const Treffer& t, std::vector<uint32_t>& eigenaars, Voeg&& voeg) const
    {
        switch (t.bron) {
        case Bron::Persoonrecord: voeg(rij(t.id, t.code, false)); break;
        case Bron::Persoon: voeg(rij(t.id, t.code, true)); break;
        case Bron::Feit:
            // The owners of a fact, in link order.
            m_db.feitenkoppelingen.idsMetSleutel(t.id, Joinsoort::Feit, eigenaars);
            for (const uint32_t eigenaar : eigenaars)
                voeg(rij(eigenaar, t.code, true));
            break;
        case Bron::Materiaal:
            for (const ClsMateriaalJoinRecord& k : m_db.materiaalKoppelingen(t.id, Joinsoort::Materiaal))
                voeg(rij(k.Id2, t.code, true));
            break;
        case Bron::Groep:
            for (const ClsGroepJoinRecord& k : m_db.groepkoppelingen.recordsMetSleutel(t.id, Joinsoort::Groep))
                voeg(rij(k.Id2, t.code, true));
            break;
        }
    }

    Rij rij(uint32_t persoonId, int32_t code, bool gefilterd) const
    {
        // A person's id is a positive 32-bit number: a field beyond it names nobody, as 0 does.
        if (persoonId > Sleutelid)
            persoonId = 0;
        const uint32_t g = gefilterd && !m_eenLezing ? 1 : 0;
        return {code, (persoonId & Sleutelid) | (g << 31)};
    }

    // The row's read marked, to be numbered in id order by maakNamen.
    void markeer(const Rij& r)
    {
        std::vector<uint32_t>& index = m_perPersoon[r.naam >> 31];
        const uint32_t persoonId = r.naam & Sleutelid;
        if (persoonId >= index.size())
            index.resize(std::max<size_t>(size_t(persoonId) + 1, index.size() * 2), 0);
        index[persoonId] = 1;
    }

    ClsDatabase& m_db;
    const bool m_eenLezing;
    std::vector<uint32_t> m_perPersoon[2];   // name index + 1 by person id, 0: not asked
    std::vector<Lezing> m_teLezen;             // per name index the read that gives it
    std::vector<QString> m_namen;
    std::vector<Tekstbegin> m_beginnen;     // of each name, until the rows are put in order
    std::vector<uint8_t> m_gebruik;          // per name the rows it serves: 1, or 2 for more
    std::vector<int32_t> m_ids;               // the id the read gave, 0: no person
    std::vector<uint32_t> m_eigenaars;
};

} // namespace

ClsBestandMetTekstrecords* Tabel(ClsDatabase& db, int32_t tabelnummer)
{
    const Lijstvelden* l = velden(tabelnummer);
    if (l == nullptr)
        return nullptr;
    return dynamic_cast<ClsBestandMetTekstrecords*>(db.tabelMetAchtervoegsel(QString::fromUtf16(l->achtervoegsel)));
}

std::vector<Gebruiker> ZoekGebruikers(ClsDatabase& db, int32_t tabelnummer, uint32_t tekstId,
                                      const std::function<void(uint64_t, uint64_t)>& voortgang)
{
    std::vector<Gebruiker> uit;
    const Lijstvelden* l = velden(tabelnummer);
    if (l == nullptr || tekstId == 0)
        return uit;
    Rijenbouwer bouwer(db);
    std::vector<Rijenbouwer::Rij> rijen = bouwer.rijenVan(zoekTreffers(db, *l, tekstId, voortgang));
    // The list of users is made at its size while the helpers make the names (this thread
    // would only wait for them); the names on this thread's call, in its privacy mode.
    naastElkaar([&] { uit.resize(rijen.size()); }, [&] { bouwer.maakNamen(); });
    rijen = bouwer.opNaam(std::move(rijen), [](Rijenbouwer::Rij& r) -> uint32_t& { return r.naam; });
    bouwer.telGebruik(rijen, [](Rijenbouwer::Rij& r) -> uint32_t& { return r.naam; });
    // Side by side: a row takes or shares its name and nothing else is read.
    NsParallel::VoorDelen(rijen.size(), [&](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i)
            uit[i] = {bouwer.persoonId(rijen[i].naam), rijen[i].veld, bouwer.naamVoorRij(rijen[i].naam)};
    }, size_t(1) << 14);
    return uit;
}

uint64_t AantalVerwijzingen(ClsDatabase& db, int32_t tabelnummer, uint32_t tekstId)
{
    const Lijstvelden* l = velden(tabelnummer);
    if (l == nullptr || tekstId == 0)
        return 0;
    return zoekTreffers(db, *l, tekstId, {}).size();
}

void LaatLos(std::vector<Gebruiker>&& gebruikers)
{
    std::vector<Gebruiker> weg = std::move(gebruikers);
    NsParallel::VoorDelen(weg.size(), [&weg](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i)
            weg[i].Tekst = QString();
    }, size_t(1) << 14);
}

std::unordered_map<uint32_t, std::vector<Gebruiker>> GebruikersPerTekst(ClsDatabase& db, int32_t tabelnummer)
{
    std::unordered_map<uint32_t, std::vector<Gebruiker>> perTekst;
    const Lijstvelden* l = velden(tabelnummer);
    if (l == nullptr)
        return perTekst;
    struct Tekstrij {
        uint32_t tekstId;
        Rijenbouwer::Rij rij;
    };
    Rijenbouwer bouwer(db);
    std::vector<Tekstrij> rijen;
    auto treffers = zoekTreffers(db, *l, 0, {});
    // A hit gives a row or more (a fact's owners, the members of a group).
    rijen.reserve(treffers.size());
    for (const Treffer& t : treffers)
        bouwer.voegToe(t, [&rijen, &t](const Rijenbouwer::Rij& r) { rijen.push_back({t.tekstId, r}); });
    bouwer.maakNamen();
    // All rows in the order of their names at once: each text's rows then come in that order.
    rijen = bouwer.opNaam(std::move(rijen), [](Tekstrij& r) -> uint32_t& { return r.rij.naam; });
    bouwer.telGebruik(rijen, [](Tekstrij& r) -> uint32_t& { return r.rij.naam; });
    // Where each row goes: its text's list and its place there; then the lists, made at
    // their size, are filled side by side.
    // The texts numbered in the order they first come; by id in an array where the ids lie
    // close together (they are handed out one after the other), else in a map.
    uint32_t hoogste = 0;
    for (const Tekstrij& r : rijen)
        hoogste = std::max(hoogste, r.tekstId);
    const bool dicht = hoogste <= 2 * rijen.size() + (size_t(1) << 16);
    std::vector<uint32_t> nummerVanId(dicht ? size_t(hoogste) + 1 : 0, 0);
    std::unordered_map<uint32_t, uint32_t> nummerInKaart;
    std::vector<uint32_t> aantallen;
    std::vector<uint32_t> ids;
    std::vector<uint32_t> nummer(rijen.size());
    std::vector<uint32_t> plaats(rijen.size());
    for (size_t i = 0; i < rijen.size(); ++i) {
        const uint32_t id = rijen[i].tekstId;
        uint32_t& n = dicht ? nummerVanId[id] : nummerInKaart[id];
        if (n == 0) {
            aantallen.push_back(0);
            ids.push_back(id);
            n = uint32_t(aantallen.size());
        }
        nummer[i] = n - 1;
        plaats[i] = aantallen[n - 1]++;
    }
    perTekst.reserve(ids.size());
    std::vector<Gebruiker*> lijsten(ids.size());
    for (size_t n = 0; n < ids.size(); ++n) {
        std::vector<Gebruiker>& lijst = perTekst[ids[n]];
        lijst.resize(aantallen[n]);
        lijsten[n] = lijst.data();
    }
    NsParallel::VoorDelen(rijen.size(), [&](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i) {
            const Tekstrij& r = rijen[i];
            lijsten[nummer[i]][plaats[i]] = {bouwer.persoonId(r.rij.naam), r.rij.veld, bouwer.naamVoorRij(r.rij.naam)};
        }
    }, size_t(1) << 12);
    return perTekst;
}

namespace {

// What the index of a list was made from besides the list: the tree, the count of exclusive
// holds of each table the search reads (every change of a table is made under such a hold),
// what the privacy filter and the display names depend on, and the translations of the
// words a display name holds.
struct Stempel {
    const ClsDatabase* boom = nullptr;
    QString pad;
    int32_t lijst = 0;
    std::array<uint64_t, 16> tabellen{};
    ClsDatabase::Samenvattingsronde ronde;
    QString woorden;

    friend bool operator==(const Stempel&, const Stempel&) = default;
};

Stempel stempelVan(ClsDatabase& db, int32_t lijst)
{
    Stempel s;
    s.boom = &db;
    s.pad = db.stamboompad();
    s.lijst = lijst;
    const ClsBestandbasis* tabellen[] = {
        &db.personen, &db.koppelingen,          &db.relaties,         &db.relatieIndex, &db.feiten,
        &db.feitenkoppelingen, &db.materialen,  &db.materiaalkoppelingen, &db.groepen,  &db.groepIndex,
        &db.groepkoppelingen, &db.achternamen,  &db.tussenvoegsels,   &db.voornamen,
        // The citations in the notes name their sources by the text.
        lijst == Bronnenlijst ? &db.notities : nullptr, lijst == Bronnenlijst ? &db.bronnen : nullptr};
    static_assert(std::size(tabellen) == std::tuple_size_v<decltype(s.tabellen)>);
    for (size_t i = 0; i < s.tabellen.size(); ++i)
        s.tabellen[i] = tabellen[i] ? tabellen[i]->wijzigingsstand() : 0;
    s.ronde = db.samenvattingsronde();
    for (const char16_t* woord : {u"geb.", u"ovl.", u"levenloos", u"x", u"g", u"s", u"r", u"o", u"k"})
        s.woorden += Vertaal(QString::fromUtf16(woord)) + u'\n';
    return s;
}

// The preparation was asked to stop.
struct Gestopt {};

// The users of every text of the list: per text its rows in the order of their names, the
// rows naming their persons' names.
struct Indexinhoud {
    Stempel stempel;
    std::unique_ptr<Rijenbouwer> bouwer;
    std::unordered_map<uint32_t, std::pair<uint32_t, uint32_t>> reeksen;   // text id: [begin, end) of rijen
    std::vector<Rijenbouwer::Rij> rijen;
};

// The index as the tree stands, made on the calling thread; stop is asked between steps.
std::shared_ptr<const Indexinhoud> maakIndex(ClsDatabase& db, const Lijstvelden& l, const Stempel& stempel,
                                             const std::function<bool()>& stop,
                                             const std::function<void(uint64_t, uint64_t)>& voortgang)
{
    auto inhoud = std::make_shared<Indexinhoud>();
    inhoud->stempel = stempel;
    inhoud->bouwer = std::make_unique<Rijenbouwer>(db);
    Rijenbouwer& bouwer = *inhoud->bouwer;
    const auto stapOfStop = [&](uint64_t gedaan, uint64_t totaal) {
        if (stop())
            throw Gestopt{};
        if (voortgang)
            voortgang(gedaan, totaal);
    };
    struct Tekstrij {
        uint32_t tekstId;
        Rijenbouwer::Rij rij;
    };
    std::vector<Tekstrij> alle;
    for (const Treffer& t : zoekTreffers(db, l, 0, stapOfStop))
        bouwer.voegToe(t, [&alle, &t](const Rijenbouwer::Rij& r) { alle.push_back({t.tekstId, r}); });
    if (stop())
        throw Gestopt{};
    bouwer.maakNamen();
    if (stop())
        throw Gestopt{};
    // All rows in the order of their names at once, rows of one name in hit order; then
    // each text's rows side by side in that order: a search only copies them.
    alle = bouwer.opNaam(std::move(alle), [](Tekstrij& r) -> uint32_t& { return r.rij.naam; });
    for (const Tekstrij& r : alle)
        ++inhoud->reeksen[r.tekstId].second;
    uint32_t begin = 0;
    for (auto& [id, reeks] : inhoud->reeksen) {
        const uint32_t aantal = reeks.second;
        reeks = {begin, begin};
        begin += aantal;
    }
    inhoud->rijen.resize(alle.size());
    for (const Tekstrij& r : alle)
        inhoud->rijen[inhoud->reeksen[r.tekstId].second++] = r.rij;
    return inhoud;
}

// The rows of one text from the index: in the order of their names, rows of one name in hit
// order, as the search over the records gives them.
std::vector<Gebruiker> uitIndex(const Indexinhoud& inhoud, uint32_t tekstId)
{
    std::vector<Gebruiker> uit;
    const auto gevonden = inhoud.reeksen.find(tekstId);
    if (gevonden == inhoud.reeksen.end())
        return uit;
    const auto [van, tot] = gevonden->second;
    uit.reserve(tot - van);
    for (uint32_t i = van; i < tot; ++i) {
        const Rijenbouwer::Rij& r = inhoud.rijen[i];
        uit.push_back({inhoud.bouwer->persoonId(r.naam), r.veld, inhoud.bouwer->naam(r.naam)});
    }
    return uit;
}

// One preparation: its thread, and what it reports to those who wait for it.
struct Voorbereiding {
    Stempel stempel;
    std::atomic<bool> klaar{false};
    std::atomic<uint64_t> gedaan{0};
    std::atomic<uint64_t> totaal{0};
    std::jthread draad;   // last: started once the rest is in place

    // Under way and not asked to stop: what it makes will be kept.
    bool loopt() const { return !klaar.load() && !draad.get_stop_token().stop_requested(); }
};

} // namespace

struct Gebruikersindex::Staat {
    mutable std::mutex mutex;
    std::condition_variable veranderd;
    std::shared_ptr<const Indexinhoud> inhoud;
    // The last one is for the newest state; the others were asked to stop.
    std::list<std::unique_ptr<Voorbereiding>> voorbereidingen;
    std::optional<Stempel> gezien;   // at the last bereidVoorInRust

    // Under the mutex: the ended preparations' threads are joined (they have nothing left to do).
    void ruimOp()
    {
        voorbereidingen.remove_if([](const std::unique_ptr<Voorbereiding>& v) { return v->klaar.load(); });
    }
};

Gebruikersindex::Gebruikersindex() : m_staat(std::make_shared<Staat>()) {}

Gebruikersindex::~Gebruikersindex()
{
    vergeet();
}

void Gebruikersindex::bereidVoor(ClsDatabase& db, int32_t tabelnummer)
{
    const Lijstvelden* l = velden(tabelnummer);
    if (l == nullptr)
        return;
    Stempel nu = stempelVan(db, tabelnummer);
    const std::lock_guard slot(m_staat->mutex);
    m_staat->ruimOp();
    if (m_staat->inhoud && m_staat->inhoud->stempel == nu)
        return;
    if (!m_staat->voorbereidingen.empty() && m_staat->voorbereidingen.back()->loopt()
        && m_staat->voorbereidingen.back()->stempel == nu)
        return;
    for (const std::unique_ptr<Voorbereiding>& v : m_staat->voorbereidingen)
        v->draad.request_stop();
    auto& v = m_staat->voorbereidingen.emplace_back(std::make_unique<Voorbereiding>());
    v->stempel = nu;
    Voorbereiding* zelf = v.get();
    // The helper reads in the caller's mode; the owner stops it (vergeet) before the tree goes.
    v->draad = std::jthread([staat = m_staat, zelf, dbp = &db, l,
                             modus = PrivacyModusPerThread::HuidigeModus()](std::stop_token stopteken) {
        const ClsTijdelijkePrivacymodus privacy(modus);
        std::shared_ptr<const Indexinhoud> inhoud;
        const auto gestopt = [&] { return stopteken.stop_requested(); };
        try {
            inhoud = maakIndex(*dbp, *l, zelf->stempel, gestopt, [zelf](uint64_t gedaan, uint64_t totaal) {
                zelf->totaal.store(totaal, std::memory_order_relaxed);
                zelf->gedaan.store(gedaan, std::memory_order_relaxed);
            });
            // What changed while it was made makes it useless.
            if (!gestopt() && !(stempelVan(*dbp, l->nummer) == zelf->stempel))
                inhoud.reset();
        } catch (const Gestopt&) {
            inhoud.reset();
        } catch (const ClsTabelFout&) {
            // Logged where it was raised; the searches go over the records.
            inhoud.reset();
        } catch (const std::exception& fout) {
            ClsLog::Instantie().Fout(u"Gebruikers van de teksten niet voorbereid: "_s + QString::fromUtf8(fout.what()));
            inhoud.reset();
        }
        {
            const std::lock_guard slot(staat->mutex);
            if (inhoud && !gestopt())
                staat->inhoud = std::move(inhoud);
            zelf->klaar.store(true);
        }
        staat->veranderd.notify_all();
    });
}

void Gebruikersindex::wacht()
{
    std::unique_lock slot(m_staat->mutex);
    m_staat->veranderd.wait(slot, [this] {
        return std::all_of(m_staat->voorbereidingen.begin(), m_staat->voorbereidingen.end(),
                           [](const std::unique_ptr<Voorbereiding>& v) { return v->klaar.load(); });
    });
    m_staat->ruimOp();
}

void Gebruikersindex::vergeet()
{
    std::list<std::unique_ptr<Voorbereiding>> weg;
    {
        const std::lock_guard slot(m_staat->mutex);
        for (const std::unique_ptr<Voorbereiding>& v : m_staat->voorbereidingen)
            v->draad.request_stop();
        weg.swap(m_staat->voorbereidingen);
        m_staat->inhoud.reset();
    }
    // Joined outside the mutex, which the threads take at their end.
    weg.clear();
    const std::lock_guard slot(m_staat->mutex);
    m_staat->inhoud.reset();
}

void Gebruikersindex::stop()
{
    const std::lock_guard slot(m_staat->mutex);
    for (const std::unique_ptr<Voorbereiding>& v : m_staat->voorbereidingen)
        v->draad.request_stop();
    m_staat->inhoud.reset();
}

void Gebruikersindex::bereidVoorInRust(ClsDatabase& db, int32_t tabelnummer)
{
    if (velden(tabelnummer) == nullptr)
        return;
    Stempel nu = stempelVan(db, tabelnummer);
    {
        const std::lock_guard slot(m_staat->mutex);
        const bool inRust = m_staat->gezien == nu;
        m_staat->gezien = std::move(nu);
        if (!inRust)
            return;
    }
    bereidVoor(db, tabelnummer);
}

bool Gebruikersindex::klaarVoor(ClsDatabase& db, int32_t tabelnummer) const
{
    const Stempel nu = stempelVan(db, tabelnummer);
    const std::lock_guard slot(m_staat->mutex);
    return m_staat->inhoud && m_staat->inhoud->stempel == nu;
}

std::vector<Gebruiker> ZoekGebruikers(ClsDatabase& db, int32_t tabelnummer, uint32_t tekstId, Gebruikersindex& index,
                                      const std::function<void(uint64_t, uint64_t)>& voortgang)
{
    if (velden(tabelnummer) == nullptr || tekstId == 0)
        return {};
    const Stempel nu = stempelVan(db, tabelnummer);
    Gebruikersindex::Staat& staat = index.staat();
    std::shared_ptr<const Indexinhoud> inhoud;
    {
        std::unique_lock slot(staat.mutex);
        // A preparation for the tree as it stands is waited for, its progress shown meanwhile.
        while (!staat.voorbereidingen.empty() && staat.voorbereidingen.back()->loopt()
               && staat.voorbereidingen.back()->stempel == nu) {
            const Voorbereiding& v = *staat.voorbereidingen.back();
            if (voortgang && v.totaal.load(std::memory_order_relaxed) > 0) {
                const uint64_t gedaan = v.gedaan.load(std::memory_order_relaxed), totaal = v.totaal.load(std::memory_order_relaxed);
                slot.unlock();
                voortgang(gedaan, totaal);
                slot.lock();
            }
            staat.veranderd.wait_for(slot, std::chrono::milliseconds(50));
        }
        if (staat.inhoud && staat.inhoud->stempel == nu)
            inhoud = staat.inhoud;
    }
    if (!inhoud)
        return ZoekGebruikers(db, tabelnummer, tekstId, voortgang);
    return uitIndex(*inhoud, tekstId);
}

namespace {

// The ids of one list that some field holds: a bit per id up to the list's next id (a
// field holds each of a few texts many times over, so marks cost less than a sort of
// every hit); an id beyond it (a field that names no text) apart.
class Gebruiksmerken {
public:
    explicit Gebruiksmerken(uint32_t grens) : m_woorden((size_t(grens) >> 6) + 1, 0) {}

    void zet(uint32_t id)
    {
        const size_t woord = id >> 6;
        if (woord < m_woorden.size())
            m_woorden[woord] |= uint64_t(1) << (id & 63);
        else if (m_buiten.empty() || m_buiten.back() != id)
            m_buiten.push_back(id);
    }

    // Adds the marks of another of the same list.
    void voegToe(const Gebruiksmerken& ander)
    {
        for (size_t w = 0; w < m_woorden.size() && w < ander.m_woorden.size(); ++w)
            m_woorden[w] |= ander.m_woorden[w];
        m_buiten.insert(m_buiten.end(), ander.m_buiten.begin(), ander.m_buiten.end());
    }

    // Rising, each once.
    std::vector<uint32_t> ids()
    {
        std::vector<uint32_t> uit;
        for (size_t w = 0; w < m_woorden.size(); ++w)
            for (uint64_t bits = m_woorden[w]; bits != 0; bits &= bits - 1)
                uit.push_back(uint32_t(w * 64 + size_t(std::countr_zero(bits))));
        std::sort(m_buiten.begin(), m_buiten.end());
        m_buiten.erase(std::unique(m_buiten.begin(), m_buiten.end()), m_buiten.end());
        uit.insert(uit.end(), m_buiten.begin(), m_buiten.end());
        return uit;
    }

private:
    std::vector<uint64_t> m_woorden;
    std::vector<uint32_t> m_buiten;
};

} // namespace

std::vector<std::vector<uint32_t>> GebruikteIds(ClsDatabase& db, const std::vector<int32_t>& tabelnummers)
{
    std::vector<Gebruiksmerken> merken;
    merken.reserve(tabelnummers.size());
    for (const int32_t nummer : tabelnummers) {
        const ClsBestandMetTekstrecords* tabel = Tabel(db, nummer);
        merken.emplace_back(tabel != nullptr ? tabel->volgendId() : 0);
    }
    // Per kind of record the fields of every list asked, each with the list it fills.
    struct Persoonbron {
        int32_t P::*veld;
        Gebruiksmerken* uit;
    };
    struct Relatiebron {
        uint32_t R::*veld;
        Gebruiksmerken* uit;
    };
    struct Feitbron {
        uint32_t F::*veld;
        int soort;
        Gebruiksmerken* uit;
    };
    // The persons and relations are read on a second thread, into marks of their own.
    std::vector<Gebruiksmerken> daar = merken;
    std::vector<Persoonbron> persoon;
    std::vector<Relatiebron> relatie;
    std::vector<Feitbron> feit;
    std::vector<Gebruiksmerken*> materiaal;
    std::vector<Gebruiksmerken*> groep;
    for (size_t i = 0; i < tabelnummers.size(); ++i) {
        const Lijstvelden* l = velden(tabelnummers[i]);
        if (l == nullptr)
            continue;
        for (const Persoonveld& v : l->persoon)
            persoon.push_back({v.veld, &daar[i]});
        for (const Relatieveld& v : l->relatie)
            relatie.push_back({v.veld, &daar[i]});
        for (const Feitveld& v : l->feit)
            feit.push_back({v.veld, v.soort, &merken[i]});
        if (l->materiaal)
            materiaal.push_back(&merken[i]);
        // Every group with the name, not only the first.
        if (l->groep)
            groep.push_back(&merken[i]);
    }
    naastElkaar(
        [&] {
            if (!persoon.empty())
                db.personen.voorElk([&](const P& p) {
                    for (const Persoonbron& b : persoon)
                        if (p.*b.veld != 0)
                            b.uit->zet(uint32_t(p.*b.veld));
                });
            if (!relatie.empty())
                for (const ClsRelatieIndexRecord& index : db.relatieIndex.records()) {
                    R r;
                    if (db.relaties.leesRecord(r, index.Recordnummer) != ClsDatarecordbestand::RecordLevend)
                        continue;
                    for (const Relatiebron& b : relatie)
                        if (r.*b.veld != 0)
                            b.uit->zet(r.*b.veld);
                }
        },
        [&] {
            if (!feit.empty())
                db.feiten.voorElk([&](const F& f) {
                    for (const Feitbron& b : feit)
                        if (past(b.soort, f.Soort) && f.*b.veld != 0)
                            b.uit->zet(f.*b.veld);
                });
            if (!materiaal.empty()) {
                db.materialen.voorElk([&](const ClsMateriaalRecord& m) {
                    if (m.PadId != 0)
                        for (Gebruiksmerken* uit : materiaal)
                            uit->zet(m.PadId);
                });
                for (const ClsMateriaalJoinRecord& k : db.materiaalkoppelingen.records())
                    if (k.Soort1 == Joinsoort::Persoon && k.OmschrijvingId != 0)
                        for (Gebruiksmerken* uit : materiaal)
                            uit->zet(k.OmschrijvingId);
            }
            if (!groep.empty())
                for (const ClsIndexRecord& index : db.groepIndex.records()) {
                    ClsGroepRecord g;
                    if (db.groepen.leesRecord(g, index.Recordnummer) == ClsDatarecordbestand::RecordLevend && g.NaamId != 0)
                        for (Gebruiksmerken* uit : groep)
                            uit->zet(g.NaamId);
                }
        });
    for (size_t i = 0; i < merken.size(); ++i)
        merken[i].voegToe(daar[i]);
    if (const auto bronnen = std::find(tabelnummers.begin(), tabelnummers.end(), Bronnenlijst); bronnen != tabelnummers.end())
        for (const auto& [notitie, ids] : bronnenInNotities(db, 0))
            for (const uint32_t id : ids)
                merken[size_t(bronnen - tabelnummers.begin())].zet(id);
    std::vector<std::vector<uint32_t>> ids;
    ids.reserve(merken.size());
    for (Gebruiksmerken& m : merken)
        ids.push_back(m.ids());
    return ids;
}

std::vector<uint32_t> GebruikteIds(ClsDatabase& db, int32_t tabelnummer)
{
    return std::move(GebruikteIds(db, std::vector<int32_t>{tabelnummer}).front());
}

bool TekstSamenvoegen(ClsDatabase& db, int32_t tabelnummer, uint32_t oud, uint32_t nieuw, QString& foutmelding,
                      const std::function<void(uint64_t, uint64_t)>& voortgang)
{
    const QString fout = Vertaal(u"Er is een fout geconstateerd bij het aanpassen van de tekst. Probeer het nogmaals."_s);
    const Lijstvelden* l = velden(tabelnummer);
    ClsBestandMetTekstrecords* tabel = Tabel(db, tabelnummer);
    if (l == nullptr || tabel == nullptr || l->materiaal || oud == 0 || nieuw == 0 || oud == nieuw) {
        foutmelding = fout;
        return false;
    }
    if (ClsBestandbasis::schrijfwachtHoudtTegen()) {
        foutmelding = fout;
        return false;
    }
    // Every record the merge rewrites reaches the disk at once at its end, or none does.
    ClsBewerkingsblok blok(db);
    bool gelukt = true;
    try {
        uint64_t totaal = db.personen.aantal() + db.relatieIndex.records().size() + db.feiten.aantal();
        uint64_t bezocht = 0;
        const auto stap = [&] {
            if (voortgang && (++bezocht & 0x3FF) == 0)
                voortgang(bezocht, totaal);
        };
        bool personenGewijzigd = false;
        if (!l->persoon.empty()) {
            db.personen.wijzigAllesInGeheugen([&](P& p) {
                bool dit = false;
                for (const Persoonveld& v : l->persoon)
                    if (uint32_t(p.*v.veld) == oud) {
                        p.*v.veld = int32_t(nieuw);
                        dit = true;
                    }
                personenGewijzigd = personenGewijzigd || dit;
                stap();
                return dit;
            });
        }
        for (const ClsRelatieIndexRecord& index : l->relatie.empty() ? std::vector<ClsRelatieIndexRecord>()
                                                                      : db.relatieIndex.records()) {
            stap();
            R r;
            if (db.relaties.leesRecord(r, index.Recordnummer) != ClsDatarecordbestand::RecordLevend)
                continue;
            bool veranderd = false;
            for (const Relatieveld& v : l->relatie)
                if (r.*v.veld == oud) {
                    r.*v.veld = nieuw;
                    veranderd = true;
                }
            if (veranderd && !db.relaties.schrijfRecord(r, index.Recordnummer, true))
                gelukt = false;
        }
        bool feitenGewijzigd = false;
        if (!l->feit.empty()) {
            db.feiten.wijzigAllesInGeheugen([&](F& f) {
                bool dit = false;
                for (const Feitveld& v : l->feit)
                    if (past(v.soort, f.Soort) && f.*v.veld == oud) {
                        f.*v.veld = nieuw;
                        dit = true;
                    }
                feitenGewijzigd = feitenGewijzigd || dit;
                stap();
                return dit;
            });
        }
        if (l->groep) {
            for (const ClsIndexRecord& index : db.groepIndex.records()) {
                ClsGroepRecord g;
                if (db.groepen.leesRecord(g, index.Recordnummer) != ClsDatarecordbestand::RecordLevend || g.NaamId != oud)
                    continue;
                g.NaamId = nieuw;
                if (!db.schrijfGroep(g))
                    gelukt = false;
            }
        }
        // What names the old text by its words: the citations of a source, the rules of
        // the condition groups.
        const QString oudeTekst = tabel->geefTekst(oud);
        const QString nieuweTekst = tabel->geefTekst(nieuw);
        if (l->nummer == Bronnenlijst && !bronInVermeldingen(db, oud, nieuweTekst))
            gelukt = false;
        groepregelsVolgen(db, *tabel, oudeTekst, nieuweTekst);
        // Texts that sorted as the old text sort as the new one.
        for (const uint32_t id : tabel->idsMetLink(oud))
            if (id != nieuw && !tabel->ZetDoorverwijzing(id, nieuw, true))
                gelukt = false;
        if (tabel->linkId(nieuw) == oud && !tabel->ZetDoorverwijzing(nieuw, 0, true))
            gelukt = false;
        tabel->zetTekst(oud, std::nullopt, true);
        // The tables are written at the block's end: by this merge, by an outer command's
        // block, or by the caller that holds the tree in memory mode, which may also drop
        // the work.
        if (personenGewijzigd)
            db.sorteerPersonen();
        if (feitenGewijzigd)
            db.feiten.sorteer(ClsFeitVergelijkRecord(&db));
    } catch (const ClsTabelFout&) {
        // Logged where it was raised.
        gelukt = false;
    }
    // A merge that went in part is taken back whole.
    if (!gelukt)
        blok.verwerp();
    else if (!blok.voltooi())
        gelukt = false;
    if (!gelukt)
        foutmelding = fout;
    return gelukt;
}

Wijziging TekstWijzigen(ClsDatabase& db, int32_t tabelnummer, uint32_t oudId, const QString& nieuweTekst,
                        QString& foutmelding)
{
    ClsBestandMetTekstrecords* tabel = Tabel(db, tabelnummer);
    if (tabel == nullptr || tabelnummer == 34 || oudId == 0 || nieuweTekst.isEmpty())
        return Wijziging::Niets;
    const QString oudeTekst = tabel->geefTekst(oudId);
    if (oudeTekst.isNull())
        return Wijziging::Niets;
    if (oudeTekst == nieuweTekst)
        return Wijziging::Niets;
    Wijziging resultaat = Wijziging::Niets;
    try {
        const uint32_t nieuwId = tabel->vindTekst(nieuweTekst);
        if (nieuwId == oudId) {
            if (!tabel->wijzigSpelling(nieuweTekst, true)) {
                foutmelding = Vertaal(u"Er is een fout geconstateerd bij het aanpassen van de tekst. Probeer het nogmaals."_s);
                return Wijziging::Fout;
            }
            // The citations and the group rules that name the text take its new spelling.
            ClsBewerkingsblok blok(db);
            const bool vermeldingen = tabelnummer != Bronnenlijst || bronInVermeldingen(db, oudId, nieuweTekst);
            if (vermeldingen)
                groepregelsVolgen(db, *tabel, oudeTekst, nieuweTekst);
            else
                blok.verwerp();
            if (!vermeldingen || !blok.voltooi()) {
                foutmelding = Vertaal(u"Er is een fout geconstateerd bij het aanpassen van de tekst. Probeer het nogmaals."_s);
                return Wijziging::Fout;
            }
            resultaat = Wijziging::Spelling;
        } else {
            // The new text goes with the merge into it, or neither does.
            ClsBewerkingsblok blok(db);
            const uint32_t doel = nieuwId != 0 ? nieuwId : tabel->tekstId(nieuweTekst, true);
            if (doel == 0 || !TekstSamenvoegen(db, tabelnummer, oudId, doel, foutmelding)) {
                blok.verwerp();
                if (foutmelding.isEmpty())
                    foutmelding = Vertaal(u"Er is een fout geconstateerd bij het aanpassen van de tekst. Probeer het nogmaals."_s);
                return Wijziging::Fout;
            }
            if (!blok.voltooi()) {
                foutmelding = Vertaal(u"Er is een fout geconstateerd bij het aanpassen van de tekst. Probeer het nogmaals."_s);
                return Wijziging::Fout;
            }
            resultaat = Wijziging::Samengevoegd;
        }
    } catch (const ClsTabelFout&) {
        foutmelding = Vertaal(u"Er is een fout geconstateerd bij het aanpassen van de tekst. Probeer het nogmaals."_s);
        return Wijziging::Fout;
    }
    ClsLog::Instantie().Schrijf(u"Tekst gewijzigd: "_s + oudeTekst + u" ->  "_s + nieuweTekst + u"."_s);
    return resultaat;
}

uint32_t OverbodigeTekstenVerwijderen(ClsDatabase& db, int32_t tabelnummer, const std::vector<uint32_t>& gebruikt)
{
    ClsBestandMetTekstrecords* tabel = Tabel(db, tabelnummer);
    if (tabel == nullptr)
        return 0;
    // One set of the texts the used ones sort as, instead of a walk per text.
    std::unordered_set<uint32_t> sorteerdoelen;
    for (const uint32_t id : gebruikt)
        if (const uint32_t link = tabel->linkId(id); link != 0)
            sorteerdoelen.insert(link);
    // By id: the walk needs no text order, which would sort the whole list first.
    std::vector<uint32_t> weg;
    for (const uint32_t id : tabel->ids())
        if (id != 0 && !std::binary_search(gebruikt.begin(), gebruikt.end(), id) && !sorteerdoelen.contains(id))
            weg.push_back(id);
    std::sort(weg.begin(), weg.end());
    if (weg.empty() || ClsBestandbasis::schrijfwachtHoudtTegen())
        return 0;
    std::vector<QString> regels;
    regels.reserve(weg.size());
    for (const uint32_t id : weg)
        regels.push_back(u"Tekst ("_s + QString::number(id) + u") \""_s + tabel->geefTekst(id)
                         + u"\" verwijderd (wordt niet meer gebruikt)."_s);
    ClsLog::Instantie().SchrijfRegels(regels);
    // One deletion of them all: one by one, each would move the table's lists of ids and
    // of the text order, which costs the square of a large list. One unit on disk, also on
    // the maintenance job's thread: a crash never leaves the table half rewritten.
    ClsBewerkingsblok blok(db);
    const uint32_t aantal = uint32_t(tabel->verwijderTeksten(weg, true).size());
    return blok.voltooi() ? aantal : 0;
}

uint32_t OverbodigeTekstenVerwijderen(ClsDatabase& db, int32_t tabelnummer)
{
    if (Tabel(db, tabelnummer) == nullptr)
        return 0;
    return OverbodigeTekstenVerwijderen(db, tabelnummer, GebruikteIds(db, tabelnummer));
}

std::vector<uint32_t> OverbodigeTekstenVerwijderen(ClsDatabase& db, const std::vector<int32_t>& tabelnummers)
{
    // Deleting texts changes no record, so the users found at the start hold for every list.
    const std::vector<std::vector<uint32_t>> gebruikt = GebruikteIds(db, tabelnummers);
    std::vector<uint32_t> aantallen(tabelnummers.size(), 0);
    for (size_t i = 0; i < tabelnummers.size(); ++i)
        aantallen[i] = OverbodigeTekstenVerwijderen(db, tabelnummers[i], gebruikt[i]);
    return aantallen;
}

QString Verwijdermelding(uint32_t aantal)
{
    if (aantal == 0)
        return Vertaal(u"Er zijn geen overbodige teksten gevonden."_s);
    const QString zin = aantal == 1 ? Vertaal(u"Er is 1 overbodige tekst verwijderd."_s)
                                    : Vertaal(u"Er zijn "_s) + QString::number(aantal) + Vertaal(u" overbodige teksten verwijderd."_s);
    return zin + u" "_s + Vertaal(u"Zie het log-bestand voor meer informatie."_s);
}

} // namespace NsTekstverwijzingen
