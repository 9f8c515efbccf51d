#pragma once
// What the file-maintenance jobs tell the dialog they run under: the table being handled,
// the per-table and the overall bar, the stop button, and the end with the job's result.
// The jobs call it on the main thread only (through a synchronized call); a job without a
// dialog calls nothing.

#include <QString>
#include <cstdint>

class ClsOnderhoudsvoortgang {
public:
    virtual ~ClsOnderhoudsvoortgang() = default;

    virtual void toonStatus(const QString& tekst) = 0;
    virtual void toonBestandVoortgang(int32_t maximum, int32_t positie) = 0;
    virtual void toonTotaalVoortgang(int32_t maximum, int32_t positie) = 0;
    virtual void zetStopKnop(bool aan) = 0;
    // The job has ended (by itself, after a stop or after an error).
    virtual void herstelKlaar(bool foutOpgetreden, const QString& foutTekst) = 0;
};
