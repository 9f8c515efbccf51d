/*
 * Packs a historical date into one word, reads it from typed text, calculates with it, orders it
 * and writes it out again. An open year, month or day is held as a marker value, so code that
 * calculates or prints tests for open parts first. Typed text is cut into words by
 * SplitsDatumtekst, after which UitTekst chooses a reading by their number; LeesGetypt repeats the
 * split to see whether the date accounts for what was typed. Day arithmetic unpacks to a signed
 * year without a year 0 plus a position in the month, and packs the result again. Comparison runs
 * through a single sort key, and month lengths, day positions and names come from Nsdatum.
 */
#include "dates/ClsDatum.h"

#include <ctime>

#include "dates/DatumKwalificatieMap.h"
#include "dates/Nsdatum.h"
#include "platform/NsLocale.h"
#include "util/KleineTekstfuncties.h"
#include "util/Nsstringtool.h"
#include "util/Tekstbouwer.h"
#include "util/Vertaal.h"

#include <QDate>

#include <array>
#include <utility>
#include <cstdlib>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Layout of the word: bit 0 before Christ, bits 1-15 the year, 16-19 the month, 20-25 the day,
// 26-27 the qualifier. The masks are unshifted; a setter shifts them into place.
constexpr uint32_t vcMasker = 0x1u;
constexpr int jaarPlek = 1;
constexpr uint32_t jaarMasker = 0x7FFFu;
constexpr int maandPlek = 16;
constexpr uint32_t maandMasker = 0xFu;
constexpr int dagPlek = 20;
constexpr uint32_t dagMasker = 0x3Fu;
constexpr int kwalificatiePlek = 26;
constexpr uint32_t kwalificatieMasker = 0x3u;

// Two different markers count as open: a part given as "?" and a part that is absent. The sort key
// and the word form keep them apart.
bool isOpenJaar(int jaar)
{
    return jaar == ClsDatum::OnbekendJaar || jaar == ClsDatum::GeenJaar;
}

bool isOpenMaand(int maand)
{
    return maand == ClsDatum::OnbekendeMaand || maand == ClsDatum::GeenMaand;
}

bool isOpenDag(int dag)
{
    return dag == ClsDatum::OnbekendeDag || dag == ClsDatum::GeenDag;
}

// The incompleteness test of the weekday and the week number.
bool isOnvolledig(const ClsDatum& d)
{
    return d.jaar() == 0 || d.jaar() > ClsDatum::LaatsteJaar || d.maand() == 0 || d.maand() > 12
        || d.dag() == 0 || d.dag() > 31;
}

// The signed year; year field 0 after Christ counts as 1 before Christ, as everywhere
// else where a year 0 is met.
int tekenjaar(const ClsDatum& d)
{
    if (d.jaar() == 0)
        return -1;
    return d.voorChristus() ? -d.jaar() : d.jaar();
}

// Steps between signed years; there is no year 0.
int volgendTekenjaar(int jaar)
{
    return jaar == -1 ? 1 : jaar + 1;
}

// The mirror of volgendTekenjaar: the year before 1 is -1.
int vorigTekenjaar(int jaar)
{
    return jaar == 1 ? -1 : jaar - 1;
}

// Closes the gap at year 0 so that years can be subtracted: -1 becomes 0 and -4 becomes -3.
// uitAstronomisch undoes it.
int astronomisch(int tekenjaar)
{
    return tekenjaar < 0 ? tekenjaar + 1 : tekenjaar;
}

int uitAstronomisch(int jaar)
{
    return jaar <= 0 ? jaar - 1 : jaar;
}

// Whole cycles of years of equal length, so that a huge count of days needs no walk
// through every year.
constexpr int64_t dagenIn400GregoriaanseJaren = 146097;
// Four Julian years hold 4 * 365 + 1 days wherever the four begin, because every fourth year is a
// leap year without exception.
constexpr int64_t dagenIn4JuliaanseJaren = 1461;

// Summed month by month rather than taken as 365 or 366, so a year whose month lengths are
// irregular, such as 1582, follows Nsdatum as well.
int jaarLengte(int tekenjaar)
{
    int dagen = 0;
    for (int maand = 1; maand <= 12; ++maand)
        dagen += Nsdatum::DaysInMonth(maand, tekenjaar, false);
    return dagen;
}

// The way back from signed years to the packed form: -44 is stored as year 44 with the
// before-Christ bit set. No qualifier is passed in, so day arithmetic does not carry over that of
// its starting date.
ClsDatum uitTekenjaar(int jaar, int maand, int dag)
{
    ClsDatum d;
    d.zetJaar(std::abs(jaar));
    d.zetVoorChristus(jaar < 0);
    d.zetMaand(maand);
    d.zetDag(dag);
    return d;
}

// Exact and omstreeks share a rank, so two dates that differ in just that compare as equal.
int kwalificatieRang(DatumKwalificatie k)
{
    switch (k) {
    case DatumKwalificatie::Voor: return 0;
    case DatumKwalificatie::Exact: return 1;
    case DatumKwalificatie::Omstreeks: return 1;
    case DatumKwalificatie::Na: return 2;
    }
    return 1;
}

// The place of a year, month or day value among the known values of its part: a value
// above the part's range first, then ascending; before Christ all of it reversed.
uint64_t plaatsVanWaarde(int waarde, int grens, int bereik, bool voorChristus)
{
    // For months (grens 12, bereik 16) 1 gives 17, 12 gives 28 and 13 gives 13, so 13 sorts before
    // January. Before Christ 1 gives 15 and 12 gives 4. Adding bereik keeps the outcome from going
    // negative, which the unsigned key needs.
    const int plaats = waarde > grens ? waarde - bereik : waarde;
    return uint64_t(voorChristus ? bereik - plaats : plaats + bereik);
}

