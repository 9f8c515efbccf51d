/*
 * Reads template texts and writes report output through one class; Open decides which. Output runs
 * through schrijf to a file, a string or the report's line output. The state m_toestand steers
 * this: 0 writes, 1 compares the output with the old file, 2 drops it because the file exists, 3
 * reads. While comparing, the old file is left untouched until the first difference; then it is
 * made anew and the part that was equal is written first. Files are opened beneath the allowed
 * folder's handle where that works, else by name with checks around the open. SluitStream must end
 * an output, as it may still write.
 */
#include "templates/ClsSjabloonBestand.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsTekstcodec.h"
#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonPadcontrole.h"
#include "templates/ClsSjabloonUitvoerstroom.h"
#include "templates/NsSjabloonPaden.h"
#include "templates/NsSjabloonTekens.h"
#include "templates/Sjabloonversie.h"
#include "settings/Nsinstellingen.h"
#include "util/ClsLog.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Tekstbestand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

using NsSjabloonTekens::IsWitruimte;

ClsSjabloonBestand::ClsSjabloonBestand(ClsRapportRegeluitvoer* draad, const QString& naam, int32_t modus)
    : m_naam(naam), m_modus(modus), m_draad(draad), m_maxTekens(MaximumTekens())
{
}

// Works on a string of the caller, which has to outlive this object. A null pointer is accepted:
// reading then gives an empty text and writing drops the output.
ClsSjabloonBestand::ClsSjabloonBestand(ClsRapportRegeluitvoer* draad, QString* tekst)
    : m_tekst(tekst), m_modus(Tekst), m_draad(draad), m_maxTekens(MaximumTekens())
{
}

int64_t ClsSjabloonBestand::MaximumTekens()
{
    // A megabyte of text is counted as 2^20 characters.
    return std::max<int64_t>(1, Nsinstellingen::Mystery.ReportFileMegabytes) << 20;
}

// Counts bytes of UTF-8, not characters, both for the whole name and for each part between
// slashes. A part of 130 times "é" has 260 bytes and is refused, though it has only 130
// characters. An empty result means the name fits.
QString ClsSjabloonBestand::TeLangeNaamMelding(const QString& naam)
{
    const QByteArray bytes = naam.toUtf8();
    bool teLang = bytes.size() > 4095;
    for (const QByteArray& deel : bytes.split('/'))
        teLang = teLang || deel.size() > 255;
    if (!teLang)
        return {};
    return u"Bestand "_s + naam + u" heeft een te lange naam en wordt niet geschreven"_s;
}

ClsSjabloonBestand ClsSjabloonBestand::MaakRegeluitvoer(ClsRapportRegeluitvoer* draad, const QString& naam)
{
    return ClsSjabloonBestand(draad, naam, Regeluitvoer);
}

// SluitStream can throw and a destructor may not let that out, so the failure is only logged here.
// Callers that must know of it call SluitStream themselves first.
ClsSjabloonBestand::~ClsSjabloonBestand()
{
    try {
        SluitStream();
    } catch (const std::exception& e) {
        ClsLog::Instantie().Fout(QString::fromUtf8(e.what()) + u": "_s + m_naam);
    }
}

void ClsSjabloonBestand::meldLeesfout(const QString& tekst)
{
    if (!m_draad)
        return;
    m_draad->WriteOutputLine(tekst);
    m_draad->WriteOutputLine(QStringLiteral("\r\n"));
}

// The buffer is replaced only when there is text; after a failure or an empty file it keeps what
// it had. The line numbers are registered together with the buffer, so that they describe the same
// text.
int32_t ClsSjabloonBestand::leesBestand()
{
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    QString tekst;
    try {
        tekst = LeesTekstbestand(m_naam, lengte, codering);
    } catch (const std::exception& e) {
        meldLeesfout(QString::fromUtf8(e.what()));
        return OpenFout;
    }
    if (tekst.isEmpty())
        return OpenGeenTekst;
    m_buffer = std::move(tekst);
    tekstGewijzigd();
    m_regelnummers.VoegToe(m_naam, m_buffer);
    return OpenGereed;
}

