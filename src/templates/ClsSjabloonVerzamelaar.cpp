/*
 * Collects the persons linked to a person or a relation, such as witnesses, partners, children and
 * parents, as elements for a template block. Each method asks m_boom for the links of a role,
 * filters them, makes an element with elementVan, notes in its Verband what the template may ask
 * about the link, and adds it through voeg to m_set. The order of adding is the order of the
 * result. Once voeg fails, resultaat holds the code and the method stops, leaving what was added
 * before.
 */
#include "templates/ClsSjabloonVerzamelaar.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "database/PersoonKoppelingen.h"
#include "templates/SjabloonGegevenstokens.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>

using namespace SjabloonGegevenstokens;

namespace {

using P = ClsPersoonRecord;

// The link travels with the person, so that later steps can still tell by which link the person
// was found.
ClsSjabloonPersoonData elementVan(const ClsPersoonKoppeling& k)
{
    ClsSjabloonPersoonData e(k.Persoon);
    e.WijzigVerband().koppeling = k.Koppeling;
    return e;
}

}

// Unsigned, so one comparison covers the whole range: 0 gives Marr, 5 gives Unre, and 6 or more
// gives 0, no token.
int32_t ClsSjabloonVerzamelaar::RelatievormToken(uint32_t vorm)
{
    constexpr int32_t tokens[] = {Marr, Regi, Toge, Othe, Nore, Unre};
    return vorm < 6 ? tokens[vorm] : 0;
}

int32_t ClsSjabloonVerzamelaar::KindRelatieToken(int32_t soort)
{
    constexpr int32_t tokens[] = {Biol, Adop, Fost, Step, Lega};
    return soort >= 0 && soort < 5 ? tokens[soort] : 0;
}

// Roles not named here give 0; getuigdBij lets those through only when it has no filter.
int32_t ClsSjabloonVerzamelaar::GetuigeRolToken(int rol)
{
    switch (rol) {
    case 13: return Witncivi;
    case 14: return Witnregi;
    case 15: return Witnbirt;
    case 16: return Witndeat;
    case 17: return Witnbapt;
    case 18: return Witnburi;
    case 44: return Witnmarl;
    case 50: return Witnreli;
    default: return 0;
    }
}

int32_t ClsSjabloonVerzamelaar::HuwelijksgebeurtenisToken(int32_t soort)
{
    switch (soort) {
    case 0: return Civi;
    case 1: return Reli;
    case 2: return Marl;
    default: return 0;
    }
}

bool ClsSjabloonVerzamelaar::voeg(const ClsSjabloonPersoonData& e)
{
    try {
        m_set.VoegToe(e);
    } catch (const std::bad_alloc&) {
        // Only running out of memory is caught; any other exception goes on to the caller.
        resultaat = 9;
        return false;
    }
    return true;
}

bool ClsSjabloonVerzamelaar::toegestaan(const ClsPersoonKoppeling& k)
{
    // The check gets a copy, so the record inside the const link can't be changed by it.
    ClsPersoonRecord persoon = k.Persoon;
    return m_boom.privacyToegestaan(persoon, true);
}

void ClsSjabloonVerzamelaar::gebeurtenisgetuigen(const ClsPersoonRecord& p, int rol)
{
    for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(p.Id, rol, false)) {
        if (k.Koppeling.Koppelingsoort != 0 || !toegestaan(k))
            continue;
        ClsSjabloonPersoonData e = elementVan(k);
        e.WijzigVerband().relatieSoort = RelatievormToken(k.Relatievorm);
        if (!voeg(e))
            return;
    }
}

void ClsSjabloonVerzamelaar::getuigdBij(const ClsPersoonRecord& p, int32_t filter)
{
    for (const ClsPersoonKoppeling& k : m_boom.koppelingenMetRollenA(p.Id, 1000)) {
        const int32_t token = GetuigeRolToken(k.Koppeling.KoppelingRol);
        // Filter 0 takes every link, also one whose role has no token. With filter Witnbirt only
        // links of role 15 remain.
        if (filter != 0 && filter != token)
            continue;
        ClsSjabloonPersoonData e = elementVan(k);
        e.WijzigVerband().getuigeGebeurtenis = token;
        if (!voeg(e))
            return;
    }
}

