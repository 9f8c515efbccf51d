#include "templates/SjabloonFilters.h"

#include "util/KleineTekstfuncties.h"

using namespace Qt::StringLiterals;

namespace {

bool isLeesteken(QChar c)
{
    return u".,!?;:"_s.contains(c);
}

}

QString MaakInitialen(const QString& tekst)
{
    if (tekst.size() < 2)
        return tekst;
    for (qsizetype i = 0; i + 1 < tekst.size(); ++i)
        if (isLeesteken(tekst[i]))
            return tekst;
    QString uit;
    bool woordBegin = true;
    for (const QChar c : tekst) {
        if (c.isSpace()) {
            woordBegin = true;
            continue;
        }
        if (woordBegin) {
            uit += c;
            uit += u'.';
        }
        woordBegin = false;
    }
    return uit;
}

QString DeelVanTekst(const QString& tekst, int32_t begin, int32_t eind)
{
    const int64_t lengte = tekst.size();
    int64_t b = begin;
    int64_t e = eind;
    if (b < 1)
        b += lengte;
    if (e < 1)
        e += lengte;
    int64_t aantal = e + 1 - b;
    // A start before the text takes what lies inside it.
    if (b < 1) {
        aantal -= 1 - b;
        b = 1;
    }
    if (aantal < 1 || b > lengte)
        return {};
    return tekst.mid(b - 1, aantal);
}

QString NormaliseerSpaties(const QString& tekst)
{
    qsizetype van = 0;
    qsizetype tot = tekst.size();
    while (van < tot && tekst[van].unicode() <= 32)
        ++van;
    while (tot > van && tekst[tot - 1].unicode() <= 32)
        --tot;
    QString s = tekst.mid(van, tot - van);
    for (qsizetype i = 0; i + 1 < s.size();) {
        if (s[i].isSpace() && (s[i + 1].isSpace() || isLeesteken(s[i + 1]))) {
            s.remove(i, 1);
            continue;
        }
        if (s[i].isSpace())
            s[i] = u' ';
        ++i;
    }
    return s;
}

namespace {

// The length of an HTML entity ("&amp;", "&rsquo;", "&#39;") at position i of the text; 0
// when none stands there.
qsizetype entiteitslengte(const QString& tekst, qsizetype i)
{
    if (tekst[i] != u'&')
        return 0;
    qsizetype j = i + 1;
    const bool numeriek = j < tekst.size() && tekst[j] == u'#';
    if (numeriek)
        ++j;
    const qsizetype begin = j;
    while (j < tekst.size() && j - begin < 10
           && (numeriek ? tekst[j].isDigit() : (tekst[j] >= u'a' && tekst[j] <= u'z') || (tekst[j] >= u'A' && tekst[j] <= u'Z')))
        ++j;
    if (j == begin || j >= tekst.size() || tekst[j] != u';')
        return 0;
    return j + 1 - i;
}

}

QString MaakPadnaam(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        // A name that went through the HTML escaping holds its signs as entities: each is
        // one sign of the name, never the letters of its entity's name.
        char16_t teken = tekst[i].unicode();
        if (const qsizetype lengte = entiteitslengte(tekst, i)) {
            // A numeric entity names its character; a named one is a sign.
            const int waarde = tekst[i + 1] == u'#' ? QStringView(tekst).sliced(i + 2, lengte - 3).toInt() : 0;
            teken = waarde > 0 && waarde < 0xD800 ? char16_t(waarde) : u'_';
            i += lengte - 1;
        }
        const char16_t f = FoldAccent(teken);
        const bool blijft = (f >= u'0' && f <= u'9') || (f >= u'a' && f <= u'z') || f == u'.' || f == u'-';
        uit += blijft ? QChar(f) : QChar(u'_');
    }
    return uit;
}

QString RomeinsCijfer(int32_t n, int32_t s, const QString& scheiding, bool alleenRomeins, bool enkelePersoon)
{
    if (n == 0 && s == 0)
        return {};
    struct Stap {
        int32_t waarde;
        const char16_t* letters;
        bool herhaal;
    };
    static constexpr Stap stappen[] = {
        {1000, u"M", true}, {900, u"CM", false}, {500, u"D", false}, {400, u"CD", false}, {100, u"C", true},
        {90, u"XC", false}, {50, u"L", false},   {40, u"XL", false}, {10, u"X", true},    {9, u"IX", false},
        {5, u"V", false},   {4, u"IV", false},   {1, u"I", true},
    };
    QString uit;
    int32_t rest = n < 0 ? 0 : n;
    // A numeral of more than a hundred letters is no longer read as one: such numbers stay digits.
    if (rest > MaximaleRomeinseWaarde) {
        uit = QString::number(rest);
        rest = 0;
    }
    for (const Stap& stap : stappen) {
        if (stap.herhaal) {
            uit += QStringView(stap.letters).toString().repeated(rest / stap.waarde);
            rest %= stap.waarde;
        } else if (rest >= stap.waarde) {
            uit += QStringView(stap.letters);
            rest -= stap.waarde;
        }
    }
    if (alleenRomeins || enkelePersoon)
        return uit;
    uit += scheiding;
    QString letters;
    for (int64_t k = s; k > 0; k = (k - 1) / 26)
        letters.prepend(QChar(u'a' + char16_t((k - 1) % 26)));
    return uit + letters;
}
