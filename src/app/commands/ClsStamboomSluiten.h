#pragma once
// Closing the open tree from the main window: the save question, the save that reports its
// outcome, stopping the workers, the tool windows, and the backup at close.

#include <QDateTime>
#include <QString>

class ClsStamboomvenster;

class ClsStamboomSluiten {
public:
    explicit ClsStamboomSluiten(ClsStamboomvenster& venster) : m_venster(venster) {}

    // Set while a tree is being closed: a backup then leaves the material out. Cleared when
    // the window is emptied and when an open starts.
    static bool StamboomWordtGesloten;

    // 0 when the user cancelled (the tree stays open), 2 otherwise (no tree was open, or it
    // is closed and the window emptied).
    int SluitStamboom(bool metAnnuleren);
    // 1 when closing may go on, 0 when it may not: the user cancelled, or chose to save and
    // the save failed while cancelling was allowed (the tree stays open with its changes).
    int VraagOpslaanEnSluiten(bool metAnnuleren);
    // Prepares the close of the open tree as the program ends on a signal, without a
    // question: the program counts as closing (Nskestrum::Closing), so that the tree's close
    // sets unsaved changes aside for the next open, as after a save that failed; the workers
    // and tool windows stop and no backup is made. The caller then empties the window,
    // which closes the tree.
    void SluitZonderVragen();
    // Saves the open tree; true when it was saved ("***** Wijzigingen zijn bewaard *****").
    bool WijzigingenBewaard();
    // Writes a backup archive of the open tree under the backup dialog; material only when
    // "Files" is on and the tree is not being closed. While the tree closes it waits for the
    // job and gives its outcome; otherwise the window stays usable and true means started.
    // A failure is shown; the archive path then holds what it held.
    bool VeiligheidskopieMaken(const QString& archief);

    // The moment the backup at close is named after; the clock unless a test sets it.
    void zetMoment(const QDateTime& moment) { m_moment = moment; }

private:
    // What every close does once it may go on: the workers, the online requests and the
    // tool windows stop.
    void stopWerk();

    ClsStamboomvenster& m_venster;
    QDateTime m_moment;
};
