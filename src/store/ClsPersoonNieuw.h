#pragma once
// The holder with which the add-or-link dialog receives and returns a person.

#include "store/ClsPersoonRecord.h"

#include <cstdint>

struct ClsPersoonNieuw {
    int32_t actie = 0;         // the role to link in (1-34), or -1 for a new person without link
    int32_t keuze = 0;         // what the dialog returns, e.g. the kind of link
    bool vlag1 = false;
    bool vlag2 = false;
    bool vlag3 = false;        // set by "add new persons"; survives a reset of the dialog
    ClsPersoonRecord persoon;

    // What the person menu's "add new persons" sets before each showing: no link, the third
    // flag, and no sex chosen yet (the dialog refuses to finish while it is so).
    void bereidNieuwePersoonVoor()
    {
        actie = -1;
        vlag3 = true;
        persoon.Geslacht = ClsPersoonRecord::GeenGeslachtGekozen;
    }
};
