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
    BiologischeOuders ouders;
    uitKoppelingen(database, koppelingen, ouders);
    return ouders;
}

void ClsOudercache::uitKoppelingen(ClsDatabase& database, const std::vector<ClsKoppelingRecord>& koppelingen,
                                   BiologischeOuders& ouders)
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
    // A walk asks this for every person: the few parent links of most sort on the stack.
    const auto isOuder = [](const ClsKoppelingRecord& k) { return k.KoppelingRol == NsKoppelingrollen::Ouder; };
    const size_t ouderlinks = size_t(std::count_if(koppelingen.begin(), koppelingen.end(), isOuder));
    constexpr size_t OpStapel = 4;
    Link stapel[OpStapel];
    std::vector<Link> heap(ouderlinks > OpStapel ? ouderlinks : 0);
    Link* const links = ouderlinks > OpStapel ? heap.data() : stapel;
    size_t n = 0;
    for (const ClsKoppelingRecord& k : koppelingen) {
        if (!isOuder(k))
            continue;
        const std::optional<uint8_t> geslacht = database.leesGeslacht(k.Persoon2Id);
        if (!geslacht)
            continue;
        links[n++] = {{k.Persoon2Id, *geslacht == ClsPersoonRecord::Vrouw, k.Zekerheid}, k.Koppelingsoort, *geslacht};
    }
    std::sort(links, links + n, [](const Link& a, const Link& b) {
        if (a.soort != b.soort)
            return a.soort < b.soort;
        return b.geslacht < a.geslacht;
    });
    ouders.clear();
    for (size_t i = 0; i < n; ++i)
        if (links[i].soort == 0 && (links[i].geslacht == ClsPersoonRecord::Man || links[i].geslacht == ClsPersoonRecord::Vrouw))
            ouders.push_back(links[i].ouder);
}

const ClsBiologischeOuder* ClsOudercache::eerste(std::span<const ClsBiologischeOuder> ouders, bool vrouw)
{
    for (const ClsBiologischeOuder& o : ouders)
        if (o.vrouw == vrouw)
            return &o;
    return nullptr;
}

std::span<const ClsBiologischeOuder> ClsOudercache::ouders(uint32_t persoon)
{
    if (const Plek* plek = m_plek.zoek(persoon))
        return std::span<const ClsBiologischeOuder>(m_alle).subspan(plek->begin, plek->aantal);
    m_koppelingen.clear();
    m_database.koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(persoon),
                                                [this](const ClsKoppelingRecord& k) { m_koppelingen.push_back(k); });
    uitKoppelingen(m_database, m_koppelingen, m_gelezen);
    const Plek plek{uint32_t(m_alle.size()), uint32_t(m_gelezen.size())};
    m_alle.insert(m_alle.end(), m_gelezen.begin(), m_gelezen.end());
    m_plek.voegToe(persoon, plek);
    return std::span<const ClsBiologischeOuder>(m_alle).subspan(plek.begin, plek.aantal);
}

const ClsBiologischeOuder* ClsOudercache::eerste(uint32_t persoon, bool vrouw)
{
    return eerste(ouders(persoon), vrouw);
}
