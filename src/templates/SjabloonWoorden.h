#pragma once
// The Dutch words that the template messages are built from.

#include <QString>
#include <cstdint>

QString NummerWoord(int64_t n);           // "één" .. "acht" for 1 to 8, else ""
QString RangtelwoordWoord(int64_t n);     // "eerste" .. "zesde" for 1 to 6, else ""
QString ParameterTypeNaam(int32_t type);  // "token" .. "nummer of token" for 0 to 5, else "onbekend"
QString TokenSoortNaam(int32_t soort);    // the names of the token kinds; "" for others
