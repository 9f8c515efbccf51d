#pragma once
// One run of a report template and its outcome. The report window fills it before the run,
// the report thread writes the state and the output fields while it runs, the end handler
// reads them once the thread has ended. The cancel request is the one field both sides
// touch during a run.

#include "store/ClsPersoonRecord.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

class QObject;

struct RapportParameters {
    // Status values.
    static constexpr int32_t Geslaagd = 0;
    static constexpr int32_t Afgebroken = 1;
    static constexpr int32_t Bezig = 2;
    static constexpr int32_t Mislukt = 3;
    static constexpr int32_t Gestart = 4;
    static constexpr int32_t Geweigerd = 5;
    static constexpr int32_t Voorbereid = 6;

    QObject* Eigenaar = nullptr;
    bool ZonderGebruikersbibliotheken = false;
    // The persons of the report, the first the one it starts from; copies the job owns.
    std::vector<ClsPersoonRecord> Personen;
    QString Uitvoertekst;
    std::atomic<int32_t> Status{Voorbereid};
    std::atomic<bool> AfbreekVerzoek{false};
    // -1 not decided; 1 the numbered job folder is used and temporary; 0 the template
    // declared its own output folder, which stays.
    int32_t MapModus = -1;
    QString Uitvoernaam = QStringLiteral("KestrumTmp");
    // Ends in "/": at preparation the numbered job folder made for this run.
    QString Uitvoermap;
    QString Uitvoerformaat;
    QString Sjabloonbestand;
    QString Pakketbibliotheek;
    // Why a run failed or was refused, in words for the user (empty for a run that
    // succeeded or was cancelled); written by the thread before its last state.
    QString Reden;
    // What the run removed of what earlier runs of its template had put in its folders (the
    // pages of persons it no longer publishes), in words for the user; empty for nothing.
    QString Opruimverslag;

    // The result file: folder and name when the name has an extension, else empty.
    QString Resultaatpad() const;
};
