#pragma once
// What a template stream needs of the report thread that runs it: the line output that
// hands a piece to the main thread, the run's stop flag and its progress. The report thread installs
// its own; tests record the pieces.

#include <QString>

class ClsRapportRegeluitvoer {
public:
    virtual ~ClsRapportRegeluitvoer() = default;
    // Hands the piece over and waits until it is taken.
    virtual void WriteOutputLine(const QString& tekst) = 0;
    // True once the run is to stop; the line output is then not waited for.
    virtual bool Afbreken() const = 0;
    // One step of the run's progress bar.
    virtual void Voortgangsstap() {}
};
