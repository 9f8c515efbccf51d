#pragma once
// The biological parents of known sex of a person, in the order of the parent query
// (fathers first, then mothers), with the certainty of each link: all that the kinship walks
// follow. The cache keeps what it read, for walks that meet a person more than once.

#include "kinship/ClsIdTabel.h"
#include "store/ClsKoppelingRecord.h"

#include <cstdint>
#include <span>
#include <vector>

class ClsDatabase;

struct ClsBiologischeOuder {
    uint32_t persoon = 0;
    bool vrouw = false;
    int32_t zekerheid = 0;
};

using BiologischeOuders = std::vector<ClsBiologischeOuder>;

class ClsOudercache {
public:
    explicit ClsOudercache(ClsDatabase& database) : m_database(database) {}

    // Valid until the next person the cache has not read yet.
    std::span<const ClsBiologischeOuder> ouders(uint32_t persoon);
    // The first parent of the sex (the one a line follows), or nullptr; valid as ouders.
    const ClsBiologischeOuder* eerste(uint32_t persoon, bool vrouw);

    // Reads them from the tree; errors of the tables pass to the caller.
    static BiologischeOuders lees(ClsDatabase& database, uint32_t persoon);
    // The same from the person's links as the link table gives them (all roles).
    static BiologischeOuders uitKoppelingen(ClsDatabase& database, const std::vector<ClsKoppelingRecord>& koppelingen);
    // The same into doel, whose room is reused (a walk asks this for every person).
    static void uitKoppelingen(ClsDatabase& database, const std::vector<ClsKoppelingRecord>& koppelingen,
                               BiologischeOuders& doel);
    static const ClsBiologischeOuder* eerste(std::span<const ClsBiologischeOuder> ouders, bool vrouw);

private:
    // A walk over a million ancestors reads each once: the parents of all stand in one
    // array, found through a flat id table, so a person costs no allocation of its own.
    struct Plek {
        uint32_t begin = 0;
        uint32_t aantal = 0;
    };
    ClsDatabase& m_database;
    ClsIdTabel<Plek> m_plek;
    std::vector<ClsBiologischeOuder> m_alle;
    std::vector<ClsKoppelingRecord> m_koppelingen;
    BiologischeOuders m_gelezen;
};
