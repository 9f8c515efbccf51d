// The selection as a list of rules, the rule dispatcher, the person-field evaluators, the
// privacy rule and the person-scope run.

#include "selection/ClsSelectie.h"

#include "platform/ClsDiensten.h"

#include "database/ClsDatabase.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsBestandMetTekstrecords.h"
#include "store/ClsGroepRecord.h"
#include "util/ClsLog.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <utility>

using namespace Qt::StringLiterals;

// Each optional separates "not read yet" from "read and empty", so a person without links or facts
// is looked up once and not again for every rule. The accessors below fill the members on first
// use. The struct holds no person id: it belongs to the one person for whom a Gegevensbereik
// created it.
struct ClsSelectie::Persoongegevens {
    std::optional<std::vector<ClsKoppelingRecord>> koppelingen;
    std::optional<std::vector<Partner>> partners;
    std::optional<std::vector<ClsFeitRecord>> feiten;
    std::optional<std::vector<ClsMateriaalHoofdvenster>> materiaal;
    std::optional<ClsMyHeritageMatchRecord> match;
};

// Every key starts with the address of a rule in m_regels, not with its content. An answer is
// therefore valid only while the rules stay in place and unchanged, and whatever alters the list
// has to call vergeetUitkomsten first.
struct ClsSelectie::Uitkomsten {
    // 65536 entries per table. A table that has reached this size is emptied as a whole before the
    // next insert; no order of use is kept.
    static constexpr qsizetype Grens = 1 << 16;
    QHash<std::pair<quintptr, QString>, bool> tekst;
    // By text id: valid while no text table of the process gained, lost or reloaded a text.
    QHash<std::pair<quintptr, quint64>, bool> tekstId;
    // The value of the text change counter at which tekstId was last known to be valid; Matches
    // compares it before using the table.
    uint64_t tekstenStand = 0;
    QHash<std::pair<quintptr, uint32_t>, bool> datum;
};

namespace {

// A value of Rubriek, not of Veld: a rule in this group goes to MatchAllDataRule, and its field
// number then selects what is walked.
constexpr int32_t AlleGegevens = -980;

// The group 167 inside the range is left out on purpose of the test: a rule with it is dispatched
// by its field number instead.
bool isFeitgroep(int32_t rubriek)
{
    return rubriek == 165 || rubriek == 166 || (rubriek >= 168 && rubriek <= 176);
}

// The field lists of isRelatieveld, isKoppelingveld and isOverlijdensveld share no number. A
// number added to two of them would go to the evaluator that evalueer tests first.
bool isRelatieveld(int32_t veld)
{
    switch (veld) {
    case 71: case 89: case 93: case 95: case 131: case 132: case 133: case 273: case 274: case 275: case 276:
    case 278: case 279: case 280: case 281: case 282: case 283: case 284: case 290: case 291: case 292:
    case 297: case 298: case 299: case 600: case 641:
        return true;
    default:
        return false;
    }
}

bool isKoppelingveld(int32_t veld)
{
    switch (veld) {
    case -985: case -984: case -969: case -968: case -967: case 27: case 29: case 32: case 41: case 50: case 53:
    case 54: case 88: case 101: case 266: case 270: case 288: case 470: case 646: case 650: case 651: case 652:
    case 654: case 659: case 660: case 661:
        return true;
    default:
        return false;
    }
}

// Only the death fields that MatchDeathField evaluates. The fields 72, 73, 75 and 77 come straight
// from the person record and are cases of MatchPersonField.
bool isOverlijdensveld(int32_t veld)
{
    return veld == 6 || veld == 8 || veld == 74 || veld == 76 || veld == 78 || veld == 114 || veld == 115;
}

// The rule's second value is the wanted state: 1 holds for a set flag, 0 for a cleared one, and
// any other number for neither. The operator of the rule plays no part.
bool vlagTest(const ClsPersoonRecord& persoon, ClsPersoonRecord::Vlag vlag, const ClsConditie& regel)
{
    return uint32_t(persoon.vlag(vlag) ? 1 : 0) == regel.TweedeWaarde;
}

// The same convention as vlagTest, for an answer computed from several flags or by a check.
bool jaNeeTest(bool waarde, const ClsConditie& regel)
{
    return uint32_t(waarde ? 1 : 0) == regel.TweedeWaarde;
}

} // namespace

