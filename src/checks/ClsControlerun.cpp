#include "checks/ClsControlerun.h"

#include "checks/ClsDubbelkandidaten.h"
#include "checks/ControlePersonen.h"
#include "checks/ControleerKwartierlus.h"
#include "checks/ControleerLeeftijd.h"
#include "checks/PersoonVergelijkInstellingen.h"
#include "checks/VergelijkPersonen.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingsoortcorrecties.h"
#include "platform/ClsLopendeTaken.h"
#include "database/ZoekKoppelingen.h"
#include "settings/ClsControleSchakelaars.h"
#include "settings/Lijstindelingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/NsParallel.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace {

const QString Regeleinde = u"\r\n"_s;

// The person list's sort keys for the length of a run: the keys the user had and the
// order they give come back at the end, also when an exception passes. When no person
// came or went since the run's own sort, the records go back to the order they had in one
// pass instead of a sort.
class ClsSorteringTerugzetten {
public:
    explicit ClsSorteringTerugzetten(ClsDatabase& db) : m_db(db)
    {
        Nsprogrammasettings::ReadPersonsList();
        m_vorige = Nsprogrammasettings::PersonsListColumnSort;
    }
    ~ClsSorteringTerugzetten()
    {
        if (!m_veranderd)
            return;
        Nsprogrammasettings::PersonsListColumnSort = m_vorige;
        m_db.herbouwSorteersleutels();
        if (!m_db.personen.zetVolgordeTerug(m_volgorde, m_stand))
            m_db.sorteerPersonen();
    }
    ClsSorteringTerugzetten(const ClsSorteringTerugzetten&) = delete;
    ClsSorteringTerugzetten& operator=(const ClsSorteringTerugzetten&) = delete;

    void sorteer(std::initializer_list<int32_t> sleutels)
    {
        auto& s = Nsprogrammasettings::PersonsListColumnSort;
        s.fill(0);
        std::copy(sleutels.begin(), sleutels.end(), s.begin());
        if (!m_veranderd) {
            m_volgorde = m_db.personen.volgorde();
            m_stand = m_volgorde.stand;
        }
        m_veranderd = true;
        const uint64_t voor = m_stand;
        m_db.sorteerPersonen();
        m_stand = m_db.personen.wijzigingsstand();
        // Only the sort's own hold since the order was taken: the same records are in the
        // list. Otherwise the order is not put back but sorted again.
        if (m_stand != voor + 1)
            m_volgorde.records.clear();
    }

private:
    ClsDatabase& m_db;
    std::remove_reference_t<decltype(Nsprogrammasettings::PersonsListColumnSort)> m_vorige{};
    bool m_veranderd = false;
    ClsPersoonStore::Volgorde m_volgorde;
    uint64_t m_stand = 0;
};

// The list positions in the order of the internal number (one number twice in list order),
// as a sort of the list by that key alone would leave them, without moving the list: taken
// again when the person table changed.
class Idvolgorde {
public:
    explicit Idvolgorde(const ClsDatabase& db) : m_db(db) { neem(); }

    uint32_t aantal()
    {
        vernieuw();
        return uint32_t(m_volgorde.size());
    }
    uint32_t id(uint32_t k)
    {
        vernieuw();
        return uint32_t(m_volgorde[k] >> 32);
    }
    uint32_t positie(uint32_t k)
    {
        vernieuw();
        return uint32_t(m_volgorde[k]);
    }

private:
    void neem()
    {
        m_volgorde.clear();
        m_volgorde.reserve(m_db.personen.aantal());
        m_stand = m_db.personen.wijzigingsstand();
        uint64_t positie = 0;
        m_db.personen.voorElk([&](const ClsPersoonRecord& p) { m_volgorde.push_back(uint64_t(p.Id) << 32 | positie++); });
        NsParallel::Sorteer(m_volgorde, std::less<>());
    }
    void vernieuw()
    {
        if (m_db.personen.wijzigingsstand() != m_stand)
            neem();
    }

    const ClsDatabase& m_db;
    std::vector<uint64_t> m_volgorde;   // id << 32 | position
    uint64_t m_stand = 0;
};

QString naam(ClsDatabase& db, const ClsPersoonRecord& p)
{
    return db.persoonWeergavenaam(p, false, false);
}


} // namespace

void ClsControleUitvoer::log(const QString& tekst)
{
    ClsLog::Instantie().Schrijf(tekst);
}

namespace {

// How many of the person's stored links have the role and the link kind (before persons
// are read): an upper bound of what the link queries give.
int aantalKoppelingen(const ClsDatabase& db, uint32_t persoonId, int rol, bool biologisch)
{
    int aantal = 0;
    db.koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(persoonId), [&](const ClsKoppelingRecord& k) {
        if (k.KoppelingRol == rol && (k.Koppelingsoort == 0) == biologisch)
            ++aantal;
    });
    return aantal;
}

