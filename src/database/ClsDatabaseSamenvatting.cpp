// The light reads of the summaries: the display name and the parents of each relative a
// summary names, kept while everything they are made from stays as it is.

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "database/PersoonKoppelingen.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <span>

#include <QVarLengthArray>

namespace {

// What a kept value depends on besides the person's id: the tables it is read from (the
// privacy check's included) and the round.
struct Stempel {
    uint64_t tabellen = 0;
    const ClsDatabase::Samenvattingsronde* ronde = nullptr;
};

constexpr size_t MeesteOuders = ClsDatabase::Samenvattingsverwant::VasteOuders;

using Rijen = ClsDatabase::Samenvattingsrijen;
using Rij = ClsDatabase::Samenvattingsrij;

// The most child links of a person's parents whose family each summary reads afresh: a
// small family costs little more to read than to copy.
constexpr qsizetype GrootGezin = 64;

// What a family depends on besides the tables and the round: the person's one or two
// parent links in link order, each parent's id and the link's kind (the kinds and the
// parents' sex put them in order, which decides which link of a child is its row).
using Oudersleutel = std::array<uint32_t, 4>;

std::optional<Oudersleutel> oudersleutel(std::span<const ClsKoppelingRecord> links)
{
    Oudersleutel sleutel{};
    size_t n = 0;
    for (const ClsKoppelingRecord& k : links) {
        if (k.KoppelingRol != NsKoppelingrollen::Ouder)
            continue;
        if (n == 2)
            return std::nullopt;
        sleutel[2 * n] = k.Persoon2Id;
        sleutel[2 * n + 1] = uint32_t(k.Koppelingsoort);
        ++n;
    }
    if (n == 0)
        return std::nullopt;
    return sleutel;
}

} // namespace

uint64_t ClsDatabase::samenvattingstabellen() const
{
    // A sum of counts that only grow changes whenever one of them does. Asked several
    // times in every summary: the nine counts are read straight, not through a list.
    return personen.wijzigingsstand() + koppelingen.wijzigingsstand() + relaties.wijzigingsstand()
        + relatieIndex.wijzigingsstand() + feiten.wijzigingsstand() + feitenkoppelingen.wijzigingsstand()
        + achternamen.wijzigingsstand() + tussenvoegsels.wijzigingsstand() + voornamen.wijzigingsstand();
}

// One slot per person id: its values are kept when their generation is the cache's. A new
// stamp starts a new generation, which leaves every slot behind at once.
struct ClsDatabase::Samenvattingscache {
    // One cache line: a row reads the whole slot of its person, from anywhere in memory.
    struct alignas(64) Plaats {
        uint32_t generatie = 0;
        uint32_t datumsleutel = 0;
        ClsTijd tijdstipGeboorte{0u};
        uint8_t geslacht = 0;
        bool afwezig = false;   // leesPersoon gives no person
        bool metNaam = false;   // the name and the parents are kept too
        uint8_t aantalOuders = 0;
        QString weergavenaam;
        std::array<uint32_t, MeesteOuders> ouderIds{};
        std::array<int8_t, MeesteOuders> ouderSoorten{};
        std::array<uint8_t, MeesteOuders> ouderGeslachten{};