// Null as long as no run is installed, so callers test the pointer before use.
ClsPersoonsbereikUitvoering* Persoonsbereikuitvoering()
{
    return Diensten()->persoonsbereikuitvoering;
}

// The answer tables exist for the whole life of the object and are used without a null test;
// m_gegevens stays null until a Gegevensbereik fills it.
ClsSelectie::ClsSelectie(ClsDatabase& database) : m_db(database), m_uitkomsten(std::make_unique<Uitkomsten>()) {}

// Defined here because the unique_ptr members can only destroy Persoongegevens and Uitkomsten
// where those types are complete.
ClsSelectie::~ClsSelectie() = default;

void ClsSelectie::LoadGroupRules(uint32_t groepId)
{
    // Emptied before the list is replaced: the new rules may land on the same addresses as the old
    // ones and would otherwise inherit their answers.
    vergeetUitkomsten();
    m_regels = m_db.groepLijstQuery(groepId);
}

void ClsSelectie::AddCondition(const ClsConditie& conditie)
{
    vergeetUitkomsten();
    // Appending can move the whole vector to other memory, which changes the address of every rule
    // and not just of the new one. The group id 0 marks the rule as belonging to no stored group.
    m_regels.push_back(ClsConditieRecord::ClsConditieRecordVeld(0, conditie));
}

// tekstenStand may stay as it is, since an empty table is valid at any state of the text tables.
void ClsSelectie::vergeetUitkomsten()
{
    m_uitkomsten->tekst.clear();
    m_uitkomsten->tekstId.clear();
    m_uitkomsten->datum.clear();
}

bool ClsSelectie::tekstUitkomst(const QString& tekst, const ClsConditie& regel, bool hoofdlettergevoelig,
                                bool heelWoord) const
{
    // Outside Matches the rule can be a temporary of the caller, whose address may later belong to
    // another rule; nothing is remembered under it then.
    if (!m_onthouden)
        return CompareText(tekst, regel.Waarde(), regel.Operator(), hoofdlettergevoelig, heelWoord);
    // The rule by its place in the list, with the options used (a postcode forces its own).
    const quintptr sleutel = reinterpret_cast<quintptr>(&regel) | (hoofdlettergevoelig ? 1u : 0u) | (heelWoord ? 2u : 0u);
    // The two options sit in the lowest bits of the key: a rule at address 0x1000 with both
    // options on gets 0x1003. This needs those bits of the address to be zero, so the rule type
    // must keep an alignment of at least 4 bytes.
    auto& tabel = m_uitkomsten->tekst;
    const auto it = tabel.constFind({sleutel, tekst});
    if (it != tabel.constEnd())
        return *it;
    const bool uitkomst = CompareText(tekst, regel.Waarde(), regel.Operator(), hoofdlettergevoelig, heelWoord);
    if (tabel.size() >= Uitkomsten::Grens)
        tabel.clear();
    tabel.insert({sleutel, tekst}, uitkomst);
    return uitkomst;
}

// Works like tekstUitkomst, with the date's number from waarde() in the key. The answer follows
// from that number and the rule alone, so changes in the text tables do not touch it.
bool ClsSelectie::datumUitkomst(ClsDatum datum, const ClsConditie& regel) const
{
    if (!m_onthouden)
        return CompareDate(datum, regel);
    auto& tabel = m_uitkomsten->datum;
    const std::pair<quintptr, uint32_t> sleutel{reinterpret_cast<quintptr>(&regel), datum.waarde()};
    const auto it = tabel.constFind(sleutel);
    if (it != tabel.constEnd())
        return *it;
    const bool uitkomst = CompareDate(datum, regel);
    if (tabel.size() >= Uitkomsten::Grens)
        tabel.clear();
    tabel.insert(sleutel, uitkomst);
    return uitkomst;
}

