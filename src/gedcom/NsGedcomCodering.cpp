/*
 * Turns text into the bytes of an export character set. Codeer picks the route: Windows-1252 and
 * UTF-8 go straight to a converter, UTF-16 is written unit by unit, and ANSEL and ASCII pass
 * through Windows-1252 and then a replacement table. Those tables are made once from the lists
 * below by maakBytetabel and applied by herschrijf. The byte-order mark is separate, from Bom.
 */
#include "gedcom/NsGedcomCodering.h"

#include "platform/NsTekstcodec.h"
#include "platform/NsWindows1252.h"

#include <QString>

#include <array>
#include <cstdint>

namespace {

struct Vervanging {
    // Needs a Windows-1252 byte from 0x80 up, as that byte decides its place in the table; a
    // character below that is passed over.
    char16_t teken;
    // Ends at the first zero byte and may be longer than one character. In the ANSEL list the
    // literals are split, as in "\xE1" "A", because a hex escape would otherwise take the letter A
    // as a further digit.
    const char* bytes;
};

// ASCII keeps the letter and drops its accent; characters without a letter become the
// nearest lookalike.
constexpr Vervanging AsciiTabel[] = {
    {u'€', "e"}, {u'Œ', "OE"}, {u'œ', "oe"}, {u'Ÿ', "Y"}, {u'¡', "i"}, {u'£', "L"},
    {u'©', "c"}, {u'®', "r"}, {u'°', "o"}, {u'±', " "}, {u'¿', " "},
    {u'À', "A"}, {u'Á', "A"}, {u'Â', "A"}, {u'Ã', "A"}, {u'Ä', "A"}, {u'Å', "A"},
    {u'Æ', "AE"}, {u'æ', "ae"}, {u'Ç', "C"}, {u'ç', "c"},
    {u'È', "E"}, {u'É', "E"}, {u'Ê', "E"}, {u'Ë', "E"},
    {u'Ì', "I"}, {u'Í', "I"}, {u'Î', "I"}, {u'Ï', "I"},
    {u'Ð', "D"}, {u'ð', "d"}, {u'Ñ', "N"}, {u'ñ', "n"},
    {u'Ò', "O"}, {u'Ó', "O"}, {u'Ô', "O"}, {u'Õ', "O"}, {u'Ö', "O"},
    // The digit, as the program has always written it.
    {u'Ø', "0"}, {u'ø', "0"},
    {u'Ù', "U"}, {u'Ú', "U"}, {u'Û', "U"}, {u'Ü', "U"}, {u'Ý', "Y"},
    {u'Þ', "P"}, {u'þ', "p"}, {u'ß', "sz"},
    {u'à', "a"}, {u'á', "a"}, {u'â', "a"}, {u'ã', "a"}, {u'ä', "a"}, {u'å', "a"},
    {u'è', "e"}, {u'é', "e"}, {u'ê', "e"}, {u'ë', "e"},
    {u'ì', "i"}, {u'í', "i"}, {u'î', "i"}, {u'ï', "i"},
    {u'ò', "o"}, {u'ó', "o"}, {u'ô', "o"}, {u'õ', "o"}, {u'ö', "o"},
    {u'ù', "u"}, {u'ú', "u"}, {u'û', "u"}, {u'ü', "u"}, {u'ý', "y"}, {u'ÿ', "y"},
};

// ANSEL writes a non-spacing diacritic before its base letter; C7 and C8 are the
// extension for ß and €.
constexpr Vervanging AnselTabel[] = {
    {u'À', "\xE1" "A"}, {u'È', "\xE1" "E"}, {u'Ì', "\xE1" "I"}, {u'Ò', "\xE1" "O"}, {u'Ù', "\xE1" "U"},
    {u'à', "\xE1" "a"}, {u'è', "\xE1" "e"}, {u'ì', "\xE1" "i"}, {u'ò', "\xE1" "o"}, {u'ù', "\xE1" "u"},
    {u'Á', "\xE2" "A"}, {u'É', "\xE2" "E"}, {u'Í', "\xE2" "I"}, {u'Ó', "\xE2" "O"}, {u'Ú', "\xE2" "U"},
    {u'Ý', "\xE2" "Y"}, {u'á', "\xE2" "a"}, {u'é', "\xE2" "e"}, {u'í', "\xE2" "i"}, {u'ó', "\xE2" "o"},
    {u'ú', "\xE2" "u"}, {u'ý', "\xE2" "y"},
    {u'Â', "\xE3" "A"}, {u'Ê', "\xE3" "E"}, {u'Î', "\xE3" "I"}, {u'Ô', "\xE3" "O"}, {u'Û', "\xE3" "U"},
    {u'â', "\xE3" "a"}, {u'ê', "\xE3" "e"}, {u'î', "\xE3" "i"}, {u'ô', "\xE3" "o"}, {u'û', "\xE3" "u"},
    {u'Ã', "\xE4" "A"}, {u'Ñ', "\xE4" "N"}, {u'Õ', "\xE4" "O"},
    {u'ã', "\xE4" "a"}, {u'ñ', "\xE4" "n"}, {u'õ', "\xE4" "o"},
    {u'Ä', "\xE8" "A"}, {u'Ë', "\xE8" "E"}, {u'Ï', "\xE8" "I"}, {u'Ö', "\xE8" "O"}, {u'Ü', "\xE8" "U"},
    {u'Ÿ', "\xE8" "Y"}, {u'ä', "\xE8" "a"}, {u'ë', "\xE8" "e"}, {u'ï', "\xE8" "i"}, {u'ö', "\xE8" "o"},
    {u'ü', "\xE8" "u"}, {u'ÿ', "\xE8" "y"},
    {u'Å', "\xEA" "A"}, {u'å', "\xEA" "a"},
    {u'Ç', "\xF0" "C"}, {u'ç', "\xF0" "c"},
    {u'Ø', "\xA2"}, {u'ø', "\xB2"}, {u'Ð', "\xA3"}, {u'ð', "\xBA"}, {u'Þ', "\xA4"}, {u'þ', "\xB4"},
    {u'Æ', "\xA5"}, {u'æ', "\xB5"}, {u'Œ', "\xA6"}, {u'œ', "\xB6"},
    {u'®', "\xAA"}, {u'±', "\xAB"}, {u'£', "\xB9"}, {u'°', "\xC0"}, {u'©', "\xC3"}, {u'¿', "\xC5"},
    {u'¡', "\xC6"}, {u'ß', "\xC7"}, {u'€', "\xC8"},
};

// The bytes ANSEL gives a character of its own (with the extension's C7 and C8): an
// unlisted Windows-1252 byte there would be read as that other character ("²" as "ø") or,
// from E0 up, as a diacritic on the next letter.
bool isAnselTeken(uint8_t byte)
{
    // Bytes in the gaps, such as 0xBB ("»" in Windows-1252), have no ANSEL meaning and so go out
    // unchanged.
    return (byte >= 0xA1 && byte <= 0xAE) || (byte >= 0xB0 && byte <= 0xBA) || byte == 0xBC || byte == 0xBD
        || (byte >= 0xC0 && byte <= 0xC8) || byte == 0xCF || (byte >= 0xE0 && byte <= 0xFE);
}

// The replacement of each Windows-1252 byte from 0x80 up; null where the byte stays.
using Bytetabel = std::array<const char*, 128>;

// Fills the listed characters first and then, if bezet is given, puts "?" at the remaining bytes
// it claims. Without bezet, unlisted bytes stay null and are copied as they are.
template <std::size_t N>
Bytetabel maakBytetabel(const Vervanging (&lijst)[N], bool (*bezet)(uint8_t) = nullptr)
{
    Bytetabel tabel{};
    for (const Vervanging& v : lijst) {
        // The list is keyed by character, the table by byte: '€' becomes 0x80 and takes slot 0,
        // 'ÿ' becomes 0xFF and takes slot 127.
        const QByteArray b = NsWindows1252::vanUtf16(QStringView(&v.teken, 1));
        const auto byte = static_cast<uint8_t>(b.at(0));
        if (byte >= 0x80)
            tabel[byte - 0x80] = v.bytes;
    }
    // The counter is an int because a uint8_t would wrap from 0xFF to 0 and never end the loop.
    // Slots already filled are left alone: 'ã' is byte 0xE3, which ANSEL uses as a diacritic, yet
    // it has its own replacement.
    for (int byte = 0x80; bezet && byte <= 0xFF; ++byte) {
        if (!tabel[byte - 0x80] && bezet(static_cast<uint8_t>(byte)))
            tabel[byte - 0x80] = "?";
    }
    return tabel;
}

QByteArray herschrijf(QStringView tekst, const Bytetabel& tabel)
{
    const QByteArray ansi = NsWindows1252::vanUtf16(tekst);
    QByteArray uit;
    // Room for some growth, as a replacement can be two bytes; append still enlarges the buffer
    // when this is too little.
    uit.reserve(ansi.size() + ansi.size() / 8);
    for (const char c : ansi) {
        // char may be signed, so without the cast a byte such as 0xE9 could be negative and fail
        // the test against 0x80. In ANSEL that byte, 'é', uses slot 105 and becomes E2 65.
        const auto byte = static_cast<uint8_t>(c);
        const char* vervanging = byte >= 0x80 ? tabel[byte - 0x80] : nullptr;
        if (vervanging)
            uit.append(vervanging);
        else
            uit.append(c);
    }
    return uit;
}

// Works per code unit, so a surrogate pair is written as its two units in their own order; only
// the bytes within a unit depend on grootEinde.
QByteArray utf16(QStringView tekst, bool grootEinde)
{
    QByteArray uit;
    uit.reserve(tekst.size() * 2);
    for (const QChar c : tekst) {
        const char16_t eenheid = c.unicode() == 0xFEFF ? char16_t(0x2060) : c.unicode();
        const char hoog = static_cast<char>(eenheid >> 8);
        const char laag = static_cast<char>(eenheid & 0xFF);
        // 'é' (U+00E9) gives 00 E9 with the high byte first and E9 00 with the low byte first.
        if (grootEinde) {
            uit.append(hoog);
            uit.append(laag);
        } else {
            uit.append(laag);
            uit.append(hoog);
        }
    }
    return uit;
}

}

