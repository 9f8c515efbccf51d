#pragma once
// The genealogical date: day, month and year, each of which may be unknown or absent, a
// qualifier and a before-Christ flag, packed into one 32-bit word that records store
// unchanged.
//
//   bit  0      before Christ
//   bits 1-15   year: 0-16380, 16381 OnbekendJaar, 16382 GeenJaar
//   bits 16-19  month: 0-12, 13 OnbekendeMaand, 14 GeenMaand
//   bits 20-25  day: 0-31, 32 OnbekendeDag, 33 GeenDag
//   bits 26-27  qualifier (DatumKwalificatie)
//   bits 28-31  zero
//
// The word 0 is the empty date.

#include <QString>
#include <QStringList>
#include <cstdint>

class Tekstbouwer;

enum class DatumKwalificatie : uint8_t { Exact = 0, Voor = 1, Omstreeks = 2, Na = 3 };

// How much of a typed date text a date holds (ClsDatum::LeesGetypt).
enum class Datumlezing : uint8_t { Leeg, Geheel, Deels, Geen };

// The text forms of AlsTekst.
enum DatumTekstVorm : int { Numeriek = 0, Woorden = 1, Compact = 2 };

class ClsDatum
{
public:
    static constexpr int OnbekendJaar = 16381;
    static constexpr int GeenJaar = 16382;
    static constexpr int OnbekendeMaand = 13;
    static constexpr int GeenMaand = 14;
    static constexpr int OnbekendeDag = 32;
    static constexpr int GeenDag = 33;
    // The highest real year.
    static constexpr int LaatsteJaar = 16380;

    constexpr ClsDatum() = default;
    // Unless zonderJaarNulOmzetting is set, a non-empty word with year 0 becomes the
    // year 1 before Christ.
    explicit ClsDatum(uint32_t gepakt, bool zonderJaarNulOmzetting = false) : m_waarde(gepakt)
    {
        if (!zonderJaarNulOmzetting && m_waarde != 0 && jaar() == 0) {
            zetJaar(1);
            zetVoorChristus(true);
        }
    }

    // A date from its parts, packed without checks.
    static ClsDatum Maak(int dag, int maand, int jaar,
                         DatumKwalificatie kwalificatie = DatumKwalificatie::Exact,
                         bool voorChristus = false);

    uint32_t waarde() const { return m_waarde; }
    void zetWaarde(uint32_t gepakt) { m_waarde = gepakt; }
    bool isLeeg() const { return m_waarde == 0; }

    bool voorChristus() const { return (m_waarde & 1u) != 0; }
    int jaar() const { return int((m_waarde >> 1) & 0x7FFFu); }
    int maand() const { return int((m_waarde >> 16) & 0xFu); }
    int dag() const { return int((m_waarde >> 20) & 0x3Fu); }
    DatumKwalificatie kwalificatie() const
    {
        return DatumKwalificatie((m_waarde >> 26) & 0x3u);
    }
    void zetVoorChristus(bool vc);
    void zetJaar(int jaar);
    void zetMaand(int maand);
    void zetDag(int dag);
    void zetKwalificatie(DatumKwalificatie kwalificatie);

    // Clears the word (exact, after Christ) and stores the low bits of each part.
    void ZetDagMaandJaar(int dag, int maand, int jaar);

    // Reads a Dutch or English date text; what cannot be read gives the empty date.
    // andereVolgorde also tries the year first where the usual order does not fit.
    void UitTekst(const QString& tekst, bool andereVolgorde);
    // Reads as UitTekst and tells what of the text the date holds: Geheel when every word
    // was used (each number typed is a part of the date, each other word a qualifier,
    // "bc" or a month), Deels when a date came out but a typed part is not in it, Geen
    // when the text gives no date, Leeg when nothing was typed.
    Datumlezing LeesGetypt(const QString& tekst, bool andereVolgorde);
    // The words of a date text: qualifier, "bc" and the parts; false when nothing is
    // left to read.
    static bool SplitsDatumtekst(const QString& tekst, QStringList& woorden);
    // A year word: "?" OnbekendJaar, 0-16381, else GeenJaar.
    static int LeesJaar(const QString& woord);
    // A day word: "?" OnbekendeDag, 0-32, else GeenDag.
    static int LeesDag(const QString& woord);

