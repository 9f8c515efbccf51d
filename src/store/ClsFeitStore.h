#pragma once
// The fact table: every fact of the tree in memory, in a list kept in the fact order and a
// map from id to fact. A new fact goes in front of the facts that compare equal to it; a
// fact whose id is present already is not added again.

#include "store/ClsFeitRecord.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/ClsGesorteerdeLijst.h"

#include <algorithm>
#include <vector>

class ClsFeitStore final : public ClsGesorteerdeLijst<ClsFeitRecord, ClsFeitVergelijkRecord> {
public:
    using ClsGesorteerdeLijst::ClsGesorteerdeLijst;

    // Puts a list of facts (the facts of a person) in the fact order.
    static void sorteerFeiten(std::vector<ClsFeitRecord>& feiten, const ClsFeitVergelijkRecord& vergelijk)
    {
        std::sort(feiten.begin(), feiten.end(), vergelijk);
    }
};
