/*
 * Keeps an INI file as sections of raw lines, so comments, blank lines, order and unknown text
 * survive a save, and interprets a line only when it is looked at. The file is read at the first
 * use of document(). A change is applied to the loaded document and also put in m_wijzigingen;
 * bewaar reads the file afresh and replays that list on it, so what another program wrote to other
 * keys meanwhile is kept. Lookups go through a key index per section, which each change to the
 * lines must keep right or mark as no longer valid.
 */
#include "platform/ClsIniBestand.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsVeiligBestand.h"
#include "platform/NsTekstcodec.h"
#include "platform/NsWindows1252.h"

#include <cerrno>
#include <QLocale>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

using Document = ClsIniBestand::Document;
using Sectie = ClsIniBestand::Sectie;
using Wijziging = ClsIniBestand::Wijziging;

// Overig covers blank lines, comments and text that fits no form; such lines are kept and written
// back but never found as a key.
enum class Regelsoort { Kop, Sleutel, Overig };

// Both views point into the string given to bekijk and hold only while that string lives
// unchanged.
struct Regel {
    Regelsoort soort = Regelsoort::Overig;
    QStringView naam;
    QStringView waarde;
};

// Sorts one line. " [ Net ] x" is a header named "Net", the text after the bracket being ignored;
// "a = b=c" is key "a" with value "b=c"; "=x" and "[abc" are Overig. Only a semicolon starts a
// comment, so "#a=1" is a key named "#a".
Regel bekijk(const QString& tekst)
{
    const QStringView regel = QStringView(tekst).trimmed();
    if (regel.startsWith(u'[')) {
        const qsizetype eind = regel.indexOf(u']');
        if (eind > 0)
            return {Regelsoort::Kop, regel.mid(1, eind - 1).trimmed(), {}};
        return {};
    }
    if (regel.startsWith(u';'))
        return {};
    const qsizetype is = regel.indexOf(u'=');
    if (is <= 0)
        return {};
    const QStringView naam = regel.first(is).trimmed();
    if (naam.isEmpty())
        return {};
    return {Regelsoort::Sleutel, naam, regel.mid(is + 1).trimmed()};
}

