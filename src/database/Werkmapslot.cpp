#include "database/Werkmapslot.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/ClsLog.h"

using namespace Qt::StringLiterals;

Werkmapslot MaakWerkmapEnNeemSlot(ClsStamboomslot& slot, const QString& werkmap, int& fout)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    fout = 0;
    for (int poging = 0; poging < 10; ++poging) {
        if (!diensten.maakMap(werkmap)) {
            fout = diensten.laatsteFout();
            ClsLog::Instantie().Fout(u"Werkmap "_s + werkmap + u": kan niet gemaakt worden: "_s + diensten.foutTekst(fout));
            return Werkmapslot::Schijffout;
        }
        if (slot.neem(werkmap))
            return Werkmapslot::Genomen;
        fout = diensten.laatsteFout();
        if (diensten.isMap(werkmap))
            break;
    }
    return ClsStamboomslot::IsGenomen(werkmap) ? Werkmapslot::InGebruik : Werkmapslot::Schijffout;
}