// Whether a non-biological child link of the person carries the relation id of one of the
// person's partner links: from the stored links alone, an upper bound of what the link
// queries can find.
bool nietBiologischKindOpPartnerrelatie(const ClsDatabase& db, uint32_t persoonId)
{
    if (ClsDatabase::privacyfilterWerkt())
        return aantalKoppelingen(db, persoonId, NsKoppelingrollen::Kind, false) > 0;
    std::array<uint32_t, 8> kinderen{};
    size_t aantal = 0;
    bool meer = false;
    db.koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(persoonId), [&](const ClsKoppelingRecord& k) {
        if (k.KoppelingRol != NsKoppelingrollen::Kind || k.Koppelingsoort == 0)
            return;
        if (aantal < kinderen.size())
            kinderen[aantal++] = k.RelatieId;
        else
            meer = true;
    });
    if (meer)
        return true;
    if (aantal == 0)
        return false;
    bool gedeeld = false;
    db.koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(persoonId), [&](const ClsKoppelingRecord& k) {
        if (k.KoppelingRol == NsKoppelingrollen::Partner
            && std::find(kinderen.begin(), kinderen.begin() + std::ptrdiff_t(aantal), k.RelatieId) != kinderen.begin() + std::ptrdiff_t(aantal))
            gedeeld = true;
    });
    return gedeeld;
}

// The ids of the person list by position for one pass, and memory asked ahead for the
// records and links of the persons a few positions on: the passes walk the list in its sort
// order, so each person's record and links lie anywhere in memory. The ids are taken once;
// while the person table is unchanged a position's id comes from them, else from the list
// itself, so a pass that changes a person (the deceased mark) still reads each position
// afresh. The hints may then be wrong, which costs only time.
class Vooruitlezer {
public:
    explicit Vooruitlezer(const ClsDatabase& db) : m_db(db)
    {
        m_ids.reserve(db.personen.aantal());
        m_stand = db.personen.wijzigingsstand();
        db.personen.voorElk([this](const ClsPersoonRecord& p) { m_ids.push_back(p.Id); });
    }
    uint32_t id(uint32_t positie) const
    {
        if (positie < m_ids.size() && m_db.personen.wijzigingsstand() == m_stand)
            return m_ids[positie];
        return m_db.personen[positie].Id;
    }
    // Asks memory ahead for the records (and links, unless a pass reads few) of the persons
    // a little further on.
    void vraag(uint32_t positie, bool metKoppelingen = true) const
    {
        constexpr uint32_t Ver = 16;
        constexpr uint32_t Dichtbij = 8;
        if (positie + Ver < m_ids.size()) {
            const uint32_t id = m_ids[positie + Ver];
            m_db.personen.vraagVooruit([id](auto&& doe) { doe(id); });
            if (metKoppelingen)
                m_db.koppelingen.vraagSleutelsVooruit([id](auto&& doe) { doe(id); });
        }
        if (positie + Dichtbij < m_ids.size()) {
            const uint32_t id = m_ids[positie + Dichtbij];
            m_db.personen.vraagRecordsVooruit([id](auto&& doe) { doe(id); });
            if (metKoppelingen)
                m_db.koppelingen.vraagReeksenVooruit([id](auto&& doe) { doe(id); });
        }
    }
    // The same for the person's fact and media links: for the person check, which reads
    // both for everyone.
    void vraagJoinsVooruit(uint32_t positie) const
    {
        constexpr uint32_t Ver = 16;
        constexpr uint32_t Dichtbij = 8;
        if (positie + Ver < m_ids.size()) {
            const uint32_t id = m_ids[positie + Ver];
            m_db.feitenkoppelingen.vraagStartsVooruit([id](auto&& doe) { doe(id); });
            m_db.materiaalkoppelingen.vraagStartsVooruit([id](auto&& doe) { doe(id); });
        }
        if (positie + Dichtbij < m_ids.size()) {
            const uint32_t id = m_ids[positie + Dichtbij];
            m_db.feitenkoppelingen.vraagRunsVooruit([id](auto&& doe) { doe(id); });
            m_db.materiaalkoppelingen.vraagRunsVooruit([id](auto&& doe) { doe(id); });
        }
    }
    // The same, and for the persons the person's links name (partners, parents, children):
    // for a pass that reads the relatives and their links too. Their ids come from the
    // person's links, whose memory was asked for a few positions before.
    void vraagMetVerwanten(uint32_t positie)
    {
        vraag(positie);
        constexpr uint32_t Links = 4;
        constexpr uint32_t Records = 2;
        if (positie + Links < m_ids.size()) {
            std::vector<uint32_t>& verwanten = m_verwanten[(positie + Links) % m_verwanten.size()];
            verwanten.clear();
            m_db.koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(m_ids[positie + Links]),
                                                  [&verwanten](const ClsKoppelingRecord& k) { verwanten.push_back(k.Persoon2Id); });
            const auto ids = [&verwanten](auto&& doe) {
                for (const uint32_t id : verwanten)
                    doe(id);
            };
            m_db.personen.vraagVooruit(ids);
            m_db.koppelingen.vraagSleutelsVooruit(ids);
        }
        if (positie + Records < m_ids.size()) {
            const std::vector<uint32_t>& verwanten = m_verwanten[(positie + Records) % m_verwanten.size()];
            const auto ids = [&verwanten](auto&& doe) {
                for (const uint32_t id : verwanten)
                    doe(id);
            };
            m_db.personen.vraagRecordsVooruit(ids);
            m_db.koppelingen.vraagReeksenVooruit(ids);
        }
    }