bool gelijk(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first section of that name: the one the profile functions see.
template <typename Doc>
auto zoekSectie(Doc& document, QStringView naam) -> decltype(&document.secties.front())
{
    // The section without a header, which holds the lines before the first one, is skipped: it
    // can't be asked for by name, not even by an empty one.
    for (auto& sectie : document.secties) {
        if (sectie.heeftKop && gelijk(sectie.naam, naam))
            return &sectie;
    }
    return nullptr;
}

// Builds the index when it is not valid and gives back the same section. The first of two equal
// keys wins, and naLaatsteRegel is one past the last line that is not blank: the lines "a=1", "",
// "A=2", "" give a at 0 and naLaatsteRegel 3.
const Sectie& metIndex(const Sectie& sectie)
{
    if (sectie.indexGeldig)
        return sectie;
    sectie.sleutelIndex.clear();
    sectie.naLaatsteRegel = 0;
    for (qsizetype i = 0; i < sectie.regels.size(); ++i) {
        const Regel regel = bekijk(sectie.regels[i]);
        if (regel.soort == Regelsoort::Sleutel)
        {
            const QString naam = regel.naam.toString().toCaseFolded();
            if (!sectie.sleutelIndex.contains(naam))
                sectie.sleutelIndex.insert(naam, i);
        }
        if (!QStringView(sectie.regels[i]).trimmed().isEmpty())
            sectie.naLaatsteRegel = i + 1;
    }
    sectie.indexGeldig = true;
    return sectie;
}

// The line of the key in the section, or -1.
qsizetype regelVan(const Sectie& sectie, QStringView sleutel)
{
    const auto& index = metIndex(sectie).sleutelIndex;
    // Trimmed and case folded just as metIndex does it for the keys; the two must stay alike or
    // keys are no longer found.
    const auto gevonden = index.constFind(sleutel.trimmed().toString().toCaseFolded());
    return gevonden == index.cend() ? -1 : *gevonden;
}

// The value as it stands in the file, or nullopt when section or key is missing.
std::optional<QStringView> zoekWaarde(const Document& document, QStringView sectie, QStringView sleutel)
{
    const Sectie* gevonden = zoekSectie(document, sectie.trimmed());
    if (!gevonden)
        return std::nullopt;
    const qsizetype regel = regelVan(*gevonden, sleutel);
    if (regel < 0)
        return std::nullopt;
    // The view points into the stored line, so it must be used or copied before the document
    // changes.
    return bekijk(gevonden->regels[regel]).waarde;
}

// Both ends must be the same kind of quote, and a lone quote character is no pair.
bool tussenAanhalingstekens(QStringView waarde)
{
    return waarde.size() >= 2 && waarde.front() == waarde.back()
        && (waarde.front() == u'"' || waarde.front() == u'\'');
}

// Makes a value that reads back the same, line breaks excepted: each of those becomes a space, as
// a value is one line. Reading trims spaces and takes off one pair of quotes, so a value that
// would lose something gets an extra pair: "x" with its quotes is stored as ""x"" and read as "x"
// again.
QString waardeVoorBestand(QStringView waarde)
{
    QString tekst = waarde.toString();
    tekst.replace(u'\r', u' ');
    tekst.replace(u'\n', u' ');
    const bool wordtAnders = !tekst.isEmpty()
        && (tekst.front().isSpace() || tekst.back().isSpace() || tussenAanhalingstekens(tekst));
    if (wordtAnders)
        return u'"' + tekst + u'"';
    return tekst;
}

// Takes an optional sign, then decimal digits, or hexadecimal ones after $ or 0x. The whole text
// must be a number: "12abc", a bare "0x" and an empty text give nullopt.
std::optional<int32_t> alsGetal(QStringView tekst)
{
    qsizetype i = 0;
    bool negatief = false;
    if (i < tekst.size() && (tekst[i] == u'-' || tekst[i] == u'+')) {
        negatief = tekst[i] == u'-';
        ++i;
    }
    tekst = tekst.mid(i);
    int grondtal = 10;
    if (tekst.startsWith(u'$')) {
        grondtal = 16;
        tekst = tekst.mid(1);
    } else if (tekst.startsWith(u"0x", Qt::CaseInsensitive)) {
        grondtal = 16;
        tekst = tekst.mid(2);
    }
    if (tekst.isEmpty() || (grondtal == 16 && tekst.size() > 8))
        return std::nullopt;
    uint64_t waarde = 0;
    for (QChar c : tekst) {
        // QChar::isDigit also accepts digits of other scripts, for which subtracting '0' would
        // give nonsense; hence the ASCII test.
        const int cijfer = c.isDigit() && c.unicode() < 0x80 ? c.unicode() - u'0'
            : grondtal == 16 && c.toLower() >= u'a' && c.toLower() <= u'f' ? c.toLower().unicode() - u'a' + 10
            : -1;
        if (cijfer < 0)
            return std::nullopt;
        waarde = waarde * grondtal + cijfer;
        // Tested at each digit, so a long row of digits stops here before the 64-bit value can
        // overflow.
        if (waarde > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // Hexadecimal is taken as a pattern of 32 bits: $FFFFFFFF gives -1 and -$1 gives -1 too. The
    // negation is done unsigned, where it wraps in a defined way.
    if (grondtal == 16) {
        const auto bits = static_cast<uint32_t>(waarde);
        return static_cast<int32_t>(negatief ? 0u - bits : bits);
    }
    // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
    if (waarde > (negatief ? 0x80000000ull : 0x7FFFFFFFull))
        return std::nullopt;
    return static_cast<int32_t>(negatief ? -static_cast<int64_t>(waarde) : static_cast<int64_t>(waarde));
}

// A bracket would end the name early when the header is read back, and a line break would split
// the header in two.
void controleerSectie(QStringView sectie)
{
    if (sectie.isEmpty() || sectie.contains(u']') || sectie.contains(u'\r') || sectie.contains(u'\n'))
        throw std::invalid_argument("Ongeldige sectienaam in INI-bestand: " + sectie.toString().toStdString());
}

// Expects a trimmed key. An equals sign would move part of the key into the value, and a leading
// semicolon or bracket would turn the line into a comment or header.
void controleerSleutel(QStringView sleutel)
{
    if (sleutel.isEmpty() || sleutel.contains(u'=') || sleutel.contains(u'\r') || sleutel.contains(u'\n')
        || sleutel.startsWith(u';') || sleutel.startsWith(u'['))
        throw std::invalid_argument("Ongeldige sleutel in INI-bestand: " + sleutel.toString().toStdString());
}

Document ontleed(const QByteArray& bytes)
{
    Document document;
    QString tekst;
    // A byte order mark decides first. Without one the bytes are UTF-8 when they are valid as
    // such, so plain ASCII counts as UTF-8, and Windows-1252 otherwise.
    if (bytes.startsWith("\xFF\xFE")) {
        document.codering = IniCodering::Utf16LE;
        tekst = NsTekstcodec::vanUtf16LE(QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        document.codering = IniCodering::Utf16BE;
        tekst = NsTekstcodec::vanUtf16BE(QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        document.codering = IniCodering::Utf8MetBom;
        tekst = NsTekstcodec::vanUtf8(QByteArrayView(bytes).sliced(3));
    } else {
        bool geldig = false;
        tekst = NsTekstcodec::vanUtf8(bytes, &geldig);
        document.codering = IniCodering::Utf8;
        if (!geldig) {
            document.codering = IniCodering::Windows1252;
            tekst = NsWindows1252::naarUtf16(bytes);
        }
    }

    // The headerless section is made even for an empty file, so back() below and in zet has
    // something to give until sections are added or removed; WisSectie leaves this one alone.
    document.secties.emplace_back();
    QStringList regels = tekst.split(u'\n');
    if (regels.last().isEmpty())
        regels.removeLast();    // the line end of the last line, or an empty file
    for (QString& regel : regels) {
        if (regel.endsWith(u'\r'))
            regel.chop(1);
        const Regel soort = bekijk(regel);
        if (soort.soort == Regelsoort::Kop) {
            Sectie sectie;
            // The name is copied before the line is moved away, because it is a view into that
            // line.
            sectie.naam = soort.naam.toString();
            sectie.heeftKop = true;
            sectie.kop = std::move(regel);
            document.secties.push_back(std::move(sectie));
        } else {
            document.secties.back().regels.append(std::move(regel));
        }
    }
    return document;
}

// ruw, when given, gets the file's bytes; it stays null when there is no file.
Document leesVanSchijf(const QString& pad, QByteArray* ruw = nullptr)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    Document document;
    // A look that fails is no missing file: an empty document then would be written over
    // every setting the file holds.
    uint64_t grootte = 0;
    // Three outcomes: true, false for a file that is not there, and no value when the look itself
    // failed. Only false may count as a new, empty file.
    const std::optional<bool> daar = diensten.grootteZeker(pad, grootte);
    if (daar == std::optional<bool>(false)) {
        document.secties.emplace_back();
        return document;
    }
    QByteArray bytes;
    if (!daar || grootte > ClsIniBestand::MaximaleBestandsgrootte || !diensten.leesAlles(pad, bytes)) {
        document.secties.emplace_back();
        document.onleesbaar = true;
        // The last error is read right after the failing call, before another call can replace it.
        // The size limit is our own refusal and has no system error, so it gets EFBIG.
        document.fout = daar && grootte > ClsIniBestand::MaximaleBestandsgrootte ? EFBIG : diensten.laatsteFout();
        return document;
    }
    // bewaar tells "no file" from "empty file" by isNull, so an empty file must give a byte array
    // that is empty but not null.
    if (ruw)
        *ruw = bytes.isNull() ? QByteArray("") : bytes;
    return ontleed(bytes);
}

// Searches backwards for the last line that would be written, a header included. The pointer is
// into the document and ends with the next change; null means there is no line at all.
const QString* laatsteRegel(const Document& document)
{
    for (auto sectie = document.secties.rbegin(); sectie != document.secties.rend(); ++sectie) {
        if (!sectie->regels.isEmpty())
            return &sectie->regels.last();
        if (sectie->heeftKop)
            return &sectie->kop;
    }
    return nullptr;
}

void zet(Document& document, const Wijziging& wijziging)
{
    Sectie* sectie = zoekSectie(document, wijziging.sectie);
    if (!sectie) {
        const QString* laatste = laatsteRegel(document);
        // A new section is set apart by one blank line, unless the file is empty or already ends
        // in one: "[A]", "x=1" becomes "[A]", "x=1", "", "[B]", "y=2".
        if (laatste && !laatste->trimmed().isEmpty())
            document.secties.back().regels.append(QString());
        Sectie nieuw;
        nieuw.naam = wijziging.sectie;
        nieuw.heeftKop = true;
        nieuw.kop = u'[' + wijziging.sectie + u']';
        nieuw.regels.append(wijziging.sleutel + u'=' + wijziging.waarde);
        document.secties.push_back(std::move(nieuw));
        return;
    }
    // This call also brings the index and naLaatsteRegel up to date, which the insertion below
    // depends on.
    const qsizetype bestaand = regelVan(*sectie, wijziging.sleutel);
    if (bestaand >= 0) {
        const Regel regel = bekijk(sectie->regels[bestaand]);
        // The key keeps the spelling it has in the file, while spaces around it go: "  Naam = oud"
        // set through "naam" becomes "Naam=nieuw".
        sectie->regels[bestaand] = regel.naam.toString() + u'=' + wijziging.waarde;
        return;
    }
    // Only blank lines follow the insertion point, so no key moves and the index holds.
    const qsizetype naLaatste = sectie->naLaatsteRegel;
    // The new key goes before the blank lines that end the section, so the gap to the next header
    // stays: "a=1", "" becomes "a=1", "b=2", "".
    sectie->regels.insert(naLaatste, wijziging.sleutel + u'=' + wijziging.waarde);
    sectie->sleutelIndex.insert(QStringView(wijziging.sleutel).trimmed().toString().toCaseFolded(), naLaatste);
    sectie->naLaatsteRegel = naLaatste + 1;
}

// Runs for a change twice, on the loaded document and again on the freshly read one in bewaar. The
// second may lack the section or key by then, so erasing what is absent has to be harmless.
void pasToe(Document& document, const Wijziging& wijziging)
{
    switch (wijziging.soort) {
    case Wijziging::Soort::Zet:
        zet(document, wijziging);
        break;
    case Wijziging::Soort::WisSleutel:
        if (Sectie* sectie = zoekSectie(document, wijziging.sectie)) {
            // Takes out each line with this key, not just the first; a second one would otherwise
            // come forward as the value.
            sectie->regels.removeIf([&](const QString& tekst) {
                const Regel regel = bekijk(tekst);
                return regel.soort == Regelsoort::Sleutel && gelijk(regel.naam, wijziging.sleutel);
            });
            // Lines have shifted, so the positions in the index no longer fit.
            sectie->indexGeldig = false;
        }
        break;
    case Wijziging::Soort::WisSectie:
        // Goes over sections of the same name as well, for the same reason as with double keys.
        std::erase_if(document.secties, [&](const Sectie& sectie) {
            return sectie.heeftKop && gelijk(sectie.naam, wijziging.sectie);
        });
        break;
    }
}

// ontleed strips the line ends, so a file that had bare line feeds is written back with this one.
constexpr QLatin1StringView Regeleinde("\r\n");

QByteArray alsBytes(const Document& document, IniCodering gewenst, IniCodering& gebruikt)
{
    QString tekst;
    for (const Sectie& sectie : document.secties) {
        if (sectie.heeftKop)
            tekst += sectie.kop + Regeleinde;
        for (const QString& regel : sectie.regels)
            tekst += regel + Regeleinde;
    }
    gebruikt = gewenst;
    switch (gewenst) {
    case IniCodering::Utf8:
        return NsTekstcodec::naarUtf8(tekst);
    case IniCodering::Utf8MetBom:
        return NsTekstcodec::naarUtf8(tekst, true);
    case IniCodering::Utf16BE:
        return NsTekstcodec::naarUtf16BE(tekst, true);
    // A text that Windows-1252 cannot hold is written as UTF-16LE instead of losing characters;
    // gebruikt tells the caller of the switch.
    case IniCodering::Windows1252:
        if (NsWindows1252::kanAlles(tekst))
            return NsWindows1252::vanUtf16(tekst);
        gebruikt = IniCodering::Utf16LE;
        break;
    case IniCodering::Utf16LE:
        break;
    }
    return NsTekstcodec::naarUtf16LE(tekst, true);
}

[[noreturn]] void schrijffout(const QString& pad, int fout, const QString& reden = QString())
{
    QString tekst = QStringLiteral("Fout tijdens schrijven bestand ") + pad;
    if (!reden.isEmpty())
        tekst += QStringLiteral(" (") + reden + u')';
    throw ClsIniSchrijffout(tekst, fout);
}

}

ClsIniBestand::ClsIniBestand(QString pad)
    : m_pad(std::move(pad))
{
}

// Does not save: changes without a bewaar are lost, with a warning unless the content came from
// laadUitBytes.
ClsIniBestand::~ClsIniBestand()
{
    if (isGewijzigd() && !m_uitBytes)
        qWarning("Wijzigingen in %s niet bewaard", qUtf8Printable(m_pad));
}

// Loads once and keeps the result, an unreadable file included, until herlaad, laadUitBytes or a
// successful bewaar. Reading can therefore change the object although it is const, so threads that
// share one need a lock around reads too.
const ClsIniBestand::Document& ClsIniBestand::document() const
{
    if (!m_geladen) {
        m_document = leesVanSchijf(m_pad);
        m_geladen = true;
    }
    return m_document;
}

void ClsIniBestand::wijzig(Wijziging wijziging)
{
    // Loads the file first; otherwise the change would go into an empty document that the first
    // read then replaces.
    document();
    pasToe(m_document, wijziging);
    m_wijzigingen.push_back(std::move(wijziging));
}

QString ClsIniBestand::leesTekst(QStringView sectie, QStringView sleutel, QStringView standaard) const
{
    std::optional<QStringView> waarde = zoekWaarde(document(), sectie, sleutel);
    if (!waarde)
        return standaard.toString();
    // One pair of quotes goes, before the text is cut to MaximaleTekstlengte. A key with nothing
    // after the equals sign gives an empty text and not standaard.
    if (tussenAanhalingstekens(*waarde))
        waarde = waarde->mid(1, waarde->size() - 2);
    return waarde->first(std::min(waarde->size(), MaximaleTekstlengte)).toString();
}

int32_t ClsIniBestand::leesGetal(QStringView sectie, QStringView sleutel, int32_t standaard) const
{
    const std::optional<int32_t> getal = alsGetal(leesTekst(sectie, sleutel));
    return getal.value_or(standaard);
}

// Goes by number: any value but 0 is true, while a word such as "true" is no number and gives
// standaard.
bool ClsIniBestand::leesBool(QStringView sectie, QStringView sleutel, bool standaard) const
{
    return leesGetal(sectie, sleutel, standaard ? 1 : 0) != 0;
}

double ClsIniBestand::leesKommagetal(QStringView sectie, QStringView sleutel, double standaard) const
{
    QString tekst = leesTekst(sectie, sleutel);
    // A comma counts as the decimal sign only when there is no point: "1,5" gives 1.5, but
    // "1.234,5" stays as it is, fails to convert and gives standaard.
    if (!tekst.contains(u'.'))
        tekst.replace(u',', u'.');
    bool goed = false;
    const double getal = tekst.toDouble(&goed);
    return goed ? getal : standaard;
}

// The names are trimmed and checked before anything is recorded, so a refused name throws and
// leaves document and change list as they were.
void ClsIniBestand::schrijfTekst(QStringView sectie, QStringView sleutel, QStringView waarde)
{
    sectie = sectie.trimmed();
    sleutel = sleutel.trimmed();
    controleerSectie(sectie);
    controleerSleutel(sleutel);
    wijzig({Wijziging::Soort::Zet, sectie.toString(), sleutel.toString(), waardeVoorBestand(waarde)});
}

void ClsIniBestand::schrijfGetal(QStringView sectie, QStringView sleutel, int32_t waarde)
{
    schrijfTekst(sectie, sleutel, QString::number(waarde));
}

void ClsIniBestand::schrijfBool(QStringView sectie, QStringView sleutel, bool waarde)
{
    schrijfTekst(sectie, sleutel, waarde ? u"1" : u"0");
}

void ClsIniBestand::schrijfKommagetal(QStringView sectie, QStringView sleutel, double waarde)
{
    // The shortest text that reads back as the same double, with a point whatever the locale: 0.1
    // is written as "0.1".
    schrijfTekst(sectie, sleutel, QString::number(waarde, 'g', QLocale::FloatingPointShortest));
}

// Sections that share a name appear once, in the spelling of the first.
QStringList ClsIniBestand::secties() const
{
    QStringList namen;
    for (const Sectie& sectie : document().secties) {
        if (sectie.heeftKop && !namen.contains(sectie.naam, Qt::CaseInsensitive))
            namen.append(sectie.naam);
    }
    return namen;
}

// Looks only in the first section of that name, as the lookups do, so the names listed are those
// leesTekst can find.
QStringList ClsIniBestand::sleutels(QStringView sectie) const
{
    QStringList namen;
    if (const Sectie* gevonden = zoekSectie(document(), sectie.trimmed())) {
        for (const QString& tekst : gevonden->regels) {
            const Regel regel = bekijk(tekst);
            if (regel.soort == Regelsoort::Sleutel && !namen.contains(regel.naam, Qt::CaseInsensitive))
                namen.append(regel.naam.toString());
        }
    }
    return namen;
}

bool ClsIniBestand::bestaatSectie(QStringView sectie) const
{
    return zoekSectie(document(), sectie.trimmed()) != nullptr;
}

bool ClsIniBestand::bestaatSleutel(QStringView sectie, QStringView sleutel) const
{
    return zoekWaarde(document(), sectie, sleutel).has_value();
}

void ClsIniBestand::wisSectie(QStringView sectie)
{
    // An absent section adds nothing to the change list, so asking to erase it causes no write
    // later.
    if (bestaatSectie(sectie))
        wijzig({Wijziging::Soort::WisSectie, sectie.trimmed().toString(), {}, {}});
}

void ClsIniBestand::wisSleutel(QStringView sectie, QStringView sleutel)
{
    if (bestaatSleutel(sectie, sleutel))
        wijzig({Wijziging::Soort::WisSleutel, sectie.trimmed().toString(), sleutel.trimmed().toString(), {}});
}

// A chosen encoding goes before that of the file until the next successful bewaar, herlaad or
// laadUitBytes.
IniCodering ClsIniBestand::codering() const
{
    return m_coderingGekozen ? m_gekozenCodering : document().codering;
}

void ClsIniBestand::zetCodering(IniCodering codering)
{
    m_gekozenCodering = codering;
    m_coderingGekozen = true;
}

bool ClsIniBestand::isOnleesbaar() const
{
    return document().onleesbaar;
}

void ClsIniBestand::bewaar()
{
    if (!isGewijzigd())
        return;
    QByteArray opSchijf;
    Document vers = leesVanSchijf(m_pad, &opSchijf);
    if (vers.onleesbaar)
        schrijffout(m_pad, vers.fout);     // writing would replace what could not be read
    // Replayed in the order they were made: erasing a section and then setting a key in it gives
    // another result than the reverse.
    for (const Wijziging& wijziging : m_wijzigingen)
        pasToe(vers, wijziging);
    IniCodering gebruikt = vers.codering;
    const QByteArray bytes = ::alsBytes(vers, m_coderingGekozen ? m_gekozenCodering : vers.codering, gebruikt);
    // A read-only file refuses the write, as it does on the system the files come from;
    // the save by rename would otherwise replace it.
    const std::optional<uint32_t> attributen = Bestandsdiensten().attributen(m_pad);
    if (attributen && (*attributen & Bestandsattribuut::AlleenLezen))
        schrijffout(m_pad, EACCES);
    // The one crash-safe writer; its text says whether the new file is in place already. A
    // file that already holds these bytes is left as it is: a save costs no flushes then.
    if (QString reden; opSchijf.isNull() || opSchijf != bytes) {
        ClsVeiligBestand bestand(m_pad);
        if (!bestand.schrijfAlles(bytes, &reden))
            schrijffout(m_pad, bestand.fout(), reden);
    }
    // Reached only when the file holds the new content. Each failure above throws before this, so
    // the changes stay listed and bewaar can be called again.
    vers.codering = gebruikt;
    m_document = std::move(vers);
    m_geladen = true;
    m_uitBytes = false;
    m_wijzigingen.clear();
    m_coderingGekozen = false;
}

// Drops unsaved changes and a chosen encoding; the file itself is read at the next use.
void ClsIniBestand::herlaad()
{
    m_geladen = false;
    m_uitBytes = false;
    m_wijzigingen.clear();
    m_coderingGekozen = false;
}

void ClsIniBestand::laadUitBytes(const QByteArray& bytes)
{
    m_document = ontleed(bytes);
    m_geladen = true;
    // Marks the content as not read from m_pad, which keeps the destructor from warning about it.
    m_uitBytes = true;
    m_wijzigingen.clear();
    m_coderingGekozen = false;
}

QByteArray ClsIniBestand::alsBytes() const
{
    IniCodering gebruikt = IniCodering::Utf8;
    // The leading colons pick the function of this file over the member of the same name. Unsaved
    // changes are included.
    return ::alsBytes(document(), codering(), gebruikt);
}