        // The row values of that generation; a name of an older one is left behind.
        void zetRij(const ClsDatabase::Samenvattingsrij& rij, uint32_t gen)
        {
            metNaam = metNaam && generatie == gen;
            generatie = gen;
            afwezig = rij.afwezig;
            datumsleutel = rij.datumsleutel;
            tijdstipGeboorte = rij.tijdstipGeboorte;
            geslacht = rij.geslacht;
        }
        bool heeftNaam(uint32_t gen) const { return generatie == gen && metNaam; }
        // Keeps the name and parents, when the parents fit.
        void zetNaam(const Samenvattingsverwant& verwant)
        {
            metNaam = false;
            const std::span<const Ouderkoppeling> ouders = verwant.ouders();
            if (ouders.size() > MeesteOuders)
                return;
            for (size_t i = 0; i < ouders.size(); ++i) {
                const Ouderkoppeling& o = ouders[i];
                if (o.soort != int8_t(o.soort))
                    return;
                ouderIds[i] = o.id;
                ouderSoorten[i] = int8_t(o.soort);
                ouderGeslachten[i] = o.geslacht;
            }
            aantalOuders = uint8_t(ouders.size());
            weergavenaam = verwant.weergavenaam;
            metNaam = true;
        }
        void geefNaam(Samenvattingsverwant& verwant) const
        {
            verwant.weergavenaam = weergavenaam;
            verwant.zetVasteOuders(aantalOuders, [this](size_t i) {
                return Ouderkoppeling{ouderSoorten[i], ouderIds[i], ouderGeslachten[i]};
            });
        }
    };
    static_assert(sizeof(Plaats) == 64);
    // A large family of this generation: its first rows in order and its size.
    struct Gezin {
        size_t geordend = 0;
        size_t totaal = 0;
        Rijen rijen;
    };
    std::mutex mutex;
    uint64_t tabellen = 0;
    ClsDatabase::Samenvattingsronde::Waarden ronde;
    uint64_t rondenummer = 0;   // a round found to have these values (0: none)
    uint32_t generatie = 0;
    std::atomic<uint64_t> rondeteller = 0;
    std::vector<Plaats> plaatsen;
    std::map<Oudersleutel, Gezin> gezinnen;
    // Whether gezinnen may hold any: read without the mutex, so that the usual summary
    // (no large family kept) takes no hold of it for nothing.
    std::atomic<bool> metGezinnen = false;

    // Under the mutex: the generation of that stamp, a new one when it differs.
    uint32_t generatieVan(const Stempel& s)
    {
        // A round asked before is known by its number; its values never change.
        const ClsDatabase::Samenvattingsronde& r = *s.ronde;
        const bool zelfdeRonde = (r.nummer != 0 && r.nummer == rondenummer) || r.waarden == ronde;
        if (generatie == 0 || tabellen != s.tabellen || !zelfdeRonde) {
            tabellen = s.tabellen;
            ronde = r.waarden;
            ++generatie;
            gezinnen = {};
            metGezinnen.store(false, std::memory_order_relaxed);
        }
        rondenummer = r.nummer;
        return generatie;
    }
    // Under the mutex: the slot of the id when there is one.
    const Plaats* zoek(uint32_t id) const { return id < plaatsen.size() ? &plaatsen[id] : nullptr; }
    // Under the mutex: the slot of an id below GrootsteSamenvattingscache, made when needed
    // (the slots grow by doubling up to the highest id asked).
    Plaats& plaats(uint32_t id)
    {
        if (id >= plaatsen.size()) {
            plaatsen.resize(std::min<size_t>(GrootsteSamenvattingscache, std::max<size_t>(id + 1, plaatsen.size() * 2)));
            plaatsenBegin.store(reinterpret_cast<uintptr_t>(plaatsen.data()), std::memory_order_relaxed);
            plaatsenAantal.store(plaatsen.size(), std::memory_order_relaxed);
        }
        return plaatsen[id];
    }
    // Without the mutex: asks memory for the slot of the id. The slots' address and count
    // may be of an older size, whose room is gone: an ask for an address never fails.
    void vraagVooruit(uint32_t id) const
    {
        if (id < plaatsenAantal.load(std::memory_order_relaxed))
            __builtin_prefetch(
                reinterpret_cast<const void*>(plaatsenBegin.load(std::memory_order_relaxed) + size_t(id) * sizeof(Plaats)));
    }
    std::atomic<uintptr_t> plaatsenBegin = 0;
    std::atomic<size_t> plaatsenAantal = 0;
};

ClsDatabase::Samenvattingsronde ClsDatabase::samenvattingsronde() const
{
    Samenvattingsronde ronde;
    ronde.nummer = m_samenvattingscache->rondeteller.fetch_add(1, std::memory_order_relaxed) + 1;
    Samenvattingsronde::Waarden& s = ronde.waarden;
    ClsDatum vandaag;
    vandaag.Vandaag();
    s.vandaag = vandaag.waarde();
    const auto& privacy = Nsinstellingen::PreferencesPrivacy;
    s.tekstTePubliceren = privacy.TextToPublish;
    if (!privacyAan())
        return ronde;
    s.privacymodus = PrivacyModusPerThread::HuidigeModus();
    s.niets = privacy.PublishNothing;
    s.naam = privacy.PublishName;
    s.naamGeboorte = privacy.PublishNameBirth;
    s.tekst = privacy.PublishText;
    s.naOverlijden = privacy.YearsAfterDeath;
    s.naRelatie = privacy.YearsAfterRelation;
    s.naGeboorte = privacy.YearsAfterBirth;
    return ronde;
}

