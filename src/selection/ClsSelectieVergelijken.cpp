// The comparisons by operator: texts, dates and numbers.

#include "selection/ClsSelectie.h"

#include "platform/NsLocale.h"
#include "platform/NsWindows1252.h"
#include "util/Vertaal.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

namespace Op {
// The numeric order matters. The six orderings must stay adjacent, because CompareText and
// CompareDate recognise them by the range GelijkAan to KleinerOfGelijk, and CompareDate takes
// GelijkAan and BevatReeks as the outer limits.
constexpr int32_t GelijkAan = -1997, OngelijkAan = -1996, GroterDan = -1995, GroterOfGelijk = -1994,
                  KleinerDan = -1993, KleinerOfGelijk = -1992, Bevat = -1991, BevatGeenOud = -1990, IsLeeg = -1989,
                  IsNietLeeg = -1988, Gereserveerd = -1987, BeginMet = -1986, BeginNietMet = -1985, EindigtOp = -1984,
                  EindigtNietOp = -1983, BevatOud = -1982, BevatGeen = -1981, BevatAlle = -1980, BevatReeks = -1979;
}

// The six orderings from a three-way result; nothing for another operator.
std::optional<bool> ordening(int uitkomst, int32_t operatorId)
{
    // The empty result lets CompareNumber tell another operator from an ordering that is false.
    // The text and date comparisons dereference it unchecked, which their range test allows.
    switch (operatorId) {
    case Op::GelijkAan: return uitkomst == 0;
    case Op::OngelijkAan: return uitkomst != 0;
    case Op::GroterDan: return uitkomst > 0;
    case Op::GroterOfGelijk: return uitkomst >= 0;
    case Op::KleinerDan: return uitkomst < 0;
    case Op::KleinerOfGelijk: return uitkomst <= 0;
    default: return std::nullopt;
    }
}

// Lowers only A to Z, one character for one, so the length stays the same and an accented capital
// still differs from its small letter.
QString asciiKlein(const QString& tekst)
{
    QString uit = tekst;
    for (QChar& c : uit)
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    return uit;
}

// Decides where words end for the whole-word search. A hyphen, apostrophe or underscore is not a
// word character and so separates words.
bool isWoordteken(QChar c)
{
    return c.isLetter() || c.category() == QChar::Number_DecimalDigit;
}

// Whether the search string occurs in the text: upper-cased unless case counts, and with
// whole words only at a word start and before a character that is no letter or digit.
bool komtVoor(const QString& tekst, const QString& zoek, bool hoofdlettergevoelig, bool heelWoord)
{
    // An empty search string counts as not found, although indexOf would report it at position 0.
    if (tekst.isEmpty() || zoek.isEmpty())
        return false;
    QString t = tekst;
    QString z = zoek;
    if (!hoofdlettergevoelig) {
        for (QChar& c : t)
            c = c.toUpper();
        z = z.toUpper();
    }
    // Goes on one place after each rejected hit, since a later one may stand alone. For whole word
    // JAN in MARJAN JAN, the hit at 3 follows an R and is refused; the one at 7 follows a space
    // and ends the text, so it counts.
    for (qsizetype plek = t.indexOf(z); plek >= 0; plek = t.indexOf(z, plek + 1)) {
        if (!heelWoord)
            return true;
        // The hit itself must start with a letter or digit, so a search string that begins with a
        // bracket is not found as a whole word.
        const bool begin = isWoordteken(t[plek]) && (plek == 0 || !isWoordteken(t[plek - 1]));
        const qsizetype na = plek + z.size();
        if (begin && (na >= t.size() || !isWoordteken(t[na])))
            return true;
    }
    return false;
}

// Cut at every space as lines at line breaks: a space at the end adds no piece, a space
// at the start or two in a row an empty one.
QStringList woorden(const QString& waarde)
{
    // An empty value splits into one empty piece, which is then removed, so the list is empty.
    // Only one piece is dropped: a value ending in two spaces keeps an empty one.
    QStringList stukken = waarde.split(u' ');
    if (!stukken.isEmpty() && stukken.last().isEmpty())
        stukken.removeLast();
    return stukken;
}

// True as soon as one of the words occurs; the value is a choice of words, not a phrase. Empty
// pieces do no harm here because komtVoor refuses them.
bool bevat(const QString& tekst, const QString& waarde, bool hoofdlettergevoelig, bool heelWoord)
{
    if (tekst.isEmpty() || waarde.isEmpty())
        return false;
    // A space at either end makes the value one literal string, spaces included, instead of a list
    // of words.
    if (waarde.front() == u' ' || waarde.back() == u' ')
        return komtVoor(tekst, waarde, hoofdlettergevoelig, heelWoord);
    for (const QString& woord : woorden(waarde))
        if (komtVoor(tekst, woord, hoofdlettergevoelig, heelWoord))
            return true;
    return false;
}

