#include "app/tabs/ClsStatusbalkTeksten.h"

#include "app/ClsHoofdvensterToegang.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace {

QString stempel(ClsDatum datum, ClsTijd tijd)
{
    QString t = datum.AlsTekst();
    if (tijd.waarde() != 0)
        t += u' ' + tijd.Tekst(1);
    return t;
}

} // namespace

std::array<QString, ClsStatusbalkTeksten::AantalPanelen> ClsStatusbalkTeksten::Panelen(const ClsPersoonRecord& p)
{
    std::array<QString, AantalPanelen> panelen;
    if (p.Id == 0)
        return panelen;
    panelen[2] = Vertaal(u"Intern#"_s) + u": "_s + QString::number(p.Id);
    if (!p.DatumRecordGemaakt.isLeeg()) {
        QString t = stempel(p.DatumRecordGemaakt, p.TijdstipRecordGemaakt);
        if (p.RecordGemaaktDoor == 2)
            t += u' ' + u" (GEDCOM)"_s;
        panelen[0] = Vertaal(u"Toegevoegd"_s) + u' ' + t;
    }
    if (!p.DatumRecordAangepast.isLeeg())
        panelen[1] = Vertaal(u"Gewijzigd"_s) + u' ' + stempel(p.DatumRecordAangepast, p.TijdstipRecordAangepast);
    return panelen;
}

int ClsStatusbalkTeksten::OnlineAfbeelding(bool heeftOnlineMatches, int onlineStatus)
{
    if (heeftOnlineMatches)
        return 10;
    return onlineStatus == 0 ? 12 : -1;
}

void ClsStatusbalkTeksten::StatusbalkTonen(ClsHoofdvensterToegang& venster, const ClsPersoonRecord& persoon)
{
    const auto panelen = Panelen(persoon);
    for (int i = 0; i < AantalPanelen; ++i)
        venster.ZetStatustekst(i, panelen[size_t(i)]);
}