// Needs an owner and a relation in the context, and adds nothing if either is missing, the
// relation can't be found, or the owner isn't a partner in it. The witnesses are fetched through
// the relation's first person, whichever partner is the owner, and come out role by role in the
// order of rollen.
void ClsSjabloonVerzamelaar::relatiegetuigen(const ClsSjabloonBlokContext& context, std::span<const int> rollen, bool metSoort)
{
    const ClsSjabloonPersoonData* eigenaar = context.Eigenaar;
    if (!eigenaar || eigenaar->persoon.Id() == 0 || context.Relatiekoppeling.RelatieId == 0)
        return;
    const ClsRelatieRecord r = m_boom.leesRelatie(context.Relatiekoppeling.RelatieId, true);
    if (r.RelatieId == 0)
        return;
    // One partner entry for the relation is enough: a partner link stored twice must not
    // double the witnesses.
    bool partner = false;
    for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(
             eigenaar->persoon.Id(), NsKoppelingrollen::Partner, eigenaar->persoon->vlag(P::HandmatigeSorteringPartner)))
        partner = partner || k.Koppeling.RelatieId == r.RelatieId;
    if (!partner)
        return;
    for (const int rol : rollen) {
        for (const ClsPersoonKoppeling& k : m_boom.koppelingenViaRelaties(r.Persoon1Id, rol, r.RelatieId)) {
            if (!toegestaan(k))
                continue;
            ClsSjabloonPersoonData e = elementVan(k);
            if (metSoort)
                e.WijzigVerband().relatieGebeurtenis = HuwelijksgebeurtenisToken(k.Koppeling.Koppelingsoort);
            if (!voeg(e))
                return;
        }
    }
}

void ClsSjabloonVerzamelaar::relaties(const ClsPersoonRecord& p, int32_t vorm)
{
    for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Partner,
                                                                    p.vlag(P::HandmatigeSorteringPartner))) {
        // -1 takes every form of relation.
        if (vorm != -1 && static_cast<uint32_t>(vorm) != k.Relatievorm)
            continue;
        ClsSjabloonPersoonData e = elementVan(k);
        e.WijzigVerband().relatieSoort = RelatievormToken(k.Relatievorm);
        const int32_t soort = k.Koppeling.Koppelingsoort;
        // Kinds 1 and 2 get start date 0; the end date is passed on for every kind.
        e.WijzigVerband().relatieStartdatum = soort == 1 || soort == 2 ? 0 : k.DatumRelatie.waarde();
        e.WijzigVerband().relatieEinddatum = k.DatumOntbintenis.waarde();
        if (!voeg(e))
            return;
    }
}

