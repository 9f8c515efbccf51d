/*
 * Turns small numbers into Dutch words through fixed tables, each guarded by a range test before
 * it is indexed.
 */
#include "templates/SjabloonWoorden.h"

QString NummerWoord(int64_t n)
{
    static const char16_t* const woorden[] = {u"één", u"twee", u"drie", u"vier", u"vijf", u"zes", u"zeven", u"acht"};
    // The table starts at index 0 and n at 1, so 3 gives "drie"; 0 and 9 give a null QString.
    return n >= 1 && n <= 8 ? QString::fromUtf16(woorden[n - 1]) : QString();
}

QString RangtelwoordWoord(int64_t n)
{
    static const char16_t* const woorden[] = {u"eerste", u"tweede", u"derde", u"vierde", u"vijfde", u"zesde"};
    return n >= 1 && n <= 6 ? QString::fromUtf16(woorden[n - 1]) : QString();
}

QString ParameterTypeNaam(int32_t type)
{
    static const char16_t* const namen[] = {u"token", u"string", u"nummer", u"string of nummer",
                                            u"string of token", u"nummer of token"};
    // Here type is the index itself: 3 gives "string of nummer".
    return type >= 0 && type <= 5 ? QString::fromUtf16(namen[type]) : QStringLiteral("onbekend");
}

QString TokenSoortNaam(int32_t soort)
{
    static const char16_t* const namen[] = {u"ongedefinieerd", u"string", u"nummer", u"datum", u"tijd",
                                            u"parameter", u"filter", u"start blok zonder selectie",
                                            u"start blok met selectie", u"einde blok", u"geen returnwaarde",
                                            u"onbekend 11", u"onbekend 12"};
    if (soort >= 0 && soort <= 12)
        return QString::fromUtf16(namen[soort]);
    // 99 lies far past the table and so has its own case; 13 gives a null QString.
    return soort == 99 ? QStringLiteral("onbekend 99") : QString();
}
