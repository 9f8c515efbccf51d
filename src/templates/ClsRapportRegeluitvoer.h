#pragma once
// What a template stream needs of the report thread that runs it: the line output that
// hands a piece to the main thread, the run's stop flag and its progress. The report thread installs
// its own; tests record the pieces.

#include "templates/ClsSjabloonPadcontrole.h"

#include <QString>
#include <cstdint>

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

private:
    // The writer's own check of the files it writes, its folder resolved once a run.
    ClsSjabloonPadcontrole m_padcontrole;
};
