#pragma once
// One family of the export: a relation of the tree, registered by the individual records
// that point to it and written as a FAM record after them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

struct GedcomFamilyChild {
    int32_t kind = 0;               // person id
    int32_t zekerheidMan = 0;       // certainty of the link to the husband, 0 when none
    int32_t zekerheidVrouw = 0;     // the same towards the wife
};

// The children of a family in the order they were registered. Most families of a large
// export have one child or none: that child is held in place, and only a second one takes
// memory of its own, so that a million-person export holds no allocation per family.
class GedcomKinderen {
public:
    GedcomKinderen() = default;
    GedcomKinderen(const GedcomKinderen& ander) { *this = ander; }
    GedcomKinderen(GedcomKinderen&& ander) noexcept { *this = std::move(ander); }
    GedcomKinderen& operator=(const GedcomKinderen& ander)
    {
        if (this != &ander) {
            m_een = ander.m_een;
            m_aantal = ander.m_aantal;
            m_veel = ander.m_veel ? std::make_unique<std::vector<GedcomFamilyChild>>(*ander.m_veel) : nullptr;
            m_plaats = ander.m_plaats ? std::make_unique<Plaatsen>(*ander.m_plaats) : nullptr;
        }
        return *this;
    }
    GedcomKinderen& operator=(GedcomKinderen&& ander) noexcept
    {
        m_een = ander.m_een;
        m_aantal = std::exchange(ander.m_aantal, 0);
        m_veel = std::move(ander.m_veel);
        m_plaats = std::move(ander.m_plaats);
        return *this;
    }

    void push_back(const GedcomFamilyChild& kind)
    {
        if (m_aantal == 0) {
            m_een = kind;
        } else {
            if (!m_veel)
                m_veel = std::make_unique<std::vector<GedcomFamilyChild>>(1, m_een);
            m_veel->push_back(kind);
        }
        if (m_plaats)
            m_plaats->emplace(kind.kind, m_aantal);
        ++m_aantal;
    }
    // The first child registered with that person id, null when none. A family of many
    // children keeps their places by id, so that registering each of them costs the same
    // however large the family.
    GedcomFamilyChild* zoek(int32_t kind)
    {
        if (!m_plaats) {
            if (m_aantal < IndexVanaf) {
                for (GedcomFamilyChild& c : *this)
                    if (c.kind == kind)
                        return &c;
                return nullptr;
            }
            m_plaats = std::make_unique<Plaatsen>();
            for (uint32_t i = m_aantal; i-- > 0;)
                (*m_plaats)[(*this)[i].kind] = i;
        }
        const auto gevonden = m_plaats->find(kind);
        return gevonden == m_plaats->end() ? nullptr : &(*this)[gevonden->second];
    }
    size_t size() const { return m_aantal; }
    bool empty() const { return m_aantal == 0; }
    GedcomFamilyChild* begin() { return m_veel ? m_veel->data() : &m_een; }
    GedcomFamilyChild* end() { return begin() + m_aantal; }
    const GedcomFamilyChild* begin() const { return m_veel ? m_veel->data() : &m_een; }
    const GedcomFamilyChild* end() const { return begin() + m_aantal; }
    GedcomFamilyChild& operator[](size_t i) { return begin()[i]; }
    const GedcomFamilyChild& operator[](size_t i) const { return begin()[i]; }

private:
    GedcomFamilyChild m_een;
    uint32_t m_aantal = 0;
    std::unique_ptr<std::vector<GedcomFamilyChild>> m_veel;   // all of them, from the second on
    static constexpr uint32_t IndexVanaf = 32;
    using Plaatsen = std::unordered_map<int32_t, uint32_t>;
    std::unique_ptr<Plaatsen> m_plaats;   // child id to its first place, from IndexVanaf children on
};

struct GedcomFamily {
    explicit GedcomFamily(int32_t relatieId = 0) : relatieId(relatieId) {}

    int32_t relatieId = 0;
    GedcomKinderen kinderen;
    int32_t man = 0;                           // person written as HUSB, 0 when none
    int32_t kwaliteit = 0;                     // certainty of the last partner link registered
    int32_t vrouw = 0;                         // person written as WIFE, 0 when none
};

// One family link of an individual record, found in the tree while other persons are
// written beside it and applied to the family table in person order: which lines it
// writes depends on the families that the persons before it registered.
struct GedcomKoppelstap {
    enum Soort : uint8_t {
        Associatie,   // an ASSO of the record (5.5, 5.5.1), in the order of the person's links
        Partner,      // a relation as partner: FAMS
        Kind,         // a child in a relation: the parent's place, FAMS when it takes one
        EenPartner,   // a relation of this person alone: FAMS
        Ouder,        // a relation as child: FAMC
        Adoptie,      // an adoption by one partner of the family the child is born in: ADOP with FAMC
    };
    // The place the person takes in the family; Vrij: the husband's when that is free.
    enum Plek : uint8_t { Man, Vrouw, Vrij };

    Soort soort = Partner;
    Plek plek = Vrij;
    // The family is in the file also when no person before registered it.
    bool gezinElders = false;
    int32_t rol = 0;          // the role of an association; the kind of link of a FAMC
    uint32_t relatie = 0;
    uint32_t ander = 0;       // the person at the other end (association, child, adoptive parent)
    int32_t zekerheid = 0;
};