// A whole word as a decimal number of 32 signed bits; -1 otherwise.
int woordAlsGetal(const QString& woord)
{
    if (woord.isEmpty())
        return -1;
    int64_t waarde = 0;
    for (const QChar c : woord) {
        if (c < u'0' || c > u'9')
            return -1;
        waarde = waarde * 10 + (c.unicode() - u'0');
        // Tested after each digit, so the 64-bit sum cannot overflow however long the word is. A
        // sign is no digit, which leaves -1 free to mean "no number".
        if (waarde > std::numeric_limits<int32_t>::max())
            return -1;
    }
    return int(waarde);
}

// Lower case suffices because SplitsDatumtekst lowers the text first. Several marks contain a
// shorter one ("b.c.e." holds "b.c."), so the search there takes the longest hit.
constexpr std::array<const char16_t*, 9> voorChristusTekens{
    u"bc", u"bc.", u"b.c.", u"bce", u"bce.", u"b.c.e.", u"vc", u"vc.", u"v.c."};

bool isScheidingsteken(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'!': case u'#': case u'$': case u'%': case u'*': case u'+': case u'-':
    case u'.': case u',': case u'/': case u':': case u';': case u'=': case u'@': case u'^':
    case u'_': case u'|': case u'~': case u'\\': case 0x00A0:
        return true;
    default:
        return false;
    }
}

// One possible reading of the typed words, kept apart from the date so that two word orders can be
// compared before one is stored.
struct Lezing
{
    int dag = ClsDatum::GeenDag;
    int maand = ClsDatum::GeenMaand;
    int jaar = ClsDatum::GeenJaar;
};

// A day beyond its month's length is no day. Every day of October 1582 is let through:
// 5-14 October are real days where the Julian calendar was still in use, 15-31 October
// where the new one was.
void dagControle(Lezing& l, bool voorChristus)
{
    if (l.maand < 1 || l.maand > 12 || l.dag >= 32)
        return;
    const bool jaarOpen = isOpenJaar(l.jaar);
    // With an open year the month is measured as in year 1 after Christ, whatever the era mark
    // says.
    const int jaar = jaarOpen ? 1 : l.jaar;
    const bool vc = !jaarOpen && voorChristus;
    const int lengte = (l.maand == 10 && jaar == 1582 && !vc)
        ? 31
        : Nsdatum::DaysInMonth(l.maand, jaar, vc);
    if (l.dag > lengte)
        l.dag = ClsDatum::GeenDag;
}

// A plain calendar day with a signed year. The Monday that opens a week can fall in the year
// before the date asked about, and before year 1 as well.
struct IsoDag
{
    int jaar; // signed
    int maand;
    int dag;
};


// Compares year, then month, then day.
bool eerder(const IsoDag& a, const IsoDag& b)
{
    const int ja = astronomisch(a.jaar);
    const int jb = astronomisch(b.jaar);
    if (ja != jb)
        return ja < jb;
    if (a.maand != b.maand)
        return a.maand < b.maand;
    return a.dag < b.dag;
}

// Week 1 is the week that holds 4 January, so its Monday is found by stepping back from that day.
IsoDag maandagVanWeekEen(int tekenjaar)
{
    // The weekday functions count Sunday as 1 up to Saturday as 7. Subtracting one and turning 0
    // into 7 makes Monday 1 and Sunday 7. A year before Christ goes to Zeller's formula directly,
    // since BerekenDagVanDeWeek refuses years below 1.
    int w = tekenjaar >= 1
        ? ClsDatum::BerekenDagVanDeWeek(tekenjaar, 1, 4)
        : ClsDatum::DagVanDeWeekZeller(astronomisch(tekenjaar), 1, 4, true);
    w -= 1;
    if (w == 0)
        w = 7;
    // From Friday on the Monday lies in December. In 2020, 4 January is a Saturday, so w is 6 and
    // week 1 starts on 36 - 6 = 30 December 2019.
    if (w > 4)
        return {vorigTekenjaar(tekenjaar), 12, 36 - w};
    return {tekenjaar, 1, 5 - w};
}

// Days from van to tot (van not later), by the month lengths of the calendar.
int64_t dagenVanTot(const IsoDag& van, const IsoDag& tot)
{
    // Walks forward month by month until year and month agree, so tot must not lie in an earlier
    // month: the loop would run past it. From 30 December 2019 to 5 January 2020 it adds 31 - 30 =
    // 1, resets the position to 0 and adds 5, which makes 6.
    int64_t dagen = 0;
    int jaar = van.jaar;
    int maand = van.maand;
    int positie = Nsdatum::DayPosition(van.dag, van.maand, van.jaar);
    while (jaar != tot.jaar || maand != tot.maand) {
        dagen += Nsdatum::DaysInMonth(maand, jaar, false) - positie;
        positie = 0;
        if (++maand > 12) {
            maand = 1;
            jaar = volgendTekenjaar(jaar);
        }
    }
    return dagen + Nsdatum::DayPosition(tot.dag, tot.maand, tot.jaar) - positie;
}

} // namespace

// --- the packed word ---------------------------------------------------------------

ClsDatum ClsDatum::Maak(int dag, int maand, int jaar, DatumKwalificatie kwalificatie,
                        bool voorChristus)
{
    // ZetDagMaandJaar clears the whole word, so the qualifier and the era have to be set after it.
    ClsDatum d;
    d.ZetDagMaandJaar(dag, maand, jaar);
    d.zetKwalificatie(kwalificatie);
    d.zetVoorChristus(voorChristus);
    return d;
}

void ClsDatum::zetVoorChristus(bool vc)
{
    m_waarde = (m_waarde & ~vcMasker) | (vc ? vcMasker : 0u);
}

void ClsDatum::zetJaar(int jaar)
{
    // Clears the old year before putting in the new one and leaves the other parts alone. The mask
    // cuts off what does not fit in 15 bits, so 40000 would be stored as 7232; range checks belong
    // to the caller.
    m_waarde = (m_waarde & ~(jaarMasker << jaarPlek)) | ((uint32_t(jaar) & jaarMasker) << jaarPlek);
}

