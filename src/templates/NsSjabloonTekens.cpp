#include "templates/NsSjabloonTekens.h"

#include <QChar>

namespace NsSjabloonTekens {

bool IsWoordteken(char16_t c)
{
    if (c == u'_')
        return true;
    const unsigned laag = c % 256u;
    if (laag >= 0xC0 && laag <= 0xFE)
        return true;
    return QChar(c).isLetterOrNumber();
}

}