private:
    const ClsDatabase& m_db;
    std::vector<uint32_t> m_ids;
    uint64_t m_stand = 0;
    std::array<std::vector<uint32_t>, 8> m_verwanten;   // per position, in a ring
};

} // namespace

namespace {

// Whether the stored links alone show that the person's parents' relation codes agree:
// exactly two biological parents, both there, on one relation, and the partner link
// between them on that relation in both directions, so that the answer is 0 whichever
// parent the link query puts first. False when only the full query can tell.
bool relatiecodesOudersKloppen(const ClsDatabase& db, uint32_t persoonId)
{
    if (ClsDatabase::privacyfilterWerkt())
        return false;
    std::array<ClsKoppelingRecord, 2> ouders{};
    int aantal = 0;
    db.koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(persoonId), [&](const ClsKoppelingRecord& k) {
        if (k.KoppelingRol != NsKoppelingrollen::Ouder || k.Koppelingsoort != 0)
            return;
        if (aantal < 2)
            ouders[size_t(aantal)] = k;
        ++aantal;
    });
    if (aantal != 2 || ouders[0].RelatieId != ouders[1].RelatieId || ouders[0].Persoon2Id == ouders[1].Persoon2Id)
        return false;
    const uint32_t code = ouders[0].RelatieId;
    const auto partnerlink = [&db, code](uint32_t van, uint32_t naar) {
        bool gevonden = false;
        db.koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(van), [&](const ClsKoppelingRecord& k) {
            gevonden = gevonden || (k.KoppelingRol == NsKoppelingrollen::Partner && k.Persoon2Id == naar && k.RelatieId == code);
        });
        return gevonden;
    };
    const uint32_t a = ouders[0].Persoon2Id;
    const uint32_t b = ouders[1].Persoon2Id;
    return db.personen.bevat(a) && db.personen.bevat(b) && partnerlink(a, b) && partnerlink(b, a);
}

} // namespace

int32_t controleerRelatiecodesOuders(ClsDatabase& db, uint32_t persoonId)
{
    // Most persons have fewer than two biological parents' links, or parents whose links
    // agree: no person is read for them.
    if (aantalKoppelingen(db, persoonId, NsKoppelingrollen::Ouder, true) < 2 || relatiecodesOudersKloppen(db, persoonId))
        return 0;
    PersoonKoppelingVector ouders = db.biologischeOuders(persoonId);
    std::erase_if(ouders, [](const ClsPersoonKoppeling& k) { return k.Koppeling.Koppelingsoort != 0; });
    if (ouders.size() < 2)
        return 0;
    if (ouders.size() > 2)
        return 3;
    const uint32_t code = ouders[0].Koppeling.RelatieId;
    if (code != ouders[1].Koppeling.RelatieId)
        return 1;
    for (const ClsPersoonKoppeling& partner : ZoekKoppelingen1(db, ouders[0].Persoon.Id, false))
        if (partner.Koppeling.RelatieId == code && partner.Persoon.Id == ouders[1].Persoon.Id)
            return 0;
    return 2;
}

QString relatiecodeFoutTekst(int32_t code)
{
    switch (code) {
    case 1: return Vertaal(u"Relatiecodes met ouders inconsistent"_s);
    case 2: return Vertaal(u"Relatiecode tussen de ouders inconsistent"_s);
    case 3: return Vertaal(u"Te veel biologische ouders"_s);
    case 5: return Vertaal(u"Relatiecode ouder met niet-biologisch kind onjuist"_s);
    default: return QString();
    }
}

