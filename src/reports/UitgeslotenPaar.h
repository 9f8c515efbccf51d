#pragma once
// Two persons excluded from the duplicate check, the lower id first.

#include "store/ClsPersoonRecord.h"

struct UitgeslotenPaar {
    ClsPersoonRecord Persoon1;
    ClsPersoonRecord Persoon2;
};
