/*
 * Converts between 32-bit integers and text. Reading takes an optional sign, an optional
 * hexadecimal prefix and then digits up to the very end; anything else, blanks included, gives the
 * caller's fout. Both writing functions use one digit writer that fills a small stack buffer from
 * its end.
 */
#include "util/NsGetal.h"

#include <algorithm>

int32_t NsGetal::LeesGeheelGetal(QStringView tekst, int32_t fout)
{
    qsizetype i = 0;
    bool negatief = false;
    if (i < tekst.size() && (tekst[i] == u'-' || tekst[i] == u'+')) {
        negatief = tekst[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < tekst.size() && tekst[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < tekst.size() && tekst[i] == u'0' && (tekst[i + 1] == u'x' || tekst[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // A sign or prefix without a digit is no number, so "-", "$" and "0x" end here, as does the
    // empty text.
    if (i >= tekst.size())
        return fout;
    // 64 bits hold every 32-bit value with room to spot an overflow.
    uint64_t waarde = 0;
    for (; i < tekst.size(); ++i) {
        const char16_t c = tekst[i].unicode();
        uint32_t cijfer = 0;
        if (c >= u'0' && c <= u'9')
            cijfer = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            cijfer = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            cijfer = c - u'A' + 10;
        else
            return fout;
        waarde = waarde * (hex ? 16u : 10u) + cijfer;
        // Checked after every digit, so the value never grows far enough to overflow 64 bits,
        // however long the text is. The decimal limit is one above the largest positive number, to
        // let the smallest negative one through.
        if (waarde > (hex ? 0xFFFFFFFFull : 0x80000000ull))
            return fout;
    }
    if (hex) {
        // Hexadecimal digits are taken as a bit pattern: "$FFFFFFFF" gives -1, and so does "-$1".
        const uint32_t bits = static_cast<uint32_t>(waarde);
        return static_cast<int32_t>(negatief ? 0u - bits : bits);
    }
    // 2147483648 is valid only with a minus sign.
    if (!negatief && waarde > 0x7FFFFFFFull)
        return fout;
    return negatief ? static_cast<int32_t>(0u - static_cast<uint32_t>(waarde)) : static_cast<int32_t>(waarde);
}

namespace {

// The number's text, written backwards from eind; its first character.
char16_t* schrijfCijfers(char16_t* eind, int32_t getal)
{
    char16_t* p = eind;
    // Through the unsigned magnitude, so that the smallest number has its text too.
    uint32_t rest = getal < 0 ? 0u - static_cast<uint32_t>(getal) : static_cast<uint32_t>(getal);
    // The body runs at least once, so that zero gets its "0".
    do {
        *--p = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (getal < 0)
        *--p = u'-';
    return p;
}

} // namespace

QString NsGetal::GetalTekst(int32_t getal)
{
    // The longest text, "-2147483648", takes eleven places.
    char16_t tekens[12];
    const char16_t* p = schrijfCijfers(tekens + 12, getal);
    return QString(reinterpret_cast<const QChar*>(p), tekens + 12 - p);
}

void NsGetal::ZetGetalTekst(QString& doel, int32_t getal)
{
    char16_t tekens[12];
    char16_t* const eind = tekens + 12;
    const char16_t* p = schrijfCijfers(eind, getal);
    const qsizetype lengte = eind - p;
    // An equal text is left untouched, which spares a shared string its own copy.
    if (doel.size() == lengte && std::equal(p, static_cast<const char16_t*>(eind), reinterpret_cast<const char16_t*>(doel.constData())))
        return;
    doel.resize(lengte);
    std::copy(p, static_cast<const char16_t*>(eind), reinterpret_cast<char16_t*>(doel.data()));
}