namespace NsGedcomCodering {

QByteArray Codeer(QStringView tekst, int karakterset)
{
    switch (karakterset) {
    case Ansi:
        return NsWindows1252::vanUtf16(tekst);
    // Both UTF-8 codes give the same bytes here; they differ only in what Bom returns.
    case Utf8MetBom:
    case Utf8:
        return NsTekstcodec::naarUtf8(tekst);
    case Utf16BE:
        return utf16(tekst, true);
    case Utf16LE:
        return utf16(tekst, false);
    case Ansel: {
        // Built at the first ANSEL call and shared by later ones, so the list is converted only
        // once.
        static const Bytetabel tabel = maakBytetabel(AnselTabel, isAnselTeken);
        return herschrijf(tekst, tabel);
    }
    // Takes Ascii and any unknown code. No bezet is passed, so a character missing from the list,
    // such as "§", keeps its byte 0xA7 and the output is then not pure ASCII.
    default: {
        static const Bytetabel tabel = maakBytetabel(AsciiTabel);
        return herschrijf(tekst, tabel);
    }
    }
}

// Each mark is U+FEFF in the encoding concerned. It has to be asked for here, because Codeer
// rewrites a U+FEFF in UTF-16 text to U+2060.
QByteArray Bom(int karakterset)
{
    switch (karakterset) {
    case Utf8MetBom:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case Utf16BE:
        return QByteArrayLiteral("\xFE\xFF");
    case Utf16LE:
        return QByteArrayLiteral("\xFF\xFE");
    default:
        return {};
    }
}

}
