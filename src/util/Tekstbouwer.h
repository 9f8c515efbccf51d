#pragma once
// A text put together from many small pieces and made into a QString once, of its exact
// size: the texts made for every row of a list. The pieces go into room of its own, on the
// stack up to Vast characters and on the heap beyond, without the checks a QString makes
// at every append.

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

// The number of decimal digits of getal.
inline qsizetype aantalCijfers(uint32_t getal)
{
    // Mostly years and counts: compared, not divided.
    if (getal < 10000)
        return getal < 100 ? (getal < 10 ? 1 : 2) : (getal < 1000 ? 3 : 4);
    qsizetype n = 5;
    for (getal /= 100000; getal != 0; getal /= 10)
        ++n;
    return n;
}

// "00" to "99", for two digits at a time.
inline constexpr std::array<char16_t, 200> TweeCijfers = [] {
    std::array<char16_t, 200> tabel{};
    for (int i = 0; i < 100; ++i) {
        tabel[size_t(2 * i)] = char16_t(u'0' + i / 10);
        tabel[size_t(2 * i + 1)] = char16_t(u'0' + i % 10);
    }
    return tabel;
}();

// The digits of getal in decimal, written backwards to end just before einde; the first.
inline char16_t* schrijfCijfers(uint32_t getal, char16_t* einde)
{
    // Mostly years: two steps, not four.
    while (getal >= 100) {
        einde -= 2;
        std::memcpy(einde, &TweeCijfers[2 * (getal % 100)], 2 * sizeof(char16_t));
        getal /= 100;
    }
    if (getal >= 10) {
        einde -= 2;
        std::memcpy(einde, &TweeCijfers[2 * getal], 2 * sizeof(char16_t));
    } else {
        *--einde = char16_t(u'0' + getal);
    }
    return einde;
}

class Tekstbouwer
{
public:
    static constexpr qsizetype Vast = 192;

    Tekstbouwer() = default;
    // The room points into the object itself.
    Tekstbouwer(const Tekstbouwer&) = delete;
    Tekstbouwer& operator=(const Tekstbouwer&) = delete;

    void voeg(char16_t teken)
    {
        if (m_lengte == m_ruimte)
            groei(1);
        m_begin[m_lengte++] = teken;
    }
    void voeg(QStringView tekst)
    {
        const qsizetype n = tekst.size();
        if (n == 0)
            return;
        if (n > m_ruimte - m_lengte)
            groei(n);
        std::memcpy(m_begin + m_lengte, tekst.utf16(), size_t(n) * sizeof(char16_t));
        m_lengte += n;
    }
    void voegGetal(uint32_t getal)
    {
        const qsizetype n = aantalCijfers(getal);
        if (n > m_ruimte - m_lengte)
            groei(n);
        m_lengte += n;
        schrijfCijfers(getal, m_begin + m_lengte);
    }
    // teken put in at plek, the rest moved up.
    void voegIn(qsizetype plek, char16_t teken)
    {
        voeg(teken);
        std::memmove(m_begin + plek + 1, m_begin + plek, size_t(m_lengte - 1 - plek) * sizeof(char16_t));
        m_begin[plek] = teken;
    }

    qsizetype lengte() const { return m_lengte; }
    bool isLeeg() const { return m_lengte == 0; }
    // Back to the first lengte characters; the room stays.
    void kortIn(qsizetype lengte) { m_lengte = std::min(m_lengte, lengte); }
    void wis() { m_lengte = 0; }

    QStringView tekst() const { return QStringView(m_begin, m_lengte); }
    QString alsQString() const { return QString(reinterpret_cast<const QChar*>(m_begin), m_lengte); }

private:
    void groei(qsizetype extra)
    {
        const qsizetype nieuw = std::max(2 * m_ruimte, m_lengte + extra);
        auto ruimte = std::make_unique_for_overwrite<char16_t[]>(size_t(nieuw));
        std::memcpy(ruimte.get(), m_begin, size_t(m_lengte) * sizeof(char16_t));
        m_heap = std::move(ruimte);
        m_begin = m_heap.get();
        m_ruimte = nieuw;
    }

    char16_t m_vast[Vast];
    std::unique_ptr<char16_t[]> m_heap;
    char16_t* m_begin = m_vast;
    qsizetype m_lengte = 0;
    qsizetype m_ruimte = Vast;
};
