/*
 * Works out which persons a selection rule covers and gathers them in one result map. The rule
 * picks a walk: one person, ancestors, descendants, both, or relatives; every walk calls
 * VoegPersoonToe per visited person to add the close links the rule asks for. The map's flag is
 * shared by all steps: false means found, true means the person's own links were added too. That
 * flag ends repeated visits, and the optional last pass uses it to find whom it must still work
 * out. The progress object can stop the longer loops, which leaves a partial result.
 */
#include "selection/ClsPersoonsbereik.h"

#include "database/ClsDatabase.h"
#include "database/ZoekKoppelingen.h"

#include <array>
#include <deque>

namespace {

using K = ClsConditiePersoon;

// Used with relation id 0 for the person's own links; the set below goes with the id of a
// relation.
constexpr std::array<int, 5> EigenGetuigen{9, 11, 33, 10, 12};
constexpr std::array<int, 4> RelatieGetuigen{7, 8, 43, 49};

void voer(SelectieResultaat& r, uint32_t id)
{
    // Id 0 stands for nobody. try_emplace leaves an existing entry alone, so a person already
    // worked out does not fall back to false.
    if (id != 0)
        r.try_emplace(id, false);
}

// The sex is that of the parent about to be visited, not of the child: Stamreeks goes on through
// fathers only, MatrilineaireReeks through mothers only.
bool volgOmhoog(const K& c, uint8_t geslacht)
{
    return c.heeft(K::Voorgeslacht) || c.heeft(K::VoorEnNageslacht)
        || (c.heeft(K::Stamreeks) && geslacht == ClsPersoonRecord::Man)
        || (c.heeft(K::MatrilineaireReeks) && geslacht == ClsPersoonRecord::Vrouw);
}

// Here the sex is the child's. A child that fails the test is not visited, but may still be in the
// result through K::Kinderen.
bool volgOmlaag(const K& c, uint8_t geslacht)
{
    return c.heeft(K::Nageslacht) || c.heeft(K::VoorEnNageslacht)
        || (c.heeft(K::Genealogie) && geslacht == ClsPersoonRecord::Man)
        || (c.heeft(K::NageslachtVrouwelijkeLijn) && geslacht == ClsPersoonRecord::Vrouw);
}

} // namespace

ClsPersoonsbereik::ClsPersoonsbereik(ClsDatabase& database, ClsPersoonsbereikVoortgang& voortgang)
    : m_db(database), m_voortgang(voortgang)
{
    m_klok.start();
}

void ClsPersoonsbereik::verwerk()
{
    // Called for each person, but events are processed at most once per 50 ms, so a long walk is
    // not slowed by them.
    if (m_klok.elapsed() >= 50) {
        m_voortgang.verwerkGebeurtenissen();
        m_klok.restart();
    }
}

std::vector<ClsPersoonsbereik::Ouder> ClsPersoonsbereik::ouders(uint32_t persoonId)
{
    std::vector<Ouder> lijst;
    for (const ClsDatabase::Ouderkoppeling& o : m_db.ouderkoppelingen(persoonId))
        lijst.push_back({o.id, o.soort, o.geslacht});
    return lijst;
}

std::vector<ClsPersoonsbereik::Ouder> ClsPersoonsbereik::kinderen(uint32_t persoonId)
{
    std::vector<Ouder> lijst;
    for (const ClsPersoonKoppeling& k : ZoekKoppelingen3(m_db, persoonId, false))
        lijst.push_back({k.Koppeling.Persoon2Id, k.Koppeling.Koppelingsoort, k.Persoon.Geslacht});
    return lijst;
}

std::vector<std::pair<uint32_t, uint32_t>> ClsPersoonsbereik::partners(uint32_t persoonId)
{
    std::vector<std::pair<uint32_t, uint32_t>> lijst;
    for (const ClsPersoonKoppeling& k : ZoekKoppelingen1(m_db, persoonId, false))
        lijst.emplace_back(k.Koppeling.Persoon2Id, k.Koppeling.RelatieId);
    return lijst;
}

