// Light reads for the relatives thread: what its walks need of a person, without the whole
// privacy check of a full read where that check cannot change the answer.

#include "database/ClsDatabase.h"
#include "settings/Nsinstellingen.h"

std::optional<uint8_t> ClsDatabase::leesGeslacht(uint32_t id)
{
    // The filter blanks the whole record only when nothing may be published; otherwise it
    // keeps the id and the sex of a person it hides, and the sex is read where it stands.
    if (Nsinstellingen::PreferencesPrivacy.PublishNothing) {
        std::optional<ClsPersoonRecord> persoon = zoekPersoonRecord(id);
        if (!persoon || !privacyToegestaan(*persoon, false))
            return std::nullopt;
        return persoon->Geslacht;
    }
    std::optional<uint8_t> geslacht;
    personen.bezoekRecord(id, [&geslacht](const ClsPersoonRecord& p) { geslacht = p.Geslacht; });
    return geslacht;
}

void ClsDatabase::leesPersoonIn(uint32_t id, ClsPersoonRecord& doel)
{
    if (!personen.bezoekRecord(id, [&doel](const ClsPersoonRecord& p) { doel = p; }))
        doel = ClsPersoonRecord{};
    privacyToegestaan(doel, true);
}

void ClsDatabase::leesPersonenIn(std::span<const uint32_t> ids, std::span<ClsPersoonRecord> doel)
{
    // The records come in the order of the ids: an id passed over has none.
    size_t volgende = 0;
    personen.bezoekRecords(ids, [&](size_t i, const ClsPersoonRecord& p) {
        for (; volgende < i; ++volgende)
            doel[volgende] = ClsPersoonRecord{};
        doel[i] = p;
        volgende = i + 1;
    });
    for (; volgende < ids.size(); ++volgende)
        doel[volgende] = ClsPersoonRecord{};
    // The filter reads other tables: after the person table's hold.
    if (privacyAan())
        for (size_t i = 0; i < ids.size(); ++i)
            privacyToegestaan(doel[i], true);
}
