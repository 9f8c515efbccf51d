#pragma once
// The life course of the person shown, built from the completed relatives list: the births
// and deaths of the relatives and the beginnings and ends of their relations and of the
// person's own, each with the person's age at that moment, within the person's lifetime
// only, sorted by date. The two sides of one relation event, when both partners are
// listed, become one row.

#include "database/ClsPersoonKoppeling.h"
#include "kinship/ClsVerwantenlijstregel.h"
#include "store/ClsLevensloop.h"

#include <cstddef>
#include <vector>

class ClsDatabase;

class ClsLevensloopOpbouw {
public:
    // partners: the person's own partner links (the person view's). zonderOmschrijving: the
    // preference "ShowRelationshipWithoutDescription".
    static std::vector<ClsLevensloop> Opbouwen(ClsDatabase& database, const ClsPersoonRecord& persoon,
                                               const PersoonKoppelingVector& partners,
                                               const std::vector<ClsVerwantenlijstregel>& regels,
                                               bool zonderOmschrijving);
    // Joins the row at the position with the next one when both are one relation event, and
    // gives the position of the row after it.
    static size_t LevensloopSamenvoegen(std::vector<ClsLevensloop>& rijen, size_t positie);
};