namespace {

// The row's person values as leesPersoon's record gives them (Id 0: no person).
void zetRijwaarden(ClsDatabase::Samenvattingsrij& rij, const ClsPersoonRecord& persoon)
{
    rij.afwezig = persoon.Id == 0;
    rij.datumsleutel = ClsDatum::KorteVolgordesleutel(persoon.eersteDatum());
    rij.tijdstipGeboorte = persoon.TijdstipGeboorte;
    rij.geslacht = persoon.Geslacht;
}

} // namespace

std::shared_ptr<ClsDatabase::Samenvattingscache> ClsDatabase::maakSamenvattingscache()
{
    return std::make_shared<Samenvattingscache>();
}

void ClsDatabase::samenvattingsverwant(const ClsPersoonRecord& persoon, const Samenvattingsronde& ronde,
                                       Samenvattingsverwant& verwant)
{
    samenvattingsverwant(persoon.Id, &persoon, ronde, verwant);
}

void ClsDatabase::samenvattingsverwant(uint32_t id, const ClsPersoonRecord* gegeven, const Samenvattingsronde& ronde,
                                       Samenvattingsverwant& verwant)
{
    const auto maak = [&](const ClsPersoonRecord& persoon) {
        verwant.weergavenaam = persoonWeergavenaam(persoon, false, false);
        // ouderkoppelingen, with the parents' sex from the kept row values.
        Samenvattingsrijen ouders;
        ouders.reserve(MeesteOuders);
        koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(persoon.Id), [&ouders](const ClsKoppelingRecord& k) {
            if (k.KoppelingRol == NsKoppelingrollen::Ouder)
                ouders.emplace_back(k);
        });
        vulSamenvattingsrijen(ouders, ronde);
        verwant.wisOuders();
        for (const Samenvattingsrij& o : ouders)
            verwant.voegOuderToe({o.koppeling.Koppelingsoort, o.id(), o.geslacht});
    };
    if (id == 0 || id >= GrootsteSamenvattingscache) {
        if (gegeven)
            maak(*gegeven);
        else
            maak(leesPersoon(id));
        return;
    }
    Samenvattingscache& cache = *m_samenvattingscache;
    const Stempel voor{samenvattingstabellen(), &ronde};
    uint32_t generatie = 0;
    {
        const std::lock_guard slot(cache.mutex);
        generatie = cache.generatieVan(voor);
        if (const Samenvattingscache::Plaats* plaats = cache.zoek(id); plaats && plaats->heeftNaam(generatie)) {
            plaats->geefNaam(verwant);
            return;
        }
    }
    const auto maakEnBewaar = [&](const ClsPersoonRecord& persoon) {
        maak(persoon);
        // Kept only when nothing changed while it was made (a partner link corrected on
        // reading, another thread's write).
        if (persoon.Id != id || samenvattingstabellen() != voor.tabellen)
            return;
        const std::lock_guard slot(cache.mutex);
        if (cache.generatie != generatie)
            return;
        Samenvattingsrij rij;
        zetRijwaarden(rij, persoon);
        Samenvattingscache::Plaats& plaats = cache.plaats(id);
        plaats.zetRij(rij, generatie);
        plaats.zetNaam(verwant);
    };
    // The record read is bound to the call: no copy of it beyond leesPersoon's own.
    if (gegeven)
        maakEnBewaar(*gegeven);
    else
        maakEnBewaar(leesPersoon(id));
}

