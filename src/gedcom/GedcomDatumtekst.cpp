/*
 * Rewrites a GEDCOM date text word by word into its 5.5.1 or 7.0 form, and takes date texts kept
 * in a note back out of it. The text is split into words, each word is classified on its own, and
 * Datumgrammatica then judges the rewritten words in their order, so that known words in an
 * impossible order are refused as well. The dates of ParseGedcomDate serve for comparison only;
 * the written forms come from the text's words. Interpretatie551 and UitInterpretatie are each
 * other's reverse, and the second tests its answer with the first. ClsBewaardeDatums marks lines
 * as they are taken and cuts them in Notitie, which therefore has to follow the takes.
 */
#include "gedcom/GedcomDatumtekst.h"

#include "gedcom/ClsGedcomSchrijver.h"
#include "gedcom/GedcomDatumbereik.h"
#include "util/NsNotitieregel.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The words of a date text; a calendar escape ("@#DFRENCH R@") and a phrase in brackets
// are one word each, blanks included.
QStringList woorden(QStringView tekst)
{
    QStringList uit;
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n;) {
        while (i < n && (tekst[i] == u' ' || tekst[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        const qsizetype begin = i;
        if (tekst.sliced(i).startsWith(u"@#")) {
            // The search starts past "@#", or the opening sign would count as the closing one. An
            // escape or phrase that is never closed runs to the end of the text.
            const qsizetype eind = tekst.indexOf(u'@', i + 2);
            i = eind < 0 ? n : eind + 1;
        } else if (tekst[i] == u'(') {
            const qsizetype eind = tekst.indexOf(u')', i);
            i = eind < 0 ? n : eind + 1;
        } else {
            while (i < n && tekst[i] != u' ' && tekst[i] != u'\t')
                ++i;
        }
        uit.append(tekst.sliced(begin, i - begin).toString());
    }
    return uit;
}

bool isEen(const QString& w, std::initializer_list<const char16_t*> lijst)
{
    for (const char16_t* k : lijst)
        if (w.compare(k, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One to four ASCII digits, used for days and years alike: "18000" is no number here.
bool isGetal(const QString& w)
{
    if (w.isEmpty() || w.size() > 4)
        return false;
    for (const QChar c : w)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Both sides must be numbers by themselves: "1583/84" passes, while "/84", "1583/" and "1/2/3" do
// not. "8/9" passes too, so a caller has to look at the place of the word in the date.
bool isDubbelJaar(const QString& w)
{
    const qsizetype slash = w.indexOf(u'/');
    return slash > 0 && isGetal(w.first(slash)) && isGetal(w.sliced(slash + 1));
}

// The months of all three calendars together. The French and Hebrew ones stand in kalenderVanMaand
// too, and the lists must stay equal: a month missing there would count as Gregorian in Vorm7 and
// get no calendar word.
bool isMaand(const QString& w)
{
    return isEen(w, {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV",
                     u"DEC", u"VEND", u"BRUM", u"FRIM", u"NIVO", u"PLUV", u"VENT", u"GERM", u"FLOR", u"PRAI",
                     u"MESS", u"THER", u"FRUC", u"COMP", u"TSH", u"CSH", u"KSL", u"TVT", u"SHV", u"ADR", u"ADS",
                     u"NSN", u"IYR", u"SVN", u"TMZ", u"AAV", u"ELL"});
}

// The calendar word a month of another calendar needs in 7.0; none for a Gregorian month.
const char16_t* kalenderVanMaand(const QString& w)
{
    if (isEen(w, {u"VEND", u"BRUM", u"FRIM", u"NIVO", u"PLUV", u"VENT", u"GERM", u"FLOR", u"PRAI", u"MESS",
                  u"THER", u"FRUC", u"COMP"}))
        return u"FRENCH_R";
    if (isEen(w, {u"TSH", u"CSH", u"KSL", u"TVT", u"SHV", u"ADR", u"ADS", u"NSN", u"IYR", u"SVN", u"TMZ", u"AAV",
                  u"ELL"}))
        return u"HEBREW";
    return nullptr;
}

// INT is left out on purpose: Vorm551 accepts it separately and Vorm7 drops it.
bool isWoordVanDatum(const QString& w)
{
    return isEen(w, {u"ABT", u"CAL", u"EST", u"BEF", u"AFT", u"FROM", u"TO", u"BET", u"AND"});
}

// GEDCOM 7 calendar words and the 5.5 escapes they stand for.
struct Kalender {
    const char16_t* woord;
    const char16_t* escape;
};
// Searched in both directions: Vorm551 goes from word to escape, Vorm7 from escape to word. The
// blank in the French escape can match because woorden keeps an escape in one piece.
constexpr Kalender Kalenders[] = {{u"GREGORIAN", u"@#DGREGORIAN@"},
                                  {u"JULIAN", u"@#DJULIAN@"},
                                  {u"HEBREW", u"@#DHEBREW@"},
                                  {u"FRENCH_R", u"@#DFRENCH R@"}};

bool isGregoriaanseMaand(const QString& w)
{
    return isEen(w, {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV",
                     u"DEC"});
}

// The day is not checked against its month, so "31 FEB 1800" follows the grammar.
bool isDag(const QString& w)
{
    bool goed = false;
    const int dag = w.toInt(&goed);
    return goed && isGetal(w) && dag >= 1 && dag <= 31;
}

// Whether the words of a date value follow the date grammar of the version: 5.5.1
// (calendar escapes, dual years, "B.C.", INT with its phrase, a phrase alone) or 7.0
// (calendar words, "BCE", the empty value, and no dual year, INT or phrase).
class Datumgrammatica {
public:
    // Keeps a reference to the list, which must outlive the object. The reading position is not
    // set back at the start of geldig, so an object serves for one call.
    Datumgrammatica(const QStringList& woorden, bool gedcom7) : w(woorden), zeven(gedcom7) {}

    bool geldig()
    {
        if (w.isEmpty())
            return zeven;
        if (!zeven && w.size() == 1 && isFrase(w[0]))
            return true;
        const QString& eerste = w[0];
        if (isEen(eerste, {u"ABT", u"CAL", u"EST", u"BEF", u"AFT", u"TO"})) {
            i = 1;
            return datum() && einde();
        }
        // AND and the second date are both required; a BET with one date is refused.
        if (isEen(eerste, {u"BET"})) {
            i = 1;
            return datum() && woord(u"AND") && datum() && einde();
        }
        if (isEen(eerste, {u"FROM"})) {
            i = 1;
            if (!datum())
                return false;
            // The end of a period may be missing, but whatever follows the first date must be TO
            // with a date.
            if (i < w.size() && !(woord(u"TO") && datum()))
                return false;
            return einde();
        }
        if (!zeven && isEen(eerste, {u"INT"})) {
            i = 1;
            // Exactly one word may remain after the date, and it must be the phrase in brackets.
            return datum() && i + 1 == w.size() && isFrase(w[i]);
        }
        return datum() && einde();
    }

private:
    static bool isFrase(const QString& t) { return t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')'); }
    bool einde() const { return i == w.size(); }
    bool woord(const char16_t* verwacht)
    {
        if (i < w.size() && w[i].compare(verwacht, Qt::CaseInsensitive) == 0) {
            ++i;
            return true;
        }
        return false;
    }
    // [calendar] [[day] month] year [epoch]
    bool datum()
    {
        // Without a calendar word the date counts as Gregorian. Anders stands for a calendar that
        // is marked as one but is not among the four known ones.
        enum { Gregoriaans, Juliaans, Frans, Hebreeuws, Anders } kalender = Gregoriaans;
        if (i < w.size()) {
            const QString& k = w[i];
            const bool escape = k.startsWith(u"@#D") && k.endsWith(u'@');
            // On failure the position may already have moved past the calendar. Nothing steps
            // back, because geldig gives up as soon as a date fails.
            if (zeven ? (isEen(k, {u"GREGORIAN", u"JULIAN", u"FRENCH_R", u"HEBREW"}) || k.startsWith(u'_'))
                      : escape) {
                kalender = isEen(k, {u"JULIAN", u"@#DJULIAN@"})       ? Juliaans
                         : isEen(k, {u"FRENCH_R", u"@#DFRENCH R@"})   ? Frans
                         : isEen(k, {u"HEBREW", u"@#DHEBREW@"})       ? Hebreeuws
                         : isEen(k, {u"GREGORIAN", u"@#DGREGORIAN@"}) ? Gregoriaans
                                                                      : Anders;
                ++i;
            }
        }
        const auto isMaandVan = [&](const QString& m) {
            if (kalender == Anders)
                return m.startsWith(u'_') || isMaand(m);
            if (kalender == Frans || kalender == Hebreeuws) {
                const char16_t* nodig = kalenderVanMaand(m);
                return nodig && QStringView(nodig) == (kalender == Frans ? u"FRENCH_R" : u"HEBREW");
            }
            // 5.5.1 files name the months of other calendars without an escape.
            return isGregoriaanseMaand(m) || (!zeven && isMaand(m)) || (zeven && m.startsWith(u'_'));
        };
        const auto isJaar = [&](const QString& j) {
            if (isGetal(j))
                return true;
            // A dual year ("1583/84") is 5.5.1's, in the Gregorian calendar.
            return !zeven && kalender == Gregoriaans && isDubbelJaar(j);
        };
        // The longest form goes first, since a day also looks like a year: tried the other way
        // round, "10 JAN 1800" would end after "10". For "10 JAN" only the year form fits; it
        // takes 10, JAN is left over, and einde refuses the text.
        if (i + 2 < w.size() && isDag(w[i]) && isMaandVan(w[i + 1]) && isJaar(w[i + 2]))
            i += 3;
        else if (i + 1 < w.size() && isMaandVan(w[i]) && isJaar(w[i + 1]))
            i += 2;
        else if (i < w.size() && isJaar(w[i]))
            i += 1;
        else
            return false;
        if (i < w.size()) {
            const QString& e = w[i];
            const bool tijdperk = zeven ? (isEen(e, {u"BCE"}) || e.startsWith(u'_')) : isEen(e, {u"B.C."});
            if (tijdperk) {
                // An epoch belongs to the Gregorian and Julian calendars only, except for an
                // extension word of 7.0, which may follow a year of any calendar.
                if (kalender != Gregoriaans && kalender != Juliaans && !e.startsWith(u'_'))
                    return false;
                ++i;
            }
        }
        return true;
    }

    const QStringList& w;
    bool zeven;
    qsizetype i = 0;
};

} // namespace

namespace GedcomDatumtekst {

QString Vorm551(QStringView tekst)
{
    // "JULIAN 1700 BCE" becomes the words "@#DJULIAN@", "1700" and "B.C.", which the grammar then
    // accepts. Blanks between words shrink to one.
    QStringList uit;
    for (const QString& w : woorden(tekst)) {
        if (w.startsWith(u"@#D") && w.endsWith(u'@')) {
            uit.append(w);
            continue;
        }
        if (w.startsWith(u'(') && w.endsWith(u')')) {
            uit.append(w);
            continue;
        }
        const auto kalender = std::find_if(std::begin(Kalenders), std::end(Kalenders), [&](const Kalender& k) {
            return w.compare(k.woord, Qt::CaseInsensitive) == 0;
        });
        if (kalender != std::end(Kalenders)) {
            uit.append(QString::fromUtf16(kalender->escape));
            continue;
        }
        if (isEen(w, {u"BC", u"BCE", u"B.C."})) {
            uit.append(u"B.C."_s);
            continue;
        }
        if (isWoordVanDatum(w) || isEen(w, {u"INT"}) || isMaand(w) || isGetal(w) || isDubbelJaar(w)) {
            uit.append(w);
            continue;
        }
        return {};
    }
    // Words of a date that do not make a date ("10 JAN", "18 TO 26 B.C.") are a phrase.
    if (!Datumgrammatica(uit, false).geldig())
        return {};
    return uit.join(u' ');
}

QString Interpretatie551(QStringView tekst)
{
    ClsDatum van;
    ClsDatum tot;
    // Reads van when it is called, not when it is made, so it may be used only after the whole
    // text has been parsed below.
    const auto exact = [&](QStringView t) {
        ClsDatum a;
        ClsDatum b;
        const uint8_t vorm = ParseGedcomDate(t, a, b);
        return (vorm & GedcomDatumvorm::Vorm) == GedcomDatumvorm::Enkel && !a.isLeeg() && a == b
            && a.kwalificatie() == DatumKwalificatie::Exact && a == van;
    };
    const uint8_t vorm = ParseGedcomDate(tekst, van, tot);
    if ((vorm & GedcomDatumvorm::Vorm) != GedcomDatumvorm::Enkel || van.isLeeg() || !(van == tot)
        || van.kwalificatie() != DatumKwalificatie::Exact)
        return {};
    QStringList buiten;
    QStringList binnen;
    for (const QString& w : woorden(tekst))
        (w.startsWith(u'(') ? binnen : buiten).append(w);
    // The date is the text's own words, never the reader's guess at what they mean; the
    // phrase is what the date does not say, once.
    const QString datum = Vorm551(buiten.join(u' ')).toUpper();
    // The words outside the brackets must give the same date as the whole text; otherwise the
    // phrase has changed the meaning and no interpreted date is written.
    if (datum.isEmpty() || !exact(datum) || binnen.isEmpty())
        return {};
    const QString frase = binnen.join(u' ');
    // Several phrases get one pair of brackets around them, "(a) (b)" becoming "((a) (b))", so
    // that the value still ends in a single whole phrase.
    return u"INT "_s + datum + u' ' + (binnen.size() == 1 && IsHeleFrase(frase) ? frase : u'(' + frase + u')');
}

std::optional<QString> UitInterpretatie(QStringView waarde)
{
    const QStringView t = waarde.trimmed();
    if (t.size() < 6 || t.first(4).compare(u"INT ", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The first four characters are "INT ", so open is at least 4 and the lengths below cannot be
    // negative. In "INT 941 (or 926)" open is 8 and the size 16, which makes the phrase the 6
    // characters "or 926".
    const qsizetype open = t.indexOf(u'(');
    if (open < 0 || !IsHeleFrase(t.sliced(open)))
        return std::nullopt;
    const QStringView frase = t.sliced(open + 1, t.size() - open - 2);
    ClsDatum van;
    ClsDatum tot;
    ClsDatum fraseVan;
    ClsDatum fraseTot;
    ParseGedcomDate(t.sliced(4, open - 4), van, tot);
    const uint8_t vorm = ParseGedcomDate(frase, fraseVan, fraseTot);
    // As earlier versions and other programs write it, the phrase is the whole text.
    if (!van.isLeeg() && van == fraseVan && tot == fraseTot && (vorm & GedcomDatumvorm::NietExact) != 0)
        return frase.toString();
    // As this program writes it, the date and then what the date does not say.
    const QString datum = t.sliced(4, open - 4).trimmed().toString();
    // The first candidate keeps the brackets of the phrase; the second drops them, for the pair
    // that Interpretatie551 put around several phrases. A candidate counts only when writing it
    // again gives this same value, letter case aside, so no text is returned that would be
    // exported differently.
    for (const QString& tekst : {t.sliced(4).toString(), datum + u' ' + frase.toString()}) {
        if (Interpretatie551(tekst).compare(t, Qt::CaseInsensitive) == 0)
            return tekst;
    }
    return std::nullopt;
}

QString UitDatumwaarde(QStringView waarde)
{
    // The phrase is tested before the interpreted date, and a value that is neither keeps its full
    // text, INT included.
    const QStringView kaal = waarde.trimmed();
    if (IsHeleFrase(kaal))
        return kaal.sliced(1, kaal.size() - 2).trimmed().toString();
    if (std::optional<QString> tekst = UitInterpretatie(kaal))
        return *std::move(tekst);
    return kaal.toString();
}

bool IsHeleFrase(QStringView tekst)
{
    if (tekst.size() < 2 || !tekst.startsWith(u'(') || !tekst.endsWith(u')'))
        return false;
    // The depth may reach zero only at the last character: "(a) (b)" reaches it at the first
    // closing bracket and is refused, "((a) (b))" is accepted. Blanks around the text are not
    // skipped, so callers trim first.
    int diepte = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == u'(')
            ++diepte;
        else if (tekst[i] == u')')
            --diepte;
        if (diepte == 0)
            return i == tekst.size() - 1;
    }
    return false;
}

Vorm70 Vorm7(QStringView tekst)
{
    // verlies means that the value is good but says less than the text, so the text goes along as
    // phrase; geldig false means that there is no value at all. "1583/84" gives "1583" with the
    // phrase "1583/84".
    QStringList waarde;
    bool verlies = false;
    bool geldig = true;
    bool heeftKalender = false;   // a calendar word stands before this date
    for (const QString& w : woorden(tekst)) {
        if (w.startsWith(u"@#D") && w.endsWith(u'@')) {
            const auto kalender = std::find_if(std::begin(Kalenders), std::end(Kalenders), [&](const Kalender& k) {
                return w.compare(k.escape, Qt::CaseInsensitive) == 0;
            });
            if (kalender != std::end(Kalenders))
                waarde.append(QString::fromUtf16(kalender->woord));
            else
                geldig = false;
            heeftKalender = true;
            continue;
        }
        if (w.startsWith(u'(') || isEen(w, {u"INT"})) {
            verlies = true;
            continue;
        }
        if (isEen(w, {u"BC", u"BCE", u"B.C."})) {
            waarde.append(u"BCE"_s);
            continue;
        }
        if (isDubbelJaar(w)) {
            // Only a year can be dual ("1583/84"); "8/9 JUL 1457" names two days, and its
            // first is no reading of the text.
            if (Vorm551(tekst).isEmpty())
                geldig = false;
            verlies = true;
            waarde.append(w.first(w.indexOf(u'/')));
            continue;
        }
        const bool kalenderwoord = std::any_of(std::begin(Kalenders), std::end(Kalenders), [&](const Kalender& k) {
            return w.compare(k.woord, Qt::CaseInsensitive) == 0;
        });
        if (kalenderwoord)
            heeftKalender = true;
        if (kalenderwoord || isWoordVanDatum(w) || isMaand(w)) {
            // 5.5 files name the month of another calendar without its escape; 7.0 needs
            // the calendar before the date ("FRENCH_R 5 VEND 10").
            if (const char16_t* nodig = kalenderVanMaand(w); nodig && !heeftKalender) {
                // The calendar word must stand before the day but after BET or FROM, so the place
                // moves back over numbers only: "BET", "5" followed by VEND becomes "BET",
                // "FRENCH_R", "5", "VEND".
                qsizetype plek = waarde.size();
                while (plek > 0 && isGetal(waarde[plek - 1]))
                    --plek;
                waarde.insert(plek, QString::fromUtf16(nodig));
            }
            waarde.append(w.toUpper());
            // The second date needs a calendar of its own. In "BET @#DFRENCH R@ 5 VEND 10 AND 6
            // BRUM 10" this reset lets BRUM insert FRENCH_R before the 6; without it the grammar
            // would refuse the whole value.
            if (isEen(w, {u"AND", u"TO"}))
                heeftKalender = false;
            continue;
        }
        if (isGetal(w) || (w.startsWith(u'_') && w.size() > 1)) {
            waarde.append(w);
            continue;
        }
        geldig = false;
    }
    // What 7.0 cannot hold as a date value is the PHRASE alone: the value is never a guess
    // at what the text means.
    if (!geldig || !Datumgrammatica(waarde, true).geldig())
        return {QString(), tekst.toString()};
    return {waarde.join(u' '), verlies ? tekst.toString() : QString()};
}

ClsDatum EnkeleDatum(QStringView tekst)
{
    // NeemEnkel compares stored dates with this result, so another way of reducing two dates to
    // one would leave kept texts unrecognised.
    ClsDatum van;
    ClsDatum tot;
    const uint8_t vorm = ParseGedcomDate(tekst, van, tot);
    return SingleDateOf(van, tot, vorm);
}

ClsDatum Einde(QStringView tekst)
{
    ClsDatum van;
    ClsDatum tot;
    const uint8_t vorm = ParseGedcomDate(tekst, van, tot);
    // A single date also fills tot, so the form decides here and not whether tot is empty.
    return (vorm & GedcomDatumvorm::Vorm) == GedcomDatumvorm::Enkel ? ClsDatum() : tot;
}

std::optional<QString> NeemPlaats(QString& notitie)
{
    for (NsNotitieregel::Gelabeld& r : NsNotitieregel::Lees(notitie, NsNotitieregel::Plaats)) {
        const QString plaats = r.tekst.trimmed();
        // Lines that name an event or hold only blanks stay in the note, which changes only when a
        // place is returned.
        if (!r.gebeurtenis.isEmpty() || plaats.isEmpty())
            continue;
        notitie = NsNotitieregel::Zonder(notitie, {r});
        return plaats;
    }
    return std::nullopt;
}

} // namespace GedcomDatumtekst

ClsBewaardeDatums::ClsBewaardeDatums(const QString& notitie) : m_notitie(notitie)
{
    // Nearly every note has no kept date.
    if (!notitie.contains(u"GEDCOM"))
        return;
    for (NsNotitieregel::Gelabeld& r : NsNotitieregel::Lees(notitie, NsNotitieregel::Datum)) {
        // The positions point into m_notitie as it was read, so that text must stay unchanged
        // while lines are being taken.
        if (!r.tekst.isEmpty())
            m_regels.push_back({r.begin, r.volgende, std::move(r.tekst), std::move(r.gebeurtenis), false});
    }
}

std::optional<QString> ClsBewaardeDatums::NeemEnkel(ClsDatum datum, QStringView gebeurtenis)
{
    // The event's own line first; a line that names another event is never this one's.
    for (const bool eigen : {true, false}) {
        if (eigen && gebeurtenis.isEmpty())
            continue;
        for (Regel& r : m_regels) {
            // A taken line is skipped, so two events with the same date need two lines.
            if (r.genomen || (eigen ? r.gebeurtenis != gebeurtenis : !r.gebeurtenis.isEmpty()))
                continue;
            if (GedcomDatumtekst::EnkeleDatum(r.tekst) == datum) {
                r.genomen = true;
                return r.tekst;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> ClsBewaardeDatums::NeemPeriode(ClsDatum van, ClsDatum tot)
{
    for (Regel& r : m_regels) {
        if (r.genomen)
            continue;
        ClsDatum a;
        ClsDatum b;
        ParseGedcomDate(r.tekst, a, b);
        // Both dates must match, and a line that names an event is left for NeemEnkel.
        if (r.gebeurtenis.isEmpty() && a == van && b == tot) {
            r.genomen = true;
            return r.tekst;
        }
    }
    return std::nullopt;
}

QString ClsBewaardeDatums::Notitie() const
{
    // All taken lines go out in one call, because the positions belong to the original note and
    // cutting one line would shift those after it. Nothing is changed here, so more lines may be
    // taken afterwards and the note asked for again.
    std::vector<NsNotitieregel::Gelabeld> genomen;
    for (const Regel& r : m_regels) {
        if (r.genomen)
            genomen.push_back({r.begin, r.eind, {}, {}});
    }
    if (genomen.empty())
        return m_notitie;
    return NsNotitieregel::Zonder(m_notitie, genomen);
}
