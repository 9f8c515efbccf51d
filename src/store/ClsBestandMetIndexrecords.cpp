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

Recordlezer::Recordlezer(const QString& bestandsnaam, const QString& alias) : m_alias(alias)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    m_handle = ClsBestandbasis::openLezen(bestandsnaam, alias);
    if (m_handle < 0)
        ClsTabelFout::gooi(BestandNietTeOpenenMelding(bestandsnaam, alias, PadZonderSlash(PadZonderSlash(bestandsnaam))));
    if (!diensten.zoekPositie(m_handle, Headerlengte)) {
        diensten.sluit(m_handle);
        ClsTabelFout::gooi(leesFoutMelding(alias));
    }
}

Recordlezer::~Recordlezer()
{
    Bestandsdiensten().sluit(m_handle);
}

void Recordlezer::lees(void* doel, uint64_t bytes)
{
    if (Bestandsdiensten().lees(m_handle, doel, static_cast<int64_t>(bytes)) != static_cast<int64_t>(bytes))
        ClsTabelFout::gooi(leesFoutMelding(m_alias));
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
