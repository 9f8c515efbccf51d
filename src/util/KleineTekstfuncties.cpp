/*
 * Independent helpers that trim, filter, split, shorten, fold and pad text, without shared state.
 * They return a new value, except voegGetalToe, which appends to the caller's text. Characters are
 * compared by their UTF-16 code, so the results do not depend on the locale.
 */
#include "util/KleineTekstfuncties.h"

#include "platform/NsWindows1252.h"
#include "util/Tekstbouwer.h"

#include <QFile>

#include <array>

QString bijgesneden(const QString& tekst)
{
    qsizetype begin = 0;
    qsizetype einde = tekst.size();
    // Both loops stop where begin and einde meet, so a text of blanks alone ends as the empty
    // text.
    while (begin < einde && tekst[begin].unicode() <= 0x20)
        ++begin;
    while (einde > begin && tekst[einde - 1].unicode() <= 0x20)
        --einde;
    return tekst.mid(begin, einde - begin);
}

QString KeepLettersAndDigits(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The ranges are plain ASCII on purpose of the result: an accented letter is dropped, not
        // folded, so "Café 12" gives "Caf12".
        if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            result.append(c);
    }
    return result;
}

QList<Opdrachtregelwoord> OpdrachtregelWoorden(const QList<QByteArray>& argumenten)
{
    QList<Opdrachtregelwoord> woorden;
    woorden.reserve(argumenten.size());
    for (const QByteArray& argument : argumenten) {
        const QString tekst = QFile::decodeName(argument);
        Opdrachtregelwoord woord;
        // Bytes that could not be decoded come back as other bytes, which makes this comparison
        // fail.
        woord.leesbaar = QFile::encodeName(tekst) == argument;
        // Only the first "=" splits: "--uit=a=b" gives the key "--uit" and the value "a=b". A word
        // ending in its only "=" has an empty value but still sets metWaarde.
        const qsizetype is = tekst.indexOf(u'=');
        woord.metWaarde = is >= 0;
        woord.sleutel = woord.metWaarde ? tekst.left(is) : tekst;
        woord.waarde = woord.metWaarde ? tekst.mid(is + 1) : QString();
        woorden.append(std::move(woord));
    }
    return woorden;
}

QString PadVoorMelding(const QString& pad)
{
    if (pad.size() <= 200)
        return pad;
    // A shortened path is 80 + 1 + 100 = 181 characters long.
    return pad.left(80) + u'…' + pad.right(100);
}

char16_t FoldAccent(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c - u'A' + u'a');
    // The ranges here and below are Unicode values. They leave out 215 and 247, the multiplication
    // and division signs, which come back unchanged. One character always gives one character, so
    // 223 becomes a single "s".
    if ((c >= 192 && c <= 198) || (c >= 224 && c <= 230))
        return u'a';
    if ((c >= 200 && c <= 203) || (c >= 232 && c <= 235) || c == 8364)
        return u'e';
    if (c == 161 || (c >= 204 && c <= 207) || (c >= 236 && c <= 239))
        return u'i';
    if ((c >= 210 && c <= 214) || c == 216 || (c >= 242 && c <= 246) || c == 248 || c == 176
        || c == 338 || c == 339)
        return u'o';
    if ((c >= 217 && c <= 220) || (c >= 249 && c <= 252))
        return u'u';
    switch (c) {
    case 169: case 199: case 231: return u'c';
    case 240: return u'd';
    case 163: return u'l';
    case 209: case 241: return u'n';
    case 208: case 222: case 254: return u'p';
    case 174: return u'r';
    case 223: return u's';
    case 221: case 253: case 255: case 376: return u'y';
    case 191: return u'?';
    default: return c;
    }
}

QString PadNumber(int32_t value, QChar fill, int width)
{
    QString tekst = QString::number(value);
    // A negative number leaves room for its sign; the fill still goes in front of it.
    const qsizetype breedte = value < 0 ? qsizetype(width) - 1 : qsizetype(width);
    // For -5 with fill "0" and width 4 the target is 3, which gives "0-5". A text already long
    // enough is left alone.
    if (tekst.size() < breedte)
        tekst.prepend(QString(breedte - tekst.size(), fill));
    return tekst;
}

void voegGetalToe(QString& tekst, uint32_t getal)
{
    // Ten places hold the largest 32-bit value, 4294967295; the digits are placed against the end
    // of the array.
    std::array<char16_t, 10> cijfers;
    const char16_t* const begin = schrijfCijfers(getal, cijfers.data() + cijfers.size());
    tekst.append(QStringView(begin, cijfers.data() + cijfers.size()));
}

QByteArray NarrowCopy(const QString& text)
{
    return NsWindows1252::vanUtf16(text);
}
