#pragma once
// The person table: every person of the tree in memory, in a list kept in the order of
// the person comparator that the database passes (built from the person list's sort
// keys), and a map from id to person. Orders whose keys read the links of the tree take
// those values once per sort.

#include "store/ClsGesorteerdeLijst.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsPersoonVergelijk.h"

class ClsPersoonStore final : public ClsGesorteerdeLijst<ClsPersoonRecord, ClsPersoonVergelijk> {
public:
    using ClsGesorteerdeLijst::ClsGesorteerdeLijst;
};
