// The groups of a tree: adding, reading, writing, listing, emptying and deleting groups,
// memberships and their re-evaluation after a person or a link changed, the recompute
// marks, the menu of person-scope groups, and the conditions (rules) of a group.

#include "database/ClsDatabase.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsSelectiediensten.h"
#include "database/ClsTijdelijkeGeheugenmodus.h"
#include "database/ClsVensteraanroepen.h"
#include "store/ClsGroepVergelijkRecord.h"
#include "store/ClsTabelFout.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The rule field "Publiceren volgens privacyfilter".
constexpr int32_t VeldPrivacyfilter = -999;

} // namespace

// Gives an empty record when the store cannot read the id, never a partly filled one. Callers
// recognise that by Id 0, as groepenVanPersoon does.
ClsGroepRecord ClsDatabase::groepOpId(uint32_t id) const
{
    ClsGroepRecord groep;
    if (!groepStore.lees(id, groep))
        return ClsGroepRecord();
    return groep;
}

// Turns a table failure into false, so a caller cannot tell an exception from an ordinary refusal.
// The methods below that set the recompute mark do not look at this result.
bool ClsDatabase::schrijfGroep(const ClsGroepRecord& groep)
{
    try {
        return groepStore.schrijf(groep, true);
    } catch (const ClsTabelFout&) {
        return false;
    }
}

bool ClsDatabase::voegGroepToe(ClsGroepRecord& groep)
{
    try {
        return groepStore.voegNieuweToe(groep, true);
    } catch (const ClsTabelFout&) {
        return false;
    }
}

// Looks up the exact pair with the person first and the group second, the same key that
// werkGroepLidmaatschapBij adds and removes. Position -1 means there is no such pair.
bool ClsDatabase::isLidVanGroep(uint32_t persoonId, uint32_t groepId) const
{
    return groepkoppelingen.positieVanRecord(ClsGroepJoinRecord(persoonId, Joinsoort::Persoon, groepId, Joinsoort::Groep))
        != -1;
}

// A person whom privacy hides gets an empty list, as if in no group. Since
// werkGroepenBijNaKoppeling walks this list, it marks no groups for such a person in its first
// step either.
std::vector<ClsGroepRecord> ClsDatabase::groepenVanPersoon(uint32_t persoonId)
{
    std::vector<ClsGroepRecord> lijst;
    ClsPersoonRecord persoon = leesPersoon(persoonId);
    if (!privacyToegestaan(persoon, false))
        return lijst;
    for (const ClsGroepJoinRecord& lid : groepkoppelingen.recordsMetSleutel(persoonId, Joinsoort::Persoon)) {
        const ClsGroepRecord groep = groepOpId(lid.Id2);
        // A membership can name a group that cannot be read; it is passed over instead of showing
        // up as an empty group.
        if (groep.Id != 0)
            lijst.push_back(groep);
    }
    // The comparator gets every group before the sort starts, since std::sort takes it by value
    // and may copy it further.
    ClsGroepVergelijkRecord volgorde(this);
    for (const ClsGroepRecord& g : lijst)
        volgorde.neemOp(g);
    std::sort(lijst.begin(), lijst.end(), volgorde);
    return lijst;
}

bool ClsDatabase::verwijderGroepKoppelingen(uint32_t id, int32_t soort)
{
    try {
        return groepkoppelingen.verwijderMetSleutel(id, soort);
    } catch (const ClsTabelFout&) {
        return false;
    }
}

