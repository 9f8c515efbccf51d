#include "store/ClsGroepStore.h"

#include <limits>

uint32_t ClsGroepStore::nieuwGroepId() const
{
    const Indextabel& groepIndex = index();
    const std::vector<ClsIndexRecord> records = groepIndex.records();
    if (records.empty())
        return 1;
    const uint32_t hoogste = records.back().SleutelId;
    if (hoogste == std::numeric_limits<uint32_t>::max()) {
        ClsLog::Instantie().Fout(groepIndex.alias() + QStringLiteral(": geen nieuw groepsnummer meer vrij"));
        return 0;
    }
    return hoogste + 1;
}

bool ClsGroepStore::voegNieuweToe(ClsGroepRecord& groep, bool markeerDirty)
{
    std::lock_guard wijzig(wijzigSlot());
    const uint32_t id = nieuwGroepId();
    if (id == 0)
        return false;
    groep.Id = id;
    return voegToe(groep, markeerDirty);
}
