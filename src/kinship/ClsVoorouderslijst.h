#pragma once
// The ancestors of one person under their ahnentafel numbers, with the weakest certainty
// of the line up to each, found by walking the biological parent links of the open tree
// depth first (fathers before mothers). Filled completely by the constructor; a walk that a
// stop request ends keeps no entries (its caller drops it).
//
// allePaden false: each person is walked once, under the lowest number found for it (a
// person met again along a lower number is listed under that number too). allePaden true:
// every path is walked and a person is listed under every number that reaches it. With
// another list only the persons also in that list (the common ancestors) are entered, and
// without allePaden the walk ends at each of them.
//
// Walks end at the generation limit, at generation 63 and at a stop request of the bound;
// walks that can meet a person again (every path, or another list) also at its cap. The list
// is then incomplete and, at the cap, a WAARSCHUWING line says so.

#include "kinship/ClsIdTabel.h"
#include "kinship/ClsNummerVerzameling.h"
#include "kinship/ClsOudercache.h"
#include "kinship/ClsWandelgrens.h"

#include <cstdint>
#include <vector>

class ClsDatabase;

class ClsVoorouderslijst {
public:
    struct Ingang {
        uint64_t nummer = 0;
        uint32_t persoon = 0;
        uint32_t zekerheid = 0;
    };
    using const_iterator = std::vector<Ingang>::const_iterator;

    // An empty list (of no person).
    ClsVoorouderslijst() = default;
    // generatielimiet: the generation levels kept, the person's own included (0: no limit).
    ClsVoorouderslijst(uint32_t persoon, uint32_t generatielimiet, bool allePaden, const ClsVoorouderslijst* ander,
                       const ClsWandelgrens& grens = {});

    uint32_t Aantal() const { return uint32_t(m_ingangen.size()); }
    // In ascending number order.
    const_iterator begin() const { return m_ingangen.begin(); }
    const_iterator end() const { return m_ingangen.end(); }
    const std::vector<Ingang>& ingangen() const { return m_ingangen; }

    bool bevatNummer(uint64_t nummer) const;
    bool bevatPersoon(uint32_t persoon) const { return m_nummerVan.bevat(persoon); }
    // 0 for a number that is not listed.
    uint32_t Zekerheid(uint64_t nummer) const;
    // The lowest number of the person (allePaden false) or the one entered last; 0 when absent.
    uint64_t nummerVan(uint32_t persoon) const;
    // False when a stop request or the cap ended the walk.
    bool isVolledig() const { return m_volledig; }

private:
    // True when the number was taken (entered, or recorded as a lower number of the person).
    bool voegToe(uint32_t persoon, uint64_t nummer, uint32_t zekerheid, int32_t koppelingZekerheid);
    void neemOp(uint32_t persoon, uint64_t nummer, uint32_t zekerheid);
    bool moetStoppen();

    ClsDatabase* m_database = nullptr;
    uint32_t m_generatielimiet = 0;
    bool m_allePaden = false;
    const ClsVoorouderslijst* m_ander = nullptr;
    ClsWandelgrens m_grens;
    bool m_begrensd = false;     // the walk can meet a person again
    uint64_t m_stappen = 0;
    bool m_volledig = true;

    std::vector<Ingang> m_ingangen;   // sorted once the walk is done
    // Person to number (the lowest, or the last entered) and the certainty of that number;
    // the number in two halves, so that an entry of the flat map takes 16 bytes.
    struct Nummer {
        uint32_t laag = 0;
        uint32_t hoog = 0;
        uint32_t zekerheid = 0;

        Nummer() = default;
        Nummer(uint64_t nummer, uint32_t z) : laag(uint32_t(nummer)), hoog(uint32_t(nummer >> 32)), zekerheid(z) {}
        uint64_t nummer() const { return (uint64_t(hoog) << 32) | laag; }
    };
    ClsIdTabel<Nummer> m_nummerVan;
    ClsNummerVerzameling m_genoteerd;  // the numbers taken, with another list only
    std::vector<ClsKoppelingRecord> m_koppelingen;   // the links of the person being walked
    // The parents of the person walked at each generation, their room reused.
    std::vector<BiologischeOuders> m_ouders;
};
