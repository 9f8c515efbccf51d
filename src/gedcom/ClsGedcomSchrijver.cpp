#include "gedcom/ClsGedcomSchrijver.h"

#include "dates/ClsTijd.h"
#include "gedcom/GedcomDatum.h"
#include "gedcom/GedcomDatumtekst.h"
#include "gedcom/NsGedcomCodering.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "settings/Nseigenschappen.h"
#include "settings/PrivacyModusPerThread.h"
#include "settings/Nsinstellingen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Bestandsnamen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/NsParallel.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Enough to keep the number of system writes small; the file is written in pieces of it.
constexpr qsizetype BufferGrootte = 64 * 1024;

// The GEDCOM 5.5 line limit as the program has always measured it: a text of at most
// 249 characters stays on one line, and a cut keeps at most 248.
constexpr qsizetype Regellimiet = 249;
constexpr qsizetype HoogsteRegeleindePositie = 248;
// No physical line of 5.5 and 5.5.1 is longer than 255 characters with its CR LF.
constexpr qsizetype LangsteRegel = 253;

bool isRegeleinde(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// A lone CR or LF would end the GEDCOM line in the middle of its value; it counts as a
// line break, like CR LF, and becomes CR LF here.
bool heeftLosRegeleinde(QStringView tekst)
{
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == u'\n') {
            if (i == 0 || tekst[i - 1] != u'\r')
                return true;
        } else if (tekst[i] == u'\r') {
            if (i + 1 == tekst.size() || tekst[i + 1] != u'\n')
                return true;
        }
    }
    return false;
}

QString metCrLf(QStringView tekst)
{
    QString uit;
    uit.reserve(tekst.size() + 8);
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (c == u'\r') {
            uit += u"\r\n"_s;
            if (i + 1 < tekst.size() && tekst[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            uit += u"\r\n"_s;
        } else {
            uit += c;
        }
    }
    return uit;
}

bool splitstPaar(QStringView tekst, qsizetype positie)
{
    // Cutting before the 1-based position separates a pair when it holds the low half.
    return positie >= 2 && positie <= tekst.size() && tekst[positie - 1].isLowSurrogate()
        && tekst[positie - 2].isHighSurrogate();
}

}

// ---- Settings

ClsGedcomExportInstellingen ClsGedcomExportInstellingen::VanProgramma()
{
    ClsGedcomExportInstellingen instellingen;
    instellingen.gedcom = Nsinstellingen::PreferencesGedcom;
    instellingen.gebruiker = Nsinstellingen::PreferencesUser;
    instellingen.mappen.materiaal = Nseigenschappen::MaterialFolder;
    instellingen.mappen.alias = Nseigenschappen::AliasFolder;
    instellingen.sjabloontest = Nskestrum::TemplateTestMode;
    instellingen.programmaversie = ClsProgrammaVersie::ditProgramma().alsTekst(u"-"_s);
    return instellingen;
}

// ---- The output of a file export: the writer's handle is let go and the buffers are
// emptied on every way out. The crash-safe writer closes and removes its temporary file
// unless it was completed.

class ClsGedcomSchrijver::Uitvoerbestand {
public:
    Uitvoerbestand(ClsGedcomSchrijver& schrijver, QString pad) : m_schrijver(schrijver), m_pad(std::move(pad)) {}
    ~Uitvoerbestand()
    {
        m_schrijver.m_handle = -1;
        m_schrijver.m_uitvoer.clear();
        m_schrijver.m_mediamap.clear();
    }
    Uitvoerbestand(const Uitvoerbestand&) = delete;
    Uitvoerbestand& operator=(const Uitvoerbestand&) = delete;

    const QString& pad() const { return m_pad; }

private:
    ClsGedcomSchrijver& m_schrijver;
    QString m_pad;
};

ClsGedcomSchrijver::ClsGedcomSchrijver(ClsGedcomExportInstellingen instellingen)
    : m_instellingen(std::move(instellingen))
{
    const int versie = m_instellingen.gedcom.ExportVersion;
    m_versie = versie == Gedcom55 || versie == Gedcom551 ? versie : Gedcom70;
}

ClsGedcomSchrijver::ClsGedcomSchrijver(const ClsGedcomSchrijver& hoofd, Deelschrijver)
    : m_vandaag(hoofd.m_vandaag)
    , m_instellingen(hoofd.m_instellingen)
    , m_versie(hoofd.m_versie)
    , m_beschermdeTekstModus(hoofd.m_beschermdeTekstModus)
    , m_mediamap(hoofd.m_mediamap)
{
    m_hoofd = &hoofd;
}

ClsGedcomSchrijver::~ClsGedcomSchrijver() = default;

// ---- Protected text and persons

int ClsGedcomSchrijver::BeschermdeTekstModus(const GedcomVoorkeuren& voorkeuren)
{
    if (!voorkeuren.ExportSecretText)
        return 0;
    return voorkeuren.ExportSecretTextWithoutMarks ? 1 : 2;
}

QString ClsGedcomSchrijver::ExpandMaterialPath(const QString& tekst) const
{
    return ::ExpandMaterialPath(tekst, m_beschermdeTekstModus, false, m_instellingen.mappen);
}

void ClsGedcomSchrijver::ZetPersonen(std::vector<int32_t> persoonIds)
{
    std::sort(persoonIds.begin(), persoonIds.end());
    persoonIds.erase(std::unique(persoonIds.begin(), persoonIds.end()), persoonIds.end());
    m_personen = std::move(persoonIds);
}

bool ClsGedcomSchrijver::BevatPersoon(int32_t persoonId) const
{
    const std::vector<int32_t>& personen = Personen();
    return std::binary_search(personen.begin(), personen.end(), persoonId);
}