// Looks at the field number only, whatever group the rule is in. An empty list gives false.
bool ClsSelectie::NeedsLinks() const
{
    return std::any_of(m_regels.begin(), m_regels.end(), [](const ClsConditieRecord& r) {
        // A person-scope rule has no field to test and does not count here.
        if (r.Soort != ClsConditieRecord::Veldconditie)
            return false;
        const int32_t veld = r.Conditie.Veld;
        return veld == 71 || veld == 89 || veld == 93 || veld == 95 || veld == 273 || (veld >= 278 && veld <= 284)
            || veld == 641 || veld == -985 || veld == -984;
    });
}

// What is read of the person lives as long as one Matches call (or one rule asked on its
// own), also when an exception passes.
class ClsSelectie::Gegevensbereik {
public:
    // Scopes may nest. Only the outermost one creates the data and sets m_eigen; an inner one
    // shares what has been read, and its end leaves the data to the outer one.
    explicit Gegevensbereik(ClsSelectie& selectie) : m_selectie(selectie)
    {
        if (!m_selectie.m_gegevens) {
            m_selectie.m_gegevens = std::make_unique<Persoongegevens>();
            m_eigen = true;
        }
    }
    ~Gegevensbereik()
    {
        if (m_eigen)
            m_selectie.m_gegevens.reset();
    }
    // A copy would carry m_eigen along and drop the data while the first scope still uses it.
    Gegevensbereik(const Gegevensbereik&) = delete;
    Gegevensbereik& operator=(const Gegevensbereik&) = delete;

private:
    ClsSelectie& m_selectie;
    bool m_eigen = false;
};

// Stops at the first rule that fails. A list that is empty, or holds person-scope rules only,
// accepts every person.
bool ClsSelectie::Matches(const ClsPersoonRecord& persoon)
{
    const Gegevensbereik bereik(*this);
    // Every rule evaluated here is one of the list's own, which stay in place.
    m_onthouden = true;
    // Only tekstId depends on this counter, because the text behind an id can change. The other
    // two tables are keyed by the text or date itself and stay valid.
    const uint64_t stand = ClsBestandMetTekstrecords::tekstwijzigingen();
    if (stand != m_uitkomsten->tekstenStand) {
        m_uitkomsten->tekstId.clear();
        m_uitkomsten->tekstenStand = stand;
    }
    // Switches the remembering off on every way out, an exception included, so that a later
    // MatchRule with a rule from elsewhere does not reach the tables.
    const struct Einde {
        bool& vlag;
        ~Einde() { vlag = false; }
    } einde{m_onthouden};
    // evalueer gets positie by reference and may move it. With a combined run on places 1 and 2,
    // it returns with positie on 2 when the run holds, and the loop goes on at 3.
    for (int positie = 0; positie < aantal(); ++positie) {
        const ClsConditieRecord& regel = m_regels[size_t(positie)];
        if (regel.Soort == ClsConditieRecord::Persoonconditie)
            continue;
        if (!evalueer(persoon, regel.Conditie, positie))
            return false;
    }
    return true;
}

// The remembering is not switched on here, so regel may be any object, also one outside the list.
// When its address is not that of the rule at positie, it is evaluated alone even with the combine
// option.
bool ClsSelectie::MatchRule(const ClsPersoonRecord& persoon, const ClsConditie& regel, int& positie)
{
    const Gegevensbereik bereik(*this);
    return evalueer(persoon, regel, positie);
}

// Needs a live Gegevensbereik; without one the pointer is null. Matches and MatchRule open it
// before any evaluator runs.
ClsSelectie::Persoongegevens& ClsSelectie::gegevens()
{
    return *m_gegevens;
}

