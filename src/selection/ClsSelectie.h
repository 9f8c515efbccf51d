#pragma once
// Whether a person belongs to a selection: an ordered list of stored rules (a group's, or
// one condition of a search) whose field rules are joined by AND in their order. Each
// field rule goes through MatchRule to the evaluator of its group, which fetches one value
// of the person (a text, a date, a number, a flag) and compares it by the rule's operator.
// Combined rules (the combine option) of a fact, relation or media group are evaluated
// together on one record, and the evaluator leaves the rule position on the last rule of
// the run. Person-scope rules are not evaluated per person: RunPersonScopeRule runs them
// once over the tree.
//
// A rule that cannot be evaluated (an id outside the tables, a missing text, date or
// record) is false unless the comparison itself makes an empty value true.
//
// Any thread may evaluate a selection; every user builds its own object. The evaluation
// reads copies from the tables (each under its own read lock) and writes nothing but the
// calling thread's privacy mode, which it restores. Within one Matches call a person's
// links, partner relations, facts, media links and match record are read once for all
// its rules and dropped at the end, so memory does not grow with the persons evaluated.

#include "database/ClsMyHeritageMatchRecord.h"
#include "database/ClsSelectiediensten.h"
#include "store/ClsConditieRecord.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsMateriaalHoofdvenster.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsRelatieRecord.h"
#include "store/ClsStamboomContext.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ClsDatabase;
class QObject;

class ClsSelectie final : public ClsGroepselectie {
public:
    explicit ClsSelectie(ClsDatabase& database);
    ~ClsSelectie() override;
    ClsSelectie(const ClsSelectie&) = delete;
    ClsSelectie& operator=(const ClsSelectie&) = delete;

    // The rules of the group in stored order (of every group for 0); what the selection
    // held before goes.
    void LoadGroupRules(uint32_t groepId);
    // A field rule of no group, after the rules already held.
    void AddCondition(const ClsConditie& conditie);
    // Whether a field rule reads relations or links, so that the group's stored membership
    // goes stale when those change; every rule counts, not only the first.
    bool NeedsLinks() const override;
    const ClsConditieRecord& ConditionAt(int positie) const { return m_regels.at(size_t(positie)); }
    ClsConditieRecord& ConditionAtMutable(int positie)
    {
        vergeetUitkomsten();
        return m_regels.at(size_t(positie));
    }
    int aantal() const { return int(m_regels.size()); }

    bool Matches(const ClsPersoonRecord& persoon) override;
    // One field rule; positie is the rule's place in the list, moved to the last rule of a
    // combined run that the rule starts.
    bool MatchRule(const ClsPersoonRecord& persoon, const ClsConditie& regel, int& positie);

    // Fills the group of the first rule, when that is a person-scope rule, through the
    // installed person-scope run: every person-scope rule, or only those of the person
    // (persoonId not 0). The group's stale mark then says whether the run went through;
    // the answer is the same (true when there was nothing to run).
    bool RunPersonScopeRule(QObject* eigenaar, int32_t persoonId = 0);

    // The comparisons by operator; pure functions.
    static bool CompareText(const QString& tekst, const QString& waarde, int32_t operatorId, bool hoofdlettergevoelig,
                            bool heelWoord);
    static bool CompareDate(ClsDatum datum, const ClsConditie& regel);
    static bool CompareNumber(int32_t getal, int32_t waarde, int32_t operatorId);
    // The fact kind that a fact group tests.
    static int32_t FactKindOfGroup(int32_t rubriek);
    // The text lists a field rule is evaluated on: the list of the field's text, or every
    // list that a rule over all data walks; none for a rule that reads no text list. The
    // evaluators take a field's list from here.
    static Tekstlijsten TextListsRead(const ClsConditie& regel);

private:
    struct Partner {
        ClsKoppelingRecord koppeling;
        ClsRelatieRecord relatie;
        uint32_t vorm = 0;
        uint32_t notitieId = 0;   // 0 for a relation of the form "Geen relatie"
    };
    // What one Matches call has read of its person.
    struct Persoongegevens;
    class Gegevensbereik;

    bool evalueer(const ClsPersoonRecord& persoon, const ClsConditie& regel, int& positie);
    Persoongegevens& gegevens();
    const std::vector<ClsKoppelingRecord>& koppelingen(const ClsPersoonRecord& persoon);
    const std::vector<Partner>& partners(const ClsPersoonRecord& persoon);
    const std::vector<ClsFeitRecord>& feiten(const ClsPersoonRecord& persoon);
    const std::vector<ClsMateriaalHoofdvenster>& materiaal(const ClsPersoonRecord& persoon);
    const ClsMyHeritageMatchRecord& matchRecord(const ClsPersoonRecord& persoon);

