#include "store/NsStamboombestand.h"

#include "platform/ClsBestandsdiensten.h"
#include "store/ClsPersoonRecord.h"

using namespace Qt::StringLiterals;

namespace NsStamboombestand {

bool bestandOntbreekt(const QString& stamboompad)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    return !diensten.bestaat(stamboompad) || diensten.isMap(stamboompad);
}

QString onlineMatchKleur(const ClsPersoonRecord& persoon, int32_t onlineMatchTelling)
{
    // The first lacks the "#"; the person line never asks for a person without id.
    if (persoon.Id == 0)
        return u"FFFFFF"_s;
    if (onlineMatchTelling != 0)
        return u"#C0DCC0"_s;
    return persoon.MyHeritageMatches != 0 ? u"#00CF00"_s : u"#C0DCC0"_s;
}

} // namespace NsStamboombestand