// The person counts only on the first call within a scope; later calls return the same list. The
// reference ends with the scope, so it must not be kept beyond it.
const std::vector<ClsKoppelingRecord>& ClsSelectie::koppelingen(const ClsPersoonRecord& persoon)
{
    Persoongegevens& g = gegevens();
    // All the person's link records; the link queries leave out a link to a person that
    // does not exist, and so do the evaluators, for the links they take (bestaat).
    if (!g.koppelingen)
        g.koppelingen = m_db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(persoon.Id));
    return *g.koppelingen;
}

const std::vector<ClsSelectie::Partner>& ClsSelectie::partners(const ClsPersoonRecord& persoon)
{
    // This reference stays good while the partner list is filled, because that writes another
    // member of the same struct.
    const std::vector<ClsKoppelingRecord>& alle = koppelingen(persoon);
    Persoongegevens& g = gegevens();
    if (!g.partners) {
        // Built aside and moved in when complete: if reading a relation throws, g.partners is
        // still "not read" and not half a list.
        std::vector<Partner> lijst;
        for (const ClsKoppelingRecord& k : alle) {
            // Only links with role 1 to a person that exists become partners; each keeps its own
            // relation, so two links to the same person give two entries.
            if (k.KoppelingRol != 1 || !bestaat(k))
                continue;
            Partner p;
            p.koppeling = k;
            p.relatie = m_db.leesRelatie(k.RelatieId, true);
            p.vorm = p.relatie.Relatievorm();
            p.notitieId = p.vorm == ClsRelatieRecord::GeenRelatie ? 0 : p.relatie.NotitieIdRelatie;
            lijst.push_back(p);
        }
        g.partners = std::move(lijst);
    }
    return *g.partners;
}

const std::vector<ClsFeitRecord>& ClsSelectie::feiten(const ClsPersoonRecord& persoon)
{
    Persoongegevens& g = gegevens();
    // A person without fact links has none to list, hidden or not: the privacy check and
    // the reads behind it are spared.
    if (!g.feiten)
        g.feiten = m_db.feitKoppelingen(persoon.Id, 1).empty() ? std::vector<ClsFeitRecord>()
                                                                : m_db.feitenVanPersoon(persoon.Id, 1, -1, false);
    return *g.feiten;
}

// As with the facts, the cheap look at the links comes first and the media records are read only
// if there are any. The empty answer is stored too.
const std::vector<ClsMateriaalHoofdvenster>& ClsSelectie::materiaal(const ClsPersoonRecord& persoon)
{
    Persoongegevens& g = gegevens();
    if (!g.materiaal)
        g.materiaal = m_db.materiaalKoppelingen(persoon.Id, 1).empty() ? std::vector<ClsMateriaalHoofdvenster>()
                                                                        : m_db.materiaalVanRecord(persoon.Id, 1);
    return *g.materiaal;
}

const ClsMyHeritageMatchRecord& ClsSelectie::matchRecord(const ClsPersoonRecord& persoon)
{
    Persoongegevens& g = gegevens();
    if (!g.match)
        g.match = m_db.leesOnlineMatch(persoon.Id, 1);
    return *g.match;
}

// Only tests whether the id is in the person table; the record of the other person is not fetched.
bool ClsSelectie::bestaat(const ClsKoppelingRecord& koppeling) const
{
    return m_db.personen.bevat(koppeling.Persoon2Id);
}

// The id is 64 bits wide so that a negative one arrives as such: -1 is refused here and does not
// turn into 4294967295. A refused id gives an empty text, which the comparison then judges by its
// operator.
QString ClsSelectie::tekst(Teksttabel tabel, int64_t id) const
{
    if (id <= 0 || id > int64_t(UINT32_MAX))
        return QString();
    return m_db.geefTekst(tabel, uint32_t(id), false);
}