// When reading, the result tells what happened. When writing it is OpenGereed, and a failure comes
// as an exception.
int32_t ClsSjabloonBestand::Open(bool lezen)
{
    if (lezen) {
        m_toestand = 3;
        if (m_modus == Tekst) {
            m_buffer = m_tekst ? *m_tekst : QString();
            tekstGewijzigd();
            return OpenGereed;
        }
        return leesBestand();
    }
    switch (m_modus) {
    case AlsNieuwer:
        m_toestand = 1;
        break;
    // The path is checked before the test for existence, so a name outside the folder is refused
    // even when that file is there. An existing file gives state 2, and schrijf then drops what
    // follows.
    case AlsNietBestaat:
        controleerPad();
        m_toestand = Bestandsdiensten().bestaat(m_naam) ? 2 : 0;
        break;
    default:
        m_toestand = 0;
        break;
    }
    if (m_toestand == 0) {
        // The modes Tekst and Regeluitvoer also arrive here with state 0, but have no file to
        // open.
        if (m_modus == Toevoegen || m_modus == Overschrijven || m_modus == AlsNietBestaat)
            maakBestand(m_modus == Toevoegen);
    } else if (m_toestand == 1) {
        // Three answers: 1 leaves state 1 with the old text loaded for comparing, 0 means the file
        // has to be made anew, and -1 means there is no way through the folder's handle, so the
        // steps by name below take over.
        if (const int32_t binnen = leesBinnenMap(); binnen >= 0) {
            if (binnen == 0) {
                m_toestand = 0;
                maakBestand(false);
            }
            return OpenGereed;
        }
        controleerPad();
        if (leesBestand() == OpenGereed) {
            m_toestand = 1;
        } else {
            m_toestand = 0;
            maakBestand(false);
        }
    }
    return OpenGereed;
}

// Throws when the name is refused and otherwise returns the allowed folder as resolved, which
// maakBestand later compares with the place the file was really opened. maakBestand leaves out the
// link test because its open refuses a link itself.
QString ClsSjabloonBestand::controleerPad(bool linkTesten) const
{
    // A file name from a template may hold "..", a link or an absolute path: resolve the
    // folder it lands in and require it below the allowed one.
    const QString teLang = TeLangeNaamMelding(m_naam);
    if (!teLang.isEmpty())
        throw std::runtime_error(teLang.toStdString());
    if (m_toegestaneMap.isEmpty())
        throw std::runtime_error(buitenMelding().toStdString());
    const QString map = opgelosteToegestaneMap();
    if (map.isEmpty() || (linkTesten && Bestandsdiensten().isSymbolischeLink(m_naam)))
        throw std::runtime_error(buitenMelding().toStdString());
    return map;
}

// An empty result means the name does not resolve to a place inside the folder. Without a shared
// path check a temporary one does the work, which then remembers nothing between files.
QString ClsSjabloonBestand::opgelosteToegestaneMap() const
{
    QString map;
    ClsSjabloonPadcontrole eigen;
    ClsSjabloonPadcontrole& controle = m_padcontrole ? *m_padcontrole : eigen;
    if (m_toegestaneMap.isEmpty() || controle.OpgelostBinnen(m_naam, {m_toegestaneMap}, QString(), &map).isEmpty())
        return {};
    return map;
}

QString ClsSjabloonBestand::buitenMelding() const
{
    return QStringLiteral("Bestand ") + m_naam + QStringLiteral(" ligt buiten de uitvoermap en wordt niet geschreven");
}

