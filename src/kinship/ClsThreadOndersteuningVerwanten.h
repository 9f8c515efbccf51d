#pragma once
// Runs the relatives thread, one run at a time: Start refuses a second run while one goes
// on, Stop(false) stops a run (without its completion event) and waits for its end, Stop(true)
// releases a run that has ended (called from the completion event), WachtOpEinde lets a run
// finish. With debug logging on, every start, refused start and stop is logged.
//
// All operations belong to the main thread. Going away stops a running thread, so that a
// vanished owner never leaves a thread writing into a freed list.

#include "kinship/ClsThreadVerwanten.h"
#include "dates/ClsTijd.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class ClsThreadOndersteuningVerwanten {
public:
    using Voltooid = std::function<void(ClsThreadBasis&)>;

    ClsThreadOndersteuningVerwanten() = default;
    ~ClsThreadOndersteuningVerwanten();
    ClsThreadOndersteuningVerwanten(const ClsThreadOndersteuningVerwanten&) = delete;
    ClsThreadOndersteuningVerwanten& operator=(const ClsThreadOndersteuningVerwanten&) = delete;

    // The list must stay untouched until the completion event, Stop or WachtOpEinde.
    void Start(const ClsPersoonRecord& persoon, std::vector<ClsVerwantenlijstregel>* regels, int32_t maxGeneraties,
               ClsThreadVerwanten::Voortgang onVoortgang, Voltooid onVoltooid);
    void Stop(bool normaal);
    void WachtOpEinde();
    bool IsIdle() const { return m_idle; }

private:
    QString threadTekst() const;

    bool m_idle = true;
    // Guarded: a thread that ended normally frees itself.
    QPointer<ClsThreadVerwanten> m_thread;
    ClsTijd m_startTijd{0};
};
