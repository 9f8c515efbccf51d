#include "store/ClsRelatieStore.h"
#include "store/NsVolgendId.h"

#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <algorithm>

bool ClsRelatieStore::werkBij(const ClsRelatieRecord& relatie, bool markeerDirty)
{
    std::lock_guard wijzig(wijzigSlot());
    if (!bevat(relatie.RelatieId))
        return voegToe(relatie, markeerDirty);
    return schrijf(relatie, markeerDirty);
}

uint32_t ClsRelatieStore::nieuwRelatieId() const
{
    std::lock_guard slot(m_nieuwSlot);
    // What the open left out of the relation table counts too: a relation lost, or one no
    // index record leads to any more, keeps its id.
    uint32_t hoogste = std::max({m_hoogsteGegeven, index().hoogsteGevolgdId(), hoogsteVerlorenId()});
    if (m_koppelingen != nullptr)
        hoogste = std::max(hoogste, m_koppelingen->hoogsteGevolgdId());
    if (const uint32_t id = NsVolgendId::na({hoogste}, HoogsteRelatieId); id != 0) {
        m_hoogsteGegeven = id;
        return id;
    }
    return vrijIdOnderDeTop();
}

uint32_t ClsRelatieStore::vrijIdOnderDeTop() const
{
    // Counted again when the tables grew or shrank since: an id they took in from
    // elsewhere (a copied tree, a repair) is then seen. Ids given meanwhile lie at or below
    // the last one given, which the search goes on from.
    const std::pair<uint32_t, uint32_t> aantallen{index().aantal(), m_koppelingen ? m_koppelingen->aantal() : 0};
    if (!m_bezetGeteld || aantallen != m_bezetBijAantallen) {
        if (!m_bezetGeteld)
            ClsLog::Instantie().Informatie(index().alias()
                                           + QStringLiteral(": relatienummers tot het hoogste in gebruik; een vrij nummer wordt gezocht"));
        std::vector<uint32_t> bezet;
        for (const ClsRelatieIndexRecord& r : index().records())
            bezet.push_back(r.RelatieId);
        if (m_koppelingen != nullptr)
            m_koppelingen->metAlleRecords([&bezet](std::span<const ClsKoppelingRecord> alle) {
                for (const ClsKoppelingRecord& k : alle)
                    bezet.push_back(k.RelatieId);
            });
        std::sort(bezet.begin(), bezet.end());
        bezet.erase(std::unique(bezet.begin(), bezet.end()), bezet.end());
        m_bezet = std::move(bezet);
        m_bezetBijAantallen = aantallen;
        m_bezetGeteld = true;
    }
    auto bezet = std::upper_bound(m_bezet.begin(), m_bezet.end(), m_laatsteGezocht);
    for (uint32_t id = m_laatsteGezocht + 1; id <= HoogsteRelatieId; ++id) {
        while (bezet != m_bezet.end() && *bezet < id)
            ++bezet;
        if (bezet == m_bezet.end() || *bezet != id) {
            m_laatsteGezocht = id;
            return id;
        }
    }
    ClsTabelFout::gooi(index().alias() + QStringLiteral(": ") + Vertaal(QStringLiteral("Geen vrij relatienummer")),
                       ClsTabelFout::GeenBestandsfout);
}
