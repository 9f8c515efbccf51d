#include "templates/ClsSjabloonIdentifierlijst.h"

#include <string_view>

namespace {

// Code-unit order, the cheapest comparison for the tokenizer's lookup of every word.
std::u16string_view alsView(QStringView tekst)
{
    return {reinterpret_cast<const char16_t*>(tekst.utf16()), static_cast<size_t>(tekst.size())};
}

}

ClsSjabloonIdentifierlijst::ClsSjabloonIdentifierlijst()
{
    m_fout.Naam = QStringLiteral("error");
    m_fout.Id = -1;
    m_fout.Waardetype = 0;
}

size_t ClsSjabloonIdentifierlijst::ondergrens(QStringView naam) const
{
    size_t eerste = 0;
    size_t eind = m_items.size();
    if (!naam.isEmpty()) {
        const char16_t c = naam.front().unicode();
        eerste = m_beginVan[c < 128 ? c : 128];
        if (c < 128)
            eind = m_beginVan[static_cast<size_t>(c) + 1];
    }
    size_t span = eind - eerste;
    const std::u16string_view gezocht = alsView(naam);
    while (span > 0) {
        const size_t half = span / 2;
        if (alsView(m_items[eerste + half].Naam) < gezocht) {
            eerste += half + 1;
            span -= half + 1;
        } else {
            span = half;
        }
    }
    return eerste;
}

void ClsSjabloonIdentifierlijst::VulGesorteerd(std::vector<ClsSjabloonIdentifier> items)
{
    m_items = std::move(items);
    bouwBeginnen();
}

void ClsSjabloonIdentifierlijst::bouwBeginnen()
{
    size_t i = 0;
    for (size_t k = 0; k <= 128; ++k) {
        while (i < m_items.size()
               && (m_items[i].Naam.isEmpty() || (k < 128 && m_items[i].Naam.front().unicode() < k) || (k == 128 && m_items[i].Naam.front().unicode() < 128)))
            ++i;
        m_beginVan[k] = static_cast<uint32_t>(i);
    }
}

int32_t ClsSjabloonIdentifierlijst::Zoek(QStringView naam) const
{
    const size_t plek = ondergrens(naam);
    if (plek < m_items.size() && alsView(m_items[plek].Naam) == alsView(naam))
        return static_cast<int32_t>(plek);
    return -1;
}

int32_t ClsSjabloonIdentifierlijst::VoegToe(const ClsSjabloonIdentifier& item)
{
    // A full bisection for the place, then the first-letter table again.
    size_t plek = 0;
    size_t span = m_items.size();
    while (span > 0) {
        const size_t half = span / 2;
        if (alsView(m_items[plek + half].Naam) < alsView(item.Naam)) {
            plek += half + 1;
            span -= half + 1;
        } else {
            span = half;
        }
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(plek), item);
    bouwBeginnen();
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
