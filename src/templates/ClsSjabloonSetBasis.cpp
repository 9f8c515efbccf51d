#include "templates/ClsSjabloonSetBasis.h"

#include "util/SorterenZoekenNummeren.h"

#include <algorithm>
#include <functional>

bool ClsSjabloonSetBasis::volgnummersOplopend() const
{
    return std::adjacent_find(m_volgnummers.begin(), m_volgnummers.end(), std::greater_equal<uint32_t>())
        == m_volgnummers.end();
}

void ClsSjabloonSetBasis::sorteerAlles()
{
    const bool invoeging = m_huidigeVolgorde == VolgordeInvoeging;
    // Distinct order numbers that already ascend are the order the sort would give: a set
    // walked in the order it was filled is not sorted again.
    if (invoeging && volgnummersOplopend())
        return;
    bereidSorteringVoor();
    if (!invoeging && sorteerOpSleutels()) {
        sorteringKlaar();
        return;
    }
    // The comparator and exchange travel with the sort, so sets on other threads may sort
    // at the same time.
    SortRange(
        0, static_cast<int>(Aantal()),
        [this, invoeging](int a, int b) {
            if (invoeging) {
                const uint32_t va = m_volgnummers[static_cast<size_t>(a)];
                const uint32_t vb = m_volgnummers[static_cast<size_t>(b)];
                return (va > vb) - (va < vb);
            }
            return vergelijkOp(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
        },
        [this](int a, int b) {
            wisselElementen(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
            std::swap(m_volgnummers[static_cast<size_t>(a)], m_volgnummers[static_cast<size_t>(b)]);
        });
    sorteringKlaar();
}

void ClsSjabloonSetBasis::herstelOpzoekvolgorde()
{
    werkAf();
    if (m_huidigeVolgorde == VolgordeOpzoeken)
        return;
    m_huidigeVolgorde = VolgordeOpzoeken;
    sorteerAlles();
}

void ClsSjabloonSetBasis::Sorteer(bool forceer)
{
    // Order numbers that ascend are insertion order, whatever order the appended tail has
    // by lookup: a fill walked in the order it was made is not put in lookup order first
    // and sorted back.
    if (m_staartOngesorteerd && m_sleutel1 == VolgordeInvoeging && volgnummersOplopend()) {
        m_staartOngesorteerd = false;
        m_huidigeVolgorde = VolgordeInvoeging;
        return;
    }
    werkAf();
    if (m_huidigeVolgorde != m_sleutel1) {
        m_huidigeVolgorde = m_sleutel1;
        sorteerAlles();
    } else if (forceer) {
        sorteerAlles();
    }
}

void ClsSjabloonSetBasis::groeiReserve()
{
    m_gereserveerd += std::min<uint32_t>(m_gereserveerd, 100000);
    m_volgnummers.reserve(m_gereserveerd);
}

int32_t ClsSjabloonSetBasis::VerwijderOp(int64_t index)
{
    if (index < 0 || index >= static_cast<int64_t>(Aantal()))
        return 0;
    werkAf();
    verwijderElement(static_cast<uint32_t>(index));
    m_volgnummers.erase(m_volgnummers.begin() + index);
    return 1;
}

void ClsSjabloonSetBasis::Leeg()
{
    m_staartOngesorteerd = false;
    leegElementen();
    m_volgnummers.clear();
}

void ClsSjabloonSetBasis::KopieerVan(const ClsSjabloonSetBasis& ander)
{
    if (&ander == this || ander.m_soort != m_soort)
        return;
    Leeg();
    if (!kopieerElementenVan(ander))
        return;
    // The same elements in the same order: a tail the other has not yet put in lookup order
    // is this one's to put so too, when it is read (a fill copied for its walk in insertion
    // order is not sorted at all).
    m_staartOngesorteerd = ander.m_staartOngesorteerd;
    m_gereserveerd = ander.m_gereserveerd;
    m_volgnummers = ander.m_volgnummers;
    m_sleutel1 = ander.m_sleutel1;
    m_sleutel2 = ander.m_sleutel2;
    m_sleutel3 = ander.m_sleutel3;
    m_omgekeerdMasker = ander.m_omgekeerdMasker;
    m_huidigeVolgorde = ander.m_huidigeVolgorde;
}
