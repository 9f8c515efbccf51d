#pragma once
// The order of the sorted fact lists: category facts last, then by kind name, period and
// contents (value texts, note, source), and last by Id. The texts come from the tree; a
// fact without an end date counts as lasting until today, taken once when the comparator
// is made so that a sort across midnight keeps one order.

#include "dates/ClsDatum.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsStamboomContext.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class ClsFeitVergelijkRecord {
public:
    explicit ClsFeitVergelijkRecord(const ClsStamboomContext* context);
    ClsFeitVergelijkRecord(const ClsStamboomContext* context, ClsDatum vandaag)
        : m_context(context), m_vandaag(vandaag)
    {
    }

    bool operator()(const ClsFeitRecord& a, const ClsFeitRecord& b) const;

    // Neighbours in a list in this order mostly differ in category, kind or date, which are
    // compared without a text: a list is checked by the plain order before it ranks texts.
    static constexpr bool ControleVoorRangen = true;

    // Before a sort over these facts: ranks their kind names and the texts they are compared
    // by once, so that the sort compares numbers where it would read and collate texts. The
    // order stays the same; facts outside the set are compared by their texts as before.
    void bereidVoor(const std::vector<const ClsFeitRecord*>& feiten);

    // After bereidVoor, for a fact of that set: a number whose order agrees with this order
    // wherever two numbers differ (category, kind name, begin and end, the texts by rank and
    // the Id, as many of them as fit); 0 before.
    uint64_t voorsleutel(const ClsFeitRecord& f) const;

private:
    struct Tekstveld {
        Teksttabel tabel;
        uint32_t ClsFeitRecord::*veld;
    };
    struct Tekstvelden {
        std::array<Tekstveld, 5> velden{};
        size_t aantal = 0;
    };
    // The value texts by the fact's kind, then the note and the source.
    static Tekstvelden tekstvelden(int32_t soort);

    struct Rangen {
        std::unordered_map<uint64_t, uint32_t> soortnamen;   // by soortSleutel
        std::unordered_map<uint64_t, uint32_t> teksten;      // by tekstSleutel
        std::unordered_map<uint32_t, uint32_t> datums;       // by ClsDatum::waarde
        int soortBits = 0;   // widths of the parts of voorsleutel; 0 leaves a part out
        int datumBits = 0;
        int tekstBits = 0;
        size_t tekstDelen = 0;   // how many of the value texts, note and source
        bool metId = false;
    };
    ClsDatum begindatum(const ClsFeitRecord& f) const { return f.DatumBegin.isLeeg() ? f.DatumEind : f.DatumBegin; }
    ClsDatum einddatum(const ClsFeitRecord& f) const { return f.DatumEind.isLeeg() ? m_vandaag : f.DatumEind; }
    static uint64_t soortSleutel(const ClsFeitRecord& f);
    static uint64_t tekstSleutel(Teksttabel tabel, uint32_t id) { return (uint64_t(uint32_t(tabel)) << 32) | id; }
    // The ranks of a and b in the map, when both are there.
    static std::optional<int> vergelijkRang(const std::unordered_map<uint64_t, uint32_t>& rangen, uint64_t a, uint64_t b);

    int vergelijkSoortnaam(const ClsFeitRecord& a, const ClsFeitRecord& b) const;
    int vergelijkTekst(Teksttabel tabel, uint32_t idA, uint32_t idB) const;

    const ClsStamboomContext* m_context;
    ClsDatum m_vandaag;
    std::shared_ptr<const Rangen> m_rangen;   // shared by the copies a sort makes
};