QString ClsGedcomSchrijver::FamilyPointer(int32_t relatieId)
{
    if (m_hoofd)
        return u"@F"_s + QString::number(m_hoofd->FamilyNumber(relatieId)) + u'@';
    uint32_t nummer = m_familienummers.geef(relatieId);
    if (nummer == 0) {
        nummer = uint32_t(m_familienummers.size()) + 1;
        m_familienummers.zet(relatieId, nummer);
    }
    return u"@F"_s + QString::number(nummer) + u'@';
}

int32_t ClsGedcomSchrijver::FamilyNumber(int32_t relatieId) const
{
    return int32_t(m_familienummers.geef(relatieId));
}

ClsDatum ClsGedcomSchrijver::Vandaag()
{
    if (m_vandaag.isLeeg())
        m_vandaag.Vandaag();
    return m_vandaag;
}

void ClsGedcomSchrijver::ZetNotitie(int32_t notitieId, const QString& tekst, bool eigen)
{
    Notitiestap stap{notitieId, tekst.isEmpty(), std::nullopt};
    if (!stap.weg && !eigen)
        stap.gegeven = tekst;
    // A part writer's main writer takes the steps over in the order of the records.
    if (m_hoofd)
        m_notitiestappen.push_back(std::move(stap));
    else if (stap.weg)
        Notes.haalWeg(notitieId);
    else
        Notes.neemOp(notitieId, std::move(stap.gegeven));
}

void ClsGedcomSchrijver::Notitietabel::neemOp(int32_t id, std::optional<QString> gegeven)
{
    if (id < 0)
        return;
    const auto plek = size_t(id);
    if (plek >= m_in.size())
        m_in.resize(std::max(plek + 1, m_in.size() * 2));
    if (!m_in[plek]) {
        m_in[plek] = true;
        ++m_aantal;
    }
    if (gegeven)
        m_gegeven.insert_or_assign(id, std::move(*gegeven));
    else
        m_gegeven.erase(id);
}

void ClsGedcomSchrijver::Notitietabel::haalWeg(int32_t id)
{
    if (contains(id)) {
        m_in[size_t(id)] = false;
        --m_aantal;
    }
    m_gegeven.erase(id);
}

void ClsGedcomSchrijver::Notitietabel::clear()
{
    m_in = {};
    m_aantal = 0;
    m_gegeven = {};
}

std::vector<int32_t> ClsGedcomSchrijver::Notitietabel::ids() const
{
    std::vector<int32_t> uit;
    uit.reserve(m_aantal);
    for (size_t i = 0; i < m_in.size(); ++i) {
        if (m_in[i])
            uit.push_back(int32_t(i));
    }
    return uit;
}

const QString* ClsGedcomSchrijver::Notitietabel::gegevenTekst(int32_t id) const
{
    const auto plek = m_gegeven.find(id);
    return plek == m_gegeven.end() ? nullptr : &plek->second;
}

ClsGedcomSchrijver::Relatieset ClsGedcomSchrijver::GezinnenDoorPersoon(
    uint32_t persoonId, const std::function<std::vector<uint32_t>()>& maak) const
{
    if (m_hoofd)
        return m_hoofd->GezinnenDoorPersoon(persoonId, maak);
    // Made under the lock, once: the part writers all meet the children of a large family
    // at once, and each would read the whole of the parent's links again.
    const std::lock_guard slot(m_gezinSlot);
    const auto gevonden = m_gezinnenDoorPersoon.find(persoonId);
    if (gevonden != m_gezinnenDoorPersoon.end())
        return gevonden->second;
    std::vector<uint32_t> relaties = maak();
    std::sort(relaties.begin(), relaties.end());
    relaties.erase(std::unique(relaties.begin(), relaties.end()), relaties.end());
    auto set = std::make_shared<const std::vector<uint32_t>>(std::move(relaties));
    return m_gezinnenDoorPersoon.emplace(persoonId, std::move(set)).first->second;
}

void ClsGedcomSchrijver::WisTabellen()
{
    {
        const std::lock_guard slot(m_gezinSlot);
        m_gezinnenDoorPersoon.clear();
    }
    Families.clear();
    RelatiesVanEenPartner.reset();
    m_familienummers.clear();
    m_vandaag = ClsDatum();
    Sources.clear();
    Notes.clear();
    MediaRecords = {};
}

// ---- Media

void ClsGedcomSchrijver::CopyMediaFile(const QString& bestandsnaam)
{
    if (m_mediamap.isEmpty())
        return;
    // The main writer copies, in the order of the file.
    if (m_hoofd) {
        m_kopieen.push_back(bestandsnaam);
        return;
    }
    // A leading separator only marks the name as relative to the media folder.
    QString naam = NormaliseerPad(bestandsnaam);
    while (naam.startsWith(u'/'))
        naam.remove(0, 1);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString doel = m_mediamap + u'/' + naam;
    const QString map = diensten.volledigPad(m_mediamap);
    const QString volledigDoel = diensten.volledigPad(doel);
    if (!IsVeiligRelatiefPad(naam) || map.isEmpty() || !volledigDoel.startsWith(map + u'/')) {
        ClsLog::Instantie().Waarschuwing(u"Materiaalbestand "_s + bestandsnaam
                                         + u" valt buiten de materiaalmap van de export en is niet gekopieerd"_s);
        return;
    }
    QString bron = NormaliseerPad(m_instellingen.mappen.materiaal);
    if (!bron.isEmpty() && !bron.endsWith(u'/'))
        bron += u'/';
    bron += naam;
    // A missing file, or a copy that fails, does not stop the export; an existing copy is kept.
    // Only a file certainly absent is passed over: where its look fails, the copy is tried.
    if (diensten.bestaatZeker(bron) == false || !diensten.maakMap(MapUitPad(doel)) || !KopieerBestand(bron, doel, true))
        ClsLog::Instantie().Debug(u"Materiaalbestand "_s + bron + u" niet gekopieerd naar "_s + doel);
}

// ---- Lines