void ClsDatabase::vraagVerwantenVooruit(std::span<const Samenvattingsrij> rijen, uint64_t bewaard) const
{
    // Each relative that is named afresh is read in turn: its record and its links, each
    // behind an entry of its own. All are asked for at once, then all behind them.
    const auto ids = [&](auto&& doe) {
        for (size_t i = 0; i < rijen.size(); ++i)
            if ((bewaard >> i & 1) == 0)
                doe(rijen[i].id());
    };
    if (std::popcount(bewaard) == int(rijen.size()))
        return;
    personen.vraagVooruit(ids);
    koppelingen.vraagSleutelsVooruit(ids);
    personen.vraagRecordsVooruit(ids);
    koppelingen.vraagHeleReeksenVooruit(ids);
}

void ClsDatabase::samenvattingsverwanten(std::span<const Samenvattingsrij> rijen, const Samenvattingsronde& ronde,
                                         std::vector<Samenvattingsverwant>& verwanten)
{
    verwanten.resize(std::max(verwanten.size(), rijen.size()));
    // What is kept is taken under one hold for up to 64 rows; the rest is made one by one,
    // in order. Once a table changed on the way, every later row is made afresh, as if
    // asked after it.
    Samenvattingscache& cache = *m_samenvattingscache;
    bool gewijzigd = false;
    for (size_t begin = 0; begin < rijen.size(); begin += 64) {
        const std::span<const Samenvattingsrij> deel = rijen.subspan(begin, std::min<size_t>(64, rijen.size() - begin));
        const Stempel voor{samenvattingstabellen(), &ronde};
        uint64_t bewaard = 0;
        if (!gewijzigd) {
            const std::lock_guard slot(cache.mutex);
            const uint32_t generatie = cache.generatieVan(voor);
            // The slots and their names lie anywhere in memory: all are asked for before
            // the first is used (taking a name's reference waits for everything before it).
            for (const Samenvattingsrij& rij : deel)
                if (const Samenvattingscache::Plaats* plaats = cache.zoek(rij.id()))
                    __builtin_prefetch(plaats);
            for (const Samenvattingsrij& rij : deel)
                if (const Samenvattingscache::Plaats* plaats = cache.zoek(rij.id()); plaats && plaats->heeftNaam(generatie))
                    __builtin_prefetch(plaats->weergavenaam.constData(), 1);
            for (size_t i = 0; i < deel.size(); ++i) {
                const Samenvattingscache::Plaats* plaats = cache.zoek(deel[i].id());
                if (!plaats || !plaats->heeftNaam(generatie) || deel[i].id() == 0)
                    continue;
                plaats->geefNaam(verwanten[begin + i]);
                bewaard |= uint64_t(1) << i;
            }
        }
        vraagVerwantenVooruit(deel, gewijzigd ? 0 : bewaard);
        for (size_t i = 0; i < deel.size(); ++i) {
            if (!gewijzigd && (bewaard >> i & 1) != 0)
                continue;
            samenvattingsverwant(deel[i].id(), nullptr, ronde, verwanten[begin + i]);
            gewijzigd = gewijzigd || samenvattingstabellen() != voor.tabellen;
        }
    }
}

void ClsDatabase::vulSamenvattingsrijen(Samenvattingsrijen& rijen, const Samenvattingsronde& ronde)
{
    Samenvattingsrijen* const lijsten[] = {&rijen};
    vulSamenvattingsrijen(lijsten, ronde);
}

