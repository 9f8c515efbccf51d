/*
 * Rebuilds cell markup as HTML and lays it out in a document. NaarRichText scans the text once
 * from left to right and hands each tag to vertaalTag, which writes a new tag from a fixed set of
 * names, so attributes it does not pick out never reach the result. ClsHtmlDocument passes that
 * result to setHtml; when Qt then needs a picture it calls loadResource, where AfbeeldingIndex
 * turns the source text back into a position in the caller's list.
 */
#include "platform/widgets/NsHtmlOpmaak.h"

#include <QRegularExpression>
#include <QTextOption>
#include <QUrl>

namespace {

// The attributes of a tag: name="value", name='value' or name=value.
QList<std::pair<QString, QString>> attributen(QStringView tag)
{
    // The value lands in group 2, 3 or 4 according to its quoting: size="12" fills group 2,
    // size='12' group 3 and size=12 group 4. Being static, the pattern is compiled once.
    static const QRegularExpression patroon(
        QStringLiteral(R"re(([A-Za-z-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    QList<std::pair<QString, QString>> lijst;
    auto treffers = patroon.globalMatch(tag);
    while (treffers.hasNext()) {
        const auto treffer = treffers.next();
        QString waarde = treffer.captured(2);
        // A group that took no part in the match is null, while an empty quoted value is empty but
        // not null; testing isEmpty would confuse the two.
        if (waarde.isNull())
            waarde = treffer.captured(3);
        if (waarde.isNull())
            waarde = treffer.captured(4);
        lijst.append(std::pair<QString, QString>(treffer.captured(1).toLower(), waarde));
    }
    return lijst;
}

QString cssWaarde(const QString& waarde)
{
    // Quotes, colons and semicolons fall out, so a value can neither end the style attribute nor
    // add a property of its own: "red;top:1" becomes "redtop1".
    QString schoon;
    for (const QChar teken : waarde) {
        if (teken.isLetterOrNumber() || teken == u'#' || teken == u' ' || teken == u'-' || teken == u'.')
            schoon.append(teken);
    }
    return schoon;
}

// An attribute value is markup already (its entities stay); only a quote could end it.
QString attribuutwaarde(QString waarde)
{
    return waarde.replace(u'"', QStringLiteral("&quot;"));
}

// The recognised attributes become one style list: color="#FF0000" size=12 gives <span
// style="color:#FF0000;font-size:12pt">. Without such attributes the span is still written, with
// an empty style, because vertaalTag turns the closing tag into </span> regardless.
QString fontTag(QStringView tag)
{
    QStringList stijl;
    for (const auto& [naam, waarde] : attributen(tag)) {
        if (naam == u"color")
            stijl << QStringLiteral("color:%1").arg(cssWaarde(waarde));
        else if (naam == u"bgcolor")
            stijl << QStringLiteral("background-color:%1").arg(cssWaarde(waarde));
        else if (naam == u"face")
            stijl << QStringLiteral("font-family:'%1'").arg(cssWaarde(waarde));
        else if (naam == u"size") {
            bool goed = false;
            const int punten = waarde.trimmed().toInt(&goed);
            // A size that is no whole number, or is zero or negative, is left out, so that text
            // keeps the size around it.
            if (goed && punten > 0)
                stijl << QStringLiteral("font-size:%1pt").arg(punten);
        }
    }
    return QStringLiteral("<span style=\"%1\">").arg(stijl.join(u';'));
}

QString tagNaam(QStringView tag, bool& sluit)
{
    // Position 0 holds the opening bracket, so the name starts at 1, or at 2 after a slash.
    qsizetype i = 1;
    sluit = i < tag.size() && tag[i] == u'/';
    if (sluit)
        ++i;
    const qsizetype begin = i;
    // Reading ends at the first character that is no letter or digit: "<br/>" gives "br" and
    // "</B>" gives "b" with sluit set.
    while (i < tag.size() && (tag[i].isLetterOrNumber()))
        ++i;
    return tag.sliced(begin, i - begin).toString().toLower();
}

QString vertaalTag(QStringView tag)
{
    bool sluit = false;
    const QString naam = tagNaam(tag, sluit);
    if (naam == u"font")
        return sluit ? QStringLiteral("</span>") : fontTag(tag);
    if (naam == u"blink")
        return {};
    if (naam == u"br")
        return QStringLiteral("<br>");
    // The tag is rebuilt from its name alone, which drops its attributes.
    if (naam == u"b" || naam == u"i" || naam == u"u" || naam == u"s" || naam == u"sub" || naam == u"sup")
        return sluit ? QStringLiteral("</%1>").arg(naam) : QStringLiteral("<%1>").arg(naam);
    if (naam == u"a") {
        if (sluit)
            return QStringLiteral("</a>");
        // The first href counts. An anchor without one is still opened, so that its closing tag
        // has a partner.
        for (const auto& [attribuut, waarde] : attributen(tag)) {
            if (attribuut == u"href")
                return QStringLiteral("<a href=\"%1\">").arg(attribuutwaarde(waarde));
        }
        return QStringLiteral("<a>");
    }
    // A picture without a src vanishes, as does a closing img tag, which falls through to the end.
    if (naam == u"img" && !sluit) {
        for (const auto& [attribuut, waarde] : attributen(tag)) {
            if (attribuut == u"src")
                return QStringLiteral("<img src=\"%1\" align=\"middle\">").arg(attribuutwaarde(waarde));
        }
        return {};
    }
    return {};
}

} // namespace

namespace NsHtmlOpmaak {

QString NaarRichText(const QString& opmaak)
{
    QString uit;
    uit.reserve(opmaak.size() + 32);
    qsizetype i = 0;
    const qsizetype n = opmaak.size();
    while (i < n) {
        const QChar teken = opmaak[i];
        if (teken == u'<') {
            const qsizetype eind = opmaak.indexOf(u'>', i + 1);
            // Only a bracket followed by a letter or slash, with a closing bracket further on,
            // starts a tag. In "3 < 5" it becomes &lt;, and so it does when no closing bracket
            // follows, since eind is then -1.
            if (eind > i + 1 && (opmaak[i + 1].isLetter() || opmaak[i + 1] == u'/')) {
                uit += vertaalTag(QStringView(opmaak).sliced(i, eind - i + 1));
                i = eind + 1;
                continue;
            }
            uit += QStringLiteral("&lt;");
        } else if (teken == u'>') {
            uit += QStringLiteral("&gt;");
        } else if (teken == u'\r') {
            // CR LF is taken as a pair, or it would give two breaks; a lone CR gives one.
            if (i + 1 < n && opmaak[i + 1] == u'\n')
                ++i;
            uit += QStringLiteral("<br>");
        } else if (teken == u'\n') {
            uit += QStringLiteral("<br>");
        } else {
            uit += teken;
        }
        ++i;
    }
    return uit;
}

// "idx:3" gives 3, in either case of the prefix. "idx:", "idx:x" and "idx:-2" give -1, as does a
// source without the prefix.
int AfbeeldingIndex(const QString& bron)
{
    if (!bron.startsWith(QStringLiteral("idx:"), Qt::CaseInsensitive))
        return -1;
    bool goed = false;
    const int index = QStringView(bron).sliced(4).trimmed().toInt(&goed);
    return goed && index >= 0 ? index : -1;
}

} // namespace NsHtmlOpmaak

ClsHtmlDocument::ClsHtmlDocument(const QList<QPixmap>* afbeeldingen, QObject* ouder)
    : QTextDocument(ouder), m_afbeeldingen(afbeeldingen)
{
    QTextOption optie = defaultTextOption();
    optie.setWrapMode(QTextOption::NoWrap);
    setDefaultTextOption(optie);
    setDocumentMargin(2);
}

void ClsHtmlDocument::zetOpmaak(const QString& opmaak, const QFont& lettertype)
{
    // The font belongs to the document, so a span changes only the properties it names and the
    // rest of the text follows lettertype.
    setDefaultFont(lettertype);
    setHtml(NsHtmlOpmaak::NaarRichText(opmaak));
}

QVariant ClsHtmlDocument::loadResource(int soort, const QUrl& naam)
{
    if (soort == QTextDocument::ImageResource) {
        const int index = NsHtmlOpmaak::AfbeeldingIndex(naam.toString());
        if (index >= 0) {
            // A missing list is handled like a list that is too short.
            if (m_afbeeldingen != nullptr && index < m_afbeeldingen->size())
                return m_afbeeldingen->at(index);
            QPixmap leeg(1, 1);   // an index beyond the list draws nothing
            leeg.fill(Qt::transparent);
            return leeg;
        }
        return {};              // only the image list: no files, no network
    }
    return QTextDocument::loadResource(soort, naam);
}
