#pragma once
// The material table: every material (media file) of the tree in memory, in a list kept
// in the material order of the user's sort keys, and a map from id to material. The file
// facts and link counts that keys 7 to 9 compare are taken once per sort.

#include "store/ClsGesorteerdeLijst.h"
#include "store/ClsMateriaalRecord.h"
#include "store/ClsMateriaalVergelijkRecords.h"

class ClsMateriaalStore final : public ClsGesorteerdeLijst<ClsMateriaalRecord, ClsMateriaalVergelijkRecords> {
public:
    using ClsGesorteerdeLijst::ClsGesorteerdeLijst;
};