QString ClsGedcomSchrijver::EscapeAt(QStringView value) const
{
    QString uit;
    uit.reserve(value.size() + 4);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        uit += c;
        if (c != u'@')
            continue;
        // In 7.0 an "@" means a pointer only where a line value begins, CONT lines included.
        if (m_versie != Gedcom70 || i == 0 || isRegeleinde(value[i - 1]))
            uit += c;
    }
    return uit;
}

void ClsGedcomSchrijver::WriteLine(int level, QStringView text, bool escape)
{
    ++m_aantalRegels;
    if (!escape) {
        SplitLine(level, text);
        return;
    }
    // The value begins after the blank that follows the tag.
    const qsizetype naNiveau = text.indexOf(u' ');
    const qsizetype naTag = naNiveau < 0 ? -1 : text.indexOf(u' ', naNiveau + 1);
    if (naTag < 0) {
        SplitLine(level, text);
        return;
    }
    // Most values hold no "@"; they are written as they stand, without a copy.
    if (!text.sliced(naTag + 1).contains(u'@')) {
        SplitLine(level, text);
        return;
    }
    const QString regel = text.first(naTag + 1).toString() + EscapeAt(text.sliced(naTag + 1));
    SplitLine(level, regel);
}

void ClsGedcomSchrijver::SplitLine(int level, QStringView text)
{
    if (text.isEmpty())
        return;
    const bool zonderLimiet = m_versie == Gedcom70;
    // The common line: one physical line, written straight from the caller's text.
    if ((zonderLimiet || text.size() <= Regellimiet) && !text.contains(u'\r') && !text.contains(u'\n')) {
        schrijfFysiekeRegel({}, text);
        return;
    }
    QString omgezet;
    if (heeftLosRegeleinde(text))
        omgezet = metCrLf(text);
    // 5.5 and 5.5.1 write no blank at a line's end, and readers trim it: the blanks before
    // a line break of the text go here, before the lines are cut, so that the cuts are
    // those of the text as it is read back.
    if (!zonderLimiet) {
        const QStringView bron = omgezet.isNull() ? text : QStringView(omgezet);
        if (bron.contains(u" \r\n") || bron.contains(u"\t\r\n")) {
            QString schoon;
            schoon.reserve(bron.size());
            for (qsizetype i = 0; i < bron.size(); ++i) {
                if (bron[i] == u'\r' && i + 1 < bron.size() && bron[i + 1] == u'\n') {
                    while (schoon.endsWith(u' ') || schoon.endsWith(u'\t'))
                        schoon.chop(1);
                }
                schoon += bron[i];
            }
            omgezet = std::move(schoon);
        }
    }
    const QStringView tekst = omgezet.isNull() ? text : QStringView(omgezet);
    const QString cont = QString::number(level + 1) + u" CONT "_s;
    const QString conc = QString::number(level + 1) + u" CONC "_s;

    QStringView rest = tekst;
    QStringView prefix;
    // The next line break, as a place in tekst: it is searched for again only once the
    // cuts have passed it, so that a long text without breaks is read once, not at every cut.
    qsizetype volgendeBreuk = tekst.indexOf(u"\r\n");
    while (!rest.isEmpty()) {
        // A continuation line holds less, so that it stays within the line limit with its
        // level and tag.
        const qsizetype limiet = prefix.isEmpty() ? Regellimiet : std::min(Regellimiet, LangsteRegel - prefix.size());
        const qsizetype eindeLimiet = prefix.isEmpty() ? HoogsteRegeleindePositie : limiet;
        const qsizetype plaats = rest.data() - tekst.data();
        if (volgendeBreuk >= 0 && volgendeBreuk < plaats)
            volgendeBreuk = tekst.indexOf(u"\r\n", plaats);
        const qsizetype einde = volgendeBreuk < 0 ? -1 : volgendeBreuk - plaats;
        if (einde >= 0 && (einde + 1 <= eindeLimiet || zonderLimiet)) {
            schrijfFysiekeRegel(prefix, rest.first(einde));
            rest = rest.sliced(einde + 2);
            prefix = cont;
        } else if (zonderLimiet || rest.size() <= limiet) {
            schrijfFysiekeRegel(prefix, rest);
            break;
        } else {
            // Neither side of the cut may be a blank, which readers trim, nor may the
            // continuation begin with an "@", which would split an escaped pair or read as
            // a pointer.
            const qsizetype q = FindSplitPosition(rest, u" \t@", limiet);
            schrijfFysiekeRegel(prefix, rest.first(q - 1));
            rest = rest.sliced(q - 1);
            prefix = conc;
        }
    }
}

qsizetype ClsGedcomSchrijver::FindSplitPosition(QStringView text, QStringView separators, qsizetype limit)
{
    const qsizetype boven = std::min(limit, text.size());
    if (boven < 2)
        return 0;
    for (qsizetype q = boven; q >= 2; --q) {
        const QChar voor = text[q - 2];
        if (!separators.contains(text[q - 1]) && voor != u' ' && voor != u'\t' && !splitstPaar(text, q))
            return q;
    }
    // Only separators: a fixed cut still makes progress.
    const qsizetype q = splitstPaar(text, boven) ? boven - 1 : boven;
    return std::max<qsizetype>(q, 2);
}

void ClsGedcomSchrijver::schrijfFysiekeRegel(QStringView prefix, QStringView tekst)
{
    // No line ends in a blank: a tag without a value is written without one ("1 BIRT",
    // "2 CONT"), which GEDCOM 7 demands and 5.5.1 readers trim. A value that ends in
    // blanks loses them here in 5.5 and 5.5.1 only; 7.0 keeps them.
    if (tekst.isEmpty() && prefix.endsWith(u' ')) {
        prefix.chop(1);
    } else if (prefix.isEmpty() && tekst.endsWith(u' ') && alleenTag(tekst.chopped(1))) {
        tekst.chop(1);
    } else if (m_versie != Gedcom70) {
        while (tekst.endsWith(u' ') || tekst.endsWith(u'\t'))
            tekst.chop(1);
        if (tekst.isEmpty() && prefix.endsWith(u' '))
            prefix.chop(1);
    }
    EncodeLine(prefix);
    EncodeLine(tekst);
    EncodeLine(u"\r\n");
}

