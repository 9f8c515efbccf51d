#include "store/ClsRelatieStore.h"

#include "util/SorterenZoekenNummeren.h"

bool ClsRelatieStore::werkBij(const ClsRelatieRecord& relatie, bool markeerDirty)
{
    std::lock_guard wijzig(wijzigSlot());
    if (!bevat(relatie.RelatieId))
        return voegToe(relatie, markeerDirty);
    return schrijf(relatie, markeerDirty);
}

uint32_t ClsRelatieStore::nieuwRelatieId() const
{
    uint32_t id = NextUniqueNumber();
    while (id == 0 || bevat(id))
        id = NextUniqueNumber();
    return id;
}
