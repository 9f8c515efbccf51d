#include "kinship/ClsOudercache.h"

#include "database/ZoekKoppelingen.h"
#include "store/ClsPersoonRecord.h"

BiologischeOuders ClsOudercache::lees(ClsDatabase& database, uint32_t persoon)
{
    BiologischeOuders ouders;
    for (const ClsPersoonKoppeling& k : ZoekKoppelingen2(database, persoon)) {
        if (k.Koppeling.Koppelingsoort != 0)
            continue;
        const uint8_t geslacht = k.Persoon.Geslacht;
        if (geslacht != ClsPersoonRecord::Man && geslacht != ClsPersoonRecord::Vrouw)
            continue;
        ouders.push_back({k.Persoon.Id, geslacht == ClsPersoonRecord::Vrouw, k.Koppeling.Zekerheid});
    }
    return ouders;
}

const ClsBiologischeOuder* ClsOudercache::eerste(const BiologischeOuders& ouders, bool vrouw)
{
    for (const ClsBiologischeOuder& o : ouders)
        if (o.vrouw == vrouw)
            return &o;
    return nullptr;
}

const BiologischeOuders& ClsOudercache::ouders(uint32_t persoon)
{
    const auto gevonden = m_ouders.find(persoon);
    if (gevonden != m_ouders.end())
        return gevonden->second;
    return m_ouders.emplace(persoon, lees(m_database, persoon)).first->second;
}

const ClsBiologischeOuder* ClsOudercache::eerste(uint32_t persoon, bool vrouw)
{
    return eerste(ouders(persoon), vrouw);
}