void ClsDatum::zetMaand(int maand)
{
    m_waarde = (m_waarde & ~(maandMasker << maandPlek))
        | ((uint32_t(maand) & maandMasker) << maandPlek);
}

void ClsDatum::zetDag(int dag)
{
    m_waarde = (m_waarde & ~(dagMasker << dagPlek)) | ((uint32_t(dag) & dagMasker) << dagPlek);
}

void ClsDatum::zetKwalificatie(DatumKwalificatie kwalificatie)
{
    m_waarde = (m_waarde & ~(kwalificatieMasker << kwalificatiePlek))
        | ((uint32_t(kwalificatie) & kwalificatieMasker) << kwalificatiePlek);
}

void ClsDatum::ZetDagMaandJaar(int dag, int maand, int jaar)
{
    // Wipes the qualifier and the before-Christ bit along with the old day, month and year.
    m_waarde = 0;
    zetDag(dag);
    zetMaand(maand);
    zetJaar(jaar);
}

void ClsDatum::Vandaag()
{
    // localtime_r, not QDate::currentDate: that one re-reads the time zone file at every
    // call, and the age in every displayed name asks for today.
    // The conversion takes a process-wide lock, so each thread keeps the answer for the
    // second it was asked in.
    thread_local std::time_t gevraagd = -1;
    thread_local uint32_t antwoord = 0;
    const std::time_t nu = std::time(nullptr);
    if (nu != gevraagd) {
        std::tm tijd{};
        localtime_r(&nu, &tijd);
        ClsDatum d;
        // The C library counts months from 0 and years from 1900.
        d.ZetDagMaandJaar(tijd.tm_mday, tijd.tm_mon + 1, tijd.tm_year + 1900);
        antwoord = d.waarde();
        gevraagd = nu;
    }
    *this = ClsDatum(antwoord, true);
}

// --- weekday and week number -------------------------------------------------------

int ClsDatum::DagVanDeWeekZeller(int jaar, int maand, int dag, bool juliaans)
{
    if (jaar < 0 || maand < 1 || maand > 12 || dag < 1 || dag > 31)
        return -1;
    // Zeller's formula treats January and February as months 13 and 14 of the year before, so the
    // year goes down by one. When k is 0 that borrows from the century: January 2000 is computed
    // with k = 99 and j = 19.
    int j = jaar / 100;
    int k = jaar % 100;
    if (maand <= 2) {
        maand += 12;
        if (k > 0) {
            --k;
        } else {
            k = 99;
            --j;
        }
    }
    const int h = dag + (26 * (maand + 1)) / 10 + k + k / 4 + (juliaans ? 5 - j : j / 4 - 2 * j);
    // The century term can make h negative, and the C++ remainder then is negative too, hence the
    // loop. Remainder 0 is Saturday and becomes 7. For 4 January 2020, h is 4 + 36 + 19 + 4 - 35 =
    // 28, which gives 7.
    int r = h % 7;
    while (r < 0)
        r += 7;
    return r == 0 ? 7 : r;
}

int ClsDatum::BerekenDagVanDeWeek(int jaar, int maand, int dag)
{
    if (jaar < 1)
        return -1;
    // The Gregorian calendar starts on 15 October 1582. Earlier days, 5-14 October of that year
    // included, are calculated as Julian.
    const bool juliaans = jaar <= 1581 || (jaar == 1582 && (maand < 10 || (maand == 10 && dag < 15)));
    return DagVanDeWeekZeller(jaar, maand, dag, juliaans);
}

// Sunday is 1 and Saturday 7. A date with an open or impossible part gives 0 and a complete date
// before Christ gives -1, so callers must test for a value of at least 1. The qualifier plays no
// part.
int ClsDatum::DagVanDeWeek() const
{
    if (isOnvolledig(*this))
        return 0;
    if (voorChristus())
        return -1;
    return BerekenDagVanDeWeek(jaar(), maand(), dag());
}

int ClsDatum::BerekenWeeknummer(int jaar, int maand, int dag)
{
    if (jaar < 1)
        return -1;
    const IsoDag d{jaar, maand, dag};
    IsoDag maandag{};
    // The last three days of December can belong to week 1 of the next year: 31 December 2019
    // falls after Monday 30 December 2019 and gets week 1. If next year's first Monday is still to
    // come, the count starts from this year's own.
    if (maand == 12 && dag >= 29) {
        maandag = maandagVanWeekEen(jaar + 1);
        if (eerder(d, maandag))
            maandag = maandagVanWeekEen(jaar);
    } else {
        maandag = maandagVanWeekEen(jaar);
        // The first days of January can belong to the last week of the year before. For 1 January
        // 2021 week 1 starts on 4 January, so counting starts at 30 December 2019: 368 days later,
        // 368 / 7 + 1 = week 53.
        if (eerder(d, maandag))
            maandag = maandagVanWeekEen(vorigTekenjaar(jaar));
    }
    return int(dagenVanTot(maandag, d) / 7 + 1);
}

int ClsDatum::Weeknummer() const
{
    if (isOnvolledig(*this))
        return 0;
    if (voorChristus())
        return -1;
    return BerekenWeeknummer(jaar(), maand(), dag());
}

// --- day arithmetic ----------------------------------------------------------------
//
// Days count by their position in the month, so that a step from 4 October 1582 lands
// on 15 October and back.

ClsDatum ClsDatum::TelDagenOp(int dagen) const
{
    // Widened before the sign is turned, because the lowest int has no positive counterpart in 32
    // bits.
    if (dagen < 0)
        return TrekDagenAf(-int64_t(dagen));
    return TelDagenBij(dagen);
}