namespace {

// The path of a descriptor's file as the kernel names it; empty for a handle that is no
// descriptor of this process.
QString padVanOpenBestand(int fd)
{
    char doel[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    // readlink puts no zero at the end, so the length has to come from its result.
    const ssize_t n = ::readlink(link.constData(), doel, sizeof doel - 1);   // direct-bestand: asks the kernel which file a handle holds; reads no disk
    if (n <= 0)
        return {};
    const QString pad = QFile::decodeName(QByteArray(doel, static_cast<qsizetype>(n)));
    // For a pipe or socket the kernel gives a name such as "pipe:[123]", which is no path. The
    // empty answer makes maakBestand run the whole folder check again.
    return pad.startsWith(u'/') ? pad : QString();
}

// Compares text only, so both paths must already be absolute and resolved.
bool ligtOnder(const QString& pad, const QString& map)
{
    if (map.isEmpty() || !pad.startsWith(map))
        return false;
    // The character after the folder must be a slash: with "/a/uit", the path "/a/uitvoer/x.htm"
    // has a "v" there and lies outside. The folder itself does not count as below itself, unless
    // it is given with a closing slash.
    return map.endsWith(u'/') || (pad.size() > map.size() && pad.at(map.size()) == u'/');
}

} // namespace

// Gives the name relative to the folder, with the folder's handle in handvat. A negative handvat
// with an empty name means this route is not available and the caller must go by name; a name
// outside the folder throws instead.
QString ClsSjabloonBestand::relatiefBinnenMap(int& handvat) const
{
    handvat = -1;
    if (!m_padcontrole || m_toegestaneMap.isEmpty())
        return {};
    const QString map = NsSjabloonPaden::Absoluut(m_toegestaneMap);
    if (map.isEmpty())
        return {};
    if (const QString teLang = TeLangeNaamMelding(m_naam); !teLang.isEmpty())
        throw std::runtime_error(teLang.toStdString());
    const QString naam = NsSjabloonPaden::Absoluut(m_naam);
    // For "/a/uit" the rest begins at 7, so "/a/uit/b/c.htm" gives "b/c.htm". The root folder
    // already ends in a slash and needs no extra character.
    const qsizetype begin = map.size() + (map.endsWith(u'/') ? 0 : 1);
    if (!ligtOnder(naam, map) || naam.size() <= begin)
        throw std::runtime_error(buitenMelding().toStdString());
    handvat = m_padcontrole->Maphandvat(map);
    if (handvat == ClsSjabloonPadcontrole::GeenMap)
        throw std::runtime_error(buitenMelding().toStdString());
    return handvat < 0 ? QString() : naam.mid(begin);
}

// Returns 1 with the old text ready to compare, 0 when the output must be written anew, and -1
// when the system does not allow this way of opening.
int32_t ClsSjabloonBestand::leesBinnenMap()
{
    int handvat = -1;
    const QString relatief = relatiefBinnenMap(handvat);
    if (handvat < 0)
        return -1;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const int handle = diensten.openOnder(handvat, relatief, Openmodus::LezenDeelLezen);
    if (handle < 0) {
        switch (diensten.laatsteFout()) {
        case ENOSYS:
        case EPERM: return -1;
        case EXDEV:
        case ELOOP: throw std::runtime_error(buitenMelding().toStdString());
        default: return 0;   // missing or unreadable: written anew
        }
    }
    // The old file is compared as the bytes this output would write (UTF-8): a file that
    // holds more than any output can, or other bytes for the same text, is written anew.
    const int64_t grens = m_maxTekens * 3 + 1;
    // A UTF-16 unit takes at most three bytes in UTF-8, hence the factor in the bound: for
    // 1,048,576 characters it is 3,145,729 bytes.
    QByteArray bytes;
    bool gelezen = true;
    for (;;) {
        const qsizetype oud = bytes.size();
        bytes.resize(oud + 65536);
        const int64_t n = diensten.lees(handle, bytes.data() + oud, 65536);
        if (n < 0) {
            gelezen = false;
            break;
        }
        bytes.resize(oud + qsizetype(n));
        // Reading stops soon after the bound is passed, so a huge old file is not loaded whole
        // just to be replaced.
        if (n == 0 || bytes.size() > grens)
            break;
    }
    diensten.sluit(handle);
    if (!gelezen || bytes.size() > grens)
        return 0;
    QString tekst = QString::fromUtf8(bytes);
    // Bytes that are no valid UTF-8 become replacement characters and do not convert back to the
    // same bytes. Without this test such a file could pass as equal to the output.
    if (tekst.toUtf8() != bytes)
        return 0;
    m_buffer = std::move(tekst);
    tekstGewijzigd();
    m_positie = 0;
    return 1;
}

// True means m_handle is open on an empty file; false sends maakBestand on to the open by name. A
// refusal that is certain, such as a path leading out of the folder, throws, so that the other
// route is not tried.
bool ClsSjabloonBestand::maakBinnenMap()
{
    int handvat = -1;
    const QString relatief = relatiefBinnenMap(handvat);
    if (handvat < 0)
        return false;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    m_handle = diensten.openOnder(handvat, relatief, Openmodus::SchrijvenNieuwOngemarkeerd);
    if (m_handle >= 0)
        return true;
    if (diensten.laatsteFout() == EEXIST) {
        // Only a file that is there can be held by someone else.
        if (m_inGebruikTesten && IsBestandInGebruik(m_naam))
            throw std::runtime_error(BestandNietTeOpenenMelding(m_naam, QString(), m_toegestaneMap, EBUSY).toStdString());
        // The existing file is emptied only after the test for another holder and a successful
        // open, so until then its content is intact.
        m_handle = diensten.openOnder(handvat, relatief, Openmodus::LezenSchrijven);
        if (m_handle >= 0 && !diensten.zetLengte(m_handle, 0)) {
            // Closing may change the last error, so it is kept and put back: the switch below has
            // to judge the failed truncation.
            const int fout = diensten.laatsteFout();
            sluitHandle();
            diensten.zetLaatsteFout(fout);
        }
        if (m_handle >= 0)
            return true;
    }
    switch (diensten.laatsteFout()) {
    case ENOSYS:
    case EPERM:   // a system that forbids the call: the open by name below does the checks
        return false;
    case EXDEV:
    case ELOOP: throw std::runtime_error(buitenMelding().toStdString());
    default:
        throw std::runtime_error((QStringLiteral("Bestand ") + m_naam + QStringLiteral(" kan niet worden geopend: ")
                                  + diensten.laatsteFoutTekst()).toStdString());
    }
}

// Appending skips the route through the folder's handle and goes by name. On return m_handle is
// open at the place to write; otherwise an exception has been thrown.
void ClsSjabloonBestand::maakBestand(bool toevoegen)
{
    sluitHandle();
    // Beneath the allowed folder's handle the system keeps every step of the name inside
    // it, a link planted between a check and the open included: no check before or after.
    if (!toevoegen && maakBinnenMap())
        return;
    // The open follows no link at the name and refuses one (ELOOP), so the name needs no
    // test of its own here.
    const QString opgelosteMap = controleerPad(false);
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    // Nothing reads the archive mark of a report file.
    m_handle = diensten.open(m_naam, toevoegen ? Openmodus::SchrijvenDeelLezen : Openmodus::SchrijvenNieuwOngemarkeerd,
                             Linkregel::Weigeren);
    if (m_handle >= 0 && toevoegen && !diensten.zoekPositie(m_handle, -1))
        sluitHandle();
    if (m_handle < 0) {
        if (diensten.laatsteFout() == ELOOP)
            throw std::runtime_error(buitenMelding().toStdString());
        throw std::runtime_error((QStringLiteral("Bestand ") + m_naam + QStringLiteral(" kan niet worden geopend: ")
                                  + diensten.laatsteFoutTekst()).toStdString());
    }
    // The check above and the open are two steps: where the kernel opened the file must lie
    // inside the allowed folder as it was resolved, else a folder on the way was turned
    // into a link in between. Without that name the whole check runs again.
    const QString werkelijk = padVanOpenBestand(m_handle);
    const bool binnen = werkelijk.isEmpty() ? !opgelosteToegestaneMap().isEmpty() : ligtOnder(werkelijk, opgelosteMap);
    if (!binnen) {
        sluitHandle();
        throw std::runtime_error(buitenMelding().toStdString());
    }
}

// The -1 marks the file as closed, so a second call does nothing.
void ClsSjabloonBestand::sluitHandle()
{
    if (m_handle >= 0)
        Bestandsdiensten().sluit(m_handle);
    m_handle = -1;
}

void ClsSjabloonBestand::SluitStream()
{
    // An old file "abcdef" and an output "abc" gave no difference so far, yet the tail has to go:
    // the file is made anew with "abc". When the output reached the end of the old text, nothing
    // is written and the file stays as it was.
    if (m_toestand == 1 && m_positie < lengte()) {
        // The output ended while still equal to the start of the old file.
        const QString uitvoer = m_buffer.left(m_positie);
        // Set before the file is made: if that throws, the destructor's call of SluitStream does
        // not try the same again.
        m_toestand = 0;
        maakBestand(false);
        schrijfNaarBestand(uitvoer);
    }
    // A high surrogate that was waiting for its partner is written alone, as no further text will
    // come. It is cleared first, so that a failed write is not repeated by the destructor.
    if (m_handle >= 0 && m_halfPaar) {
        const char16_t half = m_halfPaar;
        m_halfPaar = 0;
        const QByteArray bytes = NsTekstcodec::naarUtf8(QStringView(&half, 1));
        if (Bestandsdiensten().schrijf(m_handle, bytes.constData(), bytes.size()) != bytes.size())
            throw std::runtime_error("Fout tijdens het wegschrijven van het rapport");
    }
    sluitHandle();
}

// The character returned has already been read; a caller that wants it read again must step back.
// 0 means the end of the text.
char16_t ClsSjabloonBestand::SlaWitruimteOver()
{
    char16_t c = LeesTeken();
    while (c != 0 && IsWitruimte(c))
        c = LeesTeken();
    return c;
}

// Copies white space but drops the indentation after a line end. From two spaces, a line end, two
// tabs and "x", it writes the spaces and the line end and returns "x".
char16_t ClsSjabloonBestand::KopieerWitruimte(ClsSjabloonBestand& uit)
{
    char16_t c = LeesTeken();
    while (c != 0 && IsWitruimte(c)) {
        if (c == u'\n') {
            uit.WriteChars(&c, 1);
            do
                c = LeesTeken();
            while (c == u' ' || c == u'\t');
            continue;
        }
        // A run of white space within a line goes out in one write.
        const int32_t begin = m_positie - 1;
        do
            c = LeesTeken();
        while (c != 0 && c != u'\n' && IsWitruimte(c));
        // The last character read no longer belongs to the run, hence the minus one. The cap at
        // lengte() + 1 keeps the count inside the text when the end was reached.
        uit.WriteChars(tekens() + begin, std::min(m_positie, lengte() + 1) - 1 - begin);
    }
    return c;
}

// Skips the rest of a line only when it is blank, together with the indentation of the next line.
// If something else stands there, the position goes back to where it was, spaces included.
void ClsSjabloonBestand::slaRegeleindeOver()
{
    const auto punt = ClsSjabloonBestandMarkeerpunt::VanBestand(*this);
    char16_t c = LeesTeken();
    while (c == u'\t' || c == u'\r' || c == u' ')
        c = LeesTeken();
    if (c == u'\n') {
        do
            c = LeesTeken();
        while (c == u' ' || c == u'\t');
        // The loop has read one character too many; it must be the next one read.
        TerugTeken();
    } else {
        NaarMarkeerpunt(punt);
    }
}

// Searches back from the position, not from the end of the buffer. Spaces after a line end give
// true; spaces alone give false, because no line end is found before the start.
bool ClsSjabloonBestand::BufferEindigtOpLegeRegel() const
{
    const int32_t eind = std::min(m_positie, lengte());
    const char16_t* data = tekens();
    for (int32_t i = eind - 1; i >= 0; --i) {
        if (data[i] == u'\n')
            return true;
        if (!IsWitruimte(data[i]))
            return false;
    }
    return false;
}

// Only moves the position; the text stays. From position 5, taking off 2 gives 3, while taking off
// 6 changes nothing instead of stopping at 0.
void ClsSjabloonBestand::BufferInkorten(int32_t n)
{
    if (m_positie == 0 || m_positie < n)
        return;
    m_positie -= n;
}

// Appends behind the text being read and leaves the position alone, so reading goes on into the
// added file. It is refused when the line numbers have no room left, since the added lines could
// then not be traced to their file.
bool ClsSjabloonBestand::VoegBestandToe(const QString& bestandsnaam)
{
    if (m_toestand != 3 || m_modus == Tekst || m_regelnummers.IsVol())
        return false;
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    QString tekst;
    try {
        tekst = LeesTekstbestand(bestandsnaam, lengte, codering);
    } catch (const std::exception& e) {
        meldLeesfout(QString::fromUtf8(e.what()));
        return false;
    }
    if (tekst.isEmpty())
        return false;
    // Keeps the last line of the text before and the first line of the added file from running
    // together.
    if (!m_buffer.isEmpty() && m_buffer.back() != u'\n')
        m_buffer += u"\r\n"_s;
    m_buffer += tekst;
    tekstGewijzigd();
    m_regelnummers.VoegToe(bestandsnaam, tekst);
    return true;
}

// The text ends at the first zero character, as a C string would: "ab", a zero and "cd" writes
// "ab".
void ClsSjabloonBestand::schrijfTekst(QStringView tekst)
{
    static_assert(Stroomdrempel == ClsSjabloonUitvoerstroom::Drempel);
    const qsizetype nul = tekst.indexOf(QChar(0));
    WriteChars(tekst.utf16(), nul < 0 ? tekst.size() : nul);
}

void ClsSjabloonBestand::WriteString(const char16_t* tekst)
{
    Q_ASSERT_X(!m_vensterOpen, "ClsSjabloonBestand", "a write while a window is open on the output");
    if (tekst)
        WriteText(QStringView(tekst));
}

// The count is in characters, so 3 copies 6 bytes. Source and target may not overlap, as memcpy
// requires.
void ClsSjabloonBestand::kopieerLangeTekens(char16_t* doel, const char16_t* bron, int64_t aantal)
{
    std::memcpy(doel, bron, size_t(aantal) * sizeof(char16_t));
}

void ClsSjabloonBestand::schrijf(const char16_t* tekens, int64_t aantal)
{
    if (aantal <= 0 || (m_modus == Tekst && !m_tekst && m_toestand != 1))
        return;
    // Counted before the state is looked at, so text that equals the old file or is dropped counts
    // as well. With a bound of 1,048,576 exactly that many pass and the next character throws.
    m_geschreven += aantal;
    if (m_geschreven > m_maxTekens)
        throw std::runtime_error((u"De uitvoer wordt groter dan "_s + QString::number(m_maxTekens >> 20)
                                  + u" MB tekst; het rapport wordt afgebroken"_s)
                                     .toStdString());
    QStringView nieuw(tekens, aantal);
    if (m_toestand == 1) {
        // Kept because comparing moves the position. With "abc" already matched in "abcdef" and
        // now "dXf", begin is 3 and the difference shows at "X": "abc" is written first, then
        // "dXf" whole, so the matching "d" is neither lost nor doubled.
        const int32_t begin = m_positie;
        int64_t i = 0;
        while (i < aantal && LeesTeken() == tekens[i])
            ++i;
        if (i == aantal)
            return;
        const QString eerder = m_buffer.left(begin);
        // From here on the output is written directly; the comparison is not taken up again for
        // this file.
        m_toestand = 0;
        maakBestand(false);
        schrijfNaarBestand(eerder);
    }
    if (m_toestand == 2 || m_toestand == 3)
        return;
    if (m_modus == Tekst) {
        if (m_tekst) {
            m_tekst->append(nieuw);
            if (m_stroom && m_tekst->size() >= ClsSjabloonUitvoerstroom::Drempel)
                m_stroom->Schrijf(*m_tekst);
        }
        return;
    }
    if (m_modus == Regeluitvoer) {
        schrijfRegeluitvoer(nieuw);
        return;
    }
    schrijfNaarBestand(nieuw);
}

// Goes straight to the open file, past the character count and the comparison in schrijf. Without
// an open file the bytes are dropped.
void ClsSjabloonBestand::WriteUtf8(QByteArrayView bytes)
{
    Q_ASSERT_X(!m_vensterOpen, "ClsSjabloonBestand", "a write while a window is open on the output");
    if (m_handle < 0 || bytes.isEmpty())
        return;
    if (Bestandsdiensten().schrijf(m_handle, bytes.constData(), bytes.size()) != bytes.size())
        throw std::runtime_error("Fout tijdens het wegschrijven van het rapport");
}

// Splits at line ends: "a", CR, LF and "b" go out as "a", "\n" and "b", so the CR is not passed
// on. The stop flag is asked again before each piece, as handing one over may wait for the main
// thread.
void ClsSjabloonBestand::schrijfRegeluitvoer(QStringView tekst)
{
    if (!m_draad)
        return;
    qsizetype begin = 0;
    // Runs one step past the last character, so that a last piece without a line end goes out too.
    for (qsizetype i = 0; i <= tekst.size(); ++i) {
        const bool eind = i == tekst.size();
        const char16_t c = eind ? 0 : tekst[i].unicode();
        if (!eind && c != u'\r' && c != u'\n')
            continue;
        if (m_draad->Afbreken())
            return;
        if (i > begin)
            m_draad->WriteOutputLine(tekst.sliced(begin, i - begin).toString());
        if (c == u'\n')
            m_draad->WriteOutputLine(QStringLiteral("\n"));
        begin = i + 1;
    }
}

void ClsSjabloonBestand::schrijfNaarBestand(QStringView tekst)
{
    // An empty write returns before m_halfPaar is touched, so a waiting half is not lost.
    if (m_handle < 0 || tekst.isEmpty())
        return;
    // Callers write a character at a time, so a surrogate pair may arrive in two writes: a
    // high surrogate that ends a write waits for the next.
    const char16_t voor = std::exchange(m_halfPaar, char16_t(0));
    // If "😀" arrives as two writes, the first stores its high half and writes nothing; the second
    // puts that half in front of the low one, and the pair is converted together.
    if (QChar::isHighSurrogate(tekst.back().unicode())) {
        m_halfPaar = tekst.back().unicode();
        tekst.chop(1);
    }
    // A long text (a whole report) goes out in pieces, never cut after a high surrogate, so
    // that neither a copy nor its UTF-8 is ever held whole.
    constexpr qsizetype Stuk = qsizetype(1) << 16;
    QByteArray ruimte;
    const auto schrijf = [this, &ruimte](QStringView stuk) {
        const QByteArrayView bytes = ClsSjabloonUitvoerstroom::NaarUtf8(stuk, ruimte);
        if (Bestandsdiensten().schrijf(m_handle, bytes.constData(), bytes.size()) != bytes.size())
            throw std::runtime_error("Fout tijdens het wegschrijven van het rapport");
    };
    qsizetype begin = 0;
    // Keeps the loop going for a waiting half even when the new text has become empty, as when two
    // high surrogates follow each other.
    bool metVoor = voor != 0;
    while (begin < tekst.size() || metVoor) {
        // A text of 150,000 characters goes out as 65,536, 65,536 and 18,928. The test that eind -
        // 1 lies past begin keeps a piece from becoming empty, which would stop the loop from
        // advancing.
        qsizetype eind = std::min(tekst.size(), begin + Stuk);
        if (eind < tekst.size() && eind - 1 > begin && QChar::isHighSurrogate(tekst[eind - 1].unicode()))
            --eind;
        const QStringView stuk = tekst.sliced(begin, eind - begin);
        if (metVoor) {
            QString samen(1, QChar(voor));
            samen.append(stuk);
            schrijf(samen);
            metVoor = false;
        } else {
            schrijf(stuk);
        }
        begin = eind;
    }
}

// Has to follow each change of m_buffer: the remembered words and pieces are kept by position and
// would otherwise point into the old text.
void ClsSjabloonBestand::tekstGewijzigd()
{
    m_tekstversie = NieuweSjabloonversie();
    m_woordgeheugen = {};
    m_stukgeheugen = {};
}

// An answer counts only for the same text and the same list version. On false, eind and gevonden
// are left as they were.
bool ClsSjabloonBestand::BekendWoord(int32_t begin, uint64_t lijstversie, int32_t& eind, int32_t& gevonden) const
{
    const Woordgeheugen& g = m_woordgeheugen;
    if (g.tekst != m_tekstversie || g.lijst != lijstversie || begin < 0 || size_t(begin) >= g.woorden.size())
        return false;
    const auto& [e, v] = g.woorden[size_t(begin)];
    // 0 marks a position without an answer. It cannot be a real end, because OnthoudWoord refuses
    // an end that does not lie past its begin.
    if (e == 0)
        return false;
    eind = e;
    gevonden = v;
    return true;
}

void ClsSjabloonBestand::OnthoudWoord(int32_t begin, uint64_t lijstversie, int32_t eind, int32_t gevonden)
{
    // Short texts in memory (names, values) are read once: not worth the memory. A template
    // read from its file is read again on every pass of a loop, however short it is.
    constexpr qsizetype KleinsteTekst = 256;
    if ((m_modus == Tekst && m_buffer.size() < KleinsteTekst) || begin < 0 || begin >= m_buffer.size() || eind <= begin)
        return;
    Woordgeheugen& g = m_woordgeheugen;
    // There is room for one list version at a time: another version, or a changed text, empties
    // the whole memory and sizes it again with one entry per character.
    if (g.tekst != m_tekstversie || g.lijst != lijstversie) {
        g = {m_tekstversie, lijstversie, {}};
        g.woorden.assign(size_t(m_buffer.size()), {0, -1});
    }
    g.woorden[size_t(begin)] = {eind, gevonden};
}

void ClsSjabloonBestand::OnthoudStuk(int32_t begin, int32_t regel, uint64_t lijstversie, Kopieerstuk stuk)
{
    // As with the words: short texts in memory are read once.
    constexpr qsizetype KleinsteTekst = 256;
    if ((m_modus == Tekst && m_buffer.size() < KleinsteTekst) || begin < 0 || begin > m_buffer.size() || regel <= 0)
        return;
    Stukgeheugen& g = m_stukgeheugen;
    if (g.tekst != m_tekstversie || g.lijst != lijstversie) {
        g = {m_tekstversie, lijstversie, {}, {}};
        // One place more than there are characters, because a piece may begin at the very end of
        // the text.
        g.plaats.assign(size_t(m_buffer.size()) + 1, 0);
    }
    int32_t& plaats = g.plaats[size_t(begin)];
    // The places hold the index plus one, so that 0 can mean none. The first piece, say at
    // position 40, is stukken[0] and is noted there as 1. A later piece for the same position
    // replaces it, so the list does not grow on each pass of a loop.
    if (plaats != 0) {
        g.stukken[size_t(plaats - 1)] = {regel, std::move(stuk)};
        return;
    }
    g.stukken.emplace_back(regel, std::move(stuk));
    plaats = int32_t(g.stukken.size());
}
