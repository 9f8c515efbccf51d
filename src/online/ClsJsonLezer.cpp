#include "online/ClsJsonLezer.h"

#include <charconv>
#include <string>

namespace {

constexpr int MaximaleDiepte = 1024;

bool cijfer(char c)
{
    return c >= '0' && c <= '9';
}

int hexwaarde(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool vervolg(unsigned char c, unsigned char laag = 0x80, unsigned char hoog = 0xBF)
{
    return c >= laag && c <= hoog;
}

void voegUtf8Toe(QByteArray& uit, uint32_t code)
{
    if (code < 0x80) {
        uit.append(char(code));
    } else if (code < 0x800) {
        uit.append(char(0xC0 | (code >> 6)));
        uit.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        uit.append(char(0xE0 | (code >> 12)));
        uit.append(char(0x80 | ((code >> 6) & 0x3F)));
        uit.append(char(0x80 | (code & 0x3F)));
    } else {
        uit.append(char(0xF0 | (code >> 18)));
        uit.append(char(0x80 | ((code >> 12) & 0x3F)));
        uit.append(char(0x80 | ((code >> 6) & 0x3F)));
        uit.append(char(0x80 | (code & 0x3F)));
    }
}

char16_t eenvoudigeEscape(char c)
{
    switch (c) {
    case 'b': return u'\b';
    case 'f': return u'\f';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    default: return char16_t(c);   // '"', '\\' and '/'
    }
}

uint32_t hex4(const char* p)
{
    return uint32_t(hexwaarde(p[0]) << 12 | hexwaarde(p[1]) << 8 | hexwaarde(p[2]) << 4 | hexwaarde(p[3]));
}

} // namespace

ClsJsonLezer::ClsJsonLezer(QByteArrayView json)
    : m_begin(json.data()), m_p(json.data()), m_einde(json.data() + json.size())
{
    if (json.startsWith("\xEF\xBB\xBF"))
        m_p += 3;
}

void ClsJsonLezer::fout(const char* wat) const
{
    throw Fout(std::string(wat) + " op positie " + std::to_string(m_p - m_begin));
}

void ClsJsonLezer::blanco()
{
    while (m_p != m_einde && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
        ++m_p;
}

void ClsJsonLezer::verwacht(char c, const char* wat)
{
    if (teken() != c)
        fout(wat);
    ++m_p;
}

void ClsJsonLezer::diepte(int stap)
{
    m_diepte += stap;
    if (m_diepte > MaximaleDiepte)
        fout("te diep genest");
    if (stap > 0)
        m_kommaBits[m_diepte / 64] &= ~(uint64_t(1) << (m_diepte % 64));
}

ClsJsonLezer::Soort ClsJsonLezer::Volgende()
{
    const char c = teken();
    switch (c) {
    case '{': return Soort::Object;
    case '[': return Soort::Array;
    case '"': return Soort::Tekst;
    case 't': return Soort::Waar;
    case 'f': return Soort::Onwaar;
    case 'n': return Soort::Null;
    default: break;
    }
    if (c == '-' || cijfer(c))
        return Soort::Getal;
    fout(c == '\0' ? "onverwacht einde" : "geen waarde");
}

void ClsJsonLezer::BeginObject()
{
    verwacht('{', "geen object");
    diepte(1);
}

bool ClsJsonLezer::VolgendLid(QByteArrayView& sleutel)
{
    const char c = teken();
    if (c == '}') {
        ++m_p;
        diepte(-1);
        return false;
    }
    uint64_t& bits = m_kommaBits[m_diepte / 64];
    const uint64_t bit = uint64_t(1) << (m_diepte % 64);
    if ((bits & bit) != 0)
        verwacht(',', "komma of } verwacht");
    bits |= bit;
    if (teken() != '"')
        fout("naam van een lid verwacht");
    bool metEscapes = false;
    const QByteArrayView ruw = leesRuweTekst(metEscapes);
    if (metEscapes) {
        decodeer(ruw);
        sleutel = m_buffer;
    } else {
        sleutel = ruw;
    }
    verwacht(':', "dubbele punt verwacht");
    return true;
}

void ClsJsonLezer::BeginArray()
{
    verwacht('[', "geen lijst");
    diepte(1);
}

bool ClsJsonLezer::VolgendElement()
{
    const char c = teken();
    uint64_t& bits = m_kommaBits[m_diepte / 64];
    const uint64_t bit = uint64_t(1) << (m_diepte % 64);
    if (c == ']') {
        ++m_p;
        diepte(-1);
        return false;
    }
    // After a comma an element must follow: "[1,]" fails when the caller reads it.
    if ((bits & bit) != 0)
        verwacht(',', "komma of ] verwacht");
    bits |= bit;
    return true;
}

QByteArrayView ClsJsonLezer::leesRuweTekst(bool& metEscapes)
{
    ++m_p;   // the opening quotation mark
    const char* const begin = m_p;
    metEscapes = false;
    for (;;) {
        // ASCII without escapes goes by in one tight loop.
        while (m_p != m_einde && static_cast<unsigned char>(*m_p) >= 0x20 && *m_p != '"' && *m_p != '\\'
               && static_cast<unsigned char>(*m_p) < 0x80)
            ++m_p;
        if (m_p == m_einde)
            fout("tekst niet afgesloten");
        const auto c = static_cast<unsigned char>(*m_p);
        if (c == '"')
            break;
        if (c < 0x20)
            fout("stuurteken in een tekst");
        if (c == '\\') {
            metEscapes = true;
            if (m_einde - m_p < 2)
                fout("tekst niet afgesloten");
            const char e = m_p[1];
            if (e == 'u') {
                if (m_einde - m_p < 6 || hexwaarde(m_p[2]) < 0 || hexwaarde(m_p[3]) < 0 || hexwaarde(m_p[4]) < 0
                    || hexwaarde(m_p[5]) < 0)
                    fout("ongeldige escape");
                m_p += 6;
            } else if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
                m_p += 2;
            } else {
                fout("ongeldige escape");
            }
            continue;
        }
        // A multi-byte UTF-8 sequence: no overlong forms, no surrogates, nothing beyond U+10FFFF.
        const qsizetype rest = m_einde - m_p;
        const auto b = [&](qsizetype i) { return i < rest ? static_cast<unsigned char>(m_p[i]) : 0; };
        qsizetype lengte = 0;
        if (c >= 0xC2 && c <= 0xDF)
            lengte = vervolg(b(1)) ? 2 : 0;
        else if (c == 0xE0)
            lengte = vervolg(b(1), 0xA0) && vervolg(b(2)) ? 3 : 0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            lengte = vervolg(b(1)) && vervolg(b(2)) ? 3 : 0;
        else if (c == 0xED)
            lengte = vervolg(b(1), 0x80, 0x9F) && vervolg(b(2)) ? 3 : 0;
        else if (c == 0xF0)
            lengte = vervolg(b(1), 0x90) && vervolg(b(2)) && vervolg(b(3)) ? 4 : 0;
        else if (c >= 0xF1 && c <= 0xF3)
            lengte = vervolg(b(1)) && vervolg(b(2)) && vervolg(b(3)) ? 4 : 0;
        else if (c == 0xF4)
            lengte = vervolg(b(1), 0x80, 0x8F) && vervolg(b(2)) && vervolg(b(3)) ? 4 : 0;
        if (lengte == 0)
            fout("ongeldige UTF-8");
        m_p += lengte;
    }
    const QByteArrayView ruw(begin, m_p - begin);
    ++m_p;   // the closing quotation mark
    return ruw;
}

void ClsJsonLezer::decodeer(QByteArrayView ruw)
{
    m_buffer.clear();
    const char* p = ruw.data();
    const char* const einde = p + ruw.size();
    while (p != einde) {
        if (*p != '\\') {
            m_buffer.append(*p++);
            continue;
        }
        if (p[1] != 'u') {
            m_buffer.append(char(eenvoudigeEscape(p[1])));
            p += 2;
            continue;
        }
        uint32_t code = hex4(p + 2);
        p += 6;
        if (code >= 0xD800 && code <= 0xDBFF && einde - p >= 6 && p[0] == '\\' && p[1] == 'u') {
            const uint32_t laag = hex4(p + 2);
            if (laag >= 0xDC00 && laag <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (laag - 0xDC00);
                p += 6;
            }
        }
        voegUtf8Toe(m_buffer, code);
    }
}

QString ClsJsonLezer::LeesTekst()
{
    if (teken() != '"')
        fout("geen tekst");
    bool metEscapes = false;
    const QByteArrayView ruw = leesRuweTekst(metEscapes);
    if (!metEscapes)
        return QString::fromUtf8(ruw);
    // Escapes straight into UTF-16, so that a lone surrogate stays as the sender wrote it.
    QString uit;
    uit.reserve(ruw.size());
    const char* p = ruw.data();
    const char* const einde = p + ruw.size();
    while (p != einde) {
        const char* run = p;
        while (p != einde && *p != '\\')
            ++p;
        if (p != run)
            uit.append(QString::fromUtf8(run, p - run));
        if (p == einde)
            break;
        if (p[1] == 'u') {
            uit.append(QChar(char16_t(hex4(p + 2))));
            p += 6;
        } else {
            uit.append(QChar(eenvoudigeEscape(p[1])));
            p += 2;
        }
    }
    return uit;
}

QByteArrayView ClsJsonLezer::LeesTekstBytes()
{
    if (teken() != '"')
        fout("geen tekst");
    bool metEscapes = false;
    const QByteArrayView ruw = leesRuweTekst(metEscapes);
    if (!metEscapes)
        return ruw;
    decodeer(ruw);
    return m_buffer;
}

double ClsJsonLezer::LeesGetal()
{
    blanco();
    const char* const begin = m_p;
    if (m_p != m_einde && *m_p == '-')
        ++m_p;
    if (m_p == m_einde || !cijfer(*m_p))
        fout("ongeldig getal");
    if (*m_p == '0')
        ++m_p;
    else
        while (m_p != m_einde && cijfer(*m_p))
            ++m_p;
    bool geheel = true;
    if (m_p != m_einde && *m_p == '.') {
        ++m_p;
        if (m_p == m_einde || !cijfer(*m_p))
            fout("ongeldig getal");
        while (m_p != m_einde && cijfer(*m_p))
            ++m_p;
        geheel = false;
    }
    if (m_p != m_einde && (*m_p == 'e' || *m_p == 'E')) {
        ++m_p;
        if (m_p != m_einde && (*m_p == '+' || *m_p == '-'))
            ++m_p;
        if (m_p == m_einde || !cijfer(*m_p))
            fout("ongeldig getal");
        while (m_p != m_einde && cijfer(*m_p))
            ++m_p;
        geheel = false;
    }
    const bool negatief = *begin == '-';
    if (geheel && m_p - begin - (negatief ? 1 : 0) <= 18) {
        int64_t waarde = 0;
        for (const char* q = begin + (negatief ? 1 : 0); q != m_p; ++q)
            waarde = waarde * 10 + (*q - '0');
        return double(negatief ? -waarde : waarde);
    }
    double waarde = 0;
    const auto [einde, fouttype] = std::from_chars(begin, m_p, waarde);
    if (fouttype != std::errc() || einde != m_p)
        fout("getal buiten bereik");
    return waarde;
}

void ClsJsonLezer::woord(const char* woord)
{
    blanco();
    for (const char* w = woord; *w != '\0'; ++w, ++m_p)
        if (m_p == m_einde || *m_p != *w)
            fout("ongeldige waarde");
}

void ClsJsonLezer::SlaOver()
{
    switch (Volgende()) {
    case Soort::Object: {
        BeginObject();
        QByteArrayView sleutel;
        while (VolgendLid(sleutel))
            SlaOver();
        break;
    }
    case Soort::Array:
        BeginArray();
        while (VolgendElement())
            SlaOver();
        break;
    case Soort::Tekst: {
        bool metEscapes = false;
        leesRuweTekst(metEscapes);
        break;
    }
    case Soort::Getal: LeesGetal(); break;
    case Soort::Waar: woord("true"); break;
    case Soort::Onwaar: woord("false"); break;
    case Soort::Null: woord("null"); break;
    }
}

void ClsJsonLezer::Einde()
{
    blanco();
    if (m_p != m_einde)
        fout("tekst na het einde van het document");
}
