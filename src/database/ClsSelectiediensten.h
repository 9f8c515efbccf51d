#pragma once
// The evaluation of group rules, which the selections above the database provide. The
// database keeps the memberships of condition groups in step with the persons it writes;
// to do so it asks these services whether a person matches a group's rules. Until the
// selections install theirs, no group with rules is recomputed (the database logs it).

#include "store/ClsConditieRecord.h"
#include "store/ClsPersoonRecord.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class ClsDatabase;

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
};

// The installed services (ClsDiensten::selectiediensten), or nullptr while none are installed.
ClsSelectiediensten* Selectiediensten();
