#pragma once
// The texts the person's name and source tokens read, by table and id, for as long as no text
// of the process changes: names repeat across a tree, and each read takes a table's lock and
// makes a copy. Two places a key: a text whose place another text of the run also hashes to
// keeps one of them, instead of both being read again each time they take turns. The parser
// fills it (tekstplek); a pass looks texts up in it straight (Tekst).

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

enum class Teksttabel : int32_t;

struct ClsSjabloonTekstgeheugen {
    static constexpr int Plekbits = 13;
    static constexpr size_t Plekken = size_t(1) << Plekbits;
    // Together, so that a look-up reads its key's two places alone. A place counts for the memo's
    // generation it was filled in; for the mode's generation it learnt inModus in.
    struct Plek {
        uint64_t sleutel = 0;
        QString tekst;
        uint32_t generatie = 0;
        uint32_t modusgeneratie = 0;
        // Whether the text holds no mark, no placeholder and no 0 character, so that
        // VeldTekst gives it as it is and a write writes it whole.
        bool gewoon = false;
        // What the escaping of the output format modus does to it, learnt at its first
        // write: 0 not known yet, 1 nothing, 2 it changes it.
        uint8_t inModus = 0;
        // Of the two places of a key, the one used last.
        bool jongst = false;
    };
    std::array<Plek, Plekken> plekken;
    // Each starts past the places' own 0, and a change of texts or mode counts it on
    // rather than clearing every place.
    uint32_t generatie = 1;
    uint32_t modusgeneratie = 1;
    QString modus;
    uint64_t stand = 0;
    const void* boom = nullptr;

    static uint64_t Sleutel(Teksttabel tabel, int32_t id, bool volgLink)
    {
        // Never 0: the id is not 0.
        return uint64_t(uint32_t(id)) << 8 | uint64_t(uint32_t(tabel) & 0x7F) << 1 | uint64_t(volgLink);
    }
    // The first of the key's two places.
    static size_t Paar(uint64_t sleutel)
    {
        return size_t((sleutel * 0x9E3779B97F4A7C15ull) >> (64 - Plekbits + 1)) << 1;
    }
    // The key's places asked of memory, for a read of them a little later.
    void VraagVooruit(Teksttabel tabel, int32_t id, bool volgLink) const
    {
        __builtin_prefetch(&plekken[Paar(Sleutel(tabel, id, volgLink))]);
    }
    // The text of the id (not 0) where this memo holds it as a write writes it whole; none else.
    const QString* Tekst(Teksttabel tabel, int32_t id, bool volgLink)
    {
        const uint64_t sleutel = Sleutel(tabel, id, volgLink);
        const size_t paar = Paar(sleutel);
        for (size_t plek = paar; plek < paar + 2; ++plek) {
            Plek& p = plekken[plek];
            if (p.sleutel != sleutel || p.generatie != generatie)
                continue;
            if (!p.gewoon || p.inModus != 1 || p.modusgeneratie != modusgeneratie)
                return nullptr;
            if (!p.jongst) {
                p.jongst = true;
                plekken[plek ^ 1].jongst = false;
            }
            return &p.tekst;
        }
        return nullptr;
    }
    // Moves one of the memo's generations on: teller the memo's, veld each place's.
    void VolgendeGeneratie(uint32_t ClsSjabloonTekstgeheugen::* teller, uint32_t Plek::* veld)
    {
        // Once in four thousand million, the places of a generation as old are cleared.
        if (++(this->*teller) == 0) {
            for (Plek& p : plekken)
                p.*veld = 0;
            this->*teller = 1;
        }
    }
};