ClsDatum ClsDatum::TelDagenBij(int64_t dagen) const
{
    int jaar = tekenjaar(*this);
    int maand = this->maand();
    // A month value above 12 is carried into the next year, so 13 counts from January.
    while (maand > 12) {
        maand -= 12;
        jaar = volgendTekenjaar(jaar);
    }
    // From here d is a position counted from the start of the current month, and may run far
    // beyond it. The loop moves month and year forward until d fits: 31 December 1999 plus 1 gives
    // d = 32, which becomes position 1 in January 2000.
    int64_t d = Nsdatum::DayPosition(dag(), maand, jaar) + dagen;
    for (;;) {
        // Whole 400-year cycles may be skipped from a January in 1583 or later, where the
        // Gregorian rules hold for all the years ahead. Earlier starts walk year by year until
        // they get there.
        if (maand == 1 && jaar >= 1583 && d > dagenIn400GregoriaanseJaren) {
            // The minus one keeps d at 1 or more: 146097 is still the last day of a cycle, and
            // 146098 becomes day 1 of the next.
            const int64_t cycli = (d - 1) / dagenIn400GregoriaanseJaren;
            d -= cycli * dagenIn400GregoriaanseJaren;
            jaar += int(400 * cycli);
            continue;
        }
        // Whole years are taken from January alone, since jaarLengte counts from there. The month
        // step below brings other starts to January.
        if (maand == 1) {
            const int lengte = jaarLengte(jaar);
            if (d > lengte) {
                d -= lengte;
                jaar = volgendTekenjaar(jaar);
                continue;
            }
        }
        const int lengte = Nsdatum::DaysInMonth(maand, jaar, false);
        if (d <= lengte)
            break;
        d -= lengte;
        if (++maand > 12) {
            maand = 1;
            jaar = volgendTekenjaar(jaar);
        }
    }
    return uitTekenjaar(jaar, maand, Nsdatum::DayAtPosition(int(d), maand, jaar));
}

ClsDatum ClsDatum::TrekDagenAf(int64_t dagen) const
{
    int jaar = tekenjaar(*this);
    int maand = this->maand();
    // Month 0 counts as the December before the year given.
    if (maand == 0) {
        maand = 12;
        jaar = vorigTekenjaar(jaar);
    }
    // The mirror of TelDagenBij: d at 0 or below lies before the current month, with 0 meaning the
    // last day of the month before. Going back from 15 October 1582, position 5, one day gives
    // position 4, which is 4 October.
    int64_t d = Nsdatum::DayPosition(dag(), maand, jaar) - dagen;
    while (d <= 0) {
        // From a January no later than 1582 all the days behind are Julian, so four-year cycles
        // can be skipped.
        if (maand == 1 && jaar <= 1582 && d <= -dagenIn4JuliaanseJaren) {
            const int64_t cycli = -d / dagenIn4JuliaanseJaren;
            d += cycli * dagenIn4JuliaanseJaren;
            // The jump is made in astronomical years because it may pass from year 1 to before
            // Christ: 1 - 4 = -3, which is 4 before Christ.
            jaar = uitAstronomisch(astronomisch(jaar) - int(4 * cycli));
            continue;
        }
        if (maand == 1) {
            const int lengte = jaarLengte(vorigTekenjaar(jaar));
            // A whole year is stepped over only if d stays at 0 or below. Otherwise the target
            // lies inside that year, and the months are walked back from December.
            if (d + lengte <= 0) {
                d += lengte;
                jaar = vorigTekenjaar(jaar);
                continue;
            }
        }
        if (--maand < 1) {
            maand = 12;
            jaar = vorigTekenjaar(jaar);
        }
        d += Nsdatum::DaysInMonth(maand, jaar, false);
    }
    return uitTekenjaar(jaar, maand, Nsdatum::DayAtPosition(int(d), maand, jaar));
}

// --- order -------------------------------------------------------------------------

// The order is lexicographic over (empty, open year, era, year, month, day, qualifier),
// so it is a total order by construction. An open month or day sorts before the known
// ones of its year or month whatever the qualifiers: letting the qualifier decide between
// an open and a known part (as it does between two open months) made "na 1900" later than
// "3-4-1900" but earlier than "?-?-1900", which is earlier again than "3-4-1900" — no
// order at all, and a sort or binary search by such dates has no defined result. The
// qualifier decides only between dates equal in every known part; between two open days
// of one kind not even there.
uint64_t ClsDatum::Volgordesleutel(ClsDatum d)
{
    if (d.isLeeg())
        return 0;
    // All dates with an open year share this one key, whatever their month, day or qualifier.
    if (isOpenJaar(d.jaar()))
        return uint64_t(1) << 40;
    const bool vc = d.voorChristus();
    // Bits 40-41 hold the kind, bit 39 the era, and below those come the year from bit 14, the
    // month from bit 9, the day from bit 2 and the qualifier in bits 0-1. Widening one part means
    // moving all the parts above it, and KorteVolgordesleutel with them.
    uint64_t sleutel = uint64_t(2) << 40;
    sleutel |= uint64_t(vc ? 0 : 1) << 39;
    // Year 16 bits, month 5, day 7, qualifier 2.
    sleutel |= plaatsVanWaarde(d.jaar(), LaatsteJaar, 1 << 15, vc) << 14;
    const int maand = d.maand();
    if (isOpenMaand(maand))
        return sleutel | (uint64_t(maand == GeenMaand ? 0 : 1) << 9) | uint64_t(kwalificatieRang(d.kwalificatie()));
    // The added 2 keeps known months above the values 0 and 1 used for open ones. Month 4 after
    // Christ becomes 2 + 4 + 16 = 22, and the highest, 30 for December, still fits in five bits.
    sleutel |= (2 + plaatsVanWaarde(maand, 12, 1 << 4, vc)) << 9;
    const int dag = d.dag();
    if (isOpenDag(dag))
        return sleutel | (uint64_t(dag == GeenDag ? 0 : 1) << 2);
    sleutel |= (2 + plaatsVanWaarde(dag, 31, 1 << 6, vc)) << 2;
    return sleutel | uint64_t(kwalificatieRang(d.kwalificatie()));
}

