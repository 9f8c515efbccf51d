#pragma once
// The main window's file maintenance: the background check of the tables that runs after
// every open (started by NaOpenenStarten, stopped before a save, a maintenance job and a
// close), and the two file-maintenance jobs of the Family-tree menu, which run on a worker
// thread under TDlgBestandherstel while the window stays usable: the guard before them
// (ControleerBestandStatus) and the end (BestandsonderhoudGereed).
//
// Main thread only.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ClsStamboomvenster;
class ClsThreadBestandherstel;
class TDlgBestandherstel;

class ClsBestandsonderhoud {
public:
    struct Hooks {
        // Saves the open tree; false when it could not be saved (the user was told).
        std::function<bool()> wijzigingenBewaard;
        // Opens a tree file as the open tree.
        std::function<void(const QString& pad)> openBestand;
        // Writes a backup archive of the open tree.
        std::function<void(const QString& archief)> veiligheidskopieMaken;
        // Re-applies the reference person and refreshes the window.
        std::function<void()> toonGeldigePersoon;
        // Reloads the text-maintenance windows that are open.
        std::function<void()> verversOnderhoud;
    };

    explicit ClsBestandsonderhoud(ClsStamboomvenster& venster);
    ~ClsBestandsonderhoud();
    ClsBestandsonderhoud(const ClsBestandsonderhoud&) = delete;
    ClsBestandsonderhoud& operator=(const ClsBestandsonderhoud&) = delete;

    Hooks hooks;

    // ---- The background check
    // Stops a check that runs and starts a new check-only run on the open tree.
    void ControleThreadStarten();
    // Stops the check and waits for it; nothing when there is none.
    void ControleThreadStoppen();
    ClsThreadBestandherstel* Controlethread() const { return m_controle.get(); }

    // ---- The file-maintenance jobs
    // opschonen: the clean-up, else the check and repair; veiligheidskopieNa: the backup to
    // VeiligheidskopieBestand follows a job that succeeded.
    void ControleerBestandStatus(bool opschonen, bool veiligheidskopieNa);
    // The end of a job, on the main thread.
    void BestandsonderhoudGereed();
    TDlgBestandherstel* Dialoog() const;
    // What the end of a job says: the job, what it mended (or that it found nothing) and
    // whether the tree was saved after it.
    static QString Verslag(bool opschonen, const QStringList& hersteld, bool bewaard);

    // The backup archive File > Backup asked for.
    static QString VeiligheidskopieBestand;
    // The test option of the settings dialog: the jobs run even on a tree whose record files
    // failed the size check. Off at start-up, never stored.
    static bool BestandOcr;

private:
    void controleKlaar();

    ClsStamboomvenster& m_venster;
    std::unique_ptr<ClsThreadBestandherstel> m_controle;
    QPointer<TDlgBestandherstel> m_dialoog;
};
