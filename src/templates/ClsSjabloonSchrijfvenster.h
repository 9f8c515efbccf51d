#pragma once
// Writes to a template file through the room OpenVenster gives, for as long as it lives:
// opened again after each write that took the long way. Nothing else may write to the file
// or read it while one is open.

#include "templates/ClsSjabloonBestand.h"

#include <cstdint>
#include <utility>

class ClsSjabloonSchrijfvenster {
public:
    explicit ClsSjabloonSchrijfvenster(ClsSjabloonBestand& uit) : m_uit(uit) { open(); }
    ~ClsSjabloonSchrijfvenster() { Sluit(); }
    ClsSjabloonSchrijfvenster(const ClsSjabloonSchrijfvenster&) = delete;
    ClsSjabloonSchrijfvenster& operator=(const ClsSjabloonSchrijfvenster&) = delete;

    // The window's place, for a run of writes in line that holds it itself (in registers, where
    // the writes of characters would make the window's own fields be read again): taken with
    // Huidig, and the writes made given back with ZetGebruikt before anything else uses it.
    struct Stand {
        char16_t* plek;
        int64_t gebruikt;
        int64_t ruimte;
        int64_t vrij;

        // The window's Past, with the writes made in this place counted.
        bool Past(int64_t aantal) const { return vrij - gebruikt >= aantal; }
        // Where aantal characters may be put straight; null where the window has no room for them.
        char16_t* Ruimte(int64_t aantal) const { return plek && aantal <= ruimte - gebruikt ? plek + gebruikt : nullptr; }
    };
    Stand Huidig() const { return {m_plek, m_gebruikt, m_ruimte, m_vrij}; }
    void ZetGebruikt(int64_t gebruikt) { m_gebruikt = gebruikt; }
    // Schrijf from a place taken with Huidig, which it moves on.
    [[gnu::always_inline]] void Schrijf(Stand& stand, const char16_t* tekens, int64_t aantal)
    {
        if (char16_t* doel = stand.Ruimte(aantal)) [[likely]] {
            ClsSjabloonBestand::KopieerTekens(doel, tekens, aantal);
            stand.gebruikt += aantal;
            return;
        }
        ZetGebruikt(stand.gebruikt);
        Schrijf(tekens, aantal);
        stand = Huidig();
    }
    // KanSchrijven, with the writes made here counted; false where the file writes no text.
    bool Past(int64_t aantal) const { return m_vrij - m_gebruikt >= aantal; }
    // The writes made here given to the text, so that another may write or read it; a write
    // after it opens the window again.
    void Sluit()
    {
        const int64_t gegeven = std::exchange(m_gebruikt, 0);
        m_uit.SluitVenster(gegeven);
        m_vrij -= gegeven;
        m_plek = nullptr;
    }
    [[gnu::always_inline]] void Schrijf(const char16_t* tekens, int64_t aantal)
    {
        if (char16_t* doel = Huidig().Ruimte(aantal)) [[likely]] {
            ClsSjabloonBestand::KopieerTekens(doel, tekens, aantal);
            m_gebruikt += aantal;
            return;
        }
        Sluit();
        m_uit.WriteChars(tekens, aantal);
        open();
    }

private:
    void open()
    {
        m_vrij = m_uit.Modus() == ClsSjabloonBestand::Tekst ? m_uit.Vrij() : -(int64_t(1) << 62);
        m_plek = m_uit.OpenVenster(m_ruimte);
    }

    ClsSjabloonBestand& m_uit;
    int64_t m_ruimte = 0;
    int64_t m_gebruikt = 0;
    int64_t m_vrij = 0;
    char16_t* m_plek = nullptr;
};
