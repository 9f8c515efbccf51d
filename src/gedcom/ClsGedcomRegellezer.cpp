#include "gedcom/ClsGedcomRegellezer.h"

#include "gedcom/ClsGedcomReferenties.h"
#include "gedcom/GedcomDatumbereik.h"
#include "gedcom/GedcomTagMap.h"
#include "gedcom/NsGedcomKop.h"
#include "platform/NsGeheugen.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

// Tokens and pointers are cut after this many characters.
constexpr qsizetype MaximaleTokenlengte = 254;

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool isRegeleinde(char16_t c)
{
    return c == CR || c == LF;
}

char16_t hoofdletter(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return char16_t(c - (u'a' - u'A'));
    if (c < 0x80)
        return c;
    return QChar::toUpper(c);
}

bool isRecordTag(int32_t tag)
{
    switch (tag) {
    case GedcomTag::INDI:
    case GedcomTag::FAM:
    case GedcomTag::NOTE:
    case GedcomTag::SNOTE:
    case GedcomTag::SOUR:
    case GedcomTag::OBJE:
    case GedcomTag::SUBM:
    case GedcomTag::SUBN:
    case GedcomTag::REPO:
        return true;
    default:
        return false;
    }
}

int32_t recordCode(int32_t tag)
{
    switch (tag) {
    case GedcomTag::INDI:
        return GedcomRecord::INDI;
    case GedcomTag::FAM:
        return GedcomRecord::FAM;
    case GedcomTag::NOTE:
    case GedcomTag::SNOTE:
        return GedcomRecord::NOTE;
    case GedcomTag::SOUR:
        return GedcomRecord::SOUR;
    case GedcomTag::OBJE:
        return GedcomRecord::OBJE;
    case GedcomTag::SUBM:
        return GedcomRecord::SUBM;
    case GedcomTag::SUBN:
        return GedcomRecord::SUBN;
    default:
        return GedcomRecord::REPO;
    }
}

}

ClsGedcomRegellezer::ClsGedcomRegellezer(char16_t* data, qsizetype begin, qsizetype einde, qsizetype schrijfbegin,
                                         int32_t versie, bool concNaEinde, size_t regels, size_t datums)
    : m_data(data)
    , m_pos(begin)
    , m_end(einde)
    , m_schrijfbegin(schrijfbegin)
    , m_write(schrijfbegin)
    , m_version(versie)
    , m_concNaEinde(concNaEinde)
{
    Regels.reserve(regels);
    Datums.reserve(datums);
}

void ClsGedcomRegellezer::Lees()
{
    qsizetype gemeld = m_pos >> VoortgangStap;
    while (!AtEnd()) {
        ClsGedcomLine regel;
        switch (ReadLine(regel)) {
        case Regel::Gelezen:
            Regels.push_back(regel);
            break;
        case Regel::Fout:
            SkipLineEnd();
            break;
        case Regel::Einde:
            m_eindigtInLeegte = true;
            break;
        }
        if ((m_pos >> VoortgangStap) != gemeld) {
            gemeld = m_pos >> VoortgangStap;
            Gebeurtenissen.push_back({Index(), Soort::Voortgang, int32_t(m_pos)});
        }
    }
    m_dates = {};
    m_dateIndex = ClsTekstzoektabel();
    // The part's text after its kept texts is read no more (what follows its last line was
    // looked at before any part was read); only the walk that moves the kept texts down
    // writes there, later: its memory goes back to the system now, not when the pass ends.
    NsGeheugen::GeefTerug(m_data + m_write, size_t(m_end - m_write) * sizeof(char16_t));
}

ClsGedcomRegellezer::Regel ClsGedcomRegellezer::ReadLine(ClsGedcomLine& line)
{
    SkipBlanks();
    // A line of blanks keeps its place, and its number, as an empty line.
    while (!AtEnd() && AtLineEnd()) {
        Regels.emplace_back();
        SkipLineEnd();
        SkipBlanks();
    }
    if (AtEnd())
        return Regel::Einde;
    const qsizetype geschreven = m_write;
    if (!ReadLevel(line) || !ParseTagLine(line)) {
        m_write = geschreven;
        return Regel::Fout;
    }
    ParseXref(line);
    return Regel::Gelezen;
}

void ClsGedcomRegellezer::SkipBlanks()
{
    while (!AtEnd() && isBlank(Current()))
        ++m_pos;
}

void ClsGedcomRegellezer::SkipLineEnd()
{
    while (!AtEnd() && !AtLineEnd())
        ++m_pos;
    while (!AtEnd() && (isRegeleinde(Current()) || Current() == 0))
        ++m_pos;
}

