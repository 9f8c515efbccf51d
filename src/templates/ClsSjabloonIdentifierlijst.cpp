/*
 * Keeps the entries in name order and finds them through a hash from name to position. Every
 * change of the list ends in bouwIndex, which rebuilds the hash and the length filter and takes a
 * new version. Zoek asks the filter first and the hash after it.
 */
#include "templates/ClsSjabloonIdentifierlijst.h"

#include "templates/Sjabloonversie.h"

#include <algorithm>
#include <string_view>

namespace {

// Names compared and hashed as plain code units.
std::u16string_view alsView(QStringView tekst)
{
    return {reinterpret_cast<const char16_t*>(tekst.utf16()), static_cast<size_t>(tekst.size())};
}

// Length 5 gives bit 5; 63 and longer share bit 63, as a shift by 64 or more is undefined.
uint64_t lengtebit(qsizetype lengte)
{
    return uint64_t(1) << std::min<qsizetype>(lengte, 63);
}

}

ClsSjabloonIdentifierlijst::ClsSjabloonIdentifierlijst()
{
    m_fout.Naam = QStringLiteral("error");
    m_fout.Id = -1;
    m_fout.Waardetype = 0;
    m_versie = NieuweSjabloonversie();
}

int32_t ClsSjabloonIdentifierlijst::Zoek(QStringView naam) const
{
    // A clear bit proves the name absent; a set bit only means that the hash must decide. An empty
    // name, or one starting at code unit 128 or above, goes straight to the hash.
    if (!naam.isEmpty() && naam.front().unicode() < m_lengtes.size()
        && !(m_lengtes[naam.front().unicode()] & lengtebit(naam.size())))
        return -1;
    const auto plek = m_index.find(alsView(naam));
    return plek == m_index.end() ? -1 : plek->second;
}

void ClsSjabloonIdentifierlijst::VulGesorteerd(std::vector<ClsSjabloonIdentifier> items)
{
    m_items = std::move(items);
    bouwIndex();
}

void ClsSjabloonIdentifierlijst::bouwIndex()
{
    m_versie = NieuweSjabloonversie();
    m_index.clear();
    m_index.reserve(m_items.size());
    m_lengtes.fill(0);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const QString& naam = m_items[i].Naam;
        // The key views the text held in m_items, so it is valid only until the entries change.
        // try_emplace keeps the lowest position of equal names.
        m_index.try_emplace(alsView(naam), static_cast<int32_t>(i));
        if (!naam.isEmpty() && naam.front().unicode() < m_lengtes.size())
            m_lengtes[naam.front().unicode()] |= lengtebit(naam.size());
    }
}

int32_t ClsSjabloonIdentifierlijst::VoegToe(const ClsSjabloonIdentifier& item)
{
    // Before the first entry whose name is not smaller, so before an equal name.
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
    bouwIndex();
    return 1;
}

// Naam must stay unchanged through this reference, because the index is not rebuilt here.
ClsSjabloonIdentifier& ClsSjabloonIdentifierlijst::AtVoorWijziging(int32_t index)
{
    m_versie = NieuweSjabloonversie();
    if (index < 0 || index >= Aantal())
        return m_fout;
    return m_items[static_cast<size_t>(index)];
}
