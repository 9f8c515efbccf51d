#pragma once
// One family of the export: a relation of the tree, registered by the individual records
// that point to it and written as a FAM record after them.

#include <cstdint>
#include <vector>

struct GedcomFamilyChild {
    int32_t kind = 0;               // person id
    int32_t zekerheidMan = 0;       // certainty of the link to the husband, 0 when none
    int32_t zekerheidVrouw = 0;     // the same towards the wife
};

struct GedcomFamily {
    explicit GedcomFamily(int32_t relatieId = 0) : relatieId(relatieId) {}

    int32_t relatieId = 0;
    std::vector<GedcomFamilyChild> kinderen;   // in the order they were registered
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
    };
    // The place the person takes in the family; Vrij: the husband's when that is free.
    enum Plek : uint8_t { Man, Vrouw, Vrij };

    Soort soort = Partner;
    Plek plek = Vrij;
    // The family is in the file also when no person before registered it.
    bool gezinElders = false;
    int32_t rol = 0;          // the role of an association; the kind of link of a FAMC
    uint32_t relatie = 0;
    uint32_t ander = 0;       // the person at the other end (association, child)
    int32_t zekerheid = 0;
};
