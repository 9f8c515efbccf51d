/*
 * Does the calendar arithmetic on ClsDatum fields. FeastDay gets Easter from EasterDate, which
 * picks the method by year, and reaches the movable feasts from there by adding days. DateInterval
 * puts its dates in order and passes them to DateIntervalOpVolgorde, which subtracts years, months
 * and days with borrowing and relies on DayPosition and DaysInMonth for the shortened October
 * 1582. Leap years and month lengths work with signed years; only the subtraction of years uses
 * astronomical ones.
 */
#include "dates/Nsdatum.h"

#include "dates/MaandNaamMap.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Indexed by the month field. The entries for 0, 13 and 14 keep a month without a length inside
// the table, and DaysInMonth adds the leap day to February.
constexpr std::array<int, 15> dagenPerMaand{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0, 0};

constexpr std::array<const char16_t*, 7> dagNamen{
    u"zondag", u"maandag", u"dinsdag", u"woensdag", u"donderdag", u"vrijdag", u"zaterdag"};

constexpr std::array<const char16_t*, 12> maandNamen{
    u"januari", u"februari", u"maart", u"april", u"mei", u"juni",
    u"juli", u"augustus", u"september", u"oktober", u"november", u"december"};

bool isOktober1582(int month, int signedYear)
{
    return month == 10 && signedYear == 1582;
}

// Astronomical year: 1 before Christ is 0, 10 before Christ is -9.
int astronomischJaar(const ClsDatum& d)
{
    // There is no year 0 between the eras, so signed years would put 1 before Christ and 1 after
    // Christ two years apart; here they are 0 and 1, one year apart.
    return d.voorChristus() ? 1 - d.jaar() : d.jaar();
}

int signedYearOf(const ClsDatum& d)
{
    return d.voorChristus() ? -d.jaar() : d.jaar();
}

} // namespace

