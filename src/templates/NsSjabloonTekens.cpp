/*
 * Tests the low byte first, so U+00D7 counts though Qt sees no letter.
 */
#include "templates/NsSjabloonTekens.h"

#include <QChar>

namespace NsSjabloonTekens {

bool IsWoordtekenBuitenAscii(char16_t c)
{
    const unsigned laag = c % 256u;
    if (laag >= 0xC0 && laag <= 0xFE)
        return true;
    return QChar(c).isLetterOrNumber();
}

}
