/*
 * Writes a date by walking a letter pattern from left to right. Each run of D, M or Y is measured
 * first, then the longest form that fits is written and just its letters are taken, so the rest of
 * a long run is read again as a new one. A part whose value is too high drops its whole run, while
 * the text around it stays.
 */
#include "templates/SjabloonDatums.h"

#include "dates/ClsDatum.h"
#include "util/NsGetal.h"
#include "util/Vertaal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Indexed by the month number itself, so month 0 gives "?"; DatumTekst must test maand > 12 before
// it reads here.
const char16_t* const Maanden[] = {u"?",         u"januari", u"februari", u"maart",    u"april",
                                   u"mei",       u"juni",    u"juli",     u"augustus", u"september",
                                   u"oktober",   u"november", u"december"};
const char16_t* const MaandenKort[] = {u"?",    u"jan.", u"febr.", u"maart", u"april", u"mei", u"juni",
                                       u"juli", u"aug.", u"sept.", u"okt.",  u"nov.",  u"dec."};
const char16_t* const Dagen[] = {u"zondag",    u"maandag", u"dinsdag", u"woensdag",
                                 u"donderdag", u"vrijdag", u"zaterdag"};

qsizetype reeks(const QString& patroon, qsizetype i, QChar letter)
{
    qsizetype n = 0;
    while (i + n < patroon.size() && patroon[i + n] == letter)
        ++n;
    return n;
}

// The number with zeros before it to the width, as arg() pads it; a date's day, month and
// year are written straight, anything else goes through arg().
QString opgevuld(int n, int breedte)
{
    // The buffer below holds four digits, so a negative number, one above 9999 or a wider field
    // must not reach it.
    if (n < 0 || n > 9999 || breedte > 4)
        return u"%1"_s.arg(n, breedte, 10, QChar(u'0'));
    char16_t tekens[4] = {u'0', u'0', u'0', u'0'};
    int lengte = 0;
    // The test on lengte makes 0 give one digit. For n 7 and breedte 2 the buffer ends as "0007"
    // and its last two characters, "07", are returned.
    for (int rest = n; lengte == 0 || rest != 0; rest /= 10)
        tekens[3 - lengte++] = char16_t(u'0' + rest % 10);
    const int aantal = std::max(lengte, breedte);
    return QString(reinterpret_cast<const QChar*>(tekens + 4 - aantal), aantal);
}

QString tweeCijfers(int n)
{
    return opgevuld(n, 2);
}

}

QString DatumTekst(uint32_t datum, const QString& patroon, bool maandnamen, bool dagnamen)
{
    if (patroon.isEmpty())
        return ClsDatum(datum).AlsTekst(maandnamen ? Woorden : Numeriek, dagnamen);
    if (datum == 0)
        return {};
    const ClsDatum d(datum, true);
    const int dag = d.dag();
    const int maand = d.maand();
    const int jaar = d.jaar();
    QString uit;
    for (qsizetype i = 0; i < patroon.size();) {
        const QChar c = patroon[i];
        if (c == u'D') {
            const qsizetype n = reeks(patroon, i, c);
            if (dag > 31 || maand > 12) {
                i += n;
            } else if (n >= 3) {
                const int weekdag = d.DagVanDeWeek();
                if (weekdag >= 1 && weekdag <= 7)
                    uit += Vertaal(QStringView(Dagen[weekdag - 1]).toString());
                // In "DDDD" the fourth D is then read as a single one, so the day number follows
                // the name.
                i += 3;
            } else if (n == 2) {
                uit += tweeCijfers(dag);
                i += 2;
            } else {
                uit += NsGetal::GetalTekst(dag);
                i += 1;
            }
        } else if (c == u'M') {
            const qsizetype n = reeks(patroon, i, c);
            if (maand > 12) {
                i += n;
            } else if (n >= 4) {
                uit += QStringView(Maanden[maand]);
                i += 4;
            } else if (n == 3) {
                uit += Vertaal(QStringView(MaandenKort[maand]).toString());
                i += 3;
            } else if (n == 2) {
                uit += tweeCijfers(maand);
                i += 2;
            } else {
                uit += NsGetal::GetalTekst(maand);
                i += 1;
            }
        } else if (c == u'Y') {
            const qsizetype n = reeks(patroon, i, c);
            if (jaar >= ClsDatum::OnbekendJaar) {
                i += n;
            } else if (n >= 4) {
                uit += opgevuld(jaar, 4);
                i += 4;
            } else if (n >= 2) {
                // Three Y's land here too: 1905 gives "05", and the third is then copied as a
                // letter.
                uit += tweeCijfers(jaar % 100);
                i += 2;
            } else {
                // A word such as "Year" passes through.
                qsizetype j = i + 1;
                // The whole word is taken so that a D or M in it is not read as a date part: "YMD"
                // stays "YMD".
                while (j < patroon.size() && patroon[j].isLetter())
                    ++j;
                uit += QStringView(patroon).mid(i, j - i);
                i = j;
            }
        } else {
            // A separator stays when the part beside it was dropped: "DD-MM-YYYY" with a day above
            // 31, month 5 and year 1900 gives "-05-1900".
            uit += c;
            ++i;
        }
    }
    return uit;
}
