#pragma once
// The line from a person up to its ancestor with a given ahnentafel number: the persons on
// the way, each with its number and the weakest certainty of the links up to it. The line
// follows the first biological parent of the sex that each bit of the number asks for and
// ends early where there is none. Built at once by the constructor.

#include <cstdint>
#include <vector>

class ClsDatabase;

class ClsAfstammingslijst {
public:
    // Person 0 gives the empty line; so does a closed tree.
    ClsAfstammingslijst(uint32_t persoon = 0, uint64_t doelnummer = 1);

    uint32_t Aantal() const { return uint32_t(m_personen.size()); }
    uint32_t Persoon(uint32_t positie) const { return m_personen[positie]; }
    uint64_t Nummer(uint32_t positie) const { return m_nummers[positie]; }
    uint64_t Zekerheid(uint32_t positie) const { return m_zekerheden[positie]; }
    uint32_t persoon() const { return m_persoon; }
    uint64_t doelnummer() const { return m_doelnummer; }

private:
    void volgLijn(ClsDatabase& database, uint32_t persoon, int resterend, uint64_t nummer, uint32_t zekerheid);

    std::vector<uint32_t> m_personen;
    std::vector<uint64_t> m_nummers;
    uint32_t m_persoon = 0;
    uint64_t m_doelnummer = 1;
    std::vector<uint64_t> m_zekerheden;
};