bool ClsGedcomSchrijver::alleenTag(QStringView regel)
{
    // Level and tag, or level, id and tag, and nothing after them.
    const qsizetype blanks = regel.count(u' ');
    if (blanks == 1)
        return true;
    if (blanks != 2)
        return false;
    const qsizetype eerste = regel.indexOf(u' ');
    return regel.sliced(eerste + 1).startsWith(u'@');
}

void ClsGedcomSchrijver::EncodeLine(QStringView text)
{
    if (text.isEmpty() || m_mislukt)
        return;
    // Every 8-bit output writes ASCII as it stands: it goes into the buffer without a
    // conversion of its own. UTF-16, and any other text, goes through the encoder.
    const int karakterset = Karakterset();
    if (karakterset != NsGedcomCodering::Utf16BE && karakterset != NsGedcomCodering::Utf16LE) {
        const char16_t* tekens = text.utf16();
        const qsizetype n = text.size();
        bool ascii = true;
        for (qsizetype i = 0; i < n && ascii; ++i)
            ascii = tekens[i] < 0x80;
        if (ascii) {
            const qsizetype begin = m_uitvoer.size();
            m_uitvoer.resize(begin + n);
            char* doel = m_uitvoer.data() + begin;
            for (qsizetype i = 0; i < n; ++i)
                doel[i] = static_cast<char>(tekens[i]);
            if (m_handle >= 0 && m_uitvoer.size() >= BufferGrootte)
                leegBuffer();
            return;
        }
    }
    schrijfBytes(NsGedcomCodering::Codeer(text, karakterset));
}

void ClsGedcomSchrijver::WriteBom(int karakterset)
{
    const QByteArray bom = NsGedcomCodering::Bom(karakterset);
    if (!bom.isEmpty())
        schrijfBytes(bom);
}

// ---- Dates

QString ClsGedcomSchrijver::niveau(int level, const char16_t* rest) const
{
    return QString::number(level) + QString::fromUtf16(rest);
}

bool ClsGedcomSchrijver::datumtekst(ClsDatum datum, Datumsoort soort, QString& tekst) const
{
    const bool gelukt = soort == Standaarddatum ? GedcomDateText(datum, true, tekst)
                      : soort == Benaderdedatum ? GedcomDateFallbackText(datum, tekst)
                                                : GedcomDateText(datum, false, tekst);
    // GEDCOM 7 writes the epoch as "BCE".
    if (gelukt && m_versie != Gedcom55 && m_versie != Gedcom551 && tekst.endsWith(u" BC"))
        tekst += u'E';
    return gelukt;
}

void ClsGedcomSchrijver::WriteDate(int level, ClsDatum datum)
{
    if (datum.isLeeg())
        return;
    QString tekst;
    if (datumtekst(datum, Standaarddatum, tekst)) {
        WriteLine(level, niveau(level, u" DATE ") + tekst);
        return;
    }
    if (datumtekst(datum, Benaderdedatum, tekst))
        WriteLine(level, niveau(level, u" DATE ") + tekst);
    if (EigenTags()) {
        datumtekst(datum, Eigendatum, tekst);
        WriteLine(level, niveau(level, u" _DATE ") + tekst);
    }
}

void ClsGedcomSchrijver::WriteDateRange(int level, ClsDatum van, ClsDatum tot)
{
    if (van.isLeeg() && tot.isLeeg())
        return;

    if (van.isLeeg() || tot.isLeeg()) {
        const ClsDatum datum = van.isLeeg() ? tot : van;
        const QString woord = van.isLeeg() ? u"TO "_s : u"FROM "_s;
        QString tekst;
        if (datumtekst(datum, Standaarddatum, tekst)) {
            WriteLine(level, niveau(level, u" DATE ") + woord + tekst);
            return;
        }
        if (datumtekst(datum, Benaderdedatum, tekst))
            WriteLine(level, niveau(level, u" DATE ") + woord + tekst);
        if (EigenTags()) {
            datumtekst(datum, Eigendatum, tekst);
            WriteLine(level, niveau(level, u" _DATE ") + woord + tekst);
        }
        return;
    }

    const bool gelijk = van == tot;
    auto periode = [&](const char16_t* tag, const QString& a, const QString& b) {
        if (gelijk)
            WriteLine(level, niveau(level, tag) + a);
        else
            WriteLine(level, niveau(level, tag) + u"FROM "_s + a + u" TO "_s + b);
    };
    QString a;
    QString b;
    if (datumtekst(van, Standaarddatum, a) && datumtekst(tot, Standaarddatum, b)) {
        periode(u" DATE ", a, b);
        return;
    }
    // With both ends given, the full dates are written only when an approximation fails.
    if (datumtekst(van, Benaderdedatum, a) && datumtekst(tot, Benaderdedatum, b)) {
        periode(u" DATE ", a, b);
        return;
    }
    if (EigenTags()) {
        datumtekst(van, Eigendatum, a);
        datumtekst(tot, Eigendatum, b);
        periode(u" _DATE ", a, b);
    }
}

void ClsGedcomSchrijver::WriteKeptDate(int level, const QString& bewaard)
{
    const QString tag = niveau(level, u" DATE");
    if (m_versie == Gedcom55 || m_versie == Gedcom551) {
        QString tekst = GedcomDatumtekst::Vorm551(bewaard);
        if (tekst.isEmpty())
            tekst = GedcomDatumtekst::Interpretatie551(bewaard);
        if (tekst.isEmpty())
            tekst = GedcomDatumtekst::IsHeleFrase(bewaard) ? bewaard : u'(' + bewaard + u')';
        WriteLine(level, tag + u' ' + tekst);
        return;
    }
    const GedcomDatumtekst::Vorm70 vorm = GedcomDatumtekst::Vorm7(bewaard);
    WriteLine(level, vorm.waarde.isEmpty() ? tag : tag + u' ' + vorm.waarde);
    if (!vorm.frase.isEmpty())
        WriteLine(level + 1, niveau(level + 1, u" PHRASE ") + vorm.frase, true);
}

