#include "gedcom/NsGedcomKop.h"

#include "gedcom/ClsGedcomFout.h"
#include "util/KleineTekstfuncties.h"
#include "util/Tekstbestand.h"

#include <algorithm>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// The run of characters after the search text, up to a blank, CR, LF or the end; null
// when the search text does not occur from position van on.
QStringView waardeNa(QStringView tekst, QStringView zoek, qsizetype van = 0)
{
    const qsizetype plek = tekst.indexOf(zoek, van);
    if (plek < 0)
        return {};
    const qsizetype begin = plek + zoek.size();
    qsizetype eind = begin;
    while (eind < tekst.size() && tekst[eind] != u' ' && tekst[eind] != u'\r' && tekst[eind] != u'\n')
        ++eind;
    return tekst.sliced(begin, eind - begin);
}

// The rest of the line after the search text, without the blanks around it ("IBM WINDOWS"
// is one value); null when the search text does not occur.
QStringView regelNa(QStringView tekst, QStringView zoek)
{
    const qsizetype plek = tekst.indexOf(zoek);
    if (plek < 0)
        return {};
    const qsizetype begin = plek + zoek.size();
    qsizetype eind = begin;
    while (eind < tekst.size() && tekst[eind] != u'\r' && tekst[eind] != u'\n')
        ++eind;
    return tekst.sliced(begin, eind - begin).trimmed();
}

constexpr int32_t code(TekstCodering c)
{
    return int32_t(c);
}

struct Karakterset {
    QStringView naam;
    std::initializer_list<int32_t> toegestaan;
};

const Karakterset Karaktersets[] = {
    {u"ANSEL", {code(TekstCodering::Ansi)}},
    {u"UTF8", {code(TekstCodering::Ansi), code(TekstCodering::Utf8MetBom), code(TekstCodering::Utf8ZonderBom)}},
    {u"UNICODE", {code(TekstCodering::Utf16BigEndian), code(TekstCodering::Utf16LittleEndian)}},
    {u"UTF16", {code(TekstCodering::Utf16BigEndian), code(TekstCodering::Utf16LittleEndian)}},
    {u"UTF16LE", {code(TekstCodering::Utf16LittleEndian)}},
    {u"UTF16BE", {code(TekstCodering::Utf16BigEndian)}},
    {u"ANSI", {code(TekstCodering::Ansi), code(TekstCodering::Utf8MetBom), code(TekstCodering::Utf8ZonderBom)}},
    {u"ASCII", {0, code(TekstCodering::Ansi), code(TekstCodering::Utf8MetBom), code(TekstCodering::Utf8ZonderBom)}},
};

bool alleenAscii(QStringView tekst)
{
    return std::all_of(tekst.begin(), tekst.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}

namespace NsGedcomKop {

int32_t CheckVersion(QStringView tekst)
{
    const qsizetype gedc = tekst.indexOf(u"1 GEDC");
    if (gedc < 0)
        return Onbekend;
    const QStringView versie = waardeNa(tekst, u"2 VERS ", gedc);
    if (versie == u"5.5")
        return Gedcom55;
    if (versie == u"5.5.1")
        return Gedcom551;
    if (versie == u"7.0")
        return Gedcom70;
    return Onbekend;
}

namespace {

// The number of the line at a place of the text, counted as the import counts lines.
int32_t regelnummer(QStringView tekst, qsizetype plek)
{
    const QStringView voor = tekst.first(std::max<qsizetype>(plek, 0));
    const qsizetype n = voor.count(u'\n');
    return int32_t((n > 0 ? n : voor.count(u'\r')) + 1);
}

} // namespace

QString CheckCharacterSet(QStringView tekst, int32_t encoding)
{
    const QStringView gevonden = regelNa(tekst, u"1 CHAR ");
    const int32_t regel = gevonden.isNull() ? 0 : regelnummer(tekst, tekst.indexOf(u"1 CHAR "));
    const QString naam = gevonden.isNull() ? u"UTF-8"_s : gevonden.toString();
    const QString sleutel = KeepLettersAndDigits(naam);

    for (const Karakterset& k : Karaktersets) {
        if (QStringView(sleutel).compare(k.naam, Qt::CaseInsensitive) != 0)
            continue;
        if (std::find(k.toegestaan.begin(), k.toegestaan.end(), encoding) != k.toegestaan.end())
            return naam;
        // Plain ASCII is ANSEL as well; the file reader can only call it UTF-8.
        if (k.naam == u"ANSEL" && encoding == code(TekstCodering::Utf8ZonderBom) && alleenAscii(tekst))
            return naam;
        throw ClsGedcomFout(u"Encoding van het bestand (%1) komt niet overeen met de encoding in tag HEAD.CHAR (%2)."_s
                                .arg(EncodingName(encoding), sleutel),
                            regel);
    }
    // Every byte of plain ASCII reads the same in each 8-bit set (IBMPC, MACINTOSH,
    // ISO8859-1, a set of a program's own): the name does not matter then.
    if (IsAchtbitsnaam(naam) && alleenAscii(tekst)
        && (encoding == 0 || encoding == code(TekstCodering::Ansi) || encoding == code(TekstCodering::Utf8ZonderBom)))
        return naam;
    throw ClsGedcomFout(u"Kestrum ondersteunt encoding %1 niet. De GEDCOM kan niet geïmporteerd worden."_s
                            .arg(naam),
                        regel);
}

bool IsAchtbitsnaam(QStringView naam)
{
    const QString sleutel = KeepLettersAndDigits(naam.toString());
    if (sleutel.isEmpty())
        return false;
    for (const QStringView breed : {u"UTF", u"UCS", u"UNICODE"})
        if (QStringView(sleutel).startsWith(breed, Qt::CaseInsensitive))
            return false;
    return std::none_of(std::begin(Karaktersets), std::end(Karaktersets), [&](const Karakterset& k) {
        return QStringView(sleutel).compare(k.naam, Qt::CaseInsensitive) == 0;
    });
}

QString EncodingName(int32_t encoding)
{
    switch (encoding) {
    case 0: return u"ASCII"_s;
    case 1: return u"ANSEL"_s;
    case code(TekstCodering::Ansi): return u"ANSI"_s;
    case code(TekstCodering::Utf8MetBom): return u"UTF-8"_s;
    case code(TekstCodering::Utf8ZonderBom): return u"UTF-8 (geen BOM)"_s;
    case code(TekstCodering::Utf16BigEndian): return u"UTF-16 (Big Endian)"_s;
    case code(TekstCodering::Utf16LittleEndian): return u"UTF-16 (Little Endian)"_s;
    default: return u"UNKNOWN"_s;
    }
}

}
