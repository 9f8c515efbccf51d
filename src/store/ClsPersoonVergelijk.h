#pragma once
// The order of persons by a list of sort keys (the person list's sort columns): positive
// keys are person token numbers of the template language, negative ones orders that only
// the person list offers. The database keeps its person list sorted with it and searches
// it with the same comparator, so the order is total: when no key decides, the Id does.
//
// Key -958 (links and generations) depends on the links of the tree, which may change
// between two uses of the list; its values are taken once (neemOp) before a sort and kept
// with the comparator and its copies. A person not taken in counts as having no links.

#include "store/ClsPersoonRecord.h"
#include "store/ClsStamboomContext.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>


class ClsPersoonVergelijk {
public:
    // Keys with a rule; any other key compares as equal.
    static constexpr int32_t SleutelOnderzoek = -960;
    static constexpr int32_t SleutelLaatsteWijziging = -959;
    static constexpr int32_t SleutelKoppelingenGeneraties = -958;
    static constexpr int32_t SleutelVoorletters = -956;
    static constexpr int32_t SleutelAchternaam = 3;
    static constexpr int32_t SleutelGeboorte = 35;
    static constexpr int32_t SleutelGeboorteplaats = 38;
    static constexpr int32_t SleutelGeslacht = 46;
    static constexpr int32_t SleutelOverlijden = 75;
    static constexpr int32_t SleutelOverlijdensplaats = 77;
    static constexpr int32_t SleutelRoepnaam = 96;
    static constexpr int32_t SleutelTussenvoegsel = 104;
    static constexpr int32_t SleutelVoornamen = 105;
    static constexpr int32_t SleutelCode = 106;
    static constexpr int32_t SleutelInternNummer = 179;
    static constexpr int32_t SleutelOnlineMatches = 502;

    // The Id decides where no key does: only a record itself compares equal to it.
    static constexpr bool VolledigeOrde = true;

    // The key list is not owned and must outlive the comparator; richting 1 is ascending,
    // anything else descending.
    ClsPersoonVergelijk(const std::vector<int32_t>* sleutels, int32_t richting, const ClsStamboomContext* context);

    // Takes the person's link and generation values for key -958 (nothing without that
    // key). Call it for every person before the sort or search.
    void neemOp(const ClsPersoonRecord& persoon);

    // Ranks, once for the sort that follows, the texts that the keys compare: the distinct
    // texts of the given persons are put in the collator's order a single time and compared
    // by rank from then on, ties included. A person not among them is compared by its texts.
    void bereidVoor(const std::vector<const ClsPersoonRecord*>& personen);

    // A key per prepared person whose order agrees with this order's leading text keys
    // (their ranks side by side, in the direction of the order, and the id when they are
    // all the keys before it); persons with equal keys are left to Vergelijk. The same
    // value for all before bereidVoor.
    uint64_t voorsleutel(const ClsPersoonRecord& persoon) const;

    // -1 a before b, 1 after, 0 only for equal ids.
    int16_t Vergelijk(const ClsPersoonRecord& a, const ClsPersoonRecord& b) const;
    bool operator()(const ClsPersoonRecord& a, const ClsPersoonRecord& b) const { return Vergelijk(a, b) < 0; }

    struct Koppelwaarden {
        bool heeftKoppelingen = false;
        uint32_t voorgeslacht = 0;
        uint32_t nageslacht = 0;
    };
    using Koppelwaardenkaart = std::unordered_map<uint32_t, Koppelwaarden>;
    // The link values taken in so far, handed over: the comparator (and its copies) starts
    // again without any. A caller keeps them with the state of the links they were read
    // from and gives them to a later comparator over the same links.
    std::shared_ptr<const Koppelwaardenkaart> geefKoppelwaardenAf();
    // Link values taken in elsewhere, shared and never changed here; the comparator's own
    // (neemOp) come first.
    void gebruikKoppelwaarden(std::shared_ptr<const Koppelwaardenkaart> kaart) { m_gedeeldeKoppelwaarden = std::move(kaart); }

private:

    int vergelijkSleutel(int32_t sleutel, bool eersteSleutel, const ClsPersoonRecord& a,
                         const ClsPersoonRecord& b) const;
    int vergelijkTekst(Teksttabel tabel, int32_t idA, int32_t idB) const;
    Koppelwaarden koppelwaarden(uint32_t persoonId) const;
    bool heeftSleutel(int32_t sleutel) const;

    // The ranks of one text table by text id, 0 for an id not ranked.
    struct Rangtabel {
        std::vector<uint32_t> perId;
        uint32_t hoogste = 0;
        uint32_t rang(int32_t id) const { return uint32_t(id) < perId.size() ? perId[uint32_t(id)] : 0; }
    };
    static constexpr size_t AantalRangtabellen = 5;   // Achternaam up to Plaats
    struct Rangen {
        Rangtabel tabellen[AantalRangtabellen];
        struct Deel {
            int32_t sleutel;
            uint32_t bits;
        };
        std::vector<Deel> voorsleutel;   // the leading keys that the prefix holds
        uint32_t idBits = 0;              // the id's width after them, 0 when it is not in the prefix
        // The initials of the first-name texts by first-name id, and which of those texts
        // are empty (the call name then gives the initials).
        Rangtabel voorletters;
        std::vector<uint8_t> voornaamLeeg;
    };
    void rangschikVoorletters(Rangen& rangen, const std::vector<const ClsPersoonRecord*>& personen) const;

    const std::vector<int32_t>* m_sleutels;
    int32_t m_richting;
    const ClsStamboomContext* m_context;
    std::shared_ptr<Koppelwaardenkaart> m_koppelwaarden;
    std::shared_ptr<const Koppelwaardenkaart> m_gedeeldeKoppelwaarden;
    std::shared_ptr<const Rangen> m_rangen;
};
