#include "gedcom/GedcomDatumbereik.h"

#include "dates/DatumKwalificatieMap.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

bool isBlanco(QChar c)
{
    return c == u' ' || c == u'\t';
}

char16_t kleineLetter(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

struct Woord {
    qsizetype begin = -1;
    qsizetype eind = -1;
    bool gevonden() const { return begin >= 0; }
};

// The first FROM, TO, BET and AND that stand as words of their own.
struct Sleutelwoorden {
    Woord from, to, bet, en;

    explicit Sleutelwoorden(QStringView tekst)
    {
        const qsizetype n = tekst.size();
        for (qsizetype i = 0; i < n;) {
            while (i < n && isBlanco(tekst[i]))
                ++i;
            const qsizetype begin = i;
            while (i < n && !isBlanco(tekst[i]))
                ++i;
            const QStringView w = tekst.sliced(begin, i - begin);
            // Dates are mostly numbers and month words: only words that start as a keyword
            // does are compared.
            if (w.size() < 2 || w.size() > 4)
                continue;
            const char16_t voorletter = kleineLetter(w[0].unicode());
            if (voorletter < 0x80 && voorletter != u'f' && voorletter != u't' && voorletter != u'b'
                && voorletter != u'a')
                continue;
            Woord* doel = w.compare(u"FROM", Qt::CaseInsensitive) == 0 ? &from
                        : w.compare(u"TO", Qt::CaseInsensitive) == 0 ? &to
                        : w.compare(u"BET", Qt::CaseInsensitive) == 0 ? &bet
                        : w.compare(u"AND", Qt::CaseInsensitive) == 0 ? &en
                        : nullptr;
            if (doel && !doel->gevonden())
                *doel = {begin, i};
        }
    }
};

bool isWoord(QStringView w, const char16_t (&klein)[4])
{
    return w.size() == 3 && kleineLetter(w[0].unicode()) == klein[0] && kleineLetter(w[1].unicode()) == klein[1]
        && kleineLetter(w[2].unicode()) == klein[2];
}

// The value of a word of 1 to maximaalCijfers digits; -1 for any other word.
int getal(QStringView w, qsizetype maximaalCijfers)
{
    if (w.isEmpty() || w.size() > maximaalCijfers)
        return -1;
    int waarde = 0;
    for (const QChar c : w) {
        if (c < u'0' || c > u'9')
            return -1;
        waarde = waarde * 10 + (c.unicode() - u'0');
    }
    return waarde;
}

// 1 to 12 for JAN to DEC in any letter case; 0 for any other word.
int maandnummer(QStringView w)
{
    static constexpr char16_t maanden[12][4] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                                 u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
    for (int m = 0; m < 12; ++m) {
        if (isWoord(w, maanden[m]))
            return m + 1;
    }
    return 0;
}

}

bool ParseSimpleDate(QStringView t, ClsDatum& datum)
{
    QStringView woorden[4];
    qsizetype aantal = 0;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n;) {
        if (t[i] == u' ') {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < n && t[i] != u' ') {
            const char16_t c = t[i].unicode();
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
                return false;
            ++i;
        }
        if (aantal == 4)
            return false;
        woorden[aantal++] = t.sliced(begin, i - begin);
    }

    qsizetype eerste = 0;
    DatumKwalificatie kwalificatie = DatumKwalificatie::Exact;
    if (aantal > 0) {
        const QStringView w = woorden[0];
        if (isWoord(w, u"abt") || isWoord(w, u"est") || isWoord(w, u"cal"))
            kwalificatie = DatumKwalificatie::Omstreeks;
        else if (isWoord(w, u"bef"))
            kwalificatie = DatumKwalificatie::Voor;
        else if (isWoord(w, u"aft"))
            kwalificatie = DatumKwalificatie::Na;
        if (kwalificatie != DatumKwalificatie::Exact)
            eerste = 1;
    }

    int dag = ClsDatum::GeenDag;
    int maand = ClsDatum::GeenMaand;
    switch (aantal - eerste) {
    case 3:
        dag = getal(woorden[eerste], 2);
        if (dag < 1 || dag > 28)
            return false;
        ++eerste;
        [[fallthrough]];
    case 2:
        maand = maandnummer(woorden[eerste]);
        if (maand == 0)
            return false;
        ++eerste;
        [[fallthrough]];
    case 1:
        break;
    default:
        return false;
    }
    const int jaar = getal(woorden[eerste], 4);
    if (jaar < 0)
        return false;

    ClsDatum gelezen;
    gelezen.zetKwalificatie(kwalificatie);
    gelezen.zetDag(dag);
    gelezen.zetMaand(maand);
    gelezen.zetJaar(jaar);
    datum = gelezen;
    return true;
}

