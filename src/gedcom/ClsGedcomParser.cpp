#include "gedcom/ClsGedcomParser.h"

#include "gedcom/ClsGedcomFout.h"
#include "gedcom/GedcomDatumbereik.h"
#include "gedcom/GedcomTagMap.h"
#include "gedcom/NsAnsel.h"
#include "gedcom/NsGedcomKop.h"
#include "platform/NsGeheugen.h"
#include "util/NsParallel.h"
#include "util/Vertaal.h"

#include <QChar>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

// Tokens and pointers are cut after this many characters.
constexpr qsizetype MaximaleTokenlengte = 254;
// Progress goes to the import dialog each time the read position passes a multiple of
// 2^ProgressieStap (65,536) characters: every report waits for the main thread.
constexpr int ProgressieStap = 16;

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

// How many lines the text will give, and about how many of them are records, so that the
// line list and the reference map are allocated once: every run of line ends starts a new
// line, and a record line as a rule starts with "0 @".
struct Omvang {
    qsizetype regels = 1;
    qsizetype records = 0;
};

Omvang schatOmvang(const char16_t* p, qsizetype n)
{
    std::atomic<qsizetype> regels = 1;
    std::atomic<qsizetype> records = 0;
    // A pass over the whole text: side by side, each part counting the line ends it holds.
    NsParallel::VoorDelen(size_t(std::max<qsizetype>(n - 1, 0)), [&](size_t van, size_t tot) {
        Omvang o{0, 0};
        for (qsizetype i = qsizetype(van); i < qsizetype(tot); ++i) {
            if (isRegeleinde(p[i]) && !isRegeleinde(p[i + 1])) {
                ++o.regels;
                o.records += i + 3 < n && p[i + 1] == u'0' && p[i + 2] == u' ' && p[i + 3] == u'@';
            }
        }
        regels += o.regels;
        records += o.records;
    }, size_t(1) << 20);
    return {regels, records};
}

}

void ClsGedcomParser::SetImportParameters(QString text, int32_t encoding)
{
    m_text = std::move(text);
    m_encoding = encoding;
}

void ClsGedcomParser::LaatInvoerLos()
{
    // The views into the text go before the text.
    m_unknownTags = {};
    m_references = ClsGedcomReferenties();
    m_dateIndex = ClsTekstzoektabel();
    m_dates = {};
    m_lines = {};
    m_personRecords = {};
    m_familyRecords = {};
    m_data = nullptr;
    m_end = 0;
    m_pos = 0;
    m_text = QString();
}

void ClsGedcomParser::GeefTerug(int32_t van, int32_t tot, const char16_t* tekstVan, const char16_t* tekstTot)
{
    if (van >= 0 && van < tot && size_t(tot) <= m_lines.size())
        NsGeheugen::GeefTerug(m_lines.data() + van, size_t(tot - van) * sizeof(ClsGedcomLine));
    const char16_t* const begin = m_data;
    if (begin != nullptr && begin <= tekstVan && tekstVan < tekstTot && tekstTot <= begin + m_end)
        NsGeheugen::GeefTerug(m_data + (tekstVan - begin), size_t(tekstTot - tekstVan) * sizeof(char16_t));
}

void ClsGedcomParser::Log(const QString&, int32_t)
{
}

void ClsGedcomParser::ShowStatus(const QString&)
{
}

void ClsGedcomParser::ReportProgress(int32_t, int32_t)
{
}

bool ClsGedcomParser::StopRequested() const
{
    return false;
}

int32_t ClsGedcomParser::NewRelationId()
{
    return 0;
}

bool ClsGedcomParser::ReserveLinks(int32_t)
{
    return true;
}

