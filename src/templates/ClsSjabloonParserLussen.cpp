// The loops over related records: witnesses, events witnessed, relations, children,
// fathers, mothers and role holders. A family collects its persons into a set; the begin
// form runs its block once per element, the plain form tells whether there is one and the
// amount form how many. Also the values that describe the role of a pass's person.

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "database/PersoonKoppelingen.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/ClsSjabloonSetRelaties.h"
#include "templates/SjabloonGegevenstokens.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <optional>
#include <span>
#include <set>
#include <unordered_map>

using namespace Qt::StringLiterals;
using namespace SjabloonGegevenstokens;

namespace {

using P = ClsPersoonRecord;

enum class Lus { Geboortegetuigen, Doopgetuigen, Overlijdensgetuigen, Begrafenisgetuigen, GetuigdBij,
                 Relatiegetuigen, Huwelijksgetuigen, Relaties, Kinderen, Vaders, Moeders, Rolhouders, RolBij };

enum class Vorm { Begin, Gewoon, Aantal };

struct Lusfamilie {
    Lus lus;
    int32_t begin, gewoon, aantal;
};

constexpr Lusfamilie Lusfamilies[] = {
    {Lus::Geboortegetuigen, Birwbegi, Birw, Birwamou},    {Lus::Doopgetuigen, Bapwbegi, Bapw, Bapwamou},
    {Lus::Overlijdensgetuigen, Derwbegi, Derw, Derwamou}, {Lus::Begrafenisgetuigen, Burwbegi, Burw, Burwamou},
    {Lus::GetuigdBij, Witnbegi, Witn, Witnamou},          {Lus::Relatiegetuigen, Rerwbegi, Rerw, Rerwamou},
    {Lus::Huwelijksgetuigen, Marwbegi, Marw, Marwamou},   {Lus::Relaties, Relabegi, Rela, Relaamou},
    {Lus::Kinderen, Chilbegi, Chil, Chilamou},            {Lus::Vaders, Fathbegi, Fath, Fathamou},
    {Lus::Moeders, Mothbegi, Moth, Mothamou},             {Lus::Rolhouders, Rolebegi, Role, Roleamou},
    {Lus::RolBij, Roleatbegi, Roleat, Roleatamou},
};

// The link roles stored on a relation rather than on a person.
constexpr int RelatieRollen[] = {7, 8, 43, 45, 47, 49, 51, 53};

int32_t relatievormToken(uint32_t vorm)
{
    constexpr int32_t tokens[] = {Marr, Regi, Toge, Othe, Nore, Unre};
    return vorm < 6 ? tokens[vorm] : 0;
}

int32_t kindRelatieToken(int32_t soort)
{
    constexpr int32_t tokens[] = {Biol, Adop, Fost, Step, Lega};
    return soort >= 0 && soort < 5 ? tokens[soort] : 0;
}

// The kind filter of the child and parent loops; -1 for all.
int32_t kindSoortVanToken(int32_t token)
{
    for (int32_t soort = 0; soort < 5; ++soort)
        if (kindRelatieToken(soort) == token)
            return soort;
    return -1;
}

int32_t relatievormVanToken(int32_t token)
{
    for (uint32_t vorm = 0; vorm < 6; ++vorm)
        if (relatievormToken(vorm) == token)
            return static_cast<int32_t>(vorm);
    return -1;
}

// The witnessed event of a witness-side link role.
int32_t getuigeRolToken(int rol)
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

// The marriage event of a relation witness (role 8) by the kind of its link.
int32_t huwelijksgebeurtenisToken(int32_t soort)
{
    switch (soort) {
    case 0: return Civi;
    case 1: return Reli;
    case 2: return Marl;
    default: return 0;
    }
}

ClsSjabloonPersoonData elementVan(const ClsPersoonKoppeling& k)
{
    ClsSjabloonPersoonData e(k.Persoon);
    e.koppeling = k.Koppeling;
    return e;
}

// Adds an element; a person (or relation) already present is passed over, so a link
// stored twice loses nobody after it. Only a lack of memory ends the collection.
bool voeg(ClsSjabloonSetPersonen& set, const ClsSjabloonPersoonData& e, int32_t& resultaat)
{
    try {
        set.VoegToe(e);
    } catch (const std::bad_alloc&) {
        resultaat = 9;
        return false;
    }
    return true;
}

bool isToken(const ClsSjabloonParameters& lijst, size_t i)
{
    return i < lijst.size() && lijst[i].Soort == ClsSjabloonParameter::SoortToken;
}

// The first parameter when it is a token, removed from the list; 0 otherwise.
int32_t neemTokenfilter(ClsSjabloonParameters& lijst)
{
    if (!isToken(lijst, 0))
        return 0;
    const int32_t token = lijst.front().TokenId;
    lijst.erase(lijst.begin());
    return token;
}

// The parameters that count for the role loops: a trailing parameter that is not a token
// is not theirs.
size_t getelde(const ClsSjabloonParameters& lijst)
{
    if (!lijst.empty() && lijst.back().Soort != ClsSjabloonParameter::SoortToken)
        return lijst.size() - 1;
    return lijst.size();
}

// Collects the related persons of one family from the tree.
class Verzamelaar {
public:
    Verzamelaar(ClsDatabase& boom, ClsSjabloonSetPersonen& set) : m_boom(boom), m_set(set) {}