namespace {

ClsDatum lees(QStringView tekst)
{
    ClsDatum datum;
    const QStringView t = tekst.trimmed();
    if (!t.isEmpty() && !ParseSimpleDate(t, datum))
        datum.UitTekst(t.toString(), false);
    return datum;
}

// The dates before and after a pair of keywords, when both stand in this order.
bool leesPaar(QStringView tekst, const Woord& a, const Woord& b, ClsDatum& van, ClsDatum& tot)
{
    if (!a.gevonden() || !b.gevonden() || b.begin < a.eind)
        return false;
    van = lees(tekst.sliced(a.eind, b.begin - a.eind));
    tot = lees(tekst.sliced(b.eind));
    return true;
}

}

void ParseDateRange(QStringView tekst, ClsDatum& van, ClsDatum& tot)
{
    van = ClsDatum();
    tot = ClsDatum();
    if (tekst.isEmpty())
        return;
    const Sleutelwoorden w(tekst);
    if (leesPaar(tekst, w.from, w.to, van, tot) || leesPaar(tekst, w.bet, w.en, van, tot))
        return;
    const ClsDatum datum = lees(tekst);
    if (!w.to.gevonden())
        van = datum;
    if (!w.from.gevonden())
        tot = datum;
}

namespace {

bool isCijfer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The words of a text, separated by blanks.
QList<QStringView> woordenVan(QStringView tekst)
{
    QList<QStringView> woorden;
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n;) {
        while (i < n && isBlanco(tekst[i]))
            ++i;
        const qsizetype begin = i;
        while (i < n && !isBlanco(tekst[i]))
            ++i;
        if (i > begin)
            woorden.append(tekst.sliced(begin, i - begin));
    }
    return woorden;
}

// "1700/1", "1693/94": a year of three or four digits, a slash and the next year's last digits.
bool isDubbelJaar(QStringView w, qsizetype& slash)
{
    slash = w.indexOf(u'/');
    if (slash < 3 || slash > 4 || slash + 1 >= w.size() || w.size() - slash - 1 > 4)
        return false;
    for (qsizetype i = 0; i < w.size(); ++i)
        if (i != slash && !isCijfer(w[i]))
            return false;
    return true;
}

bool isKalenderwoord(QStringView w, bool& gregoriaans)
{
    gregoriaans = w.compare(u"GREGORIAN", Qt::CaseInsensitive) == 0;
    return gregoriaans || w.compare(u"JULIAN", Qt::CaseInsensitive) == 0
        || w.compare(u"HEBREW", Qt::CaseInsensitive) == 0 || w.compare(u"FRENCH_R", Qt::CaseInsensitive) == 0;
}