// The one table that ties a field to its text list, used both for evaluating and for
// TextListsRead. A new text field needs its case here, or tekstTest asserts in a debug build and
// answers false in a release build.
std::optional<Teksttabel> ClsSelectie::tekstlijstVanVeld(int32_t veld)
{
    using T = Teksttabel;
    switch (veld) {
    case 3: return T::Achternaam;
    case 104: return T::Tussenvoegsel;
    case 105: case 96: return T::Voornaam;
    case 106: return T::Code;
    case 38: case 18: case 77: case 10: case 13: case 93: case 275: case 290: case 297: case 132: case 284:
    case 147:
        return T::Plaats;
    case 34: case 1: case 16: case 8: case 74: case 115: case 273: case 276: case 292: case 298: case 133:
    case 280: case 143:
        return T::Bron;
    case 69: case 70: case 72: case 263: case 71: case 144: return T::Notitie;
    case 259: return T::Uitzoeken;
    case 76: return T::OorzaakOverlijden;
    case 279: return T::RedenScheiding;
    case 21: case 383: return T::Materiaal;
    case 145: return T::Straat;
    case 148: return T::Land;
    case 150: return T::Beroep;
    case 151: return T::Religie;
    case 152: return T::Titel;
    case 153: return T::Onderscheiding;
    case 154: return T::Predikaat;
    case 156: return T::Opleiding;
    case 157: return T::Functie;
    case 158: return T::Heerlijkheid;
    case 159: return T::Categorie;
    case 175: return T::Vermeld;
    default: return std::nullopt;
    }
}

Tekstlijsten ClsSelectie::TextListsRead(const ClsConditie& regel)
{
    using T = Teksttabel;
    // In this group the field numbers have a meaning of their own, so the field table is not
    // consulted, and a number without a case reads no list.
    if (regel.Rubriek == AlleGegevens) {
        switch (regel.Veld) {
        // Names every list that tekstlijstVanVeld can return. A list added there belongs here as
        // well if the rules over all data walk it.
        case -983: case -966:
            return {T::Bron, T::Plaats, T::Notitie, T::Code, T::Achternaam, T::Voornaam, T::Tussenvoegsel,
                    T::Uitzoeken, T::OorzaakOverlijden, T::RedenScheiding, T::Straat, T::Land, T::Beroep,
                    T::Religie, T::Categorie, T::Functie, T::Heerlijkheid, T::Onderscheiding, T::Opleiding,
                    T::Predikaat, T::Titel, T::Vermeld, T::Materiaal};
        case -977: case -963: return {T::Bron};
        case -978: case -964: return {T::Plaats};
        case 69: case -965: return {T::Notitie};
        default: return {};
        }
    }
    const std::optional<Teksttabel> lijst = tekstlijstVanVeld(regel.Veld);
    return lijst ? Tekstlijsten{*lijst} : Tekstlijsten{};
}

bool ClsSelectie::tekstTest(int64_t id, const ClsConditie& regel) const
{
    const std::optional<Teksttabel> lijst = tekstlijstVanVeld(regel.Veld);
    Q_ASSERT_X(lijst, "ClsSelectie::tekstTest", "a text field without its list");
    // The test of lijst comes first so that an empty optional is not dereferenced when the
    // assertion is compiled out.
    return lijst && tekstTest(*lijst, id, regel);
}