    int32_t resultaat = 3;

    // The witnesses of one of the person's events (kind 0 links of the role), as far as
    // they may be published.
    void gebeurtenisgetuigen(const ClsPersoonRecord& p, int rol)
    {
        for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(p.Id, rol, false)) {
            if (k.Koppeling.Koppelingsoort != 0 || !toegestaan(k))
                continue;
            ClsSjabloonPersoonData e = elementVan(k);
            e.relatieSoort = relatievormToken(k.Relatievorm);
            if (!voeg(m_set, e, resultaat))
                return;
        }
    }

    void getuigdBij(const ClsPersoonRecord& p, int32_t filter)
    {
        for (const ClsPersoonKoppeling& k : m_boom.koppelingenMetRollenA(p.Id, 1000)) {
            const int32_t token = getuigeRolToken(k.Koppeling.KoppelingRol);
            if (filter != 0 && filter != token)
                continue;
            ClsSjabloonPersoonData e = elementVan(k);
            e.getuigeGebeurtenis = token;
            if (!voeg(m_set, e, resultaat))
                return;
        }
    }

    // Witnesses stored on the current relation, one role after the other; the witness kind
    // of role 8 with metSoort.
    void relatiegetuigen(const ClsSjabloonBlokContext& context, std::span<const int> rollen, bool metSoort)
    {
        const ClsSjabloonPersoonData* eigenaar = context.Eigenaar;
        if (!eigenaar || eigenaar->persoon.Id == 0 || context.Relatiekoppeling.RelatieId == 0)
            return;
        const ClsRelatieRecord r = m_boom.leesRelatie(context.Relatiekoppeling.RelatieId, true);
        if (r.RelatieId == 0)
            return;
        // One partner entry for the relation is enough: a partner link stored twice must not
        // double the witnesses.
        bool partner = false;
        for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(
                 eigenaar->persoon.Id, NsKoppelingrollen::Partner, eigenaar->persoon.vlag(P::HandmatigeSorteringPartner)))
            partner = partner || k.Koppeling.RelatieId == r.RelatieId;
        if (!partner)
            return;
        for (const int rol : rollen) {
            for (const ClsPersoonKoppeling& k : m_boom.koppelingenViaRelaties(r.Persoon1Id, rol, r.RelatieId)) {
                if (!toegestaan(k))
                    continue;
                ClsSjabloonPersoonData e = elementVan(k);
                if (metSoort)
                    e.relatieGebeurtenis = huwelijksgebeurtenisToken(k.Koppeling.Koppelingsoort);
                if (!voeg(m_set, e, resultaat))
                    return;
            }
        }
    }

    void relaties(const ClsPersoonRecord& p, int32_t vorm)
    {
        for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Partner,
                                                                        p.vlag(P::HandmatigeSorteringPartner))) {
            if (vorm != -1 && static_cast<uint32_t>(vorm) != k.Relatievorm)
                continue;
            ClsSjabloonPersoonData e = elementVan(k);
            e.relatieSoort = relatievormToken(k.Relatievorm);
            const int32_t soort = k.Koppeling.Koppelingsoort;
            e.relatieStartdatum = soort == 1 || soort == 2 ? 0 : k.DatumRelatie.waarde();
            e.relatieEinddatum = k.DatumOntbintenis.waarde();
            if (!voeg(m_set, e, resultaat))
                return;
        }
    }

    void kinderen(const ClsPersoonRecord& p, const ClsKoppelingRecord& relatie, int32_t soort)
    {
        const bool gebruikersvolgorde = p.vlag(P::HandmatigeSorteringKinderen);
        const auto neem = [&](const ClsPersoonKoppeling& k) {
            if (soort != -1 && soort != k.Koppeling.Koppelingsoort)
                return true;
            ClsSjabloonPersoonData e = elementVan(k);
            e.kindRelatie = kindRelatieToken(k.Koppeling.Koppelingsoort);
            return voeg(m_set, e, resultaat);
        };
        if (relatie.RelatieId == 0) {
            for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Kind, gebruikersvolgorde))
                if (!neem(k))
                    return;
            return;
        }
        const uint32_t r = relatie.RelatieId;
        std::unordered_map<uint32_t, ClsPersoonKoppeling> vanTweede;
        for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(relatie.Persoon2Id, NsKoppelingrollen::Kind, gebruikersvolgorde))
            vanTweede.emplace(k.Persoon.Id, k);
        // Where the first partner's partner entries place the couple: its first relation.
        std::optional<uint32_t> eersteRelatie;
        std::set<uint32_t> gezien;
        for (const ClsPersoonKoppeling& e1 : m_boom.koppelingenVanPersoon(relatie.Persoon1Id, NsKoppelingrollen::Kind, gebruikersvolgorde)) {
            const auto e2 = vanTweede.find(e1.Persoon.Id);
            if (e2 == vanTweede.end() || !gezien.insert(e1.Persoon.Id).second)
                continue;
            const uint32_t onder = e1.Koppeling.RelatieId;
            if (onder != r && onder != 0) {
                if (e1.Koppeling.Koppelingsoort == 0 && e2->second.Koppeling.Koppelingsoort == 0)
                    continue;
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

    void ouders(const ClsPersoonRecord& p, int32_t soort, uint8_t geslacht)
    {
        for (const ClsPersoonKoppeling& k : m_boom.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Ouder, false)) {
            if ((soort != -1 && soort != k.Koppeling.Koppelingsoort) || k.Persoon.Geslacht != geslacht)
                continue;
            ClsSjabloonPersoonData e = elementVan(k);
            e.kindRelatie = kindRelatieToken(k.Koppeling.Koppelingsoort);
            if (!voeg(m_set, e, resultaat))
                return;
        }
    }

    // The holders of the roles at the person's events, by the date of the event.
    void rolhouders(const ClsPersoonRecord& p, std::vector<int> rollen)
    {
        std::sort(rollen.begin(), rollen.end());
        PersoonKoppelingVector lijst;
        for (const int rol : rollen) {
            const PersoonKoppelingVector deel = m_boom.koppelingenVanPersoon(p.Id, rol, false);
            lijst.insert(lijst.end(), deel.begin(), deel.end());
        }
        PersoonKoppelingen::sorteerOpGebeurtenisdatum(
            lijst, [this](const ClsPersoonKoppeling& k) { return k.GebeurtenisDatum(m_boom); });
        for (const ClsPersoonKoppeling& k : lijst)
            if (!voeg(m_set, elementVan(k), resultaat))
                return;
    }

    // The holders of the roles at the current relation's events, in the general link order.
    void relatierolhouders(const ClsSjabloonBlokContext& context, std::vector<int> rollen)
    {
        if (!context.Eigenaar || context.Eigenaar->persoon.Id == 0 || context.Relatiekoppeling.RelatieId == 0)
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
            if (!voeg(m_set, elementVan(k), resultaat))
                return;
    }

private:
    bool toegestaan(const ClsPersoonKoppeling& k)
    {
        ClsPersoonRecord persoon = k.Persoon;
        return m_boom.privacyToegestaan(persoon, true);
    }

    ClsDatabase& m_boom;
    ClsSjabloonSetPersonen& m_set;
};