// The months of the French Republican and the Hebrew calendar.
bool isVreemdeMaand(QStringView w)
{
    static constexpr const char16_t* maanden[] = {
        u"VEND", u"BRUM", u"FRIM", u"NIVO", u"PLUV", u"VENT", u"GERM", u"FLOR", u"PRAI", u"MESS", u"THER",
        u"FRUC", u"COMP", u"TSH", u"CSH", u"KSL", u"TVT", u"SHV", u"ADR", u"ADS", u"NSN", u"IYR", u"SVN",
        u"TMZ", u"AAV", u"ELL"};
    if (w.size() < 3 || w.size() > 4)
        return false;
    for (const char16_t* m : maanden)
        if (w.compare(m, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isKwalificatie(QStringView w)
{
    for (const char16_t* k : {u"ABT", u"BEF", u"AFT", u"EST", u"CAL", u"INT"})
        if (w.compare(k, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// An estimate or a calculation ("EST 1800", "CAL 1800"): the date holds it as "about", and
// only the text keeps the file's word.
bool isSchatting(QStringView w)
{
    return w.compare(u"EST", Qt::CaseInsensitive) == 0 || w.compare(u"CAL", Qt::CaseInsensitive) == 0;
}

// Whether the date reader holds a part of a date value whole: every word is the day, the
// month, the year or the one qualifier before them, and no sign was passed over. "Feb
// 1498-1499", "1-3 July 1035", "10+", "28 SPE 1611" and "POSS ABT 1500" all give a date,
// but not the one the file wrote.
bool geheelGelezen(QStringView deel)
{
    const QStringView t = deel.trimmed();
    for (const QStringView w : woordenVan(t))
        if (isSchatting(w))
            return false;
    ClsDatum datum;
    if (t.isEmpty() || ParseSimpleDate(t, datum))
        return true;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isLetterOrNumber() || isBlanco(c))
            continue;
        // A full stop of an abbreviation ("Abt. 1800", "500 B.C.") or a comma after a word
        // ("May 5, 1800") says nothing more; between digits ("1.2.1800") it separates
        // parts whose order is a guess.
        const bool naCijfer = i > 0 && t[i - 1].isDigit();
        const bool voorCijfer = i + 1 < t.size() && t[i + 1].isDigit();
        if (c == u'.' && !(naCijfer && voorCijfer))
            continue;
        if (c == u',' && (i + 1 == t.size() || isBlanco(t[i + 1])))
            continue;
        return false;
    }
    const QString tekst = t.toString();
    if (datum.LeesGetypt(tekst, false) != Datumlezing::Geheel)
        return false;
    QStringList woorden;
    ClsDatum::SplitsDatumtekst(tekst, woorden);
    const QHash<QString, int>& kwalificaties = DatumKwalificatieMap();
    qsizetype aantal = 0;
    for (const QString& w : std::as_const(woorden))
        aantal += kwalificaties.contains(w) ? 1 : 0;
    return aantal <= 1;
}

// The same for every part of a value between its FROM, TO, BET and AND, which stand as a
// date value has them: "FROM a", "TO b", "FROM a TO b" or "BET a AND b", nothing before
// them. "1450 and 1456" and "18 to 26 BC" give dates, but not what the file wrote.
bool delenGeheelGelezen(QStringView tekst)
{
    qsizetype begin = 0;
    QString sleutels;   // the keywords in their order, by their first letter
    for (const QStringView w : woordenVan(tekst)) {
        const bool sleutel = w.compare(u"FROM", Qt::CaseInsensitive) == 0 || w.compare(u"TO", Qt::CaseInsensitive) == 0
                          || w.compare(u"BET", Qt::CaseInsensitive) == 0 || w.compare(u"AND", Qt::CaseInsensitive) == 0;
        if (!sleutel)
            continue;
        const qsizetype plek = w.data() - tekst.data();
        const QStringView voor = tekst.sliced(begin, plek - begin);
        // A part before the first keyword, or an empty one between two, is no date value.
        if (sleutels.isEmpty() ? !voor.trimmed().isEmpty() : voor.trimmed().isEmpty())
            return false;
        if (!geheelGelezen(voor))
            return false;
        sleutels += w[0].toUpper();
        begin = plek + w.size();
    }
    if (!sleutels.isEmpty() && sleutels != u"F" && sleutels != u"T" && sleutels != u"FT" && sleutels != u"BA")
        return false;
    if (!sleutels.isEmpty() && tekst.sliced(begin).trimmed().isEmpty())
        return false;
    return geheelGelezen(tekst.sliced(begin));
}

}

bool IsGedcomSchatting(QStringView tekst)
{
    const QStringView t = tekst.trimmed();
    return t.size() > 3 && (t[3] == u' ' || t[3] == u'\t') && isSchatting(t.first(3));
}

uint8_t ParseGedcomDate(QStringView tekst, ClsDatum& van, ClsDatum& tot)
{
    ClsDatum eenvoudig;
    if (ParseSimpleDate(tekst, eenvoudig)) {
        van = tot = eenvoudig;
        return IsGedcomSchatting(tekst) ? GedcomDatumvorm::NietExact : GedcomDatumvorm::Enkel;
    }
    uint8_t vorm = 0;
    QString schoon;
    schoon.reserve(tekst.size());
    int frasediepte = 0;   // brackets of a phrase not yet closed
    bool vreemdeKalender = false;
    const QList<QStringView> woorden = woordenVan(tekst);
    QList<QString> delen;
    for (qsizetype i = 0; i < woorden.size(); ++i) {
        QStringView w = woorden[i];
        // A phrase in brackets (after INT, or the whole value) is text no date holds, brackets
        // inside it included.
        if (frasediepte > 0 || w.startsWith(u'(')) {
            vorm |= GedcomDatumvorm::NietExact;
            frasediepte = std::max(0, frasediepte + int(w.count(u'(')) - int(w.count(u')')));
            continue;
        }
        if (w.startsWith(u"@#D", Qt::CaseInsensitive)) {
            // The escape may hold a blank ("@#DFRENCH R@"): it ends at its second at sign.
            QString escape = w.toString();
            while (escape.indexOf(u'@', 1) < 0 && i + 1 < woorden.size())
                escape += u' ' + woorden[++i].toString();
            if (escape.compare(u"@#DGREGORIAN@", Qt::CaseInsensitive) != 0)
                vorm |= GedcomDatumvorm::NietExact;
            if (escape.compare(u"@#DGREGORIAN@", Qt::CaseInsensitive) != 0
                && escape.compare(u"@#DJULIAN@", Qt::CaseInsensitive) != 0)
                vreemdeKalender = true;
            continue;
        }
        bool gregoriaans = false;
        if (isKalenderwoord(w, gregoriaans)) {
            if (!gregoriaans)
                vorm |= GedcomDatumvorm::NietExact;
            if (!gregoriaans && w.compare(u"JULIAN", Qt::CaseInsensitive) != 0)
                vreemdeKalender = true;
            continue;
        }
        // A 7.0 extension calendar ("_CALENDAR") or a month of another calendar.
        if (w.startsWith(u'_') || isVreemdeMaand(w)) {
            vorm |= GedcomDatumvorm::NietExact;
            vreemdeKalender = true;
            continue;
        }
        if (w.compare(u"INT", Qt::CaseInsensitive) == 0) {
            vorm |= GedcomDatumvorm::NietExact;
            continue;
        }
        qsizetype slash = 0;
        if (isDubbelJaar(w, slash)) {
            vorm |= GedcomDatumvorm::NietExact;
            w = w.first(slash);
        }
        if (w.compare(u"OR", Qt::CaseInsensitive) == 0) {
            // Alternatives: the first one, about.
            vorm |= GedcomDatumvorm::NietExact;
            if (!schoon.isEmpty() && !isKwalificatie(woordenVan(schoon).value(0)))
                schoon.prepend(QStringLiteral("ABT "));
            break;
        }
        if (w == u"-") {
            vorm |= GedcomDatumvorm::Tussen;
            delen.append(schoon);
            schoon.clear();
            continue;
        }
        if (!schoon.isEmpty())
            schoon += u' ';
        schoon += w;
    }
    // A part the date reader holds only in part is kept as the file wrote it.
    if ((vorm & GedcomDatumvorm::NietExact) == 0) {
        bool geheel = delenGeheelGelezen(schoon);
        for (const QString& deel : std::as_const(delen))
            geheel = geheel && delenGeheelGelezen(deel);
        if (!geheel)
            vorm |= GedcomDatumvorm::NietExact;
    }
    if (!delen.isEmpty()) {
        // "A - B" as the range it stands for.
        van = lees(delen.front());
        tot = lees(schoon);
        vorm |= GedcomDatumvorm::Bereik;
    } else {
        const Sleutelwoorden w(schoon);
        const auto paar = [](const Woord& a, const Woord& b) { return a.gevonden() && b.gevonden() && b.begin >= a.eind; };
        if (paar(w.from, w.to) || paar(w.bet, w.en)) {
            ParseDateRange(schoon, van, tot);
            vorm |= GedcomDatumvorm::Bereik;
            if (!paar(w.from, w.to))
                vorm |= GedcomDatumvorm::Tussen;
        } else if (w.to.gevonden() && !w.from.gevonden()) {
            van = ClsDatum();
            tot = lees(QStringView(schoon).sliced(w.to.eind));
            vorm |= GedcomDatumvorm::Tot;
        } else if (w.from.gevonden() && !w.to.gevonden()) {
            van = lees(QStringView(schoon).sliced(w.from.eind));
            tot = ClsDatum();
            vorm |= GedcomDatumvorm::Vanaf;
        } else {
            ParseDateRange(schoon, van, tot);
        }
    }
    if (vreemdeKalender) {
        van = ClsDatum();
        tot = ClsDatum();
    }
    if (van.isLeeg() && tot.isLeeg() && !tekst.trimmed().isEmpty())
        vorm |= GedcomDatumvorm::NietExact;
    return vorm;
}

ClsDatum SingleDateOf(ClsDatum van, ClsDatum tot, uint8_t vorm)
{
    switch (vorm & GedcomDatumvorm::Vorm) {
    case GedcomDatumvorm::Bereik:
    case GedcomDatumvorm::Vanaf:
        if (!van.isLeeg()) {
            van.zetKwalificatie(DatumKwalificatie::Na);
            return van;
        }
        if (!tot.isLeeg())
            tot.zetKwalificatie(DatumKwalificatie::Voor);
        return tot;
    case GedcomDatumvorm::Tot:
        if (!tot.isLeeg())
            tot.zetKwalificatie(DatumKwalificatie::Voor);
        return tot;
    default:
        return van;
    }
}
