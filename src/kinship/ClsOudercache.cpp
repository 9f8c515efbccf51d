#include "kinship/ClsOudercache.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "store/ClsPersoonRecord.h"

#include <algorithm>
#include <numeric>
#include <optional>

BiologischeOuders ClsOudercache::lees(ClsDatabase& database, uint32_t persoon)
{
    return uitKoppelingen(database, database.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(persoon)));
}

BiologischeOuders ClsOudercache::uitKoppelingen(ClsDatabase& database, const std::vector<ClsKoppelingRecord>& koppelingen)
{
    // The parent query's rows and order from the link records and each parent's sex alone:
    // its positions are sorted with the same comparisons on the same sequence (kind, then
    // the higher sex value first), so parents that compare equal keep the query's order.
    struct Link {
        ClsBiologischeOuder ouder;
        int32_t soort;
        uint8_t geslacht;
    };
    std::vector<Link> links;
    for (const ClsKoppelingRecord& k : koppelingen) {
        if (k.KoppelingRol != NsKoppelingrollen::Ouder)
            continue;
        const std::optional<uint8_t> geslacht = database.leesGeslacht(k.Persoon2Id);
        if (!geslacht)
            continue;
        links.push_back({{k.Persoon2Id, *geslacht == ClsPersoonRecord::Vrouw, k.Zekerheid}, k.Koppelingsoort, *geslacht});
    }
    std::vector<uint32_t> volgorde(links.size());
    std::iota(volgorde.begin(), volgorde.end(), 0u);
    if (links.size() >= 2)
        std::sort(volgorde.begin(), volgorde.end(), [&links](uint32_t i, uint32_t j) {
            if (links[i].soort != links[j].soort)
                return links[i].soort < links[j].soort;
            return links[j].geslacht < links[i].geslacht;
        });
    BiologischeOuders ouders;
    for (const uint32_t i : volgorde) {
        const Link& l = links[i];
        if (l.soort == 0 && (l.geslacht == ClsPersoonRecord::Man || l.geslacht == ClsPersoonRecord::Vrouw))
            ouders.push_back(l.ouder);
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