    // Whether the link's other person exists.
    bool bestaat(const ClsKoppelingRecord& koppeling) const;
    QString tekst(Teksttabel tabel, int64_t id) const;
    // The text of the field's list (tekstlijstVanVeld) with that id against the rule.
    bool tekstTest(int64_t id, const ClsConditie& regel) const;
    // The same with the list given, for the rules over all data, whose lists are those
    // that TextListsRead names.
    bool tekstTest(Teksttabel tabel, int64_t id, const ClsConditie& regel) const;
    static std::optional<Teksttabel> tekstlijstVanVeld(int32_t veld);
    // The comparisons of the evaluators. While Matches runs over the selection's own
    // rules they remember their answers per rule and text or date word, so that texts and
    // dates that recur across persons are compared once; the answers depend on nothing
    // else, and each memory is emptied when it grows past a bound.
    bool tekstUitkomst(const QString& tekst, const ClsConditie& regel, bool hoofdlettergevoelig, bool heelWoord) const;
    bool datumUitkomst(ClsDatum datum, const ClsConditie& regel) const;
    void vergeetUitkomsten();

    bool MatchPersonField(const ClsPersoonRecord& persoon, const ClsConditie& regel, bool& behandeld);
    bool MatchBirthField(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool MatchPrivacyRule(const ClsPersoonRecord& persoon, const ClsConditie& regel);

    bool MatchFactRule(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool MatchCombinedFactRules(const ClsPersoonRecord& persoon, int& positie);
    // The postcode of an address within its 20 bytes (the field and the word after it),
    // read as Windows-1252; a field without a terminator ends with the 20th byte.
    static QString postcode(const ClsFeitRecord& feit);
    bool feitVeldTest(const ClsFeitRecord& feit, const ClsConditie& regel, bool& isFeitveld) const;

    bool MatchRelationRule(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool MatchCombinedRelationRules(const ClsPersoonRecord& persoon, int& positie);
    bool relatieVeldTest(const Partner& partner, const ClsConditie& regel, bool& isRelatieveld) const;

    bool MatchOnlineMatchRule(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool MatchDeathField(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool MatchMaterialRule(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool MatchCombinedMaterialRules(const ClsPersoonRecord& persoon, int& positie);
    bool materiaalVeldTest(const ClsMateriaalHoofdvenster& m, const ClsConditie& regel, bool& isMateriaalveld) const;
    bool MatchLinkRule(const ClsPersoonRecord& persoon, int32_t veld, int32_t waarde, int32_t operatorId);
    int32_t telRollen(const std::vector<ClsKoppelingRecord>& lijst, std::initializer_list<int> rollen,
                      bool alleenZonderRelatie) const;
    int32_t telRelatieRollen(const ClsPersoonRecord& persoon, std::initializer_list<int> rollen, bool perRelatieEenmaal);

    bool MatchAllDataRule(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool AnyTextMatches(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool AnySourceMatches(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool AnyPlaceMatches(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool AnyNoteMatches(const ClsPersoonRecord& persoon, const ClsConditie& regel);
    bool AnyDateMatches(const ClsPersoonRecord& persoon, const ClsConditie& regel);

    // A combined run: from the position on, the rules of the group with the combine option
    // that the test takes; how to move the position when the run held.
    static bool valtInRun(const ClsConditieRecord& r, int32_t rubriek);
    void naarEindeVanRun(int& positie, int32_t rubriek) const;

    ClsDatabase& m_db;
    std::vector<ClsConditieRecord> m_regels;
    std::unique_ptr<Persoongegevens> m_gegevens;
    struct Uitkomsten;
    std::unique_ptr<Uitkomsten> m_uitkomsten;
    bool m_onthouden = false;
};

// Runs the person-scope rules of a selection (all, or those of one person) with progress
// and a stop button and stores the members in the group (ClsDiensten::persoonsbereikuitvoering,
// the groups' run dialog in the program). False when the user stopped it or the members could
// not be stored.
class ClsPersoonsbereikUitvoering {
public:
    virtual ~ClsPersoonsbereikUitvoering() = default;
    virtual bool Uitvoeren(QObject* eigenaar, ClsSelectie& selectie, int32_t persoonId) = 0;
};
ClsPersoonsbereikUitvoering* Persoonsbereikuitvoering();
