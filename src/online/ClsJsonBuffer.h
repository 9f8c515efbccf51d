#pragma once
// One growing text that a JSON document is written into piece by piece: every write is a
// few inline stores into room made beforehand, strings escaped in place, and the finished
// text handed over without a copy.

#include "util/Nsjson.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <string_view>

class ClsJsonBuffer {
public:
    explicit ClsJsonBuffer(qsizetype ruimte = 4096) { groei(ruimte); }

    qsizetype Grootte() const { return m_lengte; }
    bool EindigtOp(char16_t c) const { return m_lengte > 0 && m_data[m_lengte - 1] == c; }
    void ZetLaatste(char16_t c) { m_data[m_lengte - 1] = c; }
    void KortIn(qsizetype lengte) { m_lengte = std::min(m_lengte, lengte); }

    void Teken(char16_t c)
    {
        maakRuimte(1);
        m_data[m_lengte++] = c;
    }
    // The program's own ASCII text, written as it is.
    void Ascii(std::string_view tekst)
    {
        maakRuimte(qsizetype(tekst.size()));
        char16_t* p = m_data + m_lengte;
        for (const char c : tekst)
            *p++ = char16_t(static_cast<unsigned char>(c));
        m_lengte = p - m_data;
    }
    void Tekst(QStringView tekst)
    {
        maakRuimte(tekst.size());
        std::copy_n(tekst.utf16(), tekst.size(), m_data + m_lengte);
        m_lengte += tekst.size();
    }
    // The contents of a JSON string.
    void Escaped(QStringView tekst)
    {
        maakRuimte(6 * tekst.size());
        m_lengte = Nsjson::EscapeInto(m_data + m_lengte, tekst) - m_data;
    }
    void Getal(int64_t waarde)
    {
        maakRuimte(20);
        if (waarde < 0)
            m_data[m_lengte++] = u'-';
        uint64_t n = waarde < 0 ? 0 - uint64_t(waarde) : uint64_t(waarde);
        qsizetype cijfers = 1;
        for (uint64_t rest = n / 10; rest != 0; rest /= 10)
            ++cijfers;
        m_lengte += cijfers;
        for (qsizetype i = m_lengte - 1; cijfers-- > 0; --i, n /= 10)
            m_data[i] = char16_t(u'0' + n % 10);
    }

    QString Neem()
    {
        m_tekst.truncate(m_lengte);
        m_lengte = m_ruimte = 0;
        m_data = nullptr;
        return std::move(m_tekst);
    }

private:
    void maakRuimte(qsizetype extra)
    {
        if (m_lengte + extra > m_ruimte)
            groei(std::max(2 * m_ruimte, m_lengte + extra));
    }
    void groei(qsizetype grootte)
    {
        m_tekst.resize(grootte);
        m_data = reinterpret_cast<char16_t*>(m_tekst.data());
        m_ruimte = grootte;
    }

    QString m_tekst;
    char16_t* m_data = nullptr;
    qsizetype m_lengte = 0;
    qsizetype m_ruimte = 0;
};
