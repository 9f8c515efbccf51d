#pragma once
// One person-scope rule of a group turned into a set of persons: the proband, the part of
// the family its scope walks (ancestors, descendants, both, the lines of fathers or of
// mothers, the descendants through sons or through daughters, the relatives up to a
// degree) and the kin each of them brings in (parents, brothers and sisters, partners,
// children, their partners and parents, witnesses), and with the closure option the kin of
// that kin until nothing new turns up.
//
// The walks keep their own stack, so a line of any number of generations takes no depth of
// the call stack; each person is expanded once per rule, so pedigree collapse and links
// that loop cost nothing. The walks follow biological parent and child links only; the
// includes follow every link.
//
// Runs on the main thread; the run dialog answers the stop test, moves its bars, lets
// pending events through (at most every 50 ms) and lists a proband's relatives.

#include "store/ClsConditiePersoon.h"
#include "store/ClsPersoonRecord.h"

#include <QElapsedTimer>
#include <cstdint>
#include <map>
#include <vector>

class ClsDatabase;

// Person id → expanded: true for a person the scope reached (its kin entered), false for a
// person entered only as the kin of another.
using SelectieResultaat = std::map<uint32_t, bool>;

class ClsPersoonsbereikVoortgang {
public:
    virtual ~ClsPersoonsbereikVoortgang() = default;
    // False once the user stopped the run.
    virtual bool bezig() const { return true; }
    virtual void verwerkGebeurtenissen() {}
    // The overall bar advances by one.
    virtual void totaalStap() {}
    // The detail bar.
    virtual void detail(int positie, int maximum) { (void)positie, (void)maximum; }
    // The ids of the proband's relatives within the degree, in the kinship list's order.
    virtual std::vector<uint32_t> verwanten(const ClsPersoonRecord& proband, int32_t graad)
    {
        (void)proband, (void)graad;
        return {};
    }
};

class ClsPersoonsbereik {
public:
    ClsPersoonsbereik(ClsDatabase& database, ClsPersoonsbereikVoortgang& voortgang);

    void VoerPersoonconditieUit(uint32_t persoonId, const ClsConditiePersoon& conditie, SelectieResultaat& resultaat);
    // Enters one person with its kin; false when it was expanded already.
    bool VoegPersoonToe(uint32_t persoonId, const ClsConditiePersoon& conditie, SelectieResultaat& resultaat);

private:
    struct Ouder {
        uint32_t id;
        int32_t soort;
        uint8_t geslacht;
    };
    std::vector<Ouder> ouders(uint32_t persoonId);
    std::vector<Ouder> kinderen(uint32_t persoonId);
    std::vector<std::pair<uint32_t, uint32_t>> partners(uint32_t persoonId);   // (partner, relation)

    void SelecteerVoorgeslacht(uint32_t proband, const ClsConditiePersoon& c, SelectieResultaat& r);
    void SelecteerVoorEnNageslacht(uint32_t proband, const ClsConditiePersoon& c, SelectieResultaat& r);
    void SelecteerNageslacht(uint32_t proband, const ClsConditiePersoon& c, SelectieResultaat& r);
    void SelecteerVerwanten(uint32_t proband, const ClsConditiePersoon& c, SelectieResultaat& r);
    // The walk up (ancestors) or down (descendants) from the given persons.
    void Loop(std::vector<uint32_t> begin, bool omhoog, const ClsConditiePersoon& c, SelectieResultaat& r);
    void VoegKoppelingenVanGekoppeldeToe(const ClsConditiePersoon& c, SelectieResultaat& r);
    void verwerk();

    ClsDatabase& m_db;
    ClsPersoonsbereikVoortgang& m_voortgang;
    QElapsedTimer m_klok;
};
