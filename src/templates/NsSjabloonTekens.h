#pragma once
// Character classes of the template language, fixed so that a template reads the same on
// every system.

namespace NsSjabloonTekens {

// Space, tab, line feed, vertical tab, form feed, carriage return, and the Unicode spaces
// (next line, no-break space, ogham space, the spaces U+2000 to U+200A, the line and
// paragraph separators, the narrow no-break space, the medium mathematical space and the
// ideographic space).
constexpr bool IsWitruimte(char16_t c)
{
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F
        || c == 0x205F || c == 0x3000;
}

bool IsWoordtekenBuitenAscii(char16_t c);

// Letters and digits, "_", and every code whose low byte lies in 0xC0..0xFE.
inline bool IsWoordteken(char16_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    return IsWoordtekenBuitenAscii(c);
}

}
