#pragma once
// Holds a list or index table in memory mode for the length of a scope, so that several
// changes reach its file in one write (or, for changes that only concern memory, none).
// Only for tables whose mode switch does no more than store the mode (generic lists and
// index tables); the mode is put back on every way out of the scope.

#include "store/ClsBestandbasis.h"

class ClsTijdelijkeGeheugenmodus {
public:
    explicit ClsTijdelijkeGeheugenmodus(ClsBestandbasis& tabel) : m_tabel(tabel), m_modus(tabel.modus())
    {
        m_tabel.zetModus(0);
    }
    ~ClsTijdelijkeGeheugenmodus() { m_tabel.zetModus(m_modus); }
    ClsTijdelijkeGeheugenmodus(const ClsTijdelijkeGeheugenmodus&) = delete;
    ClsTijdelijkeGeheugenmodus& operator=(const ClsTijdelijkeGeheugenmodus&) = delete;

    // The mode the table had.
    int32_t vorigeModus() const { return m_modus; }

private:
    ClsBestandbasis& m_tabel;
    const int32_t m_modus;
};
