/*
 * Gives kinship codes their text, their degree of shared descent and two orders. Vergelijk
 * compares keys from Sleutel, which come from Zoeksleutel; the mate order has its own rule and
 * does not use those keys.
 */
#include "store/ClsKinCodeVerwantschap.h"

#include <bit>
#include <cmath>
#include <utility>

namespace {

QString Nullen(qsizetype aantal)
{
    // A number longer than the width gives a negative count, which means no padding.
    return aantal > 0 ? QString(aantal, u'0') : QString();
}

// How often n is halved before it reaches 1.
int Halveringen(uint64_t n)
{
    // The caller keeps out 0, which would give -1; 5 gives 2.
    return std::bit_width(n) - 1;
}

std::pair<uint64_t, uint64_t> Zoeksleutel(const ClsKinCode& code)
{
    // Couple 6 and 7 become (6, 0) and (6, 1), so they are neighbours with the father first.
    if (code.AfstammelingNummer == 1) {
        if ((code.VoorouderNummer & 1u) != 0)
            return {code.VoorouderNummer - 1, 1};
        return {code.VoorouderNummer, 0};
    }
    return {code.VoorouderNummer, code.AfstammelingNummer};
}

} // namespace

QString ClsKinCodeVerwantschap::AlsTekst(const ClsKinCode& code, bool metPartner)
{
    const uint64_t a = code.VoorouderNummer;
    const uint64_t d = code.AfstammelingNummer;
    const qsizetype w = qsizetype(code.Breedte);
    QString tekst = a == 0 ? QString() : QString::number(a);
    if (d != 0 && d != 1) {
        const QString s = QString::number(d);
        const qsizetype vulbreedte = w != 0 ? w : (s.size() == 1 ? 2 : s.size());
        tekst += u'.' + Nullen(vulbreedte - s.size()) + s;
    }
    // With numbers 4 and 5, width 2 and the flag set, the text is "4.05 5.06".
    if (metPartner && code.vlagBit()) {
        tekst += u' ';
        if (a != 0)
            tekst += QString::number(a + 1);
        if (d != 0 && d != 1) {
            const QString s = QString::number(d + 1);
            tekst += u'.' + Nullen(w - s.size()) + s;
        }
    }
    return tekst;
}

double ClsKinCodeVerwantschap::Consanguiniteit(const ClsKinCode& code)
{
    if (code.VoorouderNummer == 0 || code.AfstammelingNummer == 0)
        return 0.0;
    // Numbers 4 and 5 take two halvings each, so the result is 2^-4 = 0.0625.
    return std::ldexp(1.0, -(Halveringen(code.VoorouderNummer) + Halveringen(code.AfstammelingNummer)));
}

bool ClsKinCodeVerwantschap::IsGelijk(const ClsKinCode& x, const ClsKinCode& y)
{
    return x.VoorouderNummer == y.VoorouderNummer && x.AfstammelingNummer == y.AfstammelingNummer
        && x.vlagBit() == y.vlagBit();
}

ClsKinCodeVerwantschap::Sorteersleutel ClsKinCodeVerwantschap::Sleutel(const ClsKinCode& code)
{
    const auto [a, d] = Zoeksleutel(code);
    // Unflagged before flagged.
    return {a, d, code.vlagBit()};
}

bool ClsKinCodeVerwantschap::Vergelijk(const ClsKinCode& x, const ClsKinCode& y)
{
    return Sleutel(x) < Sleutel(y);
}

bool ClsKinCodeMateVergelijken::Vergelijk(const ClsKinCode& x, const ClsKinCode& y)
{
    // Tested first, so two zero codes are equivalent and neither sorts before the other.
    if (x.VoorouderNummer == 0)
        return false;
    if (y.VoorouderNummer == 0)
        return true;
    const bool xOneven = (x.VoorouderNummer & 1u) != 0;
    const bool yOneven = (y.VoorouderNummer & 1u) != 0;
    // A flagged 5.7 counts as 4.6 here and so comes before 4.8, where the plain numbers would put
    // it after.
    if ((x.vlagBit() || y.vlagBit()) && xOneven != yOneven) {
        // The odd one stands in for its mate, both numbers one lower.
        const uint64_t xa = xOneven ? x.VoorouderNummer - 1 : x.VoorouderNummer;
        const uint64_t xd = xOneven ? x.AfstammelingNummer - 1 : x.AfstammelingNummer;
        const uint64_t ya = yOneven ? y.VoorouderNummer - 1 : y.VoorouderNummer;
        const uint64_t yd = yOneven ? y.AfstammelingNummer - 1 : y.AfstammelingNummer;
        if (xa != ya)
            return xa < ya;
        if (xd != yd)
            return xd < yd;
    }
    // A mother's line that ties with its father's above is settled here: 4.6 before 5.7.
    if (x.VoorouderNummer != y.VoorouderNummer)
        return x.VoorouderNummer < y.VoorouderNummer;
    return x.AfstammelingNummer < y.AfstammelingNummer;
}