uint32_t ClsDatum::KorteVolgordesleutel(ClsDatum d)
{
    // Volgordesleutel's kind (empty, open year, a year) stands in bits 40-41; for a year,
    // before Christ or not in bit 39 and the rest in bits 0-29 (year 16 bits from 14 on).
    const uint64_t sleutel = Volgordesleutel(d);
    // Empty gives 0 and an open year 1. A known year sets bit 31, so it sorts above both.
    if (sleutel >> 40 < 2)
        return uint32_t(sleutel >> 40);
    // Bits 30-38 of the long key are zero, so nothing is lost by closing the gap: both keys order
    // dates alike.
    return uint32_t(1) << 31 | uint32_t(sleutel >> 39 & 1) << 30 | uint32_t(sleutel & 0x3FFFFFFFu);
}

// The result 0 means equal in order, not the same date: "omstreeks 1900" and 1900 get the same
// key, as do dates with an open year.
int ClsDatum::Vergelijk(ClsDatum a, ClsDatum b)
{
    const uint64_t sa = Volgordesleutel(a);
    const uint64_t sb = Volgordesleutel(b);
    return sa < sb ? -1 : (sa > sb ? 1 : 0);
}

bool DatumVergelijkGroter(ClsDatum a, ClsDatum b)
{
    return ClsDatum::Vergelijk(a, b) > 0;
}

// --- nearest exact date ------------------------------------------------------------

void ClsDatum::VorigJaar()
{
    if (isOpenJaar(jaar()))
        return;
    // Before Christ the numbers run the other way, so the year before 44 is 45.
    if (voorChristus()) {
        zetJaar(jaar() + 1);
    } else if (jaar() > 1) {
        zetJaar(jaar() - 1);
    } else {
        // The year before 1 is 1 before Christ; a year 0 stands for that year already.
        zetJaar(1);
        zetVoorChristus(true);
    }
}

void ClsDatum::VolgendJaar()
{
    if (isOpenJaar(jaar()))
        return;
    if (!voorChristus()) {
        zetJaar(jaar() + 1);
    } else if (jaar() > 1) {
        zetJaar(jaar() - 1);
    } else {
        zetJaar(1);
        zetVoorChristus(false);
    }
}

void ClsDatum::MaakExact()
{
    const DatumKwalificatie k = kwalificatie();
    // Without a known year there is no neighbouring date to move to, so such a date keeps its
    // qualifier, as one with omstreeks does.
    if (k == DatumKwalificatie::Exact || k == DatumKwalificatie::Omstreeks || isOpenJaar(jaar()))
        return;
    const int m = maand();
    const int d = dag();
    const int j = tekenjaar(*this);
    // Steps one unit back in the finest part that is known: "voor 1900" becomes 1899, "voor
    // 3-1900" becomes 2-1900 and "voor 1-3-1900" becomes 28-2-1900.
    if (k == DatumKwalificatie::Voor) {
        if (isOpenMaand(m)) {
            VorigJaar();
        } else if (isOpenDag(d)) {
            if (m <= 1) {
                zetMaand(12);
                VorigJaar();
            } else {
                zetMaand(m - 1);
            }
        } else if (d > 1) {
            // Stepping by position instead of day number passes over the dropped days of October
            // 1582.
            zetDag(Nsdatum::DayAtPosition(Nsdatum::DayPosition(d, m, j) - 1, m, j));
        } else {
            if (m <= 1) {
                zetMaand(12);
                VorigJaar();
            } else {
                zetMaand(m - 1);
            }
            // Read again after the month and perhaps the year have changed, because the last day
            // depends on both.
            const int nj = tekenjaar(*this);
            zetDag(Nsdatum::DayAtPosition(Nsdatum::DaysInMonth(maand(), nj, false), maand(), nj));
        }
    } else {
        // Takes the month as it was on entry and moves on to January of the next year after
        // December; "na 31-12-1900" becomes 1-1-1901.
        const auto volgendeMaand = [this](int huidig) {
            if (huidig + 1 > 12) {
                zetMaand(1);
                VolgendJaar();
            } else {
                zetMaand(huidig + 1);
            }
        };
        if (isOpenMaand(m)) {
            VolgendJaar();
        } else if (isOpenDag(d)) {
            volgendeMaand(m);
        } else {
            const int positie = Nsdatum::DayPosition(d, m, j) + 1;
            if (positie > Nsdatum::DaysInMonth(m, j, false)) {
                volgendeMaand(m);
                zetDag(1);
            } else {
                zetDag(Nsdatum::DayAtPosition(positie, m, j));
            }
        }
    }
    zetKwalificatie(DatumKwalificatie::Exact);
}

int ClsDatum::JaarMetTeken() const
{
    // "Na 1900" gives 0 just as an unknown year does, while 44 before Christ gives -44.
    if (jaar() == OnbekendJaar || kwalificatie() == DatumKwalificatie::Na)
        return 0;
    return voorChristus() ? -jaar() : jaar();
}

QString ClsDatum::KwalificatieTeken() const
{
    const char16_t teken = KwalificatieTekenKort();
    return teken == 0 ? QString() : QString(QChar(teken));
}

void ClsDatum::Interval(ClsDatum ander)
{
    // A copy, because the interval overwrites this date. The other date came in by value, so the
    // caller's own stays as it was.
    ClsDatum eerste = *this;
    Nsdatum::OrderDates(eerste, ander);
    *this = Nsdatum::DateInterval(eerste, ander);
}

// --- reading -----------------------------------------------------------------------