void ClsGedcomSchrijver::WriteDate(int level, ClsDatum datum, const std::optional<QString>& bewaard)
{
    if (bewaard)
        WriteKeptDate(level, *bewaard);
    else
        WriteDate(level, datum);
}

void ClsGedcomSchrijver::WriteDateRange(int level, ClsDatum van, ClsDatum tot, const std::optional<QString>& bewaard)
{
    if (bewaard)
        WriteKeptDate(level, *bewaard);
    else
        WriteDateRange(level, van, tot);
}

// ---- Header, submitter and trailer

namespace {

// The extension tags a GEDCOM 7 export can write, declared in its header.
constexpr const char16_t* Extensietags[] = {
    u"_ADDR", u"_ADDRAS", u"_ALIA", u"_ASSO", u"_BOLD", u"_CAUS", u"_CAUSAS", u"_CHUR", u"_CIRC", u"_COLOR",
    u"_COMM", u"_CTRY", u"_CTRYAS", u"_DATE", u"_DIV", u"_EDUC", u"_EDUCAS", u"_EMAI", u"_EVEN", u"_EVENAS",
    u"_FAX", u"_HIDENOTE", u"_INQUBIRT", u"_INQUCHIL", u"_INQUDEAT", u"_INQURELA", u"_INQUVAR1",
    u"_INQUVAR1CAT", u"_INQUVAR2", u"_INQUVAR2CAT", u"_INQUVAR3", u"_INQUVAR3CAT", u"_ITALIC", u"_KESTRUM_ID",
    u"_KESTRUM_NOREL", u"_KESTRUM_ONB", u"_KESTRUM_RESO", u"_KESTRUM_TBS", u"_KESTRUM_TIME", u"_KESTRUM_VRM",
    u"_LENGTH", u"_LIV", u"_MENT", u"_NAMEFIRS", u"_NAMEFIRSAS", u"_NAMEPREF", u"_NAMEPREFAS", u"_NEW",
    u"_NICK", u"_NICKAS", u"_NOCHECK", u"_NOCHILD", u"_NOPARTNER", u"_OBJE", u"_OBJECTION", u"_OCCU",
    u"_OCCUAS", u"_ORDER", u"_PARTNER", u"_PATR", u"_PEDI", u"_PLAC", u"_PLACAS", u"_PRIVACY", u"_PRIVATE",
    u"_PROP", u"_PROPAS", u"_PUBLISH", u"_QUAY", u"_QUAYHUSB", u"_QUAYWIFE", u"_REFERENCE", u"_REFN",
    u"_REFNAS", u"_RELI", u"_RELIAS", u"_SORTAS", u"_SORTCHILD", u"_SORTPARTNER", u"_SPFX", u"_SPFXAS",
    u"_SURN", u"_SURNAS", u"_TITL", u"_TITL2", u"_TITL3", u"_TITLAS", u"_TYPE", u"_UNDERLINE", u"_WEIGHT",
    u"_WITN", u"_WWW",
};

}


void ClsGedcomSchrijver::WriteHeader()
{
    WriteLine(0, u"0 HEAD");
    WriteLine(1, u"1 SOUR KESTRUM");
    if (m_instellingen.sjabloontest)
        WriteLine(2, u"2 VERS 0.0");
    else
        WriteLine(2, u"2 VERS "_s + m_instellingen.programmaversie, true);
    WriteLine(2, u"2 NAME Kestrum");
    WriteLine(2, u"2 CORP Stichting Kestrum");
    WriteLine(3, u"3 ADDR "_s + QString::fromUtf16(MakerWebadres));

    if (m_instellingen.sjabloontest) {
        WriteLine(1, u"1 DATE 11 DEC 1582");
        WriteLine(2, u"2 TIME 01:23:45");
    } else {
        WriteDate(1, Vandaag());
        const QString tijd = ClsTijd().Tekst(2);
        if (!tijd.isEmpty())
            WriteLine(2, u"2 TIME "_s + tijd);
    }

    WriteLine(1, u"1 SUBM @SUBM1@");
    WriteLine(1, u"1 GEDC");
    switch (m_versie) {
    case Gedcom55:
        WriteLine(2, u"2 VERS 5.5");
        break;
    case Gedcom551:
        WriteLine(2, u"2 VERS 5.5.1");
        break;
    default:
        WriteLine(2, u"2 VERS 7.0");
        WriteLine(1, u"1 SCHMA");
        for (const char16_t* tag : Extensietags)
            WriteLine(2, u"2 TAG "_s + QString::fromUtf16(tag) + u' ' + QString::fromUtf16(MakerWebadres)
                             + u"/gedcom/"_s + QString::fromUtf16(tag));
        return;
    }
    WriteLine(2, m_versie == Gedcom551 ? u"2 FORM LINEAGE-LINKED" : u"2 FORM Lineage-Linked");
    switch (Karakterset()) {
    case NsGedcomCodering::Ascii:
        WriteLine(1, u"1 CHAR ASCII");
        break;
    case NsGedcomCodering::Ansel:
        WriteLine(1, u"1 CHAR ANSEL");
        break;
    case NsGedcomCodering::Ansi:
        WriteLine(1, u"1 CHAR ANSI");
        break;
    case NsGedcomCodering::Utf8MetBom:
    case NsGedcomCodering::Utf8:
        WriteLine(1, u"1 CHAR UTF-8");
        break;
    case NsGedcomCodering::Utf16BE:
    case NsGedcomCodering::Utf16LE:
        WriteLine(1, u"1 CHAR UNICODE");
        break;
    default:
        break;
    }
}