void ClsDatabase::vulSamenvattingsrijen(std::span<Samenvattingsrijen* const> lijsten, const Samenvattingsronde& ronde)
{
    // The lists are filled as one: one hold of the cache to look, one to keep.
    const auto elkeRij = [&lijsten](auto&& doe) {
        for (Samenvattingsrijen* rijen : lijsten)
            for (Samenvattingsrij& rij : *rijen)
                doe(rij);
    };
    if (std::all_of(lijsten.begin(), lijsten.end(), [](const Samenvattingsrijen* rijen) { return rijen->empty(); }))
        return;
    Samenvattingscache& cache = *m_samenvattingscache;
    const Stempel voor{samenvattingstabellen(), &ronde};
    uint32_t generatie = 0;
    bool alleGevuld = true;
    {
        const std::lock_guard slot(cache.mutex);
        generatie = cache.generatieVan(voor);
        // The slots lie anywhere in memory: all are asked for before the first is used.
        elkeRij([&cache](const Samenvattingsrij& rij) {
            if (const Samenvattingscache::Plaats* plaats = cache.zoek(rij.id()))
                __builtin_prefetch(plaats);
        });
        for (Samenvattingsrijen* rijen : lijsten) {
            // A short list is named next: its names are asked for on the way.
            const bool kort = rijen->size() <= 64;
            for (Samenvattingsrij& rij : *rijen) {
                const Samenvattingscache::Plaats* plaats = cache.zoek(rij.id());
                rij.gevuld = rij.id() != 0 && plaats && plaats->generatie == generatie;
                if (!rij.gevuld) {
                    alleGevuld = false;
                    continue;
                }
                if (kort && plaats->metNaam)
                    __builtin_prefetch(plaats->weergavenaam.constData(), 1);
                rij.afwezig = plaats->afwezig;
                rij.datumsleutel = plaats->datumsleutel;
                rij.tijdstipGeboorte = plaats->tijdstipGeboorte;
                rij.geslacht = plaats->geslacht;
            }
        }
    }
    // The rest is read; once a table changed on the way, every later row is read afresh,
    // as if asked after it. Their records lie anywhere in memory: all are asked for first.
    const auto ongevuld = [&elkeRij](auto&& doe) {
        elkeRij([&doe](const Samenvattingsrij& rij) {
            if (!rij.gevuld)
                doe(rij.id());
        });
    };
    if (!alleGevuld) {
        personen.vraagVooruit(ongevuld);
        personen.vraagRecordsVooruit(ongevuld);
    }
    bool gelezen = false;
    bool gewijzigd = false;
    // Without a privacy filter the record is read where it stands: the whole copy that
    // leesPersoon makes is for the filter.
    const bool ongefilterd = !privacyAan();
    elkeRij([&](Samenvattingsrij& rij) {
        if (rij.gevuld && !gewijzigd)
            return;
        rij.gevuld = false;
        if (!ongefilterd)
            zetRijwaarden(rij, leesPersoon(rij.id()));
        else if (!personen.bezoekRecord(rij.id(), [&rij](const ClsPersoonRecord& p) { zetRijwaarden(rij, p); }))
            zetRijwaarden(rij, ClsPersoonRecord());
        gelezen = true;
        gewijzigd = gewijzigd || samenvattingstabellen() != voor.tabellen;
    });
    if (gelezen && !gewijzigd) {
        const std::lock_guard slot(cache.mutex);
        if (cache.generatie == generatie)
            elkeRij([&cache, generatie](const Samenvattingsrij& rij) {
                if (!rij.gevuld && rij.id() != 0 && rij.id() < GrootsteSamenvattingscache)
                    cache.plaats(rij.id()).zetRij(rij, generatie);
            });
    }
    for (Samenvattingsrijen* rijen : lijsten)
        std::erase_if(*rijen, [](const Samenvattingsrij& rij) { return rij.afwezig; });
}

namespace {

// The children's order of the link queries (first date, birth time, child order, id) as a
// key made once per row from the row's kept date key: a family of thousands is ordered in the
// summary of each of its members.
struct Gezinssleutel {
    uint64_t datumEnTijd = 0;   // the date key, then ClsTijd::Vergelijk's fields in its order
    uint32_t volgorde = 0;      // PersoonKoppelingen::kindvolgorde
    uint32_t id = 0;
    uint32_t rij = 0;