QStringView ClsGedcomRegellezer::ReadToken()
{
    const qsizetype begin = m_pos;
    while (m_pos - begin < MaximaleTokenlengte && !AtEnd() && !AtLineEnd() && !isBlank(Current())) {
        m_data[m_pos] = hoofdletter(Current());
        ++m_pos;
    }
    return QStringView(m_data + begin, m_pos - begin);
}

int32_t ClsGedcomRegellezer::ReadNumber()
{
    constexpr int MaximaalCijfers = 255;
    int64_t waarde = 0;
    int cijfers = 0;
    while (!AtEnd() && !AtLineEnd() && Current() >= u'0' && Current() <= u'9' && cijfers < MaximaalCijfers) {
        if (waarde <= std::numeric_limits<int32_t>::max())
            waarde = waarde * 10 + (Current() - u'0');
        ++cijfers;
        ++m_pos;
    }
    if (cijfers == 0 || waarde > std::numeric_limits<int32_t>::max())
        return -1;
    return int32_t(waarde);
}

bool ClsGedcomRegellezer::ReadLevel(ClsGedcomLine& line)
{
    line.Level = 0;
    SkipBlanks();
    const int32_t level = ReadNumber();
    if (level < 0) {
        Gebeurtenissen.push_back({Index(), Soort::Fout});
        return false;
    }
    line.Level = uint32_t(level);
    return true;
}

bool ClsGedcomRegellezer::ParseTagLine(ClsGedcomLine& line)
{
    line.Tag = 0;
    SkipBlanks();
    const QStringView token = Keep(ReadToken());
    line.SetToken(token);
    // A token cut at its maximum length keeps the rest of it for the value.
    if (!AtEnd() && !AtLineEnd() && isBlank(Current()))
        ++m_pos;

    if (const int32_t tag = GedcomTagMap::Code(token)) {
        if (tag == GedcomTag::TRLR)
            m_atTrailer = true;
        line.Tag = int16_t(tag);
        if (token == GedcomTagMap::Naam(tag)) {
            m_write -= token.size();
            line.SetTokenByTag();
        }
        return true;
    }
    if (token.startsWith(u'@')) {
        SkipBlanks();
        // The record tag is upper-cased for the lookup only; the text keeps it as written.
        char16_t recordTag[MaximaleTokenlengte];
        qsizetype lengte = 0;
        while (lengte < MaximaleTokenlengte && !AtEnd() && !AtLineEnd() && !isBlank(Current()))
            recordTag[lengte++] = hoofdletter(m_data[m_pos++]);
        if (const int32_t tag = GedcomTagMap::Code(QStringView(recordTag, lengte))) {
            if (isRecordTag(tag)) {
                line.Tag = int16_t(recordCode(tag));
                line.HasReference = true;
                return true;
            }
            Gebeurtenissen.push_back({Index(), Soort::RecordtagFout});
            return false;
        }
        if (lengte > 0)
            OnbekendeRecordtags.emplace_back(Index(), QStringView(recordTag, lengte).toString());
    }
    // An unknown token: whether it repeats a record's id, the walk in file order decides.
    return true;
}

void ClsGedcomRegellezer::ParseXref(ClsGedcomLine& line)
{
    // The one blank after the tag is the delimiter: further blanks at the start of a
    // continuation are part of the text it continues.
    if (line.Tag != GedcomTag::CONC && line.Tag != GedcomTag::CONT)
        SkipBlanks();
    if (!AtEnd() && !AtLineEnd()) {
        const char16_t volgende = m_pos + 1 < m_end ? m_data[m_pos + 1] : 0;
        // "@#D...@" opens a date with its calendar, not a pointer.
        if (Current() == u'@' && volgende != u'@' && volgende != u'#') {
            // Whatever follows a pointer on its line is dropped; the value stays empty.
            line.SetPointer(Keep(ReadToken()));
            ReworkValue(line, m_pos, 0);
        } else {
            const qsizetype begin = m_pos;
            // Most of the file is values: one test per character for all but the control
            // characters.
            const char16_t* teken = m_data + m_pos;
            const char16_t* const einde = m_data + m_end;
            while (teken < einde && (*teken > CR || !isRegeleinde(*teken)))
                ++teken;
            m_pos = teken - m_data;
            ReworkValue(line, begin, m_pos - begin);
        }
    }
    SkipLineEnd();
}

