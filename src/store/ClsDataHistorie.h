#pragma once
// One time-stamped entry about a record of the open tree, in memory only.

#include "dates/ClsDatumEnTijd.h"

#include <QString>
#include <cstdint>

struct ClsDataHistorie {
    uint32_t RecordId = 0;
    int32_t Soort = 0;           // 1: about a person
    ClsDatumEnTijd Tijdstip;     // the empty date with the time of day it was made
    QString Tekst1;
    int32_t Getal = 0;
    QString Tekst2;

    ClsDataHistorie() = default;
    ClsDataHistorie(uint32_t recordId, int32_t soort, const QString& tekst1, int32_t getal, const QString& tekst2)
        : RecordId(recordId), Soort(soort), Tekst1(tekst1), Getal(getal), Tekst2(tekst2)
    {
    }

    QString TijdstipTekst() const { return Tijdstip.AlsTekst(); }
};

// By RecordId (unsigned), then Soort (signed), then Tekst1 ignoring case.
struct ClsDataHistorieVergelijkId {
    bool operator()(const ClsDataHistorie& a, const ClsDataHistorie& b) const;
};