bool ClsSelectie::tekstTest(Teksttabel tabel, int64_t id, const ClsConditie& regel) const
{
    // What a rename follows into the rules (TextListsRead) must be what is compared here.
    Q_ASSERT_X(TextListsRead(regel).bevat(tabel), "ClsSelectie::tekstTest", "a list the rule is not said to read");
    // An id outside 1 to UINT32_MAX does not fit the key below and stands for an empty text, so it
    // takes the way by text value.
    if (!m_onthouden || id <= 0 || id > int64_t(UINT32_MAX))
        return tekstUitkomst(tekst(tabel, id), regel, regel.Hoofdlettergevoelig(), regel.HeelWoord());
    // Texts recur across persons by id: the answer of a text id is remembered without
    // fetching the text again.
    auto& onthouden = m_uitkomsten->tekstId;
    // The list fills the upper 32 bits and the id the lower: list 2 with id 5 gives 0x200000005,
    // so equal ids of different lists stay apart. The options are not part of the key, as they are
    // always the rule's own here.
    const std::pair<quintptr, quint64> sleutel{reinterpret_cast<quintptr>(&regel),
                                               (quint64(uint32_t(tabel)) << 32) | quint64(id)};
    const auto it = onthouden.constFind(sleutel);
    if (it != onthouden.constEnd())
        return *it;
    // Calls CompareText directly and not tekstUitkomst, which would store the same answer a second
    // time under the full text.
    const bool uitkomst = CompareText(tekst(tabel, id), regel.Waarde(), regel.Operator(), regel.Hoofdlettergevoelig(),
                                      regel.HeelWoord());
    if (onthouden.size() >= Uitkomsten::Grens)
        onthouden.clear();
    onthouden.insert(sleutel, uitkomst);
    return uitkomst;
}

// A rule of another group, one without the combine option or a person-scope rule ends the run.
bool ClsSelectie::valtInRun(const ClsConditieRecord& r, int32_t rubriek)
{
    return r.Soort == ClsConditieRecord::Veldconditie && r.Conditie.Rubriek == rubriek && r.Conditie.Combineer();
}

// positie must stand on a rule of the run. For a run on places 2 to 4 the loop stops at 5 and the
// step back leaves 4; starting outside the run would end one place too low.
void ClsSelectie::naarEindeVanRun(int& positie, int32_t rubriek) const
{
    while (positie < aantal() && valtInRun(m_regels[size_t(positie)], rubriek))
        ++positie;
    --positie;
}

// The order of the tests decides: first some field numbers that win over any group, then the
// group, then the remaining field numbers. Only the combined evaluators receive positie and can
// move it; all other branches leave it alone.
bool ClsSelectie::evalueer(const ClsPersoonRecord& persoon, const ClsConditie& regel, int& positie)
{
    const int32_t veld = regel.Veld;
    const int32_t rubriek = regel.Rubriek;
    // A combined run needs the rule at its place in the list; a rule asked on its own is
    // evaluated alone.
    const bool inLijst = positie >= 0 && positie < aantal()
        && &m_regels[size_t(positie)].Conditie == &regel;
    // The rule is recognised by its address, so an equal copy of a listed rule does not start a
    // run.
    const bool gecombineerd = regel.Combineer() && inLijst;

    // Stands before the group tests: these fields go to the fact evaluator in whatever group they
    // are, and are never combined.
    if (veld == 149 || (veld >= -996 && veld <= -986))
        return MatchFactRule(persoon, regel);
    if (rubriek == AlleGegevens)
        return MatchAllDataRule(persoon, regel);
    // The group decides before the field does, so a field number that also occurs in the lists
    // below is still read from a fact when the rule is in a fact group.
    if (isFeitgroep(rubriek))
        return gecombineerd ? MatchCombinedFactRules(persoon, positie) : MatchFactRule(persoon, regel);
    if (isRelatieveld(veld))
        return gecombineerd ? MatchCombinedRelationRules(persoon, positie) : MatchRelationRule(persoon, regel);
    if (veld == 21 || veld == 383 || veld == 593)
        return gecombineerd ? MatchCombinedMaterialRules(persoon, positie) : MatchMaterialRule(persoon, regel);
    // Unlike the three media fields above, this one is evaluated alone even with the combine
    // option.
    if (veld == -975)
        return MatchMaterialRule(persoon, regel);
    if (isOverlijdensveld(veld))
        return MatchDeathField(persoon, regel);
    if (isKoppelingveld(veld))
        return MatchLinkRule(persoon, veld, int32_t(regel.TweedeWaarde), regel.Operator());
    if (veld >= 504 && veld <= 515)
        return MatchOnlineMatchRule(persoon, regel);
    // A field that no evaluator knows leaves behandeld false, and the rule then fails.
    bool behandeld = false;
    const bool uitkomst = MatchPersonField(persoon, regel, behandeld);
    return behandeld && uitkomst;
}