void ClsControlerun::toevoegen(const ControleRegel& regel)
{
    m_gevonden = true;
    m_uitvoer.regel(regel);
}

ClsControlerun::Uitkomst ClsControlerun::Uitvoeren(ClsDatabase& db)
{
    ClsControleSchakelaars& s = Nsprogrammasettings::Check;
    m_gevonden = false;
    PersoonVergelijkInstellingen instellingen;
    m_uitvoer.log(u"CONTROLEER ALLE PERSONEN: START"_s);
    const int n = int(db.personen.aantal());
    int maximum = n;
    if (s.Double)
        maximum += n;
    if (s.Loop)
        maximum += n;
    if (s.Database)
        maximum += n + n + int(db.koppelingen.aantal()) + std::max(0, n - 1) + n;
    m_uitvoer.voortgangMaximum(maximum);
    if (uint32_t(s.AgeLimit) < 100 && s.Mark) {
        const QString vraag =
            Vertaal(u"Hierdoor worden alle personen van %s jaar en ouder automatisch gemarkeerd als overleden. Wilt u dit?"_s)
                .replace(u"%s"_s, QString::number(s.AgeLimit));
        const int8_t antwoord = AskQuestionWithRememberMode(9, 6, vraag);
        if (antwoord != 1 && antwoord != 6)
            s.Mark = false;
    }
    // The deceased marks and the corrected link kinds of a run reach the disk together at its
    // end (also after a stop), not each with its own flush.
    ClsBewerkingsblok blok(db);
    {
        ClsSorteringTerugzetten sortering(db);
        if (s.Double)
            sortering.sorteer({2, 3, 5, 6});
        m_bezig = true;
        // A cancel of all running jobs (the program asked to end) is the stop button.
        const ClsLopendeTaak taak(u"Controle"_s, [this] { Stop(); });
        personen(db, instellingen);
        if (s.Double)
            dubbelen(db, instellingen);
        if (s.Loop)
            Kwartierlussen(db, instellingen);
        if (s.Database) {
            relatiecodesOuders(db);
            nietBiologischeKinderen(db);
            relatiecodesUniek(db);
            // These two walk the list in the order of the internal number.
            interneNummers(db);
            volgnummersKinderen(db);
        }
    }
    if (!blok.voltooi())
        ShowError(ClsBewerkingsblok::metOorzaak(Vertaal(u"De markeringen en correcties van de controle konden niet worden bewaard."_s),
                                                blok.fout(), db.werkMap));
    if (!m_bezig) {
        m_uitvoer.log(u"Controle personen: onderbroken door gebruiker"_s);
        m_uitvoer.log(u"CONTROLEER ALLE PERSONEN: EINDE"_s);
        return Uitkomst::Onderbroken;
    }
    m_bezig = false;
    if (m_gevonden) {
        m_uitvoer.log(u"CONTROLEER ALLE PERSONEN: EINDE"_s);
        return Uitkomst::Gevonden;
    }
    m_uitvoer.log(u"Controle personen: geen fouten of waarschuwingen"_s);
    ShowInformation(u"Er is geen resultaat gevonden."_s);
    return Uitkomst::NietsGevonden;
}

namespace {

// Positions per block worked out ahead. Within a block the persons are taken in the order
// of their ids, which is close to the order their records, links and facts lie in memory
// (the list's order is not): a block of a large part of the tree costs far fewer cache
// misses than the same persons in list order. On helpers the main thread waits for a block
// without processing events, so it takes some tens of milliseconds there; on the calling
// thread events are processed between pieces of a block.
constexpr uint32_t Vooruitblok = 1u << 17;
constexpr uint32_t VooruitblokAlleen = 1u << 18;
constexpr size_t KleinsteDeel = 1024;
constexpr size_t Stuk = 256;          // positions a helper takes at a time
constexpr size_t StukAlleen = 2048;   // positions between two event calls on the calling thread

// One pass's work per list position, worked out a block ahead, side by side on helper
// threads or in pieces on the calling thread; the main thread takes the results in list
// order. Work done ahead only reads: a result is left out when working it out would have
// written (a deceased mark, the correction of a partner link's kind) or failed, and the
// main thread works that position out itself in turn, with its writes. The rows, their
// texts and every write are then those of a walk in list order, since no rule reads
// another person's deceased mark or the stored kind of a partner link, and a position
// whose person changed meanwhile is worked out afresh.
template <class Uitkomst>
class Vooruitwerk {
public:
    // naast: on helpers where there are cores for them; vooruit false (or a small tree):
    // every position worked out in turn on the calling thread. bezig false stops the work
    // ahead between two pieces; tussendoor processes events between them.
    Vooruitwerk(const ClsDatabase& db, const Vooruitlezer& ids, bool naast, bool vooruit, const bool& bezig,
                std::function<void()> tussendoor)
        : m_db(db), m_ids(ids), m_vooruit(vooruit && db.personen.aantal() >= 2 * KleinsteDeel),
          m_naast(m_vooruit && naast && NsParallel::Werkers() > 1), m_bezig(bezig), m_tussendoor(std::move(tussendoor))
    {
    }
    bool vooruit() const { return m_vooruit; }