    // vorm is a DatumTekstVorm; vertaal passes the Dutch words through Vertaal.
    QString AlsTekst(int vorm = Numeriek, bool metNamen = false, bool vertaal = true) const;
    // AlsTekst appended to tekst, for texts that hold a date among other parts.
    void VoegTekstToe(QString& tekst, int vorm = Numeriek, bool metNamen = false, bool vertaal = true) const;
    void VoegTekstToe(Tekstbouwer& tekst, int vorm = Numeriek, bool metNamen = false, bool vertaal = true) const;
    // The numeric text made safe for HTML.
    QString AlsKorteTekst() const;
    static QString TekenAlsTekst(char teken);

    // Today's local date, exact, after Christ.
    void Vandaag();

    // 1 Sunday ... 7 Saturday; 0 when incomplete; -1 before Christ.
    int DagVanDeWeek() const;
    // The same for loose values; -1 for a year below 1.
    static int BerekenDagVanDeWeek(int jaar, int maand, int dag);
    // Zeller's congruence; -1 for a year below 0, a month outside 1-12 or a day outside
    // 1-31.
    static int DagVanDeWeekZeller(int jaar, int maand, int dag, bool juliaans);
    // ISO week 1-53; 0 when incomplete; -1 before Christ.
    int Weeknummer() const;
    static int BerekenWeeknummer(int jaar, int maand, int dag);

    // The date moved by a number of days (negative: back); the result is exact.
    ClsDatum TelDagenOp(int dagen) const;

    // The total order of dates: -1, 0 or 1.
    static int Vergelijk(ClsDatum a, ClsDatum b);
    static bool Kleiner(ClsDatum a, ClsDatum b) { return Vergelijk(a, b) < 0; }
    // A number per date whose order is Vergelijk's: equal numbers for dates that compare
    // equal. For ranking many dates at once.
    static uint64_t Volgordesleutel(ClsDatum d);
    // The same order in 32 bits, for keys kept per person.
    static uint32_t KorteVolgordesleutel(ClsDatum d);

    // A date qualified before or after becomes the nearest exact date.
    void MaakExact();
    // Negative before Christ; 0 for an unknown year or a date qualified after.
    int JaarMetTeken() const;
    // "", "<", "±" or ">".
    QString KwalificatieTeken() const;
    // The same as one character, 0 for an exact date (for texts put together in place).
    char16_t KwalificatieTekenKort() const
    {
        switch (kwalificatie()) {
        case DatumKwalificatie::Voor: return u'<';
        case DatumKwalificatie::Omstreeks: return u'\u00B1';
        case DatumKwalificatie::Na: return u'>';
        case DatumKwalificatie::Exact: break;
        }
        return 0;
    }

    // Replaces this date by its interval to the other date, as years, months and days.
    void Interval(ClsDatum ander);

    // Word identity; Vergelijk is the order.
    friend bool operator==(ClsDatum a, ClsDatum b) { return a.m_waarde == b.m_waarde; }

private:
    void LeesEenDeel(QStringList& woorden, bool andereVolgorde);
    void LeesTweeDelen(const QStringList& woorden, bool andereVolgorde);
    void LeesDrieDelen(const QStringList& woorden, bool andereVolgorde);
    ClsDatum TelDagenBij(int64_t dagen) const;
    ClsDatum TrekDagenAf(int64_t dagen) const;
    void VorigJaar();
    void VolgendJaar();

    uint32_t m_waarde = 0;
};

static_assert(sizeof(ClsDatum) == 4, "a date is stored as one 32-bit word");

// True when the first date sorts after the second.
bool DatumVergelijkGroter(ClsDatum a, ClsDatum b);