    Gezinssleutel() = default;
    explicit Gezinssleutel(const Rij& r, size_t i)
        : datumEnTijd(uint64_t(r.datumsleutel) << 32
                      | (uint32_t(r.tijdstipGeboorte.uren()) << 22 | uint32_t(r.tijdstipGeboorte.minuten()) << 16
                         | uint32_t(r.tijdstipGeboorte.seconden()) << 10 | uint32_t(r.tijdstipGeboorte.honderdsten()))),
          volgorde(PersoonKoppelingen::kindvolgorde(r.koppeling)),
          id(r.id()),
          rij(uint32_t(i))
    {
    }
    friend bool operator<(const Gezinssleutel& a, const Gezinssleutel& b)
    {
        if (a.datumEnTijd != b.datumEnTijd)
            return a.datumEnTijd < b.datumEnTijd;
        return a.volgorde != b.volgorde ? a.volgorde < b.volgorde : a.id < b.id;
    }
};

// The rows in the children's order: the first geordend as a whole sort puts them, the
// others after them in no order. The keys compare as their rows do, so the sort of the keys
// makes the steps a sort of the rows would, and each row ends where it would there.
void ordenAlsGezin(Rijen& rijen, size_t geordend)
{
    // A single row is in order (most lists of children, and an only child's family).
    if (rijen.size() < 2)
        return;
    QVarLengthArray<Gezinssleutel, 64> sleutels;
    sleutels.reserve(qsizetype(rijen.size()));
    for (size_t i = 0; i < rijen.size(); ++i)
        sleutels.emplace_back(rijen[i], i);
    const auto midden = sleutels.begin() + std::ptrdiff_t(std::min(geordend, rijen.size()));
    if (midden != sleutels.end())
        std::nth_element(sleutels.begin(), midden, sleutels.end());
    std::sort(sleutels.begin(), midden);
    // Each row moves to the place its key was sorted to, one cycle of the permutation at a time.
    for (size_t i = 0; i < rijen.size(); ++i) {
        if (sleutels[qsizetype(i)].rij == i)
            continue;
        Rij eerste = std::move(rijen[i]);
        size_t j = i;
        for (size_t van = sleutels[qsizetype(j)].rij; van != i; van = sleutels[qsizetype(j)].rij) {
            rijen[j] = std::move(rijen[van]);
            sleutels[qsizetype(j)].rij = uint32_t(j);
            j = van;
        }
        rijen[j] = std::move(eerste);
        sleutels[qsizetype(j)].rij = uint32_t(j);
    }
}

// The user's order: the link's Volgorde, unsigned.
bool gebruikerKleiner(const Rij& a, const Rij& b)
{
    return uint32_t(a.koppeling.Volgorde) < uint32_t(b.koppeling.Volgorde);
}

// The parents' order: by kind, then unknown sex before men before women.
bool ouderKleiner(const Rij& a, const Rij& b)
{
    if (a.koppeling.Koppelingsoort != b.koppeling.Koppelingsoort)
        return a.koppeling.Koppelingsoort < b.koppeling.Koppelingsoort;
    return b.geslacht < a.geslacht;
}

} // namespace

void ClsDatabase::vraagSamenvattingVooruit(uint32_t persoonId) const
{
    // The person's record and links lie anywhere in memory, each behind an entry of its
    // own: both entries are asked for at once, both behind them once the entries came in.
    const auto ids = [persoonId](auto&& doe) { doe(persoonId); };
    personen.vraagVooruit(ids);
    koppelingen.vraagSleutelsVooruit(ids);
}

void ClsDatabase::vraagSamenvattingVerderVooruit(uint32_t persoonId) const
{
    const auto ids = [persoonId](auto&& doe) { doe(persoonId); };
    koppelingen.vraagHeleReeksenVooruit(ids);
    personen.vraagRecordsVooruit(ids);
}

void ClsDatabase::vraagPlaatsenVooruit(std::span<const ClsKoppelingRecord> blok)
{
    // No hold of the mutex: only asks of memory.
    const Samenvattingscache& cache = *m_samenvattingscache;
    for (const ClsKoppelingRecord& k : blok)
        cache.vraagVooruit(k.Persoon2Id);
}