    // What bereken(id) gives for the person at the position; bereken may run on several
    // helper threads at once.
    template <class Bereken>
    Uitkomst neem(uint32_t positie, uint32_t id, const Bereken& bereken)
    {
        if (m_vooruit && (positie < m_begin || positie - m_begin >= m_blok.size()))
            werkVooruit(positie, bereken);
        if (m_vooruit) {
            Vak& vak = m_blok[positie - m_begin];
            if (vak.geldig && vak.id == id)
                return std::move(vak.uitkomst);
        }
        return bereken(id);
    }

private:
    struct Vak {
        uint32_t id = 0;
        bool geldig = false;
        Uitkomst uitkomst{};
    };

    template <class Bereken>
    void werkVooruit(uint32_t begin, const Bereken& bereken)
    {
        m_begin = begin;
        m_blok.assign(std::min(m_naast ? Vooruitblok : VooruitblokAlleen, m_db.personen.aantal() - begin), Vak{});
        // The block's places by the id of their person: id << 32 | place.
        std::vector<uint64_t> volgorde(m_blok.size());
        for (uint32_t k = 0; k < m_blok.size(); ++k) {
            m_blok[k].id = m_ids.id(begin + k);
            volgorde[k] = uint64_t(m_blok[k].id) << 32 | k;
        }
        NsParallel::Sorteer(volgorde, std::less<>());
        const auto werk = [&](size_t van, size_t tot) {
            for (size_t i = van; i < tot; ++i) {
                Vak& vak = m_blok[uint32_t(volgorde[i])];
                const uint64_t markeringen = ClsVooruitcontrole::OvergeslagenMarkeringen();
                const uint64_t correcties = NsKoppelingsoortcorrecties::Overgeslagen();
                try {
                    vak.uitkomst = bereken(vak.id);
                    vak.geldig = markeringen == ClsVooruitcontrole::OvergeslagenMarkeringen()
                        && correcties == NsKoppelingsoortcorrecties::Overgeslagen();
                } catch (...) {
                    // The main thread works the position out again, where the failure takes its course.
                    vak.geldig = false;
                }
            }
        };
        if (!m_naast) {
            for (size_t van = 0; van < volgorde.size() && m_bezig; van += StukAlleen) {
                {
                    // Only for the piece: what the events start writes as it always does.
                    const ClsVooruitcontrole vooruit;
                    const NsKoppelingsoortcorrecties::Uitgesteld uitgesteld;
                    werk(van, std::min(volgorde.size(), van + StukAlleen));
                }
                m_tussendoor();
            }
            return;
        }
        const int32_t privacymodus = PrivacyModusPerThread::HuidigeModus();
        NsParallel::VoorStukkenOpHelpers(volgorde.size(), Stuk, [&](size_t van, size_t tot) {
            const ClsTijdelijkePrivacymodus modus(privacymodus);
            const ClsVooruitcontrole vooruit;
            werk(van, tot);
        });
    }

    const ClsDatabase& m_db;
    const Vooruitlezer& m_ids;
    const bool m_vooruit;
    const bool m_naast;
    const bool& m_bezig;
    const std::function<void()> m_tussendoor;
    uint32_t m_begin = 0;
    std::vector<Vak> m_blok;
};

} // namespace

void ClsControlerun::personen(ClsDatabase& db, PersoonVergelijkInstellingen& instellingen)
{
    Vooruitlezer vooruit(db);
    Vooruitwerk<QString> werk(db, vooruit, Naast, Vooruit, m_bezig, [this] { m_uitvoer.verwerkGebeurtenissen(); });
    // The person check only reads the run's settings: each call works on a copy of its own.
    const auto controleer = [&db, &instellingen](uint32_t id) {
        PersoonVergelijkInstellingen eigen = instellingen;
        return ControleerPersoon(db, eigen, id);
    };
    for (uint32_t i = 0; i < db.personen.aantal() && m_bezig; ++i) {
        m_uitvoer.verwerkGebeurtenissen();
        m_uitvoer.voortgangStap();
        if (!werk.vooruit()) {
            vooruit.vraagMetVerwanten(i);
            vooruit.vraagJoinsVooruit(i);
        }
        const uint32_t id = vooruit.id(i);
        const QString t = werk.neem(i, id, controleer);
        if (t.isEmpty())
            continue;
        m_uitvoer.log(u"Controle persoon ["_s + QString::number(id) + u"]: "_s + t);
        toevoegen({int32_t(id), 0, 0, t});
    }
}

