#include "util/Nsstringtool.h"

#include "platform/NsLocale.h"
#include "platform/NsWindows1252.h"
#include "util/NsParallel.h"

#include <QCollatorSortKey>
#include <QLatin1StringView>
#include <QRegularExpression>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Only A to Z change; texts that hold no other letters compare exactly as they are.
char16_t asciiKlein(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

QString asciiKleineLetters(QStringView tekst)
{
    QString uit(tekst.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < tekst.size(); ++i)
        uit[i] = QChar(asciiKlein(tekst[i].unicode()));
    return uit;
}

// Whether tekst holds the small-letter ASCII text deel at positie, ignoring the case of
// A to Z in tekst.
bool staatOpAscii(QStringView tekst, qsizetype positie, QLatin1StringView deel)
{
    if (positie < 0 || tekst.size() - positie < deel.size())
        return false;
    for (qsizetype i = 0; i < deel.size(); ++i) {
        if (asciiKlein(tekst[positie + i].unicode()) != char16_t(deel[i].unicode()))
            return false;
    }
    return true;
}

qsizetype zoekAscii(QStringView tekst, QLatin1StringView deel, qsizetype vanaf)
{
    for (qsizetype i = std::max<qsizetype>(vanaf, 0); i + deel.size() <= tekst.size(); ++i) {
        if (staatOpAscii(tekst, i, deel))
            return i;
    }
    return -1;
}

int vergelijkTeksten(QStringView a, QStringView b, int flags)
{
    const bool negeerHoofdletters = (flags & Nsstringtool::IgnoreCase) != 0;
    if (Nsstringtool::UseNumericCollation.load(std::memory_order_relaxed))
        return NsLocale::vergelijk(a, b, negeerHoofdletters, true);
    // The plain path compares what the 8-bit code page keeps of the texts.
    const QByteArray smalA = NsWindows1252::vanUtf16(a);
    const QByteArray smalB = NsWindows1252::vanUtf16(b);
    return negeerHoofdletters ? Nsstringtool::CollateNoCase(smalA, smalB)
                              : Nsstringtool::Collate(smalA, smalB);
}

QStringView alsTekst(const char16_t* tekst)
{
    return QStringView(tekst);
}

// Replaces the occurrences of the original text only; what a replacement brings in
// stays.
QString vervangEenmaal(const QString& tekst, const QString& zoek, const QString& vervanging)
{
    QString uit = tekst;
    return uit.replace(zoek, vervanging, Qt::CaseSensitive);
}

bool isWit(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Whether plek lies inside an anchor element or a picture tag that the user wrote by
// hand; a link there belongs to that HTML and is not marked again.
bool binnenHandgeschrevenHtml(QStringView tekst, qsizetype plek)
{
    bool inAnker = false;
    bool inPlaatje = false;
    for (qsizetype i = 0; i < plek; ++i) {
        if (!inAnker && staatOpAscii(tekst, i, QLatin1StringView("<a")) && i + 2 < tekst.size()
            && isWit(tekst[i + 2]))
            inAnker = true;
        else if (inAnker && staatOpAscii(tekst, i, QLatin1StringView("</a>")))
            inAnker = false;
        if (!inPlaatje && staatOpAscii(tekst, i, QLatin1StringView("<img"))
            && i + 4 < tekst.size() && isWit(tekst[i + 4]))
            inPlaatje = true;
        else if (inPlaatje && tekst[i] == u'>')
            inPlaatje = false;
    }
    return inAnker || inPlaatje;
}

// Whether the rest of the text from plek on lies inside a marked block: its first
// "</nt>" comes before its first "<nt>", or it has only one of the two.
bool binnenBlok(QStringView tekst, qsizetype plek)
{
    const QStringView rest = tekst.mid(plek);
    const qsizetype open = zoekAscii(rest, QLatin1StringView("<nt>"), 0);
    const qsizetype dicht = zoekAscii(rest, QLatin1StringView("</nt>"), 0);
    return !((open < 0 && dicht < 0) || (open >= 0 && dicht >= 0 && open < dicht));
}

} // namespace

namespace Nsstringtool {

// ---- Comparisons

int CompareLocale(const char16_t* a, const char16_t* b, int flags)
{
    if (a == nullptr || b == nullptr)
        return (a == nullptr ? 0 : 1) - (b == nullptr ? 0 : 1);
    return vergelijkTeksten(alsTekst(a), alsTekst(b), flags);
}

int CompareLocale(const QString& a, const QString& b, int flags)
{
    return vergelijkTeksten(a, b, flags);
}

int CompareLocaleText(const QString& a, const char16_t* b, int flags)
{
    if (b == nullptr)
        return 1;
    return vergelijkTeksten(a, alsTekst(b), flags);
}

int CompareStrings(const QString& a, const QString& b, int flags)
{
    return vergelijkTeksten(a, b, flags);
}

bool EqualsWide(const char16_t* a, const char16_t* b, int flags)
{
    return CompareLocale(a, b, flags) == 0;
}

bool EqualsText(const QString& a, const char16_t* b, int flags)
{
    return CompareLocaleText(a, b, flags) == 0;
}

bool Equals(const QString& a, const QString& b, int flags)
{
    return vergelijkTeksten(a, b, flags) == 0;
}

std::vector<uint32_t> RankStrings(const std::vector<QString>& texts, int flags)
{
    const bool negeerHoofdletters = (flags & IgnoreCase) != 0;
    const bool getallen = UseNumericCollation.load(std::memory_order_relaxed);
    // Each text collated on its own, side by side for many (every thread has its collator).
    std::vector<std::optional<QCollatorSortKey>> sleutels(texts.size());
    std::vector<uint8_t> leeg(texts.size(), 0);
    NsParallel::VoorDelen(texts.size(), [&](size_t van, size_t tot) {
        for (size_t i = van; i < tot; ++i) {
            // The same text the comparison collates: the plain path keeps what the code page keeps.
            const QString tekst = getallen ? texts[i] : NsWindows1252::naarUtf16(NsWindows1252::vanUtf16(texts[i]));
            sleutels[i].emplace(NsLocale::sorteersleutel(tekst, negeerHoofdletters, getallen));
            leeg[i] = tekst.isEmpty() ? 1 : 0;
        }
    }, size_t(1) << 14);
    // The comparison puts an empty text before every other, also before one the collation
    // ignores entirely; the keys alone would call those two equal.
    const auto kleiner = [&](uint32_t a, uint32_t b) {
        if (leeg[a] != 0 || leeg[b] != 0)
            return leeg[a] > leeg[b];
        return sleutels[a]->compare(*sleutels[b]) < 0;
    };
    std::vector<uint32_t> volgorde(texts.size());
    for (uint32_t i = 0; i < volgorde.size(); ++i)
        volgorde[i] = i;
    // Texts called equal share their rank, in whatever order the sort leaves them.
    NsParallel::Sorteer(volgorde, kleiner, size_t(1) << 14);
    std::vector<uint32_t> rang(texts.size(), 0);
    uint32_t r = 0;
    for (size_t i = 1; i < volgorde.size(); ++i) {
        if (kleiner(volgorde[i - 1], volgorde[i]))
            ++r;
        rang[volgorde[i]] = r;
    }
    return rang;
}

int Collate(QByteArrayView a, QByteArrayView b)
{
    return NsLocale::vergelijk(NsWindows1252::naarUtf16(a), NsWindows1252::naarUtf16(b), false,
                               false);
}

int CollateNoCase(QByteArrayView a, QByteArrayView b)
{
    return NsLocale::vergelijk(NsWindows1252::naarUtf16(a), NsWindows1252::naarUtf16(b), true,
                               false);
}

QByteArray& AnsiFromWide(QByteArray& out, const char16_t* text, int length)
{
    if (text == nullptr) {
        out.clear();
        return out;
    }
    const QStringView tekst = length < 0 ? QStringView(text) : QStringView(text, length);
    out = NsWindows1252::vanUtf16(tekst);
    return out;
}

// ---- Names and words

bool TussenvoegselSluitAan(QStringView tussenvoegsel)
{
    return !tussenvoegsel.isEmpty() && (tussenvoegsel.back() == u'\'' || tussenvoegsel.back() == u'\u2019');
}

QString AchternaamMetTussenvoegsel(const QString& tussenvoegsel, const QString& achternaam)
{
    if (tussenvoegsel.isEmpty())
        return achternaam;
    if (achternaam.isEmpty())
        return tussenvoegsel;
    return TussenvoegselSluitAan(tussenvoegsel) ? tussenvoegsel + achternaam : tussenvoegsel + u' ' + achternaam;
}

QString VolledigeNaam(const QString& voornamen, const QString& tussenvoegsel, const QString& achternaam)
{
    const QString achter = AchternaamMetTussenvoegsel(tussenvoegsel, achternaam);
    if (voornamen.isEmpty())
        return achter;
    return achter.isEmpty() ? voornamen : voornamen + u' ' + achter;
}

QString NameCase(const QString& name)
{
    if (name.isEmpty())
        return name;
    QString uit = name;
    const qsizetype lengte = name.size();
    bool klein = false;
    for (qsizetype i = 0; i < lengte; ++i) {
        if (i == 1 && asciiKlein(name[0].unicode()) == u'i' && asciiKlein(name[1].unicode()) == u'j')
            klein = false; // the Dutch digraph IJ at the start of a name
        else if (i + 2 < lengte && name[i + 1] == u'\'')
            klein = true; // d'Ancona, o'Neil
        const QChar c = klein ? name[i].toLower() : name[i].toUpper();
        uit[i] = c;
        klein = !(c == u' ' || c == u'(' || c == u'\'' || c == u'-' || c == u'.');
    }
    return uit;
}

QString NormalizeName(const QString& name)
{
    static const QString scheiders = QStringLiteral(" ./;(),\u00A0");
    QString uit;
    qsizetype i = 0;
    const qsizetype lengte = name.size();
    while (i < lengte) {
        while (i < lengte && scheiders.contains(name[i]))
            ++i;
        const qsizetype begin = i;
        while (i < lengte && !scheiders.contains(name[i]))
            ++i;
        if (begin == i)
            continue;
        QString woord;
        bool nieuwStuk = true;
        for (qsizetype j = begin; j < i; ++j) {
            if (name[j] == u'-') {
                nieuwStuk = true;
            } else if (nieuwStuk) {
                if (!woord.isEmpty())
                    woord.append(u'-');
                woord.append(name[j]);
                // A character outside the basic plane is two code units; keep both.
                if (name[j].isHighSurrogate() && j + 1 < i && name[j + 1].isLowSurrogate())
                    woord.append(name[j + 1]);
                nieuwStuk = false;
            }
        }
        if (!woord.isEmpty())
            uit += woord + u'.';
    }
    return uit;
}

bool IsNumber(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// ---- Editing

QString EscapeQuotes(const QString& text)
{
    QString uit;
    uit.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            uit.append(u'\\');
        uit.append(c);
    }
    return uit;
}

QString ReplaceAll(const QString& text, const QString& search, const QString& replacement)
{
    if (text.isEmpty() || search.isEmpty() || search == replacement)
        return text;
    // Replacing again would never end: each replacement brings the search text back.
    if (replacement.contains(search))
        return vervangEenmaal(text, search, replacement);

    // Every replacement restarts the search at the start, so that occurrences that a
    // replacement joins are replaced too. The output never holds the search text, so the
    // first occurrence is the first one that the output ends in while characters move
    // over to it; a replacement goes back in front of the rest to be read again.
    const std::u16string_view zoek(reinterpret_cast<const char16_t*>(search.utf16()),
                                   size_t(search.size()));
    std::u16string uit;
    uit.reserve(size_t(text.size()));
    std::u16string rest(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    std::reverse(rest.begin(), rest.end());
    std::u16string vervangingOmgekeerd(reinterpret_cast<const char16_t*>(replacement.utf16()),
                                       size_t(replacement.size()));
    std::reverse(vervangingOmgekeerd.begin(), vervangingOmgekeerd.end());

    // Some pairs that do not contain each other still grow without end ("ab" by "bbaa"
    // in "aab"); a shrinking replacement needs fewer steps than the text is long.
    qsizetype stappenOver = text.size() + 1;
    while (!rest.empty()) {
        uit.push_back(rest.back());
        rest.pop_back();
        if (uit.size() >= zoek.size() && std::u16string_view(uit).ends_with(zoek)) {
            if (--stappenOver < 0)
                return vervangEenmaal(text, search, replacement);
            uit.resize(uit.size() - zoek.size());
            rest += vervangingOmgekeerd;
        }
    }
    return QString::fromUtf16(uit.data(), qsizetype(uit.size()));
}

QString LeftPart(const QString& text, int n)
{
    if (n <= 0 || n >= text.size())
        return text;
    return text.left(n);
}

QString RightPart(const QString& text, int n)
{
    if (n <= 0 || n >= text.size())
        return text;
    return text.right(n);
}

QString PadRightToWidth(const QString& text, QChar fill, unsigned width)
{
    const auto breedte = qsizetype(width);
    if (text.size() < breedte)
        return text + QString(breedte - text.size(), fill);
    return text.left(breedte);
}

QString PadLeftToWidth(const QString& text, QChar fill, unsigned width)
{
    const auto breedte = qsizetype(width);
    if (text.size() < breedte)
        return QString(breedte - text.size(), fill) + text;
    return text.left(breedte);
}

// ---- Numbers as text

QString IntToText(int32_t value)
{
    return QString::number(value);
}

QString IntToString(int32_t value)
{
    return IntToText(value);
}

QString SignedToText(int32_t value)
{
    return Int64ToText(int64_t(value));
}

QString Int64ToText(int64_t value)
{
    return QString::number(qint64(value));
}

QString SizeToText(uint32_t bytes)
{
    if (bytes < 1024)
        return Int64ToText(bytes) + QStringLiteral(" b");
    // Always rounded up: 1025 bytes are 2 kB, 1048575 bytes 1 MB.
    auto omhoog = [](uint64_t n) { return (n + 1023) / 1024; };
    const uint64_t kb = omhoog(bytes);
    if (kb < 1024)
        return Int64ToText(int64_t(kb)) + QStringLiteral(" kB");
    const uint64_t mb = omhoog(kb);
    if (mb < 1024)
        return Int64ToText(int64_t(mb)) + QStringLiteral(" MB");
    return Int64ToText(int64_t(omhoog(mb))) + QStringLiteral(" GB");
}

// ---- Null-terminated UTF-16 texts

uint32_t WideLength(const char16_t* text)
{
    return text == nullptr ? 0 : uint32_t(std::char_traits<char16_t>::length(text));
}

uint32_t ByteLength(const char16_t* text)
{
    return WideLength(text) * 2;
}

const char16_t* FindWide(const char16_t* text, const char16_t* part)
{
    if (text == nullptr || part == nullptr)
        return nullptr;
    const std::u16string_view tekst(text);
    const size_t plek = tekst.find(std::u16string_view(part));
    return plek == std::u16string_view::npos ? nullptr : text + plek;
}

char16_t* CopyWide(char16_t* buffer, const char16_t* source, unsigned n)
{
    if (buffer == nullptr || source == nullptr)
        return buffer;
    if (n == 0) {
        std::char_traits<char16_t>::copy(buffer, source,
                                         std::char_traits<char16_t>::length(source) + 1);
        return buffer;
    }
    unsigned i = 0;
    for (; i < n && source[i] != 0; ++i)
        buffer[i] = source[i];
    for (; i < n; ++i)
        buffer[i] = 0;
    return buffer;
}

char16_t* CopyWideText(char16_t* buffer, const QString& source, unsigned n)
{
    return CopyWide(buffer, reinterpret_cast<const char16_t*>(source.utf16()), n);
}

// ---- Plain text as HTML

QString TextToHtml(const QString& text, int spaceMode, bool keepNtBlocks, bool keepLinks)
{
    QString uit;
    return TextToHtml(uit, text, spaceMode, keepNtBlocks, keepLinks);
}

QString& TextToHtml(QString& result, const QString& text, int spaceMode, bool keepNtBlocks,
                    bool keepLinks)
{
    static constexpr QLatin1StringView ntBegin("<nt>");
    static constexpr QLatin1StringView ntEinde("</nt>");
    static constexpr QLatin1StringView linkBegin("<a href");
    static constexpr QLatin1StringView linkEinde("</a>");

    // A text without a character to replace is its own HTML, shared instead of copied
    // (each block kept starts with '<').
    const bool spatieBlijft = spaceMode < 1 || spaceMode > 3;
    const bool gewoon = std::none_of(text.cbegin(), text.cend(), [spatieBlijft](QChar c) {
        switch (c.unicode()) {
        case u'\n': case u'\r': case u'"': case u'&': case u'<': case u'>': case 0x00A9: return true;
        case u' ': return !spatieBlijft;
        default: return false;
        }
    });
    if (gewoon) {
        result = text;
        return result;
    }

    QString spatie;
    switch (spaceMode) {
    case 1: spatie = QStringLiteral("%20"); break;
    case 2: spatie = QStringLiteral("+"); break;
    case 3: spatie = QStringLiteral("-"); break;
    default: spatie = QStringLiteral(" "); break;
    }

    // The first closing text at or after the last place it was looked for; once none is
    // found, none follows any later opening text either.
    struct Sluiting {
        qsizetype plek = -2; // -2: not looked for yet, -1: none
        qsizetype zoekMetBegin(QStringView tekst, QLatin1StringView einde, qsizetype vanaf)
        {
            if (plek == -2 || (plek >= 0 && plek < vanaf))
                plek = zoekAscii(tekst, einde, vanaf);
            return plek;
        }
    };
    Sluiting ntSluiting;
    Sluiting linkSluiting;

    result.clear();
    result.reserve(text.size() + text.size() / 8);
    const QStringView tekst(text);
    const qsizetype lengte = tekst.size();
    qsizetype i = 0;
    while (i < lengte) {
        if (keepNtBlocks && staatOpAscii(tekst, i, ntBegin)) {
            const qsizetype einde = ntSluiting.zoekMetBegin(tekst, ntEinde, i + ntBegin.size());
            if (einde >= 0) {
                const qsizetype tot = einde + ntEinde.size();
                result.append(tekst.mid(i, tot - i));
                i = tot;
                continue;
            }
        }
        if (keepLinks && staatOpAscii(tekst, i, linkBegin)) {
            const qsizetype einde =
                linkSluiting.zoekMetBegin(tekst, linkEinde, i + linkBegin.size());
            if (einde >= 0) {
                const qsizetype tot = einde + linkEinde.size();
                result.append(tekst.mid(i, tot - i));
                i = tot;
                continue;
            }
        }
        const QChar c = tekst[i];
        switch (c.unicode()) {
        case u'\n': result.append(QLatin1StringView("<br />")); break;
        case u'\r': break;
        case u' ': result.append(spatie); break;
        case u'"': result.append(QLatin1StringView("&quot;")); break;
        case u'&': result.append(QLatin1StringView("&amp;")); break;
        case u'<': result.append(QLatin1StringView("&lt;")); break;
        case u'>': result.append(QLatin1StringView("&gt;")); break;
        case 0x00A9: result.append(QLatin1StringView("&copy;")); break;
        default: result.append(c); break;
        }
        ++i;
    }
    return result;
}

// ---- Links

QStringList FindLinks(const QString& text)
{
    if (!MarkUrl.load(std::memory_order_relaxed))
        return {};
    if (text.size() < 8)
        return {};
    const QString klein = asciiKleineLetters(text);
    if (!klein.contains(QLatin1StringView("www.")) && !klein.contains(QLatin1StringView("http"))
        && !klein.contains(QLatin1StringView("file:///")))
        return {};

    // A compiled expression is not meant to be shared between threads; each keeps one.
    thread_local const QRegularExpression expressie(
        QStringLiteral("(") + QStringLiteral("(([hH][tT][tT][pP][sS]?://){0,1}([wW]){3}[.])")
        + QStringLiteral("|") + QStringLiteral("([hH][tT][tT][pP][sS]?://)")
        // A file link names a drive ("file:///C:/...") or starts at this system's root.
        + QStringLiteral("|") + QStringLiteral("(file:///([a-zA-Z]:/)?[a-z0-9A-Z_/]*)")
        + QStringLiteral(")") + QStringLiteral("[-a-z0-9A-Z._]*([.]([a-zA-Z0-9]){2,9}){1,4}")
        + QStringLiteral("((/[-a-zA-Z0-9._#~:%+,]*)*)")
        + QStringLiteral("([?][-a-zA-Z0-9=#_&:%+,.;/]*)*"));

    // The matcher refuses texts with a lone surrogate half; such a character can never be
    // part of a link, so it is replaced in the copy that is searched.
    QString onderwerp = text;
    if (!text.isValidUtf16()) {
        for (qsizetype i = 0; i < onderwerp.size(); ++i) {
            const QChar c = onderwerp[i];
            if (c.isHighSurrogate() && i + 1 < onderwerp.size() && onderwerp[i + 1].isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                onderwerp[i] = QChar::ReplacementCharacter;
        }
    }

    QStringList links;
    QRegularExpressionMatchIterator treffers = expressie.globalMatch(onderwerp);
    while (treffers.hasNext())
        links.append(treffers.next().captured(0));
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    return links;
}

QList<int> FindAll(const QString& text, const QString& part)
{
    QList<int> plekken;
    if (part.isEmpty())
        return plekken;
    qsizetype vanaf = 0;
    for (qsizetype plek = text.indexOf(part, vanaf, Qt::CaseSensitive); plek >= 0;
         plek = text.indexOf(part, vanaf, Qt::CaseSensitive)) {
        plekken.append(int(plek + 1));
        vanaf = plek + part.size();
    }
    return plekken;
}

void MarkLinks(QString& text)
{
    QStringList links = FindLinks(text);
    // A link that is also a piece of a longer one (a host with and without its path)
    // would otherwise be marked inside the longer one and cut it.
    std::stable_sort(links.begin(), links.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });

    for (const QString& link : std::as_const(links)) {
        // The first occurrence counts, unless it belongs to HTML written by hand; one that
        // lies inside a marked block means the link is marked already.
        qsizetype plek = text.indexOf(link, 0, Qt::CaseSensitive);
        bool gemarkeerd = false;
        while (plek >= 0) {
            if (binnenBlok(text, plek)) {
                gemarkeerd = true;
                break;
            }
            if (!binnenHandgeschrevenHtml(text, plek))
                break;
            plek = text.indexOf(link, plek + 1, Qt::CaseSensitive);
        }
        if (plek < 0 || gemarkeerd)
            continue;

        // A link that the text already carries as an anchor or picture written by hand.
        const QString zonderSpaties = asciiKleineLetters(QString(text).remove(u' '));
        const QString kleineLink = asciiKleineLetters(link);
        if (zonderSpaties.contains(QStringLiteral("<ahref=\"") + kleineLink)
            || zonderSpaties.contains(QStringLiteral("<imgsrc=\"") + kleineLink))
            continue;

        const bool eigenDoel = staatOpAscii(link, 0, QLatin1StringView("http"))
                               || link.startsWith(QLatin1StringView("file:///"));
        const QString doel = eigenDoel ? link : QStringLiteral("http://") + link;
        // A query may hold "&", which HTML reads as the start of an entity.
        auto alsHtml = [](QString s) { return s.replace(u'&', QStringLiteral("&amp;")); };
        const QString blok = QStringLiteral("<nt><a href=\"") + alsHtml(doel)
                             + QStringLiteral("\">") + alsHtml(link) + QStringLiteral("</a></nt>");
        text.replace(plek, link.size(), blok);
    }
}

QString Initials(const QString& naam)
{
    QString resultaat;
    QString woord;
    const auto sluitWoord = [&]() {
        QStringList delen;
        for (const QString& deel : woord.split(u'-', Qt::SkipEmptyParts))
            delen.append(deel.left(1));
        if (!delen.isEmpty())
            resultaat += delen.join(u'-') + u'.';
        woord.clear();
    };
    for (const QChar teken : naam) {
        switch (teken.unicode()) {
        case u' ': case u'.': case u'/': case u';': case u'(': case u')': case u',': case 0x00A0:
            sluitWoord();
            break;
        default:
            woord += teken;
        }
    }
    sluitWoord();
    return resultaat;
}

} // namespace Nsstringtool