ClsDatabase::Samenvattingskoppelingen ClsDatabase::samenvattingskoppelingen(const ClsPersoonRecord& persoon,
                                                                             const Samenvattingsronde& ronde,
                                                                             size_t gezinGeordend)
{
    using P = ClsPersoonRecord;
    // A copy of the person's block (a partner link rewritten on the way changes nothing
    // here), in room of its own for the usual person.
    QVarLengthArray<ClsKoppelingRecord, 32> blok;
    koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(persoon.Id), [&blok](const ClsKoppelingRecord& k) { blok.push_back(k); });
    const std::span<const ClsKoppelingRecord> links(blok.data(), size_t(blok.size()));
    // Everything the links lead to lies anywhere in memory and is read in turn below:
    // each relative's kept values, the partners' records, the parents' links. All are
    // asked for now, the second step of each (what an entry names) a little later.
    const auto metRol = [&links](int rol) {
        return [&links, rol](auto&& doe) {
            for (const ClsKoppelingRecord& k : links)
                if (k.KoppelingRol == rol)
                    doe(k.Persoon2Id);
        };
    };
    // Each ask takes a lock: a person without partners or parents asks for none of theirs.
    const auto heeftRol = [&links](int rol) {
        return std::any_of(links.begin(), links.end(), [rol](const ClsKoppelingRecord& k) { return k.KoppelingRol == rol; });
    };
    const bool metPartners = heeftRol(NsKoppelingrollen::Partner);
    const bool metOuders = heeftRol(NsKoppelingrollen::Ouder);
    // A large family is read and ordered the same way in the summary of each of its
    // members: the first keeps it for the others (while nothing it is read from changes),
    // and they read none of the parents' links.
    Samenvattingskoppelingen uit;
    Samenvattingscache& cache = *m_samenvattingscache;
    const std::optional<Oudersleutel> sleutel = oudersleutel(links);
    const Stempel voor{sleutel ? samenvattingstabellen() : 0, &ronde};
    bool gezinBewaard = false;
    if (sleutel && cache.metGezinnen.load(std::memory_order_relaxed)) {
        const std::lock_guard slot(cache.mutex);
        cache.generatieVan(voor);
        if (const auto it = cache.gezinnen.find(*sleutel); it != cache.gezinnen.end() && it->second.geordend == gezinGeordend) {
            uit.gezin = it->second.rijen;
            uit.gezinAantal = it->second.totaal;
            gezinBewaard = true;
        }
    }
    const bool oudersLezen = metOuders && !gezinBewaard;
    if (!links.empty())
        vraagPlaatsenVooruit(links);
    if (metPartners)
        personen.vraagVooruit(metRol(NsKoppelingrollen::Partner));
    if (oudersLezen)
        koppelingen.vraagSleutelsVooruit(metRol(NsKoppelingrollen::Ouder));

    const auto aantal = [&links](int rol) {
        return size_t(std::count_if(links.begin(), links.end(), [rol](const ClsKoppelingRecord& k) { return k.KoppelingRol == rol; }));
    };
    uit.kinderen.reserve(aantal(NsKoppelingrollen::Kind));
    uit.ouders.reserve(aantal(NsKoppelingrollen::Ouder));
    for (const ClsKoppelingRecord& k : links) {
        if (k.KoppelingRol == NsKoppelingrollen::Kind)
            uit.kinderen.emplace_back(k);
        else if (k.KoppelingRol == NsKoppelingrollen::Ouder)
            uit.ouders.emplace_back(k);
    }
    if (metPartners)
        personen.vraagRecordsVooruit(metRol(NsKoppelingrollen::Partner));
    if (oudersLezen)
        koppelingen.vraagHeleReeksenVooruit(metRol(NsKoppelingrollen::Ouder));
    uit.partners = koppelingenUitBlok(links, NsKoppelingrollen::Partner, persoon.vlag(P::HandmatigeSorteringPartner));
    // Each parent's child links (for the family below), read now that they have come in,
    // so that the kept values of the brothers and sisters come in while the children and
    // parents are filled and ordered.
    struct Ouderrun {
        uint32_t id = 0;
        qsizetype begin = 0;
        qsizetype eind = 0;
    };
    QVarLengthArray<Ouderrun, 4> ouderruns;
    QVarLengthArray<ClsKoppelingRecord, 32> kindlinks;
    for (const ClsKoppelingRecord& k : links) {
        if (!oudersLezen || k.KoppelingRol != NsKoppelingrollen::Ouder
            || std::any_of(ouderruns.begin(), ouderruns.end(), [&k](const Ouderrun& r) { return r.id == k.Persoon2Id; }))
            continue;
        Ouderrun& run = ouderruns.emplace_back();
        run.id = k.Persoon2Id;
        run.begin = kindlinks.size();
        koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(run.id), [&kindlinks](const ClsKoppelingRecord& kind) {
            if (kind.KoppelingRol == NsKoppelingrollen::Kind)
                kindlinks.push_back(kind);
        });
        run.eind = kindlinks.size();
    }
    if (!kindlinks.empty())
        vraagPlaatsenVooruit(std::span<const ClsKoppelingRecord>(kindlinks.data(), size_t(kindlinks.size())));
    Samenvattingsrijen* const kinderenEnOuders[] = {&uit.kinderen, &uit.ouders};
    vulSamenvattingsrijen(kinderenEnOuders, ronde);
    // The link queries sort positions with the same comparisons; a sort of the rows
    // themselves makes the same steps, so rows comparing equal end where they do there.
    if (persoon.vlag(P::HandmatigeSorteringKinderen))
        std::sort(uit.kinderen.begin(), uit.kinderen.end(), gebruikerKleiner);
    else
        ordenAlsGezin(uit.kinderen, uit.kinderen.size());
    // The person's parents in link order, before their list is sorted.
    uit.oudersVanPersoon.reserve(uit.ouders.size());
    for (const Samenvattingsrij& o : uit.ouders)
        uit.oudersVanPersoon.push_back({o.koppeling.Koppelingsoort, o.id(), o.geslacht});
    std::sort(uit.ouders.begin(), uit.ouders.end(), ouderKleiner);
    if (uit.ouders.empty() || gezinBewaard)
        return uit;

    // The family: each parent's children in link order (a child linked twice, to one parent
    // or to both, keeps its first link), each child once, in the children's order (which
    // ends in the id).
    // Each parent's child links are one run, by child id as the table keeps them (a run
    // that is not is sorted, keeping its link order); a stable merge of the runs in parent
    // order puts each child's first link first.
    // The first run as it was read, each further one merged into room of its own (two
    // lists taking turns): no buffer of the heap for the usual family.
    const auto kindKleiner = [](const ClsKoppelingRecord& a, const ClsKoppelingRecord& b) { return a.Persoon2Id < b.Persoon2Id; };
    std::span<const ClsKoppelingRecord> kinderen;
    std::array<QVarLengthArray<ClsKoppelingRecord, 32>, 2> samen;
    size_t volgende = 0;
    for (const Samenvattingsrij& ouder : uit.ouders) {
        const auto gelezen = std::find_if(ouderruns.begin(), ouderruns.end(), [&ouder](const Ouderrun& r) { return r.id == ouder.id(); });
        const std::span<ClsKoppelingRecord> run(kindlinks.data() + gelezen->begin, size_t(gelezen->eind - gelezen->begin));
        // A run read twice (two links to one parent) is sorted the first time.
        if (!std::is_sorted(run.begin(), run.end(), kindKleiner))
            std::stable_sort(run.begin(), run.end(), kindKleiner);
        if (kinderen.empty()) {
            kinderen = run;
            continue;
        }
        auto& naar = samen[volgende];
        volgende = 1 - volgende;
        // Filled by the merge itself: no records made first only to be overwritten.
        naar.clear();
        naar.reserve(qsizetype(kinderen.size() + run.size()));
        std::merge(kinderen.begin(), kinderen.end(), run.begin(), run.end(), std::back_inserter(naar), kindKleiner);
        kinderen = std::span<const ClsKoppelingRecord>(naar.data(), size_t(naar.size()));
    }
    uit.gezin.reserve(kinderen.size());
    for (size_t i = 0; i < kinderen.size(); ++i)
        if (i == 0 || kinderen[i - 1].Persoon2Id != kinderen[i].Persoon2Id)
            uit.gezin.emplace_back(kinderen[i]);
    vulSamenvattingsrijen(uit.gezin, ronde);
    // Each child once: the order is strict, so the first rows are those of a whole sort.
    ordenAlsGezin(uit.gezin, gezinGeordend);
    uit.gezinAantal = uit.gezin.size();
    if (uit.gezin.size() > gezinGeordend)
        uit.gezin.resize(gezinGeordend);
    // Kept only when nothing changed while it was made.
    if (!sleutel || kindlinks.size() <= GrootGezin || samenvattingstabellen() != voor.tabellen)
        return uit;
    // The stamp is the one of now: a new generation begins with it when the kept one differs.
    const std::lock_guard slot(cache.mutex);
    cache.generatieVan(voor);
    cache.gezinnen[*sleutel] = {gezinGeordend, uit.gezinAantal, uit.gezin};
    cache.metGezinnen.store(true, std::memory_order_relaxed);
    return uit;
}
