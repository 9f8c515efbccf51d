#pragma once
// What a template stream needs of the report thread that runs it: the line output that
// hands a piece to the main thread, the run's stop flag, its progress, its files and its
// messages and dialogs to the user. The report thread installs
// its own; tests record the pieces.

#include "templates/ClsSjabloonPadcontrole.h"

#include <QString>
#include <cstdint>

class ClsSjabloonSetContainer;
class ClsSjabloonSetDialoogitems;

class ClsRapportRegeluitvoer {
public:
    virtual ~ClsRapportRegeluitvoer() = default;
    // Hands the piece over and waits until it is taken.
    virtual void WriteOutputLine(const QString& tekst) = 0;
    // True once the run is to stop; the line output is then not waited for.
    virtual bool Afbreken() const = 0;
    // One step of the run's progress bar.
    virtual void Voortgangsstap() {}
    // Puts the progress bar at a position.
    virtual void ZetVoortgang(int32_t) {}
    // Writes an output file of the run in the write mode (ClsSjabloonBestand's file modes)
    // inside the folder toegestaan; an empty text writes nothing. Gives the message of a
    // failure, empty when written. The report thread may hand the write to the main thread.
    virtual QString WriteFile(const QString& pad, const QString& tekst, int32_t modus, const QString& toegestaan);
    // The template's messages to the user, with the job's window as owner. Here they go to
    // the user services (logged, and shown when windows are installed).
    virtual void ShowError(const QString& tekst);
    virtual void ShowInformation(const QString& tekst);
    // Shows the simple dialog when it has not been shown yet (getoond), the items as the
    // starting values, and stores the answers in the items; false when the user did not
    // confirm, and the job is then cancelled. Without windows nothing is shown and the
    // starting values are the answers.
    virtual bool ShowSimpleDialog(ClsSjabloonSetDialoogitems& dialoog);
    // The same for the tabbed dialog naam: its tab set in tabbladen, a dialog-item set per box
    // in dialoogitems (DialoogvakNaam); shown when the tab set's getoond is false.
    virtual bool ShowComposedDialog(const QString& naam, ClsSjabloonSetContainer& tabbladen,
                                    ClsSjabloonSetContainer& dialoogitems);

private:
    // The writer's own check of the files it writes, its folder resolved once a run.
    ClsSjabloonPadcontrole m_padcontrole;
    // The text this run handed to its files (setting ReportRunMegabytes bounds it).
    int64_t m_uitvoerTotaal = 0;
};