// Without a relation, gives all children of p. With one, gives the children that both partners
// have, in the order of the first partner's list, each child at most once. The sorting flag of p
// applies to both lists.
void ClsSjabloonVerzamelaar::kinderen(const ClsPersoonRecord& p, const ClsKoppelingRecord& relatie, int32_t soort)
{
    const bool gebruikersvolgorde = p.vlag(P::HandmatigeSorteringKinderen);
    // False means only that adding failed and the loops must stop; a child of another kind is
    // passed over with true.
    const auto neem = [&](const ClsPersoonKoppeling& k) {
        if (soort != -1 && soort != k.Koppeling.Koppelingsoort)
            return true;
        ClsSjabloonPersoonData e = elementVan(k);
        e.WijzigVerband().kindRelatie = KindRelatieToken(k.Koppeling.Koppelingsoort);
        return voeg(e);
    };
    if (relatie.RelatieId == 0) {
        for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Kind, gebruikersvolgorde))
            if (!neem(k))
                return;
        return;
    }
    const uint32_t r = relatie.RelatieId;
    std::unordered_map<uint32_t, ClsPersoonKoppeling> vanTweede;
    // emplace keeps the first entry of a child that is linked twice.
    for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(relatie.Persoon2Id, NsKoppelingrollen::Kind, gebruikersvolgorde))
        vanTweede.emplace(k.Persoon.Id, k);
    // Where the first partner's partner entries place the couple: its first relation.
    std::optional<uint32_t> eersteRelatie;
    std::set<uint32_t> gezien;
    for (const ClsPersoonKoppeling& e1 : m_boom.koppelingenVanPersoon(relatie.Persoon1Id, NsKoppelingrollen::Kind, gebruikersvolgorde)) {
        const auto e2 = vanTweede.find(e1.Persoon.Id);
        // The child is marked as seen only after it is found with both partners; from then on its
        // first entry decides and later ones are skipped.
        if (e2 == vanTweede.end() || !gezien.insert(e1.Persoon.Id).second)
            continue;
        const uint32_t onder = e1.Koppeling.RelatieId;
        // A child under this relation, or under none, is taken at once. Under another relation it
        // is left out if both links are of kind 0; otherwise it appears only with the couple's
        // first relation. If the couple has relations 7 and 9 and the child is under 12 with kind
        // 1, then 7 shows it and 9 does not.
        if (onder != r && onder != 0) {
            if (e1.Koppeling.Koppelingsoort == 0 && e2->second.Koppeling.Koppelingsoort == 0)
                continue;
            // Looked up at most once per call, and only when a child needs it.
            if (!eersteRelatie) {
                eersteRelatie = r;   // no partner entry for the couple: the child is not lost
                for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(relatie.Persoon1Id, NsKoppelingrollen::Partner, false)) {
                    if (k.Koppeling.Persoon2Id == relatie.Persoon2Id) {
                        eersteRelatie = k.Koppeling.RelatieId;
                        break;
                    }
                }
            }
            if (*eersteRelatie != r)
                continue;
        }
        if (!neem(e1))
            return;
    }
}

void ClsSjabloonVerzamelaar::ouders(const ClsPersoonRecord& p, int32_t soort, uint8_t geslacht)
{
    for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Ouder, false)) {
        // soort -1 takes every kind, but geslacht has no such value: the parent's must be equal to
        // it.
        if ((soort != -1 && soort != k.Koppeling.Koppelingsoort) || k.Persoon.Geslacht != geslacht)
            continue;
        ClsSjabloonPersoonData e = elementVan(k);
        e.WijzigVerband().kindRelatie = KindRelatieToken(k.Koppeling.Koppelingsoort);
        if (!voeg(e))
            return;
    }
}

void ClsSjabloonVerzamelaar::rolhouders(const ClsPersoonRecord& p, std::vector<int> rollen)
{
    // rollen is a copy, so sorting leaves the caller's list alone. A role listed twice would add
    // its holders twice.
    std::sort(rollen.begin(), rollen.end());
    PersoonKoppelingVector lijst;
    for (const int rol : rollen) {
        const PersoonKoppelingVector deel = m_boom.koppelingenVanPersoon(p.Id, rol, false);
        lijst.insert(lijst.end(), deel.begin(), deel.end());
    }
    // The holders of all roles are put in one order by event date, which is why they are gathered
    // first and added only afterwards.
    PersoonKoppelingen::sorteerOpGebeurtenisdatum(
        lijst, [this](const ClsPersoonKoppeling& k) { return k.GebeurtenisDatum(m_boom); });
    for (const ClsPersoonKoppeling& k : lijst)
        if (!voeg(elementVan(k)))
            return;
}

void ClsSjabloonVerzamelaar::relatierolhouders(const ClsSjabloonBlokContext& context, std::vector<int> rollen)
{
    if (!context.Eigenaar || context.Eigenaar->persoon.Id() == 0 || context.Relatiekoppeling.RelatieId == 0)
        return;
    const ClsRelatieRecord r = m_boom.leesRelatie(context.Relatiekoppeling.RelatieId, true);
    if (r.RelatieId == 0)
        return;
    std::sort(rollen.begin(), rollen.end());
    PersoonKoppelingVector lijst;
    for (const int rol : rollen)
        for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(r.Persoon1Id, rol, false))
            if (k.Koppeling.RelatieId == r.RelatieId)
                lijst.push_back(k);
    PersoonKoppelingen::sorteerAlgemeen(lijst);
    for (const ClsPersoonKoppeling& k : lijst)
        if (!voeg(elementVan(k)))
            return;
}
