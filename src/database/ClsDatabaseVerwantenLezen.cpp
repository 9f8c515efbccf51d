// Light reads for the relatives thread: what its walks need of a person, without the whole
// privacy check of a full read where that check cannot change the answer.

#include "database/ClsDatabase.h"
#include "settings/Nsinstellingen.h"

std::optional<uint8_t> ClsDatabase::leesGeslacht(uint32_t id)
{
    std::optional<ClsPersoonRecord> persoon = zoekPersoonRecord(id);
    if (!persoon)
        return std::nullopt;
    // The filter blanks the whole record only when nothing may be published; otherwise it
    // keeps the id and the sex of a person it hides.
    if (Nsinstellingen::PreferencesPrivacy.PublishNothing && !privacyToegestaan(*persoon, false))
        return std::nullopt;
    return persoon->Geslacht;
}
