/*
 * Takes moments from the clock, orders them, moves them and writes them as text, leaving most of
 * the field work to ClsDatum and ClsTijd. TelTijdOp is where real arithmetic happens: it unpacks
 * both words, counts in milliseconds within the day, carries whole days through QDate and packs
 * the result again. It stores nothing until every check has passed.
 */
#include "dates/ClsDatumEnTijd.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {
constexpr int64_t msPerDag = 24LL * 60 * 60 * 1000;
}

ClsDatumEnTijd ClsDatumEnTijd::Nu()
{
    const QDateTime nu = QDateTime::currentDateTime();
    const QDate d = nu.date();
    const QTime t = nu.time();
    ClsDatum datum;
    datum.ZetDagMaandJaar(d.day(), d.month(), d.year());
    return {datum, ClsTijd(ClsTijd::Pak(t.hour(), t.minute(), t.second(), t.msec() / 10))};
}

int ClsDatumEnTijd::Vergelijk(const ClsDatumEnTijd& a, const ClsDatumEnTijd& b)
{
    if (const int r = ClsDatum::Vergelijk(a.m_datum, b.m_datum))
        return r;
    return ClsTijd::Vergelijk(a.m_tijd, b.m_tijd);
}

void ClsDatumEnTijd::TelDagenOp(int dagen)
{
    m_datum = m_datum.TelDagenOp(dagen);
}

bool ClsDatumEnTijd::TelTijdOp(int16_t uren, int16_t minuten, int16_t seconden, int16_t honderdsten)
{
    // The upper bound also turns away the field values OnbekendJaar and GeenJaar. An unknown or
    // absent month or day gets past this line but makes the QDate below invalid.
    if (m_datum.jaar() <= 1899 || m_datum.jaar() > ClsDatum::LaatsteJaar || m_datum.voorChristus())
        return false;
    const QDate dag(m_datum.jaar(), m_datum.maand(), m_datum.dag());
    if (!dag.isValid())
        return false;
    const int u = m_tijd.uren();
    const int m = m_tijd.minuten();
    const int s = m_tijd.seconden();
    const int h = m_tijd.honderdsten();
    if (m > 59 || s > 59 || h > 99 || u > 24 || (u == 24 && (m | s | h) != 0))
        return false;

    // A plain count of milliseconds: civil time without zones, so no daylight-saving jumps.
    // 24:00 is the end of its day.
    int64_t ms = ((int64_t(u) * 60 + m) * 60 + s) * 1000 + int64_t(h) * 10;
    ms += int64_t(uren) * 3600000 + int64_t(minuten) * 60000 + int64_t(seconden) * 1000
        + int64_t(honderdsten) * 10;
    // Division rounds toward zero, so a negative count needs the correction below: 1:00 minus two
    // hours is -3600000 ms, which becomes 82800000 ms (23:00) and one day back.
    int64_t dagen = ms / msPerDag;
    ms %= msPerDag;
    if (ms < 0) {
        ms += msPerDag;
        --dagen;
    }
    const QDate nieuweDag = dag.addDays(dagen);
    if (nieuweDag.year() > ClsDatum::LaatsteJaar || nieuweDag.year() < 1)
        return false;

    m_datum.zetJaar(nieuweDag.year());
    m_datum.zetMaand(nieuweDag.month());
    m_datum.zetDag(nieuweDag.day());
    const int nieuwMs = int(ms);
    // For example 45015500 ms gives 12, 30, 15 and 50.
    const uint32_t tijd = ClsTijd::Pak(nieuwMs / 3600000, nieuwMs / 60000 % 60, nieuwMs / 1000 % 60,
                                       nieuwMs % 1000 / 10);
    // Exactly midnight is still a given time, not "no time".
    m_tijd = ClsTijd(tijd == 0 ? 1u : tijd);
    return true;
}

QString ClsDatumEnTijd::AlsTekst() const
{
    return m_datum.AlsTekst(Numeriek, false, true) + u' ' + m_tijd.Tekst(3);
}
