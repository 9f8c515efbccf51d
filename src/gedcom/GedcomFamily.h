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
