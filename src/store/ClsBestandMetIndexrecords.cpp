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
    // A size or check that fails is no incomplete file: the old copy would be put over a
    // table that may be whole. Both raise with their cause.
    if (ClsBestandbasis::isAanwezig(oud, alias)) {
        // The earlier format moved the table aside under this name while it wrote the new
        // file and removed it after: it holds the last complete table when the write was
        // cut short. A write always puts down the header first, so a table file without
        // one is not the finished new file.
        const bool hoofdDaar = ClsBestandbasis::isAanwezig(bestandsnaam, alias);
        const uint64_t lengte = hoofdDaar ? ClsBestandbasis::grootteVan(bestandsnaam, alias) : 0;
        const bool hoofdHeel = hoofdDaar && lengte >= Headerlengte && isHeleVorm(lengte, recordlengte);
        ZetBestandAttribuut(oud, ClsBestandbasis::AttribuutNormaal);
        if (hoofdHeel) {
            ClsLog::Instantie().Corrupt(alias + u": achtergebleven "_s + oud + u" verwijderd; "_s + bestandsnaam
                                        + u" is heel"_s);
            if (!VerwijderBestand(oud)) {
                const int fout = diensten.laatsteFout();
                ClsTabelFout::gooi(u"Bestand "_s + alias + u" niet geïnitialiseerd (old bestand niet verwijderd: "_s
                                       + SchrijffoutOorzaak(fout, MapVanSysteempad(bestandsnaam)) + u")."_s,
                                   fout);
            }
        } else {
            ClsLog::Instantie().Corrupt(alias + u": "_s + bestandsnaam + u" onvolledig; hersteld uit "_s + oud);
            ZetBestandAttribuut(bestandsnaam, ClsBestandbasis::AttribuutNormaal);
            const bool gelukt = ClsVeiligBestand::hernoemInPlaats(oud, bestandsnaam, hoofdDaar);
            if (!gelukt) {
                const int fout = diensten.laatsteFout();
                ClsTabelFout::gooi(u"Bestand "_s + alias + u" niet geïnitialiseerd (old bestand niet hernoemd: "_s
                                       + SchrijffoutOorzaak(fout, MapVanSysteempad(bestandsnaam)) + u")."_s,
                                   fout);
            }
        }
    }
}

Recordlezer::Recordlezer(const QString& bestandsnaam, const QString& alias) : m_alias(alias)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    m_handle = ClsBestandbasis::openLezen(bestandsnaam, alias);
    if (m_handle < 0) {
        const int fout = diensten.laatsteFout();
        ClsTabelFout::gooi(BestandNietTeOpenenMelding(bestandsnaam, alias, MapVanSysteempad(bestandsnaam), fout), fout);
    }
    if (!diensten.zoekPositie(m_handle, Headerlengte)) {
        const int fout = diensten.laatsteFout();
        diensten.sluit(m_handle);
        ClsTabelFout::gooi(leesFoutMelding(alias), fout);
    }
}

Recordlezer::~Recordlezer()
{
    Bestandsdiensten().sluit(m_handle);
}

void Recordlezer::lees(void* doel, uint64_t bytes)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int64_t gelezen = diensten.lees(m_handle, doel, static_cast<int64_t>(bytes));
    if (gelezen != static_cast<int64_t>(bytes))
        // A read that ends early at the file's end is no disk error.
        ClsTabelFout::gooi(leesFoutMelding(m_alias), gelezen < 0 ? diensten.laatsteFout() : ClsTabelFout::GeenBestandsfout);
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
