#include "kinship/ClsOudercache.h"

#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"
#include "store/ClsPersoonRecord.h"

#include <algorithm>
#include <optional>

BiologischeOuders ClsOudercache::lees(ClsDatabase& database, uint32_t persoon)
{
    return uitKoppelingen(database, database.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(persoon)));
}

BiologischeOuders ClsOudercache::uitKoppelingen(ClsDatabase& database, const std::vector<ClsKoppelingRecord>& koppelingen)
{
    // The parent query's rows and order from the link records and each parent's sex alone:
    // sorted with the same comparisons on the same sequence by the same algorithm (kind,
    // then the higher sex value first; the algorithm moves elements by the comparisons'
    // outcomes alone), so parents that compare equal keep the query's order.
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
    std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
        if (a.soort != b.soort)
            return a.soort < b.soort;
        return b.geslacht < a.geslacht;
    });
    BiologischeOuders ouders;
    ouders.reserve(links.size());
    for (const Link& l : links)
        if (l.soort == 0 && (l.geslacht == ClsPersoonRecord::Man || l.geslacht == ClsPersoonRecord::Vrouw))
            ouders.push_back(l.ouder);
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
