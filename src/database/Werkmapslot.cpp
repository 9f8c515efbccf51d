#include "database/Werkmapslot.h"

#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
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

void LeegWerkmapBuitenSlot(const QString& werkmap)
{
    WandelDoorMap(werkmap, Bestandsattribuut::Normaal);
    const QString slot = QString::fromUtf16(Slotbestandsnaam);
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(werkmap, u"*"_s)) {
        if (item.naam == u"."_s || item.naam == u".."_s || item.naam == slot)
            continue;
        const QString pad = werkmap + u'/' + item.naam;
        if (item.isMap && !item.isSymbolischeLink)
            VerwijderBestandenUitMap(pad, false, {});
        else
            VerwijderBestand(pad);
    }
}