void ClsGedcomSchrijver::WriteSubmitter()
{
    const GebruikerVoorkeuren& g = m_instellingen.gebruiker;
    bool adresOpen = false;
    auto openAdres = [&] {
        if (!adresOpen)
            WriteLine(1, u"1 ADDR");
        adresOpen = true;
    };

    WriteLine(0, u"0 @SUBM1@ SUBM");
    if (g.Name.isEmpty())
        WriteLine(1, u"1 NAME Unknown");
    else
        WriteLine(1, u"1 NAME "_s + g.Name, true);
    if (!g.Street.isEmpty()) {
        WriteLine(1, u"1 ADDR "_s + g.Street, true);
        adresOpen = true;
    }
    if (!g.Zip.isEmpty()) {
        openAdres();
        WriteLine(2, u"2 POST "_s + g.Zip, true);
    }
    if (!g.Place.isEmpty()) {
        openAdres();
        WriteLine(2, u"2 CITY "_s + g.Place, true);
    }
    if (!g.County.isEmpty()) {
        if (adresOpen)
            WriteLine(2, u"2 CONT "_s + g.County, true);
        else
            WriteLine(1, u"1 ADDR "_s + g.County, true);
        adresOpen = true;
    }
    if (!g.Land.isEmpty()) {
        openAdres();
        WriteLine(2, u"2 CTRY "_s + g.Land, true);
    }
    if (!g.Telephone.isEmpty())
        WriteLine(1, u"1 PHON "_s + g.Telephone, true);

    // GEDCOM 5.5 has no tags for these; the program's own stand in when allowed.
    auto contact = [&](const QString& waarde, const char16_t* tag, const char16_t* eigenTag) {
        if (waarde.isEmpty())
            return;
        if (m_versie != Gedcom55)
            WriteLine(1, u"1 "_s + QString::fromUtf16(tag) + u' ' + waarde, true);
        else if (EigenTags())
            WriteLine(1, u"1 "_s + QString::fromUtf16(eigenTag) + u' ' + waarde, true);
    };
    contact(g.Fax, u"FAX", u"_FAX");
    contact(g.Email, u"EMAIL", u"_EMAI");
    contact(g.WWW, u"WWW", u"_WWW");
}

void ClsGedcomSchrijver::WriteTrailer()
{
    WriteLine(0, u"0 TRLR");
}

// ---- Output

void ClsGedcomSchrijver::schrijfBytes(const QByteArray& bytes)
{
    if (m_mislukt)
        return;
    m_uitvoer += bytes;
    if (m_handle >= 0 && m_uitvoer.size() >= BufferGrootte)
        leegBuffer();
}

bool ClsGedcomSchrijver::leegBuffer()
{
    if (m_mislukt)
        return false;
    if (m_handle < 0 || m_uitvoer.isEmpty())
        return true;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int64_t geschreven = diensten.schrijf(m_handle, m_uitvoer.constData(), m_uitvoer.size());
    // Emptied, not freed: the next piece fills the same memory.
    m_uitvoer.resize(0);
    if (geschreven < 0) {
        m_mislukt = true;
        m_fout = diensten.laatsteFout();
        return false;
    }
    return true;
}

QByteArray ClsGedcomSchrijver::NeemUitvoer()
{
    return std::exchange(m_uitvoer, QByteArray());
}

void ClsGedcomSchrijver::voegBytesToe(const char* bytes, qsizetype lengte)
{
    if (m_mislukt || lengte <= 0)
        return;
    m_uitvoer.append(bytes, lengte);
    if (m_handle >= 0 && m_uitvoer.size() >= BufferGrootte)
        leegBuffer();
}

// ---- Records side by side

namespace {

// One record of a chunk: where its bytes stand in the part's output and its link steps.
struct Stuk {
    size_t index = 0;
    bool geschreven = false;
    qsizetype begin = 0;
    qsizetype stappenOp = 0;
    qsizetype einde = 0;
    size_t eersteStap = 0;
    size_t eindeStappen = 0;
};

}

struct ClsGedcomSchrijver::Deel {
    explicit Deel(const ClsGedcomSchrijver& hoofd) : schrijver(hoofd, Deelschrijver{}) {}
    ClsGedcomSchrijver schrijver;
    std::vector<Stuk> stukken;
    std::vector<GedcomKoppelstap> stappen;
    // What the chunk's writer threw; raised on the calling thread where the chunk's place
    // in the file is reached.
    std::exception_ptr fout;
};

void ClsGedcomSchrijver::wisDeel()
{
    m_uitvoer.resize(0);
    m_aantalRegels = 0;
    Sources.clear();
    Notes.clear();
    MediaRecords.clear();
    m_notitiestappen.clear();
    m_kopieen.clear();
}

void ClsGedcomSchrijver::maakDeel(Deel& deel, size_t eerste, size_t einde, const Stukken& stukken) const
{
    deel.schrijver.wisDeel();
    deel.stukken.clear();
    deel.stappen.clear();
    deel.fout = nullptr;
    try {
        for (size_t i = eerste; i < einde; ++i) {
            Stuk stuk;
            stuk.index = i;
            stuk.begin = deel.schrijver.UitvoerGrootte();
            stuk.eersteStap = deel.stappen.size();
            qsizetype stappenOp = stuk.begin;
            stuk.geschreven = stukken.schrijf(deel.schrijver, i, deel.stappen, stappenOp);
            stuk.einde = deel.schrijver.UitvoerGrootte();
            stuk.stappenOp = std::clamp(stappenOp, stuk.begin, stuk.einde);
            stuk.eindeStappen = deel.stappen.size();
            deel.stukken.push_back(stuk);
        }
    } catch (...) {
        deel.fout = std::current_exception();
    }
}

