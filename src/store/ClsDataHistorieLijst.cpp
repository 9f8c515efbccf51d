/*
 * Keeps the entries sorted at insertion, so that a lookup can search by halves and then walk one
 * run.
 */
#include "store/ClsDataHistorieLijst.h"

#include <algorithm>

void ClsDataHistorieLijst::voegToe(const ClsDataHistorie& item)
{
    m_items.insert(std::upper_bound(m_items.begin(), m_items.end(), item, ClsDataHistorieVergelijkId()), item);
}

void ClsDataHistorieLijst::GeefItems(uint32_t recordId, int32_t soort, std::vector<ClsDataHistorie>& uitvoer) const
{
    // The empty Tekst1 sorts before other texts, so the search lands on the run's first entry.
    const ClsDataHistorie sleutel(recordId, soort, QString(), 0, QString());
    for (auto it = std::lower_bound(m_items.begin(), m_items.end(), sleutel, ClsDataHistorieVergelijkId());
         it != m_items.end() && it->RecordId == recordId && it->Soort == soort; ++it)
        uitvoer.push_back(*it);
}
