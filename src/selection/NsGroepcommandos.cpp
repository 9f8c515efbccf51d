/*
 * Writes groups, their rules and their members through ClsDatabase and keeps no state between
 * calls. HerberekenGroep empties a group and refills it by its kind: a composed group through the
 * selection's RunPersonScopeRule, another through VoerSelectieUit, which tests every person.
 * VoerUitEnBewaar joins two steps: VoerPersoonsregelsUit gathers persons into a result, and
 * BewaarGroepselectie turns that result into joins. KopieerGroep stores the group and its rules
 * before it calls HerberekenGroep, which loads rules by group id. Where a ClsBewerkingsblok is
 * used, it opens before the first write and is completed with voltooi after the last.
 */
#include "selection/NsGroepcommandos.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "selection/ClsSelectie.h"
#include "store/ClsTabelFout.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <memory>
#include <optional>
#include <span>

using namespace Qt::StringLiterals;

namespace NsGroepcommandos {

namespace {

// The id of the name in the group texts (0 for the empty name); nothing when it could not
// be stored.
std::optional<uint32_t> naamId(ClsDatabase& database, const QString& naam)
{
    try {
        const uint32_t id = database.groepteksten.tekstId(naam, true);
        // Id 0 is right only for the empty name. For "Familie" an id of 0 becomes nothing, so
        // callers test the optional itself and not its number.
        if (id == 0 && !naam.isEmpty())
            return std::nullopt;
        return id;
    } catch (const ClsTabelFout&) {
        return std::nullopt;   // logged where it was raised
    }
}

void meldGroepNietBewaard()
{
    ShowError(Vertaal(u"Groepselectie niet bewaard"_s));
}

} // namespace

// Merges the rules as a union: a person found by two rules stands in the result once, with the
// value of the later rule.
bool VoerPersoonsregelsUit(ClsDatabase& database, ClsSelectie& selectie, int32_t persoonId,
                           ClsPersoonsbereikVoortgang& voortgang, SelectieResultaat& resultaat)
{
    ClsPersoonsbereik bereik(database, voortgang);
    for (int i = 0; i < selectie.aantal() && voortgang.bezig(); ++i) {
        const ClsConditieRecord& regel = selectie.ConditionAt(i);
        // With persoonId 12 only the rules of person 12 run, with 0 those of every person; rules
        // of another kind are passed over.
        if (regel.Soort == ClsConditieRecord::Persoonconditie && (persoonId == 0 || persoonId == regel.PersoonId)) {
            SelectieResultaat regelresultaat;
            bereik.VoerPersoonconditieUit(uint32_t(regel.PersoonId), regel.ConditiePersoon, regelresultaat);
            for (const auto& [id, uitgewerkt] : regelresultaat)
                resultaat[id] = uitgewerkt;
        }
        // Passed-over rules count too, so a full run over five rules takes five total steps.
        if (persoonId == 0)
            voortgang.totaalStap();
    }
    // Asked again after the loop, because a stop during the last rule must also give false.
    return voortgang.bezig();
}

bool BewaarGroepselectie(ClsDatabase& database, uint32_t& groepId, const SelectieResultaat& resultaat)
{
    if (database.groepOpId(groepId).Id == 0) {
        ClsGroepRecord nieuw;
        nieuw.zetSoort(ClsGroepRecord::Samengesteld);
        if (!database.voegGroepToe(nieuw) || nieuw.Id == 0) {
            meldGroepNietBewaard();
            return false;
        }
        groepId = nieuw.Id;
    }
    std::vector<uint32_t> ids;
    ids.reserve(resultaat.size());
    for (const auto& [id, uitgewerkt] : resultaat)
        ids.push_back(id);
    // A vector of bool packs its values as bits and cannot back a span of bool, hence the plain
    // array; the empty parentheses start each flag as false.
    const std::unique_ptr<bool[]> aanwezig(new bool[ids.size()]());
    database.personen.bevatElk(ids, std::span<bool>(aanwezig.get(), ids.size()));
    std::vector<ClsGroepJoinRecord> leden;
    leden.reserve(ids.size());
    // Flag i belongs to ids[i]: ids 3, 8 and 9 with flags true, false, true give joins for 3 and
    // 9.
    for (size_t i = 0; i < ids.size(); ++i)
        if (aanwezig[i])
            leden.emplace_back(ids[i], Joinsoort::Persoon, groepId, Joinsoort::Groep);
    // Having no members to add is a success; a group added above then stays without members.
    if (leden.empty())
        return true;
    if (!database.voegGroepLedenToe(leden)) {
        meldGroepNietBewaard();
        return false;
    }
    return true;
}

bool VoerUitEnBewaar(ClsDatabase& database, ClsSelectie& selectie, int32_t persoonId,
                     ClsPersoonsbereikVoortgang& voortgang)
{
    // Has to come first, since ConditionAt(0) below needs at least one rule.
    if (selectie.aantal() == 0)
        return true;
    ClsBewerkingsblok blok(database);
    SelectieResultaat resultaat;
    const bool volledig = VoerPersoonsregelsUit(database, selectie, persoonId, voortgang, resultaat);
    // The first rule names the group for the whole result. This is a local copy, so a new id from
    // BewaarGroepselectie does not change the rule.
    uint32_t groepId = uint32_t(selectie.ConditionAt(0).GroepId);
    // A stopped run is stored as well: the persons found so far are offered as members, while
    // volledig makes the answer false.
    const bool bewaard = BewaarGroepselectie(database, groepId, resultaat);
    const bool terug = blok.voltooi();
    if (!terug)
        ShowError(Vertaal(u"Groepselectie niet bewaard"_s));
    return volledig && bewaard && terug;
}

bool VoerSelectieUit(ClsDatabase& database, ClsSelectie& selectie, uint32_t groepId)
{
    // A vector of its own, so the progress total and the loop keep to one list even if the events
    // handled below change the tree.
    const std::vector<ClsPersoonRecord> personen = database.personen.records();
    StartVoortgang(u"Selectie uitvoeren"_s, int(personen.size()));
    // The destructor ends the progress on every way out, the early returns included.
    struct Einde {
        ~Einde() { EindeVoortgang(); }
    } einde;
    VerwerkWachtendeGebeurtenissen();
    // Tested after the waiting events, since one of them may have removed the group.
    if (database.groepOpId(groepId).Id == 0) {
        meldGroepNietBewaard();
        return false;
    }
    std::vector<ClsGroepJoinRecord> leden;
    int positie = 0;
    for (const ClsPersoonRecord& persoon : personen) {
        if (selectie.Matches(persoon))
            leden.emplace_back(persoon.Id, Joinsoort::Persoon, groepId, Joinsoort::Groep);
        StapVoortgang(++positie);
    }
    if (leden.empty())
        return true;
    std::sort(leden.begin(), leden.end(), ClsJoinRecordVergelijk());
    if (!database.voegGroepLedenToe(leden)) {
        meldGroepNietBewaard();
        return false;
    }
    return true;
}

bool HerberekenGroep(ClsDatabase& database, uint32_t groepId, QObject* eigenaar)
{
    ClsGroepRecord groep = database.groepOpId(groepId);
    if (groep.Id == 0)
        return false;
    // The mark, the members that go and those that come reach the disk together.
    ClsBewerkingsblok blok(database);
    // Marked before the members go: whatever fails later, the mark tells the truth.
    if (!groep.herberekenen()) {
        groep.zetHerberekenen(true);
        if (!database.schrijfGroep(groep))
            return false;
    }
    // VoerSelectieUit only adds members, so without this step persons who no longer match would
    // stay in the group.
    if (!database.maakGroepLeeg(groepId))
        return false;
    ClsSelectie selectie(database);
    selectie.LoadGroupRules(groepId);
    bool volledig = false;
    if (groep.Soort() == ClsGroepRecord::Samengesteld)
        volledig = selectie.RunPersonScopeRule(eigenaar, 0);
    else
        volledig = VoerSelectieUit(database, selectie, groepId);
    if (!volledig)
        return false;
    // The run may have written the record: the mark is cleared on what is stored now.
    ClsGroepRecord nu = database.groepOpId(groepId);
    if (nu.Id == 0)
        return false;
    if (nu.herberekenen()) {
        nu.zetHerberekenen(false);
        if (!database.schrijfGroep(nu))
            return false;
    }
    return blok.voltooi();
}

uint32_t KopieerGroep(ClsDatabase& database, const ClsGroepRecord& groep, QObject* eigenaar)
{
    const QString naam = Vertaal(u"Kopie van"_s) + u" "_s + database.groepteksten.geefTekst(groep.NaamId);
    // The copy, its rules and its members as one change.
    ClsBewerkingsblok blok(database);
    ClsGroepRecord kopie = groep;
    // Only the id is reset; the kind comes along from the original and decides how HerberekenGroep
    // fills the copy.
    kopie.Id = 0;
    const std::optional<uint32_t> id = naamId(database, naam);
    kopie.NaamId = id.value_or(0);
    if (!id || !database.voegGroepToe(kopie) || kopie.Id == 0) {
        ShowError(Vertaal(u"De groep is niet gekopieerd."_s));
        return 0;
    }
    // Each rule is taken by value, so giving it the new group id leaves the original group's rule
    // as it was.
    for (ClsConditieRecord regel : database.groepLijstQuery(groep.Id)) {
        regel.GroepId = int32_t(kopie.Id);
        if (!database.voegConditieRecordToe(regel)) {
            database.verwijderGroep(kopie.Id);
            ShowError(Vertaal(u"De groep is niet gekopieerd."_s));
            return 0;
        }
    }
    HerberekenGroep(database, kopie.Id, eigenaar);
    if (!blok.voltooi()) {
        ShowError(Vertaal(u"De groep is niet gekopieerd."_s));
        return 0;
    }
    return kopie.Id;
}

bool BewaarEigenschappen(ClsDatabase& database, ClsGroepRecord& groep, const QString& naam,
                         const std::vector<ClsConditieRecord>& regels, bool regelsGewijzigd)
{
    // Remembered now, because after voegGroepToe the group has an id and can't be told from a
    // stored one.
    const bool nieuw = groep.Id == 0;
    // The name, the group and its rules as one change.
    ClsBewerkingsblok blok(database);
    // Ends the paths that stored everything they had to: the given outcome counts only if the
    // block completes, otherwise the answer is false.
    const auto klaar = [&](bool uitkomst) {
        if (blok.voltooi())
            return uitkomst;
        if (nieuw)
            groep.Id = 0;   // the tree is as before: the new group is not there
        ShowError(Vertaal(u"De groep is niet bewaard."_s));
        return false;
    };
    const std::optional<uint32_t> id = naamId(database, naam);
    if (!id) {
        ShowError(Vertaal(u"De groep is niet bewaard."_s));
        return false;
    }
    groep.NaamId = *id;
    if (nieuw) {
        groep.zetSoort(ClsGroepRecord::Selectiegroep);
        if (!database.voegGroepToe(groep) || groep.Id == 0) {
            groep.Id = 0;
            ShowError(Vertaal(u"De groep is niet bewaard."_s));
            return false;
        }
    } else if (!database.schrijfGroep(groep)) {
        ShowError(Vertaal(u"De groep is niet bewaard."_s));
        return false;
    }
    // A stored group with unchanged rules is done once its name is written. A new group goes on
    // whatever regelsGewijzigd says, as none of its rules are stored yet.
    if (!nieuw && !regelsGewijzigd)
        return klaar(true);
    // Read before the new rules are added: a later query would return those too, and the last loop
    // would delete them.
    const std::vector<ClsConditieRecord> oud = nieuw ? std::vector<ClsConditieRecord>() : database.groepLijstQuery(groep.Id);
    std::vector<ClsConditieRecord> toegevoegd;
    for (ClsConditieRecord regel : regels) {
        regel.GroepId = int32_t(groep.Id);
        if (!database.voegConditieRecordToe(regel)) {
            // Takes back only what this call added. If the third of four rules fails, the first
            // two are removed and the old rules have not been touched.
            for (const ClsConditieRecord& weg : toegevoegd)
                database.verwijderEenConditie(groep.Id, uint32_t(weg.Id));
            if (nieuw) {
                database.verwijderGroep(groep.Id);
                groep.Id = 0;
            }
            ShowError(Vertaal(u"De selectieregels zijn niet bewaard."_s));
            return false;
        }
        toegevoegd.push_back(regel);
    }
    bool alles = true;
    // The call stands left of the && on purpose: the other way round, one failed removal would
    // skip the removal of all later rules.
    for (const ClsConditieRecord& weg : oud)
        alles = database.verwijderEenConditie(groep.Id, uint32_t(weg.Id)) && alles;
    if (!alles)
        ShowError(Vertaal(u"Niet alle oude selectieregels zijn verwijderd."_s));
    return klaar(alles);
}

bool MaakSamengesteldeGroep(ClsDatabase& database, const QString& naam, ClsGroepRecord& groep)
{
    groep = ClsGroepRecord();
    groep.zetSoort(ClsGroepRecord::Samengesteld);
    const std::optional<uint32_t> id = naamId(database, naam);
    groep.NaamId = id.value_or(0);
    if (!id || !database.voegGroepToe(groep) || groep.Id == 0) {
        // Clears the name and kind set above, so the caller is not left with a half-filled group.
        groep = ClsGroepRecord();
        ShowError(Vertaal(u"De groep is niet bewaard."_s));
        return false;
    }
    return true;
}

} // namespace NsGroepcommandos
