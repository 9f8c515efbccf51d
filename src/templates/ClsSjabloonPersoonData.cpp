#include "templates/ClsSjabloonPersoonData.h"

#include "database/ClsStamboomlezer.h"

#include <algorithm>
#include <utility>

namespace {

// A part an element shares with its copies, as this element's own for writing: made, or
// copied first while another holds it too.
template <class Deel>
Deel& eigenDeel(std::shared_ptr<Deel>& deel)
{
    if (!deel)
        deel = std::make_shared<Deel>();
    else if (deel.use_count() > 1)
        deel = std::make_shared<Deel>(std::as_const(*deel));
    return *deel;
}

}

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

void ClsSjabloonPersoonData::Record::LeesIn(ClsPersoonRecord& plek)
{
    if (!Geparkeerd())
        return;
    m_bron->leesPersoonIn(m_id, plek);
    Leen(plek);
}

ClsPersoonRecord& ClsSjabloonPersoonData::Record::Wijzig()
{
    // A lent record is the walk's: the element writes a copy of its own.
    if (!m_record || m_record.use_count() != 1)
        m_record = std::make_shared<ClsPersoonRecord>(geef());
    m_bron = nullptr;
    return *m_record;
}

bool ClsSjabloonPersoonData::Record::Parkeer(ClsStamboomlezer& boom)
{
    if (geleend())
        m_record.reset();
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

ClsSjabloonPersoonData::Apart& ClsSjabloonPersoonData::apart()
{
    return eigenDeel(m_apart);
}

ClsSjabloonPersoonData::Verbandgegevens& ClsSjabloonPersoonData::WijzigVerband()
{
    return eigenDeel(apart().verband);
}

void ClsSjabloonPersoonData::Takpad::zet(size_t i, uint16_t waarde)
{
    const size_t lengte = this->lengte();
    if (i >= lengte && waarde == 0)
        return;
    if (i >= lengte || m_vakken.use_count() > 1) {
        // Grown in steps of a few generations, up to all the slots.
        constexpr size_t Stap = 8;
        const size_t nieuw = i < lengte ? lengte : std::min<size_t>(size_t(Vakken), (i / Stap + 1) * Stap);
        std::shared_ptr<uint16_t[]> eigen = std::make_shared<uint16_t[]>(nieuw + 1);
        eigen[0] = static_cast<uint16_t>(nieuw);
        for (size_t k = 0; k < lengte; ++k)
            eigen[k + 1] = m_vakken[k + 1];
        m_vakken = std::move(eigen);
    }
    m_vakken[i + 1] = waarde;
}

ClsSjabloonPersoonData::Kwartiernummers& ClsSjabloonPersoonData::kwartier()
{
    return eigenDeel(apart().kwartier);
}

void ClsSjabloonPersoonData::NeemVakkenOver(const ClsSjabloonPersoonData& ander)
{
    if (!ander.m_apart || ander.m_apart->vakken.leeg() || &ander == this)
        return;
    // A child taking its parent's path before its own slot: shared until that slot is set.
    if (!m_apart || m_apart->vakken.leeg()) {
        apart().vakken = ander.m_apart->vakken;
        return;
    }
    for (int32_t v = 0; v < Vakken; ++v)
        if (const uint16_t waarde = ander.Vak(v); waarde != 0)
            ZetVak(v, waarde);
}

void ClsSjabloonPersoonData::NeemTakEnKwartierOver(const ClsSjabloonPersoonData& ander)
{
    if (&ander == this || (m_apart == ander.m_apart && m_apart))
        return;
    const Takpad vakken = ander.m_apart ? ander.m_apart->vakken : Takpad();
    // Where the parents' numbers agree the other's numbers are shared as a whole.
    const bool zelfdeOuders
        = KwartierNummerVrouw() == ander.KwartierNummerVrouw() && KwartierNummerMan() == ander.KwartierNummerMan();
    if (!m_apart && vakken.leeg() && zelfdeOuders && !ander.kwartierVan())
        return;
    Apart& eigen = apart();
    eigen.vakken = vakken;
    if (zelfdeOuders)
        eigen.kwartier = ander.m_apart ? ander.m_apart->kwartier : nullptr;
    else
        ZetKwartierNummer(ander.KwartierNummer());
    laatLegeDelenGaan();
}

void ClsSjabloonPersoonData::WisTakEnKwartier()
{
    if (!m_apart)
        return;
    if (!m_apart->vakken.leeg())
        apart().vakken = Takpad();
    if (const Kwartiernummers* nummers = kwartierVan()) {
        if (nummers->vrouw.isEmpty() && nummers->man.isEmpty())
            apart().kwartier.reset();
        else
            ZetKwartierNummer(QString());
    }
    laatLegeDelenGaan();
}