bool ClsPersoonsbereik::VoegPersoonToe(uint32_t p, const K& c, SelectieResultaat& r)
{
    verwerk();
    // A person merely found (false) is still worked out; only one marked true is skipped.
    if (const auto plek = r.find(p); plek != r.end() && plek->second)
        return false;
    const auto oudersVan = [&](uint32_t id) {
        for (const Ouder& o : ouders(id))
            voer(r, o.id);
    };
    if (c.heeft(K::Ouders))
        oudersVan(p);
    if (c.heeft(K::BroersEnZusters)) {
        // Siblings are reached through each parent, so half-siblings count too. A full sibling is
        // met twice, which the map absorbs. The kind of parent link is not tested.
        for (const Ouder& ouder : ouders(p))
            for (const Ouder& s : kinderen(ouder.id)) {
                if (s.id == p)
                    continue;
                voer(r, s.id);
                if (!c.heeft(K::PartnersBroersEnZusters))
                    continue;
                for (const auto& [t, relatie] : partners(s.id)) {
                    voer(r, t);
                    if (c.heeft(K::OudersPartnersBroersEnZusters))
                        oudersVan(t);
                }
            }
    }
    if (c.heeft(K::Partners)) {
        for (const auto& [t, relatieId] : partners(p)) {
            voer(r, t);
            if (c.heeft(K::OudersPartners))
                oudersVan(t);
            if (c.heeft(K::Getuigen) && relatieId != 0) {
                // The witnesses are looked up under the relation's first person, whichever of the
                // two partners p is.
                const ClsRelatieRecord relatie = m_db.leesRelatie(relatieId, false);
                if (relatie.Persoon1Id != 0)
                    for (const ClsPersoonKoppeling& g : m_db.koppelingenMetRolSet(relatie.Persoon1Id, relatieId, RelatieGetuigen))
                        voer(r, g.Koppeling.Persoon2Id);
            }
        }
    }
    if (c.heeft(K::Kinderen)) {
        for (const Ouder& kind : kinderen(p)) {
            voer(r, kind.id);
            if (!c.heeft(K::PartnersKinderen))
                continue;
            for (const auto& [t, relatie] : partners(kind.id)) {
                voer(r, t);
                if (c.heeft(K::OudersPartnersKinderen))
                    oudersVan(t);
            }
        }
    }
    if (c.heeft(K::Getuigen))
        for (const ClsPersoonKoppeling& g : m_db.koppelingenMetRolSet(p, 0, EigenGetuigen))
            voer(r, g.Koppeling.Persoon2Id);
    // Also adds p when no other step had found it yet, and marks it as worked out.
    r[p] = true;
    return true;
}

void ClsPersoonsbereik::Loop(std::vector<uint32_t> begin, bool omhoog, const K& c, SelectieResultaat& r)
{
    // The persons still to visit, the next one last; each visit pushes its parents (or
    // children) so that the first of them is visited first, as a recursive walk would.
    std::vector<uint32_t> stapel(begin.rbegin(), begin.rend());
    while (!stapel.empty()) {
        if (!m_voortgang.bezig())
            return;
        const uint32_t p = stapel.back();
        stapel.pop_back();
        // An ancestor reached along two lines is on the stack twice; the second time ends here.
        // This also stops the walk if the links form a circle.
        if (const auto plek = r.find(p); plek != r.end() && plek->second)
            continue;
        VoegPersoonToe(p, c, r);
        const std::vector<Ouder> volgende = omhoog ? ouders(p) : kinderen(p);
        // Pushed in reverse: for parents A and B, B goes first and A lies on top, so A's whole
        // branch is done before B. Only links with soort 0 carry the walk on; parents or children
        // of other kinds can still be added by VoegPersoonToe.
        for (auto it = volgende.rbegin(); it != volgende.rend(); ++it)
            if (it->soort == 0 && (omhoog ? volgOmhoog(c, it->geslacht) : volgOmlaag(c, it->geslacht)))
                stapel.push_back(it->id);
    }
}

void ClsPersoonsbereik::SelecteerVoorgeslacht(uint32_t proband, const K& c, SelectieResultaat& r)
{
    VoegPersoonToe(proband, c, r);
    std::vector<uint32_t> begin;
    // Only the parents are tested for sex, not the proband: Stamreeks can start from a woman and
    // then follows her father's line.
    for (const Ouder& o : ouders(proband))
        if (o.soort == 0
            && (c.heeft(K::Voorgeslacht) || (c.heeft(K::Stamreeks) && o.geslacht == ClsPersoonRecord::Man)
                || (c.heeft(K::MatrilineaireReeks) && o.geslacht == ClsPersoonRecord::Vrouw)))
            begin.push_back(o.id);
    Loop(std::move(begin), true, c, r);
}

void ClsPersoonsbereik::SelecteerVoorEnNageslacht(uint32_t proband, const K& c, SelectieResultaat& r)
{
    VoegPersoonToe(proband, c, r);
    std::vector<uint32_t> omlaag;
    for (const Ouder& k : kinderen(proband))
        if (k.soort == 0)
            omlaag.push_back(k.id);
    // Two separate walks on one result: down from the children, then up from the parents. Neither
    // changes direction, so the other children of an ancestor are not followed as a line.
    Loop(std::move(omlaag), false, c, r);
    std::vector<uint32_t> omhoog;
    for (const Ouder& o : ouders(proband))
        if (o.soort == 0)
            omhoog.push_back(o.id);
    Loop(std::move(omhoog), true, c, r);
}

