#pragma once
// The text changes of the output filters and of the numbering: initials, part of a text,
// tidied white space, a safe file name, Roman numerals with a generation letter.

#include <QString>
#include <cstdint>

// "Pieter Jan" gives "P.J."; a text of one character, or with ".,!?;:" before its last
// character, stays as it is.
QString MaakInitialen(const QString& tekst);
// Characters begin to eind (from 1); a position below 1 counts from the end.
QString DeelVanTekst(const QString& tekst, int32_t begin, int32_t eind);
// White space trimmed and each run of it made one space; none before ".,!?;:".
QString NormaliseerSpaties(const QString& tekst);
// Accents folded, letters lowered, everything but 0-9, a-z, "." and "-" made "_".
QString MaakPadnaam(const QString& tekst);
// Numbers above this are written in digits by RomeinsCijfer.
constexpr int32_t MaximaleRomeinseWaarde = 100000;
// The numeral of n; unless alleenRomeins or enkelePersoon, followed by the separator and
// the letters of s (1 "a", 26 "z", 27 "aa"). Both 0: empty.
QString RomeinsCijfer(int32_t n, int32_t s, const QString& scheiding, bool alleenRomeins, bool enkelePersoon);
