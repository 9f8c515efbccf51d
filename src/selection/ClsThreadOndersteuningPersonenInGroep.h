#pragma once
// Runs the persons-in-group job, one at a time. Start stops a job that still runs (waiting
// for it while serving its calls) before it starts the new one, so only the latest job
// reports; Stop(false) stops a job without its completion event; Stop(true), from the
// completion event, releases the ended job. The completion event gets the sorted members.
//
// The window that owns the support object stops the job when the installed window calls are
// asked to (ClsVensteraanroepen::stopPersonenInGroep, which the program start's calls pass
// to the person window's groups pages). All operations belong to the main thread; going away
// stops a running job.

#include "store/ClsPersoonRecord.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ClsThreadPersonenInGroep;

class ClsThreadOndersteuningPersonenInGroep final {
public:
    using Voltooid = std::function<void(std::vector<ClsPersoonRecord> personen)>;

    ClsThreadOndersteuningPersonenInGroep();
    ~ClsThreadOndersteuningPersonenInGroep();
    ClsThreadOndersteuningPersonenInGroep(const ClsThreadOndersteuningPersonenInGroep&) = delete;
    ClsThreadOndersteuningPersonenInGroep& operator=(const ClsThreadOndersteuningPersonenInGroep&) = delete;

    void Start(uint32_t groepId, Voltooid onVoltooid);
    void Stop(bool normaal);
    bool IsIdle() const { return m_thread == nullptr; }

private:
    QString threadTekst() const;

    std::unique_ptr<ClsThreadPersonenInGroep> m_thread;
};
