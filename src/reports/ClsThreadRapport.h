#pragma once
// The worker thread of one report run: it preprocesses and runs the job's template against
// the open tree, hands the template's message lines, progress, messages and dialogs to the
// window that runs it (each a synchronized call on the main thread, the thread waiting),
// and leaves the outcome in the job's status before its end handler runs on the main
// thread. Every exception ends the run with status 3; after a cancel the dialogs and the
// progress return at once, so that the window's wait never hangs.

#include "platform/ClsThreadBasis.h"
#include "reports/RapportParameters.h"
#include "templates/ClsRapportRegeluitvoer.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

class ClsDatabase;
class ClsRapportvensterdiensten;

class ClsThreadRapport : public ClsThreadBasis, public ClsRapportRegeluitvoer {
    Q_OBJECT
public:
    // Created suspended. vensters may be null: the run then shows nothing, answers every
    // dialog with its starting values and writes its message lines to nobody.
    ClsThreadRapport(RapportParameters& opdracht, ClsRapportvensterdiensten* vensters, QObject* ouder = nullptr);
    ~ClsThreadRapport() override;

    // The tree the run reads (default: the open one at construction) and the start-up
    // switch that admits test blocks (default: the program's).
    ClsDatabase* Stamboom = nullptr;
    bool StartSchakelaarActief = false;
    // Inside a test block the template's dialogs and messages are not shown: the dialogs
    // answer with their starting values.
    bool Stil() const;

    // The services to the interpreter.
    void WriteOutputLine(const QString& tekst) override;
    bool Afbreken() const override;
    // As the report window's Annuleer: the run's own cancel request.
    void annuleer() override;
    void Voortgangsstap() override;
    void ZetVoortgang(int32_t positie) override;
    void ShowError(const QString& tekst) override;
    void ShowInformation(const QString& tekst) override;
    bool ShowSimpleDialog(ClsSjabloonSetDialoogitems& dialoog) override;
    bool ShowComposedDialog(const QString& naam, ClsSjabloonSetContainer& tabbladen,
                            ClsSjabloonSetContainer& dialoogitems) override;

    // The closing state from the interpreter's error count and the cancel request.
    static int32_t Eindstatus(bool afbreken, int32_t fouten);

protected:
    void voerUit() override;

private:
    void Execute();
    // The message lines and the progress reach the window in batches: the thread hands them
    // over without waiting, and at most one delivery is pending at a time, so a run of many
    // pages costs the main thread one turn per batch, not one per page.
    void planLevering();
    void lever();
    void leverNu();

    std::mutex m_leveringMutex;
    QStringList m_logWachtrij;          // guarded by m_leveringMutex
    bool m_leveringGepland = false;     // guarded by m_leveringMutex
    std::atomic<int32_t> m_stappen{0};
    std::atomic<int32_t> m_positie{-1};

    RapportParameters& m_opdracht;
    ClsRapportvensterdiensten* m_vensters;
    QString m_sjabloonNaam;
};
