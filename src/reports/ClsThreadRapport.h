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

#include <QByteArray>

#include <atomic>
#include <deque>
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
    // A run without a window to show its lines (the command line): the line output goes to
    // the standard output, written on this thread, and the program log keeps the first and
    // the last lines of it with the count of those between (set before the start).
    bool RegelsNaarStandaarduitvoer = false;
    // What the window is handed at most in one delivery; older lines are left out, counted.
    static constexpr qsizetype MaximumRegelsPerLevering = 2000;
    static constexpr qsizetype MaximumTekensPerLevering = qsizetype(256) << 10;
    // A line longer than this reaches the window in pieces of this length, as it shows them.
    static constexpr qsizetype LangsteVensterregel = 400;
    // The lines of a run without a window that the log keeps at its start and at its end.
    static constexpr qsizetype LogregelsBegin = 100;
    static constexpr qsizetype LogregelsEinde = 100;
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

    // Why a run without a window failed when a write to the standard output failed (errno):
    // the reader is gone ("| head") or the output cannot take more.
    static QString StandaarduitvoerMelding(int fout);

    // The closing state from the interpreter's error count and the cancel request.
    static int32_t Eindstatus(bool afbreken, int32_t fouten);

protected:
    void voerUit() override;

private:
    void Execute();
    // The message lines and the progress reach the window in batches: the thread hands them
    // over without waiting, and at most one delivery is pending at a time, so a run of many
    // pages costs the main thread one turn per batch, not one per page.
    // The lines wait on this thread, bounded (MaximumRegelsPerLevering, ...): a template
    // that writes faster than the window can show loses its oldest lines, counted, never
    // the window its turn or the process its memory. Deliveries come at most every
    // Leveringsafstand, so that the window's own events keep their turn.
    void planLevering();
    void leverOpTijd();
    void lever();
    void leverNu();
    void regelVoorVenster(const QString& tekst);
    // The same for a run without a window: the standard output and the log's head and tail.
    void regelVoorStandaarduitvoer(const QString& tekst);
    void schrijfStandaarduitvoer();
    void sluitStandaarduitvoer();

    struct Vensterregel {
        QString tekst;
        bool af = false;   // ended by a line feed (or cut at its longest)
    };
    std::mutex m_leveringMutex;
    std::deque<Vensterregel> m_vensterregels;   // guarded by m_leveringMutex
    qsizetype m_wachtendeTekens = 0;            // guarded by m_leveringMutex
    int64_t m_overgeslagen = 0;                 // guarded by m_leveringMutex
    bool m_leveringGepland = false;             // guarded by m_leveringMutex
    // Main thread only: when the last delivery was, and whether the window's last line is open.
    int64_t m_laatsteLeveringMs = -1;
    bool m_vensterregelOpen = false;
    static constexpr int Leveringsafstand = 50;   // milliseconds

    // The standard output's side, on this thread only.
    QByteArray m_uitvoerbuffer;
    QString m_uitvoerregel;          // the line being written, for the log (cut at its longest)
    int64_t m_uitvoerregels = 0;     // lines that were not blank
    std::deque<QString> m_logstaart;
    int m_uitvoerfout = 0;           // errno of the write that failed; nothing is written after it
    std::atomic<int32_t> m_stappen{0};
    std::atomic<int32_t> m_positie{-1};

    RapportParameters& m_opdracht;
    ClsRapportvensterdiensten* m_vensters;
    QString m_sjabloonNaam;
};