int ClsDatum::LeesJaar(const QString& woord)
{
    if (woord == u"?")
        return OnbekendJaar;
    const int v = woordAlsGetal(woord);
    // Text that is no number and numbers above the unknown marker both give GeenJaar, so an
    // oversized year is refused before the setter's mask could cut it.
    return (v < 0 || v > OnbekendJaar) ? GeenJaar : v;
}

int ClsDatum::LeesDag(const QString& woord)
{
    if (woord == u"?")
        return OnbekendeDag;
    const int v = woordAlsGetal(woord);
    return (v < 0 || v > OnbekendeDag) ? GeenDag : v;
}

// Puts the words in a fixed order that UitTekst relies on: the qualifier if there is one, then
// "bc", then the date parts. On false the list may already hold the qualifier, so the return value
// decides, not the list.
bool ClsDatum::SplitsDatumtekst(const QString& tekst, QStringList& woorden)
{
    QString t = bijgesneden(tekst).toLower();
    if (t.isEmpty())
        return false;

    QString kwalificatie;
    const QHash<QString, int>& kwalificaties = DatumKwalificatieMap();
    for (auto it = kwalificaties.keyBegin(); it != kwalificaties.keyEnd(); ++it) {
        // The hash has no fixed order and one qualifier may begin another, so all are tried and
        // the longest match wins.
        if (it->size() > kwalificatie.size() && t.startsWith(*it))
            kwalificatie = *it;
    }
    if (!kwalificatie.isEmpty()) {
        woorden.append(kwalificatie);
        t.remove(0, kwalificatie.size());
        if (t.isEmpty())
            return false;
    }

    t = bijgesneden(t);
    // A leading minus is rewritten as a before-Christ mark, so "-44" follows the same path as "44
    // bc" and yields the words "bc" and "44".
    if (t.startsWith(u'-')) {
        t.remove(0, 1);
        t.append(u" bc"_s);
    }

    qsizetype gevondenPlek = -1;
    qsizetype gevondenLengte = 0;
    // Has to come before the split, because the full stop is a separator and would break "v.c."
    // into loose letters. "12-3-44 v.c." yields "bc", "12", "3" and "44".
    for (const char16_t* teken : voorChristusTekens) {
        const QStringView kenmerk(teken);
        const qsizetype plek = t.indexOf(kenmerk);
        if (plek >= 0 && kenmerk.size() > gevondenLengte) {
            gevondenPlek = plek;
            gevondenLengte = kenmerk.size();
        }
    }
    if (gevondenPlek >= 0) {
        woorden.append(u"bc"_s);
        t.remove(gevondenPlek, gevondenLengte);
        t = bijgesneden(t);
        if (t.isEmpty())
            return false;
    }

    qsizetype begin = 0;
    // Runs one place past the end to close the last word. Neighbouring separators yield no empty
    // words.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i == t.size() || isScheidingsteken(t.at(i))) {
            if (i > begin)
                woorden.append(t.mid(begin, i - begin));
            begin = i + 1;
        }
    }
    return !woorden.isEmpty();
}

void ClsDatum::UitTekst(const QString& tekst, bool andereVolgorde)
{
    // Cleared first, so text that cannot be split leaves an empty date and not the old one.
    m_waarde = 0;
    QStringList woorden;
    if (!SplitsDatumtekst(tekst, woorden))
        return;

    if (!woorden.isEmpty()) {
        const QHash<QString, int>& kwalificaties = DatumKwalificatieMap();
        const auto it = kwalificaties.constFind(woorden.first());
        if (it != kwalificaties.constEnd()) {
            zetKwalificatie(DatumKwalificatie(it.value()));
            woorden.removeFirst();
        }
    }
    if (!woorden.isEmpty() && Nsstringtool::Equals(woorden.first(), u"bc"_s, Nsstringtool::IgnoreCase)) {
        zetVoorChristus(true);
        woorden.removeFirst();
    }

    zetDag(GeenDag);
    zetMaand(GeenMaand);
    zetJaar(GeenJaar);
    switch (woorden.size()) {
    case 1: LeesEenDeel(woorden, andereVolgorde); break;
    case 2: LeesTweeDelen(woorden, andereVolgorde); break;
    case 3: LeesDrieDelen(woorden, andereVolgorde); break;
    default: break;
    }
    // Without a year nothing is kept, neither a day and month nor the qualifier. Four or more
    // words end here too, since no reader handles them.
    if (jaar() == GeenJaar)
        m_waarde = 0;
}

// Reads the text and then reports whether something typed got lost on the way. For "31-2-1900" the
// day is dropped and the result is Deels.
Datumlezing ClsDatum::LeesGetypt(const QString& tekst, bool andereVolgorde)
{
    UitTekst(tekst, andereVolgorde);
    QStringList woorden;
    if (!SplitsDatumtekst(tekst, woorden))
        return bijgesneden(tekst).isEmpty() ? Datumlezing::Leeg : isLeeg() ? Datumlezing::Geen : Datumlezing::Geheel;
    if (isLeeg())
        return Datumlezing::Geen;
    // The day, month and year written together are three parts.
    if (woorden.size() == 1 && woorden.first().size() > 4 && woordAlsGetal(woorden.first()) >= 0) {
        // Has to cut at the same places as LeesEenDeel, or the pieces would not match the stored
        // parts.
        const QString woord = woorden.first();
        woorden = QStringList{woord.mid(0, 2), woord.mid(2, 2), woord.mid(4)};
    }
    // The known parts still to be accounted for. Each typed number uses one up, so "5-5-1900"
    // needs both the day and the month to be 5.
    QList<int> delen;
    if (dag() <= 31)
        delen << dag();
    if (maand() <= 12)
        delen << maand();
    if (jaar() <= LaatsteJaar)
        delen << jaar();
    const QHash<QString, int>& kwalificaties = DatumKwalificatieMap();
    bool maandwoord = false;
    for (const QString& woord : std::as_const(woorden)) {
        if (woord == u"?")
            continue;
        const int getal = woordAlsGetal(woord);
        if (getal >= 0) {
            const qsizetype plek = delen.indexOf(getal);
            if (plek < 0)
                return Datumlezing::Deels;
            delen.removeAt(plek);
            continue;
        }
        if (kwalificaties.contains(woord) || woord == u"bc")
            continue;
        // One month name is accepted, and it must give the stored month; a second one makes the
        // result Deels.
        if (!maandwoord && maand() <= 12 && Nsdatum::MonthNumber(woord) == maand()) {
            maandwoord = true;
            continue;
        }
        return Datumlezing::Deels;
    }
    return Datumlezing::Geheel;
}

