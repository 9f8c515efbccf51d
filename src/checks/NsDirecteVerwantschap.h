#pragma once
// Two records of one person are never each other's kin: a person is not his own ancestor,
// descendant or partner, nor the partner of his parent or child. These functions tell how
// two persons of the tree are such kin, so that the duplicate search can mark the pair and
// the merge can ask before it joins them, and they give the persons a merge of the two must
// not link to the merged person (a child that is his ancestor, a partner who is his
// parent). Every kind of parent link counts. Any thread; nothing is written.

#include <QString>
#include <cstdint>
#include <map>
#include <set>

class ClsDatabase;

namespace NsDirecteVerwantschap {

// What b is of a, in a word ("grootvader", "zoon", "partner", "schoonmoeder",
// "stiefvader"), translated; empty when b is none of a's ancestors, descendants, partners,
// partners' parents, children's partners, parents' partners or partners' children.
QString Omschrijving(ClsDatabase& db, uint32_t a, uint32_t b);

// The kin of two persons taken as one: their ancestors and descendants, each with its
// number of generations (the nearest way), their partners, and the partners of their
// descendants and of their ancestors, the two themselves left out.
struct Kring {
    std::map<uint32_t, int> voorouders;
    std::map<uint32_t, int> nakomelingen;
    std::set<uint32_t> partners;
    // The descendant or ancestor whose partner someone is.
    struct Via {
        int generaties = 0;
        uint8_t geslacht = 0;
    };
    std::map<uint32_t, Via> partnersVanNakomelingen;
    std::map<uint32_t, Via> partnersVanVoorouders;
    // Whether a link of the merged person to this person would make him his own ancestor
    // or the partner of his parent or child, or make one of his line the partner of his
    // own ancestor or descendant.
    bool verbodenKind(uint32_t id) const
    {
        return voorouders.contains(id) || partners.contains(id) || partnersVanVoorouders.contains(id);
    }
    bool verbodenOuder(uint32_t id) const
    {
        return nakomelingen.contains(id) || partners.contains(id) || partnersVanNakomelingen.contains(id);
    }
    bool verbodenPartner(uint32_t id) const { return voorouders.contains(id) || nakomelingen.contains(id); }
};
Kring Verwanten(ClsDatabase& db, uint32_t a, uint32_t b);

// What linking the person id of the kring to the merged person (of sex geslacht) as his
// parent (alsOuder) or his child would make of him or his kin, translated: "zou zijn eigen
// grootvader worden", "zou zijn eigen stiefzoon worden", "zijn zoon zou zijn stiefvader
// worden"; empty exactly when verbodenOuder or verbodenKind allows the link.
QString EigenVerwantschap(const Kring& kring, uint32_t id, bool alsOuder, uint8_t geslacht);

} // namespace NsDirecteVerwantschap
