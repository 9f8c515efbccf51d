#pragma once
// The degree of relationship that the group-composition dialog keeps in layout section
// "GroupSelection" key "RelationshipGenerations", from the text of its field "Graad". The
// dialog reads the field when it closes, whatever closed it, so a bad text must not stop
// the rest of the section from being written: it keeps the degree held before.

#include <QString>
#include <cstdint>

// Digits only (a 32-bit number): that number, 0 read as 1. Anything else, the empty text
// included: vorige (1 when vorige is below 1).
int32_t RelatiegraadUitTekst(const QString& tekst, int32_t vorige);