void ClsGedcomSchrijver::schrijfDeel(Deel& deel, const Stukken& stukken)
{
    if (m_mislukt)
        return;
    VerwerkWachtendeGebeurtenissen();
    const char* bytes = deel.schrijver.m_uitvoer.constData();
    const std::span<const GedcomKoppelstap> stappen(deel.stappen);
    for (const Stuk& stuk : deel.stukken) {
        if (m_mislukt)
            return;
        voegBytesToe(bytes + stuk.begin, stuk.stappenOp - stuk.begin);
        if (stuk.geschreven && stukken.stappen)
            stukken.stappen(*this, stuk.index, stappen.subspan(stuk.eersteStap, stuk.eindeStappen - stuk.eersteStap));
        voegBytesToe(bytes + stuk.stappenOp, stuk.einde - stuk.stappenOp);
        if (stukken.na)
            stukken.na(stuk.index, stuk.geschreven);
    }
    neemOver(deel.schrijver);
    // The records after the one that failed are not reached, as when written one by one.
    if (deel.fout)
        std::rethrow_exception(deel.fout);
}

void ClsGedcomSchrijver::neemOver(ClsGedcomSchrijver& deel)
{
    m_aantalRegels += deel.m_aantalRegels;
    Sources.merge(deel.Sources);
    for (Notitiestap& stap : deel.m_notitiestappen) {
        if (stap.weg)
            Notes.haalWeg(stap.id);
        else
            Notes.neemOp(stap.id, std::move(stap.gegeven));
    }
    MediaRecords.insert(MediaRecords.end(), deel.MediaRecords.begin(), deel.MediaRecords.end());
    for (const QString& naam : deel.m_kopieen)
        CopyMediaFile(naam);
}

void ClsGedcomSchrijver::SchrijfNaastElkaar(const Stukken& stukken)
{
    if (m_hoofd)
        throw std::logic_error("SchrijfNaastElkaar in een deelschrijver");
    // What the part writers read of this one is in place before they start.
    Vandaag();

    const size_t n = stukken.aantal;
    const size_t grootte = m_deelgrootte;
    const size_t perRonde = NsParallel::Werkers() * 4;
    // The helpers read with the caller's privacy mode and count for its tally.
    const int32_t privacymodus = PrivacyModusPerThread::HuidigeModus();
    const std::shared_ptr<ClsPrivacytelling> privacytelling = PrivacyModusPerThread::HuidigeTelling();
    // Two rounds of chunks: the threads make one while the calling thread writes the one
    // before, so that the memory stays that of two rounds.
    std::vector<std::unique_ptr<Deel>> klaar;
    std::vector<std::unique_ptr<Deel>> bezig;
    std::vector<std::unique_ptr<Deel>> vrij;
    // The chunks of a round, [grenzen[i], grenzen[i + 1]).
    std::vector<size_t> grenzen{0};
    while (!m_mislukt) {
        const size_t begin = grenzen.back();
        grenzen.assign(1, begin);
        while (grenzen.size() <= perRonde && grenzen.back() < n)
            grenzen.push_back(n - grenzen.back() <= grootte ? n : grenzen.back() + grootte);
        bezig.clear();
        for (size_t i = 1; i < grenzen.size(); ++i) {
            if (vrij.empty()) {
                bezig.push_back(std::make_unique<Deel>(*this));
            } else {
                bezig.push_back(std::move(vrij.back()));
                vrij.pop_back();
            }
        }
        if (bezig.empty() && klaar.empty())
            break;

        std::atomic<size_t> teller{0};
        std::exception_ptr schrijffout;
        const auto maak = [&] {
            for (size_t i = teller.fetch_add(1); i < bezig.size(); i = teller.fetch_add(1))
                maakDeel(*bezig[i], grenzen[i], grenzen[i + 1], stukken);
        };
        // No thread holds a table's lock while it waits for another: each read takes and
        // lets go of its own, and the calling thread changes only what no part reads.
        NsParallel::VoorDelen(std::min(NsParallel::Werkers(), bezig.size() + 1), [&](size_t van, size_t) {
            if (van != 0) {
                const ClsTijdelijkePrivacymodus modus(privacymodus, privacytelling);
                maak();
                return;
            }
            try {
                for (const std::unique_ptr<Deel>& deel : klaar)
                    schrijfDeel(*deel, stukken);
            } catch (...) {
                schrijffout = std::current_exception();
                teller.store(bezig.size());
            }
            maak();
        }, 1);
        if (schrijffout)
            std::rethrow_exception(schrijffout);
        for (std::unique_ptr<Deel>& deel : klaar)
            vrij.push_back(std::move(deel));
        klaar = std::move(bezig);
        bezig.clear();
    }
}

void ClsGedcomSchrijver::schrijfPersonenNaastElkaar(const ClsGedcomRecordschrijvers& records)
{
    if (records.VoorIndividuen)
        records.VoorIndividuen(*this);
    Stukken stukken;
    stukken.aantal = m_personen.size();
    stukken.schrijf = [&](ClsGedcomSchrijver& deel, size_t i, std::vector<GedcomKoppelstap>& stappen,
                          qsizetype& stappenOp) {
        return records.WriteIndividualApart(deel, m_personen[i], stappen, stappenOp);
    };
    stukken.stappen = [&](ClsGedcomSchrijver& schrijver, size_t i, std::span<const GedcomKoppelstap> stappen) {
        records.WriteIndividualLinks(schrijver, m_personen[i], stappen);
    };
    if (records.NaIndividu)
        stukken.na = [&](size_t i, bool geschreven) { records.NaIndividu(m_personen[i], geschreven); };
    SchrijfNaastElkaar(stukken);
}

