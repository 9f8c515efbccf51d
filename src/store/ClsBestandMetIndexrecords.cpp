#include "store/ClsBestandMetIndexrecords.h"

using namespace Qt::StringLiterals;

namespace NsIndexbestand {

bool isHeleVorm(uint64_t grootte, uint32_t recordlengte)
{
    return grootte == 0 || (grootte >= Headerlengte && (grootte - Headerlengte) % recordlengte == 0);
}

void herstelZijbestanden(const QString& bestandsnaam, const QString& alias, uint32_t recordlengte)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString oud = bestandsnaam + u"old"_s;
    if (diensten.bestaat(oud)) {
        // The earlier format moved the table aside under this name while it wrote the new
        // file and removed it after: it holds the last complete table when the write was
        // cut short. A write always puts down the header first, so a table file without
        // one is not the finished new file.
        const uint64_t lengte = diensten.grootte(bestandsnaam).value_or(0);
        const bool hoofdHeel = diensten.bestaat(bestandsnaam) && lengte >= Headerlengte
            && isHeleVorm(lengte, recordlengte);
        ZetBestandAttribuut(oud, ClsBestandbasis::AttribuutNormaal);
        if (hoofdHeel) {
            ClsLog::Instantie().Corrupt(alias + u": achtergebleven "_s + oud + u" verwijderd; "_s + bestandsnaam
                                        + u" is heel"_s);
            if (!VerwijderBestand(oud))
                ClsTabelFout::gooi(u"Bestand "_s + alias + u" niet geïnitialiseerd (old bestand niet verwijderd)."_s);
        } else {
            ClsLog::Instantie().Corrupt(alias + u": "_s + bestandsnaam + u" onvolledig; hersteld uit "_s + oud);
            ZetBestandAttribuut(bestandsnaam, ClsBestandbasis::AttribuutNormaal);
            const bool gelukt = ClsVeiligBestand::hernoemInPlaats(oud, bestandsnaam, diensten.bestaat(bestandsnaam));
            if (!gelukt)
                ClsTabelFout::gooi(u"Bestand "_s + alias + u" niet geïnitialiseerd (old bestand niet hernoemd)."_s);
        }
    }
}

void leesRecords(const QString& bestandsnaam, const QString& alias, void* doel, uint64_t aantal, uint32_t recordlengte)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.open(bestandsnaam, Openmodus::LezenDeelLezen, Linkregel::Weigeren);
    if (handle < 0)
        ClsTabelFout::gooi(BestandNietTeOpenenMelding(bestandsnaam, alias, PadZonderSlash(PadZonderSlash(bestandsnaam))));
    const auto bytes = static_cast<int64_t>(aantal * recordlengte);
    const bool gelukt = diensten.zoekPositie(handle, Headerlengte) && diensten.lees(handle, doel, bytes) == bytes;
    diensten.sluit(handle);
    if (!gelukt)
        ClsTabelFout::gooi(leesFoutMelding(alias));
}

QString leesFoutMelding(const QString& alias)
{
    return u"Lezen van indexrecords niet gelukt voor "_s + alias;
}

QString schrijfFoutMelding(const QString& alias)
{
    return u"Schrijven van indexrecords niet gelukt voor "_s + alias;
}

QString positieFoutMelding(const QString& alias)
{
    return u"Onjuiste indexpositie in: "_s + alias;
}

QString reeksFoutMelding()
{
    return u"Te verwijderen reeks in indexbestand onjuist"_s;
}

}