// The role loops' choice of link roles from their parameters; empty when nothing applies.
// relatie tells whether they are stored on a relation.
std::vector<int> rolkeuze(ClsSjabloonParameters& lijst, bool& relatie)
{
    relatie = false;
    const size_t n = getelde(lijst);
    if (n < 1 || n > 2 || !isToken(lijst, 0) || (n == 2 && !isToken(lijst, 1)))
        return {};
    const auto& rollenMap = NsKoppelingrollen::GebeurtenisRollenMap();
    const auto gebeurtenis = rollenMap.find(lijst[0].TokenId);
    if (gebeurtenis == rollenMap.end())
        return {};
    std::vector<int> rollen;
    for (const auto& [roltoken, rol] : gebeurtenis->second)
        if (n == 1 || roltoken == lijst[1].TokenId)
            rollen.push_back(rol);
    if (rollen.empty())
        return {};
    if (n == 2)
        rollen.resize(1);
    for (const int rol : rollen)
        relatie = relatie || std::find(std::begin(RelatieRollen), std::end(RelatieRollen), rol) != std::end(RelatieRollen);
    lijst.erase(lijst.begin(), lijst.begin() + static_cast<std::ptrdiff_t>(n));
    return rollen;
}

}

int32_t ClsSjabloonParser::voerLusTokenUit(Aanroep& a)
{
    const ClsKoppelingRecord& eigen = a.persoon.koppeling;
    switch (a.id) {
    case Roletype: {
        a.getal = 0;
        if (getelde(a.parameters) != 1 || !isToken(a.parameters, 0))
            return 0;
        const auto& volgorde = NsKoppelingrollen::GebeurtenisRolVolgordeMap();
        const auto it = volgorde.find(a.parameters.front().TokenId);
        if (it == volgorde.end())
            return 0;
        for (const auto& [rol, positie] : it->second) {
            if (rol == eigen.KoppelingRol) {
                a.getal = positie;
                a.parameters.erase(a.parameters.begin());
                break;
            }
        }
        return 0;
    }
    case Roleattype:
    case Evntattype: {
        const auto& codes = NsKoppelingrollen::RolBetekenisMap();
        const auto it = codes.find(eigen.KoppelingRol);
        a.getal = it == codes.end() ? 0 : (a.id == Roleattype ? it->second.first : it->second.second);
        return 0;
    }
    case Roleatinte: a.getal = static_cast<int32_t>(eigen.RelatieId); return 0;
    default: break;
    }

    const Lusfamilie* familie = nullptr;
    for (const Lusfamilie& f : Lusfamilies)
        if (f.begin == a.id || f.gewoon == a.id || f.aantal == a.id)
            familie = &f;
    if (!familie)
        return 0;
    const Vorm vorm = a.id == familie->begin ? Vorm::Begin : a.id == familie->gewoon ? Vorm::Gewoon : Vorm::Aantal;
    ClsDatabase* boom = Nskestrum::OpenDatabase;
    const Lus lus = familie->lus;
    const bool uniek = lus == Lus::Kinderen || lus == Lus::Vaders || lus == Lus::Moeders;
    std::unique_ptr<ClsSjabloonSetPersonen> set;
    if (lus == Lus::Relaties)
        set = std::make_unique<ClsSjabloonSetRelaties>(boom);
    else
        set = std::make_unique<ClsSjabloonSetPersonen>(uniek, boom);

    if (boom) {
        Verzamelaar verzamel(*boom, *set);
        const ClsPersoonRecord& p = a.persoon.persoon;
        switch (lus) {
        case Lus::Geboortegetuigen: verzamel.gebeurtenisgetuigen(p, 9); break;
        case Lus::Doopgetuigen: verzamel.gebeurtenisgetuigen(p, 11); break;
        case Lus::Overlijdensgetuigen: verzamel.gebeurtenisgetuigen(p, 10); break;
        case Lus::Begrafenisgetuigen: verzamel.gebeurtenisgetuigen(p, 12); break;
        case Lus::GetuigdBij: verzamel.getuigdBij(p, neemTokenfilter(a.parameters)); break;
        case Lus::Relatiegetuigen: {
            constexpr int rollen[] = {8};
            verzamel.relatiegetuigen(a.context, rollen, true);
            break;
        }
        case Lus::Huwelijksgetuigen: {
            const int32_t filter = neemTokenfilter(a.parameters);
            static constexpr int burgerlijk[] = {7, 8};
            static constexpr int kerkelijk[] = {49};
            static constexpr int ondertrouw[] = {43};
            static constexpr int alle[] = {7, 8, 43, 49};
            verzamel.relatiegetuigen(a.context,
                                     filter == Civi ? std::span<const int>(burgerlijk)
                                         : filter == Reli ? std::span<const int>(kerkelijk)
                                         : filter == Marl ? std::span<const int>(ondertrouw)
                                                          : std::span<const int>(alle),
                                     false);
            break;
        }
        case Lus::Relaties: verzamel.relaties(p, relatievormVanToken(neemTokenfilter(a.parameters))); break;
        case Lus::Kinderen:
            verzamel.kinderen(p, a.context.Relatiekoppeling, kindSoortVanToken(neemTokenfilter(a.parameters)));
            break;
        case Lus::Vaders: verzamel.ouders(p, kindSoortVanToken(neemTokenfilter(a.parameters)), P::Man); break;
        case Lus::Moeders: verzamel.ouders(p, kindSoortVanToken(neemTokenfilter(a.parameters)), P::Vrouw); break;
        case Lus::Rolhouders: {
            bool relatie = false;
            const std::vector<int> rollen = rolkeuze(a.parameters, relatie);
            if (rollen.empty())
                break;
            if (relatie)
                verzamel.relatierolhouders(a.context, rollen);
            else
                verzamel.rolhouders(p, rollen);
            break;
        }
        case Lus::RolBij:
            verzamel.rolhouders(p, std::vector<int>(NsKoppelingrollen::RolSetVanAnderen.begin(),
                                                    NsKoppelingrollen::RolSetVanAnderen.end()));
            break;
        }
        if (verzamel.resultaat != 3)
            MeldSetResultaat(a.bron, a.context, verzamel.resultaat, QString());
    }

    switch (vorm) {
    case Vorm::Gewoon: a.getal = set->Aantal() > 0 ? 1 : 0; return 0;
    case Vorm::Aantal: a.getal = static_cast<int32_t>(set->Aantal()); return 0;
    case Vorm::Begin: break;
    }
    if (lus == Lus::Relaties)
        ++RelatieDiepte;
    BlokStapel.emplace_back(a.id);
    VoerBlokUitPerElement(a.bron, a.uit, a.context, *set, a.persoon, false);
    if (!BlokStapel.empty())
        BlokStapel.pop_back();
    if (lus == Lus::Relaties)
        --RelatieDiepte;
    return -1;
}

