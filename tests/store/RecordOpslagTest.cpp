// The record types of the tree store themselves field by field in their tables.

#include "store/ClsFeitRecord.h"
#include "store/ClsGroepRecord.h"
#include "store/ClsMateriaalRecord.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsRelatieRecord.h"
#include "store/NsRecordbytes.h"

#include <gtest/gtest.h>

// These checks run while compiling: a record type that no longer meets the concept stops the build
// before a test can run.
static_assert(NsRecordbytes::SchrijftZichzelf<ClsPersoonRecord>);
static_assert(NsRecordbytes::SchrijftZichzelf<ClsFeitRecord>);
static_assert(NsRecordbytes::SchrijftZichzelf<ClsGroepRecord>);
static_assert(NsRecordbytes::SchrijftZichzelf<ClsMateriaalRecord>);
static_assert(NsRecordbytes::SchrijftZichzelf<ClsRelatieRecord>);
// The table lengths are fixed numbers here, so adding, dropping or widening a stored field fails
// the build until the number is changed as well.
static_assert(NsRecordbytes::lengte<ClsPersoonRecord>() == 272);
static_assert(NsRecordbytes::lengte<ClsRelatieRecord>() == 72);
static_assert(NsRecordbytes::lengte<ClsFeitRecord>() == 64);
static_assert(NsRecordbytes::lengte<ClsMateriaalRecord>() == 24);
static_assert(NsRecordbytes::lengte<ClsGroepRecord>() == 20);

TEST(RecordOpslag, TheTablesFindTheIdOfEachRecord)
{
    ClsPersoonRecord p;
    // The id has its top bit set, which shows that all 32 bits survive.
    p.Id = 0x80000001u;
    EXPECT_EQ(NsRecordbytes::id(p), 0x80000001u);
    EXPECT_EQ(NsRecordbytes::id(ClsFeitRecord(7)), 7u);
    EXPECT_EQ(NsRecordbytes::id(ClsMateriaalRecord(9)), 9u);
}
