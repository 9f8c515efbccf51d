#pragma once
// A time of day packed into one 32-bit word, stored unchanged in records and files:
//
//   bits 22-26  hours (0-24)
//   bits 16-21  minutes
//   bits 10-15  seconds
//   bits 0-9    hundredths of a second
//   bits 27-31  zero
//
// The word 0 is no time; a given time of exactly 0:00 is stored as 1.

#include <QString>
#include <cstdint>

class ClsTijd
{
public:
    // The current local time.
    ClsTijd();
    explicit ClsTijd(uint32_t waarde) : m_waarde(waarde) {}

    static constexpr uint32_t Pak(int uren, int minuten, int seconden, int honderdsten)
    {
        return ((uint32_t(uren) & 0x1Fu) << 22) | ((uint32_t(minuten) & 0x3Fu) << 16)
            | ((uint32_t(seconden) & 0x3Fu) << 10) | (uint32_t(honderdsten) & 0x3FFu);
    }

    uint32_t waarde() const { return m_waarde; }
    void zetWaarde(uint32_t waarde) { m_waarde = waarde; }
    int uren() const { return int((m_waarde >> 22) & 0x1Fu); }
    int minuten() const { return int((m_waarde >> 16) & 0x3Fu); }
    int seconden() const { return int((m_waarde >> 10) & 0x3Fu); }
    int honderdsten() const { return int(m_waarde & 0x3FFu); }

    // The current local time packed; hundredths are the milliseconds / 10.
    static uint32_t NuWaarde();
    void Nu() { m_waarde = NuWaarde(); }

    // A typed time such as "12:30", "12.30" or "12:30:15:50"; 0 when it is not a time.
    void LeesTekst(const QString& tekst);
    // delen: 0 hours, 1 to the minutes, 2 to the seconds, 3 to the hundredths, all
    // joined by ":", 4 hours and minutes without separator; anything else is empty.
    QString Tekst(int delen) const;

    static int Vergelijk(ClsTijd a, ClsTijd b);

    // The time from this moment to now, across midnight when now is earlier.
    ClsTijd Verstreken() const;
    ClsTijd VerstrekenTot(ClsTijd nu) const;

    friend bool operator==(ClsTijd a, ClsTijd b) { return a.m_waarde == b.m_waarde; }

private:
    uint32_t m_waarde;
};

static_assert(sizeof(ClsTijd) == 4, "a time is stored as one 32-bit word");