void ClsSjabloonParser::VoerBlokUitPerElement(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                                              const ClsSjabloonBlokContext& context, ClsSjabloonSetPersonen& set,
                                              ClsSjabloonPersoonData& eigenaar, bool laatsteVerwantenset)
{
    const auto begin = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
    if (set.Aantal() == 0) {
        SlaBlokRestOver(bron, context, true);
        return;
    }
    set.Sorteer(false);
    const uint32_t eigenStartdatum = eigenaar.relatieStartdatum;
    const uint32_t aantal = set.Aantal();
    for (uint32_t i = 0; i < aantal && !beeindigd() && !m_terugkeer; ++i) {
        bron.NaarMarkeerpunt(begin);
        const ClsSjabloonPersoonData* gevonden = set.ItemAt(i);
        if (!gevonden)
            break;
        // A copy: the block may change the set it walks.
        ClsSjabloonPersoonData element = *gevonden;
        ClsSjabloonBlokContext pas;
        pas.Aantal = static_cast<int32_t>(aantal);
        pas.Eerste = i == 0;
        pas.Laatste = i + 1 == aantal;
        pas.Positie = static_cast<int32_t>(i + 1);
        pas.Eigenaar = &eigenaar;
        pas.Sets = context.Sets;
        pas.Dialoogitems = context.Dialoogitems;
        pas.Tabbladen = context.Tabbladen;
        // A loop inside a template function still sees the function's arguments.
        pas.Parameters = context.Parameters;
        if (element.koppeling.KoppelingRol == NsKoppelingrollen::Partner && element.koppeling.Persoon1Id != 0)
            pas.Relatiekoppeling = element.koppeling;
        pas.GetuigeSoort = element.relatieGebeurtenis;
        pas.GetuigdeGebeurtenis = element.getuigeGebeurtenis;
        pas.KindRelatie = element.kindRelatie;
        pas.RelatieSoort = element.relatieSoort;
        pas.Zekerheid = element.koppeling.Zekerheid;
        eigenaar.relatieStartdatum = element.relatieStartdatum;
        if (!laatsteVerwantenset) {
            const int64_t index = LaatsteVerwantenset ? LaatsteVerwantenset->IndexVan(element) : -1;
            if (const ClsSjabloonPersoonData* genummerd = index >= 0 ? LaatsteVerwantenset->ItemAt(index) : nullptr) {
                element.lusPositie = genummerd->lusPositie;
                element.generatie = genummerd->generatie;
                element.vakken = genummerd->vakken;
                element.kwartierNummer = genummerd->kwartierNummer;
                element.nummerInGeneratie = genummerd->nummerInGeneratie;
            } else {
                element.generatie = 0;
                element.vakken.fill(0);
                element.kwartierNummer.clear();
            }
        }
        VoerBlokUit(bron, uit, element, pas, false);
        if (m_blokStop) {
            // _BRK ends this loop only; a cancel keeps the stop.
            if (!gestopt())
                m_blokStop = false;
            break;
        }
        set.Sorteer(false);
    }
    eigenaar.relatieStartdatum = eigenStartdatum;
}
