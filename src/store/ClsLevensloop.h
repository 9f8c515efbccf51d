#pragma once
// One line of the chronology of the people around a person: a birth, a death or a partner
// relation, with the shown person's age at that moment. A plain value.

#include "dates/ClsDatum.h"

#include <QString>
#include <cstdint>

struct ClsLevensloop {
    // Above every link role, so that a line without one comes after the lines with one.
    static constexpr int32_t GeenRol = 1000;

    uint32_t PersoonId = 0;      // the person of the line; a double click goes there
    ClsDatum Datum;
    int32_t Volgorde = 0;        // birth time in a birth line, plus one in a death line
    uint32_t RelatieId = 0;      // the relation of a relation line
    int32_t KoppelingRol = GeenRol;
    QString LeeftijdTekst;
    QString Omschrijving;        // the kinship description of the line's person
    QString Naam;                // call name, or the first name when there is none
    QString Gebeurtenis;
    int64_t Extra = 0;
    uint8_t Graad = 0;           // the picture shown in front of the line
    uint8_t Markering = 0;
};

// The chronology order: date, then Volgorde, RelatieId and KoppelingRol, smaller first.
bool LevensloopVergelijk(const ClsLevensloop& a, const ClsLevensloop& b);
