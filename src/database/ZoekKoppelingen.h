#pragma once
// A person's partners, parents and children as the link query gives them. Called from
// nearly everywhere, so a person without such links simply gives an empty list.

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"

#include <cstdint>

// Partners; gebruikersvolgorde asks for the order the user set by hand.
inline PersoonKoppelingVector ZoekKoppelingen1(ClsDatabase& database, uint32_t persoonId, bool gebruikersvolgorde)
{
    return database.koppelingenVanPersoon(persoonId, NsKoppelingrollen::Partner, gebruikersvolgorde);
}

// Parents; they have no order of the user's.
inline PersoonKoppelingVector ZoekKoppelingen2(ClsDatabase& database, uint32_t persoonId)
{
    return database.koppelingenVanPersoon(persoonId, NsKoppelingrollen::Ouder, false);
}

// Children; gebruikersvolgorde asks for the order the user set by hand.
inline PersoonKoppelingVector ZoekKoppelingen3(ClsDatabase& database, uint32_t persoonId, bool gebruikersvolgorde)
{
    return database.koppelingenVanPersoon(persoonId, NsKoppelingrollen::Kind, gebruikersvolgorde);
}