namespace {

// The possible duplicates of the person at one position among the positions after it.
struct Vooruitdubbelen {
    bool geldig = false;   // false: to be worked out on the main thread
    std::vector<std::pair<uint32_t, QString>> gevonden;   // the other person's id, the text
};

} // namespace

void ClsControlerun::dubbelen(ClsDatabase& db, PersoonVergelijkInstellingen& instellingen)
{
    const double drempel = Nsprogrammasettings::Check.MinimalSimilarity * 0.01;
    const auto melden = [&](uint32_t a, uint32_t b, const QString& t) {
        m_uitvoer.log(u"Controle persoon ["_s + QString::number(a) + u"] en ["_s + QString::number(b) + u"]: "_s + t);
        toevoegen({int32_t(a), int32_t(b), 0, t});
    };
    // The pairs, taken again when the person table changed meanwhile.
    std::optional<ClsDubbelkandidaten> kandidaten;
    const auto actueel = [&]() -> const ClsDubbelkandidaten& {
        if (!kandidaten || kandidaten->stand() != db.personen.wijzigingsstand())
            kandidaten.emplace(db, instellingen, drempel, Nsprogrammasettings::Check.Excluded);
        return *kandidaten;
    };
    const auto vergelijk = [&db, drempel](const ClsDubbelkandidaten& paren, const PersoonVergelijkInstellingen& inst,
                                     uint32_t i, auto&& gevonden) {
        const uint32_t a = paren.id(i);
        for (const uint32_t j : paren.bij(i)) {
            const uint32_t b = paren.id(j);
            if (QString t = VergelijkPersonen(db, inst, a, b, drempel); !t.isEmpty())
                gevonden(b, std::move(t));
        }
    };
    const uint32_t n = db.personen.aantal();
    const bool naast = Vooruit && Naast && NsParallel::Werkers() > 1 && n >= 2 * KleinsteDeel;
    std::vector<Vooruitdubbelen> blok;
    uint32_t blokBegin = 0;
    const Vooruitlezer vooruit(db);
    for (uint32_t i = 0; i < db.personen.aantal() && m_bezig; ++i) {
        if (naast && i - blokBegin >= blok.size()) {
            // Worked out ahead side by side, as the person pass does: the pass writes
            // nothing but a partner link's kind, which a helper leaves to the main thread.
            blokBegin = i;
            blok.assign(std::min(Vooruitblok, n - i), Vooruitdubbelen{});
            const ClsDubbelkandidaten& paren = actueel();
            const int32_t privacymodus = PrivacyModusPerThread::HuidigeModus();
            NsParallel::VoorStukkenOpHelpers(blok.size(), Stuk, [&](size_t van, size_t tot) {
                const ClsTijdelijkePrivacymodus modus(privacymodus);
                const PersoonVergelijkInstellingen eigen = instellingen;
                for (size_t k = van; k < tot; ++k) {
                    Vooruitdubbelen& d = blok[k];
                    const uint64_t correcties = NsKoppelingsoortcorrecties::Overgeslagen();
                    try {
                        vergelijk(paren, eigen, blokBegin + uint32_t(k),
                                  [&d](uint32_t b, QString t) { d.gevonden.emplace_back(b, std::move(t)); });
                        d.geldig = correcties == NsKoppelingsoortcorrecties::Overgeslagen();
                    } catch (...) {
                        // The main thread works the position out again, where the failure takes its course.
                        d.geldig = false;
                    }
                }
            });
        }
        m_uitvoer.verwerkGebeurtenissen();
        m_uitvoer.voortgangStap();
        if (naast && blok[i - blokBegin].geldig && kandidaten->stand() == db.personen.wijzigingsstand()) {
            const uint32_t a = kandidaten->id(i);
            for (const auto& [b, t] : blok[i - blokBegin].gevonden)
                melden(a, b, t);
            continue;
        }
        if (!naast)
            vooruit.vraag(i, false);
        const ClsDubbelkandidaten& paren = actueel();
        vergelijk(paren, instellingen, i, [&](uint32_t b, const QString& t) { melden(paren.id(i), b, t); });
    }
}

