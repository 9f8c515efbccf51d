#pragma once
// Calendar rules and helpers: month lengths and leap years, Easter and the church
// feasts that hang on it, day and month names, the month number of a month word, and
// the interval between two dates.
//
// A signed year passes a year n before Christ as -n. The calendar is Julian up to
// 4 October 1582 and Gregorian from 15 October 1582; October 1582 has 21 days.

#include "dates/ClsDatum.h"

#include <QString>

namespace Nsdatum {

// Feast-day codes of FeastDay.
enum Feestdag : int {
    GeenFeestdag = 0,
    Oudejaarsdag = 1,
    Nieuwjaarsdag = 2,
    EersteKerstdag = 3,
    TweedeKerstdag = 4,
    Paaszondag = 5,
    Paasmaandag = 6,
    GoedeVrijdag = 7,
    Hemelvaart = 8,
    Pinksterzondag = 9,
    Pinkstermaandag = 10,
};

// Days in the month (0 to 14; month fields 0, 13 and 14 have none). The year is either
// a signed year with beforeChrist false, or the year field with beforeChrist set for a
// year before Christ.
int DaysInMonth(int month, int year, bool beforeChrist);

// Julian rule before 1582 and before Christ (1, 5, 9 ... before Christ are leap years),
// Gregorian from 1582 on.
bool IsLeapYear(int signedYear);

// The days of October 1582 that exist are 1-4 and 15-31. Day arithmetic counts a
// day's position in its month: there days 15-31 are positions 5-21, and the missing
// days 5-14 count as position 4 (4 October). Elsewhere the position is the day.
int DayPosition(int day, int month, int signedYear);
// The day at a position of its month, the inverse of DayPosition.
int DayAtPosition(int position, int month, int signedYear);

// Easter Sunday of a year after Christ: Julian up to 1582, Gregorian from 1583 to 4099.
// Years outside 326 to 4099 leave month and day untouched.
void EasterDate(int year, int& month, int& day);
// Method 1: the Julian Easter as a Julian date; method 3: the Gregorian Easter as a
// Gregorian date. Other methods and years outside 326 to 4099 leave month and day
// untouched.
void EasterDateByMethod(int year, int& month, int& day, short method);

// The feast-day code of a date (Feestdag); only 1583 to 4099 after Christ have them.
// Month and day decide; the qualifier is not looked at.
int FeastDay(ClsDatum datum);

// "zondag" for 1 to "zaterdag" for 7; the empty text otherwise.
QString DayName(unsigned weekday, bool translate = true);
// "januari" to "december" for 1 to 12 and "?" for 13, translated; "0" otherwise.
QString MonthName(unsigned month);
// The month field value of a month word (exact, case-sensitive); 13 for any other word.
int MonthNumber(const QString& word);

// Swaps the two when the first sorts after the second.
void OrderDates(ClsDatum& first, ClsDatum& second);
// The interval between two dates, in either order, as a date of years, months and days.
ClsDatum DateInterval(ClsDatum a, ClsDatum b);
// The same for an a that does not sort after b (no comparison made again).
ClsDatum DateIntervalOpVolgorde(ClsDatum a, ClsDatum b);

} // namespace Nsdatum
