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

const QString& ClsSjabloonPersoonData::geenTekst()
{
    static const QString leeg;
    return leeg;
}

const ClsSjabloonPersoonData::Verbandgegevens& ClsSjabloonPersoonData::geenVerband()
{
    static const Verbandgegevens geen;
    return geen;
}

ClsSjabloonPersoonData::Verbandgegevens& ClsSjabloonPersoonData::WijzigVerband()
{
    if (!m_verband)
        m_verband = std::make_shared<Verbandgegevens>();
    else if (m_verband.use_count() > 1)
        m_verband = std::make_shared<Verbandgegevens>(std::as_const(*m_verband));
    return *m_verband;
}

ClsSjabloonPersoonData::Nummering& ClsSjabloonPersoonData::nummering()
{
    if (!m_nummering)
        m_nummering = std::make_shared<Nummering>();
    else if (m_nummering.use_count() > 1)
        m_nummering = std::make_shared<Nummering>(std::as_const(*m_nummering));
    return *m_nummering;
}

void ClsSjabloonPersoonData::NeemVakkenOver(const ClsSjabloonPersoonData& ander)
{
    if (!ander.m_nummering || &ander == this)
        return;
    const Nummering& bron = *ander.m_nummering;
    // A child taking its parent's path before its own slot: shared until that slot is set.
    if (!m_nummering && bron.kwartierNummer.isEmpty() && bron.kwartierNummerVrouw.isEmpty()
        && bron.kwartierNummerMan.isEmpty()) {
        m_nummering = ander.m_nummering;
        return;
    }
    for (int32_t v = 0; v < Vakken; ++v)
        if (const uint16_t waarde = bron.vakken[static_cast<size_t>(v)]; waarde != 0)
            ZetVak(v, waarde);
}

void ClsSjabloonPersoonData::NeemTakEnKwartierOver(const ClsSjabloonPersoonData& ander)
{
    if (&ander == this)
        return;
    if (!ander.m_nummering) {
        WisTakEnKwartier();
        return;
    }
    // Where the parents' numbers agree the other's numbering is shared as a whole.
    if (KwartierNummerVrouw() == ander.KwartierNummerVrouw() && KwartierNummerMan() == ander.KwartierNummerMan()) {
        m_nummering = ander.m_nummering;
        return;
    }
    Nummering& eigen = nummering();
    eigen.vakken = ander.m_nummering->vakken;
    eigen.kwartierNummer = ander.m_nummering->kwartierNummer;
}

void ClsSjabloonPersoonData::WisTakEnKwartier()
{
    if (!m_nummering)
        return;
    if (m_nummering->kwartierNummerVrouw.isEmpty() && m_nummering->kwartierNummerMan.isEmpty()) {
        m_nummering.reset();
        return;
    }
    Nummering& eigen = nummering();
    eigen.vakken.fill(0);
    eigen.kwartierNummer.clear();
}
