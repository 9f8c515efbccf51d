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
    // A take that fails on the disk leaves no empty folder of its own behind; one that was
    // there, or holds anything, stays.
    const bool eigenMap = diensten.bestaatZeker(werkmap) == std::optional<bool>(false);
    const auto mislukt = [&] {
        if (eigenMap)
            diensten.verwijderLegeMap(werkmap);
        return Werkmapslot::Schijffout;
    };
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
    return ClsStamboomslot::IsGenomen(werkmap) ? Werkmapslot::InGebruik : mislukt();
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

bool VerwijderWerkmapOnderSlot(const QString& werkmap)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.isMap(werkmap))
        return true;
    if (!werkmap.contains(QString::fromUtf16(Werkmapmarkering)))
        return false;
    ClsStamboomslot slot;
    if (!slot.neem(werkmap))
        return !diensten.isMap(werkmap);   // held, or gone with a session's close meanwhile
    LeegWerkmapBuitenSlot(werkmap);
    VerwijderBestandenUitMap(werkmap, false, {});
    return !diensten.isMap(werkmap);
}