void ClsGedcomParser::OpenFile()
{
    m_version = NsGedcomKop::CheckVersion(m_text);
    if (m_encoding == -1)
        throw ClsGedcomFout(u"Het bestand kan niet geopend worden."_s);
    if (m_text.isEmpty())
        throw ClsGedcomFout(u"Bestand is leeg."_s);
    // Positions, lengths and line numbers are 32-bit throughout the import.
    if (m_text.size() >= std::numeric_limits<int32_t>::max())
        throw ClsGedcomFout(u"Bestand is te groot om in te kunnen lezen."_s);

    const QString karakterset = NsGedcomKop::CheckCharacterSet(m_text, m_encoding);
    Log(Vertaal(u"Karakterset volgens GEDCOM: "_s) + karakterset, 0);
    Log(Vertaal(u"Karakterset volgens Kestrum: "_s) + NsGedcomKop::EncodingName(m_encoding), 0);
    if (karakterset.compare(u"ANSEL"_s, Qt::CaseInsensitive) == 0) {
        Log(Vertaal(u"ANSEL karakterset omzetten naar ANSI"_s), 0);
        NsAnsel::ConvertAnselToAnsi(m_text);
        Log(Vertaal(u"ANSEL karakterset omzetten naar ANSI gereed"_s), 0);
    }

    m_data = reinterpret_cast<char16_t*>(m_text.data());
    m_end = m_text.size();
    m_pos = 0;
    m_write = 0;
    m_atTrailer = false;
    // As if a line end stood before the text: leading empty lines leave no entry, as they
    // do elsewhere in the file.
    while (m_pos < m_end && (isRegeleinde(Current()) || Current() == 0))
        ++m_pos;
}

void ClsGedcomParser::CheckStructure()
{
    const QString titel = Vertaal(u"GEDCOM-bestand controleren"_s);
    Log(titel, 0);
    ShowStatus(titel);
    const int32_t maximum = TextLength() + 1;
    ReportProgress(maximum, int32_t(m_pos));

    const Omvang omvang = schatOmvang(m_data, m_end);
    m_lines.reserve(size_t(omvang.regels));
    // The line list is written from front to back: its pages are made ready beside the pass.
    NsGeheugen::AanwezigOpAchtergrond regelruimte(m_lines.data(), m_lines.capacity() * sizeof(ClsGedcomLine));
    m_references.Reserve(omvang.records);
    qsizetype gemeld = m_pos >> ProgressieStap;
    while (!AtEnd() && !StopRequested()) {
        ClsGedcomLine regel;
        switch (ReadLine(regel)) {
        case Regel::Gelezen:
            m_lines.push_back(regel);
            break;
        case Regel::Fout:
            Log(Vertaal(u"GEDCOM-structuur onjuist op regel "_s) + LineNumberText(), 1);
            SkipLineEnd();
            break;
        case Regel::Einde:
            break;
        }
        if ((m_pos >> ProgressieStap) != gemeld) {
            gemeld = m_pos >> ProgressieStap;
            ReportProgress(maximum, int32_t(m_pos));
        }
    }
    regelruimte = {};
    ShrinkText();
    if (StopRequested())
        return;

    CountFamilyLinks();
    if (m_linkCount != 0 && !ReserveLinks(m_linkCount)) {
        Log(Vertaal(u"Onvoldoende geheugen"_s), 1);
        throw ClsGedcomFout(u"Onvoldoende geheugen"_s);
    }

    Log(Vertaal(u"GEDCOM-bestand controleren gereed"_s), 0);
    const auto telling = [this](const QString& label, int64_t aantal) {
        Log(Vertaal(label) + QString::number(aantal), 0);
    };
    telling(u"Personen: "_s, m_personCount);
    telling(u"Families: "_s, m_familyCount);
    telling(u"Notities: "_s, m_noteCount);
    telling(u"Bronnen: "_s, m_sourceCount);
    telling(u"Materiaal: "_s, m_materialCount);
    telling(u"Koppelingen: "_s, uint32_t(m_linkCount) >> 1);
}

