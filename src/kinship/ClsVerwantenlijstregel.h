#pragma once
// One row of a relatives list. A kinship row (made by the relatives thread) carries the
// relative's kinship codes in its person record; a link row (made by the person window for
// a relative by a link, such as a foster parent) carries a text and the link instead. A row
// is a kinship row exactly when its primary code has a number.

#include "store/ClsKoppelingRecord.h"
#include "store/ClsPersoonRecord.h"

#include <QString>
#include <cstdint>
#include <vector>

class ClsVerwantenlijstregel {
public:
    ClsVerwantenlijstregel() = default;
    explicit ClsVerwantenlijstregel(const ClsPersoonRecord& persoon) : persoon(persoon) {}
    ClsVerwantenlijstregel(const ClsPersoonRecord& persoon, const QString& tekst, const ClsKoppelingRecord& koppeling)
        : persoon(persoon), tekst(tekst), koppeling(koppeling)
    {
    }

    bool isVerwantschapsregel() const { return persoon.verwantschapCode.VoorouderNummer != 0; }

    // A kinship row in words: full when altijdVolledig or when the row has a second code;
    // metToelichting adds the path text.
    static QString Omschrijving(const ClsVerwantenlijstregel& regel, bool altijdVolledig, bool metToelichting,
                                bool metGraad);
    // 0 for a kinship row.
    static int16_t KoppelingRol(const ClsVerwantenlijstregel& regel);
    // The certainty of the line (kinship row) or of the link.
    static int32_t Graad(const ClsVerwantenlijstregel& regel);

    // A pass over a long list, at row i, that reads the first cache lines of every row: the
    // row some steps ahead is asked for early. A list of a million rows is cold by the time
    // it is read, and the processor does not look ahead across memory pages by itself.
    static void VraagVooruit(const std::vector<ClsVerwantenlijstregel>& regels, size_t i,
                             size_t regelsVanRij = sizeof(ClsVerwantenlijstregel) / 64 + 1)
    {
        constexpr size_t Vooruit = 12;
        if (i + Vooruit >= regels.size())
            return;
        const char* rij = reinterpret_cast<const char*>(&regels[i + Vooruit]);
        for (size_t r = 0; r < regelsVanRij; ++r)
            __builtin_prefetch(rij + 64 * r);
    }

    ClsPersoonRecord persoon;
    QString tekst;
    ClsKoppelingRecord koppeling;
};
