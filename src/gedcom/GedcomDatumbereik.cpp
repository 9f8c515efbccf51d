#include "gedcom/GedcomDatumbereik.h"

#include <QString>

namespace {

bool isBlanco(QChar c)
{
    return c == u' ' || c == u'\t';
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
            if (w.size() < 2 || w.size() > 4)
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

ClsDatum lees(QStringView tekst)
{
    ClsDatum datum;
    const QStringView t = tekst.trimmed();
    if (!t.isEmpty())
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