bool ClsSelectie::MatchPersonField(const ClsPersoonRecord& p, const ClsConditie& regel, bool& behandeld)
{
    using V = ClsPersoonRecord;
    // Set in advance and withdrawn only in the default case, so each case can return its answer at
    // once.
    behandeld = true;
    switch (regel.Veld) {
    case 106: return tekstTest(p.CodeId, regel);
    // Compared for equality only; the operator of the rule is not used.
    case 46: return uint32_t(p.Geslacht) == regel.TweedeWaarde;
    case 3: return tekstTest(p.AchternaamId, regel);
    case 104: return tekstTest(p.TussenvoegselId, regel);
    case 105: return tekstTest(p.VoornaamId, regel);
    case 96: return tekstTest(p.RoepnaamId, regel);
    case -1000: return datumUitkomst(p.DatumRecordGemaakt, regel);
    case -997: return datumUitkomst(p.DatumRecordAangepast, regel);
    case 61: return vlagTest(p, V::Kinderloos, regel);
    case 62: return vlagTest(p, V::Partnerloos, regel);
    case 464: return vlagTest(p, V::HandmatigeSorteringKinderen, regel);
    case 465: return vlagTest(p, V::HandmatigeSorteringPartner, regel);
    case 69: return tekstTest(p.NotitieIdPersoon, regel);
    case 84: return vlagTest(p, V::UitsluitenVanPublicatie, regel);
    case 263: return tekstTest(p.ToestemmingsnotitieId, regel);
    case 462: return vlagTest(p, V::GebruikKleur, regel);
    case 461: return vlagTest(p, V::Underline, regel);
    case 460: return vlagTest(p, V::Italic, regel);
    case 459: return vlagTest(p, V::Bold, regel);
    case -999: return MatchPrivacyRule(p, regel);
    case 262: return vlagTest(p, V::ToestemmingVoorPublicatie, regel);
    case 458: return vlagTest(p, V::NietMeenemenInPersoonscontrole, regel);
    case 256:
        return jaNeeTest(p.vlag(V::CheckAnders1) || p.vlag(V::CheckAnders2) || p.vlag(V::CheckAnders3), regel);
    case 259:
        // One of the three texts is enough. An id of 0 takes part as an empty text, so an operator
        // that accepts an empty text already holds if one of the three is missing.
        return tekstTest(p.Check1Id, regel) || tekstTest(p.Check2Id, regel)
            || tekstTest(p.Check3Id, regel);
    case 252: return vlagTest(p, V::CheckGeboorte, regel);
    case 253: return vlagTest(p, V::CheckRelatie, regel);
    case 254: return vlagTest(p, V::CheckKinderen, regel);
    case 255: return vlagTest(p, V::CheckOverlijden, regel);
    case 251:
        // With the second value 1 one set flag is enough; with 0 all four must be cleared.
        return jaNeeTest(p.vlag(V::CheckGeboorte) || p.vlag(V::CheckRelatie) || p.vlag(V::CheckKinderen)
                             || p.vlag(V::CheckOverlijden),
                         regel);
    case 107: return vlagTest(p, V::LevenloosGeboren, regel);
    case 35: return datumUitkomst(p.DatumGeboorte, regel);
    case 38: return tekstTest(p.PlaatsIdGeboorte, regel);
    case 17: return datumUitkomst(p.DatumDoop, regel);
    case 18: return tekstTest(p.PlaatsIdDoop, regel);
    case 70: return tekstTest(p.NotitieIdGeboorte, regel);
    // Each number listed here needs its case in MatchBirthField: behandeld stays true, so a
    // missing one would quietly count as a rule that fails.
    case 39: case 37: case 36: case 34: case 2: case 1: case 16: case 644: return MatchBirthField(p, regel);
    case 73: return vlagTest(p, V::Overleden, regel);
    case 75: return datumUitkomst(p.d_datumOverlijden, regel);
    // The place of death honours the case and whole-word options like every other place.
    case 77: return tekstTest(p.PlaatsIdOverlijden, regel);
    case 72: return tekstTest(p.NotitieIdOverlijden, regel);
    case 9: case 12: return datumUitkomst(p.DatumLijkbezorging, regel);
    case 10: case 13: return tekstTest(p.PlaatsIdLijkbezorging, regel);
    default: behandeld = false; return false;
    }
}

