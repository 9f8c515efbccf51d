#include "gedcom/ClsGedcomParser.h"

#include "gedcom/ClsGedcomFout.h"
#include "gedcom/GedcomDatumbereik.h"
#include "gedcom/GedcomDatumtekst.h"
#include "gedcom/GedcomTagMap.h"
#include "gedcom/NsAnsel.h"
#include "gedcom/NsGedcomKop.h"
#include "platform/NsGeheugen.h"
#include "util/NsParallel.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// A text of fewer characters than this is one part; a larger one is read in about four parts
// per core, so that a core that is busy with other work holds up little.
constexpr qsizetype KleinsteDeel = qsizetype(1) << 20;
constexpr size_t DelenPerWerker = 4;
// The walk copies a part's lines into the file's list in windows of this many lines (8 MiB).
constexpr size_t Venster = size_t(1) << 18;

bool isRegeleinde(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// Where a part may begin: after a line end, at a character that is no line end and no NUL
// (where reading a line always arrives, whatever stood before).
bool isDeelbegin(const char16_t* p, qsizetype j)
{
    return isRegeleinde(p[j - 1]) && !isRegeleinde(p[j]) && p[j] != 0;
}

// How many lines a part [begin, einde) gives at most, and about how many of them are
// records, so that its lines and the reference map are allocated once: every line end
// followed by another character starts a line, and a record line as a rule starts with "0 @".
struct Omvang {
    qsizetype regels = 1;
    qsizetype records = 0;
    qsizetype datums = 0;
};

// About whether the line at j is a DATE or _DATE line, written as a rule ("2 DATE ..."), so
// that the dates too are allocated once.
bool isDatumregel(const char16_t* p, qsizetype j, qsizetype tekstEinde)
{
    const qsizetype cijfers = j;
    while (j < tekstEinde && p[j] >= u'0' && p[j] <= u'9')
        ++j;
    if (j == cijfers || tekstEinde - j < 6 || p[j] != u' ')
        return false;
    j += p[j + 1] == u'_' ? 2 : 1;
    return tekstEinde - j >= 5 && p[j] == u'D' && p[j + 1] == u'A' && p[j + 2] == u'T' && p[j + 3] == u'E'
        && p[j + 4] == u' ';
}

Omvang schatOmvang(const char16_t* p, qsizetype begin, qsizetype einde, qsizetype tekstEinde)
{
    const auto isRecordbegin = [&](qsizetype j) {
        return j + 2 < tekstEinde && p[j] == u'0' && p[j + 1] == u' ' && p[j + 2] == u'@';
    };
    Omvang o;
    o.records += begin < einde && isRecordbegin(begin);
    o.datums += begin < einde && isDatumregel(p, begin, tekstEinde);
    // One test per character for all but the control characters.
    for (qsizetype i = begin; i + 1 < einde; ++i) {
        if (p[i] > u'\r' || !isRegeleinde(p[i]) || isRegeleinde(p[i + 1]))
            continue;
        ++o.regels;
        o.records += isRecordbegin(i + 1);
        o.datums += isDatumregel(p, i + 1, tekstEinde);
    }
    return o;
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
    m_unknownRecordTags = {};
    m_references = ClsGedcomReferenties();
    m_dateIndex = ClsTekstzoektabel();
    m_dates = {};
    m_lines = {};
    m_datums = {};
    m_personRecords = {};
    m_familyRecords = {};
    m_data = nullptr;
    m_end = 0;
    m_pos = 0;
    m_text = QString();
}

void ClsGedcomParser::GeefTerug(int32_t van, int32_t tot, const char16_t* tekstVan, const char16_t* tekstTot)
{
    if (van >= 0 && van < tot && size_t(tot) <= m_lines.size()) {
        // The lines' dates stand together in line order: from the first line with dates in
        // the range to the last.
        int32_t eerste = van;
        while (eerste < tot && m_lines[size_t(eerste)].DateIndex() == 0)
            ++eerste;
        int32_t laatste = tot - 1;
        while (laatste > eerste && m_lines[size_t(laatste)].DateIndex() == 0)
            --laatste;
        if (eerste < tot) {
            const uint32_t begin = m_lines[size_t(eerste)].DateIndex() - 1;
            const uint32_t einde = m_lines[size_t(laatste)].DateIndex();
            NsGeheugen::GeefTerug(m_datums.data() + begin, (einde - begin) * sizeof(ClsGedcomRegellezer::Datumbereik));
        }
        NsGeheugen::GeefTerug(m_lines.data() + van, size_t(tot - van) * sizeof(ClsGedcomLine));
    }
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
    if (NsGedcomKop::IsAchtbitsnaam(karakterset))
        Log(Vertaal(u"Het bestand bevat alleen ASCII-tekens en wordt gelezen als ASCII in plaats van %1"_s)
                .arg(karakterset),
            0);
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
    while (m_pos < m_end && (isRegeleinde(m_data[m_pos]) || m_data[m_pos] == 0))
        ++m_pos;
}

void ClsGedcomParser::CheckStructure()
{
    const QString titel = Vertaal(u"GEDCOM-bestand controleren"_s);
    Log(titel, 0);
    ShowStatus(titel);
    m_voortgangMaximum = TextLength() + 1;
    ReportProgress(m_voortgangMaximum, int32_t(m_pos));

    std::vector<ClsGedcomRegellezer> delen = MaakDelen();
    // The parts are read side by side while this thread walks those already read. A part's
    // walk writes only below where its own part ends, where every part is read already.
    std::vector<std::atomic<bool>> gelezen(delen.size());
    std::vector<char> mislukt(delen.size(), 0);
    NsParallel::Uitzondering fout;
    std::jthread lezers([&] {
        fout.vang([&] {
            NsParallel::VoorStukkenOpHelpers(delen.size(), 1, [&](size_t van, size_t tot) {
                for (size_t k = van; k < tot; ++k) {
                    mislukt[k] = 1;
                    fout.vang([&] {
                        delen[k].Lees();
                        mislukt[k] = 0;
                    });
                    gelezen[k].store(true, std::memory_order_release);
                    gelezen[k].notify_one();
                }
            });
        });
        // Parts no helper could read (its thread did not start) fail too: no walk waits on.
        for (size_t k = 0; k < delen.size(); ++k) {
            if (!gelezen[k].load(std::memory_order_acquire)) {
                mislukt[k] = 1;
                gelezen[k].store(true, std::memory_order_release);
                gelezen[k].notify_one();
            }
        }
    });
    qsizetype geschreven = 0;
    m_inLezing = false;
    bool gestopt = false;
    for (size_t k = 0; k < delen.size() && !gestopt && !m_atTrailer; ++k) {
        gelezen[k].wait(false, std::memory_order_acquire);
        if (mislukt[k]) {
            lezers.join();
            fout.werpOpnieuw();
        }
        // The first part's lines and dates become the file's: those lists have room for all
        // parts' lines and dates.
        if (k == 0) {
            m_lines = std::move(delen.front().Regels);
            m_datums = std::move(delen.front().Datums);
        }
        gestopt = !Doorloop(delen[k], k == 0, geschreven);
        delen[k].Regels = {};
        delen[k].Gebeurtenissen = {};
        delen[k].OnbekendeRecordtags = {};
        delen[k].Datums = {};
    }
    // The text changes size below: no part may be read any more.
    lezers.join();
    m_write = geschreven;
    m_pos = m_end;
    ShrinkText();
    if (StopRequested())
        return;

    CountFamilyLinks();
    // An association may add a link and its reversal too: room that runs out midway costs
    // a copy of every link made so far beside the links themselves.
    const int64_t ruimte = std::min<int64_t>(int64_t(m_linkCount) + 2 * int64_t(m_associationCount),
                                             std::numeric_limits<int32_t>::max());
    if (ruimte != 0 && !ReserveLinks(int32_t(ruimte))) {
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
    telling(u"Bronnen: "_s, m_sourceRecordCount);
    telling(u"Materiaal: "_s, m_materialCount);
    telling(u"Koppelingen: "_s, uint32_t(m_linkCount) >> 1);
}

std::vector<ClsGedcomRegellezer> ClsGedcomParser::MaakDelen()
{
    const qsizetype lengte = m_end - m_pos;
    const qsizetype deel = m_deelgrootte > 0
        ? m_deelgrootte
        : std::max(KleinsteDeel, lengte / qsizetype(DelenPerWerker * NsParallel::Werkers()));
    std::vector<qsizetype> grenzen{m_pos};
    for (qsizetype doel = m_pos + deel; doel < m_end; doel += deel) {
        qsizetype j = std::max(doel, grenzen.back() + 1);
        while (j < m_end && !isDeelbegin(m_data, j))
            ++j;
        if (j >= m_end)
            break;
        grenzen.push_back(j);
        doel = std::max(doel, j);
    }
    grenzen.push_back(m_end);
    const size_t aantal = grenzen.size() - 1;

    std::vector<Omvang> omvang(aantal);
    NsParallel::VoorStukkenOpHelpers(aantal, 1, [&](size_t van, size_t tot) {
        for (size_t k = van; k < tot; ++k)
            omvang[k] = schatOmvang(m_data, grenzen[k], grenzen[k + 1], m_end);
    });
    qsizetype regels = 0;
    qsizetype records = 0;
    qsizetype datums = 0;
    for (const Omvang& o : omvang) {
        regels += o.regels;
        records += o.records;
        datums += o.datums;
    }
    m_references.Reserve(records);

    std::vector<ClsGedcomRegellezer> delen;
    delen.reserve(aantal);
    for (size_t k = 0; k < aantal; ++k) {
        // What follows a part's last line is read before any part is rewritten.
        const bool concNaEinde = k + 1 < aantal && ClsGedcomRegellezer::ConcVolgt(m_data, grenzen[k + 1] - 1, m_end, false,
                                                                                       m_version >= NsGedcomKop::Gedcom70);
        delen.emplace_back(m_data, grenzen[k], grenzen[k + 1], k == 0 ? 0 : grenzen[k], m_version, concNaEinde,
                           size_t(k == 0 ? regels : omvang[k].regels), size_t(k == 0 ? datums : omvang[k].datums));
    }
    return delen;
}

bool ClsGedcomParser::Doorloop(ClsGedcomRegellezer& deel, bool eerste, qsizetype& geschreven)
{
    // The part's kept texts go after those of the parts before it: every view moves along.
    qsizetype tekstEinde = geschreven + (deel.Geschreven() - deel.Schrijfbegin());
    if (deel.Schrijfbegin() != geschreven && tekstEinde != geschreven)
        std::memmove(m_data + geschreven, m_data + deel.Schrijfbegin(),
                     size_t(tekstEinde - geschreven) * sizeof(char16_t));
    // Where they stood before and stand no more is read no more: the text is held about once.
    const qsizetype vrijVan = std::max(tekstEinde, deel.Schrijfbegin());
    if (vrijVan < deel.Geschreven())
        NsGeheugen::GeefTerug(m_data + vrijVan, size_t(deel.Geschreven() - vrijVan) * sizeof(char16_t));
    std::ptrdiff_t verschuiving = geschreven - deel.Schrijfbegin();
    // The part's dates go after those of the parts before it.
    const uint32_t datumbasis = eerste ? 0 : uint32_t(m_datums.size());
    if (!eerste) {
        m_datums.insert(m_datums.end(), deel.Datums.begin(), deel.Datums.end());
        // Whatever the allocator keeps of the part's copy goes back to the system.
        NsGeheugen::GeefTerug(deel.Datums.data(), deel.Datums.size() * sizeof(ClsGedcomRegellezer::Datumbereik));
    }

    // The first part's lines are the list itself: a line left out shifts those after it.
    std::vector<ClsGedcomLine>& bron = eerste ? m_lines : deel.Regels;
    const size_t aantal = bron.size();
    size_t index = eerste ? 0 : m_lines.size();
    // Where the texts of the lines taken so far end.
    qsizetype bewaard = geschreven;
    // However the walk ends, an exception too, the list holds the lines taken so far (an
    // exception's log line names their count).
    struct Inkorting {
        std::vector<ClsGedcomLine>* lijst;
        const size_t& index;
        ~Inkorting()
        {
            if (lijst)
                lijst->resize(index);
        }
    } inkorting{eerste ? &m_lines : nullptr, index};
    const auto stop = [&] {
        geschreven = bewaard;
        return false;
    };
    // Beside the walk, a window ahead, the list's next lines are made present, and the part's
    // lines copied in the window before go back to the system whatever the allocator keeps of
    // them: the pass holds its lines about once.
    const auto volgendVenster = [&](size_t r) {
        ClsGedcomLine* const gekopieerd = bron.data() + (r - std::min(r, Venster));
        ClsGedcomLine* const vrij = m_lines.data() + m_lines.size();
        const size_t ruimte = m_lines.capacity() - m_lines.size();
        const size_t van = r == 0 ? 0 : std::min(ruimte, Venster);
        const size_t tot = std::min(ruimte, 2 * Venster);
        return std::jthread([=] {
            NsGeheugen::GeefTerug(gekopieerd, (r == 0 ? 0 : Venster) * sizeof(ClsGedcomLine));
            NsGeheugen::MaakAanwezig(vrij + van, (tot - van) * sizeof(ClsGedcomLine));
        });
    };
    std::jthread bijwerk;
    const std::vector<ClsGedcomRegellezer::Gebeurtenis>& gebeurtenissen = deel.Gebeurtenissen;
    using Soort = ClsGedcomRegellezer::Soort;
    size_t g = 0;
    size_t onbekend = 0;
    for (size_t r = 0;; ++r) {
        for (; g < gebeurtenissen.size() && gebeurtenissen[g].regel == r && gebeurtenissen[g].soort != Soort::Datum; ++g) {
            if (gebeurtenissen[g].soort == Soort::Voortgang) {
                ReportProgress(m_voortgangMaximum, gebeurtenissen[g].positie);
                continue;
            }
            if (!m_inLezing && StopVoorLezing())
                return stop();
            if (gebeurtenissen[g].soort == Soort::RecordtagFout) {
                m_inSource = false;
                m_inNote = false;
            }
            LogStructuurfout(int32_t(index));
            m_inLezing = false;
        }
        if (r == aantal)
            break;
        ClsGedcomLine regel = bron[r];
        regel.MoveTexts(verschuiving);
        regel.MoveDate(datumbasis);
        if (!m_inLezing && StopVoorLezing())
            return stop();
        if (regel.TextsEnd() != nullptr) {
            m_inLezing = false;
            if (!Verwerk(regel, int32_t(index))) {
                LogStructuurfout(int32_t(index));
                // Its texts go, as if it had never been read.
                const qsizetype begin = regel.TextsBegin() - m_data;
                const qsizetype einde = regel.TextsEnd() - m_data;
                std::memmove(m_data + begin, m_data + einde, size_t(tekstEinde - einde) * sizeof(char16_t));
                tekstEinde -= einde - begin;
                verschuiving -= einde - begin;
                continue;
            }
            bewaard = regel.TextsEnd() - m_data;
            for (; onbekend < deel.OnbekendeRecordtags.size() && deel.OnbekendeRecordtags[onbekend].first <= r; ++onbekend)
                if (deel.OnbekendeRecordtags[onbekend].first == r)
                    m_unknownRecordTags.emplace_back(int32_t(index), std::move(deel.OnbekendeRecordtags[onbekend].second));
        }
        if (eerste) {
            m_lines[index] = regel;
        } else {
            if (r % Venster == 0)
                bijwerk = volgendVenster(r);
            m_lines.push_back(regel);
        }
        for (; g < gebeurtenissen.size() && gebeurtenissen[g].regel == r; ++g)
            LogDatum(regel, int32_t(index));
        ++index;
    }
    // A read that found only blanks up to the end of the text began with its stop test too.
    if (deel.EindigtInLeegte() && !m_inLezing && StopVoorLezing())
        return stop();
    if (!eerste) {
        bijwerk = {};
        NsGeheugen::GeefTerug(bron.data(), bron.size() * sizeof(ClsGedcomLine));
    }
    geschreven = tekstEinde;
    return true;
}

bool ClsGedcomParser::StopVoorLezing()
{
    m_inLezing = true;
    return StopRequested();
}

bool ClsGedcomParser::Verwerk(const ClsGedcomLine& line, int32_t index)
{
    bool inSource = false;
    bool inNote = false;
    switch (line.Tag) {
    case 0: {
        const QStringView token = line.Token();
        if (m_references.Contains(token)) {
            Log(token.toString() + Vertaal(u" is niet uniek."_s), 1);
            return false;
        }
        if (token.isEmpty()) {
            Log(Vertaal(u"Regel "_s) + QString::number(index + 1) + Vertaal(u" is leeg"_s), 1);
        } else if (!m_unknownTags.contains(token)) {
            m_unknownTags.insert(token);
            Log(Vertaal(u"Onbekende tag "_s) + token.toString() + Vertaal(u" op regel "_s) + QString::number(index + 1), 1);
        }
        return true;
    }
    case GedcomRecord::INDI:
    case GedcomRecord::FAM:
    case GedcomRecord::NOTE:
    case GedcomRecord::SOUR:
    case GedcomRecord::OBJE:
    case GedcomRecord::SUBM:
    case GedcomRecord::SUBN:
    case GedcomRecord::REPO: {
        ClsGedcomXReference referentie(line.Token(), index);
        switch (line.Tag) {
        case GedcomRecord::INDI:
            ++m_personCount;
            m_personRecords.append(index);
            referentie.Value = m_nextPersonId;
            if (m_nextPersonId < std::numeric_limits<int32_t>::max())
                ++m_nextPersonId;
            break;
        case GedcomRecord::FAM:
            ++m_familyCount;
            m_familyRecords.append(index);
            CountFamilyLinks();
            referentie.Value = NewRelationId();
            break;
        case GedcomRecord::NOTE:
            inNote = true;
            break;
        case GedcomRecord::SOUR:
            ++m_sourceRecordCount;
            inSource = true;
            break;
        case GedcomRecord::OBJE:
            // A medium of the file: a record, or a structure in the place it is used.
            ++m_materialCount;
            inSource = m_inSource;
            inNote = m_inNote;
            break;
        default:
            break;
        }
        m_inSource = inSource;
        m_inNote = inNote;
        m_references.Insert(referentie);
        break;
    }
    case GedcomTag::CONC:
    case GedcomTag::CONT:
        break;
    default:
        switch (line.Tag) {
        case GedcomTag::TRLR:
            m_atTrailer = true;
            break;
        case GedcomTag::HEAD:
            m_headerLine = index;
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
        case GedcomTag::ASSO:
        case GedcomTag::U_ASSO:
            ++m_associationCount;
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
        case GedcomTag::U_OBJE:
            // A pointer links a record counted with the records.
            if (line.Pointer().isNull())
                ++m_materialCount;
            break;
        default:
            break;
        }
        m_inSource = inSource;
        m_inNote = inNote;
        break;
    }
    // The texts the note and source tables will hold: of every value a continuation or a
    // note record has.
    if ((line.Tag == GedcomTag::CONC || line.Tag == GedcomTag::CONT || line.Tag == GedcomRecord::NOTE)
        && !line.Value().isNull()) {
        const int64_t grootte = 2 * int64_t(line.Value().size()) + 16;
        if (m_inSource)
            m_sourceTextSize += grootte;
        if (m_inNote)
            m_noteTextSize += grootte;
    }
    return true;
}

void ClsGedcomParser::LogStructuurfout(int32_t index)
{
    Log(Vertaal(u"GEDCOM-structuur onjuist op regel "_s) + QString::number(index + 1), 1);
}

void ClsGedcomParser::LogDatum(const ClsGedcomLine& line, int32_t index)
{
    const QStringView tekst = line.Value();
    bool onleesbaar = line.DateIndex() == 0;
    // A phrase alone is read as the words in it are (ClsGedcom::KeepDateText).
    if (const QStringView kaal = tekst.trimmed(); onleesbaar && GedcomDatumtekst::IsHeleFrase(kaal)) {
        ClsDatum van;
        ClsDatum tot;
        ParseGedcomDate(kaal.sliced(1, kaal.size() - 2), van, tot);
        onleesbaar = van.isLeeg() && tot.isLeeg();
    }
    if (tekst.size() <= ClsGedcomRegellezer::KorteDatum) {
        const uint32_t hash = ClsGedcomReferenties::Hash(tekst);
        if (m_dateIndex.zoek(hash, [&](uint32_t i) { return m_dates[i].Tekst() == tekst; }))
            return;
        if (m_dates.size() >= ClsGedcomRegellezer::MaximaalOnthouden) {
            m_dates.clear();
            m_dateIndex.wis();
        }
        m_dateIndex.voegToe(hash, uint32_t(m_dates.size()));
        Datumtekst& nieuw = m_dates.emplace_back();
        nieuw.lengte = uint8_t(tekst.size());
        std::copy_n(tekst.utf16(), tekst.size(), nieuw.tekst);
    }
    if (onleesbaar)
        Log(Vertaal(u"Datum "_s) + tekst.toString() + Vertaal(u" op regel "_s) + QString::number(index + 1)
                + Vertaal(u" kan niet gelezen worden"_s),
            1);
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