void ClsDatum::LeesEenDeel(QStringList& woorden, bool andereVolgorde)
{
    const QString woord = woorden.first();
    const int v = woordAlsGetal(woord);
    // A single word must be a number, so a lone "?" or month name gives an empty date.
    if (v < 0) {
        m_waarde = 0;
        return;
    }
    if (woord.size() > 4) {
        // Day, month and year written together: ddmmyyyy.
        woorden = QStringList{woord.mid(0, 2), woord.mid(2, 2), woord.mid(4)};
        LeesDrieDelen(woorden, andereVolgorde);
        return;
    }
    zetJaar(v);
}

void ClsDatum::LeesTweeDelen(const QStringList& woorden, bool andereVolgorde)
{
    // The normal order is month, year. The reverse is tried if that fails and andereVolgorde
    // allows it, and wins when complete; otherwise the reading that has a year is preferred, the
    // normal order first.
    const auto lees = [](const QString& maandWoord, const QString& jaarWoord) {
        return Lezing{GeenDag, Nsdatum::MonthNumber(maandWoord), LeesJaar(jaarWoord)};
    };
    const auto goed = [](const Lezing& l) { return l.maand != GeenMaand && l.jaar != GeenJaar; };

    const Lezing a = lees(woorden.at(0), woorden.at(1));
    Lezing gekozen = a;
    if (!goed(a) && andereVolgorde) {
        const Lezing b = lees(woorden.at(1), woorden.at(0));
        if (goed(b))
            gekozen = b;
        else if (a.jaar != GeenJaar)
            gekozen = a;
        else if (b.jaar != GeenJaar)
            gekozen = b;
        else if (a.maand == GeenMaand && b.maand != GeenMaand)
            gekozen = b;
    }
    zetMaand(gekozen.maand);
    zetJaar(gekozen.jaar);
}

void ClsDatum::LeesDrieDelen(const QStringList& woorden, bool andereVolgorde)
{
    const bool vc = voorChristus();
    // The month is left out of this test: an unreadable month alone does not cause the reverse
    // order to be tried.
    const auto goed = [](const Lezing& l) { return l.dag != GeenDag && l.jaar != GeenJaar; };

    Lezing a;
    // A first word that starts with a letter is taken as the month, so the day and the month
    // change places.
    if (!woorden.at(0).isEmpty() && woorden.at(0).at(0).isLetter()) {
        a.maand = Nsdatum::MonthNumber(woorden.at(0));
        a.dag = LeesDag(woorden.at(1));
    } else {
        a.dag = LeesDag(woorden.at(0));
        a.maand = Nsdatum::MonthNumber(woorden.at(1));
    }
    a.jaar = LeesJaar(woorden.at(2));
    dagControle(a, vc);

    Lezing gekozen = a;
    // With andereVolgorde "1900-3-4" comes out as 4 March 1900: 1900 is no day, so the first
    // reading fails, and the reverse one has both a day and a year.
    if (!goed(a) && andereVolgorde) {
        Lezing b{LeesDag(woorden.at(2)), Nsdatum::MonthNumber(woorden.at(1)), LeesJaar(woorden.at(0))};
        dagControle(b, vc);
        if (goed(b))
            gekozen = b;
        else if (a.jaar != GeenJaar)
            gekozen = a;
        else if (b.jaar != GeenJaar)
            gekozen = b;
        else if (a.dag == GeenDag && b.dag != GeenDag)
            gekozen = b;
    }
    zetDag(gekozen.dag);
    zetMaand(gekozen.maand);
    zetJaar(gekozen.jaar);
}

// --- writing -----------------------------------------------------------------------

QString ClsDatum::TekenAlsTekst(char teken)
{
    return QString(QLatin1Char(teken));
}

QString ClsDatum::AlsKorteTekst() const
{
    // The numeric form can hold a bare < or > for voor and na, characters that have a meaning of
    // their own in HTML.
    return Nsstringtool::TextToHtml(AlsTekst(Numeriek, false, true), 0, false, false);
}

QString ClsDatum::AlsTekst(int vorm, bool metNamen, bool vertaal) const
{
    if (jaar() == 0 && maand() == 0 && dag() == 0)
        return {};
    Tekstbouwer tekst;
    VoegTekstToe(tekst, vorm, metNamen, vertaal);
    return tekst.isLeeg() ? QString() : tekst.alsQString();
}

void ClsDatum::VoegTekstToe(QString& tekst, int vorm, bool metNamen, bool vertaal) const
{
    // Written into room of its own first: one append of the whole date.
    Tekstbouwer deel;
    VoegTekstToe(deel, vorm, metNamen, vertaal);
    tekst += deel.tekst();
}

