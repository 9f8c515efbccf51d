// The output filters that follow a value ("_NAME._UPPE._SPAC"), the escaping of values for
// the output format, and the marking of links in note texts for HTML.

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/SjabloonFilters.h"
#include "templates/SjabloonWaarden.h"
#include "util/HtmlTekstconversies.h"
#include "util/NsGetal.h"
#include "util/Nsstringtool.h"

#include <algorithm>
#include <optional>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Reshapes the text of a token by the filters written behind it and then escapes it for the mode
// of the output file. PasFilterToe reads the filters from the source one by one, each working on
// the result of the one before, and hands the text to SchrijfUitvoerTekst when escape is set. Both
// change the text in place. NotitieVoorHtml stands apart and marks links in note tokens. These
// numbers are compared with the token ids that m_tokens returns, by isFilter as well as by the
// switch in PasFilterToe.
enum : int32_t {
    Quot = 186,
    Uppe = 187,
    Abbr = 188,
    Subs = 189,
    Roma = 190,
    Lowe = 191,
    Spac = 192,
    Fill = 193,
    Path = 194,
    Ascechil = 237,
    Ascefath = 238,
    Ascemoth = 239,
    Pos = 623,
    Len = 624,
};

// A padded width beyond this is not made: a template cannot make the run claim gigabytes.
constexpr int32_t MaximaleBreedte = 100000;

// Tests two unbroken ranges, 186 to 194 and 237 to 239, and two single ids. An id left out here
// never reaches the switch in PasFilterToe: its full stop is put back as text.
bool isFilter(int32_t id)
{
    return (id >= Quot && id <= Path) || (id >= Ascechil && id <= Ascemoth) || id == Pos || id == Len;
}

// Case per character, so that the length stays ("ß" stays "ß").
QString perTeken(const QString& tekst, bool hoofdletters)
{
    QString uit;
    uit.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        // A character outside the basic plane takes two QChars, and neither half has a case of its
        // own, so the pair is joined, converted and written as one.
        if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, tekst[i + 1]);
            const char32_t nieuw = hoofdletters ? QChar::toUpper(code) : QChar::toLower(code);
            uit += QString::fromUcs4(&nieuw, 1);
            ++i;
        } else {
            uit += hoofdletters ? c.toUpper() : c.toLower();
        }
    }
    return uit;
}

// Turns a"b\c into a\"b\\c. Backslashes are doubled too, or one already in the text would read as
// the escape of what follows it.
QString escapeAanhalingstekens(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    for (const QChar c : tekst) {
        if (c == u'"' || c == u'\\')
            uit += u'\\';
        uit += c;
    }
    return uit;
}

bool staatOp(const QString& tekst, qsizetype i, QStringView merk)
{
    return QStringView(tekst).mid(i, merk.size()).compare(merk, Qt::CaseInsensitive) == 0;
}

// The note and source tokens whose links are marked for HTML.
// Asked of every value, so a switch rather than a search.
constexpr bool isNotitieToken(int32_t id)
{
    switch (id) {
    case 1: case 8: case 16: case 34: case 69: case 70: case 71: case 72: case 74: case 115: case 133: case 143:
    case 144: case 263: case 273: case 276: case 280: return true;
    default: return false;
    }
}

}