void ClsControlerun::Kwartierlussen(ClsDatabase& db, PersoonVergelijkInstellingen& instellingen)
{
    const std::unordered_map<uint32_t, uint32_t> componenten = KwartierlusComponenten(db);
    std::unordered_set<int32_t> gemeld(instellingen.Personen.begin(), instellingen.Personen.end());
    const Vooruitlezer posities(db);
    for (uint32_t i = 0; i < db.personen.aantal() && m_bezig; ++i) {
        m_uitvoer.verwerkGebeurtenissen();
        m_uitvoer.voortgangStap();
        const uint32_t id = posities.id(i);
        const auto component = componenten.find(id);
        if (component == componenten.end() || gemeld.contains(int32_t(id)))
            continue;
        const uint32_t eigen = component->second;
        const size_t voor = instellingen.Personen.size();
        const QString t = ControleerKwartierlus(db, QString(), instellingen.Personen, id, [&componenten, eigen](uint32_t ander) {
            const auto c = componenten.find(ander);
            return c != componenten.end() && c->second == eigen;
        });
        for (size_t k = voor; k < instellingen.Personen.size(); ++k)
            gemeld.insert(instellingen.Personen[k]);
        if (t.isEmpty())
            continue;
        m_uitvoer.log(u"Controle persoon ["_s + QString::number(id) + u"]"_s + t);
        toevoegen({int32_t(id), 0, 0, t});
    }
}

void ClsControlerun::relatiecodesOuders(ClsDatabase& db)
{
    const Vooruitlezer vooruit(db);
    Vooruitwerk<int32_t> werk(db, vooruit, Naast, Vooruit, m_bezig, [this] { m_uitvoer.verwerkGebeurtenissen(); });
    const auto controleer = [&db](uint32_t id) { return controleerRelatiecodesOuders(db, id); };
    for (uint32_t i = 0; i < db.personen.aantal() && m_bezig; ++i) {
        m_uitvoer.verwerkGebeurtenissen();
        m_uitvoer.voortgangStap();
        if (!werk.vooruit())
            vooruit.vraag(i);
        const uint32_t id = vooruit.id(i);
        const int32_t code = werk.neem(i, id, controleer);
        if (code == 0)
            continue;
        const QString t = naam(db, db.leesPersoon(id)) + Regeleinde + relatiecodeFoutTekst(code);
        m_uitvoer.log(u"Controle persoon ["_s + QString::number(id) + u"] "_s + t);
        toevoegen({int32_t(id), 0, 0, t});
    }
}

void ClsControlerun::nietBiologischeKinderen(ClsDatabase& db)
{
    const Vooruitlezer vooruit(db);
    // Per person the non-biological children on a partner's relation code: the child's id
    // and the row's text.
    using Fouten = std::vector<std::pair<uint32_t, QString>>;
    Vooruitwerk<Fouten> werk(db, vooruit, Naast, Vooruit, m_bezig, [this] { m_uitvoer.verwerkGebeurtenissen(); });
    const auto controleer = [&db](uint32_t id) {
        Fouten fouten;
        if (!nietBiologischKindOpPartnerrelatie(db, id))
            return fouten;
        const PersoonKoppelingVector kinderen = ZoekKoppelingen3(db, id, false);
        if (std::none_of(kinderen.begin(), kinderen.end(), [](const ClsPersoonKoppeling& k) { return k.Koppeling.Koppelingsoort != 0; }))
            return fouten;
        const PersoonKoppelingVector partners = ZoekKoppelingen1(db, id, false);
        for (const ClsPersoonKoppeling& kind : kinderen) {
            if (kind.Koppeling.Koppelingsoort == 0)
                continue;
            const bool fout = std::any_of(partners.begin(), partners.end(), [&](const ClsPersoonKoppeling& p) {
                return p.Koppeling.RelatieId == kind.Koppeling.RelatieId;
            });
            if (!fout)
                continue;
            const ClsPersoonRecord ouder = db.leesPersoon(id);
            const ClsPersoonRecord k = db.leesPersoon(kind.Persoon.Id);
            if (ouder.Id == 0 || k.Id == 0)
                continue;
            fouten.emplace_back(k.Id, naam(db, ouder) + Regeleinde + naam(db, k) + Regeleinde + relatiecodeFoutTekst(5));
        }
        return fouten;
    };
    for (uint32_t i = 0; i < db.personen.aantal() && m_bezig; ++i) {
        m_uitvoer.verwerkGebeurtenissen();
        m_uitvoer.voortgangStap();
        if (!werk.vooruit())
            vooruit.vraag(i);
        const uint32_t id = vooruit.id(i);
        for (const auto& [kind, t] : werk.neem(i, id, controleer)) {
            m_uitvoer.log(u"Controle persoon ["_s + QString::number(id) + u"] en ["_s + QString::number(kind) + u"]: "_s + t);
            toevoegen({int32_t(id), 0, 0, t});
        }
    }
}

