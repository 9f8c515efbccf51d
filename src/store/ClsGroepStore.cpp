/*
 * Picks an unused group id and adds a group under it, both within one hold of the change lock.
 */
#include "store/ClsGroepStore.h"
#include "store/NsVolgendId.h"

#include <algorithm>
#include <limits>

uint32_t ClsGroepStore::nieuwGroepId() const
{
    const Indextabel& groepIndex = index();
    const std::vector<ClsIndexRecord> records = groepIndex.records();
    // The index is sorted by key, so its last record has the highest id.
    const uint32_t hoogste = std::max(records.empty() ? 0u : records.back().SleutelId, hoogsteVerlorenId());
    const auto genoemd = [this](uint32_t id) {
        // A table not given names no ids; the 0 is a filler, as the index order ignores record
        // numbers.
        return (m_leden != nullptr && m_leden->aantalMetSleutel(id, Joinsoort::Groep) > 0)
            || (m_voorwaarden != nullptr && m_voorwaarden->bevat(ClsIndexRecord(id, 0)));
    };
    const uint32_t id = NsVolgendId::na({hoogste}, NsVolgendId::Top, genoemd);
    if (id == 0)
        ClsLog::Instantie().Fout(groepIndex.alias() + QStringLiteral(": geen nieuw groepsnummer meer vrij"));
    return id;
}

bool ClsGroepStore::voegNieuweToe(ClsGroepRecord& groep, bool markeerDirty)
{
    std::lock_guard wijzig(wijzigSlot());
    const uint32_t id = nieuwGroepId();
    if (id == 0)
        return false;
    // Set before the addition, so groep keeps this id even when voegToe refuses.
    groep.Id = id;
    return voegToe(groep, markeerDirty);
}