// Compares what is stored with what the rules say now, and changes only the difference. The old
// record supplies just the id: the old membership comes from the join table, not from its fields.
// So the same record may be passed twice to evaluate a person again. Example: a stored member who
// no longer matches has was true and is false, and the pair is removed; if both are equal nothing
// is written.
bool ClsDatabase::werkGroepLidmaatschapBij(const ClsPersoonRecord& oud, const ClsPersoonRecord& nieuw)
{
    // While updates are suspended the answer is true without any work, so true does not prove that
    // a membership changed.
    if (Nskestrum::GroupUpdateSuspended)
        return true;
    if (oud.Id == 0)
        return false;
    ClsSelectiediensten* selecties = Selectiediensten();
    bool veranderd = false;
    for (const ClsIndexRecord& index : groepIndex.records()) {
        ClsGroepRecord groep;
        if (groepen.leesRecord(groep, index.Recordnummer) != ClsDatarecordbestand::RecordLevend
            || groep.Soort() != ClsGroepRecord::Selectiegroep)
            continue;
        std::unique_ptr<ClsGroepselectie> selectie = selecties ? selecties->LoadGroupRules(*this, groep.Id) : nullptr;
        if (!selectie) {
            // The insert succeeds only the first time for a group, which limits the warning to one
            // per group. markeerGroepenNaTekstwijziging uses the same set, so a warning from
            // either method silences the other.
            if (m_groepenZonderEvaluatie.insert(groep.Id).second)
                ClsLog::Instantie().Waarschuwing(u"Groep "_s + QString::number(groep.Id)
                                                 + u": de leden worden niet bijgewerkt, de selectieregels kunnen niet "
                                                   u"geëvalueerd worden"_s);
            continue;
        }
        const bool was = isLidVanGroep(oud.Id, groep.Id);
        const bool is = selectie->Matches(nieuw);
        if (was == is)
            continue;
        veranderd = true;
        // For rules that need links, adjusting this one person's pair is not taken as enough: the
        // whole group is marked for recompute too.
        if (selectie->NeedsLinks()) {
            groep.zetHerberekenen(true);
            schrijfGroep(groep);
        }
        const ClsGroepJoinRecord lid(oud.Id, Joinsoort::Persoon, groep.Id, Joinsoort::Groep);
        try {
            if (was)
                groepkoppelingen.verwijderJoinpaar(lid, true);
            else
                groepkoppelingen.voegJoinpaarToe(lid);
        } catch (const ClsTabelFout&) {
        }
    }
    if (veranderd)
        Vensteraanroepen().toonGroepRij();
    return veranderd;
}

// Marks each live group, of whatever kind, that has a rule on the privacy filter. No rule is
// evaluated and no membership changes here; only the mark is set and the group row refreshed once
// at the end.
bool ClsDatabase::werkGroepVlaggenBij()
{
    bool gemarkeerd = false;
    for (const ClsIndexRecord& index : groepIndex.records()) {
        ClsGroepRecord groep;
        if (groepen.leesRecord(groep, index.Recordnummer) != ClsDatarecordbestand::RecordLevend)
            continue;
        const std::vector<ClsConditieRecord> regels = conditiesVanGroep(groep.Id);
        if (std::any_of(regels.begin(), regels.end(),
                        [](const ClsConditieRecord& c) { return c.Conditie.Veld == VeldPrivacyfilter; })) {
            groep.zetHerberekenen(true);
            schrijfGroep(groep);
            gemarkeerd = true;
        }
    }
    if (gemarkeerd)
        Vensteraanroepen().toonGroepRij();
    return gemarkeerd;
}

// Works in two steps after a link changed. First the person's present groups with a person rule
// are marked for recompute; then the selection groups are evaluated for this person. The order
// matters, because the second step can change the memberships that the first one reads.
bool ClsDatabase::werkGroepenBijNaKoppeling(uint32_t persoonId)
{
    bool veranderd = false;
    for (ClsGroepRecord groep : groepenVanPersoon(persoonId)) {
        const std::vector<ClsConditieRecord> regels = conditiesVanGroep(groep.Id);
        if (std::any_of(regels.begin(), regels.end(), [](const ClsConditieRecord& c) {
                return c.Soort == ClsConditieRecord::Persoonconditie;
            })) {
            groep.zetHerberekenen(true);
            schrijfGroep(groep);
            veranderd = true;
        }
    }
    const ClsPersoonRecord persoon = leesPersoon(persoonId);
    // Passing one record as both old and new works because the old side is judged by stored
    // memberships, not by field values.
    if (werkGroepLidmaatschapBij(persoon, persoon))
        veranderd = true;
    return veranderd;
}

