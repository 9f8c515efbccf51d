/*
 * Turns a clicked or loading URL into a decision that the caller carries out; nothing is opened or
 * changed here. The URL is first made into text in which the command markers can be found, then
 * tested in a fixed order: jump, file commands, web address, local file, blank page, and whatever
 * is left is refused. The writer and the reader of two-path commands form a pair: the encoding
 * used by one must be undone exactly by the other.
 */
#include "reports/Voorbeeldlinks.h"

#include "reports/Nsrapportmap.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace Voorbeeldlinks {

namespace {

// The markers are matched against the result of linktekst, which restores the brackets, so they
// are found whether or not the URL had encoded them.
const QString Jump = u"[JUMP]"_s;
const QString Vergelijk = u"[BCompare]"_s;
const QString Overschrijf = u"[Overwrite]"_s;

// The URL as text with its brackets readable and everything else still encoded, so that
// the one blank between two paths stays told apart from their own characters.
QString linktekst(const QUrl& url)
{
    QString tekst = url.toString(QUrl::FullyEncoded);
    tekst.replace(u"%5B"_s, u"["_s, Qt::CaseInsensitive);
    tekst.replace(u"%5D"_s, u"]"_s, Qt::CaseInsensitive);
    return tekst;
}

bool isStationsletter(const QString& tekst, int i)
{
    // Any character before a colon counts, not just a letter.
    return i + 1 < tekst.size() && tekst[i + 1] == u':';
}

// The older form: a path begins at a character followed by ":" and runs up to the
// character before the next such one; it is trimmed when another path follows.
QString eersteStationspad(const QString& tekst, int vanaf)
{
    QString pad;
    bool begonnen = false;
    for (int i = vanaf; i < tekst.size(); ++i) {
        if (isStationsletter(tekst, i)) {
            if (begonnen) {
                // Drops the separator just before the next path. In "c:\a d:\b" the text gathered
                // at the d is "c:\a " and becomes "c:\a".
                pad.chop(1);
                return pad.trimmed();
            }
            begonnen = true;
        }
        if (begonnen)
            pad += tekst[i];
    }
    return pad;
}

QString decodeer(const QString& tekst)
{
    return QUrl::fromPercentEncoding(tekst.toUtf8());
}

bool binnenMap(const QString& pad, const QString& map)
{
    return !map.isEmpty() && Nsrapportmap::LigtStriktBinnen(pad, map);
}

Besluit weiger(const QString& reden)
{
    // A fresh result, so that paths already read before the refusal do not travel along with it.
    Besluit besluit;
    besluit.actie = Actie::Weigeren;
    besluit.reden = reden;
    return besluit;
}

} // namespace

int32_t LeesPersoonnummer(const QString& tekst)
{
    int i = 0;
    while (i < tekst.size() && (tekst[i] == u' ' || tekst[i] == u'\t' || tekst[i] == u'\r' || tekst[i] == u'\n'))
        ++i;
    bool negatief = false;
    if (i < tekst.size() && (tekst[i] == u'+' || tekst[i] == u'-')) {
        negatief = tekst[i] == u'-';
        ++i;
    }
    int64_t waarde = 0;
    for (; i < tekst.size() && tekst[i] >= u'0' && tekst[i] <= u'9'; ++i) {
        waarde = waarde * 10 + (tekst[i].unicode() - u'0');
        // Tested after each digit, so the sum stays far below the 64-bit limit. 2147483647 is
        // accepted; 2147483648 gives 0, also with a minus sign.
        if (waarde > INT32_MAX)
            return 0;   // no such person; never wraps into another one
    }
    return int32_t(negatief ? -waarde : waarde);
}

bool LeesTweePaden(const QString& argument, QString& pad1, QString& pad2)
{
    pad1.clear();
    pad2.clear();
    const QString eenmaal = decodeer(argument);
    // After one decoding a twice-encoded "c:" still reads "c%3A", so only the older form shows a
    // colon in second place here.
    if (isStationsletter(eenmaal, 0)) {
        pad1 = eersteStationspad(eenmaal, 0);
        // The first path is trimmed, so its length never lies beyond the start of the second; the
        // search skips the blanks left between them. With a single path nothing remains and the
        // result is false.
        pad2 = eersteStationspad(eenmaal, int(pad1.size()));
        return !pad1.isEmpty() && !pad2.isEmpty();
    }
    int scheiding = argument.indexOf(u' ');
    int lengte = 1;
    // The separating blank may arrive as itself or as "%20", and the earlier of the two counts. A
    // blank inside a path was encoded twice to "%2520", which does not contain "%20", so it cannot
    // be taken for the separator.
    const int gecodeerd = argument.indexOf(u"%20"_s);
    if (gecodeerd >= 0 && (scheiding < 0 || gecodeerd < scheiding)) {
        scheiding = gecodeerd;
        lengte = 3;
    }
    if (scheiding < 0)
        return false;
    // Undoes both encodings: "a%2520b" becomes "a%20b" and then "a b".
    pad1 = decodeer(decodeer(argument.left(scheiding)));
    pad2 = decodeer(decodeer(argument.mid(scheiding + lengte)));
    return !pad1.isEmpty() && !pad2.isEmpty();
}