void ClsGedcomSchrijver::meldSchrijffout(const QString& pad, int fout) const
{
    ShowError(Vertaal(u"Het GEDCOM-bestand "_s) + pad + Vertaal(u" kan niet geschreven worden: "_s)
              + SchrijffoutOorzaak(fout, MapVanSysteempad(pad)) + u'.');
}

// ---- The whole file

bool ClsGedcomSchrijver::kanVervangen(const QString& pad, const QString& map) const
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (diensten.isMap(pad)) {
        ShowError(pad + Vertaal(u" is een map en kan niet overschreven worden."_s));
        return false;
    }
    if (!IsBestandInGebruik(pad))
        return true;
    // The error of the open that found it so, taken before any other call.
    const int fout = diensten.laatsteFout();
    ShowError(pad + (fout == EBUSY ? Vertaal(u" is in gebruik en kan niet overschreven worden."_s)
                                   : Vertaal(u" kan niet overschreven worden: "_s) + SchrijffoutOorzaak(fout, map) + u'.'));
    return false;
}

bool ClsGedcomSchrijver::WriteFile(const QString& pad, int overwriteAnswer, const ClsGedcomRecordschrijvers& records)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    m_mislukt = false;
    m_fout = 0;
    m_uitvoer.clear();
    WisTabellen();

    // The media folder is named after the path as given, before ".ged" is added. The path is
    // the user's: a backslash in it is a character of a name.
    QString bestand = pad;
    const QString mediamap = MapVanSysteempad(bestand) + NaamVanSysteempad(bestand) + u" ("_s
        + Vertaal(u"Materiaal"_s) + u')';

    const QString naam = NaamVanSysteempad(bestand);
    const qsizetype punt = naam.lastIndexOf(u'.');
    if (punt < 0 || naam.sliced(punt).compare(u".ged", Qt::CaseInsensitive) != 0)
        bestand += u".ged"_s;
    m_bestandspad = bestand;

    const QString map = MapVanSysteempad(bestand);
    if (!Bestandsnaamcontrole(bestand) || (!map.isEmpty() && !diensten.maakMap(map))) {
        ShowError(Vertaal(u"De opgegeven padnaam is niet correct."_s));
        return false;
    }

    // A look that fails is no "not there": the write would replace the file unasked.
    const std::optional<bool> bestaat = diensten.bestaatZeker(bestand);
    if (!bestaat) {
        ShowError(bestand + Vertaal(u" kan niet worden geschreven: er is niet na te gaan of het al bestaat: "_s)
                  + SchrijffoutOorzaak(diensten.laatsteFout(), map) + u'.');
        return false;
    }
    if (*bestaat) {
        const QString vraag = bestand + Vertaal(u" bestaat al."_s) + u"\r\n"_s + Vertaal(u"Wilt u het vervangen?"_s);
        if (!AskYesNo(vraag, overwriteAnswer))
            return false;
        // The old file stays until the new one replaces it; it must be replaceable.
        if (!kanVervangen(bestand, map))
            return false;
    }

    // A side file left by an export that was cut off is ours to reuse.
    const QString tijdelijk = bestand + u".$$$"_s;
    if (diensten.bestaat(tijdelijk) && diensten.isMap(tijdelijk)) {
        ShowError(tijdelijk + Vertaal(u" is een map en kan niet overschreven worden."_s));
        return false;
    }
    if (diensten.bestaat(tijdelijk) && !VerwijderBestand(tijdelijk)) {
        ShowError(tijdelijk + Vertaal(u" kan niet overschreven worden: "_s)
                  + SchrijffoutOorzaak(diensten.laatsteFout(), map) + u'.');
        return false;
    }
    ClsVeiligBestand::Opties opties;
    opties.tijdelijkPad = tijdelijk;
    opties.nooitVervangenAlsAfwezig = true;
    ClsVeiligBestand veilig(bestand, std::move(opties));
    Uitvoerbestand uitvoer(*this, tijdelijk);
    if (!veilig.open()) {
        meldSchrijffout(bestand, veilig.fout());
        return false;
    }
    m_handle = veilig.handle();
    m_mediamap = mediamap;

    const int karakterset = Karakterset();
    if (karakterset == NsGedcomCodering::Utf8MetBom || karakterset == NsGedcomCodering::Utf16BE
        || karakterset == NsGedcomCodering::Utf16LE)
        WriteBom(karakterset);
    WriteHeader();
    if (records.WriteIndividualApart && records.WriteIndividualLinks) {
        schrijfPersonenNaastElkaar(records);
    } else if (records.WriteIndividual) {
        for (const int32_t persoonId : m_personen) {
            if (m_mislukt)
                break;
            VerwerkWachtendeGebeurtenissen();
            const uint64_t voor = m_aantalRegels;
            records.WriteIndividual(*this, persoonId);
            if (records.NaIndividu)
                records.NaIndividu(persoonId, m_aantalRegels != voor);
        }
    }
    for (const auto* schrijver : {&records.WriteFamilies, &records.WriteSources, &records.WriteNotes,
                                  &records.WriteMediaRecords}) {
        if (*schrijver && !m_mislukt)
            (*schrijver)(*this);
    }
    WriteSubmitter();
    WriteTrailer();

    if (!leegBuffer()) {
        veilig.meldFout(m_fout);
        meldSchrijffout(bestand, m_fout);
        return false;
    }
    m_handle = -1;
    // Success only once the file stands under its name and its folder is flushed; the
    // message says whether the new file is already in place.
    if (!veilig.voltooi()) {
        ShowError(Vertaal(u"Het GEDCOM-bestand "_s) + bestand + Vertaal(u" kan niet geschreven worden: "_s)
                  + SchrijffoutOorzaak(veilig.fout(), map)
                  + (veilig.nieuwOpPlaats()
                         ? Vertaal(u"; het nieuwe bestand staat al op zijn plaats, maar is mogelijk nog niet veilig op schijf."_s)
                         : Vertaal(u"; het oude bestand is ongewijzigd."_s)));
        return false;
    }
    return true;
}