namespace Nsdatum {

int DaysInMonth(int month, int year, bool beforeChrist)
{
    if (month < 0 || month > 14)
        return 0;
    // beforeChrist has to be tested as well, because a year field of 1582 may also mean 1582
    // before Christ, which has a normal October.
    if (isOktober1582(month, year) && !beforeChrist)
        return 21;
    if (month == 2)
        return 28 + (IsLeapYear(beforeChrist ? -year : year) ? 1 : 0);
    return dagenPerMaand[size_t(month)];
}

bool IsLeapYear(int signedYear)
{
    // Year n before Christ is astronomical year 1 - n, so a remainder of 1 marks a multiple of
    // four: 5 before Christ is -4.
    if (signedYear < 0)
        return (-signedYear) % 4 == 1;
    if (signedYear % 4 != 0)
        return false;
    // Under the Julian rule 1500 is a leap year; under the Gregorian rule below 1900 is not and
    // 2000 is.
    if (signedYear < 1582)
        return true;
    return signedYear % 100 != 0 || signedYear % 400 == 0;
}

int DayPosition(int day, int month, int signedYear)
{
    if (!isOktober1582(month, signedYear))
        return day;
    if (day >= 15 && day <= 31)
        return day - 10;
    if (day >= 5 && day <= 14)
        return 4;
    return day;
}

int DayAtPosition(int position, int month, int signedYear)
{
    // The missing days do not come back: day 10 has position 4, and position 4 gives day 4.
    if (isOktober1582(month, signedYear) && position >= 5 && position <= 21)
        return position + 10;
    return position;
}

// Finds the full moon (tA) and then the Sunday after it, both as day numbers counted from 1 March.
// For 2000 with method 3, t is 29, tA becomes 49 and tE 5, so d is 54: 23 April.
void EasterDateByMethod(int year, int& month, int& day, short method)
{
    if (year < 326 || year > 4099 || (method != 1 && method != 3))
        return;
    const int c = year / 100;
    const int g = year % 19;
    int tA = 0;
    int tC = 0;
    if (method == 1) {
        tA = ((225 - 11 * g) % 30) + 21;
        tC = (40 - c) % 7;
    } else {
        int t = (c - 15) / 2 + 202 - 11 * g;
        switch (c) {
        case 21: case 24: case 25: case 27: case 28: case 29: case 30: case 31: case 32:
        case 34: case 35: case 38:
            t -= 1;
            break;
        case 33: case 36: case 37: case 39: case 40:
            t -= 2;
            break;
        default:
            break;
        }
        t %= 30;
        tA = t + 21;
        if (t == 29)
            tA -= 1;
        if (t == 28 && g > 10)
            tA -= 1;
        tC = (40 - c) % 4;
        if (tC == 3)
            tC += 1;
        if (tC > 1)
            tC += 1;
    }
    const int tB = (tA - 19) % 7;
    const int t = year % 100;
    const int tD = (t + t / 4) % 7;
    // The result is 1 to 7, so Easter falls after the full moon even when that is itself a Sunday.
    // tB, tC and tD are at most 6 each, which keeps the left side of the remainder positive.
    const int tE = ((20 - tB - tC - tD) % 7) + 1;
    const int d = tA + tE;
    if (d > 61) {
        month = 5;
        day = d - 61;
    } else if (d > 31) {
        month = 4;
        day = d - 31;
    } else {
        month = 3;
        day = d;
    }
}

void EasterDate(int year, int& month, int& day)
{
    if (year < 326 || year > 4099)
        return;
    // The Easter of 1582 fell before the calendar change in October, so that year still takes the
    // Julian method.
    EasterDateByMethod(year, month, day, year <= 1582 ? 1 : 3);
}

int FeastDay(ClsDatum datum)
{
    if (datum.jaar() == 0 && datum.maand() == 0 && datum.dag() == 0)
        return GeenFeestdag;
    // Must come before the call to EasterDate, which leaves month and day at 0 for years it does
    // not handle. Unknown and absent years drop out here too.
    if (datum.voorChristus() || datum.jaar() < 1583 || datum.jaar() > 4099)
        return GeenFeestdag;
    const int maand = datum.maand();
    const int dag = datum.dag();
    if (maand == 1 && dag == 1)
        return Nieuwjaarsdag;
    if (maand == 12 && dag == 31)
        return Oudejaarsdag;
    if (maand == 12 && dag == 25)
        return EersteKerstdag;
    if (maand == 12 && dag == 26)
        return TweedeKerstdag;

    int paasMaand = 0;
    int paasDag = 0;
    EasterDate(datum.jaar(), paasMaand, paasDag);
    ClsDatum loper;
    loper.ZetDagMaandJaar(paasDag, paasMaand, datum.jaar());
    const auto valtOp = [&](const ClsDatum& d) { return d.maand() == maand && d.dag() == dag; };
    if (valtOp(loper))
        return Paaszondag;
    // Each step counts from the previous feast, not from Easter, so the order matters. Added up
    // they are 1, -2, 39, 49 and 50 days from Easter; in 2000 that puts Hemelvaart on 1 June.
    constexpr std::array<std::pair<int, int>, 5> stappen{{
        {1, Paasmaandag}, {-3, GoedeVrijdag}, {41, Hemelvaart}, {10, Pinksterzondag},
        {1, Pinkstermaandag}}};
    for (const auto& [dagen, code] : stappen) {
        loper = loper.TelDagenOp(dagen);
        if (valtOp(loper))
            return code;
    }
    return GeenFeestdag;
}

QString DayName(unsigned weekday, bool translate)
{
    // The -1 of DagVanDeWeek turns into a very large unsigned number and so ends here as well,
    // like its 0 for an incomplete date.
    if (weekday < 1 || weekday > 7)
        return {};
    return Vertaal(QString::fromUtf16(dagNamen[weekday - 1]), translate);
}

QString MonthName(unsigned month)
{
    if (month >= 1 && month <= 12)
        return Vertaal(QString::fromUtf16(maandNamen[month - 1]), true);
    if (month == 13)
        return Vertaal(u"?"_s, true);
    return u"0"_s;
}

int MonthNumber(const QString& word)
{
    return MaandNaamMap().value(word, ClsDatum::OnbekendeMaand);
}

void OrderDates(ClsDatum& first, ClsDatum& second)
{
    if (ClsDatum::Vergelijk(first, second) > 0)
        std::swap(first, second);
}

ClsDatum DateInterval(ClsDatum a, ClsDatum b)
{
    OrderDates(a, b);
    return DateIntervalOpVolgorde(a, b);
}

ClsDatum DateIntervalOpVolgorde(ClsDatum a, ClsDatum b)
{
    // Does what the ClsDatum constructor does for year 0, since the setters can also leave that
    // year in a word. Unlike there, the empty date is converted too.
    const auto jaarNul = [](ClsDatum& d) {
        if (d.jaar() == 0) {
            d.zetJaar(1);
            d.zetVoorChristus(true);
        }
    };
    jaarNul(a);
    jaarNul(b);

    constexpr int onbekend = -1;
    // Row is the qualifier of a, column that of b. A start "before" some day makes the interval
    // longer than computed (3, Na), a start "after" makes it shorter (1, Voor). Two dates both
    // before or both after leave the length open.
    constexpr std::array<std::array<int, 4>, 4> kwalificaties{{
        {0, 1, 2, 3},
        {3, onbekend, 3, 3},
        {2, 1, 2, 3},
        {1, 1, 1, onbekend},
    }};
    const int kwalificatie = kwalificaties[size_t(a.kwalificatie())][size_t(b.kwalificatie())];
    if (kwalificatie == onbekend) {
        ClsDatum onbekendeDuur;
        onbekendeDuur.zetJaar(ClsDatum::OnbekendJaar);
        return onbekendeDuur;
    }

    int jaren = ClsDatum::GeenJaar;
    int maanden = ClsDatum::GeenMaand;
    int dagen = ClsDatum::GeenDag;
    const auto bereken = [&](const ClsDatum& van, const ClsDatum& tot) {
        jaren = ClsDatum::GeenJaar;
        maanden = ClsDatum::GeenMaand;
        dagen = ClsDatum::GeenDag;
        const bool jarenBekend = van.jaar() <= ClsDatum::LaatsteJaar && tot.jaar() <= ClsDatum::LaatsteJaar;
        if (jarenBekend)
            jaren = astronomischJaar(tot) - astronomischJaar(van);
        // Without the test a borrow would lower GeenJaar (16382) to 16381, which is OnbekendJaar.
        const auto leenJaar = [&] {
            if (jarenBekend)
                --jaren;
        };
        const bool maandenBekend = van.maand() <= 12 && tot.maand() <= 12;
        if (!maandenBekend)
            return;
        if (tot.maand() >= van.maand()) {
            maanden = tot.maand() - van.maand();
        } else {
            // From November to February this gives 12 - 11 + 2 = 3 months, with one year borrowed.
            maanden = 12 - van.maand() + tot.maand();
            leenJaar();
        }
        if (van.dag() > 31 || tot.dag() > 31)
            return;
        // Count October 1582 by the days that exist, so that an interval across the
        // calendar change comes out in real days.
        const int vanDag = DayPosition(van.dag(), van.maand(), signedYearOf(van));
        // From 3 to 20 October 1582 the positions are 3 and 10, which makes 7 days.
        const int totDag = DayPosition(tot.dag(), tot.maand(), signedYearOf(tot));
        if (totDag >= vanDag) {
            dagen = totDag - vanDag;
        } else {
            // From 20 March 2000 to 10 March 2001 the months go from 0 to 11, the year from 1 to
            // 0, and the days become 10 + 31 - 20 = 21.
            if (maanden == 0) {
                maanden = 11;
                leenJaar();
            } else {
                --maanden;
            }
            // Month 0 has no length; never let the days go negative.
            const int lengte = std::max(DaysInMonth(van.maand(), van.jaar(), van.voorChristus()), vanDag);
            dagen = totDag + lengte - vanDag;
        }
    };
    bereken(a, b);
    // Within one year before Christ the order of dates runs the months and days
    // backwards, which would give a negative count: then the other one is the earlier.
    if (jaren < 0)
        bereken(b, a);

    uint32_t gepakt = 0;
    gepakt |= (uint32_t(std::abs(jaren)) & 0x7FFFu) << 1;
    gepakt |= (uint32_t(maanden) & 0xFu) << 16;
    gepakt |= (uint32_t(dagen) & 0x3Fu) << 20;
    gepakt |= uint32_t(kwalificatie) << 26;
    // The flag keeps year 0 as it is; without it an interval shorter than a year would turn into 1
    // before Christ.
    return ClsDatum(gepakt, true);
}

} // namespace Nsdatum
