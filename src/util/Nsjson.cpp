#include "util/Nsjson.h"

#include <algorithm>

namespace {

QString komma(bool metKomma)
{
    return metKomma ? QStringLiteral(",") : QString();
}

}

namespace Nsjson {

QString BeginObject()
{
    return QStringLiteral("{");
}

QString EndObject(bool metKomma)
{
    return QStringLiteral("}") + komma(metKomma);
}

QString BeginArray(const QString& sleutel)
{
    return u'"' + sleutel + QStringLiteral("\" : [");
}

QString EndArray(bool metKomma)
{
    return QStringLiteral("]") + komma(metKomma);
}

QString WriteString(const QString& sleutel, const QString& waarde, bool metKomma)
{
    // One allocation: requests of many members are written in bulk.
    const QString veilig = Escape(waarde);
    QString uit;
    uit.reserve(sleutel.size() + veilig.size() + 8);
    uit.append(u'"').append(sleutel).append(QLatin1StringView("\" : \"")).append(veilig).append(u'"');
    if (metKomma)
        uit.append(u',');
    return uit;
}

QString WriteNumber(const QString& sleutel, int32_t waarde, bool metKomma)
{
    return u'"' + sleutel + QStringLiteral("\" : ") + QString::number(waarde) + komma(metKomma);
}

QString Escape(const QString& tekst)
{
    // Most texts need no escape: they are handed back shared, without a copy.
    const bool schoon = std::none_of(tekst.cbegin(), tekst.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || u == u'"' || u == u'\\';
    });
    if (schoon)
        return tekst;
    QString uit;
    uit.reserve(tekst.size());
    for (const QChar c : tekst) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            uit += u'\\';
            uit += c;
        } else if (u == u'\n') {
            uit += QStringLiteral("\\n");
        } else if (u == u'\r') {
            uit += QStringLiteral("\\r");
        } else if (u == u'\t') {
            uit += QStringLiteral("\\t");
        } else if (u < 0x20) {
            // A raw control character is not allowed inside a JSON string.
            uit += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        } else {
            uit += c;
        }
    }
    return uit;
}

QString LanguageCode(int taalnummer)
{
    switch (taalnummer) {
    case 2: return QStringLiteral("EN");
    case 4: return QStringLiteral("FR");
    case 5: return QStringLiteral("DE");
    case 6: return QStringLiteral("DA");
    case 7: return QStringLiteral("NO");
    case 8: return QStringLiteral("ES");
    case 9: return QStringLiteral("PT");
    case 10: return QStringLiteral("IT");
    default: return QStringLiteral("NL");  // 3 is Dutch, and so is every unknown number
    }
}

}
