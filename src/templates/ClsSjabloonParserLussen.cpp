// The loops over related records: witnesses, events witnessed, relations, children,
// fathers, mothers and role holders. A family collects its persons into a set; the begin
// form runs its block once per element, the plain form tells whether there is one and the
// amount form how many. Also the values that describe the role of a pass's person.

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/ClsSjabloonSchrijfvenster.h"
#include "templates/ClsSjabloonSetRelaties.h"
#include "templates/ClsSjabloonVerzamelaar.h"
#include "templates/SjabloonGegevenstokens.h"
#include "templates/SjabloonPersoonsvelden.h"
#include "util/Nskestrum.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>

using namespace SjabloonGegevenstokens;
using namespace SjabloonPersoonsvelden;

namespace {

using P = ClsPersoonRecord;

enum class Lus { Geboortegetuigen, Doopgetuigen, Overlijdensgetuigen, Begrafenisgetuigen, GetuigdBij,
                 Relatiegetuigen, Huwelijksgetuigen, Relaties, Kinderen, Vaders, Moeders, Rolhouders, RolBij };

enum class Vorm { Begin, Gewoon, Aantal };

// The parked persons of a walk's next passes, read from the tree in one hold of its person
// table. Passes from the compact form change neither the set nor the tree, so a record read
// a little ahead is what the pass's own read would give; any other pass forgets them.
class Vooruitlezing {
public:
    // The record read ahead for element i, read with some after it where it was not; none
    // where the element is not parked.
    const ClsPersoonRecord* Record(const ClsSjabloonSetPersonen& set, uint32_t i)
    {
        if (i < m_van || i >= m_tot)
            lees(set, i);
        const int32_t plaats = m_plaatsen[i - m_van];
        return plaats < 0 ? nullptr : &m_records[static_cast<size_t>(plaats)];
    }
    // The record read ahead for element i where it is read already; none otherwise.
    const ClsPersoonRecord* Gelezen(uint32_t i) const
    {
        const int32_t plaats = i >= m_van && i < m_tot ? m_plaatsen[i - m_van] : -1;
        return plaats < 0 ? nullptr : &m_records[static_cast<size_t>(plaats)];
    }
    void Vergeet()
    {
        m_van = m_tot = 0;
        m_blok = 4;
    }

    // The most elements read ahead at a time.
    static constexpr uint32_t Grootste = 64;

private:
    void lees(const ClsSjabloonSetPersonen& set, uint32_t van)
    {
        // A walk that stops early reads few ahead: the blocks grow as the passes go on.
        const uint32_t tot = static_cast<uint32_t>(std::min<uint64_t>(set.Aantal(), uint64_t(van) + m_blok));
        m_blok = std::min(m_blok * 2, Grootste);
        // The elements lie apart in memory: all of the block are asked for before the first is read.
        std::array<const ClsSjabloonPersoonData*, Grootste> elementen;
        for (uint32_t j = van; j < tot; ++j) {
            elementen[j - van] = set.ItemAt(j);
            __builtin_prefetch(elementen[j - van]);
        }
        ClsStamboomlezer* boom = nullptr;
        uint32_t aantal = 0;
        for (uint32_t j = van; j < tot; ++j) {
            const ClsSjabloonPersoonData* e = elementen[j - van];
            int32_t plaats = -1;
            if (e && e->persoon.Geparkeerd() && (!boom || e->persoon.Bron() == boom)) {
                boom = e->persoon.Bron();
                plaats = static_cast<int32_t>(aantal);
                m_ids[aantal++] = e->persoon.Id();
            }
            m_plaatsen[j - van] = plaats;
        }
        if (m_records.size() < aantal)
            m_records.resize(aantal);
        if (boom)
            boom->leesPersonenIn(std::span(m_ids).first(aantal), std::span(m_records).first(aantal));
        m_van = van;
        m_tot = tot;
        // The next block's elements are on their way while this block's passes run.
        const uint32_t verder = static_cast<uint32_t>(std::min<uint64_t>(set.Aantal(), uint64_t(tot) + m_blok));
        for (uint32_t j = tot; j < verder; ++j)
            __builtin_prefetch(set.ItemAt(j));
    }