QString VoorbeeldPadlink(const QString& voorvoegsel, const QString& pad1, const QString& pad2)
{
    const auto codeer = [](const QString& pad) {
        // The second pass encodes the percent signs of the first: "a b" becomes "a%20b" and then
        // "a%2520b".
        return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(pad))));
    };
    return voorvoegsel + codeer(pad1) + u' ' + codeer(pad2);
}

bool IsOnlinedienst(const QUrl& url)
{
    // Lower case makes the comparison independent of spelling. The leading dot in the endings
    // below admits subdomains but not a longer name that merely ends in the same letters.
    const QString host = url.host(QUrl::FullyDecoded).toLower();
    return (url.scheme() == u"https"_s || url.scheme() == u"http"_s) &&
           (host == u"myheritage.com"_s || host.endsWith(u".myheritage.com"_s) || host == u"myheritage.nl"_s ||
            host.endsWith(u".myheritage.nl"_s));
}

Besluit Beoordeel(const QUrl& url, const QUrl& pagina, const QString& eersteMap, const QString& uitvoermap,
                  bool hoofdframe)
{
    const QString tekst = linktekst(url);
    Besluit besluit;

    // A jump is tested first, so a link that also holds a file command is still a jump. Its result
    // carries only a number, 0 when none can be read.
    const int sprong = tekst.indexOf(Jump);
    if (sprong >= 0) {
        besluit.actie = Actie::NaarPersoon;
        besluit.persoon = LeesPersoonnummer(decodeer(tekst.mid(sprong + Jump.size())));
        return besluit;
    }

    for (const auto& [voorvoegsel, actie] :
         {std::pair{Vergelijk, Actie::Vergelijken}, std::pair{Overschrijf, Actie::Overschrijven}}) {
        const int begin = tekst.indexOf(voorvoegsel);
        if (begin < 0)
            continue;
        if (!pagina.isLocalFile() || !binnenMap(pagina.toLocalFile(), uitvoermap))
            return weiger(u"opdracht van een pagina buiten de rapportuitvoer: "_s + tekst);
        if (!LeesTweePaden(tekst.mid(begin + voorvoegsel.size()), besluit.pad1, besluit.pad2))
            return weiger(u"opdracht zonder twee paden: "_s + tekst);
        if (!binnenMap(besluit.pad1, uitvoermap) || !binnenMap(besluit.pad2, uitvoermap))
            return weiger(u"pad buiten de rapportuitvoer: "_s + besluit.pad1 + u", "_s + besluit.pad2);
        // The containment check cleaned its own copies; cleaning here passes on the same form that
        // was checked, with ".." already resolved.
        besluit.pad1 = QDir::cleanPath(besluit.pad1);
        besluit.pad2 = QDir::cleanPath(besluit.pad2);
        besluit.actie = actie;
        return besluit;
    }

    const QString schema = url.scheme().toLower();
    if (schema == u"http"_s || schema == u"https"_s) {
        // Only the main frame may follow the online service inside the preview; in a frame it
        // falls through to the refusal below, like other web addresses.
        if (IsOnlinedienst(url) && hoofdframe) {
            besluit.actie = Actie::Volgen;
            return besluit;
        }
        // A remote page never loads into a frame of a local page.
        if (!hoofdframe)
            return weiger(u"extern adres in een frame: "_s + tekst);
        besluit.actie = Actie::OpenInBrowser;
        return besluit;
    }
    if (url.isLocalFile()) {
        const QString pad = url.toLocalFile();
        // Either folder will do, so a first page outside the report output can still lead to its
        // neighbours.
        if (binnenMap(pad, eersteMap) || binnenMap(pad, uitvoermap)) {
            besluit.actie = Actie::Volgen;
            return besluit;
        }
        return weiger(u"bestand buiten de getoonde mappen: "_s + pad);
    }
    if (url == QUrl(u"about:blank"_s)) {
        besluit.actie = Actie::Volgen;
        return besluit;
    }
    return weiger(u"adres niet toegestaan: "_s + tekst);
}

QString Bewaarfilter(const QString& extensie)
{
    const QString alles = u"Alle bestanden (*.*)|*.*"_s;
    if (extensie.isEmpty())
        return alles;
    const QString klein = extensie.toLower();
    if (klein == u"html"_s || klein == u"htm"_s || klein == u"shtml"_s || klein == u"shtm"_s)
        return u"HTML (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml"_s;
    // For "pdf" this gives "PDF (*.pdf )|*.pdf|Alle bestanden (*.*)|*.*".
    return extensie.toUpper() + u" (*."_s + klein + u" )|*."_s + klein + u'|' + alles;
}

} // namespace Voorbeeldlinks
