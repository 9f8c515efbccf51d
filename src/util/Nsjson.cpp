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
    uit.reserve(tekst.size() + 8);
    AppendEscaped(uit, tekst);
    return uit;
}

void AppendEscaped(QString& uit, QStringView tekst)
{
    static constexpr char Hex[] = "0123456789abcdef";
    const char16_t* p = tekst.utf16();
    const char16_t* const einde = p + tekst.size();
    while (p != einde) {
        // The clean run up to the next character to escape is copied in one go.
        const char16_t* schoon = p;
        while (p != einde && *p >= 0x20 && *p != u'"' && *p != u'\\')
            ++p;
        if (p != schoon)
            uit.append(QStringView(schoon, p - schoon));
        if (p == einde)
            break;
        const char16_t u = *p++;
        switch (u) {
        case u'"': uit.append(QLatin1StringView("\\\"")); break;
        case u'\\': uit.append(QLatin1StringView("\\\\")); break;
        case u'\n': uit.append(QLatin1StringView("\\n")); break;
        case u'\r': uit.append(QLatin1StringView("\\r")); break;
        case u'\t': uit.append(QLatin1StringView("\\t")); break;
        default: {
            // A raw control character is not allowed inside a JSON string.
            const char code[] = {'\\', 'u', '0', '0', Hex[u >> 4], Hex[u & 0xF]};
            uit.append(QLatin1StringView(code, 6));
            break;
        }
        }
    }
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