    uint32_t m_van = 0;
    uint32_t m_tot = 0;
    uint32_t m_blok = 4;
    // Each written before it is read: a walk of a few elements sets none of the rest.
    std::array<uint32_t, Grootste> m_ids;
    // Per element from m_van, its record's place in m_records; -1 for none.
    std::array<int32_t, Grootste> m_plaatsen;
    std::vector<ClsPersoonRecord> m_records;
};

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

int32_t kindSoortVanToken(int32_t token)
{
    for (int32_t soort = 0; soort < 5; ++soort)
        if (ClsSjabloonVerzamelaar::KindRelatieToken(soort) == token)
            return soort;
    return -1;
}

int32_t relatievormVanToken(int32_t token)
{
    for (uint32_t vorm = 0; vorm < 6; ++vorm)
        if (ClsSjabloonVerzamelaar::RelatievormToken(vorm) == token)
            return static_cast<int32_t>(vorm);
    return -1;
}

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
    for (const auto& [roltoken, rol] : gebeurtenis->second) {
        if (n == 2 && roltoken == lijst[1].TokenId) {
            rollen.push_back(rol);
            break;
        }
        if (n == 1)
            rollen.push_back(rol);
    }
    if (rollen.empty())
        return {};
    for (const int rol : rollen)
        relatie = relatie || std::find(std::begin(RelatieRollen), std::end(RelatieRollen), rol) != std::end(RelatieRollen);
    lijst.erase(lijst.begin(), lijst.begin() + static_cast<std::ptrdiff_t>(n));
    return rollen;
}

}

