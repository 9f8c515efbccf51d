#pragma once
// Text files in the encodings the program meets: 8-bit text in the system's code page,
// UTF-8 with or without byte-order mark and UTF-16 in either byte order, each read into one
// UTF-16 text. UTF-32 is recognised and refused.
//
// Errors are raised as std::runtime_error with a Dutch message (UTF-8 in what()).

#include <QByteArrayView>
#include <QString>
#include <cstdint>

// Callers compare with these numbers; 0 and 1 are not used.
enum class TekstCodering : int32_t {
    Onleesbaar = -1,            // the file cannot be opened
    Ansi = 2,                   // 8-bit text; also every file shorter than four bytes
    Utf8MetBom = 3,
    Utf8ZonderBom = 4,          // every byte sequence valid UTF-8; plain ASCII falls here
    Utf16BigEndian = 5,
    Utf16LittleEndian = 6,
    Utf32BigEndian = 7,
    Utf32LittleEndian = 8,
};

inline constexpr uint32_t CodepaginaAnsi = 0;
inline constexpr uint32_t CodepaginaUtf8 = 65001;

// Larger files are refused as too large before anything is read.
inline constexpr uint64_t MaximaleTekstbestandsgrootte = 512ull * 1024 * 1024;

// Opens the file without sharing: -1 when it cannot be opened (also while someone else has
// it open). The marks are tested first, then the whole file as UTF-8.
TekstCodering BepaalTekstcodering(const QString& pad);

// The whole file as UTF-16, with every U+FEFF in it (a mark or a zero-width no-break space
// inside the text) turned into U+2060. A null text when the file does not exist (lengte and
// codering untouched), when it cannot be opened (codering -1) and when it holds no text
// (lengte 0). A UTF-16 file of odd length loses its last byte; invalid UTF-8 becomes U+FFFD.
QString LeesTekstbestand(const QString& pad, uint32_t& lengte, TekstCodering& codering);

// Reads the whole file from the handle's start and runs the UTF-8 automaton over it. A
// file that ends inside a sequence counts as valid.
bool IsGeldigUtf8(const QString& pad, int handle);

// States: 0 between characters (accepting), 1 rejected (final), 2 to 8 inside a sequence.
// Runs from toestand over the bytes, stops as soon as it rejects, and gives the state
// reached (also left in toestand).
int Utf8Automaat(int& toestand, QByteArrayView bytes);

constexpr char16_t WisselBytes16(char16_t eenheid)
{
    return static_cast<char16_t>((eenheid >> 8) | (eenheid << 8));
}
