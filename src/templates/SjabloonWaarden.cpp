/*
 * Tells number operands from text ones and computes on decimal digits one QChar at a time, so an
 * ancestor number may be longer than any integer type holds.
 */
#include "templates/SjabloonWaarden.h"

#include "util/NsGetal.h"

#include <algorithm>

int32_t WaardeSoortVanTekst(int32_t& getal, QStringView tekst)
{
    const int32_t waarde = NsGetal::LeesGeheelGetal(tekst);
    if (waarde == NsGetal::GeenGetal) {
        getal = 0;
        return WaardeSoortTekst;
    }
    getal = waarde;
    return WaardeSoortGetal;
}

void MaakWaardeSoortenGelijk(int32_t& getal1, QStringView tekst1, int32_t& soort1, int32_t& getal2,
                             QStringView tekst2, int32_t& soort2)
{
    if (soort1 == soort2)
        return;
    if (tekst1.isEmpty())
        soort1 = soort2;
    // soort1 may have changed just above; with both sides empty the types are equal by now.
    if (tekst2.isEmpty())
        soort2 = soort1;
    if (soort1 == WaardeSoortTekst || soort2 == WaardeSoortTekst) {
        soort1 = soort2 = WaardeSoortTekst;
        getal1 = getal2 = 0;
    }
}

QString HalveerGetalTekst(const QString& tekst)
{
    QString uit = tekst;
    bool rest = false;
    for (QChar& c : uit) {
        const int cijfer = c.unicode() - u'0';
        // An odd digit hands 5 to the next one: "135" becomes "067", which the loop below strips
        // to "67".
        c = QChar(u'0' + cijfer / 2 + (rest ? 5 : 0));
        rest = cijfer % 2 != 0;
    }
    while (uit.size() > 1 && uit.front() == u'0')
        uit.remove(0, 1);
    return uit;
}

namespace {

QString verdubbel(const QString& tekst, int overdracht)
{
    QString uit = tekst;
    for (qsizetype i = uit.size() - 1; i >= 0; --i) {
        // Works from the last digit: "95" with a carry of 1 gives 11, then 19, and the carry left
        // over goes in front: "191".
        const int m = overdracht + 2 * (uit[i].unicode() - u'0');
        uit[i] = QChar(u'0' + m % 10);
        overdracht = m / 10;
    }
    if (overdracht != 0)
        uit.prepend(QChar(u'0' + overdracht));
    return uit;
}

}

QString VerdubbelGetalTekst(const QString& tekst)
{
    return verdubbel(tekst, 0);
}

QString VerdubbelGetalTekstPlusEen(const QString& tekst)
{
    return verdubbel(tekst, 1);
}
