#include "templates/ClsSjabloonPersoonData.h"

#include "database/ClsStamboomlezer.h"


const ClsPersoonRecord& ClsSjabloonPersoonData::Record::geef() const
{
    if (!m_record) {
        if (!m_bron) {
            static const ClsPersoonRecord leeg{};
            return leeg;
        }
        m_record = std::make_shared<ClsPersoonRecord>(m_bron->leesPersoon(m_id));
    }
    return *m_record;
}

void ClsSjabloonPersoonData::Record::LeesIn(std::shared_ptr<ClsPersoonRecord>& plek)
{
    if (m_record || !m_bron)
        return;
    if (!plek || plek.use_count() > 1)
        plek = std::make_shared<ClsPersoonRecord>();
    m_bron->leesPersoonIn(m_id, *plek);
    m_record = plek;
}

ClsPersoonRecord& ClsSjabloonPersoonData::Record::Wijzig()
{
    if (!m_record || m_record.use_count() > 1)
        m_record = std::make_shared<ClsPersoonRecord>(geef());
    m_bron = nullptr;
    return *m_record;
}

bool ClsSjabloonPersoonData::Record::Parkeer(ClsStamboomlezer& boom)
{
    if (!m_record)
        return m_bron != nullptr;
    if (m_record->Id == 0)
        return false;
    // Read through the same filter as the fill read it: a record the filter or the walk
    // changed on its way is kept as it is.
    const ClsPersoonRecord opnieuw = boom.leesPersoon(m_record->Id);
    // Compared field by field (the stored image): padding bytes differ between copies.
    if (opnieuw.naarBytes() != m_record->naarBytes())
        return false;
    m_id = m_record->Id;
    m_bron = &boom;
    m_record.reset();
    return true;
}
