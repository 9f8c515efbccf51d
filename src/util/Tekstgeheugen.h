#pragma once
// Short texts kept by a key of three numbers: for a reader that makes the same text over
// and over from the same ids (a person's name from the ids of its parts), so that a text
// made once costs a copy after, not the reads it was made from. Bounded: a table of fixed
// size where a key has two places, the texts side by side in one pool that starts again
// when full. The first place keeps the text it got until the pool starts again, the second
// takes each new text: keys that come round in turn, more than a pair has places for,
// then still find one of them kept. The owner says when what is kept no longer holds
// (wis). Nothing is asked of memory until the first text is kept.

#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

class Tekstgeheugen
{
public:
    struct Sleutel {
        uint32_t a = 0;
        uint32_t b = 0;
        uint32_t c = 0;
        bool operator==(const Sleutel&) const = default;
    };
    // Longer texts are not kept.
    static constexpr qsizetype LangsteTekst = 255;

    // The kept text of the key; a view valid until the next bewaar or wis.
    std::optional<QStringView> zoek(const Sleutel& sleutel) const
    {
        if (m_plaatsen.empty())
            return std::nullopt;
        const Plaats* paar = &m_plaatsen[2 * setVan(sleutel)];
        if (paar[0].gevuld() && paar[0].sleutel == sleutel)
            return paar[0].tekst(m_tekens);
        if (paar[1].gevuld() && paar[1].sleutel == sleutel)
            return paar[1].tekst(m_tekens);
        return std::nullopt;
    }

    // tekst kept for the key, in the first place of its pair when that is free, else in
    // the second. An empty or long text is not kept.
    void bewaar(const Sleutel& sleutel, QStringView tekst)
    {
        const qsizetype n = tekst.size();
        if (n == 0 || n > LangsteTekst)
            return;
        if (m_plaatsen.empty())
            m_plaatsen.resize(2 * Sets);
        if (m_tekens.size() + size_t(n) > Pool)
            wis();
        const size_t begin = m_tekens.size();
        m_tekens.insert(m_tekens.end(), tekst.utf16(), tekst.utf16() + n);
        Plaats* paar = &m_plaatsen[2 * setVan(sleutel)];
        paar[paar[0].gevuld() ? 1 : 0] = Plaats{sleutel, uint32_t(begin << 8 | size_t(n))};
    }

    // Forgets every text; the room stays.
    void wis()
    {
        std::fill(m_plaatsen.begin(), m_plaatsen.end(), Plaats{});
        m_tekens.clear();
    }

private:
    static constexpr uint32_t Setbits = 12;
    static constexpr size_t Sets = size_t(1) << Setbits;
    // Characters in the pool: the begin of a text has 24 bits.
    static constexpr size_t Pool = size_t(1) << 17;

    struct Plaats {
        Sleutel sleutel;
        uint32_t plek = 0;   // begin in the pool (high 24 bits) and length (low 8); 0: empty
        bool gevuld() const { return plek != 0; }
        QStringView tekst(const std::vector<char16_t>& tekens) const
        {
            return QStringView(tekens.data() + (plek >> 8), qsizetype(plek & 0xFF));
        }
    };

    static size_t setVan(const Sleutel& s)
    {
        const uint32_t h = s.a * 0x9E3779B1u + s.b * 0x85EBCA77u + s.c * 0xC2B2AE3Du;
        return h >> (32 - Setbits);
    }

    std::vector<Plaats> m_plaatsen;   // two per set
    std::vector<char16_t> m_tekens;
};