void ClsPersoonsbereik::SelecteerNageslacht(uint32_t proband, const K& c, SelectieResultaat& r)
{
    const std::optional<uint8_t> geslacht = m_db.leesGeslacht(proband);
    // Without a known sex nothing is selected, not even the proband.
    if (!geslacht)
        return;
    // Unlike the upward walks, the proband must fit the line as well: Genealogie from a woman
    // selects nobody.
    if ((c.heeft(K::Genealogie) && *geslacht == ClsPersoonRecord::Vrouw)
        || (c.heeft(K::NageslachtVrouwelijkeLijn) && *geslacht == ClsPersoonRecord::Man))
        return;
    VoegPersoonToe(proband, c, r);
    std::vector<uint32_t> begin;
    for (const Ouder& k : kinderen(proband))
        if (k.soort == 0
            && (c.heeft(K::Nageslacht) || (c.heeft(K::Genealogie) && k.geslacht == ClsPersoonRecord::Man)
                || (c.heeft(K::NageslachtVrouwelijkeLijn) && k.geslacht == ClsPersoonRecord::Vrouw)))
            begin.push_back(k.id);
    Loop(std::move(begin), false, c, r);
}

void ClsPersoonsbereik::SelecteerVerwanten(uint32_t proband, const K& c, SelectieResultaat& r)
{
    // Added before the relatives are computed, so that a missing record or a failure below still
    // leaves the proband in the result.
    VoegPersoonToe(proband, c, r);
    std::vector<uint32_t> lijst;
    try {
        const ClsPersoonRecord persoon = m_db.leesPersoon(proband);
        if (persoon.Id == 0)
            return;
        lijst = m_voortgang.verwanten(persoon, c.Graad);
    } catch (const std::exception&) {
        // The relatives computation failed: the rule keeps the proband.
        return;
    }
    // If the list holds the proband as well, the flag set above makes that call return at once.
    for (const uint32_t id : lijst)
        VoegPersoonToe(id, c, r);
}

void ClsPersoonsbereik::VoegKoppelingenVanGekoppeldeToe(const K& c, SelectieResultaat& r)
{
    const int maximum = int(m_db.personen.aantal());
    int positie = 0;
    m_voortgang.detail(0, maximum);
    // The ids are copied first because r grows while the queue is worked off.
    std::deque<uint32_t> werk;
    for (const auto& [id, uitgewerkt] : r) {
        if (!m_voortgang.bezig())
            break;
        werk.push_back(id);
    }
    while (!werk.empty() && m_voortgang.bezig()) {
        m_voortgang.detail(++positie, maximum);
        const uint32_t k = werk.front();
        werk.pop_front();
        if (const auto plek = r.find(k); plek != r.end() && plek->second)
            continue;
        // A separate empty map shows exactly what k leads to. Those not yet in r are added and
        // queued, so links of links follow until nobody new turns up. Example: k leads to A and B
        // with A known; only B joins the queue. Since just new entries are queued, the work ends.
        SelectieResultaat t;
        VoegPersoonToe(k, c, t);
        r[k] = true;
        for (const auto& [q, uitgewerkt] : t)
            if (r.try_emplace(q, false).second)
                werk.push_back(q);
    }
    // The detail progress jumps to its end, also after a stop.
    m_voortgang.detail(maximum, maximum);
}

void ClsPersoonsbereik::VoerPersoonconditieUit(uint32_t persoonId, const K& c, SelectieResultaat& r)
{
    if (m_db.personen.aantal() != 0) {
        // The first match wins, so a rule with both Voorgeslacht and Verwanten set only walks the
        // ancestors.
        if (c.heeft(K::KeuzePersoon))
            VoegPersoonToe(persoonId, c, r);
        else if (c.heeft(K::Voorgeslacht) || c.heeft(K::Stamreeks) || c.heeft(K::MatrilineaireReeks))
            SelecteerVoorgeslacht(persoonId, c, r);
        else if (c.heeft(K::VoorEnNageslacht))
            SelecteerVoorEnNageslacht(persoonId, c, r);
        else if (c.heeft(K::Nageslacht) || c.heeft(K::Genealogie) || c.heeft(K::NageslachtVrouwelijkeLijn))
            SelecteerNageslacht(persoonId, c, r);
        else if (c.heeft(K::Verwanten))
            SelecteerVerwanten(persoonId, c, r);
        // Takes the whole of r as its start, including persons that were in it before this call.
        if (c.heeft(K::KoppelingenInclusief))
            VoegKoppelingenVanGekoppeldeToe(c, r);
    }
    // Counted even when the database is empty or the rule selects nobody, so each completed call
    // is one step.
    m_voortgang.totaalStap();
}