ClsGedcomParser::Regel ClsGedcomParser::ReadLine(ClsGedcomLine& line)
{
    SkipBlanks();
    // A line of blanks keeps its place, and its number, as an empty line.
    while (!AtEnd() && AtLineEnd()) {
        m_lines.emplace_back();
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

void ClsGedcomParser::SkipBlanks()
{
    while (!AtEnd() && isBlank(Current()))
        ++m_pos;
}

void ClsGedcomParser::SkipLineEnd()
{
    while (!AtEnd() && !AtLineEnd())
        ++m_pos;
    while (!AtEnd() && (isRegeleinde(Current()) || Current() == 0))
        ++m_pos;
}

QStringView ClsGedcomParser::ReadToken()
{
    const qsizetype begin = m_pos;
    while (m_pos - begin < MaximaleTokenlengte && !AtEnd() && !AtLineEnd() && !isBlank(Current())) {
        m_data[m_pos] = hoofdletter(Current());
        ++m_pos;
    }
    return QStringView(m_data + begin, m_pos - begin);
}

int32_t ClsGedcomParser::ReadNumber()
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

bool ClsGedcomParser::ReadLevel(ClsGedcomLine& line)
{
    line.Level = 0;
    SkipBlanks();
    const int32_t level = ReadNumber();
    if (level < 0)
        return false;
    line.Level = uint32_t(level);
    return true;
}

bool ClsGedcomParser::ParseTagLine(ClsGedcomLine& line)
{
    line.Tag = 0;
    SkipBlanks();
    const QStringView token = Keep(ReadToken());
    line.SetToken(token);
    // A token cut at its maximum length keeps the rest of it for the value.
    if (!AtEnd() && !AtLineEnd() && isBlank(Current()))
        ++m_pos;

    if (const int32_t tag = GedcomTagMap::Code(token)) {
        TagAction(tag);
        line.Tag = tag;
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
            if (isRecordTag(tag))
                return ParseRecordLine(line, tag);
            m_inSource = false;
            m_inNote = false;
            return false;
        }
    }
    return ParseUnknownToken(line);
}

bool ClsGedcomParser::ParseRecordLine(ClsGedcomLine& line, int32_t recordTag)
{
    const int32_t index = LineCount();
    ClsGedcomXReference referentie(line.Token(), index);
    bool inSource = false;
    bool inNote = false;
    switch (recordTag) {
    case GedcomTag::INDI:
        ++m_personCount;
        line.Tag = GedcomRecord::INDI;
        m_personRecords.append(index);
        referentie.Value = m_nextPersonId;
        if (m_nextPersonId < std::numeric_limits<int32_t>::max())
            ++m_nextPersonId;
        break;
    case GedcomTag::FAM:
        ++m_familyCount;
        line.Tag = GedcomRecord::FAM;
        m_familyRecords.append(index);
        CountFamilyLinks();
        referentie.Value = NewRelationId();
        break;
    case GedcomTag::NOTE:
    case GedcomTag::SNOTE:
        line.Tag = GedcomRecord::NOTE;
        inNote = true;
        break;
    case GedcomTag::SOUR:
        line.Tag = GedcomRecord::SOUR;
        inSource = true;
        break;
    case GedcomTag::OBJE:
        line.Tag = GedcomRecord::OBJE;
        inSource = m_inSource;
        inNote = m_inNote;
        break;
    case GedcomTag::SUBM:
        line.Tag = GedcomRecord::SUBM;
        break;
    case GedcomTag::SUBN:
        line.Tag = GedcomRecord::SUBN;
        break;
    case GedcomTag::REPO:
        line.Tag = GedcomRecord::REPO;
        break;
    }
    m_inSource = inSource;
    m_inNote = inNote;
    m_references.Insert(referentie);
    line.HasReference = true;
    return true;
}

bool ClsGedcomParser::ParseUnknownToken(ClsGedcomLine& line)
{
    const QStringView token = line.Token();
    if (m_references.Contains(token)) {
        Log(token.toString() + Vertaal(u" is niet uniek."_s), 1);
        return false;
    }
    if (token.isEmpty()) {
        Log(Vertaal(u"Regel "_s) + LineNumberText() + Vertaal(u" is leeg"_s), 1);
    } else if (!m_unknownTags.contains(token)) {
        m_unknownTags.insert(token);
        Log(Vertaal(u"Onbekende tag "_s) + token.toString() + Vertaal(u" op regel "_s) + LineNumberText(), 1);
    }
    return true;
}

void ClsGedcomParser::TagAction(int32_t tag)
{
    bool inSource = false;
    bool inNote = false;
    switch (tag) {
    case GedcomTag::CONC:
    case GedcomTag::CONT:
        return;
    case GedcomTag::TRLR:
        m_atTrailer = true;
        break;
    case GedcomTag::HEAD:
        m_headerLine = LineCount();
        break;
    case GedcomTag::HUSB:
        ++m_husbandCount;
        break;
    case GedcomTag::WIFE:
        ++m_wifeCount;
        break;
    case GedcomTag::CHIL:
        ++m_childCount;
        break;
    case GedcomTag::NOTE:
    case GedcomTag::SNOTE:
        ++m_noteCount;
        inNote = true;
        break;
    case GedcomTag::SOUR:
        ++m_sourceCount;
        inSource = true;
        break;
    case GedcomTag::OBJE:
        ++m_materialCount;
        break;
    default:
        break;
    }
    m_inSource = inSource;
    m_inNote = inNote;
}

void ClsGedcomParser::ParseXref(ClsGedcomLine& line)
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

void ClsGedcomParser::ReworkValue(ClsGedcomLine& line, qsizetype begin, qsizetype lengte)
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

    const bool vervolg = line.Tag == GedcomTag::CONC || line.Tag == GedcomTag::CONT;
    if (!vervolg) {
        // A CONC continues the value in the middle of a word or after a blank: the blank
        // the value ends with is part of the text.
        if (!ConcFollows())
            while (lengte > 0 && p[lengte - 1] <= u' ')
                --lengte;
        while (lengte > 0 && p[0] <= u' ') {
            ++p;
            --lengte;
        }
    }
    line.SetValue(Keep(QStringView(p, lengte)));

    if (vervolg || line.Tag == GedcomRecord::NOTE) {
        const int64_t grootte = 2 * int64_t(lengte) + 16;
        if (m_inSource)
            m_sourceTextSize += grootte;
        if (m_inNote)
            m_noteTextSize += grootte;
    }
    if (line.Tag == GedcomTag::DATE || line.Tag == GedcomTag::U_DATE)
        ParseDates(line);
}

