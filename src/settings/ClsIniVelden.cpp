/*
 * Moves settings between variables and an INI file object, with checks on reading and rollback on
 * a failed save. ClsIniVelden sends each key by its direction to a checked read or a plain write,
 * under the section set last, so sectie() must come before the keys. Numbers and flags are read
 * through LeesGetal, which rejects text that does not convert.
 */
#include "settings/ClsIniVelden.h"

#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"

#include <stdexcept>

namespace NsIniVelden {

void MeldOngeldig(const ClsIniBestand& ini, QStringView sectie, QStringView sleutel, const QString& reden)
{
    // One arg call fills all the places at once, so a percent sign in the file's value is not
    // taken for a place marker.
    ClsLog::Instantie().Corrupt(QStringLiteral("Instellingen %1: [%2] %3=%4: %5")
                                    .arg(ini.pad(), sectie, sleutel,
                                         ini.leesTekst(sectie, sleutel), reden));
}

void Bewaar(ClsIniBestand& ini, IniCodering codering)
{
    ini.zetCodering(codering);
    try {
        ini.bewaar();
    } catch (const std::runtime_error&) {
        // The reload must come before the rethrow, and the bare throw keeps the exception's own
        // type for handlers further up.
        ini.herlaad();
        throw;
    }
}

// Only a refused write becomes false; any other exception from schrijf passes through to the
// caller.
bool BewaarOfMeld(const QString& melding, const QString& pad, const std::function<void()>& schrijf, Bewaarmelding soort)
{
    try {
        schrijf();
        return true;
    } catch (const ClsIniSchrijffout& fout) {
        // Its text names the file; the cause is the one its failing call carried.
        ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
        if (soort == Bewaarmelding::Tonen) {
            const QString oorzaak = SchrijffoutOorzaak(fout.fout(), MapVanSysteempad(pad));
            // With no known cause the colon is left out too, and the message ends in its full
            // stop.
            ShowError(melding + (oorzaak.isEmpty() ? QString() : QStringLiteral(": ") + oorzaak) + u'.');
        }
        return false;
    }
}

int32_t LeesGetal(const ClsIniBestand& ini, QStringView sectie, QStringView sleutel, int32_t standaard)
{
    // Reads with two different defaults tell a value that converts from one that does not,
    // without a second parser beside the file class's own: only a converted value can
    // give anything but the default.
    const int32_t waarde = ini.leesGetal(sectie, sleutel, 0);
    // A stored 12 returns at once; a stored 0 reads as 0 both times and is returned as a real
    // value; "abc" reads as 0 and then 1, so it falls through to the default.
    if (waarde != 0 || ini.leesGetal(sectie, sleutel, 1) == 0)
        return waarde;
    if (!ini.leesTekst(sectie, sleutel).isEmpty())
        MeldOngeldig(ini, sectie, sleutel,
                     QStringLiteral("geen getal, standaardwaarde %1 gebruikt").arg(standaard));
    return standaard;
}

bool LeesVlag(const ClsIniBestand& ini, QStringView sectie, QStringView sleutel, bool standaard)
{
    // Any number other than 0 counts as true, so 2 does as well as 1.
    return LeesGetal(ini, sectie, sleutel, standaard ? 1 : 0) != 0;
}

int32_t LeesGetalInBereik(const ClsIniBestand& ini, QStringView sectie, QStringView sleutel,
                          int32_t standaard, int32_t minimum, int32_t maximum)
{
    const int32_t waarde = LeesGetal(ini, sectie, sleutel, standaard);
    // Both limits are allowed values. The default has to lie within them as well, because a
    // missing key brings it through this same test and would otherwise be logged as corrupt.
    if (waarde >= minimum && waarde <= maximum)
        return waarde;
    MeldOngeldig(ini, sectie, sleutel,
                 QStringLiteral("buiten %1..%2, standaardwaarde %3 gebruikt").arg(minimum).arg(maximum).arg(standaard));
    return standaard;
}

} // namespace NsIniVelden

void ClsIniVelden::vlag(QStringView sleutel, bool& waarde, bool standaard)
{
    if (leest())
        waarde = NsIniVelden::LeesVlag(m_ini, m_sectie, sleutel, standaard);
    else
        m_ini.schrijfBool(m_sectie, sleutel, waarde);
}

void ClsIniVelden::getal(QStringView sleutel, int32_t& waarde, int32_t standaard, int32_t minimum, int32_t maximum)
{
    // The limits and the default apply to reading only; writing stores the value as it is.
    if (leest())
        waarde = NsIniVelden::LeesGetalInBereik(m_ini, m_sectie, sleutel, standaard, minimum, maximum);
    else
        m_ini.schrijfGetal(m_sectie, sleutel, waarde);
}

void ClsIniVelden::tekst(QStringView sleutel, QString& waarde, const QString& standaard)
{
    if (leest())
        waarde = m_ini.leesTekst(m_sectie, sleutel, standaard);
    else
        m_ini.schrijfTekst(m_sectie, sleutel, waarde);
}
