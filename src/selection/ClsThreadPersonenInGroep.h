#pragma once
// The members of one group (its links of role 6 to persons) on a worker thread, read from
// the open tree and sorted as the members of a group are sorted. The list is the thread's
// own until its end; the termination event hands it over on the main thread
// (neemPersonenOver), so a job that was stopped first never fills anything.
//
// Started and stopped through ClsThreadOndersteuningPersonenInGroep.

#include "platform/ClsThreadBasis.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsPersoonRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

class ClsThreadPersonenInGroep : public ClsThreadBasis {
public:
    // Created suspended.
    explicit ClsThreadPersonenInGroep(uint32_t groepId);
    ~ClsThreadPersonenInGroep() override;

    uint32_t groepId() const { return m_groepId; }
    // The sorted members, once the thread has ended; empty after a stop.
    std::vector<ClsPersoonRecord> neemPersonenOver() { return std::move(m_personen); }

protected:
    void voerUit() override;

private:
    uint32_t m_groepId;
    std::vector<ClsPersoonRecord> m_personen;
    std::optional<ClsPrivacymodusVanWerker> m_privacymodus;
};
