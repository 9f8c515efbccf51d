#pragma once
// Runs the persons-in-group job, one at a time. Start stops a job that still runs (waiting
// for it while serving its calls) before it starts the new one, so only the latest job
// reports; Stop(false) stops a job without its completion event; Stop(true), from the
// completion event, releases the ended job. The completion event gets the sorted members.
//
// The support object installs itself as the window call that stops the job
// (ClsVensteraanroepen::stopPersonenInGroep); the calls installed before it keep answering
// everything else. All operations belong to the main thread; going away stops a running job.

#include "database/ClsVensteraanroepen.h"
#include "store/ClsPersoonRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ClsThreadPersonenInGroep;

class ClsThreadOndersteuningPersonenInGroep final : public ClsVensteraanroepen {
public:
    using Voltooid = std::function<void(std::vector<ClsPersoonRecord> personen)>;

    ClsThreadOndersteuningPersonenInGroep();
    ~ClsThreadOndersteuningPersonenInGroep() override;
    ClsThreadOndersteuningPersonenInGroep(const ClsThreadOndersteuningPersonenInGroep&) = delete;
    ClsThreadOndersteuningPersonenInGroep& operator=(const ClsThreadOndersteuningPersonenInGroep&) = delete;

    void Start(uint32_t groepId, Voltooid onVoltooid);
    void Stop(bool normaal);
    bool IsIdle() const { return m_thread == nullptr; }

    // ---- ClsVensteraanroepen: the job is stopped here, the rest goes to the calls before.
    void stopPersonenInGroep() override { Stop(false); }
    void zandloper(bool aan) override { m_vorige->zandloper(aan); }
    bool groepenvensterOpen() const override { return m_vorige->groepenvensterOpen(); }
    void toonGroepRij() override { m_vorige->toonGroepRij(); }
    void ververMateriaalvenster() override { m_vorige->ververMateriaalvenster(); }
    void bladwijzerTabsBijwerken(const ClsPersoonRecord& persoon) override { m_vorige->bladwijzerTabsBijwerken(persoon); }
    int kiesPersoon(const QString& titel, const QStringList& keuzes) override
    {
        return m_vorige->kiesPersoon(titel, keuzes);
    }

private:
    QString threadTekst() const;

    ClsVensteraanroepen* m_vorige;
    std::unique_ptr<ClsThreadPersonenInGroep> m_thread;
};
