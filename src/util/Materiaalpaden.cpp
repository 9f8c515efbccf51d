/*
 * Expands stored material paths and decides whether a path stays inside a folder.
 * ExpandMaterialPath works in two steps, first the marked passages and then the placeholders, and
 * MaterialFilePath adds the change of separators. MateriaalBestand does no expansion: it joins a
 * name to the folder and lets LigtInMap accept or refuse the result. Paths are compared as text,
 * without a look at the disk.
 */
#include "util/Materiaalpaden.h"

#include <QDir>
#include <QStringView>

using namespace Qt::StringLiterals;

namespace {

// Counts the nesting depth and copies only at depth 0, so "a[*b[*c*]d*]e" gives "ae". An opening
// mark that is never closed drops the rest of the text.
QString zonderGemarkeerdeDelen(const QString& pad)
{
    QString uit;
    uit.reserve(pad.size());
    int diepte = 0;
    qsizetype i = 0;
    while (i < pad.size()) {
        const QChar c = pad[i];
        const bool heeftVolgende = i + 1 < pad.size();
        if (heeftVolgende && c == u'[' && pad[i + 1] == u'*') {
            ++diepte;
            i += 2;
        } else if (heeftVolgende && c == u'*' && pad[i + 1] == u']') {
            // A closing mark without an opening one is dropped but must not take the depth below
            // zero, or the text after it would be lost.
            if (diepte > 0)
                --diepte;
            i += 2;
        } else {
            if (diepte == 0)
                uit += c;
            ++i;
        }
    }
    return uit;
}

QString zonderMarkeringen(QString pad)
{
    // One mark at a time from the front: removing one can join the characters
    // around it into a new mark, which goes as well.
    for (;;) {
        // "[[**]" first loses the inner "[*" and becomes "[*]", which then loses its new "[*" and
        // leaves "]". Closing marks are removed only once no opening mark is left.
        qsizetype p = pad.indexOf(u"[*");
        if (p < 0)
            p = pad.indexOf(u"*]");
        if (p < 0)
            return pad;
        pad.remove(p, 2);
    }
}

QString vervangPlaatshouders(const QString& tekst, bool leeg, const MateriaalMappen& mappen)
{
    // Index k ties this list to mapVan, so both must keep the same order. No placeholder is the
    // beginning of another, so the order of testing does not affect the match.
    const std::array<QStringView, 5> plaatshouders{
        u"$MATERIAAL", u"$AliasKestrum1map", u"$AliasKestrum2map", u"$AliasKestrum3map", u"$AliasKestrum4map",
    };
    const std::array<const QString*, 5> mapVan{
        &mappen.materiaal, &mappen.alias[0], &mappen.alias[1], &mappen.alias[2], &mappen.alias[3],
    };

    // One pass over the stored text: an inserted folder is never searched again, so a
    // folder that holds a placeholder (its own included) stays as it is.
    QString uit;
    uit.reserve(tekst.size());
    const QStringView bron(tekst);
    qsizetype i = 0;
    while (i < bron.size()) {
        if (bron[i] == u'$') {
            bool vervangen = false;
            for (std::size_t k = 0; k < plaatshouders.size(); ++k) {
                // The match is case-sensitive and needs no separator after it. With "/m" as the
                // folder, "$MATERIAAL\a.jpg" gives "/m\a.jpg"; a "$" that starts no placeholder is
                // copied as text.
                if (bron.sliced(i).startsWith(plaatshouders[k])) {
                    if (!leeg)
                        uit += *mapVan[k];
                    i += plaatshouders[k].size();
                    vervangen = true;
                    break;
                }
            }
            if (vervangen)
                continue;
        }
        uit += bron[i];
        ++i;
    }
    return uit;
}

}

// Marks are "[*" and "*]", placeholders begin with '$'; a '*' alone is text.
bool HeeftMarkeringOfPlaatshouder(const QString& tekst)
{
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (c == u'$')
            return true;
        if (i + 1 < tekst.size() && ((c == u'[' && tekst[i + 1] == u'*') || (c == u'*' && tekst[i + 1] == u']')))
            return true;
    }
    return false;
}

QString ExpandMaterialPath(const QString& pad, int markeerModus, bool plaatshoudersLeeg, const MateriaalMappen& mappen)
{
    if (pad.isEmpty())
        return {};
    // A text with no mark and no placeholder comes back as it is, without a copy.
    if (markeerModus >= 0 && markeerModus <= 2 && !HeeftMarkeringOfPlaatshouder(pad))
        return pad;

    QString werk;
    switch (markeerModus) {
    case 0: werk = zonderGemarkeerdeDelen(pad); break;
    case 1: werk = zonderMarkeringen(pad); break;
    case 2: werk = pad; break;
    default: return {};
    }
    return vervangPlaatshouders(werk, plaatshoudersLeeg, mappen);
}

QString MaterialFilePath(const QString& pad, const MateriaalMappen& mappen)
{
    QString uit = ExpandMaterialPath(pad, 2, false, mappen);
    // Done after the expansion, so that backslashes inside an inserted folder are turned as well.
    uit.replace(u'\\', u'/');
    return uit;
}

int MaterialTypeOfExtension(const QString& extensie)
{
    const QString e = extensie.toLower();
    for (const char16_t* beeld : {u".bmp", u".gif", u".jpg", u".jpeg", u".png", u".tif"}) {
        if (e == QStringView(beeld))
            return 0;
    }
    if (e == u".avi" || e == u".mpe")
        return 2;
    if (e == u".wav")
        return 3;
    return 4;
}

namespace {

QString schoonPad(const QString& pad)
{
    QString uit = pad;
    // Must come before cleanPath, which then sees the parts of "a\..\b" as separate components.
    uit.replace(u'\\', u'/');
    return QDir::cleanPath(uit);
}

} // namespace

bool LigtInMap(const QString& map, const QString& pad)
{
    const QString m = schoonPad(map);
    const QString p = schoonPad(pad);
    if (m.isEmpty() || p.isEmpty())
        return false;
    // The closing "/" keeps the test on whole components: "/a/foto" does not contain "/a/foto2/x".
    // The root already ends in one and gets no second.
    const QString voorvoegsel = m.endsWith(u'/') ? m : m + u'/';
    return p.size() > voorvoegsel.size() && p.startsWith(voorvoegsel);
}

QString MateriaalBestand(const QString& materiaalmap, const QString& opgeslagen)
{
    if (materiaalmap.isEmpty() || opgeslagen.isEmpty())
        return QString();
    QString naam = opgeslagen;
    naam.replace(u'\\', u'/');
    // An absolute name is refused before the join, because the join would otherwise place it
    // inside the folder and the test below would accept it.
    if (naam.startsWith(u'/') || (naam.size() >= 2 && naam[1] == u':'))
        return QString();
    QString map = materiaalmap;
    map.replace(u'\\', u'/');
    // A lone "/" is kept, since the root would otherwise become an empty folder.
    while (map.size() > 1 && map.endsWith(u'/'))
        map.chop(1);
    const QString pad = map == u"/"_s ? map + naam : map + u'/' + naam;
    // With the folder "/m", "../x" resolves to "/x" and is refused, while "a/../b.jpg" resolves to
    // "/m/b.jpg" and is accepted.
    if (!LigtInMap(map, pad))
        return QString();
    return QDir::cleanPath(pad);
}
