#pragma once
// The evaluation of group rules, which the selections above the database provide. The
// database keeps the memberships of condition groups in step with the persons it writes;
// to do so it asks these services whether a person matches a group's rules. Until the
// selections install theirs, no group with rules is recomputed (the database logs it).

#include "store/ClsConditieRecord.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsStamboomContext.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

class ClsDatabase;

// A set of text lists (text tables).
class Tekstlijsten {
public:
    constexpr Tekstlijsten() = default;
    constexpr Tekstlijsten(std::initializer_list<Teksttabel> lijsten)
    {
        for (const Teksttabel t : lijsten)
            m_bits |= bit(t);
    }
    constexpr bool bevat(Teksttabel t) const { return (m_bits & bit(t)) != 0; }
    constexpr bool leeg() const { return m_bits == 0; }
    // Whether a list other than t is in the set.
    constexpr bool meerDan(Teksttabel t) const { return (m_bits & ~bit(t)) != 0; }
    constexpr bool operator==(const Tekstlijsten&) const = default;

private:
    static constexpr uint32_t bit(Teksttabel t) { return uint32_t(1) << uint32_t(t); }
    static_assert(uint32_t(Teksttabel::Materiaal) < 32, "one bit per text table");
    uint32_t m_bits = 0;
};

// The rules of one group, loaded.
class ClsGroepselectie {
public:
    virtual ~ClsGroepselectie() = default;
    // Whether the person satisfies the group's field rules (person-scope rules are not
    // evaluated per person).
    virtual bool Matches(const ClsPersoonRecord& persoon) = 0;
    // Whether a field rule reads relations or links, so that the stored membership goes
    // stale when those change.
    virtual bool NeedsLinks() const = 0;
};

class ClsSelectiediensten {
public:
    virtual ~ClsSelectiediensten() = default;
    virtual std::unique_ptr<ClsGroepselectie> LoadGroupRules(ClsDatabase& database, uint32_t groepId) = 0;
    // The stored condition described in words.
    virtual QString ConditieBeschrijving(const ClsConditieRecord& conditie) = 0;
    // Whether a text satisfies the condition that an operator and a value text make;
    // nothing while the selections cannot compare texts.
    virtual std::optional<bool> CompareText(const QString& tekst, const QString& waarde, int32_t operatorId,
                                            bool hoofdlettergevoelig, bool heelWoord)
    {
        (void)tekst, (void)waarde, (void)operatorId, (void)hoofdlettergevoelig, (void)heelWoord;
        return std::nullopt;
    }
    // The text lists whose texts a field rule is evaluated on, as the evaluation takes
    // them; none for a rule that reads no text, and none while the selections cannot say.
    virtual Tekstlijsten TextListsRead(const ClsConditie& regel)
    {
        (void)regel;
        return {};
    }
};

// The installed services (ClsDiensten::selectiediensten), or nullptr while none are installed.
ClsSelectiediensten* Selectiediensten();
