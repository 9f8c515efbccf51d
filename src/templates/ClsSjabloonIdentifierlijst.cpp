#include "templates/ClsSjabloonIdentifierlijst.h"

ClsSjabloonIdentifierlijst::ClsSjabloonIdentifierlijst()
{
    m_fout.Naam = QStringLiteral("error");
    m_fout.Id = -1;
    m_fout.Waardetype = 0;
}

size_t ClsSjabloonIdentifierlijst::ondergrens(QStringView naam) const
{
    size_t eerste = 0;
    size_t span = m_items.size();
    while (span > 0) {
        const size_t half = span / 2;
        if (QStringView(m_items[eerste + half].Naam).compare(naam) < 0) {
            eerste += half + 1;
            span -= half + 1;
        } else {
            span = half;
        }
    }
    return eerste;
}

int32_t ClsSjabloonIdentifierlijst::Zoek(QStringView naam) const
{
    const size_t plek = ondergrens(naam);
    if (plek < m_items.size() && QStringView(m_items[plek].Naam) == naam)
        return static_cast<int32_t>(plek);
    return -1;
}

int32_t ClsSjabloonIdentifierlijst::VoegToe(const ClsSjabloonIdentifier& item)
{
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(ondergrens(item.Naam)), item);
    return 1;
}

const ClsSjabloonIdentifier& ClsSjabloonIdentifierlijst::At(int32_t index) const
{
    if (index < 0 || index >= Aantal())
        return m_fout;
    return m_items[static_cast<size_t>(index)];
}

ClsSjabloonIdentifier& ClsSjabloonIdentifierlijst::AtVoorWijziging(int32_t index)
{
    if (index < 0 || index >= Aantal())
        return m_fout;
    return m_items[static_cast<size_t>(index)];
}
