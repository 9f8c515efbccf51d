#pragma once
// The template token table: every token name with its number. The names in the table
// are those the person window's controls and the selection rules use so far; the template
// language adds the rest of its tokens to the same table.

#include <QString>
#include <cstdint>

class ClsSjabloonTokens {
public:
    // The token id of the name; when the name is no token, that of the name without its
    // last character (a second control "_BAPTDATE2" acts as "_BAPTDATE"); else 0.
    static int32_t TokenVanNaam(const QString& naam);
    // The id of exactly this name, 0 when it is no token.
    static int32_t Token(const QString& naam);
};