std::vector<ClsConditieRecord> ClsDatabase::conditiesVanGroep(uint32_t groepId) const
{
    // The rules of a group are an ordered list (a rule can take the next one with it, the
    // first decides whether the group depends on links), in the order they were added. The
    // index keeps the records of one group in no fixed order, so they are ordered by their
    // own slot numbers, which only grow.
    std::vector<ClsConditieRecord> lijst = conditieStore.leesMetSleutel(groepId);
    // Id is signed while slot numbers are not. Slot 2147483648 is held as a negative Id and would
    // come first without the cast; compared as unsigned it follows 2147483647.
    std::stable_sort(lijst.begin(), lijst.end(), [](const ClsConditieRecord& a, const ClsConditieRecord& b) {
        return uint32_t(a.Id) < uint32_t(b.Id);
    });
    return lijst;
}

// After success Id holds the slot the rule was stored in. conditiesVanGroep sorts by it and
// vervangTekstInCondities writes back to it, so it must not be given another meaning.
bool ClsDatabase::voegConditieRecordToe(ClsConditieRecord& conditie)
{
    uint32_t nummer = 0;
    try {
        if (!conditieStore.voegToe(conditie, true, &nummer))
            return false;
    } catch (const ClsTabelFout&) {
        return false;
    }
    conditie.Id = int32_t(nummer);
    return true;
}

// The recordnummer is the slot that a rule carries in its Id, not its position in the group's
// list.
bool ClsDatabase::verwijderEenConditie(uint32_t groepId, uint32_t recordnummer)
{
    try {
        return conditieStore.verwijderRecordnummer(groepId, recordnummer, false);
    } catch (const ClsTabelFout&) {
        return false;
    }
}

// The slot number of the new rule stays in the local record and is lost; read the rules again with
// conditiesVanGroep if it is needed.
bool ClsDatabase::voegConditieToe(uint32_t groepId, uint32_t persoonId, const ClsConditiePersoon& bereik)
{
    ClsConditieRecord conditie =
        ClsConditieRecord::ClsConditieRecordPersoon(int32_t(groepId), int32_t(persoonId), bereik);
    return voegConditieRecordToe(conditie);
}

bool ClsDatabase::verwijderConditiesVanGroep(uint32_t groepId)
{
    try {
        return conditieStore.verwijderAlle(groepId, false);
    } catch (const ClsTabelFout&) {
        return false;
    }
}

// ---- Groups as a whole

bool ClsDatabase::groepBestaat(uint32_t id) const
{
    return groepStore.bevat(id);
}

// Goes through all record slots and takes the first live group with this name id, so of two groups
// sharing a name text the one in the lower slot is returned. No match gives an empty record.
ClsGroepRecord ClsDatabase::groepMetTekstId(uint32_t tekstId)
{
    const uint32_t aantal = groepen.aantal();
    for (uint32_t n = 0; n < aantal; ++n) {
        ClsGroepRecord groep;
        if (groepen.leesRecord(groep, n) == ClsDatarecordbestand::RecordLevend && groep.NaamId == tekstId)
            return groep;
    }
    return ClsGroepRecord();
}

// Reads the record slots directly rather than through the index, and drops deleted records and
// those with Id 0 before sorting.
std::vector<ClsGroepRecord> ClsDatabase::gesorteerdeGroepen()
{
    std::vector<ClsGroepRecord> lijst;
    const uint32_t aantal = groepen.aantal();
    for (uint32_t n = 0; n < aantal; ++n) {
        ClsGroepRecord groep;
        if (groepen.leesRecord(groep, n) == ClsDatarecordbestand::RecordLevend && groep.Id != 0)
            lijst.push_back(groep);
    }
    ClsGroepVergelijkRecord volgorde(this);
    for (const ClsGroepRecord& g : lijst)
        volgorde.neemOp(g);
    std::sort(lijst.begin(), lijst.end(), volgorde);
    return lijst;
}