bool ClsSelectie::MatchBirthField(const ClsPersoonRecord& p, const ClsConditie& regel)
{
    // The second value is stored unsigned and goes back to signed, so that a negative number in a
    // rule compares as negative.
    const int32_t waarde = int32_t(regel.TweedeWaarde);
    switch (regel.Veld) {
    case 39: return CompareNumber(int32_t(p.TijdstipGeboorte.waarde()), waarde, regel.Operator());
    case 37: return CompareNumber(p.LengteBijGeboorte, waarde, regel.Operator());
    case 36: return CompareNumber(p.GewichtBijGeboorte, waarde, regel.Operator());
    case 34: return tekstTest(p.BronIdgeboorte, regel);
    case 2: return datumUitkomst(p.DatumGeboorteaangifte, regel);
    case 1: return tekstTest(p.BronIdGeboorteaangifte, regel);
    case 16: return tekstTest(p.BronIdDoop, regel);
    case 644: return vlagTest(p, ClsPersoonRecord::Geboorteritueel, regel);
    default: return false;
    }
}

bool ClsSelectie::MatchPrivacyRule(const ClsPersoonRecord& persoon, const ClsConditie& regel)
{
    bool toegestaan = false;
    {
        // The privacy rules decide per person; the thread's own mode comes back on every
        // way out.
        const ClsTijdelijkePrivacymodus modus(PrivacyModusPerThread::Controle);
        // The check works on a copy, so nothing it does to the record can reach the one the other
        // rules still read.
        ClsPersoonRecord kopie = persoon;
        toegestaan = m_db.privacyToegestaan(kopie, false);
    }
    return jaNeeTest(toegestaan, regel);
}

bool ClsSelectie::RunPersonScopeRule(QObject* eigenaar, int32_t persoonId)
{
    // Only the first rule is looked at: a person-scope rule further on in the list does not start
    // a run.
    if (m_regels.empty() || m_regels.front().Soort != ClsConditieRecord::Persoonconditie)
        return true;
    ClsPersoonsbereikUitvoering* uitvoering = Persoonsbereikuitvoering();
    if (!uitvoering) {
        // exchange returns the previous value, so the warning is logged once per process, also
        // when several threads get here together. The group's stale mark is not touched on this
        // way out.
        static std::atomic<bool> gemeld{false};
        if (!gemeld.exchange(true))
            ClsLog::Instantie().Waarschuwing(
                u"Een groep met een persoonsregel kan nog niet gevuld worden: er is geen uitvoering geïnstalleerd"_s);
        return false;
    }
    // Taken before the run, which receives this selection as a modifiable reference and could
    // change the rules.
    const uint32_t groepId = uint32_t(m_regels.front().GroepId);
    const bool volledig = uitvoering->Uitvoeren(eigenaar, *this, persoonId);
    // Read again: the run may have written the group itself.
    ClsGroepRecord groep = m_db.groepOpId(groepId);
    // Id 0 means that the group was not found; there is nothing to mark then and the result of the
    // run stands.
    if (groep.Id == 0)
        return volledig;
    // A run that was stopped leaves the group marked for recalculation, a complete one clears the
    // mark.
    groep.zetHerberekenen(!volledig);
    // If the mark cannot be stored the answer is false, even after a complete run.
    if (!m_db.schrijfGroep(groep))
        return false;
    return volledig;
}
