#pragma once
// Person > Delete: after the question, the shown person is deleted with all its links and
// the window goes on with the person that followed it in sort order (the new last one when
// it was last, none when it was the only one).

#include <cstdint>

class ClsDatabase;
class ClsStamboomvenster;

class ClsPersoonVerwijderen {
public:
    // The person to show after the one at positie (0-based in the sorted person list) was
    // deleted; 0 when none is left.
    static uint32_t VolgendePersoon(ClsDatabase& database, int32_t positie);

    // The command on the person shown; writes its action line (and the cancel line on No).
    static void Verwijder(ClsStamboomvenster& venster, uint32_t persoonId);
};
