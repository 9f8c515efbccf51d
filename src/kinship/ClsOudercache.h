#pragma once
// The biological parents of known sex of a person, in the order of the parent query
// (fathers first, then mothers), with the certainty of each link: all that the kinship walks
// follow. The cache keeps what it read, for walks that meet a person more than once.

#include <cstdint>
#include <unordered_map>
#include <vector>

class ClsDatabase;
class ClsKoppelingRecord;

struct ClsBiologischeOuder {
    uint32_t persoon = 0;
    bool vrouw = false;
    int32_t zekerheid = 0;
};

using BiologischeOuders = std::vector<ClsBiologischeOuder>;

class ClsOudercache {
public:
    explicit ClsOudercache(ClsDatabase& database) : m_database(database) {}

    const BiologischeOuders& ouders(uint32_t persoon);
    // The first parent of the sex (the one a line follows), or nullptr.
    const ClsBiologischeOuder* eerste(uint32_t persoon, bool vrouw);

    // Reads them from the tree; errors of the tables pass to the caller.
    static BiologischeOuders lees(ClsDatabase& database, uint32_t persoon);
    // The same from the person's links as the link table gives them (all roles).
    static BiologischeOuders uitKoppelingen(ClsDatabase& database, const std::vector<ClsKoppelingRecord>& koppelingen);
    // The same into doel, whose room is reused (a walk asks this for every person).
    static void uitKoppelingen(ClsDatabase& database, const std::vector<ClsKoppelingRecord>& koppelingen,
                               BiologischeOuders& doel);
    static const ClsBiologischeOuder* eerste(const BiologischeOuders& ouders, bool vrouw);

private:
    ClsDatabase& m_database;
    std::unordered_map<uint32_t, BiologischeOuders> m_ouders;
};