// The date as the person export writes it: the qualifier as a word before the numeric
// date.
QString datumtekst(ClsDatum datum)
{
    QString woord;
    switch (datum.kwalificatie()) {
    case DatumKwalificatie::Voor: woord = Vertaal(u"voor"_s) + u' '; break;
    case DatumKwalificatie::Omstreeks: woord = Vertaal(u"omstreeks"_s) + u' '; break;
    case DatumKwalificatie::Na: woord = Vertaal(u"na"_s) + u' '; break;
    case DatumKwalificatie::Exact: break;
    }
    // The qualifier is removed from a copy, because the translated word in front already expresses
    // it.
    ClsDatum exact = datum;
    exact.zetKwalificatie(DatumKwalificatie::Exact);
    const QString tekst = exact.AlsTekst(Numeriek, false, true);
    // Without a numeric text the word is dropped too, so a date that yields no text stays empty
    // for the text operators.
    return tekst.isEmpty() ? QString() : woord + tekst;
}

} // namespace

// Orderings go through the locale comparison, begin and end tests compare a cut of the text, and
// the containing tests search for words. heelWoord matters only to the last group, and an unknown
// operator gives false.
bool ClsSelectie::CompareText(const QString& tekst, const QString& waarde, int32_t operatorId, bool hoofdlettergevoelig,
                              bool heelWoord)
{
    if (operatorId >= Op::GelijkAan && operatorId <= Op::KleinerOfGelijk)
        return *ordening(NsLocale::vergelijk(tekst, waarde, !hoofdlettergevoelig, true), operatorId);
    switch (operatorId) {
    case Op::BeginMet:
    case Op::BeginNietMet:
    case Op::EindigtOp:
    case Op::EindigtNietOp: {
        // Only ASCII letters are folded here, whereas the containing tests upper-case all letters.
        const QString t = hoofdlettergevoelig ? tekst : asciiKlein(tekst);
        const QString w = hoofdlettergevoelig ? waarde : asciiKlein(waarde);
        const bool begin = operatorId == Op::BeginMet || operatorId == Op::BeginNietMet;
        // A text shorter than the value yields the whole text, which then differs from it. An
        // empty value gives an empty cut, so begins with and ends with are true for it.
        const QStringView deel = begin ? QStringView(t).left(w.size()) : QStringView(t).right(w.size());
        const bool gelijk = deel == QStringView(w);
        return (operatorId == Op::BeginMet || operatorId == Op::EindigtOp) ? gelijk : !gelijk;
    }
    case Op::Bevat:
    case Op::BevatOud: return bevat(tekst, waarde, hoofdlettergevoelig, heelWoord);
    // The plain opposite of containing one of the words, so an empty text or an empty value makes
    // it true.
    case Op::BevatGeen:
    case Op::BevatGeenOud: return !bevat(tekst, waarde, hoofdlettergevoelig, heelWoord);
    case Op::BevatAlle: {
        // Needed before the loop: with an empty value there are no words to test, and the loop
        // alone would then accept an empty text.
        if (tekst.isEmpty())
            return false;
        // Every piece must occur. Two spaces in a row leave an empty piece, which komtVoor
        // refuses, so the whole test then fails.
        for (const QString& woord : woorden(waarde))
            if (!komtVoor(tekst, woord, hoofdlettergevoelig, heelWoord))
                return false;
        return true;
    }
    // Searches for the value as one string, spaces and all, and disregards both flags of the
    // caller.
    case Op::BevatReeks: return komtVoor(tekst, waarde, false, false);
    case Op::IsLeeg: return tekst.isEmpty();
    case Op::IsNietLeeg: return !tekst.isEmpty();
    default: return false;
    }
}

// Compares as a date for the six orderings and as text for the begin, end and containing
// operators; the two empty tests look at the date itself.
bool ClsSelectie::CompareDate(ClsDatum datum, const ClsConditie& regel)
{
    const int32_t op = regel.Operator();
    if (op >= Op::GelijkAan && op <= Op::KleinerOfGelijk) {
        // An empty date fails all six orderings, including not equal.
        if (datum.isLeeg())
            return false;
        return *ordening(ClsDatum::Vergelijk(datum, ClsDatum(regel.TweedeWaarde, true)), op);
    }
    switch (op) {
    case Op::IsLeeg: return datum.isLeeg();
    case Op::IsNietLeeg: return !datum.isLeeg();
    // These three end here for dates, although CompareText would give BevatOud and BevatGeenOud a
    // meaning of their own.
    case Op::BevatGeenOud:
    case Op::Gereserveerd:
    case Op::BevatOud: return false;
    default: break;
    }
    if (op < Op::GelijkAan || op > Op::BevatReeks)
        return false;
    // The text as the 8-bit code page holds it, as the rule's value was typed.
    const QString tekst = NsWindows1252::naarUtf16(NsWindows1252::vanUtf16(datumtekst(datum)));
    return CompareText(tekst, regel.Waarde(), op, false, false);
}

bool ClsSelectie::CompareNumber(int32_t getal, int32_t waarde, int32_t operatorId)
{
    // Gives 1, 0 or -1 without subtracting the numbers, whose difference could overflow. For 5
    // against 3 it is 1 - 0 = 1, so greater than holds. An operator that is no ordering counts as
    // not met.
    return ordening((getal > waarde) - (getal < waarde), operatorId).value_or(false);
}
