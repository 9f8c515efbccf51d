#pragma once
// The families an export's individual records registered, by relation id: the families in
// one list in the order they were first named, each holding its relation id, and per
// relation id its place in a flat table, so that a million-person export holds no tree
// node per family.

#include "gedcom/GedcomFamily.h"
#include "gedcom/GedcomIdkaart.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>

class GedcomFamilietabel {
public:
    // The family of a relation; a new one is made as GedcomFamily(relatieId).
    GedcomFamily& neem(int32_t relatieId) { return plaats(relatieId); }
    // As a map's: a new family is made empty (with its relation id).
    GedcomFamily& operator[](int32_t relatieId) { return plaats(relatieId); }
    bool contains(int32_t relatieId) const { return m_plaats.geef(relatieId) != 0; }
    // As a map's: std::out_of_range for a relation without family.
    const GedcomFamily& at(int32_t relatieId) const
    {
        const uint32_t plek = m_plaats.geef(relatieId);
        if (plek == 0)
            throw std::out_of_range("geen gezin voor deze relatie");
        return m_gezinnen[plek - 1];
    }
    size_t size() const { return m_gezinnen.size(); }
    bool empty() const { return m_gezinnen.empty(); }
    void clear()
    {
        m_plaats.clear();
        m_gezinnen = {};
    }
    // Gives up the lookup by relation id, whose table is as large as the families': once
    // the families are only walked, contains and at find none.
    void vergeetPlaatsen() { m_plaats.clear(); }
    // Calls doe(relatieId, family) for every family, in the order they were first named.
    template <typename Doe>
    void voorElk(Doe&& doe) const
    {
        for (const GedcomFamily& gezin : m_gezinnen)
            doe(gezin.relatieId, gezin);
    }

private:
    GedcomFamily& plaats(int32_t relatieId)
    {
        if (const uint32_t plek = m_plaats.geef(relatieId); plek != 0)
            return m_gezinnen[plek - 1];
        m_gezinnen.emplace_back(relatieId);
        m_plaats.zet(relatieId, uint32_t(m_gezinnen.size()));
        return m_gezinnen.back();
    }

    GedcomIdkaart m_plaats;
    // A deque keeps a family where it is while later ones are added.
    std::deque<GedcomFamily> m_gezinnen;
};