void ClsControlerun::relatiecodesUniek(ClsDatabase& db)
{
    std::unordered_map<uint32_t, std::pair<uint32_t, uint32_t>> codes;
    const auto persoonNaam = [&db](uint32_t id) {
        const ClsPersoonRecord p = db.leesPersoon(id);
        return p.Id != 0 ? naam(db, p) : Vertaal(u"Persoon onbekend"_s) + u' ' + QString::number(id);
    };
    const auto meld = [&](uint32_t a, uint32_t b, uint32_t code) {
        QString t = persoonNaam(a) + Regeleinde + persoonNaam(b) + Regeleinde + Vertaal(u"Relatiecode niet uniek"_s);
        if (Testmodus)
            t += u" ("_s + QString::number(code) + u')';
        m_uitvoer.log(u"Controle persoon ["_s + QString::number(a) + u"] en ["_s + QString::number(b) + u"]: relatiecode niet uniek"_s);
        toevoegen({int32_t(a), int32_t(b), 0, t});
    };
    for (uint32_t m = 0; m < db.koppelingen.aantal() && m_bezig; ++m) {
        m_uitvoer.verwerkGebeurtenissen();
        m_uitvoer.voortgangStap();
        const ClsKoppelingRecord k = db.koppelingen.record(int32_t(m));
        if (k.KoppelingRol != 1)
            continue;
        const auto [plek, nieuw] = codes.try_emplace(k.RelatieId, k.Persoon1Id, k.Persoon2Id);
        if (nieuw)
            continue;
        const auto [a, b] = plek->second;
        if ((a == k.Persoon1Id && b == k.Persoon2Id) || (a == k.Persoon2Id && b == k.Persoon1Id))
            continue;
        meld(a, b, k.RelatieId);
        meld(k.Persoon1Id, k.Persoon2Id, k.RelatieId);
    }
}

void ClsControlerun::interneNummers(ClsDatabase& db)
{
    Idvolgorde volgorde(db);
    uint32_t vorige = volgorde.aantal() > 0 ? volgorde.id(0) : 0;
    for (uint32_t k = 1; k < volgorde.aantal() && m_bezig; ++k) {
        m_uitvoer.voortgangStap();
        m_uitvoer.verwerkGebeurtenissen();
        if (k >= volgorde.aantal())
            break;
        const uint32_t id = volgorde.id(k);
        if (id == vorige) {
            const ClsPersoonRecord p = db.personen[volgorde.positie(k)];
            const ClsPersoonRecord q = db.personen[volgorde.positie(k - 1)];
            const QString t = naam(db, p) + Regeleinde + naam(db, q) + Regeleinde + Vertaal(u"Intern nummer niet uniek"_s) +
                              u": "_s + QString::number(p.Id);
            m_uitvoer.log(u"Controle persoon ["_s + QString::number(p.Id) + u"] en ["_s + QString::number(q.Id) +
                          u"]: intern nummer niet uniek"_s);
            toevoegen({int32_t(p.Id), int32_t(q.Id), 0, t});
        }
        vorige = id;
    }
}

void ClsControlerun::volgnummersKinderen(ClsDatabase& db)
{
    Idvolgorde volgorde(db);
    for (uint32_t i = 0; i < volgorde.aantal() && m_bezig; ++i) {
        m_uitvoer.voortgangStap();
        m_uitvoer.verwerkGebeurtenissen();
        if (i >= volgorde.aantal())
            break;
        const uint32_t positie = volgorde.positie(i);
        bool handmatig = false;
        db.personen.bezoekPositie(positie, [&](const ClsPersoonRecord& r) { handmatig = r.vlag(ClsPersoonRecord::HandmatigeSorteringKinderen); });
        if (!handmatig)
            continue;
        const ClsPersoonRecord p = db.personen[positie];
        std::vector<int32_t> gezien;
        bool gevonden = false;
        for (const ClsPersoonKoppeling& kind : ZoekKoppelingen3(db, p.Id, true)) {
            const int32_t volgorde = db.doorloopKoppelingen(p.Id, kind.Persoon.Id, 3).Volgorde;
            if (std::find(gezien.begin(), gezien.end(), volgorde) != gezien.end())
                gevonden = true;
            else
                gezien.push_back(volgorde);
        }
        if (!gevonden)
            continue;
        const QString t = naam(db, p) + Regeleinde + Vertaal(u"Volgnummers kinderen gelijk"_s);
        m_uitvoer.log(u"Controle persoon ["_s + QString::number(p.Id) + u"]: Volgnummers kinderen gelijk"_s);
        toevoegen({int32_t(p.Id), 0, 0, t});
    }
}