void ClsGedcomRegellezer::ReworkValue(ClsGedcomLine& line, qsizetype begin, qsizetype lengte)
{
    char16_t* p = m_data + begin;
    if (m_version >= NsGedcomKop::Gedcom70) {
        if (lengte >= 2 && p[0] == u'@' && p[1] == u'@') {
            ++p;
            --lengte;
        }
    } else if (const qsizetype at = QStringView(p, lengte).indexOf(u'@'); at >= 0) {
        // Only a value with an at sign is rewritten, from its first one on.
        qsizetype j = at;
        for (qsizetype i = at; i < lengte; ++i) {
            p[j++] = p[i];
            if (p[i] == u'@' && i + 1 < lengte && p[i + 1] == u'@')
                ++i;
        }
        lengte = j;
    }

    if (line.Tag != GedcomTag::CONC && line.Tag != GedcomTag::CONT) {
        // A CONC continues the value in the middle of a word or after a blank: the blank
        // the value ends with is part of the text. GEDCOM 7 values are exact: a blank
        // before its CONT is the text's too.
        if (!ConcVolgt(m_data, m_pos, m_end, m_concNaEinde, m_version >= NsGedcomKop::Gedcom70))
            while (lengte > 0 && p[lengte - 1] <= u' ')
                --lengte;
        while (lengte > 0 && p[0] <= u' ') {
            ++p;
            --lengte;
        }
    }
    line.SetValue(Keep(QStringView(p, lengte)));
    if (line.Tag == GedcomTag::DATE || line.Tag == GedcomTag::U_DATE)
        ParseDates(line);
}

QStringView ClsGedcomRegellezer::Keep(QStringView text)
{
    char16_t* doel = m_data + m_write;
    if (text.utf16() != reinterpret_cast<const char16_t*>(doel) && !text.isEmpty())
        std::memmove(doel, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    m_write += text.size();
    return QStringView(doel, text.size());
}

bool ClsGedcomRegellezer::ConcVolgt(const char16_t* data, qsizetype i, qsizetype einde, bool bijEinde, bool ookCont)
{
    while (i < einde && !isRegeleinde(data[i]))
        ++i;
    while (i < einde && (isRegeleinde(data[i]) || isBlank(data[i])))
        ++i;
    if (i == einde)
        return bijEinde;
    const qsizetype cijfers = i;
    while (i < einde && data[i] >= u'0' && data[i] <= u'9')
        ++i;
    if (i == cijfers || i >= einde || !isBlank(data[i]))
        return false;
    while (i < einde && isBlank(data[i]))
        ++i;
    if (einde - i < 4)
        return false;
    for (const char16_t c : {u'C', u'O', u'N'})
        if (hoofdletter(data[i++]) != c)
            return false;
    const char16_t laatste = hoofdletter(data[i++]);
    if (laatste != u'C' && !(ookCont && laatste == u'T'))
        return false;
    return i == einde || isBlank(data[i]) || isRegeleinde(data[i]);
}

// The line keeps the form in four bits.
static_assert((GedcomDatumvorm::Vorm | GedcomDatumvorm::NietExact | GedcomDatumvorm::Tussen) < 16);

void ClsGedcomRegellezer::ParseDates(ClsGedcomLine& line)
{
    const QStringView tekst = line.Value();
    line.DateForm = GedcomDatumvorm::Enkel;
    ClsDatum van;
    ClsDatum tot;
    // The common form reads faster than the remembered dates are found, and is never
    // unreadable.
    if (ParseSimpleDate(tekst, van) && !IsGedcomSchatting(tekst)) {
        tot = van;
    } else {
        Gebeurtenissen.push_back({Index(), Soort::Datum});
        line.DateForm = ParseOtherDate(tekst, van, tot);
    }
    // An unreadable value has no dates: nothing to keep.
    if (van.isLeeg() && tot.isLeeg())
        return;
    Datums.push_back({van, tot});
    line.SetDateIndex(uint32_t(Datums.size()));
}

uint8_t ClsGedcomRegellezer::ParseOtherDate(QStringView tekst, ClsDatum& van, ClsDatum& tot)
{
    if (tekst.size() > KorteDatum)
        return ParseGedcomDate(tekst, van, tot);
    const uint32_t hash = ClsGedcomReferenties::Hash(tekst);
    const auto gevonden = m_dateIndex.zoek(hash, [&](uint32_t i) { return m_dates[i].Tekst() == tekst; });
    if (gevonden) {
        van = m_dates[*gevonden].van;
        tot = m_dates[*gevonden].tot;
        return m_dates[*gevonden].vorm;
    }
    const uint8_t vorm = ParseGedcomDate(tekst, van, tot);
    if (m_dates.size() >= MaximaalOnthouden) {
        m_dates.clear();
        m_dateIndex.wis();
    }
    m_dateIndex.voegToe(hash, uint32_t(m_dates.size()));
    Datumwaarde& nieuw = m_dates.emplace_back();
    nieuw.van = van;
    nieuw.tot = tot;
    nieuw.vorm = vorm;
    nieuw.lengte = uint8_t(tekst.size());
    std::copy_n(tekst.utf16(), tekst.size(), nieuw.tekst);
    return vorm;
}
