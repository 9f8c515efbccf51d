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
    const qsizetype lengte = uit.size();
    uit.resize(lengte + 6 * tekst.size());
    char16_t* const begin = reinterpret_cast<char16_t*>(uit.data());
    uit.truncate(EscapeInto(begin + lengte, tekst) - begin);
}

char16_t* EscapeInto(char16_t* doel, QStringView tekst)
{
    static constexpr char16_t Hex[] = u"0123456789abcdef";
    const char16_t* p = tekst.utf16();
    const char16_t* const einde = p + tekst.size();
    while (p != einde) {
        const char16_t u = *p++;
        if (u >= 0x20 && u != u'"' && u != u'\\') {
            *doel++ = u;
            continue;
        }
        *doel++ = u'\\';
        switch (u) {
        case u'"': *doel++ = u'"'; break;
        case u'\\': *doel++ = u'\\'; break;
        case u'\n': *doel++ = u'n'; break;
        case u'\r': *doel++ = u'r'; break;
        case u'\t': *doel++ = u't'; break;
        default:
            // A raw control character is not allowed inside a JSON string.
            *doel++ = u'u';
            *doel++ = u'0';
            *doel++ = u'0';
            *doel++ = Hex[u >> 4];
            *doel++ = Hex[u & 0xF];
            break;
        }
    }
    return doel;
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