bool ClsDatabase::verwijderGroep(uint32_t id)
{
    // The group, its rules and its memberships go from the disk together.
    ClsBewerkingsblok blok(*this);
    // The group record goes first: if it cannot be removed, its rules and memberships have not
    // been touched yet.
    try {
        if (!groepStore.verwijder(id, false))
            return false;
    } catch (const ClsTabelFout&) {
        return false;
    }
    verwijderConditiesVanGroep(id);   // a group without rules is normal
    const bool gelukt = verwijderGroepKoppelingen(id, Joinsoort::Groep);
    // The block is completed even when removing the memberships failed. Swapping the two operands
    // would skip voltooi in that case, because && stops at the first false.
    return blok.voltooi() && gelukt;
}

// Removes the members but keeps the group and its rules. A failure is shown to the user here,
// besides being returned.
bool ClsDatabase::maakGroepLeeg(uint32_t id)
{
    // Both directions of every membership go in one change, written once.
    bool opslaan = false;
    bool gelukt = true;
    {
        const ClsTijdelijkeGeheugenmodus geheugen(groepkoppelingen);
        // If the table was already in another mode than direct, nothing is written here and saving
        // is left to whoever chose that mode.
        opslaan = geheugen.vorigeModus() == Directmodus;
        gelukt = verwijderGroepKoppelingen(id, Joinsoort::Groep);
    }
    // Runs after the inner scope, when the earlier mode is back. A failed removal is not saved.
    if (gelukt && opslaan) {
        try {
            gelukt = groepkoppelingen.bewaar();
        } catch (const ClsTabelFout&) {
            gelukt = false;   // logged where it was raised
        }
    }
    if (!gelukt)
        ShowError(u"De groep kan niet leeggemaakt worden."_s);
    return gelukt;
}

bool ClsDatabase::voegGroepLedenToe(std::vector<ClsGroepJoinRecord>& leden)
{
    // This shortens the caller's own list. std::unique drops only neighbouring equals, so equal
    // pairs must stand next to each other, as in a sorted list.
    leden.erase(std::unique(leden.begin(), leden.end()), leden.end());
    std::vector<ClsGroepJoinRecord> nieuw;
    nieuw.reserve(leden.size());
    for (const ClsGroepJoinRecord& lid : leden) {
        // Only the person side is given (kind 1 before 6); a key with a zero word is no
        // membership.
        if (!lid.isVolledig() || lid.Soort1 >= lid.Soort2 || groepkoppelingen.bevat(lid))
            continue;
        nieuw.push_back(lid);
    }
    try {
        // All new pairs go in one call, not one by one.
        return groepkoppelingen.voegJoinparenToe(nieuw);
    } catch (const ClsTabelFout&) {
        return false;
    }
}

std::vector<ClsDatabase::Groepmenuitem> ClsDatabase::vulGroepenMenu()
{
    // Lowers only A to Z, so the order does not depend on the system's language. An accented
    // capital stays as it is, and by code value it sorts after z.
    const auto klein = [](const QString& tekst) {
        QString uit = tekst;
        for (QChar& c : uit)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + (u'a' - u'A'));
        return uit;
    };
    std::vector<Groepmenuitem> items;
    // Runs parallel to items: position n holds the sort key of item n, so both must be inserted at
    // the same place.
    std::vector<QString> sleutels;
    const uint32_t aantal = groepen.aantal();
    for (uint32_t n = 0; n < aantal; ++n) {
        ClsGroepRecord groep;
        if (groepen.leesRecord(groep, n) != ClsDatarecordbestand::RecordLevend
            || groep.Soort() != ClsGroepRecord::Samengesteld)
            continue;
        Groepmenuitem item{Vertaal(groepteksten.geefTekst(groep.NaamId)), groep.Id};
        const QString sleutel = klein(item.Tekst);
        // Before the first item that sorts after it: equal captions keep the table order.
        const auto plek = std::find_if(sleutels.begin(), sleutels.end(), [&](const QString& s) {
            return QStringView(s).compare(QStringView(sleutel), Qt::CaseSensitive) > 0;
        });
        // The position is worked out before the insert, which may invalidate plek. With keys
        // "adres", "boom", "zee" a second "Boom" stops at "zee" and goes in at 2, after its equal.
        const auto i = plek - sleutels.begin();
        sleutels.insert(plek, sleutel);
        items.insert(items.begin() + i, std::move(item));
    }
    return items;
}