int32_t ClsSjabloonParser::voerLusTokenUit(Aanroep& a)
{
    const ClsKoppelingRecord& eigen = a.persoon.Verband().koppeling;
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
        ClsSjabloonVerzamelaar verzamel(*boom, *set);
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

const ClsSjabloonParser::Lusvorm* ClsSjabloonParser::lusvormVoor(ClsSjabloonBestand& bron,
                                                                  const ClsSjabloonBlokContext& context, int32_t begin)
{
    // The run's own template, where the passes read no function's arguments.
    return Passen != Paswijze::Tekst && Fase == 2 && &bron == m_functiebron && context.Parameters.empty()
            && m_tokens.TeruggezetteIndex == -1
        ? lusvorm(bron, eindVan(begin))
        : nullptr;
}

[[gnu::always_inline]] inline const QString* ClsSjabloonParser::rechteTekst(const Vormstap& s, const ClsPersoonRecord& p,
                                                                          const ClsPersoonRecord* verder,
                                                                          Tekstgeheugen* geheugen)
{
    Teksttabel tabel{};
    int32_t tekstId = 0;
    bool volgLink = false;
    if (verder && Persoonsveld(s.id, *verder, tabel, tekstId, volgLink))
        vraagTekstplekVooruit(tabel, tekstId, volgLink);
    if (!Persoonsveld(s.id, p, tabel, tekstId, volgLink))
        return nullptr;
    const QString* tekst = geheugen && tekstId != 0 ? geheugen->Tekst(tabel, tekstId, volgLink) : nullptr;
    return tekst ? tekst : geschrevenTekst(tabel, tekstId, volgLink);
}

// Beside the walk, which makes it in line in its loop of straight passes. Each step is its
// look for a cancel, its check of the output's room, its writes and the contract after its
// read: made at once (naLezing), or, Achteraf, held here in registers with the window's place
// and written where the pass ends (einde), as a pass that makes them at once leaves them.
template <bool Achteraf>
[[gnu::always_inline]] inline int64_t ClsSjabloonParser::voerRechtUit(const Vormblok& b, ClsSjabloonBestand& bron,
                                                                    ClsSjabloonSchrijfvenster& venster,
                                                                    const ClsPersoonRecord& p, const ClsPersoonRecord* verder,
                                                                    const ClsSjabloonBlokContext& context,
                                                                    const Rechtegang& gang)
{
    // gestopt, with the flag held here: the pass asks it on every step.
    const std::atomic<bool>& stopvlag = *gang.stopvlag;
    const int64_t bronlengte = gang.bronlengte;
    Tekstgeheugen* const geheugen = gang.geheugen;
    ClsSjabloonSchrijfvenster::Stand w = venster.Huidig();
    const Vormstap* const eerste = b.stappen.data();
    const Vormstap* const laatste = eerste + b.stappen.size();
    const Vormstap* s = eerste;
    // The steps before tot are made, and with heel the end's read too: the window's writes
    // given back and, where the pass held them, the reader's place and the count written.
    // Given what it writes, so that nothing of the pass's own is kept in memory for it.
    const auto einde = [this, &bron, &venster, &b, eerste](int64_t gemaakt, bool heel, const Vormstap* tot,
                                                          int64_t gebruikt) {
        venster.ZetGebruikt(gebruikt);
        if constexpr (Achteraf) {
            if (heel) {
                m_tokens.HuidigeIndex = b.einde.index;
                bron.NaarMarkeerpunt({b.einde.na, b.einde.regelNa});
            } else if (tot != eerste) {
                const Vormstap& vorige = tot[-1];
                m_tokens.HuidigeIndex = vorige.lezing.index;
                bron.NaarMarkeerpunt(vorige.jaartal ? ClsSjabloonBestandMarkeerpunt{vorige.lijstNa, vorige.regelLijstNa}
                                                    : ClsSjabloonBestandMarkeerpunt{vorige.lezing.na, vorige.lezing.regelNa});
            }
            telAchteraf(int64_t(tot - eerste) + (heel ? 1 : 0));
        } else {
            (void)heel;
            (void)tot;
        }
        return gemaakt;
    };
    const auto klaar = [&](int64_t gemaakt, bool heel) __attribute__((always_inline)) {
        return einde(gemaakt, heel, s, w.gebruikt);
    };
    const auto schrijf = [&](const char16_t* tekens, int64_t aantal) __attribute__((always_inline)) {
        venster.Schrijf(w, tekens, aantal);
    };
    const auto geannuleerd = [&]() __attribute__((always_inline)) {
        if (!stopvlag.load()) [[likely]]
            return false;
        m_blokStop = true;
        m_vormgang.rechteStop = Achteraf ? Paswijze::Snelst : Paswijze::Recht;
        return true;
    };
    // A step's read: its text, and where it is made at once the contract after it, with the
    // window's writes given to it (the budget's end writes its message after them). False
    // where the run stops; a cancel is looked for after it either way.
    const auto lees = [&](const Vormlezing& l) __attribute__((always_inline)) {
        schrijf(reinterpret_cast<const char16_t*>(l.tekst.constData()), l.tekst.size());
        if constexpr (Achteraf) {
            return !geannuleerd();
        } else {
            m_tokens.HuidigeIndex = l.index;
            bron.NaarMarkeerpunt({l.na, l.regelNa});
            venster.ZetGebruikt(w.gebruikt);
            const bool verder = !geannuleerd() && naLezing(bron, context, &venster) && !m_afgebroken && !stopvlag.load();
            w = venster.Huidig();
            return verder;
        }
    };
    for (; s != laatste; ++s) {
        if (geannuleerd())
            return klaar(-1, false);
        if (!w.Past(bronlengte - s->lezing.begin))
            return klaar(s - eerste, false);
        const QString* tekst = nullptr;
        uint32_t datum = 0;
        if (!s->jaartal) {
            tekst = rechteTekst(*s, p, verder, geheugen);
            if (!tekst)
                return klaar(s - eerste, false);
        } else {
            Persoonsdatum(s->id, p, datum);
        }
        if (!lees(s->lezing))
            return klaar(-1, false);
        if (tekst) {
            schrijf(reinterpret_cast<const char16_t*>(tekst->constData()), tekst->size());
        } else {
            if constexpr (!Achteraf)
                bron.NaarMarkeerpunt({s->lijstNa, s->regelLijstNa});
            if (char16_t* plek = w.Ruimte(5)) {
                // The digits straight into the window.
                w.gebruikt += Jaartekst(datum, plek);
            } else {
                char16_t tekens[5];
                schrijf(tekens, Jaartekst(datum, tekens));
            }
        }
    }
    if (geannuleerd())
        return klaar(-1, false);
    if (!w.Past(bronlengte - b.einde.begin))
        return klaar(s - eerste, false);
    if (!lees(b.einde))
        return klaar(-1, false);
    return klaar(s - eerste + 1, true);
}

// One walk over a set of persons: what its passes share, and each way a pass runs. A pass
// runs straight where every step of the body is made from the element's record, from the
// compact form where the body has one, and over the text otherwise; each keeps the contract
// of a step (voorLezing, naLezing) through the parser.
class ClsSjabloonParser::Wandeling {
public:
    Wandeling(ClsSjabloonParser& parser, ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
              const ClsSjabloonBlokContext& context, ClsSjabloonSetPersonen& set, ClsSjabloonPersoonData& eigenaar,
              bool laatsteVerwantenset, bool nummeren)
        : p(parser), bron(bron), uit(uit), context(context), set(set), eigenaar(eigenaar),
          laatsteVerwantenset(laatsteVerwantenset), begin(ClsSjabloonBestandMarkeerpunt::VanBestand(bron)),
          aantal(set.Aantal()), eigenStartdatum(eigenaar.Verband().relatieStartdatum),
          // The walk's begin is the open block's.
          vorm(parser.BlokStapel.empty() ? nullptr : parser.lusvormVoor(bron, context, parser.BlokStapel.back().TokenId)),
          genummerd(nummeren ? 0 : aantal)
    {
        vormpas.Aantal = static_cast<int32_t>(aantal);
        vormpas.Eigenaar = &eigenaar;
        vormpas.Sets = context.Sets;
        vormpas.Dialoogitems = context.Dialoogitems;
        vormpas.Tabbladen = context.Tabbladen;
    }

    void Loop()
    {
        for (uint32_t i = 0; i < aantal && !p.beeindigd() && !p.m_terugkeer; ++i) {
            bron.NaarMarkeerpunt(begin);
            nummerTot(i + 1);
            // Read without writing: the set may share its elements with the one it was copied from.
            const ClsSjabloonPersoonData* gevonden = std::as_const(set).ItemAt(i);
            if (!gevonden)
                break;
            const bool compact = vorm && p.vormPasMogelijk(*vorm);
            const ClsPersoonRecord* record = vorm ? rechtRecord(i, *gevonden, compact) : nullptr;
            if (record)
                rechtePas(i, gevonden, record);
            else if (compact)
                vormPas(i, *gevonden);
            else
                tekstPas(i, *gevonden);
            if (p.m_blokStop) {
                // _BRK ends this loop only; a cancel keeps the stop.
                if (!p.gestopt())
                    p.m_blokStop = false;
                break;
            }
            // A pass from the form touches no set nor the tree.
            if (!compact) {
                set.Sorteer(false);
                vooruit.Vergeet();
                vormpasVerband = nullptr;
            }
        }
        venster.reset();
        nummerTot(aantal);
        zetStartdatum(eigenStartdatum);
    }

private:
    // The owner carries the start date of the element walked: written only where it changes,
    // so an owner that has no relation data gets none from a walk of persons without.
    void zetStartdatum(uint32_t datum)
    {
        if (eigenaar.Verband().relatieStartdatum != datum)
            eigenaar.WijzigVerband().relatieStartdatum = datum;
    }
    void vulPas(ClsSjabloonBlokContext& pas, uint32_t i, const ClsSjabloonPersoonData& element)
    {
        pas.Eerste = i == 0;
        pas.Laatste = i + 1 == aantal;
        pas.Positie = static_cast<int32_t>(i + 1);
        const ClsSjabloonPersoonData::Verbandgegevens& verband = element.Verband();
        if (&pas == &vormpas) {
            if (&verband == vormpasVerband)
                return;
            vormpasVerband = &verband;
        }
        pas.Relatiekoppeling = verband.koppeling.KoppelingRol == NsKoppelingrollen::Partner && verband.koppeling.Persoon1Id != 0
            ? verband.koppeling
            : ClsKoppelingRecord();
        pas.GetuigeSoort = verband.relatieGebeurtenis;
        pas.GetuigdeGebeurtenis = verband.getuigeGebeurtenis;
        pas.KindRelatie = verband.kindRelatie;
        pas.RelatieSoort = verband.relatieSoort;
        pas.Zekerheid = verband.koppeling.Zekerheid;
    }
    // Gives the element before tot where it numbered up to it, none where it numbered none.
    ClsSjabloonPersoonData* nummerTot(uint32_t tot)
    {
        ClsSjabloonPersoonData* e = nullptr;
        for (; genummerd < tot; ++genummerd)
            if ((e = set.ItemAt(genummerd)))
                e->lusPositie = static_cast<int32_t>(genummerd + 1);
        return e;
    }
    // A copy: the block may change the set it walks.
    ClsSjabloonPersoonData passelement(const ClsSjabloonPersoonData& gevonden) const
    {
        ClsSjabloonPersoonData element = gevonden;
        if (!laatsteVerwantenset) {
            ClsSjabloonSetPersonen* laatste = p.LaatsteVerwantenset;
            const int64_t index = laatste ? laatste->IndexVan(element) : -1;
            if (const ClsSjabloonPersoonData* eerder = index >= 0 ? std::as_const(*laatste).ItemAt(index) : nullptr) {
                element.lusPositie = eerder->lusPositie;
                element.generatie = eerder->generatie;
                element.NeemTakEnKwartierOver(*eerder);
                element.nummerInGeneratie = eerder->nummerInGeneratie;
            } else {
                element.generatie = 0;
                element.WisTakEnKwartier();
            }
        }
        return element;
    }
    // A body of texts and the person's own values reads the element's record and nothing
    // else of it: the element is copied only where a step cannot be made from the record.
    // The record of element i's pass where it is such a pass; none otherwise.
    const ClsPersoonRecord* rechtRecord(uint32_t i, const ClsSjabloonPersoonData& gevonden, bool compact)
    {
        if (!compact || !vorm->blokken.back().recht || p.Passen == Paswijze::Vorm)
            return nullptr;
        const ClsPersoonRecord* record = !vorm->waarden ? &geenRecord() : vooruit.Record(set, i);
        if (!record && !gevonden.persoon.Geparkeerd())
            record = &*gevonden.persoon;
        return record;
    }
    static const ClsPersoonRecord& geenRecord()
    {
        static const ClsPersoonRecord geen;
        return geen;
    }

    // Straight passes from element i on, and where one cannot be made so to its end, the
    // rest of it from the compact form; i and gevonden are left at the last pass.
    void rechtePas(uint32_t& i, const ClsSjabloonPersoonData*& gevonden, const ClsPersoonRecord* record)
    {
        std::vector<Vormwaarde>* const buiten = std::exchange(p.m_vormgang.waarden, nullptr);
        const Vormblok& lijf = vorm->blokken.back();
        if (!venster)
            venster.emplace(uit);
        const int64_t gemaakt = rechtePassen(i, gevonden, record);
        if (gemaakt >= 0 && size_t(gemaakt) <= lijf.stappen.size()) {
            venster.reset();
            zetStartdatum(gevonden->Verband().relatieStartdatum);
            vulPas(vormpas, i, *gevonden);
            ClsSjabloonPersoonData element = passelement(*gevonden);
            if (record != &geenRecord())
                element.persoon.Leen(*record);
            p.voerVormblokUit(*vorm, lijf, bron, uit, element, vormpas, size_t(gemaakt));
        }
        p.m_vormgang.waarden = buiten;
    }
    // Straight passes from element i on, one after another, for as long as each is made to its
    // end and the walk's loop would make the next one so too: i, gevonden and record are left
    // at the last pass made, and what voerRechtUit gave for it is given. Its steps read neither
    // the pass's context nor the owner: both are written for the steps that read them, where
    // a pass cannot be made so to its end. Apart from the walk, so that the steps are made in
    // line in a loop of their own.
    [[gnu::noinline]] int64_t rechtePassen(uint32_t& i, const ClsSjabloonPersoonData*& gevonden,
                                           const ClsPersoonRecord*& record)
    {
        const Vormblok& lijf = vorm->blokken.back();
        const auto heel = int64_t(lijf.stappen.size() + 1);
        // What a straight pass cannot change is asked again only where its answer may have
        // changed. The memo of texts is made invalid only by a change of texts from outside,
        // and is asked once for as many passes as the read ahead reads at most, whose records
        // are that old too. vormPasMogelijk asks for the budget's room for a whole pass, and
        // each pass counts at most heel steps: it is asked again where the room may run short.
        // Whether the pass counts its steps at its end is known so for as many passes as can
        // each count a whole pass before a step that moves progress or the budget's end.
        static const std::atomic<bool> nooit{false};
        Rechtegang gang{p.Stopvlag ? p.Stopvlag : &nooit, bron.Lengte(), nullptr, false};
        uint32_t geheugenVoor = 0;
        int64_t zekerMogelijk = 0;
        uint64_t zekerAchteraf = 0;
        const auto mogelijk = [&] {
            if (zekerMogelijk > 0) {
                --zekerMogelijk;
                return true;
            }
            if (!p.vormPasMogelijk(*vorm))
                return false;
            zekerMogelijk = (p.m_budget - vorm->maxStappen - p.m_runStappen) / heel;
            return true;
        };
        const auto achteraf = [&] {
            if (zekerAchteraf > 0) {
                --zekerAchteraf;
                return true;
            }
            const uint64_t tikken = p.GeenVoortgang ? UINT64_MAX : p.m_tikker.Ruimte();
            const int64_t budget = p.m_budget - p.m_runStappen;
            const uint64_t passen = std::min(tikken, budget > 0 ? uint64_t(budget) : 0) / uint64_t(heel);
            if (passen == 0)
                return false;
            zekerAchteraf = passen - 1;
            return true;
        };
        for (;;) {
            ++p.m_vormgang.passen;
            if (geheugenVoor == 0) {
                gang.geheugen = p.geldigTekstgeheugen();
                geheugenVoor = Vooruitlezing::Grootste;
            }
            --geheugenVoor;
            gang.achteraf = p.Passen != Paswijze::Recht && achteraf();
            const ClsPersoonRecord* const later = vorm->waarden ? vooruit.Gelezen(i + 4) : nullptr;
            const int64_t gemaakt = gang.achteraf
                ? p.voerRechtUit<true>(lijf, bron, *venster, *record, later, vormpas, gang)
                : p.voerRechtUit<false>(lijf, bron, *venster, *record, later, vormpas, gang);
            if (gemaakt != heel || i + 1 >= aantal || p.beeindigd() || p.m_terugkeer)
                return gemaakt;
            // The walk's loop, up to the next element's pass. The element is numbered while
            // the read ahead has it at hand, not in a pass over the whole set at the walk's
            // end, and before it is looked up: numbering makes a shared element the set's own.
            bron.NaarMarkeerpunt(begin);
            const ClsSjabloonPersoonData* volgende = nummerTot(i + 2);
            if (!volgende)
                volgende = std::as_const(set).ItemAt(i + 1);
            const ClsPersoonRecord* verder = volgende ? rechtRecord(i + 1, *volgende, mogelijk()) : nullptr;
            if (!verder)
                return gemaakt;
            ++i;
            gevonden = volgende;
            record = verder;
        }
    }
    // A pass from the compact form.
    void vormPas(uint32_t i, const ClsSjabloonPersoonData& gevonden)
    {
        venster.reset();
        ClsSjabloonPersoonData element = passelement(gevonden);
        zetStartdatum(element.Verband().relatieStartdatum);
        ++p.m_vormgang.passen;
        // A body without values reads no person.
        if (vorm->waarden) {
            if (const ClsPersoonRecord* gelezen = vooruit.Record(set, i))
                element.persoon.Leen(*gelezen);
            // The texts a few passes on are asked of memory while this pass runs.
            if (const ClsPersoonRecord* verder = vooruit.Gelezen(i + 4))
                p.vraagVormwaardenVooruit(*vorm, *verder);
        }
        vulPas(vormpas, i, element);
        // Each element is a person of its own: no value is kept from one pass to the next.
        std::vector<Vormwaarde>* const buiten = std::exchange(p.m_vormgang.waarden, nullptr);
        p.voerVormblokUit(*vorm, vorm->blokken.back(), bron, uit, element, vormpas);
        p.m_vormgang.waarden = buiten;
    }
    // A pass over the text.
    void tekstPas(uint32_t i, const ClsSjabloonPersoonData& gevonden)
    {
        venster.reset();
        ClsSjabloonPersoonData element = passelement(gevonden);
        zetStartdatum(element.Verband().relatieStartdatum);
        // A pass over the text may read any element of the set.
        nummerTot(aantal);
        ClsSjabloonBlokContext pas = vormpas;
        // A loop inside a template function still sees the function's arguments.
        pas.Parameters = context.Parameters;
        vulPas(pas, i, element);
        p.VoerBlokUit(bron, uit, element, pas, false);
    }

    ClsSjabloonParser& p;
    ClsSjabloonBestand& bron;
    ClsSjabloonBestand& uit;
    const ClsSjabloonBlokContext& context;
    ClsSjabloonSetPersonen& set;
    ClsSjabloonPersoonData& eigenaar;
    const bool laatsteVerwantenset;
    const ClsSjabloonBestandMarkeerpunt begin;
    const uint32_t aantal;
    const uint32_t eigenStartdatum;
    const Lusvorm* const vorm;
    // The passes run from the form change nothing in their context: one serves them all.
    ClsSjabloonBlokContext vormpas;
    // The relation data vormpas holds: the same again (mostly none, for a whole-file set) is
    // not written again. A pass over the text may free it, and forgets it.
    const ClsSjabloonPersoonData::Verbandgegevens* vormpasVerband = nullptr;
    // The elements before genummerd are numbered: each before a step that may read its number.
    uint32_t genummerd;
    Vooruitlezing vooruit;
    // The straight passes one after another write through one window on the output; anything
    // else that may write to it or read it closes it first.
    std::optional<ClsSjabloonSchrijfvenster> venster;
};

void ClsSjabloonParser::VoerBlokUitPerElement(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                                              const ClsSjabloonBlokContext& context, ClsSjabloonSetPersonen& set,
                                              ClsSjabloonPersoonData& eigenaar, bool laatsteVerwantenset, bool nummeren)
{
    if (set.Aantal() == 0) {
        SlaBlokRestOver(bron, context, true);
        return;
    }
    set.Sorteer(false);
    Wandeling(*this, bron, uit, context, set, eigenaar, laatsteVerwantenset, nummeren).Loop();
}
