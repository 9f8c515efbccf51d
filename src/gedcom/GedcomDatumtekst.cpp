#include "gedcom/GedcomDatumtekst.h"

#include "gedcom/ClsGedcomSchrijver.h"
#include "gedcom/GedcomDatumbereik.h"
#include "util/Vertaal.h"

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

bool isGetal(const QString& w)
{
    if (w.isEmpty() || w.size() > 4)
        return false;
    for (const QChar c : w)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool isDubbelJaar(const QString& w)
{
    const qsizetype slash = w.indexOf(u'/');
    return slash > 0 && isGetal(w.first(slash)) && isGetal(w.sliced(slash + 1));
}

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

bool isWoordVanDatum(const QString& w)
{
    return isEen(w, {u"ABT", u"CAL", u"EST", u"BEF", u"AFT", u"FROM", u"TO", u"BET", u"AND"});
}

// GEDCOM 7 calendar words and the 5.5 escapes they stand for.
struct Kalender {
    const char16_t* woord;
    const char16_t* escape;
};
constexpr Kalender Kalenders[] = {{u"GREGORIAN", u"@#DGREGORIAN@"},
                                  {u"JULIAN", u"@#DJULIAN@"},
                                  {u"HEBREW", u"@#DHEBREW@"},
                                  {u"FRENCH_R", u"@#DFRENCH R@"}};

} // namespace

namespace GedcomDatumtekst {

QString Vorm551(QStringView tekst)
{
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
    return uit.join(u' ');
}

Vorm70 Vorm7(QStringView tekst, const QString& fallback)
{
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
                qsizetype plek = waarde.size();
                while (plek > 0 && isGetal(waarde[plek - 1]))
                    --plek;
                waarde.insert(plek, QString::fromUtf16(nodig));
            }
            waarde.append(w.toUpper());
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
    if (!geldig)
        return {fallback, tekst.toString()};
    return {waarde.join(u' '), verlies ? tekst.toString() : QString()};
}

ClsDatum EnkeleDatum(QStringView tekst)
{
    ClsDatum van;
    ClsDatum tot;
    const uint8_t vorm = ParseGedcomDate(tekst, van, tot);
    return SingleDateOf(van, tot, vorm);
}

} // namespace GedcomDatumtekst

ClsBewaardeDatums::ClsBewaardeDatums(const QString& notitie, int versie) : m_notitie(notitie), m_versie(versie)
{
    // Nearly every note has no kept date.
    if (!notitie.contains(u"GEDCOM"))
        return;
    const QString label = u"Datum in GEDCOM: "_s;
    const QString vertaald = Vertaal(label);
    qsizetype begin = 0;
    while (begin < notitie.size()) {
        qsizetype einde = notitie.indexOf(u'\n', begin);
        const qsizetype volgende = einde < 0 ? notitie.size() : einde + 1;
        if (einde < 0)
            einde = notitie.size();
        QStringView regel = QStringView(notitie).sliced(begin, einde - begin);
        if (regel.endsWith(u'\r'))
            regel.chop(1);
        for (const QString& l : {label, vertaald}) {
            if (regel.startsWith(l) && regel.size() > l.size()) {
                m_regels.push_back({begin, volgende, regel.sliced(l.size()).toString(), false});
                break;
            }
        }
        begin = volgende;
    }
}

bool ClsBewaardeDatums::schrijfbaar(const QString& tekst, bool leeg) const
{
    // 5.5 and 5.5.1 hold a text without date words only as a phrase, which reads back as no
    // date: such a text stands for the date only when there is none.
    if (m_versie == ClsGedcomSchrijver::Gedcom55 || m_versie == ClsGedcomSchrijver::Gedcom551)
        return leeg || !GedcomDatumtekst::Vorm551(tekst).isEmpty();
    return true;
}

std::optional<QString> ClsBewaardeDatums::NeemEnkel(ClsDatum datum)
{
    for (Regel& r : m_regels) {
        if (!r.genomen && GedcomDatumtekst::EnkeleDatum(r.tekst) == datum && schrijfbaar(r.tekst, datum.isLeeg())) {
            r.genomen = true;
            return r.tekst;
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
        if (a == van && b == tot && schrijfbaar(r.tekst, van.isLeeg() && tot.isLeeg())) {
            r.genomen = true;
            return r.tekst;
        }
    }
    return std::nullopt;
}

QString ClsBewaardeDatums::Notitie() const
{
    if (std::none_of(m_regels.begin(), m_regels.end(), [](const Regel& r) { return r.genomen; }))
        return m_notitie;
    QString uit;
    qsizetype vanaf = 0;
    for (const Regel& r : m_regels) {
        if (!r.genomen)
            continue;
        uit += QStringView(m_notitie).sliced(vanaf, r.begin - vanaf);
        vanaf = r.eind;
    }
    uit += QStringView(m_notitie).sliced(vanaf);
    // A line taken from the end leaves the line break before it.
    if (vanaf == m_notitie.size()) {
        while (uit.endsWith(u'\n') || uit.endsWith(u'\r'))
            uit.chop(1);
    }
    return uit;
}