void ClsSjabloonParser::PasFilterToe(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonPersoonData& persoon,
                                     const ClsSjabloonBlokContext& context, QString& tekst, bool escape)
{
    (void)uit;
    // Most values have no filter: the work buffer is made only when a full stop follows.
    std::optional<ClsSjabloonBestand> klad;
    // Each round takes one full stop and one filter. For _NAME._UPPE._SPAC the third round finds
    // no full stop, goes back to terug and ends the loop.
    for (;;) {
        const auto terug = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
        if (bron.LeesTeken() != u'.') {
            bron.NaarMarkeerpunt(terug);
            break;
        }
        if (!klad) {
            klad.emplace(nullptr, static_cast<QString*>(nullptr));
            klad->Open(false);
        }
        int32_t index = 0;
        const int32_t id = m_tokens.VolgendTokenZonderContext(bron, *klad, index);
        if (!isFilter(id)) {
            // A full stop that ends a sentence stays text.
            bron.NaarMarkeerpunt(terug);
            break;
        }
        ClsSjabloonParameters lijst;
        // Arguments are read before the switch, so they are gone from the source even when the
        // filter leaves the text unchanged.
        if (id == Subs || id == Fill || id == Pos)
            LeesExpressie(bron, lijst, &persoon, context);
        switch (id) {
        case Quot: tekst = escapeAanhalingstekens(tekst); break;
        case Uppe: tekst = perTeken(tekst, true); break;
        case Lowe: tekst = perTeken(tekst, false); break;
        case Abbr: tekst = MaakInitialen(tekst); break;
        case Spac: tekst = NormaliseerSpaties(tekst); break;
        case Path: tekst = MaakPadnaam(tekst); break;
        case Ascechil: tekst = HalveerGetalTekst(tekst); break;
        case Ascefath: tekst = VerdubbelGetalTekst(tekst); break;
        case Ascemoth: tekst = VerdubbelGetalTekstPlusEen(tekst); break;
        // Counts UTF-16 units before escaping: a&b gives 3, and a character outside the basic
        // plane counts as 2.
        case Len: tekst = QString::number(tekst.size()); break;
        case Roma: {
            const int32_t n = NsGetal::LeesGeheelGetal(tekst);
            if (n != NsGetal::GeenGetal && n >= 1)
                tekst = RomeinsCijfer(n, 0, QString(), true, false);
            break;
        }
        case Pos:
            // Positions count from 1 and 0 means not found: looking for c in abc gives 2 + 1 = 3.
            tekst = QString::number(lijst.empty() ? 0 : tekst.indexOf(lijst.front().Tekst) + 1);
            break;
        case Subs: {
            if (lijst.empty() || lijst.size() > 2)
                break;
            int32_t begin = 0;
            int32_t eind = 0;
            // NumeriekeOperand returns a message, and an empty one means success. With a single
            // argument eind stays 0 and the second call is skipped.
            if (!NumeriekeOperand(lijst, 0, begin).isEmpty()
                || (lijst.size() == 2 && !NumeriekeOperand(lijst, 1, eind).isEmpty())) {
                Melding(u"Dialoogaanroep (SUBS) met onjuiste of geen parameters"_s, 1, bron, context);
                break;
            }
            tekst = DeelVanTekst(tekst, begin, eind);
            break;
        }
        case Fill: {
            if (lijst.size() != 2)
                break;
            const ClsSjabloonParameter& p0 = lijst[0];
            const ClsSjabloonParameter& p1 = lijst[1];
            // The order of the arguments chooses the side: a number before a string leads to
            // PadRightToWidth, a string before a number to PadLeftToWidth. Two of one kind are
            // reported.
            const bool links = p0.Soort == ClsSjabloonParameter::SoortGetal && p1.Soort == ClsSjabloonParameter::SoortString;
            const bool rechts = p0.Soort == ClsSjabloonParameter::SoortString && p1.Soort == ClsSjabloonParameter::SoortGetal;
            if (!links && !rechts) {
                Melding(u"Onjuiste parameters in_FILL "_s, 1, bron, context);
                break;
            }
            const ClsSjabloonParameter& breedte = links ? p0 : p1;
            const QString& vul = links ? p1.Tekst : p0.Tekst;
            // Clamping must come before the cast, since a width of -1 would become 4294967295 as
            // unsigned. It becomes 0 here, and 250000 becomes 100000.
            const auto b = static_cast<unsigned>(std::clamp(breedte.Getal, 0, MaximaleBreedte));
            const QChar teken = vul.isEmpty() ? QChar(u' ') : vul.front();
            tekst = links ? Nsstringtool::PadRightToWidth(tekst, teken, b) : Nsstringtool::PadLeftToWidth(tekst, teken, b);
            break;
        }
        default: break;
        }
    }
    // Escaping comes after the last filter, so that the filters see plain characters and not
    // entities.
    if (escape)
        SchrijfUitvoerTekst(tekst, UitvoerbestandModus);
}