void ClsDatum::VoegTekstToe(Tekstbouwer& tekst, int vorm, bool metNamen, bool vertaal) const
{
    // Any unfamiliar form is written as the numeric one.
    if (vorm != Woorden && vorm != Compact)
        vorm = Numeriek;
    const bool woordvorm = vorm == Woorden;

    if (jaar() == 0 && maand() == 0 && dag() == 0)
        return;

    // Decides between "op" and "in", and whether weekday and feast names may appear.
    const bool compleet = jaar() <= LaatsteJaar && maand() >= 1 && maand() <= 12 && dag() >= 1
        && dag() <= 31 && kwalificatie() == DatumKwalificatie::Exact;

    ClsDatum d = *this;
    // Changed in a copy: a year 0 is shown as 1 before Christ and the date itself stays as stored.
    if (d.jaar() == 0) {
        d.zetJaar(1);
        d.zetVoorChristus(true);
    }

    // Dates are shown in every row of many lists: the parts are appended where they go,
    // without texts of their own.
    const qsizetype begin = tekst.lengte();
    const auto woord = [&](const QString& nl) {
        tekst.voeg(Vertaal(nl, vertaal));
        tekst.voeg(u' ');
    };
    switch (d.kwalificatie()) {
    case DatumKwalificatie::Voor:
        if (woordvorm)
            woord(u"voor"_s);
        else
            tekst.voeg(u'<');
        break;
    case DatumKwalificatie::Omstreeks:
        if (woordvorm)
            woord(u"omstreeks"_s);
        else
            tekst.voeg(u'\u00B1');
        break;
    case DatumKwalificatie::Na:
        if (woordvorm)
            woord(u"na"_s);
        else
            tekst.voeg(u'>');
        break;
    case DatumKwalificatie::Exact:
        if (woordvorm)
            woord(compleet ? u"op"_s : u"in"_s);
        break;
    }
    // The minus follows the qualifier sign, so "voor" 44 before Christ is written "<-44". The word
    // form puts VC at the end instead.
    if (!woordvorm && d.voorChristus())
        tekst.voeg(u'-');

    if (metNamen && compleet) {
        // Before the year 326 and before Christ no weekday is shown; 0 falls outside the test
        // below.
        const int weekdag = (d.jaar() < 326 || d.voorChristus())
            ? 0
            : BerekenDagVanDeWeek(d.jaar(), d.maand(), d.dag());
        const int feest = Nsdatum::FeastDay(*this);
        // Indexed by the result of FeastDay. The first two entries are null and the range test
        // below keeps them from being read, so a new feast needs both an entry here and a wider
        // test.
        static constexpr std::array<const char16_t*, 11> feestNamen{
            nullptr, nullptr, u"nieuwjaarsdag", u"Eerste Kerstdag", u"Tweede Kerstdag",
            u"paaszondag", u"paasmaandag", u"Goede vrijdag", u"Hemelvaart", u"pinksterzondag",
            u"pinkstermaandag"};
        // The Easter and Whitsun days and Goede vrijdag stand without a weekday, as their names
        // already tell it.
        const bool metWeekdag = feest == Nsdatum::GeenFeestdag || feest == Nsdatum::Oudejaarsdag
            || feest == Nsdatum::Nieuwjaarsdag || feest == Nsdatum::EersteKerstdag
            || feest == Nsdatum::TweedeKerstdag || feest == Nsdatum::Hemelvaart;
        // A feast's name stands in place of what went before.
        if (feest >= 2 && feest <= 10) {
            tekst.kortIn(begin);
            woord(QString::fromUtf16(feestNamen[size_t(feest)]));
        }
        if (metWeekdag && weekdag >= 1 && weekdag <= 7) {
            tekst.voeg(Nsdatum::DayName(unsigned(weekdag), vertaal));
            tekst.voeg(u' ');
        }
    }

    // Writes exactly two digits, so n must lie between 0 and 99; the callers pass at most 31.
    const auto tweeCijfers = [&tekst](int n) {
        tekst.voeg(char16_t(u'0' + n / 10));
        tekst.voeg(char16_t(u'0' + n % 10));
    };
    // The word form shows "?" just for a day marked unknown. The other forms show it for any open
    // day when the month is known, so that the parts keep their places. Month and year follow the
    // same pattern.
    const auto voegDagToe = [&] {
        if (d.dag() <= 31 && woordvorm)
            tekst.voegGetal(uint32_t(d.dag()));
        else if (d.dag() <= 31)
            tweeCijfers(d.dag());
        else if (woordvorm ? d.dag() == OnbekendeDag : d.maand() <= 12)
            tekst.voeg(u'?');
    };
    const auto voegMaandToe = [&] {
        if (d.maand() <= 12 && woordvorm)
            tekst.voeg(Nsdatum::MonthName(unsigned(d.maand())));
        else if (d.maand() <= 12)
            tweeCijfers(d.maand());
        else if (woordvorm ? d.maand() == OnbekendeMaand : d.dag() <= 31)
            tekst.voeg(u'?');
    };
    const auto voegJaarToe = [&] {
        if (d.jaar() <= LaatsteJaar)
            tekst.voegGetal(uint32_t(d.jaar()));
        else if (woordvorm ? d.jaar() == OnbekendJaar : (d.dag() <= 31 || d.maand() <= 12))
            tekst.voeg(u'?');
    };

    // Year first and without separators: 3 April 1900 becomes 19000403.
    if (vorm == Compact) {
        voegJaarToe();
        voegMaandToe();
        voegDagToe();
        return;
    }

    const QStringView scheiding = woordvorm ? QStringView(u" ") : NsLocale::kortDatumScheidingsteken();
    bool iets = false;
    // Empty parts are left out, with their separator.
    const auto deel = [&](const auto& voegToe) {
        // The separator is written before it is known whether the part yields text. If it does
        // not, the text is cut back to before the separator; iets stays false until a part was
        // written, so no separator leads. March 1900 without a day becomes the month name, a space
        // and 1900.
        const qsizetype voor = tekst.lengte();
        if (iets)
            tekst.voeg(scheiding);
        const qsizetype na = tekst.lengte();
        voegToe();
        if (tekst.lengte() == na)
            tekst.kortIn(voor);
        else
            iets = true;
    };
    deel(voegDagToe);
    deel(voegMaandToe);
    deel(voegJaarToe);
    if (woordvorm && d.voorChristus()) {
        tekst.voeg(u' ');
        tekst.voeg(Vertaal(u"VC"_s, vertaal));
    }
}
