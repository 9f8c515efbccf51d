#pragma once
// The order of groups in the groups window and the sorted group list: by name (case
// ignored, no name first), then by number of members (fewer first), then by Id. The member
// counts are taken once (neemOp) before a sort and shared by the comparator's copies; a
// group not taken in counts as empty.

#include "store/ClsGroepRecord.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class ClsStamboomContext;

class ClsGroepVergelijkRecord {
public:
    explicit ClsGroepVergelijkRecord(const ClsStamboomContext* context);

    void neemOp(const ClsGroepRecord& groep);

    int16_t Vergelijk(const ClsGroepRecord& a, const ClsGroepRecord& b) const;
    bool operator()(const ClsGroepRecord& a, const ClsGroepRecord& b) const { return Vergelijk(a, b) < 0; }

private:
    uint32_t leden(uint32_t groepId) const;

    const ClsStamboomContext* m_context;
    std::shared_ptr<std::unordered_map<uint32_t, uint32_t>> m_leden;
};
