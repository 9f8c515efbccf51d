#include "gedcom/NsAnsel.h"

#include <array>

namespace {

struct Paar {
    char16_t letter;
    char16_t resultaat;
};

struct Diacriticum {
    char16_t code;
    std::initializer_list<Paar> paren;
};

// The joining diacritics and the letters Windows-1252 has a precomposed form of.
const Diacriticum Samenvoegingen[] = {
    {0xE1, {{u'A', u'À'}, {u'E', u'È'}, {u'I', u'Ì'}, {u'O', u'Ò'}, {u'U', u'Ù'},
            {u'a', u'à'}, {u'e', u'è'}, {u'i', u'ì'}, {u'o', u'ò'}, {u'u', u'ù'}}},
    {0xE2, {{u'A', u'Á'}, {u'E', u'É'}, {u'I', u'Í'}, {u'O', u'Ó'}, {u'U', u'Ú'}, {u'Y', u'Ý'},
            {u'a', u'á'}, {u'e', u'é'}, {u'i', u'í'}, {u'o', u'ó'}, {u'u', u'ú'}, {u'y', u'ý'}}},
    {0xE3, {{u'A', u'Â'}, {u'E', u'Ê'}, {u'I', u'Î'}, {u'O', u'Ô'}, {u'U', u'Û'},
            {u'a', u'â'}, {u'e', u'ê'}, {u'i', u'î'}, {u'o', u'ô'}, {u'u', u'û'}}},
    {0xE4, {{u'A', u'Ã'}, {u'N', u'Ñ'}, {u'O', u'Õ'}, {u'a', u'ã'}, {u'n', u'ñ'}, {u'o', u'õ'}}},
    {0xE8, {{u'A', u'Ä'}, {u'E', u'Ë'}, {u'I', u'Ï'}, {u'O', u'Ö'}, {u'U', u'Ü'}, {u'Y', u'Ÿ'},
            {u'a', u'ä'}, {u'e', u'ë'}, {u'i', u'ï'}, {u'o', u'ö'}, {u'u', u'ü'}, {u'y', u'ÿ'}}},
    {0xEA, {{u'A', u'Å'}, {u'a', u'å'}}},
    {0xF0, {{u'C', u'Ç'}, {u'c', u'ç'}}},
};

// The spacing characters. Those without a Windows-1252 form (Ł, ł, đ, ı and the
// transliteration marks) still become their own character rather than the unrelated
// Latin-1 character of the same number.
constexpr std::pair<char16_t, char16_t> Tekens[] = {
    {0xA1, u'Ł'}, {0xA2, u'Ø'}, {0xA3, u'Ð'}, {0xA4, u'Þ'}, {0xA5, u'Æ'}, {0xA6, u'Œ'},
    {0xA7, u'ʹ'}, {0xA8, u'·'}, {0xA9, u'♭'}, {0xAA, u'®'}, {0xAB, u'±'}, {0xAC, u'Ơ'},
    {0xAD, u'Ư'}, {0xAE, u'ʼ'}, {0xB0, u'ʻ'}, {0xB1, u'ł'}, {0xB2, u'ø'}, {0xB3, u'đ'},
    {0xB4, u'þ'}, {0xB5, u'æ'}, {0xB6, u'œ'}, {0xB7, u'ʺ'}, {0xB8, u'ı'}, {0xB9, u'£'},
    {0xBA, u'ð'}, {0xBC, u'ơ'}, {0xBD, u'ư'}, {0xC0, u'°'}, {0xC1, u'ℓ'}, {0xC2, u'℗'},
    {0xC3, u'©'}, {0xC4, u'♯'}, {0xC5, u'¿'}, {0xC6, u'¡'}, {0xC7, u'ß'}, {0xC8, u'€'},
    {0xCF, u'ß'},
};

constexpr char16_t EersteDiacriticum = 0xE0;
constexpr char16_t LaatsteDiacriticum = 0xFE;

// What to do with each code unit from 0xA0 to 0xFF: 0 keep it; a character to write in
// its place; Verwijder for a diacritic; or an index into Samenvoegingen plus Samenvoegen.
constexpr char16_t Verwijder = 0xFFFF;
constexpr char16_t Samenvoegen = 0xFF00;

struct Tabellen {
    std::array<char16_t, 0x60> actie{};
    // Per joining diacritic, the result for each ASCII letter; 0 for none.
    std::array<std::array<char16_t, 128>, std::size(Samenvoegingen)> paren{};

    Tabellen()
    {
        for (char16_t c = EersteDiacriticum; c <= LaatsteDiacriticum; ++c)
            actie[c - 0xA0] = Verwijder;
        for (const auto& [code, teken] : Tekens)
            actie[code - 0xA0] = teken;
        for (std::size_t d = 0; d < std::size(Samenvoegingen); ++d) {
            actie[Samenvoegingen[d].code - 0xA0] = char16_t(Samenvoegen + d);
            for (const Paar& p : Samenvoegingen[d].paren)
                paren[d][p.letter] = p.resultaat;
        }
    }
};

const Tabellen& tabellen()
{
    static const Tabellen t;
    return t;
}

}

namespace NsAnsel {

void ConvertAnselToAnsi(QString& tekst)
{
    const Tabellen& t = tabellen();
    char16_t* p = reinterpret_cast<char16_t*>(tekst.data());
    const qsizetype n = tekst.size();
    qsizetype j = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        const char16_t actie = c >= 0xA0 && c <= 0xFF ? t.actie[c - 0xA0] : 0;
        if (actie == 0) {
            p[j++] = c;
        } else if (actie == Verwijder) {
            continue;
        } else if (actie >= Samenvoegen) {
            // A pair that is not listed loses only its diacritic: the unit after it is
            // read as usual, so no letter, blank or line end is lost.
            const char16_t volgende = i + 1 < n ? p[i + 1] : 0;
            const char16_t samen = volgende < 128 ? t.paren[actie - Samenvoegen][volgende] : 0;
            if (samen != 0) {
                p[j++] = samen;
                ++i;
            }
        } else {
            p[j++] = actie;
        }
    }
    tekst.truncate(j);
}

}