QStringView ClsGedcomParser::Keep(QStringView text)
{
    char16_t* doel = m_data + m_write;
    if (text.utf16() != reinterpret_cast<const char16_t*>(doel) && !text.isEmpty())
        std::memmove(doel, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    m_write += text.size();
    return QStringView(doel, text.size());
}

void ClsGedcomParser::ShrinkText()
{
    // Only the kept texts remain; the pass no longer reads the file's text.
    m_dates = {};
    m_dateIndex = ClsTekstzoektabel();
    const auto oud = reinterpret_cast<std::uintptr_t>(m_data);
    m_text.resize(m_write);
    m_text.squeeze();
    m_data = reinterpret_cast<char16_t*>(m_text.data());
    m_end = m_text.size();
    m_pos = m_end;
    // Shrinking a block as a rule leaves it where it is; when it moved, every view follows.
    const std::ptrdiff_t verschuiving =
        std::ptrdiff_t(reinterpret_cast<std::uintptr_t>(m_data) - oud) / std::ptrdiff_t(sizeof(char16_t));
    if (verschuiving == 0)
        return;
    for (ClsGedcomLine& regel : m_lines)
        regel.MoveTexts(verschuiving);
    m_references.MoveIds(verschuiving);
    QSet<QStringView> onbekend;
    for (const QStringView tag : std::as_const(m_unknownTags))
        onbekend.insert(QStringView(tag.utf16() + verschuiving, tag.size()));
    m_unknownTags = std::move(onbekend);
}

bool ClsGedcomParser::ConcFollows() const
{
    qsizetype i = m_pos;
    while (i < m_end && !isRegeleinde(m_data[i]))
        ++i;
    while (i < m_end && (isRegeleinde(m_data[i]) || isBlank(m_data[i])))
        ++i;
    const qsizetype cijfers = i;
    while (i < m_end && m_data[i] >= u'0' && m_data[i] <= u'9')
        ++i;
    if (i == cijfers || i >= m_end || !isBlank(m_data[i]))
        return false;
    while (i < m_end && isBlank(m_data[i]))
        ++i;
    if (m_end - i < 4)
        return false;
    for (const char16_t c : {u'C', u'O', u'N', u'C'})
        if (hoofdletter(m_data[i++]) != c)
            return false;
    return i == m_end || isBlank(m_data[i]) || isRegeleinde(m_data[i]);
}

void ClsGedcomParser::ParseDates(ClsGedcomLine& line)
{
    constexpr size_t MaximaalOnthouden = 1 << 20;
    const QStringView tekst = line.Value();
    line.DateForm = GedcomDatumvorm::Enkel;
    // The common form reads faster than the remembered dates are found, and is never
    // unreadable.
    ClsDatum datum;
    if (ParseSimpleDate(tekst, datum)) {
        line.DateFrom = datum;
        line.DateTo = datum;
        return;
    }
    if (tekst.size() > Datumwaarde::MaximaleLengte) {
        line.DateForm = ParseGedcomDate(tekst, line.DateFrom, line.DateTo);
        if (line.DateFrom.isLeeg() && line.DateTo.isLeeg())
            LogUnreadableDate(tekst);
        return;
    }
    const uint32_t hash = ClsGedcomReferenties::Hash(tekst);
    const auto gevonden = m_dateIndex.zoek(hash, [&](uint32_t i) { return m_dates[i].Tekst() == tekst; });
    if (gevonden) {
        line.DateFrom = m_dates[*gevonden].van;
        line.DateTo = m_dates[*gevonden].tot;
        line.DateForm = m_dates[*gevonden].vorm;
        return;
    }
    line.DateForm = ParseGedcomDate(tekst, line.DateFrom, line.DateTo);
    // Once per value: a later line with the same value finds it above.
    if (line.DateFrom.isLeeg() && line.DateTo.isLeeg())
        LogUnreadableDate(tekst);
    if (m_dates.size() >= MaximaalOnthouden) {
        m_dates.clear();
        m_dateIndex.wis();
    }
    m_dateIndex.voegToe(hash, uint32_t(m_dates.size()));
    Datumwaarde& nieuw = m_dates.emplace_back();
    nieuw.van = line.DateFrom;
    nieuw.tot = line.DateTo;
    nieuw.vorm = line.DateForm;
    nieuw.lengte = uint8_t(tekst.size());
    std::copy_n(tekst.utf16(), tekst.size(), nieuw.tekst);
}

void ClsGedcomParser::LogUnreadableDate(QStringView tekst)
{
    Log(Vertaal(u"Datum "_s) + tekst.toString() + Vertaal(u" op regel "_s) + LineNumberText()
            + Vertaal(u" kan niet gelezen worden"_s),
        1);
}

void ClsGedcomParser::CountFamilyLinks()
{
    if (m_husbandCount != 0 && m_childCount != 0)
        m_linkCount += 2 * m_childCount;
    if (m_wifeCount != 0 && m_childCount != 0)
        m_linkCount += 2 * m_childCount;
    if (m_husbandCount != 0 && m_wifeCount != 0)
        m_linkCount += 2;
    m_husbandCount = 0;
    m_wifeCount = 0;
    m_childCount = 0;
}

QString ClsGedcomParser::LineNumberText() const
{
    return QString::number(LineCount() + 1);
}