namespace {

enum class Uitvoersoort { Anders, Xml, Html, Rtf };

// The output format a file mode names, by its upper-case text. Every value passes here, so an
// ASCII mode is compared without making that text; a character beyond ASCII may upper-case to
// an ASCII letter, so such a mode is upper-cased as it is.
Uitvoersoort uitvoersoort(const QString& modus)
{
    char16_t hoofd[4] = {};
    const qsizetype n = modus.size();
    // Runs over the whole mode although only four characters are kept, because a character beyond
    // ASCII may come later.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = modus[i].unicode();
        if (c >= 0x80) {
            const QString m = modus.toUpper();
            if (m == u"XML"_s)
                return Uitvoersoort::Xml;
            if (m == u"HTML"_s || m == u"HTM"_s)
                return Uitvoersoort::Html;
            return m == u"RTF"_s ? Uitvoersoort::Rtf : Uitvoersoort::Anders;
        }
        if (i < 4)
            hoofd[i] = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    }
    // Must come before the view is made: hoofd has four places, and a longer n would let the view
    // run past them.
    if (n > 4)
        return Uitvoersoort::Anders;
    const QStringView m(hoofd, n);
    if (m == u"XML")
        return Uitvoersoort::Xml;
    if (m == u"HTML" || m == u"HTM")
        return Uitvoersoort::Html;
    return m == u"RTF" ? Uitvoersoort::Rtf : Uitvoersoort::Anders;
}

}

// Run this once per value: a second pass would escape the & of an entity again. A mode other than
// XML, HTML or RTF leaves the text untouched. In HTML and RTF the part between the two NT marks is
// copied as it stands and the marks are dropped; in XML the marks go too, but that part is
// converted with the rest.
void ClsSjabloonParser::SchrijfUitvoerTekst(QString& tekst, const QString& modus)
{
    const Uitvoersoort soort = uitvoersoort(modus);
    if (soort == Uitvoersoort::Xml) {
        QString t = tekst;
        t.remove(u"<NT>"_s, Qt::CaseInsensitive);
        t.remove(u"</NT>"_s, Qt::CaseInsensitive);
        tekst = HtmlNumericEntities(t);
        return;
    }
    const bool html = soort == Uitvoersoort::Html;
    if (!html && soort != Uitvoersoort::Rtf)
        return;
    QString uit;
    uit.reserve(tekst.size() + tekst.size() / 8);
    bool letterlijk = false;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (letterlijk) {
            if (c == u'<' && staatOp(tekst, i, u"</NT>")) {
                letterlijk = false;
                // With the ++i of the loop this passes the five characters of the closing mark. If
                // that mark is missing, the rest of the text is copied literally.
                i += 4;
            } else {
                uit += c;
            }
            continue;
        }
        if (c == u'<' && staatOp(tekst, i, u"<NT>")) {
            letterlijk = true;
            i += 3;
            continue;
        }
        // Dropped so that a CR LF pair gives one line break. Inside a literal part the CR is kept.
        if (c == u'\r')
            continue;
        if (!html) {
            uit += c == u'\n' ? u"\\par\n"_s : QString(c);
            continue;
        }
        if (c == u' ')
            uit += c;
        else if (c == u'\n')
            uit += u"<br />"_s;
        else if (c == u'&')
            uit += u"&amp;"_s;
        else if (c.isLetterOrNumber())
            uit += c;   // letters and digits have no entity; most of a text is spared a look-up
        else
            uit += HtmlEntityOfChar(c);
    }
    tekst = uit;
}

void ClsSjabloonParser::NotitieVoorHtml(int32_t id, QString& tekst, const QString& modus)
{
    if (!isNotitieToken(id))
        return;
    if (uitvoersoort(modus) == Uitvoersoort::Html)
        Nsstringtool::MarkLinks(tekst);
}