namespace {

// Whether a list other than the renamed one, of those the rule reads, holds a text the rule
// finds: the rule then keeps its value, which names those texts too.
bool vindtInAndereLijst(const ClsDatabase& db, ClsSelectiediensten& selecties, const ClsConditie& c,
                        Tekstlijsten gelezen, Teksttabel hernoemd)
{
    // Relies on the list values running on from 0 with Materiaal as the last. A list numbered
    // after it would not be searched, and rules reading it could then be rewritten.
    for (int32_t n = 0; n <= int32_t(Teksttabel::Materiaal); ++n) {
        const auto lijst = Teksttabel(n);
        if (lijst == hernoemd || !gelezen.bevat(lijst))
            continue;
        const ClsBestandMetTekstrecords& tabel = db.teksttabel(lijst);
        for (const uint32_t id : tabel.ids()) {
            const std::optional<bool> vindt = selecties.CompareText(tabel.geefTekst(id), c.Waarde(), c.Operator(),
                                                                    c.Hoofdlettergevoelig(), c.HeelWoord());
            // A comparison without an outcome counts as found, so that in doubt the rule keeps its
            // value.
            if (vindt.value_or(true))
                return true;
        }
    }
    return false;
}

} // namespace

// Lets selection rules follow a renamed text. It returns the slot numbers of the rules it rewrote,
// which is the form that markeerGroepenNaTekstwijziging takes as gevolgd: a rule that moved along
// with its text need not cause a recompute.
std::vector<int32_t> ClsDatabase::vervangTekstInCondities(Teksttabel lijst, const QString& oud, const QString& nieuw)
{
    std::vector<int32_t> vervangen;
    ClsSelectiediensten* selecties = Selectiediensten();
    // Without the selections no rule's list is known, and a rule of another list keeps its value.
    if (selecties == nullptr || oud.isEmpty() || nieuw.isEmpty() || oud == nieuw)
        return vervangen;
    for (const ClsIndexRecord& index : groepIndex.records()) {
        ClsGroepRecord groep;
        if (groepen.leesRecord(groep, index.Recordnummer) != ClsDatarecordbestand::RecordLevend
            || groep.Soort() != ClsGroepRecord::Selectiegroep)
            continue;
        for (ClsConditieRecord regel : conditiesVanGroep(groep.Id)) {
            // A reference into the loop's own copy of the rule: zetWaarde changes regel, but the
            // stored rule stays the same until schrijfRecord.
            ClsConditie& c = regel.Conditie;
            // The whole value must equal the old text. For a rename of "Leiden", a rule with "Lei"
            // is left alone, while "leiden" qualifies only if the rule ignores case.
            if (regel.Soort != ClsConditieRecord::Veldconditie
                || c.Waarde().compare(oud, c.Hoofdlettergevoelig() ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
                continue;
            // The same words in another list (a surname and a place "Leiden") are another text.
            const Tekstlijsten gelezen = selecties->TextListsRead(c);
            if (!gelezen.bevat(lijst))
                continue;
            // A rule that holds alike for both texts (a part of the name, a case it ignores)
            // needs nothing.
            const std::optional<bool> voor =
                selecties->CompareText(oud, c.Waarde(), c.Operator(), c.Hoofdlettergevoelig(), c.HeelWoord());
            const std::optional<bool> na =
                selecties->CompareText(nieuw, c.Waarde(), c.Operator(), c.Hoofdlettergevoelig(), c.HeelWoord());
            // A rule that demands exactly "Leiden" holds for the old text and not for "Leyden", so
            // it goes on to be rewritten. If either comparison has no outcome, the rule is not
            // taken as unaffected and goes on too.
            if (voor && na && *voor == *na)
                continue;
            if (gelezen.meerDan(lijst) && vindtInAndereLijst(*this, *selecties, c, gelezen, lijst)) {
                ClsLog::Instantie().Waarschuwing(u"Groep "_s + QString::number(groep.Id) + u": de regel met \""_s + oud
                                                 + u"\" blijft, hij vindt ook teksten van andere lijsten"_s);
                continue;
            }
            // Tested before zetWaarde, so a rule never gets a value longer than it can hold.
            if (nieuw.size() > ClsConditie::MaximaleWaardelengte) {
                ClsLog::Instantie().Waarschuwing(u"Groep "_s + QString::number(groep.Id) + u": de regel met \""_s + oud
                                                 + u"\" blijft, de nieuwe tekst is langer dan een regel bevat"_s);
                continue;
            }
            c.zetWaarde(nieuw);
            // Only a rule that was really written is reported. One whose write is refused stays
            // off the list, so it can still lead to a mark on its group.
            if (condities.schrijfRecord(regel, uint32_t(regel.Id), true))
                vervangen.push_back(regel.Id);
        }
    }
    return vervangen;
}

// Marks the selection groups whose outcome may change because a text changed from oud to nieuw.
// The result says only whether a group was marked; verversen forces the row to refresh without
// affecting it.
bool ClsDatabase::markeerGroepenNaTekstwijziging(Teksttabel lijst, const QString& oud, const QString& nieuw,
                                                 bool verversen, const std::vector<int32_t>& gevolgd)
{
    ClsSelectiediensten* selecties = Selectiediensten();
    bool gemarkeerd = false;
    for (const ClsIndexRecord& index : groepIndex.records()) {
        ClsGroepRecord groep;
        if (groepen.leesRecord(groep, index.Recordnummer) != ClsDatarecordbestand::RecordLevend
            || groep.Soort() != ClsGroepRecord::Selectiegroep)
            continue;
        for (const ClsConditieRecord& regel : conditiesVanGroep(groep.Id)) {
            const ClsConditie& c = regel.Conditie;
            const QString waarde = c.Waarde();
            // Rules without a value have no text to compare, and those in gevolgd already carry
            // the new text.
            if (waarde.isEmpty() || std::find(gevolgd.begin(), gevolgd.end(), regel.Id) != gevolgd.end())
                continue;
            const std::optional<bool> voor =
                selecties ? selecties->CompareText(oud, waarde, c.Operator(), c.Hoofdlettergevoelig(), c.HeelWoord())
                          : std::nullopt;
            const std::optional<bool> na =
                selecties ? selecties->CompareText(nieuw, waarde, c.Operator(), c.Hoofdlettergevoelig(), c.HeelWoord())
                          : std::nullopt;
            // Also the way out when there are no selections at all, since both outcomes are then
            // empty. Past this point selecties is therefore not null and may be used directly.
            if (!voor || !na) {
                if (m_groepenZonderEvaluatie.insert(groep.Id).second)
                    ClsLog::Instantie().Waarschuwing(u"Groep "_s + QString::number(groep.Id)
                                                     + u": de leden worden niet bijgewerkt, de selectieregels kunnen "
                                                       u"niet geëvalueerd worden"_s);
                break;
            }
            // A rule of another list reads none of the persons whose text changed.
            if (*voor != *na && selecties->TextListsRead(c).bevat(lijst)) {
                groep.zetHerberekenen(true);
                schrijfGroep(groep);
                gemarkeerd = true;
                // One affected rule is enough; going on would only mark and write the same group
                // again.
                break;
            }
        }
    }
    if (gemarkeerd || verversen)
        Vensteraanroepen().toonGroepRij();
    return gemarkeerd;
}
