#pragma once
// A moment: a date followed by a time of day, eight bytes as stored in records (the
// date word, then the time word).

#include "dates/ClsDatum.h"
#include "dates/ClsTijd.h"

#include <QString>
#include <cstdint>
#include <type_traits>

class ClsDatumEnTijd
{
public:
    // The empty date with the current local time.
    ClsDatumEnTijd() = default;
    ClsDatumEnTijd(ClsDatum datum, ClsTijd tijd) : m_datum(datum), m_tijd(tijd) {}
    // Today and now, read from one clock reading.
    static ClsDatumEnTijd Nu();

    ClsDatum datum() const { return m_datum; }
    ClsTijd tijd() const { return m_tijd; }
    void zetDatum(ClsDatum datum) { m_datum = datum; }
    void zetTijd(ClsTijd tijd) { m_tijd = tijd; }

    // By date, then by time.
    static int Vergelijk(const ClsDatumEnTijd& a, const ClsDatumEnTijd& b);

    void TelDagenOp(int dagen);
    // Moves the moment by a span, with carry into the date. Only dates after Christ from
    // the year 1900 on with a real day, month and time are moved; for any other the
    // moment stays as it is and the result is false.
    bool TelTijdOp(int16_t uren, int16_t minuten, int16_t seconden, int16_t honderdsten);

    // The numeric date, a blank, and the time to the hundredths.
    QString AlsTekst() const;

    // Word identity of both parts; Vergelijk is the order.
    friend bool operator==(const ClsDatumEnTijd& a, const ClsDatumEnTijd& b)
    {
        return a.m_datum == b.m_datum && a.m_tijd == b.m_tijd;
    }

private:
    ClsDatum m_datum;
    ClsTijd m_tijd;
};

// Standard layout keeps the members in their order: the date word first.
static_assert(sizeof(ClsDatumEnTijd) == 8, "a moment is stored as two 32-bit words");
static_assert(std::is_standard_layout_v<ClsDatumEnTijd>);
