#pragma once
// The pairs of list positions the duplicate search hands to the comparison. The search
// looks at the persons that stand side by side in the list with one surname and one first
// letter of their first names (the list is sorted by name); within such a run it passes
// over every pair whose own data the comparison would reject before reading any link, so
// that only those pairs are left that the comparison may still call alike.
//
// The pairs are found without looking at every pair of a run: a pair whose first names
// and sexes differ, or that is far apart in birth year, already loses so much of the
// possible score that the threshold rules it out, and one that loses a whole item can lose
// nothing more. The runs are therefore split on first name, sex and birth year (and on the
// places and death years where nothing more may be lost), as far as the threshold allows.
// Within each part the persons stand in blocks by the items they know (names, places,
// years, whether they have partners, parents, children): an item known on one side only
// costs a pair a fixed share, an item unknown on both sides takes no part, so two blocks
// are paired only where that leaves room for the threshold, and only as far apart in the
// year as the room left allows. The pairs left are weighed on numbers for the texts, as
// the comparison weighs them: their own data, then their partners, parents and children
// (copied beside the run), each list only while the lists still to come can reach the
// threshold.
// A pair is handed on when that gives a possible duplicate; the comparison has the last
// word (and tells a pair declared no duplicates). At a low threshold, where a pair may
// differ on first name, sex and birth year together, every pair of a run is weighed.

#include "checks/PersoonVergelijkInstellingen.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ClsStamboomlezer;

class ClsDubbelkandidaten {
public:
    // The fewest members of a run whose groups are worked out side by side rather than the
    // run by one helper alone: such a run must also outweigh a helper's share of the work.
    static constexpr size_t GroteRun = 4096;

    // drempel: MinimalSimilarity × 0.01; uitgeslotenMee: the switch "Excluded" (persons
    // marked to stay out of the check take part). groteRun, when not 0: every run of at
    // least so many members is worked out side by side (a test sets it low); the pairs do
    // not depend on it.
    ClsDubbelkandidaten(ClsStamboomlezer& db, const PersoonVergelijkInstellingen& instellingen, double drempel,
                        bool uitgeslotenMee, size_t groteRun = 0);

    // The later positions paired with positie, in list order.
    std::span<const uint32_t> bij(uint32_t positie) const;
    // The internal number of the person at positie.
    uint32_t id(uint32_t positie) const { return positie < m_ids.size() ? m_ids[positie] : 0; }
    // The person table's change count the pairs were taken at.
    uint64_t stand() const { return m_stand; }

    uint64_t aantalParen() const { return m_paren.size(); }
    // The pairs weighed to find these.
    uint64_t aantalVergeleken() const { return m_vergeleken; }

private:
    std::vector<uint32_t> m_ids;
    std::vector<uint64_t> m_begin;   // per position the start of its pairs in m_paren; one more at the end
    std::vector<uint32_t> m_paren;
    uint64_t m_stand = 0;
    uint64_t m_vergeleken = 0;
};
